/*
 * Main frame of the monitor. The constructor loads texts, builds the menu and status line, probes
 * which engine answers, reads settings from a registry key, starts a refresh timer and then
 * restores saved dialogs. Each dialog kind has one slot in dialogs_, open_, autoRefresh_ and
 * dialogRects_, found through index(kind): openDialogAt fills a slot, dialogDestroyed clears it,
 * and rebuildWindowMenu builds the Window menu from open_. The timer calls refreshTick, which
 * steps each open dialog that refreshes automatically. shutdown records the layout, ends a remote
 * connection and destroys the dialogs, and the destructor writes settings and layout back under
 * the same key.
 */
#include "shell/main_window.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <utility>

#include "engine/engine_probe.h"
#include "engine/remote_connection.h"
#include "engine/utils_binding.h"
#include "monitor_ids.h"
#include "shell/about_dlg.h"
#include "shell/core/settings_rules.h"
#include "shell/core/text_format.h"
#include "shell/core/window_geometry.h"
#include "shell/monitor_dialog.h"
#include "shell/settings.h"
#include "shell/settings_dlg.h"
#include "shell/shell_services.h"
#include "shell/wait_dlg.h"
#include "vigilkit_ids.h"

namespace {

// Longest length kept for the title, the about texts, the registry key parts and the flag words;
// loadLimited cuts longer strings to 100 characters.
constexpr size_t kTextLimit = 100;

std::string loadLimited(int id) { return loadStringCopy(id).substr(0, kTextLimit); }

// Menu id -> string id of the status line's menu-help texts.
const struct {
    int menuId, stringId;
} kMenuHelp[] = {
    {IDM_SETTINGS, IDS_MH_SETTINGS},
    {IDM_ACTIVE_FILES, IDS_MH_ACTIVE_FILES},
    {IDM_ACTIVE_USERS, IDS_MH_ACTIVE_USERS},
    {IDM_RESOURCE_USAGE, IDS_MH_RESOURCE_USAGE},
    {IDM_COMM_STATS, IDS_MH_COMM_STATS},
    {IDM_SQL_SESSIONS, IDS_MH_SQL_SESSIONS},
    {IDM_SQL_RESOURCE_USAGE, IDS_MH_SQL_RESOURCE_USAGE},
    {IDM_SQL_COMM_STATS, IDS_MH_SQL_COMM_STATS},
    {IDM_HELP, IDS_MH_HELP},
    {IDM_ABOUT, IDS_MH_ABOUT},
    {IDM_EXIT, IDS_MH_EXIT},
    {IDM_WINDOW_RESOURCE_USAGE, IDS_MH_WINDOW_RESOURCE_USAGE},
    {IDM_WINDOW_COMM_STATS, IDS_MH_WINDOW_COMM_STATS},
    {IDM_WINDOW_ACTIVE_FILES, IDS_MH_WINDOW_ACTIVE_FILES},
    {IDM_WINDOW_ACTIVE_USERS, IDS_MH_WINDOW_ACTIVE_USERS},
    {IDM_WINDOW_SQL_RESOURCE_USAGE, IDS_MH_WINDOW_SQL_RESOURCE_USAGE},
    {IDM_WINDOW_SQL_SESSIONS, IDS_MH_WINDOW_SQL_SESSIONS},
    {IDM_WINDOW_SQL_COMM_STATS, IDS_MH_WINDOW_SQL_COMM_STATS},
    {IDM_CONNECT, IDS_MH_CONNECT},
    {IDM_DISCONNECT, IDS_MH_DISCONNECT},
    {IDM_SQL_CONN_MGR, IDS_MH_SQL_CONN_MGR},
};

// The fixed order of timer refreshes and of closing at shutdown.
const MonitorKind kRefreshOrder[kMonitorKindCount] = {
    MonitorKind::ResourceUsage, MonitorKind::CommStatsRecord, MonitorKind::ActiveFiles,
    MonitorKind::ActiveUsers,   MonitorKind::SqlResUsage,     MonitorKind::SqlSessions,
    MonitorKind::CommStatsSql,  MonitorKind::SqlConnMgr,
};

// Settings key version.
constexpr int kSettingsVersionMajor = 10;
// Both numbers go into settingsKeyPath_ as "Version 10.30", so settings written under other
// numbers are never read here.
constexpr int kSettingsVersionMinor = 30;

// The automatic-refresh flags in the order they are loaded, and those saved
// at exit (the SQL ones are loaded but never saved).
const MonitorKind kLoadedAutoRefresh[] = {
    MonitorKind::ResourceUsage, MonitorKind::CommStatsRecord, MonitorKind::ActiveFiles,
    MonitorKind::ActiveUsers,   MonitorKind::SqlResUsage,     MonitorKind::SqlSessions,
};
// SqlConnMgr is saved here, though loadSettings reads it separately after the session filter.
// CommStatsSql is read there too but has no entry here.
const MonitorKind kSavedAutoRefresh[] = {
    MonitorKind::ResourceUsage, MonitorKind::CommStatsRecord, MonitorKind::ActiveFiles,
    MonitorKind::ActiveUsers,   MonitorKind::SqlConnMgr,
};

// Registry value names are string resources, loaded again on each call.
std::string valueName(int id) { return loadStringCopy(id); }

} // namespace

