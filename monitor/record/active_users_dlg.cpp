/*
 * Shows the clients attached to the record engine and the handles of the selected client, and
 * disconnects one client or all of them. Refresh drives the data path. It remembers the selection,
 * fetches the counts and the paged client list, and builds a sorted view. It then picks the row to
 * select again and fetches that client's handles. Only when both fetches succeed are clients_,
 * clientIndex_, clientTexts_ and handles_ replaced. showClientDetails reads clients_ at
 * clientArrival_ and rebuilds handleIndex_ and handleTexts_ from handles_, so chooseClient must
 * run before it, and showClientHandleDetails reads that rebuilt index. List notifications and the
 * disconnect buttons re-enter the same steps.
 */
#include "record/active_users_dlg.h"

#include <utility>

#include "engine/core/statuses.h"
#include "engine/request_services.h"
#include "engine/utils_binding.h"
#include "record/core/list_records.h"
#include "record/fetch_counts.h"
#include "record/paged_fetch.h"
#include "shell/core/text_format.h"
#include "shell/shell_services.h"
#include "sql/core/conn_list.h"
#include "vigilkit_ids.h"

namespace {

// The client details: emptied together when there is no client.
const int kClientStatics[] = {IDC_AU_CLIENT_INFO_TEXT, IDC_AU_CLIENT_VALUE40,
                              IDC_AU_CLIENT_VALUE28,   IDC_AU_CLIENT_VALUE36,
                              IDC_AU_CLIENT_VALUE32,   IDC_AU_CLIENT_VALUE44,
                              IDC_AU_CLIENT_VALUE48,   IDC_AU_CLIENT_ID_WORD,
                              IDC_AU_CLIENT_STATE,     IDC_AU_CLIENT_VALUE52,
                              IDC_AU_CLIENT_CODE,      IDC_AU_CLIENT_VALUE60};
// The four handle details. clearHandleDetails empties them whenever no handle is shown, and the
// constructor gives them the same button-face background as the client details.
const int kHandleStatics[] = {IDC_AU_HANDLE_OPEN_MODE, IDC_AU_HANDLE_LOCK_TYPE,
                              IDC_AU_HANDLE_STATE, IDC_AU_HANDLE_CODE};

} // namespace

TVelUsersDlg::TVelUsersDlg(MonitorHost& host) : TMonitorDlg(host, MonitorKind::ActiveUsers)
{
    // Frame: template, caption, background, automatic-refresh check box.
    if (!createFrame()) {
        // Without a frame there are no controls to set up, so the constructor stops before
        // touching any of them and runs no Refresh.
        closeDialog();
        return;
    }
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int id : kClientStatics) setControlBackground(id, face);
    for (int id : kHandleStatics) setControlBackground(id, face);
    setControlBackground(IDC_AU_CLIENT_COUNT, face);
    setControlBackground(IDC_AU_HANDLE_COUNT, face);
    // The horizontal extents let long entries scroll sideways. The handle list gets an extent four
    // times that of the client list.
    zListBoxUnsorted(this, IDC_AU_CLIENT_LIST).setHorizontalExtent(500);
    zListBoxUnsorted(this, IDC_AU_HANDLE_LIST).setHorizontalExtent(2000);

    Refresh();
}

