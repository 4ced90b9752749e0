// The active-files dialog against scenarios of the simulated engine: the
// sorted and cut file list, reselection, paging, the detail texts and
// captions, and what each failure does to the dialog and its lists.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/utils_binding.h"
#include "record/files_dlg.h"
#include "shell/main_window.h"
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

namespace {

// One entry of a file's "handles" array in the scenario. The defaults fill every field but the
// client, so a case sets only the fields it tests. Aggregate order is client, value32, code,
// openMode, lock, state; for example {"a", 1, 0, 0, 'n'} changes only the lock.
struct Handle {
    // Must be the tag of a scenario client ("a", "b" or "c"). scenario writes it between quotes
    // without passing it through jsonText.
    std::string client;  // tag
    int value32 = 1;
    int code = 0;
    int openMode = 0;
    char lock = 'S';
    int state = 0;
};
// A path as the engine reports it, with the handles held on it. simpleFiles gives each path one
// default handle of client "a".
struct File {
    std::string path;
    std::vector<Handle> handles;
};

// Wraps the text in double quotes and puts a backslash before each backslash and double quote, so
// a Windows path such as c:\r&d.dat reaches the engine as the same text.
std::string jsonText(const std::string& s)
{
    std::string out = "\"";
    for (char c : s) {
        if (c == '\\' || c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

// A server engine with two clients and these files; `extra` goes into the
// engine object (usage, pageSizes).
std::string scenario(const std::vector<File>& files, const std::string& extra = "")
{
    // The fixed part holds three components and three clients. Client a's name has a lower-case
    // prefix, b's has an upper-case one, and c's name is longer than 70 characters, so the prefix
    // and caption-cut rules each have a holder to show them.
    std::string s = R"({"local": {
  "components": {"0": {"kind": 1, "major": 1},
                 "10": {"kind": 2, "major": 7, "minor": 90, "build": 300},
                 "5": {"kind": 2, "major": 7, "minor": 50}},
  "clients": [
    {"tag": "a", "name": "rdbx:ALPHA", "id": "0102030405060708090A0B0C", "idWord14": 11,
     "connection": 1, "info": {"state30": 1, "text54": "ALPHA at 10.0.0.1"}},
    {"tag": "b", "name": "RDBX:BETA", "id": "1112131415161718191A1B1C", "idWord14": 22,
     "connection": 2, "info": {"state30": 9, "text54": "BETA at 10.0.0.2"}},
    {"tag": "c", "name": "rdbx:A-very-long-holder-name-that-goes-on-and-on-well-past-seventy-characters-of-caption",
     "id": "2122232425262728292A2B2C", "idWord14": 33, "connection": 3,
     "info": {"state30": 0, "text54": "C"}}],
  "files": [)";
    // Files are written in the order given, which is the engine's order; the dialog's sorting is
    // what the tests check against it.
    for (size_t i = 0; i < files.size(); ++i) {
        s += i ? ",\n" : "\n";
        // value16 is 100 plus the index in the given vector, so it shows which engine entry the
        // details come from. In the menu test, C:\A.DAT is f[1] and sorts first, so the first
        // selection reads 101.
        s += "{\"path\": " + jsonText(files[i].path) + ", \"value16\": " + std::to_string(100 + i) +
             ", \"flag19\": \"Y\", \"flag20\": \"N\", \"flag22\": \"x\", \"handles\": [";
        for (size_t j = 0; j < files[i].handles.size(); ++j) {
            const Handle& h = files[i].handles[j];
            // Writes each handle field as a JSON member; lock becomes a one-character string.
            s += (j ? ", " : "") + std::string("{\"client\": \"") + h.client +
                 "\", \"value32\": " + std::to_string(h.value32) +
                 ", \"code\": " + std::to_string(h.code) +
                 ", \"openMode\": " + std::to_string(h.openMode) + ", \"lock\": \"" +
                 std::string(1, h.lock) + "\", \"state\": " + std::to_string(h.state) + "}";
        }
        // Closes this file's handles array and its object.
        s += "]}";
    }
    s += "]";
    // extra is spliced as further members beside "files", so it must be bare members with no
    // surrounding braces, for example "pageSizes": {...}.
    if (!extra.empty()) s += ",\n" + extra;
    // Closes the "local" object and the outer object.
    return s + "}}";
}

// Gives each path one handle of client "a" with default fields, so the first file's holder is
// always ALPHA.
std::vector<File> simpleFiles(const std::vector<std::string>& paths)
{
    std::vector<File> files;
    for (const auto& p : paths) files.push_back({p, {Handle{"a"}}});
    return files;
}

// Builds the expected caption by using the string resource as a printf format with text as its one
// string argument. The result is limited to the 511 characters the buffer holds.
std::string fmt(int id, const std::string& text)
{
    char buf[512];
    std::snprintf(buf, sizeof buf, loadStringCopy(id).c_str(), text.c_str());
    return buf;
}

// Every helper looks the dialog up through the main window each time, so each one needs the
// active-files dialog to be open at that moment.
class FilesDlgTest : public MonitorFixture {
protected:
    // Sends the menu command and returns whatever dialog the main window then holds for
    // ActiveFiles; that is null when opening failed.
    TVelFilesDlg* open()
    {
        zapp::testing::sendCommand(main->hwnd(), IDM_ACTIVE_FILES);
        return static_cast<TVelFilesDlg*>(main->dialog(MonitorKind::ActiveFiles));
    }
    HWND h() { return main->dialog(MonitorKind::ActiveFiles)->hwnd(); }
    std::vector<std::string> files() { return listItems(h(), IDC_AF_FILE_LIST); }
    std::vector<std::string> handles() { return listItems(h(), IDC_AF_HANDLE_LIST); }
    // An ASSERT inside a helper returns only from the helper, so a failed click is reported but
    // the test goes on.
    void refresh() { ASSERT_TRUE(zapp::testing::clickButton(h(), IDC_AF_REFRESH)) << "Refresh"; }
    // Each recorded message box's text is put in brackets, so "" means no box was shown and a
    // single box compares equal to "[text]".
    std::string boxTexts()
    {
        std::string s;
        for (const auto& b : seams.boxes) s += "[" + b.text + "]";
        return s;
    }

};

// Joins the items with " | " so a whole list compares as one string in a failure message.
std::string join(const std::vector<std::string>& v)
{
    std::string s;
    for (const auto& x : v) s += (s.empty() ? "" : " | ") + x;
    return s;
}

} // namespace

// A group box reads "&" as a mnemonic mark: a name holding one shows it as it is.
TEST_F(FilesDlgTest, AmpersandInANameShowsInTheCaptions)
{
    // The expected caption doubles the ampersand, which is how a group box shows one "&"
    // literally.
    start(scenario(simpleFiles({"c:\\r&d.dat"})));
    ASSERT_NE(open(), nullptr) << "command 2501 opens the dialog";
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_GROUP), fmt(IDS_FILE_GROUP_FMT, "r&&d.dat"))
        << "file caption";
}

TEST_F(FilesDlgTest, OpensFromTheMenuWithSortedFilesAndDetails)
{
    // Two pairs of paths equal but for case. f[1], C:\A.DAT, gets holder b (value32 7) before
    // holder a (value32 -1), so the handle sort has something to reorder.
    std::vector<File> f = simpleFiles({"c:\\b.dat", "C:\\A.DAT", "c:\\a.dat", "C:\\B.DAT"});
    f[1].handles = {Handle{"b", 7}, Handle{"a", -1}};
    start(scenario(f));
    TVelFilesDlg* dlg = open();
    ASSERT_NE(dlg, nullptr) << "command 2501 opens the dialog";
    EXPECT_TRUE(dlg->IsValid());
    EXPECT_EQ(boxTexts(), "") << "no box on a good refresh";
    // A names come before B names. Within each pair the engine's order holds: C:\A.DAT (index 1)
    // before c:\a.dat (index 2), and c:\b.dat (index 0) before C:\B.DAT (index 3).
    EXPECT_EQ(join(files()), "C:\\A.DAT | c:\\a.dat | c:\\b.dat | C:\\B.DAT")
        << "case-insensitive order; names equal but for case in the engine's order";
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_COUNT), "4");
    EXPECT_EQ(listSelection(h(), IDC_AF_FILE_LIST), 0) << "first file selected";
    // ALPHA comes first although b is first in the engine, and although a byte compare would put
    // 'R' before 'r'; the order therefore ignores case.
    EXPECT_EQ(join(handles()), "rdbx:ALPHA | RDBX:BETA") << "holders sorted, whole";
    EXPECT_EQ(listSelection(h(), IDC_AF_HANDLE_LIST), 0);
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_COUNT), "2");
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_VALUE16), "101");
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_FLAG19), loadStringCopy(IDS_TRUE_WORD)) << "flag Y";
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_FLAG20), loadStringCopy(IDS_FALSE_WORD)) << "flag N";
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_FLAG22), "?") << "flag outside the table";
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_GROUP), fmt(IDS_FILE_GROUP_FMT, "A.DAT"))
        << "caption from the name part of the path";
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_GROUP), fmt(IDS_HANDLE_GROUP_FMT, "ALPHA"))
        << "caption without the rdbx: prefix";
    // The first holder is a, with value32 -1, which shows as "NA".
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_VALUE32), "NA");
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_CLIENT_WORD), "11");
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_HOLDER_STATE), loadStringCopy(IDS_CLIENT_STATE_1));
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_HOLDER_TEXT), "ALPHA at 10.0.0.1");
    EXPECT_EQ(zapp::testing::listHorizontalExtent(h(), IDC_AF_FILE_LIST), 2000);
    EXPECT_EQ(zapp::testing::listHorizontalExtent(h(), IDC_AF_HANDLE_LIST), 500);

    // The second holder: an upper-case prefix is used whole.
    ASSERT_TRUE(zapp::testing::selectListItem(h(), IDC_AF_HANDLE_LIST, 1));
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_GROUP), fmt(IDS_HANDLE_GROUP_FMT, "RDBX:BETA"));
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_VALUE32), "7");
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_CLIENT_WORD), "22");
    // BETA's state30 is 9; ALPHA's 1 maps to a string, and 9 has no entry.
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_HOLDER_STATE), "?") << "two-state 9";
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_HOLDER_TEXT), "BETA at 10.0.0.2");

    // Another file: its handles and caption.
    ASSERT_TRUE(zapp::testing::selectListItem(h(), IDC_AF_FILE_LIST, 3));
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_GROUP), fmt(IDS_FILE_GROUP_FMT, "B.DAT"));
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_VALUE16), "103");
    EXPECT_EQ(join(handles()), "rdbx:ALPHA");
}

