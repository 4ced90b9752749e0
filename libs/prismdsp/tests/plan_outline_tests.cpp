// The outline the display shows: the tree of a well-formed plan, and what it
// shows of a plan it cannot walk to the end.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "plan_outline.h"
#include "qpf_writer.h"

using prism::OutlineLine;
using qpfw::ByteOrder;

namespace {

// True when s begins with p; a shorter s compares unequal.
bool startsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }

// Returns the first line whose text begins with prefix, or null; the tests use it both to require
// a line and to rule one out.
const OutlineLine* find(const std::vector<OutlineLine>& lines, const std::string& prefix)
{
    for (const OutlineLine& l : lines)
        if (startsWith(l.text, prefix)) return &l;
    return nullptr;
}

// Used only in failure messages: it joins lines with LF and indents by the raw, unclamped depths.
std::string dump(const std::vector<OutlineLine>& lines)
{
    std::string s;
    for (const OutlineLine& l : lines) s += std::string(2 * l.depth, ' ') + l.text + "\n";
    return s;
}

} // namespace

TEST(PlanOutline, WellFormedPlanShowsEveryNodeInItsTree)
{
    const qpfw::Bytes plan = qpfw::samplePlan(3).bytes(ByteOrder::Little);
    // Length 0 makes the outline read the plan's length from its first word, which the first line
    // must show as the whole buffer's size.
    const auto lines = prism::buildOutline(plan.data(), 0);
    const std::string all = dump(lines);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("Plan of " + std::to_string(plan.size()) + " bytes, 2 roots", lines[0].text) << all;
    EXPECT_EQ("Root 1 at @244", lines[1].text) << all;
    EXPECT_TRUE(startsWith(lines[2].text, "Projection @244: next @")) << all;
    EXPECT_EQ(1u, lines[2].depth);
    // Each of the eleven type names and a first key entry must occur at least once, so the sample
    // plan reaches every type.
    for (const char* type : {"Join", "Restriction", "Table", "Projection", "Sort", "Group", "Distinct",
                             "Aggregate", "Index", "Union", "Temporary", "Key 1"})
        EXPECT_NE(nullptr, find(lines, type)) << type << " missing in\n" << all;
    EXPECT_EQ(nullptr, find(lines, "Stopped")) << all;

    // A join's inner chain sits one level under the join; an index's keys
    // one level under the index.
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        // Only the line right after is checked, so each Join and Group must be followed directly
        // by its first nested line.
        if (startsWith(lines[i].text, "Join") || startsWith(lines[i].text, "Group")) {
            EXPECT_EQ(lines[i].depth + 1, lines[i + 1].depth) << lines[i].text;
        }
        if (startsWith(lines[i].text, "Index")) {
            EXPECT_TRUE(startsWith(lines[i + 1].text, "Key 1: column ")) << lines[i + 1].text;
        }
    }
    const OutlineLine* table = find(lines, "Table");
    ASSERT_NE(nullptr, table);
    // A quote shows that the table's name was printed.
    EXPECT_NE(std::string::npos, table->text.find("\"")) << table->text;
}

TEST(PlanOutline, DamagedPlansShowWhereTheWalkStopped)
{
    const struct {
        const char* name;
        qpfw::PlanBuilder plan;
        const char* stop;
    } cases[] = {
        {"loop", qpfw::loopingPlan(), "Stopped at @244: the node was already shown"},
        {"outside", qpfw::outsidePlan(), "Stopped at @60000: the link points outside the plan (312 bytes)"},
        {"array", qpfw::outsidePlan(), "Stopped at @264: the array of 536870912 entries runs past"},
        {"cut node", qpfw::outsidePlan(), "Stopped at @292: the node (type 3) runs past the end"},
        {"root table", qpfw::cutRootTablePlan(), "Stopped: the plan ends inside its root table (100 bytes)"},
    };
    // outsidePlan appears in three cases with different stop lines, so one walk of it must report
    // all three.
    for (const auto& c : cases) {
        const qpfw::Bytes bytes = c.plan.bytes(ByteOrder::Little);
        // The plan goes into a heap block of exactly its size, so any byte the walk reads past the
        // plan lies outside the allocation.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[bytes.size()]);
        std::memcpy(exact.get(), bytes.data(), bytes.size());
        const auto lines = prism::buildOutline(exact.get(), 0);
        EXPECT_NE(nullptr, find(lines, c.stop)) << c.name << ":\n" << dump(lines);
    }
}

TEST(PlanOutline, LengthComesFromTheArgumentOrTheFirstWordKeptToTheLargestPlan)
{
    // A buffer of the largest plan size exactly: a first word claiming more
    // must not take the walk past it.
    std::unique_ptr<uint8_t[]> buf(new uint8_t[prism::kMaxPlanBytes]());
    // The buffer is zeroed and its first word is then set to 0xFFFFFFFF; the zero bytes after it
    // give a count of no roots.
    std::memset(buf.get(), 0xFF, 4);
    EXPECT_EQ(prism::kMaxPlanBytes, prism::outlineLength(buf.get(), 0));
    EXPECT_EQ(300u, prism::outlineLength(buf.get(), 300));
    const auto lines = prism::buildOutline(buf.get(), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ("Plan of 65535 bytes, 0 roots", lines[0].text);
}

TEST(PlanOutline, TextIndentsEachLevelAsTheTreeNestsIt)
{
    const std::vector<OutlineLine> lines = {
        {0, "Plan of 300 bytes, 1 roots"}, {0, "Root 1 at @244"}, {1, "Join @244"},
        {2, "Table @300"}, {5, "Key 1: column 2"}, {1, "Sort @400"}, {0, "Stopped"}};
    EXPECT_EQ(prism::outlineText(lines),
              "Plan of 300 bytes, 1 roots\r\n"
              "Root 1 at @244\r\n"
              "  Join @244\r\n"
              "    Table @300\r\n"
              "      Key 1: column 2\r\n" // depth 5 kept one below its parent
              "  Sort @400\r\n"
              "Stopped")
        << "two spaces per level, CR LF between lines";
    // A first line is placed at depth 0 whatever its depth, and a list of no lines gives empty
    // text.
    EXPECT_EQ(prism::outlineText({{3, "alone"}}), "alone") << "a first line sits at the top";
    EXPECT_EQ(prism::outlineText({}), "") << "no lines, no text";

    const qpfw::Bytes plan = qpfw::samplePlan(3).bytes(ByteOrder::Little);
    const auto tree = prism::buildOutline(plan.data(), 0);
    const std::string text = prism::outlineText(tree);
    // The text begins with the summary line, unindented.
    EXPECT_EQ(text.compare(0, tree[0].text.size(), tree[0].text), 0) << text;
    size_t breaks = 0;
    // Each search resumes two bytes after the last break found, and the count must be one less
    // than the number of lines.
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2)) ++breaks;
    EXPECT_EQ(breaks + 1, tree.size()) << "one text line per outline line";
}
