// Engine detection. The communications component decides the record side's
// extended statistics, the record engine the selectors and commands
// 2501-2504, the SQL engine sqlEngineId and commands 2507-2509, and the
// engine-kind check the connection manager (2525).
#include "engine/engine_probe.h"

#include <memory>
#include <string>

#include "engine/core/statuses.h"
#include "engine/request_services.h"
#include "shell/app_main_msg.h"
#include "shell/shell_services.h"
#include "vigilkit_ids.h"

namespace {


// How one check ended; Silent is a missing component, which report passes over without a box, just
// as it does Success.
enum class Outcome { Success, Silent, Refused, Failed };

struct ProbeResult {
    Outcome outcome = Outcome::Silent;
    uint16_t status = 0;
};

// Maps a checkComponentVersion result to an outcome: 0 succeeds, 4 (component missing) is silent,
// 3 (refused, or version too low) is refused, and anything else, such as 1 or 2, failed.
ProbeResult outcomeOf(int result, uint16_t status)
{
    switch (result) {
    case 0: return {Outcome::Success, status};
    case 4: return {Outcome::Silent, status};
    case 3: return {Outcome::Refused, status};
    default: return {Outcome::Failed, status};
    }
}

// Either sign counts as absent: result 4 comes from status 4083, while 4080 arrives as result 2,
// so testing the status too lets 4080 trigger the fallback.
bool absent(int result, uint16_t status) { return result == 4 || status == status::kComponentAbsent; }

VersionRecord requirement(uint32_t kind, uint32_t major, uint32_t minor)
{
    VersionRecord r;
    r.kind = kind;
    r.major = major;
    r.minor = minor;
    return r;
}

bool atLeast(const VersionRecord& v, uint32_t major, uint32_t minor, uint32_t build)
{
    if (v.major != major) return v.major > major;
    if (v.minor != minor) return v.minor > minor;
    return v.build >= build;
}

// One box through the invisible message frame; `owner` may be null.
void report(void* owner, int refusedId, int failedId, const ProbeResult& r)
{
    std::string text;
    if (r.outcome == Outcome::Refused) {
        text = loadStringCopy(refusedId);
    } else if (r.outcome == Outcome::Failed) {
        text = loadStringCopy(failedId) + statusText(r.status);
    } else {
        return;
    }
    const std::string caption = loadStringCopy(IDS_MESSAGE_CAPTION);
    std::unique_ptr<zWindow> parent;
    // The raw owner handle is wrapped only for this one call; the wrapper goes when parent leaves
    // scope.
    if (owner) parent.reset(new zWindow(static_cast<HWND>(owner)));
    appMainMsg::show(parent.get(), text, caption, MB_OK | MB_ICONINFORMATION);
}

// Checks `primary`, and `fallback` when the first is not there; the second
// check then decides. Sets *usedFallback accordingly.
ProbeResult probeWithFallback(int32_t handle, uint16_t primary, uint16_t fallback,
                              bool allowFallback, const VersionRecord& need,
                              VersionRecord* record, bool* usedFallback)
{
    uint16_t status = 0;
    int result = checkComponentVersion(handle, primary, 0, &status, &need, record);
    *usedFallback = false;
    if (allowFallback && absent(result, status)) {
        *usedFallback = true;
        result = checkComponentVersion(handle, fallback, 0, &status, &need, record);
        return outcomeOf(result, status);
    }
    return outcomeOf(result, status);
}

void enableCommands(ProbeHost& host, const int* ids, int count, bool on)
{
    for (int i = 0; i < count; ++i) host.enableCommand(ids[i], on);
}

void probeSqlEngine(int32_t handle, EngineState& state, ProbeHost& host)
{
    // The SQL communications component only decides the SQL-side extended
    // statistics; its absence is no failure.
    state.extendedCommStatsSql = false;
    VersionRecord comm;
    uint16_t status = 0;
    const VersionRecord need = requirement(1, 4, 0);
    // Component 4 is checked against a 4.0 requirement; extended SQL statistics need 4.0 build 200
    // or later.
    int result = checkComponentVersion(handle, 4, 0, &status, &need, &comm);
    if (result == 0) {
        state.extendedCommStatsSql = atLeast(comm, 4, 0, 200);
    } else if (!absent(result, status)) {
        report(nullptr, IDS_SQL_COMM_VERSION_REFUSED, IDS_SQL_COMM_PROBE_FAILED,
               outcomeOf(result, status));
    }

    VersionRecord engine;
    bool fellBack = false;
    // The same 4.0 requirement is reused here; component 6 is tried first, and 3 only when 6 is
    // absent.
    ProbeResult sql = probeWithFallback(handle, 6, 3, true, need, &engine, &fellBack);
    state.sqlEngineId = fellBack ? 3 : 6;
    state.sqlEngineAvailable = sql.outcome == Outcome::Success;
    // Anything but Success disables the SQL commands; a Silent outcome (both components missing)
    // does so without a box.
    if (!state.sqlEngineAvailable) report(nullptr, IDS_SQL_VERSION_REFUSED, IDS_SQL_PROBE_FAILED, sql);
    static const int sqlCommands[] = {IDM_SQL_SESSIONS, IDM_SQL_RESOURCE_USAGE, IDM_SQL_COMM_STATS};
    enableCommands(host, sqlCommands, 3, state.sqlEngineAvailable);
}

} // namespace

