// The GUI tests carry the programs' manifest, so that the dialogs under test
// use the same controls as the programs: the common controls 6 versions of
// the standard controls, in a DPI-aware process.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

namespace {

TEST(VisualStyles, StandardControlsComeFromCommonControls6)
{
    // The manifest's dependency redirects comctl32.dll (and with it the
    // standard control classes) to the version 6 assembly.
    ACTCTX_SECTION_KEYED_DATA data = {};
    data.cbSize = sizeof data;
    EXPECT_TRUE(FindActCtxSectionStringA(0, nullptr, ACTIVATION_CONTEXT_SECTION_DLL_REDIRECTION,
                                         "comctl32.dll", &data))
        << "no common controls 6 in the process's activation context (error " << GetLastError() << ")";

    // Only the version 6 button answers BCM_GETIDEALSIZE.
    HWND button = CreateWindowExA(0, "Button", "&Refresh", WS_POPUP | BS_PUSHBUTTON, 0, 0, 80, 24,
                                  nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(button, nullptr);
    SIZE ideal = {0, 0};
    const LRESULT answered = SendMessageA(button, BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal));
    EXPECT_TRUE(answered) << "the Button class is not the common controls 6 one";
    EXPECT_GT(ideal.cx, 0) << "ideal width of a button with a caption";
    DestroyWindow(button);
}

TEST(VisualStyles, ProcessIsDpiAware)
{
    EXPECT_TRUE(IsProcessDPIAware()) << "the manifest's DPI awareness is not in effect";
}

} // namespace
