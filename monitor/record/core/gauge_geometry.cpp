#include "record/core/gauge_geometry.h"

namespace gauge {

int16_t percentage(uint32_t value, uint32_t limit, bool noData)
{
    if (noData || limit == 0) return 1;
    // value x 100 overflows 32 bits above 42,949,672; and a quotient above
    // 100 would only ever mean "full", so it is kept there rather than
    // wrapping through a 16-bit number into a negative percentage.
    const uint64_t p = static_cast<uint64_t>(value) * 100u / limit;
    return static_cast<int16_t>(p > 100 ? 100 : p);
}

int32_t position(int16_t percent, int32_t width)
{
    const int32_t w = static_cast<int16_t>(width);
    return static_cast<int32_t>(percent) * w / 100;
}

int32_t scaled(int32_t length, int32_t dpi)
{
    if (dpi <= 0) dpi = 96;
    const int64_t v = static_cast<int64_t>(length) * dpi;
    return static_cast<int32_t>(v >= 0 ? (v + 48) / 96 : -((-v + 48) / 96));
}

std::vector<Step> peakBarSteps(int32_t width, int32_t height, bool noData, uint32_t current,
                               uint32_t peak, uint32_t limit, Colour currentColour,
                               Colour peakColour, Colour limitColour, int32_t dpi)
{
    const int32_t W = static_cast<int16_t>(width);
    const int32_t H = height;
    // u(k): the design's pixel k at this dpi; band(k): the width of the
    // design's one-pixel line at k, so that neighbouring lines still meet.
    const auto u = [dpi](int32_t k) { return scaled(k, dpi); };
    const auto band = [&u](int32_t k) { return u(k + 1) - u(k); };
    const int32_t pen = band(0);
    std::vector<Step> s;
    s.reserve(11);
    auto line = [&](Colour colour, int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t w) {
        s.push_back({Step::Line, colour, false, 0, x0, y0, x1, y1, w});
    };
    auto outline = [&](Colour colour, int32_t l, int32_t t, int32_t r, int32_t b) {
        s.push_back({Step::Rectangle, colour, false, 0, l, t, r, b, pen});
    };

    // Sunken white frame.
    s.push_back({Step::Rectangle, kFrameEdge, true, kFrameFill, u(1), u(1), W - u(1), H - u(1),
                 band(1)});
    line(kShadow, u(0), u(0), u(0), H, band(0));
    line(kShadow, u(0), u(0), W, u(0), band(0));
    line(kShadow, u(2), u(2), u(2), H - u(2), band(2));
    line(kShadow, u(2), u(2), W - u(2), u(2), band(2));
    line(kShadow, u(3), u(3), u(3), H - u(2), band(3));
    line(kShadow, u(3), u(3), W - u(2), u(3), band(3));

    // The limit is always the right end.
    outline(limitColour, W - u(4), u(4), W - u(2), H - u(2));

    const int32_t x = position(percentage(peak, limit, noData), W);
    if (x >= W)
        outline(peakColour, W - u(6), u(4), W - u(4), H - u(2));
    else if (x <= u(7))
        outline(peakColour, u(6), u(5), u(7), H - u(3));
    else
        outline(peakColour, x - u(3), u(4), x - u(1), H - u(2));

    // The bar comes last and covers the peak tick where they meet.
    const int32_t c = position(percentage(current, limit, noData), W);
    int32_t right;
    if (c >= W)
        right = W - u(6);
    else if (c <= u(8))
        right = u(6);
    else
        right = c - u(3);
    s.push_back({Step::Rectangle, currentColour, true, currentColour, u(5), u(5), right, H - u(3),
                 pen});
    return s;
}

} // namespace gauge
