// Copy in the viewer: the statement and the plan outline onto the Windows
// clipboard (read back), the statement alone when the display library has no
// outline export, the text area's own selection, and nothing without a plan.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/viewer_rules.h"
#include "resource.h"
#include "viewer_harness.h"
#include "viewer_seam.h"
#include "viewer_state.h"

namespace {

void putOnClipboard(const std::string& text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    std::memcpy(GlobalLock(block), text.c_str(), text.size() + 1);
    GlobalUnlock(block);
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
}

// CF_TEXT, and whether CF_UNICODETEXT holds the same text.
std::string readClipboard(bool* sameUnicode = nullptr)
{
    std::string text, wide;
    if (!OpenClipboard(nullptr)) return "(clipboard not opened)";
    if (HANDLE h = GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(GlobalLock(h));
        GlobalUnlock(h);
    }
    if (HANDLE h = GetClipboardData(CF_UNICODETEXT)) {
        static char buf[1 << 16];
        WideCharToMultiByte(CP_ACP, 0, static_cast<const wchar_t*>(GlobalLock(h)), -1, buf, sizeof buf - 1,
                            nullptr, nullptr);
        wide = buf;
        GlobalUnlock(h);
    }
    CloseClipboard();
    if (sameUnicode) *sameUnicode = wide == text;
    return text;
}

// The display's tree as the outline text: two spaces a level, CR LF.
std::string treeText(const std::vector<TreeLine>& tree)
{
    std::string out;
    for (size_t i = 0; i < tree.size(); ++i) {
        if (i) out += "\r\n";
        out += std::string(2 * static_cast<size_t>(tree[i].depth), ' ') + tree[i].text;
    }
    return out;
}

ViewerOutlineTextProc noExport() { return nullptr; }

// The state of the Copy item as the menu would show it when opened.
UINT copyItemState()
{
    HMENU bar = GetMenu(g_viewer.mainWindow);
    HMENU edit = GetSubMenu(bar, 1);
    SendMessageA(g_viewer.mainWindow, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(edit), 1);
    return GetMenuState(bar, IDM_COPY, MF_BYCOMMAND);
}

struct ViewerCopy : ::testing::Test {
    void SetUp() override { clearViewerSettings(); }
    void TearDown() override
    {
        SetViewerOutlineLookupHook(nullptr);
        viewer.stop();
        clearViewerSettings();
    }
    void startOnThreePlans()
    {
        qpfw::FileOptions o;
        o.plans = 3;
        const std::string path = files.write("three.qpf", qpfw::buildFile(o));
        ASSERT_TRUE(viewer.start("\"" + path + "\""));
        ASSERT_TRUE(viewer.pumpUntil([this] { return viewer.text() == qpfw::sampleStatement(3); }))
            << "text: " << viewer.text();
    }
    ViewerSession viewer;
    TempFiles files;
};

} // namespace

TEST_F(ViewerCopy, StatementAndOutlineByKeyAndMenu)
{
    startOnThreePlans();
    const auto tree = viewer.displayTree();
    ASSERT_FALSE(tree.empty()) << "the display shows the plan";
    const std::string expected = qpf::planCopyText(qpfw::sampleStatement(3), treeText(tree));
    EXPECT_EQ(copyItemState() & MF_GRAYED, 0u) << "Copy is offered with a plan shown";

    putOnClipboard("before");
    viewer.key('C', true, false);
    bool same = false;
    EXPECT_EQ(readClipboard(&same), expected) << "Ctrl+C: statement, empty line, outline";
    EXPECT_TRUE(same) << "CF_UNICODETEXT holds the same text";

    // The menu's Copy with the focus on the window itself, after moving on.
    viewer.command(IDM_FIRST);
    SetFocus(g_viewer.mainWindow);
    putOnClipboard("before");
    viewer.command(IDM_COPY);
    EXPECT_EQ(readClipboard(), qpf::planCopyText(qpfw::sampleStatement(1), treeText(viewer.displayTree())))
        << "the plan shown now";
}

TEST_F(ViewerCopy, WithoutTheOutlineExportTheStatementAlone)
{
    SetViewerOutlineLookupHook(noExport);
    startOnThreePlans();
    putOnClipboard("before");
    viewer.key('C', true, false);
    EXPECT_EQ(readClipboard(), qpf::crlfLines(qpfw::sampleStatement(3)))
        << "a display library without the export: the statement alone";
}

TEST_F(ViewerCopy, SelectionInTheTextAreaCopiedAsAnEditDoes)
{
    startOnThreePlans();
    const std::string statement = qpfw::sampleStatement(3);
    ASSERT_GT(statement.size(), 8u);
    SendMessageA(g_viewer.textArea, EM_SETSEL, 2, 8);
    putOnClipboard("before");
    viewer.key('C', true, false); // the key goes to the text area with the focus
    EXPECT_EQ(readClipboard(), statement.substr(2, 6)) << "Ctrl+C: the selection only";

    SendMessageA(g_viewer.textArea, EM_SETSEL, 0, 4);
    SetFocus(g_viewer.textArea);
    putOnClipboard("before");
    viewer.command(IDM_COPY);
    EXPECT_EQ(readClipboard(), statement.substr(0, 4)) << "Edit > Copy with the focus in the text area";

    // An empty selection: the whole plan again.
    SendMessageA(g_viewer.textArea, EM_SETSEL, 3, 3);
    putOnClipboard("before");
    viewer.key('C', true, false);
    EXPECT_EQ(readClipboard(), qpf::planCopyText(statement, treeText(viewer.displayTree())))
        << "no selection: statement and outline";
}

TEST_F(ViewerCopy, NothingWithoutAPlan)
{
    ASSERT_TRUE(viewer.start());
    viewer.pumpIdle();
    EXPECT_NE(copyItemState() & MF_GRAYED, 0u) << "Copy grayed without a plan";
    putOnClipboard("before");
    viewer.key('C', true, false);
    viewer.command(IDM_COPY);
    EXPECT_EQ(readClipboard(), "before") << "the clipboard keeps its contents";
    EXPECT_EQ(viewer.beeps, 0) << "no beep either";
}
