// Ctrl+C in the monitor's list boxes against the demo scenario: the
// clipboard gets the list's label with the selected row, then one
// "label<TAB>value" line per detail field shown; nothing without a
// selection, and nothing lost when another program holds the clipboard.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/monitor_fixture.h"

using zapp::testing::controlText;
using zapp::testing::listItems;
using zapp::testing::selectListItem;

namespace {

// The demo with its figures held still, so that the controls read after a
// copy still show what was copied.
std::string demoScenario()
{
    // Reads the file's bytes unchanged; if the file cannot be opened the result is an empty
    // string, which SelectedRowWithItsDetailFields asserts against before any case runs.
    std::ifstream in("scenarios/demo.json", std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    std::string text = s.str();
    // Only the first match of this exact spelling (one space after the colon) is replaced; any
    // other spelling leaves the scenario as read.
    const std::string moving = "\"realTime\": true";
    const size_t at = text.find(moving);
    if (at != std::string::npos) text.replace(at, moving.size(), "\"realTime\": false");
    return text;
}

// Splits on CRLF only, so "a\r\nb" gives two lines and "a\r\nb\r\n" gives three, the last one
// empty; line counts asserted in the tests depend on this.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t from = 0;
    for (;;) {
        const size_t at = text.find("\r\n", from);
        // When no separator is left, npos as the length takes the rest of the text; otherwise the
        // length is the distance from the start of the line to the CRLF.
        lines.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return lines;
        from = at + 2;
    }
}

// Leaves a known CF_TEXT value, terminator included, so a copy that writes nothing can be told
// apart from one that writes something.
void putOnClipboard(const std::string& text)
{
    // A failed ASSERT here returns only from this helper, not from the calling test.
    ASSERT_TRUE(OpenClipboard(nullptr));
    // Emptying while this thread holds the clipboard open drops every format left by earlier
    // copies, so a later read sees only what follows.
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    // Once SetClipboardData succeeds the system owns the block, which is why it is not freed here.
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

// Records each format's presence apart from its text, so a missing format can be told apart from
// an empty one.
struct Clip {
    bool ansi = false, wide = false;
    std::string text;      // CF_TEXT
    std::string wideText;  // CF_UNICODETEXT, converted back to the code page
};

// Returns an all-false Clip when the clipboard cannot be opened, for example while a
// ClipboardHolder thread has it.
Clip readClipboard()
{
    Clip c;
    if (!OpenClipboard(nullptr)) return c;
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        c.ansi = true;
        c.text = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        c.wide = true;
        const wchar_t* w = static_cast<const wchar_t*>(GlobalLock(h));
        char buf[8192] = {};
        // The wide text is turned back into the ANSI code page in a zeroed buffer, so it can be
        // compared byte for byte with CF_TEXT; one byte is kept back for the terminator.
        WideCharToMultiByte(CP_ACP, 0, w, -1, buf, sizeof buf - 1, nullptr, nullptr);
        c.wideText = buf;
        GlobalUnlock(h);
    }
    CloseClipboard();
    return c;
}

// Holds the clipboard open from another thread, as another program would.
class ClipboardHolder {
public:
    // Both events are manual-reset and start unsignalled; the constructor waits up to 5 s for the
    // thread to report, so held has been written before the test reads it unless that wait times
    // out.
    ClipboardHolder()
    {
        opened_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        release_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        thread_ = CreateThread(nullptr, 0, run, this, 0, nullptr);
        WaitForSingleObject(opened_, 5000);
    }
    // Signals the thread to close the clipboard and waits for it before closing the handles,
    // because the thread still reads the events through its pointer to this object.
    ~ClipboardHolder()
    {
        SetEvent(release_);
        WaitForSingleObject(thread_, 5000);
        CloseHandle(thread_);
        CloseHandle(opened_);
        CloseHandle(release_);
    }
    // Written by the worker thread before it signals opened_, and read by the test only after the
    // constructor's wait.
    bool held = false;

private:
    // The clipboard belongs to whichever thread opened it, so it is closed on this same thread
    // once release_ is signalled, or after 10 s without that signal.
    static DWORD WINAPI run(void* p)
    {
        auto* self = static_cast<ClipboardHolder*>(p);
        self->held = OpenClipboard(nullptr) != FALSE;
        SetEvent(self->opened_);
        WaitForSingleObject(self->release_, 10000);
        if (self->held) CloseClipboard();
        return 0;
    }
    HANDLE opened_ = nullptr, release_ = nullptr, thread_ = nullptr;
};

// One list to check: the dialog kind that shows it, the list control, the label expected at the
// head of the copy, and the ordered label/control pairs expected on the following lines.
struct CopyCase {
    MonitorKind kind;
    int list;
    const char* listLabel;
    std::vector<std::pair<const char*, int>> fields; // label and value control
};

const std::vector<CopyCase>& copyCases()
{
    // Field order must match the order of lines in the copy; an empty field list means the copy is
    // expected to be the heading line alone.
    static const std::vector<CopyCase> cases = {
        {MonitorKind::ActiveFiles, IDC_AF_FILE_LIST, "Open files",
         {{"Value", IDC_AF_FILE_VALUE16}, {"Flag A", IDC_AF_FILE_FLAG22},
          {"Flag B", IDC_AF_FILE_FLAG19}, {"Flag C", IDC_AF_FILE_FLAG20}}},
        {MonitorKind::ActiveFiles, IDC_AF_HANDLE_LIST, "Handles",
         {{"Figure", IDC_AF_HANDLE_VALUE32}, {"Client", IDC_AF_HANDLE_CLIENT_WORD},
          {"Client state", IDC_AF_HANDLE_HOLDER_STATE}, {"Client detail", IDC_AF_HANDLE_HOLDER_TEXT},
          {"Open mode", IDC_AF_HANDLE_OPEN_MODE}, {"Lock type", IDC_AF_HANDLE_LOCK_TYPE},
          {"State", IDC_AF_HANDLE_STATE}, {"Code", IDC_AF_HANDLE_CODE}}},
        {MonitorKind::ActiveUsers, IDC_AU_CLIENT_LIST, "Clients",
         {{"Client detail", IDC_AU_CLIENT_INFO_TEXT}, {"Client", IDC_AU_CLIENT_ID_WORD},
          {"Client state", IDC_AU_CLIENT_STATE}, {"Figure 1", IDC_AU_CLIENT_VALUE28},
          {"Figure 2", IDC_AU_CLIENT_VALUE32}, {"Figure 3", IDC_AU_CLIENT_VALUE36},
          {"Figure 4", IDC_AU_CLIENT_VALUE40}, {"Figure 5", IDC_AU_CLIENT_VALUE44},
          {"Figure 6", IDC_AU_CLIENT_VALUE48}, {"Figure 7", IDC_AU_CLIENT_VALUE52},
          {"Figure 8", IDC_AU_CLIENT_VALUE60}, {"Code", IDC_AU_CLIENT_CODE}}},
        {MonitorKind::ActiveUsers, IDC_AU_HANDLE_LIST, "Handles",
         {{"Open mode", IDC_AU_HANDLE_OPEN_MODE}, {"Lock type", IDC_AU_HANDLE_LOCK_TYPE},
          {"State", IDC_AU_HANDLE_STATE}, {"Code", IDC_AU_HANDLE_CODE}}},
        {MonitorKind::SqlSessions, IDC_SS_SESSION_LIST, "Sessions",
         {{"Started", IDC_SS_TIME}, {"Kind", IDC_SS_KIND}, {"Path", IDC_SS_TEXT1},
          {"User", IDC_SS_TEXT2}, {"Setting A", IDC_SS_FLAG_A}, {"Setting B", IDC_SS_FLAG_B},
          {"Setting C", IDC_SS_FLAG_C}, {"State", IDC_SS_STATE}, {"Last call", IDC_SS_LAST_CALL},
          {"Calls", IDC_SS_COUNTER}, {"Address", IDC_SS_ADDRESS}, {"Cursors", IDC_SS_CURSOR_COUNT}}},
        {MonitorKind::SqlSessions, IDC_SS_FILTER_LIST0, "Local sessions by user", {}},
        {MonitorKind::SqlSessions, IDC_SS_CURSOR_LIST, "Cursors",
         {{"Option 1", IDC_SS_CURSOR_FLAG2}, {"Option 2", IDC_SS_CURSOR_FLAG3},
          {"Names", IDC_SS_NAME_COUNT}}},
        {MonitorKind::SqlSessions, IDC_SS_NAME_LIST, "Names", {}},
        {MonitorKind::SqlConnMgr, IDC_CM_LIST, "Connections",
         {{"User", IDC_CM_TEXT0}, {"Computer", IDC_CM_TEXT65}, {"Database", IDC_CM_TEXT98},
          {"Application", IDC_CM_TEXT354}, {"State", IDC_CM_STATE}, {"Statements", IDC_CM_NUMBER464},
          {"Process ID", IDC_CM_NUMBER468}}},
    };
    return cases;
}

class ListCopy : public MonitorFixture {
protected:
    // The copy key with the focus in a list box, through the message loop.
    void pressCopy(HWND list, UINT vk = 'C')
    {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        SetFocus(list);
        // Posted rather than sent so the key goes through the message loop; an lParam of 1 is a
        // repeat count of one.
        PostMessageA(list, WM_KEYDOWN, vk, 1);
        zapp::testing::pumpPending();
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
    }
};

} // namespace

