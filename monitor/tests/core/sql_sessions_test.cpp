// The SQL sessions core: the three walkers against good and bad replies, the
// keys, the texts of the fields, the grow-and-retry fetch and the list rules.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/wire.h"
#include "sql/core/session_fetch.h"
#include "sql/core/session_index.h"
#include "sql/core/session_records.h"

using namespace sqlsession;

namespace {

using Bytes = std::vector<uint8_t>;

// Appends v low byte first, the same order putLe16 writes in place.
void u16(Bytes& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
// Overwrites bytes already present, so the vector must already reach at + 2.
void put16(Bytes& b, size_t at, uint16_t v) { putLe16(b.data() + at, v); }

// Only these fields vary between entries; sessionEntry fills every other field with fixed values
// that the tests check.
struct SessionSeed {
    uint16_t id;
    std::string name;
    uint16_t kind;
    std::string first, second;
};

// Lays out 54 fixed bytes: a length word at 0, id at 2, 0x41 at 4, five signed time bytes at 5,
// 0x07 at 10, a zero-padded name of up to 31 bytes at 11, and the words 1, 0 and 2 at 42, 44 and
// 46. The kind goes at 50 and the first text count at 52. The first text follows, then a count
// word and the second text. The length is written last and covers the whole entry. For kThree[0]
// that is 54 + 13 + 2 + 5 = 74.
Bytes sessionEntry(const SessionSeed& s)
{
    Bytes e(54, 0);
    put16(e, 2, s.id);
    e[4] = 0x41;
    const int8_t time[5] = {12, 11, 8, -2, 41};
    for (int i = 0; i < 5; ++i) e[5 + i] = static_cast<uint8_t>(time[i]);
    e[10] = 0x07;
    std::memcpy(e.data() + 11, s.name.data(), std::min<size_t>(s.name.size(), 31));
    put16(e, 42, 1);
    put16(e, 44, 0);
    put16(e, 46, 2);
    put16(e, 50, s.kind);
    put16(e, 52, static_cast<uint16_t>(s.first.size()));
    e.insert(e.end(), s.first.begin(), s.first.end());
    u16(e, static_cast<uint16_t>(s.second.size()));
    e.insert(e.end(), s.second.begin(), s.second.end());
    put16(e, 0, static_cast<uint16_t>(e.size()));
    return e;
}

// A reply is a 16-bit entry count followed by the entries back to back. reported lets a test give
// a count that differs from the entries actually present.
Bytes sessionList(const std::vector<SessionSeed>& seeds, int reported = -1)
{
    Bytes b;
    u16(b, static_cast<uint16_t>(reported < 0 ? seeds.size() : reported));
    for (const SessionSeed& s : seeds) {
        Bytes e = sessionEntry(s);
        b.insert(b.end(), e.begin(), e.end());
    }
    return b;
}

// The last two entries have first texts that differ only in case, which the index tests rely on.
const std::vector<SessionSeed> kThree = {
    {17, "ACCOUNTING", 0, "C:\\LEDGER.EXE", "maria"},
    {18, "WEBSHOP-1", 1, "D:\\SALES.DDF", "webshop"},
    {19, "webshop-2", 1, "d:\\sales.ddf", "webshop"},
};

// Lays out 28 fixed bytes: a length at 0, id at 4, a word at 6 counting the bytes from offset 6 to
// the end, and a name of up to 20 bytes at 8. extra bytes of 0xEE are appended, so with 4 extra
// the word at 6 is 32 - 6 = 26.
Bytes cursorEntry(uint16_t id, const std::string& name, size_t extra = 0)
{
    Bytes e(28, 0);
    put16(e, 4, id);
    std::memcpy(e.data() + 8, name.data(), std::min<size_t>(name.size(), 20));
    e.insert(e.end(), extra, 0xEE);
    put16(e, 6, static_cast<uint16_t>(e.size() - 6));
    put16(e, 0, static_cast<uint16_t>(e.size()));
    return e;
}

// Lays out a 27-byte header: call group and index at 2 and 3, a 32-bit counter at 4, four zero net
// bytes and six node bytes at 8, the state at 24 and the cursor count at 25. The cursors follow
// the header.
Bytes sessionDetail(const std::vector<Bytes>& cursors, int reported = -1)
{
    Bytes b(27, 0);
    b[2] = 2;
    b[3] = 5;
    putLe32(b.data() + 4, 15230);
    const uint8_t addr[10] = {0, 0, 0, 0, 0, 0, 0xC0, 0xA8, 0x01, 0x0A};
    std::memcpy(b.data() + 8, addr, 10);
    b[24] = 1;
    put16(b, 25, static_cast<uint16_t>(reported < 0 ? cursors.size() : reported));
    for (const Bytes& c : cursors) b.insert(b.end(), c.begin(), c.end());
    return b;
}

// Lays out a 6-byte header with two flag bytes and a name count at 4. Each name's word counts
// itself, the name and its NUL, so "JOURNAL" takes 2 + 7 + 1 = 10 bytes.
Bytes cursorDetail(const std::vector<std::string>& names, int reported = -1)
{
    Bytes b(6, 0);
    b[2] = 1;
    b[3] = 2;
    put16(b, 4, static_cast<uint16_t>(reported < 0 ? names.size() : reported));
    for (const std::string& n : names) {
        u16(b, static_cast<uint16_t>(2 + n.size() + 1));
        b.insert(b.end(), n.begin(), n.end());
        b.push_back(0);
    }
    return b;
}

} // namespace

// The middle entry is checked so that the walk must have stepped over a whole first entry by its
// length word.
TEST(SqlSessionList, DecodesEveryField)
{
    const Bytes b = sessionList(kThree);
    const SessionList l = decodeSessionList(b.data(), b.size());
    ASSERT_EQ(l.entries.size(), 3u) << "entries";
    const SessionEntry& s = l.entries[1];
    EXPECT_EQ(s.id, 18) << "id";
    EXPECT_EQ(s.name, "WEBSHOP-1");
    EXPECT_EQ(s.kind, 1);
    EXPECT_EQ(s.flagA, 1);
    EXPECT_EQ(s.flagB, 0);
    EXPECT_EQ(s.flagC, 2);
    EXPECT_EQ(s.firstText, "D:\\SALES.DDF");
    EXPECT_EQ(s.secondText, "webshop");
    // The key is the id, low byte first, followed by entry bytes 4 to 10; the time byte -2 appears
    // as 0xFE.
    const uint8_t key[9] = {18, 0, 0x41, 12, 11, 8, 0xFE, 41, 0x07};
    EXPECT_EQ(0, std::memcmp(s.key.data(), key, 9)) << "key: id and entry bytes 4-10";
    EXPECT_EQ(sessionTimeText(s.time), "12/11 08:-02:41") << "signed bytes widened, two digits";
}

// The walk keeps every entry before the first bad one. A count larger than the data stops at the
// end of the data instead of failing.
TEST(SqlSessionList, BadRepliesEndAtTheLastWholeEntry)
{
    const Bytes good = sessionList(kThree);
    // The first entry begins after the 2-byte count, and the second begins after the first entry's
    // 74 bytes.
    const size_t e0 = 2, e1 = e0 + sessionEntry(kThree[0]).size();
    struct Case {
        const char* what;
        Bytes reply;
        size_t want;
    };
    std::vector<Case> cases;
    cases.push_back({"whole reply", good, 3});
    {
        Bytes b = good;
        put16(b, e1, 0);
        cases.push_back({"second entry length 0", b, 1});
    }
    {
        Bytes b = good;
        // 53 is one byte short of the 54 fixed bytes, so the second entry is refused.
        put16(b, e1, 53);
        cases.push_back({"second entry shorter than its fixed fields", b, 1});
    }
    {
        Bytes b = good;
        put16(b, e1, 0xFFFF);
        cases.push_back({"second entry past the reply", b, 1});
    }
    {
        Bytes b = good;
        put16(b, 0, 500);
        cases.push_back({"count beyond the entries", b, 3});
    }
    {
        Bytes b = good;
        // Dropping one byte leaves the third entry's length reaching past the end of the reply.
        b.resize(b.size() - 1);
        cases.push_back({"reply cut inside the last entry", b, 2});
    }
    {
        Bytes b = good;
        // Offset 52 holds the first entry's first-text count. 400 runs past its 74 bytes, so not
        // even the first entry survives.
        put16(b, e0 + 52, 400);
        cases.push_back({"first text count past its entry", b, 0});
    }
    {
        Bytes b = good;
        const size_t l1 = kThree[1].first.size();
        // The second text count of the second entry follows its 54 fixed bytes and its first text.
        put16(b, e1 + 54 + l1, 300);
        cases.push_back({"second text count past its entry", b, 1});
    }
    {
        Bytes b = sessionList(kThree);
        // A text count of 0 and a name filling its 31 bytes stay whole.
        SessionSeed s = {9, std::string(31, 'N'), 0, "", ""};
        Bytes e = sessionEntry(s);
        b.insert(b.end(), e.begin(), e.end());
        // The count is raised to 4 so that the appended entry is walked.
        put16(b, 0, 4);
        cases.push_back({"empty texts, full name", b, 4});
    }
    cases.push_back({"empty reply", Bytes(), 0});
    // A count with no entry bytes after it yields no entries, the same as an empty reply.
    cases.push_back({"count only", Bytes{5, 0}, 0});
    for (const Case& c : cases) {
        const SessionList l = decodeSessionList(c.reply.data(), c.reply.size());
        EXPECT_EQ(l.entries.size(), c.want) << c.what;
    }
    // The 31-byte name without a NUL stays inside its field.
    const Case& full = cases[8];
    const SessionList l = decodeSessionList(full.reply.data(), full.reply.size());
    ASSERT_EQ(l.entries.size(), 4u);
    EXPECT_EQ(l.entries[3].name, std::string(31, 'N')) << "name bounded by its field";
}

TEST(SqlSessionList, TextsAreBoundedAndCutAtNul)
{
    // The 3000-byte first text is copied only up to kMaxText. The second text's count is 5, but
    // the NUL at index 2 ends it at "ab".
    SessionSeed s = {1, "A", 1, std::string(3000, 'x'), std::string("ab\0cd", 5)};
    const Bytes b = sessionList({s});
    const SessionList l = decodeSessionList(b.data(), b.size());
    ASSERT_EQ(l.entries.size(), 1u);
    EXPECT_EQ(l.entries[0].firstText.size(), kMaxText) << "copy bounded";
    EXPECT_EQ(l.entries[0].secondText, "ab") << "a NUL inside the count ends the text";
}

TEST(SqlSessionDetail, DecodesFieldsAndCursors)
{
    const Bytes b = sessionDetail({cursorEntry(1, "CUR_JOURNAL", 4), cursorEntry(2, "")});
    const SessionDetail d = decodeSessionDetail(b.data(), b.size());
    EXPECT_EQ(d.callGroup, 2);
    EXPECT_EQ(d.callIndex, 5);
    EXPECT_EQ(d.counter, 15230u);
    EXPECT_EQ(d.state, 1);
    ASSERT_EQ(d.cursors.size(), 2u);
    EXPECT_EQ(d.cursors[0].name, "CUR_JOURNAL");
    // 26 is the 2-byte count word at 6, the 20 name bytes and the 4 extra bytes.
    EXPECT_EQ(d.cursors[0].blockLength, 26) << "count word, name, 4 extra bytes";
    EXPECT_TRUE(d.cursors[0].blockFits);
    EXPECT_EQ(d.cursors[1].name, "");
    EXPECT_EQ(d.cursors[1].id, 2);
}

TEST(SqlSessionDetail, BadRepliesEndAtTheLastWholeCursor)
{
    const Bytes c0 = cursorEntry(1, "A"), c1 = cursorEntry(2, "B", 10);
    const Bytes good = sessionDetail({c0, c1});
    // The second cursor starts after the 27-byte header and the first cursor's 28 bytes.
    const size_t at1 = 27 + c0.size();
    struct Case {
        const char* what;
        Bytes reply;
        size_t want;
    };
    std::vector<Case> cases;
    cases.push_back({"whole", good, 2});
    {
        Bytes b = good;
        // A zero length at the first cursor stops the walk before any cursor is taken.
        put16(b, 27, 0);
        cases.push_back({"first cursor length 0", b, 0});
    }
    {
        Bytes b = good;
        // 27 is one byte short of the 28 fixed bytes that hold the 20-byte name at 8.
        put16(b, at1, 27);
        cases.push_back({"cursor shorter than its name", b, 1});
    }
    {
        Bytes b = good;
        put16(b, at1, 4000);
        cases.push_back({"cursor past the reply", b, 1});
    }
    {
        Bytes b = good;
        put16(b, 25, 9000);
        cases.push_back({"count beyond the reply", b, 2});
    }
    {
        Bytes b = good;
        // 20 bytes cannot hold the header, whose cursor count sits at 25, so no cursor is read.
        b.resize(20);
        cases.push_back({"reply shorter than the header", b, 0});
    }
    for (const Case& c : cases) {
        const SessionDetail d = decodeSessionDetail(c.reply.data(), c.reply.size());
        EXPECT_EQ(d.cursors.size(), c.want) << c.what;
    }
}

// The key is 200 bytes: 9 session-key bytes, the cursor id at 9, then the block from entry offset
// 6, M bytes long, at 11, followed by zeros. 11 + 189 = 200, so 189 is the longest block that
// fits. A plain entry's block is 28 - 6 = 22, which is why 22 is subtracted from the extra bytes.
TEST(SqlCursorKey, AlwaysTwoHundredBytesAndRefusedWhenTheBlockDoesNotFit)
{
    SessionKey sk{};
    for (size_t i = 0; i < sk.size(); ++i) sk[i] = static_cast<uint8_t>(0x10 + i);
    struct Case {
        const char* what;
        Bytes entry;
        int patchM;  // -1: as built
        bool fits;
    } cases[] = {
        {"plain block", cursorEntry(7, "Q1"), -1, true},
        {"largest block (189 bytes)", cursorEntry(7, "Q1", 189 - 22), -1, true},
        {"block of 190 bytes", cursorEntry(7, "Q1", 190 - 22), -1, false},
        {"M past its entry", cursorEntry(7, "Q1"), 60, false},
    };
    for (const Case& c : cases) {
        Bytes e = c.entry;
        // Setting M to 60 claims more bytes than the 22 the entry holds after offset 6, so
        // blockFits is false and no key is made.
        if (c.patchM >= 0) put16(e, 6, static_cast<uint16_t>(c.patchM));
        const Bytes reply = sessionDetail({e});
        const SessionDetail d = decodeSessionDetail(reply.data(), reply.size());
        ASSERT_EQ(d.cursors.size(), 1u) << c.what;
        CursorKey key;
        // Pre-filling with 0xCC shows that makeCursorKey writes the zero tail itself rather than
        // leaving what was there.
        key.fill(0xCC);
        const bool made = makeCursorKey(sk, d.cursors[0], key);
        EXPECT_EQ(made, c.fits) << c.what;
        if (!made) continue;
        EXPECT_EQ(0, std::memcmp(key.data(), sk.data(), 9)) << c.what << ": session key";
        EXPECT_EQ(WireReader(key.data(), 200).u16(9), 7) << c.what << ": cursor id";
        const uint16_t m = WireReader(e.data(), e.size()).u16(6);
        EXPECT_EQ(0, std::memcmp(key.data() + 11, e.data() + 6, m)) << c.what << ": block";
        for (size_t i = 11 + m; i < 200; ++i)
            ASSERT_EQ(key[i], 0) << c.what << ": zero after the block at " << i;
    }
}

TEST(SqlCursorDetail, NamesAndBadReplies)
{
    // Names are kept to 20 characters, and an empty name still counts as a name.
    const Bytes good = cursorDetail({"JOURNAL", "A_NAME_LONGER_THAN_TWENTY_CHARS", ""});
    const CursorDetail d = decodeCursorDetail(good.data(), good.size());
    EXPECT_EQ(d.flag2, 1);
    EXPECT_EQ(d.flag3, 2);
    ASSERT_EQ(d.names.size(), 3u);
    EXPECT_EQ(d.names[0], "JOURNAL");
    EXPECT_EQ(d.names[1], "A_NAME_LONGER_THAN_T") << "at most 20 characters";
    EXPECT_EQ(d.names[2], "");

    struct Case {
        const char* what;
        Bytes reply;
        size_t want;
    };
    std::vector<Case> cases;
    {
        Bytes b = good;
        // A length of 0 or 1 is shorter than the name's own 2-byte word, so the walk stops before
        // the first name.
        put16(b, 6, 0);
        cases.push_back({"first name length 0", b, 0});
    }
    {
        Bytes b = good;
        put16(b, 6, 1);
        cases.push_back({"first name shorter than its length word", b, 0});
    }
    {
        Bytes b = good;
        // The first name takes 10 bytes, so the second name's word is at 16, and 999 runs past the
        // reply.
        put16(b, 6 + 10, 999);
        cases.push_back({"second name past the reply", b, 1});
    }
    {
        Bytes b = good;
        put16(b, 4, 65535);
        cases.push_back({"count beyond the reply", b, 3});
    }
    // A header claiming 4 names with no name bytes gives an empty list.
    cases.push_back({"header only", Bytes{0, 0, 1, 1, 4, 0}, 0});
    for (const Case& c : cases) {
        const CursorDetail x = decodeCursorDetail(c.reply.data(), c.reply.size());
        EXPECT_EQ(x.names.size(), c.want) << c.what;
    }
}

// Each group has its own table, and an index past its end gives nullptr. Group 1 ends at 41, group
// 2 at 19, group 3 at 7 and group 4 at 2. Groups 0 and 5 and above are unknown.
TEST(SqlLastCall, TableSlotsAndOutOfRange)
{
    struct Case {
        uint8_t group, index;
        const char* want;  // nullptr: unknown
    } cases[] = {
        {1, 0, "vmLogin"},    {1, 41, "vmMask"},         {1, 42, nullptr},
        {2, 0, "VmrLogin"},   {2, 19, "VmrCallback"},    {2, 20, nullptr},
        {3, 0, "SQLAddDatabaseName"}, {3, 7, "SQLUnloadDBNames"}, {3, 8, nullptr},
        {4, 2, "DBUGetVers"}, {4, 3, nullptr},           {0, 0, nullptr},
        {5, 0, nullptr},      {255, 255, nullptr},       {2, 5, "VmrFetch"},
    };
    for (const Case& c : cases) {
        const char* got = lastCallName(c.group, c.index);
        const std::string what = std::to_string(c.group) + "/" + std::to_string(c.index);
        if (!c.want) {
            // got ? got : "" keeps a null pointer from being streamed if the check fails.
            EXPECT_EQ(got, nullptr) << what << " expected unknown, got " << (got ? got : "");
        } else {
            ASSERT_NE(got, nullptr) << what;
            EXPECT_STREQ(got, c.want) << what;
        }
    }
    // These slots of sqlApiFunctionNames hold empty strings rather than names.
    for (int slot : {42, 63, 72, 76})
        EXPECT_STREQ(sqlApiFunctionNames[slot], "") << "empty slot " << slot;
}

// A net of all 0xFF gives the "Local" text. A zero net with two leading zero node bytes gives the
// IP prefix and the last four node bytes in decimal, joined by the separator text. Anything else
// gives the IPX prefix with the net and node in upper-case hex; the last case shows that one
// nonzero byte in the node's first two forces IPX.
TEST(SqlAddress, Rules)
{
    const AddressTexts t = {"IP ", "00000000 0000", ".", "IPX ", "FFFFFFFF", "Local"};
    struct Case {
        std::array<uint8_t, 4> net;
        std::array<uint8_t, 6> node;
        const char* want;
    } cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0xC0, 0xA8, 0x01, 0x0A}, "IP 192.168.1.10"},
        {{0xFF, 0xFF, 0xFF, 0xFF}, {1, 2, 3, 4, 5, 6}, "Local"},
        {{0, 0, 0xA1, 0xB2}, {0, 0xE0, 0x4C, 0x12, 0x34, 0x56}, "IPX 0000A1B2 00E04C123456"},
        {{0, 0, 0, 0}, {0, 1, 0, 0, 0, 0}, "IPX 00000000 000100000000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(networkAddressText(c.net, c.node, t), c.want);
}

