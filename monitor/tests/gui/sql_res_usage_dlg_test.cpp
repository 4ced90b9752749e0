// The SQL resource usage dialog against scenarios of the simulated engine:
// figures, gauges that hide at the no-maximum mark and come back, the
// request it sends, and how it closes when the request fails.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "engine/utils_binding.h"
#include "record/peak_bar_graph.h"
#include "record/static_with_color.h"
#include "shell/main_window.h"
#include "shell/monitor_dialog.h"
#include "shell/shell_services.h"
#include "sql/sql_res_usage_dlg.h"
#include "support/settings_key.h"
#include "support/monitor_fixture.h"
#include "support/sim_control.h"
#include "vigilkit_ids.h"
#include "zapp/testing.h"
#include "zapp/zapp.h"

using zapp::testing::controlText;
using zapp::testing::pumpUntil;

namespace {

// Exercises the SQL resource usage dialog by loading JSON scenarios into the simulated engine and
// checking the texts, gauges, legend, help launch and request it produces. kServer and
// kWorkstation are two component sets that lead to different request selectors, scenario() wraps
// one of them with an sqlUsage block and an optional demo prefix, and kResources maps each of the
// three gauge resources to its current, peak, maximum and group-box controls. Every test opens the
// dialog through its menu command after start(); multi-case tests stop() before the next start(),
// and new figures arrive through sim.load() plus a Refresh click or refreshTick().
const char kServer[] = R"("components": {"0": {"kind": 1, "major": 1},
    "10": {"kind": 2, "major": 7, "minor": 90, "build": 300},
    "5": {"kind": 2, "major": 7, "minor": 50},
    "4": {"kind": 1, "major": 4, "minor": 10, "build": 215},
    "6": {"kind": 1, "major": 4, "minor": 10, "build": 215}})";

// Marks components 10, 5 and 6 absent and supplies 1, 2 and 3 instead; with this set the request
// selector is expected to be 3 rather than the server's 6.
const char kWorkstation[] = R"("components": {"0": {"kind": 1, "major": 1},
    "10": "absent", "5": "absent", "6": "absent",
    "2": {"kind": 2, "major": 7, "minor": 90, "build": 300},
    "1": {"kind": 2, "major": 7, "minor": 50},
    "4": {"kind": 1, "major": 4, "minor": 10, "build": 215},
    "3": {"kind": 1, "major": 4, "minor": 10, "build": 215}})";

std::string scenario(const char* components, const std::string& sqlUsage,
                     const std::string& demo = "")
{
    // demo is pasted verbatim in front of "local", so a non-empty demo must end with a comma, as
    // the demo test's string does.
    return "{" + demo + R"("local": {)" + components + R"(, "sqlUsage": )" + sqlUsage + "}}";
}

struct Resource {
    // Control ids of one gauge resource; group is the box holding the gauge, which hides along
    // with it. Resource 4 has only current and peak statics and no gauge, so it has no entry here.
    int current, peak, maximum, group;
};
const Resource kResources[3] = {
    {IDC_SRU_RES1_CURRENT, IDC_SRU_RES1_PEAK, IDC_SRU_RES1_MAX, IDC_SRU_RES1_GAUGE},
    {IDC_SRU_RES2_CURRENT, IDC_SRU_RES2_PEAK, IDC_SRU_RES2_MAX, IDC_SRU_RES2_GAUGE},
    {IDC_SRU_RES3_CURRENT, IDC_SRU_RES3_PEAK, IDC_SRU_RES3_MAX, IDC_SRU_RES3_GAUGE},
};

// Reads the window's own WS_VISIBLE bit instead of calling IsWindowVisible, so a gauge's flag is
// checked even while its group box is hidden; a null handle counts as hidden.
bool styleVisible(HWND h) { return h && (GetWindowLongA(h, GWL_STYLE) & WS_VISIBLE) != 0; }

class SqlResUsageDlgTest : public MonitorFixture {
protected:
    TSQLResUsageDlg* open()
    {
        zapp::testing::sendCommand(main->hwnd(), IDM_SQL_RESOURCE_USAGE);
        return static_cast<TSQLResUsageDlg*>(main->dialog(MonitorKind::SqlResUsage));
    }

};

} // namespace

