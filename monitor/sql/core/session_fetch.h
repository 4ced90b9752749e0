// The grow-and-retry fetch of the sessions dialog's requests 8, 3 and 4:
// one call with the size the dialog chose, and, when the engine answers
// that the buffer is too small, one more call with the size it asked for.
// The fetch decides which message the user is shown; the dialog shows it.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>

namespace sqlsession {

// First sizes of the detail requests.
constexpr uint32_t kDetailFirstSize = 1036;  // request 3
constexpr uint32_t kCursorFirstSize = 1200;  // request 4
// Buffer sizes travel as 16-bit quantities.
constexpr uint32_t kMaxReplySize = 65535;

// First size of the list fetch: (peak + 10) x 138 bytes, at most 65535.
// Computed in 32 bits, so a large peak gives the cap, not a wrapped size.
uint32_t listFirstSize(uint16_t sessionPeak);

// One DBUGetInfo call with the key already bound: capacity and buffer.
using ReplyCall = std::function<uint16_t(uint32_t outCap, void* out)>;
// Allocation of a reply buffer; nullptr when there is no memory. Tests put
// in a failing one; the default is new (nothrow).
using ReplyAlloc = std::function<uint8_t*(uint32_t size)>;

// What the user is told about a fetch that failed on its own account.
enum class FetchMessage {
    None,
    OutOfMemory,     // message 2900
    NeededTooLarge,  // message 2929 with `number` = the size asked for
    StillTooSmall,   // message 2930 with `number` = the size just tried
};

// An owned reply buffer of `size` bytes.
struct Reply {
    std::unique_ptr<uint8_t[]> data;
    uint32_t size = 0;
    void clear()
    {
        data.reset();
        size = 0;
    }
};

struct FetchResult {
    uint16_t status = 0;  // 0, 4034 (no memory), 4086, or the engine's status
    FetchMessage message = FetchMessage::None;
    uint32_t number = 0;
    int calls = 0;        // engine calls made (at most 2)
};

// Fetches into `reply` (replaced; empty unless the status is 0).
FetchResult fetchGrowAndRetry(const ReplyCall& call, uint32_t firstSize, Reply& reply,
                              const ReplyAlloc& alloc = ReplyAlloc());

} // namespace sqlsession
