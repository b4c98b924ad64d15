/*
 * Shows an account's orders and fills, fed by a message channel and not by an account query. The
 * page frame holds the display mode; BuildStrategy turns it into one of four strategies, and
 * SwitchDisplayMode steps to the next mode and asks for the messages again. Quote notices pass
 * through the cached stock to the strategy, which updates the grid. The account keys in m_msgParam
 * are shared by the subscription and the title. DrawFillsSummary is a free function because the
 * finance query window paints the same table.
 */
#include "ReportMatchWnd.h"

#include <AppMessages.h>
#include <FontMgr.h>
#include <PageFrame.h>
#include <QuoteDataMgr.h>
#include <QuoteNotice.h>
#include <ovStock.h>

#include "MatchQueryData.h"
#include "MatchSortData.h"
#include "MatchTradeMergerData.h"
#include "ReportViewBase.h"

IMPLEMENT_DYNAMIC(CReportMatchWnd, CReportQueryWndBase)

BEGIN_MESSAGE_MAP(CReportMatchWnd, CReportQueryWndBase)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnStockNotify)
END_MESSAGE_MAP()

CReportMatchWnd::CReportMatchWnd() : CReportQueryWndBase(GridId, 0, NoQuery)
{
}

// Reads the account into m_msgParam and, where asked, into the caller's strings. The output
// pointers may be NULL and stay untouched on failure. Texts that do not fit empty both fields, so
// that nothing is matched against an earlier account.
BOOL CReportMatchWnd::ReadAccountKeys(CString* pKey, CString* pAccount, BOOL bQuiet)
{
    if (GetParent() == NULL)
        return FALSE;
    CString strServer, strKey, strAccount, strPassword;
    if (!CReportViewBase::GetAccountInfo(this, strServer, strKey, strAccount, strPassword, 1))
        return FALSE;
    // Never cut down: a shortened account could be another one's.
    if (strKey.GetLength() > ChannelKeyMax || strAccount.GetLength() > AccountMax)
    {
        if (!bQuiet)
            ShowMessageId(this, 50090);
        memset(m_msgParam.szChannelKey, 0, sizeof(m_msgParam.szChannelKey));
        memset(m_msgParam.szAccount, 0, sizeof(m_msgParam.szAccount));
        return FALSE;
    }
    CopyField(m_msgParam.szChannelKey, strKey);
    CopyField(m_msgParam.szAccount, strAccount);
    if (pKey != NULL)
        *pKey = strKey;
    if (pAccount != NULL)
        *pAccount = strAccount;
    return TRUE;
}

BOOL CReportMatchWnd::SetSubscription(BOOL bOn)
{
    CString strKey, strAccount;
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    // The account is read again in both directions. A text that is too long is reported only when
    // switching on; switching off stays silent.
    return ReadAccountKeys(&strKey, &strAccount, !bOn) && pQuotes != NULL &&
           pQuotes->SetMsgSymbolSubscription(strKey, strAccount, bOn);
}

BOOL CReportMatchWnd::BuildStrategy()
{
    if (!HasGridAndFrame())
        return FALSE;
    m_grid.ResetContent();
    // The result is not needed here: the strategy depends on the display mode alone, and the call
    // serves to refresh the keys in m_msgParam. It is quiet, so rebuilding never opens a message
    // box.
    ReadAccountKeys(NULL, NULL, TRUE);
    CReportData* pData = NULL;
    switch (GetPageFrameOf(this)->GetFillsDisplayMode())
    {
    case 0: pData = new CMatchSortData(3); break;
    case 1: pData = new CMatchSortData(6); break;
    case 2: pData = new CMatchQueryData; break;
    case 3: pData = new CMatchTradeMergerData; break;
    // Leaves before SetStrategy, so an unknown mode keeps the present strategy, though the grid
    // has been emptied by then.
    default: return FALSE;
    }
    SetStrategy(pData);
    return TRUE;
}

