// The SQL sessions dialog against scenarios of the simulated engine: the
// list with its filter, the session and cursor panels, the failures of each
// request and what they leave on screen, and ending a session.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "engine/utils_binding.h"
#include "shell/core/text_format.h"
#include "shell/main_window.h"
#include "shell/monitor_dialog.h"
#include "shell/shell_services.h"
#include "sql/sql_session_dlg.h"
#include "support/settings_key.h"
#include "support/monitor_fixture.h"
#include "support/sim_control.h"
#include "vigilkit_ids.h"
#include "zapp/testing.h"
#include "zapp/zapp.h"

using zapp::testing::clickButton;
using zapp::testing::controlText;
using zapp::testing::isChecked;
using zapp::testing::isEnabled;
using zapp::testing::listItems;
using zapp::testing::listSelection;
using zapp::testing::selectListItem;
using Rows = std::vector<std::string>;

namespace {

// Component table spliced into every scenario; scenario() inserts it as the first member of the
// local engine's object, so it must stay a bare "components": {...} pair with no surrounding
// braces or trailing comma.
const char kComponents[] = R"("components": {"0": {"kind": 1, "major": 1},
  "10": {"kind": 2, "major": 7, "minor": 90, "build": 300},
  "5": {"kind": 2, "major": 7, "minor": 50},
  "4": {"kind": 1, "major": 4, "minor": 10, "build": 215},
  "6": {"kind": 1, "major": 4, "minor": 10, "build": 215}})";

// A scenario of the local engine with these sessions; `peak` is resource 3
// peak, which sizes the list fetch.
std::string scenario(const std::string& sessions, int peak = 8)
{
    // Builds the whole scenario text by concatenation, so `sessions` must already be a
    // comma-separated list of JSON objects, or empty for no session. With the default peak the
    // usage block reads {"res3": {"peak": 8, "max": 100}}.
    return std::string("{\"local\": {") + kComponents + ", \"sqlUsage\": {\"res3\": {\"peak\": " +
           std::to_string(peak) + ", \"max\": 100}}, \"sessions\": [" + sessions + "]}}";
}

// The richest session, and the one selected on opening. It has kind 0 and user text "maria", so
// the default filter keeps it. Its time [12, 11, 8, 2, 41] shows as "12/11 08:02:41". Its second
// cursor has an empty name, which exercises the positional caption.
const char kAccounting[] = R"({"id": 17, "time": [12, 11, 8, 2, 41], "name": "ACCOUNTING",
  "flagA": 1, "flagB": 1, "flagC": 0, "kind": 0, "firstText": "C:\\APPS\\LEDGER.EXE",
  "secondText": "maria",
  "detail": {"lastCall": [2, 5], "counter": 15230, "network": "00000000",
             "node": "0000C0A8010A", "state": 1},
  "cursors": [{"name": "CUR_JOURNAL", "detail": {"byte2": 1, "byte3": 0, "names": ["JOURNAL", "ACCOUNTS"]}},
              {"name": "", "detail": {"byte2": 0, "byte3": 2, "names": ["PERIODS"]}}]})";
// Kind-1 session whose first text differs from kWebshopUpper only in case. Its flags 0/0/1 and
// state 2 map to known strings, and network FFFFFFFF shows as the local address.
const char kWebshopLower[] = R"({"id": 18, "name": "webshop-1", "kind": 1, "firstText": "D:\\SALES.DDF",
  "secondText": "web", "flagA": 0, "flagB": 0, "flagC": 1,
  "detail": {"lastCall": [1, 99], "network": "FFFFFFFF", "node": "000000000001", "state": 2}})";
// Same name and path as kWebshopLower but in the other case. Its flag values 5/7/9 and state 9 all
// fall outside the known strings and show as the unknown value; its non-FFFFFFFF network shows as
// the hex prefix followed by network and node.
const char kWebshopUpper[] = R"({"id": 19, "name": "WEBSHOP-1", "kind": 1, "firstText": "d:\\sales.ddf",
  "secondText": "web", "flagA": 5, "flagB": 7, "flagC": 9,
  "detail": {"lastCall": [7, 0], "network": "0000A1B2", "node": "00E04C123456", "state": 9}})";
// Kind 2 with no detail and no cursors: the kind, last call and cursor caption fall back, and the
// state shows the state-0 string.
const char kBatch[] = R"({"id": 20, "name": "BATCH", "kind": 2, "firstText": "X", "secondText": "Y"})";
// Kind 0 with user "Maria", which differs from ACCOUNTING's "maria" only in case. The filter list
// therefore keeps both values, while filtering on either one lists both sessions.
const char kAdmin[] = R"({"id": 21, "name": "ADMIN", "kind": 0, "secondText": "Maria",
  "cursors": [{"name": "Q1", "detail": {"names": ["T1"]}}]})";

// Engine order is 17, 18, 19, 20, 21. The unfiltered list re-sorts by name, so tests can tell
// sorted order from engine order.
std::string fiveSessions()
{
    return std::string(kAccounting) + "," + kWebshopLower + "," + kWebshopUpper + "," + kBatch + "," +
           kAdmin;
}

// Resource string by id, as an owned std::string for comparisons.
std::string str(int id) { return loadStringCopy(id); }
// Resource format string with one text argument filled in, the same way the dialog builds its
// captions and prompts.
std::string fmt(int id, const std::string& s) { return formatText(loadString(id), s.c_str()); }

