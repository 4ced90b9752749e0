// The active users dialog against scenarios of the simulated engine: the
// client and handle lists with their details, reselection after a refresh,
// disconnecting one client or all (with and without the SQL connection
// manager), the bounded restart on 4069, and failed refreshes.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "engine/request_services.h"
#include "engine/utils_binding.h"
#include "record/active_users_dlg.h"
#include "shell/core/text_format.h"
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
using zapp::testing::listItems;
using zapp::testing::listSelection;
using zapp::testing::pumpUntil;

namespace {

// Spliced into every scenario straight after the opening of "local", so the `more` argument of
// scenario() and the clients list each follow it behind their own leading comma.
const char kComponents[] = R"("components": {"0": {"kind": 1, "major": 1},
                 "10": {"kind": 2, "major": 7, "minor": 90, "build": 300},
                 "5": {"kind": 2, "major": 7, "minor": 50}})";

// One client of a scenario; clientJson() writes each field as the JSON member of the same name, so
// a five-value brace initialiser leaves extra empty and adds nothing.
struct Client {
    // The ids are written like kIdAcct: three space-separated groups of 8 hex digits, 24 digits in
    // all for the 12 bytes.
    std::string tag, name, id;  // id: 12 bytes hex
    int idWord14, connection;
    std::string extra = "";  // more JSON members, each with a leading comma
};

// The JSON is built by plain concatenation with no escaping, so tag, name and id must hold no
// quote or backslash. For example, {"acct", "rdbx:ACCTSRV01", kIdAcct, 2841, 1} gives {"tag":
// "acct", "name": "rdbx:ACCTSRV01", "id": "C0A8010A 00000000 00000B1C", "idWord14": 2841,
// "connection": 1}.
std::string clientJson(const Client& c)
{
    return R"({"tag": ")" + c.tag + R"(", "name": ")" + c.name + R"(", "id": ")" + c.id +
           R"(", "idWord14": )" + std::to_string(c.idWord14) +
           R"(, "connection": )" + std::to_string(c.connection) + c.extra + "}";
}

// Clients, files (JSON array text) and, when given, the connection manager's
// connections (JSON array text).
std::string scenario(const std::vector<Client>& clients, const std::string& files = "[]",
                     const char* connections = nullptr, const char* more = "")
{
    // `more` lands between the components and the clients, so it must start with a comma, as `,
    // "pageSizes": {"clients": 2}` does in ClientListLongerThanItsBuffer.
    std::string s = std::string(R"({"local": {)") + kComponents + more + R"(, "clients": [)";
    // The comma goes only before the second and later clients, so an empty vector gives
    // `"clients": []`.
    for (size_t i = 0; i < clients.size(); ++i) s += (i ? "," : "") + clientJson(clients[i]);
    s += R"(], "files": )" + files;
    // With connections null the connectionManager member is left out entirely. DisconnectAll
    // relies on this for its "without an SQL engine" case, where it expects IDS_CONN_MGR_MISSING.
    if (connections)
        s += std::string(R"(, "connectionManager": {"word5302": 0, "connections": )") +
             connections + "}";
    // Closes the "local" object and then the outer object.
    return s + "}}";
}

// Builds n connection entries with distinct names and id pairs. For example, connections(2) gives
// [{"name": "C0", "id": [500, 9000]},{"name": "C1", "id": [501, 9001]}].
std::string connections(int n)
{
    std::string s = "[";
    for (int i = 0; i < n; ++i)
        s += (i ? "," : "") + std::string(R"({"name": "C)") + std::to_string(i) +
             R"(", "id": [)" + std::to_string(500 + i) + ", " + std::to_string(9000 + i) + "]}";
    return s + "]";
}

// Three different ClientIds. ReselectionAfterRefresh gives kIdAcct to both SHOP connections so
// that they share one ClientId, and DisconnectAll does the same with kIdLager for the two web shop
// connections.
const char kIdAcct[] = "C0A8010A 00000000 00000B1C";
const char kIdLager[] = "C0A8011E 00000000 00000C01";
const char kIdIdle[] = "C0A80132 00000000 00000D02";

// The dialog lists these clients sorted by name as idle, lager, rdbx:ACCTSRV01, so the tests use
// rows 0, 1 and 2 in that order. The first entry needs the j delimiter because its text ")"
// followed by a quote would otherwise end the raw string.
const std::vector<Client> kDetailClients = {
    {"acct", "rdbx:ACCTSRV01", kIdAcct, 2841, 1,
     R"j(, "figures": [412, 37, 2, 118, 3, 4294967295], "value52": -5, "value60": -1,
        "code64": 19, "info": {"state30": 1, "text54": "ACCTSRV01 (10.0.0.1)"})j"},
    {"lager", "lager", kIdLager, 3073, 4,
     R"(, "value60": 77, "code64": 7, "info": {"state30": 9, "text54": "LAGER"})"},
    {"idle", "idle", kIdIdle, 3330, 5, R"(, "info": {"state30": 0, "text54": "IDLE PC"})"},
};
// acct holds a handle on both files, lager holds one on ORDERS.DAT and idle holds none. Lager's
// openMode -5 and lock "n" are values the dialog shows as "?".
const char kDetailFiles[] = R"([
  {"id": 1, "path": "D:\\DATA\\ORDERS.DAT", "handles": [
     {"client": "acct", "openMode": 0, "lock": "N", "state": 1, "code": 0},
     {"client": "lager", "openMode": -5, "lock": "n", "state": 2, "code": 1019}]},
  {"id": 2, "path": "D:\\DATA\\STOCK.DAT", "handles": [
     {"client": "acct", "openMode": -1, "lock": "S", "state": 0, "code": 19}]}])";

