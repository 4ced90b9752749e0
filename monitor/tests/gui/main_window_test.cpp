// The main window: construction, opening and tracking the monitor dialogs,
// the Window menu, the refresh tick, reportStatus and shutdown. The dialogs
// here are stand-ins that log their refreshes and their end, built on the
// real monitor dialog frame.
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "engine/utils_binding.h"
#include "shell/main_window.h"
#include "shell/monitor_dialog.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"
#include "zapp/testing.h"
#include "zapp/zapp.h"

using zapp::testing::menuBarTexts;
using zapp::testing::menuItem;
using zapp::testing::popupIds;
using zapp::testing::pumpUntil;

namespace {

// Indexes by the enum's value, so the array order must follow MonitorKind; only the eight listed
// kinds have names, used in log entries such as "refresh usage".
const char* kindName(MonitorKind k)
{
    static const char* const names[] = {"files",  "users",       "usage",   "comm",
                                        "sessions", "sqlusage", "sqlcomm", "connmgr"};
    return names[static_cast<int>(k)];
}

// A monitor dialog on the resource usage template that logs what happens to
// it; its first refresh fails when asked to.
class StandInDlg : public TMonitorDlg {
public:
    // Control ids of the resource usage template, given to the frame; the tests click these same
    // ids.
    static constexpr MonitorFrameIds kFrameIds = {IDC_RU_REFRESH, IDC_RU_HELP,
                                                  IDC_RU_AUTO_REFRESH};

    // On a failed createFrame (as with the missing template) the dialog closes at once and never
    // refreshes; otherwise its first refresh runs inside the constructor, which is where failFirst
    // takes effect.
    StandInDlg(MonitorHost& host, MonitorKind kind, bool failFirst, std::vector<std::string>& log,
               int templateId = IDD_RESUSAGE)
        : TMonitorDlg(host, kind, templateId, &kFrameIds),
          log_(log), fail_(failFirst)
    {
        if (!createFrame()) {
            closeDialog();
            return;
        }
        Refresh();
    }
    // The "gone" entry is how the tests see that a dialog object was actually deleted.
    ~StandInDlg() override { log_.push_back(std::string("gone ") + kindName(kind())); }

    // Logs before failing, so a failed refresh is still counted; fail_ is cleared first so that
    // only the first refresh fails.
    void Refresh() override
    {
        log_.push_back(std::string("refresh ") + kindName(kind()));
        if (fail_) {
            fail_ = false;
            failAndClose();
        }
        // Shows a box through the host, which lets a test act from seams.onBox while the refresh
        // is still in progress.
        if (boxOnRefresh) host_.messagePaused("refreshing");
    }

    // Each refresh shows an information box, as a failed fetch would.
    bool boxOnRefresh = false;

private:
    std::vector<std::string>& log_;
    bool fail_;
};

// Template id with no dialog resource; MissingTemplateIsReported expects this number in the error
// box text.
constexpr int kMissingTemplate = 2799;

class StandInMainWindow : public TMainWindow {
public:
    StandInMainWindow(std::vector<std::string>& log) : TMainWindow(nullptr, ""), log_(log)
    {
        // The quit action only counts, so ShutdownOrder can check that shutdown asks to quit
        // exactly once.
        quitAction = [this] { ++quits; };
    }
    // Read each time a dialog is created, so a test can change them between opens.
    std::set<MonitorKind> failing;
    std::set<MonitorKind> noTemplate;
    int quits = 0;

protected:
    TMonitorDlg* createMonitorDialog(MonitorKind kind) override
    {
        return new StandInDlg(*this, kind, failing.count(kind) != 0, log_,
                              noTemplate.count(kind) ? kMissingTemplate : IDD_RESUSAGE);
    }

private:
    std::vector<std::string>& log_;
};

bool hasEntry(const std::vector<std::string>& log, const std::string& entry)
{
    for (const auto& e : log)
        if (e == entry) return true;
    return false;
}

std::string join(const std::vector<std::string>& v)
{
    std::string s;
    // Puts ", " only between entries, so {"a","b"} gives "a, b" and an empty log gives an empty
    // string.
    for (const auto& e : v) s += (s.empty() ? "" : ", ") + e;
    return s;
}

class MainWindowTest : public ::testing::Test {
protected:
    // The app and DBUStart come before the main window is built; pending messages are then pumped
    // and recorded boxes cleared, so nothing from construction counts toward a test.
    void SetUp() override
    {
        zapp::testing::app();
        DBUStart(nullptr);
        main = new StandInMainWindow(log);
        zapp::testing::pumpPending();
        seams.boxes.clear();
    }
    void TearDown() override
    {
        // Deleting the window is followed by a pump so its closing messages are handled before the
        // next test.
        delete main;
        zapp::testing::pumpPending();
    }

