// TMainWindow: the monitor's frame window. Owns the menu bar, the status
// line, the refresh timer and the monitor dialogs (at most one per kind),
// and holds what every dialog reads at each request: the connection handle,
// the engine selectors and the automatic-refresh flags.
#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/engine_state.h"
#include "shell/monitor_host.h"
#include "zapp/zapp.h"

class RemoteConnection;
class TAboutDlg;
class TMonitorDlg;
class TSettingsDlg;

class TMainWindow : public zAppFrame, public ProbeHost, public MonitorHost {
public:
    // Window class of the main window (scripts find the program by it).
    static constexpr const char* kWindowClass = "vigilkit";
    static constexpr int kHelpMapId = 181021;

    // Makes the dialog of a kind; tests give one of their own so that even
    // the dialogs reopened during construction are theirs.
    using DialogFactory = std::function<TMonitorDlg*(TMainWindow& main, MonitorKind kind)>;

    // Runs the whole construction: menu, status line, engine probe and
    // engine-kind check, settings, timer, saved layout; shows the window.
    TMainWindow(zWindow* parent, const std::string& title, DialogFactory factory = {});
    // Saves the settings, destroys what is left of the dialogs, the timer and
    // the status line.
    ~TMainWindow() override;

    // --- read by the dialogs at each request ---------------------------------
    EngineState engine;
    int32_t connectionHandle = -1;  // -1 while the local engine is watched
    bool remoteConnected = false;
    std::string serverName;         // of the remote server, while connected
    // While clear, timer ticks refresh nothing (a message box is up).
    bool refreshEnabled = false;
    uint16_t refreshInterval = 4;   // seconds
    bool saveSettings = true;
    bool restoreLayout = true;
    uint8_t sessionFilter = 0;      // the SQL sessions dialog's filter flag

    uint8_t& autoRefresh(MonitorKind kind) { return autoRefresh_[index(kind)]; }
    uint8_t& autoRefreshFlag(MonitorKind kind) override { return autoRefresh(kind); }
    uint8_t& sessionFilterFlag() override { return sessionFilter; }
    bool isOpen(MonitorKind kind) const { return open_[index(kind)] != 0; }
    TMonitorDlg* dialog(MonitorKind kind) const { return dialogs_[index(kind)]; }
    bool closingDown() const { return closing_; }
    bool windowMenuPresent() const { return windowMenuPresent_; }

    const std::string& title() const { return title_; }
    const std::string& aboutCaption() const { return aboutCaption_; }
    const std::string& aboutLine1() const { return aboutLine1_; }
    const std::string& aboutLine2() const { return aboutLine2_; }
    const std::string& settingsKeyPath() const { return settingsKeyPath_; }
    const std::string& trueWord() const { return trueWord_; }
    const std::string& falseWord() const { return falseWord_; }
    // Rectangles recorded at shutdown (saved with the layout).
    const RECT& recordedMainRect() const { return mainRect_; }
    const RECT& recordedRect(MonitorKind kind) const { return dialogRects_[index(kind)]; }
    // The login to a remote server, while there is one.
    RemoteConnection* remoteConnection() const { return connection_; }
    // The refresh timer (its interval follows refreshInterval).
    const zTimer* refreshTimer() const { return timer_; }