TEST_F(FilesDlgTest, HandleTexts)
{
    // One handle value and the detail control that should show it. A want starting with '#' names
    // a string resource and is loaded before comparing.
    struct Case {
        Handle handle;
        int control;
        std::string want;  // "#id": the text of string id
    } cases[] = {
        {{"a", -1}, IDC_AF_HANDLE_VALUE32, "NA"},
        {{"a", -2}, IDC_AF_HANDLE_VALUE32, "-2"},
        {{"a", 1, 0, 0, 'n'}, IDC_AF_HANDLE_LOCK_TYPE, "?"},
        {{"a", 1, 0, 0, 'N'}, IDC_AF_HANDLE_LOCK_TYPE, "#3072"},
        {{"a", 1, 0, 0, 's'}, IDC_AF_HANDLE_LOCK_TYPE, "#3070"},
        {{"a", 1, 0, -5}, IDC_AF_HANDLE_OPEN_MODE, "?"},
        {{"a", 1, 0, -20}, IDC_AF_HANDLE_OPEN_MODE, "#3097"},
        {{"a", 1, 1019}, IDC_AF_HANDLE_CODE, "#3300"},
        {{"a", 1, 7}, IDC_AF_HANDLE_CODE, "?"},
        {{"a", 1, 0, 0, 'S', 2}, IDC_AF_HANDLE_STATE, "#3312"},
        {{"a", 1, 0, 0, 'S', 3}, IDC_AF_HANDLE_STATE, "?"},
    };
    std::vector<File> f;
    // One file per case, named F00, F01 and so on. Zero padding keeps the sorted list in case
    // order, so list item i shows case i.
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "C:\\F%02u.DAT", static_cast<unsigned>(i));
        f.push_back({name, {cases[i].handle}});
    }
    start(scenario(f));
    ASSERT_NE(open(), nullptr);
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        ASSERT_TRUE(zapp::testing::selectListItem(h(), IDC_AF_FILE_LIST, static_cast<int>(i)));
        // For example "#3072" is compared with loadStringCopy(3072); any other want is used as it
        // stands.
        const std::string want = cases[i].want[0] == '#'
                                     ? loadStringCopy(std::stoi(cases[i].want.substr(1)))
                                     : cases[i].want;
        EXPECT_EQ(controlText(h(), cases[i].control), want)
            << "case " << i << " control " << cases[i].control;
    }
    // None of the values, including the unknown ones shown as "?", opens a message box.
    EXPECT_EQ(boxTexts(), "");
}

