// GUI tests of the class layer: real windows, pumped in-process.
#include <gtest/gtest.h>

#include "testres.h"
#include "zapp/testing.h"
#include "zapp/zapp.h"

#include <string>
#include <vector>

namespace zt = zapp::testing;

namespace {

// Resource module used to show that templates, menus and icons load from a module other than the
// program.
const char kResDll[] = "zapptestres.dll";

class ZappTest : public ::testing::Test {
protected:
  // The application object is fetched, and the control classes registered, before any test builds
  // windows from templates that use them.
  void SetUp() override {
    zt::app();
    ASSERT_TRUE(zApp::registerControlClasses());
  }
  // Pending messages are handled after each test, so destroyed windows and deferred closes do not
  // spill into the next test.
  void TearDown() override { zt::pumpPending(); }
};

// --- frame ------------------------------------------------------------------
class TestFrame : public zAppFrame {
public:
  TestFrame() : zAppFrame(nullptr, "Test frame") {}
  std::vector<int> commands;
  int helpKeys = 0;
  int closeRequests = 0;
  // closeRequest answers with this value, so a test can first refuse a close and then allow it.
  bool allowClose = false;

  // Records every command and claims it, so the frame's handle() returns 0 for menu and
  // accelerator commands.
  bool command(int id) override {
    commands.push_back(id);
    return true;
  }
  void onHelpKey() override { ++helpKeys; }
  bool closeRequest() override {
    ++closeRequests;
    return allowClose;
  }
};

TEST_F(ZappTest, FrameMenuFromOtherModuleAndCommands) {
  TestFrame frame;
  ASSERT_TRUE(frame.created()) << "error " << frame.lastError();
  EXPECT_FALSE(frame.isVisible()) << "a frame is created hidden";
  EXPECT_TRUE(frame.setIcon(zResId(TR_ICON, kResDll)));
  ASSERT_TRUE(frame.setMenu(zResId(TR_MENU, kResDll)));
  // 4711 is absent from the resource module and stands for a missing menu id.
  EXPECT_FALSE(frame.setMenu(zResId(4711, kResDll))) << "a missing menu id";
  EXPECT_FALSE(frame.setMenu(zResId(TR_MENU, "nosuchmodule.dll"))) << "a missing module";
  // The menu set first stays in place after both failed replacements.
  EXPECT_EQ(zt::menuBarTexts(frame.menu()), (std::vector<std::string>{"&File", "&Help"}))
      << "the first menu survives failed replacements";
  frame.show();

  // Graying by id, inside popups.
  struct { int id; bool on; } cases[] = {{TR_CMD_OPEN, false}, {TR_CMD_ABOUT, false},
                                         {TR_CMD_OPEN, true}};
  // Disable, disable, then enable again, checking both the real menu item and isCommandEnabled
  // each time.
  for (auto& c : cases) {
    frame.enableCommand(c.id, c.on);
    zt::MenuItemState st = zt::menuItem(frame.menu(), c.id);
    EXPECT_TRUE(st.found) << c.id;
    EXPECT_EQ(st.enabled, c.on) << "menu state of " << c.id;
    EXPECT_EQ(frame.isCommandEnabled(c.id), c.on) << "isCommandEnabled of " << c.id;
  }
  EXPECT_FALSE(frame.isCommandEnabled(4711)) << "an id not in the menu";

  // Commands arrive through the loop; F1 reaches onHelpKey through the
  // frame's accelerators; WM_CLOSE asks closeRequest.
  frame.post(WM_COMMAND, MAKEWPARAM(TR_CMD_EXIT, 0), 0);
  // lParam 0 makes the posted message look like a menu command, which handle() passes to
  // command().
  EXPECT_TRUE(zt::pumpUntil([&] { return !frame.commands.empty(); }));
  EXPECT_EQ(frame.commands, std::vector<int>{TR_CMD_EXIT});
  zt::pressF1(frame.hwnd());
  EXPECT_EQ(frame.helpKeys, 1) << "F1 in the frame";
  // The help key went to onHelpKey only, not to command().
  EXPECT_EQ(frame.commands.size(), 1u) << "F1 is not an ordinary command";
  frame.post(WM_CLOSE);
  EXPECT_TRUE(zt::pumpUntil([&] { return frame.closeRequests == 1; }));
  // A refused close leaves the window alive.
  EXPECT_TRUE(frame.exists()) << "closeRequest false keeps the frame";
  frame.allowClose = true;
  frame.post(WM_CLOSE);
  EXPECT_TRUE(zt::pumpUntil([&] { return !frame.exists(); })) << "closeRequest true destroys it";
}

// Moved to a display of another dpi, a frame takes the rectangle the system
// suggests with the message.
TEST_F(ZappTest, FrameTakesTheSuggestedRectangleOnADpiChange) {
  TestFrame frame;
  ASSERT_TRUE(frame.created()) << "error " << frame.lastError();
  frame.show();
  // 450 x 300 at 40,30; the frame must end up with exactly this rectangle.
  RECT suggested = {40, 30, 40 + 450, 30 + 300};
  // wParam carries the new dpi in both words; the frame uses only the rectangle in lParam.
  SendMessageA(frame.hwnd(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  RECT r = {};
  GetWindowRect(frame.hwnd(), &r);
  EXPECT_TRUE(EqualRect(&r, &suggested))
      << "expected 40,30-490,330, got " << r.left << "," << r.top << "-" << r.right << ","
      << r.bottom;
}

TEST_F(ZappTest, StatusLinePanesAndMenuHelp) {
  TestFrame frame;
  ASSERT_TRUE(frame.setMenu(zResId(TR_MENU, kResDll)));
  // The status line registers itself with the frame in its constructor.
  zStatusLineEZ status(&frame);
  ASSERT_TRUE(status.hwnd());
  EXPECT_EQ(frame.statusLine(), &status);
  status.setMenuHelp(TR_CMD_OPEN, "Opens a file");
  status.setPaneText(2, "local");
  // Pane 3 does not exist: the text is dropped and paneText(3) stays empty.
  status.setPaneText(3, "ignored");
  status.show();
  frame.moveTo(RECT{10, 10, 610, 410});
  frame.show();
  zt::pumpPending();

  RECT fc = frame.clientRect();
  RECT sr = status.getRect();
  EXPECT_EQ(sr.right - sr.left, fc.right) << "status line spans the frame";
  EXPECT_EQ(sr.bottom, fc.bottom) << "status line sits at the bottom";
  RECT p2 = status.paneRect(2);
  EXPECT_EQ(p2.right - p2.left, 150) << "pane 2 width";
  EXPECT_EQ(status.paneRect(1).right, p2.left) << "pane 1 fills the rest";

  // A smaller frame: WM_SIZE lays the status line out again.
  frame.moveTo(RECT{10, 10, 410, 310});
  zt::pumpPending();
  EXPECT_EQ(status.getRect().right - status.getRect().left, frame.clientRect().right)
      << "status line follows a resize";

  // Each row sends WM_MENUSELECT and checks pane 1: the help text for TR_CMD_OPEN, empty for an
  // item without help, and empty again when 0xFFFF with a null menu reports that the menu closed.
  struct { UINT id; UINT flags; HMENU menu; const char* want; } sel[] = {
      {TR_CMD_OPEN, MF_HILITE, frame.menu(), "Opens a file"},
      {TR_CMD_EXIT, MF_HILITE, frame.menu(), ""},  // no help text
      {TR_CMD_OPEN, MF_HILITE, frame.menu(), "Opens a file"},
      {0, 0xFFFF, nullptr, ""},  // the menu closed
  };
  for (auto& s : sel) {
    frame.send(WM_MENUSELECT, MAKEWPARAM(s.id, s.flags), reinterpret_cast<LPARAM>(s.menu));
    EXPECT_EQ(status.paneText(1), s.want) << "after selecting " << s.id;
  }
  EXPECT_EQ(status.paneText(2), "local");
  EXPECT_EQ(status.paneText(3), "");
}

// --- dialogs ----------------------------------------------------------------
class TestDlg : public zDialogFrame {
public:
  // When given, destroyed is set by the destructor, so tests can see when a heap dialog was
  // deleted.
  explicit TestDlg(zWindow* parent, zResId tmpl = zResId(TR_DLG_MAIN, kResDll),
                   bool* destroyed = nullptr)
      : zDialogFrame(parent, tmpl), destroyed_(destroyed) {}
  ~TestDlg() override {
    if (destroyed_) *destroyed_ = true;
  }
  int inits = 0;
  int helps = 0;
  std::vector<std::pair<int, int>> commands;
  bool closeInRefresh = false;
  bool boxInRefresh = false;
  bool readAfterBox = false;

protected:
  bool OnInit() override {
    ++inits;
    return true;
  }
  bool OnCommand(int id, int code, HWND ctl) override {
    commands.emplace_back(id, code);
    // With closeInRefresh the refresh button closes the dialog from inside its own handler; with
    // boxInRefresh a message box then runs a nested loop. readAfterBox reads a member afterwards,
    // which needs the object still alive.
    if (id == TR_REFRESH && closeInRefresh) {
      closeLater();
      // A nested loop (a message box) must not delete the dialog under us.
      if (boxInRefresh) zMessage(this, "failed", "caption");
      readAfterBox = (inits == 1);
      return true;
    }
    return zDialogFrame::OnCommand(id, code, ctl);
  }
  bool OnHelp() override {
    ++helps;
    return true;
  }
  // Claims each copy request and records the list id.
  bool OnListCopy(int listId) override {
    copies.push_back(listId);
    return true;
  }

public:
  std::vector<int> copies;

private:
  bool* destroyed_;
};

TEST_F(ZappTest, DialogFromOtherModuleReadsBack) {
  TestDlg dlg(nullptr);
  ASSERT_TRUE(dlg.create()) << "error " << dlg.lastError();
  EXPECT_EQ(dlg.inits, 1);
  HWND h = dlg.hwnd();
  struct { int id; const char* text; } texts[] = {
      {TR_STATIC3D, "Alpha"}, {TR_STATIC, "Beta"}, {TR_CHECK, "Auto refresh"},
      {TR_GROUP3D, "Details"}, {IDCANCEL, "Close"}};
  for (auto& t : texts) EXPECT_EQ(zt::controlText(h, t.id), t.text) << "control " << t.id;
  char cls[64] = "";
  GetClassNameA(dlg.control(TR_STATIC3D), cls, sizeof cls);
  // The template comes from the resource module, while its control class is one registered by
  // registerControlClasses in SetUp.
  EXPECT_STREQ(cls, "zStatTxt3dClass") << "template class from another module";

  dlg.setCaption("Caption set");
  EXPECT_EQ(dlg.getText(), "Caption set");
  zStaticText3d st(&dlg, TR_STATIC3D);
  st.setText("Gamma");
  EXPECT_EQ(zt::controlText(h, TR_STATIC3D), "Gamma");
  zGroupBox3d grp(&dlg, TR_GROUP3D);
  grp.setText("Group 7");
  EXPECT_EQ(grp.getText(), "Group 7");
  // 4711 is not in the template, so this wrapper has no window and setText does nothing.
  zStaticText missing(&dlg, 4711);
  EXPECT_EQ(missing.hwnd(), nullptr);
  missing.setText("x");  // harmless

  zCheckBox chk(&dlg, TR_CHECK);
  chk.check(true);
  EXPECT_TRUE(chk.checked());
  EXPECT_TRUE(zt::clickButton(h, TR_CHECK));
  EXPECT_FALSE(chk.checked()) << "a click toggles the automatic check box";
  // The click reaches OnCommand with the button's id and BN_CLICKED.
  EXPECT_EQ(dlg.commands.back(), std::make_pair(int(TR_CHECK), int(BN_CLICKED)));
  zPushButton refresh(&dlg, TR_REFRESH);
  refresh.enable(false);
  EXPECT_FALSE(zt::clickButton(h, TR_REFRESH)) << "a disabled button cannot be clicked";

  // Backgrounds: the dialog and the registered controls.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  dlg.setBackground(face);
  st.setBackground(RGB(1, 2, 3));
  HDC dc = GetDC(h);
  // Sent by hand: the dialog answers for the static with a brush and sets its colour on the device
  // context.
  EXPECT_NE(SendMessageA(h, WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(st.hwnd())), 0);
  EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3)) << "static background";
  EXPECT_NE(SendMessageA(h, WM_CTLCOLORDLG, WPARAM(dc), LPARAM(h)), 0);
  ReleaseDC(h, dc);
}

TEST_F(ZappTest, ListBoxAndEditWrappers) {
  TestDlg dlg(nullptr);
  ASSERT_TRUE(dlg.create());
  HWND h = dlg.hwnd();
  zListBoxUnsorted list(&dlg, TR_LIST);
  EXPECT_EQ(list.selection(), -1);
  // An unsorted list keeps the order of add(), so "zeta" stays first.
  for (const char* s : {"zeta", "alpha", "Mu"}) list.add(s);
  EXPECT_EQ(zt::listItems(h, TR_LIST), (std::vector<std::string>{"zeta", "alpha", "Mu"}))
      << "the order of add()";
  EXPECT_EQ(list.count(), 3);
  list.setSelection(2);
  EXPECT_EQ(list.selection(), 2);
  EXPECT_EQ(list.text(2), "Mu");
  EXPECT_EQ(list.text(3), "") << "index past the end";
  EXPECT_EQ(list.text(-1), "");
  // 7 lies past the end of the three items.
  list.setSelection(7);
  EXPECT_EQ(list.selection(), -1) << "an index outside clears the selection";
  // Deleting 0 removes "zeta"; deleting 5, past the end, changes nothing.
  list.deleteItem(0);
  list.deleteItem(5);
  EXPECT_EQ(zt::listItems(h, TR_LIST), (std::vector<std::string>{"alpha", "Mu"}));
  list.setHorizontalExtent(500);
  EXPECT_EQ(zt::listHorizontalExtent(h, TR_LIST), 500);

  // A user's click or key on a row notifies the dialog exactly once, whether
  // the template's list has LBS_NOTIFY or not.
  dlg.show();
  zt::pumpPending();
  zListBoxUnsorted notifying(&dlg, TR_LIST_NOTIFY);
  for (const char* s : {"one", "two", "three"}) notifying.add(s);
  struct { zListBoxUnsorted* lb; const char* what; } lists[] = {
      {&list, "list without LBS_NOTIFY"}, {&notifying, "list with LBS_NOTIFY"}};
  // Both list boxes are driven the same way; only the LBS_NOTIFY style differs between them.
  for (auto& c : lists) {
    auto selChanges = [&] {
      int n = 0;
      for (auto& cmd : dlg.commands) n += (cmd.first == c.lb->id() && cmd.second == LBN_SELCHANGE);
      return n;
    };
    dlg.commands.clear();
    // Selecting in code must not produce a notification.
    c.lb->setSelection(0);
    EXPECT_EQ(selChanges(), 0) << "programmatic selection: " << c.what;
    LRESULT itemH = c.lb->send(LB_GETITEMHEIGHT, 0);
    // x 5 and y one row height plus 2 lie inside row 1: with rows 16 high, the point is 5,18.
    LPARAM at = MAKELPARAM(5, int(itemH) + 2);  // inside row 1
    c.lb->send(WM_LBUTTONDOWN, MK_LBUTTON, at);
    c.lb->send(WM_LBUTTONUP, 0, at);
    zt::pumpPending();
    EXPECT_EQ(c.lb->selection(), 1) << c.what;
    EXPECT_EQ(selChanges(), 1) << "click: " << c.what;
    // The up arrow moves back to row 0, which gives the second notification.
    c.lb->send(WM_KEYDOWN, VK_UP, 0);
    zt::pumpPending();
    EXPECT_EQ(c.lb->selection(), 0) << c.what;
    EXPECT_EQ(selChanges(), 2) << "arrow key: " << c.what;
  }
  list.clear();
  EXPECT_EQ(list.count(), 0);
  // After clear() there is no row 0 to select.
  EXPECT_FALSE(zt::selectListItem(h, TR_LIST, 0)) << "no row to select";

  zEditLine edit(&dlg, TR_EDIT);
  edit.setNumber(4);
  EXPECT_EQ(edit.getText(), "4");
  // number() accepts only plain decimal digits, with blanks around them, within 32 bits. A sign,
  // letters, an empty text or 4294967296 fail and leave the output at 99.
  struct { const char* text; bool ok; unsigned long value; } nums[] = {
      {"4", true, 4},        {" 30 ", true, 30},   {"0", true, 0},
      {"4294967295", true, 4294967295ul},          {"4294967296", false, 0},
      {"", false, 0},        {"12a", false, 0},    {"-1", false, 0}, {"+5", false, 0}};
  for (auto& n : nums) {
    edit.setText(n.text);
    unsigned long v = 99;
    EXPECT_EQ(edit.number(v), n.ok) << "'" << n.text << "'";
    EXPECT_EQ(v, n.ok ? n.value : 99ul) << "'" << n.text << "'";
  }
}

TEST_F(ZappTest, DialogBuildFailuresReported) {
  // The third case names no module, so the program's own module is searched, and it lacks this
  // template.
  struct { zResId tmpl; const char* what; } cases[] = {
      {zResId(4711, kResDll), "missing template"},
      {zResId(TR_DLG_MAIN, "nosuchmodule.dll"), "missing module"},
      {zResId(TR_DLG_MAIN), "template not in the program's own module"}};
  for (auto& c : cases) {
    TestDlg dlg(nullptr, c.tmpl);
    EXPECT_FALSE(dlg.create()) << c.what;
    EXPECT_NE(dlg.lastError(), 0u) << c.what;
    EXPECT_EQ(dlg.hwnd(), nullptr) << c.what;
    // A failed build also makes runModal return -1.
    EXPECT_EQ(dlg.runModal(), -1) << c.what;
  }
}

TEST_F(ZappTest, ModelessCloseLater) {
  // Closed by the dialog itself: hidden at once, alive until the loop runs.
  bool destroyed = false;
  // Heap-allocated, because closeLater ends in delete.
  auto* dlg = new TestDlg(nullptr, zResId(TR_DLG_MAIN, kResDll), &destroyed);
  ASSERT_TRUE(dlg->create());
  dlg->show();
  HWND h = dlg->hwnd();
  dlg->closeLater();
  EXPECT_FALSE(IsWindowVisible(h)) << "hidden at once";
  EXPECT_TRUE(IsWindow(h)) << "destroyed only by the loop";
  EXPECT_FALSE(destroyed);
  // closing() can still be read, since the object lives until the loop deletes it.
  EXPECT_TRUE(dlg->closing()) << "state still readable after the close request";
  EXPECT_TRUE(zt::pumpUntil([&] { return destroyed; })) << "deleted by the loop";
  EXPECT_FALSE(IsWindow(h));

  // The Escape key (IsDialogMessage routing) closes it the same way.
  destroyed = false;
  dlg = new TestDlg(nullptr, zResId(TR_DLG_MAIN, kResDll), &destroyed);
  ASSERT_TRUE(dlg->create());
  dlg->show();
  // Escape in the edit control becomes IDCANCEL through the dialog manager, which closes the
  // modeless dialog later.
  PostMessageA(dlg->control(TR_EDIT), WM_KEYDOWN, VK_ESCAPE, 0x00010001);
  EXPECT_TRUE(zt::pumpUntil([&] { return destroyed; })) << "Escape closes a modeless dialog";

  // Closed inside its own handler that then runs a nested loop: the dialog
  // must survive until the handler has returned.
  destroyed = false;
  dlg = new TestDlg(nullptr, zResId(TR_DLG_MAIN, kResDll), &destroyed);
  ASSERT_TRUE(dlg->create());
  dlg->show();
  dlg->closeInRefresh = dlg->boxInRefresh = true;
  bool aliveDuringBox = false;
  zapp::SeamRecorder rec;
  // The box handler pumps messages, as a real message box would, and checks that the dialog is
  // still alive at that point.
  rec.onBox = [&](const zapp::MessageBoxCall&) {
    zt::pumpPending();
    aliveDuringBox = !destroyed;
  };
  h = dlg->hwnd();
  // Posted, so the command runs from the loop and not from inside this test.
  PostMessageA(h, WM_COMMAND, MAKEWPARAM(TR_REFRESH, BN_CLICKED), LPARAM(dlg->control(TR_REFRESH)));
  EXPECT_TRUE(zt::pumpUntil([&] { return destroyed; }));
  EXPECT_TRUE(aliveDuringBox) << "not deleted while its handler runs";
  EXPECT_EQ(rec.boxes.size(), 1u);

  // F1 in a modeless dialog asks the dialog for help.
  TestDlg keep(nullptr);
  // This one lives on the stack until the end of the test.
  ASSERT_TRUE(keep.create());
  keep.show();
  // F1 in a control of a modeless dialog produces WM_HELP, which OnHelp answers.
  zt::pressF1(keep.control(TR_EDIT));
  EXPECT_EQ(keep.helps, 1) << "F1 reaches OnHelp";
}

// The copy key in a dialog's list box reaches OnListCopy through the loop;
// other keys, other controls and Ctrl+Alt+C do not.
TEST_F(ZappTest, CopyKeyInAListBoxReachesTheDialog) {
  TestDlg dlg(nullptr);
  ASSERT_TRUE(dlg.create());
  dlg.show();
  // Ctrl+C and Ctrl+Insert copy in either list; plain C, Ctrl+Alt+C, Ctrl+C in the edit control
  // and Ctrl+V do not.
  struct Case {
    int control;
    UINT vk;
    bool ctrl, alt;
    bool copied;
  } cases[] = {
      {TR_LIST, 'C', true, false, true},        {TR_LIST_NOTIFY, VK_INSERT, true, false, true},
      {TR_LIST, 'C', false, false, false},      {TR_LIST, 'C', true, true, false},
      {TR_EDIT, 'C', true, false, false},       {TR_LIST, 'V', true, false, false},
  };
  for (const Case& c : cases) {
    dlg.copies.clear();
    // The keyboard state is faked for Ctrl and Alt so the loop sees the modifiers; both are
    // cleared after each case so later cases and tests are unaffected.
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = c.ctrl ? 0x80 : 0;
    keys[VK_MENU] = c.alt ? 0x80 : 0;
    SetKeyboardState(keys);
    SetFocus(dlg.control(c.control));
    PostMessageA(dlg.control(c.control), WM_KEYDOWN, c.vk, 1);
    zt::pumpPending();
    keys[VK_CONTROL] = keys[VK_MENU] = 0;
    SetKeyboardState(keys);
    const std::vector<int> expected = c.copied ? std::vector<int>{c.control} : std::vector<int>{};
    EXPECT_EQ(dlg.copies, expected) << "control " << c.control << " key " << c.vk
                                    << (c.ctrl ? " ctrl" : "") << (c.alt ? " alt" : "");
  }
}

TEST_F(ZappTest, ModalDialogFromOwnResources) {
  TestFrame owner;
  owner.show();
  zapp::SeamRecorder rec;
  bool ownerDisabled = false;
  std::string ownText;
  // First script: checks that the owner is disabled and reads the dialog's text, then clicks OK.
  rec.modalScripts.push_back([&](zDialogFrame& d) {
    ownerDisabled = !IsWindowEnabled(owner.hwnd());
    ownText = zt::controlText(d.hwnd(), TR_OWN_TEXT);
    zt::clickButton(d.hwnd(), IDOK);
  });
  // A script that leaves the dialog running and ends it from the loop.
  rec.modalScripts.push_back([&](zDialogFrame& d) {
    d.post(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), LPARAM(d.control(IDCANCEL)));
  });
  // Built first, configured, then run modally.
  {
    // No module name: TR_DLG_OWN comes from the program's own resources.
    TestDlg built(&owner, zResId(TR_DLG_OWN));
    ASSERT_TRUE(built.create());
    built.setCaption("Configured");
    // Pushed to the front, so it runs before the two scripts above, on this first modal run.
    rec.modalScripts.push_front([&](zDialogFrame& d) {
      ownText = d.getText();
      d.endModal(IDOK);
    });
    EXPECT_EQ(built.runModal(), IDOK) << "runModal of a created dialog";
    EXPECT_EQ(ownText, "Configured");
    // runModal reused the window made by create(), so OnInit ran only once.
    EXPECT_EQ(built.inits, 1) << "not built twice";
    EXPECT_EQ(built.hwnd(), nullptr);
    // Forgets the template recorded for this run, so the check at the end counts only the three
    // runs below.
    rec.modalTemplates.clear();
  }
  struct { int want; const char* what; } runs[] = {
      {IDOK, "OK clicked by the script"},
      {IDCANCEL, "Cancel posted and handled by the modal loop"},
      {IDCANCEL, "no script left: the recorder cancels"}};
  for (auto& r : runs) {
    TestDlg dlg(&owner, zResId(TR_DLG_OWN));
    // The three runs use the two remaining scripts in order, then the recorder's default,
    // IDCANCEL.
    EXPECT_EQ(dlg.runModal(), r.want) << r.what;
    EXPECT_EQ(dlg.hwnd(), nullptr) << "window gone after the modal run: " << r.what;
    EXPECT_TRUE(IsWindowEnabled(owner.hwnd())) << "owner enabled again: " << r.what;
  }
  EXPECT_TRUE(ownerDisabled) << "owner disabled while modal";
  EXPECT_EQ(ownText, "Own text");
  EXPECT_EQ(rec.modalTemplates, (std::vector<int>{TR_DLG_OWN, TR_DLG_OWN, TR_DLG_OWN}));
}