BOOL CReportMatchWnd::SwitchDisplayMode()
{
    IPageFrame* pFrame = GetPageFrameOf(this);
    if (pFrame == NULL)
        return FALSE;
    // Steps through 0, 1, 2, 3 and back to 0, as (3 + 1) % 4 is 0. The new mode must be stored
    // before BuildStrategy, which reads it from the frame.
    pFrame->SetFillsDisplayMode((pFrame->GetFillsDisplayMode() + 1) % 4);
    if (!BuildStrategy())
        return FALSE;
    // The running message query belongs to the old strategy. Its handle is released and set to
    // zero before a new query starts, so that a released handle is not taken for a live one if the
    // start fails.
    KNMRelease(m_hMsgQuery);
    m_hMsgQuery = 0;
    return StartMsgQuery();
}

void CReportMatchWnd::TakeMsgStatus(IMSGData* pData)
{
    // Also without a header: no orders or fills, the reply's generation.
    const MsgQueryHeader* pHeader = reinterpret_cast<const MsgQueryHeader*>(pData->GetHeader());
    CMsgStatus status = {0, 0, 0};
    if (pHeader != NULL)
    {
        status.nOrders = pHeader->nStatus1;
        status.nFills = pHeader->nStatus2;
    }
    status.nGeneration = pData->GetStatus3();
    m_helper.SetMsgStatus(status, 0);
}

// Returns 1 only when the cached stock accepted the data and the strategy was told. A symbol must
// be both in the cache and in use by the strategy; any other notice ends with 0 and no redraw.
LRESULT CReportMatchWnd::OnStockNotify(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    const int nKind = notice.Kind();
    if (nKind < KNN_SUNRISE || nKind > KNN_SYMBOLTICKLISTCHANGE || !notice.HasSymbol() || m_pData == NULL)
        return 0;
    LPCTSTR pszSymbol = notice.Symbol();
    CStockKey* pStock = m_cache.FindByName(pszSymbol);
    if (pStock == NULL || !m_pData->UsesSymbol(&m_grid, &m_helper, &m_cache, pszSymbol))
        return 0;
    if (pStock->OnKNSDataNotify((WPARAM)nKind, (LPARAM)notice.Payload()) != 1)
        return 0;
    m_pData->OnQuoteNotify(&m_grid, &m_helper, &m_cache, pszSymbol, m_scheme);
    return 1;
}

BOOL CReportMatchWnd::FollowsLastPage()
{
    // Display modes 0 and 2 show the newest last; without a main frame the position is kept.
    IPageFrame* pFrame = GetPageFrameOf(this);
    const int nMode = pFrame != NULL ? pFrame->GetFillsDisplayMode() : -1;
    return nMode == 0 || nMode == 2;
}

void CReportMatchWnd::LayoutBands(CRect& r, int h, int b)
{
    // A summary band that does not fit takes all that is left and leaves the grid an empty
    // strip at its top.
    const int nSummary = b + 2 * (h + 1);
    // The band must be smaller than the space, not equal to it: with h = 20 and b = 8 it needs 50
    // pixels, and a height of exactly 50 goes to the other branch. There the band gets no margin.
    if (nSummary < r.Height())
    {
        m_rcSummary = TakeReportBand(r, nSummary, TRUE, b / 2);
    }
    else
    {
        m_rcSummary = r;
        r.bottom = r.top;
    }
}

void CReportMatchWnd::DrawBands(CDC* pDC)
{
    DrawFillsSummary(pDC, m_pData.get(), &m_summary, &m_helper, m_rcSummary, m_scheme);
}