class SqlSessionsTest : public MonitorFixture {
protected:
    // Opens the dialog through the main window's menu command, as a user would. When opening
    // fails, dialog() yields null, and `h` stays null so later control reads don't use a stale
    // handle.
    TSQLSessionDlg* open()
    {
        zapp::testing::sendCommand(main->hwnd(), IDM_SQL_SESSIONS);
        dlg = static_cast<TSQLSessionDlg*>(main->dialog(MonitorKind::SqlSessions));
        h = dlg ? dlg->hwnd() : nullptr;
        return dlg;
    }
    // The checkbox toggles on each click, so it must be on beforehand. A second call would switch
    // the filter back on, and the assert catches that.
    void filterOff()
    {
        ASSERT_TRUE(isChecked(h, IDC_SS_FILTER));
        ASSERT_TRUE(clickButton(h, IDC_SS_FILTER));
    }
    std::string text(int id) { return controlText(h, id); }
    std::string sessionCaption() { return text(IDC_SS_SESSION_GROUP); }
    std::string cursorCaption() { return text(IDC_SS_CURSOR_GROUP); }

    TSQLSessionDlg* dlg = nullptr;
    HWND h = nullptr;
};

} // namespace

TEST_F(SqlSessionsTest, OpensFilteredWithDetailsAndCursors)
{
    start(scenario(fiveSessions()));
    ASSERT_NE(open(), nullptr);
    // Prints the first box's text so an unexpected message at open is visible in the failure
    // output.
    EXPECT_TRUE(seams.boxes.empty()) << "first box: " << (seams.boxes.empty() ? "" : seams.boxes[0].text);
    EXPECT_EQ(zapp::testing::text(h), TMonitorDlg::frameCaption(*main, MonitorKind::SqlSessions));
    EXPECT_TRUE(isChecked(h, IDC_SS_AUTO_REFRESH));
    EXPECT_EQ(zapp::testing::listHorizontalExtent(h, IDC_SS_SESSION_LIST), 500);
    EXPECT_EQ(zapp::testing::listHorizontalExtent(h, IDC_SS_FILTER_LIST1), 1000);

    // The filter starts on, kind 0, its first value.
    EXPECT_TRUE(isChecked(h, IDC_SS_FILTER));
    // The kind-0 filter list holds the distinct user texts with their case kept, so "maria" and
    // "Maria" are separate entries.
    EXPECT_EQ(listItems(h, IDC_SS_FILTER_LIST0), (Rows{"maria", "Maria"})) << "distinct, case kept";
    EXPECT_EQ(listSelection(h, IDC_SS_FILTER_LIST0), 0);
    // Kind-1 values fill the second list, but only one filter list has a selection at a time,
    // hence -1 here.
    EXPECT_EQ(listItems(h, IDC_SS_FILTER_LIST1), (Rows{"D:\\SALES.DDF", "d:\\sales.ddf"}));
    EXPECT_EQ(listSelection(h, IDC_SS_FILTER_LIST1), -1);
    // Matching ignores case: value "maria" at row 0 picks ACCOUNTING ("maria") and ADMIN
    // ("Maria"), while kind-1 and kind-2 sessions are left out.
    EXPECT_EQ(listItems(h, IDC_SS_SESSION_LIST), (Rows{"ACCOUNTING", "ADMIN"}))
        << "kind-0 sessions whose user matches 'maria' in any case";
    EXPECT_EQ(listSelection(h, IDC_SS_SESSION_LIST), 0);
    EXPECT_EQ(text(IDC_SS_COUNT), "2");
    EXPECT_TRUE(isEnabled(h, IDC_SS_END_SESSION));

    // The session panel.
    const struct {
        int id;
        std::string want;
    } fields[] = {
        {IDC_SS_TIME, "12/11 08:02:41"},
        {IDC_SS_FLAG_A, str(IDS_SESSION_FLAGA_1)},
        {IDC_SS_FLAG_B, str(IDS_TRUE_WORD)},
        {IDC_SS_FLAG_C, str(IDS_SESSION_FLAGC_0)},
        {IDC_SS_KIND, str(IDS_SESSION_KIND_0)},
        {IDC_SS_TEXT1, "C:\\APPS\\LEDGER.EXE"},
        {IDC_SS_TEXT2, "maria"},
        {IDC_SS_CURSOR_COUNT, "2"},
        {IDC_SS_LAST_CALL, "VmrFetch"},
        {IDC_SS_COUNTER, "15230"},
        {IDC_SS_STATE, str(IDS_SESSION_STATE_1)},
        {IDC_SS_ADDRESS, str(IDS_ADDR_IP_PREFIX) + "192" + str(IDS_ADDR_IP_JOIN) + "168" +
                             str(IDS_ADDR_IP_JOIN) + "1" + str(IDS_ADDR_IP_JOIN) + "10"},
        {IDC_SS_SESSION_GROUP, fmt(IDS_SESSION_GROUP_FMT, "ACCOUNTING")},
        // The first cursor's details.
        {IDC_SS_CURSOR_FLAG2, str(IDS_TRUE_WORD)},
        {IDC_SS_CURSOR_FLAG3, str(IDS_CURSOR_FLAG3_0)},
        {IDC_SS_NAME_COUNT, "2"},
        {IDC_SS_CURSOR_GROUP, fmt(IDS_CURSOR_GROUP_FMT, "CUR_JOURNAL")},
    };
    // Streams the control id so a failing row in the table can be found.
    for (const auto& f : fields) EXPECT_EQ(text(f.id), f.want) << "control " << f.id;
    // Position 2 is 1-based, matching the second entry of ACCOUNTING's cursor array.
    const std::string unnamed = formatText(loadString(IDS_CURSOR_UNNAMED_FMT), 2);
    EXPECT_EQ(listItems(h, IDC_SS_CURSOR_LIST), (Rows{"CUR_JOURNAL", unnamed}))
        << "an empty cursor name shows its 1-based position";
    EXPECT_EQ(listSelection(h, IDC_SS_CURSOR_LIST), 0);
    EXPECT_EQ(listItems(h, IDC_SS_NAME_LIST), (Rows{"JOURNAL", "ACCOUNTS"}));

    // One request of each kind, with the selector of the SQL engine.
    const struct {
        uint32_t code, count;
    } counts[] = {{1, 1}, {8, 1}, {3, 1}, {4, 1}};
    for (const auto& c : counts)
        EXPECT_EQ(sim.callCount(SimOp::GetInfo, c.code), c.count) << "request " << c.code;
    const SimCallRecord last = sim.lastCall();
    EXPECT_EQ(last.code, 4u);
    EXPECT_EQ(last.selector, 6u);
    // Input length is fixed whatever the cursor's own entry size; it is the cursor request's key,
    // sent with a 1200-byte output buffer.
    EXPECT_EQ(last.inLen, 200u) << "the cursor key always travels with 200 bytes";
    EXPECT_EQ(last.outCap, 1200u);

    // The unnamed cursor.
    ASSERT_TRUE(selectListItem(h, IDC_SS_CURSOR_LIST, 1));
    EXPECT_EQ(text(IDC_SS_CURSOR_FLAG3), str(IDS_FALSE_WORD));
    EXPECT_EQ(listItems(h, IDC_SS_NAME_LIST), (Rows{"PERIODS"}));
    EXPECT_EQ(cursorCaption(), fmt(IDS_CURSOR_GROUP_FMT, unnamed));
}

