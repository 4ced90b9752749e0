// Keyboard use of every dialog of the monitor against the demo scenario: the
// Tab order of each dialog against its layout, controls Tab cannot reach,
// mnemonics without clashes and labels whose mnemonic leads somewhere, the
// focus when a dialog opens and when it is brought forward again, and
// Escape, Enter and Alt+letter driven through the program's own loop.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dialog_keys.h"
#include "monitor_ids.h"
#include "shell/main_window.h"
#include "shell/monitor_dialog.h"
#include "shell/wait_dlg.h"
#include "support/monitor_fixture.h"
#include "vigilkit_ids.h"
#include "zapp/testing.h"
#include "zapp/zapp.h"

using dialog_keys::focusedId;
using dialog_keys::walkTabOrder;
using zapp::testing::pumpUntil;

namespace {

std::string demoScenario()
{
    std::ifstream in("scenarios/demo.json", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string idList(const std::vector<int>& ids)
{
    std::string s;
    for (int id : ids) s += (s.empty() ? "" : " ") + std::to_string(id);
    return "[" + s + "]";
}

// Tab order (forward from the first stop and back again, both wrapping),
// reachability and mnemonics of a live dialog.
void checkKeys(HWND dlg, const std::string& name, const std::vector<int>& tabOrder)
{
    const dialog_keys::TabWalk forward = walkTabOrder(dlg);
    EXPECT_EQ(idList(forward.ids), idList(tabOrder)) << name << ": Tab order";
    EXPECT_EQ(forward.wrapped, !tabOrder.empty()) << name << ": Tab comes back to the first stop";
    std::vector<int> reversed;
    if (!tabOrder.empty()) {
        reversed.push_back(tabOrder.front());
        reversed.insert(reversed.end(), tabOrder.rbegin(), tabOrder.rend() - 1);
    }
    const dialog_keys::TabWalk backward = walkTabOrder(dlg, true);
    EXPECT_EQ(idList(backward.ids), idList(reversed)) << name << ": Shift+Tab order";
    EXPECT_EQ(idList(dialog_keys::unreachable(dlg)), "[]") << name << ": controls Tab never reaches";
    for (const std::string& clash : dialog_keys::mnemonicClashes(dlg))
        ADD_FAILURE() << name << ": mnemonic clash " << clash;
    for (const std::string& label : dialog_keys::labelsLeadingNowhere(dlg))
        ADD_FAILURE() << name << ": label " << label << " is not followed by a tab stop";
}

struct MonitorCase {
    MonitorKind kind;
    const char* name;
    std::vector<int> tabOrder;  // in the demo's state, right after opening
    int refreshId;              // the default button
};

const std::vector<MonitorCase>& monitorCases()
{
    static const std::vector<MonitorCase> cases = {
        {MonitorKind::ResourceUsage, "resource usage",
         {IDC_RU_AUTO_REFRESH, IDC_RU_REFRESH, IDC_RU_HELP, IDC_DLG_CLOSE}, IDC_RU_REFRESH},
        {MonitorKind::CommStatsRecord, "communications statistics (record)",
         {IDC_CS_AUTO_REFRESH, IDC_CS_RESET, IDC_CS_REFRESH, IDC_CS_HELP, IDC_DLG_CLOSE}, IDC_CS_REFRESH},
        {MonitorKind::ActiveFiles, "active files",
         {IDC_AF_FILE_LIST, IDC_AF_HANDLE_LIST, IDC_AF_AUTO_REFRESH, IDC_AF_REFRESH, IDC_AF_HELP,
          IDC_DLG_CLOSE},
         IDC_AF_REFRESH},
        {MonitorKind::ActiveUsers, "active users",
         {IDC_AU_CLIENT_LIST, IDC_AU_HANDLE_LIST, IDC_AU_AUTO_REFRESH, IDC_AU_DISCONNECT,
          IDC_AU_DISCONNECT_ALL, IDC_AU_REFRESH, IDC_AU_HELP, IDC_DLG_CLOSE},
         IDC_AU_REFRESH},
        {MonitorKind::SqlResUsage, "SQL resource usage",
         {IDC_SRU_AUTO_REFRESH, IDC_SRU_REFRESH, IDC_SRU_HELP, IDC_DLG_CLOSE}, IDC_SRU_REFRESH},
        {MonitorKind::SqlSessions, "SQL sessions",
         {IDC_SS_SESSION_LIST, IDC_SS_FILTER, IDC_SS_FILTER_LIST0, IDC_SS_FILTER_LIST1,
          IDC_SS_CURSOR_LIST, IDC_SS_NAME_LIST, IDC_SS_AUTO_REFRESH, IDC_SS_REFRESH,
          IDC_SS_END_SESSION, IDC_SS_HELP, IDC_DLG_CLOSE},
         IDC_SS_REFRESH},
        {MonitorKind::CommStatsSql, "communications statistics (SQL)",
         {IDC_CS_AUTO_REFRESH, IDC_CS_RESET, IDC_CS_REFRESH, IDC_CS_HELP, IDC_DLG_CLOSE}, IDC_CS_REFRESH},
        {MonitorKind::SqlConnMgr, "SQL connection manager",
         {IDC_CM_LIST, IDC_CM_AUTO_REFRESH, IDC_CM_DISCONNECT, IDC_CM_REFRESH, IDC_CM_HELP,
          IDC_DLG_CLOSE},
         IDC_CM_REFRESH},
    };
    return cases;
}

// A modal dialog run from a menu command: its Tab order and the control that
// has the focus when it comes up.
struct ModalCase {
    int command;
    int templateId;
    const char* name;
    std::vector<int> tabOrder;
    int firstFocus;
};

const std::vector<ModalCase>& modalCases()
{
    static const std::vector<ModalCase> cases = {
        {IDM_SETTINGS, IDD_SETTINGS, "settings",
         {IDC_SET_INTERVAL, IDC_SET_SAVE_SETTINGS, IDC_SET_RESTORE_LAYOUT, IDOK, IDCANCEL, IDC_SET_HELP},
         IDC_SET_INTERVAL},
        {IDM_CONNECT, IDD_CONNECT, "connect",
         {IDC_CONNECT_SERVER, IDC_CONNECT_USER, IDC_CONNECT_PASSWORD, IDC_CONNECT_CONNECT,
          IDC_CONNECT_CANCEL},
         IDC_CONNECT_SERVER},
        {IDM_ABOUT, IDD_ABOUT, "About", {IDOK}, IDOK},
    };
    return cases;
}

// Ends a modal dialog that a posted key failed to end, so that a broken key
// fails the test instead of hanging it.
zDialogFrame* g_guarded = nullptr;
UINT_PTR g_guardTimer = 0;
bool g_guardFired = false;
void CALLBACK guardTimer(HWND, UINT, UINT_PTR, DWORD)
{
    KillTimer(nullptr, g_guardTimer);
    g_guardTimer = 0;
    if (!g_guarded) return;
    g_guardFired = true;
    g_guarded->endModal(IDABORT);
}
void guard(zDialogFrame& d)
{
    g_guarded = &d;
    g_guardFired = false;
    g_guardTimer = SetTimer(nullptr, 0, 3000, guardTimer);
}
// After the dialog's loop: the guard is no longer needed.
void unguard()
{
    if (g_guardTimer) KillTimer(nullptr, g_guardTimer);
    g_guardTimer = 0;
    g_guarded = nullptr;
}

class Keyboard : public MonitorFixture {
protected:
    void SetUp() override { start(demoScenario()); }
};

}  // namespace

TEST_F(Keyboard, EveryMonitorDialogHasItsTabOrderAndNoMnemonicClash)
{
    for (const MonitorCase& c : monitorCases()) {
        TMonitorDlg* dlg = openKind(c.kind);
        ASSERT_NE(dlg, nullptr) << c.name << " did not open";
        zapp::testing::pumpPending();
        checkKeys(dlg->hwnd(), c.name, c.tabOrder);
        EXPECT_EQ(focusedId(dlg->hwnd()), c.tabOrder.front())
            << c.name << ": the focus starts on the first tab stop";
    }
}

TEST_F(Keyboard, ModalDialogsAndTheWaitDialogHaveTheirTabOrderAndNoMnemonicClash)
{
    for (const ModalCase& c : modalCases()) {
        int focus = -1;
        seams.modalScripts.push_back([&](zDialogFrame& d) {
            zapp::testing::pumpPending();
            checkKeys(d.hwnd(), c.name, c.tabOrder);
            focus = focusedId(d.hwnd());
            d.endModal(IDCANCEL);
        });
        seams.modalTemplates.clear();
        zapp::testing::sendCommand(main->hwnd(), c.command);
        ASSERT_EQ(idList(seams.modalTemplates), idList({c.templateId})) << c.name << " did not run";
        EXPECT_EQ(focus, c.firstFocus) << c.name << ": the control that has the focus when it comes up";
    }
    // The wait dialog has nothing to reach and nothing to press.
    TWaitDlg* wait = new TWaitDlg(main);
    ASSERT_TRUE(wait->built());
    checkKeys(wait->hwnd(), "wait", {});
    wait->destroyNow();
}

// Enter on the focused control presses the default button (Refresh: the
// engine is asked again); Escape closes the dialog.
TEST_F(Keyboard, EnterRefreshesAndEscapeClosesEachMonitorDialog)
{
    for (const MonitorCase& c : monitorCases()) {
        TMonitorDlg* dlg = openKind(c.kind);
        ASSERT_NE(dlg, nullptr) << c.name << " did not open";
        HWND h = dlg->hwnd();
        zapp::testing::pumpPending();
        ASSERT_EQ(LOWORD(SendMessageA(h, DM_GETDEFID, 0, 0)), c.refreshId) << c.name << ": default button";
        HWND focus = GetFocus();
        ASSERT_TRUE(focus && IsChild(h, focus)) << c.name << ": no control has the focus";

        sim.clearCallLog();
        dialog_keys::postKey(focus, VK_RETURN, '\r');
        EXPECT_TRUE(pumpUntil([&] { return sim.callCount(SimOp::GetInfo) > 0; }))
            << c.name << ": Enter did not refresh";
        zapp::testing::pumpPending();
        EXPECT_EQ(main->dialog(c.kind), dlg) << c.name << ": Enter closed the dialog";

        focus = GetFocus();
        ASSERT_TRUE(focus && IsChild(h, focus)) << c.name << ": the focus left the dialog after Enter";
        dialog_keys::postKey(focus, VK_ESCAPE, '\x1b');
        EXPECT_TRUE(pumpUntil([&] { return main->dialog(c.kind) == nullptr; }))
            << c.name << ": Escape did not close the dialog";
        EXPECT_FALSE(IsWindow(h)) << c.name;
    }
}

// A label's mnemonic moves the focus to its list, through the loop.
TEST_F(Keyboard, LabelMnemonicsMoveTheFocusToTheirLists)
{
    struct Case {
        MonitorKind kind;
        char letter;
        int list;
    };
    const Case cases[] = {
        {MonitorKind::ActiveFiles, 'd', IDC_AF_HANDLE_LIST},
        {MonitorKind::ActiveFiles, 'f', IDC_AF_FILE_LIST},
        {MonitorKind::ActiveUsers, 'n', IDC_AU_HANDLE_LIST},
        {MonitorKind::ActiveUsers, 'e', IDC_AU_CLIENT_LIST},
        {MonitorKind::SqlSessions, 'n', IDC_SS_NAME_LIST},
        {MonitorKind::SqlSessions, 'o', IDC_SS_CURSOR_LIST},
        {MonitorKind::SqlSessions, 's', IDC_SS_SESSION_LIST},
        {MonitorKind::SqlConnMgr, 'n', IDC_CM_LIST},
    };
    for (const Case& c : cases) {
        TMonitorDlg* dlg = main->dialog(c.kind) ? main->dialog(c.kind) : openKind(c.kind);
        ASSERT_NE(dlg, nullptr) << kindInfo(c.kind).templateId << " did not open";
        HWND h = dlg->hwnd();
        zapp::testing::pumpPending();
        SetActiveWindow(h);
        ASSERT_EQ(GetActiveWindow(), h) << "template " << kindInfo(c.kind).templateId << " not active";
        // Start from the last tab stop, away from the lists.
        SendMessageA(h, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(dlg->control(IDC_DLG_CLOSE)), TRUE);
        zapp::testing::pumpPending();
        dialog_keys::postAltKey(GetFocus(), c.letter);
        EXPECT_TRUE(pumpUntil([&] { return focusedId(h) == c.list; }))
            << "template " << kindInfo(c.kind).templateId << ", Alt+" << c.letter << ": focus on "
            << focusedId(h) << ", expected " << c.list;
    }
}

// Brought forward again (Window menu), a dialog gives the focus back to the
// control that had it.
TEST_F(Keyboard, FocusComesBackWhenADialogIsBroughtForward)
{
    TMonitorDlg* files = openKind(MonitorKind::ActiveFiles);
    ASSERT_NE(files, nullptr);
    HWND h = files->hwnd();
    SendMessageA(h, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(files->control(IDC_AF_HANDLE_LIST)), TRUE);
    zapp::testing::pumpPending();
    ASSERT_EQ(focusedId(h), IDC_AF_HANDLE_LIST);

    TMonitorDlg* usage = openKind(MonitorKind::ResourceUsage);
    ASSERT_NE(usage, nullptr);
    zapp::testing::pumpPending();
    EXPECT_EQ(focusedId(usage->hwnd()), IDC_RU_AUTO_REFRESH) << "the newly opened dialog has the focus";

    zapp::testing::sendCommand(main->hwnd(), IDM_WINDOW_ACTIVE_FILES);
    zapp::testing::pumpPending();
    EXPECT_EQ(focusedId(h), IDC_AF_HANDLE_LIST) << "brought forward by the Window menu";

    zapp::testing::sendCommand(main->hwnd(), IDM_WINDOW_RESOURCE_USAGE);
    zapp::testing::pumpPending();
    EXPECT_EQ(focusedId(usage->hwnd()), IDC_RU_AUTO_REFRESH);
    SetActiveWindow(h);
    zapp::testing::pumpPending();
    EXPECT_EQ(focusedId(h), IDC_AF_HANDLE_LIST) << "activated again";
}

// The modal dialogs through their own loop: Enter in the settings' edit is
// OK, Escape is Cancel; Escape ends the connect dialog without connecting
// and closes the About box.
TEST_F(Keyboard, EnterAndEscapeInTheModalDialogs)
{
    const uint16_t before = main->refreshInterval;
    const uint16_t wanted = before == 9 ? 8 : 9;

    seams.modalScripts.push_back([&](zDialogFrame& d) {
        guard(d);
        zapp::testing::setEditText(d.hwnd(), IDC_SET_INTERVAL, std::to_string(wanted + 20));
        dialog_keys::postKey(GetFocus(), VK_ESCAPE, '\x1b');
    });
    zapp::testing::sendCommand(main->hwnd(), IDM_SETTINGS);
    unguard();
    EXPECT_FALSE(g_guardFired) << "Escape did not end the settings";
    EXPECT_EQ(main->refreshInterval, before) << "Escape cancels the settings";

    seams.modalScripts.push_back([&](zDialogFrame& d) {
        guard(d);
        zapp::testing::setEditText(d.hwnd(), IDC_SET_INTERVAL, std::to_string(wanted));
        dialog_keys::postKey(GetFocus(), VK_RETURN, '\r');
    });
    zapp::testing::sendCommand(main->hwnd(), IDM_SETTINGS);
    unguard();
    EXPECT_FALSE(g_guardFired) << "Enter did not end the settings";
    EXPECT_EQ(main->refreshInterval, wanted) << "Enter is OK";

    sim.clearCallLog();
    seams.modalScripts.push_back([&](zDialogFrame& d) {
        guard(d);
        zapp::testing::setEditText(d.hwnd(), IDC_CONNECT_SERVER, "server");
        dialog_keys::postKey(GetFocus(), VK_ESCAPE, '\x1b');
    });
    zapp::testing::sendCommand(main->hwnd(), IDM_CONNECT);
    unguard();
    EXPECT_FALSE(g_guardFired) << "Escape did not end the connect dialog";
    EXPECT_FALSE(main->remoteConnected);
    EXPECT_EQ(sim.callCount(SimOp::Connect), 0u) << "Escape does not connect";

    seams.modalScripts.push_back([&](zDialogFrame& d) {
        guard(d);
        dialog_keys::postKey(GetFocus(), VK_ESCAPE, '\x1b');
    });
    zapp::testing::sendCommand(main->hwnd(), IDM_ABOUT);
    unguard();
    EXPECT_FALSE(g_guardFired) << "Escape did not close the About box";
}

// Space on the focused Disconnect all button presses it; once every client
// is gone the button is disabled, and the focus moves on to the next tab stop
// rather than being lost.
TEST_F(Keyboard, FocusMovesOnWhenTheFocusedButtonIsDisabled)
{
    TMonitorDlg* users = openKind(MonitorKind::ActiveUsers);
    ASSERT_NE(users, nullptr);
    HWND h = users->hwnd();
    SendMessageA(h, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(users->control(IDC_AU_DISCONNECT_ALL)), TRUE);
    zapp::testing::pumpPending();
    ASSERT_EQ(focusedId(h), IDC_AU_DISCONNECT_ALL);

    seams.boxAnswers.push_back(IDYES);
    dialog_keys::postKey(GetFocus(), VK_SPACE, ' ');
    ASSERT_TRUE(pumpUntil([&] { return !zapp::testing::isEnabled(h, IDC_AU_DISCONNECT_ALL); }))
        << "Space did not disconnect every client; boxes " << seams.boxes.size();
    EXPECT_EQ(focusedId(h), IDC_AU_REFRESH) << "the focus moved to the next tab stop";
}