// One dialog through refreshes whose maxima change: 65535 hides only that
// resource's gauge and group box, a real maximum brings them back, a maximum
// of 0 keeps the gauge, figures near 65535 and above it are shown whole.
TEST_F(SqlResUsageDlgTest, GaugesHideAtTheNoMaximumMarkAndComeBack)
{
    const std::string none = loadStringCopy(IDS_NO_MAXIMUM);
    // Case 1: a maximum of 65535 hides resource 2's gauge and shows the no-maximum text, 0 keeps
    // resource 3's gauge, and 4000000000 must print whole. Case 2: the string "none" hides
    // resource 1, resource 2 returns with 300, and resource 4's peak of 65535 prints as a plain
    // number.
    static const struct {
        const char* what;
        const char* usage;
        const char* want[3][3];  // current, peak, maximum text (nullptr: "none")
        bool gauge[3];
        const char *current4, *peak4, *single;
    } cases[] = {
        {"resource 2 without maximum, resource 3 with maximum 0",
         R"({"res1": {"current": 65533, "peak": 65534, "max": 65534},
             "res2": {"current": 5, "peak": 7, "max": 65535},
             "res3": {"current": 2, "peak": 3, "max": 0},
             "res4": {"current": 4, "peak": 6}, "figure28": 4000000000})",
         {{"65533", "65534", "65534"}, {"5", "7", nullptr}, {"2", "3", "0"}},
         {true, false, true}, "4", "6", "4000000000"},
        {"resource 2 has a maximum again, resource 1 none",
         R"({"res1": {"current": 1, "peak": 9, "max": "none"},
             "res2": {"current": 6, "peak": 8, "max": 300},
             "res3": {"current": 2, "peak": 3, "max": 10},
             "res4": {"current": 0, "peak": 65535}, "figure28": 65536})",
         {{"1", "9", nullptr}, {"6", "8", "300"}, {"2", "3", "10"}},
         {false, true, true}, "0", "65535", "65536"},
    };
    start(scenario(kServer, cases[0].usage));
    TSQLResUsageDlg* dlg = open();
    ASSERT_NE(dlg, nullptr) << "opened";
    EXPECT_TRUE(seams.boxes.empty()) << "no box on a good refresh";
    const HWND h = dlg->hwnd();
    EXPECT_FALSE(zapp::testing::menuItem(main->menu(), IDM_SQL_RESOURCE_USAGE).enabled)
        << "its command is grayed while open";

    // The first case is checked as the dialog opened; later cases load new figures and click
    // Refresh on the same dialog.
    bool first = true;
    for (const auto& c : cases) {
        if (!first) {
            sim.load(scenario(kServer, c.usage).c_str());
            ASSERT_TRUE(zapp::testing::clickButton(h, IDC_SRU_REFRESH)) << c.what;
        }
        first = false;
        for (int i = 0; i < 3; ++i) {
            const Resource& r = kResources[i];
            const std::string res = std::string(c.what) + ", resource " + std::to_string(i + 1);
            EXPECT_EQ(c.want[i][0], controlText(h, r.current)) << res << " current";
            EXPECT_EQ(c.want[i][1], controlText(h, r.peak)) << res << " peak";
            EXPECT_EQ(c.want[i][2] ? c.want[i][2] : none, controlText(h, r.maximum))
                << res << " maximum";
            PeakBarGraph* g = dlg->gauge(i + 1);
            ASSERT_NE(g, nullptr) << res;
            EXPECT_EQ(c.gauge[i], styleVisible(dlg->control(r.group))) << res << " group box";
            EXPECT_EQ(c.gauge[i], styleVisible(g->hwnd())) << res << " gauge";
            // The gauge must stay a child of its group box whether shown or hidden.
            EXPECT_EQ(dlg->control(r.group), GetParent(g->hwnd())) << res << " inside its group";
            // Gauge values are compared only while visible; they must equal the numbers parsed
            // from the expected texts, with limit taken from the maximum.
            if (c.gauge[i]) {
                EXPECT_FALSE(g->noData()) << res;
                EXPECT_EQ(std::stoul(c.want[i][0]), g->current()) << res;
                EXPECT_EQ(std::stoul(c.want[i][1]), g->peak()) << res;
                EXPECT_EQ(std::stoul(c.want[i][2]), g->limit()) << res;
            }
        }
        EXPECT_EQ(c.current4, controlText(h, IDC_SRU_RES4_CURRENT)) << c.what;
        EXPECT_EQ(c.peak4, controlText(h, IDC_SRU_RES4_PEAK)) << c.what;
        EXPECT_EQ(c.single, controlText(h, IDC_SRU_SINGLE)) << c.what;
    }

    // The legend in the gauges' colours.
    const struct {
        int id;
        COLORREF colour;
    } legend[3] = {{IDC_SRU_LEGEND_CURRENT, RGB(0, 129, 0)},
                   {IDC_SRU_LEGEND_PEAK, RGB(0, 0, 255)},
                   {IDC_SRU_LEGEND_MAX, RGB(255, 0, 0)}};
    // Each legend sample must sit inside its static and carry the colour given above for current,
    // peak and maximum.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(dlg->legend(i), nullptr) << "legend " << i;
        EXPECT_EQ(dlg->control(legend[i].id), GetParent(dlg->legend(i)->hwnd())) << "legend " << i;
        EXPECT_EQ(legend[i].colour, dlg->legend(i)->colour()) << "legend " << i;
    }

    // Help opens its own topic.
    ASSERT_TRUE(zapp::testing::clickButton(h, IDC_SRU_HELP));
    ASSERT_EQ(1u, seams.launches.size());
    // The topic number differs from the connection manager's 181024.
    EXPECT_NE(std::string::npos, seams.launches[0].commandLine.find("-#mapid 181016"))
        << seams.launches[0].commandLine;
}

