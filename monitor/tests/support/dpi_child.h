// Runs cases of this test program again in a child process at another
// display dpi. Wine reads HKCU\Control Panel\Desktop "LogPixels" once, when a
// process starts: the value is set for the child's run and put back as it
// was (or removed again) on every path, so the test run's one prefix and
// the tests after this one keep their dpi.
#pragma once
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace dpi_child {

// Set in the child's environment: the file its measurements go to.
constexpr const char* kResultsVariable = "VIGIL_DPI_CHILD_RESULTS";

// The results file when this process is such a child; empty otherwise.
inline std::string resultsPath()
{
    char path[MAX_PATH] = {0};
    const DWORD n = GetEnvironmentVariableA(kResultsVariable, path, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(path, n) : std::string();
}

// The screen's dpi as this process sees it.
inline int screenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi;
}

// Declares the process aware of each monitor's dpi, as the programs'
// manifests do: the per-monitor context where the system has it, else the
// older system-wide awareness. True when a call took (Wine 8 refuses the
// contexts and takes the older call).
inline bool declareAware()
{
    HMODULE user32 = GetModuleHandleA("user32.dll");
    if (!user32) return false;
    using SetContextProc = BOOL(WINAPI*)(HANDLE);
    auto setContext = reinterpret_cast<SetContextProc>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2, then _PER_MONITOR_AWARE.
    for (intptr_t context : {-4, -3})
        if (setContext && setContext(reinterpret_cast<HANDLE>(context))) return true;
    using SetAwareProc = BOOL(WINAPI*)();
    auto setAware = reinterpret_cast<SetAwareProc>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "SetProcessDPIAware")));
    return setAware && setAware();
}

// Sets LogPixels for its lifetime; the destructor puts back what was there.
class LogPixelsOverride {
public:
    explicit LogPixelsOverride(DWORD dpi)
    {
        const LONG opened =
            RegCreateKeyExA(HKEY_CURRENT_USER, "Control Panel\\Desktop", 0, nullptr, 0,
                            KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr);
        if (opened != ERROR_SUCCESS) {
            key_ = nullptr;
            return;
        }
        DWORD type = 0, size = sizeof previous_;
        had_ = RegQueryValueExA(key_, kValue, nullptr, &type, reinterpret_cast<BYTE*>(&previous_),
                                &size) == ERROR_SUCCESS &&
               type == REG_DWORD;
        set_ = RegSetValueExA(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi),
                              sizeof dpi) == ERROR_SUCCESS;
    }
    ~LogPixelsOverride()
    {
        if (!key_) return;
        if (had_)
            RegSetValueExA(key_, kValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous_),
                           sizeof previous_);
        else
            RegDeleteValueA(key_, kValue);
        RegCloseKey(key_);
    }
    LogPixelsOverride(const LogPixelsOverride&) = delete;
    LogPixelsOverride& operator=(const LogPixelsOverride&) = delete;
    bool set() const { return set_; }

private:
    static constexpr const char* kValue = "LogPixels";
    HKEY key_ = nullptr;
    bool had_ = false, set_ = false;
    DWORD previous_ = 0;
};

struct ChildRun {
    bool started = false;
    bool finished = false;  // within the time allowed
    DWORD exitCode = 0;
    std::string output;                         // its console output
    std::map<std::string, std::string> results; // "name value" lines of its results file
};

inline std::string readAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs this program with --gtest_filter=<filter> at `dpi`; waits at most
// timeoutMs, then ends it.
inline ChildRun run(const std::string& filter, DWORD dpi, DWORD timeoutMs = 60000)
{
    ChildRun run;
    char exe[MAX_PATH] = {0};
    GetModuleFileNameA(nullptr, exe, MAX_PATH);
    char dir[MAX_PATH] = {0};
    GetTempPathA(MAX_PATH, dir);
    char out[MAX_PATH] = {0}, res[MAX_PATH] = {0};
    GetTempFileNameA(dir, "dpo", 0, out);
    GetTempFileNameA(dir, "dpr", 0, res);

    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    HANDLE log = CreateFileA(out, GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    STARTUPINFOA si = {};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    si.hStdOutput = log;
    si.hStdError = log;
    PROCESS_INFORMATION pi = {};
    std::string command = std::string("\"") + exe + "\" --gtest_filter=" + filter;
    {
        LogPixelsOverride override(dpi);
        SetEnvironmentVariableA(kResultsVariable, res);
        run.started = override.set() &&
                      CreateProcessA(exe, &command[0], nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                     &si, &pi);
        SetEnvironmentVariableA(kResultsVariable, nullptr);
        if (run.started) {
            run.finished = WaitForSingleObject(pi.hProcess, timeoutMs) == WAIT_OBJECT_0;
            if (!run.finished) {
                TerminateProcess(pi.hProcess, 3);
                WaitForSingleObject(pi.hProcess, 5000);
            }
            GetExitCodeProcess(pi.hProcess, &run.exitCode);
            CloseHandle(pi.hThread);
            CloseHandle(pi.hProcess);
        }
    }
    if (log != INVALID_HANDLE_VALUE) CloseHandle(log);
    run.output = readAll(out);
    std::istringstream lines(readAll(res));
    std::string name, value;
    while (lines >> name >> value) run.results[name] = value;
    DeleteFileA(out);
    DeleteFileA(res);
    return run;
}

} // namespace dpi_child
