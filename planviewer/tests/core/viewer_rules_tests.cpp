// Navigation, Goto, the change-watch period, centring and path clean-up.
#include <gtest/gtest.h>

#include "core/viewer_rules.h"

using qpf::NavCommand;

// Each row gives the command, the current index, the plan count and the index expected back. The
// rows keep the result in 0..count-1 and give 0 when the count is 0. For example, Next at 4 of 5
// stays at 4, and Last of 16000 gives 15999.
TEST(ViewerRules, Navigation)
{
    const struct {
        NavCommand cmd;
        uint16_t index, count, expected;
    } cases[] = {
        {NavCommand::First, 3, 5, 0}, {NavCommand::Last, 0, 5, 4},  {NavCommand::Last, 0, 0, 0},
        {NavCommand::Next, 2, 5, 3},  {NavCommand::Next, 4, 5, 4},  {NavCommand::Next, 0, 0, 0},
        {NavCommand::Prev, 2, 5, 1},  {NavCommand::Prev, 0, 5, 0},  {NavCommand::Next, 0, 1, 0},
        {NavCommand::Last, 7, 16000, 15999},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, qpf::navigate(c.cmd, c.index, c.count))
            << "command " << static_cast<int>(c.cmd) << " at " << c.index << " of " << c.count;
}

// gotoPlan gets the parse flag, the 1-based number typed, the current index 2 and the count 5. A
// number from 1 to 5 becomes number-1, so 5 gives 4. A failed parse, 0, 6, or 70000 (beyond
// uint16_t) keeps index 2.
TEST(ViewerRules, Goto)
{
    const struct {
        bool valid;
        uint32_t number;
        uint16_t expected;
    } cases[] = {{true, 1, 0}, {true, 5, 4}, {true, 0, 2}, {true, 6, 2}, {false, 3, 2}, {true, 70000, 2}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, qpf::gotoPlan(c.valid, c.number, 2, 5)) << "number " << c.number;
}

// The third argument, 10, is the minimum period. An unread setting gives 60000. Digits, even with
// leading blanks or trailing text, are seconds times 1000. "0" and "abc" give the minimum. The
// rows fix a 16-bit wrap: 65536 becomes 0 and so the minimum, 65537 becomes 1 second, and -1
// becomes 65535 seconds.
TEST(ViewerRules, RefreshPeriod)
{
    const struct {
        bool read;
        const char* text;
        uint32_t expected;
    } cases[] = {
        {false, "", 60000},   {true, "5", 5000},    {true, " 12", 12000}, {true, "7s", 7000},
        {true, "0", 10},      {true, "abc", 10},    {true, "65536", 10},  {true, "65537", 1000},
        {true, "-1", 65535000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, qpf::refreshPeriodMs(c.read, c.text, 10)) << "\"" << c.text << "\"";
}

// The screen is 1024 by 768. Row one centres a 200 by 100 dialog over a 400 by 300 owner at
// 100,100: 100+(400-200)/2 = 200 and 100+(300-100)/2 = 200. Row three would reach 1000,800 and is
// pulled back to 1024-200 = 824 and 768-100 = 668. In row four the dialog is 2000 wide, so its
// left would be -800 and is held at 0.
TEST(ViewerRules, CentreOverOwnerKeptOnScreen)
{
    const struct {
        qpf::Rect owner, dialog;
        int32_t left, top;
    } cases[] = {
        {{100, 100, 400, 300}, {0, 0, 200, 100}, 200, 200},
        {{-300, -50, 400, 300}, {0, 0, 200, 100}, 0, 50},
        {{900, 700, 400, 300}, {0, 0, 200, 100}, 824, 668},
        {{0, 0, 400, 300}, {0, 0, 2000, 100}, 0, 100},
    };
    for (const auto& c : cases) {
        const qpf::Rect r = qpf::centreOver(c.owner, c.dialog, 1024, 768);
        EXPECT_EQ(c.left, r.left) << "owner at " << c.owner.left;
        EXPECT_EQ(c.top, r.top) << "owner at " << c.owner.top;
        // In every row the width comes back unchanged, so keeping the dialog on screen moves it
        // and never shrinks it.
        EXPECT_EQ(c.dialog.width, r.width);
    }
}

// stripQuotes drops a leading quote, together with a closing quote if there is one. A quote only
// at the end stays. trimBlanks strips spaces and CR LF at both ends and leaves quotes alone.
TEST(ViewerRules, PathCleanUp)
{
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"\"C:\\plans\\a.qpf\"", "C:\\plans\\a.qpf"}, {"\"C:\\a b.qpf", "C:\\a b.qpf"},
        {"C:\\a.qpf", "C:\\a.qpf"},                    {"\"\"", ""},
        {"C:\\a.qpf\"", "C:\\a.qpf\""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.out, qpf::stripQuotes(c.in)) << c.in;
    EXPECT_EQ("\"C:\\a.qpf\"", qpf::trimBlanks("  \"C:\\a.qpf\" \r\n"));
    EXPECT_EQ("", qpf::trimBlanks("   "));
}

// Each bare CR or LF in the statement becomes CR LF, and the statement's trailing line ends are
// dropped. One empty line then separates it from the outline. A part that is only line ends counts
// as empty: with one part left it stands alone, and with neither the result is "".
TEST(ViewerRules, CopyTextOfAPlan)
{
    struct Case {
        const char* statement;
        const char* outline;
        const char* expected;
    };
    const Case cases[] = {
        {"SELECT *\nFROM t", "Plan\r\n  Root", "SELECT *\r\nFROM t\r\n\r\nPlan\r\n  Root"},
        {"SELECT 1\r\n\r\n", "Plan", "SELECT 1\r\n\r\nPlan"},   // its own line ends trimmed
        {"a\rb\r\nc\n\nd", "", "a\r\nb\r\nc\r\n\r\nd"},       // statement alone
        {"", "Plan\nRoot", "Plan\r\nRoot"},                         // outline alone
        {"\r\n", "\n", ""},
        {"  indented", "", "  indented"},                             // blanks are text
    };
    for (const Case& c : cases)
        EXPECT_EQ(qpf::planCopyText(c.statement, c.outline), c.expected)
            << "statement \"" << c.statement << "\" outline \"" << c.outline << "\"";
}
