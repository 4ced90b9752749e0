// Stored settings and the saved layout in the registry of the test prefix,
// and the settings dialog. Each test starts from a fresh machine (no key).
// The layout tests use the real resource usage dialog and stand-ins for the
// other kinds, built on the real monitor dialog frame.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/utils_binding.h"
#include "shell/core/settings_rules.h"
#include "shell/core/text_format.h"
#include "shell/core/window_geometry.h"
#include "shell/main_window.h"
#include "shell/monitor_dialog.h"
#include "shell/settings.h"
#include "shell/shell_services.h"
#include "support/settings_key.h"
#include "support/sim_control.h"
#include "vigilkit_ids.h"
#include "zapp/testing.h"
#include "zapp/zapp.h"

using zapp::testing::clickButton;
using zapp::testing::menuItem;
using zapp::testing::setEditText;

namespace {

// A server engine with both engines and the connection manager.
const char kServer[] = R"({"local": {
  "components": {"0": {"kind": 1, "major": 1},
                 "10": {"kind": 2, "major": 7, "minor": 90, "build": 300},
                 "5": {"kind": 2, "major": 7, "minor": 50}},
  "usage": {"row1": {"current": 1, "peak": 2, "max": 30}},
  "connectionManager": {"word5302": 0, "connections": []}}})";

// The same without a record engine.
const char kNoRecordEngine[] = R"({"local": {
  "components": {"0": {"kind": 1, "major": 1},
                 "10": {"kind": 2, "major": 7, "minor": 90, "build": 300},
                 "5": "absent", "1": "absent"},
  "connectionManager": {"word5302": 0, "connections": []}}})";

// The same without the connection manager.
const char kNoConnMgr[] = R"({"local": {
  "components": {"0": {"kind": 1, "major": 1},
                 "10": {"kind": 2, "major": 7, "minor": 90, "build": 300},
                 "5": {"kind": 2, "major": 7, "minor": 50}},
  "usage": {"row1": {"current": 1, "peak": 2, "max": 30}}}})";

// Indexes by the enum's integer value, so the list must follow MonitorKind's order and cover all
// eight kinds. names() builds its text from these words, so the set order of kinds decides the
// order of the words.
const char* kindName(MonitorKind k)
{
    static const char* const names[] = {"files",    "users",    "usage",   "comm",
                                        "sessions", "sqlusage", "sqlcomm", "connmgr"};
    return names[static_cast<int>(k)];
}

// A monitor dialog on the resource usage template; its first refresh fails
// when asked to.
class StandInDlg : public TMonitorDlg {
public:
    static constexpr MonitorFrameIds kFrameIds = {IDC_RU_REFRESH, IDC_RU_HELP,
                                                  IDC_RU_AUTO_REFRESH};
    // If the frame cannot be created, the dialog closes at once and has no window. The factory
    // then records no rectangle for it. With fail set, a frame that was built fails and closes, as
    // a failing first refresh would.
    StandInDlg(MonitorHost& host, MonitorKind kind, bool fail)
        : TMonitorDlg(host, kind, IDD_RESUSAGE, &kFrameIds)
    {
        if (!createFrame()) {
            closeDialog();
            return;
        }
        if (fail) failAndClose();
    }
    void Refresh() override {}
};

// The localized true or false word that stored flags are written with and compared against.
std::string word(bool on) { return loadStringCopy(on ? IDS_TRUE_WORD : IDS_FALSE_WORD); }

// Formats a rectangle as "(left,top)-(right,bottom)" for failure messages. The casts to long match
// the %ld format whatever the type of the RECT fields.
std::string rectText(const RECT& r)
{
    return formatText("(%ld,%ld)-(%ld,%ld)", static_cast<long>(r.left), static_cast<long>(r.top),
                      static_cast<long>(r.right), static_cast<long>(r.bottom));
}

class SettingsTest : public ::testing::Test {
protected:
    // The app is set up before the key is reset, so each test begins with no stored settings.
    void SetUp() override
    {
        zapp::testing::app();
        settings_key::reset();
    }
    // Destroying the main window may write settings, so pending messages are pumped and the key is
    // reset after that. main may still be set if an assertion ended the test early.
    void TearDown() override
    {
        delete main;
        zapp::testing::pumpPending();
        settings_key::reset();
    }

