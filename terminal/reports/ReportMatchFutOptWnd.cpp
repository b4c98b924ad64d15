#include "ReportMatchFutOptWnd.h"

#include <AppMessages.h>
#include <FontMgr.h>
#include <MsgSymbol.h>
#include <PageFrame.h>
#include <QuoteDataMgr.h>
#include <QuoteNotice.h>
#include <ovStock.h>

#include <algorithm>

#include "MatchFutOptQueryData.h"
#include "OvkReportPaintManager.h"
#include "ReportFinanceQueryWnd.h"
#include "ReportMatchWnd.h"
#include "ReportViewBase.h"

IMPLEMENT_DYNAMIC(CReportMatchFutOptWnd, CWnd)

BEGIN_MESSAGE_MAP(CReportMatchFutOptWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnStockNotify)
    ON_MESSAGE(WM_REPORT_PLX_REPLY, OnSummaryReply)
    ON_MESSAGE(WM_REPORT_MSG_NOTIFY, OnMsgNotify)
    ON_MESSAGE(WM_REPORT_MSG_REPLY, OnMsgReply)
    ON_MESSAGE(WM_REPORT_REFRESH, OnRefresh)
    ON_MESSAGE(WM_REPORT_SCROLLED, OnGridScrolled)
    ON_MESSAGE(WM_REPORT_SCHEME, OnSchemeChanged)
END_MESSAGE_MAP()

namespace {

const int kScrollBottom = SB_BOTTOM;
const int kScrollKeep = SB_THUMBPOSITION;

CString FieldText(const char* pField, size_t nSize)
{
    size_t n = 0;
    while (n < nSize && pField[n] != 0)
        ++n;
    return CString(pField, (int)n);
}

void CopyField(char* pField, size_t nSize, const CString& str)
{
    memset(pField, 0, nSize);
    memcpy(pField, (LPCTSTR)str, std::min(nSize - 1, (size_t)str.GetLength()));
}

CString Amount(double d)
{
    CString str;
    str.Format("%.0f", d);
    return CReportData::DisplayNumber(str);
}

CString Ratio(double d)
{
    CString str;
    str.Format("%.2f", d);
    return CReportData::DisplayNumber(str) + "%";
}

BOOL KeysOf(const MSGParamQuery& param, const CMsgSymbol* pSymbol)
{
    const CString strKey = FieldText(param.szChannelKey, sizeof(param.szChannelKey));
    return !strKey.IsEmpty() && pSymbol->GetKey1() == strKey &&
           pSymbol->GetKey2() == FieldText(param.szAccount, sizeof(param.szAccount));
}

} // namespace

CReportMatchFutOptWnd::CReportMatchFutOptWnd()
    : m_rcTitle(0, 0, 0, 0), m_rcAccount(0, 0, 0, 0), m_rcGrid(0, 0, 0, 0), m_rcSummary(0, 0, 0, 0), m_hSummary(0),
      m_hMsgQuery(0), m_nScrollCode(kScrollBottom), m_nScrollPos(-1), m_bMsgQuerying(0)
{
    memset(&m_param, 0, sizeof(m_param));
    memset(&m_fills, 0, sizeof(m_fills));
    memset(&m_account, 0, sizeof(m_account));
}

CReportMatchFutOptWnd::~CReportMatchFutOptWnd()
{
    PLXCancel(m_hSummary);
    PLXRelease(m_hSummary);
    KNMCancel(m_hMsgQuery);
    KNMRelease(m_hMsgQuery);
    m_hSummary = m_hMsgQuery = 0;
}

BOOL CReportMatchFutOptWnd::Create(CWnd* pParent, const RECT& rect, UINT nID)
{
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "", WS_CHILD | WS_CLIPCHILDREN, rect,
                    pParent, nID);
}

int CReportMatchFutOptWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL, CRect(0, 0, 0, 0), this, GridId))
        return -1;
    return 0;
}

