#pragma once
// The report views' tick panes, made by class name: "CReportTickWnd" follows the symbol chosen in
// the report, "CReportTickWndR" keeps the market index. Both take the report's symbol as 0x601.

// wParam: the symbol text; the pane's mode data takes it as its active symbol (before the
// pane's initial update).
#define WM_REPORTPANE_SETSYMBOL 0x5FA
