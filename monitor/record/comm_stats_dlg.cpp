/*
 * Shows the communications statistics of the SQL or the record engine: two peak bar gauges, a
 * total, two counters and the protocol rows. Each Refresh drops the last record and puts every
 * field back to 0 or empty. It then fetches a zero-filled record whose size depends on the layout
 * chosen from the engine's communications version, decodes it, and passes it to tracker_. The view
 * tracker_ returns is written into the controls by show. tracker_ keeps the baselines between
 * refreshes, and Reset moves them to the current values. A failed fetch closes the dialog.
 */
#include "record/comm_stats_dlg.h"

#include <new>
#include <string>

#include "engine/core/statuses.h"
#include "engine/utils_binding.h"
#include "record/core/gauge_geometry.h"
#include "record/peak_bar_graph.h"
#include "record/static_with_color.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"

namespace {

// Each protocol row: value, change, figure at entry offset 8, at offset 12.
const int kRowA[4] = {IDC_CS_ROWA_COUNT, IDC_CS_ROWA_CHANGE, IDC_CS_ROWA_VALUE8,
                      IDC_CS_ROWA_VALUE12};
const int kRowB[4] = {IDC_CS_ROWB_COUNT, IDC_CS_ROWB_CHANGE, IDC_CS_ROWB_VALUE8,
                      IDC_CS_ROWB_VALUE12};
const int kRowC[4] = {IDC_CS_ROWC_COUNT, IDC_CS_ROWC_CHANGE, IDC_CS_ROWC_VALUE8,
                      IDC_CS_ROWC_VALUE12};
const int kExtraRow[4] = {IDC_CS_EXTRA_COUNT, IDC_CS_EXTRA_CHANGE, IDC_CS_EXTRA_VALUE8,
                          IDC_CS_EXTRA_VALUE12};

// Fields that show "0" until the record says otherwise.
const int kZeroFields[] = {
    IDC_CS_GAUGE1_CURRENT, IDC_CS_GAUGE1_PEAK, IDC_CS_GAUGE1_MAX,   IDC_CS_GAUGE2_CURRENT,
    IDC_CS_GAUGE2_PEAK,    IDC_CS_GAUGE2_MAX,  IDC_CS_TOTAL,        IDC_CS_TOTAL_CHANGE,
    IDC_CS_ROWA_COUNT,     IDC_CS_ROWA_CHANGE, IDC_CS_ROWA_VALUE8,  IDC_CS_ROWA_VALUE12,
    IDC_CS_ROWB_COUNT,     IDC_CS_ROWB_CHANGE, IDC_CS_ROWB_VALUE8,  IDC_CS_ROWB_VALUE12,
    IDC_CS_ROWC_COUNT,     IDC_CS_ROWC_CHANGE, IDC_CS_ROWC_VALUE8,  IDC_CS_ROWC_VALUE12,
    IDC_CS_COUNTER_X,      IDC_CS_COUNTER_X_CHANGE, IDC_CS_COUNTER_Y, IDC_CS_COUNTER_Y_CHANGE,
};
// The extra row stays empty unless an entry fills it.
const int kEmptyFields[] = {IDC_CS_EXTRA_COUNT,  IDC_CS_EXTRA_CHANGE, IDC_CS_EXTRA_VALUE8,
                            IDC_CS_EXTRA_VALUE12, IDC_CS_EXTRA_LABEL1, IDC_CS_EXTRA_LABEL2};
// What Reset puts to "0" (the extra row's change only while it is shown).
const int kChangeFields[] = {IDC_CS_COUNTER_X_CHANGE, IDC_CS_COUNTER_Y_CHANGE,
                             IDC_CS_TOTAL_CHANGE,     IDC_CS_ROWA_CHANGE,
                             IDC_CS_ROWB_CHANGE,      IDC_CS_ROWC_CHANGE};

// Gives the label string for a group. Other, and any value not listed, uses IDS_PROTO_OTHER.
int groupName(ProtocolGroup g)
{
    switch (g) {
    case ProtocolGroup::A:
        return IDS_PROTO_ROW_A;
    case ProtocolGroup::B:
        return IDS_PROTO_ROW_B;
    case ProtocolGroup::C:
        return IDS_PROTO_ROW_C;
    default:
        return IDS_PROTO_OTHER;
    }
}

const COLORREF kCurrent = gauge::kCurrentColour;
const COLORREF kPeak = gauge::kPeakColour;
const COLORREF kLimit = gauge::kLimitColour;

} // namespace

