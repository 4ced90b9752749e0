/*
 * Shows the SQL engine's resource usage. Each Refresh fetches request 1's 32-byte record, decodes
 * it with decodeSqlResUsage and writes the figures. The constructor builds three coloured legend
 * swatches and one peak bar graph for each of the first three resources. Each gauge is drawn
 * through showGaugeRow together with that resource's maximum. A failed fetch closes the dialog.
 */
#include "sql/sql_res_usage_dlg.h"

#include "engine/core/statuses.h"
#include "engine/utils_binding.h"
#include "record/core/gauge_geometry.h"
#include "record/peak_bar_graph.h"
#include "record/static_with_color.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"

namespace {

// The group box that hosts a resource's gauge, and the statics for its current, peak and maximum.
struct ResourceControls {
    int group, current, peak, maximum;
};

// Resources 1 to 3.
const ResourceControls kResources[3] = {
    {IDC_SRU_RES1_GAUGE, IDC_SRU_RES1_CURRENT, IDC_SRU_RES1_PEAK, IDC_SRU_RES1_MAX},
    {IDC_SRU_RES2_GAUGE, IDC_SRU_RES2_CURRENT, IDC_SRU_RES2_PEAK, IDC_SRU_RES2_MAX},
    {IDC_SRU_RES3_GAUGE, IDC_SRU_RES3_CURRENT, IDC_SRU_RES3_PEAK, IDC_SRU_RES3_MAX},
};

// The twelve figures, for their background.
const int kFigures[] = {
    IDC_SRU_RES1_CURRENT, IDC_SRU_RES2_CURRENT, IDC_SRU_RES3_CURRENT, IDC_SRU_RES4_CURRENT,
    IDC_SRU_SINGLE,       IDC_SRU_RES1_PEAK,    IDC_SRU_RES2_PEAK,    IDC_SRU_RES3_PEAK,
    IDC_SRU_RES4_PEAK,    IDC_SRU_RES1_MAX,     IDC_SRU_RES2_MAX,     IDC_SRU_RES3_MAX,
};

// The legend and the gauges share these three colours, so each swatch matches its part of the bar.
const COLORREF kCurrent = gauge::kCurrentColour;
const COLORREF kPeak = gauge::kPeakColour;
const COLORREF kLimit = gauge::kLimitColour;

} // namespace

TSQLResUsageDlg::TSQLResUsageDlg(MonitorHost& host) : TMonitorDlg(host, MonitorKind::SqlResUsage)
{
    // Frame: template, caption, background, automatic-refresh check box.
    if (!createFrame()) {
        closeDialog();
        return;
    }

    legend_[0] = new StaticWithColor(control(IDC_SRU_LEGEND_CURRENT), kCurrent);
    legend_[1] = new StaticWithColor(control(IDC_SRU_LEGEND_PEAK), kPeak);
    legend_[2] = new StaticWithColor(control(IDC_SRU_LEGEND_MAX), kLimit);

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int id : kFigures) setControlBackground(id, face);

    for (int i = 0; i < 3; ++i) {
        // Each gauge is attached to its resource's group control and shown at once.
        gauges_[i] = new PeakBarGraph(control(kResources[i].group), kCurrent, kPeak, kLimit);
        gauges_[i]->show();
    }

    Refresh();
}

PeakBarGraph* TSQLResUsageDlg::gauge(int resource) const
{
    // Resource numbers 1 to 3 map to indexes 0 to 2, so gauge(2) gives gauges_[1]. Any other
    // number gives null.
    return resource >= 1 && resource <= 3 ? gauges_[resource - 1] : nullptr;
}

uint16_t TSQLResUsageDlg::fetch(uint8_t (&record)[kSqlResUsageRecordSize])
{
    // Request 1 is sent with no key (length 0, null pointer) and a 32-byte reply buffer.
    const uint16_t status =
        DBUGetInfo(host_.connection(), host_.engineState().sqlEngineId, kRequestSqlResUsage, 0,
                   nullptr, kSqlResUsageRecordSize, record);
    // A missing component gets its own message, and any other nonzero status is reported. Refresh
    // then closes the dialog on any nonzero return.
    if (status == status::kComponentMissing)
        host_.messagePaused(loadStringCopy(IDS_SQL_ENGINE_MISSING));
    else if (status != 0)
        host_.reportStatus(status);
    return status;
}

void TSQLResUsageDlg::Refresh()
{
    // 1. Fetch; a failure closes the dialog. Nothing of the record outlives
    // this refresh.
    uint8_t record[kSqlResUsageRecordSize] = {};
    if (fetch(record) != 0) {
        failAndClose();
        return;
    }
    const SqlResUsage u = decodeSqlResUsage(record, sizeof record);

    // 2-5. Resources 1 to 3 with their gauges.
    for (int i = 0; i < 3; ++i) showResource(i, u.res[i]);

    // 6. Resource 4 and the single figure.
    setItemNumber(IDC_SRU_RES4_CURRENT, u.current4);
    setItemNumber(IDC_SRU_RES4_PEAK, u.peak4);
    setItemNumber(IDC_SRU_SINGLE, u.figure28);
}

void TSQLResUsageDlg::showResource(int i, const SqlResource& r)
{
    const ResourceControls& c = kResources[i];
    setItemNumber(c.current, r.current);
    setItemNumber(c.peak, r.peak);
    // The maximum figure and the gauge are both left to showGaugeRow, which is given hasMaximum to
    // decide how a resource without a maximum is shown.
    showGaugeRow(*this, *gauges_[i], c.group, c.maximum, r.current, r.peak, r.maximum,
                 r.hasMaximum);
}