// --- panes ------------------------------------------------------------------
class CountingPane : public zPane {
public:
  // The first constructor makes a pane that follows its parent's size; the second makes one with a
  // fixed rectangle.
  CountingPane(zWindow* parent, int* draws, bool* deleted)
      : zPane(parent, zSizeWithParent()), draws_(draws), deleted_(deleted) {}
  CountingPane(zWindow* parent, const RECT& r, int* draws, bool* deleted)
      : zPane(parent, r), draws_(draws), deleted_(deleted) {}
  ~CountingPane() override { *deleted_ = true; }
  void draw(HDC dc, const RECT& client) override {
    ++*draws_;
    lastClient = client;
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  }
  void onSize() override { ++sizes; }
  RECT lastClient{};
  int sizes = 0;

private:
  int* draws_;
  bool* deleted_;
};

// Compares widths and heights only, ignoring position.
static bool sameSize(const RECT& a, const RECT& b) {
  return a.right - a.left == b.right - b.left && a.bottom - a.top == b.bottom - b.top;
}

TEST_F(ZappTest, PaneFollowsParentAndDiesWithTree) {
  bool dlgGone = false;
  auto* dlg = new TestDlg(nullptr, zResId(TR_DLG_MAIN, kResDll), &dlgGone);
  ASSERT_TRUE(dlg->create());
  zStaticText panel(dlg, TR_PANEL);
  int draws = 0, fixedDraws = 0;
  bool deleted = false, fixedDeleted = false;
  // Not deleted by the test: it must go with its window tree, which deleted reports.
  auto* pane = new CountingPane(&panel, &draws, &deleted);
  ASSERT_TRUE(pane->created());
  EXPECT_EQ(GetParent(pane->hwnd()), panel.hwnd());
  EXPECT_TRUE(sameSize(pane->clientRect(), panel.clientRect())) << "fills the parent";
  RECT spot = zStaticText(dlg, TR_ICONSPOT).getRect();
  // 60 x 60 at the position of the TR_ICONSPOT static, in the dialog client coordinates that
  // getRect returns.
  auto* fixed = new CountingPane(dlg, RECT{spot.left, spot.top, spot.left + 60, spot.top + 60},
                                 &fixedDraws, &fixedDeleted);
  EXPECT_TRUE(sameSize(fixed->getRect(), RECT{0, 0, 60, 60})) << "fixed 60 x 60 pane";
  EXPECT_EQ(fixed->getRect().left, spot.left);

  pane->show();
  fixed->show();
  dlg->show();
  UpdateWindow(dlg->hwnd());
  EXPECT_TRUE(zt::pumpUntil([&] { return draws > 0 && fixedDraws > 0; })) << "painted";

  // Includes a 1 x 1 parent; the pane must match each size.
  struct { int w, h; } sizes[] = {{200, 40}, {50, 10}, {1, 1}, {300, 120}};
  for (auto& s : sizes) {
    RECT r = panel.getRect();
    panel.moveTo(RECT{r.left, r.top, r.left + s.w, r.top + s.h});
    zt::pumpPending();
    RECT pc = pane->clientRect();
    EXPECT_EQ(pc.right, s.w) << "pane width follows the parent";
    EXPECT_EQ(pc.bottom, s.h) << "pane height follows the parent";
  }
  EXPECT_GE(pane->sizes, 4) << "onSize on every change";
  int before = draws;
  panel.setText("changed");
  zt::pumpPending();
  EXPECT_GT(draws, before) << "a new text of the parent static repaints the pane";
  before = draws;
  pane->redrawNow();
  EXPECT_EQ(draws, before + 1) << "redrawNow draws at once";
  // 300 is the width of the last size in the loop.
  EXPECT_EQ(pane->lastClient.right, 300);

  // Destroying the dialog takes both panes with it.
  dlg->closeLater();
  EXPECT_TRUE(zt::pumpUntil([&] { return dlgGone; }));
  EXPECT_TRUE(deleted) << "the pane is deleted with its window tree";
  EXPECT_TRUE(fixedDeleted);
}

