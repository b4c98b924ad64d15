// The 27 sub-windows of the symbol-detail pane, by id (1-27). So far each has the base's
// behaviour; the pane creates them by run-time class.
#pragma once

#include "BenchMarkWnd.h"
#include "QuickWatchWnd.h"
#include "TickChildWnd.h"
#include "TickBAChartWnd.h"
#include "TickChartWnd.h"
#include "TickDerivedWnd.h"
#include "TickBATableWnd.h"
#include "TickHtmlFn.h"
#include "TickKWnd.h"
#include "TickNewsWnd.h"
#include "TickPVHChartWnd.h"
#include "TickPVHTableWnd.h"
#include "TickOpenBAWnd.h"
#include "TickQuoteWnd.h"
#include "TickRSInfoWnd.h"
#include "TickTSWnd.h"

// 1: CTickChartWnd (TickChartWnd.h)
// 2: CTickQuoteWnd (TickQuoteWnd.h)
// 3: CTickTSWnd (TickTSWnd.h)
// 4: CTickPVHTableWnd (TickPVHTableWnd.h)
// 5: CTickPVHChartWnd (TickPVHChartWnd.h)
// 6: CTickRSInfoWnd (TickRSInfoWnd.h)
// 7: CTickBATableWnd (TickBATableWnd.h)
// 8: CTickKWnd (TickKWnd.h)
// 9: CTickNewsWnd (TickNewsWnd.h)
// 10: CTickInstWnd (TickHtmlFn.h)
// 11: CTickMarginWnd (TickHtmlFn.h)
// 12: CTickBAChartWnd (TickBAChartWnd.h)
// 13: CTickOpenBAWnd (TickOpenBAWnd.h)
// 14: CTickIncomeWnd (TickHtmlFn.h)
// 15: CTickMajorWnd (TickHtmlFn.h)
// 16: CTickReportWnd (TickHtmlFn.h)
// 17: CTickCalendarWnd (TickHtmlFn.h)
// 18: CTickDerivedWnd (TickDerivedWnd.h)
// 19: CTickCompareWnd (TickDerivedWnd.h)
// 20: CTickFundWnd (TickHtmlFn.h)
// 21: CTickPVHTableWnd1 (TickPVHTableWnd.h)
// 22: CTickBasicInfoWnd (TickHtmlFn.h)
// 23: CBenefitsWnd (TickHtmlFn.h)
// 24: CCapitalWnd (TickHtmlFn.h)
// 25: CStockPriceWnd (TickHtmlFn.h)
// 26: CBenchMarkWnd (BenchMarkWnd.h)
// 27: CQuickWatchWnd (QuickWatchWnd.h)

// The run-time class of a sub-window id (1-27); null for any other id.
CRuntimeClass* GetTickSubWndClass(int nId);
// The caption of a sub-window id (string 39050 + id; the Hong Kong container's, 28, its own);
// empty when the string is not there.
CString GetTickSubWndCaption(int nId);
