/*
 * Decides which order events get a pop-up, words its title and text, and finds its place on the
 * screen. For the text, the report flags are reduced to one event, which then picks the title, the
 * quantity line and the closing line. The functions keep no state: the caller passes in the order
 * and the rectangles of the pop-ups already open.
 */
#include "ReportAlert.h"

#include "AppGlobals.h"

BOOL IsReportAlertShown(DWORD dwFlags)
{
    if (dwFlags & ORDER_FLAG_RESERVED)
        return FALSE;
    // A failure overrides the quiet flag: 0x800 alone is hidden, 0x880 is shown.
    return !((dwFlags & ORDER_FLAG_QUIET) && !(dwFlags & ORDER_FLAG_FAILED));
}

UINT GetReportAlertTitleId(DWORD dwFlags)
{
    if (dwFlags & ORDER_FLAG_ORDER)
        return 37235;
    if (dwFlags & ORDER_FLAG_FILL)
        return 37236;
    return 37237;
}

namespace {

enum EEvent
{
    EV_Reserved,
    EV_Delete,
    EV_Change,
    EV_Fill,
    EV_Plain,
};

// The first match wins, so a report with both the delete and the fill flag is worded as a delete.
EEvent EventOf(DWORD dwFlags)
{
    if (dwFlags & ORDER_FLAG_RESERVED)
        return EV_Reserved;
    if (dwFlags & ORDER_FLAG_DELETE)
        return EV_Delete;
    if (dwFlags & ORDER_FLAG_CHANGE)
        return EV_Change;
    if (dwFlags & ORDER_FLAG_FILL)
        return EV_Fill;
    return EV_Plain;
}

CString Joined(LPCTSTR pszFormat, LPCTSTR a, LPCTSTR b)
{
    CString str;
    str.Format(pszFormat, a, b);
    return str;
}

} // namespace

CString BuildReportAlertText(const COrder& order)
{
    const DWORD dwFlags = order.dwReportFlags;
    const BOOL bFailed = (dwFlags & ORDER_FLAG_FAILED) != 0;
    const EEvent ev = EventOf(dwFlags);
    CString strResult = LoadAppString(bFailed ? 37168 : 37167);

    // line 1: account and title
    CString strTitle = order.strStatusText;
    // A status text that came with the order replaces the built title, result word included.
    if (strTitle.IsEmpty())
    {
        switch (ev)
        {
        case EV_Reserved: strTitle = LoadAppString(37254) + strResult; break;
        case EV_Delete: strTitle = LoadAppString(37250) + strResult; break;
        case EV_Change: strTitle = LoadAppString(37251) + strResult; break;
        case EV_Fill:
            // Cancelled volume no longer counts as open: of 10 with 3 cancelled, 7 filled gives
            // 37256 and 5 filled gives 37257.
            strTitle = LoadAppString(order.nFilledVolume == order.nVolume - order.nCancelledVolume ? 37256 : 37257);
            break;
        default: strTitle = LoadAppString(37255) + strResult; break;
        }
    }
    if (ev != EV_Reserved && !(ev == EV_Plain && bFailed))
        strTitle = Joined("%s %s", strTitle, order.strSymbolName);
    CString strLine1 = Joined("%s %s", order.strAccountText, strTitle);

    // line 2: side, market, symbol and quantities
    CString strSide = LoadAppString(order.cSide == 'B' ? 37143 : order.cSide == 'S' ? 37144 : 37142);
    if (order.nTimeInForce == 5)
        strSide = Joined("%s(%s)", strSide, LoadAppString(37230));
    CString strCode = order.GetCode();
    CString strSymbol = order.strSymbolName.IsEmpty() ? strCode : Joined("%s(%s)", order.strSymbolName, strCode);
    CString strQty;
    if (ev == EV_Reserved)
        strQty.Format(LoadAppString(37266), order.nVolume);
    else
    {
        CString strPrice, strUnit;
        if (ev == EV_Plain)
        {
            strPrice = COrder::ConvertNumber(order.strPrice, order.nPriceDecimals);
            strUnit = order.strPriceUnit;
        }
        // The format takes the same five arguments for each event that gets here; price and unit
        // are simply empty unless the event is plain.
        strQty.Format(LoadAppString(37265), order.nVolume, (LPCTSTR)strPrice, (LPCTSTR)strUnit,
                      order.nCancelledVolume, order.nFilledVolume);
    }
    CString strLine2;
    strLine2.Format("%s  %s  %s\n%s", (LPCTSTR)strSide, (LPCTSTR)order.strMarketName, (LPCTSTR)strSymbol,
                    (LPCTSTR)strQty);

    // line 3: what this event did
    CString strLine3;
    // Reserved and plain events match no branch, so their third line stays empty.
    if (ev == EV_Delete)
        strLine3 = LoadAppString(bFailed ? 37253 : 37252);
    else if (ev == EV_Change)
        strLine3.Format(LoadAppString(37268), order.nEventVolume, (LPCTSTR)strResult);
    else if (ev == EV_Fill)
        strLine3.Format(LoadAppString(37267), order.nEventVolume,
                        (LPCTSTR)COrder::ConvertNumber(order.strEventPrice, order.nPriceDecimals),
                        (LPCTSTR)order.strPriceUnit);

    CString strText;
    strText.Format("%s\n\n%s\n%s", (LPCTSTR)strLine1, (LPCTSTR)strLine2, (LPCTSTR)strLine3);
    return strText;
}

CRect PlaceReportAlert(CPoint ptStart, CSize size, const std::vector<CRect>& open, const CRect& rcScreen)
{
    auto rectAt = [&size](CPoint pt) { return CRect(pt.x - size.cx, pt.y - size.cy, pt.x, pt.y); };
    auto offScreen = [&](const CRect& rc) {
        // The right and bottom limits are the start corner, not the screen edges.
        return rc.top < rcScreen.top || rc.left < rcScreen.left || rc.right > ptStart.x || rc.bottom > ptStart.y;
    };
    CRect rc = rectAt(ptStart);
    for (const CRect& rcOpen : open)
    {
        if (offScreen(rc))
            break;
        CRect rcCommon;
        // Rectangles that only share an edge do not intersect, so pop-ups stack without a gap.
        // From (1000, 800) at 282 by 168 the first covers 632 to 800 and the next 464 to 632.
        if (!rcCommon.IntersectRect(&rc, &rcOpen))
            continue;
        rc = rectAt(CPoint(rcOpen.right, rcOpen.top));
        if (rc.top < rcScreen.top)
        {
            // The column is full, so the next starts at this pop-up's left edge and the starting
            // height. In the example, with the screen top at 0, the fifth pop-up would start at
            // -40 and moves to right edge 718, bottom 800.
            rc = rectAt(CPoint(rcOpen.left, ptStart.y));
            if (rc.top < rcScreen.top)
                break;
        }
    }
    // With no room left the new pop-up covers the starting place, even if another is open there.
    return offScreen(rc) ? rectAt(ptStart) : rc;
}
