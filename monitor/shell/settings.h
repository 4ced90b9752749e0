// The monitor's settings key under HKEY_LOCAL_MACHINE and the four
// operations on it, plus the registry values of each saved dialog layout.
// Every failure is silent: a missing key or value gives the default, a
// failed write is ignored, so a user without the rights to write the key
// keeps working with the defaults.
#pragma once
#include <cstdint>
#include <string>

#include "shell/monitor_host.h"

class SettingsRegistry {
public:
    // keyPath: below HKEY_LOCAL_MACHINE.
    explicit SettingsRegistry(std::string keyPath) : keyPath_(std::move(keyPath)) {}

    // The stored text of value `name` (any registry type, taken as bytes up
    // to its first zero and never past what was returned), or `fallback`
    // when the key cannot be opened or the value is missing or longer than
    // the 256-byte buffer.
    std::string readText(const std::string& name, const std::string& fallback) const;
    // The stored number (any registry type: its first bytes, at most 4,
    // little-endian), or `fallback`.
    uint32_t readNumber(const std::string& name, uint32_t fallback) const;
    // REG_SZ with its terminating zero / REG_DWORD. 0 when stored, 1 when the
    // key or the value could not be written.
    int writeText(const std::string& name, const std::string& text) const;
    int writeNumber(const std::string& name, uint32_t value) const;

    const std::string& keyPath() const { return keyPath_; }

private:
    std::string keyPath_;
};

// The registry values (string ids of their names) of a dialog kind whose
// rectangle and open state are saved with the layout.
struct LayoutValues {
    MonitorKind kind;
    int left, top, width, height, open;
};
// In the order they are saved.
constexpr int kLayoutKindCount = 5;
extern const LayoutValues kLayoutValues[kLayoutKindCount];
// The values of a kind; nullptr for a kind without a saved layout.
const LayoutValues* layoutValues(MonitorKind kind);
