// The order-report pop-ups' texts and placement: which order events are shown, their title and
// three lines, and where the next pop-up goes among those already open.
#pragma once

#include <afxwin.h>
#include <ovTrade.h>

#include <vector>

const int REPORT_ALERT_CX = 282;
const int REPORT_ALERT_CY = 168;

// FALSE for the events not shown: flag 0x2, or 0x800 without the failure flag 0x80.
BOOL IsReportAlertShown(DWORD dwFlags);
// The pop-up's title string: 37235 orders, 37236 fills, else 37237.
UINT GetReportAlertTitleId(DWORD dwFlags);
// The report text: three lines joined "%s\n\n%s\n%s".
CString BuildReportAlertText(const COrder& order);
// The rectangle of a new pop-up of the size whose bottom-right corner starts at ptStart, put
// above the open pop-ups it meets (in the order they were shown) or into the next column to the
// left; the starting corner when no place on the screen is found.
CRect PlaceReportAlert(CPoint ptStart, CSize size, const std::vector<CRect>& open, const CRect& rcScreen);