TEST_F(SqlResUsageDlgTest, RequestUsesTheSqlSelectorOfTheMoment)
{
    // Only res1 is supplied, since the request itself is what is checked.
    const std::string usage = R"({"res1": {"current": 1, "peak": 2, "max": 3}})";
    static const struct {
        const char* what;
        const char* components;
        uint32_t selector;
    } cases[] = {{"server engine", kServer, 6}, {"workstation engine", kWorkstation, 3}};
    for (const auto& c : cases) {
        start(scenario(c.components, usage));
        TSQLResUsageDlg* dlg = open();
        ASSERT_NE(dlg, nullptr) << c.what;
        // One GetInfo with code 1 per opening: local handle -1, no input and 32 bytes of output
        // room.
        EXPECT_EQ(1u, sim.callCount(SimOp::GetInfo, 1)) << c.what;
        const SimCallRecord last = sim.lastCall();
        EXPECT_EQ(1u, last.code) << c.what;
        EXPECT_EQ(c.selector, last.selector) << c.what;
        EXPECT_EQ(-1, last.handle) << c.what;
        EXPECT_EQ(0u, last.inLen) << c.what;
        EXPECT_EQ(32u, last.outCap) << c.what;
        EXPECT_EQ("1", controlText(dlg->hwnd(), IDC_SRU_RES1_CURRENT)) << c.what;
        stop();
    }
}

