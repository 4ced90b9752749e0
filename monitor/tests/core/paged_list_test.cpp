// The paged list fetch of requests 11-14 against a scripted engine: sizes,
// continuation, re-sizing and their bounds, statuses, and replies that lie
// about their entries.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/statuses.h"
#include "engine/core/wire.h"
#include "record/core/list_records.h"
#include "record/core/paged_list.h"

namespace {

// An entry of `len` bytes (at least the request's fixed fields) whose name
// is `name`; len 0 makes it exactly as long as it needs to be.
std::vector<uint8_t> entry(const PagedListKind& kind, const std::string& name, uint32_t len = 0)
{
    // The length goes in the first four bytes. The name is copied only as far as the entry
    // reaches, so a len shorter than need cuts the name and its NUL.
    const uint32_t need = kind.nameOffset + static_cast<uint32_t>(name.size()) + 1;
    std::vector<uint8_t> e(len ? len : need, 0);
    putLe32(e.data(), static_cast<uint32_t>(e.size()));
    std::memcpy(e.data() + kind.nameOffset, name.data(),
                std::min<size_t>(name.size(), e.size() - kind.nameOffset));
    return e;
}

// One scripted answer. needed goes to header offset 0, the entry count to 4 and the continuation
// key to 16, followed by the entries back to back.
struct Reply {
    uint16_t status;
    uint32_t needed;
    uint32_t next;  // continuation key
    std::vector<std::vector<uint8_t>> entries;
    int32_t claimed = -1;  // entry count in the header; -1: the entries given
};

// position is read from the first four bytes of the request key; size is the buffer length offered
// for the reply.
struct Call {
    uint32_t position;
    uint32_t size;
};

struct ScriptedEngine {
    std::vector<Reply> replies;
    std::vector<Call> calls;
    // Repeat the last reply once the script ends.
    PagedListCall fn()
    {
        // After 200 calls the callback returns 9999, so a fetch that would loop forever ends with
        // a failing status instead of hanging.
        return [this](const std::vector<uint8_t>& key, uint32_t size, uint8_t* out) -> uint16_t {
            WireReader k(key.data(), key.size());
            calls.push_back({k.u32(0), size});
            if (calls.size() > 200) return 9999;
            // Call n gets reply n; past the script's end the last reply is reused, so a one-reply
            // script answers every retry alike.
            const Reply& r = replies[std::min(calls.size(), replies.size()) - 1];
            std::vector<uint8_t> bytes(kPagedListHeaderSize, 0);
            putLe32(&bytes[0], r.needed);
            putLe32(&bytes[4], r.claimed >= 0 ? static_cast<uint32_t>(r.claimed)
                                              : static_cast<uint32_t>(r.entries.size()));
            putLe32(&bytes[16], r.next);
            for (const auto& e : r.entries) bytes.insert(bytes.end(), e.begin(), e.end());
            // The reply is cut to the offered size, as a buffer of that size would hold it.
            std::memcpy(out, bytes.data(), std::min<size_t>(bytes.size(), size));
            return r.status;
        };
    }
};

// Reads each stored entry's name at the request's name offset, in stored order.
std::vector<std::string> names(const PagedList& list, const PagedListKind& kind)
{
    std::vector<std::string> out;
    for (uint32_t i = 0; i < list.count(); ++i) out.push_back(list.entry(i).text(kind.nameOffset));
    return out;
}

std::string join(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : ",") + x;
    return s;
}

// The result is dereferenced without a check; requests 11-14 are the ones used here, and the size
// table shows each has a kind.
const PagedListKind& kind(uint16_t request) { return *pagedListKind(request); }

} // namespace

// Pins the table row of each paged request, and shows that 15 has none. pagedListPeak reads the
// ResourceUsage peak by request: index 0 for 12, index 1 for 13 and 14, index 4 for 11.
TEST(PagedList, SizeTable)
{
    struct Row {
        uint16_t request;
        uint32_t s1, s2, nameAt;
        int overflow;
        uint16_t quiet;
    } rows[] = {
        {12, 282, 282, 25, 2934, 0},
        {14, 94, 298, 41, 2935, 4088},
        {11, 121, 121, 68, 2936, 0},
        {13, 270, 270, 13, 2937, 4069},
    };
    for (const Row& r : rows) {
        const PagedListKind* s = pagedListKind(r.request);
        ASSERT_NE(s, nullptr) << "request " << r.request;
        EXPECT_EQ(s->firstEntrySize, r.s1) << "s1 of " << r.request;
        EXPECT_EQ(s->resizeEntrySize, r.s2) << "s2 of " << r.request;
        EXPECT_EQ(s->nameOffset, r.nameAt) << "name offset of " << r.request;
        EXPECT_EQ(s->overflowMessage, r.overflow) << "overflow message of " << r.request;
        EXPECT_EQ(s->quietStatus, r.quiet) << "quiet status of " << r.request;
    }
    EXPECT_EQ(pagedListKind(15), nullptr) << "15 is no paged list";

    // Peaks of 100 + i make each index recognizable in the result.
    ResourceUsage u{};
    for (int i = 0; i < 5; ++i) u.peak[i] = 100 + i;
    EXPECT_EQ(pagedListPeak(12, u), 100u) << "files: row 1 peak";
    EXPECT_EQ(pagedListPeak(14, u), 101u) << "file handles: row 2 peak";
    EXPECT_EQ(pagedListPeak(13, u), 101u) << "client handles: row 2 peak";
    EXPECT_EQ(pagedListPeak(11, u), 104u) << "clients: row 5 peak";
}