class ActiveUsersTest : public MonitorFixture {
protected:
    // Goes through the main window's menu command, as a user would. The result is nullptr when the
    // dialog was not adopted, as the last part of FailedRefreshes expects.
    TVelUsersDlg* open()
    {
        zapp::testing::sendCommand(main->hwnd(), IDM_ACTIVE_USERS);
        return static_cast<TVelUsersDlg*>(main->dialog(MonitorKind::ActiveUsers));
    }
    static std::string str(int id) { return loadStringCopy(id); }
    static std::string fmt(int id, const std::string& s) { return formatText(loadString(id), s.c_str()); }
    // Returns the first row whose text matches exactly, or -1 if none does. With duplicate texts,
    // such as the two "SHOP" rows, only the first can be reached this way.
    static int rowOf(HWND h, int list, const std::string& text)
    {
        const std::vector<std::string> items = listItems(h, list);
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == text) return static_cast<int>(i);
        return -1;
    }
    // Joins the text of every recorded message box so that a failed expectation shows what was
    // asked or reported.
    std::string boxTexts()
    {
        std::string s;
        for (const auto& b : seams.boxes) s += "[" + b.text + "] ";
        return s;
    }

};

// The controls that show the selected client's details. Tests expect each of them to be empty when
// no client is selected.
const int kClientStatics[] = {IDC_AU_CLIENT_INFO_TEXT, IDC_AU_CLIENT_VALUE40,
                              IDC_AU_CLIENT_VALUE28,   IDC_AU_CLIENT_VALUE36,
                              IDC_AU_CLIENT_VALUE32,   IDC_AU_CLIENT_VALUE44,
                              IDC_AU_CLIENT_VALUE48,   IDC_AU_CLIENT_ID_WORD,
                              IDC_AU_CLIENT_STATE,     IDC_AU_CLIENT_VALUE52,
                              IDC_AU_CLIENT_CODE,      IDC_AU_CLIENT_VALUE60};
const int kHandleStatics[] = {IDC_AU_HANDLE_OPEN_MODE, IDC_AU_HANDLE_LOCK_TYPE,
                              IDC_AU_HANDLE_STATE, IDC_AU_HANDLE_CODE};

} // namespace