// The size is 1380 + 138 * peak, capped at 65535 and computed wide enough not to wrap. For
// example, peak 464 gives 65412, while peak 465 gives 65550, which is capped to 65535.
TEST(SqlFetch, ListFirstSizeDoesNotWrap)
{
    struct Case {
        uint16_t peak;
        uint32_t want;
    } cases[] = {{0, 1380}, {5, 2070}, {464, 65412}, {465, 65535}, {65535, 65535}, {65526, 65535}};
    for (const Case& c : cases)
        EXPECT_EQ(listFirstSize(c.peak), c.want) << "peak " << c.peak;
}

// The first request asks for kDetailFirstSize, which is 1036. Status 4086 carries the needed size
// in the reply's first four bytes and causes one retry with that size. A needed size above 65535
// stops at once with NeededTooLarge, and a second 4086 gives StillTooSmall with the size that was
// retried. Any other status is returned with no message, and the buffer is kept only on status 0.
TEST(SqlFetch, GrowAndRetry)
{
    struct Case {
        const char* what;
        std::vector<std::pair<uint16_t, uint32_t>> answers;  // status, needed size
        uint16_t status;
        FetchMessage message;
        uint32_t number;
        std::vector<uint32_t> sizes;  // capacities asked with
    } cases[] = {
        {"fits", {{0, 0}}, 0, FetchMessage::None, 0, {1036}},
        {"grows once", {{4086, 5000}, {0, 0}}, 0, FetchMessage::None, 0, {1036, 5000}},
        {"needed 65536", {{4086, 65536}}, 4086, FetchMessage::NeededTooLarge, 65536, {1036}},
        {"needed 65535 then fits", {{4086, 65535}, {0, 0}}, 0, FetchMessage::None, 0, {1036, 65535}},
        {"too small twice", {{4086, 3000}, {4086, 4000}}, 4086, FetchMessage::StillTooSmall, 3000,
         {1036, 3000}},
        {"other status", {{265, 0}}, 265, FetchMessage::None, 0, {1036}},
        {"other status on retry", {{4086, 2000}, {4089, 0}}, 4089, FetchMessage::None, 0,
         {1036, 2000}},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> sizes;
        // Records each capacity and answers from the script. .at throws if more calls are made
        // than the script holds, so an extra retry fails the test.
        ReplyCall call = [&](uint32_t cap, void* out) -> uint16_t {
            sizes.push_back(cap);
            const auto& a = c.answers.at(sizes.size() - 1);
            if (a.first == 4086 && cap >= 4) putLe32(out, a.second);
            if (a.first == 0 && cap >= 2) putLe16(out, 0x4242);
            return a.first;
        };
        Reply reply;
        const FetchResult r = fetchGrowAndRetry(call, kDetailFirstSize, reply);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(r.number, c.number) << c.what;
        EXPECT_EQ(sizes, c.sizes) << c.what;
        EXPECT_EQ(reply.data != nullptr, c.status == 0) << c.what << ": buffer kept only on success";
        if (c.status == 0) {
            EXPECT_EQ(reply.size, c.sizes.back()) << c.what;
        }
    }
}

