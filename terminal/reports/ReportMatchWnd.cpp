#include "ReportMatchWnd.h"

#include <AppMessages.h>
#include <FontMgr.h>
#include <MsgSymbol.h>
#include <PageFrame.h>
#include <QuoteDataMgr.h>
#include <QuoteNotice.h>
#include <ovStock.h>

#include <algorithm>

#include "MatchQueryData.h"
#include "MatchSortData.h"
#include "MatchTradeMergerData.h"
#include "OvkReportPaintManager.h"
#include "ReportViewBase.h"

IMPLEMENT_DYNAMIC(CReportMatchWnd, CWnd)

BEGIN_MESSAGE_MAP(CReportMatchWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnStockNotify)
    ON_MESSAGE(WM_REPORT_MSG_NOTIFY, OnMsgNotify)
    ON_MESSAGE(WM_REPORT_MSG_REPLY, OnMsgReply)
    ON_MESSAGE(WM_REPORT_REFRESH, OnRefresh)
    ON_MESSAGE(WM_REPORT_SCROLLED, OnGridScrolled)
    ON_MESSAGE(WM_REPORT_SCHEME, OnSchemeChanged)
END_MESSAGE_MAP()

namespace {

const int kScrollBottom = SB_BOTTOM;       // 7
const int kScrollKeep = SB_THUMBPOSITION;  // 4

} // namespace

CReportMatchWnd::CReportMatchWnd()
    : m_rcTitle(0, 0, 0, 0), m_rcGrid(0, 0, 0, 0), m_rcSummary(0, 0, 0, 0), m_hQuery(0), m_nScrollCode(kScrollBottom),
      m_nScrollPos(-1), m_bQuerying(0)
{
    memset(&m_param, 0, sizeof(m_param));
}

CReportMatchWnd::~CReportMatchWnd()
{
    KNMCancel(m_hQuery);
    KNMRelease(m_hQuery);
    m_hQuery = 0;
}

BOOL CReportMatchWnd::Create(CWnd* pParent, const RECT& rect, UINT nID)
{
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "", WS_CHILD | WS_CLIPCHILDREN, rect,
                    pParent, nID);
}

int CReportMatchWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL, CRect(0, 0, 0, 0), this, GridId))
        return -1;
    return 0;
}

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
        memset(m_param.szChannelKey, 0, sizeof(m_param.szChannelKey));
        memset(m_param.szAccount, 0, sizeof(m_param.szAccount));
        return FALSE;
    }
    memset(m_param.szChannelKey, 0, sizeof(m_param.szChannelKey));
    memset(m_param.szAccount, 0, sizeof(m_param.szAccount));
    memcpy(m_param.szChannelKey, (LPCTSTR)strKey, (size_t)strKey.GetLength());
    memcpy(m_param.szAccount, (LPCTSTR)strAccount, (size_t)strAccount.GetLength());
    if (pKey != NULL)
        *pKey = strKey;
    if (pAccount != NULL)
        *pAccount = strAccount;
    return TRUE;
}

BOOL CReportMatchWnd::InitReport()
{
    CString strText, strDigits;
    CReportViewBase::LoadFontFaces(strText, strDigits);
    SetReportFonts(strText, strDigits, CReportViewBase::GetFontSize());
    IPageFrame* pFrame = GetPageFrameOf(this);
    if (pFrame != NULL)
        m_scheme.Set(pFrame->GetReportScheme());
    if (!BuildStrategy())
        return FALSE;
    CString strKey, strAccount;
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (ReadAccountKeys(&strKey, &strAccount) && pQuotes != NULL)
        pQuotes->SetMsgSymbolSubscription(strKey, strAccount, TRUE);
    return TRUE;
}

BOOL CReportMatchWnd::BuildStrategy()
{
    IPageFrame* pFrame = GetPageFrameOf(this);
    if (GetSafeHwnd() == NULL || m_grid.GetSafeHwnd() == NULL || pFrame == NULL)
        return FALSE;
    m_grid.ResetContent();
    ReadAccountKeys(NULL, NULL, TRUE);
    std::unique_ptr<CReportData> pData;
    switch (pFrame->GetFillsDisplayMode())
    {
    case 0: pData.reset(new CMatchSortData(3)); break;
    case 1: pData.reset(new CMatchSortData(6)); break;
    case 2: pData.reset(new CMatchQueryData); break;
    case 3: pData.reset(new CMatchTradeMergerData); break;
    default: return FALSE;
    }
    m_pData = std::move(pData);
    m_pData->Setup(&m_grid);
    m_pData->ApplyColors(&m_grid, m_scheme);
    m_grid.Populate();
    InvalidateBands();
    return TRUE;
}

BOOL CReportMatchWnd::StartQuery()
{
    m_helper.GetMsgStatus(m_param.status, 0);
    if (!KNMQuery(&m_param, &m_hQuery))
    {
        // Not started: the next notification asks again.
        m_hQuery = 0;
        m_bQuerying = 0;
        return FALSE;
    }
    m_bQuerying = 1;
    return TRUE;
}