void TVelUsersDlg::Refresh()
{
    // The busy cursor lasts for the whole refresh, fetch retries included.
    BusyCursor busy;

    // 1. Remember the selected client.
    rememberSelection();

    // 2. The connection of the moment.
    handle_ = host_.connection();

    // Both lists are fetched into new buffers and take the place of the
    // shown ones only when both fetches succeeded: a failed refresh leaves
    // the lists, the selection and the buffers behind them as they were. A
    // client that went away between the two lists restarts the refresh a
    // few times at most; then it ends quietly.
    for (int attempt = 1;; ++attempt) {
        // 3. Counts and the client list.
        PagedList clients;
        // Besides the client list, this call refreshes usage_ and extra_. The resource usage in
        // usage_ later sets the peak for the handle fetch as well.
        uint16_t st = fetchClients(clients);

        // 4. A missing component closes the dialog; any other failure ends
        // the refresh with the lists as they are.
        if (st == status::kComponentMissing) {
            failAndClose();
            return;
        }
        if (st != status::kOk) return;

        // 5. No clients.
        if (clients.empty()) {
            // An empty list still replaces clients_, so clientCount() reports 0 and
            // DisconnectAllClients finds nobody to disconnect. handles_ is emptied along with it.
            clients_ = std::move(clients);
            handles_.clear();
            clearDialog();
            return;
        }

        // 6. The client list and the client to select.
        NameIndex index;
        std::vector<std::string> texts;
        // Each index item carries an entry's arrival position in clients, in the order of the
        // names read at kClientEntryNameOffset. texts holds the matching list texts. A failure is
        // reported as out of memory, and everything shown stays as it was.
        if (!sortedListView(clients, kClientEntryNameOffset, true, index, texts)) {
            host_.messagePaused(loadStringCopy(IDS_OUT_OF_MEMORY));
            return;
        }
        // The result is row 0 unless an item matches both the remembered text and the remembered
        // key. For example, if the remembered client now sorts third, row is 2. entryOf goes
        // through index because texts is in sorted order, not arrival order.
        const size_t row = reselectClient(
            texts,
            [&](size_t item) { return decodeClientEntry(clients.entry(index[item].arrival)); },
            rememberedText_, remembered_);
        // The chosen client is decoded from the new list, because clients_ still holds the
        // previous one at this point.
        const ClientEntry chosen = decodeClientEntry(clients.entry(index[row].arrival));

        // 7. The selected client's handles.
        PagedList handles;
        st = fetchClientHandles(chosen.key, handles);
        // kClientUnknown means the chosen client left after the client list came in, so the loop
        // starts over with a fresh list. With kMaxClientRestarts at 3, attempts 1 and 2 restart,
        // and a third kClientUnknown falls to the return below.
        if (st == status::kClientUnknown && attempt < kMaxClientRestarts) continue;
        if (st != status::kOk) return;

        // Both lists are in: they become the dialog's.
        clients_ = std::move(clients);
        clientIndex_ = std::move(index);
        zListBoxUnsorted list(this, IDC_AU_CLIENT_LIST);
        fillListBox(list, texts, &clientTexts_);
        // fillListBox receives the previous texts next to the new ones, so clientTexts_ takes the
        // new texts only after the list box is filled.
        clientTexts_ = std::move(texts);
        setItemNumber(IDC_AU_CLIENT_COUNT, clients_.count());
        // chooseClient reads both clientIndex_ and clients_, so it must come after both are
        // replaced.
        chooseClient(row);
        handles_ = std::move(handles);
        // The old handle index points into the previous handles_. showClientDetails rebuilds it
        // before anything reads it.
        handleIndex_.clear();
        break;
    }

    // 8. Details and the first handle.
    showClientDetails();
    // Every refresh starts at the first handle. Its details are shown only when the rebuilt index
    // has at least one entry.
    handleRow_ = 0;
    if (!handleIndex_.empty())
        showClientHandleDetails();
    else
        clearHandleDetails();

    // 9. Selections and buttons.
    zListBoxUnsorted(this, IDC_AU_CLIENT_LIST).setSelection(static_cast<int>(clientRow_));
    // A selection of -1 leaves the empty handle list with nothing selected.
    zListBoxUnsorted(this, IDC_AU_HANDLE_LIST).setSelection(handleIndex_.empty() ? -1 : 0);
    // clearDialog disables both buttons when no client is attached, so a successful fill turns
    // them back on.
    enableItem(IDC_AU_DISCONNECT, true);
    enableItem(IDC_AU_DISCONNECT_ALL, true);
}

void TVelUsersDlg::rememberSelection()
{
    zListBoxUnsorted list(this, IDC_AU_CLIENT_LIST);
    if (list.count() == 0) {
        rememberedText_.clear();
        return;
    }
    // The list text is kept whole. The key comes from current_, the entry last shown in the
    // details, not from the list.
    rememberedText_ = list.text(list.selection());
    remembered_ = current_.key;
}

uint16_t TVelUsersDlg::fetchClients(PagedList& clients)
{
    // A failed count fetch returns its status before any list request is sent.
    const uint16_t st = FetchCounts(host_, usage_, extra_);
    if (st != status::kOk) return st;
    // The peak comes from the usage record that was just fetched. When it is 0, kOk returns with
    // clients still empty, and Refresh then takes its no-client path.
    const uint32_t peak =
        pagedListPeak(kRequestClientList, decodeResourceUsage(usage_.bytes, sizeof usage_.bytes));
    // Peak 0: no request, the engine has had no client.
    if (peak == 0) return status::kOk;
    return FetchPagedList(host_, handle_, kRequestClientList, peak, listKey, clients);
}

