// Remote connections: the Connect and Disconnect commands of the main
// window with the login dialog, against a simulated engine that knows one
// remote server. The remote engine is a workstation engine, so a re-run of
// the engine probe shows in the selectors.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "engine/remote_connection.h"
#include "engine/utils_binding.h"
#include "shell/core/text_format.h"
#include "shell/main_window.h"
#include "shell/monitor_dialog.h"
#include "shell/shell_services.h"
#include "support/sim_control.h"
#include "vigilkit_ids.h"
#include "zapp/testing.h"
#include "zapp/zapp.h"

using zapp::testing::clickButton;
using zapp::testing::controlText;
using zapp::testing::menuItem;
using zapp::testing::setEditText;

namespace {

// The scenario loaded in SetUp: a local engine whose components 10 and 5 are present and which has
// a connectionManager section, and one remote server whose engine lists 10 as notInstalled and 5
// as absent but has components 2 and 1. The tests expect the probe to pick record engine 5
// locally, and record engine 1 with comm engine 2 after a login.
const char kServerAndRemote[] = R"({
  "local": {
    "components": {"0": {"kind": 1, "major": 1},
                   "10": {"kind": 2, "major": 7, "minor": 90, "build": 300},
                   "5": {"kind": 2, "major": 7, "minor": 50}},
    "usage": {"row1": {"current": 1, "peak": 2, "max": 30}},
    "connectionManager": {"word5302": 0, "connections": []}},
  "servers": [{"name": "ATLAS", "user": "Administrator", "password": "atlas2026",
    "engine": {
      "components": {"0": {"kind": 1, "major": 1}, "10": "notInstalled", "5": "absent",
                     "2": {"kind": 2, "major": 7, "minor": 10, "build": 200},
                     "1": {"kind": 2, "major": 7, "minor": 10}},
      "usage": {"row1": {"current": 4, "peak": 5, "max": 60}}}}]})";

// The demo's remote login. Never printed by a check.
const char kServer[] = "ATLAS";
// The user and password must match the server entry in kServerAndRemote; the wrong-password case
// relies on any other password being refused.
const char kUser[] = "Administrator";
const char kPassword[] = "atlas2026";

// The texts for the login dialog's three edit fields, typed as given, so a test can send the
// server name in another case.
struct Attempt {
    const char* server;
    const char* user;
    const char* password;
};

// Each test starts with a fresh main window over the same scenario and with empty recorders, so
// every count and box a test checks comes from its own steps.
class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        zapp::testing::app();
        // Loaded before DBUStart and before the window is built, so the probe run for the new
        // window sees the local engine; LoginSwitchesToTheServer asserts record engine 5 before
        // doing anything else.
        sim.load(kServerAndRemote);
        DBUStart(nullptr);
        main = new TMainWindow(nullptr, "");
        // The window's quit step does nothing here, so shutdown() in the last two tests returns to
        // the test.
        main->quitAction = [] {};
        // Building the window may already record boxes, cursors and engine calls; clearing them
        // afterwards leaves only what the test itself causes.
        seams.boxes.clear();
        seams.cursors.clear();
        sim.clearCallLog();
    }
    void TearDown() override
    {
        delete main;
        // Messages still queued after the window is deleted are dispatched here rather than during
        // the next test.
        zapp::testing::pumpPending();
    }

    // Types the texts into the login dialog and presses Connect.
    static void attempt(zDialogFrame& d, const Attempt& a)
    {
        // Each field is set rather than appended to, so a second attempt in the same dialog
        // replaces the first attempt's texts.
        setEditText(d.hwnd(), IDC_CONNECT_SERVER, a.server);
        setEditText(d.hwnd(), IDC_CONNECT_USER, a.user);
        setEditText(d.hwnd(), IDC_CONNECT_PASSWORD, a.password);
        // The click runs the whole attempt before it returns, so a script can read the dialog's
        // state on the next line.
        clickButton(d.hwnd(), IDC_CONNECT_CONNECT);
    }
    // A successful login through the Connect command.
    void connect()
    {
        // The recorder runs this script when the Connect command opens the login dialog modally.
        seams.modalScripts.push_back(
            [](zDialogFrame& d) { attempt(d, {kServer, kUser, kPassword}); });
        zapp::testing::sendCommand(main->hwnd(), IDM_CONNECT);
        // A fatal assertion in a helper returns only from connect(); a test that calls it carries
        // on, so its later checks also fail.
        ASSERT_TRUE(main->remoteConnected) << "login failed";
        // Clears the login's traces, so tests that call connect() count only the Disconnect or
        // shutdown that follows.
        seams.boxes.clear();
        seams.cursors.clear();
        sim.clearCallLog();
    }
    bool enabled(int id) { return menuItem(main->menu(), id).enabled; }
    // Pane 2 holds the IDS_LOCAL text while no server is connected, and the server name as typed
    // while one is.
    std::string pane2() { return main->statusLine()->paneText(2); }

    SimControl sim;
    // Records message boxes, cursor changes and modal dialog templates instead of showing them.
    // When no answer is queued a box answers No, which DecliningTheDisconnectChangesNothing relies
    // on.
    zapp::SeamRecorder seams;
    // Created in SetUp and deleted in TearDown.
    TMainWindow* main = nullptr;
};

} // namespace