// The numbered steps depend on their order. loadTexts fills the title, resource library and key
// path used right after it. The engine checks set the availability flags that restoreSavedLayout
// reads. loadSettings sets refreshInterval and restoreLayout before the timer and step 8 use them.
TMainWindow::TMainWindow(zWindow* parent, const std::string& title, DialogFactory factory)
    : zAppFrame(parent, title, kWindowClass), factory_(std::move(factory))
{
    // shutdown also runs this as its last step; without an application object it posts WM_QUIT
    // itself.
    quitAction = [] {
        if (zApp* app = zApp::instance())
            app->quit(0);
        else
            PostQuitMessage(0);
    };

    // 1. Title and the texts kept for the life of the window.
    setStringOwner(hwnd());
    loadTexts();
    setText(title_);

    // 2. Icon and menu bar.
    setIcon(zResId(IDI_VIGILKIT));
    setMenu(zResId(IDR_MAIN_MENU, resourceLibrary_));

    // 3. Commands arrive in command(), F1 in onHelpKey().
    zAppFrame::enableCommand(IDM_DISCONNECT, false);

    // 4. Nothing open, nothing connected (the members start that way).
    saveSettings = true;
    restoreLayout = true;
    // -1 means no remote connection; connectRemote and disconnectRemote keep it in step with
    // connection_.
    connectionHandle = -1;
    engine.commVersionMajor = engine.commVersionMinor = 0;

    // 5. Status line.
    createStatusLine();

    // 6. Which engine answers, and of which kind.
    runEngineChecks();

    // 7. Settings and the refresh timer.
    refreshEnabled = true;
    loadSettings();
    restartTimer();

    // 8. Layout, or just the window.
    if (restoreLayout)
        restoreSavedLayout();
    else
        show();

    // 9.
    zAppFrame::enableCommand(IDM_HELP, true);
    rebuildWindowMenu();
}

TMainWindow::~TMainWindow()
{
    // Destroyed without the shutdown (tests do that): the layout is taken
    // now, unless the window is not in its normal state.
    if (!closing_ && !layoutRecorded_ && !IsIconic(hwnd()) && !IsZoomed(hwnd())) recordLayout();
    // Set before the dialogs go, so dialogDestroyed leaves their open_ flags alone and
    // openDialogAt refuses new dialogs.
    closing_ = true;
    // Settings are written on every destruction, using whatever recordLayout last stored.
    saveSettingsAndLayout();
    // Deleted here without End(); when shutdown has run, it has already ended and cleared the
    // connection.
    delete connection_;
    connection_ = nullptr;
    // Ends the modal loop of a running about or settings dialog; both pointers are set only while
    // that dialog's run() is on the stack.
    if (about_) about_->endModal(IDCANCEL);
    if (settings_) settings_->endModal(IDCANCEL);
    for (MonitorKind k : kRefreshOrder) {
        if (TMonitorDlg* dlg = dialogs_[index(k)]) dlg->destroyNow();
    }
    delete timer_;
    timer_ = nullptr;
    delete status_;
    status_ = nullptr;
    setStringOwner(nullptr);
}

