// TCommStatsDlg: communications statistics of the SQL engine (mode 1) or of
// the record engine (mode 2): a total, two gauges, two counters and up to
// four protocol rows, each cumulative figure with its change since a
// baseline the user can reset.
#pragma once
#include <cstdint>
#include <memory>

#include "record/core/comm_stats.h"
#include "shell/monitor_dialog.h"

class PeakBarGraph;
class StaticWithColor;

class TCommStatsDlg : public TMonitorDlg {
public:
    // kind: CommStatsSql (mode 1) or CommStatsRecord (mode 2). Builds the
    // dialog and runs the first Refresh; IsValid() tells whether it stayed
    // open.
    TCommStatsDlg(MonitorHost& host, MonitorKind kind);
    ~TCommStatsDlg() override;

    void Refresh() override;
    // Every baseline takes its current value; the change fields show 0.
    void Reset();

    CommStatsMode mode() const { return mode_; }
    bool extendedLayout() const { return extended_; }
    // Gauge 1 or 2.
    PeakBarGraph* gauge(int i) const { return i == 1 || i == 2 ? gauges_[i - 1] : nullptr; }
    StaticWithColor* legend(int i) const { return legend_[i]; }

protected:
    bool OnCommand(int id, int notifyCode, HWND ctl) override;
    bool OnDialogCommand(int id, int notifyCode, HWND ctl) override;

private:
    static CommStatsMode modeOf(MonitorKind kind);
    void clearFields();
    // The record into a fresh zero-filled buffer; a failure is shown and
    // returned.
    uint16_t fetch();
    void show(const CommStatsView& v);
    void showRow(const int (&ids)[4], const CommRowView& row);
    void storeAutoRefresh();

    CommStatsMode mode_;
    bool extended_;
    std::unique_ptr<uint8_t[]> record_;
    CommStatsTracker tracker_;
    PeakBarGraph* gauges_[2] = {};
    StaticWithColor* legend_[3] = {};
};
