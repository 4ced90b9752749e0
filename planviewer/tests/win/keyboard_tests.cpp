// Keyboard use of the viewer's dialogs: the Tab order of each dialog against
// its layout, controls Tab cannot reach, mnemonics without clashes, the
// focus when a dialog comes up, and Enter and Escape driven through the
// dialog's own loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialog_keys.h"
#include "resource.h"
#include "viewer_harness.h"
#include "viewer_state.h"

namespace {

std::string idList(const std::vector<int>& ids)
{
    std::string s;
    for (int id : ids) s += (s.empty() ? "" : " ") + std::to_string(id);
    return "[" + s + "]";
}

std::string planTitle(int k, int n)
{
    return "Orvanel Query Plan Viewer (" + std::to_string(k) + " of " + std::to_string(n) + ")";
}

// Ends a dialog that a posted key failed to end, so that a broken key fails
// the test instead of hanging it.
constexpr INT_PTR kGuardEnded = 99;
HWND g_guarded = nullptr;
UINT_PTR g_guardTimer = 0;
void CALLBACK guardTimer(HWND, UINT, UINT_PTR, DWORD)
{
    KillTimer(nullptr, g_guardTimer);
    g_guardTimer = 0;
    if (g_guarded && IsWindow(g_guarded)) EndDialog(g_guarded, kGuardEnded);
}
void guard(HWND dlg)
{
    g_guarded = dlg;
    g_guardTimer = SetTimer(nullptr, 0, 3000, guardTimer);
}
// After the dialog: true when the guard had to end it.
bool unguard()
{
    const bool fired = g_guardTimer == 0 && g_guarded;
    if (g_guardTimer) KillTimer(nullptr, g_guardTimer);
    g_guardTimer = 0;
    g_guarded = nullptr;
    return fired;
}

struct Keyboard : ::testing::Test {
    void SetUp() override
    {
        clearViewerSettings();
        qpfw::FileOptions options;
        options.plans = 5;
        path = files.write("keys.qpf", qpfw::buildFile(options));
        ASSERT_TRUE(viewer.start("\"" + path + "\""));
        ASSERT_TRUE(viewer.pumpUntil([this] { return viewer.title() == planTitle(5, 5); }))
            << "title: " << viewer.title();
    }
    void TearDown() override
    {
        viewer.stop();
        clearViewerSettings();
    }
    ViewerSession viewer;
    TempFiles files;
    std::string path;
};

} // namespace

TEST_F(Keyboard, EveryDialogHasItsTabOrderAndNoMnemonicClash)
{
    const struct Case {
        WORD command;
        const char* name;
        std::vector<int> tabOrder;
        int firstFocus;
    } cases[] = {
        {IDM_ABOUT, "About", {IDOK}, IDOK},
        {IDM_GOTO, "Goto", {IDC_GOTO_NUMBER, IDOK, IDCANCEL}, IDC_GOTO_NUMBER},
        {IDM_STATEMENT, "statement", {IDC_STATEMENT_TEXT}, IDC_STATEMENT_TEXT},
    };
    for (const Case& c : cases) {
        bool seen = false;
        viewer.onNextDialog([&](HWND dlg) {
            seen = true;
            const dialog_keys::TabWalk forward = dialog_keys::walkTabOrder(dlg);
            EXPECT_EQ(idList(forward.ids), idList(c.tabOrder)) << c.name << ": Tab order";
            EXPECT_TRUE(forward.wrapped) << c.name << ": Tab comes back to the first stop";
            std::vector<int> reversed{c.tabOrder.front()};
            reversed.insert(reversed.end(), c.tabOrder.rbegin(), c.tabOrder.rend() - 1);
            EXPECT_EQ(idList(dialog_keys::walkTabOrder(dlg, true).ids), idList(reversed))
                << c.name << ": Shift+Tab order";
            EXPECT_EQ(idList(dialog_keys::unreachable(dlg)), "[]") << c.name << ": controls Tab never reaches";
            for (const std::string& clash : dialog_keys::mnemonicClashes(dlg))
                ADD_FAILURE() << c.name << ": mnemonic clash " << clash;
            for (const std::string& label : dialog_keys::labelsLeadingNowhere(dlg))
                ADD_FAILURE() << c.name << ": label " << label << " is not followed by a tab stop";
            EXPECT_EQ(dialog_keys::focusedId(dlg), c.firstFocus) << c.name << ": the focus when it comes up";
            EndDialog(dlg, IDCANCEL);
        });
        viewer.command(c.command);
        EXPECT_TRUE(seen) << c.name << " did not come up";
    }
}

// Keys typed on the focused control of each dialog, handled by the dialog's
// own loop: Enter in Goto goes to the plan typed, Escape cancels it; Escape
// closes the statement and the About box, Enter closes the About box.
TEST_F(Keyboard, EnterAndEscapeInTheDialogs)
{
    const struct Case {
        WORD command;
        const char* typed; // into the Goto number, or nullptr
        UINT key;
        char ch;
        int plan; // shown afterwards
    } cases[] = {
        {IDM_GOTO, "2", VK_ESCAPE, '\x1b', 5},
        {IDM_GOTO, "2", VK_RETURN, '\r', 2},
        {IDM_STATEMENT, nullptr, VK_ESCAPE, '\x1b', 2},
        {IDM_ABOUT, nullptr, VK_ESCAPE, '\x1b', 2},
        {IDM_ABOUT, nullptr, VK_RETURN, '\r', 2},
    };
    for (const Case& c : cases) {
        const std::string what = "command " + std::to_string(c.command) + ", key " + std::to_string(c.key);
        bool seen = false;
        viewer.onNextDialog([&](HWND dlg) {
            seen = true;
            guard(dlg);
            if (c.typed) SetDlgItemTextA(dlg, IDC_GOTO_NUMBER, c.typed);
            dialog_keys::postKey(GetFocus(), c.key, c.ch);
        });
        viewer.command(c.command);
        EXPECT_TRUE(seen) << what << ": no dialog came up";
        EXPECT_FALSE(unguard()) << what << ": the key did not end the dialog";
        EXPECT_EQ(planTitle(c.plan, 5), viewer.title()) << what;
    }
}