TEST(SqlFetch, NoMemory)
{
    int calls = 0;
    // The comma operator counts the call and returns status 0.
    ReplyCall call = [&](uint32_t, void*) -> uint16_t { return ++calls, 0; };
    Reply reply;
    const FetchResult r =
        fetchGrowAndRetry(call, 1200, reply, [](uint32_t) -> uint8_t* { return nullptr; });
    EXPECT_EQ(r.status, 4034);
    EXPECT_EQ(r.message, FetchMessage::OutOfMemory);
    EXPECT_EQ(calls, 0) << "no request without a buffer";
}

// Kind 0 collects distinct second texts and kind 1 collects distinct first texts, compared with
// case. Kind 2 adds nothing.
TEST(SqlIndex, FilterValuesDistinctCaseSensitive)
{
    std::vector<SessionEntry> s(5);
    const struct {
        uint16_t kind;
        const char *first, *second;
    } rows[5] = {{0, "a", "maria"}, {1, "D:\\X", "w"}, {1, "d:\\x", "w"}, {0, "b", "maria"},
                 {2, "zz", "zz"}};
    for (int i = 0; i < 5; ++i) {
        s[i].kind = rows[i].kind;
        s[i].firstText = rows[i].first;
        s[i].secondText = rows[i].second;
    }
    const FilterValues v = filterValues(s);
    EXPECT_EQ(v.kind0, (std::vector<std::string>{"maria"}));
    EXPECT_EQ(v.kind1, (std::vector<std::string>{"D:\\X", "d:\\x"})) << "differ only in case";
}