TEST_F(SqlSessionsTest, RequestSizesAndKeys)
{
    start(scenario(fiveSessions(), 8));
    // Cleared after start so the recorded cursor changes come only from opening the dialog.
    seams.cursors.clear();
    ASSERT_NE(open(), nullptr);
    ASSERT_FALSE(seams.cursors.empty()) << "the requests show the hourglass";
    // 32514 and 32512 are the standard Windows wait and arrow cursor ids; the dialog sets the wait
    // cursor first and restores the arrow last.
    EXPECT_EQ(seams.cursors.front(), 32514) << "hourglass first";
    EXPECT_EQ(seams.lastCursor(), 32512) << "the arrow comes back";
    SimCallRecord r = {};
    // Walk the log from the start: 1, 8, 3, 4.
    auto fn = reinterpret_cast<SimGetCallProc>(
        reinterpret_cast<void (*)()>(GetProcAddress(GetModuleHandleA("gantry32.dll"), "SimGetCall")));
    ASSERT_NE(fn, nullptr);
    const struct {
        uint32_t code, inLen, outCap;
    } want[] = {{1, 0, 32}, {8, 0, (8 + 10) * 138}, {3, 9, 1036}, {4, 200, 1200}};
    for (uint32_t i = 0; i < 4; ++i) {
        ASSERT_EQ(fn(i, &r), 0) << "call " << i;
        EXPECT_EQ(r.code, want[i].code) << "call " << i;
        EXPECT_EQ(r.inLen, want[i].inLen) << "call " << i;
        EXPECT_EQ(r.outCap, want[i].outCap) << "call " << i;
        EXPECT_EQ(r.selector, 6u) << "call " << i;
    }
    // The session key: id 17, then the time-stamp block.
    ASSERT_EQ(fn(2, &r), 0);
    EXPECT_EQ(r.input[0], 17);
    EXPECT_EQ(r.input[1], 0);
    EXPECT_EQ(r.input[3], 12) << "first time byte";
}

TEST_F(SqlSessionsTest, FilterOffShowsEverySessionAndUnknownValues)
{
    start(scenario(fiveSessions()));
    ASSERT_NE(open(), nullptr);
    filterOff();
    // Toggling the box also writes the main window's sessionFilter, so the choice is held outside
    // the dialog.
    EXPECT_EQ(main->sessionFilter, 0) << "the main window's flag follows the box";
    for (int id : {IDC_SS_FILTER_LIST0, IDC_SS_FILTER_LIST1, IDC_SS_FILTER_LABEL0, IDC_SS_FILTER_LABEL1})
        EXPECT_FALSE(isEnabled(h, id)) << "control " << id;
    // With the filter off all five sessions appear, sorted by upper-cased name. "webshop-1" and
    // "WEBSHOP-1" compare equal, so ids 18 and 19 keep their engine order.
    EXPECT_EQ(listItems(h, IDC_SS_SESSION_LIST),
              (Rows{"ACCOUNTING", "ADMIN", "BATCH", "webshop-1", "WEBSHOP-1"}))
        << "names in upper-case order, equal names in the engine's order";
    // ACCOUNTING was selected under the filter and is still present, so row 0 keeps it rather than
    // jumping elsewhere.
    EXPECT_EQ(listSelection(h, IDC_SS_SESSION_LIST), 0) << "the kept row stays";
    EXPECT_EQ(text(IDC_SS_COUNT), "5");

    const std::string unknown = str(IDS_UNKNOWN_VALUE);
    // Each case has exactly seven fields because the array is sized 7; a case with fewer would
    // compare value-initialized entries (id 0, empty text).
    const struct {
        int row;
        struct {
            int id;
            std::string want;
        } fields[7];
    } cases[] = {
        {2, {{IDC_SS_KIND, unknown}, {IDC_SS_TEXT1, "X"}, {IDC_SS_TEXT2, "Y"},
             {IDC_SS_CURSOR_COUNT, "0"}, {IDC_SS_LAST_CALL, unknown},
             {IDC_SS_STATE, str(IDS_SESSION_STATE_0)},
             {IDC_SS_CURSOR_GROUP, fmt(IDS_CURSOR_GROUP_FMT, "")}}},
        {3, {{IDC_SS_FLAG_A, str(IDS_SESSION_FLAGA_0)}, {IDC_SS_FLAG_B, str(IDS_FALSE_WORD)},
             {IDC_SS_FLAG_C, str(IDS_SESSION_FLAGC_1)}, {IDC_SS_LAST_CALL, unknown},
             {IDC_SS_STATE, str(IDS_SESSION_STATE_2)}, {IDC_SS_ADDRESS, str(IDS_LOCAL)},
             {IDC_SS_KIND, str(IDS_SESSION_KIND_1)}}},
        {4, {{IDC_SS_FLAG_A, unknown}, {IDC_SS_FLAG_B, unknown}, {IDC_SS_FLAG_C, unknown},
             {IDC_SS_LAST_CALL, unknown}, {IDC_SS_STATE, unknown},
             {IDC_SS_ADDRESS, str(IDS_ADDR_HEX_PREFIX) + "0000A1B2 00E04C123456"},
             {IDC_SS_SESSION_GROUP, fmt(IDS_SESSION_GROUP_FMT, "WEBSHOP-1")}}},
    };
    // Rows 2, 3 and 4 are BATCH, webshop-1 and WEBSHOP-1 in the sorted order checked above.
    for (const auto& c : cases) {
        ASSERT_TRUE(selectListItem(h, IDC_SS_SESSION_LIST, c.row)) << "row " << c.row;
        for (const auto& f : c.fields)
            EXPECT_EQ(text(f.id), f.want) << "row " << c.row << ", control " << f.id;
    }
    // A session without cursors: the cursor list is empty and disabled.
    ASSERT_TRUE(selectListItem(h, IDC_SS_SESSION_LIST, 3));
    EXPECT_TRUE(listItems(h, IDC_SS_CURSOR_LIST).empty());
    EXPECT_FALSE(isEnabled(h, IDC_SS_CURSOR_LIST));
    EXPECT_TRUE(listItems(h, IDC_SS_NAME_LIST).empty());
    // Back to one with cursors: enabled again.
    ASSERT_TRUE(selectListItem(h, IDC_SS_SESSION_LIST, 0));
    EXPECT_TRUE(isEnabled(h, IDC_SS_CURSOR_LIST));
}