    // Starts a main window against the scenario. The resource usage dialog
    // is the real one unless it is to fail; the other kinds are stand-ins.
    void start(const char* scenario = kServer)
    {
        // createdAt is cleared on each start, so it holds only the rectangles of dialogs built by
        // this main window.
        sim.load(scenario);
        DBUStart(nullptr);
        createdAt.clear();
        // The factory builds the real dialog only for resource usage, only when that kind is not
        // set to fail, and only if the kind table has a create function. Every other case gets a
        // StandInDlg, which fails when its kind is in `failing`. Each dialog that got a window
        // records its rectangle as it stands when the factory returns.
        main = new TMainWindow(nullptr, "", [this](TMainWindow& host, MonitorKind kind) {
            TMonitorDlg* dlg;
            if (kind == MonitorKind::ResourceUsage && !failing.count(kind) &&
                kindInfo(kind).create)
                dlg = kindInfo(kind).create(host, kind);
            else
                dlg = new StandInDlg(host, kind, failing.count(kind) != 0);
            if (dlg->hwnd()) createdAt[kind] = dlg->getRect();
            return dlg;
        });
        // The quit action is set to do nothing, so shutting the main window down in a test ends no
        // more than the window.
        main->quitAction = [] {};
    }
    // Shutdown and destruction, as at the end of the program.
    void stop()
    {
        // Shutdown comes before deletion, as at the end of the program. The registry is read
        // afterwards to see what was saved.
        main->shutdown();
        delete main;
        main = nullptr;
        zapp::testing::pumpPending();
    }
    // A kind counts as open only if the main window marks it open and still holds a dialog for it.
    std::set<MonitorKind> openKinds()
    {
        std::set<MonitorKind> out;
        for (const MonitorKindInfo& k : kMonitorKinds)
            if (main->isOpen(k.kind) && main->dialog(k.kind)) out.insert(k.kind);
        return out;
    }
    // std::set orders kinds by enum value, so the text does not depend on the order of opening.
    // With the order kindName uses, ActiveFiles, ResourceUsage and CommStatsRecord give "{files
    // usage comm}".
    static std::string names(const std::set<MonitorKind>& kinds)
    {
        std::string s;
        for (MonitorKind k : kinds) s += std::string(s.empty() ? "" : " ") + kindName(k);
        return "{" + s + "}";
    }
    // Stores the rectangle as left, top, width and height, plus the open flag as a word. For
    // example, {120, 90, 140, 390} stores width 20 and height 300.
    void storeLayout(MonitorKind kind, const RECT& r, bool open)
    {
        const LayoutValues* v = layoutValues(kind);
        ASSERT_NE(v, nullptr) << kindName(kind);
        settings_key::storeNumber(v->left, static_cast<DWORD>(r.left));
        settings_key::storeNumber(v->top, static_cast<DWORD>(r.top));
        settings_key::storeNumber(v->width, static_cast<DWORD>(r.right - r.left));
        settings_key::storeNumber(v->height, static_cast<DWORD>(r.bottom - r.top));
        settings_key::storeText(v->open, word(open));
    }

    SimControl sim;
    zapp::SeamRecorder seams;
    TMainWindow* main = nullptr;
    // Kinds whose dialogs must fail on creation; the factory lambda reads this set.
    std::set<MonitorKind> failing;
    // The rectangle of each dialog as the factory built it, before any saved layout is applied.
    std::map<MonitorKind, RECT> createdAt;
};

} // namespace

