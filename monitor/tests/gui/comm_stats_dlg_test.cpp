// The communications statistics dialog in both modes against scenarios of
// the simulated engine: the request of each mode and layout, the protocol
// rows and the extra row, changes since the baseline and Reset, and how it
// closes when the request fails.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "engine/utils_binding.h"
#include "record/comm_stats_dlg.h"
#include "record/peak_bar_graph.h"
#include "record/static_with_color.h"
#include "shell/main_window.h"
#include "shell/monitor_dialog.h"
#include "shell/shell_services.h"
#include "support/settings_key.h"
#include "support/monitor_fixture.h"
#include "support/sim_control.h"
#include "vigilkit_ids.h"
#include "zapp/testing.h"
#include "zapp/zapp.h"

using zapp::testing::controlText;
using zapp::testing::pumpUntil;

namespace {

// Components: the record side's communications component (10, or 2 on a
// workstation) and the SQL side's (4) decide layout and protocol rows.
std::string components(const char* comm10, const char* comm4, bool workstation = false)
{
    // Builds the components fragment of a scenario. On a server the record side's component sits
    // at 10, with a kind-2 entry at 5. On a workstation 10 and 5 are absent, the component moves
    // to 2 and the kind-2 entry to 1. The SQL side's component is always at 4, beside a fixed
    // entry at 6.
    const std::string c = comm10;
    const std::string head = R"("components": {"0": {"kind": 1, "major": 1},)";
    const std::string sql = std::string(R"("4": )") + comm4 +
                            R"(, "6": {"kind": 1, "major": 4, "minor": 10, "build": 215})";
    if (workstation)
        return head + R"("10": "absent", "5": "absent", "2": )" + c +
               R"(, "1": {"kind": 2, "major": 7, "minor": 50}, )" + sql + "}";
    return head + R"("10": )" + c + R"(, "5": {"kind": 2, "major": 7, "minor": 50}, )" + sql + "}";
}
// Communications versions. 7.90 gives the extended layout with a 100-byte answer and 7.89 the base
// layout with 92 bytes, as ModesAskTheirEngine checks. 7.0 build 199 leaves the record side's
// protocol flag clear, so ProtocolRows shows no rows for it.
const char kComm790[] = R"({"kind": 2, "major": 7, "minor": 90, "build": 300})";
const char kComm789[] = R"({"kind": 2, "major": 7, "minor": 89, "build": 230})";
const char kComm700Old[] = R"({"kind": 2, "major": 7, "minor": 0, "build": 199})";
// SQL-side versions: 4.10 build 215 sets that side's protocol flag, and 4.0 build 199 leaves it
// clear, which ProtocolRows checks in SQL mode.
const char kSql4[] = R"({"kind": 1, "major": 4, "minor": 10, "build": 215})";
const char kSql4Old[] = R"({"kind": 1, "major": 4, "minor": 0, "build": 199})";

// The same statistics for both sides.
std::string scenario(const std::string& comps, const std::string& stats,
                     const std::string& demo = "")
{
    // demo, when given, must be a whole member ending in a comma, as in DemoFiguresMoveOnTheTimer,
    // because it is placed straight before local. Both sides get the same statistics, so only the
    // mode decides which request is answered.
    return "{" + demo + R"("local": {)" + comps + R"(, "commStats": )" + stats +
           R"(, "sqlCommStats": )" + stats + "}}";
}

std::string stats(uint32_t total, uint32_t x, uint32_t y, const std::string& protocols,
                  const std::string& count = "")
{
    // Gauges are fixed at 5, 11, 60 and 2, 6, 32, the figures
    // FirstRefreshShowsEveryFigureWithChangeZero expects. count is an optional member with its own
    // leading comma, such as , "protocolCount": 5, and it is inserted after counterY.
    return R"({"total": )" + std::to_string(total) +
           R"(, "gauge1": {"current": 5, "peak": 11, "max": 60},
               "gauge2": {"current": 2, "peak": 6, "max": 32}, "counterX": )" +
           std::to_string(x) + R"(, "counterY": )" + std::to_string(y) + count +
           R"(, "protocols": [)" + protocols + "]}";
}