TEST_F(SqlSessionsTest, FilterOfKindOneMatchesAnyCase)
{
    start(scenario(fiveSessions()));
    ASSERT_NE(open(), nullptr);
    // Row 1 is "d:\\sales.ddf". Choosing a value in one filter list switches the filter to that
    // kind and clears the other list's selection.
    ASSERT_TRUE(selectListItem(h, IDC_SS_FILTER_LIST1, 1));
    EXPECT_EQ(listSelection(h, IDC_SS_FILTER_LIST0), -1) << "the other filter list is cleared";
    // Both kind-1 sessions match the lower-case path, and they keep engine order (id 18, then 19)
    // because the filtered view here is not the sorted one.
    EXPECT_EQ(listItems(h, IDC_SS_SESSION_LIST), (Rows{"webshop-1", "WEBSHOP-1"}))
        << "both names, differing only in case, in the engine's order";
    EXPECT_EQ(sessionCaption(), fmt(IDS_SESSION_GROUP_FMT, "webshop-1"));

    // A refresh keeps the kind and a matching value.
    ASSERT_TRUE(clickButton(h, IDC_SS_REFRESH));
    // Only a valid selection is required: after the refresh either case variant of the path may be
    // the kept one.
    EXPECT_GE(listSelection(h, IDC_SS_FILTER_LIST1), 0);
    EXPECT_EQ(listSelection(h, IDC_SS_FILTER_LIST0), -1);
    EXPECT_EQ(listItems(h, IDC_SS_SESSION_LIST), (Rows{"webshop-1", "WEBSHOP-1"}));
}

TEST_F(SqlSessionsTest, NoSession)
{
    const struct {
        const char* what;
        int peak;
        uint32_t listRequests;
    } cases[] = {{"peak 0: no list asked", 0, 0}, {"empty list", 5, 1}};
    for (const auto& c : cases) {
        // Each case starts its own engine and stops it at the end of the loop body, so call counts
        // don't carry over between cases.
        start(scenario("", c.peak));
        ASSERT_NE(open(), nullptr) << c.what;
        EXPECT_EQ(sim.callCount(SimOp::GetInfo, 8), c.listRequests) << c.what;
        EXPECT_EQ(sim.callCount(SimOp::GetInfo, 3), 0u) << c.what;
        for (int id : {IDC_SS_SESSION_LIST, IDC_SS_FILTER_LIST0, IDC_SS_FILTER_LIST1,
                       IDC_SS_CURSOR_LIST, IDC_SS_NAME_LIST})
            EXPECT_TRUE(listItems(h, id).empty()) << c.what << ": list " << id;
        EXPECT_EQ(text(IDC_SS_COUNT), "0") << c.what;
        // With no sessions, the filter box and End session are disabled and both captions show the
        // format with an empty name.
        EXPECT_FALSE(isEnabled(h, IDC_SS_FILTER)) << c.what;
        EXPECT_FALSE(isEnabled(h, IDC_SS_END_SESSION)) << c.what;
        EXPECT_EQ(sessionCaption(), fmt(IDS_SESSION_GROUP_FMT, "")) << c.what;
        EXPECT_EQ(cursorCaption(), fmt(IDS_CURSOR_GROUP_FMT, "")) << c.what;
        EXPECT_TRUE(seams.boxes.empty()) << c.what;
        stop();
    }
}