// --- seams, cursor, launcher --------------------------------------------------
TEST_F(ZappTest, SeamsRecordAndAnswer) {
  zapp::SeamRecorder rec;
  rec.boxAnswers = {IDYES};
  // An arbitrary handle value: the recorder only stores it, and no window is involved.
  HWND owner = reinterpret_cast<HWND>(0x1234);
  EXPECT_EQ(zMessage::show(owner, "Really?", "Monitor", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2),
            IDYES) << "answer from the queue";
  // With the queue used up, each box gets the answer listed for its buttons.
  struct { UINT flags; int want; } defaults[] = {
      {MB_OK | MB_ICONINFORMATION, IDOK}, {MB_OKCANCEL, IDCANCEL}, {MB_YESNO, IDNO},
      {MB_YESNOCANCEL, IDCANCEL},         {MB_RETRYCANCEL, IDCANCEL},
      {MB_ABORTRETRYIGNORE, IDABORT}};
  for (auto& d : defaults)
    EXPECT_EQ(zMessage(nullptr, "t", "c", d.flags).result(), d.want) << "flags " << d.flags;
  // One box from zMessage::show, plus one per row.
  ASSERT_EQ(rec.boxes.size(), 1u + sizeof defaults / sizeof defaults[0]);
  EXPECT_EQ(rec.boxes[0].owner, owner);
  EXPECT_EQ(rec.boxes[0].text, "Really?");
  EXPECT_EQ(rec.boxes[0].caption, "Monitor");
  EXPECT_EQ(rec.boxes[0].flags, UINT(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));

  zCursor::hourglass();
  zCursor::arrow();
  EXPECT_EQ(rec.cursors, (std::vector<int>{32514, 32512}));

  // The first launch takes the queued failure with error 2; the second, with the queue empty, gets
  // the default answer.
  rec.launchAnswers = {zapp::LaunchResult{false, 2}};
  auto r1 = zapp::launchProcess("keyhh -kiln -#mapid 181021", "C:\\x\\bin");
  auto r2 = zapp::launchProcess("keyhh", "");
  EXPECT_FALSE(r1.ok);
  EXPECT_EQ(r1.error, 2u);
  EXPECT_TRUE(r2.ok) << "default answer: started";
  ASSERT_EQ(rec.launches.size(), 2u);
  EXPECT_EQ(rec.launches[0].commandLine, "keyhh -kiln -#mapid 181021");
  EXPECT_EQ(rec.launches[0].workingDir, "C:\\x\\bin");

  // A nested recorder takes over and gives the hooks back.
  {
    // While inner lives, it receives the calls instead of rec.
    zapp::SeamRecorder inner;
    zCursor::hourglass();
    EXPECT_EQ(inner.cursors.size(), 1u);
  }
  zCursor::arrow();
  EXPECT_EQ(rec.cursors.size(), 3u) << "outer recorder active again";
  EXPECT_EQ(rec.lastCursor(), 32512);
}

