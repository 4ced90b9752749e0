// The SQL connection manager dialog against scenarios of the simulated
// engine: the list and its details, the re-sized second fetch, reselection,
// disconnecting with its confirmation down to the empty state, and how a
// failed fetch closes the dialog.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "engine/utils_binding.h"
#include "shell/core/text_format.h"
#include "shell/main_window.h"
#include "shell/monitor_dialog.h"
#include "shell/shell_services.h"
#include "sql/sql_conn_mgr_dlg.h"
#include "support/settings_key.h"
#include "support/monitor_fixture.h"
#include "support/sim_control.h"
#include "vigilkit_ids.h"
#include "zapp/testing.h"
#include "zapp/zapp.h"

using zapp::testing::controlText;
using zapp::testing::listItems;
using zapp::testing::listSelection;
using zapp::testing::pumpUntil;

namespace {

// Drives the SQL connection manager dialog by loading JSON scenarios into the simulated engine,
// opening the dialog through its menu command and reading back list rows, detail statics, message
// boxes and the engine call log. Conn holds one connection's fields with defaults, scenario()
// serialises a list of them into the engine's connectionManager block, and mixed() supplies a
// five-entry list whose names differ only in case or trailing spaces. Every test calls start()
// with a scenario before open(); tests that run several cases call stop() before the next start().
// Data changes mid-test go through sim.load() followed by a Refresh click or refreshTick().
struct Conn {
    std::string name;
    uint32_t id1, id2;
    int state = 1;
    long long v464 = 0, v468 = 0;
    std::string text0 = "user", text65 = "HOST", text98 = "D:\\DATA\\SALES.DDF",
                text354 = "APP.EXE";
};

// The JSON string form of a text with backslashes.
std::string jsonText(const std::string& p)
{
    // Doubles every backslash so the text survives as a JSON string literal, e.g. D:\DATA becomes
    // D:\\DATA in the scenario; no other character is escaped.
    std::string out;
    for (char ch : p) {
        out += ch;
        if (ch == '\\') out += '\\';
    }
    return out;
}

std::string scenario(const std::vector<Conn>& conns, bool manager = true)
{
    // The components block is always emitted; the final "}}" returned below closes the local
    // object and the outer document.
    std::string s = R"({"local": {
  "components": {"0": {"kind": 1, "major": 1},
                 "10": {"kind": 2, "major": 7, "minor": 90, "build": 300},
                 "5": {"kind": 2, "major": 7, "minor": 50}})";
    // With manager false the connectionManager key is left out entirely, which is how
    // FailedFetches produces an engine without a connection manager.
    if (manager) {
        // word5302 is fixed at 0, and each Conn becomes one object whose id pair is written as a
        // two-element array, id1 then id2.
        s += R"(, "connectionManager": {"word5302": 0, "connections": [)";
        for (size_t i = 0; i < conns.size(); ++i) {
            const Conn& c = conns[i];
            // A comma goes before every entry but the first, so an empty vector yields an empty
            // but well-formed connections array.
            if (i) s += ",";
            // Only the four text fields pass through jsonText; the numbers come from
            // std::to_string, so negative v464 and v468 appear as negative JSON numbers.
            s += R"({"text0": ")" + jsonText(c.text0) + R"(", "text65": ")" +
                 jsonText(c.text65) + R"(", "text98": ")" + jsonText(c.text98) +
                 R"(", "text354": ")" + jsonText(c.text354) + R"(", "name": ")" + c.name +
                 R"(", "state": )" + std::to_string(c.state) +
                 R"(, "value464": )" + std::to_string(c.v464) +
                 R"(, "value468": )" + std::to_string(c.v468) + R"(, "id": [)" +
                 std::to_string(c.id1) + ", " + std::to_string(c.id2) + "]}";
        }
        s += "]}";
    }
    return s + "}}";
}