TEST_F(SqlSessionsTest, FilterMatchingNothingClearsThePanels)
{
    // Only kind-1 sessions: the kind-0 list is empty, so nothing matches.
    start(scenario(std::string(kWebshopLower) + "," + kWebshopUpper));
    ASSERT_NE(open(), nullptr);
    // The first pass checks the state on opening and the second checks it after a refresh. The log
    // is cleared before each refresh so the details count in pass two covers only that refresh.
    for (int pass = 0; pass < 2; ++pass) {
        const std::string what = pass ? "after a refresh" : "on opening";
        EXPECT_TRUE(listItems(h, IDC_SS_SESSION_LIST).empty()) << what;
        EXPECT_EQ(text(IDC_SS_COUNT), "0") << what;
        EXPECT_FALSE(isEnabled(h, IDC_SS_END_SESSION)) << what;
        EXPECT_TRUE(isEnabled(h, IDC_SS_FILTER)) << what << ": the filter can be turned off";
        EXPECT_EQ(sessionCaption(), fmt(IDS_SESSION_GROUP_FMT, "")) << what;
        EXPECT_EQ(text(IDC_SS_TEXT1), "") << what << ": no details of a session not listed";
        EXPECT_TRUE(listItems(h, IDC_SS_CURSOR_LIST).empty()) << what;
        EXPECT_EQ(sim.callCount(SimOp::GetInfo, 3), 0u) << what;
        sim.clearCallLog();
        ASSERT_TRUE(clickButton(h, IDC_SS_REFRESH));
    }
    // End session cannot be reached.
    EXPECT_FALSE(clickButton(h, IDC_SS_END_SESSION));
    EXPECT_TRUE(seams.boxes.empty());
}

TEST_F(SqlSessionsTest, LongNamesAndTrailingBlanks)
{
    // Thirty-one characters; "nameFillsField" fills the name field with no terminator inside it.
    const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234";  // 31 characters
    const struct {
        const char* what;
        std::string session;
        std::string row, caption, asked;
    } cases[] = {
        {"31 characters", R"({"name": ")" + full + R"(", "nameFillsField": true})", full.substr(0, 30),
         full, full.substr(0, 30)},
        {"trailing blanks", R"({"name": "PADDED    "})", "PADDED    ", "PADDED    ", "PADDED"},
    };
    for (const auto& c : cases) {
        start(scenario(c.session));
        ASSERT_NE(open(), nullptr) << c.what;
        filterOff();
        EXPECT_EQ(listItems(h, IDC_SS_SESSION_LIST), (Rows{c.row})) << c.what;
        EXPECT_EQ(sessionCaption(), fmt(IDS_SESSION_GROUP_FMT, c.caption)) << c.what;
        // Cleared so the confirmation is the only box counted. No answer is queued here, so the
        // prompt is only inspected.
        seams.boxes.clear();
        ASSERT_TRUE(clickButton(h, IDC_SS_END_SESSION)) << c.what;
        ASSERT_EQ(seams.boxes.size(), 1u) << c.what;
        EXPECT_EQ(seams.boxes[0].text, fmt(IDS_END_CONNECTION_CONFIRM, c.asked)) << c.what;
        stop();
    }
}

TEST_F(SqlSessionsTest, SelectedSessionGoneSelectsRowZero)
{
    start(scenario(fiveSessions()));
    ASSERT_NE(open(), nullptr);
    filterOff();
    ASSERT_TRUE(selectListItem(h, IDC_SS_SESSION_LIST, 2));
    ASSERT_EQ(sessionCaption(), fmt(IDS_SESSION_GROUP_FMT, "BATCH"));
    // Reloading the running simulator drops BATCH and the webshop sessions. The next refresh finds
    // the selected session gone and falls back to row 0 silently.
    sim.load(scenario(std::string(kAccounting) + "," + kAdmin).c_str());
    ASSERT_TRUE(clickButton(h, IDC_SS_REFRESH));
    EXPECT_EQ(listItems(h, IDC_SS_SESSION_LIST), (Rows{"ACCOUNTING", "ADMIN"}));
    EXPECT_EQ(listSelection(h, IDC_SS_SESSION_LIST), 0);
    EXPECT_EQ(sessionCaption(), fmt(IDS_SESSION_GROUP_FMT, "ACCOUNTING"));
    EXPECT_EQ(text(IDC_SS_TEXT2), "maria");
    EXPECT_TRUE(seams.boxes.empty());

    // A kept session stays selected across a refresh.
    ASSERT_TRUE(selectListItem(h, IDC_SS_SESSION_LIST, 1));
    // ADMIN is still present after the refresh, so row 1 stays selected and its panel is redrawn.
    ASSERT_TRUE(clickButton(h, IDC_SS_REFRESH));
    EXPECT_EQ(listSelection(h, IDC_SS_SESSION_LIST), 1);
    EXPECT_EQ(sessionCaption(), fmt(IDS_SESSION_GROUP_FMT, "ADMIN"));
}

