// The viewer's window and dialogs at 144 dpi, run in a child process (Wine
// reads the dpi when a process starts), and the same checks at the test
// run's 96 dpi: the window's designed height grows with the dpi, the text
// area fills it, and no dialog control or static text is clipped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource.h"
#include "support/dialog_fit.h"
#include "support/dpi_child.h"
#include "viewer_harness.h"
#include "viewer_state.h"

namespace {

struct ViewerDpi : ::testing::Test {
    void SetUp() override { clearViewerSettings(); }
    void TearDown() override
    {
        viewer.stop();
        clearViewerSettings();
    }

    // The window on a three-plan file, then the About, Goto and statement
    // dialogs, each checked and closed.
    void checkWindowAndDialogs(int dpi)
    {
        qpfw::FileOptions options;
        options.plans = 3;
        const std::string path = files.write("dpi.qpf", qpfw::buildFile(options));
        ASSERT_TRUE(viewer.start("\"" + path + "\""));
        ASSERT_TRUE(viewer.pumpUntil([] { return g_viewer.planCount == 3; }));

        RECT r = {}, desktop = {}, client = {}, edit = {};
        GetWindowRect(g_viewer.mainWindow, &r);
        GetWindowRect(GetDesktopWindow(), &desktop);
        EXPECT_EQ(MulDiv(300, dpi, 96), r.bottom - r.top) << "the height at " << dpi << " dpi";
        EXPECT_LE(r.bottom, desktop.bottom) << "the window stays on the screen";
        GetClientRect(g_viewer.mainWindow, &client);
        GetWindowRect(g_viewer.textArea, &edit);
        EXPECT_EQ(client.right, edit.right - edit.left) << "the text area fills the client area";
        EXPECT_EQ(client.bottom, edit.bottom - edit.top);

        for (WORD command : {static_cast<WORD>(IDM_ABOUT), static_cast<WORD>(IDM_GOTO),
                             static_cast<WORD>(IDM_STATEMENT)}) {
            std::vector<std::string> faults;
            bool seen = false;
            viewer.onNextDialog([&](HWND dlg) {
                seen = true;
                faults = dialog_fit::clipped(dlg);
                PostMessageA(dlg, WM_COMMAND, IDCANCEL, 0);
            });
            viewer.command(command);
            EXPECT_TRUE(seen) << "command " << command << " opens its dialog";
            for (const std::string& f : faults)
                ADD_FAILURE() << "at " << dpi << " dpi, command " << command << ": " << f;
        }
    }

    ViewerSession viewer;
    TempFiles files;
};

} // namespace

TEST_F(ViewerDpi, WindowAndDialogsFitAt96)
{
    if (dpi_child::screenDpi() != 96) GTEST_SKIP() << "the test run is not at 96 dpi";
    checkWindowAndDialogs(96);
}

// Moved to a display of another dpi: the window takes the suggested size and
// the text area still fills it.
TEST_F(ViewerDpi, WindowTakesTheSuggestedRectangleOnADpiChange)
{
    ASSERT_TRUE(viewer.start(""));
    RECT suggested = {20, 10, 20 + 600, 10 + 450};
    SendMessageA(g_viewer.mainWindow, WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    RECT r = {}, client = {}, edit = {};
    GetWindowRect(g_viewer.mainWindow, &r);
    EXPECT_TRUE(EqualRect(&r, &suggested))
        << "expected 20,10-620,460, got " << r.left << "," << r.top << "-" << r.right << ","
        << r.bottom;
    GetClientRect(g_viewer.mainWindow, &client);
    GetWindowRect(g_viewer.textArea, &edit);
    EXPECT_EQ(client.right, edit.right - edit.left) << "the text area fills the client area";
    EXPECT_EQ(client.bottom, edit.bottom - edit.top);
}

// Runs in the child only, started by the next case at 144 dpi.
TEST_F(ViewerDpi, ChildAt144)
{
    if (dpi_child::resultsPath().empty())
        GTEST_SKIP() << "runs as the child of ViewerDpiAt144.WindowAndDialogs";
    EXPECT_TRUE(dpi_child::declareAware()) << "the process declares itself dpi aware";
    ASSERT_EQ(dpi_child::screenDpi(), 144) << "LogPixels 144 took effect in the child";
    checkWindowAndDialogs(144);
}

TEST(ViewerDpiAt144, WindowAndDialogs)
{
    if (dpi_child::screenDpi() != 96) GTEST_SKIP() << "the test run is not at 96 dpi";
    const dpi_child::ChildRun child = dpi_child::run("ViewerDpi.ChildAt144", 144);
    ASSERT_TRUE(child.started) << "LogPixels set and the child started";
    ASSERT_TRUE(child.finished) << "the child ends within a minute\n" << child.output;
    EXPECT_EQ(child.exitCode, 0u) << "the child's checks at 144 dpi pass:\n" << child.output;
    EXPECT_NE(child.output.find("[  PASSED  ] 1 test"), std::string::npos)
        << "the child ran its case:\n" << child.output;
    EXPECT_EQ(dpi_child::screenDpi(), 96) << "this process keeps its dpi";
}
