// The text Ctrl+C puts on the clipboard for a list box's selected row: one
// "label<TAB>value" line for the row (the list's label, the row's text) and
// one for each detail field shown for it, lines ended by CR LF.
#pragma once
#include <string>
#include <vector>

struct CopyField {
    std::string label; // as the dialog shows it, e.g. "Open &files:"
    std::string value;
};

// A label as text: "&&" becomes "&", a single "&" (a mnemonic) goes, and
// surrounding blanks and the trailing ":" are removed.
std::string cleanCopyLabel(const std::string& label);

// A value on one line: tabs, CRs and LFs become spaces, so that a pasted
// line keeps exactly one TAB between label and value.
std::string flattenCopyValue(const std::string& value);

// The lines of `fields` (labels cleaned, both parts flattened) joined by
// CR LF, without a line end after the last one. Empty for no fields.
std::string buildCopyText(const std::vector<CopyField>& fields);