// Each case resets the key, writes its values, starts a main window, and checks what was loaded. A
// fresh machine gives interval 4, with every flag and auto-refresh setting on.
TEST_F(SettingsTest, LoadCases)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        uint16_t interval;
        bool save, restore, autoUsage, autoFiles, autoSessions, filter;
        // A zero right edge means no position is expected. The check then only requires that the
        // window was not moved to a stored spot and is wider than 20.
        RECT mainAt;  // empty: left where the system put it
    };
    const Case cases[] = {
        {"a fresh machine", [] {}, 4, true, true, true, true, true, true, {}},
        {"saved size 0 x 0 with a position",
         [] {
             // A saved size of 0 x 0 makes the stored position 5, 6 count for nothing as well.
             settings_key::storeNumber(IDS_REG_MAIN_LEFT, 5);
             settings_key::storeNumber(IDS_REG_MAIN_TOP, 6);
             settings_key::storeNumber(IDS_REG_MAIN_WIDTH, 0);
             settings_key::storeNumber(IDS_REG_MAIN_HEIGHT, 0);
         },
         4, true, true, true, true, true, true, {}},
        {"the true-word in other letter cases",
         [] {
             // Flags compare against the true word without regard to case: "yES" and "YES" read as
             // true, and "NO", "no" and "No" as false. The stored interval of 15 is read as is.
             settings_key::storeText(IDS_REG_SAVE_SETTINGS, "yES");
             settings_key::storeText(IDS_REG_RESUSAGE_AUTO, "NO");
             settings_key::storeText(IDS_REG_FILES_AUTO, "YES");
             settings_key::storeText(IDS_REG_SQL_SESSIONS_AUTO, "no");
             settings_key::storeText(IDS_REG_SQL_SESSION_FILTER, "No");
             settings_key::storeNumber(IDS_REG_REFRESH_INTERVAL, 15);
         },
         15, true, true, false, true, false, false, {}},
        {"values of another type, read as raw bytes",
         [] {
             // A DWORD where a flag belongs reads as false, since its bytes are not the true word.
             // "Yes" stored without its zero still reads as true. The interval reads the two text
             // bytes as a number, 0x39, which is 57 seconds.
             const DWORD one = 1;
             // A number where a flag belongs: its bytes are no word.
             settings_key::store(IDS_REG_SAVE_SETTINGS, REG_DWORD, &one, sizeof one);
             // A flag stored as bytes without its terminating zero.
             settings_key::store(IDS_REG_RESTORE_LAYOUT, REG_BINARY, "Yes", 3);
             // Text where the interval belongs: '9' and its zero, 0x0039.
             settings_key::store(IDS_REG_REFRESH_INTERVAL, REG_SZ, "9", 2);
         },
         0x39, false, true, true, true, true, true, {}},
        {"a flag longer than the buffer gives its default",
         [] { settings_key::storeText(IDS_REG_RESUSAGE_AUTO, std::string(300, 'N')); },
         4, true, true, true, true, true, true, {}},
        {"an interval of 0 gives the default",
         [] { settings_key::storeNumber(IDS_REG_REFRESH_INTERVAL, 0); },
         4, true, true, true, true, true, true, {}},
        {"restore layout off",
         [] {
             // With restore-layout off, the stored rectangle is not applied even though it is
             // present.
             settings_key::storeText(IDS_REG_RESTORE_LAYOUT, "No");
             settings_key::storeNumber(IDS_REG_MAIN_LEFT, 40);
             settings_key::storeNumber(IDS_REG_MAIN_TOP, 50);
             settings_key::storeNumber(IDS_REG_MAIN_WIDTH, 500);
             settings_key::storeNumber(IDS_REG_MAIN_HEIGHT, 400);
         },
         4, true, false, true, true, true, true, {}},
        {"the main window where it was",
         [] {
             // Left 40, top 50, width 500 and height 400 give the rectangle {40, 50, 540, 450}.
             settings_key::storeNumber(IDS_REG_MAIN_LEFT, 40);
             settings_key::storeNumber(IDS_REG_MAIN_TOP, 50);
             settings_key::storeNumber(IDS_REG_MAIN_WIDTH, 500);
             settings_key::storeNumber(IDS_REG_MAIN_HEIGHT, 400);
         },
         4, true, true, true, true, true, true, {40, 50, 540, 450}},
        {"a saved width of 20 is ignored",
         [] {
             // A width of 20 is too small, so the whole stored rectangle is ignored. The else
             // branch checks that the width is above 20.
             settings_key::storeNumber(IDS_REG_MAIN_LEFT, 40);
             settings_key::storeNumber(IDS_REG_MAIN_TOP, 50);
             settings_key::storeNumber(IDS_REG_MAIN_WIDTH, 20);
             settings_key::storeNumber(IDS_REG_MAIN_HEIGHT, 400);
         },
         4, true, true, true, true, true, true, {}},
    };
    for (const Case& c : cases) {
        settings_key::reset();
        c.prepare();
        start();
        // The interval is kept in seconds and the timer in milliseconds, so the default of 4 gives
        // 4000.
        EXPECT_EQ(main->refreshInterval, c.interval) << c.what;
        ASSERT_NE(main->refreshTimer(), nullptr) << c.what;
        EXPECT_EQ(main->refreshTimer()->interval(), c.interval * 1000u) << c.what;
        EXPECT_EQ(main->saveSettings, c.save) << c.what;
        EXPECT_EQ(main->restoreLayout, c.restore) << c.what;
        EXPECT_EQ(main->autoRefresh(MonitorKind::ResourceUsage) != 0, c.autoUsage) << c.what;
        EXPECT_EQ(main->autoRefresh(MonitorKind::ActiveFiles) != 0, c.autoFiles) << c.what;
        EXPECT_EQ(main->autoRefresh(MonitorKind::SqlSessions) != 0, c.autoSessions) << c.what;
        EXPECT_EQ(main->sessionFilter != 0, c.filter) << c.what;
        // These kinds have no flag stored in any case, so they keep automatic refresh at 1.
        for (MonitorKind k : {MonitorKind::CommStatsRecord, MonitorKind::ActiveUsers,
                              MonitorKind::SqlResUsage, MonitorKind::CommStatsSql,
                              MonitorKind::SqlConnMgr})
            EXPECT_EQ(main->autoRefresh(k), 1) << c.what << ": " << kindName(k);
        EXPECT_TRUE(main->isVisible()) << c.what;
        // No open flag is stored, so no dialog is opened at start.
        EXPECT_EQ(names(openKinds()), "{}") << c.what << ": nothing to reopen";
        const RECT r = main->getRect();
        if (c.mainAt.right > 0) {
            EXPECT_TRUE(EqualRect(&r, &c.mainAt))
                << c.what << ": expected " << rectText(c.mainAt) << ", got " << rectText(r);
        } else {
            EXPECT_FALSE(r.left == 40 && r.top == 50) << c.what << ": moved to " << rectText(r);
            EXPECT_FALSE(r.left == 5 && r.top == 6) << c.what << ": moved to " << rectText(r);
            EXPECT_GT(r.right - r.left, 20) << c.what << ": " << rectText(r);
        }
        EXPECT_TRUE(seams.boxes.empty()) << c.what << ": " << seams.boxes.size() << " boxes";
        delete main;
        main = nullptr;
        zapp::testing::pumpPending();
    }
}