TEST_F(ConnectionTest, CancelBeforeAnAttempt)
{
    bool cancelEnabled = false;
    seams.modalScripts.push_back([&](zDialogFrame& d) {
        // Read while the dialog is up and before any attempt has been made.
        cancelEnabled = zapp::testing::isEnabled(d.hwnd(), IDC_CONNECT_CANCEL);
        // A command that reaches the main window meanwhile starts no second login.
        zapp::testing::sendCommand(main->hwnd(), IDM_CONNECT);
        clickButton(d.hwnd(), IDC_CONNECT_CANCEL);
    });
    zapp::testing::sendCommand(main->hwnd(), IDM_CONNECT);
    // Only one template is recorded although IDM_CONNECT reached the window twice, which shows the
    // nested command opened no second dialog.
    EXPECT_EQ(seams.modalTemplates, (std::vector<int>{IDD_CONNECT})) << "one login dialog";
    EXPECT_TRUE(cancelEnabled);
    EXPECT_EQ(sim.callCount(SimOp::Connect), 0u) << "no attempt";
    // -1 is the handle every test here expects whenever no remote connection exists.
    EXPECT_EQ(main->connectionHandle, -1);
    EXPECT_FALSE(main->remoteConnected);
    EXPECT_EQ(main->remoteConnection(), nullptr) << "the connection is deleted again";
    EXPECT_EQ(pane2(), loadStringCopy(IDS_LOCAL));
    EXPECT_TRUE(enabled(IDM_CONNECT));
    EXPECT_FALSE(enabled(IDM_DISCONNECT));
    EXPECT_TRUE(seams.boxes.empty());

    // The close box before any attempt ends the same way.
    seams.modalScripts.push_back([](zDialogFrame& d) { d.send(WM_COMMAND, IDCANCEL); });
    // Calls RemoteConnection directly against the main window, to see what Connect returns when
    // the dialog is closed through IDCANCEL.
    RemoteConnection conn(*main);
    int32_t handle = 77;
    // The handle is preset to 77 so the next check can tell that a cancelled Connect leaves its
    // out parameter unwritten.
    EXPECT_EQ(conn.Connect(&handle), RemoteConnection::ConnectCancelled);
    EXPECT_EQ(handle, 77) << "untouched";
}

