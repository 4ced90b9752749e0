/*
 * Shows the connections the SQL engine's connection manager holds and lets the user end the
 * selected one. Refresh remembers the selected row, fetches the list into entries_, builds rows_
 * (entry indexes in list order), finds the remembered row again and fills the details from the
 * entry it names. entries_, rows_, selectedRow_ and shownEntryIndex_ are shared by every step, and
 * shownEntry() is valid only while rows_ is non-empty. Disconnecting sends the chosen entry's two
 * ids to the engine. The ended row is then dropped locally, and the list is not fetched again.
 */
#include "sql/sql_conn_mgr_dlg.h"

#include "engine/core/statuses.h"
#include "engine/request_services.h"
#include "shell/core/text_format.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"

namespace {

// The statics of the details, the count first.
const int kStatics[] = {IDC_CM_COUNT,  IDC_CM_TEXT0, IDC_CM_TEXT65,    IDC_CM_TEXT98,
                        IDC_CM_TEXT354, IDC_CM_STATE, IDC_CM_NUMBER464, IDC_CM_NUMBER468};

// The hourglass for the duration of a busy step.
struct BusyCursor {
    // The destructor restores the arrow, so every exit from the enclosing scope ends the
    // hourglass, early returns included.
    BusyCursor() { zCursor::hourglass(); }
    ~BusyCursor() { zCursor::arrow(); }
};

// The caption is formatted with an empty argument, so clearDetails and showDetails both show the
// same caption.
std::string groupCaption() { return formatText(loadString(IDS_SESSION_GROUP_FMT), ""); }

} // namespace

TSQLConnMgrDlg::TSQLConnMgrDlg(MonitorHost& host) : TMonitorDlg(host, MonitorKind::SqlConnMgr)
{
    // Frame: template, caption, background, automatic-refresh check box.
    if (!createFrame()) {
        // A frame that cannot be built closes the dialog, and the first Refresh is skipped.
        closeDialog();
        return;
    }
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int id : kStatics) setControlBackground(id, face);
    zListBoxUnsorted list(this, IDC_CM_LIST);
    // A horizontal extent of 500 lets rows wider than the box be scrolled to.
    list.setHorizontalExtent(500);

    Refresh();
}

const SQLConnEntry* TSQLConnMgrDlg::shownEntry() const
{
    // The rows_ check makes the empty state return null even though showEmptyState leaves entries_
    // filled. The index check guards against an index left over from a larger earlier fetch.
    if (rows_.empty() || shownEntryIndex_ >= entries_.size()) return nullptr;
    return &entries_[shownEntryIndex_];
}

void TSQLConnMgrDlg::Refresh()
{
    BusyCursor busy;

    // 1. Remember the selection.
    zListBoxUnsorted list(this, IDC_CM_LIST);
    const int selected = list.selection();
    // With no selection, or in the empty state, the previously remembered text and ids are kept
    // for reselect.
    if (selected >= 0 && shownEntry()) {
        rememberedText_ = list.text(selected);
        rememberedId1_ = shownEntry()->id1;
        rememberedId2_ = shownEntry()->id2;
    }

    // 2. Fetch; a failure closes the dialog.
    handle_ = host_.connection();
    // fetchList has already shown the failure, so only the closing is left.
    if (!fetchList()) {
        failAndClose();
        return;
    }

    // 3. Rows, selection and details, or the empty state.
    if (count_ == 0) {
        showEmptyState();
        return;
    }
    buildRows();
    reselect();
    enableItem(IDC_CM_DISCONNECT, true);
}