std::vector<Conn> mixed()
{
    // Aggregate order is name, id1, id2, state, v464, v468. Sorted without case the rows become
    // ACCOUNTING, JK_ADHOC, WEBSHOP-1, Webshop-1, webshop-2, where the two Webshop-1 spellings
    // compare equal; states 0, 1, 7 and 2 cover both named state strings and the catch-all.
    std::vector<Conn> v = {
        {"webshop-2", 1003, 70003, 0, 1, 19},
        {"WEBSHOP-1", 1002, 70002, 1, 5, 18},
        // The numbers 2147483648 and 4294967295 on the wire.
        {"ACCOUNTING", 1001, 70001, 7, -2147483648LL, -1},
        {"Webshop-1", 1009, 70009, 2, -3, 0},
        {"JK_ADHOC  ", 1005, 70005, 1, 0, 31},
    };
    // Only ACCOUNTING gets its own texts, so its detail view is distinguishable from the four rows
    // that keep the Conn defaults.
    v[2].text0 = "maria";
    v[2].text65 = "MARIA-PC";
    v[2].text98 = "C:\\APPS\\LEDGER\\LEDGER.DDF";
    v[2].text354 = "LEDGER.EXE";
    return v;
}

class SqlConnMgrTest : public MonitorFixture {
protected:
    // Sends the menu command and returns whatever dialog the main window then holds for this kind;
    // nullptr means the dialog was not adopted, for instance because its first fetch failed.
    TSQLConnMgrDlg* open()
    {
        zapp::testing::sendCommand(main->hwnd(), IDM_SQL_CONN_MGR);
        return static_cast<TSQLConnMgrDlg*>(main->dialog(MonitorKind::SqlConnMgr));
    }
    // The capacities of the request-5300 calls since the log was cleared.
    std::vector<uint32_t> listCapacities()
    {
        // The call log lives in the simulated engine DLL and is read through its exported
        // functions; if either export cannot be found the result is empty, so the comparing
        // assertion fails instead of calling through a null pointer.
        HMODULE m = GetModuleHandleA("gantry32.dll");
        auto size = reinterpret_cast<SimCallLogSizeProc>(
            reinterpret_cast<void (*)()>(GetProcAddress(m, "SimCallLogSize")));
        auto get = reinterpret_cast<SimGetCallProc>(
            reinterpret_cast<void (*)()>(GetProcAddress(m, "SimGetCall")));
        std::vector<uint32_t> caps;
        if (!size || !get) return caps;
        for (uint32_t i = 0; i < size(); ++i) {
            SimCallRecord r = {};
            // Only successful reads of GetInfo records for request 5300 count; outCap is the
            // buffer size offered on that call.
            if (get(i, &r) == 0 && r.op == SIM_OP_GETINFO && r.code == 5300) caps.push_back(r.outCap);
        }
        return caps;
    }
    // The expected state and group texts are the resource strings formatted with an empty
    // argument.
    std::string stateText(int id) { return formatText(loadString(id), ""); }
    std::string groupCaption() { return formatText(loadString(IDS_SESSION_GROUP_FMT), ""); }

};

// The seven detail statics that must all read empty when no connection is shown.
const int kDetailStatics[] = {IDC_CM_TEXT0, IDC_CM_TEXT65, IDC_CM_TEXT98, IDC_CM_TEXT354,
                              IDC_CM_STATE, IDC_CM_NUMBER464, IDC_CM_NUMBER468};

} // namespace