std::string proto(int type, uint32_t count, uint32_t f8 = 3, uint32_t f12 = 4)
{
    // figure8 and figure12 default to 3 and 4, which is why most expected rows end in "3 4". For
    // example, proto(1, 40) on a first refresh reads as row A "40 0 3 4".
    return R"({"type": )" + std::to_string(type) + R"(, "count": )" + std::to_string(count) +
           R"(, "figure8": )" + std::to_string(f8) + R"(, "figure12": )" + std::to_string(f12) +
           "}";
}

MonitorKind kindOf(int command)
{
    // Only the SQL command maps to the SQL kind; any other command is taken as record mode.
    return command == IDM_SQL_COMM_STATS ? MonitorKind::CommStatsSql : MonitorKind::CommStatsRecord;
}

// Control IDs of one row's count, change and two figures, which rowText reads together.
struct RowIds {
    int count, change, value8, value12;
};
const RowIds kRowA = {IDC_CS_ROWA_COUNT, IDC_CS_ROWA_CHANGE, IDC_CS_ROWA_VALUE8,
                      IDC_CS_ROWA_VALUE12};
const RowIds kRowB = {IDC_CS_ROWB_COUNT, IDC_CS_ROWB_CHANGE, IDC_CS_ROWB_VALUE8,
                      IDC_CS_ROWB_VALUE12};
const RowIds kRowC = {IDC_CS_ROWC_COUNT, IDC_CS_ROWC_CHANGE, IDC_CS_ROWC_VALUE8,
                      IDC_CS_ROWC_VALUE12};
const RowIds kExtra = {IDC_CS_EXTRA_COUNT, IDC_CS_EXTRA_CHANGE, IDC_CS_EXTRA_VALUE8,
                       IDC_CS_EXTRA_VALUE12};

std::string rowText(HWND h, const RowIds& r)
{
    // Joins four controls with single spaces. A row whose controls are all empty therefore reads
    // as three spaces, while a shown row with no data reads "0 0 0 0".
    return controlText(h, r.count) + " " + controlText(h, r.change) + " " +
           controlText(h, r.value8) + " " + controlText(h, r.value12);
}

// The text expected in an extra-row label: the group string followed by the suffix string.
std::string label(int group, int suffix) { return loadStringCopy(group) + loadStringCopy(suffix); }

class CommStatsDlgTest : public MonitorFixture {
protected:
    TCommStatsDlg* open(int command)
    {
        // Sends the menu command to the main window and returns the dialog it keeps for that kind.
        // The result is null when the dialog was not adopted, as after a failed first request.
        zapp::testing::sendCommand(main->hwnd(), command);
        return static_cast<TCommStatsDlg*>(main->dialog(kindOf(command)));
    }

};

} // namespace