bool TSQLConnMgrDlg::fetchList()
{
    // Clearing first means a failed fetch leaves no stale entries, and shownEntry() returns null
    // afterwards.
    entries_.clear();
    rows_.clear();
    count_ = 0;
    const int32_t handle = handle_;
    const uint16_t selector = host_.engineState().engineKind;
    // The handle and selector are copied into the callback by value, so it does not read the
    // dialog's members.
    SqlConnFetch f = fetchSqlConnList([handle, selector](void* buffer, uint32_t capacity) {
        return fetchList5300(handle, selector, buffer, capacity);
    });
    // The length is kept even when the fetch fails, and listLength() reads it.
    listLength_ = f.length;
    switch (f.status) {
    case status::kOk:
        entries_ = std::move(f.list.entries);
        count_ = static_cast<uint16_t>(entries_.size());
        return true;
    case status::kOutOfMemory:
        // Our own allocation failure has its message; the engine's own 4034
        // is reported like any other status.
        if (f.outOfMemory)
            host_.messagePaused(loadStringCopy(IDS_OUT_OF_MEMORY));
        else
            host_.reportStatus(f.status);
        return false;
    case status::kComponentMissing:
        host_.messagePaused(loadStringCopy(IDS_CONN_MGR_MISSING));
        return false;
    default:
        // Also an engine that kept answering 4086 or 4107.
        host_.reportStatus(f.status);
        return false;
    }
}

void TSQLConnMgrDlg::buildRows()
{
    rows_ = buildSqlConnRows(entries_);
    zListBoxUnsorted list(this, IDC_CM_LIST);
    // Redraw stays off while the list is refilled, so the box is not repainted for each added row.
    list.setRedraw(false);
    list.clear();
    // The list is pre-sized for the row count at 65 bytes of text each. For example, 10 rows
    // reserve 650 bytes.
    list.reserve(static_cast<int>(rows_.size()), static_cast<int>(rows_.size()) * 65);
    for (uint32_t entry : rows_) list.add(entries_[entry].name);
    list.setRedraw(true);
    // The count shows rows_.size() here; showDetails later rewrites it with count_.
    setItemSigned(IDC_CM_COUNT, static_cast<long>(rows_.size()));
    enableItem(IDC_CM_DISCONNECT, !rows_.empty());
}

void TSQLConnMgrDlg::reselect()
{
    selectedRow_ =
        reselectSqlConnRow(rows_, entries_, rememberedText_, rememberedId1_, rememberedId2_);
    zListBoxUnsorted(this, IDC_CM_LIST).setSelection(static_cast<int>(selectedRow_));
    // The row reselectSqlConnRow returns is used as an index into rows_ directly.
    shownEntryIndex_ = rows_[selectedRow_];
    showDetails();
}

void TSQLConnMgrDlg::clearDetails()
{
    setItemText(IDC_CM_GROUP, groupCaption());
    // All eight statics are blanked, the count included.
    for (int id : kStatics) setItemText(id, "");
}

void TSQLConnMgrDlg::showDetails()
{
    // Blanking first means a missing entry leaves an empty panel rather than the previous
    // connection's values.
    clearDetails();
    const SQLConnEntry* e = shownEntry();
    if (!e) return;
    zListBoxUnsorted(this, IDC_CM_LIST).setSelection(static_cast<int>(selectedRow_));
    setItemText(IDC_CM_GROUP, groupCaption());
    // clearDetails blanked the count, so it is restored from count_, the number of connections
    // still listed.
    setItemSigned(IDC_CM_COUNT, count_);
    setItemText(IDC_CM_TEXT0, e->text0);
    setItemText(IDC_CM_TEXT65, e->text65);
    setItemText(IDC_CM_TEXT98, e->text98);
    setItemText(IDC_CM_TEXT354, e->text354);
    setItemText(IDC_CM_STATE, formatText(loadString(sqlConnStateString(e->state)), ""));
    setItemSigned(IDC_CM_NUMBER464, e->number464);
    setItemSigned(IDC_CM_NUMBER468, e->number468);
}

void TSQLConnMgrDlg::showEmptyState()
{
    // entries_ is kept; clearing rows_ is what makes shownEntry() return null.
    rows_.clear();
    count_ = 0;
    zListBoxUnsorted(this, IDC_CM_LIST).clear();
    clearDetails();
    // The count is set to "0" explicitly, because clearDetails left it blank.
    setItemText(IDC_CM_COUNT, "0");
    enableItem(IDC_CM_DISCONNECT, false);
}

