/*
 * Decodes the 32-byte usage record: three current, peak and maximum triples at offsets 0, 6 and
 * 12, a fourth pair at 18 and 20, and a 32-bit figure at 28.
 */
#include "sql/core/sql_res_usage.h"

#include "engine/core/wire.h"

SqlResUsage decodeSqlResUsage(const void* data, size_t size)
{
    const WireReader r(data, size);
    SqlResUsage u{};
    for (size_t i = 0; i < 3; ++i) {
        SqlResource& res = u.res[i];
        res.current = r.u16(6 * i);
        res.peak = r.u16(6 * i + 2);
        res.maximum = r.u16(6 * i + 4);
        res.hasMaximum = res.maximum != kSqlNoMaximum;
    }
    u.current4 = r.u16(18);
    u.peak4 = r.u16(20);
    u.figure28 = r.u32(28);
    return u;
}
