// Shared body of the paged-list fuzz targets: an engine whose statuses and
// reply bytes come from the input drives the whole fetch of one request,
// then the dialog-side walks run over what was kept (index, sort, list
// texts, entry decoding). Nothing may read outside a reply or the list, and
// the fetch must end by itself.
//
// Input: uint16 n (the peak), then replies: a status byte (0: 0, 1: 4107,
// 2: 4086, 3: the request's quiet status or 4083), a uint16 length and that
// many bytes copied to the start of the reply buffer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "record/core/list_records.h"
#include "record/core/name_index.h"
#include "record/core/paged_list.h"

inline int fuzzPagedList(uint16_t request, const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const PagedListKind& kind = *pagedListKind(request);
    const uint32_t n = static_cast<uint32_t>(data[0] | (data[1] << 8));
    size_t at = 2;
    int calls = 0;
    PagedListCall engine = [&](const std::vector<uint8_t>& key, uint32_t cap,
                               uint8_t* out) -> uint16_t {
        if (++calls > 1000) __builtin_trap();  // the fetch must end by itself
        if (key.empty()) __builtin_trap();
        if (at + 3 > size) return 4083;
        const uint8_t pick = data[at];
        size_t len = static_cast<size_t>(data[at + 1] | (data[at + 2] << 8));
        at += 3;
        if (len > size - at) len = size - at;
        std::memcpy(out, data + at, len < cap ? len : cap);
        at += len;
        switch (pick % 4) {
        case 0: return 0;
        case 1: return 4107;
        case 2: return 4086;
        default: return kind.quietStatus ? kind.quietStatus : 4083;
        }
    };
    PagedFetchLimits limits;
    limits.maxBufferBytes = 1u << 20;
    PagedList list;
    const PagedFetchResult r = fetchPagedList(
        kind, n,
        [&](uint32_t position) {
            if (request == kRequestFileHandles) return fileHandlesKey(7, "C:\\F.DAT", position);
            if (request == kRequestClientHandles) return clientHandlesKey(ClientKey(), position);
            return listKey(position);
        },
        engine, list, limits);
    if (r.status != 0 && !list.empty()) __builtin_trap();  // nothing half-filled handed out
    if (list.stored() > list.capacity()) __builtin_trap();

    NameIndex index = buildNameIndex(list, kind.nameOffset);
    NameIndex reference = index;
    stableNameSort(index);
    if (index.size() <= 64) {
        bubbleNameSort(reference);
        for (size_t i = 0; i < index.size(); ++i)
            if (index[i].arrival != reference[i].arrival) __builtin_trap();
    }
    const bool cut = request == kRequestFileList || request == kRequestClientList;
    std::vector<std::string> texts = listTexts(index, cut);
    if (!texts.empty()) reselectByText(texts, texts.back());
    for (uint32_t i = 0; i < list.count(); ++i) {
        const WireReader e = list.entry(i);
        if (e.size() < kind.nameOffset) __builtin_trap();
        if (request == kRequestFileList) decodeFileEntry(e);
        if (request == kRequestFileHandles) {
            const FileHandleEntry h = decodeFileHandleEntry(e);
            withoutRdbxPrefix(h.holderName);
            openModeTextId(h.openMode);
            lockTypeTextId(h.lockType);
        }
    }
    return 0;
}