// The interval (9) and the resource usage auto flag (false) are stored first. The test changes
// both in memory, along with other settings, then shuts down and checks which values were written
// under each combination of the two flags.
TEST_F(SettingsTest, SaveRules)
{
    struct Case {
        const char* what;
        bool save, restore;
    } cases[] = {
        {"save settings on, layout on", true, true},
        {"save settings off: only 3103 and the layout", false, true},
        {"layout off", true, false},
        {"both off", false, false},
    };
    const int sqlValues[] = {IDS_REG_SQL_RESUSAGE_AUTO, IDS_REG_SQL_SESSIONS_AUTO,
                             IDS_REG_SQL_COMMSTATS_AUTO, IDS_REG_SQL_SESSION_FILTER};
    for (const Case& c : cases) {
        settings_key::reset();
        // Stored before: these stay as they are when save-settings is off.
        settings_key::storeNumber(IDS_REG_REFRESH_INTERVAL, 9);
        settings_key::storeText(IDS_REG_RESUSAGE_AUTO, word(false));
        start();
        ASSERT_EQ(main->refreshInterval, 9) << c.what;
        main->refreshInterval = 25;
        main->autoRefresh(MonitorKind::ResourceUsage) = 1;
        main->autoRefresh(MonitorKind::ActiveUsers) = 0;
        main->autoRefresh(MonitorKind::SqlSessions) = 0;
        main->sessionFilter = 0;
        main->saveSettings = c.save;
        main->restoreLayout = c.restore;
        // Moves the main window to (30, 40) with size 600 x 420; the layout values must read back
        // as these four numbers.
        SetWindowPos(main->hwnd(), nullptr, 30, 40, 600, 420, SWP_NOZORDER | SWP_NOACTIVATE);
        stop();

        // The save flag is written in every case, as REG_SZ. Its byte count is the word's length
        // plus one, for the terminating zero.
        const settings_key::Value saveFlag = settings_key::read(IDS_REG_SAVE_SETTINGS);
        EXPECT_TRUE(saveFlag.present) << c.what << ": 3103 is always written";
        EXPECT_EQ(saveFlag.type, static_cast<DWORD>(REG_SZ)) << c.what;
        EXPECT_EQ(saveFlag.text(), word(c.save)) << c.what;
        EXPECT_EQ(saveFlag.bytes.size(), word(c.save).size() + 1) << c.what << ": with its zero";

        const settings_key::Value interval = settings_key::read(IDS_REG_REFRESH_INTERVAL);
        EXPECT_EQ(interval.type, static_cast<DWORD>(REG_DWORD)) << c.what;
        // With save on, the new 25 is written; with it off, the stored 9 is left alone.
        EXPECT_EQ(interval.number(), c.save ? 25u : 9u) << c.what;
        // The auto flag was set to 1 in memory over a stored false. With save on it becomes the
        // true word; with save off the stored false word stays. So the expected text is
        // word(c.save) in both cases.
        EXPECT_EQ(settings_key::read(IDS_REG_RESUSAGE_AUTO).text(), word(c.save)) << c.what;
        const settings_key::Value users = settings_key::read(IDS_REG_USERS_AUTO);
        EXPECT_EQ(users.present, c.save) << c.what;
        if (c.save) {
            EXPECT_EQ(users.text(), word(false)) << c.what;
        }
        EXPECT_EQ(settings_key::read(IDS_REG_CONNMGR_AUTO).present, c.save) << c.what;
        // None of the SQL values is written in any case, although the SqlSessions setting and the
        // filter were changed in memory.
        for (int id : sqlValues)
            EXPECT_FALSE(settings_key::read(id).present) << c.what << ": SQL value " << id;

        EXPECT_EQ(settings_key::read(IDS_REG_RESTORE_LAYOUT).text(), word(c.restore)) << c.what;
        const int mainValues[] = {IDS_REG_MAIN_LEFT, IDS_REG_MAIN_TOP, IDS_REG_MAIN_WIDTH,
                                  IDS_REG_MAIN_HEIGHT};
        const DWORD mainWant[] = {30, 40, 600, 420};
        // The main window's four layout values exist only when restore-layout is on.
        for (int i = 0; i < 4; ++i) {
            const settings_key::Value v = settings_key::read(mainValues[i]);
            EXPECT_EQ(v.present, c.restore) << c.what << ": value " << mainValues[i];
            if (c.restore) {
                EXPECT_EQ(v.number(), mainWant[i]) << c.what << ": " << mainValues[i];
            }
        }
        // No dialog was open at shutdown, so each open flag, when written, is the false word.
        for (const LayoutValues& v : kLayoutValues) {
            const settings_key::Value open = settings_key::read(v.open);
            EXPECT_EQ(open.present, c.restore) << c.what << ": " << kindName(v.kind);
            if (c.restore) {
                EXPECT_EQ(open.text(), word(false)) << c.what << ": " << kindName(v.kind);
            }
        }

        // Nothing else is written.
        std::set<std::string> expected = {loadStringCopy(IDS_REG_SAVE_SETTINGS),
                                          loadStringCopy(IDS_REG_RESTORE_LAYOUT),
                                          loadStringCopy(IDS_REG_REFRESH_INTERVAL),
                                          loadStringCopy(IDS_REG_RESUSAGE_AUTO)};
        // The expected set is built from the two flags. The remainder must match the names read
        // back exactly, both ways, so an extra value and a missing value are each reported.
        if (c.save)
            for (int id : {IDS_REG_COMMSTATS_AUTO, IDS_REG_FILES_AUTO, IDS_REG_USERS_AUTO,
                           IDS_REG_CONNMGR_AUTO})
                expected.insert(loadStringCopy(id));
        if (c.restore) {
            for (int id : mainValues) expected.insert(loadStringCopy(id));
            for (const LayoutValues& v : kLayoutValues) expected.insert(loadStringCopy(v.open));
        }
        const std::vector<std::string> got = settings_key::names();
        const std::set<std::string> gotSet(got.begin(), got.end());
        std::string extra, missing;
        for (const auto& n : gotSet)
            if (!expected.count(n)) extra += " " + n;
        for (const auto& n : expected)
            if (!gotSet.count(n)) missing += " " + n;
        EXPECT_EQ(extra, "") << c.what << ": values written that should not be";
        EXPECT_EQ(missing, "") << c.what << ": values not written";
    }
}

