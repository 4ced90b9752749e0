// TSQLConnMgrDlg: the connections the SQL engine's connection manager
// holds, the details of the selected one, and disconnecting it.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "shell/monitor_dialog.h"
#include "sql/core/conn_list.h"

class TSQLConnMgrDlg : public TMonitorDlg {
public:
    // Builds the dialog and runs the first Refresh; IsValid() tells whether
    // it stayed open.
    explicit TSQLConnMgrDlg(MonitorHost& host);

    void Refresh() override;

    // For tests: the connection count, the buffer length of the last fetch,
    // and the entry shown in the details (nullptr in the empty state).
    uint16_t connectionCount() const { return count_; }
    uint32_t listLength() const { return listLength_; }
    const SQLConnEntry* shownEntry() const;

protected:
    bool OnDialogCommand(int id, int notifyCode, HWND ctl) override;
    bool OnListNotify(int id, int notifyCode) override;
    const std::vector<ListCopyDetails>& copyDetails() const override;

private:
    // False (the failure shown) when the list could not be fetched.
    bool fetchList();
    void buildRows();
    void reselect();
    void showDetails();
    void clearDetails();
    void showEmptyState();
    void onSelectionChanged();
    void disconnect();
    void removeSelectedRow();

    std::vector<SQLConnEntry> entries_;  // the entries of the last fetch
    uint32_t listLength_ = 0;            // its buffer length in bytes
    uint16_t count_ = 0;                 // connections still listed
    std::vector<uint32_t> rows_;         // entry indexes in list order
    size_t selectedRow_ = 0;
    size_t shownEntryIndex_ = 0;

    // The selection to find again after a refresh.
    std::string rememberedText_;
    uint32_t rememberedId1_ = 0;
    uint32_t rememberedId2_ = 0;

    int32_t handle_ = -1;  // the host's connection, copied at each refresh
};