TEST_F(SqlConnMgrTest, ListAndDetails)
{
    start(scenario(mixed()));
    TSQLConnMgrDlg* dlg = open();
    ASSERT_NE(dlg, nullptr) << "opened";
    EXPECT_TRUE(seams.boxes.empty()) << "no box; first: "
                                     << (seams.boxes.empty() ? "" : seams.boxes[0].text);
    HWND h = dlg->hwnd();
    EXPECT_TRUE(main->isOpen(MonitorKind::SqlConnMgr));
    EXPECT_FALSE(zapp::testing::menuItem(main->menu(), IDM_SQL_CONN_MGR).enabled)
        << "command grayed while open";

    // The request: local handle, the engine kind as selector.
    const SimCallRecord last = sim.lastCall();
    // Handle -1 addresses the local engine; the selector must equal the engine kind held in the
    // main window's engine state.
    EXPECT_EQ(last.code, 5300u);
    EXPECT_EQ(last.handle, -1);
    EXPECT_EQ(last.selector, main->engineState().engineKind) << "selector is the engine kind";
    // Both sizes follow count x 480 + 484: the first probe is 1 x 480 + 484 = 964, and for five
    // connections the second is (5 + 0) x 480 + 484 = 2884.
    const std::vector<uint32_t> lengths = {964u, 2884u};
    EXPECT_EQ(listCapacities(), lengths) << "964 bytes, then (5 + 0) x 480 + 484";
    EXPECT_EQ(zapp::testing::listHorizontalExtent(h, IDC_CM_LIST), 500);

    // Sorted without regard to case; equal names keep the engine's order.
    const std::vector<std::string> want = {"ACCOUNTING", "JK_ADHOC  ", "WEBSHOP-1", "Webshop-1",
                                           "webshop-2"};
    // WEBSHOP-1 (engine index 1) precedes Webshop-1 (index 3) because the comparison ignores case
    // and keeps engine order on ties; the trailing spaces of JK_ADHOC stay in the row text.
    EXPECT_EQ(listItems(h, IDC_CM_LIST), want);
    EXPECT_EQ(controlText(h, IDC_CM_COUNT), "5");
    EXPECT_EQ(listSelection(h, IDC_CM_LIST), 0) << "first row selected";
    EXPECT_TRUE(zapp::testing::isEnabled(h, IDC_CM_DISCONNECT));
    EXPECT_EQ(controlText(h, IDC_CM_GROUP), groupCaption());

    struct Row {
        const char *text0, *text65, *text98, *text354;
        int state;
        const char *n464, *n468;
    };
    // Indexed by sorted row: ACCOUNTING's state 7 and Webshop-1's state 2 both map to the OTHER
    // string while states 0 and 1 have their own, and -2147483648 and -1 show the two numbers are
    // printed signed.
    const Row rows[] = {
        {"maria", "MARIA-PC", "C:\\APPS\\LEDGER\\LEDGER.DDF", "LEDGER.EXE", IDS_CM_STATE_OTHER,
         "-2147483648", "-1"},
        {"user", "HOST", "D:\\DATA\\SALES.DDF", "APP.EXE", IDS_CM_STATE_1, "0", "31"},
        {"user", "HOST", "D:\\DATA\\SALES.DDF", "APP.EXE", IDS_CM_STATE_1, "5", "18"},
        {"user", "HOST", "D:\\DATA\\SALES.DDF", "APP.EXE", IDS_CM_STATE_OTHER, "-3", "0"},
        {"user", "HOST", "D:\\DATA\\SALES.DDF", "APP.EXE", IDS_CM_STATE_0, "1", "19"},
    };
    // Going from the last row back to 0 makes every selection differ from the previous one, since
    // the dialog opens on row 0, so each check sees freshly written details; the count must stay 5
    // throughout.
    for (int i = 4; i >= 0; --i) {
        ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_CM_LIST, i)) << "row " << i;
        const Row& r = rows[i];
        EXPECT_EQ(controlText(h, IDC_CM_TEXT0), r.text0) << "row " << i;
        EXPECT_EQ(controlText(h, IDC_CM_TEXT65), r.text65) << "row " << i;
        EXPECT_EQ(controlText(h, IDC_CM_TEXT98), r.text98) << "row " << i;
        EXPECT_EQ(controlText(h, IDC_CM_TEXT354), r.text354) << "row " << i;
        EXPECT_EQ(controlText(h, IDC_CM_STATE), stateText(r.state)) << "row " << i;
        EXPECT_EQ(controlText(h, IDC_CM_NUMBER464), r.n464) << "row " << i << " signed";
        EXPECT_EQ(controlText(h, IDC_CM_NUMBER468), r.n468) << "row " << i << " signed";
        EXPECT_EQ(controlText(h, IDC_CM_COUNT), "5") << "row " << i;
        EXPECT_EQ(listSelection(h, IDC_CM_LIST), i) << "row " << i;
    }

    // Busy steps show the hourglass and end with the arrow.
    seams.cursors.clear();
    // The first cursor set during the refresh must be the hourglass and the last one the arrow, so
    // the refresh restores the normal cursor before returning.
    ASSERT_TRUE(zapp::testing::clickButton(h, IDC_CM_REFRESH));
    ASSERT_FALSE(seams.cursors.empty()) << "cursor set during a refresh";
    EXPECT_EQ(seams.cursors.front(), zCursor::kHourglass);
    EXPECT_EQ(seams.lastCursor(), zCursor::kArrow);

    // Help opens its topic.
    ASSERT_TRUE(zapp::testing::clickButton(h, IDC_CM_HELP));
    ASSERT_EQ(seams.launches.size(), 1u);
    // Help launches an external process whose command line carries this dialog's topic number.
    EXPECT_NE(seams.launches[0].commandLine.find("-#mapid 181024"), std::string::npos)
        << seams.launches[0].commandLine;
}

