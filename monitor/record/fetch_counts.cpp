/*
 * Fetches the two usage records that every record-engine dialog sizes its lists from, on the
 * host's connection and engine selector of the moment, and turns a failing status into its message
 * before returning it.
 */
#include "record/fetch_counts.h"

#include "engine/core/statuses.h"
#include "engine/utils_binding.h"
#include "shell/monitor_host.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"

namespace {

uint16_t shown(MonitorHost& host, uint16_t status)
{
    // The component-missing status gets its own box instead of the generic report; zero passes
    // through without any message.
    if (status == status::kComponentMissing)
        showComponentMissing(host);
    else if (status != 0)
        host.reportStatus(status);
    return status;
}

} // namespace

uint16_t FetchCounts(MonitorHost& host, ResourceUsageRecord& usage, ExtraUsageRecord& extra)
{
    const uint16_t selector = host.engineState().recordEngineId;
    uint16_t status = DBUGetInfo(host.connection(), selector, kRequestResourceUsage, 0,
                                 nullptr, kResourceUsageRecordSize, usage.bytes);
    if (status != 0) return shown(host, status);
    status = DBUGetInfo(host.connection(), selector, kRequestExtraUsage, 0, nullptr,
                        kExtraUsageRecordSize, extra.bytes);
    return shown(host, status);
}

void showComponentMissing(MonitorHost& host)
{
    host.messagePaused(loadStringCopy(IDS_RECORD_ENGINE_MISSING));
}
