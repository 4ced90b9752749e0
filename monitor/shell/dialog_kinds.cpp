// The eight monitor dialog kinds, one row each: a new dialog is its file
// pair plus its row here. Rows in Window-menu order.
#include "record/active_users_dlg.h"
#include "record/comm_stats_dlg.h"
#include "record/files_dlg.h"
#include "record/res_usage_dlg.h"
#include "shell/monitor_dialog.h"
#include "sql/sql_conn_mgr_dlg.h"
#include "sql/sql_res_usage_dlg.h"
#include "sql/sql_session_dlg.h"
#include "vigilkit_ids.h"

// Each row holds the kind, the command that opens it, its dialog template, its title string (also
// used as its Window-menu entry text), its Window-menu item, a numeric field, the registry value
// of its auto-refresh flag, its refresh, help and auto-refresh control ids, and the function that
// creates it, which TMainWindow calls with the kind. The two comm-stats rows share one template,
// the same control ids and the class TCommStatsDlg through makeMonitorDialogOfKind.
// kMonitorKindCount sizes the array, so an extra row without raising it fails to compile.
const MonitorKindInfo kMonitorKinds[kMonitorKindCount] = {
    {MonitorKind::ActiveFiles, IDM_ACTIVE_FILES, IDD_ACTIVE_FILES, IDS_TITLE_ACTIVE_FILES,
     IDM_WINDOW_ACTIVE_FILES, 181014, IDS_REG_FILES_AUTO,
     {IDC_AF_REFRESH, IDC_AF_HELP, IDC_AF_AUTO_REFRESH},
     makeMonitorDialog<TVelFilesDlg>},

    {MonitorKind::ActiveUsers, IDM_ACTIVE_USERS, IDD_ACTIVE_USERS, IDS_TITLE_ACTIVE_USERS,
     IDM_WINDOW_ACTIVE_USERS, 181015, IDS_REG_USERS_AUTO,
     {IDC_AU_REFRESH, IDC_AU_HELP, IDC_AU_AUTO_REFRESH},
     makeMonitorDialog<TVelUsersDlg>},

    {MonitorKind::ResourceUsage, IDM_RESOURCE_USAGE, IDD_RESUSAGE, IDS_TITLE_RESOURCE_USAGE,
     IDM_WINDOW_RESOURCE_USAGE, 181012, IDS_REG_RESUSAGE_AUTO,
     {IDC_RU_REFRESH, IDC_RU_HELP, IDC_RU_AUTO_REFRESH},
     makeMonitorDialog<TVelResUsageDlg>},

    {MonitorKind::CommStatsRecord, IDM_COMM_STATS, IDD_COMMSTATS, IDS_TITLE_COMM_STATS,
     IDM_WINDOW_COMM_STATS, 181013, IDS_REG_COMMSTATS_AUTO,
     {IDC_CS_REFRESH, IDC_CS_HELP, IDC_CS_AUTO_REFRESH},
     makeMonitorDialogOfKind<TCommStatsDlg>},

    {MonitorKind::SqlSessions, IDM_SQL_SESSIONS, IDD_SQL_SESSIONS, IDS_TITLE_SQL_SESSIONS,
     IDM_WINDOW_SQL_SESSIONS, 181018, IDS_REG_SQL_SESSIONS_AUTO,
     {IDC_SS_REFRESH, IDC_SS_HELP, IDC_SS_AUTO_REFRESH},
     makeMonitorDialog<TSQLSessionDlg>},

    {MonitorKind::SqlResUsage, IDM_SQL_RESOURCE_USAGE, IDD_SQL_RESUSAGE,
     IDS_TITLE_SQL_RESOURCE_USAGE, IDM_WINDOW_SQL_RESOURCE_USAGE, 181016,
     IDS_REG_SQL_RESUSAGE_AUTO,
     {IDC_SRU_REFRESH, IDC_SRU_HELP, IDC_SRU_AUTO_REFRESH},
     makeMonitorDialog<TSQLResUsageDlg>},

    {MonitorKind::CommStatsSql, IDM_SQL_COMM_STATS, IDD_COMMSTATS, IDS_TITLE_SQL_COMM_STATS,
     IDM_WINDOW_SQL_COMM_STATS, 181017, IDS_REG_SQL_COMMSTATS_AUTO,
     {IDC_CS_REFRESH, IDC_CS_HELP, IDC_CS_AUTO_REFRESH},
     makeMonitorDialogOfKind<TCommStatsDlg>},

    {MonitorKind::SqlConnMgr, IDM_SQL_CONN_MGR, IDD_SQL_CONNMGR, IDS_TITLE_SQL_CONN_MGR,
     IDM_WINDOW_SQL_CONN_MGR, 181024, IDS_REG_CONNMGR_AUTO,
     {IDC_CM_REFRESH, IDC_CM_HELP, IDC_CM_AUTO_REFRESH},
     makeMonitorDialog<TSQLConnMgrDlg>},
};