TEST_F(SqlConnMgrTest, SecondAttemptSizedFromTheTotal)
{
    // Engine order is CONN49 down to CONN00, so the sorted list reverses it; v464 and v468 both
    // take i through the aggregate's trailing fields.
    std::vector<Conn> fifty;
    for (uint32_t i = 0; i < 50; ++i)
        fifty.push_back({formatText("CONN%02u", 49 - i), 3000 + i, 90000 + i, 1, i, i});
    start(scenario(fifty));
    TSQLConnMgrDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    // 964 bytes cannot hold fifty entries, so the second call grows to (50 + 5) x 480 + 484 =
    // 26884 bytes, the same figure listLength() must report afterwards.
    const std::vector<uint32_t> want = {964u, 26884u};
    EXPECT_EQ(listCapacities(), want) << "first 964 bytes, then (50 + 5) x 480 + 484";
    EXPECT_EQ(dlg->listLength(), 26884u);
    EXPECT_EQ(controlText(dlg->hwnd(), IDC_CM_COUNT), "50");
    const std::vector<std::string> items = listItems(dlg->hwnd(), IDC_CM_LIST);
    ASSERT_EQ(items.size(), 50u);
    EXPECT_EQ(items.front(), "CONN00");
    EXPECT_EQ(items.back(), "CONN49");
}

TEST_F(SqlConnMgrTest, EmptyList)
{
    // An empty connections array still opens the dialog; there is simply no row to show.
    start(scenario({}));
    TSQLConnMgrDlg* dlg = open();
    ASSERT_NE(dlg, nullptr) << "an empty list is no failure";
    HWND h = dlg->hwnd();
    EXPECT_TRUE(listItems(h, IDC_CM_LIST).empty());
    EXPECT_EQ(controlText(h, IDC_CM_COUNT), "0");
    // With no row every detail static is blank, the group caption still uses its format, and
    // Disconnect is disabled, so clicking it is refused.
    for (int id : kDetailStatics) EXPECT_EQ(controlText(h, id), "") << "static " << id;
    EXPECT_EQ(controlText(h, IDC_CM_GROUP), groupCaption());
    EXPECT_FALSE(zapp::testing::isEnabled(h, IDC_CM_DISCONNECT));
    EXPECT_FALSE(zapp::testing::clickButton(h, IDC_CM_DISCONNECT));
}

