/*
 * Checks decodeSqlResUsage against records built byte by byte, with little-endian words written by
 * putLe16 and putLe32. Three resources take current, peak and maximum words at offsets 0 to 16,
 * two more words sit at 18 and 20, and a 32-bit figure sits at 28. A maximum of 65535 clears
 * hasMaximum, and any field starting past the given length reads as zero.
 */
#include <gtest/gtest.h>

#include "engine/core/wire.h"
#include "sql/core/sql_res_usage.h"

TEST(SqlResUsageRecord, DecodesFieldsByOffset)
{
    uint8_t b[kSqlResUsageRecordSize] = {};
    // Each 16-bit field holds 100 + its offset.
    for (size_t at = 0; at < 22; at += 2) putLe16(b + at, static_cast<uint16_t>(100 + at));
    // Filling offsets 22 to 27 with 0xEE shows that no field is taken from them, since every
    // expected value comes from elsewhere.
    for (size_t at = 22; at < 28; ++at) b[at] = 0xEE;  // not read
    putLe32(b + 28, 4000000000u);
    const SqlResUsage u = decodeSqlResUsage(b, sizeof b);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(100 + 6 * i, u.res[i].current) << "resource " << i + 1;
        EXPECT_EQ(102 + 6 * i, u.res[i].peak) << "resource " << i + 1;
        EXPECT_EQ(104 + 6 * i, u.res[i].maximum) << "resource " << i + 1;
        EXPECT_TRUE(u.res[i].hasMaximum) << "resource " << i + 1;
    }
    EXPECT_EQ(118, u.current4);
    EXPECT_EQ(120, u.peak4);
    EXPECT_EQ(4000000000u, u.figure28) << "the single figure is 32 bits wide";
}

// Only 65535 marks a missing maximum. The raw word is kept in maximum either way, here for
// resource two at offset 10.
TEST(SqlResUsageRecord, NoMaximumMark)
{
    const struct {
        uint16_t maximum;
        bool has;
    } cases[] = {{65535, false}, {65534, true}, {0, true}, {1, true}};
    for (const auto& c : cases) {
        uint8_t b[kSqlResUsageRecordSize] = {};
        putLe16(b + 10, c.maximum);
        const SqlResUsage u = decodeSqlResUsage(b, sizeof b);
        EXPECT_EQ(c.has, u.res[1].hasMaximum) << "maximum " << c.maximum;
        EXPECT_EQ(c.maximum, u.res[1].maximum) << "maximum " << c.maximum;
    }
}

// With a length of 20 the word at 18 is whole, but the word at 20 begins past the end and reads 0
// even though the buffer holds 0x11 there.
TEST(SqlResUsageRecord, ShortReplyReadsZeros)
{
    uint8_t b[kSqlResUsageRecordSize];
    for (uint8_t& x : b) x = 0x11;
    const SqlResUsage u = decodeSqlResUsage(b, 20);
    EXPECT_EQ(0x1111, u.current4) << "offset 18 lies inside 20 bytes";
    EXPECT_EQ(0, u.peak4) << "offset 20 lies past the reply";
    EXPECT_EQ(0u, u.figure28);
}