TEST_F(ActiveUsersTest, ClientsHandlesAndDetails)
{
    start(scenario(kDetailClients, kDetailFiles));
    TVelUsersDlg* dlg = open();
    ASSERT_NE(dlg, nullptr) << "opened; boxes: " << boxTexts();
    EXPECT_TRUE(seams.boxes.empty()) << boxTexts();
    HWND h = dlg->hwnd();
    // The list boxes are given fixed horizontal extents of 500 and 2000 so that long names and
    // paths can be scrolled.
    EXPECT_EQ(zapp::testing::listHorizontalExtent(h, IDC_AU_CLIENT_LIST), 500);
    EXPECT_EQ(zapp::testing::listHorizontalExtent(h, IDC_AU_HANDLE_LIST), 2000);
    // The list shows the full name with its "rdbx:" prefix; only the group caption drops the
    // prefix.
    const std::vector<std::string> clients = {"idle", "lager", "rdbx:ACCTSRV01"};
    EXPECT_EQ(listItems(h, IDC_AU_CLIENT_LIST), clients);
    EXPECT_EQ(controlText(h, IDC_AU_CLIENT_COUNT), "3");
    EXPECT_TRUE(zapp::testing::isEnabled(h, IDC_AU_DISCONNECT));
    EXPECT_TRUE(zapp::testing::isEnabled(h, IDC_AU_DISCONNECT_ALL));

    // The first client has no handles.
    EXPECT_EQ(listSelection(h, IDC_AU_CLIENT_LIST), 0);
    // Row 0 is idle, which has no handles: the handle list and its statics are empty, and the
    // caption is formatted with an empty name.
    EXPECT_TRUE(listItems(h, IDC_AU_HANDLE_LIST).empty());
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_COUNT), "0");
    for (int id : kHandleStatics) EXPECT_EQ(controlText(h, id), "") << "handle static " << id;
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_GROUP), fmt(IDS_HANDLE_GROUP_FMT, ""));
    EXPECT_EQ(controlText(h, IDC_AU_CLIENT_INFO_TEXT), "IDLE PC");
    EXPECT_EQ(controlText(h, IDC_AU_CLIENT_STATE), str(IDS_CLIENT_STATE_0));

    // The accounting server: figures, "NA", code text, request 16, caption
    // without "rdbx:", its handles sorted by path.
    ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, 2));
    const struct {
        int id;
        std::string want;
    } acct[] = {
        {IDC_AU_CLIENT_VALUE28, "412"},     {IDC_AU_CLIENT_VALUE32, "37"},
        {IDC_AU_CLIENT_VALUE36, "2"},       {IDC_AU_CLIENT_VALUE40, "118"},
        {IDC_AU_CLIENT_VALUE44, "3"},       {IDC_AU_CLIENT_VALUE48, "4294967295"},
        {IDC_AU_CLIENT_VALUE52, "-5"},      {IDC_AU_CLIENT_VALUE60, "NA"},
        {IDC_AU_CLIENT_ID_WORD, "2841"},    {IDC_AU_CLIENT_CODE, str(IDS_CODE_19)},
        {IDC_AU_CLIENT_STATE, str(IDS_CLIENT_STATE_1)},
        {IDC_AU_CLIENT_INFO_TEXT, "ACCTSRV01 (10.0.0.1)"},
        {IDC_AU_CLIENT_GROUP, fmt(IDS_CLIENT_GROUP_FMT, "ACCTSRV01")},
        {IDC_AU_HANDLE_COUNT, "2"},
        {IDC_AU_HANDLE_OPEN_MODE, str(IDS_OPEN_MODE_0)},
        {IDC_AU_HANDLE_LOCK_TYPE, str(IDS_LOCK_N)},
        {IDC_AU_HANDLE_STATE, str(IDS_TRISTATE_1)},
        {IDC_AU_HANDLE_CODE, str(IDS_CODE_0)},
        {IDC_AU_HANDLE_GROUP, fmt(IDS_HANDLE_GROUP_FMT, "ORDERS.DAT")},
    };
    for (const auto& a : acct) EXPECT_EQ(controlText(h, a.id), a.want) << "control " << a.id;
    // The handle list is sorted by path, and its first row is selected without any click.
    const std::vector<std::string> paths = {"D:\\DATA\\ORDERS.DAT", "D:\\DATA\\STOCK.DAT"};
    EXPECT_EQ(listItems(h, IDC_AU_HANDLE_LIST), paths);
    EXPECT_EQ(listSelection(h, IDC_AU_HANDLE_LIST), 0);

    // Selecting the second handle changes only the handle statics and the handle caption, which
    // shows the file name without its folders.
    ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_HANDLE_LIST, 1));
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_OPEN_MODE), str(IDS_OPEN_MODE_M1));
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_LOCK_TYPE), str(IDS_LOCK_S));
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_STATE), str(IDS_TRISTATE_0));
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_CODE), str(IDS_CODE_19));
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_GROUP), fmt(IDS_HANDLE_GROUP_FMT, "STOCK.DAT"));

    // Values no table lists show "?"; a set offset 60 shows its number.
    ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, 1));
    EXPECT_EQ(controlText(h, IDC_AU_CLIENT_VALUE60), "77");
    EXPECT_EQ(controlText(h, IDC_AU_CLIENT_CODE), "?");
    EXPECT_EQ(controlText(h, IDC_AU_CLIENT_STATE), "?");
    EXPECT_EQ(controlText(h, IDC_AU_CLIENT_GROUP), fmt(IDS_CLIENT_GROUP_FMT, "lager"));
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_OPEN_MODE), "?") << "open mode -5";
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_LOCK_TYPE), "?") << "lock type 'n'";
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_STATE), str(IDS_TRISTATE_2));
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_CODE), str(IDS_CODE_1019));
    EXPECT_TRUE(seams.boxes.empty()) << boxTexts();
}

TEST_F(ActiveUsersTest, CaptionsAndLongNames)
{
    // A name of 125 characters, under the 255 at which list texts are cut.
    const std::string longName = "rdbx:" + std::string(120, 'L');
    const std::string huge(300, 'H');
    // The long-named client holds a file whose path is longer than 255.
    const std::string dir(290, 'P');
    const std::string files = R"([{"id": 1, "path": "D:\\)" + dir +
                              R"(\\LONGNAME.DAT", "handles": [{"client": "a"}]}])";
    // The 300-character name sorts first because 'H' comes before 'r', so it is row 0 and the long
    // rdbx name is row 1.
    start(scenario({{"a", longName, kIdAcct, 1, 1}, {"b", huge, kIdLager, 2, 2}}, files));
    TVelUsersDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    HWND h = dlg->hwnd();
    // Names of 255 characters or more are listed as their first 251 characters plus "....", which
    // makes the 255-character text here.
    const std::string cut = std::string(251, 'H') + "....";
    const std::vector<std::string> want = {cut, longName};
    EXPECT_EQ(listItems(h, IDC_AU_CLIENT_LIST), want) << "255 or more: 251 and \"....\"";
    ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, 1));
    // The group caption drops "rdbx:" and keeps all 120 characters.
    EXPECT_EQ(controlText(h, IDC_AU_CLIENT_GROUP),
              fmt(IDS_CLIENT_GROUP_FMT, std::string(120, 'L')))
        << "the client caption is not cut";
    // The path is 3 + 290 + 1 + 12 = 306 characters long. It is listed in full, and the caption
    // still finds the file name after the last backslash.
    const std::vector<std::string> paths = {"D:\\" + dir + "\\LONGNAME.DAT"};
    EXPECT_EQ(listItems(h, IDC_AU_HANDLE_LIST), paths) << "handle paths are listed whole";
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_GROUP), fmt(IDS_HANDLE_GROUP_FMT, "LONGNAME.DAT"))
        << "the file name of a path longer than 255";
    ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, 0));
    // The caption of an overlong name is cut in the same way as its list row.
    EXPECT_EQ(controlText(h, IDC_AU_CLIENT_GROUP), fmt(IDS_CLIENT_GROUP_FMT, cut));
}