TEST_F(SqlSessionsTest, BufferTooSmall)
{
    // 17 sessions of 4056 bytes: the list needs 2 + 17 x 4056 = 68954 bytes.
    std::string big;
    for (int i = 0; i < 17; ++i)
        big += std::string(i ? "," : "") + R"({"name": "S)" + std::to_string(i) +
               R"(", "firstText": ")" + std::string(4000, 'x') + "\"}";
    // A session with 400 cursors of 188 bytes: 27 + 400 x 188 = 75227 bytes.
    std::string cursors;
    for (int i = 0; i < 400; ++i)
        cursors += std::string(i ? "," : "") + R"({"name": "C)" + std::to_string(i) +
                   R"(", "extra": ")" + std::string(320, 'A') + "\"}";
    const std::string many = R"({"name": "BIG", "cursors": [)" + cursors + "]}";

    const struct {
        const char* what;
        std::string scenario;
        // Status 4086 is injected twice in a row on the request with this code, which makes the
        // size retry fail as well.
        int32_t failCode;  // 4086 injected twice on this request; 0: none
        int message;
        // When zero, the expected number is the output capacity of the last request made, i.e. the
        // retried buffer size.
        unsigned long number;  // 0: the size of the last request
        // List failures leave no dialog open; details and cursor failures keep it.
        bool opened;
    } cases[] = {
        {"list needs 68954", scenario(big, 17), 0, IDS_NEEDED_SIZE_TOO_LARGE, 68954, false},
        {"list too small twice", scenario(kAccounting), 8, IDS_BUFFER_STILL_TOO_SMALL, 0, false},
        {"details need 75227", scenario(many), 0, IDS_NEEDED_SIZE_TOO_LARGE, 75227, true},
        {"details too small twice", scenario(kAccounting), 3, IDS_BUFFER_STILL_TOO_SMALL, 0, true},
        {"cursor too small twice", scenario(kAccounting), 4, IDS_BUFFER_STILL_TOO_SMALL, 0, true},
    };
    for (const auto& c : cases) {
        start(c.scenario);
        // Applied after start and before open, so the very first request of that code fails.
        if (c.failCode) sim.fail(SimOp::GetInfo, c.failCode, 4086, 2);
        open();
        ASSERT_EQ(dlg != nullptr, c.opened) << c.what;
        ASSERT_EQ(seams.boxes.size(), 1u) << c.what;
        // Message format takes an unsigned long, matching the number argument used by formatText.
        const unsigned long number = c.number ? c.number : sim.lastCall().outCap;
        EXPECT_EQ(seams.boxes[0].text, formatText(loadString(c.message), number)) << c.what;
        EXPECT_EQ(seams.boxes[0].caption, str(IDS_MAIN_TITLE)) << c.what;
        EXPECT_EQ(seams.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION)) << c.what;
        // A cursor failure leaves the session panel and the cursor caption showing, but empties
        // the cursor list and the table count.
        if (c.failCode == 4) {
            EXPECT_EQ(sessionCaption(), fmt(IDS_SESSION_GROUP_FMT, "ACCOUNTING")) << c.what;
            EXPECT_EQ(cursorCaption(), fmt(IDS_CURSOR_GROUP_FMT, "CUR_JOURNAL")) << c.what;
            EXPECT_TRUE(listItems(h, IDC_SS_CURSOR_LIST).empty()) << c.what;
            EXPECT_EQ(text(IDC_SS_NAME_COUNT), "") << c.what;
            EXPECT_EQ(text(IDC_SS_TEXT2), "maria") << c.what << ": session panel kept";
        } else if (c.opened) {
            const std::string row = listItems(h, IDC_SS_SESSION_LIST).at(0);
            EXPECT_EQ(sessionCaption(), fmt(IDS_SESSION_GROUP_FMT, row)) << c.what;
            EXPECT_EQ(text(IDC_SS_TIME), "") << c.what << ": session panel cleared";
            EXPECT_TRUE(listItems(h, IDC_SS_CURSOR_LIST).empty()) << c.what;
        }
        stop();
    }
}

TEST_F(SqlSessionsTest, ListFailuresCloseTheDialog)
{
    const struct {
        const char* what;
        int32_t code;
        uint16_t status;
        int message;  // 0: reportStatus
    } cases[] = {
        {"usage 4083", 1, 4083, IDS_SQL_ENGINE_MISSING},
        {"list 4083", 8, 4083, IDS_SQL_ENGINE_MISSING},
        {"usage fails", 1, 4050, 0},
        {"list fails", 8, 4050, 0},
    };
    for (const auto& c : cases) {
        start(scenario(kAccounting));
        // The failure hits the first request of that code, either usage (1) or list (8), while
        // opening.
        sim.fail(SimOp::GetInfo, c.code, c.status);
        bool pausedDuring = false;
        // The hook runs while the box is up; it records whether the main window's refresh was
        // paused at that moment.
        seams.onBox = [&](const zapp::MessageBoxCall&) { pausedDuring = !main->refreshEnabled; };
        EXPECT_EQ(open(), nullptr) << c.what;
        EXPECT_FALSE(main->isOpen(MonitorKind::SqlSessions)) << c.what;
        ASSERT_EQ(seams.boxes.size(), 1u) << c.what;
        const zapp::MessageBoxCall& box = seams.boxes[0];
        // Status 4083 maps to the engine-missing text with an information icon. Any other status
        // goes through statusText with a warning icon.
        EXPECT_EQ(box.text, c.message ? str(c.message) : statusText(c.status)) << c.what;
        EXPECT_EQ(box.flags & MB_ICONMASK,
                  static_cast<UINT>(c.message ? MB_ICONINFORMATION : MB_ICONWARNING))
            << c.what;
        EXPECT_TRUE(pausedDuring) << c.what << ": ticks paused while the box is up";
        // A list-stage failure ends the opening before any session details are asked.
        EXPECT_EQ(sim.callCount(SimOp::GetInfo, 3), 0u) << c.what;
        seams.onBox = nullptr;
        stop();
    }
}

TEST_F(SqlSessionsTest, FailedTimerRefreshClosesTheDialog)
{
    start(scenario(fiveSessions()));
    ASSERT_NE(open(), nullptr);
    // The menu command is grayed while the dialog is open, and it is enabled again once the dialog
    // closes.
    EXPECT_FALSE(zapp::testing::menuItem(main->menu(), IDM_SQL_SESSIONS).enabled)
        << "grayed while open";
    seams.boxes.clear();
    sim.fail(SimOp::GetInfo, 8, 4050);
    // A timer tick refreshes the open dialog. The list request fails with status 4050, and its
    // status text is shown in a single box.
    main->refreshTick();
    ASSERT_EQ(seams.boxes.size(), 1u);
    EXPECT_EQ(seams.boxes[0].text, statusText(4050));
    // The dialog closes itself afterwards rather than during the tick, so messages are pumped
    // until the main window no longer holds it.
    EXPECT_TRUE(zapp::testing::pumpUntil([&] { return main->dialog(MonitorKind::SqlSessions) == nullptr; }))
        << "the dialog closes itself";
    EXPECT_FALSE(main->isOpen(MonitorKind::SqlSessions));
    EXPECT_TRUE(zapp::testing::menuItem(main->menu(), IDM_SQL_SESSIONS).enabled);
}