BOOL CReportMatchFutOptWnd::ReadAccountTexts(BOOL bQuiet)
{
    CString strServer, strRecord, strAccount, strPassword, strFills, strNotify, strText;
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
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
        if (bTooLong && !bQuiet)
            ShowMessageId(this, 50176);
        memset(m_param.szAccount, 0, sizeof(m_param.szAccount));
        memset(m_fills.szChannelKey, 0, sizeof(m_fills.szChannelKey));
        memset(m_account.szChannelKey, 0, sizeof(m_account.szChannelKey));
        return FALSE;
    }
    CopyField(m_param.szServer, sizeof(m_param.szServer), strServer);
    CopyField(m_param.szServerRecord, sizeof(m_param.szServerRecord), strRecord);
    CopyField(m_param.szAccount, sizeof(m_param.szAccount), strAccount);
    CopyField(m_fills.szChannelKey, sizeof(m_fills.szChannelKey), strFills);
    CopyField(m_fills.szAccount, sizeof(m_fills.szAccount), strAccount);
    CopyField(m_account.szChannelKey, sizeof(m_account.szChannelKey), strNotify);
    CopyField(m_account.szAccount, sizeof(m_account.szAccount), strAccount);
    return TRUE;
}

BOOL CReportMatchFutOptWnd::SetSubscriptions(BOOL bOn)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes == NULL)
        return FALSE;
    if (!bOn)
    {
        // What was subscribed, even when the account texts have changed since.
        BOOL bAll = !m_subscribed.empty();
        for (const auto& keys : m_subscribed)
            bAll = pQuotes->SetMsgSymbolSubscription(keys.first, keys.second, FALSE) && bAll;
        m_subscribed.clear();
        return bAll;
    }
    if (!ReadAccountTexts(TRUE))
        return FALSE;
    const CString strAccount = FieldText(m_fills.szAccount, sizeof(m_fills.szAccount));
    for (const MSGParamQuery* pParam : {&m_fills, &m_account})
    {
        const CString strKey = FieldText(pParam->szChannelKey, sizeof(pParam->szChannelKey));
        if (!pQuotes->SetMsgSymbolSubscription(strKey, strAccount, TRUE))
            return FALSE;
        m_subscribed.emplace_back(strKey, strAccount);
    }
    return TRUE;
}

BOOL CReportMatchFutOptWnd::InitReport()
{
    CString strText, strDigits;
    CReportViewBase::LoadFontFaces(strText, strDigits);
    SetReportFonts(strText, strDigits, CReportViewBase::GetFontSize());
    if (IPageFrame* pFrame = GetPageFrameOf(this))
        m_scheme.Set(pFrame->GetReportScheme());
    if (!BuildStrategy())
        return FALSE;
    SetSubscriptions(FALSE);
    SetSubscriptions(TRUE);
    return TRUE;
}

BOOL CReportMatchFutOptWnd::BuildStrategy()
{
    if (GetSafeHwnd() == NULL || m_grid.GetSafeHwnd() == NULL || GetPageFrameOf(this) == NULL)
        return FALSE;
    m_grid.ResetContent();
    m_codes.assign({"Q010"});
    if (!ReadAccountTexts(FALSE))
        return FALSE;
    CopyField(m_param.szCodes, sizeof(m_param.szCodes), "Q010");
    m_pData.reset(new CMatchFutOptQueryData);
    m_pData->Setup(&m_grid);
    m_pData->ApplyColors(&m_grid, m_scheme);
    m_grid.Populate();
    InvalidateBands();
    PLXRelease(m_hSummary);
    m_hSummary = 0;
    return StartSummaryQuery();
}

BOOL CReportMatchFutOptWnd::StartSummaryQuery()
{
    if (!PLXAsyncQueryTDF(&m_param, &m_hSummary))
    {
        m_hSummary = 0;
        return FALSE;
    }
    return TRUE;
}

BOOL CReportMatchFutOptWnd::StartMsgQuery()
{
    m_helper.GetMsgStatus(m_fills.status, 1);
    m_bMsgQuerying = 1;
    if (!KNMQuery(&m_fills, &m_hMsgQuery))
    {
        // Not started: the next notification asks again.
        m_hMsgQuery = 0;
        m_bMsgQuerying = 0;
        return FALSE;
    }
    return TRUE;
}