TEST_F(SqlConnMgrTest, ReselectionByNameAndBothHalves)
{
    // Sorted as LEDGER, SALES, sales; the entry reselected after each refresh is sales with ids 20
    // and 200.
    const std::vector<Conn> before = {
        {"SALES", 10, 100}, {"sales", 20, 200}, {"LEDGER", 30, 300}};
    struct Case {
        const char* what;
        std::vector<Conn> after;
        std::string selected;  // expected selected row text
        std::string text0;     // and its details
    };
    // Builds the refreshed list: the middle entry takes the given ids and name with text0 "moved",
    // and ARCHIVE is put in front so it sorts first and serves as the fallback row.
    auto with = [&](uint32_t id1, uint32_t id2, const char* name) {
        std::vector<Conn> v = {{"SALES", 10, 100}, {name, id1, id2}, {"LEDGER", 30, 300}};
        v[1].text0 = "moved";
        v.insert(v.begin(), Conn{"ARCHIVE", 40, 400});
        return v;
    };
    // Reselection keeps the entry only when id1, id2 and the name all match, the name compared
    // without case; any change falls back to row 0, ARCHIVE, whose text0 is the default "user".
    const Case cases[] = {
        {"still listed", with(20, 200, "sales"), "sales", "moved"},
        {"name in other case", with(20, 200, "Sales"), "Sales", "moved"},
        {"first half changed", with(21, 200, "sales"), "ARCHIVE", "user"},
        {"second half changed", with(20, 201, "sales"), "ARCHIVE", "user"},
        {"renamed", with(20, 200, "orders"), "ARCHIVE", "user"},
    };
    for (const Case& c : cases) {
        // Every case starts a fresh fixture and stops it at the end, so one case's dialog and
        // simulator state cannot carry into the next.
        start(scenario(before));
        TSQLConnMgrDlg* dlg = open();
        ASSERT_NE(dlg, nullptr) << c.what;
        HWND h = dlg->hwnd();
        // Rows: LEDGER, SALES, sales; pick the second SALES.
        ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_CM_LIST, 2)) << c.what;
        // shownEntry() confirms by id1 that row 2 is the lower-case sales entry before the data
        // changes.
        ASSERT_EQ(dlg->shownEntry()->id1, 20u) << c.what;
        sim.load(scenario(c.after).c_str());
        ASSERT_TRUE(zapp::testing::clickButton(h, IDC_CM_REFRESH)) << c.what;
        const int sel = listSelection(h, IDC_CM_LIST);
        const std::vector<std::string> items = listItems(h, IDC_CM_LIST);
        ASSERT_GE(sel, 0) << c.what;
        EXPECT_EQ(items[sel], c.selected) << c.what;
        // text0 tells whether the details were reloaded from the new data ("moved") or come from
        // the fallback row ("user").
        EXPECT_EQ(controlText(h, IDC_CM_TEXT0), c.text0) << c.what;
        stop();
    }
}

