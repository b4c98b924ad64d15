// Messages and commands the main frame routes itself.
#pragma once

// The login service's notification (wParam: event kind, lParam: the 520-byte record), sent by
// the quote-data manager, as is the market-data notice (KN_NOTIFY_MESSAGE).
#define WM_OVK_LOGINNOTIFY 0x46E
// The trading login's notice (posted to the first frame), the auto-play tick, the refresh a
// pane hears for F5, and the command bars' question the frame answers with 0.
#define WM_OVK_TRADENOTICE 0x5B1
#define WM_OVK_AUTOPLAYTICK 0x60A
#define WM_OVK_REFRESHPANE 0x605
#define WM_OVK_BARSQUERY 0x2861

// Kinds of the login notification and the application-notify message types the frame handles.
#define LOGIN_NOTIFY_STATUS 0
#define LOGIN_NOTIFY_APP 3
#define LOGIN_STATUS_LOGGEDOUT 999

// Commands.
#define ID_FRAMEMGR_CMD_FIRST 1910
#define ID_FRAMEMGR_CMD_LAST 1941
#define ID_LAST_PAGES 6013
#define ID_QUICKPAGE_EDIT 6006
#define ID_PANE_CONTEXTMENU 6252
#define ID_REPORT_LINK_FIRST 6260
#define ID_REPORT_LINK_LAST 6264
#define ID_SYMBOLLIST_EDIT 6410
#define ID_TITLELIST_EDIT 6411
#define ID_LOGIN_CMD_FIRST 6412
#define ID_LOGIN_CMD_LAST 6417
// Shows the communication status dialog (the frame manager's 1920).
#define ID_COMM_STATUS 6415
#define ID_FRAMEMGR_COMM_STATUS 1920
#define ID_SYSTEM_PARAMS 6418
#define ID_HELP_CONTENTS 6435
#define ID_QUICKPAGE_LIST 6437
#define ID_VERSION_UPDATE 6438
#define ID_ESCAPE 6490
#define ID_SYSTEM_MENU_FIRST 7006
#define ID_SYSTEM_MENU_LAST 7007
#define ID_VIEW_STATUSBAR 59393
#define ID_RECENT_FILE_FIRST 57616
#define ID_RECENT_FILE_LAST 57631
#define ID_CLOSE_PREVIEW 0xE300