void CReportMatchFutOptWnd::InvalidateBands()
{
    if (GetSafeHwnd() == NULL)
        return;
    InvalidateRect(m_rcTitle, FALSE);
    InvalidateRect(m_rcAccount, FALSE);
    InvalidateRect(m_rcSummary, FALSE);
}

void CReportMatchFutOptWnd::ResetGridScroll()
{
    if (m_grid.GetSafeHwnd() == NULL)
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    m_grid.SetScrollInfo(SB_VERT, &si, TRUE);
}

BOOL CReportMatchFutOptWnd::ClearReport()
{
    if (GetSafeHwnd() == NULL || m_grid.GetSafeHwnd() == NULL)
        return FALSE;
    m_helper.CleanMsgDataFutOpt();
    m_helper.CleanHeaderFutOpt();
    m_helper.CleanMsgStatus(1);
    m_grid.CXTPReportControl::ResetContent(FALSE);
    m_grid.Populate();
    m_nScrollCode = kScrollBottom;
    m_nScrollPos = -1;
    ResetGridScroll();
    m_grid.RedrawControl();
    InvalidateBands();
    UpdateWindow();
    return TRUE;
}

void CReportMatchFutOptWnd::ResetReport()
{
    PLXCancel(m_hSummary);
    KNMCancel(m_hMsgQuery);
    m_hSummary = m_hMsgQuery = 0;
    m_grid.ResetContent();
    m_cache.RemoveAll();
    m_helper.CleanMsgDataFutOpt();
    m_helper.CleanHeaderFutOpt();
    m_helper.CleanMsgStatus(1);
    m_nScrollCode = kScrollBottom;
    m_nScrollPos = -1;
    m_bMsgQuerying = 0;
    ResetGridScroll();
    if (!SetSubscriptions(FALSE) && GetParent() != NULL)
        return;
    if (GetSafeHwnd() != NULL)
    {
        m_grid.RedrawControl();
        InvalidateBands();
    }
}

void CReportMatchFutOptWnd::OnDestroy()
{
    m_grid.ResetContent(FALSE);
    SetSubscriptions(FALSE);
    CWnd::OnDestroy();
}

LRESULT CReportMatchFutOptWnd::OnSummaryReply(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0 || m_hSummary == 0 || (unsigned long)lParam != m_hSummary)
        return 0;
    IPLXTDF* pResult = NULL;
    if (!PLXGetInterfaceAsyncQueryTDF(m_hSummary, &pResult) || pResult == NULL || pResult->GetStatus() != 0)
    {
        // The summary stays as it was; a result without a status is only dropped.
        if (pResult != NULL)
            CReportViewBase::ShowQueryError(this, 0, pResult->GetStatus());
        PLXRelease(m_hSummary);
        m_hSummary = 0;
        return 0;
    }
    m_helper.CleanHeaderFutOpt();
    const int nBlocks = pResult->GetBlockCount();
    for (int i = 0; i < nBlocks && i < (int)m_codes.size(); ++i)
    {
        IPLXTDFBlock* pBlock = NULL;
        if (!pResult->FindBlock(m_codes[(size_t)i], &pBlock) || pBlock == NULL)
            continue;
        m_helper.SetReportDate(pBlock->GetReportDate());
        const int nKind = ReportKindFromCode(pBlock->GetCode());
        const int nHeader = pBlock->GetHeaderLength();
        if (nHeader > 0 && nKind != 0)
        {
            std::vector<BYTE> header((size_t)nHeader);
            if (pBlock->CopyHeader(header.data(), nHeader))
                m_helper.SetHeaderTDF(header.data(), nHeader, nKind);
        }
        const int nRecords = pBlock->GetRecordCount() * pBlock->GetRecordSize();
        if (nRecords > 0 && nKind != 0)
        {
            std::vector<BYTE> records((size_t)nRecords);
            if (pBlock->CopyRecords(records.data(), nRecords))
                m_helper.SetHeaderTDF(records.data(), nRecords, nKind);
        }
    }
    PLXRelease(m_hSummary);
    m_hSummary = 0;
    InvalidateRect(m_rcTitle, FALSE);
    InvalidateRect(m_rcSummary, FALSE);
    return 1;
}

