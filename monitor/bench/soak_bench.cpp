// Soak of the monitor: the main window over the demo scenario with its
// figures moving, all eight monitor dialogs open with automatic refresh, and
// a long run of refresh ticks driven directly (no waiting for the timer).
// After each tick the pending messages are pumped and the dialogs paint what
// the refresh invalidated; every `whole` ticks every dialog and control is
// repainted in full, so that all the drawing code runs. Every `interval`
// ticks it prints the process's GDI and USER object counts and its private
// bytes; at the end, the growth of each after the warm-up, and a verdict.
//   soak_bench [ticks 10000] [interval 500] [warm-up 1000] [whole 10]
// A program, not a test: it prints figures and judges them. Flat means no
// GDI or USER object more, and private bytes within one 64 KiB allocation
// granule (heap bytes in use within 16 KiB) of the count after the warm-up.
//
// Wine 8 answers 0 to GetGuiResources and to PrivateUsage, so beside the
// system's figures the program prints counts it makes itself, which are
// real under Wine as under Windows:
//   gdi*   live GDI handles, found by asking GetObjectType of every handle
//          of the 16-bit handle table;
//   user*  the process's windows (enumerated, children included) plus its
//          menus (IsMenu over the same handle range); icons and cursors
//          are not counted;
//   priv*  committed private memory, summed over VirtualQuery's regions;
//   heap*  bytes in use in the process's heaps (HeapWalk).
// The verdict uses the system's figure where it is not constantly 0, else
// the program's own count.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/utils_binding.h"
#include "gantry_sim.h"
#include "shell/main_window.h"
#include "shell/monitor_dialog.h"
#include "shell/monitor_host.h"
#include "zapp/testing.h"
#include "zapp/zapp.h"

namespace {

// --- counts --------------------------------------------------------------------

struct Sample {
    int tick = 0;
    unsigned long gdi = 0, user = 0;          // GetGuiResources
    unsigned long long priv = 0;              // PrivateUsage
    unsigned long gdiOwn = 0, userOwn = 0;    // counted by this program
    unsigned long long privOwn = 0, heapOwn = 0;
};

unsigned long countGdiHandles()
{
    unsigned long n = 0;
    for (uintptr_t h = 1; h <= 0xFFFF; ++h)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(h))) ++n;
    return n;
}

BOOL CALLBACK countChild(HWND, LPARAM counter)
{
    ++*reinterpret_cast<unsigned long*>(counter);
    return TRUE;
}

BOOL CALLBACK countTop(HWND wnd, LPARAM counter)
{
    DWORD pid = 0;
    GetWindowThreadProcessId(wnd, &pid);
    if (pid != GetCurrentProcessId()) return TRUE;
    ++*reinterpret_cast<unsigned long*>(counter);
    EnumChildWindows(wnd, countChild, counter);
    return TRUE;
}

unsigned long countUserObjects()
{
    unsigned long n = 0;
    EnumWindows(countTop, reinterpret_cast<LPARAM>(&n));
    // Windows that are not top-level nor descendants of one (message-only
    // windows) escape the enumeration. The menus are found by handle: Wine
    // numbers USER handles in twos from 0x20 and would also take the odd
    // neighbour of each.
    for (uintptr_t h = 0x20; h <= 0xFFFF; h += 2)
        if (IsMenu(reinterpret_cast<HMENU>(h))) ++n;
    return n;
}

unsigned long long committedPrivate()
{
    unsigned long long total = 0;
    MEMORY_BASIC_INFORMATION mb;
    const char* at = nullptr;
    while (VirtualQuery(at, &mb, sizeof mb) == sizeof mb) {
        if (mb.State == MEM_COMMIT && mb.Type == MEM_PRIVATE) total += mb.RegionSize;
        const char* next = static_cast<const char*>(mb.BaseAddress) + mb.RegionSize;
        if (next <= at) break;
        at = next;
    }
    return total;
}

unsigned long long heapBytesInUse()
{
    std::vector<HANDLE> heaps(64);
    DWORD n = GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    if (n > heaps.size()) {
        heaps.resize(n);
        n = GetProcessHeaps(n, heaps.data());
    }
    unsigned long long total = 0;
    for (DWORD i = 0; i < n && i < heaps.size(); ++i) {
        if (!HeapLock(heaps[i])) continue;
        PROCESS_HEAP_ENTRY e = {};
        while (HeapWalk(heaps[i], &e))
            if (e.wFlags & PROCESS_HEAP_ENTRY_BUSY) total += e.cbData;
        HeapUnlock(heaps[i]);
    }
    return total;
}