void TVelUsersDlg::chooseClient(size_t row)
{
    // A row outside the index falls back to 0. When the index is empty, clientArrival_ is 0 as
    // well.
    clientRow_ = row < clientIndex_.size() ? row : 0;
    clientArrival_ = clientIndex_.empty() ? 0 : clientIndex_[clientRow_].arrival;
    // current_ is what rememberSelection and DisconnectClient read, so it must follow every change
    // of row.
    current_ = decodeClientEntry(clients_.entry(clientArrival_));
}

uint16_t TVelUsersDlg::fetchClientHandles(const ClientKey& key, PagedList& handles)
{
    // The peak is taken from usage_ as last fetched by fetchClients. selectClient therefore reuses
    // the figures from the latest refresh.
    const uint32_t peak = pagedListPeak(kRequestClientHandles,
                                        decodeResourceUsage(usage_.bytes, sizeof usage_.bytes));
    // The lambda holds its own copy of key, so every page's key is built from the same client plus
    // that page's position.
    return FetchPagedList(
        host_, handle_, kRequestClientHandles, peak,
        [key](uint32_t position) { return clientHandlesKey(key, position); }, handles);
}

void TVelUsersDlg::showClientDetails()
{
    BusyCursor busy;

    // 1. The current client entry.
    current_ = decodeClientEntry(clients_.entry(clientArrival_));
    const ClientEntry& c = current_;

    // 2. The connection's details from request 16.
    FetchClientInfo(host_, handle_, c.key, *this, IDC_AU_CLIENT_STATE, IDC_AU_CLIENT_INFO_TEXT);

    // 3. The figures.
    setItemNumber(IDC_AU_HANDLE_COUNT, handles_.count());
    setItemNumber(IDC_AU_CLIENT_VALUE40, c.value40);
    setItemNumber(IDC_AU_CLIENT_VALUE28, c.value28);
    setItemNumber(IDC_AU_CLIENT_VALUE36, c.value36);
    setItemNumber(IDC_AU_CLIENT_VALUE32, c.value32);
    setItemNumber(IDC_AU_CLIENT_VALUE44, c.value44);
    setItemNumber(IDC_AU_CLIENT_VALUE48, c.value48);
    setItemNumber(IDC_AU_CLIENT_ID_WORD, c.key.id.shownWord());
    setItemSigned(IDC_AU_CLIENT_VALUE52, c.value52);
    // code64 becomes a string id through codeTextId, and valueText turns that id into the shown
    // text.
    setItemText(IDC_AU_CLIENT_CODE, valueText(codeTextId(c.code64)));
    setItemText(IDC_AU_CLIENT_VALUE60, naOrSigned(c.value60));

    // 4. The group caption: the whole list text, without "rdbx:".
    const std::string text = clientRow_ < clientTexts_.size() ? clientTexts_[clientRow_] : "";
    // literalAmpersands keeps an & in a client name from being taken as a mnemonic marker. A row
    // past clientTexts_ yields a caption with an empty name.
    setItemText(IDC_AU_CLIENT_GROUP,
                literalAmpersands(formatWithText(IDS_CLIENT_GROUP_FMT, withoutRdbxPrefix(text))));

    // 5. The handles.
    zListBoxUnsorted list(this, IDC_AU_HANDLE_LIST);
    // When handles_ is empty, sortedListView is never called. The index and texts then stay empty,
    // and the handle list is emptied below.
    handleIndex_.clear();
    std::vector<std::string> texts;
    if (handles_.count() > 0 &&
        !sortedListView(handles_, kClientHandleEntryNameOffset, false, handleIndex_, texts)) {
        // Without an index the handles cannot be listed: none are shown.
        handles_.clear();
        host_.messagePaused(loadStringCopy(IDS_OUT_OF_MEMORY));
    }
    // On a failure texts is still empty, so the handle list shows nothing, matching the cleared
    // handles_.
    fillListBox(list, texts, &handleTexts_);
    handleTexts_ = std::move(texts);
}

void TVelUsersDlg::showClientHandleDetails()
{
    BusyCursor busy;
    // With no handles, or a row past the index, the details stay as they are. Callers clear them
    // instead in that case.
    if (handleRow_ >= handleIndex_.size()) return;
    zListBoxUnsorted list(this, IDC_AU_HANDLE_LIST);
    // The highlight is set here so the selected row always matches the details shown, after a
    // refresh or a change of client.
    list.setSelection(static_cast<int>(handleRow_));
    const ClientHandleEntry h =
        decodeClientHandleEntry(handles_.entry(handleIndex_[handleRow_].arrival));
    setItemText(IDC_AU_HANDLE_OPEN_MODE, valueText(openModeTextId(h.openMode)));
    setItemText(IDC_AU_HANDLE_LOCK_TYPE, valueText(lockTypeTextId(h.lockType)));
    setItemText(IDC_AU_HANDLE_STATE, valueText(threeStateTextId(h.state)));
    setItemText(IDC_AU_HANDLE_CODE, valueText(codeTextId(h.code)));
    const std::string path = handleRow_ < handleTexts_.size() ? handleTexts_[handleRow_] : "";
    // Only the file-name part of the path goes into the caption, and the formatted caption is cut
    // to kGroupCaptionMax.
    const std::string name = fileNamePart(path.c_str());
    setItemText(IDC_AU_HANDLE_GROUP,
                literalAmpersands(cutText(formatWithText(IDS_HANDLE_GROUP_FMT, name), kGroupCaptionMax)));
}