// Draws from left to right, moving rc.left past each text: label, account keys, then the
// strategy's title. The page text is aligned to the right edge, and the title gets the space
// between. Each width is measured while the font that drew the text is still selected; measuring
// after a change of font would misplace what follows.
void CReportMatchWnd::DrawTitle(CDC* pDC)
{
    if (m_rcTitle.IsRectEmpty())
        return;
    CFontEntry* pText = GetReportBigTextFont();
    CFontEntry* pDigit = GetReportBigDigitFont();
    if (pText == NULL || pDigit == NULL || pText->GetFont() == NULL || pDigit->GetFont() == NULL)
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(m_scheme.GetColor(1));
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    CRect rc = m_rcTitle;
    CFont* pOld = pDC->SelectObject(pText->GetFont());
    CString strLabel;
    strLabel.LoadString(50000);
    // "：" in the program's code page.
    strLabel += "\xA1\x47";
    pDC->DrawText(strLabel, rc, nFormat | DT_LEFT);
    rc.left += pDC->GetTextExtent(strLabel).cx;

    const CString strKeys = FieldText(m_msgParam.szChannelKey) + " - " + FieldText(m_msgParam.szAccount);
    pDC->SelectObject(pDigit->GetFont());
    pDC->DrawText(strKeys, rc, nFormat | DT_LEFT);
    rc.left += pDC->GetTextExtent(strKeys).cx;

    // Measured and drawn before the title, because its width sets the title's right edge: with the
    // band ending at 500 and a page text of 40, the title stops at 460 and is shortened with an
    // ellipsis.
    const CString strPage = GetReportPageText(&m_grid);
    const int cxPage = pDC->GetTextExtent(strPage).cx;
    pDC->DrawText(strPage, m_rcTitle, nFormat | DT_RIGHT);

    if (m_pData != NULL)
    {
        pDC->SelectObject(pText->GetFont());
        CRect rcTitle(rc.left, rc.top, m_rcTitle.right - cxPage, rc.bottom);
        // Up to 8 spaces before the title, fewer when the band is narrow.
        const CString strPadded = PadBetween(pDC, CString(), m_pData->GetTitle(), rcTitle.Width());
        pDC->DrawText(strPadded, rcTitle, nFormat | DT_LEFT | DT_END_ELLIPSIS);
    }
    // Font, colour and background mode are put back, so the caller's further drawing on this
    // context is not affected.
    pDC->SelectObject(pOld);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

// Draws two rows of six values, three pairs of count and amount. Nothing is drawn if an argument
// is missing, the rectangle is empty or the helper cannot calculate the summary.
void DrawFillsSummary(CDC* pDC, CReportData* pData, CReportSummaryGrid* pTable, COrderHelper* pHelper, const CRect& rect,
                      int nScheme)
{
    if (pDC == NULL || pData == NULL || pTable == NULL || pHelper == NULL || rect.IsRectEmpty())
        return;
    pTable->SetLayout(3, 6, 2);
    CAuthMatchSummary summary;
    if (!pHelper->AuthMatchCalcSummary(summary))
        return;
    COLORREF colors[6];
    // The colour numbers run from 50011 to 50016, one for each of the six positions, so 50015 and
    // 50016 below belong to positions 4 and 5.
    for (int i = 0; i < 6; ++i)
        colors[i] = pData->GetSummaryColor(50011 + i, nScheme, TRUE);
    // Only the sign of the third pair in the first row can change a colour, the count and the
    // amount being tested separately. The test uses the numbers, before they become text.
    if (summary.nCount[4] < 0)
        colors[4] = pData->GetSummaryColor(50015, nScheme, FALSE);
    if (summary.dAmount[4] < 0)
        colors[5] = pData->GetSummaryColor(50016, nScheme, FALSE);
    CString first[6], second[6];
    // The first row takes the even indexes 0, 2 and 4 of the summary and the second row the odd
    // ones 1, 3 and 5, with each count next to its amount.
    first[0].Format("%d", summary.nCount[0]);
    first[1].Format("%.0f", summary.dAmount[0]);
    first[2].Format("%d", summary.nCount[2]);
    first[3].Format("%.0f", summary.dAmount[2]);
    first[4].Format("%d", summary.nCount[4]);
    first[5].Format("%.0f", summary.dAmount[4]);
    second[0].Format("%d", summary.nCount[1]);
    second[1].Format("%.0f", summary.dAmount[1]);
    second[2].Format("%d", summary.nCount[3]);
    second[3].Format("%.0f", summary.dAmount[3]);
    second[4].Format("%d", summary.nCount[5]);
    second[5].Format("%.0f", summary.dAmount[5]);
    for (int i = 0; i < 6; ++i)
    {
        first[i] = CReportData::DisplayNumber(first[i]);
        second[i] = CReportData::DisplayNumber(second[i]);
    }
    pTable->SetTexts(first, second, colors);
    CFontEntry* pText = GetReportTextFont();
    CFontEntry* pDigit = GetReportDigitFont();
    if (pText == NULL || pDigit == NULL)
        return;
    pTable->Draw(rect, pDC, pText->GetFont(), pDigit->GetFont(), 50011);
}