// Each mode asks its own engine, with the layout of the communications
// version, under its own caption and help topic.
TEST_F(CommStatsDlgTest, ModesAskTheirEngine)
{
    static const struct {
        const char* what;
        int command;
        const char* comm;
        bool workstation;
        uint32_t selector, code, capacity;
        int title;
        const char* help;
    } cases[] = {
        {"record mode, server", IDM_COMM_STATS, kComm790, false, 10, 9, 100, IDS_TITLE_COMM_STATS,
         "-#mapid 181013"},
        {"record mode, workstation", IDM_COMM_STATS, kComm790, true, 2, 9, 100,
         IDS_TITLE_COMM_STATS, "-#mapid 181013"},
        {"record mode, version 7.89", IDM_COMM_STATS, kComm789, false, 10, 9, 92,
         IDS_TITLE_COMM_STATS, "-#mapid 181013"},
        {"SQL mode", IDM_SQL_COMM_STATS, kComm790, false, 4, 1, 100, IDS_TITLE_SQL_COMM_STATS,
         "-#mapid 181017"},
        {"SQL mode, version 7.89", IDM_SQL_COMM_STATS, kComm789, false, 4, 1, 92,
         IDS_TITLE_SQL_COMM_STATS, "-#mapid 181017"},
    };
    // Record mode asks code 9, with selector 10 on a server or 2 on a workstation; SQL mode asks
    // code 1 with selector 4. Each request uses handle -1 and no input. The output capacity is 100
    // for version 7.90 and 92 for 7.89.
    for (const auto& c : cases) {
        start(scenario(components(c.comm, kSql4, c.workstation),
                       stats(500, 9, 8, proto(1, 40))));
        TCommStatsDlg* dlg = open(c.command);
        ASSERT_NE(dlg, nullptr) << c.what;
        EXPECT_TRUE(seams.boxes.empty()) << c.what;
        // mode() is 1 for SQL mode and 2 for record mode.
        EXPECT_EQ(c.command == IDM_SQL_COMM_STATS ? 1 : 2, static_cast<int>(dlg->mode())) << c.what;
        // Exactly one request is expected per case, which relies on each pass starting the fixture
        // afresh and stopping it at the end.
        ASSERT_EQ(1u, sim.callCount(SimOp::GetInfo, c.code)) << c.what;
        const SimCallRecord last = sim.lastCall();
        EXPECT_EQ(c.code, last.code) << c.what;
        EXPECT_EQ(c.selector, last.selector) << c.what;
        EXPECT_EQ(-1, last.handle) << c.what;
        EXPECT_EQ(0u, last.inLen) << c.what;
        EXPECT_EQ(c.capacity, last.outCap) << c.what;

        const HWND h = dlg->hwnd();
        // The caption must begin with the mode's title followed by a space; the rest is not
        // checked.
        EXPECT_EQ(0u, zapp::testing::text(h).find(loadStringCopy(c.title) + " ")) << c.what;
        // The mode's menu item is disabled while its dialog is open.
        EXPECT_FALSE(zapp::testing::menuItem(main->menu(), c.command).enabled) << c.what;
        EXPECT_EQ("500", controlText(h, IDC_CS_TOTAL)) << c.what;
        EXPECT_EQ("40 0 3 4", rowText(h, kRowA)) << c.what;
        // Version 7.89: the base layout has no counters X and Y.
        const bool extended = c.capacity == 100;
        EXPECT_EQ(extended ? "9" : "0", controlText(h, IDC_CS_COUNTER_X)) << c.what;
        EXPECT_EQ(extended ? "8" : "0", controlText(h, IDC_CS_COUNTER_Y)) << c.what;
        EXPECT_EQ("0", controlText(h, IDC_CS_COUNTER_X_CHANGE)) << c.what;
        EXPECT_EQ("0", controlText(h, IDC_CS_COUNTER_Y_CHANGE)) << c.what;

        // Help launches one process whose command line names the mode's topic.
        ASSERT_TRUE(zapp::testing::clickButton(h, IDC_CS_HELP)) << c.what;
        ASSERT_EQ(1u, seams.launches.size()) << c.what;
        EXPECT_NE(std::string::npos, seams.launches[0].commandLine.find(c.help))
            << c.what << ": " << seams.launches[0].commandLine;
        stop();
    }
}

