/*
 * Draws a gauge of a current value, its peak and a limit in a pane that sizes with its parent
 * control. setValues stores the values and redraws at once. draw asks gauge::peakBarSteps for the
 * lines and rectangles at the window's dpi and paints each one with GDI, using filled bands
 * instead of pens for steps wider than one pixel.
 */
#include "record/peak_bar_graph.h"

#include "record/core/gauge_geometry.h"
#include "shell/dpi.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"

PeakBarGraph::PeakBarGraph(HWND parentControl, COLORREF currentColour, COLORREF peakColour,
                           COLORREF limitColour)
    : zPane(parentControl, zSizeWithParent()), currentColour_(currentColour),
      peakColour_(peakColour), limitColour_(limitColour)
{
}

PeakBarGraph::~PeakBarGraph() = default;

void showGaugeRow(zDialogFrame& dlg, PeakBarGraph& gauge, int groupId, int maximumId,
                  uint32_t current, uint32_t peak, uint32_t maximum, bool hasMaximum)
{
    if (!hasMaximum) {
        gauge.hide();
        dlg.showItem(groupId, false);
        dlg.setItemText(maximumId, loadString(IDS_NO_MAXIMUM));
        return;
    }
    dlg.showItem(groupId, true);
    gauge.show();
    gauge.setValues(current, peak, maximum);
    dlg.setItemNumber(maximumId, maximum);
}

void PeakBarGraph::setValues(uint32_t current, uint32_t peak, uint32_t limit)
{
    current_ = current;
    peak_ = peak;
    limit_ = limit;
    // Clearing noData_ makes draw pass false for the no-data case from now on.
    noData_ = 0;
    redrawNow();
}

namespace {

void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    // An empty or inverted band draws nothing; for example, right equal to left gives a width of
    // zero.
    if (right <= left || bottom <= top) return;
    const RECT r = {left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

// A step whose pen is wider than one pixel (a display above 96 dpi): filled
// bands, so that the outline stays inside the rectangle and a line grows to
// the right or downwards, as the geometry says.
void drawWide(HDC dc, const gauge::Step& s)
{
    const int w = s.width;
    if (s.kind == gauge::Step::Line) {
        // A vertical line (left equal to right) becomes a band w pixels wide that grows to the
        // right; any other line is drawn as a horizontal band w pixels high that grows downwards
        // from top.
        if (s.left == s.right)
            fill(dc, s.left, s.top, s.left + w, s.bottom, s.pen);
        else
            fill(dc, s.left, s.top, s.right, s.top + w, s.pen);
        return;
    }
    if (s.ownBrush) fill(dc, s.left, s.top, s.right, s.bottom, s.brush);
    // The four edge bands, each w pixels thick, lie inside the rectangle: for left 0, right 10 and
    // w 2, the left band covers 0..2 and the right band 8..10.
    fill(dc, s.left, s.top, s.right, s.top + w, s.pen);
    fill(dc, s.left, s.bottom - w, s.right, s.bottom, s.pen);
    fill(dc, s.left, s.top, s.left + w, s.bottom, s.pen);
    fill(dc, s.right - w, s.top, s.right, s.bottom, s.pen);
}

} // namespace

void PeakBarGraph::draw(HDC dc, const RECT& client)
{
    const auto steps = gauge::peakBarSteps(client.right - client.left, client.bottom - client.top,
                                           noData_ != 0, current_, peak_, limit_, currentColour_,
                                           peakColour_, limitColour_, windowDpi(hwnd()));
    for (const gauge::Step& s : steps) {
        if (s.width > 1) {
            drawWide(dc, s);
            continue;
        }
        HPEN pen = CreatePen(PS_SOLID, 1, s.pen);
        // The old pen and brush are selected back before the new ones are deleted, because a GDI
        // object still selected into a device context must not be deleted.
        HGDIOBJ oldPen = SelectObject(dc, pen);
        if (s.kind == gauge::Step::Line) {
            MoveToEx(dc, s.left, s.top, nullptr);
            LineTo(dc, s.right, s.bottom);
        } else if (s.ownBrush) {
            HBRUSH brush = CreateSolidBrush(s.brush);
            HGDIOBJ oldBrush = SelectObject(dc, brush);
            Rectangle(dc, s.left, s.top, s.right, s.bottom);
            SelectObject(dc, oldBrush);
            DeleteObject(brush);
        } else {
            // The ticks are two pixels wide or less: their outline is all of
            // them, so the display's own brush never shows.
            Rectangle(dc, s.left, s.top, s.right, s.bottom);
        }
        SelectObject(dc, oldPen);
        DeleteObject(pen);
    }
}