    void open(int command) { zapp::testing::sendCommand(main->hwnd(), command); }
    HWND dialogWindow(MonitorKind k) { return main->dialog(k) ? main->dialog(k)->hwnd() : nullptr; }
    // Looks for the Window menu by its loaded title among the menu bar texts.
    bool windowMenuShown()
    {
        const std::string text = loadStringCopy(IDS_WINDOW_MENU);
        for (const auto& t : menuBarTexts(main->menu()))
            if (t == text) return true;
        return false;
    }
    bool enabled(int id) { return menuItem(main->menu(), id).enabled; }
    // Closes a dialog with its Close button and waits until it is gone.
    void closeWithButton(MonitorKind k)
    {
        // Waits for the dialog pointer to clear, because closing through the button does not
        // complete inside the click.
        HWND dlg = dialogWindow(k);
        ASSERT_NE(dlg, nullptr) << kindName(k);
        ASSERT_TRUE(zapp::testing::clickButton(dlg, IDC_DLG_CLOSE)) << kindName(k);
        EXPECT_TRUE(pumpUntil([&] { return main->dialog(k) == nullptr; })) << kindName(k);
    }

    // Records message boxes and program launches and can run a callback while a box is up.
    zapp::SeamRecorder seams;
    std::vector<std::string> log;
    StandInMainWindow* main = nullptr;
};

} // namespace

TEST_F(MainWindowTest, Construction)
{
    char cls[64] = {0};
    GetClassNameA(main->hwnd(), cls, sizeof cls);
    EXPECT_STREQ(cls, "vigilkit") << "scripts find the program by its class";
    EXPECT_EQ(main->getText(), loadStringCopy(IDS_MAIN_TITLE));
    EXPECT_TRUE(main->isVisible());
    EXPECT_NE(main->send(WM_GETICON, ICON_BIG, 0), 0) << "icon 2800 in the title bar";
    EXPECT_FALSE(enabled(IDM_DISCONNECT)) << "local at start";
    EXPECT_TRUE(enabled(IDM_CONNECT));
    EXPECT_TRUE(enabled(IDM_HELP));
    EXPECT_FALSE(windowMenuShown()) << "no dialog open";
    EXPECT_TRUE(main->refreshEnabled);
    EXPECT_EQ(main->connectionHandle, -1);
    EXPECT_EQ(main->refreshInterval, 4);

    zStatusLineEZ* status = main->statusLine();
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->isVisible());
    EXPECT_EQ(status->paneText(2), loadStringCopy(IDS_LOCAL)) << "second pane while local";
    const RECT pane2 = status->paneRect(2);
    // The second pane is 150 pixels wide.
    EXPECT_EQ(pane2.right - pane2.left, 150);

    // Menu-help texts in pane 1.
    static const struct {
        int menuId, stringId;
    } help[] = {{2506, 2506}, {2503, 2503}, {2600, 2518}, {2601, 2519}, {2602, 2516},
                {2603, 2517}, {2604, 2521}, {2605, 2520}, {2606, 2522}, {2525, 2525},
                {2607, 0}};
    for (const auto& h : help) {
        status->menuSelect(h.menuId, MF_HILITE, main->menu());
        const std::string want = h.stringId ? loadStringCopy(h.stringId) : "";
        EXPECT_EQ(status->paneText(1), want) << "menu id " << h.menuId;
    }
}

