/*
 * Checks the decoding of a communications statistics reply in its base layout of 92 bytes and its
 * extended layout of 100 bytes, and the version test that picks between them. It also checks the
 * target and request each mode asks with, and how entry types fall into protocol groups. reply()
 * builds the bytes of either layout and decoded() hands them to decodeCommStats. The
 * CommStatsTracker cases feed successive decoded records to update() and read back the changes
 * from the baselines that the first refresh or reset() takes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/wire.h"
#include "record/core/comm_stats.h"

namespace {

// One 16-byte entry as laid out after the count: type, count, then figures at +8 and +12.
struct Entry {
    uint32_t type, count, figure8, figure12;
};

// A reply in either layout: every field set, entries after the count.
std::vector<uint8_t> reply(bool extended, uint32_t total, uint32_t count,
                           std::vector<Entry> entries, uint32_t x = 0, uint32_t y = 0)
{
    // commStatsSize gives 92 or 100 bytes, as the layout test shows; entries that do not fit in it
    // are dropped below.
    std::vector<uint8_t> b(commStatsSize(extended), 0);
    putLe32(&b[0], total);
    // Six values 1000 to 1005 at 16 to 36 fill gauge1 (current, peak, maximum) and then gauge2 in
    // that order.
    for (int i = 0; i < 6; ++i) putLe32(&b[16 + 4 * i], 1000 + i);
    size_t at = 40;
    // The extended layout puts counterX and counterY at 40 and 44, which moves the count from 40
    // to 48 and the entries from 44 to 52.
    if (extended) {
        putLe32(&b[40], x);
        putLe32(&b[44], y);
        at = 48;
    }
    putLe32(&b[at], count);
    at += 4;
    for (const Entry& e : entries) {
        // Both layouts leave 48 bytes after the count, room for exactly three entries, so a count
        // larger than three still stores only three.
        if (at + 16 > b.size()) break;
        putLe32(&b[at], e.type);
        putLe32(&b[at + 4], e.count);
        putLe32(&b[at + 8], e.figure8);
        putLe32(&b[at + 12], e.figure12);
        at += 16;
    }
    return b;
}

CommStatsRecord decoded(const std::vector<uint8_t>& b, bool extended)
{
    return decodeCommStats(b.data(), b.size(), extended);
}

} // namespace

// The extended layout starts at 7.90 and holds for any later major version such as 8.0, while
// 7.89, 7.0, 6.99 and 0.0 stay on the base layout.
TEST(CommStatsRecord, LayoutFromTheCommunicationsVersion)
{
    const struct {
        uint16_t major, minor;
        bool extended;
    } cases[] = {{7, 89, false}, {7, 90, true}, {7, 91, true}, {8, 0, true},
                 {6, 99, false}, {0, 0, false}, {7, 0, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.extended, commStatsExtended(c.major, c.minor))
            << "version " << c.major << "." << c.minor;
        EXPECT_EQ(c.extended ? 100u : 92u, commStatsSize(commStatsExtended(c.major, c.minor)))
            << "version " << c.major << "." << c.minor;
    }
}

TEST(CommStatsRecord, ModeSelectsTargetAndRequest)
{
    // The SQL side always asks target 4, whatever the second argument, while the record side
    // passes that argument through as the target.
    EXPECT_EQ(4, commStatsTarget(CommStatsMode::Sql, 10)) << "SQL side asks target 4";
    EXPECT_EQ(1, commStatsRequest(CommStatsMode::Sql));
    EXPECT_EQ(2, commStatsTarget(CommStatsMode::Record, 2)) << "record side asks commEngineId";
    EXPECT_EQ(10, commStatsTarget(CommStatsMode::Record, 10));
    EXPECT_EQ(9, commStatsRequest(CommStatsMode::Record));
}

TEST(CommStatsRecord, DecodesBothLayouts)
{
    for (bool extended : {false, true}) {
        const auto b = reply(extended, 77, 2, {{1, 11, 12, 13}, {4, 21, 22, 23}}, 55, 66);
        const CommStatsRecord r = decoded(b, extended);
        const char* what = extended ? "extended" : "base";
        EXPECT_EQ(77u, r.total) << what;
        EXPECT_EQ(1000u, r.gauge1.current) << what;
        EXPECT_EQ(1001u, r.gauge1.peak) << what;
        EXPECT_EQ(1002u, r.gauge1.maximum) << what;
        EXPECT_EQ(1003u, r.gauge2.current) << what;
        EXPECT_EQ(1004u, r.gauge2.peak) << what;
        EXPECT_EQ(1005u, r.gauge2.maximum) << what;
        // The base layout has no place for the two counters, so they read 0 there.
        EXPECT_EQ(extended ? 55u : 0u, r.counterX) << what;
        EXPECT_EQ(extended ? 66u : 0u, r.counterY) << what;
        EXPECT_EQ(2u, r.reportedCount) << what;
        ASSERT_EQ(2u, r.entryCount) << what;
        EXPECT_EQ(4u, r.entries[1].type) << what;
        EXPECT_EQ(21u, r.entries[1].count) << what;
        EXPECT_EQ(22u, r.entries[1].figure8) << what;
        EXPECT_EQ(23u, r.entries[1].figure12) << what;
    }
}

// Replies the walk must survive: it never reads past the bytes received and
// ends at the last whole entry.
TEST(CommStatsRecord, BadRepliesEndAtTheLastWholeEntry)
{
    // Types 1, 4 and 12 make each stored entry recognisable by its type when the walk's result is
    // compared.
    const std::vector<Entry> three = {{1, 1, 1, 1}, {4, 2, 2, 2}, {12, 3, 3, 3}};
    const struct {
        const char* what;
        bool extended;
        uint32_t count;
        size_t size;  // bytes of the reply handed over
        uint32_t want;
    } cases[] = {
        {"count 5 in a full base reply", false, 5, 92, 3},
        {"count 0", false, 0, 92, 0},
        {"count 0xFFFFFFFF", true, 0xFFFFFFFFu, 100, 3},
        {"base reply cut inside entry 2", false, 3, 44 + 16 + 8, 1},
        {"base reply cut after entry 2", false, 3, 44 + 32, 2},
        {"extended layout, only 92 bytes came", true, 3, 92, 2},
        {"reply ends at the count", false, 3, 44, 0},
        {"reply ends inside the count", true, 3, 50, 0},
        {"empty reply", false, 3, 0, 0},
    };
    // The walk stops at the smaller of the count and the whole entries in the bytes handed over.
    // For example, 44+16+8 bytes in the base layout hold entry 1 at 44..60 and half of entry 2,
    // giving 1. 92 bytes in the extended layout leave 40 bytes after 52, giving 2. 50 bytes end
    // inside the extended count at 48, giving 0.
    for (const auto& c : cases) {
        const auto b = reply(c.extended, 1, c.count, three);
        const CommStatsRecord r = decodeCommStats(b.data(), c.size, c.extended);
        EXPECT_EQ(c.want, r.entryCount) << c.what;
        for (uint32_t i = 0; i < r.entryCount; ++i)
            EXPECT_EQ(three[i].type, r.entries[i].type) << c.what << ", entry " << i;
    }
    // A null pointer gives an empty record even though a size of 100 is passed.
    const CommStatsRecord none = decodeCommStats(nullptr, 100, true);
    EXPECT_EQ(0u, none.entryCount) << "no reply at all";
    EXPECT_EQ(0u, none.total) << "no reply at all";
}

// Types 1, 2, 5 and 6 form group A, 4, 8 and 9 form group B, and 12 forms group C. Every other
// type, including 0 and 0xFFFFFFFF, is Other.
TEST(CommStatsRecord, ProtocolGroups)
{
    const struct {
        uint32_t type;
        ProtocolGroup group;
    } cases[] = {{1, ProtocolGroup::A},      {2, ProtocolGroup::A},     {5, ProtocolGroup::A},
                 {6, ProtocolGroup::A},      {4, ProtocolGroup::B},     {8, ProtocolGroup::B},
                 {9, ProtocolGroup::B},      {12, ProtocolGroup::C},    {0, ProtocolGroup::Other},
                 {3, ProtocolGroup::Other},  {7, ProtocolGroup::Other}, {10, ProtocolGroup::Other},
                 {11, ProtocolGroup::Other}, {13, ProtocolGroup::Other},
                 {0xFFFFFFFFu, ProtocolGroup::Other}};
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<int>(c.group), static_cast<int>(protocolGroup(c.type)))
            << "type " << c.type;
}

TEST(CommStatsRecord, FirstRefreshTakesTheBaselines)
{
    CommStatsTracker t;
    // firstRefresh stays true until the first update, which takes every baseline and so reports
    // only zero changes.
    EXPECT_TRUE(t.firstRefresh());
    auto v = t.update(decoded(reply(true, 500, 2, {{1, 40, 3, 4}, {12, 70, 5, 6}}, 9, 8), true),
                      true);
    EXPECT_FALSE(t.firstRefresh());
    EXPECT_EQ(500u, v.total);
    for (uint32_t change : {v.totalChange, v.counterXChange, v.counterYChange,
                            v.rows[0].change, v.rows[2].change})
        EXPECT_EQ(0u, change) << "every change starts at 0";
    // Rows are indexed by group: type 1 fills rows[0] (A) and type 12 fills rows[2] (C). rows[1]
    // (B) stays hidden because no B entry came.
    EXPECT_TRUE(v.rows[0].shown);
    EXPECT_FALSE(v.rows[1].shown) << "no entry of group B";
    EXPECT_TRUE(v.rows[2].shown);
    EXPECT_EQ(5u, v.rows[2].figure8);
    EXPECT_EQ(6u, v.rows[2].figure12);

    // Second refresh: changes from the baselines; a row first reported now
    // starts from baseline 0; a counter below its baseline wraps.
    v = t.update(decoded(reply(true, 530, 3, {{1, 45, 3, 4}, {12, 60, 5, 6}, {8, 33, 1, 2}}, 12, 8),
                         true),
                 true);
    // The changes are taken from the first refresh's values: total 530-500 = 30, counterX 12-9 = 3
    // and row A 45-40 = 5. Row C's 60 below 70 wraps in 32 bits to 2^32-10 = 4294967286. Row B,
    // reported for the first time, counts from 0 and gives 33.
    EXPECT_EQ(30u, v.totalChange);
    EXPECT_EQ(3u, v.counterXChange);
    EXPECT_EQ(5u, v.rows[0].change);
    EXPECT_EQ(4294967286u, v.rows[2].change) << "row C fell by 10 below its baseline";
    EXPECT_EQ(33u, v.rows[1].change) << "row B's baseline is 0";
}

// The extra row belongs to whichever came last: a further entry of a group already seen, or a
// type-7 entry. An overflow fills its figures with that entry's count and names its group. A
// type-7 entry only labels it as Other and leaves it unshown. With one entry per group it is
// neither shown nor labelled.
TEST(CommStatsRecord, ExtraRowOwnership)
{
    const struct {
        const char* what;
        std::vector<Entry> entries;
        bool extraShown;     // figures filled
        bool labelled;
        ProtocolGroup group;
        uint32_t extraValue;
    } cases[] = {
        {"types 1 and 2: 2 overflows", {{1, 10, 0, 0}, {2, 20, 0, 0}}, true, true,
         ProtocolGroup::A, 20},
        {"type 7 names the row only", {{7, 99, 1, 1}}, false, true, ProtocolGroup::Other, 0},
        {"two overflows: the last owns it", {{4, 1, 0, 0}, {9, 2, 0, 0}, {8, 3, 0, 0}}, true,
         true, ProtocolGroup::B, 3},
        {"overflow, then type 7: name and empty figures", {{1, 1, 0, 0}, {5, 2, 0, 0}, {7, 3, 0, 0}},
         false, true, ProtocolGroup::Other, 0},
        {"type 7, then an overflow", {{7, 1, 0, 0}, {12, 2, 0, 0}, {12, 4, 0, 0}}, true, true,
         ProtocolGroup::C, 4},
        {"one entry per group", {{1, 1, 0, 0}, {4, 2, 0, 0}, {12, 3, 0, 0}}, false, false,
         ProtocolGroup::A, 0},
    };
    for (const auto& c : cases) {
        CommStatsTracker t;
        // A fresh tracker per case makes this the first refresh, hence the zero change checked
        // below.
        const auto v = t.update(
            decoded(reply(false, 1, static_cast<uint32_t>(c.entries.size()), c.entries), false),
            true);
        EXPECT_EQ(c.extraShown, v.extra.shown) << c.what;
        // extraRowShown() must agree with the view's own flag after the update.
        EXPECT_EQ(c.extraShown, t.extraRowShown()) << c.what;
        EXPECT_EQ(c.labelled, v.extraLabelled) << c.what;
        if (c.labelled) {
            EXPECT_EQ(static_cast<int>(c.group), static_cast<int>(v.extraGroup)) << c.what;
        }
        EXPECT_EQ(c.extraValue, v.extra.value) << c.what;
        EXPECT_EQ(0u, v.extra.change) << c.what << ": first refresh";
    }
}

// With the flag false, no row and no extra row is shown even though two entries came.
TEST(CommStatsRecord, FlagClearShowsNoEntry)
{
    CommStatsTracker t;
    const auto v = t.update(decoded(reply(false, 1, 2, {{1, 10, 1, 1}, {2, 20, 2, 2}}), false),
                            false);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(v.rows[i].shown) << "row " << i;
    EXPECT_FALSE(v.extra.shown);
    EXPECT_FALSE(v.extraLabelled);
    EXPECT_FALSE(t.extraRowShown());
}

// reset() takes the baselines from the last record seen, not from the next one. After 150, a total
// of 151 gives 1, counterY 9 to 10 gives 1, and row A 15 to 17 gives 2. The extra row, owned by
// type 2, goes from 29 to 30 and gives 1.
TEST(CommStatsRecord, ResetTakesEveryBaseline)
{
    CommStatsTracker t;
    t.update(decoded(reply(true, 100, 2, {{1, 10, 0, 0}, {2, 20, 0, 0}}, 5, 6), true), true);
    t.update(decoded(reply(true, 150, 2, {{1, 15, 0, 0}, {2, 29, 0, 0}}, 7, 9), true), true);
    t.reset();
    const auto v =
        t.update(decoded(reply(true, 151, 2, {{1, 17, 0, 0}, {2, 30, 0, 0}}, 7, 10), true), true);
    EXPECT_EQ(1u, v.totalChange);
    EXPECT_EQ(0u, v.counterXChange);
    EXPECT_EQ(1u, v.counterYChange);
    EXPECT_EQ(2u, v.rows[0].change);
    EXPECT_EQ(1u, v.extra.change);
}
