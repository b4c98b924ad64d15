/*
 * Holds what the report windows share: fonts, row heights, page and price texts, colour schemes,
 * key scrolling, band layout and buffered painting. The four fonts are kept in one static table,
 * so a change made through SetReportFonts applies to all users of the getters. CReportPainter
 * keeps the maintenance ratio between calls: it is calculated when data or quotes arrive and only
 * read when the credit summary is drawn.
 */
#include "ReportPainter.h"

#include <FontMgr.h>
#include <PageFrame.h>
#include <StockKeyCache.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <math.h>

#include <algorithm>

#include "AuthMatchReportRecordItemText.h"
#include "CaptionValueBlock.h"
#include "OvkReportCtrl.h"
#include "ReportData.h"
#include "ReportScheme.h"

namespace {

// A size of 0 and an empty face mean "not chosen yet" and are replaced on first use. nSize already
// includes nPlus.
struct ReportFont
{
    int nKind;
    int nPlus;
    int nSize;
    CString strFace;
};

// The four getters pick their entry by position, so the order must stay: text, digit, big text,
// big digit.
ReportFont g_fonts[4] = {
    {CFontMgr::KindText, 0, 0, ""},
    {CFontMgr::KindDigit, 0, 0, ""},
    {CFontMgr::KindText, 3, 0, ""},
    {CFontMgr::KindDigit, 3, 0, ""},
};

// Changes the stored setting only for a size other than 0 and a face that is not empty, so a call
// without either just fetches the font. The increase is added to the size passed in, not to the
// stored one: 12 gives 15 for a big font however often it is set. Returns NULL when the font
// manager has no font to give.
CFontEntry* ReportFontOf(ReportFont& font, int nSize, LPCTSTR pszFace)
{
    CFontMgr& mgr = GetFontMgr();
    if (nSize != 0)
        font.nSize = nSize + font.nPlus;
    if (pszFace != NULL && *pszFace != 0)
        font.strFace = pszFace;
    // On first use: the application's size and faces.
    if (font.nSize == 0)
        font.nSize = CFontMgr::GetDefaultSize() + font.nPlus;
    if (font.strFace.IsEmpty())
        font.strFace = font.nKind == CFontMgr::KindText ? mgr.GetTextFace() : mgr.GetDigitFace();
    CFontEntry* pEntry = NULL;
    return mgr.GetFont(font.nKind, font.strFace, font.nSize, &pEntry) ? pEntry : NULL;
}

// The height is that of the taller sample, one wide character in the text font and a "W" in the
// digit font. A missing font counts as 0, and without a window the result is 0.
int RowHeightOf(CWnd* pWnd, CFontEntry* pText, CFontEntry* pDigit)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return 0;
    CClientDC dc(pWnd);
    int cy = 0;
    if (pText != NULL && pText->GetFont() != NULL)
    {
        CFont* pOld = dc.SelectObject(pText->GetFont());
        CString strSample;
        // "國" in the program's code page.
        strSample = "\xB0\xEA";
        cy = dc.GetTextExtent(strSample).cy;
        dc.SelectObject(pOld);
    }
    if (pDigit != NULL && pDigit->GetFont() != NULL)
    {
        CFont* pOld = dc.SelectObject(pDigit->GetFont());
        cy = std::max(cy, (int)dc.GetTextExtent(CString("W")).cy);
        dc.SelectObject(pOld);
    }
    return cy;
}

} // namespace

int ReportKindFromCode(LPCTSTR pszCode)
{
    // The result is the position plus one: F022 is 1, F030 is 2, F031 is 3, F040 is 4 and Q010 is
    // 5. Inserting a code in the middle would renumber those after it. 0 stands for NULL or an
    // unknown code.
    static const char* const kCodes[] = {"F022", "F030", "F031", "F040", "Q010"};
    if (pszCode == NULL)
        return 0;
    for (int i = 0; i < 5; ++i)
        if (strcmp(pszCode, kCodes[i]) == 0)
            return i + 1;
    return 0;
}