// The values under each list's group box(es), copied with its row.
const std::vector<ListCopyDetails>& TSQLConnMgrDlg::copyDetails() const
{
    // The table is built once and shared by every dialog. It pairs the list with the controls
    // copied along with its row.
    static const std::vector<ListCopyDetails> table = {
        {IDC_CM_LIST,
         {IDC_CM_TEXT0, IDC_CM_TEXT65, IDC_CM_TEXT98, IDC_CM_TEXT354, IDC_CM_STATE,
          IDC_CM_NUMBER464, IDC_CM_NUMBER468}},
    };
    return table;
}

bool TSQLConnMgrDlg::OnListNotify(int id, int notifyCode)
{
    // Returning false leaves every other notification to the caller.
    if (id != IDC_CM_LIST || notifyCode != LBN_SELCHANGE) return false;
    onSelectionChanged();
    return true;
}

void TSQLConnMgrDlg::onSelectionChanged()
{
    const int row = zListBoxUnsorted(this, IDC_CM_LIST).selection();
    // A selection of -1 or one past rows_ is ignored, and the details keep what they showed.
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return;
    selectedRow_ = static_cast<size_t>(row);
    shownEntryIndex_ = rows_[selectedRow_];
    showDetails();
}

bool TSQLConnMgrDlg::OnDialogCommand(int id, int, HWND)
{
    if (id != IDC_CM_DISCONNECT) return false;
    disconnect();
    return true;
}

void TSQLConnMgrDlg::disconnect()
{
    const SQLConnEntry* e = shownEntry();
    // With no entry shown there is nothing to end.
    if (!e) return;
    // The connection named in the confirmation is the one ended, whatever a
    // timer refresh does to the list while the question is up.
    const uint32_t id1 = e->id1;
    const uint32_t id2 = e->id2;
    // The confirmation names the selected row's list text, trimmed by trimConnName.
    const std::string name = trimConnName(zListBoxUnsorted(this, IDC_CM_LIST).text(
        static_cast<int>(selectedRow_)));
    const std::string question =
        formatText(loadString(IDS_END_CONNECTION_CONFIRM), name.c_str());
    // MB_DEFBUTTON2 makes No the default, so pressing Enter does not end the connection.
    const int answer = zMessage::show(hwnd(), question, loadStringCopy(IDS_MAIN_TITLE),
                                      MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    // A timer refresh that failed while the question was up has closed the
    // dialog: nothing is ended behind the user's back.
    if (answer != IDYES || closing()) return;

    uint16_t status;
    {
        BusyCursor busy;
        const SQLDisconnectBlock block = makeSqlDisconnectBlock(id1, id2);
        // The block is built from the ids saved before the question, not from the current entry.
        status = set5301(handle_, host_.engineState().engineKind, block.bytes);
    }
    // On failure the status is reported and the list is left as it was.
    if (status != status::kOk) {
        host_.reportStatus(status);
        return;
    }
    // Take the ended connection's row out without asking the engine again.
    for (size_t r = 0; r < rows_.size(); ++r) {
        const SQLConnEntry& c = entries_[rows_[r]];
        if (c.id1 != id1 || c.id2 != id2) continue;
        selectedRow_ = r;
        removeSelectedRow();
        return;
    }
}

void TSQLConnMgrDlg::removeSelectedRow()
{
    // count_ never goes below zero.
    if (count_ > 0) --count_;
    // Removing the last row goes to the empty state instead of deleting it.
    if (count_ == 0 || rows_.size() <= 1) {
        showEmptyState();
        return;
    }
    zListBoxUnsorted list(this, IDC_CM_LIST);
    // The list item and its rows_ element are deleted at the same position so the two stay
    // aligned. entries_ is not touched, so the indexes left in rows_ stay valid.
    list.deleteItem(static_cast<int>(selectedRow_));
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(selectedRow_));
    // After a removal the first row is selected and shown.
    selectedRow_ = 0;
    shownEntryIndex_ = rows_[0];
    showDetails();
}