// The first size is (n + 20) x s1, capped at 65116. 5 files ask 25 x 282 = 7050 bytes, while 211
// would ask 231 x 282 = 65142 and get the cap. The first call uses kFirstPosition.
TEST(PagedList, FirstSizeFromPeakCapped)
{
    struct Case {
        uint16_t request;
        uint32_t n, size;
    } cases[] = {
        {12, 0, 20 * 282},   {12, 5, 25 * 282},  {12, 211, 65116}, {12, 100000, 65116},
        {14, 10, 30 * 94},   {11, 3, 23 * 121},  {13, 1, 21 * 270},
    };
    for (const Case& c : cases) {
        ScriptedEngine engine;
        engine.replies = {{0, 0, 0, {}}};
        PagedList list;
        const auto r = fetchPagedList(kind(c.request), c.n, listKey, engine.fn(), list);
        EXPECT_EQ(r.status, 0) << "request " << c.request << " n " << c.n;
        ASSERT_EQ(engine.calls.size(), 1u);
        EXPECT_EQ(engine.calls[0].size, c.size) << "request " << c.request << " n " << c.n;
        EXPECT_EQ(engine.calls[0].position, kFirstPosition) << "first position";
        EXPECT_EQ(list.capacity(), c.size) << "list size as the reply's";
    }
}

// Status 4107 makes the fetch ask again from the reply's continuation key (2, then 4), appending
// each page until a reply with status 0 ends it.
TEST(PagedList, MoreFollowsThenDoneIsContiguous)
{
    const PagedListKind& s = kind(12);
    ScriptedEngine engine;
    engine.replies = {
        {4107, 5, 2, {entry(s, "A"), entry(s, "B")}},
        {4107, 5, 4, {entry(s, "C"), entry(s, "D")}},
        {0, 5, 0, {entry(s, "E")}},
    };
    PagedList list;
    const auto r = fetchPagedList(s, 2, listKey, engine.fn(), list);
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.overflow);
    EXPECT_EQ(join(names(list, s)), "A,B,C,D,E") << "entries of every page, in order";
    EXPECT_EQ(list.capacity(), 5u * 282) << "list sized needed x s2 after the first 4107";
    ASSERT_EQ(engine.calls.size(), 3u);
    EXPECT_EQ(engine.calls[1].position, 2u) << "continuation key of the first page";
    EXPECT_EQ(engine.calls[2].position, 4u) << "continuation key of the second page";
    // Contiguous: each entry starts where the previous one ended.
    uint32_t at = 0;
    // Walking by each entry's own length must land on each next entry and end exactly at the
    // stored byte count.
    for (uint32_t i = 0; i < list.count(); ++i) {
        EXPECT_EQ(list.entry(i).bytes(0, 4), list.data() + at) << "entry " << i;
        at += list.entry(i).u32(0);
    }
    EXPECT_EQ(at, list.stored()) << "no gap and nothing after the last entry";
}

// Status 4086 repeats the same position with needed x s2 + 20 bytes, here 7 x 298 + 20 = 2106.
TEST(PagedList, TooSmallResizesFromNeededCount)
{
    const PagedListKind& s = kind(14);
    ScriptedEngine engine;
    engine.replies = {{4086, 7, 0, {}}, {0, 7, 0, {entry(s, "x")}}};
    PagedList list;
    const auto r = fetchPagedList(s, 1, listKey, engine.fn(), list);
    EXPECT_EQ(r.status, 0);
    ASSERT_EQ(engine.calls.size(), 2u);
    EXPECT_EQ(engine.calls[1].size, 7u * 298 + 20) << "needed x s2 + 20";
    EXPECT_EQ(engine.calls[1].position, kFirstPosition) << "same position";
    EXPECT_EQ(list.count(), 1u);
}

