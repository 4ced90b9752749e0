// The engine side of the record-engine lists shared by the active-files and
// active-users dialogs: the paged fetch of requests 11-14 and request 16 on
// the host's connection, with their cursor and messages, the texts of the
// value tables, and the filling of a list box.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "record/core/list_records.h"
#include "record/core/name_index.h"
#include "record/core/paged_list.h"

class MonitorHost;
class zDialogFrame;
class zListBoxUnsorted;

// Hourglass for its lifetime, the arrow afterwards.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// Runs the paged fetch of `request` (11, 12, 13 or 14) with the record engine
// selector of the moment on `connection`, n entries expected. Into `out` only
// on success: on failure `out` keeps what it held.
// Messages: the request's overflow message (2934-2937, the partial list is
// kept and 0 returned); 4083 the component-missing message; 4034 message
// 2900; 4088 for request 14 and 4069 for request 13 none; any other status
// reportStatus. Returns the status.
uint16_t FetchPagedList(MonitorHost& host, int32_t connection, uint16_t request, uint32_t n,
                        const PagedKeyBuilder& key, PagedList& out);

// Request 16 for the connection `key` into the dialog's statics: on 0 the
// text at 54 into `textStatic` and the two-state text of offset 30 into
// `twoStateStatic`; 4069 leaves both as they are, silently; 4083 the
// component-missing message; any other status reportStatus. Returns the status.
uint16_t FetchClientInfo(MonitorHost& host, int32_t connection, const ClientKey& key,
                         zDialogFrame& dlg, int twoStateStatic, int textStatic);

// The text of a value-table string id; "?" for 0 (a value the table lacks).
std::string valueText(int stringId);

// Empties `list` and adds `texts` in order, without drawing per item. With
// `shown` (the texts the list shows now) a list that would come out the same
// is left alone: no work, and its scroll position stays.
void fillListBox(zListBoxUnsorted& list, const std::vector<std::string>& texts,
                 const std::vector<std::string>* shown = nullptr);

// Sets an item's text only when it differs from what the item shows: a
// visible static repaints on every new text, and a refresh of an unchanged
// list should cost no drawing.
void setTextIfChanged(zDialogFrame& dlg, int id, const std::string& text);

// A format string of the resource library with one %s, applied to `text`.
std::string formatWithText(int formatId, const std::string& text);
