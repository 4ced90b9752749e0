// Dialog templates of VIGILKIT.DLL and of the monitor's own resources,
// created with plain Win32 calls and read back control by control.
#include <gtest/gtest.h>

#include <windows.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "monitor_ids.h"
#include "vigilkit_ids.h"
#include "vigilres.h"

namespace {

// Returns null unless VIGILKIT.DLL is already in this process, because GetModuleHandleA only looks
// up loaded modules and loads none; the getDLLVersion call comes first.
HMODULE resourceLibrary() {
    unsigned long v[3];
    getDLLVersion(v);
    return GetModuleHandleA("VIGILKIT.DLL");
}

// Returns TRUE for WM_INITDIALOG so the dialog manager sets the default focus, and FALSE for every
// other message so the default handling runs; the dialog never reacts to input.
INT_PTR CALLBACK quietProc(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

// One created dialog, destroyed again at the end of the test.
class Dialog {
public:
    Dialog(HMODULE module, int id) {
        hwnd_ = CreateDialogParamA(module, MAKEINTRESOURCEA(id), nullptr, quietProc, 0);
        // Read at once, before any later call can overwrite the thread's last error.
        error_ = GetLastError();
    }
    // Runs when the test ends, including when an ASSERT returns early.
    ~Dialog() {
        if (hwnd_) DestroyWindow(hwnd_);
    }
    HWND hwnd() const { return hwnd_; }
    DWORD error() const { return error_; }

    // Null when the dialog has no control with that ID, which expectControls turns into a failure.
    HWND item(int id) const { return GetDlgItem(hwnd_, id); }
    std::string text(int id) const {
        char buffer[512] = {};
        // Text beyond 511 characters is cut.
        GetWindowTextA(item(id), buffer, sizeof buffer);
        return buffer;
    }
    std::string className(int id) const {
        char buffer[64] = {};
        GetClassNameA(item(id), buffer, sizeof buffer);
        return buffer;
    }
    // Returns the whole style word; callers mask out the part they test.
    LONG style(int id) const { return GetWindowLongA(item(id), GWL_STYLE); }
    // Control rectangle in dialog client coordinates.
    RECT rect(int id) const {
        RECT r = {};
        GetWindowRect(item(id), &r);
        // Maps both corners from screen to dialog client coordinates, so 0,0 is the top-left of
        // the client area.
        MapWindowPoints(nullptr, hwnd_, reinterpret_cast<POINT*>(&r), 2);
        return r;
    }
    std::vector<HWND> children() const {
        std::vector<HWND> out;
        // Children come in z-order, which for a dialog is the template's order.
        for (HWND c = GetWindow(hwnd_, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
        return out;
    }

private:
    HWND hwnd_ = nullptr;
    DWORD error_ = 0;
};

// The control kinds the templates are checked for; Icon is a Static with SS_ICON, kept apart from
// text statics.
enum class Kind { Static, GroupBox, CheckBox, PushButton, Edit, Icon };

const char* kindName(Kind k) {
    switch (k) {
    case Kind::Static: return "static";
    case Kind::GroupBox: return "group box";
    case Kind::CheckBox: return "check box";
    case Kind::PushButton: return "push button";
    case Kind::Edit: return "edit";
    case Kind::Icon: return "icon static";
    }
    return "?";
}

// Edit is matched by class alone, and Static and Icon by class and their SS_TYPEMASK bits; the
// other kinds must be of Button class with a type in the low four style bits.
bool isKind(const Dialog& d, int id, Kind k) {
    std::string cls = d.className(id);
    LONG type = d.style(id) & 0x0F;
    if (k == Kind::Edit) return _stricmp(cls.c_str(), "Edit") == 0;
    if (k == Kind::Static) return _stricmp(cls.c_str(), "Static") == 0 && (d.style(id) & SS_TYPEMASK) != SS_ICON;
    if (k == Kind::Icon) return _stricmp(cls.c_str(), "Static") == 0 && (d.style(id) & SS_TYPEMASK) == SS_ICON;
    if (_stricmp(cls.c_str(), "Button") != 0) return false;
    switch (k) {
    case Kind::GroupBox: return type == BS_GROUPBOX;
    case Kind::CheckBox: return type == BS_AUTOCHECKBOX;
    // A default push button counts as a push button.
    case Kind::PushButton: return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON;
    default: return false;
    }
}

// An expected control: its ID and the kind it must be.
struct Control {
    int id;
    Kind kind;
};

// An ASSERT here returns only from this helper, so callers check HasFatalFailure before reading
// controls that may be missing.
void expectControls(const Dialog& d, const std::vector<Control>& controls, const char* what) {
    for (const Control& c : controls) {
        ASSERT_NE(nullptr, d.item(c.id)) << what << ": control " << c.id << " missing";
        EXPECT_TRUE(isKind(d, c.id, c.kind))
            << what << ": control " << c.id << " is class " << d.className(c.id) << " style 0x"
            << std::hex << d.style(c.id) << std::dec << ", expected a " << kindName(c.kind);
    }
}

// IntersectRect gives nonzero only for a non-empty intersection, and right and bottom edges are
// exclusive. Controls that merely touch therefore do not overlap: a right edge of 50 next to a
// left edge of 50 passes.
bool overlaps(const RECT& a, const RECT& b) {
    RECT r;
    return IntersectRect(&r, &a, &b) != 0;
}

// No two controls of a dialog overlap, and all lie inside its client area,
// so that every figure is readable.
void expectTidyLayout(const Dialog& d, const char* what) {
    RECT client;
    GetClientRect(d.hwnd(), &client);
    std::vector<HWND> kids = d.children();
    // Each pair is compared once, with j running above i.
    for (size_t i = 0; i < kids.size(); ++i) {
        int id = GetDlgCtrlID(kids[i]);
        RECT a = d.rect(id);
        EXPECT_TRUE(a.left >= 0 && a.top >= 0 && a.right <= client.right && a.bottom <= client.bottom)
            << what << ": control " << id << " leaves the dialog";
        for (size_t j = i + 1; j < kids.size(); ++j) {
            int other = GetDlgCtrlID(kids[j]);
            EXPECT_FALSE(overlaps(a, d.rect(other))) << what << ": controls " << id << " and " << other << " overlap";
        }
    }
    RECT frame;
    GetWindowRect(d.hwnd(), &frame);
    // Pixel limits apply to the whole frame, caption and borders included.
    EXPECT_LE(frame.right - frame.left, 800) << what << " is wider than a small screen";
    EXPECT_LE(frame.bottom - frame.top, 600) << what << " is taller than a small screen";
}

TEST(VigilkitDialogs, WaitDialogHasItsTextAndNoButtons) {
    Dialog d(resourceLibrary(), IDD_WAIT);
    // The test stops if the template failed to load, and the message reports the creation error.
    ASSERT_NE(nullptr, d.hwnd()) << "template " << IDD_WAIT << " error " << d.error();
    expectControls(d, {{IDC_WAIT_TEXT, Kind::Static}}, "wait dialog");
    EXPECT_FALSE(d.text(IDC_WAIT_TEXT).empty()) << "wait text empty";
    // Any child of Button class fails, whatever its style.
    for (HWND c : d.children()) {
        char cls[64] = {};
        GetClassNameA(c, cls, sizeof cls);
        EXPECT_NE(0, _stricmp(cls, "Button")) << "wait dialog has a button " << GetDlgCtrlID(c);
    }
    LONG style = GetWindowLongA(d.hwnd(), GWL_STYLE);
    EXPECT_TRUE(style & WS_CAPTION) << "the caption shows string 3422";
    EXPECT_FALSE(style & WS_SYSMENU) << "a close box would let the user cancel a check that cannot stop";
    EXPECT_FALSE(style & WS_VISIBLE) << "the main window centres it before showing it";
    expectTidyLayout(d, "wait dialog");
}

// One row of the resource usage dialog: its number for messages and the IDs of its label, its
// three figures and its gauge.
struct UsageRow {
    int row, label, current, peak, max, gauge;  // gauge 0: none
};

// Row 3 alone has no gauge, so no gauge placement is checked for it.
const UsageRow kUsageRows[] = {
    {1, IDC_RU_ROW1_LABEL, IDC_RU_ROW1_CURRENT, IDC_RU_ROW1_PEAK, IDC_RU_ROW1_MAX, IDC_RU_ROW1_GAUGE},
    {2, IDC_RU_ROW2_LABEL, IDC_RU_ROW2_CURRENT, IDC_RU_ROW2_PEAK, IDC_RU_ROW2_MAX, IDC_RU_ROW2_GAUGE},
    {3, IDC_RU_ROW3_LABEL, IDC_RU_ROW3_CURRENT, IDC_RU_ROW3_PEAK, IDC_RU_ROW3_MAX, 0},
    {4, IDC_RU_ROW4_LABEL, IDC_RU_ROW4_CURRENT, IDC_RU_ROW4_PEAK, IDC_RU_ROW4_MAX, IDC_RU_ROW4_GAUGE},
    {5, IDC_RU_ROW5_LABEL, IDC_RU_ROW5_CURRENT, IDC_RU_ROW5_PEAK, IDC_RU_ROW5_MAX, IDC_RU_ROW5_GAUGE},
    {6, IDC_RU_ROW6_LABEL, IDC_RU_ROW6_CURRENT, IDC_RU_ROW6_PEAK, IDC_RU_ROW6_MAX, IDC_RU_ROW6_GAUGE},
    {7, IDC_RU_ROW7_LABEL, IDC_RU_ROW7_CURRENT, IDC_RU_ROW7_PEAK, IDC_RU_ROW7_MAX, IDC_RU_ROW7_GAUGE},
};

// Vertical centre of a rectangle, rounded toward zero: top 10 and bottom 25 give 17.
int middle(const RECT& r) { return (r.top + r.bottom) / 2; }

TEST(VigilkitDialogs, ResourceUsageRowsReadLeftToRight) {
    Dialog d(resourceLibrary(), IDD_RESUSAGE);
    ASSERT_NE(nullptr, d.hwnd()) << "template " << IDD_RESUSAGE << " error " << d.error();
    std::vector<Control> controls = {
        {IDC_RU_LEGEND_CURRENT, Kind::Static}, {IDC_RU_LEGEND_PEAK, Kind::Static},
        {IDC_RU_LEGEND_MAX, Kind::Static},     {IDC_RU_AUTO_REFRESH, Kind::CheckBox},
        {IDC_RU_REFRESH, Kind::PushButton},    {IDC_RU_HELP, Kind::PushButton},
        {IDC_DLG_CLOSE, Kind::PushButton},
    };
    // Every row adds four text statics and, when it has a gauge, a group box for it.
    for (const UsageRow& r : kUsageRows) {
        for (int id : {r.label, r.current, r.peak, r.max}) controls.push_back({id, Kind::Static});
        if (r.gauge) controls.push_back({r.gauge, Kind::GroupBox});
    }
    expectControls(d, controls, "resource usage");
    // Stops here when a control is missing, since the layout checks below would read null windows.
    if (HasFatalFailure()) return;

    // Starts below any real centre, so the first row always passes the order check.
    int previousMiddle = -1;
    for (const UsageRow& r : kUsageRows) {
        // Figures may lie up to 3 pixels off the label's centre: a label centred at 17 accepts
        // figures centred from 14 to 20.
        RECT label = d.rect(r.label), cur = d.rect(r.current), peak = d.rect(r.peak), max = d.rect(r.max);
        EXPECT_FALSE(d.text(r.label).empty()) << "row " << r.row << " has no label";
        // One line per row: label, current, peak, maximum, gauge.
        for (const RECT* f : {&cur, &peak, &max})
            EXPECT_LE(std::abs(middle(*f) - middle(label)), 3) << "row " << r.row << " figures off the label's line";
        // Each field must start at or after the right edge of the field before it, beginning with
        // the label.
        EXPECT_LE(label.right, cur.left) << "row " << r.row;
        EXPECT_LE(cur.right, peak.left) << "row " << r.row;
        EXPECT_LE(peak.right, max.left) << "row " << r.row;
        if (r.gauge) {
            RECT gauge = d.rect(r.gauge);
            EXPECT_LE(max.right, gauge.left) << "row " << r.row << " gauge not beside its figures";
            // The gauge need only span the centre of the row's maximum figure; it need not match
            // its height.
            EXPECT_TRUE(gauge.top <= middle(max) && middle(max) <= gauge.bottom)
                << "row " << r.row << " gauge not on the line of its figures";
            // Every gauge shares the horizontal extent of row 1's gauge, which forms the column.
            EXPECT_EQ(d.rect(IDC_RU_ROW1_GAUGE).left, gauge.left) << "row " << r.row << " gauge out of column";
            EXPECT_EQ(d.rect(IDC_RU_ROW1_GAUGE).right, gauge.right) << "row " << r.row << " gauge out of column";
        }
        // Each row's label centre must lie strictly below the centre of the row before.
        EXPECT_GT(middle(label), previousMiddle) << "row " << r.row << " is not below the row before";
        previousMiddle = middle(label);
    }

    // The legend names the gauge colours, above the gauge column.
    const struct { int id; const char* text; } legend[] = {
        {IDC_RU_LEGEND_CURRENT, "Current"}, {IDC_RU_LEGEND_PEAK, "Peak"}, {IDC_RU_LEGEND_MAX, "Maximum"}};
    // Legend texts must lie horizontally within the gauge column and end at or above the top of
    // row 1's gauge.
    RECT column = d.rect(IDC_RU_ROW1_GAUGE);
    for (const auto& l : legend) {
        EXPECT_EQ(l.text, d.text(l.id)) << "legend " << l.id;
        RECT r = d.rect(l.id);
        EXPECT_TRUE(r.left >= column.left && r.right <= column.right && r.bottom <= column.top)
            << "legend " << l.id << " is not above the gauges";
    }
    // Button texts are checked by substring, so mnemonics and extra words still match; the
    // auto-refresh check box is searched for with a lower-case r.
    EXPECT_NE(std::string::npos, d.text(IDC_RU_REFRESH).find("Refresh"));
    EXPECT_NE(std::string::npos, d.text(IDC_RU_HELP).find("Help"));
    EXPECT_NE(std::string::npos, d.text(IDC_DLG_CLOSE).find("Close"));
    EXPECT_NE(std::string::npos, d.text(IDC_RU_AUTO_REFRESH).find("refresh"));
    // The template must not carry WS_VISIBLE, because the main window centres the dialog first.
    EXPECT_FALSE(GetWindowLongA(d.hwnd(), GWL_STYLE) & WS_VISIBLE) << "the main window shows it after centring";
    expectTidyLayout(d, "resource usage");
}

TEST(VigilkitDialogs, ConnectDialogHasLabelledEditsAndHidesThePassword) {
    Dialog d(resourceLibrary(), IDD_CONNECT);
    ASSERT_NE(nullptr, d.hwnd()) << "template " << IDD_CONNECT << " error " << d.error();
    expectControls(d, {{IDC_CONNECT_SERVER, Kind::Edit}, {IDC_CONNECT_USER, Kind::Edit},
                       {IDC_CONNECT_PASSWORD, Kind::Edit}, {IDC_CONNECT_CONNECT, Kind::PushButton},
                       {IDC_CONNECT_CANCEL, Kind::PushButton}, {IDC_CONNECT_SERVER_LABEL, Kind::Static},
                       {IDC_CONNECT_USER_LABEL, Kind::Static}, {IDC_CONNECT_PASSWORD_LABEL, Kind::Static}},
                   "connect dialog");
    if (HasFatalFailure()) return;
    // Only the password edit may have ES_PASSWORD.
    EXPECT_TRUE(d.style(IDC_CONNECT_PASSWORD) & ES_PASSWORD) << "password shown in clear";
    EXPECT_FALSE(d.style(IDC_CONNECT_SERVER) & ES_PASSWORD);
    EXPECT_FALSE(d.style(IDC_CONNECT_USER) & ES_PASSWORD);
    const int pairs[][2] = {{IDC_CONNECT_SERVER_LABEL, IDC_CONNECT_SERVER},
                            {IDC_CONNECT_USER_LABEL, IDC_CONNECT_USER},
                            {IDC_CONNECT_PASSWORD_LABEL, IDC_CONNECT_PASSWORD}};
    for (const auto& p : pairs) {
        EXPECT_FALSE(d.text(p[0]).empty()) << "label " << p[0];
        // Each label must end at or before the left edge of its edit.
        EXPECT_LE(d.rect(p[0]).right, d.rect(p[1]).left) << "label " << p[0] << " not left of its edit";
        // A label's mnemonic moves the focus to the next control: its edit.
        EXPECT_EQ(d.item(p[1]), GetWindow(d.item(p[0]), GW_HWNDNEXT)) << "label " << p[0];
    }
    EXPECT_FALSE(d.text(IDC_CONNECT_CONNECT).empty());
    EXPECT_FALSE(d.text(IDC_CONNECT_CANCEL).empty());
    expectTidyLayout(d, "connect dialog");
}

TEST(VigilkitDialogs, SettingsDialogReadsInTabOrder) {
    Dialog d(resourceLibrary(), IDD_SETTINGS);
    ASSERT_NE(nullptr, d.hwnd()) << "template " << IDD_SETTINGS << " error " << d.error();
    expectControls(d, {{IDC_SET_LABEL, Kind::Static}, {IDC_SET_INTERVAL, Kind::Edit},
                       {IDC_SET_SAVE_SETTINGS, Kind::CheckBox}, {IDC_SET_RESTORE_LAYOUT, Kind::CheckBox},
                       {IDOK, Kind::PushButton}, {IDCANCEL, Kind::PushButton},
                       {IDC_SET_HELP, Kind::PushButton}},
                   "settings dialog");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(d.style(IDC_SET_INTERVAL) & ES_NUMBER) << "the interval edit takes digits only";
    // The label's mnemonic moves the focus to the edit after it.
    EXPECT_EQ(d.item(IDC_SET_INTERVAL), GetWindow(d.item(IDC_SET_LABEL), GW_HWNDNEXT));
    // Tab goes edit, the two check boxes, OK, Cancel, Help.
    const int order[] = {IDC_SET_INTERVAL, IDC_SET_SAVE_SETTINGS, IDC_SET_RESTORE_LAYOUT,
                         IDOK, IDCANCEL, IDC_SET_HELP};
    // Starts at the edit and asks the dialog manager for each next tab stop; GetNextDlgTabItem
    // with FALSE searches forward and skips controls without WS_TABSTOP.
    HWND at = d.item(order[0]);
    for (size_t i = 1; i < sizeof order / sizeof order[0]; ++i) {
        // WS_TABSTOP is checked directly on every control but the last; the last is reached only
        // if the dialog manager treats it as a tab stop.
        EXPECT_TRUE(d.style(order[i - 1]) & WS_TABSTOP) << "control " << order[i - 1] << " not a tab stop";
        at = GetNextDlgTabItem(d.hwnd(), at, FALSE);
        EXPECT_EQ(d.item(order[i]), at) << "after control " << order[i - 1] << " comes "
                                        << GetDlgCtrlID(at) << ", expected " << order[i];
    }
    // Mnemonics without clashes.
    std::string keys;
    // Each mnemonic is the character after the first &, lower-cased, and must differ from every
    // earlier one; a text without & stops the test.
    for (int id : {IDC_SET_LABEL, IDC_SET_SAVE_SETTINGS, IDC_SET_RESTORE_LAYOUT, IDC_SET_HELP}) {
        const std::string t = d.text(id);
        const size_t amp = t.find('&');
        ASSERT_NE(std::string::npos, amp) << "control " << id << " has no mnemonic: " << t;
        // The cast to unsigned char keeps tolower defined for characters above 127.
        const char key = static_cast<char>(tolower(static_cast<unsigned char>(t[amp + 1])));
        EXPECT_EQ(std::string::npos, keys.find(key)) << "mnemonic '" << key << "' used twice";
        keys += key;
    }
    expectTidyLayout(d, "settings dialog");
}

TEST(MonitorResources, AboutTemplateKeepsItsOwnTexts) {
    // A null module name gives the test executable itself, whose resources hold the about box and
    // the icon.
    Dialog d(GetModuleHandleA(nullptr), IDD_ABOUT);
    ASSERT_NE(nullptr, d.hwnd()) << "template " << IDD_ABOUT << " error " << d.error();
    expectControls(d, {{IDC_ABOUT_LINE1, Kind::Static}, {IDC_ABOUT_LINE2, Kind::Static},
                       {IDC_ABOUT_COPYRIGHT, Kind::Static}, {IDC_ABOUT_VERSION, Kind::Static},
                       {IDC_ABOUT_ICON, Kind::Icon}, {IDOK, Kind::PushButton}},
                   "about box");
    if (HasFatalFailure()) return;
    EXPECT_NE(std::string::npos, d.text(IDC_ABOUT_COPYRIGHT).find("Copyright"));
    EXPECT_NE(std::string::npos, d.text(IDC_ABOUT_VERSION).find("Version"));
    // The icon pane goes where the placeholder is, 60 x 60 pixels: the texts
    // must leave that room.
    RECT icon = d.rect(IDC_ABOUT_ICON);
    // The pane is 60 by 60 pixels from the placeholder's top-left, whatever size the placeholder
    // has; OK is checked as well as the texts.
    RECT pane = {icon.left, icon.top, icon.left + 60, icon.top + 60};
    for (int id : {IDC_ABOUT_LINE1, IDC_ABOUT_LINE2, IDC_ABOUT_COPYRIGHT, IDC_ABOUT_VERSION, IDOK})
        EXPECT_FALSE(overlaps(pane, d.rect(id))) << "control " << id << " under the icon pane";
}

TEST(MonitorResources, IconHasBothSizesWithTransparency) {
    for (int size : {32, 16}) {
        // Asks for the image of each size in turn, and the bitmap's width and height must then
        // equal that size.
        HICON icon = static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDI_VIGILKIT),
                                                   IMAGE_ICON, size, size, 0));
        ASSERT_NE(nullptr, icon) << "icon " << IDI_VIGILKIT << " at " << size << " error " << GetLastError();
        ICONINFO info = {};
        // GetIconInfo creates colour and mask bitmaps that the caller must delete, which happens
        // at the end of each pass.
        ASSERT_TRUE(GetIconInfo(icon, &info));
        BITMAP bm = {};
        GetObjectA(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(size, bm.bmWidth);
        EXPECT_EQ(size, bm.bmHeight);

        // Read the colour image back as 32 bits: the picture has transparent
        // surroundings and an opaque body.
        BITMAPINFO bi = {};
        bi.bmiHeader.biSize = sizeof bi.bmiHeader;
        bi.bmiHeader.biWidth = size;
        // A negative height asks for top-down rows; 32 bits per pixel gives four bytes each, the
        // fourth being alpha.
        bi.bmiHeader.biHeight = -size;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        // Room for size by size pixels of four bytes each: 4096 bytes at 32.
        std::vector<unsigned char> px(size * size * 4);
        HDC dc = GetDC(nullptr);
        // GetDIBits returns the number of scan lines copied, so a full copy returns size.
        ASSERT_EQ(size, GetDIBits(dc, info.hbmColor, 0, size, px.data(), &bi, DIB_RGB_COLORS));
        ReleaseDC(nullptr, dc);
        int opaque = 0, clear = 0;
        // Only fully opaque (255) and fully clear (0) alpha values are counted; partly transparent
        // edge pixels count as neither.
        for (int i = 0; i < size * size; ++i) {
            if (px[i * 4 + 3] == 255) ++opaque;
            if (px[i * 4 + 3] == 0) ++clear;
        }
        // More than half the pixels must be opaque: above 512 of 1024 at 32 by 32, and above 128
        // of 256 at 16 by 16.
        EXPECT_GT(opaque, size * size / 2) << size << "x" << size << ": too little picture";
        EXPECT_GT(clear, 0) << size << "x" << size << ": no transparent pixel";
        // Frees the two bitmaps that GetIconInfo made, and then the icon itself, before the next
        // size.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

}  // namespace
