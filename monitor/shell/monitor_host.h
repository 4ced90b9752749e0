// What a monitor dialog sees of the window that owns it: the connection and
// engine selectors to put into every request, the flags it reads and
// writes, the message boxes that pause the refresh timer, and the notice of
// its own end. The main window implements it; tests may stand in for it.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "engine/engine_state.h"

class TMonitorDlg;
class zWindow;

// The eight monitor dialog kinds, in Window-menu order.
enum class MonitorKind : int {
    ActiveFiles,
    ActiveUsers,
    ResourceUsage,
    CommStatsRecord,
    SqlSessions,
    SqlResUsage,
    CommStatsSql,
    SqlConnMgr,
};
constexpr int kMonitorKindCount = 8;

class MonitorHost {
public:
    virtual ~MonitorHost() = default;

    // Parent of the dialogs and owner of their message boxes.
    virtual zWindow& hostWindow() = 0;

    // Read at each request: -1 for the local engine, else the handle of the
    // remote connection; the selectors and versions of the engine now
    // monitored.
    virtual int32_t connection() const = 0;
    virtual const EngineState& engineState() const = 0;

    // A failed request: the status text in a warning box (caption: the
    // window title); timer refreshes pause while it is up.
    virtual void reportStatus(uint16_t status) = 0;
    // A box owned by the host window, caption the window title unless one is
    // given; timer refreshes pause while it is up. Returns the answer.
    virtual int messagePaused(const std::string& text, UINT flags = MB_OK | MB_ICONINFORMATION,
                              const std::string* caption = nullptr) = 0;

    // The kind's automatic-refresh flag, read and written by its dialog.
    virtual uint8_t& autoRefreshFlag(MonitorKind kind) = 0;
    // The SQL sessions dialog's filter flag.
    virtual uint8_t& sessionFilterFlag() = 0;

    // The last part of every dialog caption: the remote server's name while
    // connected, else the word for the local engine.
    virtual std::string captionServer() const = 0;

    // Told by a monitor dialog's destructor.
    virtual void dialogDestroyed(TMonitorDlg* dlg) = 0;
};
