#include "record/core/paged_list.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "engine/core/statuses.h"

namespace {

const PagedListKind kKinds[] = {
    // request, s1, s2, name at, overflow message, quiet status
    {kRequestFileList, 282, 282, 25, 2934, 0},
    {kRequestFileHandles, 94, 298, 41, 2935, status::kFileUnknown},
    {kRequestClientList, 121, 121, 68, 2936, 0},
    {kRequestClientHandles, 270, 270, 13, 2937, status::kClientUnknown},
};

} // namespace

const PagedListKind* pagedListKind(uint16_t request)
{
    for (const PagedListKind& s : kKinds)
        if (s.request == request) return &s;
    return nullptr;
}

uint32_t pagedListPeak(uint16_t request, const ResourceUsage& usage)
{
    switch (request) {
    case kRequestFileList: return openFilesPeak(usage);
    case kRequestFileHandles:
    case kRequestClientHandles: return fileHandlesPeak(usage);
    case kRequestClientList: return clientsPeak(usage);
    default: return 0;
    }
}

WireReader PagedList::entry(uint32_t arrival) const
{
    if (arrival >= offsets_.size()) return WireReader(nullptr, 0);
    const uint32_t at = offsets_[arrival];
    const uint32_t end = arrival + 1 < offsets_.size() ? offsets_[arrival + 1] : stored();
    return WireReader(bytes_.data() + at, end - at);
}

void PagedList::clear()
{
    bytes_.clear();
    offsets_.clear();
    capacity_ = 0;
}

// Fills a PagedList from replies; knows the list's room and the fixed size
// every entry must have.
class PagedListBuilder {
public:
    PagedListBuilder(PagedList& list, uint32_t nameOffset) : list_(list), minEntry_(nameOffset) {}

    // A new, empty list buffer of `capacity` bytes; false when it cannot be had.
    bool replace(uint32_t capacity)
    {
        list_.clear();
        try {
            std::vector<uint8_t>().swap(list_.bytes_);
            list_.bytes_.reserve(capacity);
        } catch (const std::bad_alloc&) {
            return false;
        }
        list_.capacity_ = capacity;
        return true;
    }

    // Appends the whole entries of one reply, in order. An entry shorter
    // than its fixed fields, one that runs past the reply, or a count larger
    // than the reply holds ends the walk at the last whole entry. True when
    // a whole entry did not fit in the list (overflow).
    bool append(const uint8_t* reply, uint32_t replySize, uint32_t* added)
    {
        const WireReader r(reply, replySize);
        const uint32_t claimed = r.u32(4);
        size_t at = kPagedListHeaderSize;
        *added = 0;
        for (uint32_t i = 0; i < claimed; ++i) {
            if (!r.has(at, 4)) break;
            const uint32_t len = r.u32(at);
            if (len < minEntry_ || len < 4 || !r.has(at, len)) break;
            if (static_cast<uint64_t>(list_.stored()) + len > list_.capacity_) return true;
            list_.offsets_.push_back(list_.stored());
            list_.bytes_.insert(list_.bytes_.end(), reply + at, reply + at + len);
            at += len;
            ++*added;
        }
        return false;
    }

private:
    PagedList& list_;
    uint32_t minEntry_;
};