TEST_F(CommStatsDlgTest, FirstRefreshShowsEveryFigureWithChangeZero)
{
    // Protocol entries of types 1, 4 and 12 land in rows A, B and C in that order; no type here
    // fills the extra row.
    start(scenario(components(kComm790, kSql4),
                   stats(1842207, 10322, 141,
                         proto(1, 1523004, 4, 1) + "," + proto(4, 221093, 2, 0) + "," +
                             proto(12, 98110, 1, 7))));
    TCommStatsDlg* dlg = open(IDM_COMM_STATS);
    ASSERT_NE(dlg, nullptr);
    const HWND h = dlg->hwnd();
    const struct {
        int id;
        const char* want;
    } fields[] = {
        {IDC_CS_TOTAL, "1842207"},      {IDC_CS_TOTAL_CHANGE, "0"},
        {IDC_CS_COUNTER_X, "10322"},    {IDC_CS_COUNTER_X_CHANGE, "0"},
        {IDC_CS_COUNTER_Y, "141"},      {IDC_CS_COUNTER_Y_CHANGE, "0"},
        {IDC_CS_GAUGE1_CURRENT, "5"},   {IDC_CS_GAUGE1_PEAK, "11"},
        {IDC_CS_GAUGE1_MAX, "60"},      {IDC_CS_GAUGE2_CURRENT, "2"},
        {IDC_CS_GAUGE2_PEAK, "6"},      {IDC_CS_GAUGE2_MAX, "32"},
        {IDC_CS_EXTRA_LABEL1, ""},      {IDC_CS_EXTRA_LABEL2, ""},
    };
    // On the first refresh every change field is 0, because the baselines are taken from these
    // same figures.
    for (const auto& f : fields) EXPECT_EQ(f.want, controlText(h, f.id)) << "control " << f.id;
    EXPECT_EQ("1523004 0 4 1", rowText(h, kRowA));
    EXPECT_EQ("221093 0 2 0", rowText(h, kRowB));
    EXPECT_EQ("98110 0 1 7", rowText(h, kRowC));
    // With no extra protocol, the extra row and both its labels stay empty rather than showing
    // zero.
    EXPECT_EQ("   ", rowText(h, kExtra)) << "the extra row stays empty";

    const struct {
        int gauge;
        uint32_t current, peak, limit;
        int group;
    } gauges[] = {{1, 5, 11, 60, IDC_CS_GAUGE1_GROUP}, {2, 2, 6, 32, IDC_CS_GAUGE2_GROUP}};
    // Each gauge's graph is a child of its group box and carries the current, peak and limit
    // figures from the statistics.
    for (const auto& g : gauges) {
        PeakBarGraph* p = dlg->gauge(g.gauge);
        ASSERT_NE(p, nullptr) << "gauge " << g.gauge;
        EXPECT_EQ(dlg->control(g.group), GetParent(p->hwnd())) << "gauge " << g.gauge;
        EXPECT_FALSE(p->noData()) << "gauge " << g.gauge;
        EXPECT_EQ(g.current, p->current()) << "gauge " << g.gauge;
        EXPECT_EQ(g.peak, p->peak()) << "gauge " << g.gauge;
        EXPECT_EQ(g.limit, p->limit()) << "gauge " << g.gauge;
    }
    const struct {
        int id;
        COLORREF colour;
    } legend[3] = {{IDC_CS_LEGEND_CURRENT, RGB(0, 129, 0)},
                   {IDC_CS_LEGEND_PEAK, RGB(0, 0, 255)},
                   {IDC_CS_LEGEND_MAX, RGB(255, 0, 0)}};
    // The three legend swatches are children of their legend controls and carry green, blue and
    // red for current, peak and maximum.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(dlg->legend(i), nullptr) << "legend " << i;
        EXPECT_EQ(dlg->control(legend[i].id), GetParent(dlg->legend(i)->hwnd())) << "legend " << i;
        EXPECT_EQ(legend[i].colour, dlg->legend(i)->colour()) << "legend " << i;
    }
}

