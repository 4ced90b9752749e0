#include "engine/connect_dialog.h"

#include <windows.h>

#include "engine/utils_binding.h"
#include "lexicord.h"
#include "shell/core/text_format.h"
#include "shell/main_window.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"

namespace {
// Longest name or password an edit takes; the buffers hold it and the zero.
constexpr int kFieldLimit = 255;
} // namespace

ConnectDialog::ConnectDialog(zWindow& owner)
    : zDialogFrame(&owner, zResId(IDD_CONNECT, resourceLibraryName()))
{
}

bool ConnectDialog::OnInit()
{
    setBackground(GetSysColor(COLOR_BTNFACE));
    for (int id : {IDC_CONNECT_SERVER_LABEL, IDC_CONNECT_USER_LABEL, IDC_CONNECT_PASSWORD_LABEL})
        setControlBackground(id, GetSysColor(COLOR_BTNFACE));
    for (int id : {IDC_CONNECT_SERVER, IDC_CONNECT_USER, IDC_CONNECT_PASSWORD})
        SendMessageA(control(id), EM_LIMITTEXT, kFieldLimit, 0);
    TMainWindow::centreWindow(*this, false);
    return true;
}

bool ConnectDialog::OnCommand(int id, int notifyCode, HWND ctl)
{
    switch (id) {
    case IDC_CONNECT_CONNECT:
    case IDOK:
        attempt();
        return true;
    case IDC_CONNECT_CANCEL:
        result_ = Cancelled;
        endModal(IDCANCEL);
        return true;
    case IDCANCEL:
        // Escape or the close box: the dialog ends with the result it has
        // now (cancelled before any attempt, failed after one).
        endModal(IDCANCEL);
        return true;
    default:
        return zDialogFrame::OnCommand(id, notifyCode, ctl);
    }
}

void ConnectDialog::attempt()
{
    // 1. The texts; the cancel button waits until the attempt is over.
    server_ = itemText(IDC_CONNECT_SERVER);
    user_ = itemText(IDC_CONNECT_USER);
    handle_ = 0;
    result_ = Connected;
    enableItem(IDC_CONNECT_CANCEL, false);

    // 2. The call, with the password in one local buffer wiped right after.
    uint16_t status;
    {
        char password[kFieldLimit + 1] = {0};
        GetDlgItemTextA(hwnd(), IDC_CONNECT_PASSWORD, password, sizeof password);
        zCursor::hourglass();
        status = DBUConnect(server_.c_str(), user_.c_str(), password, &handle_);
        SecureZeroMemory(password, sizeof password);
        zCursor::arrow();
    }

    // 3. Connected.
    if (status == status::kOk) {
        endModal(IDOK);
        return;
    }

    // 4. Say why, then let the user try again.
    char text[512] = {0};
    std::string message;
    if (DBUGetString(status, text, 1) == 0) {
        text[sizeof text - 1] = '\0';
        message = text;
    } else {
        message = formatText(loadString(IDS_CONNECT_STATUS_FALLBACK), static_cast<unsigned>(status));
    }
    zMessage box(this, message, "", MB_OK | MB_ICONINFORMATION);
    setItemText(IDC_CONNECT_SERVER, "");
    SetFocus(control(IDC_CONNECT_SERVER));
    result_ = Failed;
    enableItem(IDC_CONNECT_CANCEL, true);
}
