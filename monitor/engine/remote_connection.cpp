/*
 * Drives a remote login and its end: Connect runs the login dialog and keeps the handle and server
 * name only when the dialog connected, and End optionally asks, disconnects through the utilities
 * library and marks the handle -1 on success.
 */
#include "engine/remote_connection.h"

#include "engine/connect_dialog.h"
#include "engine/utils_binding.h"
#include "shell/core/text_format.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"
#include "zapp/zapp.h"

RemoteConnection::RemoteConnection(zWindow& owner) : owner_(owner) {}

RemoteConnection::ConnectResult RemoteConnection::Connect(int32_t* handle)
{
    ConnectDialog dialog(owner_);
    // -1 means the dialog could not be shown, which is reported as a failure.
    if (dialog.run() == -1) {
        zMessage box(&owner_, loadStringCopy(IDS_CONNECTION_NOT_CREATED), "",
                     MB_OK | MB_ICONINFORMATION);
        return ConnectFailed;
    }
    switch (dialog.result()) {
    case ConnectDialog::Connected:
        handle_ = dialog.handle();
        serverName_ = dialog.serverName();
        if (handle) *handle = handle_;
        return Connected;
    case ConnectDialog::Cancelled:
        return ConnectCancelled;
    default:
        return ConnectFailed;
    }
}

RemoteConnection::EndResult RemoteConnection::End(bool confirm)
{
    if (confirm) {
        const std::string question =
            formatText(loadString(IDS_DISCONNECT_CONFIRM), serverName_.c_str());
        zMessage box(&owner_, question, "", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        // Any answer but Yes, including closing the box, leaves the connection untouched.
        if (box.result() != IDYES) return EndDeclined;
    }

    zCursor::hourglass();
    // On failure handle_ keeps its value, so End can be called again.
    const uint16_t status = DBUDisconnect(&handle_);
    zCursor::arrow();

    if (status == status::kOk) {
        handle_ = -1;
        return Ended;
    }
    zMessage box(&owner_, formatText(loadString(IDS_DISCONNECT_FAILED), static_cast<unsigned>(status)),
                 "", MB_OK | MB_ICONINFORMATION);
    return EndFailed;
}