// Which entries fill which rows, and what the extra row is called.
TEST_F(CommStatsDlgTest, ProtocolRows)
{
    // Expected extra-row labels: row A's group name or the other name, each joined with the two
    // suffixes.
    const std::string a1 = label(IDS_PROTO_ROW_A, IDS_EXTRA_LABEL1_SUFFIX);
    const std::string a2 = label(IDS_PROTO_ROW_A, IDS_EXTRA_LABEL2_SUFFIX);
    const std::string o1 = label(IDS_PROTO_OTHER, IDS_EXTRA_LABEL1_SUFFIX);
    const std::string o2 = label(IDS_PROTO_OTHER, IDS_EXTRA_LABEL2_SUFFIX);
    // Four entries: types 1, 4 and 12 for rows A to C, plus type 2, which can take the extra row.
    const std::string p4 = proto(1, 10) + "," + proto(4, 20) + "," + proto(12, 30) + "," +
                           proto(2, 40);
    // With protocolCount 5 the three rows fill, but type 2 stays out of the extra row; with 0 no
    // row fills. Type 2 alone fills the extra row under row A's name. Type 7 alone gives the other
    // name with no figures. Type 2 followed by 7 keeps the other name and drops type 2's figures.
    // An old version on the asked side clears every row and label.
    const struct {
        const char* what;
        int command;
        const char *comm, *comm4;
        std::string protocols, count;
        const char *rowA, *rowB, *rowC, *extra;
        std::string label1, label2;
    } cases[] = {
        {"count 5 shows three", IDM_COMM_STATS, kComm790, kSql4, p4, R"(, "protocolCount": 5)",
         "10 0 3 4", "20 0 3 4", "30 0 3 4", "   ", "", ""},
        {"count 0 shows none", IDM_COMM_STATS, kComm790, kSql4, p4, R"(, "protocolCount": 0)",
         "0 0 0 0", "0 0 0 0", "0 0 0 0", "   ", "", ""},
        {"types 1 and 2", IDM_SQL_COMM_STATS, kComm790, kSql4, proto(1, 10) + "," + proto(2, 77, 8, 9),
         "", "10 0 3 4", "0 0 0 0", "0 0 0 0", "77 0 8 9", a1, a2},
        {"type 7", IDM_COMM_STATS, kComm790, kSql4, proto(7, 99), "", "0 0 0 0", "0 0 0 0",
         "0 0 0 0", "   ", o1, o2},
        {"overflow, then type 7: no figures under the wrong name", IDM_COMM_STATS, kComm790, kSql4,
         proto(1, 10) + "," + proto(2, 77) + "," + proto(7, 99), "", "10 0 3 4", "0 0 0 0",
         "0 0 0 0", "   ", o1, o2},
        {"record side flag clear", IDM_COMM_STATS, kComm700Old, kSql4,
         proto(1, 10) + "," + proto(2, 77), "", "0 0 0 0", "0 0 0 0", "0 0 0 0", "   ", "", ""},
        {"SQL side flag clear", IDM_SQL_COMM_STATS, kComm790, kSql4Old,
         proto(1, 10) + "," + proto(2, 77), "", "0 0 0 0", "0 0 0 0", "0 0 0 0", "   ", "", ""},
    };
    for (const auto& c : cases) {
        // The total is 1 and the counters 0, so the protocol rows are the only output that varies
        // between cases.
        start(scenario(components(c.comm, c.comm4), stats(1, 0, 0, c.protocols, c.count)));
        TCommStatsDlg* dlg = open(c.command);
        ASSERT_NE(dlg, nullptr) << c.what;
        const HWND h = dlg->hwnd();
        EXPECT_EQ(c.rowA, rowText(h, kRowA)) << c.what;
        EXPECT_EQ(c.rowB, rowText(h, kRowB)) << c.what;
        EXPECT_EQ(c.rowC, rowText(h, kRowC)) << c.what;
        EXPECT_EQ(c.extra, rowText(h, kExtra)) << c.what;
        EXPECT_EQ(c.label1, controlText(h, IDC_CS_EXTRA_LABEL1)) << c.what;
        EXPECT_EQ(c.label2, controlText(h, IDC_CS_EXTRA_LABEL2)) << c.what;
        stop();
    }
}

