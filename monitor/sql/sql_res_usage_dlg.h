// TSQLResUsageDlg: the SQL engine's resource usage, three resources with
// current, peak, maximum and a gauge, a fourth with current and peak, and
// one single figure.
#pragma once
#include "shell/monitor_dialog.h"
#include "sql/core/sql_res_usage.h"

class PeakBarGraph;
class StaticWithColor;

class TSQLResUsageDlg : public TMonitorDlg {
public:
    // Builds the dialog and runs the first Refresh; IsValid() tells whether
    // it stayed open.
    explicit TSQLResUsageDlg(MonitorHost& host);

    void Refresh() override;

    // Resource 1-3's gauge.
    PeakBarGraph* gauge(int resource) const;
    StaticWithColor* legend(int i) const { return legend_[i]; }

private:
    // Request 1 into `record`; a failure is shown and returned.
    uint16_t fetch(uint8_t (&record)[kSqlResUsageRecordSize]);
    void showResource(int i, const SqlResource& r);

    PeakBarGraph* gauges_[3] = {};
    StaticWithColor* legend_[3] = {};
};
