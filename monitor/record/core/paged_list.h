// The paged list requests of the record engine: 11 (clients), 12 (open
// files), 13 (handles of a client) and 14 (handles of a file). Each reply is
// a 20-byte header and entries that begin with their own length; a list
// longer than one reply comes in pages asked for by position (4107), and a
// reply buffer that is too small is re-sized (4086).
//
// fetchPagedList runs the whole fetch over an injected call, so the rules
// can be tested and fuzzed without an engine; record/paged_fetch.h puts
// the engine call, the cursor and the messages around it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/wire.h"
#include "record/core/usage_records.h"

constexpr uint16_t kRequestClientList = 11;
constexpr uint16_t kRequestFileList = 12;
constexpr uint16_t kRequestClientHandles = 13;
constexpr uint16_t kRequestFileHandles = 14;

constexpr uint32_t kPagedListHeaderSize = 20;
// The first size of a list (before the engine said how much it needs).
constexpr uint32_t kFirstListSizeCap = 65116;
// Position of the first page.
constexpr uint32_t kFirstPosition = 0xFFFFFFFFu;

// One row of the size table.
struct PagedListKind {
    uint16_t request;
    uint32_t firstEntrySize;   // s1: first size = (n + 20) * s1, capped
    uint32_t resizeEntrySize;  // s2: size after 4086 / the first 4107
    uint32_t nameOffset;       // where the entry's name begins: its fixed fields end here
    int overflowMessage;       // string id shown when entries do not fit
    uint16_t quietStatus;      // ends the fetch without a message (0: none)
};

// The row of `request` (11..14); nullptr for any other code.
const PagedListKind* pagedListKind(uint16_t request);
// n of the first size, from this refresh's resource usage: the peak of
// open files (12), of file handles (13, 14) or of clients (11).
uint32_t pagedListPeak(uint16_t request, const ResourceUsage& usage);

// The stored entries of one list, back to back as the engine sent them, and
// where each begins. Entries are whole: every one has at least its fixed
// fields and lies inside the stored bytes.
class PagedList {
public:
    uint32_t count() const { return static_cast<uint32_t>(offsets_.size()); }
    bool empty() const { return offsets_.empty(); }
    // Bytes the list buffer holds room for, and bytes stored.
    uint32_t capacity() const { return capacity_; }
    uint32_t stored() const { return static_cast<uint32_t>(bytes_.size()); }
    // Entry `arrival` (0-based, in arrival order); an empty reader when out of range.
    WireReader entry(uint32_t arrival) const;
    const uint8_t* data() const { return bytes_.data(); }
    void clear();

private:
    friend class PagedListBuilder;
    std::vector<uint8_t> bytes_;
    std::vector<uint32_t> offsets_;
    uint32_t capacity_ = 0;
};

// One engine call: key, reply capacity, reply buffer; returns the status.
using PagedListCall =
    std::function<uint16_t(const std::vector<uint8_t>& key, uint32_t replySize, uint8_t* reply)>;
// The key for a position.
using PagedKeyBuilder = std::function<std::vector<uint8_t>(uint32_t position)>;

struct PagedFetchLimits {
    // Largest buffer the fetch will allocate; a bigger need ends it with
    // 4034 as if the memory could not be had.
    uint32_t maxBufferBytes = 64u << 20;
    // Doublings after the first re-size when the engine keeps saying 4086.
    int maxExtraGrowths = 4;
    // Restarts from the first position after a 4086 in mid-list.
    int maxRestarts = 1;
};

struct PagedFetchResult {
    // 0, 4034 (no memory), or the engine's status that ended the fetch.
    uint16_t status = 0;
    // Whole entries of a reply did not fit in the list: show the overflow
    // message; the list holds what fitted and status is 0.
    bool overflow = false;
    // Engine calls made.
    uint32_t calls = 0;
};

// Runs the fetch of `kind.request` with n entries expected. On status 0 the
// list is in `out`; on any other status `out` is left empty (the caller's
// previous list is untouched: fetch into a fresh PagedList and keep it
// only on success).
PagedFetchResult fetchPagedList(const PagedListKind& kind, uint32_t n, const PagedKeyBuilder& key,
                                const PagedListCall& call, PagedList& out,
                                const PagedFetchLimits& limits = PagedFetchLimits());

// Keys. Request 11 and 12: position, 0 (8 bytes).
std::vector<uint8_t> listKey(uint32_t position);
// Request 14: total length L, file identifier, position, 0, the path with
// its NUL; L = path length + 17.
std::vector<uint8_t> fileHandlesKey(uint32_t fileId, const std::string& path, uint32_t position);

// 16 bytes that identify a client; its last uint16 is shown.
struct ClientId {
    uint8_t bytes[16] = {};
    uint16_t shownWord() const { return WireReader(bytes, 16).u16(14); }
    bool operator==(const ClientId& o) const;
};
// One connection of a client: connection number, then the ClientId (20 bytes on the wire).
struct ClientKey {
    uint32_t connection = 0;
    ClientId id;
    std::vector<uint8_t> wire() const;
};
constexpr uint32_t kClientKeySize = 20;
// Reads a ClientId / ClientKey at `offset` of an entry (zeros past its end).
ClientId readClientId(const WireReader& r, size_t offset);
ClientKey readClientKey(const WireReader& r, size_t offset);

// Request 13: the client's ClientKey, position, 0 (28 bytes).
std::vector<uint8_t> clientHandlesKey(const ClientKey& client, uint32_t position);
