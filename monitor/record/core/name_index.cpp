/*
 * Builds an index of name pointers into a paged list's stored entries, sorts it case-insensitively
 * while keeping equal names in arrival order, turns it into list-box texts, and finds which item
 * to reselect after a refill. The index points into the list's own byte buffer, so it must be
 * rebuilt after that list is cleared or refilled. The sort is a file-wide function pointer that
 * setNameSort replaces; sortNameIndex, sortedNameIndex and sortedListView all go through it, and
 * it falls back to stableNameSort while it is null.
 */
#include "record/core/name_index.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace {

// Holds null until setNameSort stores a sort; null stands for stableNameSort.
NameSort g_sort = nullptr;

// ASCII letters folded to lower case; every other byte as it is. A table,
// since the sort of a long list spends its time here.
struct FoldTable {
    unsigned char map[256];
    FoldTable()
    {
        for (int c = 0; c < 256; ++c)
            map[c] = static_cast<unsigned char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    }
};
// Built once during static initialisation of this file, before any comparison reads it.
const FoldTable kFold;

inline unsigned char fold(unsigned char c) { return kFold.map[c]; }

} // namespace

NameIndex buildNameIndex(const PagedList& list, uint32_t nameOffset)
{
    NameIndex index;
    index.reserve(list.count());
    for (uint32_t i = 0; i < list.count(); ++i) {
        const WireReader e = list.entry(i);
        NameIndexEntry n{"", 0, i};
        if (const uint8_t* p = e.bytes(nameOffset, 0)) {
            // Counts the bytes from the name to the entry's end; when this is 0 the name is empty.
            // For example, a 30-byte entry with names at 25 holding "abc\0x" gives length 3, and
            // the same entry without a NUL gives length 5.
            const size_t limit = e.size() - nameOffset;
            const void* nul = limit ? std::memchr(p, 0, limit) : nullptr;
            n.name = reinterpret_cast<const char*>(p);
            n.length = static_cast<uint32_t>(
                nul ? static_cast<const uint8_t*>(nul) - p : static_cast<ptrdiff_t>(limit));
        }
        index.push_back(n);
    }
    return index;
}

int compareNames(const NameIndexEntry& a, const NameIndexEntry& b)
{
    // Only the common prefix is compared, byte by byte after folding; when it matches, the shorter
    // name sorts first. So "abc" sorts before "ABCD", and "ABC" compares equal to "abc".
    const uint32_t n = a.length < b.length ? a.length : b.length;
    const unsigned char* x = reinterpret_cast<const unsigned char*>(a.name);
    const unsigned char* y = reinterpret_cast<const unsigned char*>(b.name);
    for (uint32_t i = 0; i < n; ++i) {
        const int d = fold(x[i]) - fold(y[i]);
        if (d) return d;
    }
    return a.length < b.length ? -1 : a.length > b.length ? 1 : 0;
}

void stableNameSort(NameIndex& index)
{
    std::stable_sort(index.begin(), index.end(),
                     [](const NameIndexEntry& a, const NameIndexEntry& b) {
                         return compareNames(a, b) < 0;
                     });
}

void bubbleNameSort(NameIndex& index)
{
    const size_t count = index.size();
    for (size_t i = 1; i < count; ++i)
        for (size_t j = 0; j + i < count; ++j)
            if (compareNames(index[j], index[j + 1]) > 0) std::swap(index[j], index[j + 1]);
}

NameSort setNameSort(NameSort sort)
{
    // Reports stableNameSort rather than null when no sort was set, so passing the returned value
    // back restores the same behaviour.
    NameSort previous = g_sort ? g_sort : stableNameSort;
    g_sort = sort;
    return previous;
}

void sortNameIndex(NameIndex& index)
{
    (g_sort ? g_sort : stableNameSort)(index);
}

NameIndex sortedNameIndex(const PagedList& list, uint32_t nameOffset)
{
    NameIndex index = buildNameIndex(list, nameOffset);
    sortNameIndex(index);
    return index;
}

std::string listText(const NameIndexEntry& e, bool cutLong)
{
    // A name longer than kListNameMax keeps 251 bytes, so with the four dots its text is 255
    // characters long.
    if (cutLong && e.length > kListNameMax) return std::string(e.name, 251) + "....";
    return std::string(e.name, e.length);
}

std::vector<std::string> listTexts(const NameIndex& index, bool cutLong)
{
    std::vector<std::string> texts;
    texts.reserve(index.size());
    for (const NameIndexEntry& e : index) texts.push_back(listText(e, cutLong));
    return texts;
}

bool sortedListView(const PagedList& list, uint32_t nameOffset, bool cutLong, NameIndex& index,
                    std::vector<std::string>& texts)
{
    try {
        index = sortedNameIndex(list, nameOffset);
        texts = listTexts(index, cutLong);
        return true;
    } catch (const std::bad_alloc&) {
        // Swapping with empty vectors gives their memory back, whereas clear would keep the
        // capacity.
        NameIndex().swap(index);
        std::vector<std::string>().swap(texts);
        return false;
    }
}

bool equalNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(static_cast<unsigned char>(a[i])) != fold(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

size_t reselectByText(const std::vector<std::string>& texts, const std::string& remembered,
                      const std::function<bool(size_t item)>& alsoMatches)
{
    // An empty remembered text selects item 0 without scanning the texts.
    if (remembered.empty()) return 0;
    for (size_t i = 0; i < texts.size(); ++i)
        if (equalNoCase(texts[i], remembered) && (!alsoMatches || alsoMatches(i))) return i;
    return 0;
}