TEST_F(SqlSessionsTest, DetailFailuresAndWhatTheyLeave)
{
    const struct {
        const char* what;
        int32_t code;     // 3 on a click of the session list, 4 of the cursor list
        uint16_t status;
        int message;      // -1: none, 0: reportStatus
        // When true, the failed request still moves the panel to the new selection but leaves it
        // blank; when false, the panel keeps showing the previous one.
        bool cleared;
    } cases[] = {
        {"details 265", 3, 265, IDS_SESSION_MISSING, false},
        {"details 4083", 3, 4083, IDS_SQL_ENGINE_MISSING, false},
        {"details 4089", 3, 4089, -1, true},
        {"details other", 3, 4050, 0, false},
        {"details: the engine's own 4034", 3, 4034, 0, false},
        {"cursor 265", 4, 265, IDS_SESSION_MISSING, false},
        {"cursor 4083", 4, 4083, IDS_SQL_ENGINE_MISSING, false},
        {"cursor 4089", 4, 4089, -1, true},
        {"cursor other", 4, 4050, 0, false},
        {"cursor: the engine's own 4034", 4, 4034, 0, false},
    };
    for (const auto& c : cases) {
        start(scenario(fiveSessions()));
        ASSERT_NE(open(), nullptr) << c.what;
        seams.boxes.clear();
        sim.fail(SimOp::GetInfo, c.code, c.status);
        // Session row 1 is ADMIN under the default filter. Cursor row 1 is ACCOUNTING's unnamed
        // second cursor.
        if (c.code == 3)
            ASSERT_TRUE(selectListItem(h, IDC_SS_SESSION_LIST, 1)) << c.what;
        else
            ASSERT_TRUE(selectListItem(h, IDC_SS_CURSOR_LIST, 1)) << c.what;

        // The missing-session message names the session involved: the newly chosen ADMIN for
        // details, or the cursor's owner ACCOUNTING.
        const std::string selected = c.code == 3 ? "ADMIN" : "ACCOUNTING";
        if (c.message < 0) {
            EXPECT_TRUE(seams.boxes.empty()) << c.what;
        } else {
            ASSERT_EQ(seams.boxes.size(), 1u) << c.what;
            std::string want = c.message == 0                 ? statusText(c.status)
                               : c.message == IDS_SESSION_MISSING ? fmt(c.message, selected)
                                                              : str(c.message);
            EXPECT_EQ(seams.boxes[0].text, want) << c.what;
        }
        if (c.code == 3) {
            EXPECT_EQ(sessionCaption(),
                      fmt(IDS_SESSION_GROUP_FMT, c.cleared ? "ADMIN" : "ACCOUNTING"))
                << c.what;
            EXPECT_EQ(text(IDC_SS_TEXT2), c.cleared ? "" : "maria") << c.what;
            EXPECT_EQ(listItems(h, IDC_SS_CURSOR_LIST).empty(), c.cleared) << c.what;
        } else {
            // On the clearing status the cursor caption moves to the unnamed cursor's positional
            // name, and its table list is left empty.
            const std::string unnamed = formatText(loadString(IDS_CURSOR_UNNAMED_FMT), 2);
            EXPECT_EQ(cursorCaption(),
                      fmt(IDS_CURSOR_GROUP_FMT, c.cleared ? unnamed : "CUR_JOURNAL"))
                << c.what;
            EXPECT_EQ(listItems(h, IDC_SS_NAME_LIST).empty(), c.cleared) << c.what;
            EXPECT_EQ(text(IDC_SS_TEXT2), "maria") << c.what << ": session panel kept";
        }
        stop();
    }
}

TEST_F(SqlSessionsTest, MissingSessionSilentOnRefreshReportedOnClick)
{
    start(scenario(fiveSessions()));
    ASSERT_NE(open(), nullptr);
    seams.boxes.clear();
    // The test relies on this failure hitting the button refresh, the timer tick and the click
    // alike, until clearFailures below.
    sim.fail(SimOp::GetInfo, 3, 265, 0);
    ASSERT_TRUE(clickButton(h, IDC_SS_REFRESH));
    // Status 265 on a refresh is treated as a session that left and is not reported. Only a user's
    // click on the list reports it.
    EXPECT_TRUE(seams.boxes.empty()) << "a refresh does not report a session that left";
    main->refreshTick();
    EXPECT_TRUE(seams.boxes.empty()) << "nor does a timer refresh";
    ASSERT_TRUE(selectListItem(h, IDC_SS_SESSION_LIST, 1));
    ASSERT_EQ(seams.boxes.size(), 1u);
    EXPECT_EQ(seams.boxes[0].text, fmt(IDS_SESSION_MISSING, "ADMIN"));
    EXPECT_EQ(seams.boxes[0].caption, str(IDS_MAIN_TITLE));
    EXPECT_TRUE(main->isOpen(MonitorKind::SqlSessions)) << "the dialog stays";

    // The panels kept ACCOUNTING's cursors: one of them is asked for with
    // ACCOUNTING's own key.
    ASSERT_EQ(sessionCaption(), fmt(IDS_SESSION_GROUP_FMT, "ACCOUNTING"));
    sim.clearFailures();
    ASSERT_TRUE(selectListItem(h, IDC_SS_CURSOR_LIST, 1));
    const SimCallRecord last = sim.lastCall();
    EXPECT_EQ(last.code, 4u);
    // The cursor request is keyed by the session whose cursors are shown, id 17, not by the row
    // the user last chose.
    EXPECT_EQ(last.input[0], 17) << "the key of the session the cursor belongs to";
    EXPECT_EQ(listItems(h, IDC_SS_NAME_LIST), (Rows{"PERIODS"}));
}