// With the filter on, kind 1 matches the first text and kind 0 matches the second text, both
// ignoring case. For "F", entries 0, 1 and 3 match, and entry 5 is left out for being kind 2. The
// matches are shown by name as A_Z, b, B.
TEST(SqlIndex, OrderAndFilter)
{
    auto entry = [](const char* name, uint16_t kind, const char* first, const char* second) {
        SessionEntry e;
        e.name = name;
        e.kind = kind;
        e.firstText = first;
        e.secondText = second;
        return e;
    };
    const std::vector<SessionEntry> s = {
        entry("b", 1, "F", "x"),        entry("A_Z", 1, "f", "x"),
        entry("AZ", 0, "", "maria"),    entry("B", 1, "F", "x"),
        entry("\xC4rger", 0, "", "x"),  entry("AB", 2, "F", "x"),
    };
    struct Case {
        const char* what;
        bool on;
        uint16_t kind;
        const char* value;
        std::vector<uint32_t> shownOrder;
    } cases[] = {
        // Underscore (95) after the letters; above 127 before all; equal
        // names (b, B) in the engine's order.
        {"filter off", false, 0, "", {4, 5, 2, 1, 0, 3}},
        {"kind 1, value in other case", true, 1, "F", {1, 0, 3}},
        {"kind 0", true, 0, "MARIA", {2}},
        {"matches nothing", true, 0, "nobody", {}},
    };
    for (const Case& c : cases) {
        const auto index = buildDisplayIndex(s, c.on, c.kind, c.value);
        // The index holds every session, with the shown ones first in name order and the hidden
        // ones after, marked with shown 0.
        ASSERT_EQ(index.size(), s.size()) << c.what << ": every session has an entry";
        const size_t n = shownCount(index);
        std::vector<uint32_t> got;
        for (size_t i = 0; i < n; ++i) got.push_back(index[i].recordIndex);
        EXPECT_EQ(got, c.shownOrder) << c.what;
        for (size_t i = n; i < index.size(); ++i)
            EXPECT_EQ(index[i].shown, 0) << c.what << ": hidden after the shown";
    }
    EXPECT_LT(compareNames("AB\xC0", "AB"), 0) << "a high character sorts before the end";
    EXPECT_LT(compareNames("AB", "ABC"), 0);
    EXPECT_EQ(compareNames("abc", "ABC"), 0);
}

