// Rules of the stored settings that need no window: how a stored flag and a
// stored text are read back, when a saved size is worth restoring, and which
// refresh intervals the settings dialog accepts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The text of a registry value as returned: its bytes up to the first zero,
// never past `size` (a value stored without its terminating zero ends where
// the returned bytes end).
std::string storedText(const char* bytes, size_t size);

// A flag reads as on when its stored text equals the true-word, ignoring the
// letter case (ASCII).
bool flagIsOn(const std::string& stored, const std::string& trueWord);

// A saved rectangle is used only when both sides are above 20, taken as
// unsigned numbers (a negative size counts as very large, as it always has).
bool savedSizeUsable(uint32_t width, uint32_t height);

// Refresh interval of the settings dialog, in seconds.
constexpr unsigned kMinRefreshInterval = 1;
constexpr unsigned kMaxRefreshInterval = 3600;

// The interval read from the registry: a stored value outside the accepted
// range (0 would make the timer fire without pause) gives the default.
constexpr uint16_t kDefaultRefreshInterval = 4;
uint16_t storedRefreshInterval(uint32_t stored);

// The edit's text as an interval: decimal digits only (spaces around are
// allowed), within the accepted range. False for anything else.
bool parseRefreshInterval(const std::string& text, uint16_t* seconds);