TEST_F(SqlSessionsTest, EndSession)
{
    const struct {
        const char* what;
        int answer;
        uint16_t failStatus;  // of DBUSetInfo; 0: none
        Rows after;
    } cases[] = {
        {"No", IDNO, 0, {"ACCOUNTING", "ADMIN"}},
        {"Yes", IDYES, 0, {"ACCOUNTING"}},
        {"Yes, refused", IDYES, 4050, {"ACCOUNTING", "ADMIN"}},
    };
    for (const auto& c : cases) {
        start(scenario(fiveSessions()));
        ASSERT_NE(open(), nullptr) << c.what;
        ASSERT_TRUE(selectListItem(h, IDC_SS_SESSION_LIST, 1)) << c.what;
        seams.boxes.clear();
        sim.clearCallLog();
        if (c.failStatus) sim.fail(SimOp::SetInfo, 1, c.failStatus);
        // Queued answer returned by the next message box, here the confirmation.
        seams.boxAnswers.push_back(c.answer);
        ASSERT_TRUE(clickButton(h, IDC_SS_END_SESSION)) << c.what;

        ASSERT_GE(seams.boxes.size(), 1u) << c.what;
        const zapp::MessageBoxCall& ask = seams.boxes[0];
        EXPECT_EQ(ask.text, fmt(IDS_END_CONNECTION_CONFIRM, "ADMIN")) << c.what;
        EXPECT_EQ(ask.caption, str(IDS_MAIN_TITLE)) << c.what;
        EXPECT_EQ(ask.owner, h) << c.what << ": owned by the dialog";
        // MB_DEFBUTTON2 makes No the default, so pressing Enter keeps the session.
        EXPECT_EQ(ask.flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2)) << c.what;

        EXPECT_EQ(sim.callCount(SimOp::SetInfo, 1), c.answer == IDYES ? 1u : 0u) << c.what;
        if (c.answer == IDYES) {
            const SimCallRecord* end = nullptr;
            SimCallRecord r = {};
            auto fn = reinterpret_cast<SimGetCallProc>(reinterpret_cast<void (*)()>(
                GetProcAddress(GetModuleHandleA("gantry32.dll"), "SimGetCall")));
            // Searches the log for the first SetInfo record; `end` points at `r`, which the loop
            // leaves unchanged once it breaks.
            for (uint32_t i = 0; fn && fn(i, &r) == 0; ++i)
                if (r.op == SIM_OP_SETINFO) {
                    end = &r;
                    break;
                }
            ASSERT_NE(end, nullptr) << c.what;
            EXPECT_EQ(end->selector, 6u) << c.what;
            // The end request carries a 9-byte key starting with ADMIN's id 21 and the engine's
            // selector 6.
            EXPECT_EQ(end->inLen, 9u) << c.what;
            EXPECT_EQ(end->input[0], 21) << c.what << ": ADMIN's session id";
        }
        // A refused end shows the status text as a second box, and the list still contains ADMIN.
        if (c.failStatus) {
            ASSERT_EQ(seams.boxes.size(), 2u) << c.what;
            EXPECT_EQ(seams.boxes[1].text, statusText(c.failStatus)) << c.what;
        } else {
            EXPECT_EQ(seams.boxes.size(), 1u) << c.what;
        }
        // After a successful end the list no longer has ADMIN; with the filter still on, only
        // ACCOUNTING remains.
        EXPECT_EQ(listItems(h, IDC_SS_SESSION_LIST), c.after) << c.what;
        stop();
    }
}

TEST_F(SqlSessionsTest, CursorBlockNotFittingItsKeyIsNotSent)
{
    // The first cursor's count word claims 400 bytes: more than its entry and
    // than the 200-byte key hold.
    start(scenario(R"({"name": "S", "cursors": [{"name": "BAD", "blockWord": 400},
                      {"name": "GOOD", "detail": {"names": ["T"]}}]})"));
    ASSERT_NE(open(), nullptr);
    // The malformed first cursor is the one fetched on opening. It yields no cursor request at
    // all, and the well-formed second cursor is not asked for either.
    EXPECT_EQ(sim.callCount(SimOp::GetInfo, 4), 0u) << "no key sent for the first cursor";
    EXPECT_TRUE(listItems(h, IDC_SS_NAME_LIST).empty());
    EXPECT_EQ(cursorCaption(), fmt(IDS_CURSOR_GROUP_FMT, "")) << "cursor panel cleared";
    EXPECT_EQ(sessionCaption(), fmt(IDS_SESSION_GROUP_FMT, "S")) << "session panel shown";
    EXPECT_TRUE(seams.boxes.empty());
}

TEST_F(SqlSessionsTest, DemoScenarioFiltersShowsCursorsAndEnds)
{
    start(scenario(""));
    // Loaded after start so the demo file replaces the empty scenario before the dialog opens.
    sim.loadFile("scenarios/demo.json");
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(seams.boxes.empty());
    const Rows filtered = listItems(h, IDC_SS_SESSION_LIST);
    ASSERT_FALSE(filtered.empty()) << "the demo's first filter value matches a session";
    EXPECT_FALSE(listItems(h, IDC_SS_CURSOR_LIST).empty());
    EXPECT_FALSE(listItems(h, IDC_SS_NAME_LIST).empty());
    filterOff();
    const Rows all = listItems(h, IDC_SS_SESSION_LIST);
    // The demo's filtered view must be a strict subset, so turning the filter off adds rows.
    EXPECT_GT(all.size(), filtered.size());
    seams.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(clickButton(h, IDC_SS_END_SESSION));
    // A Yes answer ends the selected session, and the list, unfiltered at this point, shrinks by
    // exactly one.
    EXPECT_EQ(listItems(h, IDC_SS_SESSION_LIST).size(), all.size() - 1) << "one session ended";
    // Help opens its topic.
    ASSERT_TRUE(clickButton(h, IDC_SS_HELP));
    ASSERT_FALSE(seams.launches.empty());
    // The help button launches a process whose command line carries the topic's map id.
    EXPECT_NE(seams.launches.back().commandLine.find("-#mapid 181018"), std::string::npos)
        << seams.launches.back().commandLine;
}
