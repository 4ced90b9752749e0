// The fixture of the monitor dialogs' GUI tests: a main window over a
// scenario of the simulated engine, with every message box, cursor and
// launch recorded. A table of cases starts and stops a main window per case.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/utils_binding.h"
#include "shell/main_window.h"
#include "shell/monitor_dialog.h"
#include "support/settings_key.h"
#include "support/sim_control.h"
#include "zapp/testing.h"
#include "zapp/zapp.h"

class MonitorFixture : public ::testing::Test {
protected:
    // A main window over the scenario; the records and the call log start
    // empty.
    void start(const std::string& json)
    {
        zapp::testing::app();
        sim.load(json.c_str());
        DBUStart(nullptr);
        // A main window of an earlier case saved its layout; this one starts
        // with none.
        settings_key::reset();
        main = new TMainWindow(nullptr, "");
        main->quitAction = [] {};
        seams.boxes.clear();
        seams.cursors.clear();
        seams.launches.clear();
        sim.clearCallLog();
    }
    // Ends the main window with its dialogs, the answers and the failures
    // given to the engine.
    void stop()
    {
        seams.onBox = nullptr;
        seams.boxAnswers.clear();
        delete main;
        main = nullptr;
        zapp::testing::pumpPending();
        sim.clearFailures();
    }
    void TearDown() override { stop(); }

    // The dialog of a kind, opened by its menu command; nullptr when it did
    // not open.
    TMonitorDlg* openKind(MonitorKind kind)
    {
        zapp::testing::sendCommand(main->hwnd(), kindInfo(kind).command);
        return main->dialog(kind);
    }

    SimControl sim;
    zapp::SeamRecorder seams;
    TMainWindow* main = nullptr;
};
