// The SQL connection manager's list: walking replies (also damaged ones), the
// fetch with its re-sizing and its bound, ending every connection, the row
// table and its reselection.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/list5300.h"
#include "engine/core/wire.h"
#include "resources/vigilkit_ids.h"
#include "sql/core/conn_list.h"

namespace {

// The fields that entryBytes writes for one connection; state defaults to 1 and both numbers to 0.
struct Conn {
    std::string name;
    uint32_t id1, id2;
    uint16_t state = 1;
    int32_t n464 = 0, n468 = 0;
};

// Builds one zero-filled entry of kSqlConnEntrySize bytes with text fields at 0, 65, 98, 354 and
// 395. The state goes at 460, two signed numbers at 464 and 468, and the two id halves at 472 and
// 476.
std::vector<uint8_t> entryBytes(const Conn& c)
{
    std::vector<uint8_t> e(kSqlConnEntrySize, 0);
    // Copies at most the field width and no terminator; a shorter text is ended by the zero fill,
    // while a full-width one has no zero at all.
    auto put = [&](size_t at, size_t width, const std::string& s) {
        std::memcpy(e.data() + at, s.data(), std::min(width, s.size()));
    };
    put(0, 65, "user-" + c.name);
    put(65, 33, "HOST");
    put(98, 256, "C:\\DATA\\X.DDF");
    put(354, 41, "APP.EXE");
    put(395, 65, c.name);
    putLe16(e.data() + 460, c.state);
    putLe32(e.data() + 464, static_cast<uint32_t>(c.n464));
    putLe32(e.data() + 468, static_cast<uint32_t>(c.n468));
    putLe32(e.data() + 472, c.id1);
    putLe32(e.data() + 476, c.id2);
    return e;
}

// The header's total and entry count are set separately from the entries appended, so the cases
// can make them disagree with what is stored.
std::vector<uint8_t> listBytes(uint16_t total, uint16_t count, const std::vector<Conn>& conns)
{
    std::vector<uint8_t> b(kSqlConnHeaderSize, 0);
    putLe16(b.data(), total);
    putLe16(b.data() + 2, count);
    for (const Conn& c : conns) {
        const std::vector<uint8_t> e = entryBytes(c);
        b.insert(b.end(), e.begin(), e.end());
    }
    return b;
}

// A connection manager answering request 5300 in chunks as the engine does:
// header (total, entries in this chunk), then whole entries; 4107 while more
// follow. `growPercent` more connections join whenever a list is asked for
// from its start.
struct FakeManager {
    std::vector<Conn> conns;
    uint32_t growPercent = 0;
    std::vector<uint32_t> offered;  // the list length of each fetch
    uint32_t nextId = 100000;

    // Answers one chunk request: the 32-bit position at the start of the request is 0xFFFFFFFF for
    // the list's start. As many whole entries as fit after the header are copied from there. The
    // header always carries the full total, and 4107 is returned while entries remain past this
    // chunk.
    uint16_t chunk(const void* in, uint32_t cap, void* out)
    {
        const uint32_t position = WireReader(in, 8).u32(0);
        const size_t start = position == 0xFFFFFFFFu ? 0 : position;
        uint8_t* o = static_cast<uint8_t*>(out);
        const size_t fit = (cap - kSqlConnHeaderSize) / kSqlConnEntrySize;
        // The inner min keeps a position past the end from underflowing the subtraction; it yields
        // 0 entries.
        const size_t n = std::min(fit, conns.size() - std::min(start, conns.size()));
        putLe16(o, static_cast<uint16_t>(conns.size()));
        putLe16(o + 2, static_cast<uint16_t>(n));
        for (size_t i = 0; i < n; ++i) {
            const std::vector<uint8_t> e = entryBytes(conns[start + i]);
            std::memcpy(o + kSqlConnHeaderSize + i * kSqlConnEntrySize, e.data(), e.size());
        }
        return start + n < conns.size() ? 4107 : 0;
    }
    void grow()
    {
        // Adds growPercent of the current count, so 200 connections at 20 become 240 on the next
        // fetch and 288 on the one after.
        const size_t n = conns.size() * growPercent / 100;
        for (size_t i = 0; i < n; ++i) conns.push_back({"new", nextId++, 1});
    }
    // Each call records the capacity offered and grows the list, then fetches it in chunks through
    // fetchList5300Chunks with chunk() as the engine's answer.
    SqlConnListCall fetch()
    {
        return [this](void* buffer, uint32_t capacity) {
            offered.push_back(capacity);
            grow();
            List5300Call call = [this](uint32_t, const void* in, uint32_t cap, void* out) {
                return chunk(in, cap, out);
            };
            return fetchList5300Chunks(call, buffer, capacity);
        };
    }
    SqlConnEndCall end()
    {
        // Finds the connection by both halves, read from 8 and 12 of the block. It removes it and
        // returns 0, or returns 4069 when none matches.
        return [this](const SQLDisconnectBlock& b) -> uint16_t {
            const WireReader r(b.bytes, sizeof b.bytes);
            for (auto it = conns.begin(); it != conns.end(); ++it)
                if (it->id1 == r.u32(8) && it->id2 == r.u32(12)) {
                    conns.erase(it);
                    return 0;
                }
            return 4069;
        };
    }
};

// Names CONN0, CONN1 and so on, with id1 1000+i and id2 70000+i, so every entry is distinct and
// its position can be checked by name.
std::vector<Conn> numbered(int n)
{
    std::vector<Conn> v;
    for (int i = 0; i < n; ++i)
        v.push_back({"CONN" + std::to_string(i), static_cast<uint32_t>(1000 + i),
                     static_cast<uint32_t>(70000 + i)});
    return v;
}

} // namespace

