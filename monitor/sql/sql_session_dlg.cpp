/*
 * Lists the SQL engine's sessions, optionally filtered by a value of one of two kinds, with the
 * selected session's details, its cursors and the selected cursor's names. Refresh sizes and
 * fetches the session list, refills both filter lists, applies the filter check box and calls
 * RebuildSessionList. RebuildSessionList builds index_, keeps the previously selected row and
 * calls ShowSelectedSession. ShowSelectedSession fetches the session's details by key and shows
 * its first cursor through showCursorAt. Every engine request goes through fetch, which grows the
 * reply buffer and retries. reportMissingSession_ silences kSessionUnknown while a refresh
 * rebuilds the list.
 */
#include "sql/sql_session_dlg.h"

#include <initializer_list>

#include "engine/core/statuses.h"
#include "engine/utils_binding.h"
#include "shell/core/text_format.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"

using namespace sqlsession;

namespace {

// Statics and check boxes drawn on the button face.
const int kFaceControls[] = {
    IDC_SS_COUNT,       IDC_SS_TIME,        IDC_SS_KIND,         IDC_SS_TEXT1,
    IDC_SS_TEXT2,       IDC_SS_FLAG_A,      IDC_SS_FLAG_B,       IDC_SS_FLAG_C,
    IDC_SS_LAST_CALL,   IDC_SS_COUNTER,     IDC_SS_STATE,        IDC_SS_ADDRESS,
    IDC_SS_CURSOR_COUNT, IDC_SS_CURSOR_FLAG2, IDC_SS_CURSOR_FLAG3, IDC_SS_NAME_COUNT,
    IDC_SS_FILTER_LABEL0, IDC_SS_FILTER_LABEL1, IDC_SS_FILTER,     IDC_SS_SESSION_GROUP,
    IDC_SS_CURSOR_GROUP,
};

// The session panel's statics (the cursor panel has its own).
const int kSessionStatics[] = {
    IDC_SS_TIME,    IDC_SS_KIND,    IDC_SS_TEXT2,   IDC_SS_TEXT1,  IDC_SS_CURSOR_COUNT,
    IDC_SS_LAST_CALL, IDC_SS_COUNTER, IDC_SS_STATE, IDC_SS_ADDRESS, IDC_SS_FLAG_A,
    IDC_SS_FLAG_C,  IDC_SS_FLAG_B,
};

// A value shown through a table of string ids; anything else is unknown.
std::string chosen(unsigned value, std::initializer_list<int> ids)
{
    // The value is a position in the id list. For example, value 1 with {A, B} loads B, and value
    // 2 loads the unknown string.
    unsigned i = 0;
    for (int id : ids) {
        if (value == i++) return loadStringCopy(id);
    }
    return loadStringCopy(IDS_UNKNOWN_VALUE);
}

std::string formatted(int id, const std::string& text)
{
    // Loads the format string and inserts the text into it.
    return formatText(loadString(id), text.c_str());
}

// The hourglass for the duration of an engine call.
struct BusyCursor {
    // The destructor restores the arrow on every exit from the scope.
    BusyCursor() { zCursor::hourglass(); }
    ~BusyCursor() { zCursor::arrow(); }
};

} // namespace

TSQLSessionDlg::TSQLSessionDlg(MonitorHost& host) : TMonitorDlg(host, MonitorKind::SqlSessions)
{
    // Frame: template, caption, background, automatic-refresh check box.
    if (!createFrame()) {
        closeDialog();
        return;
    }
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    for (int id : kFaceControls) setControlBackground(id, face);
    zListBoxUnsorted(this, IDC_SS_SESSION_LIST).setHorizontalExtent(500);
    // The filter list of kind 1 gets twice the session list's 500 of scrollable width.
    zListBoxUnsorted(this, IDC_SS_FILTER_LIST1).setHorizontalExtent(1000);

    zCheckBox filter(this, IDC_SS_FILTER);
    // The check box starts from the host's shared flag, and filterEnabled_ is read back from the
    // box.
    filter.check(host_.sessionFilterFlag() != 0);
    filterEnabled_ = filter.checked();
    filterKind_ = 0;
    filterValue_.clear();
    reportMissingSession_ = true;
    sessionCount_ = 0;

    Refresh();
}

