// Benchmark of the list dialogs' Refresh against a large simulated engine:
// 10 000 open files with 3 handles each and 2 000 clients. Each measured
// dialog is opened from the main window's menu, then Refresh is timed
// several times with the product's name sort and again with the quadratic
// reference sort; the medians are printed side by side.
//   list_refresh_bench [runs]
// A program, not a test: it prints figures and judges them against the
// goals (each refresh <= 50 ms, >= 30x faster than the reference).
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/utils_binding.h"
#include "gantry_sim.h"
#include "record/core/name_index.h"
#include "shell/main_window.h"
#include "shell/monitor_dialog.h"
#include "vigilkit_ids.h"
#include "zapp/testing.h"
#include "zapp/zapp.h"

namespace {

constexpr int kFiles = 10000;
constexpr int kHandlesPerFile = 3;
constexpr int kClients = 2000;
constexpr double kGoalMs = 50.0;
constexpr double kGoalRatio = 30.0;

// The large engine: file paths in no particular order, some equal but for
// case; every file held by three clients.
std::string bigScenario()
{
    std::string s;
    s.reserve(4u << 20);
    s += R"({"name": "bench-lists", "local": {
  "components": {"0": {"kind": 1, "major": 1},
                 "10": {"kind": 2, "major": 7, "minor": 90, "build": 300},
                 "5": {"kind": 2, "major": 7, "minor": 50}},
  "clients": [)";
    char buf[256];
    for (int c = 0; c < kClients; ++c) {
        std::snprintf(buf, sizeof buf,
                      "%s{\"tag\": \"c%d\", \"name\": \"rdbx:WS%04d\", \"id\": \"%024X\", "
                      "\"idWord14\": %d, \"connection\": %d, \"info\": {\"state30\": %d, "
                      "\"text54\": \"WS%04d (10.1.%d.%d)\"}}",
                      c ? ",\n" : "\n", c, (c * 7919) % kClients, c + 1, 1000 + c, c + 1, c & 1,
                      c, c / 250, c % 250);
        s += buf;
    }
    s += "],\n  \"files\": [";
    unsigned seed = 12345;
    for (int f = 0; f < kFiles; ++f) {
        seed = seed * 1103515245u + 12345u;
        const unsigned k = (seed >> 8) % 50000;
        std::snprintf(buf, sizeof buf,
                      "%s{\"path\": \"%s:\\\\DATA\\\\DEPT%02u\\\\FILE%05u.DAT\", \"value16\": 4096, "
                      "\"flag19\": \"Y\", \"flag20\": \"N\", \"flag22\": \"Y\", \"handles\": [",
                      f ? ",\n" : "\n", (f % 3) ? "D" : "d", k % 40, k);
        s += buf;
        for (int h = 0; h < kHandlesPerFile; ++h) {
            std::snprintf(buf, sizeof buf,
                          "%s{\"client\": \"c%d\", \"value32\": %d, \"code\": 19, \"openMode\": 0, "
                          "\"lock\": \"S\", \"state\": 1}",
                          h ? ", " : "", (f * kHandlesPerFile + h) % kClients, h - 1);
            s += buf;
        }
        s += "]}";
    }
    s += "]}}";
    return s;
}

double nowMs()
{
    static LARGE_INTEGER freq = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    return 1000.0 * static_cast<double>(t.QuadPart) / static_cast<double>(freq.QuadPart);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2]
                                        : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// One measured dialog per row: a new list dialog is one more row.
struct MeasuredDialog {
    const char* name;
    MonitorKind kind;
    int command;
    int items;  // entries its main list shows
};
const MeasuredDialog kDialogs[] = {
    {"active files", MonitorKind::ActiveFiles, IDM_ACTIVE_FILES, kFiles},
    {"active users", MonitorKind::ActiveUsers, IDM_ACTIVE_USERS, kClients},
};

double timeRefresh(TMonitorDlg& dlg, NameSort sort, int runs)
{
    setNameSort(sort);
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double t0 = nowMs();
        dlg.Refresh();
        times.push_back(nowMs() - t0);
        zapp::testing::pumpPending();
    }
    setNameSort(nullptr);
    return median(times);
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int referenceRuns = std::max(1, std::min(runs, 3));

    HMODULE sim = LoadLibraryA("gantry32.dll");
    auto load = sim ? reinterpret_cast<SimLoadScenarioTextProc>(reinterpret_cast<void (*)()>(
                          GetProcAddress(sim, "SimLoadScenarioText")))
                    : nullptr;
    if (!load) {
        std::printf("the simulated engine gantry32.dll must sit beside the benchmark\n");
        return 2;
    }
    const std::string scenario = bigScenario();
    if (load(scenario.c_str()) != 0) {
        std::printf("scenario refused\n");
        return 2;
    }

    zapp::testing::app();
    zapp::SeamRecorder seams;  // any box is answered, never shown
    DBUStart(nullptr);
    TMainWindow* main = new TMainWindow(nullptr, "");
    main->quitAction = [] {};

    std::printf("%d files x %d handles, %d clients; median of %d runs (reference: %d)\n", kFiles,
                kHandlesPerFile, kClients, runs, referenceRuns);
    std::printf("%-14s %7s %14s %18s %8s\n", "dialog", "items", "refresh ms", "bubble sort ms",
                "ratio");
    bool met = true;
    for (const MeasuredDialog& d : kDialogs) {
        zapp::testing::sendCommand(main->hwnd(), d.command);
        TMonitorDlg* dlg = main->dialog(d.kind);
        if (!dlg || !seams.boxes.empty()) {
            std::printf("%-14s could not be opened (%zu boxes)\n", d.name, seams.boxes.size());
            met = false;
            continue;
        }
        const double fast = timeRefresh(*dlg, stableNameSort, runs);
        const double slow = timeRefresh(*dlg, bubbleNameSort, referenceRuns);
        const double ratio = fast > 0 ? slow / fast : 0;
        std::printf("%-14s %7d %14.1f %18.1f %7.0fx\n", d.name, d.items, fast, slow, ratio);
        if (fast > kGoalMs || ratio < kGoalRatio) met = false;
        if (!seams.boxes.empty()) {
            std::printf("  unexpected box: %s\n", seams.boxes.back().text.c_str());
            met = false;
        }
    }
    std::printf("goals (each refresh <= %.0f ms, >= %.0fx the reference): %s\n", kGoalMs,
                kGoalRatio, met ? "met" : "NOT met");
    delete main;
    zapp::testing::pumpPending();
    DBUStop(nullptr);
    FreeLibrary(sim);
    return met ? 0 : 1;
}