TEST(SqlConnList, EntryFields)
{
    // -2147483647 - 1 is the most negative 32-bit value, written this way to stay an int
    // expression; stored, it is 0x80000000.
    Conn c{"ACCOUNTING", 1001, 70001, 7, -2147483647 - 1, -1};
    const std::vector<uint8_t> b = listBytes(1, 1, {c});
    const SQLConnList l = walkSqlConnList(b.data(), b.size());
    ASSERT_EQ(l.entries.size(), 1u) << "entries walked";
    const SQLConnEntry& e = l.entries[0];
    EXPECT_EQ(e.text0, "user-ACCOUNTING") << "text at 0";
    EXPECT_EQ(e.text65, "HOST") << "text at 65";
    EXPECT_EQ(e.text98, "C:\\DATA\\X.DDF") << "text at 98";
    EXPECT_EQ(e.text354, "APP.EXE") << "text at 354";
    EXPECT_EQ(e.name, "ACCOUNTING") << "name at 395";
    EXPECT_EQ(e.state, 7) << "state";
    EXPECT_EQ(e.number464, -2147483647 - 1) << "0x80000000 is negative";
    EXPECT_EQ(e.number468, -1) << "0xFFFFFFFF is -1";
    EXPECT_EQ(e.id1, 1001u) << "first half";
    EXPECT_EQ(e.id2, 70001u) << "second half";
}

TEST(SqlConnList, BadRepliesEndAtTheLastWholeEntry)
{
    const std::vector<uint8_t> three = listBytes(3, 3, numbered(3));
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t want;
    };
    std::vector<uint8_t> cut = three;
    // Keeps two whole entries and only 100 bytes of the third, which the walk must drop.
    cut.resize(kSqlConnHeaderSize + 2 * kSqlConnEntrySize + 100);
    std::vector<uint8_t> claimsMore = three;
    // The stored count bounds the walk only from above: 65535 still yields the three entries
    // present, and 1 yields just the first.
    putLe16(claimsMore.data() + 2, 0xFFFF);
    std::vector<uint8_t> claimsFewer = three;
    putLe16(claimsFewer.data() + 2, 1);
    const Case cases[] = {
        {"no bytes", {}, 0},
        {"half a header", {5, 0, 5}, 0},
        {"header only, claiming 2", listBytes(2, 2, {}), 0},
        {"count 0 with entries behind it", listBytes(3, 0, numbered(3)), 0},
        {"last entry cut short", cut, 2},
        {"count 65535, three entries stored", claimsMore, 3},
        {"count 1, three entries stored", claimsFewer, 1},
        {"whole", three, 3},
    };
    for (const Case& c : cases) {
        // An empty case passes nullptr, so the walk is also exercised with no buffer at all.
        const SQLConnList l = walkSqlConnList(c.bytes.empty() ? nullptr : c.bytes.data(),
                                              c.bytes.size());
        EXPECT_EQ(l.entries.size(), c.want) << c.what;
        // Matching names by index proves the entries come back in stored order.
        for (size_t i = 0; i < l.entries.size(); ++i)
            EXPECT_EQ(l.entries[i].name, "CONN" + std::to_string(i)) << c.what << ", entry " << i;
    }
}

