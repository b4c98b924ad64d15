/*
 * Shows the figures of one account from a Q010 query in two painted bands, with the grid rows
 * supplied by a strategy. Two message channels are followed for the same account: one is kept in
 * m_msgParam, the other in m_account, where a change restarts the account query. ReadAccountTexts
 * fills both, so it runs before anything is subscribed or asked for. The reply ends in the
 * helper's summary, and both bands read their texts from there at each paint.
 */
#include "ReportMatchFutOptWnd.h"

#include <AppMessages.h>
#include <FontMgr.h>
#include <QuoteDataMgr.h>
#include <QuoteNotice.h>
#include <ovStock.h>

#include "MatchFutOptQueryData.h"
#include "ReportMatchWnd.h"
#include "ReportViewBase.h"

IMPLEMENT_DYNAMIC(CReportMatchFutOptWnd, CReportQueryWndBase)

BEGIN_MESSAGE_MAP(CReportMatchFutOptWnd, CReportQueryWndBase)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnStockNotify)
    ON_MESSAGE(WM_REPORT_PLX_REPLY, OnQueryReply)
END_MESSAGE_MAP()

namespace {

// Rounds to whole units before the display formatting, so 1234.6 is passed on as "1235".
CString Amount(double d)
{
    CString str;
    str.Format("%.0f", d);
    return CReportData::DisplayNumber(str);
}

// The value is already a percentage and is not scaled: 85.5 is passed on as "85.50" and gets its
// sign afterwards.
CString Ratio(double d)
{
    CString str;
    str.Format("%.2f", d);
    return CReportData::DisplayNumber(str) + "%";
}

} // namespace

CReportMatchFutOptWnd::CReportMatchFutOptWnd() : CReportQueryWndBase(GridId, 1, AsyncQuery), m_rcAccount(0, 0, 0, 0)
{
    // Zeroed so that channel key and account read as empty texts until ReadAccountTexts has filled
    // them.
    memset(&m_account, 0, sizeof(m_account));
}

// Succeeds only when the account and both channel keys are present and fit their fields. On
// failure the account in m_param and both channel keys are emptied, so that no later match can use
// an earlier account's channels.
BOOL CReportMatchFutOptWnd::ReadAccountTexts(BOOL bQuiet)
{
    CString strServer, strRecord, strAccount, strPassword, strFills, strNotify, strText;
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    // The order of the tests matters: the parent and the quote manager are checked before the
    // calls that need them, and the emptiness tests come after the calls that fill the texts.
    BOOL bRead = GetParent() != NULL && pQuotes != NULL &&
                 CReportViewBase::GetAccountInfo(this, strServer, strRecord, strAccount, strPassword, 0) &&
                 pQuotes->GetOrderServerInfo(strFills, strText, 2, TRUE) &&
                 pQuotes->GetOrderServerInfo(strNotify, strText, 3, TRUE) && !strAccount.IsEmpty() &&
                 !strFills.IsEmpty() && !strNotify.IsEmpty();
    // Never cut down: a shortened account could be another one's.
    const BOOL bTooLong = bRead && (strServer.GetLength() > ParamTextMax || strRecord.GetLength() > ParamTextMax ||
                                    strAccount.GetLength() > ParamTextMax || strFills.GetLength() > ChannelKeyMax ||
                                    strNotify.GetLength() > ChannelKeyMax);
    if (!bRead || bTooLong)
    {
        // Only a text that is too long is reported to the user. An account or key that could not
        // be read just returns FALSE.
        if (bTooLong && !bQuiet)
            ShowMessageId(this, 50176);
        memset(m_param.szAccount, 0, sizeof(m_param.szAccount));
        memset(m_msgParam.szChannelKey, 0, sizeof(m_msgParam.szChannelKey));
        memset(m_account.szChannelKey, 0, sizeof(m_account.szChannelKey));
        return FALSE;
    }
    CopyAccountTexts(strServer, strRecord, strAccount, strFills);
    CopyField(m_account.szChannelKey, strNotify);
    CopyField(m_account.szAccount, strAccount);
    return TRUE;
}

BOOL CReportMatchFutOptWnd::SubscribeChannels()
{
    // The old channels go first, as the account may have changed since they were subscribed.
    ReleaseChannels();
    if (GetQuoteDataMgr() == NULL || !ReadAccountTexts(TRUE))
        return FALSE;
    const CString strAccount = FieldText(m_msgParam.szAccount);
    // Both channels use the same account text. The second is not tried when the first fails, and
    // the result is TRUE only with both subscribed.
    return SubscribeChannel(FieldText(m_msgParam.szChannelKey), strAccount) &&
           SubscribeChannel(FieldText(m_account.szChannelKey), strAccount);
}

BOOL CReportMatchFutOptWnd::BuildStrategy()
{
    if (!HasGridAndFrame())
        return FALSE;
    m_grid.ResetContent();
    // TakeQueryResult pairs these codes with the blocks of the reply by position, so the list has
    // to agree with the text copied to szCodes below.
    m_codes.assign({"Q010"});
    if (!ReadAccountTexts(FALSE))
        return FALSE;
    CopyField(m_param.szCodes, "Q010");
    SetStrategy(new CMatchFutOptQueryData);
    return RestartAccountQuery();
}

void CReportMatchFutOptWnd::CleanHelper()
{
    m_helper.CleanMsgDataFutOpt();
    m_helper.CleanHeaderFutOpt();
    m_helper.CleanMsgStatus(1);
}

void CReportMatchFutOptWnd::CleanMsgData()
{
    m_helper.CleanMsgDataFutOpt();
}