TEST_F(SqlConnMgrTest, DisconnectDownToTheEmptyState)
{
    // Sorted rows are "A  ", B, C; the trailing spaces of A let the question's trimming be
    // checked.
    start(scenario({{"B", 2, 20}, {"A  ", 1, 10}, {"C", 3, 30}}));
    TSQLConnMgrDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    HWND h = dlg->hwnd();

    // No: nothing is sent.
    ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_CM_LIST, 1));
    // Answers are queued before the click; the Yes/No box consumes the next queued answer.
    seams.boxAnswers.push_back(IDNO);
    ASSERT_TRUE(zapp::testing::clickButton(h, IDC_CM_DISCONNECT));
    ASSERT_EQ(seams.boxes.size(), 1u);
    const zapp::MessageBoxCall& q = seams.boxes[0];
    EXPECT_EQ(q.text, formatText(loadString(IDS_END_CONNECTION_CONFIRM), "B"));
    EXPECT_EQ(q.caption, loadStringCopy(IDS_MAIN_TITLE));
    // Yes/No with the question icon and No as default button, so pressing Enter alone does not end
    // a connection.
    EXPECT_EQ(q.flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(q.owner, h) << "owned by the dialog";
    EXPECT_EQ(sim.callCount(SimOp::SetInfo, 5301), 0u) << "No sends nothing";
    EXPECT_EQ(listItems(h, IDC_CM_LIST).size(), 3u);

    // Yes: the block of the shown entry, the row removed in place.
    struct Step {
        int row;  // row to select
        const char* name;  // in the question
        uint32_t id1, id2;
        std::vector<std::string> left;
    };
    // Each step ends the selected row: B from row 1, then A and C from row 0, leaving the list
    // empty.
    const Step steps[] = {
        {1, "B", 2, 20, {"A  ", "C"}},
        {0, "A", 1, 10, {"C"}},
        {0, "C", 3, 30, {}},
    };
    for (const Step& s : steps) {
        seams.boxes.clear();
        // Clearing the call log makes the counts below cover only this step.
        sim.clearCallLog();
        ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_CM_LIST, s.row)) << s.name;
        seams.boxAnswers.push_back(IDYES);
        ASSERT_TRUE(zapp::testing::clickButton(h, IDC_CM_DISCONNECT)) << s.name;
        ASSERT_EQ(seams.boxes.size(), 1u) << s.name;
        EXPECT_EQ(seams.boxes[0].text, formatText(loadString(IDS_END_CONNECTION_CONFIRM), s.name))
            << "trailing spaces removed";
        ASSERT_EQ(sim.callCount(SimOp::SetInfo, 5301), 1u) << s.name;
        const SimCallRecord call = sim.lastCall();
        EXPECT_EQ(call.status, 0u) << s.name;
        EXPECT_EQ(call.inLen, 16u) << s.name;
        EXPECT_EQ(call.selector, main->engineState().engineKind) << s.name;
        // The 16-byte input holds the bytes 1, 0, 0, 0, four zero bytes, then id1 at offset 8 and
        // id2 at offset 12; the test ids are below 256, so only their low bytes are non-zero.
        const uint8_t want[16] = {1, 0, 0, 0, 0, 0, 0, 0, static_cast<uint8_t>(s.id1), 0, 0, 0,
                                  static_cast<uint8_t>(s.id2), 0, 0, 0};
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(call.input[i], want[i]) << s.name << ": block byte " << i;
        // No 5300 call means the row is dropped from the dialog's own list instead of the list
        // being fetched again.
        EXPECT_EQ(sim.callCount(SimOp::GetInfo, 5300), 0u) << s.name << ": no new fetch";
        EXPECT_EQ(listItems(h, IDC_CM_LIST), s.left) << s.name;
        EXPECT_EQ(controlText(h, IDC_CM_COUNT), std::to_string(s.left.size())) << s.name;
        EXPECT_EQ(dlg->connectionCount(), s.left.size()) << s.name;
        // After the last removal there is no row to select, so the per-step selection checks are
        // skipped.
        if (s.left.empty()) break;
        EXPECT_EQ(listSelection(h, IDC_CM_LIST), 0) << s.name << ": row 0 selected";
        EXPECT_EQ(controlText(h, IDC_CM_TEXT0), "user") << s.name << ": its details";
        EXPECT_TRUE(zapp::testing::isEnabled(h, IDC_CM_DISCONNECT)) << s.name;
    }
    // In the empty state Disconnect is disabled and the details are blank, yet the dialog stays
    // open.
    EXPECT_FALSE(zapp::testing::isEnabled(h, IDC_CM_DISCONNECT)) << "empty state";
    for (int id : kDetailStatics) EXPECT_EQ(controlText(h, id), "") << "static " << id;
    EXPECT_TRUE(main->isOpen(MonitorKind::SqlConnMgr)) << "the dialog stays";
}