// Filling every text field to its full width leaves no zero byte inside it. Each text must then
// stop at its own field instead of running into the next one.
TEST(SqlConnList, TextsWithoutNulEndAtTheirField)
{
    std::vector<uint8_t> b = listBytes(1, 1, {{"X", 1, 2}});
    uint8_t* e = b.data() + kSqlConnHeaderSize;
    const struct {
        size_t at, width;
    } fields[] = {{0, 65}, {65, 33}, {98, 256}, {354, 41}, {395, 65}};
    for (const auto& f : fields) std::memset(e + f.at, 'A' + static_cast<int>(f.at % 26), f.width);
    const SQLConnList l = walkSqlConnList(b.data(), b.size());
    ASSERT_EQ(l.entries.size(), 1u);
    const SQLConnEntry& c = l.entries[0];
    const std::string got[] = {c.text0, c.text65, c.text98, c.text354, c.name};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(got[i], std::string(fields[i].width, static_cast<char>('A' + fields[i].at % 26)))
            << "field at " << fields[i].at << " cut at its width " << fields[i].width;
}

TEST(SqlConnList, DisconnectBlock)
{
    // The block starts with 1 followed by seven zero bytes, then both halves little-endian at 8
    // and 12, matching what FakeManager::end reads.
    const SQLDisconnectBlock b = makeSqlDisconnectBlock(0x11223344u, 0xA0B0C0D0u);
    const uint8_t want[16] = {1, 0, 0, 0, 0, 0, 0, 0, 0x44, 0x33, 0x22, 0x11, 0xD0, 0xC0, 0xB0, 0xA0};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(b.bytes[i], want[i]) << "byte " << i;
}

// The first attempt always offers 964 bytes. When the list does not fit, the second attempt offers
// (total + total/10) * 480 + 484 bytes. For 50 connections that is 55 * 480 + 484 = 26884, and for
// 300 it is 330 * 480 + 484 = 158884, beyond 16 bits.
TEST(SqlConnList, FetchResizesFromTheTotal)
{
    struct Case {
        const char* what;
        int connections;
        std::vector<uint32_t> offered;
    };
    const Case cases[] = {
        {"none", 0, {964}},
        {"two fit the first length", 2, {964}},
        {"50: second attempt 26884", 50, {964, 26884}},
        {"300: above the 16-bit length", 300, {964, 158884}},
    };
    for (const Case& c : cases) {
        FakeManager m;
        m.conns = numbered(c.connections);
        const SqlConnFetch f = fetchSqlConnList(m.fetch());
        EXPECT_EQ(f.status, 0) << c.what;
        EXPECT_EQ(m.offered, c.offered) << c.what << ": lengths asked with";
        EXPECT_EQ(f.list.entries.size(), static_cast<size_t>(c.connections)) << c.what;
        EXPECT_EQ(f.length, c.offered.back()) << c.what;
    }
    EXPECT_EQ(sqlConnLengthForTotal(50), 26884u);
    // The same formula at the 16-bit maximum must come out in 32 bits, not wrapped.
    EXPECT_EQ(sqlConnLengthForTotal(65535), (65535u + 6553u) * 480u + 484u) << "no 16-bit wrap";
}