TEST(SqlIndex, RowsAndTrim)
{
    // rowText keeps 30 of the 31 name characters.
    EXPECT_EQ(rowText(std::string(31, 'N')), std::string(30, 'N'));
    // findRowNoCase returns the first row that matches ignoring case, so "cd" at 1 wins over "CD".
    // It returns 0 when nothing matches.
    EXPECT_EQ(findRowNoCase({"AB", "cd", "CD"}, "Cd"), 1u);
    EXPECT_EQ(findRowNoCase({"AB"}, "gone"), 0u);
    const struct {
        const char *in, *want;
    } trims[] = {{"NAME   ", "NAME"}, {" ", " "}, {"   ", " "}, {"A B ", "A B"}, {"", ""}};
    for (const auto& t : trims)
        EXPECT_EQ(trimTrailingBlanks(t.in), t.want) << "'" << t.in << "'";
}

// Resource three's peak lies at 6 * 2 + 2 = 14 in the usage record. A length of 10 does not reach
// it, so the peak reads 0.
TEST(SqlUsagePeak, ReadsResourceThreePeak)
{
    Bytes b(32, 0);
    put16(b, 14, 465);
    EXPECT_EQ(usageSessionPeak(b.data(), b.size()), 465);
    EXPECT_EQ(usageSessionPeak(b.data(), 10), 0) << "short record reads 0";
}