void TMainWindow::loadTexts()
{
    title_ = loadLimited(IDS_MAIN_TITLE);
    aboutCaption_ = loadLimited(IDS_ABOUT_CAPTION);
    aboutLine1_ = loadLimited(IDS_ABOUT_LINE1);
    aboutLine2_ = loadLimited(IDS_ABOUT_LINE2);
    keyPart1_ = loadLimited(IDS_REG_KEY_COMPANY);
    keyPart2_ = loadLimited(IDS_REG_KEY_PRODUCT);
    trueWord_ = loadLimited(IDS_TRUE_WORD);
    falseWord_ = loadLimited(IDS_FALSE_WORD);
    resourceLibrary_ = resourceLibraryName();
    char key[512];
    // Each part holds at most 100 characters, which keeps the path inside the buffer: 9 + 100 + 1
    // + 100 + 9 + 5 + 9 = 233 of 512.
    std::snprintf(key, sizeof key, "Software\\%s\\%s\\Version %d.%d\\Settings", keyPart1_.c_str(),
                  keyPart2_.c_str(), kSettingsVersionMajor, kSettingsVersionMinor);
    settingsKeyPath_ = key;
}

void TMainWindow::createStatusLine()
{
    status_ = new zStatusLineEZ(this);
    for (const auto& m : kMenuHelp) status_->setMenuHelp(m.menuId, loadStringCopy(m.stringId));
    // Pane 2 shows the server: the local text until connectRemote puts serverName there.
    status_->setPaneText(2, loadStringCopy(IDS_LOCAL));
    status_->show();
}

void TMainWindow::runEngineChecks()
{
    runEngineProbe(connectionHandle, engine, *this);
    // A refused engine version skips both the wait dialog and the kind check.
    if (engine.versionRefused) return;
    TWaitDlg* wait = new TWaitDlg(this);
    // Shown only when built, but destroyed in either case once the kind check returns;
    // UpdateWindow paints it at once.
    if (wait->built()) {
        centreWindow(*wait, false);
        wait->show();
        UpdateWindow(wait->hwnd());
    }
    runEngineKindCheck(connectionHandle, engine, *this);
    wait->destroyNow();
}

void TMainWindow::loadSettings()
{
    const SettingsRegistry reg(settingsKeyPath_);
    trueWord_ = loadLimited(IDS_TRUE_WORD);
    falseWord_ = loadLimited(IDS_FALSE_WORD);
    // Missing flags read as on, because readText gets the true-word as its default.
    auto flag = [&](int valueId) {
        return flagIsOn(reg.readText(valueName(valueId), trueWord_), trueWord_);
    };
    auto autoFlag = [&](MonitorKind k) {
        autoRefresh_[index(k)] = flag(kindInfo(k).autoRefreshValue) ? 1 : 0;
    };

    // The fallback 4 equals kDefaultRefreshInterval; a stored 0 or 5000 also becomes 4.
    refreshInterval = storedRefreshInterval(reg.readNumber(valueName(IDS_REG_REFRESH_INTERVAL), 4));
    saveSettings = flag(IDS_REG_SAVE_SETTINGS);
    restoreLayout = flag(IDS_REG_RESTORE_LAYOUT);
    // Load order: the six listed kinds, then the session filter, then the connection manager and
    // SQL comm stats.
    for (MonitorKind k : kLoadedAutoRefresh) autoFlag(k);
    sessionFilter = flag(IDS_REG_SQL_SESSION_FILTER) ? 1 : 0;
    autoFlag(MonitorKind::SqlConnMgr);
    autoFlag(MonitorKind::CommStatsSql);
}