// Every buffer gets total 10. After 4086 the next attempt offers 964 again, and after 4107 it
// offers the length for a total of 10. Any other status ends the fetch at once, and repeated
// retryable answers stop at kSqlConnMaxAttempts.
TEST(SqlConnList, FetchRepetitionIsBounded)
{
    struct Case {
        const char* what;
        std::vector<uint16_t> answers;  // the last one repeats
        uint16_t status;
        int attempts;
    };
    const Case cases[] = {
        {"4086 for ever", {4086}, 4086, kSqlConnMaxAttempts},
        {"4107 for ever", {4107}, 4107, kSqlConnMaxAttempts},
        {"4086 then 0", {4086, 0}, 0, 2},
        {"component missing", {4083}, 4083, 1},
        {"other failure", {4050}, 4050, 1},
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> lengths;
        size_t i = 0;
        SqlConnListCall call = [&](void* buffer, uint32_t cap) -> uint16_t {
            lengths.push_back(cap);
            putLe16(buffer, 10);  // total 10
            const uint16_t a = c.answers[std::min(i++, c.answers.size() - 1)];
            return a;
        };
        const SqlConnFetch f = fetchSqlConnList(call);
        EXPECT_EQ(f.status, c.status) << c.what;
        EXPECT_EQ(f.attempts, c.attempts) << c.what;
        EXPECT_EQ(lengths.size(), static_cast<size_t>(c.attempts)) << c.what;
        EXPECT_TRUE(f.status == 0 || f.list.entries.empty()) << c.what << ": no list on failure";
        // The length of attempt k+1 depends on the status of attempt k, which is answers[k-1] with
        // the last answer repeating.
        for (size_t k = 1; k < lengths.size(); ++k) {
            const uint32_t want = c.answers[std::min(k - 1, c.answers.size() - 1)] == 4086
                                      ? 964u
                                      : sqlConnLengthForTotal(10);
            EXPECT_EQ(lengths[k], want) << c.what << ", attempt " << k + 1;
        }
    }
}

// The first fetch offers 48484 bytes, 100 * 480 + 484, so 100 fit at once while 124 needs a second
// fetch sized from the total. With 20% joining on every fetch, more than the tenth of headroom,
// each fetch returns 4107 until kSqlConnMaxAttempts.
TEST(SqlConnList, EndAllConnections)
{
    struct Case {
        const char* what;
        int connections;
        uint32_t growPercent;
        uint16_t fetchStatus;
        int attempts;
    };
    const Case cases[] = {
        {"none", 0, 0, 0, 1},
        {"five", 5, 0, 0, 1},
        {"100 fit the first length", 100, 0, 0, 1},
        {"124: past the 16-bit length", 124, 0, 0, 2},
        {"3000", 3000, 0, 0, 2},
        // More join on every fetch than the tenth of headroom: the list never
        // fits, and the operation still ends.
        {"an engine that keeps growing", 200, 20, 4107, kSqlConnMaxAttempts},
    };
    for (const Case& c : cases) {
        FakeManager m;
        m.conns = numbered(c.connections);
        m.growPercent = c.growPercent;
        uint32_t ends = 0;
        SqlConnEndCall end = [&](const SQLDisconnectBlock& b) {
            ++ends;
            return m.end()(b);
        };
        const SqlEndAll r = endAllSqlConnections(m.fetch(), end);
        EXPECT_EQ(r.fetchStatus, c.fetchStatus) << c.what;
        EXPECT_EQ(r.attempts, c.attempts) << c.what;
        EXPECT_EQ(m.offered.size(), static_cast<size_t>(c.attempts)) << c.what << ": fetches";
        // ended counts every call made to the end function, whatever status that call returned.
        EXPECT_EQ(ends, r.ended) << c.what;
        ASSERT_FALSE(m.offered.empty()) << c.what;
        EXPECT_EQ(m.offered[0], 48484u) << c.what << ": first length";
        // After a failed fetch only the counts are checked; the remaining list is not.
        if (c.fetchStatus != 0) continue;
        EXPECT_TRUE(m.conns.empty()) << c.what << ": " << m.conns.size() << " connections left";
        EXPECT_EQ(r.ended, static_cast<uint32_t>(c.connections)) << c.what;
        EXPECT_EQ(r.endStatus, 0) << c.what;
        // Above 100 the last length offered must come from the formula for the real count.
        if (c.connections > 100) {
            EXPECT_EQ(m.offered.back(), sqlConnLengthForTotal(static_cast<uint16_t>(c.connections)))
                << c.what;
        }
    }
}