// Each write answers 1 on failure, and each read answers the fallback it was given.
TEST_F(SettingsTest, KeyThatCannotBeWrittenGivesTheDefaults)
{
    // A key name longer than any registry allows stands in for a key the
    // user may not write: every write fails, every read gives its default.
    const SettingsRegistry unwritable("Software\\" + std::string(300, 'k'));
    EXPECT_EQ(unwritable.writeText("x", "y"), 1) << "a failed text write answers 1";
    EXPECT_EQ(unwritable.writeNumber("x", 5), 1) << "a failed number write answers 1";
    EXPECT_EQ(unwritable.readText("x", "fallback"), "fallback");
    EXPECT_EQ(unwritable.readNumber("x", 7u), 7u);
}

// Opens three dialogs, moves dialog i to (15 + 60i, 25 + 45i) with its size kept (the third goes
// to (135, 115)), and minimises the third. The main window becomes 640 x 480 at (70, 60), which
// must read back as {70, 60, 710, 540}.
TEST_F(SettingsTest, ThreeDialogsComeBackWhereTheyWere)
{
    start();
    for (int command : {IDM_RESOURCE_USAGE, IDM_ACTIVE_FILES, IDM_COMM_STATS})
        zapp::testing::sendCommand(main->hwnd(), command);
    const MonitorKind kinds[] = {MonitorKind::ResourceUsage, MonitorKind::ActiveFiles,
                                 MonitorKind::CommStatsRecord};
    RECT placed[3];
    for (int i = 0; i < 3; ++i) {
        TMonitorDlg* dlg = main->dialog(kinds[i]);
        ASSERT_NE(dlg, nullptr) << kindName(kinds[i]);
        SetWindowPos(dlg->hwnd(), nullptr, 15 + 60 * i, 25 + 45 * i, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        placed[i] = dlg->getRect();
    }
    // A dialog minimised at exit is saved where it stood before.
    ShowWindow(main->dialog(kinds[2])->hwnd(), SW_MINIMIZE);
    SetWindowPos(main->hwnd(), nullptr, 70, 60, 640, 480, SWP_NOZORDER | SWP_NOACTIVATE);
    stop();

    // After shutdown, each of the three has its open flag set to true and its pre-minimise
    // rectangle stored. Active users was never opened, so its flag is false.
    for (int i = 0; i < 3; ++i) {
        const LayoutValues* v = layoutValues(kinds[i]);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(settings_key::read(v->open).text(), word(true)) << kindName(kinds[i]);
        const DWORD want[] = {DWORD(placed[i].left), DWORD(placed[i].top),
                              DWORD(placed[i].right - placed[i].left),
                              DWORD(placed[i].bottom - placed[i].top)};
        const int ids[] = {v->left, v->top, v->width, v->height};
        for (int j = 0; j < 4; ++j)
            EXPECT_EQ(settings_key::read(ids[j]).number(), want[j])
                << kindName(kinds[i]) << " value " << ids[j];
    }
    EXPECT_EQ(settings_key::read(IDS_REG_USERS_OPEN).text(), word(false));

    // The next start.
    start();
    // On the next start, the three open flags reopen exactly these kinds.
    EXPECT_EQ(names(openKinds()), "{files usage comm}");
    for (int i = 0; i < 3; ++i) {
        TMonitorDlg* dlg = main->dialog(kinds[i]);
        ASSERT_NE(dlg, nullptr) << kindName(kinds[i]);
        const RECT r = dlg->getRect();
        EXPECT_TRUE(EqualRect(&r, &placed[i]))
            << kindName(kinds[i]) << ": expected " << rectText(placed[i]) << ", got " << rectText(r);
        // Each reopened dialog is visible at its saved rectangle, and its menu command is grayed.
        EXPECT_TRUE(IsWindowVisible(dlg->hwnd())) << kindName(kinds[i]);
        EXPECT_FALSE(menuItem(main->menu(), kindInfo(kinds[i]).command).enabled)
            << kindName(kinds[i]) << ": command grayed";
    }
    const RECT mainRect = main->getRect();
    const RECT mainWant = {70, 60, 710, 540};
    EXPECT_TRUE(EqualRect(&mainRect, &mainWant)) << rectText(mainRect);
    // The Window menu lists files first, although resource usage was opened first in the earlier
    // session.
    EXPECT_EQ(zapp::testing::popupIds(main->menu(), VIGILKIT_WINDOW_MENU_POS),
              (std::vector<int>{IDM_WINDOW_ACTIVE_FILES, IDM_WINDOW_RESOURCE_USAGE,
                                IDM_WINDOW_COMM_STATS}))
        << "the Window menu lists the reopened dialogs";
    // Connect stays disabled while any dialog is open.
    EXPECT_FALSE(menuItem(main->menu(), IDM_CONNECT).enabled) << "a dialog is open";
}

// Every case stores open layouts for the same five kinds. The scenario and the set of failing
// kinds then decide which reopen. A missing engine or connection manager removes its kinds. A
// failing resource usage also keeps files and users from being tried.
TEST_F(SettingsTest, RestoreRules)
{
    const std::set<MonitorKind> all = {MonitorKind::ResourceUsage, MonitorKind::CommStatsRecord,
                                       MonitorKind::ActiveFiles, MonitorKind::ActiveUsers,
                                       MonitorKind::SqlConnMgr};
    struct Case {
        const char* what;
        const char* scenario;
        std::set<MonitorKind> failing;
        std::set<MonitorKind> want;
    } cases[] = {
        {"all five", kServer, {}, all},
        {"no record engine: only the connection manager", kNoRecordEngine, {},
         {MonitorKind::SqlConnMgr}},
        {"no connection manager", kNoConnMgr, {},
         {MonitorKind::ResourceUsage, MonitorKind::CommStatsRecord, MonitorKind::ActiveFiles,
          MonitorKind::ActiveUsers}},
        {"resource usage fails: files and users are not tried, comm is", kServer,
         {MonitorKind::ResourceUsage}, {MonitorKind::CommStatsRecord, MonitorKind::SqlConnMgr}},
        {"active files fails: the others still open", kServer, {MonitorKind::ActiveFiles},
         {MonitorKind::ResourceUsage, MonitorKind::CommStatsRecord, MonitorKind::ActiveUsers,
          MonitorKind::SqlConnMgr}},
    };
    for (const Case& c : cases) {
        settings_key::reset();
        int i = 0;
        for (MonitorKind k : all) {
            // Kinds are placed in set order with a 20-pixel step. The second gets {120, 70, 520,
            // 370}.
            const RECT r = {100 + 20 * i, 50 + 20 * i, 500 + 20 * i, 350 + 20 * i};
            storeLayout(k, r, true);
            ++i;
        }
        // The factory reads this set when start creates the saved dialogs.
        failing = c.failing;
        start(c.scenario);
        EXPECT_EQ(names(openKinds()), names(c.want)) << c.what;
        delete main;
        main = nullptr;
        zapp::testing::pumpPending();
    }
    failing.clear();
}

// A saved width of 20 is refused, so resource usage stays where the factory built it. A saved
// height of 21 is accepted, so active files moves to its stored rectangle.
TEST_F(SettingsTest, SmallSavedSizeLeavesTheTemplatePosition)
{
    const RECT usage = {120, 90, 20 + 120, 300 + 90};       // width 20
    const RECT files = {200, 150, 200 + 400, 21 + 150};     // height 21: used
    storeLayout(MonitorKind::ResourceUsage, usage, true);
    storeLayout(MonitorKind::ActiveFiles, files, true);
    start();
    TMonitorDlg* u = main->dialog(MonitorKind::ResourceUsage);
    TMonitorDlg* f = main->dialog(MonitorKind::ActiveFiles);
    ASSERT_NE(u, nullptr);
    ASSERT_NE(f, nullptr);
    const RECT ur = u->getRect(), fr = f->getRect();
    const RECT template_ = createdAt[MonitorKind::ResourceUsage];
    EXPECT_TRUE(EqualRect(&ur, &template_))
        << "expected the template position " << rectText(template_) << ", got " << rectText(ur);
    EXPECT_TRUE(EqualRect(&fr, &files)) << "expected " << rectText(files) << ", got " << rectText(fr);
}

// --- the settings dialog ------------------------------------------------------

TEST_F(SettingsTest, DialogOkStoresAndRestartsTheTimer)
{
    // The modal script runs while the settings dialog is up. It records what the dialog shows,
    // sets the interval to 30, turns save-settings off and presses OK.
    start();
    std::string shownInterval;
    bool shownSave = false, shownRestore = false, commandDuring = true;
    RECT box = {};
    seams.modalScripts.push_back([&](zDialogFrame& d) {
        HWND h = d.hwnd();
        shownInterval = zapp::testing::controlText(h, IDC_SET_INTERVAL);
        shownSave = zapp::testing::isChecked(h, IDC_SET_SAVE_SETTINGS);
        shownRestore = zapp::testing::isChecked(h, IDC_SET_RESTORE_LAYOUT);
        // Read from inside the modal loop, so it shows the menu state while the dialog is up.
        commandDuring = menuItem(main->menu(), IDM_SETTINGS).enabled;
        box = d.getRect();
        setEditText(h, IDC_SET_INTERVAL, "30");
        clickButton(h, IDC_SET_SAVE_SETTINGS);
        clickButton(h, IDOK);
    });
    zapp::testing::sendCommand(main->hwnd(), IDM_SETTINGS);

    EXPECT_EQ(seams.modalTemplates, (std::vector<int>{IDD_SETTINGS}));
    EXPECT_EQ(shownInterval, "4");
    EXPECT_TRUE(shownSave);
    EXPECT_TRUE(shownRestore);
    EXPECT_FALSE(commandDuring) << "command 2506 grayed while the dialog is up";
    EXPECT_TRUE(menuItem(main->menu(), IDM_SETTINGS).enabled) << "and enabled again";
    // OK takes 30 seconds and rebuilds the timer at 30000 ms, running. The flags change only in
    // memory: the registry stays empty until shutdown writes it.
    EXPECT_EQ(main->refreshInterval, 30);
    ASSERT_NE(main->refreshTimer(), nullptr);
    EXPECT_EQ(main->refreshTimer()->interval(), 30000u) << "timer made again";
    EXPECT_TRUE(main->refreshTimer()->running());
    EXPECT_FALSE(main->saveSettings);
    EXPECT_TRUE(main->restoreLayout);
    EXPECT_TRUE(settings_key::names().empty()) << "the dialog writes nothing to the registry";
    EXPECT_TRUE(seams.boxes.empty());

    // Centred over the main window.
    const RECT m = main->getRect();
    // The expected top-left comes from the shared centring function, with the main window as
    // parent and the screen size from the system.
    const WinRect parent = {m.left, m.top, m.right, m.bottom};
    const WinPoint at = centredPosition({box.left, box.top, box.right, box.bottom}, &parent,
                                        GetSystemMetrics(SM_CXSCREEN),
                                        GetSystemMetrics(SM_CYSCREEN));
    EXPECT_EQ(box.left, at.x) << rectText(box) << " over " << rectText(m);
    EXPECT_EQ(box.top, at.y) << rectText(box) << " over " << rectText(m);
}

// The same edits are made, then Cancel. Interval 4, timer 4000 ms and both flags keep their loaded
// defaults, and the command is enabled again.
TEST_F(SettingsTest, DialogCancelChangesNothing)
{
    start();
    seams.modalScripts.push_back([&](zDialogFrame& d) {
        setEditText(d.hwnd(), IDC_SET_INTERVAL, "30");
        clickButton(d.hwnd(), IDC_SET_SAVE_SETTINGS);
        clickButton(d.hwnd(), IDC_SET_RESTORE_LAYOUT);
        clickButton(d.hwnd(), IDCANCEL);
    });
    zapp::testing::sendCommand(main->hwnd(), IDM_SETTINGS);
    EXPECT_EQ(seams.modalTemplates.size(), 1u);
    EXPECT_EQ(main->refreshInterval, 4);
    EXPECT_EQ(main->refreshTimer()->interval(), 4000u);
    EXPECT_TRUE(main->saveSettings);
    EXPECT_TRUE(main->restoreLayout);
    EXPECT_TRUE(menuItem(main->menu(), IDM_SETTINGS).enabled);
}

TEST_F(SettingsTest, DialogRefusesAnIntervalOutOfRange)
{
    start();
    // The refusal text gives the accepted range, 1 to 3600.
    const std::string message = formatText(loadString(IDS_SETTINGS_INTERVAL_RANGE), 1u, 3600u);
    // Zero is below the range and 3601 above it; empty and "7x" are not numbers. 65540 wraps to 4
    // in 16 bits, which equals the current interval, so only the box count and the open dialog
    // show it was refused.
    const char* const bad[] = {"0", "3601", "", "7x", "65540"};
    struct Seen {
        size_t boxes;
        uint16_t interval;
        bool focused;
        DWORD selStart, selEnd;
        size_t length;
    };
    std::vector<Seen> seen;
    seams.modalScripts.push_back([&](zDialogFrame& d) {
        HWND h = d.hwnd();
        HWND edit = d.control(IDC_SET_INTERVAL);
        // After each refused OK, the script records the box count, the interval in memory, the
        // focus, the edit selection and the text length. It then goes on inside the same open
        // dialog.
        for (const char* text : bad) {
            setEditText(h, IDC_SET_INTERVAL, text);
            clickButton(h, IDOK);
            DWORD s = 0, e = 0;
            SendMessageA(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
            seen.push_back({seams.boxes.size(), main->refreshInterval, GetFocus() == edit, s, e,
                            zapp::testing::controlText(h, IDC_SET_INTERVAL).size()});
        }
        // 3600, the top of the range, is accepted and closes the dialog.
        setEditText(h, IDC_SET_INTERVAL, "3600");
        clickButton(h, IDOK);
    });
    zapp::testing::sendCommand(main->hwnd(), IDM_SETTINGS);

    ASSERT_EQ(seen.size(), sizeof bad / sizeof bad[0]);
    for (size_t i = 0; i < seen.size(); ++i) {
        // Each refusal adds one box. The edit keeps the focus with its whole text selected, from 0
        // to the text length.
        EXPECT_EQ(seen[i].boxes, i + 1) << "'" << bad[i] << "': one box each";
        EXPECT_EQ(seen[i].interval, 4) << "'" << bad[i] << "': nothing taken, dialog open";
        EXPECT_TRUE(seen[i].focused) << "'" << bad[i] << "': the edit has the focus";
        EXPECT_EQ(seen[i].selStart, 0u) << "'" << bad[i] << "'";
        EXPECT_EQ(seen[i].selEnd, seen[i].length) << "'" << bad[i] << "': whole text selected";
    }
    ASSERT_EQ(seams.boxes.size(), seen.size());
    EXPECT_EQ(seams.boxes[0].text, message);
    EXPECT_EQ(seams.boxes[0].caption, loadStringCopy(IDS_MAIN_TITLE));
    // The refusal box uses the main title as caption and the information icon.
    EXPECT_EQ(seams.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    EXPECT_EQ(main->refreshInterval, 3600) << "the highest value is accepted";
}

TEST_F(SettingsTest, DialogHelpButtonAndF1)
{
    start();
    // The Help button and F1 on the interval edit each start help once, then Cancel closes the
    // dialog.
    seams.modalScripts.push_back([&](zDialogFrame& d) {
        clickButton(d.hwnd(), IDC_SET_HELP);
        zapp::testing::pressF1(d.control(IDC_SET_INTERVAL));
        clickButton(d.hwnd(), IDCANCEL);
    });
    zapp::testing::sendCommand(main->hwnd(), IDM_SETTINGS);
    // Both launches must carry the same map id on their command line.
    ASSERT_EQ(seams.launches.size(), 2u);
    for (const auto& l : seams.launches)
        EXPECT_NE(l.commandLine.find("-#mapid 181011"), std::string::npos) << l.commandLine;
}