// Three failing logins, each in a fresh dialog: two are refused by the simulated engine itself,
// and in the third a status is injected into an otherwise valid login.
TEST_F(ConnectionTest, FailedAttemptsKeepTheDialogOpen)
{
    struct Case {
        const char* what;
        Attempt login;
        uint16_t injected;  // 0: the engine's own answer
        std::string box;
    } cases[] = {
        {"wrong password", {kServer, kUser, "not-the-password"}, 0, statusText(4062)},
        {"unknown server", {"NOWHERE", kUser, kPassword}, 0, statusText(4061)},
        {"a status without text", {kServer, kUser, kPassword}, 7777,
         formatText(loadString(IDS_CONNECT_STATUS_FALLBACK), 7777u)},
    };
    for (const Case& c : cases) {
        seams.boxes.clear();
        seams.cursors.clear();
        sim.clearCallLog();
        // Only the third case injects a failure; the first two rely on the scenario refusing them.
        if (c.injected) sim.fail(SimOp::Connect, -1, c.injected);
        // The defaults make a check fail when the code that records it never runs: cancelDuring
        // starts true and is expected false, while open, focused and cancelAfter start false and
        // are expected true.
        struct {
            bool cancelDuring = true, cancelAfter = false, focused = false, open = false;
            std::string server, user;
        } seen;
        // The box appears while the attempt is still in progress, so the Cancel button read
        // through the box's owner shows its state during the call. If the owner has no such
        // control, cancelDuring stays true and the check fails.
        seams.onBox = [&](const zapp::MessageBoxCall& box) {
            if (HWND cancel = GetDlgItem(box.owner, IDC_CONNECT_CANCEL))
                seen.cancelDuring = IsWindowEnabled(cancel) != FALSE;
        };
        seams.modalScripts.push_back([&](zDialogFrame& d) {
            attempt(d, c.login);
            seen.open = IsWindowVisible(d.hwnd()) != FALSE;
            seen.server = controlText(d.hwnd(), IDC_CONNECT_SERVER);
            seen.user = controlText(d.hwnd(), IDC_CONNECT_USER);
            seen.focused = GetFocus() == d.control(IDC_CONNECT_SERVER);
            seen.cancelAfter = zapp::testing::isEnabled(d.hwnd(), IDC_CONNECT_CANCEL);
            // The close box after a failed attempt: the attempt's result.
            d.send(WM_COMMAND, IDCANCEL);
        });
        zapp::testing::sendCommand(main->hwnd(), IDM_CONNECT);
        // Removes the hook before `seen`, which it captures by reference, goes out of scope at the
        // end of the iteration.
        seams.onBox = nullptr;

        EXPECT_EQ(sim.callCount(SimOp::Connect), 1u) << c.what;
        ASSERT_EQ(seams.boxes.size(), 1u) << c.what;
        EXPECT_EQ(seams.boxes[0].text, c.box) << c.what;
        EXPECT_EQ(seams.boxes[0].caption, "") << c.what;
        EXPECT_EQ(seams.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION))
            << c.what;
        EXPECT_FALSE(seen.cancelDuring) << c.what << ": cancel disabled during the attempt";
        EXPECT_TRUE(seen.open) << c.what << ": the dialog stays up";
        EXPECT_EQ(seen.server, "") << c.what << ": server name emptied";
        EXPECT_EQ(seen.user, c.login.user) << c.what << ": user name kept";
        EXPECT_TRUE(seen.focused) << c.what << ": server name has the focus";
        EXPECT_TRUE(seen.cancelAfter) << c.what << ": cancel enabled again";
        // Exactly one hourglass-then-arrow pair for the one engine call.
        EXPECT_EQ(seams.cursors, (std::vector<int>{zCursor::kHourglass, zCursor::kArrow}))
            << c.what << ": hourglass for the call";
        EXPECT_EQ(main->connectionHandle, -1) << c.what;
        EXPECT_FALSE(main->remoteConnected) << c.what;
        EXPECT_EQ(main->remoteConnection(), nullptr) << c.what;
        EXPECT_EQ(pane2(), loadStringCopy(IDS_LOCAL)) << c.what;
        EXPECT_TRUE(enabled(IDM_CONNECT)) << c.what;
        // Clears the injected status so the next case meets the engine's own answer.
        sim.clearFailures();
    }
}

TEST_F(ConnectionTest, RetryAfterAFailureConnects)
{
    seams.modalScripts.push_back([&](zDialogFrame& d) {
        attempt(d, {kServer, kUser, "wrong"});
        // The simulator accepts the name in another case, and pane 2 then shows it exactly as
        // typed.
        attempt(d, {"atlas", kUser, kPassword});  // the name in another case
    });
    zapp::testing::sendCommand(main->hwnd(), IDM_CONNECT);
    EXPECT_EQ(sim.callCount(SimOp::Connect), 2u);
    // One box only, from the first attempt; the successful retry shows none.
    EXPECT_EQ(seams.boxes.size(), 1u);
    EXPECT_TRUE(main->remoteConnected);
    EXPECT_EQ(pane2(), "atlas") << "the name as typed";
}