CommStatsMode TCommStatsDlg::modeOf(MonitorKind kind)
{
    // Any kind other than CommStatsSql runs in record mode.
    return kind == MonitorKind::CommStatsSql ? CommStatsMode::Sql : CommStatsMode::Record;
}

// The layout is fixed once, here. For example, a communications version of 7.90 or 8.0 gives the
// extended layout, while 7.89 gives the base one.
TCommStatsDlg::TCommStatsDlg(MonitorHost& host, MonitorKind kind)
    : TMonitorDlg(host, kind), mode_(modeOf(kind)),
      extended_(commStatsExtended(host.engineState().commVersionMajor,
                                  host.engineState().commVersionMinor))
{
    // Frame: template, caption, background, automatic-refresh check box.
    if (!createFrame()) {
        closeDialog();
        return;
    }

    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int id : kZeroFields) setControlBackground(id, face);
    for (int id : kEmptyFields) setControlBackground(id, face);

    // The legends use the same three colours as the gauge bars, so each legend names one kind of
    // bar.
    legend_[0] = new StaticWithColor(control(IDC_CS_LEGEND_CURRENT), kCurrent);
    legend_[1] = new StaticWithColor(control(IDC_CS_LEGEND_PEAK), kPeak);
    legend_[2] = new StaticWithColor(control(IDC_CS_LEGEND_MAX), kLimit);

    gauges_[0] = new PeakBarGraph(control(IDC_CS_GAUGE1_GROUP), kCurrent, kPeak, kLimit);
    // Both gauges are shown straight away. The first Refresh below then gives them values.
    gauges_[0]->show();
    gauges_[1] = new PeakBarGraph(control(IDC_CS_GAUGE2_GROUP), kCurrent, kPeak, kLimit);
    gauges_[1]->show();

    Refresh();
}

TCommStatsDlg::~TCommStatsDlg() = default;

void TCommStatsDlg::Refresh()
{
    // 1. The previous record goes.
    record_.reset();
    // 2. Every field back to its empty state.
    clearFields();
    // 3. Fetch; a failure closes the dialog.
    if (fetch() != 0) {
        failAndClose();
        return;
    }
    // 4-10. Decode, follow the baselines, show.
    const CommStatsRecord rec = decodeCommStats(record_.get(), commStatsSize(extended_), extended_);
    const EngineState& e = host_.engineState();
    // When the engine's flag for this mode is off, no protocol row is filled, and the rows keep
    // what clearFields gave them.
    const bool showProtocols =
        mode_ == CommStatsMode::Sql ? e.extendedCommStatsSql : e.extendedCommStatsRecord;
    // On the first refresh, tracker_ sets its baselines to the values just read, so every change
    // starts at 0.
    show(tracker_.update(rec, showProtocols));
}

void TCommStatsDlg::clearFields()
{
    for (int id : kZeroFields) setItemText(id, "0");
    for (int id : kEmptyFields) setItemText(id, "");
}

uint16_t TCommStatsDlg::fetch()
{
    const uint32_t size = commStatsSize(extended_);
    // The () zero-fills the buffer, and nothrow turns a failed allocation into a null pointer
    // instead of an exception.
    record_.reset(new (std::nothrow) uint8_t[size]());
    if (!record_) {
        host_.messagePaused(loadStringCopy(IDS_OUT_OF_MEMORY));
        return status::kOutOfMemory;
    }
    const uint16_t target = commStatsTarget(mode_, host_.engineState().commEngineId);
    // The request sends no input and writes the reply straight into record_.
    const uint16_t status = DBUGetInfo(host_.connection(), target, commStatsRequest(mode_), 0,
                                       nullptr, size, record_.get());
    // A missing component gets its own message, and any other non-zero status goes to
    // reportStatus. Either way the status is returned, and Refresh closes the dialog.
    if (status == status::kComponentMissing) {
        const bool recordSide = target == 2 || target == 10;
        host_.messagePaused(
            loadStringCopy(recordSide ? IDS_COMM_COMPONENT_MISSING : IDS_SQL_COMM_MISSING));
    } else if (status != 0) {
        host_.reportStatus(status);
    }
    return status;
}