TEST_F(ActiveUsersTest, ReselectionAfterRefresh)
{
    // Two connections of one client share its name and ClientId; another
    // client has the same name but for case; two long names share their
    // first 99 characters.
    const std::string longA = std::string(99, 'x') + "-alpha-" + std::string(40, 'y');
    // Both long names share their first 99 characters, so reselection can tell them apart only by
    // what follows.
    const std::string longB = std::string(99, 'x') + "-beta";
    // s2 and s3 have the same name and ClientId and differ only by connection. s5 differs from
    // them only by the case of its name and by its ClientId.
    const std::vector<Client> clients = {
        {"s2", "SHOP", kIdAcct, 1, 2},  {"s3", "SHOP", kIdAcct, 1, 3},
        {"s5", "shop", kIdLager, 2, 5}, {"la", longA, kIdIdle, 3, 7},
        {"lb", longB, "C0A80199 00000000 00000E03", 4, 8},
    };
    struct Case {
        const char* what;
        std::string text;      // the row to select
        int nth;               // which of the rows with that text (0, 1)
        // The expected connection is checked both before the refresh, as a check on the row
        // chosen, and after it, as the result.
        uint32_t connection;   // expected current client after the refresh
    };
    const Case cases[] = {
        {"second connection of the same client", "SHOP", 1, 3},
        {"first connection", "SHOP", 0, 2},
        {"same name, other ClientId", "shop", 0, 5},
        {"long name", longA, 0, 7},
        {"the other long name", longB, 0, 8},
    };
    // Each case opens the dialog on a fresh engine and stops it again at the end, so no selection
    // carries over between cases.
    for (const Case& c : cases) {
        start(scenario(clients));
        TVelUsersDlg* dlg = open();
        ASSERT_NE(dlg, nullptr) << c.what;
        HWND h = dlg->hwnd();
        const std::vector<std::string> items = listItems(h, IDC_AU_CLIENT_LIST);
        int row = -1;
        // Finds the nth row with the text, since seen++ equals nth for exactly one match. For
        // "SHOP" with nth 1 it picks the second SHOP row.
        for (int i = 0, seen = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i] == c.text && seen++ == c.nth) row = i;
        ASSERT_GE(row, 0) << c.what;
        ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, row)) << c.what;
        ASSERT_EQ(dlg->currentClient().key.connection, c.connection) << c.what << ": selected";
        // The refresh runs against an unchanged scenario, so both the row and the client behind it
        // must stay the same.
        ASSERT_TRUE(zapp::testing::clickButton(h, IDC_AU_REFRESH)) << c.what;
        EXPECT_EQ(listSelection(h, IDC_AU_CLIENT_LIST), row) << c.what;
        EXPECT_EQ(dlg->currentClient().key.connection, c.connection) << c.what << ": kept";
        stop();
    }

    // The selected client has gone: the first client is selected.
    start(scenario(clients));
    TVelUsersDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    HWND h = dlg->hwnd();
    // Selects "shop" (connection 5), then reloads without it. clients[2] is dropped and the others
    // are kept.
    ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, rowOf(h, IDC_AU_CLIENT_LIST, "shop")));
    sim.load(scenario({clients[0], clients[1], clients[3]}).c_str());
    ASSERT_TRUE(zapp::testing::clickButton(h, IDC_AU_REFRESH));
    EXPECT_EQ(listSelection(h, IDC_AU_CLIENT_LIST), 0);
    // The list is now SHOP, SHOP, long A ('S' sorts before 'x'), so row 0 is connection 2.
    EXPECT_EQ(dlg->currentClient().key.connection, 2u) << "first SHOP in list order";
}

