/*
 * Reads and writes the monitor's settings as values under one key below HKEY_LOCAL_MACHINE. Each
 * SettingsRegistry call opens the key, makes a single query or set, and closes it again, so calls
 * share no open handle and can come in any order. Reads fall back to the caller's default on any
 * failure, and writes report 0 or 1. The layout table maps each dialog kind with a saved layout to
 * the string ids of its value names, and layoutValues looks a kind up in it.
 */
#include "shell/settings.h"

#include <windows.h>

#include <cstring>

#include "shell/core/settings_rules.h"
#include "vigilkit_ids.h"

namespace {

// Includes the terminating zero. A value longer than this makes the query fail with
// ERROR_MORE_DATA, so readText returns its fallback.
constexpr DWORD kTextCapacity = 256;

// Reading opens the key for reading and writing, as the settings have always
// done; where that is refused every read gives its default.
HKEY openForReading(const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, KEY_READ | KEY_WRITE, &key) !=
        ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Creates the key on the first write when it is missing, which is why writes use this path and
// reads do not.
HKEY createForWriting(const std::string& path)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                        KEY_WRITE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

} // namespace

std::string SettingsRegistry::readText(const std::string& name, const std::string& fallback) const
{
    HKEY key = openForReading(keyPath_);
    if (!key) return fallback;
    char buffer[kTextCapacity] = {0};
    DWORD size = sizeof buffer;
    const LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, nullptr,
                                     reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return fallback;
    // Bounds the length handed to storedText by the buffer, whatever size the query reports.
    if (size > sizeof buffer) size = sizeof buffer;
    return storedText(buffer, size);
}

uint32_t SettingsRegistry::readNumber(const std::string& name, uint32_t fallback) const
{
    HKEY key = openForReading(keyPath_);
    if (!key) return fallback;
    // A value longer than 4 bytes fails the query and gives the fallback. For example, a REG_DWORD
    // of 10 returns bytes 0A 00 00 00, which assemble to 10.
    BYTE bytes[4] = {0, 0, 0, 0};
    DWORD size = sizeof bytes;
    const LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, nullptr, bytes, &size);
    RegCloseKey(key);
    if (rc != ERROR_SUCCESS) return fallback;
    // A shorter value of another type leaves the bytes it did not return 0.
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

int SettingsRegistry::writeText(const std::string& name, const std::string& text) const
{
    HKEY key = createForWriting(keyPath_);
    if (!key) return 1;
    const LONG rc = RegSetValueExA(key, name.c_str(), 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(text.c_str()),
                                   static_cast<DWORD>(text.size() + 1));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? 0 : 1;
}

int SettingsRegistry::writeNumber(const std::string& name, uint32_t value) const
{
    HKEY key = createForWriting(keyPath_);
    if (!key) return 1;
    // Copied into a DWORD so that exactly 4 bytes are stored, matching REG_DWORD.
    const DWORD v = value;
    const LONG rc = RegSetValueExA(key, name.c_str(), 0, REG_DWORD,
                                   reinterpret_cast<const BYTE*>(&v), sizeof v);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS ? 0 : 1;
}

// Only five of the eight kinds appear here. layoutValues gives nullptr for the others, and they
// have no saved rectangle or open state.
const LayoutValues kLayoutValues[kLayoutKindCount] = {
    {MonitorKind::ResourceUsage, IDS_REG_RESUSAGE_LEFT, IDS_REG_RESUSAGE_TOP,
     IDS_REG_RESUSAGE_WIDTH, IDS_REG_RESUSAGE_HEIGHT, IDS_REG_RESUSAGE_OPEN},
    {MonitorKind::CommStatsRecord, IDS_REG_COMMSTATS_LEFT, IDS_REG_COMMSTATS_TOP,
     IDS_REG_COMMSTATS_WIDTH, IDS_REG_COMMSTATS_HEIGHT, IDS_REG_COMMSTATS_OPEN},
    {MonitorKind::ActiveFiles, IDS_REG_FILES_LEFT, IDS_REG_FILES_TOP, IDS_REG_FILES_WIDTH,
     IDS_REG_FILES_HEIGHT, IDS_REG_FILES_OPEN},
    {MonitorKind::ActiveUsers, IDS_REG_USERS_LEFT, IDS_REG_USERS_TOP, IDS_REG_USERS_WIDTH,
     IDS_REG_USERS_HEIGHT, IDS_REG_USERS_OPEN},
    {MonitorKind::SqlConnMgr, IDS_REG_CONNMGR_LEFT, IDS_REG_CONNMGR_TOP, IDS_REG_CONNMGR_WIDTH,
     IDS_REG_CONNMGR_HEIGHT, IDS_REG_CONNMGR_OPEN},
};

const LayoutValues* layoutValues(MonitorKind kind)
{
    // Linear search by kind. The first matching row wins.
    for (const LayoutValues& v : kLayoutValues)
        if (v.kind == kind) return &v;
    return nullptr;
}