TEST_F(ConnectionTest, LoginSwitchesToTheServer)
{
    // The local baseline, checked before the login changes it.
    ASSERT_EQ(main->engine.recordEngineId, 5) << "local server engine";
    ASSERT_TRUE(enabled(IDM_SQL_CONN_MGR));
    std::vector<int> cursorsAfterCall;
    seams.modalScripts.push_back([&](zDialogFrame& d) {
        attempt(d, {kServer, kUser, kPassword});
        // A snapshot taken inside the script, after the attempt and before the dialog closes: the
        // cursor is already back to the arrow.
        cursorsAfterCall = seams.cursors;
    });
    zapp::testing::sendCommand(main->hwnd(), IDM_CONNECT);

    EXPECT_TRUE(seams.boxes.empty()) << seams.boxes.size() << " boxes";
    EXPECT_EQ(cursorsAfterCall, (std::vector<int>{zCursor::kHourglass, zCursor::kArrow}));
    ASSERT_TRUE(main->remoteConnected);
    ASSERT_NE(main->remoteConnection(), nullptr);
    EXPECT_GT(main->connectionHandle, 0) << "the handle of DBUConnect";
    EXPECT_EQ(main->connectionHandle, main->remoteConnection()->handle());
    EXPECT_EQ(main->serverName, kServer);
    EXPECT_EQ(pane2(), kServer) << "status pane 2 names the server";
    EXPECT_FALSE(enabled(IDM_CONNECT));
    EXPECT_TRUE(enabled(IDM_DISCONNECT));

    // The probe ran again, against the server's workstation engine.
    EXPECT_GT(sim.callCount(SimOp::GetVersion), 0u);
    // The remote engine lists 10 as notInstalled and 5 as absent, so the probe settles on record
    // engine 1 and comm engine 2.
    EXPECT_EQ(main->engine.recordEngineId, 1);
    EXPECT_EQ(main->engine.commEngineId, 2);
    EXPECT_TRUE(main->engine.recordEngineAvailable);
    // The server's entry in the scenario has no connectionManager section.
    EXPECT_FALSE(enabled(IDM_SQL_CONN_MGR)) << "the server has no connection manager";

    // A dialog opened now names the server and asks with the new handle.
    sim.clearCallLog();
    zapp::testing::sendCommand(main->hwnd(), IDM_RESOURCE_USAGE);
    TMonitorDlg* dlg = main->dialog(MonitorKind::ResourceUsage);
    ASSERT_NE(dlg, nullptr);
    const std::string caption = zapp::testing::text(dlg->hwnd());
    EXPECT_EQ(caption, TMonitorDlg::frameCaption(*main, MonitorKind::ResourceUsage));
    EXPECT_NE(caption.find(std::string(" ") + kServer), std::string::npos) << caption;
    const SimCallRecord last = sim.lastCall();
    // The request of the newly opened dialog goes out on the connection's handle rather than
    // locally.
    EXPECT_EQ(last.handle, main->connectionHandle) << "request " << last.code;
    EXPECT_EQ(last.selector, 1u) << "the workstation selector";
    EXPECT_EQ(controlText(dlg->hwnd(), IDC_RU_ROW1_CURRENT), "4") << "the server's figures";
    // Disconnect stays grayed while any monitor dialog is open.
    EXPECT_FALSE(enabled(IDM_DISCONNECT)) << "grayed while a dialog is open";
}

