// The sorted name index of a list and the texts the list box shows.
//
// Lists are sorted by the dialogs, never by the list boxes: names compare
// without regard to case (byte by byte, ASCII letters folded), and equal
// names keep the order in which the engine sent them. The default sort is a
// stable O(n log n) sort with that comparison; the name sort can be swapped
// (for example for a benchmark's reference sort) through setNameSort.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "record/core/paged_list.h"

// One entry of a list: its name (inside the list buffer, cut at the entry's
// end when no NUL comes first) and its arrival position.
struct NameIndexEntry {
    const char* name;
    uint32_t length;
    uint32_t arrival;
};
using NameIndex = std::vector<NameIndexEntry>;

// The index over the stored entries of `list` in arrival order, names at
// `nameOffset` of each entry. Not sorted.
NameIndex buildNameIndex(const PagedList& list, uint32_t nameOffset);

// <0, 0, >0 as a's name sorts before, with, after b's, without regard to case.
int compareNames(const NameIndexEntry& a, const NameIndexEntry& b);

// A sort of the index by compareNames that keeps equal names in order.
using NameSort = void (*)(NameIndex& index);
void stableNameSort(NameIndex& index);
// The quadratic reference: for i = 1..n-1, for j = 0..n-i-1, swap j and j+1
// when compareNames > 0. Same result as stableNameSort.
void bubbleNameSort(NameIndex& index);
// The sort sortNameIndex uses; returns the previous one (nullptr restores
// stableNameSort).
NameSort setNameSort(NameSort sort);
void sortNameIndex(NameIndex& index);

// Build and sort in one step.
NameIndex sortedNameIndex(const PagedList& list, uint32_t nameOffset);

// Longest name a list shows whole when long names are cut.
constexpr size_t kListNameMax = 254;
// The list box text of a name. With cutLong (files and clients), a name of
// 255 characters or more becomes its first 251 followed by "....";
// otherwise the name is used whole (handles).
std::string listText(const NameIndexEntry& e, bool cutLong);
// The texts of the whole index, in index order.
std::vector<std::string> listTexts(const NameIndex& index, bool cutLong);

// The sorted index of `list` and its list texts in one step. False, with
// both left empty, when the memory for them cannot be had.
bool sortedListView(const PagedList& list, uint32_t nameOffset, bool cutLong, NameIndex& index,
                    std::vector<std::string>& texts);

// The ASCII case-insensitive equality the reselection uses.
bool equalNoCase(const std::string& a, const std::string& b);

// The item to select after a refill: the first whose text equals
// `remembered` without regard to case and, when `alsoMatches` is given,
// for which it returns true; 0 when none matches or nothing was remembered
// (empty text).
size_t reselectByText(const std::vector<std::string>& texts, const std::string& remembered,
                      const std::function<bool(size_t item)>& alsoMatches = nullptr);
