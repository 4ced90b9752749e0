/*
 * Builds the resource usage dialog and fills it from two fetched records. The constructor sets up
 * the frame, the legend and the figure statics, lays a gauge over each row's group box and then
 * runs the first Refresh. Refresh fetches both records, decodes them into seven rows, sets row 7's
 * gauge and hands each row to showRow. showRow writes the current and peak figures and chooses how
 * the maximum and the gauge appear.
 */
#include "record/res_usage_dlg.h"

#include <cstdio>
#include <cstring>

#include "record/core/gauge_geometry.h"
#include "record/fetch_counts.h"
#include "record/peak_bar_graph.h"
#include "record/static_with_color.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"

namespace {

// Control ids of one dialog row; kRows holds them in row order, so row 1 is index 0.
struct RowControls {
    int group;  // 0: no gauge
    int current, peak, maximum;
};

// Rows 1 to 7.
const RowControls kRows[7] = {
    {IDC_RU_ROW1_GAUGE, IDC_RU_ROW1_CURRENT, IDC_RU_ROW1_PEAK, IDC_RU_ROW1_MAX},
    {IDC_RU_ROW2_GAUGE, IDC_RU_ROW2_CURRENT, IDC_RU_ROW2_PEAK, IDC_RU_ROW2_MAX},
    {0, IDC_RU_ROW3_CURRENT, IDC_RU_ROW3_PEAK, IDC_RU_ROW3_MAX},
    {IDC_RU_ROW4_GAUGE, IDC_RU_ROW4_CURRENT, IDC_RU_ROW4_PEAK, IDC_RU_ROW4_MAX},
    {IDC_RU_ROW5_GAUGE, IDC_RU_ROW5_CURRENT, IDC_RU_ROW5_PEAK, IDC_RU_ROW5_MAX},
    {IDC_RU_ROW6_GAUGE, IDC_RU_ROW6_CURRENT, IDC_RU_ROW6_PEAK, IDC_RU_ROW6_MAX},
    {IDC_RU_ROW7_GAUGE, IDC_RU_ROW7_CURRENT, IDC_RU_ROW7_PEAK, IDC_RU_ROW7_MAX},
};

// Zero-based indices of the two rows that bypass showGaugeRow.
constexpr int kRow3 = 2;
constexpr int kRow7 = 6;

const COLORREF kCurrent = gauge::kCurrentColour;
const COLORREF kPeak = gauge::kPeakColour;
const COLORREF kLimit = gauge::kLimitColour;

} // namespace

TVelResUsageDlg::TVelResUsageDlg(MonitorHost& host)
    : TMonitorDlg(host, MonitorKind::ResourceUsage)
{
    // 1. Frame: template, caption, background, automatic-refresh check box.
    if (!createFrame()) {
        // Returning here leaves the legend and gauge pointers null and skips the first Refresh.
        closeDialog();
        return;
    }

    // 2. The legend.
    legend_[0] = new StaticWithColor(control(IDC_RU_LEGEND_CURRENT), kCurrent);
    legend_[1] = new StaticWithColor(control(IDC_RU_LEGEND_PEAK), kPeak);
    legend_[2] = new StaticWithColor(control(IDC_RU_LEGEND_MAX), kLimit);

    // 3. The figures' statics on the button face.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (const RowControls& r : kRows) {
        setControlBackground(r.current, face);
        setControlBackground(r.peak, face);
        setControlBackground(r.maximum, face);
    }

    // 4. A gauge over each group box.
    for (int row = 0; row < 7; ++row) {
        // Row 3's group is 0, so gauges_[2] stays null; showRow returns early for that row and
        // never dereferences it.
        if (!kRows[row].group) continue;
        gauges_[row] = new PeakBarGraph(control(kRows[row].group), kCurrent, kPeak, kLimit);
        gauges_[row]->show();
    }

    // 6. The first figures.
    Refresh();
}

PeakBarGraph* TVelResUsageDlg::gauge(int row) const
{
    // Takes a 1-based row: gauge(1) gives gauges_[0], and gauge(3) gives null. Any row outside 1
    // to 7 also gives null.
    return row >= 1 && row <= 7 ? gauges_[row - 1] : nullptr;
}

void TVelResUsageDlg::Refresh()
{
    // 1. Fetch; a failure closes the dialog.
    std::memset(extra_.bytes, 0, sizeof extra_.bytes);
    // Any nonzero result counts as a failure, and nothing is decoded or shown after it.
    if (FetchCounts(host_, usage_, extra_) != 0) {
        failAndClose();
        return;
    }
    const auto rows = usageRows(decodeResourceUsage(usage_.bytes, sizeof usage_.bytes),
                                decodeExtraUsage(extra_.bytes, sizeof extra_.bytes));

    // 2. Row 7's gauge first: it is never hidden.
    gauges_[kRow7]->setValues(rows[kRow7].current, rows[kRow7].peak, rows[kRow7].maximum);

    // 3. The figures, rows 1 to 7.
    for (int row = 0; row < 7; ++row) showRow(row, rows[row]);
}

void TVelResUsageDlg::showRow(int row, const UsageRow& v)
{
    const RowControls& c = kRows[row];
    setItemNumber(c.current, v.current);
    setItemNumber(c.peak, v.peak);
    // This must come before showGaugeRow, which dereferences gauges_[row], and row 3 has no gauge.
    if (row == kRow3) {
        setItemText(c.maximum, loadString(IDS_NO_MAXIMUM));
        return;
    }
    // Row 7 never reaches showGaugeRow, so hasMaximum never hides its gauge or group box; Refresh
    // has already set its values.
    if (row == kRow7) {
        setItemNumber(c.maximum, v.maximum);
        return;
    }
    showGaugeRow(*this, *gauges_[row], c.group, c.maximum, v.current, v.peak, v.maximum,
                 v.hasMaximum);
}