CString FormatReportPrice(double dValue, const CStockKey* pStock)
{
    CString strText;
    if (pStock == NULL)
    {
        strText.Format("%.2f", dValue);
        return strText;
    }
    const int nDecimals = pStock->GetDecimalPt();
    // Rounded to the nearest price unit, so that exact prices keep their own text.
    const double dUnits = floor(dValue * pow(10.0, nDecimals) + 0.5);
    pStock->GetPriceString((INT32)dUnits, strText, 0);
    return strText;
}

int GetReportRowHeight(CWnd* pWnd)
{
    return RowHeightOf(pWnd, GetReportTextFont(), GetReportDigitFont());
}

int GetReportBigRowHeight(CWnd* pWnd)
{
    return RowHeightOf(pWnd, GetReportBigTextFont(), GetReportBigDigitFont());
}

CString GetReportPageText(CWnd* pWnd)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    // A page size of 0 has to be caught here, since it is the divisor below.
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL || !::GetScrollInfo(pWnd->GetSafeHwnd(), SB_VERT, &si) ||
        si.nPage == 0)
        return "1/1";
    const int nPage = (int)si.nPage;
    CString strText;
    // The position is rounded up to a full page. With nMax 99 and a page of 20, position 40 gives
    // "3/5" and position 41 already "4/5".
    strText.Format("%d%s%d", (si.nPos + nPage - 1) / nPage + 1, "/", si.nMax / nPage + 1);
    return strText;
}

CFontEntry* GetReportTextFont(int nSize, LPCTSTR pszFace)
{
    return ReportFontOf(g_fonts[0], nSize, pszFace);
}

CFontEntry* GetReportDigitFont(int nSize, LPCTSTR pszFace)
{
    return ReportFontOf(g_fonts[1], nSize, pszFace);
}

CFontEntry* GetReportBigTextFont(int nSize, LPCTSTR pszFace)
{
    return ReportFontOf(g_fonts[2], nSize, pszFace);
}

CFontEntry* GetReportBigDigitFont(int nSize, LPCTSTR pszFace)
{
    return ReportFontOf(g_fonts[3], nSize, pszFace);
}

// The getters are called for their side effect of storing the settings; the fonts they return are
// not needed. A size of 0 or an empty face leaves that part unchanged.
void SetReportFonts(LPCTSTR pszTextFace, LPCTSTR pszDigitFace, int nSize)
{
    GetReportTextFont(nSize, pszTextFace);
    GetReportDigitFont(nSize, pszDigitFace);
    GetReportBigTextFont(nSize, pszTextFace);
    GetReportBigDigitFont(nSize, pszDigitFace);
}

void ApplySchemeToItems(COvkReportCtrl* pCtrl, int nScheme)
{
    if (pCtrl == NULL)
        return;
    CXTPReportRecords* pRecords = pCtrl->GetRecords();
    for (int r = 0; r < pRecords->GetCount(); ++r)
    {
        CXTPReportRecord* pRecord = pRecords->GetAt(r);
        for (int i = 0; i < pRecord->GetItemCount(); ++i)
        {
            // The grid may hold other kinds of items; the cast yields NULL for those and they are
            // skipped.
            CAuthMatchReportRecordItemText* pItem = dynamic_cast<CAuthMatchReportRecordItemText*>(pRecord->GetItem(i));
            if (pItem != NULL)
                pItem->SetSchemeIndex(nScheme);
        }
    }
}

namespace {

// The scan stops at the field's size, because a field filled to its last character has no
// terminating zero.
CString ParamText(const char* pField, size_t nSize)
{
    size_t n = 0;
    while (n < nSize && pField[n] != 0)
        ++n;
    return CString(pField, (int)n);
}

CString AmountText(double d)
{
    CString str;
    str.Format("%.0f", d);
    return COrder::ConvertNumber(str, -1);
}

} // namespace

