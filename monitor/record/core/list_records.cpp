/*
 * Turns the fixed-offset bytes of an open-file entry, a handle entry and a connection-details
 * record into plain structs, and maps their coded fields to string ids for the dialogs. The
 * decoders only read through WireReader, so they keep no state and may be called in any order.
 * Each table function returns 0 for a value it does not list, and the caller then shows the
 * unknown-value text.
 */
#include "record/core/list_records.h"

#include <cstdio>

FileEntry decodeFileEntry(const WireReader& e)
{
    FileEntry f;
    f.fileId = e.u32(4);
    f.value16 = e.u16(16);
    f.flag19 = static_cast<char>(e.u8(19));
    f.flag20 = static_cast<char>(e.u8(20));
    f.flag22 = static_cast<char>(e.u8(22));
    f.path = e.text(kFileEntryNameOffset);
    return f;
}

FileHandleEntry decodeFileHandleEntry(const WireReader& e)
{
    FileHandleEntry h;
    h.holder = readClientKey(e, 8);
    h.clientWord = e.u16(26);
    h.value32 = e.i32(32);
    h.code = e.i16(36);
    h.openMode = e.i8(38);
    h.lockType = static_cast<char>(e.u8(39));
    h.state = e.u8(40);
    h.holderName = e.text(kFileHandleEntryNameOffset);
    return h;
}

ClientInfo decodeClientInfo(const void* record, size_t size)
{
    // The reader is capped at the record size, so a longer buffer exposes only its first 334
    // bytes, while a shorter one is read as it is.
    const WireReader r(record, size < kClientInfoRecordSize ? size : kClientInfoRecordSize);
    ClientInfo c;
    c.twoState = r.u16(30);
    c.text = r.text(54);
    return c;
}

int openModeTextId(int8_t mode)
{
    switch (mode) {
    case 0: return 3052;
    case -1: return 3053;
    case -2: return 3055;
    case -3: return 3087;
    case -4: return 3054;
    case -8: return 3088;
    case -9: return 3089;
    case -10: return 3090;
    case -11: return 3091;
    case -12: return 3092;
    case -16: return 3093;
    case -17: return 3094;
    case -18: return 3095;
    case -19: return 3096;
    case -20: return 3097;
    default: return 0;
    }
}

int lockTypeTextId(char lock)
{
    switch (lock) {
    case 'S': case 's': return 3070;
    case 'M': case 'm': return 3071;
    // Only an upper-case N is listed, whereas S and M are taken in either case.
    case 'N': return 3072;
    default: return 0;
    }
}

int threeStateTextId(uint8_t state)
{
    // The ids are consecutive: state 0 gives 3310, state 2 gives 3312, and 3 or more gives 0.
    return state <= 2 ? 3310 + state : 0;
}

int codeTextId(int16_t code)
{
    switch (code) {
    case 0: return 3302;
    case 19: return 3301;
    case 1019: return 3300;
    default: return 0;
    }
}

int flagTextId(char flag)
{
    return flag == 'Y' ? 3008 : flag == 'N' ? 3009 : 0;
}

int twoStateTextId(uint16_t state)
{
    return state == 0 ? 3084 : state == 1 ? 3085 : 0;
}

std::string naOrSigned(int32_t value)
{
    if (value == -1) return "NA";
    char text[16];
    // The cast to long matches the %ld format; for example, -5 prints as "-5".
    std::snprintf(text, sizeof text, "%ld", static_cast<long>(value));
    return text;
}

std::string withoutRdbxPrefix(const std::string& name)
{
    // A name shorter than five characters compares unequal and comes back whole; "rdbx:db" becomes
    // "db".
    return name.compare(0, 5, "rdbx:") == 0 ? name.substr(5) : name;
}

std::string cutText(const std::string& text, size_t maxChars)
{
    return text.size() > maxChars ? text.substr(0, maxChars) : text;
}
