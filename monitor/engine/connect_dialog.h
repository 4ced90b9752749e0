// The modal login dialog of a remote connection (template 100): server
// name, user name and password. Each attempt calls DBUConnect; a failed one
// keeps the dialog open for another try.
#pragma once
#include <cstdint>
#include <string>

#include "zapp/zapp.h"

class ConnectDialog : public zDialogFrame {
public:
    // What the dialog ended with.
    enum Result { Connected = 0, Failed = 1, Cancelled = 3 };

    explicit ConnectDialog(zWindow& owner);

    // Shows the dialog centred on the screen until it closes. -1 when it
    // could not be built; otherwise the code it ended with (the outcome is
    // result()).
    int run() { return runModal(); }

    Result result() const { return result_; }
    int32_t handle() const { return handle_; }
    const std::string& serverName() const { return server_; }
    const std::string& userName() const { return user_; }

protected:
    bool OnInit() override;
    bool OnCommand(int id, int notifyCode, HWND ctl) override;

private:
    void attempt();

    // The password is never kept here: it stays in its edit and passes
    // through one local buffer for the call.
    std::string server_, user_;
    int32_t handle_ = 0;
    Result result_ = Cancelled;
};