    // --- services ------------------------------------------------------------
    // The status text in a warning box (caption: the title); ticks pause
    // while it is up.
    void reportStatus(uint16_t status) override;
    // A box owned by the main window with the title (or the given caption),
    // ticks paused meanwhile; returns the answer.
    int messagePaused(const std::string& text, UINT flags = MB_OK | MB_ICONINFORMATION,
                      const std::string* caption = nullptr) override;
    // Keeps the window's size. overParent: centred over its parent (the main
    // window) and kept on the screen; else centred on the screen.
    static void centreWindow(zWindow& window, bool overParent);
    // Rebuilds the Window menu from the open flags and sets Connect and
    // Disconnect to fit.
    void rebuildWindowMenu();
    // Opens the dialog of a kind as its menu command does; false when it
    // did not open (no dialog of that kind in this program, or its first
    // fetch failed).
    bool openDialog(MonitorKind kind);
    // Connect and Disconnect commands: log in to a remote server, or back
    // to the local engine; each switch runs the engine checks again.
    void connectRemote();
    void disconnectRemote();
    // The settings dialog (command 2506), modal.
    void showSettings();
    // What a monitor dialog's destructor tells the main window.
    void dialogDestroyed(TMonitorDlg* dlg) override;
    // One refresh tick (the timer runs it).
    void refreshTick();
    // Recreates the timer with refreshInterval.
    void restartTimer();
    // Exit command and close request.
    void shutdown();
    // What shutdown does last; the default posts the quit message.
    std::function<void()> quitAction;

    // Pauses timer refreshes for its lifetime (while a box is up) and puts
    // the previous state back afterwards, so nested boxes stay paused.
    class RefreshPause {
    public:
        explicit RefreshPause(TMainWindow& main) : main_(main), was_(main.refreshEnabled)
        {
            main_.refreshEnabled = false;
        }
        ~RefreshPause() { main_.refreshEnabled = was_; }
        RefreshPause(const RefreshPause&) = delete;
        RefreshPause& operator=(const RefreshPause&) = delete;

    private:
        TMainWindow& main_;
        bool was_;
    };

    // MonitorHost
    zWindow& hostWindow() override { return *this; }
    int32_t connection() const override { return connectionHandle; }
    const EngineState& engineState() const override { return engine; }
    std::string captionServer() const override;

    // ProbeHost
    void enableCommand(int commandId, bool enabled) override;
    void* probeMessageOwner() override { return hwnd(); }

protected:
    bool command(int id) override;
    void onHelpKey() override;
    bool closeRequest() override;

    // Makes the dialog of a kind (the factory given at construction, else
    // the kind's row of the table); nullptr for a kind not built into this
    // program. Tests put dialogs of their own here.
    virtual TMonitorDlg* createMonitorDialog(MonitorKind kind);

private:
    static int index(MonitorKind k) { return static_cast<int>(k); }
    void loadTexts();
    static RECT normalRect(HWND window);
    void createStatusLine();
    void runEngineChecks();
    void loadSettings();
    void saveSettingsAndLayout();
    void restoreSavedLayout();
    // Opens a kind of the saved layout at its saved place: moved there when
    // the saved size is usable, else left where its template puts it.
    bool reopenSaved(MonitorKind kind);
    // Without a saved rectangle the dialog is centred on the screen.
    bool openDialogAt(MonitorKind kind, const RECT* saved);
    // The main window's rectangle and those of the open dialogs, for the
    // layout saved when the window is destroyed.
    void recordLayout();
    // 1026 with the end operation's result code, caption 3036.
    void reportEndFailed();
    void showAbout();
    void bringForward(int windowMenuId);

    std::string title_, aboutCaption_, aboutLine1_, aboutLine2_;
    std::string keyPart1_, keyPart2_, trueWord_, falseWord_;
    std::string resourceLibrary_, settingsKeyPath_;

    DialogFactory factory_;
    TMonitorDlg* dialogs_[kMonitorKindCount] = {};
    uint8_t open_[kMonitorKindCount] = {};
    uint8_t autoRefresh_[kMonitorKindCount] = {};
    TAboutDlg* about_ = nullptr;
    TSettingsDlg* settings_ = nullptr;
    RemoteConnection* connection_ = nullptr;

    bool windowMenuPresent_ = false;
    bool closing_ = false;
    bool layoutRecorded_ = false;
    bool connecting_ = false;  // the login dialog is up
    RECT mainRect_ = {};
    RECT dialogRects_[kMonitorKindCount] = {};

    zTimer* timer_ = nullptr;
    zStatusLineEZ* status_ = nullptr;
};