void TCommStatsDlg::show(const CommStatsView& v)
{
    gauges_[0]->setValues(v.gauge1.current, v.gauge1.peak, v.gauge1.maximum);
    gauges_[1]->setValues(v.gauge2.current, v.gauge2.peak, v.gauge2.maximum);
    setItemNumber(IDC_CS_GAUGE1_CURRENT, v.gauge1.current);
    setItemNumber(IDC_CS_GAUGE1_PEAK, v.gauge1.peak);
    setItemNumber(IDC_CS_GAUGE1_MAX, v.gauge1.maximum);
    setItemNumber(IDC_CS_GAUGE2_CURRENT, v.gauge2.current);
    setItemNumber(IDC_CS_GAUGE2_PEAK, v.gauge2.peak);
    setItemNumber(IDC_CS_GAUGE2_MAX, v.gauge2.maximum);

    showRow(kRowA, v.rows[0]);
    showRow(kRowB, v.rows[1]);
    showRow(kRowC, v.rows[2]);
    showRow(kExtraRow, v.extra);
    // The labels are written only when the view marks the extra row as labelled; otherwise they
    // stay empty from clearFields. An Other entry labels the row without showing its figures.
    if (v.extraLabelled) {
        const std::string name = loadStringCopy(groupName(v.extraGroup));
        setItemText(IDC_CS_EXTRA_LABEL1, name + loadStringCopy(IDS_EXTRA_LABEL1_SUFFIX));
        setItemText(IDC_CS_EXTRA_LABEL2, name + loadStringCopy(IDS_EXTRA_LABEL2_SUFFIX));
    }

    setItemNumber(IDC_CS_TOTAL, v.total);
    setItemNumber(IDC_CS_TOTAL_CHANGE, v.totalChange);
    setItemNumber(IDC_CS_COUNTER_X, v.counterX);
    setItemNumber(IDC_CS_COUNTER_X_CHANGE, v.counterXChange);
    setItemNumber(IDC_CS_COUNTER_Y, v.counterY);
    setItemNumber(IDC_CS_COUNTER_Y_CHANGE, v.counterYChange);
}

void TCommStatsDlg::showRow(const int (&ids)[4], const CommRowView& row)
{
    // A hidden row keeps the "0" or empty text that clearFields put there.
    if (!row.shown) return;
    setItemNumber(ids[0], row.value);
    setItemNumber(ids[1], row.change);
    setItemNumber(ids[2], row.figure8);
    setItemNumber(ids[3], row.figure12);
}

void TCommStatsDlg::Reset()
{
    // The shown change fields are set to "0" directly, without refetching; the next Refresh then
    // measures changes from the new baselines.
    tracker_.reset();
    for (int id : kChangeFields) setItemText(id, "0");
    // The extra row's change is written only while that row is shown, so a hidden row stays empty.
    if (tracker_.extraRowShown()) setItemText(IDC_CS_EXTRA_CHANGE, "0");
}

void TCommStatsDlg::storeAutoRefresh()
{
    // The flag is stored per monitor kind.
    host_.autoRefreshFlag(kind()) = zCheckBox(this, IDC_CS_AUTO_REFRESH).checked() ? 1 : 0;
}

bool TCommStatsDlg::OnCommand(int id, int notifyCode, HWND ctl)
{
    // Closing keeps the check box's last state, whatever way it was set.
    if (id == IDC_DLG_CLOSE && hwnd()) storeAutoRefresh();
    // Every command, close included, still reaches the base handling once the check box state is
    // stored.
    return TMonitorDlg::OnCommand(id, notifyCode, ctl);
}

bool TCommStatsDlg::OnDialogCommand(int id, int, HWND)
{
    // Only the Reset button is handled here. Every other id goes back as unhandled.
    if (id != IDC_CS_RESET) return false;
    Reset();
    return true;
}