TEST_F(ActiveUsersTest, DisconnectOneClient)
{
    start(scenario(kDetailClients, kDetailFiles));
    TVelUsersDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    HWND h = dlg->hwnd();
    // Row 2 is rdbx:ACCTSRV01, the client holding both handles.
    ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, 2));

    // No: nothing sent.
    seams.boxAnswers.push_back(IDNO);
    ASSERT_TRUE(zapp::testing::clickButton(h, IDC_AU_DISCONNECT));
    ASSERT_EQ(seams.boxes.size(), 1u);
    EXPECT_EQ(seams.boxes[0].text, fmt(IDS_DISCONNECT_CLIENT_CONFIRM, "rdbx:ACCTSRV01"));
    EXPECT_EQ(seams.boxes[0].caption, str(IDS_MAIN_TITLE));
    // A yes/no question whose default button is No, so that pressing Enter does not disconnect.
    EXPECT_EQ(seams.boxes[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(seams.boxes[0].owner, h) << "owned by the dialog";
    EXPECT_EQ(sim.callCount(SimOp::SetInfo, 10), 0u);

    // Yes: request 10 with the client's ClientId, then a refresh.
    seams.boxes.clear();
    // Clearing the call log makes the counts below cover only this click.
    sim.clearCallLog();
    seams.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(zapp::testing::clickButton(h, IDC_AU_DISCONNECT));
    ASSERT_EQ(sim.callCount(SimOp::SetInfo, 10), 1u);
    // The one box is the question itself; a successful disconnect reports nothing more.
    EXPECT_EQ(seams.boxes.size(), 1u) << boxTexts();
    // The refresh after a successful disconnect asks again for request 11, and the disconnected
    // client has left the list.
    EXPECT_GE(sim.callCount(SimOp::GetInfo, 11), 1u) << "refreshed";
    const std::vector<std::string> left = {"idle", "lager"};
    EXPECT_EQ(listItems(h, IDC_AU_CLIENT_LIST), left);

    // A refused disconnect: the status, no refresh.
    seams.boxes.clear();
    sim.clearCallLog();
    // Request 10 is made to answer 4050. The second box shows that status, and the lists keep what
    // they had.
    sim.fail(SimOp::SetInfo, 10, 4050);
    seams.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(zapp::testing::clickButton(h, IDC_AU_DISCONNECT));
    ASSERT_EQ(seams.boxes.size(), 2u) << boxTexts();
    EXPECT_EQ(seams.boxes[1].text, statusText(4050));
    EXPECT_EQ(sim.callCount(SimOp::GetInfo, 11), 0u) << "no refresh";
    EXPECT_EQ(listItems(h, IDC_AU_CLIENT_LIST), left);
}

TEST_F(ActiveUsersTest, DisconnectAll)
{
    // Two connections of the web shop share one ClientId: the second
    // disconnect finds it gone (4069), which is no failure.
    const std::vector<Client> clients = {
        {"acct", "rdbx:ACCTSRV01", kIdAcct, 2841, 1},
        {"shop1", "rdbx:WEBSHOP", kIdLager, 4338, 2},
        {"shop2", "rdbx:WEBSHOP", kIdLager, 4338, 3},
    };
    // In the Case fields, lengths holds the expected capacity of the first request 5300 call of
    // each list fetch, and message is a second box expected after the question.
    struct Case {
        const char* what;
        const char* connections;     // nullptr: no connection manager
        int sqlCount;
        std::vector<uint32_t> lengths;  // 5300 list lengths
        int message;                 // 0: no box but the question
    };
    // These strings are kept alive for the whole loop because each Case holds only their c_str
    // pointers.
    const std::string c5 = connections(5), c130 = connections(130);
    const Case cases[] = {
        {"with five SQL connections", c5.c_str(), 5, {48484}, 0},
        {"with 130 SQL connections", c130.c_str(), 130, {48484, (130 + 13) * 480 + 484}, 0},
        {"without an SQL engine", nullptr, 0, {}, IDS_CONN_MGR_MISSING},
    };
    for (const Case& c : cases) {
        start(scenario(clients, "[]", c.connections));
        TVelUsersDlg* dlg = open();
        ASSERT_NE(dlg, nullptr) << c.what;
        HWND h = dlg->hwnd();
        ASSERT_EQ(listItems(h, IDC_AU_CLIENT_LIST).size(), 3u) << c.what;

        // No: nothing happens.
        seams.boxAnswers.push_back(IDNO);
        ASSERT_TRUE(zapp::testing::clickButton(h, IDC_AU_DISCONNECT_ALL)) << c.what;
        ASSERT_EQ(seams.boxes.size(), 1u) << c.what;
        EXPECT_EQ(seams.boxes[0].text, str(IDS_DISCONNECT_ALL_CONFIRM)) << c.what;
        EXPECT_EQ(seams.boxes[0].flags,
                  static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2))
            << c.what;
        // Answering No must leave both of these counts at zero.
        EXPECT_EQ(sim.callCount(SimOp::GetInfo, 5300) + sim.callCount(SimOp::SetInfo, -1), 0u)
            << c.what;

        seams.boxes.clear();
        sim.clearCallLog();
        seams.boxAnswers.push_back(IDYES);
        ASSERT_TRUE(zapp::testing::clickButton(h, IDC_AU_DISCONNECT_ALL)) << c.what;
        // Request 5301 is sent once per SQL connection, and request 10 once per client, including
        // the second web shop connection whose ClientId is already gone.
        EXPECT_EQ(sim.callCount(SimOp::SetInfo, 5301), static_cast<uint32_t>(c.sqlCount))
            << c.what << ": every SQL connection ended";
        EXPECT_EQ(sim.callCount(SimOp::SetInfo, 10), 3u) << c.what << ": every client";
        std::vector<uint32_t> lengths;
        // The 5300 list lengths: the first call of each fetch (position -1).
        HMODULE m = GetModuleHandleA("gantry32.dll");
        auto size = reinterpret_cast<SimCallLogSizeProc>(
            reinterpret_cast<void (*)()>(GetProcAddress(m, "SimCallLogSize")));
        auto get = reinterpret_cast<SimGetCallProc>(
            reinterpret_cast<void (*)()>(GetProcAddress(m, "SimGetCall")));
        ASSERT_TRUE(size && get);
        for (uint32_t i = 0; i < size(); ++i) {
            SimCallRecord r = {};
            // The first call of a fetch carries position -1, recognised here by 0xFF in its first
            // and fourth input bytes. Calls are only collected when a connection manager exists.
            if (get(i, &r) == 0 && r.op == SIM_OP_GETINFO && r.code == 5300 &&
                r.input[0] == 0xFF && r.input[3] == 0xFF && c.connections)
                lengths.push_back(r.outCap);
        }
        // Chunks ask for at most 65300 bytes each; the list lengths show in
        // the first chunk of each fetch.
        std::vector<uint32_t> want;
        for (uint32_t l : c.lengths) want.push_back(l < 65300 ? l : 65300);
        EXPECT_EQ(lengths, want) << c.what;
        if (c.connections) {
            // Nothing is left to end.
            uint8_t list[964] = {};
            EXPECT_EQ(fetchList5300(-1, main->engineState().engineKind, list, sizeof list), 0)
                << c.what;
            EXPECT_EQ(list[2] | (list[3] << 8), 0) << c.what << ": connections left";
        }
        // Without a connection manager, one more box reports that it is missing. The clients are
        // still disconnected, since request 10 was counted 3 times above.
        ASSERT_EQ(seams.boxes.size(), c.message ? 2u : 1u) << c.what << ": " << boxTexts();
        if (c.message) {
            EXPECT_EQ(seams.boxes[1].text, str(c.message)) << c.what;
        }

        // The refresh shows no client; both buttons are off.
        EXPECT_TRUE(listItems(h, IDC_AU_CLIENT_LIST).empty()) << c.what;
        EXPECT_EQ(controlText(h, IDC_AU_CLIENT_COUNT), "0") << c.what;
        EXPECT_FALSE(zapp::testing::isEnabled(h, IDC_AU_DISCONNECT)) << c.what;
        EXPECT_FALSE(zapp::testing::isEnabled(h, IDC_AU_DISCONNECT_ALL)) << c.what;
        // With no client left, every client static is empty and both disconnect buttons are
        // disabled.
        for (int id : kClientStatics) EXPECT_EQ(controlText(h, id), "") << c.what << " " << id;
        EXPECT_EQ(controlText(h, IDC_AU_CLIENT_GROUP), fmt(IDS_CLIENT_GROUP_FMT, "")) << c.what;
        stop();
    }
}