// When 4086 repeats, the size doubles from the first re-size four times and then the fetch returns
// 4086. With 3 needed that is 866, 1732, 3464, 6928 and 13856 after the first 21 x 282.
TEST(PagedList, TooSmallAgainDoublesBoundedThenReports)
{
    const PagedListKind& s = kind(12);
    ScriptedEngine engine;
    engine.replies = {{4086, 3, 0, {}}};  // forever
    PagedList list;
    const auto r = fetchPagedList(s, 1, listKey, engine.fn(), list);
    EXPECT_EQ(r.status, 4086) << "ends with 4086 instead of looping";
    const uint32_t first = 3 * 282 + 20;
    std::vector<uint32_t> want = {21 * 282, first, 2 * first, 4 * first, 8 * first, 16 * first};
    ASSERT_EQ(engine.calls.size(), want.size()) << "one re-size and four doublings";
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_EQ(engine.calls[i].size, want[i]) << "call " << i;
    EXPECT_EQ(list.count(), 0u);
}

// A 4086 after a page was kept restarts from the first position at the new size and drops the kept
// page, so "a" appears once. A second such 4086 gives up with an empty list.
TEST(PagedList, TooSmallInMidListRestartsOnce)
{
    const PagedListKind& s = kind(11);
    {
        ScriptedEngine engine;
        engine.replies = {
            {4107, 3, 1, {entry(s, "a")}},
            {4086, 4, 0, {}},
            {4107, 4, 2, {entry(s, "a"), entry(s, "b")}},
            {0, 4, 0, {entry(s, "c"), entry(s, "d")}},
        };
        PagedList list;
        const auto r = fetchPagedList(s, 1, listKey, engine.fn(), list);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(join(names(list, s)), "a,b,c,d") << "the lost page is not kept twice";
        ASSERT_EQ(engine.calls.size(), 4u);
        EXPECT_EQ(engine.calls[2].position, kFirstPosition) << "started again from the first";
        EXPECT_EQ(engine.calls[2].size, 4u * 121 + 20) << "re-sized as for any 4086";
    }
    {
        ScriptedEngine engine;
        engine.replies = {
            {4107, 3, 1, {entry(s, "a")}},
            {4086, 4, 0, {}},
            {4107, 4, 1, {entry(s, "a")}},
            {4086, 4, 0, {}},
        };
        PagedList list;
        const auto r = fetchPagedList(s, 1, listKey, engine.fn(), list);
        EXPECT_EQ(r.status, 4086) << "a second mid-list 4086 ends the fetch";
        EXPECT_EQ(engine.calls.size(), 4u);
        EXPECT_EQ(list.count(), 0u) << "nothing half-filled is handed out";
    }
}

// Each of these statuses, including the quiet statuses of 13 and 14, is returned unchanged after a
// single call.
TEST(PagedList, StatusesEndTheFetch)
{
    for (uint16_t st : {4083, 4088, 4069, 4034, 12, 65535}) {
        ScriptedEngine engine;
        engine.replies = {{st, 0, 0, {}}};
        PagedList list;
        const auto r = fetchPagedList(kind(14), 3, listKey, engine.fn(), list);
        EXPECT_EQ(r.status, st) << "status passed on";
        EXPECT_EQ(engine.calls.size(), 1u) << "no retry on " << st;
    }
}

// A full list stops taking entries, keeps those that fit, and returns status 0 with overflow set.
TEST(PagedList, OverflowKeepsWhatFitted)
{
    const PagedListKind& s = kind(12);
    // After the first 4107 the list holds 2 x 282 bytes: the third entry of
    // 282 bytes no longer fits.
    ScriptedEngine engine;
    engine.replies = {
        {4107, 2, 2, {entry(s, "A", 282), entry(s, "B", 282)}},
        {0, 2, 0, {entry(s, "C", 282)}},
    };
    PagedList list;
    const auto r = fetchPagedList(s, 1, listKey, engine.fn(), list);
    EXPECT_EQ(r.status, 0) << "overflow is no failure";
    EXPECT_TRUE(r.overflow) << "the overflow message is due";
    EXPECT_EQ(join(names(list, s)), "A,B");
}

// A 4107 page with no entries ends the fetch after one call with 4107 rather than asking again.
TEST(PagedList, MoreFollowsWithoutEntriesEnds)
{
    const PagedListKind& s = kind(12);
    ScriptedEngine engine;
    engine.replies = {{4107, 2, 0, {}}};
    PagedList list;
    const auto r = fetchPagedList(s, 1, listKey, engine.fn(), list);
    EXPECT_EQ(r.status, 4107) << "a page bringing nothing is not asked for forever";
    EXPECT_EQ(engine.calls.size(), 1u);
}

// With needed at 0xFFFFFFFF no re-size buffer is made, and the fetch itself returns 4034.
TEST(PagedList, UnallocatableSizeIs4034)
{
    const PagedListKind& s = kind(14);
    ScriptedEngine engine;
    engine.replies = {{4086, 0xFFFFFFFFu, 0, {}}};
    PagedList list;
    const auto r = fetchPagedList(s, 1, listKey, engine.fn(), list);
    EXPECT_EQ(r.status, 4034) << "a needed count beyond any buffer";
}

