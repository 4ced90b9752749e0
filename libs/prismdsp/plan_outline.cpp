/*
 * Builds the outline of one plan by handing an OutlineBuilder to qpf::walkPlan, which calls it
 * back for the header, each root, node and array entry, and each point where the walk stops. Every
 * callback appends one depth-tagged line to the caller's vector, naming types and fields from
 * kTypeNames. outlineLength fixes how many bytes the walk may touch, and the builder prints that
 * same figure. outlineText then flattens the lines into indented CR LF text, clamping depths the
 * same way the display's tree does.
 */
#include "plan_outline.h"

#include <cstdio>

#include "core/byte_order.h"
#include "core/plan_walk.h"

namespace prism {

namespace {

// One named value of a node type; link true prints the value as an offset (@n, or - for 0) rather
// than as a plain number.
struct FieldName {
    uint32_t offset;
    const char* name;
    bool link;
};

// Slot i of fields names value i of a node; a null name marks an empty slot that is skipped, as
// the fourth slot of Join is.
struct TypeName {
    const char* name;
    FieldName fields[4];
};

// What each node type means to the display.
const TypeName kTypeNames[11] = {
    {"Join", {{4, "method", false}, {8, "inner", true}, {12, "next", true}, {0, nullptr, false}}},
    {"Restriction", {{4, "column", false}, {8, "operator", false}, {12, "selectivity", false}, {16, "next", true}}},
    {"Table", {{4, "id", false}, {128, "rows", false}, {132, "pages", false}, {136, "flags", false}}},
    {"Projection", {{4, "next", true}}},
    {"Sort", {{4, "keys", false}, {8, "next", true}, {12, "direction", false}}},
    {"Group", {{4, "members", true}, {8, "next", true}}},
    {"Distinct", {{4, "next", true}}},
    {"Aggregate", {{4, "next", true}}},
    {"Index", {{4, "index", false}, {8, "keys", false}, {12, "key array", true}, {16, "next", true}}},
    {"Union", {{4, "next", true}}},
    {"Temporary", {{4, "rows", false}, {8, "next", true}, {12, "bytes", false}}},
};

// snprintf cuts the result at 159 characters plus the NUL, and uint32_t arguments widen to
// unsigned long to match %lu.
std::string printf1(const char* fmt, unsigned long a)
{
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, a);
    return buf;
}

// Offset 0 is shown as -, any other as @ followed by the offset, so 244 becomes @244.
std::string link(uint32_t v) { return v == 0 ? std::string("-") : printf1("@%lu", v); }

// The table name held in bytes 8..127 of a type-3 node, printable only.
std::string tableName(const uint8_t* node)
{
    std::string s;
    // Stops at the first NUL or after byte 127, whichever comes first, and puts ? for each byte
    // outside printable ASCII.
    for (uint32_t i = 8; i < 128 && node[i]; ++i) {
        const uint8_t c = node[i];
        s.push_back(c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?');
    }
    return s;
}

class OutlineBuilder : public qpf::PlanVisitor {
public:
    OutlineBuilder(uint32_t length, std::vector<OutlineLine>& out) : length_(length), out_(out) {}

    void onHeader(uint32_t, uint32_t rootCount) override
    {
        // With length 312 and two roots this reads "Plan of 312 bytes, 2 roots"; only a count of
        // exactly one drops the s.
        add(0, printf1("Plan of %lu bytes", length_) + printf1(", %lu root", rootCount) +
                   (rootCount == 1 ? "" : "s"));
    }
    void onRoot(uint32_t index, uint32_t offset) override
    {
        add(0, printf1("Root %lu", index + 1) + " at " + link(offset));
    }
    void onNode(const qpf::PlanNodeView& node, uint32_t depth) override
    {
        // Type n reads entry n - 1, so type 1 is Join and type 3 is Table.
        const TypeName& t = kTypeNames[node.type - 1];
        std::string text = std::string(t.name) + " " + link(node.offset);
        std::string details;
        if (node.type == 3) details = "\"" + tableName(node.bytes) + "\"";
        for (uint32_t i = 0; i < node.layout->fieldCount; ++i) {
            const FieldName& f = t.fields[i];
            if (!f.name) continue;
            if (!details.empty()) details += ", ";
            // A Projection at 244 whose next is 300 thus reads "Projection @244: next @300".
            details += std::string(f.name) + " " + (f.link ? link(node.values[i]) : printf1("%lu", node.values[i]));
        }
        if (!details.empty()) text += ": " + details;
        add(depth, text);
    }
    void onArrayEntry(uint32_t index, uint32_t first, uint32_t second, uint32_t depth) override
    {
        add(depth, printf1("Key %lu", index + 1) + printf1(": column %lu", first) +
                       printf1(", flags %lu", second));
    }
    void onStop(qpf::WalkStop why, uint32_t at, uint32_t detail, uint32_t depth) override
    {
        std::string reason;
        switch (why) {
        // A cut root table has no node to point at, so it is reported at depth 0 with no offset
        // and returns before the common line.
        case qpf::WalkStop::RootTableCut:
            add(0, printf1("Stopped: the plan ends inside its root table (%lu bytes)", length_));
            return;
        case qpf::WalkStop::LinkOutside: reason = "the link points outside the plan"; break;
        case qpf::WalkStop::NodeOutside:
            reason = printf1("the node (type %lu) runs past the end of the plan", detail);
            break;
        case qpf::WalkStop::UnknownType: reason = printf1("unknown node type %lu", detail); break;
        case qpf::WalkStop::AlreadyWalked: reason = "the node was already shown (the links loop or overlap)"; break;
        case qpf::WalkStop::ArrayOutside:
            reason = printf1("the array of %lu entries runs past the end of the plan", detail);
            break;
        case qpf::WalkStop::ArrayOverlap:
            reason = printf1("the array of %lu entries overlaps nodes already shown", detail);
            break;
        }
        // detail carries the type or entry count that the case names; the plan length is appended
        // so the line shows which bound the walk used.
        add(depth, "Stopped at " + link(at) + ": " + reason + printf1(" (%lu bytes)", length_));
    }

private:
    void add(uint32_t depth, const std::string& text) { out_.push_back({depth, text}); }

    uint32_t length_;
    std::vector<OutlineLine>& out_;
};

} // namespace

uint32_t outlineLength(const uint8_t* plan, uint32_t length)
{
    // Length 0 reads the first little-endian uint32 through a reader limited to four bytes.
    if (length == 0) length = qpf::BoundedReader(plan, 4).le32(0);
    // A read word and an argument above kMaxPlanBytes are both cut to it, so a first word of
    // 0xFFFFFFFF walks 65535 bytes.
    return length > kMaxPlanBytes ? kMaxPlanBytes : length;
}

std::string outlineText(const std::vector<OutlineLine>& lines)
{
    std::string out;
    size_t levels = 0; // entries open above the next line, as the tree nests them
    for (size_t i = 0; i < lines.size(); ++i) {
        // A line may sit at most one level below the line before it, and the first line at 0:
        // depths 0, 1, 2, 5 are written at 0, 1, 2, 3.
        const size_t depth = lines[i].depth <= levels ? lines[i].depth : levels;
        if (i) out += "\r\n";
        out.append(2 * depth, ' ');
        out += lines[i].text;
        levels = depth + 1;
    }
    return out;
}

std::vector<OutlineLine> buildOutline(const uint8_t* plan, uint32_t length)
{
    std::vector<OutlineLine> lines;
    if (!plan) return lines;
    const uint32_t walked = outlineLength(plan, length);
    // The builder and the walk get the same bound, so the summary's byte count is the count
    // actually walked.
    OutlineBuilder builder(walked, lines);
    qpf::walkPlan(plan, walked, builder);
    return lines;
}

} // namespace prism