void TMainWindow::saveSettingsAndLayout()
{
    const SettingsRegistry reg(settingsKeyPath_);
    auto word = [&](bool on) -> const std::string& { return on ? trueWord_ : falseWord_; };

    // The save-settings flag itself is always written. The interval and auto-refresh flags are
    // written only while it is on, so turning it off leaves the last saved ones in place.
    reg.writeText(valueName(IDS_REG_SAVE_SETTINGS), word(saveSettings));
    if (saveSettings) {
        reg.writeNumber(valueName(IDS_REG_REFRESH_INTERVAL), refreshInterval);
        for (MonitorKind k : kSavedAutoRefresh)
            reg.writeText(valueName(kindInfo(k).autoRefreshValue), word(autoRefresh_[index(k)] != 0));
    }

    // With restore-layout off, the rectangles and open flags stay as last saved.
    if (!restoreLayout) {
        reg.writeText(valueName(IDS_REG_RESTORE_LAYOUT), falseWord_);
        return;
    }
    reg.writeText(valueName(IDS_REG_RESTORE_LAYOUT), trueWord_);
    auto writeRect = [&](const RECT& r, int left, int top, int width, int height) {
        // Stored as unsigned: a left edge of -8 becomes 4294967288, which restoreSavedLayout and
        // reopenSaved cast back to -8.
        reg.writeNumber(valueName(left), static_cast<uint32_t>(r.left));
        reg.writeNumber(valueName(top), static_cast<uint32_t>(r.top));
        reg.writeNumber(valueName(width), static_cast<uint32_t>(r.right - r.left));
        reg.writeNumber(valueName(height), static_cast<uint32_t>(r.bottom - r.top));
    };
    writeRect(mainRect_, IDS_REG_MAIN_LEFT, IDS_REG_MAIN_TOP, IDS_REG_MAIN_WIDTH,
              IDS_REG_MAIN_HEIGHT);
    for (const LayoutValues& v : kLayoutValues) {
        const int i = index(v.kind);
        // A closed dialog keeps its old rectangle; only its open flag is rewritten.
        if (open_[i]) {
            writeRect(dialogRects_[i], v.left, v.top, v.width, v.height);
            reg.writeText(valueName(v.open), trueWord_);
        } else {
            reg.writeText(valueName(v.open), falseWord_);
        }
    }
}