// Replies that lie about their entries: the walk ends at the last whole
// entry of each, for every request.
TEST(PagedList, BadRepliesEndAtLastWholeEntry)
{
    struct Case {
        const char* what;
        // In every case the good entry survives. Case 0 also drops the entry after the zero
        // length, and case 4 still lists "abc".
        int bad;  // 0 len 0, 1 shorter than fixed fields, 2 runs past the reply, 3 count too large, 4 no NUL
    } cases[] = {
        {"entry length 0", 0},
        {"length shorter than the fixed fields", 1},
        {"length past the bytes stored", 2},
        {"count larger than the reply holds", 3},
        {"name without NUL", 4},
    };
    for (uint16_t request : {11, 12, 13, 14}) {
        const PagedListKind& s = kind(request);
        for (const Case& c : cases) {
            std::vector<std::vector<uint8_t>> entries = {entry(s, "good")};
            Reply reply{0, 0, 0, {}};
            std::string want = "good";
            switch (c.bad) {
            case 0: {
                auto e = entry(s, "bad");
                putLe32(e.data(), 0);
                entries.push_back(e);
                entries.push_back(entry(s, "after"));
                break;
            }
            case 1: {
                auto e = entry(s, "bad");
                putLe32(e.data(), s.nameOffset - 1);
                entries.push_back(e);
                break;
            }
            case 2: {
                auto e = entry(s, "bad");
                putLe32(e.data(), 60000);
                entries.push_back(e);
                break;
            }
            case 3: reply.claimed = 50; break;
            case 4: {
                auto e = entry(s, "abc");
                e.pop_back();  // the NUL
                entries.push_back(e);
                want += ",abc";
                break;
            }
            }
            reply.entries = entries;
            ScriptedEngine engine;
            engine.replies = {reply};
            PagedList list;
            // n 0 gives a first size of 20 x s1, room for every scripted entry, so only the bad
            // entry limits the walk.
            const auto r = fetchPagedList(s, 0, listKey, engine.fn(), list);
            EXPECT_EQ(r.status, 0) << request << ": " << c.what;
            EXPECT_EQ(join(names(list, s)), want) << request << ": " << c.what;
            // No kept entry is shorter than the fixed fields, so reading a name at nameOffset
            // stays inside the entry.
            for (uint32_t i = 0; i < list.count(); ++i)
                EXPECT_GE(list.entry(i).size(), s.nameOffset) << request << ": " << c.what;
        }
    }
}

// listKey is the position plus a zero word. fileHandlesKey holds its own length, the file id, the
// position, a zero word and the NUL-terminated path from 16. clientHandlesKey is 28 bytes:
// connection, the 16-byte ClientId at 4-19, the position at 20, a zero word at 24.
TEST(PagedList, Keys)
{
    const auto k12 = listKey(7);
    EXPECT_EQ(k12.size(), 8u);
    EXPECT_EQ(WireReader(k12.data(), 8).u32(0), 7u);
    EXPECT_EQ(WireReader(k12.data(), 8).u32(4), 0u);

    const auto k14 = fileHandlesKey(0x01020304, "C:\\A.DAT", 0xFFFFFFFFu);
    WireReader r14(k14.data(), k14.size());
    EXPECT_EQ(k14.size(), 8u + 17) << "L = path length + 17";
    EXPECT_EQ(r14.u32(0), k14.size()) << "L first";
    EXPECT_EQ(r14.u32(4), 0x01020304u) << "file identifier";
    EXPECT_EQ(r14.u32(8), 0xFFFFFFFFu) << "position";
    EXPECT_EQ(r14.u32(12), 0u);
    EXPECT_EQ(r14.text(16), "C:\\A.DAT");
    EXPECT_EQ(k14.back(), 0) << "path's NUL";

    ClientKey ck;
    ck.connection = 9;
    for (int i = 0; i < 16; ++i) ck.id.bytes[i] = static_cast<uint8_t>(i + 1);
    const auto k13 = clientHandlesKey(ck, 3);
    WireReader r13(k13.data(), k13.size());
    EXPECT_EQ(k13.size(), 28u);
    EXPECT_EQ(r13.u32(0), 9u) << "connection number";
    EXPECT_EQ(r13.u8(4), 1) << "ClientId from 4";
    EXPECT_EQ(r13.u8(19), 16);
    EXPECT_EQ(r13.u32(20), 3u) << "position";
    EXPECT_EQ(r13.u32(24), 0u);
    // shownWord reads the last two ClientId bytes little-endian: 16 x 256 + 15.
    EXPECT_EQ(ck.id.shownWord(), 16 * 256 + 15) << "last uint16 of the ClientId";
    EXPECT_EQ(readClientKey(r13, 0).id, ck.id) << "read back";
}