void runEngineProbe(int32_t handle, EngineState& state, ProbeHost& host)
{
    // Each probe starts from these defaults; the steps below only lower the statistics flag or set
    // versionRefused.
    state.extendedCommStatsRecord = true;
    state.versionRefused = false;
    state.commVersionMajor = 0;
    state.commVersionMinor = 0;

    // Communications component: 10, else 2 when 10 is not there.
    VersionRecord comm;
    const VersionRecord commNeed = requirement(2, 6, 30);
    state.commEngineId = 10;
    uint16_t status = 0;
    // When 10 is present its outcome is not reported here and commFailed stays false whatever that
    // outcome was; only the check of 2 can set commFailed.
    int result = checkComponentVersion(handle, 10, 0, &status, &commNeed, &comm);
    bool commFailed = false;
    if (absent(result, status)) {
        state.commEngineId = 2;
        result = checkComponentVersion(handle, 2, 0, &status, &commNeed, &comm);
        ProbeResult second = outcomeOf(result, status);
        commFailed = second.outcome != Outcome::Success;
        if (second.outcome == Outcome::Refused) state.versionRefused = true;
        // Only the check of 2 is reported, with the host's message owner as parent.
        report(host.probeMessageOwner(), IDS_COMM_VERSION_REFUSED, IDS_COMM_PROBE_FAILED, second);
    }
    if (!commFailed) {
        state.commVersionMajor = static_cast<uint16_t>(comm.major);
        state.commVersionMinor = static_cast<uint16_t>(comm.minor);
        // Below 7.0.200 the record side loses its extended statistics; 7.0.199, for example, turns
        // the flag off.
        if (!atLeast(comm, 7, 0, 200)) state.extendedCommStatsRecord = false;
    }

    // Record engine: 5, else 1 when 5 is not there and the communications
    // probe did not fail.
    state.recordEngineAvailable = true;
    state.recordEngineId = 5;
    state.commEngineId = 10;
    VersionRecord record;
    const VersionRecord recordNeed = requirement(2, 7, 0);
    result = checkComponentVersion(handle, 5, 0, &status, &recordNeed, &record);
    // Falling back to 1 also switches commEngineId to 2; when the communications check failed, an
    // absent 5 is not retried and ends Silent.
    if (absent(result, status) && !commFailed) {
        state.recordEngineId = 1;
        state.commEngineId = 2;
        result = checkComponentVersion(handle, 1, 0, &status, &recordNeed, &record);
    }
    ProbeResult rec = outcomeOf(result, status);
    if (rec.outcome == Outcome::Refused) state.versionRefused = true;
    // Called for every outcome; it shows a box only on Refused or Failed.
    report(nullptr, IDS_RECORD_VERSION_REFUSED, IDS_RECORD_PROBE_FAILED, rec);
    static const int recordCommands[] = {IDM_ACTIVE_FILES, IDM_ACTIVE_USERS, IDM_RESOURCE_USAGE,
                                         IDM_COMM_STATS};
    if (rec.outcome == Outcome::Success) {
        // The version comes again from the communications record as its
        // probe left it.
        state.commVersionMajor = static_cast<uint16_t>(comm.major);
        state.commVersionMinor = static_cast<uint16_t>(comm.minor);
    } else {
        state.recordEngineAvailable = false;
    }
    enableCommands(host, recordCommands, 4, rec.outcome == Outcome::Success);

    // The SQL checks run last, whatever the record engine's outcome.
    probeSqlEngine(handle, state, host);
}

void runEngineKindCheck(int32_t handle, EngineState& state, ProbeHost& host)
{
    // 1 stays the kind when neither record component answers.
    state.engineKind = 1;
    uint16_t kind = 0;
    if (queryEngineKind(handle, &kind) == 0) state.engineKind = kind;

    uint8_t word[2] = {0, 0};
    // The two-byte buffer is both request and reply; the connection manager counts as available
    // only when the call succeeds and both bytes come back zero, so {0,1} disables its command.
    const uint16_t status = query5302(handle, state.engineKind, word, sizeof word);
    state.connMgrAvailable = status == 0 && word[0] == 0 && word[1] == 0;
    host.enableCommand(IDM_SQL_CONN_MGR, state.connMgrAvailable);
}