void TSQLSessionDlg::Refresh()
{
    // 1. The connection of the moment.
    connectionHandle_ = host_.connection();

    // 2-3. The list; a failure closes the dialog.
    if (FetchSessionList() != 0) {
        failAndClose();
        return;
    }

    // 4. No session.
    if (sessionCount_ == 0) {
        showNoSession();
        return;
    }

    // 5. The filter lists.
    fillFilterLists();

    // 6. The filter check box, then the list; 265 stays silent meanwhile.
    applyFilterCheck();
    // The kept session may have ended since the list was fetched. While the list is rebuilt, its
    // detail fetch stays silent; RebuildSessionList sets the flag back to true.
    reportMissingSession_ = false;
    RebuildSessionList();
}

uint16_t TSQLSessionDlg::FetchSessionList()
{
    // Reset first, so a failed or empty fetch leaves no session from the previous refresh.
    sessions_ = SessionList();
    sessionCount_ = 0;
    listReply_.clear();

    // Resource 3 peak sizes the list.
    uint8_t usage[kUsageRecordSize] = {};
    uint16_t status;
    {
        BusyCursor busy;
        status = DBUGetInfo(connectionHandle_, host_.engineState().sqlEngineId, kRequestUsage, 0,
                            nullptr, kUsageRecordSize, usage);
    }
    if (status == status::kOk) {
        // A peak of zero returns success with sessionCount_ still 0, and Refresh then shows the
        // no-session state without requesting the list.
        const uint16_t peak = usageSessionPeak(usage, sizeof usage);
        if (peak == 0) return status::kOk;
        const FetchResult r =
            fetch(kRequestSessionList, nullptr, 0, listFirstSize(peak), listReply_);
        status = r.status;
        // A fetch that produced its own message shows it and returns without reporting the status
        // as well.
        if (r.message != FetchMessage::None) {
            showFetchMessage(r);
            return status;
        }
    }
    // This branch catches a missing component from either the usage request or the list request.
    if (status == status::kComponentMissing) {
        host_.messagePaused(loadStringCopy(IDS_SQL_ENGINE_MISSING));
        return status;
    }
    if (status != status::kOk) {
        host_.reportStatus(status);
        return status;
    }
    // The reply is decoded only after every request has succeeded.
    sessions_ = decodeSessionList(listReply_.data.get(), listReply_.size);
    sessionCount_ = static_cast<uint16_t>(sessions_.entries.size());
    return status::kOk;
}

FetchResult TSQLSessionDlg::fetch(uint16_t code, const void* key, uint32_t keyLength,
                                  uint32_t firstSize, Reply& reply)
{
    const int32_t handle = connectionHandle_;
    const uint16_t selector = host_.engineState().sqlEngineId;
    // The hourglass stays up across every retry of fetchGrowAndRetry.
    BusyCursor busy;
    return fetchGrowAndRetry(
        [&](uint32_t cap, void* out) {
            // Each attempt passes the current capacity and buffer, together with the request code
            // and key.
            return DBUGetInfo(handle, selector, code, keyLength, key, cap, out);
        },
        firstSize, reply);
}

void TSQLSessionDlg::showFetchMessage(const FetchResult& r)
{
    switch (r.message) {
    case FetchMessage::OutOfMemory:
        host_.messagePaused(loadStringCopy(IDS_OUT_OF_MEMORY));
        break;
    case FetchMessage::NeededTooLarge:
        host_.messagePaused(formatText(loadString(IDS_NEEDED_SIZE_TOO_LARGE),
                                       static_cast<unsigned long>(r.number)));
        break;
    case FetchMessage::StillTooSmall:
        host_.messagePaused(formatText(loadString(IDS_BUFFER_STILL_TOO_SMALL),
                                       static_cast<unsigned long>(r.number)));
        break;
    case FetchMessage::None:
        break;
    }
}

void TSQLSessionDlg::showNoSession()
{
    // Clearing index_ makes OnListNotify reject any stale session row.
    index_.clear();
    zListBoxUnsorted(this, IDC_SS_SESSION_LIST).clear();
    zListBoxUnsorted(this, IDC_SS_FILTER_LIST0).clear();
    zListBoxUnsorted(this, IDC_SS_FILTER_LIST1).clear();
    clearSessionPanel();
    setItemText(IDC_SS_COUNT, "0");
    // The filter check and End Session stay disabled until a refresh finds sessions;
    // applyFilterCheck enables the check again.
    enableItem(IDC_SS_FILTER, false);
    enableItem(IDC_SS_END_SESSION, false);
}