TEST_F(MainWindowTest, HelpCommandF1AndDialogHelp)
{
    open(IDM_HELP);
    zapp::testing::pressF1(main->hwnd());
    open(IDM_RESOURCE_USAGE);
    ASSERT_NE(dialogWindow(MonitorKind::ResourceUsage), nullptr);
    zapp::testing::clickButton(dialogWindow(MonitorKind::ResourceUsage), IDC_RU_HELP);
    ASSERT_EQ(seams.launches.size(), 3u);
    // Launch order is the Help command, F1, then the dialog's Help button; the first two share one
    // topic and the dialog has its own.
    const char* topics[] = {"-#mapid 181021", "-#mapid 181021", "-#mapid 181012"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NE(seams.launches[i].commandLine.find(topics[i]), std::string::npos)
            << "launch " << i << ": " << seams.launches[i].commandLine;
}

// While a step of a dialog waits on its message box, a click on Refresh in
// that dialog starts no second refresh; the automatic-refresh box still
// answers. Both for a step the user started and for a timer refresh.
TEST_F(MainWindowTest, NoSecondStepWhileAStepsBoxIsUp)
{
    open(IDM_RESOURCE_USAGE);
    auto* dlg = static_cast<StandInDlg*>(main->dialog(MonitorKind::ResourceUsage));
    ASSERT_NE(dlg, nullptr);
    HWND h = dlg->hwnd();
    // Automatic refresh on and a box on every refresh, so each case raises one box during which
    // onBox clicks Refresh and the auto-refresh check box.
    main->autoRefresh(MonitorKind::ResourceUsage) = 1;
    dlg->boxOnRefresh = true;
    const struct {
        const char* what;
        bool timer;
    } cases[] = {{"Refresh button", false}, {"timer", true}};
    for (const auto& c : cases) {
        log.clear();
        seams.boxes.clear();
        // Kept so the check can show that the click during the box still toggled the flag.
        const uint8_t before = main->autoRefresh(MonitorKind::ResourceUsage);
        seams.onBox = [&](const zapp::MessageBoxCall&) {
            zapp::testing::clickButton(h, IDC_RU_REFRESH);
            zapp::testing::clickButton(h, IDC_RU_AUTO_REFRESH);
        };
        if (c.timer)
            main->refreshTick();
        else
            ASSERT_TRUE(zapp::testing::clickButton(h, IDC_RU_REFRESH)) << c.what;
        seams.onBox = nullptr;
        EXPECT_EQ(join(log), "refresh usage") << c.what << ": one refresh only";
        EXPECT_EQ(seams.boxes.size(), 1u) << c.what;
        EXPECT_NE(main->autoRefresh(MonitorKind::ResourceUsage), before)
            << c.what << ": the check box still answers";
        // Flag and check box are set back to on, so the next case starts from the same state.
        main->autoRefresh(MonitorKind::ResourceUsage) = 1;
        zCheckBox(dlg, IDC_RU_AUTO_REFRESH).check(true);
    }
    // Once the step is over, Refresh works again.
    log.clear();
    dlg->boxOnRefresh = false;
    ASSERT_TRUE(zapp::testing::clickButton(h, IDC_RU_REFRESH));
    EXPECT_EQ(join(log), "refresh usage");
}

TEST_F(MainWindowTest, FailedFirstFetchLeavesNothingBehind)
{
    // Makes the refresh inside the constructor fail, so the dialog closes before the main window
    // can take it over.
    main->failing.insert(MonitorKind::ResourceUsage);
    const bool connectBefore = enabled(IDM_CONNECT);
    const bool disconnectBefore = enabled(IDM_DISCONNECT);
    open(IDM_RESOURCE_USAGE);
    EXPECT_EQ(main->dialog(MonitorKind::ResourceUsage), nullptr) << "not adopted";
    EXPECT_FALSE(main->isOpen(MonitorKind::ResourceUsage));
    EXPECT_TRUE(enabled(IDM_RESOURCE_USAGE)) << "its command stays enabled";
    EXPECT_FALSE(windowMenuShown());
    EXPECT_EQ(enabled(IDM_CONNECT), connectBefore);
    EXPECT_EQ(enabled(IDM_DISCONNECT), disconnectBefore);
    EXPECT_TRUE(hasEntry(log, "gone usage"))
        << "the dialog that failed is destroyed at once, not left to a loop that may never "
           "run again: "
        << join(log);

    // And the kind opens normally next time.
    main->failing.clear();
    open(IDM_RESOURCE_USAGE);
    EXPECT_TRUE(main->isOpen(MonitorKind::ResourceUsage));
    EXPECT_FALSE(enabled(IDM_RESOURCE_USAGE));
}

TEST_F(MainWindowTest, MissingTemplateIsReported)
{
    // Creation then uses the template id that has no resource, so createFrame fails.
    main->noTemplate.insert(MonitorKind::ActiveUsers);
    open(IDM_ACTIVE_USERS);
    EXPECT_EQ(main->dialog(MonitorKind::ActiveUsers), nullptr);
    EXPECT_FALSE(main->isOpen(MonitorKind::ActiveUsers));
    EXPECT_TRUE(enabled(IDM_ACTIVE_USERS));
    ASSERT_EQ(seams.boxes.size(), 1u);
    EXPECT_NE(seams.boxes[0].text.find("2799"), std::string::npos) << seams.boxes[0].text;
    EXPECT_EQ(seams.boxes[0].caption, loadStringCopy(IDS_MAIN_TITLE));
    EXPECT_FALSE(hasEntry(log, "refresh users")) << "no refresh without a dialog";
    EXPECT_TRUE(hasEntry(log, "gone users")) << "destroyed at once: " << join(log);
}

TEST_F(MainWindowTest, WindowMenuFollowsOpenDialogs)
{
    open(IDM_RESOURCE_USAGE);
    open(IDM_ACTIVE_FILES);
    ASSERT_TRUE(main->isOpen(MonitorKind::ResourceUsage));
    ASSERT_TRUE(main->isOpen(MonitorKind::ActiveFiles));
    EXPECT_TRUE(IsWindowVisible(dialogWindow(MonitorKind::ResourceUsage)));
    EXPECT_TRUE(windowMenuShown());
    EXPECT_EQ(menuBarTexts(main->menu()).at(VIGILKIT_WINDOW_MENU_POS),
              loadStringCopy(IDS_WINDOW_MENU));
    // The popup lists Active Files before Resource Usage although Resource Usage opened first, so
    // the menu follows a fixed order rather than the order of opening.
    EXPECT_EQ(popupIds(main->menu(), VIGILKIT_WINDOW_MENU_POS),
              (std::vector<int>{IDM_WINDOW_ACTIVE_FILES, IDM_WINDOW_RESOURCE_USAGE}))
        << "table order";
    EXPECT_EQ(menuItem(main->menu(), IDM_WINDOW_RESOURCE_USAGE).text,
              loadStringCopy(IDS_TITLE_RESOURCE_USAGE));
    EXPECT_FALSE(enabled(IDM_RESOURCE_USAGE));
    EXPECT_FALSE(enabled(IDM_ACTIVE_FILES));
    EXPECT_FALSE(enabled(IDM_CONNECT)) << "grayed while a dialog is open";
    EXPECT_FALSE(enabled(IDM_DISCONNECT));

    // The caption of the frame.
    const std::string caption = loadStringCopy(IDS_TITLE_RESOURCE_USAGE) + " " +
                                std::string(30, ' ') + " " + loadStringCopy(IDS_CAPTION_SERVER) +
                                " " + loadStringCopy(IDS_LOCAL);
    EXPECT_EQ(zapp::testing::text(dialogWindow(MonitorKind::ResourceUsage)), caption);

    // Window-menu command: the dialog gets the focus.
    open(IDM_WINDOW_RESOURCE_USAGE);
    EXPECT_EQ(GetActiveWindow(), dialogWindow(MonitorKind::ResourceUsage));
    open(IDM_WINDOW_ACTIVE_FILES);
    EXPECT_EQ(GetActiveWindow(), dialogWindow(MonitorKind::ActiveFiles));

    closeWithButton(MonitorKind::ResourceUsage);
    EXPECT_FALSE(main->isOpen(MonitorKind::ResourceUsage));
    EXPECT_EQ(popupIds(main->menu(), VIGILKIT_WINDOW_MENU_POS),
              (std::vector<int>{IDM_WINDOW_ACTIVE_FILES}))
        << "rebuilt with the other alone";
    EXPECT_TRUE(enabled(IDM_RESOURCE_USAGE));
    EXPECT_FALSE(enabled(IDM_ACTIVE_FILES)) << "only its own command comes back";
    EXPECT_FALSE(enabled(IDM_CONNECT));

    closeWithButton(MonitorKind::ActiveFiles);
    EXPECT_FALSE(windowMenuShown()) << "the last one gone";
    EXPECT_FALSE(main->windowMenuPresent());
    EXPECT_TRUE(enabled(IDM_CONNECT)) << "local: Connect comes back";
    EXPECT_FALSE(enabled(IDM_DISCONNECT));
    EXPECT_TRUE(enabled(IDM_ACTIVE_FILES));
}

TEST_F(MainWindowTest, TickRefreshesAutoRefreshDialogsInFixedOrder)
{
    // Opened in one order; the tick below must refresh in its own fixed order and skip the kind
    // whose automatic refresh was switched off.
    for (int command : {IDM_SQL_CONN_MGR, IDM_ACTIVE_FILES, IDM_COMM_STATS, IDM_RESOURCE_USAGE})
        open(command);
    HWND comm = dialogWindow(MonitorKind::CommStatsRecord);
    ASSERT_NE(comm, nullptr);
    EXPECT_TRUE(zapp::testing::isChecked(comm, IDC_RU_AUTO_REFRESH)) << "starts from the flag";
    // The user turns automatic refresh off for one of them.
    ASSERT_TRUE(zapp::testing::clickButton(comm, IDC_RU_AUTO_REFRESH));
    EXPECT_EQ(main->autoRefresh(MonitorKind::CommStatsRecord), 0);

    log.clear();
    main->refreshTick();
    EXPECT_EQ(join(log), "refresh usage, refresh files, refresh connmgr");

    log.clear();
    ASSERT_TRUE(zapp::testing::clickButton(comm, IDC_RU_REFRESH));
    EXPECT_EQ(join(log), "refresh comm") << "its Refresh button still works";

    // The timer runs the tick by itself.
    main->refreshInterval = 1;
    main->restartTimer();
    log.clear();
    EXPECT_TRUE(pumpUntil([&] { return hasEntry(log, "refresh usage"); }, 5000));
    EXPECT_FALSE(hasEntry(log, "refresh comm"));
}

TEST_F(MainWindowTest, NoRefreshWhileReportStatusBoxIsUp)
{
    open(IDM_RESOURCE_USAGE);
    bool enabledDuring = true;
    size_t refreshedDuring = 0;
    // Runs inside reportStatus's box: records refreshEnabled and counts the log entries a tick
    // adds, which must be none.
    seams.onBox = [&](const zapp::MessageBoxCall&) {
        enabledDuring = main->refreshEnabled;
        const size_t before = log.size();
        main->refreshTick();
        refreshedDuring = log.size() - before;
    };
    main->reportStatus(4050);
    ASSERT_EQ(seams.boxes.size(), 1u);
    const zapp::MessageBoxCall& box = seams.boxes[0];
    EXPECT_EQ(box.text, statusText(4050));
    EXPECT_EQ(box.caption, loadStringCopy(IDS_MAIN_TITLE));
    EXPECT_EQ(box.owner, main->hwnd());
    EXPECT_EQ(box.flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(refreshedDuring, 0u) << "a tick while the box is up refreshes nothing";
    EXPECT_TRUE(main->refreshEnabled) << "ticks run again afterwards";

    seams.onBox = nullptr;
    log.clear();
    main->refreshTick();
    EXPECT_EQ(join(log), "refresh usage");
}

TEST_F(MainWindowTest, ShutdownOrder)
{
    for (int command : {IDM_SQL_CONN_MGR, IDM_ACTIVE_FILES, IDM_RESOURCE_USAGE}) open(command);
    const MonitorKind kinds[] = {MonitorKind::SqlConnMgr, MonitorKind::ActiveFiles,
                                 MonitorKind::ResourceUsage};
    // Put them at three places to see each rectangle recorded.
    RECT before[3];
    for (int i = 0; i < 3; ++i) {
        TMonitorDlg* dlg = main->dialog(kinds[i]);
        ASSERT_NE(dlg, nullptr);
        SetWindowPos(dlg->hwnd(), nullptr, 10 + 40 * i, 20 + 30 * i, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        before[i] = dlg->getRect();
    }
    // Maximized so the test can see shutdown restore the window before recording its rectangle.
    ShowWindow(main->hwnd(), SW_MAXIMIZE);
    log.clear();

    main->shutdown();

    EXPECT_FALSE(IsZoomed(main->hwnd())) << "restored to its normal state first";
    EXPECT_TRUE(main->closingDown());
    // Same fixed order as the refresh tick, whatever the order of opening.
    EXPECT_EQ(join(log), "gone usage, gone files, gone connmgr") << "closed in the fixed order";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(main->dialog(kinds[i]), nullptr) << kindName(kinds[i]);
        EXPECT_TRUE(main->isOpen(kinds[i])) << kindName(kinds[i]) << ": open flag kept for the layout";
        const RECT r = main->recordedRect(kinds[i]);
        EXPECT_TRUE(EqualRect(&r, &before[i])) << kindName(kinds[i]) << " rect recorded";
        EXPECT_TRUE(enabled(kindInfo(kinds[i]).command)) << kindName(kinds[i]);
    }
    const RECT mainRect = main->getRect();
    const RECT recorded = main->recordedMainRect();
    EXPECT_TRUE(EqualRect(&recorded, &mainRect)) << "main window rectangle, normal state";
    EXPECT_FALSE(utilsLibraryLoaded()) << "DBUStop unloaded the utilities library";
    EXPECT_EQ(main->quits, 1);

    // A close request after shutdown does nothing more.
    main->send(WM_CLOSE);
    EXPECT_EQ(main->quits, 1);
    EXPECT_TRUE(IsWindow(main->hwnd())) << "the entry routine deletes the window";
}

TEST_F(MainWindowTest, CentreWindow)
{
    open(IDM_RESOURCE_USAGE);
    TMonitorDlg* dlg = main->dialog(MonitorKind::ResourceUsage);
    ASSERT_NE(dlg, nullptr);
    const int sw = GetSystemMetrics(SM_CXSCREEN);
    const int sh = GetSystemMetrics(SM_CYSCREEN);
    const RECT r = dlg->getRect();
    const int w = r.right - r.left, h = r.bottom - r.top;
    // Centred on the screen, e.g. a 1920-pixel screen and a 600-pixel dialog give a left edge of
    // 660.
    EXPECT_EQ(r.left, (sw - w) / 2) << "monitor dialogs are centred on the screen";
    EXPECT_EQ(r.top, (sh - h) / 2);

    // Over the parent near the right and bottom edges: kept on the screen.
    SetWindowPos(main->hwnd(), nullptr, sw - 150, sh - 120, 400, 300,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    TMainWindow::centreWindow(*dlg, true);
    const RECT c = dlg->getRect();
    EXPECT_EQ(c.right, sw) << "moved left to stay on the screen";
    EXPECT_EQ(c.bottom, sh) << "moved up to stay on the screen";
    EXPECT_EQ(c.right - c.left, w) << "size kept";
}
