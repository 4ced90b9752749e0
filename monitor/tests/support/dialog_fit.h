// Whether a dialog's layout fits at the display's dpi: every control inside
// the client area, every static's text and every button's caption inside its
// control in the control's own font. Each fault comes back as a sentence for the test's message.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace dialog_fit {

inline std::string windowText(HWND wnd)
{
    const int n = GetWindowTextLengthA(wnd);
    std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
    text.resize(static_cast<size_t>(GetWindowTextA(wnd, &text[0], n + 1)));
    return text;
}

inline std::string className(HWND wnd)
{
    char name[64] = {0};
    GetClassNameA(wnd, name, sizeof name);
    return name;
}

inline std::string describe(HWND dlg, HWND control)
{
    char caption[128] = {0};
    GetWindowTextA(dlg, caption, sizeof caption);
    return std::string("\"") + caption + "\" control " + std::to_string(GetDlgCtrlID(control)) +
           " (" + className(control) + " \"" + windowText(control) + "\")";
}

// A static's text without its mnemonic marks, as it is drawn.
inline std::string shownText(const std::string& text, bool noPrefix)
{
    if (noPrefix) return text;
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) ++i;
        out += text[i];
    }
    return out;
}

// A control's screen DC with the control's own font selected, for measuring.
class ControlDc {
public:
    explicit ControlDc(HWND control) : control(control), dc(GetDC(control))
    {
        HFONT font = reinterpret_cast<HFONT>(SendMessageA(control, WM_GETFONT, 0, 0));
        old_ = font ? SelectObject(dc, font) : nullptr;
    }
    ~ControlDc()
    {
        if (old_) SelectObject(dc, old_);
        ReleaseDC(control, dc);
    }
    ControlDc(const ControlDc&) = delete;
    ControlDc& operator=(const ControlDc&) = delete;
    SIZE extent(const std::string& text) const
    {
        SIZE ext = {};
        GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &ext);
        return ext;
    }

    const HWND control;
    const HDC dc;

private:
    HGDIOBJ old_ = nullptr;
};

// What does not fit in a static: empty when its text fits. A static one
// line high (or one that never wraps) needs the text's extent; a taller one
// wraps at words and needs the wrapped height.
inline std::string staticOverflow(HWND control)
{
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    const LONG type = style & SS_TYPEMASK;
    if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP &&
        type != SS_SIMPLE)
        return "";
    const std::string text = shownText(windowText(control), (style & SS_NOPREFIX) != 0);
    if (text.empty()) return "";
    RECT client;
    GetClientRect(control, &client);
    ControlDc dc(control);
    const SIZE ext = dc.extent(text);
    std::string why;
    const bool oneLine = type == SS_LEFTNOWORDWRAP || type == SS_SIMPLE ||
                         client.bottom < 2 * ext.cy;
    if (oneLine) {
        if (ext.cx > client.right || ext.cy > client.bottom)
            why = "text " + std::to_string(ext.cx) + "x" + std::to_string(ext.cy) + " in " +
                  std::to_string(client.right) + "x" + std::to_string(client.bottom);
    } else {
        RECT need = {0, 0, client.right, 0};
        DrawTextA(dc.dc, text.c_str(), static_cast<int>(text.size()), &need,
                  DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        if (need.right > client.right || need.bottom > client.bottom)
            why = "wrapped text " + std::to_string(need.right) + "x" +
                  std::to_string(need.bottom) + " in " + std::to_string(client.right) + "x" +
                  std::to_string(client.bottom);
    }
    return why;
}

// What does not fit in a button: empty when its caption does. A check box
// or radio button needs its box beside the caption; a push button a few
// pixels of edge. Group boxes are frames and are left alone.
inline std::string buttonOverflow(HWND control)
{
    const LONG type = GetWindowLongA(control, GWL_STYLE) & BS_TYPEMASK;
    if (type == BS_GROUPBOX || type == BS_OWNERDRAW) return "";
    const std::string text = shownText(windowText(control), false);
    if (text.empty()) return "";
    RECT client;
    GetClientRect(control, &client);
    const SIZE ext = ControlDc(control).extent(text);
    const bool box = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE ||
                     type == BS_AUTO3STATE || type == BS_RADIOBUTTON ||
                     type == BS_AUTORADIOBUTTON;
    const int need = ext.cx + (box ? GetSystemMetrics(SM_CXMENUCHECK) + 4 : 6);
    if (need <= client.right && ext.cy <= client.bottom) return "";
    return "caption needs " + std::to_string(need) + "x" + std::to_string(ext.cy) + " in " +
           std::to_string(client.right) + "x" + std::to_string(client.bottom);
}

// Every fault of one dialog: a control reaching out of the client area, a
// static whose text does not fit.
inline std::vector<std::string> clipped(HWND dlg)
{
    std::vector<std::string> faults;
    RECT client;
    GetClientRect(dlg, &client);
    for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        RECT r;
        GetWindowRect(c, &r);
        MapWindowPoints(nullptr, dlg, reinterpret_cast<POINT*>(&r), 2);
        if (r.left < 0 || r.top < 0 || r.right > client.right || r.bottom > client.bottom)
            faults.push_back(describe(dlg, c) + " at " + std::to_string(r.left) + "," +
                             std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
                             std::to_string(r.bottom) + " outside the client area " +
                             std::to_string(client.right) + "x" + std::to_string(client.bottom));
        const std::string kind = className(c);
        std::string why;
        if (_stricmp(kind.c_str(), "Static") == 0) why = staticOverflow(c);
        if (_stricmp(kind.c_str(), "Button") == 0) why = buttonOverflow(c);
        if (!why.empty()) faults.push_back(describe(dlg, c) + ": " + why);
    }
    return faults;
}

} // namespace dialog_fit