// Changes follow the baselines of the first refresh, wrap below them, and
// Reset takes new baselines; the extra row's change only while it is shown.
TEST_F(CommStatsDlgTest, ChangesAndReset)
{
    // Runs once with a type-5 entry that takes the extra row and once without it.
    static const struct {
        const char* what;
        bool extraRow;
    } cases[] = {{"with the extra row", true}, {"without the extra row", false}};
    for (const auto& c : cases) {
        auto protocols = [&](uint32_t a, uint32_t b) {
            return proto(1, a) + (c.extraRow ? "," + proto(5, b) : std::string()) + "," +
                   proto(12, 500);
        };
        const std::string comps = components(kComm790, kSql4);
        // Baselines from the first refresh: total 1000, X 50, Y 7, row A 300, extra 40 and row C
        // 500.
        start(scenario(comps, stats(1000, 50, 7, protocols(300, 40))));
        TCommStatsDlg* dlg = open(IDM_COMM_STATS);
        ASSERT_NE(dlg, nullptr) << c.what;
        const HWND h = dlg->hwnd();

        // Later figures: total up, counter Y and row A below their baselines.
        sim.load(scenario(comps, stats(1250, 60, 5, protocols(290, 45))).c_str());
        // Changes are unsigned 32-bit differences from the baselines. Total 1250-1000 gives 250
        // and X 60-50 gives 10. Y 5-7 wraps to 4294967294 and row A 290-300 wraps to 4294967286.
        // Extra 45-40 gives 5 and row C 500-500 gives 0.
        ASSERT_TRUE(zapp::testing::clickButton(h, IDC_CS_REFRESH)) << c.what;
        EXPECT_EQ("250", controlText(h, IDC_CS_TOTAL_CHANGE)) << c.what;
        EXPECT_EQ("10", controlText(h, IDC_CS_COUNTER_X_CHANGE)) << c.what;
        EXPECT_EQ("4294967294", controlText(h, IDC_CS_COUNTER_Y_CHANGE)) << c.what;
        EXPECT_EQ("290 4294967286 3 4", rowText(h, kRowA)) << c.what;
        EXPECT_EQ("500 0 3 4", rowText(h, kRowC)) << c.what;
        EXPECT_EQ(c.extraRow ? "45 5 3 4" : "   ", rowText(h, kExtra)) << c.what;

        ASSERT_TRUE(zapp::testing::clickButton(h, IDC_CS_RESET)) << c.what;
        // Reset takes the shown figures as the new baselines without sending a new request.
        EXPECT_EQ(1u, sim.callCount(SimOp::GetInfo, 9))
            << c.what << ": only the refresh since the reload; Reset fetches nothing";
        for (int id : {IDC_CS_TOTAL_CHANGE, IDC_CS_COUNTER_X_CHANGE, IDC_CS_COUNTER_Y_CHANGE,
                       IDC_CS_ROWA_CHANGE, IDC_CS_ROWB_CHANGE, IDC_CS_ROWC_CHANGE})
            EXPECT_EQ("0", controlText(h, id)) << c.what << ", control " << id;
        // The extra row's change is reset to 0 only while that row is shown; otherwise it stays
        // empty.
        EXPECT_EQ(c.extraRow ? "0" : "", controlText(h, IDC_CS_EXTRA_CHANGE)) << c.what;
        EXPECT_EQ("1250", controlText(h, IDC_CS_TOTAL)) << c.what << ": values stay";

        // The next refresh counts from the new baselines.
        sim.load(scenario(comps, stats(1300, 60, 5, protocols(295, 49))).c_str());
        ASSERT_TRUE(zapp::testing::clickButton(h, IDC_CS_REFRESH)) << c.what;
        // Counted from the Reset baselines: total 1300-1250 gives 50, Y 5-5 gives 0, row A 295-290
        // gives 5 and extra 49-45 gives 4.
        EXPECT_EQ("50", controlText(h, IDC_CS_TOTAL_CHANGE)) << c.what;
        EXPECT_EQ("0", controlText(h, IDC_CS_COUNTER_Y_CHANGE)) << c.what;
        EXPECT_EQ("295 5 3 4", rowText(h, kRowA)) << c.what;
        EXPECT_EQ(c.extraRow ? "49 4 3 4" : "   ", rowText(h, kExtra)) << c.what;
        stop();
    }
}