std::string TSQLSessionDlg::selectedRowText(int listId) const
{
    // The list wrapper takes a non-const dialog.
    zListBoxUnsorted list(const_cast<TSQLSessionDlg*>(this), listId);
    return list.text(list.selection());
}

void TSQLSessionDlg::fillFilterLists()
{
    const int activeId = filterKind_ == 0 ? IDC_SS_FILTER_LIST0 : IDC_SS_FILTER_LIST1;
    const int otherId = filterKind_ == 0 ? IDC_SS_FILTER_LIST1 : IDC_SS_FILTER_LIST0;
    // The active list's selected text is saved before the list is cleared, so it can be selected
    // again.
    savedFilterRow_ = selectedRowText(activeId);

    const FilterValues values = filterValues(sessions_.entries);
    zListBoxUnsorted list0(this, IDC_SS_FILTER_LIST0), list1(this, IDC_SS_FILTER_LIST1);
    list0.clear();
    list1.clear();
    for (const std::string& v : values.kind0) list0.add(v);
    for (const std::string& v : values.kind1) list1.add(v);

    const std::vector<std::string>& rows = filterKind_ == 0 ? values.kind0 : values.kind1;
    zListBoxUnsorted(this, activeId)
        .setSelection(rows.empty() ? -1 : static_cast<int>(findRowNoCase(rows, savedFilterRow_)));
    zListBoxUnsorted(this, otherId).setSelection(-1);
}

void TSQLSessionDlg::applyFilterCheck()
{
    const bool on = zCheckBox(this, IDC_SS_FILTER).checked();
    // The state is written back to the host's flag as 1 or 0.
    host_.sessionFilterFlag() = on ? 1 : 0;
    filterEnabled_ = on;
    for (int id : {IDC_SS_FILTER_LIST0, IDC_SS_FILTER_LIST1, IDC_SS_FILTER_LABEL0,
                   IDC_SS_FILTER_LABEL1})
        enableItem(id, on);
    // The check box is enabled again after showNoSession disabled it.
    enableItem(IDC_SS_FILTER, true);
}

void TSQLSessionDlg::RebuildSessionList()
{
    // 1. The filter value.
    const int activeId = filterKind_ == 0 ? IDC_SS_FILTER_LIST0 : IDC_SS_FILTER_LIST1;
    // The active filter list's selected row becomes the filter value.
    filterValue_ = selectedRowText(activeId);

    // 2. The row to keep.
    savedSessionRow_ = selectedRowText(IDC_SS_SESSION_LIST);

    // 3-4. The display index, shown entries first in name order.
    index_ = buildDisplayIndex(sessions_.entries, filterEnabled_, filterKind_, filterValue_);
    // Only the first shownCount entries of index_ are listed; the rest stay in index_ without a
    // row.
    const size_t shown = shownCount(index_);

    // 5. One row per shown entry.
    zListBoxUnsorted list(this, IDC_SS_SESSION_LIST);
    std::vector<std::string> rows;
    rows.reserve(shown);
    list.setRedraw(false);
    list.clear();
    for (size_t i = 0; i < shown; ++i) {
        // The row texts are collected so the saved row can be searched among them.
        rows.push_back(rowText(index_[i].name));
        list.add(rows.back());
    }
    list.setRedraw(true);
    setItemNumber(IDC_SS_COUNT, static_cast<unsigned long>(shown));
    enableItem(IDC_SS_END_SESSION, shown > 0);

    // Nothing shown: no details of a session that is not listed.
    if (shown == 0) {
        clearSessionPanel();
        // This early return also restores reporting, as the normal end does.
        reportMissingSession_ = true;
        return;
    }

    // 6. The kept row and its session.
    keptRow_ = static_cast<uint16_t>(findRowNoCase(rows, savedSessionRow_));
    list.setSelection(keptRow_);
    // recordIndex turns the display row into an index into sessions_.entries.
    currentRecord_ = static_cast<uint16_t>(index_[keptRow_].recordIndex);

    // 7. Its details and cursors.
    ShowSelectedSession();
    // Reporting is restored for selections the user makes later.
    reportMissingSession_ = true;
}