TEST_F(SqlConnMgrTest, DisconnectRefused)
{
    start(scenario(mixed()));
    TSQLConnMgrDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    HWND h = dlg->hwnd();
    // Any 5301 SetInfo now fails with status 4050; row 0, ACCOUNTING, is still selected from
    // opening.
    sim.fail(SimOp::SetInfo, 5301, 4050);
    seams.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(zapp::testing::clickButton(h, IDC_CM_DISCONNECT));
    // The question is answered Yes, a warning box with the status text follows, and all five rows
    // remain.
    ASSERT_EQ(seams.boxes.size(), 2u) << "question, then the status";
    EXPECT_EQ(seams.boxes[1].text, statusText(4050));
    EXPECT_EQ(seams.boxes[1].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONWARNING));
    EXPECT_EQ(listItems(h, IDC_CM_LIST).size(), 5u) << "list unchanged";
    EXPECT_EQ(controlText(h, IDC_CM_COUNT), "5");
}

TEST_F(SqlConnMgrTest, FailedFetches)
{
    struct Case {
        const char* what;
        bool manager;
        uint16_t status;   // injected on every 5300 call; 0 none
        int message;       // information box string, 0: the status text
        uint16_t shown;    // status of the warning box
        uint32_t fetches;  // 5300 calls
    };
    // A missing connectionManager block gives one fetch and an information box from a string; 4050
    // and 4034 stop after one fetch and show their status text; 4086 is fetched again, but only up
    // to five calls in all.
    const Case cases[] = {
        {"no connection manager", false, 0, IDS_CONN_MGR_MISSING, 0, 1},
        {"list refused", true, 4050, 0, 4050, 1},
        {"4086 for ever: bounded", true, 4086, 0, 4086, 5},
        {"the engine's own 4034", true, 4034, 0, 4034, 1},
    };
    for (const Case& c : cases) {
        // Opening: the dialog is not adopted.
        start(scenario(mixed(), c.manager));
        if (c.status) sim.fail(SimOp::GetInfo, 5300, c.status, 0);
        bool enabledDuring = true;
        // The hook runs while a box is up and records whether the main window's refresh ticks were
        // enabled at that moment.
        seams.onBox = [&](const zapp::MessageBoxCall&) { enabledDuring = main->refreshEnabled; };
        EXPECT_EQ(open(), nullptr) << c.what << ": not adopted";
        EXPECT_FALSE(main->isOpen(MonitorKind::SqlConnMgr)) << c.what;
        EXPECT_EQ(sim.callCount(SimOp::GetInfo, 5300), c.fetches) << c.what;
        ASSERT_EQ(seams.boxes.size(), 1u) << c.what;
        const zapp::MessageBoxCall& box = seams.boxes[0];
        expectFailureBox(box, c.message, c.shown, c.what);
        EXPECT_FALSE(enabledDuring) << c.what << ": ticks paused while the box is up";
        EXPECT_TRUE(main->refreshEnabled) << c.what;
        stop();

        // A later refresh failing the same way closes the dialog.
        start(scenario(mixed()));
        ASSERT_NE(open(), nullptr) << c.what;
        // Set before refreshTick() so the tick refreshes this dialog.
        main->autoRefresh(MonitorKind::SqlConnMgr) = 1;
        if (c.manager)
            sim.fail(SimOp::GetInfo, 5300, c.status, 0);
        else
            sim.load(scenario({}, false).c_str());
        main->refreshTick();
        EXPECT_EQ(seams.boxes.size(), 1u) << c.what << ": one box";
        // The dialog closes asynchronously, so messages are pumped until the main window no longer
        // holds it; its menu command is then enabled again.
        EXPECT_TRUE(pumpUntil([&] { return main->dialog(MonitorKind::SqlConnMgr) == nullptr; }))
            << c.what << ": the dialog closes itself";
        EXPECT_FALSE(main->isOpen(MonitorKind::SqlConnMgr)) << c.what;
        EXPECT_TRUE(zapp::testing::menuItem(main->menu(), IDM_SQL_CONN_MGR).enabled) << c.what;
        stop();
    }
}