TEST_F(ZappTest, DefaultLauncherReportsFailure) {
  // No recorder is active here, so the real launcher runs and fails to find the program.
  auto r = zapp::launchProcess("zapp-no-such-program-xyz.exe", "");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error, 0u) << "system error code of the failed start";
}

// --- timer and loop ---------------------------------------------------------
TEST_F(ZappTest, TimerTicksAndStops) {
  TestFrame frame;
  int ticks = 0;
  {
    // Ticks every 20 ms on the frame's window until it goes out of scope.
    zTimer t(&frame, 20, [&] { ++ticks; });
    EXPECT_TRUE(t.running());
    EXPECT_TRUE(zt::pumpUntil([&] { return ticks >= 3; }, 3000)) << "ticks: " << ticks;
    // A new interval restarts the timer, and ticks must go on.
    t.setInterval(10);
    int at = ticks;
    EXPECT_TRUE(zt::pumpUntil([&] { return ticks >= at + 2; }, 3000)) << "after setInterval";
  }
  int stoppedAt = ticks;
  // Pumps until the timeout of 100, since the condition never holds.
  zt::pumpUntil([] { return false; }, 100);
  EXPECT_EQ(ticks, stoppedAt) << "no tick after the timer was deleted";

  // A tick may delete its own timer (the owner recreates its timer).
  zTimer* self = nullptr;
  int selfTicks = 0;
  // A timer without an owner window whose tick deletes it; timerProc copies the tick first, so the
  // deletion happens inside a copy.
  self = new zTimer(nullptr, 10, [&] {
    ++selfTicks;
    delete self;
    self = nullptr;
  });
  EXPECT_TRUE(zt::pumpUntil([&] { return self == nullptr; }, 3000));
  EXPECT_EQ(selfTicks, 1);
}