// Divides two sums over the credit records of kinds 5 and 6. Kind 5 adds its market value above
// and dFirst below; kind 6 adds dSecond + dFirst above and its market value below. For example,
// kind 5 worth 50000 with dFirst 30000, and kind 6 worth 20000 with 38000 in both fields together,
// give 88000 / 50000 = 1.76. The ratio is stored and also returned.
double CReportPainter::CalcMaintenanceRatio(COrderHelper* pHelper, CStockKeyCache* pCache)
{
    CCreditVector* pCredits = pHelper != NULL ? pHelper->ViewLayoutCredit() : NULL;
    if (pCredits == NULL || pCache == NULL)
        return m_dMaintenanceRatio;
    double dNumerator = 0, dDenominator = 0;
    for (const CCreditRecord& c : *pCredits)
    {
        if (c.strSymbol.IsEmpty() || (c.nKind != 5 && c.nKind != 6))
            continue;
        CStockKey* pStock = pCache->Get(c.strSymbol);
        if (pStock == NULL)
            continue;
        pStock->UpdateQuote();
        const INT32 nPrice = pStock->GetField(48);
        // A record without a price is left out of both sums; counting only its amounts would
        // distort the ratio.
        if (nPrice == OVSTOCK_NOVALUE)
            continue;
        // The price is a whole number of the smallest units: 5000 with 2 decimals is 50.00, times
        // a quantity of 1000 makes 50000.
        const double dValue = nPrice / pow(10.0, pStock->GetDecimalPt()) * c.nQuantity;
        if (c.nKind == 5)
        {
            dNumerator += dValue;
            dDenominator += c.dFirst;
        }
        else
        {
            dNumerator += c.dSecond + c.dFirst;
            dDenominator += dValue;
        }
    }
    // If no record contributes to the lower sum, or the division gives no finite number, the last
    // ratio stays in place.
    if (dDenominator != 0 && isfinite(dNumerator / dDenominator))
        m_dMaintenanceRatio = dNumerator / dDenominator;
    return m_dMaintenanceRatio;
}

// All eight texts are emptied first, so a position not filled below is blank. A negative status
// puts "--" in place of the figures and leaves the status text empty, while the account and the
// first pair of amounts are still shown.
void CReportPainter::GetCreditSummaryTexts(COrderHelper* pHelper, const PLXParamQueryTDF* pParam, CString (&values)[8]) const
{
    for (CString& s : values)
        s.Empty();
    if (pHelper == NULL)
        return;
    const CCreditSummary& c = pHelper->GetCreditSummary();
    if (pParam != NULL)
        values[0] = ParamText(pParam->szServerRecord, sizeof(pParam->szServerRecord)) + " - " +
                    ParamText(pParam->szAccount, sizeof(pParam->szAccount));
    values[1] = AmountText(c.dAmount[5]) + " (" + AmountText(c.dAmount[6]) + ")";
    if (c.nStatus < 0)
    {
        for (int i : {2, 3, 4, 6, 7})
            values[i] = "--";
        return;
    }
    values[2].Format("%.2f%s%.2f%s", c.dAmount[4], "% (", m_dMaintenanceRatio * 100, "%)");
    // dAmount[4] is printed as it is, but the stored ratio is a fraction and is multiplied by 100:
    // 1.76 appears as 176.00%. The percent signs are passed as arguments so that Format does not
    // read them as conversions.
    values[3] = AmountText(c.dAmount[0]);
    values[4] = AmountText(c.dAmount[1]);
    values[6] = AmountText(c.dAmount[2]);
    values[7] = AmountText(c.dAmount[3]);
    const UINT ids[] = {50172, 50173, 50174};
    CString strStatus;
    // Negative values have returned above, so the index is 0 to 2 here; anything higher gets the
    // common text.
    if (c.nStatus <= 2)
        strStatus.LoadString(ids[c.nStatus]);
    else
        strStatus.LoadString(50175);
    values[5] = strStatus;
}

void CReportPainter::DrawCreditSummary(CDC* pDC, CCaptionValueBlock* pTable, COrderHelper* pHelper, const CRect& rect,
                                       const PLXParamQueryTDF* pParam, COLORREF clrValue)
{
    if (pDC == NULL || pTable == NULL || pHelper == NULL || rect.IsRectEmpty())
        return;
    CString values[8];
    GetCreditSummaryTexts(pHelper, pParam, values);
    COLORREF colors[8];
    for (COLORREF& c : colors)
        c = clrValue;
    // The count of 8 matches the arrays passed to SetValues.
    pTable->SetCounts(3, 8, 1);
    if (!pTable->SetValues(values, colors))
        return;
    CFontEntry* pText = GetReportTextFont();
    if (pText == NULL)
        return;
    // Values in the text font too: the credit status is a word. Every value in the one colour,
    // no status flagged red.
    pTable->Draw(rect, pDC, pText->GetFont(), pText->GetFont(), 50020, -1);
}