TEST_F(FilesDlgTest, LongNamesCutAndCaptionsAt70)
{
    // 3 characters for the drive and backslash, 247 letters and 4 for ".DAT" make 254; the next
    // two lines make 255 and 300 the same way.
    const std::string p254 = "C:\\" + std::string(247, 'k') + ".DAT";   // 254
    const std::string p255 = "C:\\" + std::string(248, 'm') + ".DAT";   // 255
    const std::string p300 = "C:\\" + std::string(293, 'p') + ".DAT";   // 300
    ASSERT_EQ(p254.size(), 254u);
    ASSERT_EQ(p255.size(), 255u);
    // Given longest first, the paths sort as k, m, p, so the list runs 254, 255, 300. The
    // 300-character file is held by client c.
    std::vector<File> f = simpleFiles({p300, p255, p254});
    f[0].handles = {Handle{"c"}};
    start(scenario(f));
    ASSERT_NE(open(), nullptr);
    const auto items = files();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], p254) << "254 characters listed whole";
    // 255 characters or more become the first 251 characters and four dots, 255 in all; 254 is
    // short enough to stay whole.
    EXPECT_EQ(items[1], p255.substr(0, 251) + "....") << "255: first 251 and dots";
    EXPECT_EQ(items[2], p300.substr(0, 251) + "....") << "300: first 251 and dots";

    EXPECT_LE(controlText(h(), IDC_AF_FILE_GROUP).size(), 70u) << "file caption cut";
    // The format is filled with the name part of the path first, and the finished caption is then
    // cut to 70 characters.
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_GROUP),
              fmt(IDS_FILE_GROUP_FMT, std::string(247, 'k') + ".DAT").substr(0, 70));

    // The long file is remembered by its cut text and found again.
    ASSERT_TRUE(zapp::testing::selectListItem(h(), IDC_AF_FILE_LIST, 2));
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_GROUP),
              fmt(IDS_HANDLE_GROUP_FMT,
                  "A-very-long-holder-name-that-goes-on-and-on-well-past-seventy-characters-of-caption")
                  .substr(0, 70))
        << "holder caption without rdbx:, cut to 70";
    // Item 2 is listed under its cut text, and the refresh still finds it by that text.
    refresh();
    EXPECT_EQ(listSelection(h(), IDC_AF_FILE_LIST), 2) << "long name selected again";
}