TEST_F(ZappTest, GoRunsUntilQuitAndFlushesClosedDialogs) {
  zApp& app = zt::app();
  bool destroyed = false;
  auto* dlg = new TestDlg(nullptr, zResId(TR_DLG_MAIN, kResDll), &destroyed);
  ASSERT_TRUE(dlg->create());
  // Closed before the loop runs; go() must destroy it while running.
  dlg->closeLater();
  int ticks = 0;
  zTimer t(nullptr, 10, [&] {
    // The second tick quits with 7, which go() returns.
    if (++ticks == 2) app.quit(7);
  });
  EXPECT_EQ(app.go(), 7) << "the quit code";
  EXPECT_TRUE(destroyed) << "a closed dialog is destroyed by the loop";
  EXPECT_EQ(ticks, 2);

  // The invisible frame that owns a start-up message box.
  zapp::SeamRecorder rec;
  // A WS_POPUP frame without a title stays hidden after creation and owns the message box.
  zFrameWin owner(nullptr, "", WS_POPUP);
  ASSERT_TRUE(owner.created());
  EXPECT_FALSE(owner.isVisible());
  zMessage box(&owner, "Incorrect version", "Monitor", MB_OK | MB_ICONINFORMATION);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].owner, owner.hwnd());
}

}  // namespace