Sample sample(int tick)
{
    Sample s;
    s.tick = tick;
    HANDLE self = GetCurrentProcess();
    s.gdi = GetGuiResources(self, GR_GDIOBJECTS);
    s.user = GetGuiResources(self, GR_USEROBJECTS);
    PROCESS_MEMORY_COUNTERS_EX pm = {};
    pm.cb = sizeof pm;
    if (GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pm), sizeof pm))
        s.priv = pm.PrivateUsage;
    s.gdiOwn = countGdiHandles();
    s.userOwn = countUserObjects();
    s.privOwn = committedPrivate();
    s.heapOwn = heapBytesInUse();
    return s;
}

void printSample(const Sample& s)
{
    std::printf("%6d %6lu %6lu %12llu | %6lu %6lu %12llu %12llu\n", s.tick, s.gdi, s.user, s.priv,
                s.gdiOwn, s.userOwn, s.privOwn, s.heapOwn);
    std::fflush(stdout);
}

// --- the run -------------------------------------------------------------------

template <class Proc>
Proc simProc(HMODULE sim, const char* name)
{
    return reinterpret_cast<Proc>(reinterpret_cast<void (*)()>(GetProcAddress(sim, name)));
}

std::string besideProgram(const char* name)
{
    char path[MAX_PATH] = {0};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path, n);
    const size_t slash = dir.find_last_of("\\/");
    dir.resize(slash == std::string::npos ? 0 : slash + 1);
    return dir + name;
}

// Paints what the refresh invalidated in every open dialog now, as the
// message loop would; `whole`: every dialog and control repainted, as an
// uncovered window is, so that all the drawing code runs.
void paintDialogs(TMainWindow& main, bool whole)
{
    const UINT flags = RDW_UPDATENOW | RDW_ALLCHILDREN |
                       (whole ? RDW_INVALIDATE | RDW_ERASE : 0u);
    for (int i = 0; i < kMonitorKindCount; ++i) {
        TMonitorDlg* dlg = main.dialog(static_cast<MonitorKind>(i));
        if (!dlg || !dlg->exists()) continue;
        RedrawWindow(dlg->hwnd(), nullptr, nullptr, flags);
    }
}

struct Growth {
    const char* what;
    long long system, own;
    bool systemReal;  // the system's figure is not constantly 0
    long long allowed;
};

// What "flat" lets pass: memory is committed in granules, and the heap's
// count moves with whatever short-lived block is out at the moment.
constexpr long long kPrivateSlack = 64 * 1024;
constexpr long long kHeapSlack = 16 * 1024;

} // namespace