LRESULT CReportMatchFutOptWnd::OnMsgNotify(WPARAM wParam, LPARAM lParam)
{
    const CMsgSymbol* pSymbol = reinterpret_cast<const CMsgSymbol*>(lParam);
    if (pSymbol == NULL || GetSafeHwnd() == NULL)
        return 0;
    switch (wParam)
    {
    case 1:
    case 4:
        if (KeysOf(m_fills, pSymbol))
            ClearReport();
        return 1;
    case 2:
    case 3:
        if (KeysOf(m_fills, pSymbol))
        {
            m_helper.GetMsgStatus(m_fills.status, 1);
            if (m_bMsgQuerying)
                return 1;
            return StartMsgQuery() ? 1 : 0;
        }
        if (KeysOf(m_account, pSymbol))
        {
            PLXRelease(m_hSummary);
            m_hSummary = 0;
            return StartSummaryQuery() ? 1 : 0;
        }
        return 1;
    default:
        return 0;
    }
}

LRESULT CReportMatchFutOptWnd::OnMsgReply(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0 || m_hMsgQuery == 0 || (unsigned long)lParam != m_hMsgQuery)
        return 0;
    IMSGData* pData = NULL;
    if (!KNMGetInterfaceQuery(m_hMsgQuery, &pData) || pData == NULL || pData->GetError() != 0)
    {
        KNMRelease(m_hMsgQuery);
        m_hMsgQuery = 0;
        m_bMsgQuerying = 0;
        return 0;
    }
    const MsgQueryHeader* pHeader = reinterpret_cast<const MsgQueryHeader*>(pData->GetHeader());
    if (pHeader != NULL)
    {
        CMsgStatus status = {pHeader->nStatus1, pHeader->nStatus2, pData->GetStatus3()};
        m_helper.SetMsgStatus(status, 1);
    }
    if (pData->GetKind() == '1')
        m_helper.CleanMsgDataFutOpt();
    m_helper.SetMsgData(pData);
    KNMRelease(m_hMsgQuery);
    m_hMsgQuery = 0;
    if (m_pData != NULL)
        m_pData->Fill(&m_grid, &m_helper, &m_cache, m_scheme, m_nScrollCode, m_nScrollPos, TRUE);
    m_bMsgQuerying = 0;
    InvalidateRect(m_rcTitle, FALSE);
    return 1;
}

LRESULT CReportMatchFutOptWnd::OnRefresh(WPARAM, LPARAM)
{
    if (!ClearReport())
        return 0;
    PLXCancel(m_hSummary);
    m_hSummary = 0;
    m_param.nRefresh = 1;
    if (!StartSummaryQuery())
        return 0;
    KNMCancel(m_hMsgQuery);
    m_hMsgQuery = 0;
    KNMsgClearBuffer(FieldText(m_fills.szChannelKey, sizeof(m_fills.szChannelKey)),
                     FieldText(m_fills.szAccount, sizeof(m_fills.szAccount)));
    return StartMsgQuery() ? 1 : 0;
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
    pStock->UpdateQuote();
    m_pData->OnQuoteNotify(&m_grid, &m_helper, &m_cache, pszSymbol, m_scheme);
    return 1;
}

LRESULT CReportMatchFutOptWnd::OnGridScrolled(WPARAM, LPARAM)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (m_grid.GetSafeHwnd() != NULL && m_grid.GetScrollInfo(SB_VERT, &si, SIF_ALL) && si.nPage > 0)
    {
        if (si.nPos + (int)si.nPage > si.nMax)
        {
            m_nScrollCode = kScrollBottom;
            m_nScrollPos = -1;
        }
        else
        {
            m_nScrollCode = kScrollKeep;
            m_nScrollPos = (short)si.nPos;
        }
    }
    if (m_pData != NULL)
        m_pData->RefreshVisibleQuotes(&m_grid, &m_helper, &m_cache, m_scheme);
    return 0;
}