TEST_F(FilesDlgTest, ReselectionAfterRefresh)
{
    // M.DAT is selected before the loop so each case can move or remove it.
    start(scenario(simpleFiles({"C:\\A.DAT", "C:\\M.DAT", "C:\\Z.DAT"})));
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(zapp::testing::selectListItem(h(), IDC_AF_FILE_LIST, 1));

    struct Case {
        std::vector<std::string> paths;
        int selected;
        const char* what;
    } cases[] = {
        {{"C:\\B.DAT", "C:\\A.DAT", "C:\\M.DAT", "C:\\Z.DAT"}, 2, "same file after a new one"},
        {{"C:\\A.DAT", "c:\\m.dat", "C:\\Z.DAT"}, 1, "found without regard to case"},
        {{"C:\\A.DAT", "C:\\Z.DAT"}, 0, "gone: the first file"},
    };
    for (const Case& c : cases) {
        // Replaces the engine's data while the dialog stays open; only the next refresh reads it.
        sim.load(scenario(simpleFiles(c.paths)).c_str());
        refresh();
        // In the first case B sorts before M, so M moves to 2. In the second, m.dat matches at 1.
        // In the third, M is gone and the selection falls back to 0.
        EXPECT_EQ(listSelection(h(), IDC_AF_FILE_LIST), c.selected) << c.what;
        EXPECT_EQ(listSelection(h(), IDC_AF_HANDLE_LIST), 0) << c.what << ": first handle";
        EXPECT_EQ(boxTexts(), "") << c.what;
    }
}