namespace {

bool resizeReply(std::vector<uint8_t>& reply, uint32_t size)
{
    try {
        std::vector<uint8_t> fresh(size);
        reply.swap(fresh);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

} // namespace

PagedFetchResult fetchPagedList(const PagedListKind& kind, uint32_t n, const PagedKeyBuilder& key,
                                const PagedListCall& call, PagedList& out,
                                const PagedFetchLimits& limits)
{
    PagedFetchResult result;
    PagedListBuilder list(out, kind.nameOffset);
    out.clear();
    auto fail = [&](uint16_t status) {
        out.clear();
        result.status = status;
        return result;
    };
    auto fits = [&](uint64_t size) { return size <= limits.maxBufferBytes; };

    // 1. First size from the peak, with 20 entries of headroom.
    uint64_t first = (static_cast<uint64_t>(n) + 20) * kind.firstEntrySize;
    if (first > kFirstListSizeCap) first = kFirstListSizeCap;
    uint32_t replySize = static_cast<uint32_t>(first);
    std::vector<uint8_t> reply;
    if (!fits(first) || !resizeReply(reply, replySize) || !list.replace(replySize))
        return fail(status::kOutOfMemory);

    // 2. From the first position.
    uint32_t position = kFirstPosition;
    int resizes = 0;
    int restarts = 0;

    for (;;) {
        // 3. One request; a reply that writes nothing reads as no entries.
        std::memset(reply.data(), 0, std::min<uint32_t>(replySize, kPagedListHeaderSize));
        ++result.calls;
        const uint16_t st = call(key(position), replySize, reply.data());
        const WireReader header(reply.data(), replySize);
        uint32_t added = 0;

        if (st == status::kOk) {
            // 4. The last (or only) page.
            result.overflow = list.append(reply.data(), replySize, &added);
            return result;
        }
        if (st == status::kMoreFollows) {
            // 5. More follows: on the first page the list is sized for the
            // whole of it.
            if (position == kFirstPosition) {
                const uint64_t whole = static_cast<uint64_t>(header.u32(0)) * kind.resizeEntrySize;
                if (!fits(whole) || !list.replace(static_cast<uint32_t>(whole)))
                    return fail(status::kOutOfMemory);
            }
            const uint32_t next = header.u32(16);
            if (list.append(reply.data(), replySize, &added)) {
                result.overflow = true;
                return result;
            }
            // A page that brought nothing would be asked for again and again.
            if (added == 0) return fail(status::kMoreFollows);
            position = next;
            continue;
        }
        if (st == status::kBufferTooSmall) {
            // 6. Too small. In mid-list the pages stored so far are lost with
            // the buffer: start again from the first position, once.
            if (position != kFirstPosition) {
                if (restarts >= limits.maxRestarts) return fail(st);
                ++restarts;
                position = kFirstPosition;
            }
            // The first re-size takes the engine's count; an engine whose
            // entries are longer than that makes the buffer double, a
            // bounded number of times.
            if (resizes > limits.maxExtraGrowths) return fail(st);
            uint64_t size = static_cast<uint64_t>(header.u32(0)) * kind.resizeEntrySize +
                            kPagedListHeaderSize;
            if (resizes > 0) size = std::max<uint64_t>(size, 2ull * replySize);
            ++resizes;
            if (!fits(size) || !resizeReply(reply, static_cast<uint32_t>(size)) ||
                !list.replace(static_cast<uint32_t>(size)))
                return fail(status::kOutOfMemory);
            replySize = static_cast<uint32_t>(size);
            continue;
        }
        // 7-9. Component missing, the quiet status of the request, or any other.
        return fail(st);
    }
}

std::vector<uint8_t> listKey(uint32_t position)
{
    std::vector<uint8_t> k(8);
    putLe32(&k[0], position);
    putLe32(&k[4], 0);
    return k;
}

std::vector<uint8_t> fileHandlesKey(uint32_t fileId, const std::string& path, uint32_t position)
{
    const uint32_t len = static_cast<uint32_t>(path.size()) + 17;
    std::vector<uint8_t> k(len);
    putLe32(&k[0], len);
    putLe32(&k[4], fileId);
    putLe32(&k[8], position);
    putLe32(&k[12], 0);
    if (!path.empty()) std::memcpy(&k[16], path.data(), path.size());
    k[len - 1] = 0;
    return k;
}

bool ClientId::operator==(const ClientId& o) const
{
    return std::memcmp(bytes, o.bytes, sizeof bytes) == 0;
}

std::vector<uint8_t> ClientKey::wire() const
{
    std::vector<uint8_t> k(kClientKeySize);
    putLe32(&k[0], connection);
    std::memcpy(&k[4], id.bytes, sizeof id.bytes);
    return k;
}

ClientId readClientId(const WireReader& r, size_t offset)
{
    ClientId id;
    if (const uint8_t* p = r.bytes(offset, sizeof id.bytes)) std::memcpy(id.bytes, p, sizeof id.bytes);
    return id;
}

ClientKey readClientKey(const WireReader& r, size_t offset)
{
    ClientKey k;
    k.connection = r.u32(offset);
    k.id = readClientId(r, offset + 4);
    return k;
}

std::vector<uint8_t> clientHandlesKey(const ClientKey& client, uint32_t position)
{
    std::vector<uint8_t> k = client.wire();
    k.resize(28);
    putLe32(&k[20], position);
    putLe32(&k[24], 0);
    return k;
}
