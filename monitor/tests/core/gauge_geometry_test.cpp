/*
 * Checks the gauge arithmetic and the drawing steps built from it. percentage clamps a value
 * against its limit, position maps that percentage onto a pixel width, and scaled converts design
 * pixels to a dpi. peakBarSteps combines them into an ordered list of rectangles and lines. The
 * step checks read that list by index, so they fix its order: frame, six shadow lines, limit tick,
 * peak tick, bar. The dpi checks compare whole step lists at 96 and 144 dpi, showing that every
 * coordinate and pen width scales alike.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "record/core/gauge_geometry.h"

using namespace gauge;

// No data and a zero limit both give 1, not 0, and values above the limit read as 100. Values near
// 2^32 neither overflow the x100 product nor wrap negative: 2147483648 of 4294967295 gives 50.
TEST(GaugeGeometry, Percentage)
{
    struct Case {
        uint32_t value, limit;
        bool noData;
        int16_t want;
        const char* what;
    } cases[] = {
        {50, 100, true, 1, "no data"},
        {50, 0, false, 1, "limit 0"},
        {0, 100, false, 0, "zero"},
        {30, 100, false, 30, "30 %"},
        {99, 100, false, 99, "just below"},
        {100, 100, false, 100, "at the limit"},
        {250, 100, false, 100, "above the limit reads as the limit"},
        {42949673, 42949673, false, 100, "first value whose x100 overflows 32 bits"},
        {4294967295u, 4294967295u, false, 100, "largest value at its limit"},
        {2147483648u, 4294967295u, false, 50, "half of the largest limit"},
        {4294967295u, 1, false, 100, "far above: no wrap to negative"},
        {1000, 3, false, 100, "quotient above 32767 does not wrap"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.want, percentage(c.value, c.limit, c.noData))
            << c.what << ": value " << c.value << " limit " << c.limit;
}

// position truncates p x w / 100: 30 % of 200 is 60, 1 % of 799 is 7.99 read as 7, and 33 % of 57
// is 18.81 read as 18.
TEST(GaugeGeometry, Position)
{
    struct Case {
        int16_t p;
        int32_t w, want;
    } cases[] = {{30, 200, 60}, {50, 200, 100}, {4, 200, 8}, {1, 200, 2},
                 {1, 799, 7}, {1, 800, 8}, {100, 57, 57}, {33, 57, 18}};
    for (const Case& c : cases)
        EXPECT_EQ(c.want, position(c.p, c.w)) << c.p << " % of " << c.w;
}

namespace {

// Steps 0-7 are the frame, its six shadow lines and the limit tick; then
// come the peak tick and the bar.
Step peakOf(const std::vector<Step>& s) { return s.at(8); }
// at() throws on a shorter list, so a missing step fails the check instead of reading past the
// vector.
Step barOf(const std::vector<Step>& s) { return s.at(9); }

} // namespace

// For a 200 x 20 gauge the frame rectangle is inset by one pixel, at (1,1)-(199,19). The shadow
// lines run along the top and left edges at offsets 0, 2 and 3. The limit tick spans columns
// 196-198 and rows 4-18.
TEST(GaugeGeometry, StepsInOrder)
{
    const auto s = peakBarSteps(200, 20, false, 30, 50, 100, kCurrentColour, kPeakColour,
                                kLimitColour);
    ASSERT_EQ(10u, s.size());
    const Step frame = s[0];
    EXPECT_EQ(Step::Rectangle, frame.kind);
    EXPECT_TRUE(frame.ownBrush);
    EXPECT_EQ(kFrameFill, frame.brush);
    EXPECT_EQ(kFrameEdge, frame.pen);
    EXPECT_EQ(1, frame.left);
    EXPECT_EQ(1, frame.top);
    EXPECT_EQ(199, frame.right);
    EXPECT_EQ(19, frame.bottom);
    const int32_t lines[6][4] = {{0, 0, 0, 20}, {0, 0, 200, 0}, {2, 2, 2, 18},
                                 {2, 2, 198, 2}, {3, 3, 3, 18}, {3, 3, 198, 3}};
    for (int i = 0; i < 6; ++i) {
        const Step& l = s[1 + i];
        EXPECT_EQ(Step::Line, l.kind) << "step " << 1 + i;
        EXPECT_EQ(kShadow, l.pen) << "step " << 1 + i;
        EXPECT_EQ(lines[i][0], l.left) << "step " << 1 + i;
        EXPECT_EQ(lines[i][1], l.top) << "step " << 1 + i;
        EXPECT_EQ(lines[i][2], l.right) << "step " << 1 + i;
        EXPECT_EQ(lines[i][3], l.bottom) << "step " << 1 + i;
    }
    const Step limit = s[7];
    EXPECT_EQ(kLimitColour, limit.pen);
    // The limit tick is drawn with its pen only, while the frame and the bar each carry a brush of
    // their own.
    EXPECT_FALSE(limit.ownBrush);
    EXPECT_EQ(196, limit.left);
    EXPECT_EQ(198, limit.right);
    EXPECT_EQ(4, limit.top);
    EXPECT_EQ(18, limit.bottom);
    EXPECT_EQ(kPeakColour, peakOf(s).pen);
    EXPECT_EQ(kCurrentColour, barOf(s).pen);
    EXPECT_TRUE(barOf(s).ownBrush);
    EXPECT_EQ(kCurrentColour, barOf(s).brush);
}

// Every bar spans rows 5-17 from column 5; only its right end varies. A normal peak tick spans
// rows 4-18. With no data, a zero limit, or a 3 % peak on 200 pixels, the peak is the thin form at
// columns 6-7 and rows 5-17. 3000000000 of 4000000000 is 75 %, which draws the bar to column 147.
TEST(GaugeGeometry, PeakAndBarCases)
{
    struct Case {
        const char* what;
        int32_t w;
        bool noData;
        uint32_t current, peak, limit;
        int32_t peakL, peakT, peakR, peakB;  // bottoms for H = 20
        int32_t barR;
    } cases[] = {
        {"30 % bar, 50 % peak", 200, false, 30, 50, 100, 97, 4, 99, 18, 57},
        {"no data", 200, true, 0, 0, 0, 6, 5, 7, 17, 6},
        {"limit 0 like no data", 200, false, 70, 90, 0, 6, 5, 7, 17, 6},
        {"at the limit", 200, false, 100, 100, 100, 194, 4, 196, 18, 194},
        {"above the limit", 200, false, 900, 1000, 100, 194, 4, 196, 18, 194},
        {"4 % still one pixel", 200, false, 4, 4, 100, 5, 4, 7, 18, 6},
        {"5 % bar", 200, false, 5, 5, 100, 7, 4, 9, 18, 7},
        {"peak at column 7 is the thin line", 200, false, 0, 3, 100, 6, 5, 7, 17, 6},
        {"no data on a wide gauge", 800, true, 0, 0, 0, 5, 4, 7, 18, 6},
        {"huge values in 64 bits", 200, false, 3000000000u, 4000000000u, 4000000000u, 194, 4,
         196, 18, 147},
    };
    for (const Case& c : cases) {
        const auto s = peakBarSteps(c.w, 20, c.noData, c.current, c.peak, c.limit,
                                    kCurrentColour, kPeakColour, kLimitColour);
        const Step p = peakOf(s);
        EXPECT_EQ(c.peakL, p.left) << c.what;
        EXPECT_EQ(c.peakT, p.top) << c.what;
        EXPECT_EQ(c.peakR, p.right) << c.what;
        EXPECT_EQ(c.peakB, p.bottom) << c.what;
        const Step b = barOf(s);
        EXPECT_EQ(5, b.left) << c.what;
        EXPECT_EQ(5, b.top) << c.what;
        EXPECT_EQ(c.barR, b.right) << c.what;
        EXPECT_EQ(17, b.bottom) << c.what;
    }
}

// scaled rounds length x dpi / 96 to the nearest integer: 1 at 144 is 1.5, giving 2, and 3 at 144
// is 4.5, giving 5. -3 at 144 rounds away from zero to -5, and dpi 0 leaves the length unchanged.
TEST(GaugeGeometry, ScaledRoundsToTheNearestPixel)
{
    struct Case {
        int32_t length, dpi, want;
    } cases[] = {{1, 96, 1},  {7, 96, 7},   {1, 144, 2}, {2, 144, 3}, {3, 144, 5},
                 {8, 144, 12}, {4, 120, 5}, {6, 192, 12}, {0, 144, 0}, {5, 0, 5}, {-3, 144, -5}};
    for (const Case& c : cases)
        EXPECT_EQ(c.want, scaled(c.length, c.dpi)) << c.length << " design pixels at " << c.dpi;
}

// Leaving out the dpi gives the same columns as passing 96, and at 96 every step has a one-pixel
// pen.
TEST(GaugeGeometry, At96TheDesignIsUnchanged)
{
    const auto byDefault = peakBarSteps(200, 20, false, 30, 50, 100, kCurrentColour, kPeakColour,
                                        kLimitColour);
    const auto at96 = peakBarSteps(200, 20, false, 30, 50, 100, kCurrentColour, kPeakColour,
                                   kLimitColour, 96);
    ASSERT_EQ(byDefault.size(), at96.size());
    for (size_t i = 0; i < at96.size(); ++i) {
        EXPECT_EQ(1, at96[i].width) << "step " << i << " has a one-pixel pen";
        EXPECT_EQ(byDefault[i].left, at96[i].left) << "step " << i;
        EXPECT_EQ(byDefault[i].right, at96[i].right) << "step " << i;
    }
}

// At 144 dpi on a gauge 1.5 times as large, every coordinate and pen width
// is 1.5 times the design's, within one pixel of rounding.
TEST(GaugeGeometry, At144EverythingIsOneAndAHalfTimes)
{
    struct Case {
        const char* what;
        bool noData;
        uint32_t current, peak;
    } cases[] = {{"30 % bar, 50 % peak", false, 30, 50},
                 {"no data", true, 0, 0},
                 {"at the limit", false, 100, 100},
                 {"4 %", false, 4, 4}};
    // The same state is drawn on a 200 x 20 gauge at 96 dpi and on a 300 x 30 gauge at 144 dpi.
    for (const Case& c : cases) {
        const auto small = peakBarSteps(200, 20, c.noData, c.current, c.peak, 100, kCurrentColour,
                                        kPeakColour, kLimitColour, 96);
        const auto large = peakBarSteps(300, 30, c.noData, c.current, c.peak, 100, kCurrentColour,
                                        kPeakColour, kLimitColour, 144);
        ASSERT_EQ(small.size(), large.size()) << c.what;
        for (size_t i = 0; i < small.size(); ++i) {
            const int32_t a[] = {small[i].left, small[i].top, small[i].right, small[i].bottom,
                                 small[i].width};
            const int32_t b[] = {large[i].left, large[i].top, large[i].right, large[i].bottom,
                                 large[i].width};
            // |2b - 3a| <= 2 keeps b within one pixel of 1.5a without dividing: a = 57 and b = 86
            // give 172 - 171 = 1.
            for (int k = 0; k < 5; ++k)
                EXPECT_LE(std::abs(2 * b[k] - 3 * a[k]), 2)
                    << c.what << ": step " << i << " value " << k << " is " << b[k]
                    << " at 144 against " << a[k] << " at 96";
        }
    }
}