TEST_F(CommStatsDlgTest, FailedRefreshClosesTheDialog)
{
    // With first set, the failure hits the request made on opening; otherwise the dialog is opened
    // first and the failure hits the next timer refresh. Status 4083 brings the mode's own
    // message, while any other status shows the status text, marked by message 0.
    static const struct {
        const char* what;
        int command;
        bool first;
        uint16_t status;
        int message;  // 0: the status text in a warning box
    } cases[] = {
        {"record mode, 4083", IDM_COMM_STATS, true, 4083, IDS_COMM_COMPONENT_MISSING},
        {"SQL mode, 4083", IDM_SQL_COMM_STATS, true, 4083, IDS_SQL_COMM_MISSING},
        {"record mode, other status", IDM_COMM_STATS, true, 4050, 0},
        {"SQL mode, timer refresh, other status", IDM_SQL_COMM_STATS, false, 4050, 0},
        {"record mode, timer refresh, 4083", IDM_COMM_STATS, false, 4083,
         IDS_COMM_COMPONENT_MISSING},
    };
    for (const auto& c : cases) {
        start(scenario(components(kComm790, kSql4), stats(1, 0, 0, proto(1, 1))));
        const MonitorKind kind = kindOf(c.command);
        if (!c.first) {
            ASSERT_NE(open(c.command), nullptr) << c.what;
        }
        // Fails the mode's own request code: 1 for SQL mode and 9 for record mode.
        sim.fail(SimOp::GetInfo, c.command == IDM_SQL_COMM_STATS ? 1 : 9, c.status);
        bool enabledDuring = true;
        // Records whether timer refresh was enabled at the moment the box appeared.
        seams.onBox = [&](const zapp::MessageBoxCall&) { enabledDuring = main->refreshEnabled; };
        // A failure on opening leaves no dialog for the main window to keep; a failure on a tick
        // closes the dialog it already keeps.
        if (c.first)
            EXPECT_EQ(nullptr, open(c.command)) << c.what << ": not adopted";
        else
            main->refreshTick();
        // The dialog closes itself later, so the test pumps messages until the main window no
        // longer holds it.
        EXPECT_TRUE(pumpUntil([&] { return main->dialog(kind) == nullptr; }))
            << c.what << ": the dialog closes itself";
        EXPECT_FALSE(main->isOpen(kind)) << c.what;
        // After closing, the mode's menu item is enabled again and, once the single box is gone,
        // so is timer refresh.
        EXPECT_TRUE(zapp::testing::menuItem(main->menu(), c.command).enabled) << c.what;
        ASSERT_EQ(1u, seams.boxes.size()) << c.what;
        const zapp::MessageBoxCall& box = seams.boxes[0];
        expectFailureBox(box, c.message, c.status, c.what);
        EXPECT_FALSE(enabledDuring) << c.what << ": ticks paused while the box is up";
        EXPECT_TRUE(main->refreshEnabled) << c.what;
        // The handler captures enabledDuring by reference, and that variable ends with this pass,
        // so the handler is removed before the next case.
        seams.onBox = nullptr;
        stop();
    }
}

// The check box writes the mode's own flag when clicked and again on Close.
TEST_F(CommStatsDlgTest, AutoRefreshFlagPerMode)
{
    start(scenario(components(kComm790, kSql4), stats(1, 0, 0, proto(1, 1))));
    // Both modes are open at once, and each keeps its own auto-refresh flag, which starts checked.
    TCommStatsDlg* sql = open(IDM_SQL_COMM_STATS);
    TCommStatsDlg* rec = open(IDM_COMM_STATS);
    ASSERT_NE(sql, nullptr);
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(zapp::testing::isChecked(sql->hwnd(), IDC_CS_AUTO_REFRESH));
    ASSERT_TRUE(zapp::testing::clickButton(sql->hwnd(), IDC_CS_AUTO_REFRESH));
    // A click stores the new state at once, for that mode only.
    EXPECT_EQ(0, main->autoRefresh(MonitorKind::CommStatsSql)) << "click stores at once";
    EXPECT_EQ(1, main->autoRefresh(MonitorKind::CommStatsRecord)) << "the other mode's flag stays";

    sim.clearCallLog();
    // A tick refreshes only dialogs whose flag is set: the record dialog asks code 9, and the
    // unchecked SQL dialog sends nothing.
    main->refreshTick();
    EXPECT_EQ(0u, sim.callCount(SimOp::GetInfo, 1)) << "SQL mode not refreshed by the tick";
    EXPECT_EQ(1u, sim.callCount(SimOp::GetInfo, 9)) << "record mode refreshed by the tick";

    // A state set without a click is stored when the dialog closes.
    SendDlgItemMessageA(rec->hwnd(), IDC_CS_AUTO_REFRESH, BM_SETCHECK, BST_UNCHECKED, 0);
    // BM_SETCHECK sent directly raises no click notification, so the stored flag stays 1 until
    // Close reads the check box.
    EXPECT_EQ(1, main->autoRefresh(MonitorKind::CommStatsRecord));
    ASSERT_TRUE(zapp::testing::clickButton(rec->hwnd(), IDC_DLG_CLOSE));
    EXPECT_TRUE(pumpUntil([&] { return main->dialog(MonitorKind::CommStatsRecord) == nullptr; }));
    EXPECT_EQ(0, main->autoRefresh(MonitorKind::CommStatsRecord)) << "stored on Close";
    // Closing record mode re-enables its menu item and leaves the SQL dialog open.
    EXPECT_TRUE(zapp::testing::menuItem(main->menu(), IDM_COMM_STATS).enabled);
    EXPECT_NE(nullptr, main->dialog(MonitorKind::CommStatsSql)) << "the other mode stays open";
}