TEST_F(SqlResUsageDlgTest, FailedRefreshClosesTheDialog)
{
    static const struct {
        const char* what;
        bool first;  // the first refresh fails, else a timer refresh
        uint16_t status;
        int message;  // 0: the status text in a warning box
    } cases[] = {
        {"first refresh, 4083", true, 4083, IDS_SQL_ENGINE_MISSING},
        {"first refresh, other status", true, 4050, 0},
        {"timer refresh, 4083", false, 4083, IDS_SQL_ENGINE_MISSING},
        {"timer refresh, other status", false, 4050, 0},
    };
    for (const auto& c : cases) {
        start(scenario(kServer, R"({"res1": {"current": 1, "peak": 2, "max": 3}})"));
        // For a timer failure the dialog opens with good data first, so the injected failure below
        // hits only the refresh under test.
        if (!c.first) {
            ASSERT_NE(open(), nullptr) << c.what;
        }
        sim.fail(SimOp::GetInfo, 1, c.status, 1, 6);
        bool enabledDuring = true;
        seams.onBox = [&](const zapp::MessageBoxCall&) { enabledDuring = main->refreshEnabled; };
        if (c.first)
            EXPECT_EQ(nullptr, open()) << c.what << ": not adopted";
        else
            main->refreshTick();
        // In both paths the dialog ends up closed, its command is enabled again and exactly one
        // box was shown, with ticks paused while it was up.
        EXPECT_TRUE(pumpUntil([&] { return main->dialog(MonitorKind::SqlResUsage) == nullptr; }))
            << c.what << ": the dialog closes itself";
        EXPECT_FALSE(main->isOpen(MonitorKind::SqlResUsage)) << c.what;
        EXPECT_TRUE(zapp::testing::menuItem(main->menu(), IDM_SQL_RESOURCE_USAGE).enabled)
            << c.what << ": command back";
        ASSERT_EQ(1u, seams.boxes.size()) << c.what;
        const zapp::MessageBoxCall& box = seams.boxes[0];
        expectFailureBox(box, c.message, c.status, c.what);
        EXPECT_FALSE(enabledDuring) << c.what << ": ticks paused while the box is up";
        EXPECT_TRUE(main->refreshEnabled) << c.what;
        // Reset before stop() so the hook's reference to this case's local flag is not used later.
        seams.onBox = nullptr;
        stop();
    }
}

TEST_F(SqlResUsageDlgTest, DemoFiguresMoveOnTheTimer)
{
    // Demo mode with a fixed seed and 1000 ms steps; advancing the clock 10000 ms before a tick
    // must change the figures, and each gauge's current must stay within its limit.
    start(scenario(kServer,
                   R"({"res1": {"current": 40, "peak": 50, "max": 100},
                       "res2": {"current": 400, "peak": 500, "max": 1000},
                       "res3": {"current": 20, "peak": 30, "max": 64},
                       "res4": {"current": 10, "peak": 12}, "figure28": 1000})",
                   R"("demo": {"enabled": true, "realTime": false, "stepMs": 1000, "seed": 3},)"));
    TSQLResUsageDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    const HWND h = dlg->hwnd();
    // Joins every current/peak pair, resource 4's current and the single figure, so a change in
    // any of them shows as a different string.
    auto texts = [&] {
        std::string s;
        for (const Resource& r : kResources)
            s += controlText(h, r.current) + "/" + controlText(h, r.peak) + " ";
        return s + controlText(h, IDC_SRU_RES4_CURRENT) + " " + controlText(h, IDC_SRU_SINGLE);
    };
    const std::string before = texts();
    sim.advanceClock(10000);
    main->refreshTick();
    EXPECT_NE(before, texts()) << "the demo figures move between ticks";
    for (int i = 1; i <= 3; ++i)
        EXPECT_LE(dlg->gauge(i)->current(), dlg->gauge(i)->limit()) << "resource " << i;
}

// The template carries every control the dialog addresses, and Tab walks
// the check box and the buttons in reading order.
TEST_F(SqlResUsageDlgTest, TemplateControlsAndTabOrder)
{
    start(scenario(kServer, R"({"res1": {"current": 1, "peak": 2, "max": 3}})"));
    TSQLResUsageDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    const HWND h = dlg->hwnd();
    // Ids 3000 to 3023 must all exist except 3009, 3013 and 3014, plus the shared Close button.
    for (int id = 3000; id <= 3023; ++id) {
        if (id == 3009 || id == 3013 || id == 3014) continue;
        EXPECT_TRUE(zapp::testing::exists(h, id)) << "control " << id;
    }
    EXPECT_TRUE(zapp::testing::exists(h, IDC_DLG_CLOSE));

    const int order[] = {IDC_SRU_AUTO_REFRESH, IDC_SRU_REFRESH, IDC_SRU_HELP, IDC_DLG_CLOSE};
    HWND at = GetDlgItem(h, order[0]);
    // Four Tab steps from the check box; order[i % 4] makes the step after Close wrap back to the
    // check box, so the cycle has no other stops.
    for (size_t i = 1; i <= 4; ++i) {
        at = GetNextDlgTabItem(h, at, FALSE);
        EXPECT_EQ(order[i % 4], GetDlgCtrlID(at)) << "Tab stop after " << order[i - 1];
    }
}
