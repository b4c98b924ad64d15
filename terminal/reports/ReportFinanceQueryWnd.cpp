/*
 * Queries one account for several result blocks and shows them in a grid between two painted
 * bands. StartQuery reads the account into m_param, lists the wanted codes, installs a new
 * strategy and restarts the query. The reply is split by code in TakeQueryResult: credit records
 * and summary blocks go to m_helper, which the strategy and the painter read later. Quote notices
 * then update the affected symbol and the maintenance ratio without a new query. The ratio is held
 * by m_painter, so it has to be calculated before the summary band is drawn.
 */
#include "ReportFinanceQueryWnd.h"

#include <AppMessages.h>
#include <QuoteDataMgr.h>
#include <QuoteNotice.h>
#include <ovStock.h>

#include "FinanceQueryPreData.h"
#include "ReportMatchWnd.h"
#include "ReportViewBase.h"

IMPLEMENT_DYNCREATE(CReportFinanceQueryWnd, CReportQueryWndBase)

BEGIN_MESSAGE_MAP(CReportFinanceQueryWnd, CReportQueryWndBase)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnStockNotify)
    ON_MESSAGE(WM_REPORT_PLX_REPLY, OnQueryReply)
    ON_MESSAGE(WM_REPORT_SCROLLED, OnGridScrolled)
END_MESSAGE_MAP()

CReportFinanceQueryWnd::CReportFinanceQueryWnd() : CReportFinanceQueryWnd(GridId)
{
}

CReportFinanceQueryWnd::CReportFinanceQueryWnd(UINT nGridId)
    : CReportQueryWndBase(nGridId, 0, SyncQuery), m_rcStatus(0, 0, 0, 0)
{
    // Gives the window a strategy from the start; a query replaces it through SetStrategy.
    m_pData.reset(new CFinanceQueryPreData);
}

CReportData* CReportFinanceQueryWnd::NewStrategy()
{
    return new CFinanceQueryPreData;
}

void CReportFinanceQueryWnd::SetCodes()
{
    m_codes.assign({"F031", "F040", "F023"});
}

void CReportFinanceQueryWnd::CleanReplyLists()
{
    m_helper.CleanCredit();
}

void CReportFinanceQueryWnd::CleanLists()
{
    m_helper.CleanCredit();
}

void CReportFinanceQueryWnd::CleanHelper()
{
    m_helper.CleanMsgData();
    m_helper.CleanHeader();
    CleanLists();
    m_helper.CleanMsgStatus(0);
}

// The return value says whether the code belongs here, not whether records were stored. An F023
// block that is empty or has another record size still returns TRUE, which keeps TakeQueryResult
// from passing it on as a summary block.
BOOL CReportFinanceQueryWnd::TakeListBlock(const CString& strCode, IPLXTDFBlock* pBlock)
{
    if (strCode != "F023")
        return FALSE;
    const int nCount = pBlock->GetRecordCount();
    // The records are copied as raw structures, so the size in the reply must equal the
    // structure's own before the copy is made.
    if (nCount > 0 && pBlock->GetRecordSize() == sizeof(TDFRecord_F023))
    {
        std::vector<TDFRecord_F023> records((size_t)nCount);
        if (pBlock->CopyRecords(records.data(), nCount * (int)sizeof(TDFRecord_F023)))
            m_helper.SetRecordCreditTDF(records.data(), nCount);
    }
    return TRUE;
}

// Fills the query and message parameters from the account of the parent view. bQuiet holds back
// the message box, for calls such as SubscribeChannels that are not a query started by StartQuery.
// pKey and pAccount are optional and are written only on success.
BOOL CReportFinanceQueryWnd::ReadAccountTexts(BOOL bQuiet, CString* pKey, CString* pAccount)
{
    CString strServer, strRecord, strAccount, strPassword;
    if (GetParent() == NULL || !CReportViewBase::GetAccountInfo(this, strServer, strRecord, strAccount, strPassword, 0) ||
        strRecord.IsEmpty() || strAccount.IsEmpty())
        return FALSE;
    // Never cut down: a shortened account could be another one's.
    if (strServer.GetLength() > ParamTextMax || strRecord.GetLength() > ParamTextMax ||
        strAccount.GetLength() > ParamTextMax || strRecord.GetLength() > ChannelKeyMax)
    {
        if (!bQuiet)
            ShowMessageId(this, 50176);
        // Nothing of the account stays to be asked for or matched.
        memset(m_param.szServerRecord, 0, sizeof(m_param.szServerRecord));
        memset(m_param.szAccount, 0, sizeof(m_param.szAccount));
        memset(m_msgParam.szChannelKey, 0, sizeof(m_msgParam.szChannelKey));
        memset(m_msgParam.szAccount, 0, sizeof(m_msgParam.szAccount));
        return FALSE;
    }
    // The record text is passed twice because it is both the server record and the channel key.
    // That is why its length is checked above against both limits.
    CopyAccountTexts(strServer, strRecord, strAccount, strRecord);
    if (pKey != NULL)
        *pKey = strRecord;
    if (pAccount != NULL)
        *pAccount = strAccount;
    return TRUE;
}