// A timer refresh that fails while the question is up closes the dialog;
// a Yes given afterwards ends nothing.
TEST_F(SqlConnMgrTest, NothingEndedOnceClosedDuringTheQuestion)
{
    start(scenario({{"B", 2, 20}, {"A", 1, 10}}));
    TSQLConnMgrDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    HWND h = dlg->hwnd();
    main->autoRefresh(MonitorKind::SqlConnMgr) = 1;
    // Only the Yes/No question runs the hook, so the warning box raised by the failing tick inside
    // it does not recurse.
    seams.onBox = [&](const zapp::MessageBoxCall& box) {
        if ((box.flags & MB_TYPEMASK) != MB_YESNO) return;
        sim.fail(SimOp::GetInfo, 5300, 4050, 0);
        main->refreshTick();
    };
    // The nested warning box returns before the question does, so it takes IDOK and the question
    // gets IDYES; the question is recorded first and the warning second.
    seams.boxAnswers = {IDOK, IDYES};  // the refresh's warning, then the question
    ASSERT_TRUE(zapp::testing::clickButton(h, IDC_CM_DISCONNECT));
    // Cleared right after the click so no later box re-runs the hook.
    seams.onBox = nullptr;
    ASSERT_EQ(seams.boxes.size(), 2u);
    EXPECT_EQ(seams.boxes[1].text, statusText(4050)) << "the failed refresh";
    // Although Yes was given, the dialog had already failed during the question, so no 5301 call
    // is sent.
    EXPECT_EQ(sim.callCount(SimOp::SetInfo, 5301), 0u) << "no connection ended";
    EXPECT_TRUE(pumpUntil([&] { return main->dialog(MonitorKind::SqlConnMgr) == nullptr; }))
        << "the dialog closes itself";
}

TEST_F(SqlConnMgrTest, TimerRefreshDuringTheQuestion)
{
    start(scenario({{"B", 2, 20}, {"A", 1, 10}, {"C", 3, 30}}));
    TSQLConnMgrDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    HWND h = dlg->hwnd();
    // Sorted rows are A, B, C, so row 1 is B with ids 2 and 20.
    ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_CM_LIST, 1));  // B
    main->autoRefresh(MonitorKind::SqlConnMgr) = 1;
    // While the question is up, the timer refreshes a list in which B has
    // moved down.
    const std::string moved =
        scenario({{"AB", 4, 40}, {"C", 3, 30}, {"B", 2, 20}, {"0FIRST", 5, 50}, {"A", 1, 10}});
    // After the reload B sorts to row 3 and row 1 holds A, so ending by the old row index would
    // hit the wrong connection.
    seams.onBox = [&](const zapp::MessageBoxCall&) {
        sim.load(moved.c_str());
        main->refreshTick();
    };
    seams.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(zapp::testing::clickButton(h, IDC_CM_DISCONNECT));
    seams.onBox = nullptr;
    ASSERT_EQ(seams.boxes.size(), 1u);
    EXPECT_EQ(seams.boxes[0].text, formatText(loadString(IDS_END_CONNECTION_CONFIRM), "B"));
    const SimCallRecord call = sim.lastCall();
    ASSERT_EQ(call.code, 5301u);
    // Bytes 8 and 12 are the low bytes of id1 and id2, identifying B.
    EXPECT_EQ(call.input[8], 2) << "the connection named in the question";
    EXPECT_EQ(call.input[12], 20) << "the connection named in the question";
    // The five refreshed rows without B, in case-insensitive order.
    const std::vector<std::string> left = {"0FIRST", "A", "AB", "C"};
    EXPECT_EQ(listItems(h, IDC_CM_LIST), left) << "its row removed";
    EXPECT_EQ(controlText(h, IDC_CM_COUNT), "4");
}
