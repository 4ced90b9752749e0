// The monitor's settings key in the test prefix: reset it, store values of
// any type into it and read them back, for tests of the saved settings.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "shell/shell_services.h"
#include "vigilkit_ids.h"

namespace settings_key {

// Every function in this header opens HKEY_LOCAL_MACHINE at this path. The path is two resource
// strings under Software, followed by fixed subkeys ending in Settings, so reset, store, read and
// names all act on the same key.
inline std::string path()
{
    return "Software\\" + loadStringCopy(IDS_REG_KEY_COMPANY) + "\\" +
           loadStringCopy(IDS_REG_KEY_PRODUCT) + "\\Version 10.30\\Settings";
}

// Every start of a main window in a test begins from a fresh machine.
inline void reset() { RegDeleteKeyA(HKEY_LOCAL_MACHINE, path().c_str()); }

// Loads the value's name from resource nameId and writes `size` raw bytes of the given registry
// type. The key is created if it is missing, so a store straight after reset works. Returns false
// when the key cannot be created or the write fails.
inline bool store(int nameId, DWORD type, const void* bytes, DWORD size)
{
    HKEY key = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path().c_str(), 0, nullptr, 0, KEY_WRITE, nullptr,
                        &key, nullptr) != ERROR_SUCCESS)
        return false;
    const LONG rc = RegSetValueExA(key, loadStringCopy(nameId).c_str(), 0, type,
                                   static_cast<const BYTE*>(bytes), size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}
inline bool storeText(int nameId, const std::string& text)
{
    // The size counts the terminating zero, so "abc" is stored as 4 bytes.
    return store(nameId, REG_SZ, text.c_str(), static_cast<DWORD>(text.size() + 1));
}
inline bool storeNumber(int nameId, DWORD value)
{
    return store(nameId, REG_DWORD, &value, sizeof value);
}

// One value as read back. present stays false when the key or the value is missing, and bytes
// holds the data exactly as the registry returned it.
struct Value {
    bool present = false;
    DWORD type = 0;
    std::vector<BYTE> bytes;
    std::string text() const
    {
        std::string s(bytes.begin(), bytes.end());
        // Cuts at the first zero, so the 4 stored bytes of "abc" come back as "abc". Bytes with no
        // zero come back whole.
        const size_t zero = s.find('\0');
        return zero == std::string::npos ? s : s.substr(0, zero);
    }
    DWORD number() const
    {
        DWORD v = 0;
        // Little-endian, from at most the first four bytes. For example, bytes 0x2C 0x01 give 300.
        // Missing bytes count as zero, so empty data gives 0.
        for (size_t i = 0; i < bytes.size() && i < 4; ++i) v |= DWORD(bytes[i]) << (8 * i);
        return v;
    }
};

inline Value read(int nameId)
{
    Value v;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return v;
    DWORD size = 0;
    const std::string name = loadStringCopy(nameId);
    // Two queries: the first, with a null buffer, asks only for the size. The second fills the
    // buffer, and its returned size trims the vector.
    if (RegQueryValueExA(key, name.c_str(), nullptr, &v.type, nullptr, &size) == ERROR_SUCCESS) {
        v.bytes.resize(size);
        if (RegQueryValueExA(key, name.c_str(), nullptr, &v.type, v.bytes.data(), &size) ==
            ERROR_SUCCESS) {
            v.bytes.resize(size);
            v.present = true;
        }
    }
    RegCloseKey(key);
    return v;
}

// The names of every value in the key.
inline std::vector<std::string> names()
{
    std::vector<std::string> out;
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, path().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return out;
    for (DWORD i = 0;; ++i) {
        char name[256];
        // len must be reset each pass because RegEnumValueA overwrites it with the name's length.
        DWORD len = sizeof name;
        // Any failure ends the list: the normal end of the values, or a name too long for the
        // buffer.
        if (RegEnumValueA(key, i, name, &len, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            break;
        out.push_back(name);
    }
    RegCloseKey(key);
    return out;
}

} // namespace settings_key