void TVelUsersDlg::clearHandleDetails()
{
    for (int id : kHandleStatics) setItemText(id, "");
    // The caption is formatted with an empty name rather than blanked, so the fixed words of the
    // format still show.
    setItemText(IDC_AU_HANDLE_GROUP, formatWithText(IDS_HANDLE_GROUP_FMT, ""));
}

void TVelUsersDlg::clearDialog()
{
    // With the indexes and texts empty, later selection notifications find the row out of range
    // and return, and DisconnectClient returns at once.
    clientIndex_.clear();
    clientTexts_.clear();
    handleIndex_.clear();
    handleTexts_.clear();
    zListBoxUnsorted(this, IDC_AU_CLIENT_LIST).clear();
    zListBoxUnsorted(this, IDC_AU_HANDLE_LIST).clear();
    setItemText(IDC_AU_CLIENT_COUNT, "0");
    setItemText(IDC_AU_HANDLE_COUNT, "0");
    for (int id : kClientStatics) setItemText(id, "");
    setItemText(IDC_AU_CLIENT_GROUP, formatWithText(IDS_CLIENT_GROUP_FMT, ""));
    // The buttons stay disabled until a Refresh that finds clients turns them back on.
    enableItem(IDC_AU_DISCONNECT, false);
    enableItem(IDC_AU_DISCONNECT_ALL, false);
    clearHandleDetails();
}

// The values under each list's group box(es), copied with its row.
const std::vector<ListCopyDetails>& TVelUsersDlg::copyDetails() const
{
    // The table is built on the first call and then shared by every later call.
    static const std::vector<ListCopyDetails> table = {
        {IDC_AU_CLIENT_LIST,
         {IDC_AU_CLIENT_INFO_TEXT, IDC_AU_CLIENT_ID_WORD, IDC_AU_CLIENT_STATE,
          IDC_AU_CLIENT_VALUE28, IDC_AU_CLIENT_VALUE32, IDC_AU_CLIENT_VALUE36,
          IDC_AU_CLIENT_VALUE40, IDC_AU_CLIENT_VALUE44, IDC_AU_CLIENT_VALUE48,
          IDC_AU_CLIENT_VALUE52, IDC_AU_CLIENT_VALUE60, IDC_AU_CLIENT_CODE}},
        {IDC_AU_HANDLE_LIST,
         {IDC_AU_HANDLE_OPEN_MODE, IDC_AU_HANDLE_LOCK_TYPE, IDC_AU_HANDLE_STATE,
          IDC_AU_HANDLE_CODE}},
    };
    return table;
}

bool TVelUsersDlg::OnListNotify(int id, int notifyCode)
{
    // Only selection changes are handled. Every other notification is returned as unhandled so the
    // base class can take it.
    if (notifyCode != LBN_SELCHANGE) return false;
    if (id == IDC_AU_CLIENT_LIST) {
        selectClient();
        return true;
    }
    if (id == IDC_AU_HANDLE_LIST) {
        selectHandle();
        return true;
    }
    return false;
}

void TVelUsersDlg::selectClient()
{
    BusyCursor busy;
    zListBoxUnsorted list(this, IDC_AU_CLIENT_LIST);
    const int row = list.selection();
    // The row must fall inside the current index, which clearDialog may have emptied.
    if (row < 0 || static_cast<size_t>(row) >= clientIndex_.size()) return;

    // The new client's handles first: on failure the previous client stays
    // selected with its handles.
    const ClientEntry wanted =
        decodeClientEntry(clients_.entry(clientIndex_[static_cast<size_t>(row)].arrival));
    PagedList handles;
    if (fetchClientHandles(wanted.key, handles) != status::kOk) {
        // The list box has already moved to the clicked row, so its highlight goes back to
        // clientRow_.
        list.setSelection(static_cast<int>(clientRow_));
        return;
    }
    // The order matters: the row is chosen first, then handles_ is replaced and the stale index
    // dropped, and only then is the index rebuilt for the details.
    chooseClient(static_cast<size_t>(row));
    handles_ = std::move(handles);
    handleIndex_.clear();
    showClientDetails();
    handleRow_ = 0;
    if (!handleIndex_.empty())
        showClientHandleDetails();
    else
        clearHandleDetails();
}