void TMainWindow::restoreSavedLayout()
{
    const SettingsRegistry reg(settingsKeyPath_);

    // 1. The main window, where it was when its saved size is usable.
    const uint32_t left = reg.readNumber(valueName(IDS_REG_MAIN_LEFT), 0);
    const uint32_t top = reg.readNumber(valueName(IDS_REG_MAIN_TOP), 0);
    const uint32_t width = reg.readNumber(valueName(IDS_REG_MAIN_WIDTH), 0);
    const uint32_t height = reg.readNumber(valueName(IDS_REG_MAIN_HEIGHT), 0);
    // Missing values read as 0, so without a usable saved size the window stays where it was
    // created.
    if (savedSizeUsable(width, height))
        SetWindowPos(hwnd(), nullptr, static_cast<int32_t>(left), static_cast<int32_t>(top),
                     static_cast<int32_t>(width), static_cast<int32_t>(height),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    show();

    auto savedOpen = [&](MonitorKind k) {
        const LayoutValues* v = layoutValues(k);
        // Missing open flags read as off, because falseWord_ is the default.
        return v && flagIsOn(reg.readText(valueName(v->open), falseWord_), trueWord_);
    };

    // 2. The record engine's dialogs. Without resource usage, the file and
    //    user lists are not tried either.
    if (engine.recordEngineAvailable) {
        // Starts true so that the lists are still tried when resource usage was not saved open;
        // only a failed reopen of resource usage skips them.
        bool usageOpened = true;
        if (savedOpen(MonitorKind::ResourceUsage))
            usageOpened = reopenSaved(MonitorKind::ResourceUsage);
        if (usageOpened) {
            if (savedOpen(MonitorKind::ActiveFiles)) reopenSaved(MonitorKind::ActiveFiles);
            if (savedOpen(MonitorKind::ActiveUsers)) reopenSaved(MonitorKind::ActiveUsers);
        }
        if (savedOpen(MonitorKind::CommStatsRecord)) reopenSaved(MonitorKind::CommStatsRecord);
    }

    // 3. The connection manager.
    if (engine.connMgrAvailable && savedOpen(MonitorKind::SqlConnMgr))
        reopenSaved(MonitorKind::SqlConnMgr);
}

bool TMainWindow::reopenSaved(MonitorKind kind)
{
    const LayoutValues* v = layoutValues(kind);
    if (!v) return false;
    const SettingsRegistry reg(settingsKeyPath_);
    const uint32_t left = reg.readNumber(valueName(v->left), 0);
    const uint32_t top = reg.readNumber(valueName(v->top), 0);
    const uint32_t width = reg.readNumber(valueName(v->width), 0);
    const uint32_t height = reg.readNumber(valueName(v->height), 0);
    // When the size is unusable this stays empty, and openDialogAt then neither moves nor centres
    // the dialog.
    RECT saved = {0, 0, 0, 0};
    if (savedSizeUsable(width, height)) {
        // Damaged values must not overflow the rectangle's arithmetic.
        auto edge = [](int32_t from, uint32_t size) {
            // For example, a left edge of 2147483000 with width 1000 gives 2147484000, which is
            // cut to 2147483647.
            return static_cast<LONG>(std::min<int64_t>(int64_t{from} + size, INT32_MAX));
        };
        saved.left = static_cast<int32_t>(left);
        saved.top = static_cast<int32_t>(top);
        saved.right = edge(saved.left, width);
        saved.bottom = edge(saved.top, height);
    }
    return openDialogAt(kind, &saved);
}

void TMainWindow::showSettings()
{
    // Only one settings dialog runs at a time, and none once shutdown has begun.
    if (settings_ || closing_) return;
    TSettingsDlg dlg(*this);
    settings_ = &dlg;
    dlg.run();
    settings_ = nullptr;
}

void TMainWindow::connectRemote()
{
    // 1.
    if (remoteConnected || connecting_ || closing_) return;
    const std::string caption = loadStringCopy(IDS_MESSAGE_CAPTION);

    // 2.
    RemoteConnection* conn = new (std::nothrow) RemoteConnection(*this);
    // With nothrow, new returns null when memory runs out, so the failure becomes a message rather
    // than an exception.
    if (!conn) {
        messagePaused(loadStringCopy(IDS_CONNECTION_NOT_CREATED), MB_OK | MB_ICONINFORMATION,
                      &caption);
        return;
    }

    // 3. A command posted while the login dialog is up must not start a
    //    second one.
    int32_t handle = -1;
    connecting_ = true;
    const RemoteConnection::ConnectResult result = conn->Connect(&handle);
    connecting_ = false;
    // A cancelled or failed login leaves connection_, serverName and the menu commands untouched.
    if (result != RemoteConnection::Connected) {
        connectionHandle = -1;
        delete conn;
        return;
    }

    // 4.
    connection_ = conn;
    // From here on the engine checks run against the remote handle.
    connectionHandle = handle;
    serverName = conn->serverName();
    if (status_) status_->setPaneText(2, serverName);
    remoteConnected = true;

    // 5.
    runEngineChecks();

    // 6.
    zAppFrame::enableCommand(IDM_CONNECT, false);
    // Connect stays disabled until disconnectRemote; rebuildWindowMenu also disables both commands
    // while any dialog is open.
    zAppFrame::enableCommand(IDM_DISCONNECT, true);
}

void TMainWindow::disconnectRemote()
{
    if (connecting_ || closing_) return;
    // 1.
    if (connection_) {
        const RemoteConnection::EndResult ended = connection_->End(true);
        // On EndDeclined nothing changes and the connection stays up.
        if (ended == RemoteConnection::EndDeclined) return;
        if (ended == RemoteConnection::EndFailed) reportEndFailed();
    }

    // 2. Dropped whatever the outcome of ending it.
    delete connection_;
    connection_ = nullptr;
    connectionHandle = -1;
    // Back to the local engine: the status pane and the engine checks switch before
    // remoteConnected is cleared.
    if (status_) status_->setPaneText(2, loadStringCopy(IDS_LOCAL));

    // 3.
    runEngineChecks();

    // 4.
    remoteConnected = false;
    serverName.clear();
    zAppFrame::enableCommand(IDM_DISCONNECT, false);
    zAppFrame::enableCommand(IDM_CONNECT, true);
}

void TMainWindow::reportEndFailed()
{
    const std::string caption = loadStringCopy(IDS_MESSAGE_CAPTION);
    // The resource text serves as a printf format and receives EndFailed's numeric value as an
    // unsigned number.
    messagePaused(formatText(loadString(IDS_DISCONNECT_FAILED),
                             static_cast<unsigned>(RemoteConnection::EndFailed)),
                  MB_OK | MB_ICONINFORMATION, &caption);
}

void TMainWindow::restartTimer()
{
    // Replaces any previous timer; on the first call the pointer is null and the delete does
    // nothing.
    delete timer_;
    // The interval is a signed 16-bit number of seconds; anything below one
    // second would make the ticks run into each other.
    int seconds = static_cast<int16_t>(refreshInterval);
    // For example, a stored 40000 reads as -25536 and is raised to 1, while 4 gives a 4000 ms
    // timer.
    if (seconds < 1) seconds = 1;
    timer_ = new zTimer(this, static_cast<unsigned>(seconds) * 1000u, [this] { refreshTick(); });
}

void TMainWindow::enableCommand(int commandId, bool enabled)
{
    zAppFrame::enableCommand(commandId, enabled);
}

bool TMainWindow::command(int id)
{
    MonitorKind kind;
    // Open commands are checked first, then Window-menu items by their id range, then the fixed
    // commands; false lets the frame handle any other id.
    if (kindForCommand(id, &kind)) {
        openDialog(kind);
        return true;
    }
    if (id >= IDM_WINDOW_FIRST && id <= IDM_WINDOW_LAST) {
        bringForward(id);
        return true;
    }
    switch (id) {
    case IDM_HELP:
        showHelp(kHelpMapId);
        return true;
    case IDM_ABOUT:
        showAbout();
        return true;
    case IDM_EXIT:
        shutdown();
        return true;
    case IDM_SETTINGS:
        showSettings();
        return true;
    case IDM_CONNECT:
        connectRemote();
        return true;
    case IDM_DISCONNECT:
        disconnectRemote();
        return true;
    default:
        return false;
    }
}

void TMainWindow::onHelpKey() { showHelp(kHelpMapId); }

bool TMainWindow::closeRequest()
{
    // The entry routine deletes the window once the loop has ended.
    shutdown();
    // False keeps the frame from closing itself; shutdown ends the message loop through
    // quitAction.
    return false;
}

TMonitorDlg* TMainWindow::createMonitorDialog(MonitorKind kind)
{
    // A factory that is set replaces the kind table's create function completely.
    if (factory_) return factory_(*this, kind);
    const MonitorKindInfo& info = kindInfo(kind);
    return info.create ? info.create(*this, kind) : nullptr;
}

// No saved rectangle, so the dialog is centred.
bool TMainWindow::openDialog(MonitorKind kind) { return openDialogAt(kind, nullptr); }

bool TMainWindow::openDialogAt(MonitorKind kind, const RECT* saved)
{
    const int i = index(kind);
    // One dialog per kind, and none once closing.
    if (dialogs_[i] || closing_) return false;
    TMonitorDlg* dlg = createMonitorDialog(kind);
    if (!dlg) return false;
    dialogs_[i] = dlg;
    if (!dlg->IsValid()) {
        // It has closed itself already; destroy it now rather than leave it
        // to the loop, which might only run once this window is gone.
        dialogs_[i] = nullptr;
        // The slot is cleared first, so a dialogDestroyed call during destroyNow finds no match.
        dlg->destroyNow();
        return false;
    }
    // Set only for a dialog that really opened; rebuildWindowMenu and the layout save read it.
    open_[i] = 1;
    // With no rectangle the dialog is centred on the screen. A non-empty one moves and sizes it,
    // and an empty one leaves it where it was created.
    if (!saved)
        centreWindow(*dlg, false);
    else if (saved->right > saved->left && saved->bottom > saved->top)
        SetWindowPos(dlg->hwnd(), nullptr, saved->left, saved->top,
                     static_cast<int>(std::min<int64_t>(int64_t{saved->right} - saved->left, INT32_MAX)),
                     static_cast<int>(std::min<int64_t>(int64_t{saved->bottom} - saved->top, INT32_MAX)),
                     SWP_NOZORDER | SWP_NOACTIVATE);
    // The kind's open command stays disabled until dialogDestroyed enables it again.
    zAppFrame::enableCommand(kindInfo(kind).command, false);
    dlg->show();
    rebuildWindowMenu();
    return true;
}

void TMainWindow::dialogDestroyed(TMonitorDlg* dlg)
{
    const int i = index(dlg->kind());
    // A dialog that failed to open was never adopted: nothing to undo.
    if (dialogs_[i] != dlg) return;
    dialogs_[i] = nullptr;
    zAppFrame::enableCommand(kindInfo(dlg->kind()).command, true);
    // During shutdown open_ stays set, so the dialog is saved as open and reopened at the next
    // start.
    if (closing_) return;
    open_[i] = 0;
    rebuildWindowMenu();
}

void TMainWindow::rebuildWindowMenu()
{
    HMENU bar = menu();
    if (!bar) return;
    // DeleteMenu by position also destroys the previous popup.
    if (windowMenuPresent_) DeleteMenu(bar, VIGILKIT_WINDOW_MENU_POS, MF_BYPOSITION);
    HMENU popup = CreatePopupMenu();
    int entries = 0;
    // Entries follow table order, each labelled with its kind's title.
    for (const MonitorKindInfo& k : kMonitorKinds) {
        if (!open_[index(k.kind)]) continue;
        AppendMenuA(popup, MF_STRING, static_cast<UINT_PTR>(k.windowMenuId),
                    loadString(k.titleString));
        ++entries;
    }
    if (entries > 0) {
        InsertMenuA(bar, VIGILKIT_WINDOW_MENU_POS, MF_BYPOSITION | MF_POPUP | MF_STRING,
                    reinterpret_cast<UINT_PTR>(popup), loadString(IDS_WINDOW_MENU));
        windowMenuPresent_ = true;
        // The server must not change under an open dialog.
        zAppFrame::enableCommand(IDM_CONNECT, false);
        zAppFrame::enableCommand(IDM_DISCONNECT, false);
    } else {
        DestroyMenu(popup);
        windowMenuPresent_ = false;
        // With no dialog open, only the command that fits the connection state comes back.
        zAppFrame::enableCommand(remoteConnected ? IDM_DISCONNECT : IDM_CONNECT, true);
    }
    redrawMenuBar();
}

void TMainWindow::bringForward(int windowMenuId)
{
    MonitorKind kind;
    if (!kindForWindowMenuId(windowMenuId, &kind)) return;
    TMonitorDlg* dlg = dialogs_[index(kind)];
    // The slot may hold a dialog whose window no longer exists.
    if (!dlg || !dlg->exists()) return;
    dlg->setFocus();
}

void TMainWindow::refreshTick()
{
    // A tick while refreshEnabled is false does nothing; the kinds are stepped in kRefreshOrder.
    if (!refreshEnabled) return;
    for (MonitorKind k : kRefreshOrder) {
        const int i = index(k);
        TMonitorDlg* dlg = dialogs_[i];
        // Skipped when closed, when auto-refresh is off, when there is no object, or when the
        // dialog is already closing.
        if (!open_[i] || !autoRefresh_[i] || !dlg || dlg->closing()) continue;
        dlg->RefreshStep();
    }
}

void TMainWindow::reportStatus(uint16_t status)
{
    RefreshPause pause(*this);
    zMessage box(this, statusText(status), title_, MB_OK | MB_ICONWARNING);
}

int TMainWindow::messagePaused(const std::string& text, UINT flags, const std::string* caption)
{
    RefreshPause pause(*this);
    zMessage box(this, text, caption ? *caption : title_, flags);
    return box.result();
}

std::string TMainWindow::captionServer() const
{
    // The server text shown in captions: the remote server name, or the local text.
    return remoteConnected ? serverName : loadStringCopy(IDS_LOCAL);
}

void TMainWindow::centreWindow(zWindow& window, bool overParent)
{
    if (!window.exists()) return;
    RECT r;
    GetWindowRect(window.hwnd(), &r);
    HWND parent = window.parentHwnd();
    // The owner stands in for a missing parent.
    if (!parent) parent = GetWindow(window.hwnd(), GW_OWNER);
    RECT pr;
    const bool haveParent = overParent && parent && GetWindowRect(parent, &pr);
    const WinRect parentRect = {pr.left, pr.top, pr.right, pr.bottom};
    // Without a parent rectangle the position is worked out against the screen size.
    const WinPoint at = centredPosition({r.left, r.top, r.right, r.bottom},
                                        haveParent ? &parentRect : nullptr,
                                        GetSystemMetrics(SM_CXSCREEN),
                                        GetSystemMetrics(SM_CYSCREEN));
    SetWindowPos(window.hwnd(), nullptr, at.x, at.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TMainWindow::showAbout()
{
    TAboutDlg dlg(*this);
    // about_ lets shutdown and the destructor end this modal loop.
    about_ = &dlg;
    dlg.run();
    about_ = nullptr;
}

// The rectangle a window has in its normal state, also while it is
// minimised or maximised (a minimised one would be saved far off-screen).
RECT TMainWindow::normalRect(HWND window)
{
    RECT r = {0, 0, 0, 0};
    WINDOWPLACEMENT place = {};
    place.length = sizeof place;
    // A minimised or maximised window reports its restore rectangle; otherwise the current
    // rectangle is used.
    if ((IsIconic(window) || IsZoomed(window)) && GetWindowPlacement(window, &place))
        return place.rcNormalPosition;
    GetWindowRect(window, &r);
    return r;
}

void TMainWindow::recordLayout()
{
    // A dialog already on its way out (its refresh failed) no longer counts
    // as open.
    GetWindowRect(hwnd(), &mainRect_);
    // A slot that is empty or closing loses its open flag.
    for (int i = 0; i < kMonitorKindCount; ++i) {
        TMonitorDlg* dlg = dialogs_[i];
        if (open_[i] && (!dlg || dlg->closing())) open_[i] = 0;
        // Dialog rectangles are taken only when the layout will be saved.
        if (restoreLayout && open_[i] && dlg) dialogRects_[i] = normalRect(dlg->hwnd());
    }
    // Lets the destructor skip measuring a second time.
    layoutRecorded_ = true;
}

void TMainWindow::shutdown()
{
    // Exit and a close request both arrive here; only the first call acts.
    if (closing_) return;
    // 1. Normal state, so that the rectangle recorded is the one to restore.
    if (IsIconic(hwnd()) || IsZoomed(hwnd())) ShowWindow(hwnd(), SW_RESTORE);
    // From here on, openDialogAt, showSettings, connectRemote and disconnectRemote refuse to run.
    closing_ = true;

    // 2. Rectangles.
    recordLayout();

    // 3. The remote connection ends without asking.
    if (connection_) {
        // A failed end is reported, but the connection is dropped either way.
        if (connection_->End(false) == RemoteConnection::EndFailed) reportEndFailed();
        delete connection_;
        connection_ = nullptr;
        connectionHandle = -1;
        remoteConnected = false;
    }

    // 4. The dialogs, in the fixed order; their open flags stay set.
    if (about_) about_->endModal(IDCANCEL);
    if (settings_) settings_->endModal(IDCANCEL);
    for (MonitorKind k : kRefreshOrder) {
        if (TMonitorDlg* dlg = dialogs_[index(k)]) dlg->destroyNow();
    }

    // 5, 6.
    DBUStop(nullptr);
    if (quitAction) quitAction();
}
