/*
 * Maps a sub-window id to its runtime class and its caption. Ids count from 1, and the two
 * functions cover different ranges: 28 has a caption but no class.
 */
#include "TickSubWnds.h"

namespace {
const UINT kHKContainerCaption = 39086;
}

CRuntimeClass* GetTickSubWndClass(int nId)
{
    // Order is the id mapping: id 1 gives CTickChartWnd and id 27 CQuickWatchWnd, so an entry
    // inserted midway shifts the later ids away from their captions.
    static CRuntimeClass* const s_classes[] = {
        RUNTIME_CLASS(CTickChartWnd),
        RUNTIME_CLASS(CTickQuoteWnd),
        RUNTIME_CLASS(CTickTSWnd),
        RUNTIME_CLASS(CTickPVHTableWnd),
        RUNTIME_CLASS(CTickPVHChartWnd),
        RUNTIME_CLASS(CTickRSInfoWnd),
        RUNTIME_CLASS(CTickBATableWnd),
        RUNTIME_CLASS(CTickKWnd),
        RUNTIME_CLASS(CTickNewsWnd),
        RUNTIME_CLASS(CTickInstWnd),
        RUNTIME_CLASS(CTickMarginWnd),
        RUNTIME_CLASS(CTickBAChartWnd),
        RUNTIME_CLASS(CTickOpenBAWnd),
        RUNTIME_CLASS(CTickIncomeWnd),
        RUNTIME_CLASS(CTickMajorWnd),
        RUNTIME_CLASS(CTickReportWnd),
        RUNTIME_CLASS(CTickCalendarWnd),
        RUNTIME_CLASS(CTickDerivedWnd),
        RUNTIME_CLASS(CTickCompareWnd),
        RUNTIME_CLASS(CTickFundWnd),
        RUNTIME_CLASS(CTickPVHTableWnd1),
        RUNTIME_CLASS(CTickBasicInfoWnd),
        RUNTIME_CLASS(CBenefitsWnd),
        RUNTIME_CLASS(CCapitalWnd),
        RUNTIME_CLASS(CStockPriceWnd),
        RUNTIME_CLASS(CBenchMarkWnd),
        RUNTIME_CLASS(CQuickWatchWnd),
    };
    return nId >= 1 && nId <= (int)(sizeof(s_classes) / sizeof(s_classes[0])) ? s_classes[nId - 1] : NULL;
}

CString GetTickSubWndCaption(int nId)
{
    CString strCaption;
    if (nId >= 1 && nId <= 27)
        strCaption.LoadString(39050 + nId);
    else if (nId == 28)
        strCaption.LoadString(kHKContainerCaption);
    return strCaption;
}