// The scheme object is set first, because the strategy and the items are coloured from it. Without
// a page frame nothing changes. pData may be NULL, but pCtrl must be a valid grid.
void ApplyReportScheme(CWnd* pWnd, CReportScheme& scheme, CReportData* pData, COvkReportCtrl* pCtrl)
{
    IPageFrame* pFrame = GetPageFrameOf(pWnd);
    if (pFrame == NULL)
        return;
    scheme.Set(pFrame->GetReportScheme());
    if (pData != NULL)
        pData->ApplyColors(pCtrl, scheme);
    ApplySchemeToItems(pCtrl, scheme);
    pCtrl->RedrawControl();
    pWnd->Invalidate(FALSE);
}

// Turns keys into scroll messages, so the grid moves through its normal scroll handling.
// SendMessage returns after the grid has handled the message, so the new position is in place when
// this function ends. Left and right do nothing unless bHorizontal is set.
void ScrollReportGridByKey(CWnd* pGrid, UINT nChar, BOOL bHorizontal)
{
    switch (nChar)
    {
    case VK_PRIOR: pGrid->SendMessage(WM_VSCROLL, SB_PAGEUP, 0); break;
    case VK_NEXT: pGrid->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0); break;
    case VK_HOME: pGrid->SendMessage(WM_VSCROLL, SB_TOP, 0); break;
    case VK_END: pGrid->SendMessage(WM_VSCROLL, SB_BOTTOM, 0); break;
    case VK_UP: pGrid->SendMessage(WM_VSCROLL, SB_LINEUP, 0); break;
    case VK_DOWN: pGrid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0); break;
    case VK_LEFT:
        if (bHorizontal)
            pGrid->SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
        break;
    case VK_RIGHT:
        if (bHorizontal)
            pGrid->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
        break;
    default: break;
    }
}

// Cuts a band from rcLeft, which is passed by reference and shrinks to what remains, so the order
// of calls decides who gets the space. The margin lies inside the band: 29 pixels from the top
// with a margin of 4 give a band of 21, and the rest starts 29 lower. If the height does not leave
// a remainder, the band takes everything without a margin and rcLeft becomes an empty strip at the
// bottom.
CRect TakeReportBand(CRect& rcLeft, int nHeight, BOOL bBottom, int nMargin)
{
    CRect rc;
    if (nHeight < rcLeft.Height())
    {
        rc = bBottom ? CRect(rcLeft.left, rcLeft.bottom - nHeight, rcLeft.right, rcLeft.bottom)
                     : CRect(rcLeft.left, rcLeft.top, rcLeft.right, rcLeft.top + nHeight);
        rc.DeflateRect(0, nMargin);
        if (bBottom)
            rcLeft.bottom -= nHeight;
        else
            rcLeft.top += nHeight;
    }
    else
    {
        rc = rcLeft;
        rcLeft = CRect(rcLeft.left, rcLeft.bottom, rcLeft.right, rcLeft.bottom);
    }
    return rc;
}

// Draws into a bitmap and copies it to the window in one step, which avoids flicker. Nothing
// clears the bitmap beforehand, so the callback has to paint the whole client area.
void PaintReportBuffered(CWnd* pWnd, const std::function<void(CDC*)>& draw)
{
    // Belongs in the handling of WM_PAINT. Creating this object validates the update region, so
    // even the early return below does not cause endless paint messages.
    CPaintDC dc(pWnd);
    CRect rc;
    pWnd->GetClientRect(rc);
    CDC memDC;
    CBitmap bitmap;
    // The bitmap is made compatible with the window's context, since a new memory context is
    // monochrome. The minimum of 1 keeps the creation from failing for a window without width or
    // height.
    if (!memDC.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, std::max(1, rc.Width()), std::max(1, rc.Height())))
        return;
    CBitmap* pOld = memDC.SelectObject(&bitmap);
    draw(&memDC);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &memDC, 0, 0, SRCCOPY);
    // The bitmap is destroyed before memDC, as it was declared later, and a bitmap still selected
    // into a context cannot be deleted.
    memDC.SelectObject(pOld);
}
