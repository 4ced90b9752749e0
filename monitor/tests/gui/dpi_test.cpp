// The monitor dialogs and the gauges at 144 dpi: the same checks run in this
// process at the test run's 96 dpi and in a child process started at 144
// (Wine reads the dpi when a process starts). Nothing may be clipped: every
// control lies inside its dialog's client area, every static's text and
// every button's caption fits its control in the control's own font. The
// gauges' drawn geometry at 144 is 1.5 times that at 96, within rounding.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "record/core/gauge_geometry.h"
#include "record/peak_bar_graph.h"
#include "shell/dpi.h"
#include "support/dialog_fit.h"
#include "support/dpi_child.h"
#include "support/monitor_fixture.h"
#include "support/pane_pixels.h"

namespace {

std::string besideProgram(const char* name)
{
    char path[MAX_PATH] = {0};
    const DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string dir(path, n);
    dir.resize(dir.find_last_of("\\/") + 1);
    return dir + name;
}

// The gauge's features, measured on its pixels: 30 % current, 50 % peak.
struct GaugeFeatures {
    int barLeft = -1, barRight = -1, barTop = -1, barBottom = -1;
    int peakWidth = 0, limitWidth = 0, shadowWidth = 0, frameInset = -1;
};

const char* const kFeatureNames[] = {"barLeft",    "barRight",   "barTop",      "barBottom",
                                     "peakWidth",  "limitWidth", "shadowWidth", "frameInset"};

int* featureAt(GaugeFeatures& f, int i)
{
    int* all[] = {&f.barLeft,   &f.barRight,   &f.barTop,      &f.barBottom,
                  &f.peakWidth, &f.limitWidth, &f.shadowWidth, &f.frameInset};
    return all[i];
}

GaugeFeatures measureGauge(int w, int h)
{
    GaugeFeatures f;
    HWND host = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 50, 50, w, h, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
    if (!host) return f;
    PeakBarGraph* g =
        new PeakBarGraph(host, gauge::kCurrentColour, gauge::kPeakColour, gauge::kLimitColour);
    g->show();
    g->setValues(30, 50, 100);
    const PanePicture p = drawnPicture(*g, w, h, RGB(1, 2, 3));
    DestroyWindow(host);
    zapp::testing::pumpPending();

    const int row = h / 2;
    for (int x = 0; x < w; ++x) {
        const COLORREF c = p.at(x, row);
        if (c == gauge::kCurrentColour) {
            if (f.barLeft < 0) f.barLeft = x;
            f.barRight = x + 1;
        }
        if (c == gauge::kPeakColour) ++f.peakWidth;
        if (c == gauge::kLimitColour) ++f.limitWidth;
        if (c == gauge::kShadow && x < w / 4) ++f.shadowWidth;
        if (c == RGB(255, 255, 255) && f.frameInset < 0) f.frameInset = x;
    }
    if (f.barLeft >= 0) {
        for (int y = 0; y < h; ++y) {
            if (p.at(f.barLeft, y) != gauge::kCurrentColour) continue;
            if (f.barTop < 0) f.barTop = y;
            f.barBottom = y + 1;
        }
    }
    return f;
}

// HKCU's LogPixels as text ("none" when absent).
std::string logPixels()
{
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return "none";
    DWORD value = 0, size = sizeof value, type = 0;
    const LONG got =
        RegQueryValueExA(key, "LogPixels", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return got == ERROR_SUCCESS ? std::to_string(value) : "none";
}

class Dpi : public MonitorFixture {
protected:
    // All eight dialogs opened over the demo scenario, figures filled in.
    void openAll()
    {
        zapp::testing::app();
        sim.loadFile(besideProgram("scenarios\\demo.json"));
        DBUStart(nullptr);
        settings_key::reset();
        main = new TMainWindow(nullptr, "");
        main->quitAction = [] {};
        for (const MonitorKindInfo& info : kMonitorKinds) {
            TMonitorDlg* dlg = openKind(info.kind);
            ASSERT_NE(dlg, nullptr) << "dialog of command " << info.command << " opens";
        }
        zapp::testing::pumpPending();
        EXPECT_TRUE(seams.boxes.empty()) << seams.boxes.front().text;
    }
    void expectNothingClipped(int dpi)
    {
        for (const MonitorKindInfo& info : kMonitorKinds) {
            TMonitorDlg* dlg = main->dialog(info.kind);
            if (!dlg) continue;
            EXPECT_EQ(windowDpi(dlg->hwnd()), dpi) << "command " << info.command;
            for (const std::string& fault : dialog_fit::clipped(dlg->hwnd()))
                ADD_FAILURE() << "at " << dpi << " dpi: " << fault;
        }
        // The modal dialogs of the main window: the About box with its
        // icon pane, and the settings.
        for (int command : {IDM_ABOUT, IDM_SETTINGS}) {
            std::vector<std::string> faults;
            bool ran = false;
            seams.modalScripts.push_back([&](zDialogFrame& d) {
                ran = true;
                faults = dialog_fit::clipped(d.hwnd());
                d.endModal(IDCANCEL);
            });
            zapp::testing::sendCommand(main->hwnd(), command);
            EXPECT_TRUE(ran) << "command " << command << " opens its dialog";
            for (const std::string& fault : faults)
                ADD_FAILURE() << "at " << dpi << " dpi, command " << command << ": " << fault;
        }
    }
};

} // namespace

// The baseline: at the test run's dpi nothing is clipped either.
TEST_F(Dpi, MonitorDialogsFitAt96)
{
    if (dpi_child::screenDpi() != 96) GTEST_SKIP() << "the test run is not at 96 dpi";
    openAll();
    expectNothingClipped(96);
}

// Runs in the child only (started by the next case at 144 dpi): the dialogs'
// checks, then the gauge's features into the results file.
TEST_F(Dpi, ChildAt144)
{
    const std::string results = dpi_child::resultsPath();
    if (results.empty()) GTEST_SKIP() << "runs as the child of DpiAt144.DialogsAndGaugesAt144";
    EXPECT_TRUE(dpi_child::declareAware()) << "the process declares itself dpi aware";
    ASSERT_EQ(dpi_child::screenDpi(), 144) << "LogPixels 144 took effect in the child";
    openAll();
    expectNothingClipped(144);

    GaugeFeatures f = measureGauge(300, 30);
    FILE* out = std::fopen(results.c_str(), "w");
    ASSERT_NE(out, nullptr) << results;
    for (int i = 0; i < 8; ++i) std::fprintf(out, "%s %d\n", kFeatureNames[i], *featureAt(f, i));
    std::fclose(out);
}

TEST(DpiAt144, DialogsAndGaugesAt144)
{
    if (dpi_child::screenDpi() != 96) GTEST_SKIP() << "the test run is not at 96 dpi";
    const std::string before = logPixels();
    const dpi_child::ChildRun child = dpi_child::run("Dpi.ChildAt144", 144);
    EXPECT_EQ(logPixels(), before) << "LogPixels is put back as it was";
    ASSERT_TRUE(child.started) << "LogPixels set and the child started";
    ASSERT_TRUE(child.finished) << "the child ends within a minute\n" << child.output;
    EXPECT_EQ(child.exitCode, 0u) << "the child's checks at 144 dpi pass:\n" << child.output;
    EXPECT_EQ(dpi_child::screenDpi(), 96) << "this process keeps its dpi";

    // The child's gauge is drawn 1.5 times as large as this one; every
    // feature must follow within rounding (one and a half pixels: a
    // feature measured between two rounded edges).
    zapp::testing::app();
    GaugeFeatures at96 = measureGauge(200, 20);
    for (int i = 0; i < 8; ++i) {
        const auto it = child.results.find(kFeatureNames[i]);
        ASSERT_NE(it, child.results.end()) << kFeatureNames[i] << " measured by the child\n"
                                           << child.output;
        const int small = *featureAt(at96, i);
        const int large = std::atoi(it->second.c_str());
        EXPECT_GT(small, 0) << kFeatureNames[i] << " at 96 dpi";
        EXPECT_LE(std::fabs(large - 1.5 * small), 1.5)
            << kFeatureNames[i] << ": " << large << " at 144 dpi against " << small << " at 96";
    }
}

// The layout check itself finds what it looks for: a control reaching out of
// the client area, a one-line static too narrow for its text, a wrapping
// static too low for its lines, a check box too narrow for its caption; a
// static and a button that fit pass.
TEST(DialogFit, FindsClippedControlsAndText)
{
    zapp::testing::app();
    HWND frame = CreateWindowExA(0, "STATIC", "fit", WS_POPUP | WS_VISIBLE, 10, 10, 200, 100,
                                 nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(frame, nullptr);
    HFONT font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    struct Case {
        const char* cls;
        const char* text;
        DWORD style;
        int x, y, w, h;
        bool fault;
    } cases[] = {
        {"STATIC", "fits", SS_LEFT, 5, 5, 100, 20, false},
        {"STATIC", "a label far too long for its narrow control", SS_LEFT, 5, 30, 40, 14, true},
        {"STATIC", "many words that wrap onto more lines than the control holds", SS_LEFT, 5, 50,
         60, 30, true},
        {"STATIC", "out", SS_LEFT, 150, 80, 80, 14, true},
        {"BUTTON", "&Refresh", BS_PUSHBUTTON, 5, 5, 80, 20, false},
        {"BUTTON", "&Automatic refresh of every figure", BS_AUTOCHECKBOX, 5, 5, 60, 14, true},
    };
    for (const Case& c : cases) {
        HWND s = CreateWindowExA(0, c.cls, c.text, WS_CHILD | WS_VISIBLE | c.style, c.x, c.y,
                                 c.w, c.h, frame, nullptr, GetModuleHandleA(nullptr), nullptr);
        ASSERT_NE(s, nullptr) << c.text;
        SendMessageA(s, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
        const std::vector<std::string> faults = dialog_fit::clipped(frame);
        EXPECT_EQ(!faults.empty(), c.fault)
            << c.text << (faults.empty() ? std::string(": no fault") : ": " + faults.front());
        DestroyWindow(s);
    }
    DestroyWindow(frame);
}
