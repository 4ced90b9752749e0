// TVelUsersDlg: the clients attached to the record engine, the handles of
// the selected client, their details, and disconnecting one client or all.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "record/core/client_records.h"
#include "record/core/name_index.h"
#include "record/core/paged_list.h"
#include "record/core/usage_records.h"
#include "shell/monitor_dialog.h"

class TVelUsersDlg : public TMonitorDlg {
public:
    // Builds the dialog and runs the first Refresh; IsValid() tells whether
    // it stayed open.
    explicit TVelUsersDlg(MonitorHost& host);

    void Refresh() override;

    // Disconnect the selected client after a confirmation.
    void DisconnectClient();
    // End every SQL connection and disconnect every client, after a
    // confirmation.
    void DisconnectAllClients();

    // For tests: the client shown in the details.
    const ClientEntry& currentClient() const { return current_; }
    uint32_t clientCount() const { return clients_.count(); }

protected:
    bool OnDialogCommand(int id, int notifyCode, HWND ctl) override;
    bool OnListNotify(int id, int notifyCode) override;
    const std::vector<ListCopyDetails>& copyDetails() const override;

private:
    void rememberSelection();
    // Counts, then the client list; 0 or the status that ended it.
    uint16_t fetchClients(PagedList& clients);
    void chooseClient(size_t row);
    uint16_t fetchClientHandles(const ClientKey& key, PagedList& handles);
    void showClientDetails();
    void showClientHandleDetails();
    void clearHandleDetails();
    void clearDialog();
    void selectClient();
    void selectHandle();

    ResourceUsageRecord usage_{};
    ExtraUsageRecord extra_{};
    PagedList clients_;
    PagedList handles_;
    // Indexes into the lists above; each is rebuilt whenever its list is
    // replaced, before anything reads it.
    NameIndex clientIndex_;
    NameIndex handleIndex_;
    std::vector<std::string> clientTexts_;  // list 3001's texts
    std::vector<std::string> handleTexts_;  // list 3000's texts

    size_t clientRow_ = 0;       // selected client: list index
    uint32_t clientArrival_ = 0; // and arrival position
    ClientEntry current_;        // the current client entry
    size_t handleRow_ = 0;       // selected handle: list index

    // The selection to find again after a refresh; the text is held whole.
    std::string rememberedText_;
    ClientKey remembered_;

    int32_t handle_ = -1;  // the host's connection, copied at each refresh
};