void TSQLSessionDlg::ShowSelectedSession()
{
    // 1. The current session entry.
    if (currentRecord_ >= sessions_.entries.size()) return;
    const SessionEntry& s = sessions_.entries[currentRecord_];

    // 2. Its details.
    const FetchResult r =
        fetch(kRequestSessionDetail, s.key.data(), kSessionKeySize, kDetailFirstSize, detailReply_);
    if (r.status != status::kOk) {
        detailFailed(r, false);
        return;
    }
    detail_ = decodeSessionDetail(detailReply_.data.get(), detailReply_.size);
    // The session key is kept for makeCursorKey, which needs it for every cursor fetched later.
    detailSession_ = s.key;
    cursorCount_ = static_cast<uint16_t>(detail_.cursors.size());

    // 3. The session panel.
    cursorRow_ = 0;
    setItemText(IDC_SS_TIME, sessionTimeText(s.time));
    setItemText(IDC_SS_FLAG_A, chosen(s.flagA, {IDS_SESSION_FLAGA_0, IDS_SESSION_FLAGA_1}));
    setItemText(IDC_SS_FLAG_C, chosen(s.flagC, {IDS_SESSION_FLAGC_0, IDS_SESSION_FLAGC_1}));
    setItemText(IDC_SS_FLAG_B, chosen(s.flagB, {IDS_FALSE_WORD, IDS_TRUE_WORD}));
    setItemText(IDC_SS_KIND, chosen(s.kind, {IDS_SESSION_KIND_0, IDS_SESSION_KIND_1}));
    setItemText(IDC_SS_TEXT1, s.firstText);
    setItemText(IDC_SS_TEXT2, s.secondText);
    setItemNumber(IDC_SS_CURSOR_COUNT, cursorCount_);
    const char* call = lastCallName(detail_.callGroup, detail_.callIndex);
    // A call group and index that lastCallName does not know show the unknown string.
    setItemText(IDC_SS_LAST_CALL, call ? std::string(call) : loadStringCopy(IDS_UNKNOWN_VALUE));
    setItemNumber(IDC_SS_COUNTER, detail_.counter);
    setItemText(IDC_SS_STATE, chosen(detail_.state, {IDS_SESSION_STATE_0, IDS_SESSION_STATE_1,
                                                     IDS_SESSION_STATE_2}));
    // The address is built from resource strings for its prefixes, marks and local wording.
    AddressTexts texts;
    texts.ipPrefix = loadStringCopy(IDS_ADDR_IP_PREFIX);
    texts.ipMark = loadStringCopy(IDS_ADDR_IP_MARK);
    texts.ipJoin = loadStringCopy(IDS_ADDR_IP_JOIN);
    texts.hexPrefix = loadStringCopy(IDS_ADDR_HEX_PREFIX);
    texts.localMark = loadStringCopy(IDS_ADDR_LOCAL_MARK);
    texts.localWord = loadStringCopy(IDS_LOCAL);
    setItemText(IDC_SS_ADDRESS, networkAddressText(detail_.network, detail_.node, texts));
    // literalAmpersands keeps an ampersand in the name from being shown as a mnemonic marker in
    // the caption.
    zGroupBox(this, IDC_SS_SESSION_GROUP).setText(literalAmpersands(formatted(IDS_SESSION_GROUP_FMT, s.name)));

    // 4. The cursors; the first one's details.
    zListBoxUnsorted cursors(this, IDC_SS_CURSOR_LIST);
    cursors.clear();
    // With no cursors the list is disabled and the cursor panel blanked.
    if (cursorCount_ == 0) {
        enableItem(IDC_SS_CURSOR_LIST, false);
        clearCursorPanel();
    } else {
        for (uint16_t i = 0; i < cursorCount_; ++i) cursors.add(cursorRowText(i));
        enableItem(IDC_SS_CURSOR_LIST, true);
        // The first cursor is selected and its details fetched straight away.
        cursors.setSelection(0);
        showCursorAt(0);
    }

    // 5. The selections.
    zListBoxUnsorted(this, IDC_SS_SESSION_LIST).setSelection(keptRow_);
    cursors.setSelection(cursorRow_);
}

std::string TSQLSessionDlg::cursorRowText(uint16_t row) const
{
    // A row beyond the cursors gives empty text.
    if (row >= detail_.cursors.size()) return std::string();
    const std::string& name = detail_.cursors[row].name;
    if (!name.empty()) return name;
    // An unnamed cursor is numbered from 1, so row 0 shows as cursor 1.
    return formatText(loadString(IDS_CURSOR_UNNAMED_FMT), static_cast<int>(row) + 1);
}