TEST_F(ActiveUsersTest, ClientGoneBetweenTheLists)
{
    struct Case {
        const char* what;
        // With times 1, request 13 answers 4069 once and then succeeds; with 0 it answers 4069
        // every time.
        uint32_t times;       // 4069 answers of request 13 (0: every one)
        // 2 means the refresh starts once more after the 4069. 3 means the restarts stop at their
        // bound without a message.
        uint32_t clientLists; // request 11 calls of the refresh
    };
    const Case cases[] = {
        {"once: the refresh starts again", 1, 2},
        {"for ever: bounded, ends quietly", 0, 3},
    };
    for (const Case& c : cases) {
        start(scenario(kDetailClients, kDetailFiles));
        TVelUsersDlg* dlg = open();
        ASSERT_NE(dlg, nullptr) << c.what;
        HWND h = dlg->hwnd();
        ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, 2)) << c.what;
        // The handles and the connection are recorded before the refresh, so that the refresh can
        // be shown to keep them even when every restart fails.
        const std::vector<std::string> handles = listItems(h, IDC_AU_HANDLE_LIST);
        const uint32_t connection = dlg->currentClient().key.connection;
        sim.clearCallLog();
        sim.fail(SimOp::GetInfo, 13, 4069, c.times);
        ASSERT_TRUE(zapp::testing::clickButton(h, IDC_AU_REFRESH)) << c.what;
        EXPECT_EQ(sim.callCount(SimOp::GetInfo, 11), c.clientLists) << c.what;
        EXPECT_TRUE(seams.boxes.empty()) << c.what << ": " << boxTexts();
        EXPECT_TRUE(main->isOpen(MonitorKind::ActiveUsers)) << c.what;
        EXPECT_EQ(listItems(h, IDC_AU_CLIENT_LIST).size(), 3u) << c.what;
        EXPECT_EQ(listItems(h, IDC_AU_HANDLE_LIST), handles) << c.what << ": handles kept";
        EXPECT_EQ(listSelection(h, IDC_AU_CLIENT_LIST), 2) << c.what << ": client kept";
        EXPECT_EQ(dlg->currentClient().key.connection, connection)
            << c.what << ": the client behind the selection kept";
        // After the failures are cleared, selecting rows 1, 2 and 0 must each take effect. Ending
        // on row 0 shows idle's "IDLE PC".
        sim.clearFailures();

        // A later selection reads only lists that are whole.
        for (int row : {1, 2, 0}) {
            ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, row)) << c.what;
            EXPECT_EQ(listSelection(h, IDC_AU_CLIENT_LIST), row) << c.what;
        }
        EXPECT_EQ(controlText(h, IDC_AU_CLIENT_INFO_TEXT), "IDLE PC") << c.what;
        stop();
    }

    // During a selection: the previous client stays selected.
    start(scenario(kDetailClients, kDetailFiles));
    TVelUsersDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    HWND h = dlg->hwnd();
    ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, 2));
    // Here the 4069 comes while a new client is being selected. The selection must fall back to
    // row 2, and acct's details and its two handles stay shown.
    sim.fail(SimOp::GetInfo, 13, 4069);
    ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, 1));
    EXPECT_EQ(listSelection(h, IDC_AU_CLIENT_LIST), 2);
    EXPECT_EQ(dlg->currentClient().key.connection, 1u);
    EXPECT_EQ(controlText(h, IDC_AU_CLIENT_INFO_TEXT), "ACCTSRV01 (10.0.0.1)");
    EXPECT_EQ(listItems(h, IDC_AU_HANDLE_LIST).size(), 2u);
    EXPECT_TRUE(seams.boxes.empty()) << boxTexts();
}