// Each case starts the monitor afresh from the demo, selects the last row of its list, copies, and
// compares every clipboard line with what the dialog shows.
TEST_F(ListCopy, SelectedRowWithItsDetailFields)
{
    const std::string demo = demoScenario();
    ASSERT_FALSE(demo.empty()) << "scenarios/demo.json beside the test program";
    for (const CopyCase& c : copyCases()) {
        const std::string what = "list " + std::to_string(c.list) + " (" + c.listLabel + ")";
        start(demo);
        TMonitorDlg* dlg = openKind(c.kind);
        ASSERT_NE(dlg, nullptr) << what;
        const HWND h = dlg->hwnd();
        const auto rows = listItems(h, c.list);
        ASSERT_FALSE(rows.empty()) << what << ": the demo fills it";
        // The last row is chosen, e.g. index 4 when the demo gives 5 rows.
        const int row = static_cast<int>(rows.size()) - 1;
        ASSERT_TRUE(selectListItem(h, c.list, row)) << what;
        // The selection may rebuild the list (the filter lists do).
        const auto shown = listItems(h, c.list);
        const int selected = zapp::testing::listSelection(h, c.list);
        ASSERT_GE(selected, 0) << what;
        // A copy that writes nothing leaves "before", which then fails the line count below.
        putOnClipboard("before");
        pressCopy(GetDlgItem(h, c.list));

        const Clip clip = readClipboard();
        ASSERT_TRUE(clip.ansi && clip.wide) << what << ": CF_TEXT and CF_UNICODETEXT";
        EXPECT_EQ(clip.wideText, clip.text) << what << ": both formats hold the same text";
        const auto lines = splitLines(clip.text);
        // One heading line plus one per field, e.g. 4 fields for "Open files" give 5 lines; a
        // trailing CRLF would add an empty line and fail here.
        ASSERT_EQ(lines.size(), c.fields.size() + 1) << what << ":\n" << clip.text;
        EXPECT_EQ(lines[0], std::string(c.listLabel) + "\t" + shown[selected]) << what;
        for (size_t i = 0; i < c.fields.size(); ++i) {
            // Expected values are read from the controls after the copy; with realTime off they
            // are meant to be the same as when the copy was made.
            const std::string value = controlText(h, c.fields[i].second);
            EXPECT_EQ(lines[i + 1], std::string(c.fields[i].first) + "\t" + value)
                << what << ", field " << i;
        }
        stop();
    }
}

