// A login to a remote server: made by the Connect command through its login
// dialog, ended by Disconnect or at shutdown. While it lasts, its handle is
// the main window's connection handle and every request carries it.
#pragma once
#include <cstdint>
#include <string>

class zWindow;

class RemoteConnection {
public:
    enum ConnectResult { Connected = 0, ConnectFailed = 1, ConnectCancelled = 3 };
    enum EndResult { Ended = 0, EndFailed = 2, EndDeclined = 4 };

    // owner: the main window, owner of the boxes and of the busy cursor.
    explicit RemoteConnection(zWindow& owner);

    // Runs the login dialog; on Connected, *handle is the new connection.
    ConnectResult Connect(int32_t* handle);
    // Ends the connection, asking the user first when `confirm` is set.
    // A failure is reported here (string 1026 with the status).
    EndResult End(bool confirm);

    int32_t handle() const { return handle_; }
    const std::string& serverName() const { return serverName_; }

private:
    zWindow& owner_;
    int32_t handle_ = 0;       // -1 once ended
    std::string serverName_;   // as typed in the dialog, once connected
};