TEST_F(ActiveUsersTest, FailedRefreshes)
{
    struct Case {
        const char* what;
        int32_t code;
        uint16_t status;
        bool closes;
        // A Case with message 0 expects statusText of the failing status in the box.
        int message;  // 0: the status text
    };
    const Case cases[] = {
        {"client list refused", 11, 4050, false, 0},
        {"counts refused", 15, 4050, false, 0},
        {"handles refused", 13, 4050, false, 0},
        {"record engine gone (counts)", 15, 4083, true, IDS_RECORD_ENGINE_MISSING},
        {"record engine gone (client list)", 11, 4083, true, IDS_RECORD_ENGINE_MISSING},
        {"handles: component missing", 13, 4083, false, IDS_RECORD_ENGINE_MISSING},
    };
    for (const Case& c : cases) {
        start(scenario(kDetailClients, kDetailFiles));
        TVelUsersDlg* dlg = open();
        ASSERT_NE(dlg, nullptr) << c.what;
        HWND h = dlg->hwnd();
        ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, 2)) << c.what;
        const std::vector<std::string> clients = listItems(h, IDC_AU_CLIENT_LIST);
        // Setting the dialog's auto-refresh to 1 makes refreshTick refresh it, in the way a timer
        // refresh would.
        main->autoRefresh(MonitorKind::ActiveUsers) = 1;
        sim.fail(SimOp::GetInfo, c.code, c.status);
        main->refreshTick();
        ASSERT_EQ(seams.boxes.size(), 1u) << c.what << ": " << boxTexts();
        EXPECT_EQ(seams.boxes[0].text, c.message ? str(c.message) : statusText(c.status))
            << c.what;
        if (c.closes) {
            // The dialog closes through the message loop, so the test pumps messages until the
            // main window no longer holds it.
            EXPECT_TRUE(pumpUntil([&] { return main->dialog(MonitorKind::ActiveUsers) == nullptr; }))
                << c.what << ": closes";
            stop();
            continue;
        }
        EXPECT_TRUE(main->isOpen(MonitorKind::ActiveUsers)) << c.what << ": stays";
        EXPECT_EQ(listItems(h, IDC_AU_CLIENT_LIST), clients) << c.what << ": lists kept";
        // Later selections work on whole lists.
        for (int row : {0, 2, 1}) {
            ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, row)) << c.what;
            EXPECT_EQ(listSelection(h, IDC_AU_CLIENT_LIST), row) << c.what;
        }
        EXPECT_EQ(controlText(h, IDC_AU_CLIENT_INFO_TEXT), "LAGER") << c.what;
        EXPECT_EQ(listItems(h, IDC_AU_HANDLE_LIST).size(), 1u) << c.what;
        stop();
    }

    // A first refresh that finds no record engine: not adopted.
    start(scenario(kDetailClients));
    sim.fail(SimOp::GetInfo, 15, 4083);
    EXPECT_EQ(open(), nullptr);
    EXPECT_FALSE(main->isOpen(MonitorKind::ActiveUsers));
    ASSERT_EQ(seams.boxes.size(), 1u) << boxTexts();
    EXPECT_EQ(seams.boxes[0].text, str(IDS_RECORD_ENGINE_MISSING));
}