// Ctrl+Insert must act like Ctrl+C; only the heading line of the first connection is checked.
TEST_F(ListCopy, CtrlInsertCopiesToo)
{
    start(demoScenario());
    TMonitorDlg* dlg = openKind(MonitorKind::SqlConnMgr);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(selectListItem(dlg->hwnd(), IDC_CM_LIST, 0));
    putOnClipboard("before");
    pressCopy(GetDlgItem(dlg->hwnd(), IDC_CM_LIST), VK_INSERT);
    const std::string first = splitLines(readClipboard().text)[0];
    EXPECT_EQ(first, "Connections\t" + listItems(dlg->hwnd(), IDC_CM_LIST)[0]) << "Ctrl+Insert";
}

// A selection index of -1 clears the selection, and the copy must then leave the clipboard
// untouched and show no message box.
TEST_F(ListCopy, NoSelectionLeavesTheClipboard)
{
    start(demoScenario());
    for (MonitorKind kind : {MonitorKind::ActiveFiles, MonitorKind::SqlSessions}) {
        TMonitorDlg* dlg = openKind(kind);
        ASSERT_NE(dlg, nullptr);
        const int list = kind == MonitorKind::ActiveFiles ? IDC_AF_FILE_LIST : IDC_SS_NAME_LIST;
        SendDlgItemMessageA(dlg->hwnd(), list, LB_SETCURSEL, static_cast<WPARAM>(-1), 0);
        putOnClipboard("before");
        pressCopy(GetDlgItem(dlg->hwnd(), list));
        EXPECT_EQ(readClipboard().text, "before") << "list " << list << " without a selection";
    }
    // The fixture records every message box, so an empty list here means neither empty copy raised
    // one.
    EXPECT_TRUE(seams.boxes.empty()) << "no message for an empty copy";
}

// A copy while another thread holds the clipboard must keep the dialog, change nothing on the
// clipboard and show no box; once released, the next copy must work.
TEST_F(ListCopy, HeldClipboardLosesNothing)
{
    start(demoScenario());
    TMonitorDlg* dlg = openKind(MonitorKind::ActiveUsers);
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(selectListItem(dlg->hwnd(), IDC_AU_CLIENT_LIST, 0));
    putOnClipboard("before");
    {
        // The holder lives only for this block; its destructor releases the clipboard before the
        // checks that follow.
        ClipboardHolder other;
        ASSERT_TRUE(other.held) << "the other thread opened the clipboard";
        pressCopy(GetDlgItem(dlg->hwnd(), IDC_AU_CLIENT_LIST));
        EXPECT_TRUE(main->dialog(MonitorKind::ActiveUsers) != nullptr) << "the dialog stays";
    }
    EXPECT_EQ(readClipboard().text, "before") << "the old contents stay";
    EXPECT_TRUE(seams.boxes.empty());
    // Free again: the next copy works.
    pressCopy(GetDlgItem(dlg->hwnd(), IDC_AU_CLIENT_LIST));
    EXPECT_EQ(splitLines(readClipboard().text)[0],
              "Clients\t" + listItems(dlg->hwnd(), IDC_AU_CLIENT_LIST)[0]);
}