// May be called before the window is created, hence the test of the handle.
void CReportMatchFutOptWnd::InvalidateBands()
{
    CReportQueryWndBase::InvalidateBands();
    if (GetSafeHwnd() != NULL)
        InvalidateRect(m_rcAccount, FALSE);
}

void CReportMatchFutOptWnd::InvalidateMsgBands()
{
    InvalidateRect(m_rcTitle, FALSE);
}

// Handles messages that concern the second channel, the one in m_account. Kinds 1 and 4 are
// accepted without any work; kinds 2 and 3 ask for the account again, but only if the symbol
// belongs to that channel. A return of 0 means that the kind is unknown or that the restart
// failed.
LRESULT CReportMatchFutOptWnd::OnOtherChannel(WPARAM wParam, const CMsgSymbol* pSymbol)
{
    switch (wParam)
    {
    case 1:
    case 4:
        return 1;
    case 2:
    case 3:
        if (IsChannelOf(m_account, pSymbol))
            return RestartAccountQuery() ? 1 : 0;
        return 1;
    default:
        return 0;
    }
}

void CReportMatchFutOptWnd::TakeQueryResult(IPLXTDF* pResult)
{
    m_helper.CleanHeaderFutOpt();
    const int nBlocks = pResult->GetBlockCount();
    // Bounded by both counts: a reply with more blocks than codes has the surplus ignored, and one
    // with fewer ends the loop early.
    for (int i = 0; i < nBlocks && i < (int)m_codes.size(); ++i)
    {
        IPLXTDFBlock* pBlock = TakeBlock(pResult, m_codes[(size_t)i]);
        // The kind comes from the block's own code, not from the requested one; Q010 gives 5.
        if (pBlock != NULL)
            StoreSummaryBlock(pBlock, ReportKindFromCode(pBlock->GetCode()));
    }
}

LRESULT CReportMatchFutOptWnd::OnStockNotify(WPARAM wParam, LPARAM lParam)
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
    // The stock's quote is brought up to date before the strategy is told, so that the strategy
    // works on the new values. The bands are not invalidated here, because their figures come from
    // the query reply and not from quotes.
    pStock->UpdateQuote();
    m_pData->OnQuoteNotify(&m_grid, &m_helper, &m_cache, pszSymbol, m_scheme);
    return 1;
}

void CReportMatchFutOptWnd::LayoutBands(CRect& r, int h, int b)
{
    // With h = 20 and b = 8 the account band takes 29 pixels from the top and the summary 50 from
    // the bottom. Less the margins of 4, that leaves 21 and 42, room for one and two rows of h +
    // 1.
    m_rcAccount = TakeReportBand(r, b + h + 1, FALSE, b / 2);
    m_rcSummary = TakeReportBand(r, b + 2 * (h + 1), TRUE, b / 2);
}

// The first text comes from the query parameters, so it names the account even before a reply has
// arrived; the two amounts come from the helper's summary.
void CReportMatchFutOptWnd::GetAccountTexts(CString (&values)[3]) const
{
    const CFutOptSummary& s = m_helper.GetFutOptSummary();
    values[0] = FieldText(m_param.szServerRecord) + " - " + FieldText(m_param.szAccount);
    values[1] = Amount(s.dYesterdayEquity);
    values[2] = Amount(s.dDeposits);
}

void CReportMatchFutOptWnd::GetSummaryTexts(CString (&values)[6]) const
{
    const CFutOptSummary& s = m_helper.GetFutOptSummary();
    values[0] = Amount(s.dEquity);
    values[1] = Amount(s.dFloatingPL);
    values[2] = Ratio(s.dRatioOrders);
    values[3] = Ratio(s.dRatioFills);
    values[4] = Amount(s.dAvailableOrders);
    values[5] = Amount(s.dAvailableFills);
}

// The texts are built anew at each paint, so invalidating a band is enough to show changed
// figures. Without both fonts nothing is drawn.
void CReportMatchFutOptWnd::DrawBands(CDC* pDC)
{
    CFontEntry* pText = GetReportTextFont();
    CFontEntry* pDigit = GetReportDigitFont();
    if (pText == NULL || pDigit == NULL)
        return;
    CString account[3];
    GetAccountTexts(account);
    COLORREF accountColors[3];
    std::fill(accountColors, accountColors + 3, m_scheme.GetColor(136));
    // The layout of 3 texts matches the size of the arrays passed next; both must be changed
    // together, as must the 6 of the summary table below.
    m_accountTable.SetLayout(3, 3, 1);
    m_accountTable.SetTexts(account, NULL, accountColors);
    if (!m_rcAccount.IsRectEmpty())
        m_accountTable.Draw(m_rcAccount, pDC, pText->GetFont(), pDigit->GetFont(), 50200);
    CString summary[6];
    GetSummaryTexts(summary);
    COLORREF summaryColors[6];
    std::fill(summaryColors, summaryColors + 6, m_scheme.GetColor(137));
    m_summaryTable.SetLayout(3, 6, 1);
    m_summaryTable.SetTexts(summary, NULL, summaryColors);
    if (!m_rcSummary.IsRectEmpty())
        m_summaryTable.Draw(m_rcSummary, pDC, pText->GetFont(), pDigit->GetFont(), 50190);
}

CString CReportMatchFutOptWnd::GetTitleLine(CDC* pDC, int cx)
{
    // Up to 8 spaces between title and kind, fewer when the band is narrow.
    const CString strTitle = m_pData->GetTitle();
    CString strKind;
    strKind.LoadString(50180);
    return PadBetween(pDC, strTitle, strKind, cx);
}
