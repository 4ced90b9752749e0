/*
 * Sizes and runs the sessions dialog's grow-and-retry fetch. listFirstSize derives the list's
 * first buffer size from the session peak. fetchGrowAndRetry allocates a buffer and calls the
 * engine. On buffer-too-small it reads the needed size from the reply and makes one more call. Its
 * own failures are turned into a FetchMessage for the dialog.
 */
#include "sql/core/session_fetch.h"

#include <new>

#include "engine/core/statuses.h"
#include "engine/core/wire.h"

namespace sqlsession {

uint32_t listFirstSize(uint16_t sessionPeak)
{
    // Peak 100 gives 110 x 138 = 15180 bytes. Peak 500 gives 70380, which is capped to 65535.
    const uint32_t size = (static_cast<uint32_t>(sessionPeak) + 10u) * 138u;
    return size > kMaxReplySize ? kMaxReplySize : size;
}

FetchResult fetchGrowAndRetry(const ReplyCall& call, uint32_t firstSize, Reply& reply,
                              const ReplyAlloc& alloc)
{
    FetchResult result;
    uint32_t size = firstSize;
    reply.clear();
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The fallback allocates at least one byte so a zero size still yields a buffer, and it is
        // zero-filled.
        uint8_t* p = alloc ? alloc(size) : new (std::nothrow) uint8_t[size ? size : 1]();
        if (!p) {
            result.status = status::kOutOfMemory;
            result.message = FetchMessage::OutOfMemory;
            return result;
        }
        reply.data.reset(p);
        reply.size = size;
        ++result.calls;
        result.status = call(size, p);
        if (result.status == status::kOk) return result;
        if (result.status != status::kBufferTooSmall) {
            reply.clear();
            return result;
        }
        if (attempt == 1) break;
        // The needed size is read from the reply's first four bytes before the buffer is freed.
        const uint32_t needed = WireReader(p, size).u32(0);
        reply.clear();
        if (needed > kMaxReplySize) {
            result.message = FetchMessage::NeededTooLarge;
            result.number = needed;
            return result;
        }
        size = needed;
    }
    // Reached only when the second call also answers too small. number is that second call's size,
    // and the status stays buffer-too-small.
    reply.clear();
    result.message = FetchMessage::StillTooSmall;
    result.number = size;
    return result;
}

} // namespace sqlsession
