// Resource ids of the main program.
#pragma once

#define IDR_MAINFRAME           2
#define IDD_ACTIVE_REPORT       420
// Resource numbers need to be unique only within their type, so a bitmap may share a dialog's
// number.
#define IDB_ROTATE              57
#define IDB_COLUMN_SHIFT        90
#define IDD_SORT_PROGRESS       402
#define IDD_SAVE_PAGE_AS        203
#define IDD_SAVE_STYLE          204
#define IDC_SAVE_FOLDER         2301
#define IDC_SAVE_NAME           2302
#define IDC_SAVE_PAGE_CODE      2303
#define IDC_SAVE_SYSTEM_PAGE    2304
#define IDC_SORT_PERCENT        1141
#define IDC_SORT_PROGRESS       1261
#define IDC_REPORT_LIST         6683
#define IDC_REPORT_STATUS       6684
#define IDD_ACTIVE_REPORT_SET   421

// Not the framework's ID_APP_EXIT (0xE141), so CWinApp's stock exit handler does not answer it; it
// needs its own handler.
#define ID_APP_EXIT_CMD         1942
#define ID_SYMBOL_ENTRY         6479
