// The clipboard text of a list box's selected row: label cleaning, values on
// one line, the lines joined by CR LF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/core/copy_text.h"

namespace {

// cleanCopyLabel drops each single ampersand, turns "&&" into one ampersand, trims surrounding
// spaces and removes only one final colon, so "Ratio: 1:2:" keeps its inner colons and a lone ":"
// becomes empty.
TEST(CopyText, LabelsLoseMnemonicAndColon)
{
    struct Case {
        const char* label;
        const char* expected;
    };
    const Case cases[] = {
        {"Open &files:", "Open files"},
        {"Cli&ents:", "Clients"},
        {"&Sessions:", "Sessions"},
        {"Local sessions by &user:", "Local sessions by user"},
        {"Value:", "Value"},
        {"Protocols", "Protocols"},
        {"R&&D &group:", "R&D group"}, // "&&" is a shown ampersand
        {"  State :  ", "State"},
        {"Trailing &", "Trailing"},
        {"Ratio: 1:2:", "Ratio: 1:2"}, // only the trailing colon goes
        {":", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cleanCopyLabel(c.label), c.expected) << "label \"" << c.label << "\"";
}

TEST(CopyText, ValuesStayOnOneLine)
{
    // Each tab, CR and LF becomes a space of its own, so the "\r\n" between b and c gives two
    // spaces.
    EXPECT_EQ(flattenCopyValue("a\tb\r\nc\nd\re"), "a b  c d e") << "tabs and line ends become spaces";
    EXPECT_EQ(flattenCopyValue(""), "") << "an empty value stays empty";
    EXPECT_EQ(flattenCopyValue("D:\\DATA\\SALES.DDF"), "D:\\DATA\\SALES.DDF") << "paths unchanged";
}

TEST(CopyText, LinesJoinedByCrLf)
{
    const std::vector<CopyField> fields = {
        {"Open &files:", "D:\\DATA\\CUSTOMER.MKD"},
        {"Value:", "12"},
        {"Flag A:", ""},
        {"Client detail:", "line1\nline2\tend"},
        {"A\tlabel:", "x"},
    };
    // Labels are cleaned and flattened too, so the tab in "A\tlabel:" becomes a space. A tab
    // separates label from value, and an empty value still keeps its tab.
    EXPECT_EQ(buildCopyText(fields),
              "Open files\tD:\\DATA\\CUSTOMER.MKD\r\n"
              "Value\t12\r\n"
              "Flag A\t\r\n"
              "Client detail\tline1 line2 end\r\n"
              "A label\tx")
        << "one label<TAB>value line per field, no line end after the last";
    EXPECT_EQ(buildCopyText({}), "") << "no fields, no text";
    EXPECT_EQ(buildCopyText({{"Connections:", "webshop-1"}}), "Connections\twebshop-1") << "row alone";
}

} // namespace
