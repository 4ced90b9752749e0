/*
 * Plain checks on settings values: raw registry bytes become text, a flag matches its true-word
 * whatever its ASCII letter case, and refresh intervals from the dialog or from the registry are
 * checked against 1..3600 seconds.
 */
#include "shell/core/settings_rules.h"

#include <cstring>

std::string storedText(const char* bytes, size_t size)
{
    if (!bytes) return std::string();
    // A null pointer gives empty text, and memchr looks at no more than `size` bytes.
    const void* zero = std::memchr(bytes, 0, size);
    const size_t length = zero ? static_cast<size_t>(static_cast<const char*>(zero) - bytes) : size;
    return std::string(bytes, length);
}

namespace {
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
} // namespace

bool flagIsOn(const std::string& stored, const std::string& trueWord)
{
    // Nothing is trimmed, so "TRUE" matches "true" but "true " does not.
    if (stored.size() != trueWord.size()) return false;
    for (size_t i = 0; i < stored.size(); ++i)
        if (lowerAscii(stored[i]) != lowerAscii(trueWord[i])) return false;
    return true;
}

bool savedSizeUsable(uint32_t width, uint32_t height) { return width > 20 && height > 20; }

bool parseRefreshInterval(const std::string& text, uint16_t* seconds)
{
    size_t begin = 0, end = text.size();
    while (begin < end && text[begin] == ' ') ++begin;
    while (end > begin && text[end - 1] == ' ') --end;
    if (begin == end) return false;
    unsigned long value = 0;
    // For "  90 " the digits give 9, then 90, and both bounds pass. "0" fails the minimum, and
    // "3601" stops inside the loop.
    for (size_t i = begin; i < end; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + static_cast<unsigned long>(c - '0');
        // Stop before the number can wrap; it is out of range already.
        if (value > kMaxRefreshInterval) return false;
    }
    if (value < kMinRefreshInterval) return false;
    if (seconds) *seconds = static_cast<uint16_t>(value);
    return true;
}

uint16_t storedRefreshInterval(uint32_t stored)
{
    // A stored 0 and a stored 5000 both give 4.
    if (stored < kMinRefreshInterval || stored > kMaxRefreshInterval) return kDefaultRefreshInterval;
    return static_cast<uint16_t>(stored);
}