TEST_F(ActiveUsersTest, TimerRefreshDuringTheQuestion)
{
    start(scenario(kDetailClients, kDetailFiles));
    TVelUsersDlg* dlg = open();
    ASSERT_NE(dlg, nullptr);
    HWND h = dlg->hwnd();
    ASSERT_TRUE(zapp::testing::selectListItem(h, IDC_AU_CLIENT_LIST, 1));  // lager
    main->autoRefresh(MonitorKind::ActiveUsers) = 1;
    // While the question is up, a timer refresh lists a new first client.
    std::vector<Client> more = kDetailClients;
    more.push_back({"new", "aaa", "C0A80150 00000000 00000F04", 1, 9});
    const std::string moved = scenario(more, kDetailFiles);
    // The callback runs while the question is up, so the reload and the timer refresh both happen
    // before the answer is acted on.
    seams.onBox = [&](const zapp::MessageBoxCall&) {
        sim.load(moved.c_str());
        main->refreshTick();
    };
    seams.boxAnswers.push_back(IDYES);
    ASSERT_TRUE(zapp::testing::clickButton(h, IDC_AU_DISCONNECT));
    // Reset so that later boxes do not reload the scenario again.
    seams.onBox = nullptr;
    ASSERT_EQ(seams.boxes.size(), 1u) << boxTexts();
    EXPECT_EQ(seams.boxes[0].text, fmt(IDS_DISCONNECT_CLIENT_CONFIRM, "lager"));
    ASSERT_EQ(sim.callCount(SimOp::SetInfo, 10), 1u);
    const std::vector<std::string> left = {"aaa", "idle", "rdbx:ACCTSRV01"};
    // The disconnect went to lager, the client named in the question, not to idle, which sat at
    // the selected row after the refresh.
    EXPECT_EQ(listItems(h, IDC_AU_CLIENT_LIST), left) << "the client named in the question went";
}

TEST_F(ActiveUsersTest, NoClientEverAttached)
{
    start(scenario({}));
    TVelUsersDlg* dlg = open();
    ASSERT_NE(dlg, nullptr) << "an engine without clients is no failure";
    HWND h = dlg->hwnd();
    // Request 15 reports a peak of 0, so request 11 is never sent.
    EXPECT_EQ(sim.callCount(SimOp::GetInfo, 15), 1u);
    EXPECT_EQ(sim.callCount(SimOp::GetInfo, 11), 0u) << "peak 0: the list is not asked for";
    EXPECT_TRUE(listItems(h, IDC_AU_CLIENT_LIST).empty());
    EXPECT_TRUE(listItems(h, IDC_AU_HANDLE_LIST).empty());
    EXPECT_EQ(controlText(h, IDC_AU_CLIENT_COUNT), "0");
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_COUNT), "0");
    for (int id : kClientStatics) EXPECT_EQ(controlText(h, id), "") << "client static " << id;
    for (int id : kHandleStatics) EXPECT_EQ(controlText(h, id), "") << "handle static " << id;
    EXPECT_EQ(controlText(h, IDC_AU_CLIENT_GROUP), fmt(IDS_CLIENT_GROUP_FMT, ""));
    EXPECT_EQ(controlText(h, IDC_AU_HANDLE_GROUP), fmt(IDS_HANDLE_GROUP_FMT, ""));
    EXPECT_FALSE(zapp::testing::isEnabled(h, IDC_AU_DISCONNECT));
    EXPECT_FALSE(zapp::testing::isEnabled(h, IDC_AU_DISCONNECT_ALL));
    EXPECT_TRUE(seams.boxes.empty()) << boxTexts();
}

TEST_F(ActiveUsersTest, ClientListLongerThanItsBuffer)
{
    // Entries far longer than the nominal 121 bytes, sent two per page: the
    // list re-sized after the first page cannot hold them all.
    std::vector<Client> clients;
    // Each name is 202 characters long, far beyond the nominal entry size. A page size of 2 makes
    // the engine send these entries two at a time.
    for (int i = 0; i < 10; ++i)
        clients.push_back({"c" + std::to_string(i), "C" + std::to_string(i) + std::string(200, 'n'),
                           formatText("C0A801%02X 00000000 00000A%02X", i, i), i, i + 1});
    start(scenario(clients, "[]", nullptr, R"(, "pageSizes": {"clients": 2})"));
    TVelUsersDlg* dlg = open();
    ASSERT_NE(dlg, nullptr) << boxTexts();
    ASSERT_EQ(seams.boxes.size(), 1u) << boxTexts();
    EXPECT_EQ(seams.boxes[0].text, str(IDS_CLIENT_LIST_OVERFLOW));
    // The overflow is reported with an information icon, and the dialog stays open with the
    // clients that fitted.
    EXPECT_EQ(seams.boxes[0].flags & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
    const size_t shown = listItems(dlg->hwnd(), IDC_AU_CLIENT_LIST).size();
    EXPECT_GT(shown, 0u) << "the clients that fitted";
    EXPECT_LT(shown, 10u) << "a partial list";
    // The count shows the clients actually listed, not the number the engine holds.
    EXPECT_EQ(controlText(dlg->hwnd(), IDC_AU_CLIENT_COUNT), std::to_string(shown));
}