TEST_F(CommStatsDlgTest, DemoFiguresMoveOnTheTimer)
{
    // Demo mode with a fixed seed, stepping every 1000 ms on simulated rather than real time.
    start(scenario(components(kComm790, kSql4),
                   stats(1000, 50, 7, proto(1, 300) + "," + proto(4, 200)),
                   R"("demo": {"enabled": true, "realTime": false, "stepMs": 1000, "seed": 5},)"));
    TCommStatsDlg* dlg = open(IDM_COMM_STATS);
    ASSERT_NE(dlg, nullptr);
    const HWND h = dlg->hwnd();
    const std::string total = controlText(h, IDC_CS_TOTAL);
    // Moves the simulated clock on by 10000 ms, ten times stepMs, before the tick refreshes the
    // dialog.
    sim.advanceClock(10000);
    main->refreshTick();
    EXPECT_NE(total, controlText(h, IDC_CS_TOTAL)) << "the total moves";
    EXPECT_NE("0", controlText(h, IDC_CS_TOTAL_CHANGE)) << "and shows its change";
    EXPECT_NE("0", controlText(h, IDC_CS_ROWA_CHANGE)) << "row A counts on";
}

// The template carries every control the dialog addresses, and Tab walks
// the check box and the buttons in reading order.
TEST_F(CommStatsDlgTest, TemplateControlsAndTabOrder)
{
    start(scenario(components(kComm790, kSql4), stats(1, 0, 0, proto(1, 1))));
    TCommStatsDlg* dlg = open(IDM_COMM_STATS);
    ASSERT_NE(dlg, nullptr);
    const HWND h = dlg->hwnd();
    // Checks the contiguous run 3001 to 3032; the list below checks the further IDs and the Close
    // button.
    for (int id = 3001; id <= 3032; ++id)
        EXPECT_TRUE(zapp::testing::exists(h, id)) << "control " << id;
    for (int id : {3333, 3334, 3335, 3340, 3341, 3342, 3343, IDC_DLG_CLOSE})
        EXPECT_TRUE(zapp::testing::exists(h, id)) << "control " << id;

    const int order[] = {IDC_CS_AUTO_REFRESH, IDC_CS_RESET, IDC_CS_REFRESH, IDC_CS_HELP,
                         IDC_DLG_CLOSE};
    HWND at = GetDlgItem(h, order[0]);
    // Five steps from the check box. order[i % 5] makes the last step wrap back to the check box,
    // so the Tab cycle holds these five stops and no others.
    for (size_t i = 1; i <= 5; ++i) {
        at = GetNextDlgTabItem(h, at, FALSE);
        EXPECT_EQ(order[i % 5], GetDlgCtrlID(at)) << "Tab stop after " << order[i - 1];
    }
}