void TSQLSessionDlg::showCursorAt(uint16_t row)
{
    if (row >= detail_.cursors.size()) return;
    cursorRow_ = row;
    CursorKey key;
    // The key is built from detailSession_ and the cursor's block.
    if (!makeCursorKey(detailSession_, detail_.cursors[row], key)) {
        // A block that does not fit the key names no cursor the engine knows.
        clearCursorPanel();
        return;
    }
    const FetchResult r =
        fetch(kRequestCursorDetail, key.data(), kCursorKeySize, kCursorFirstSize, cursorReply_);
    if (r.status != status::kOk) {
        detailFailed(r, true);
        return;
    }
    cursorDetail_ = decodeCursorDetail(cursorReply_.data.get(), cursorReply_.size);
    nameCount_ = static_cast<uint16_t>(cursorDetail_.names.size());
    showCursorDetail();
}

void TSQLSessionDlg::showCursorDetail()
{
    // Value 0 shows as false and 1 as true; anything else is unknown.
    setItemText(IDC_SS_CURSOR_FLAG2, chosen(cursorDetail_.flag2, {IDS_FALSE_WORD, IDS_TRUE_WORD}));
    // For flag3, 0 has its own string, 1 shows as true and 2 as false.
    setItemText(IDC_SS_CURSOR_FLAG3, chosen(cursorDetail_.flag3, {IDS_CURSOR_FLAG3_0,
                                                                  IDS_TRUE_WORD, IDS_FALSE_WORD}));
    setItemNumber(IDC_SS_NAME_COUNT, nameCount_);
    zListBoxUnsorted names(this, IDC_SS_NAME_LIST);
    names.setRedraw(false);
    names.clear();
    for (const std::string& n : cursorDetail_.names) names.add(n);
    names.setRedraw(true);
    // The cursor group caption carries the cursor's row text, with ampersands kept literal.
    zGroupBox(this, IDC_SS_CURSOR_GROUP)
        .setText(literalAmpersands(formatted(IDS_CURSOR_GROUP_FMT, cursorRowText(cursorRow_))));
}

void TSQLSessionDlg::detailFailed(const FetchResult& r, bool cursor)
{
    switch (r.status) {
    case status::kSessionUnknown:
        // The session is named by the session list's selected row text, and the message is shown
        // only when reporting is on.
        if (reportMissingSession_)
            host_.messagePaused(formatted(IDS_SESSION_MISSING, selectedRowText(IDC_SS_SESSION_LIST)));
        return;
    case status::kComponentMissing:
        host_.messagePaused(loadStringCopy(IDS_SQL_ENGINE_MISSING));
        return;
    case status::kOutOfMemory:
        // Our own allocation failure has its message; the engine's own 4034
        // is reported like any other status.
        if (r.message == FetchMessage::OutOfMemory)
            showFetchMessage(r);
        else
            host_.reportStatus(r.status);
        return;
    // For a reply too large or unavailable details, the message is shown and only the failing
    // panel is blanked. Its group caption keeps the session or cursor name.
    case status::kBufferTooSmall:
    case status::kDetailsUnavailable:
        showFetchMessage(r);
        if (cursor) {
            // The cursor name comes from detail_, which clearCursorPanel leaves untouched.
            const std::string name = cursorRowText(cursorRow_);
            clearCursorPanel();
            zGroupBox(this, IDC_SS_CURSOR_GROUP).setText(literalAmpersands(formatted(IDS_CURSOR_GROUP_FMT, name)));
        } else {
            clearSessionPanel();
            zGroupBox(this, IDC_SS_SESSION_GROUP)
                .setText(literalAmpersands(formatted(IDS_SESSION_GROUP_FMT, selectedRowText(IDC_SS_SESSION_LIST))));
        }
        return;
    default:
        host_.reportStatus(r.status);
        return;
    }
}

void TSQLSessionDlg::clearSessionPanel()
{
    zGroupBox(this, IDC_SS_SESSION_GROUP).setText(formatted(IDS_SESSION_GROUP_FMT, ""));
    for (int id : kSessionStatics) setItemText(id, "");
    // Blanking a session also blanks its cursors.
    clearCursorPanel();
}

void TSQLSessionDlg::clearCursorPanel()
{
    zListBoxUnsorted(this, IDC_SS_CURSOR_LIST).clear();
    zListBoxUnsorted(this, IDC_SS_NAME_LIST).clear();
    for (int id : {IDC_SS_CURSOR_FLAG2, IDC_SS_CURSOR_FLAG3, IDC_SS_NAME_COUNT}) setItemText(id, "");
    zGroupBox(this, IDC_SS_CURSOR_GROUP).setText(formatted(IDS_CURSOR_GROUP_FMT, ""));
}