TEST(SqlConnList, EndAllStatuses)
{
    struct Case {
        const char* what;
        uint16_t fetch;
        uint16_t end;
        uint16_t wantFetch, wantEnd;
    };
    const Case cases[] = {
        {"no connection manager", 4083, 0, 4083, 0},
        {"list refused", 4050, 0, 4050, 0},
        {"a connection already gone", 0, 4069, 0, 4069},
    };
    for (const Case& c : cases) {
        // The stub always writes a one-entry list, up to the capacity, and returns the case's
        // status.
        SqlConnListCall fetch = [&](void* buffer, uint32_t cap) -> uint16_t {
            const std::vector<uint8_t> b = listBytes(1, 1, numbered(1));
            std::memcpy(buffer, b.data(), std::min<size_t>(cap, b.size()));
            return c.fetch;
        };
        SqlConnEndCall end = [&](const SQLDisconnectBlock&) { return c.end; };
        const SqlEndAll r = endAllSqlConnections(fetch, end);
        EXPECT_EQ(r.fetchStatus, c.wantFetch) << c.what;
        EXPECT_EQ(r.endStatus, c.wantEnd) << c.what;
        EXPECT_EQ(r.attempts, 1) << c.what;
        // A failed fetch ends nothing. An end answering 4069 is still counted in ended and
        // reported in endStatus.
        EXPECT_EQ(r.ended, c.fetch == 0 ? 1u : 0u) << c.what;
    }
}

TEST(SqlConnList, RowsSortedStably)
{
    std::vector<SQLConnEntry> entries;
    for (const char* n : {"beta", "Alpha", "ALPHA", "alpha", "Beta", "gamma", "a"}) {
        SQLConnEntry e;
        e.name = n;
        entries.push_back(e);
    }
    // The rows hold entry indices sorted by name without regard to case. Ties keep their input
    // order: a(6), Alpha(1), ALPHA(2), alpha(3), then beta(0), Beta(4), gamma(5).
    const std::vector<uint32_t> rows = buildSqlConnRows(entries);
    const std::vector<uint32_t> want = {6, 1, 2, 3, 0, 4, 5};
    EXPECT_EQ(rows, want) << "names equal but for case keep the engine's order";
}

TEST(SqlConnList, Reselection)
{
    std::vector<SQLConnEntry> entries(4);
    const struct {
        const char* name;
        uint32_t id1, id2;
    } data[] = {{"SALES", 1, 10}, {"sales", 2, 20}, {"SALES", 2, 10}, {"LEDGER", 3, 30}};
    for (int i = 0; i < 4; ++i) {
        entries[i].name = data[i].name;
        entries[i].id1 = data[i].id1;
        entries[i].id2 = data[i].id2;
    }
    const std::vector<uint32_t> rows = buildSqlConnRows(entries);  // LEDGER, SALES, sales, SALES
    struct Case {
        const char* what;
        std::string text;
        uint32_t id1, id2;
        size_t row;
    };
    // reselectSqlConnRow returns the row whose name matches without regard to case and whose two
    // halves both match, otherwise 0. "Sales" with (2,10) finds entry 2 at row 3. "ledger" gives 0
    // because LEDGER happens to sort first.
    const Case cases[] = {
        {"name and both halves", "sales", 2, 20, 2},
        {"same name, other first half", "Sales", 2, 10, 3},
        {"same halves, other name", "LEDGER", 2, 20, 0},
        {"first half only matches", "SALES", 1, 99, 0},
        {"second half only matches", "SALES", 99, 10, 0},
        {"gone", "OLD", 9, 9, 0},
        {"nothing remembered", "", 0, 0, 0},
        {"unique", "ledger", 3, 30, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reselectSqlConnRow(rows, entries, c.text, c.id1, c.id2), c.row) << c.what;
    // Without rows the answer is still 0.
    EXPECT_EQ(reselectSqlConnRow({}, {}, "x", 1, 1), 0u) << "no rows";
}

TEST(SqlConnList, StateStringsAndNames)
{
    const struct {
        uint16_t state;
        int id;
    } states[] = {{0, IDS_CM_STATE_0}, {1, IDS_CM_STATE_1}, {2, IDS_CM_STATE_OTHER},
                  {7, IDS_CM_STATE_OTHER}, {65535, IDS_CM_STATE_OTHER}};
    // States 0 and 1 have their own strings; every other value, up to 65535, shares
    // IDS_CM_STATE_OTHER.
    for (const auto& s : states)
        EXPECT_EQ(sqlConnStateString(s.state), s.id) << "state " << s.state;

    const struct {
        const char* in;
        const char* out;
    } names[] = {{"SALES   ", "SALES"}, {"A B ", "A B"}, {"   ", " "}, {"", ""}, {"X", "X"}};
    // Trailing spaces are cut, but a name of only spaces keeps one space, and an empty name stays
    // empty.
    for (const auto& n : names)
        EXPECT_EQ(trimConnName(n.in), n.out) << "'" << n.in << "'";
}