void TVelUsersDlg::selectHandle()
{
    BusyCursor busy;
    const int row = zListBoxUnsorted(this, IDC_AU_HANDLE_LIST).selection();
    if (row < 0 || static_cast<size_t>(row) >= handleIndex_.size()) return;
    handleRow_ = static_cast<size_t>(row);
    showClientHandleDetails();
}

bool TVelUsersDlg::OnDialogCommand(int id, int, HWND)
{
    switch (id) {
    case IDC_AU_DISCONNECT:
        DisconnectClient();
        return true;
    case IDC_AU_DISCONNECT_ALL:
        DisconnectAllClients();
        return true;
    default:
        return false;
    }
}

void TVelUsersDlg::DisconnectClient()
{
    // Returns when no client list is shown, for example after clearDialog.
    if (clientTexts_.empty() || clientRow_ >= clientTexts_.size()) return;
    // The client named in the question is the one disconnected, whatever a
    // timer refresh does while the question is up.
    const ClientId id = current_.key.id;
    const std::string question =
        formatWithText(IDS_DISCONNECT_CLIENT_CONFIRM, clientTexts_[clientRow_]);
    const int answer = zMessage::show(hwnd(), question, loadStringCopy(IDS_MAIN_TITLE),
                                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    // A dialog closed meanwhile (its timer refresh failed) acts no more.
    if (answer != IDYES || closing()) return;

    uint16_t st;
    {
        // The busy cursor ends before Refresh starts its own, or before an error message is shown.
        BusyCursor busy;
        st = DBUSetInfo(handle_, host_.engineState().recordEngineId, kRequestDisconnectClient,
                        sizeof id.bytes, id.bytes);
    }
    // On success, Refresh drops the disconnected client from the list.
    if (st == status::kOk)
        Refresh();
    else
        host_.reportStatus(st);
}

void TVelUsersDlg::DisconnectAllClients()
{
    const int answer =
        zMessage::show(hwnd(), loadStringCopy(IDS_DISCONNECT_ALL_CONFIRM),
                       loadStringCopy(IDS_MAIN_TITLE), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    if (answer != IDYES || closing()) return;

    BusyCursor busy;
    // The connection is copied once, so both lambdas and the loop below use the same value.
    const int32_t handle = handle_;

    // 2. Every SQL connection.
    const uint16_t kind = host_.engineState().engineKind;
    // The first lambda fills the caller's buffer with the SQL connection list, and the second ends
    // one connection per block.
    const SqlEndAll sql = endAllSqlConnections(
        [handle, kind](void* buffer, uint32_t capacity) {
            return fetchList5300(handle, kind, buffer, capacity);
        },
        [handle, kind](const SQLDisconnectBlock& block) {
            return set5301(handle, kind, block.bytes);
        });
    // Each fetch failure gets its own message, and then the clients are disconnected regardless.
    switch (sql.fetchStatus) {
    case status::kOk:
        break;
    case status::kComponentMissing:
        host_.messagePaused(loadStringCopy(IDS_CONN_MGR_MISSING));
        break;
    case status::kOutOfMemory:
        host_.messagePaused(loadStringCopy(IDS_OUT_OF_MEMORY));
        break;
    default:
        host_.reportStatus(sql.fetchStatus);
        break;
    }

    // 3. Every client of the list as last fetched; one already gone is no
    // failure.
    const uint16_t selector = host_.engineState().recordEngineId;
    // The loop walks clients_ in arrival order, as fetched by the last refresh. A client that
    // attached after that refresh is not in the list and is not disconnected.
    for (uint32_t i = 0; i < clients_.count(); ++i) {
        const ClientId id = decodeClientEntry(clients_.entry(i)).key.id;
        const uint16_t st =
            DBUSetInfo(handle, selector, kRequestDisconnectClient, sizeof id.bytes, id.bytes);
        if (st != status::kOk && st != status::kClientUnknown) {
            // The arrow cursor replaces the busy cursor while the report is up. Each failing
            // client produces one report.
            zCursor::arrow();
            host_.reportStatus(st);
        }
    }

    // 4. The engine's view now.
    Refresh();
}
