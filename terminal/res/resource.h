// Resource ids of the main program.
#pragma once

#define IDR_MAINFRAME           2
#define IDD_ACTIVE_REPORT       420
#define IDD_SORT_PROGRESS       402
#define IDC_SORT_PERCENT        1141
#define IDC_SORT_PROGRESS       1261
#define IDC_REPORT_LIST         1001

#define ID_APP_EXIT_CMD         1942
#define ID_SYMBOL_ENTRY         6479
