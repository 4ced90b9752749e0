/*
 * Wraps the engine-free paged fetch with the record-engine call on a given connection, a busy
 * cursor and the message each status needs. It also holds the helpers the list dialogs share: the
 * client-info lookup, value-table texts, list-box filling and change-only text setting.
 */
#include "record/paged_fetch.h"

#include "engine/core/statuses.h"
#include "engine/utils_binding.h"
#include "record/fetch_counts.h"
#include "shell/core/text_format.h"
#include "shell/monitor_host.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"
#include "zapp/seams.h"
#include "zapp/zapp.h"

namespace {
constexpr int kArrow = 32512;
constexpr int kHourglass = 32514;
} // namespace

BusyCursor::BusyCursor() { zapp::setCursor(kHourglass); }
BusyCursor::~BusyCursor() { zapp::setCursor(kArrow); }

uint16_t FetchPagedList(MonitorHost& host, int32_t connection, uint16_t request, uint32_t n,
                        const PagedKeyBuilder& key, PagedList& out)
{
    const PagedListKind* kind = pagedListKind(request);
    if (!kind) return status::kOutOfMemory;
    const uint16_t selector = host.engineState().recordEngineId;
    // The pages go into a local list that is moved into `out` only on status zero.
    PagedList fresh;
    PagedFetchResult result;
    {
        BusyCursor busy;
        result = fetchPagedList(
            *kind, n, key,
            [&](const std::vector<uint8_t>& k, uint32_t size, uint8_t* reply) {
                // The selector and request stay fixed for every page; only the key, which carries
                // the position, and the reply size change between calls.
                return DBUGetInfo(connection, selector, request, static_cast<uint32_t>(k.size()),
                                  k.data(), size, reply);
            },
            fresh);
    }
    const uint16_t st = result.status;
    if (st == status::kOk) {
        out = std::move(fresh);
        if (result.overflow) host.messagePaused(loadStringCopy(kind->overflowMessage));
    } else if (st == status::kComponentMissing) {
        showComponentMissing(host);
    } else if (st == status::kOutOfMemory) {
        host.messagePaused(loadStringCopy(IDS_OUT_OF_MEMORY));
    } else if (st != kind->quietStatus) {
        host.reportStatus(st);
    }
    return st;
}

uint16_t FetchClientInfo(MonitorHost& host, int32_t connection, const ClientKey& key,
                         zDialogFrame& dlg, int twoStateStatic, int textStatic)
{
    BusyCursor busy;
    const std::vector<uint8_t> k = key.wire();
    uint8_t record[kClientInfoRecordSize] = {};
    const uint16_t st =
        DBUGetInfo(connection, host.engineState().recordEngineId, kRequestClientInfo,
                   static_cast<uint32_t>(k.size()), k.data(), kClientInfoRecordSize, record);
    if (st == status::kOk) {
        const ClientInfo info = decodeClientInfo(record, sizeof record);
        setTextIfChanged(dlg, textStatic, info.text);
        setTextIfChanged(dlg, twoStateStatic, valueText(twoStateTextId(info.twoState)));
    } else if (st == status::kComponentMissing) {
        showComponentMissing(host);
    } else if (st != status::kClientUnknown) {
        host.reportStatus(st);
    }
    return st;
}

std::string valueText(int stringId)
{
    return stringId ? loadStringCopy(stringId) : std::string(kUnknownValueText);
}

void fillListBox(zListBoxUnsorted& list, const std::vector<std::string>& texts,
                 const std::vector<std::string>* shown)
{
    // The count check catches a list box that was emptied or changed outside this function while
    // `shown` still matches.
    if (shown && *shown == texts && list.count() == static_cast<int>(texts.size())) return;
    size_t bytes = 0;
    // Each item's length plus one for its terminator gives the byte total reserved up front.
    for (const std::string& t : texts) bytes += t.size() + 1;
    list.setRedraw(false);
    list.clear();
    list.reserve(static_cast<int>(texts.size()), static_cast<int>(bytes));
    for (const std::string& t : texts) list.add(t);
    list.setRedraw(true);
}

void setTextIfChanged(zDialogFrame& dlg, int id, const std::string& text)
{
    if (dlg.itemText(id) != text) dlg.setItemText(id, text);
}

std::string formatWithText(int formatId, const std::string& text)
{
    return formatText(loadString(formatId), text.c_str());
}