TEST_F(ConnectionTest, DecliningTheDisconnectChangesNothing)
{
    connect();
    const int32_t handle = main->connectionHandle;
    zapp::testing::sendCommand(main->hwnd(), IDM_DISCONNECT);  // the box answers No
    ASSERT_EQ(seams.boxes.size(), 1u);
    EXPECT_EQ(seams.boxes[0].text, formatText(loadString(IDS_DISCONNECT_CONFIRM), kServer));
    EXPECT_EQ(seams.boxes[0].caption, "");
    EXPECT_EQ(seams.boxes[0].owner, main->hwnd());
    // The masks keep only the button set, the icon and the default button: Yes and No, with No as
    // the default.
    EXPECT_EQ(seams.boxes[0].flags & (MB_TYPEMASK | MB_ICONMASK | MB_DEFMASK),
              static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(sim.callCount(SimOp::Disconnect), 0u);
    EXPECT_TRUE(main->remoteConnected);
    EXPECT_EQ(main->connectionHandle, handle);
    EXPECT_NE(main->remoteConnection(), nullptr);
    EXPECT_EQ(pane2(), kServer);
    EXPECT_TRUE(enabled(IDM_DISCONNECT));
    EXPECT_FALSE(enabled(IDM_CONNECT));
    // recordEngineId is still the remote 1, so declining runs no new probe.
    EXPECT_EQ(main->engine.recordEngineId, 1) << "no probe";
}

TEST_F(ConnectionTest, DisconnectBringsTheLocalEngineBack)
{
    struct Case {
        const char* what;
        uint16_t failure;  // 0: the disconnect succeeds
    } cases[] = {{"disconnect", 0}, {"failing disconnect", 4060}};
    for (const Case& c : cases) {
        // connect() runs in each iteration because the previous case ended disconnected.
        connect();
        if (c.failure) sim.fail(SimOp::Disconnect, -1, c.failure);
        // The queued IDYES answers the confirmation box, so the disconnect goes ahead.
        seams.boxAnswers.push_back(IDYES);
        zapp::testing::sendCommand(main->hwnd(), IDM_DISCONNECT);

        EXPECT_EQ(sim.callCount(SimOp::Disconnect), 1u) << c.what;
        EXPECT_EQ(seams.cursors, (std::vector<int>{zCursor::kHourglass, zCursor::kArrow}))
            << c.what;
        std::vector<std::string> want = {formatText(loadString(IDS_DISCONNECT_CONFIRM), kServer)};
        if (c.failure) {
            // Once from the connection with the status, once from the main
            // window with the end operation's code.
            want.push_back(formatText(loadString(IDS_DISCONNECT_FAILED), unsigned(c.failure)));
            want.push_back(formatText(loadString(IDS_DISCONNECT_FAILED), 2u));
        }
        // Three boxes in order when the disconnect fails: the confirmation, then the connection's
        // box with the status, then the main window's box.
        ASSERT_EQ(seams.boxes.size(), want.size()) << c.what;
        for (size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(seams.boxes[i].text, want[i]) << c.what << ": box " << i;
        if (c.failure) {
            EXPECT_EQ(seams.boxes[1].caption, "") << c.what;
            EXPECT_EQ(seams.boxes[2].caption, loadStringCopy(IDS_MESSAGE_CAPTION)) << c.what;
            EXPECT_EQ(seams.boxes[2].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION))
                << c.what;
        }
        // Even after a failing disconnect the window drops the connection and returns to the local
        // engine, probed again.
        EXPECT_FALSE(main->remoteConnected) << c.what;
        EXPECT_EQ(main->remoteConnection(), nullptr) << c.what << ": dropped";
        EXPECT_EQ(main->connectionHandle, -1) << c.what;
        EXPECT_EQ(pane2(), loadStringCopy(IDS_LOCAL)) << c.what;
        EXPECT_TRUE(enabled(IDM_CONNECT)) << c.what;
        EXPECT_FALSE(enabled(IDM_DISCONNECT)) << c.what;
        EXPECT_EQ(main->engine.recordEngineId, 5) << c.what << ": probed again, local";
        EXPECT_TRUE(enabled(IDM_SQL_CONN_MGR)) << c.what;
        sim.clearFailures();
    }
}

TEST_F(ConnectionTest, ShutdownWhileConnectedAsksNothing)
{
    connect();
    // With a live connection, shutdown disconnects without asking for confirmation.
    main->shutdown();
    EXPECT_TRUE(seams.boxes.empty()) << seams.boxes.size() << " boxes";
    EXPECT_EQ(sim.callCount(SimOp::Disconnect), 1u);
    EXPECT_EQ(main->remoteConnection(), nullptr);
    EXPECT_EQ(main->connectionHandle, -1);
}

TEST_F(ConnectionTest, ShutdownWhenTheDisconnectFails)
{
    connect();
    sim.fail(SimOp::Disconnect, -1, 4060);
    main->shutdown();
    // When the disconnect fails during shutdown, both failure boxes still appear, but no
    // confirmation comes before them.
    ASSERT_EQ(seams.boxes.size(), 2u);
    EXPECT_EQ(seams.boxes[0].text, formatText(loadString(IDS_DISCONNECT_FAILED), 4060u));
    EXPECT_EQ(seams.boxes[1].text, formatText(loadString(IDS_DISCONNECT_FAILED), 2u));
    EXPECT_EQ(seams.boxes[1].caption, loadStringCopy(IDS_MESSAGE_CAPTION));
    EXPECT_EQ(main->remoteConnection(), nullptr);
}