TEST_F(FilesDlgTest, PeakZeroSendsNoListAndClears)
{
    start(scenario(simpleFiles({"C:\\A.DAT"})));
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(files().size(), 1u);
    // A usage row with peak 0, passed as extra beside the unchanged file.
    sim.load(scenario(simpleFiles({"C:\\A.DAT"}),
                      R"("usage": {"row1": {"current": 0, "peak": 0, "max": 10}})")
                 .c_str());
    refresh();
    EXPECT_EQ(sim.callCount(SimOp::GetInfo, 12), 0u) << "no request 12 with peak 0";
    EXPECT_TRUE(files().empty()) << join(files());
    EXPECT_TRUE(handles().empty()) << join(handles());
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_COUNT), "0");
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_COUNT), "0");
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_VALUE16), "");
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_VALUE32), "");
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_GROUP), fmt(IDS_FILE_GROUP_FMT, ""));
    EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_GROUP), fmt(IDS_HANDLE_GROUP_FMT, ""));
    // A selection in the emptied lists reads nothing.
    zapp::testing::selectListItem(h(), IDC_AF_FILE_LIST, 0);
    EXPECT_EQ(boxTexts(), "");
}

TEST_F(FilesDlgTest, PagesJoinContiguously)
{
    // Given in reverse, so the sorted list shows the reordering. C:\A.DAT, the first file shown,
    // has three holders.
    std::vector<File> f = simpleFiles({"C:\\E.DAT", "C:\\D.DAT", "C:\\C.DAT", "C:\\B.DAT", "C:\\A.DAT"});
    f[4].handles = {Handle{"a"}, Handle{"b"}, Handle{"c"}};
    // Two files per request and one handle per request force the dialog to page.
    start(scenario(f, R"("pageSizes": {"files": 2, "fileHandles": 1})"));
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(join(files()), "C:\\A.DAT | C:\\B.DAT | C:\\C.DAT | C:\\D.DAT | C:\\E.DAT");
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_COUNT), "5") << "count of all pages";
    // Five files at two per request take requests of 2, 2 and 1.
    EXPECT_EQ(sim.callCount(SimOp::GetInfo, 12), 3u) << "three pages of files";
    // All three of C:\A.DAT's handles arrive although each request returns only one.
    EXPECT_EQ(handles().size(), 3u) << join(handles());
    EXPECT_EQ(boxTexts(), "");
}

TEST_F(FilesDlgTest, FileGoneRestartsBounded)
{
    start(scenario(simpleFiles({"C:\\A.DAT", "C:\\B.DAT"})));
    ASSERT_NE(open(), nullptr);
    ASSERT_TRUE(zapp::testing::selectListItem(h(), IDC_AF_FILE_LIST, 1));

    // Once: the refresh starts again from the counts, silently.
    sim.clearCallLog();
    // Fails request 14 with 4088. The last argument is 1 for one failure here and 0 for every call
    // below.
    sim.fail(SimOp::GetInfo, 14, 4088, 1);
    refresh();
    // The call log was cleared above, so both counts requests come from this one refresh: the
    // first pass and its single restart.
    EXPECT_EQ(sim.callCount(SimOp::GetInfo, 15), 2u) << "counts fetched again";
    EXPECT_EQ(listSelection(h(), IDC_AF_FILE_LIST), 1);
    EXPECT_EQ(boxTexts(), "") << "no message for 4088";

    // Every time: the refresh ends after a few attempts, lists as they were.
    sim.load(scenario(simpleFiles({"C:\\A.DAT", "C:\\B.DAT", "C:\\C.DAT"})).c_str());
    sim.fail(SimOp::GetInfo, 14, 4088, 0);
    refresh();
    EXPECT_EQ(sim.callCount(SimOp::GetInfo, 14),
              static_cast<uint32_t>(TVelFilesDlg::kMaxFileGoneRestarts))
        << "bounded attempts";
    EXPECT_EQ(join(files()), "C:\\A.DAT | C:\\B.DAT") << "lists as they were";
    EXPECT_EQ(listSelection(h(), IDC_AF_FILE_LIST), 1);
    EXPECT_EQ(boxTexts(), "");
    ASSERT_NE(main->dialog(MonitorKind::ActiveFiles), nullptr) << "dialog stays";

    // A file selection that meets 4088 goes back to the previous file.
    ASSERT_TRUE(zapp::testing::selectListItem(h(), IDC_AF_FILE_LIST, 0));
    EXPECT_EQ(listSelection(h(), IDC_AF_FILE_LIST), 1) << "previous file selected again";
    EXPECT_EQ(controlText(h(), IDC_AF_FILE_GROUP), fmt(IDS_FILE_GROUP_FMT, "B.DAT"));
    EXPECT_EQ(boxTexts(), "");
}