int main(int argc, char** argv)
{
    const int ticks = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const int interval = argc > 2 ? std::max(1, std::atoi(argv[2])) : 500;
    const int warmUp = argc > 3 ? std::max(0, std::atoi(argv[3])) : std::min(1000, ticks / 10);
    const int wholeEvery = argc > 4 ? std::max(1, std::atoi(argv[4])) : 10;

    HMODULE sim = LoadLibraryA("gantry32.dll");
    auto loadFile = sim ? simProc<SimLoadScenarioFileProc>(sim, "SimLoadScenarioFile") : nullptr;
    auto advance = sim ? simProc<SimAdvanceClockProc>(sim, "SimAdvanceClock") : nullptr;
    auto lastError = sim ? simProc<SimGetLastErrorProc>(sim, "SimGetLastError") : nullptr;
    if (!loadFile || !advance || !lastError) {
        std::printf("the simulated engine gantry32.dll must sit beside the benchmark\n");
        return 2;
    }
    if (loadFile(besideProgram("scenarios\\demo.json").c_str()) != 0) {
        char why[512] = {0};
        lastError(why, sizeof why);
        std::printf("demo scenario refused: %s\n", why);
        return 2;
    }

    zapp::testing::app();
    zapp::SeamRecorder seams;  // any box is answered, never shown
    DBUStart(nullptr);
    TMainWindow* main = new TMainWindow(nullptr, "");
    main->quitAction = [] {};

    int opened = 0;
    for (int i = 0; i < kMonitorKindCount; ++i) {
        const MonitorKindInfo& info = kMonitorKinds[i];
        zapp::testing::sendCommand(main->hwnd(), info.command);
        if (main->dialog(info.kind)) {
            ++opened;
            main->autoRefresh(info.kind) = 1;
        } else {
            std::printf("dialog %d (command %d) did not open\n", i, info.command);
        }
    }
    main->refreshEnabled = true;
    zapp::testing::pumpPending();
    const size_t boxesAtStart = seams.boxes.size();
    std::printf("%d of %d monitor dialogs open; %d ticks, figures every %d, warm-up %d\n", opened,
                kMonitorKindCount, ticks, interval, warmUp);
    std::printf("GetGuiResources and PrivateUsage are the system's figures; the columns marked *\n"
                "are counted here (0 from the system means it does not count, as under Wine 8)\n");
    std::printf("%6s %6s %6s %12s | %6s %6s %12s %12s\n", "tick", "GDI", "USER", "private",
                "gdi*", "user*", "priv*", "heap*");
    std::printf("%6s %27s | %s\n", "", "(GetGuiResources, PrivateUsage)",
                "(counted here: handles probed, windows+menus, VirtualQuery, HeapWalk)");

    std::vector<Sample> samples;
    samples.push_back(sample(0));
    printSample(samples.back());
    Sample atWarmUp = samples.back();
    const DWORD started = GetTickCount();
    DWORD sampling = 0;
    DWORD tRefresh = 0, tPaint = 0;
    for (int t = 1; t <= ticks; ++t) {
        advance(1000);  // one demo step per tick: the figures move
        const DWORD r0 = GetTickCount();
        main->refreshTick();
        zapp::testing::pumpPending();
        const DWORD r1 = GetTickCount();
        paintDialogs(*main, t % wholeEvery == 0);
        zapp::testing::pumpPending();
        tRefresh += r1 - r0;
        tPaint += GetTickCount() - r1;
        // The recorder keeps every cursor change of the refreshes: the
        // benchmark's own list, not the program's, so it does not count.
        seams.cursors.clear();
        seams.cursors.shrink_to_fit();
        if (t == warmUp || t % interval == 0 || t == ticks) {
            const DWORD s0 = GetTickCount();
            samples.push_back(sample(t));
            sampling += GetTickCount() - s0;
            if (t == warmUp) atWarmUp = samples.back();
            if (t % interval == 0 || t == ticks) printSample(samples.back());
        }
    }
    const Sample& last = samples.back();
    const DWORD elapsed = GetTickCount() - started;
    std::printf("%.1f ms per tick: %.1f refresh, %.1f paint (whole every %d); %lu ms counting\n",
                static_cast<double>(elapsed - sampling) / ticks,
                static_cast<double>(tRefresh) / ticks, static_cast<double>(tPaint) / ticks,
                wholeEvery, static_cast<unsigned long>(sampling));

    bool gdiReal = false, userReal = false, privReal = false;
    for (const Sample& s : samples) {
        gdiReal |= s.gdi != 0;
        userReal |= s.user != 0;
        privReal |= s.priv != 0;
    }
    const Growth growth[] = {
        {"GDI objects", static_cast<long long>(last.gdi) - static_cast<long long>(atWarmUp.gdi),
         static_cast<long long>(last.gdiOwn) - static_cast<long long>(atWarmUp.gdiOwn), gdiReal, 0},
        {"USER objects", static_cast<long long>(last.user) - static_cast<long long>(atWarmUp.user),
         static_cast<long long>(last.userOwn) - static_cast<long long>(atWarmUp.userOwn),
         userReal, 0},
        {"private bytes",
         static_cast<long long>(last.priv) - static_cast<long long>(atWarmUp.priv),
         static_cast<long long>(last.privOwn) - static_cast<long long>(atWarmUp.privOwn),
         privReal, kPrivateSlack},
    };
    std::printf("growth over ticks %d..%d:\n", warmUp, last.tick);
    bool flat = true;
    for (const Growth& g : growth) {
        const long long judged = g.systemReal ? g.system : g.own;
        std::printf("  %-14s %+lld (system%s), %+lld (counted here)\n", g.what, g.system,
                    g.systemReal ? "" : ": always 0 here, not judged", g.own);
        if (judged > g.allowed) flat = false;
    }
    const long long heapGrowth =
        static_cast<long long>(last.heapOwn) - static_cast<long long>(atWarmUp.heapOwn);
    std::printf("  %-14s %+lld (heap bytes in use, counted here)\n", "heap bytes", heapGrowth);
    if (heapGrowth > kHeapSlack) flat = false;
    const bool boxes = seams.boxes.size() != boxesAtStart;
    if (boxes) std::printf("  unexpected box: %s\n", seams.boxes.back().text.c_str());
    std::printf("verdict: %s\n", flat && opened == kMonitorKindCount && !boxes
                                     ? "flat after warm-up (no growth)"
                                     : "NOT flat: objects or memory grow after warm-up");

    delete main;
    zapp::testing::pumpPending();
    DBUStop(nullptr);
    FreeLibrary(sim);
    return flat && !boxes && opened == kMonitorKindCount ? 0 : 1;
}