void TSQLSessionDlg::EndSelectedSession()
{
    zListBoxUnsorted list(this, IDC_SS_SESSION_LIST);
    // A kept row outside the list, or a stale record index, ends nothing.
    if (keptRow_ >= list.count() || currentRecord_ >= sessions_.entries.size()) return;

    // 1. The name of the kept row.
    const std::string name = trimTrailingBlanks(list.text(keptRow_));
    // The session asked about is the one ended, whatever a refresh does
    // while the question is up.
    const SessionKey key = sessions_.entries[currentRecord_].key;

    // 2. Ask.
    zMessage ask(this, formatted(IDS_END_CONNECTION_CONFIRM, name), loadStringCopy(IDS_MAIN_TITLE),
                 MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
    // A refresh that failed while the question was up has closed the dialog, and nothing is ended
    // then.
    if (ask.result() != IDYES || closing()) return;

    // 3. End it.
    uint16_t status;
    {
        BusyCursor busy;
        status = DBUSetInfo(connectionHandle_, host_.engineState().sqlEngineId,
                            kRequestEndSession, kSessionKeySize, key.data());
    }
    // On success the whole dialog is refreshed, so the ended session drops out of the list.
    if (status == status::kOk)
        Refresh();
    else
        host_.reportStatus(status);
}

bool TSQLSessionDlg::OnDialogCommand(int id, int, HWND)
{
    switch (id) {
    case IDC_SS_FILTER:
        // The filter is toggled on the sessions already fetched, without asking the engine again.
        applyFilterCheck();
        RebuildSessionList();
        return true;
    case IDC_SS_END_SESSION:
        EndSelectedSession();
        return true;
    default:
        return false;
    }
}

// The values under each list's group box(es), copied with its row.
const std::vector<ListCopyDetails>& TSQLSessionDlg::copyDetails() const
{
    // Built once and shared; each entry pairs a list with the controls copied along with its row.
    static const std::vector<ListCopyDetails> table = {
        {IDC_SS_SESSION_LIST,
         {IDC_SS_TIME, IDC_SS_KIND, IDC_SS_TEXT1, IDC_SS_TEXT2, IDC_SS_FLAG_A, IDC_SS_FLAG_B,
          IDC_SS_FLAG_C, IDC_SS_STATE, IDC_SS_LAST_CALL, IDC_SS_COUNTER, IDC_SS_ADDRESS,
          IDC_SS_CURSOR_COUNT}},
        {IDC_SS_CURSOR_LIST, {IDC_SS_CURSOR_FLAG2, IDC_SS_CURSOR_FLAG3, IDC_SS_NAME_COUNT}},
        // The filter lists and the names list have no detail fields.
    };
    return table;
}

bool TSQLSessionDlg::OnListNotify(int id, int notifyCode)
{
    if (notifyCode != LBN_SELCHANGE) return false;
    switch (id) {
    case IDC_SS_SESSION_LIST: {
        const int row = zListBoxUnsorted(this, id).selection();
        // The bound is index_.size(), not the shown count.
        if (row < 0 || static_cast<size_t>(row) >= index_.size()) return true;
        keptRow_ = static_cast<uint16_t>(row);
        currentRecord_ = static_cast<uint16_t>(index_[row].recordIndex);
        ShowSelectedSession();
        return true;
    }
    case IDC_SS_CURSOR_LIST: {
        const int row = zListBoxUnsorted(this, id).selection();
        // With no cursors, or with nothing selected, the details are left as they are.
        if (cursorCount_ == 0 || row < 0) return true;
        showCursorAt(static_cast<uint16_t>(row));
        return true;
    }
    case IDC_SS_FILTER_LIST0:
        // Choosing a value in either filter list makes that kind active and clears the other
        // list's selection before the rebuild.
        filterKind_ = 0;
        zListBoxUnsorted(this, IDC_SS_FILTER_LIST1).setSelection(-1);
        RebuildSessionList();
        return true;
    case IDC_SS_FILTER_LIST1:
        filterKind_ = 1;
        zListBoxUnsorted(this, IDC_SS_FILTER_LIST0).setSelection(-1);
        RebuildSessionList();
        return true;
    default:
        return false;
    }
}