LRESULT CReportMatchFutOptWnd::OnSchemeChanged(WPARAM, LPARAM)
{
    ApplyReportScheme(this, m_scheme, m_pData.get(), &m_grid);
    return 1;
}

void CReportMatchFutOptWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_grid.GetSafeHwnd() != NULL)
    {
        ScrollReportGridByKey(&m_grid, nChar, FALSE);
        InvalidateRect(m_rcTitle, FALSE);
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CReportMatchFutOptWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_grid.GetSafeHwnd() != NULL)
        m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, (WORD)nPos), 0);
}

void CReportMatchFutOptWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    CRect r;
    GetClientRect(r);
    r.DeflateRect(2, 2);
    const int h = GetReportRowHeight(this);
    const int b = h / 2;
    m_rcTitle = TakeReportBand(r, b + GetReportBigRowHeight(this) + 1, FALSE, b / 2);
    m_rcAccount = TakeReportBand(r, b + h + 1, FALSE, b / 2);
    m_rcSummary = TakeReportBand(r, b + 2 * (h + 1), TRUE, b / 2);
    m_rcGrid = r;
    if (m_grid.GetSafeHwnd() != NULL)
    {
        m_grid.MoveWindow(m_rcGrid);
        m_grid.FitColumns();
    }
}

BOOL CReportMatchFutOptWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CReportMatchFutOptWnd::OnPaint()
{
    PaintReportBuffered(this, [this](CDC* pDC) { DrawAll(pDC); });
}

void CReportMatchFutOptWnd::GetAccountTexts(CString (&values)[3]) const
{
    const CFutOptSummary& s = m_helper.GetFutOptSummary();
    values[0] = FieldText(m_param.szServerRecord, sizeof(m_param.szServerRecord)) + " - " +
                FieldText(m_param.szAccount, sizeof(m_param.szAccount));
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

void CReportMatchFutOptWnd::DrawAll(CDC* pDC)
{
    if (pDC == NULL)
        return;
    CRect rc;
    GetClientRect(rc);
    const COLORREF clrBack = m_scheme.GetColor(2);
    pDC->FillSolidRect(rc, clrBack);
    if (m_grid.GetPaintManager() != NULL)
        m_grid.GetPaintManager()->m_clrControlBack = clrBack;
    DrawTitle(pDC);
    CFontEntry* pText = GetReportTextFont();
    CFontEntry* pDigit = GetReportDigitFont();
    if (pText == NULL || pDigit == NULL)
        return;
    CString account[3];
    GetAccountTexts(account);
    COLORREF accountColors[3];
    std::fill(accountColors, accountColors + 3, m_scheme.GetColor(136));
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

void CReportMatchFutOptWnd::DrawTitle(CDC* pDC)
{
    CFontEntry* pText = GetReportBigTextFont();
    if (m_rcTitle.IsRectEmpty() || pText == NULL || pText->GetFont() == NULL)
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(m_scheme.GetColor(1));
    CFont* pOld = pDC->SelectObject(pText->GetFont());
    const UINT nFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    const CString strPage = GetReportPageText(&m_grid);
    pDC->DrawText(strPage, m_rcTitle, nFormat | DT_RIGHT);
    if (m_pData != NULL)
    {
        CRect rc = m_rcTitle;
        rc.right -= pDC->GetTextExtent(strPage).cx;
        const CString strTitle = m_pData->GetTitle();
        CString strKind;
        strKind.LoadString(50180);
        // Up to 8 spaces between title and kind, fewer when the band is narrow.
        CString strLine = strTitle + strKind;
        for (int n = 8; n > 0; --n)
        {
            const CString strTry = strTitle + CString(' ', n) + strKind;
            if (pDC->GetTextExtent(strTry).cx <= rc.Width())
            {
                strLine = strTry;
                break;
            }
        }
        pDC->DrawText(strLine, rc, nFormat | DT_LEFT | DT_END_ELLIPSIS);
    }
    pDC->SelectObject(pOld);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}