BOOL CReportMatchWnd::SwitchDisplayMode()
{
    IPageFrame* pFrame = GetPageFrameOf(this);
    if (pFrame == NULL)
        return FALSE;
    pFrame->SetFillsDisplayMode((pFrame->GetFillsDisplayMode() + 1) % 4);
    if (!BuildStrategy())
        return FALSE;
    KNMRelease(m_hQuery);
    m_hQuery = 0;
    return StartQuery();
}

void CReportMatchWnd::InvalidateBands()
{
    if (GetSafeHwnd() == NULL)
        return;
    InvalidateRect(m_rcTitle, FALSE);
    InvalidateRect(m_rcSummary, FALSE);
}

void CReportMatchWnd::ResetGridScroll()
{
    if (m_grid.GetSafeHwnd() == NULL)
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    // Range, page and position 0; the bar stays, disabled.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    m_grid.SetScrollInfo(SB_VERT, &si, TRUE);
}

BOOL CReportMatchWnd::ClearReport()
{
    if (GetSafeHwnd() == NULL || m_grid.GetSafeHwnd() == NULL)
        return FALSE;
    m_helper.CleanMsgData();
    m_helper.CleanMsgStatus(0);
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

BOOL CReportMatchWnd::ResetReport()
{
    KNMCancel(m_hQuery);
    m_hQuery = 0;
    m_grid.ResetContent();
    m_cache.RemoveAll();
    m_helper.CleanMsgData();
    m_helper.CleanMsgStatus(0);
    m_nScrollCode = kScrollBottom;
    m_nScrollPos = -1;
    m_bQuerying = 0;
    ResetGridScroll();
    BOOL bReleased = FALSE;
    CString strKey, strAccount;
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (ReadAccountKeys(&strKey, &strAccount, TRUE) && pQuotes != NULL)
        bReleased = pQuotes->SetMsgSymbolSubscription(strKey, strAccount, FALSE);
    if ((bReleased || GetParent() == NULL) && GetSafeHwnd() != NULL)
    {
        m_grid.RedrawControl();
        InvalidateBands();
        UpdateWindow();
    }
    return TRUE;
}

void CReportMatchWnd::OnDestroy()
{
    m_grid.ResetContent(FALSE);
    CString strKey, strAccount;
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (ReadAccountKeys(&strKey, &strAccount, TRUE) && pQuotes != NULL)
        pQuotes->SetMsgSymbolSubscription(strKey, strAccount, FALSE);
    CWnd::OnDestroy();
}

LRESULT CReportMatchWnd::OnMsgNotify(WPARAM wParam, LPARAM lParam)
{
    // The manager's subscription record: its keys, read through its own class.
    const CMsgSymbol* pSymbol = reinterpret_cast<const CMsgSymbol*>(lParam);
    if (pSymbol == NULL || GetSafeHwnd() == NULL)
        return 0;
    char szKey[sizeof(m_param.szChannelKey) + 1] = {0};
    char szAccount[sizeof(m_param.szAccount) + 1] = {0};
    memcpy(szKey, m_param.szChannelKey, sizeof(m_param.szChannelKey));
    memcpy(szAccount, m_param.szAccount, sizeof(m_param.szAccount));
    if (szKey[0] == 0 || pSymbol->GetKey1() != szKey || pSymbol->GetKey2() != szAccount)
        return 0;
    switch (wParam)
    {
    case 1:
    case 4:
        ClearReport();
        return 1;
    case 2:
    case 3:
        m_helper.GetMsgStatus(m_param.status, 0);
        if (m_bQuerying)
            return 1;
        return StartQuery() ? 1 : 0;
    default:
        return 0;
    }
}

LRESULT CReportMatchWnd::OnMsgReply(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0 || m_hQuery == 0 || (unsigned long)lParam != m_hQuery)
        return 0;
    IMSGData* pData = NULL;
    if (!KNMGetInterfaceQuery(m_hQuery, &pData) || pData == NULL || pData->GetError() != 0)
    {
        // A failed reply: the rows stay, the next notification asks again.
        KNMRelease(m_hQuery);
        m_hQuery = 0;
        m_bQuerying = 0;
        return 0;
    }
    const MsgQueryHeader* pHeader = reinterpret_cast<const MsgQueryHeader*>(pData->GetHeader());
    CMsgStatus status = {0, 0, 0};
    if (pHeader != NULL)
    {
        status.nOrders = pHeader->nStatus1;
        status.nFills = pHeader->nStatus2;
    }
    status.nGeneration = pData->GetStatus3();
    m_helper.SetMsgStatus(status, 0);
    if (pData->GetKind() == '1')
        m_helper.CleanMsgData();
    m_helper.SetMsgData(pData);
    KNMRelease(m_hQuery);
    m_hQuery = 0;
    if (m_pData != NULL)
        m_pData->Fill(&m_grid, &m_helper, &m_cache, m_scheme, m_nScrollCode, m_nScrollPos, TRUE);
    m_bQuerying = 0;
    InvalidateBands();
    return 1;
}

