/*
 * Checks the settings rules one function at a time, each against a table of cases whose label is
 * streamed into any failure. The rules covered are turning returned bytes into text, reading a
 * flag, accepting a saved window size, and taking a refresh interval from typed text or from a
 * stored number.
 */
#include <gtest/gtest.h>

#include <string>

#include "shell/core/settings_rules.h"

// storedText ends the text at the first zero or at the returned size, whichever comes first. For
// example, withZero with size 5 gives "Yes" because the zero at index 3 hides the 'X'. A null
// buffer gives empty text whatever size is passed.
TEST(SettingsRules, StoredTextEndsWithinWhatWasReturned)
{
    const char withZero[] = {'Y', 'e', 's', '\0', 'X'};
    const char noZero[] = {'Y', 'e', 's'};
    // The bytes of the number 1 come back as they are, so the text is one byte of value 1, ended
    // by the zero that follows it.
    const char dword[] = {1, 0, 0, 0};
    struct Case {
        const char* what;
        const char* bytes;
        size_t size;
        std::string want;
    } cases[] = {
        {"text with its zero", withZero, sizeof withZero, "Yes"},
        {"text without its zero", noZero, sizeof noZero, "Yes"},
        {"only part of the bytes returned", noZero, 2, "Ye"},
        {"a number's bytes", dword, sizeof dword, std::string(1, '\1')},
        {"nothing returned", noZero, 0, ""},
        {"no buffer", nullptr, 4, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storedText(c.bytes, c.size), c.want) << c.what;
}

// Only the whole stored text, ignoring case, turns the flag on. A trailing blank, a prefix such as
// "Ye" or empty text all read as off.
TEST(SettingsRules, FlagsReadWithoutRegardToCase)
{
    struct Case {
        const char* stored;
        bool want;
    } cases[] = {
        {"Yes", true}, {"YES", true}, {"yEs", true}, {"No", false}, {"", false},
        {"Yes ", false}, {"Ye", false}, {"\x01", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(flagIsOn(c.stored, "Yes"), c.want) << "stored '" << c.stored << "'";
}

// Both sides must be above 20. The values are unsigned, so 0xFFFFFFF0 counts as a large width and
// is accepted.
TEST(SettingsRules, SavedSizeAbove20Only)
{
    struct Case {
        uint32_t w, h;
        bool want;
    } cases[] = {
        {0, 0, false},   {20, 300, false}, {300, 20, false}, {21, 21, true},
        {640, 480, true}, {0xFFFFFFF0u, 100, true},  // a negative width, taken unsigned
    };
    for (const Case& c : cases)
        EXPECT_EQ(savedSizeUsable(c.w, c.h), c.want) << c.w << " x " << c.h;
}

// Text is accepted when, after surrounding blanks, it is a plain number from 1 to 3600. Signs,
// stray letters, values too wide for 16 bits and blank text fail, and got is only compared when
// parsing succeeded.
TEST(SettingsRules, RefreshIntervalRange)
{
    struct Case {
        const char* text;
        bool ok;
        uint16_t want;
    } cases[] = {
        {"4", true, 4},       {"1", true, 1},         {"3600", true, 3600}, {" 60 ", true, 60},
        {"0", false, 0},      {"3601", false, 0},     {"", false, 0},       {"  ", false, 0},
        {"-5", false, 0},     {"12a", false, 0},      {"65536", false, 0},
        {"99999999999999999999", false, 0},
    };
    for (const Case& c : cases) {
        uint16_t got = 0;
        EXPECT_EQ(parseRefreshInterval(c.text, &got), c.ok) << "'" << c.text << "'";
        if (c.ok) {
            EXPECT_EQ(got, c.want) << "'" << c.text << "'";
        }
    }

    // A stored number outside 1..3600, including one that wraps to 10 if cut to 16 bits, falls
    // back to the interval 4.
    const struct {
        uint32_t stored;
        uint16_t want;
    } stored[] = {{4, 4}, {1, 1}, {3600, 3600}, {0, 4}, {3601, 4}, {65536 + 10, 4}, {0xFFFFFFFFu, 4}};
    for (const auto& c : stored)
        EXPECT_EQ(storedRefreshInterval(c.stored), c.want) << "stored " << c.stored;
}