TEST_F(FilesDlgTest, Failures)
{
    struct Case {
        const char* what;
        int code;
        uint16_t status;
        // Open cases arm the failure before the menu command; the others open first and fail a
        // refresh.
        bool atOpen;     // fail the first refresh, else a later one
        bool stays;      // dialog still open afterwards
        // -1 compares with statusText(status) in brackets; a positive value compares with that
        // string resource.
        int box;         // string id of the box, 0 none, -1 the status text
    } cases[] = {
        {"4083 from the counts at open", 15, 4083, true, false, IDS_RECORD_ENGINE_MISSING},
        {"4083 from the file list at open", 12, 4083, true, false, IDS_RECORD_ENGINE_MISSING},
        {"4083 from the file list later", 12, 4083, false, false, IDS_RECORD_ENGINE_MISSING},
        {"other status from the file list at open", 12, 77, true, true, -1},
        {"other status from the counts later", 15, 77, false, true, -1},
        {"other status from the file list later", 12, 77, false, true, -1},
        {"4083 from the handle list", 14, 4083, false, true, IDS_RECORD_ENGINE_MISSING},
        {"other status from the handle list", 14, 77, false, true, -1},
        {"4083 from request 16", 16, 4083, false, true, IDS_RECORD_ENGINE_MISSING},
        {"4069 from request 16", 16, 4069, false, true, 0},
    };
    for (const Case& c : cases) {
        // Each case starts the monitor again so one case's failure leaves nothing behind for the
        // next.
        start(scenario(simpleFiles({"C:\\A.DAT", "C:\\B.DAT"})));
        if (!c.atOpen) {
            ASSERT_NE(open(), nullptr) << c.what;
            // Drops any boxes from opening so only the failure's box is compared.
            seams.boxes.clear();
        }
        sim.fail(SimOp::GetInfo, c.code, c.status, 1);
        if (c.atOpen) {
            open();
        } else {
            sim.load(scenario(simpleFiles({"C:\\A.DAT", "C:\\B.DAT", "C:\\C.DAT"})).c_str());
            sim.fail(SimOp::GetInfo, c.code, c.status, 1);
            refresh();
        }
        // When the dialog should close, this waits up to 3000 for it to go. When it should stay,
        // the predicate is false and the timeout is 0.
        zapp::testing::pumpUntil([&] { return !c.stays && !main->dialog(MonitorKind::ActiveFiles); },
                                 c.stays ? 0 : 3000);
        const bool open = main->dialog(MonitorKind::ActiveFiles) != nullptr;
        EXPECT_EQ(open, c.stays) << c.what;
        const std::string want = c.box == 0    ? ""
                                 : c.box == -1 ? "[" + statusText(c.status) + "]"
                                               : "[" + loadStringCopy(c.box) + "]";
        EXPECT_EQ(boxTexts(), want) << c.what;
        if (open && c.atOpen) {
            EXPECT_TRUE(files().empty()) << c.what << ": " << join(files());
        }
        // A failure of the counts or file list after opening keeps the two files shown before,
        // although the engine now has three.
        if (open && !c.atOpen && c.code != 16 && c.code != 14) {
            EXPECT_EQ(join(files()), "C:\\A.DAT | C:\\B.DAT") << c.what << ": lists kept";
        }
        // A request 16 failure comes after the file list was refreshed, so three files show while
        // the holder statics keep their earlier text.
        if (open && c.code == 16) {
            EXPECT_EQ(join(files()), "C:\\A.DAT | C:\\B.DAT | C:\\C.DAT") << c.what;
            EXPECT_EQ(controlText(h(), IDC_AF_HANDLE_HOLDER_TEXT), "ALPHA at 10.0.0.1")
                << c.what << ": holder statics keep their text";
        }
        // A handle-list failure keeps the two earlier files, and a later selection still fills the
        // details of B.
        if (open && c.code == 14) {
            EXPECT_EQ(join(files()), "C:\\A.DAT | C:\\B.DAT") << c.what << ": lists kept";
            // A later selection reads the lists on show, never a half-filled one.
            ASSERT_TRUE(zapp::testing::selectListItem(h(), IDC_AF_FILE_LIST, 1)) << c.what;
            EXPECT_EQ(controlText(h(), IDC_AF_FILE_GROUP), fmt(IDS_FILE_GROUP_FMT, "B.DAT"))
                << c.what;
        }
        // The failures, the fixture, main and the recorded boxes are reset by hand so the next
        // case's start begins clean.
        sim.clearFailures();
        TearDown();
        main = nullptr;
        seams.boxes.clear();
    }
}