LRESULT CReportMatchWnd::OnRefresh(WPARAM, LPARAM)
{
    if (!ClearReport())
        return 0;
    KNMCancel(m_hQuery);
    m_hQuery = 0;
    char szKey[sizeof(m_param.szChannelKey) + 1] = {0};
    char szAccount[sizeof(m_param.szAccount) + 1] = {0};
    memcpy(szKey, m_param.szChannelKey, sizeof(m_param.szChannelKey));
    memcpy(szAccount, m_param.szAccount, sizeof(m_param.szAccount));
    KNMsgClearBuffer(szKey, szAccount);
    return StartQuery() ? 1 : 0;
}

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

LRESULT CReportMatchWnd::OnGridScrolled(WPARAM, LPARAM)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (m_grid.GetSafeHwnd() != NULL && m_grid.GetScrollInfo(SB_VERT, &si, SIF_ALL) && si.nPage > 0)
    {
        IPageFrame* pFrame = GetPageFrameOf(this);
        const BOOL bLastPage = si.nPos + (int)si.nPage > si.nMax;
        const int nMode = pFrame != NULL ? pFrame->GetFillsDisplayMode() : -1;
        if (bLastPage && (nMode == 0 || nMode == 2))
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

LRESULT CReportMatchWnd::OnSchemeChanged(WPARAM, LPARAM)
{
    ApplyReportScheme(this, m_scheme, m_pData.get(), &m_grid);
    return 1;
}

void CReportMatchWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_grid.GetSafeHwnd() != NULL)
    {
        ScrollReportGridByKey(&m_grid, nChar, TRUE);
        InvalidateRect(m_rcTitle, FALSE);
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CReportMatchWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_grid.GetSafeHwnd() != NULL)
        m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, (WORD)nPos), 0);
}

void CReportMatchWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    CRect r;
    GetClientRect(r);
    r.DeflateRect(2, 2);
    const int h = GetReportRowHeight(this);
    const int b = h / 2;
    const int nTitle = b + GetReportBigRowHeight(this) + 1;
    if (nTitle < r.Height())
    {
        m_rcTitle = CRect(r.left, r.top, r.right, r.top + nTitle);
        m_rcTitle.DeflateRect(0, b / 2);
        r.top += nTitle;
    }
    else
    {
        m_rcTitle = r;
        r.top = r.bottom;
    }
    const int nSummary = b + 2 * (h + 1);
    if (nSummary < r.Height())
    {
        m_rcSummary = CRect(r.left, r.bottom - nSummary, r.right, r.bottom);
        m_rcSummary.DeflateRect(0, b / 2);
        r.bottom -= nSummary;
    }
    else
    {
        m_rcSummary = r;
        r.bottom = r.top;
    }
    m_rcGrid = r;
    if (m_grid.GetSafeHwnd() != NULL)
    {
        m_grid.MoveWindow(m_rcGrid);
        m_grid.FitColumns();
    }
}

BOOL CReportMatchWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CReportMatchWnd::OnPaint()
{
    PaintReportBuffered(this, [this](CDC* pDC) { DrawAll(pDC); });
}

void CReportMatchWnd::DrawAll(CDC* pDC)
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
    DrawFillsSummary(pDC, m_pData.get(), &m_summary, &m_helper, m_rcSummary, m_scheme);
}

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

    char szKey[sizeof(m_param.szChannelKey) + 1] = {0};
    char szAccount[sizeof(m_param.szAccount) + 1] = {0};
    memcpy(szKey, m_param.szChannelKey, sizeof(m_param.szChannelKey));
    memcpy(szAccount, m_param.szAccount, sizeof(m_param.szAccount));
    const CString strKeys = CString(szKey) + " - " + szAccount;
    pDC->SelectObject(pDigit->GetFont());
    pDC->DrawText(strKeys, rc, nFormat | DT_LEFT);
    rc.left += pDC->GetTextExtent(strKeys).cx;

    const CString strPage = GetReportPageText(&m_grid);
    const int cxPage = pDC->GetTextExtent(strPage).cx;
    pDC->DrawText(strPage, m_rcTitle, nFormat | DT_RIGHT);

    if (m_pData != NULL)
    {
        pDC->SelectObject(pText->GetFont());
        const CString strTitle = m_pData->GetTitle();
        CRect rcTitle(rc.left, rc.top, m_rcTitle.right - cxPage, rc.bottom);
        // Up to 8 spaces before the title, fewer when the band is narrow.
        CString strPadded = strTitle;
        for (int n = 8; n > 0; --n)
        {
            const CString strTry = CString(' ', n) + strTitle;
            if (pDC->GetTextExtent(strTry).cx <= rcTitle.Width())
            {
                strPadded = strTry;
                break;
            }
        }
        pDC->DrawText(strPadded, rcTitle, nFormat | DT_LEFT | DT_END_ELLIPSIS);
    }
    pDC->SelectObject(pOld);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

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
    for (int i = 0; i < 6; ++i)
        colors[i] = pData->GetSummaryColor(50011 + i, nScheme, TRUE);
    if (summary.nCount[4] < 0)
        colors[4] = pData->GetSummaryColor(50015, nScheme, FALSE);
    if (summary.dAmount[4] < 0)
        colors[5] = pData->GetSummaryColor(50016, nScheme, FALSE);
    CString first[6], second[6];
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
