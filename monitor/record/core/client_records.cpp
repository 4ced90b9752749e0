/*
 * Decodes client and handle entries from fixed byte offsets within one paged-list entry, and picks
 * the client to select again after the list is refilled.
 */
#include "record/core/client_records.h"

#include "record/core/name_index.h"

ClientEntry decodeClientEntry(const WireReader& e)
{
    ClientEntry c;
    c.key.id = readClientId(e, 4);
    c.key.connection = e.u32(20);
    c.value28 = e.u32(28);
    c.value32 = e.u32(32);
    c.value36 = e.u32(36);
    c.value40 = e.u32(40);
    c.value44 = e.u32(44);
    c.value48 = e.u32(48);
    c.value52 = e.i32(52);
    c.value60 = e.i32(60);
    c.code64 = e.i16(64);
    c.name = e.text(kClientEntryNameOffset);
    return c;
}

ClientHandleEntry decodeClientHandleEntry(const WireReader& e)
{
    ClientHandleEntry h;
    h.code = e.i16(8);
    h.openMode = e.i8(10);
    h.lockType = static_cast<char>(e.u8(11));
    h.state = e.u8(12);
    h.path = e.text(kClientHandleEntryNameOffset);
    return h;
}

size_t reselectClient(const std::vector<std::string>& texts,
                      const std::function<ClientEntry(size_t item)>& entryOf,
                      const std::string& rememberedText, const ClientKey& remembered)
{
    return reselectByText(texts, rememberedText, [&](size_t item) {
        const ClientEntry e = entryOf(item);
        // Both the connection number and the ClientId must match. An item with the same text but
        // another key is passed over, and the search goes on to later items.
        return e.key.connection == remembered.connection && e.key.id == remembered.id;
    });
}