TEST_F(FilesDlgTest, FrameControlsAndCursor)
{
    start(scenario(simpleFiles({"C:\\A.DAT"})));
    // Cleared after start so only the cursors set while opening are seen.
    seams.cursors.clear();
    ASSERT_NE(open(), nullptr);
    ASSERT_FALSE(seams.cursors.empty()) << "busy steps set the cursor";
    EXPECT_EQ(seams.cursors.front(), 32514) << "hourglass first";
    EXPECT_EQ(seams.lastCursor(), 32512) << "arrow at the end";

    // The test works from whatever the flag is at the start, so it holds with either saved
    // setting.
    const uint8_t before = main->autoRefresh(MonitorKind::ActiveFiles);
    EXPECT_EQ(zapp::testing::isChecked(h(), IDC_AF_AUTO_REFRESH), before != 0);
    ASSERT_TRUE(zapp::testing::clickButton(h(), IDC_AF_AUTO_REFRESH));
    EXPECT_EQ(main->autoRefresh(MonitorKind::ActiveFiles), before ? 0 : 1)
        << "check box copied into the main window's flag";

    ASSERT_TRUE(zapp::testing::clickButton(h(), IDC_AF_HELP));
    ASSERT_EQ(seams.launches.size(), 1u) << "help launched";
    EXPECT_NE(seams.launches[0].commandLine.find("181014"), std::string::npos)
        << seams.launches[0].commandLine;

    ASSERT_TRUE(zapp::testing::clickButton(h(), IDC_DLG_CLOSE));
    EXPECT_TRUE(zapp::testing::pumpUntil([&] { return !main->dialog(MonitorKind::ActiveFiles); }))
        << "Close ends the dialog";
}

TEST_F(FilesDlgTest, TooSmallRepliesGrowBounded)
{
    start(scenario(simpleFiles({"C:\\A.DAT", "C:\\B.DAT"})));
    ASSERT_NE(open(), nullptr);

    // Once: re-sized from the engine's count and asked again.
    sim.load(scenario(simpleFiles({"C:\\A.DAT", "C:\\B.DAT", "C:\\C.DAT"})).c_str());
    // The first file-list request fails with 4086, and the second, re-sized from the engine's
    // count, succeeds.
    sim.fail(SimOp::GetInfo, 12, 4086, 1);
    refresh();
    EXPECT_EQ(sim.callCount(SimOp::GetInfo, 12), 2u);
    EXPECT_EQ(files().size(), 3u) << join(files());
    EXPECT_EQ(boxTexts(), "");

    // Every time: a bounded number of larger buffers, then 4086 reported,
    // the dialog and its lists kept.
    sim.load(scenario(simpleFiles({"C:\\D.DAT"})).c_str());
    // Now every file-list request fails with 4086, so the dialog runs out of retries.
    sim.fail(SimOp::GetInfo, 12, 4086, 0);
    refresh();
    EXPECT_EQ(sim.callCount(SimOp::GetInfo, 12), 6u) << "first size, one re-size, four doublings";
    EXPECT_EQ(boxTexts(), "[" + statusText(4086) + "]");
    // The failed refresh leaves the three files from before, not the single D.DAT now in the
    // engine.
    EXPECT_EQ(files().size(), 3u) << join(files());
    EXPECT_NE(main->dialog(MonitorKind::ActiveFiles), nullptr);
}