BOOL CReportFinanceQueryWnd::SubscribeChannels()
{
    // Released before the account is read, so that a failed read does not leave the window
    // listening for the earlier account.
    ReleaseChannels();
    CString strKey, strAccount;
    return GetQuoteDataMgr() != NULL && ReadAccountTexts(TRUE, &strKey, &strAccount) && SubscribeChannel(strKey, strAccount);
}

BOOL CReportFinanceQueryWnd::StartQuery()
{
    if (!HasGridAndFrame())
        return FALSE;
    m_grid.ResetContent();
    // The codes must be set before the loop below, which joins m_codes to "F031,F040,F023";
    // TakeQueryResult later looks up the blocks by the same list.
    SetCodes();
    if (!ReadAccountTexts(FALSE))
        return FALSE;
    CString strCodes;
    for (const CString& strCode : m_codes)
        strCodes += (strCodes.IsEmpty() ? "" : ",") + strCode;
    CopyField(m_param.szCodes, strCodes);
    SetStrategy(NewStrategy());
    return RestartAccountQuery();
}

void CReportFinanceQueryWnd::InvalidateBands()
{
    CReportQueryWndBase::InvalidateBands();
    InvalidateMsgBands();
}

void CReportFinanceQueryWnd::InvalidateMsgBands()
{
    if (GetSafeHwnd() != NULL)
        InvalidateRect(m_rcStatus, FALSE);
}

// The old header and credit records are dropped first, so a block absent from this reply does not
// leave figures of the last one behind. F031 and F040 are stored as kinds 3 and 4; F023 is taken
// by TakeListBlock.
void CReportFinanceQueryWnd::TakeQueryResult(IPLXTDF* pResult)
{
    m_helper.CleanHeader();
    CleanReplyLists();
    for (const CString& strCode : m_codes)
    {
        IPLXTDFBlock* pBlock = TakeBlock(pResult, strCode);
        if (pBlock != NULL && !TakeListBlock(strCode, pBlock))
            StoreSummaryBlock(pBlock, ReportKindFromCode(strCode));
    }
}

void CReportFinanceQueryWnd::OnQueryTaken()
{
    Fill();
    m_painter.CalcMaintenanceRatio(&m_helper, &m_cache);
}

void CReportFinanceQueryWnd::OnMsgCleared()
{
    // Only the fills summary: the rows come from the account service.
    m_helper.CleanMsgData();
    m_helper.CleanMsgStatus(0);
    InvalidateRect(m_rcStatus, FALSE);
    UpdateWindow();
}

void CReportFinanceQueryWnd::OnQuoteTaken()
{
    m_painter.CalcMaintenanceRatio(&m_helper, &m_cache);
    InvalidateRect(m_rcSummary, FALSE);
}

// Returns 1 only if the notice changed a quote that this window uses. The cheap tests on kind and
// symbol come first, then the cache lookup and the strategy's own test, so notices for other
// symbols cause no redraw.
LRESULT CReportFinanceQueryWnd::OnStockNotify(WPARAM wParam, LPARAM lParam)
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
    // The ratio depends on current prices, so it is recalculated after the stock has taken the new
    // data, and only the summary band is invalidated for it.
    OnQuoteTaken();
    return 1;
}

LRESULT CReportFinanceQueryWnd::OnGridScrolled(WPARAM, LPARAM)
{
    // The user's position is kept on every page.
    SCROLLINFO si;
    if (ReadGridScroll(si))
        KeepScrollPosition(si.nPos);
    return RefreshVisibleQuotes() ? 1 : 0;
}

void CReportFinanceQueryWnd::LayoutBands(CRect& r, int h, int b)
{
    // The bands are cut off in this order, the summary from the top and the status from the
    // bottom. With h = 20 and b = 8 they take 92 and 50 pixels, 4 of them blank above and below.
    // When space runs out the summary is served first.
    m_rcSummary = TakeReportBand(r, b + 4 * (h + 1), FALSE, b / 2);
    m_rcStatus = TakeReportBand(r, b + 2 * (h + 1), TRUE, b / 2);
}

void CReportFinanceQueryWnd::DrawBands(CDC* pDC)
{
    m_painter.DrawCreditSummary(pDC, &m_creditSummary, &m_helper, m_rcSummary, &m_param, m_scheme.GetColor(117));
    DrawFillsSummary(pDC, m_pData.get(), &m_fillsSummary, &m_helper, m_rcStatus, m_scheme);
}
