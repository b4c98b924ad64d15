#include "ReportFinanceQueryWnd.h"

#include <AppMessages.h>
#include <FontMgr.h>
#include <MsgSymbol.h>
#include <PageFrame.h>
#include <QuoteDataMgr.h>
#include <QuoteNotice.h>
#include <ovStock.h>

#include <algorithm>

#include "FinanceQueryPreData.h"
#include "OvkReportPaintManager.h"
#include "ReportMatchWnd.h"
#include "ReportViewBase.h"

IMPLEMENT_DYNCREATE(CReportFinanceQueryWnd, CWnd)

BEGIN_MESSAGE_MAP(CReportFinanceQueryWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnStockNotify)
    ON_MESSAGE(WM_REPORT_PLX_REPLY, OnQueryReply)
    ON_MESSAGE(WM_REPORT_MSG_NOTIFY, OnMsgNotify)
    ON_MESSAGE(WM_REPORT_MSG_REPLY, OnMsgReply)
    ON_MESSAGE(WM_REPORT_REFRESH, OnRefresh)
    ON_MESSAGE(WM_REPORT_SCROLLED, OnGridScrolled)
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_REPORT_SCHEME, OnSchemeChanged)
END_MESSAGE_MAP()

namespace {

const int kScrollBottom = SB_BOTTOM;       // 7
const int kScrollKeep = SB_THUMBPOSITION;  // 4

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

} // namespace

CReportFinanceQueryWnd::CReportFinanceQueryWnd() : CReportFinanceQueryWnd(GridId)
{
}

CReportFinanceQueryWnd::CReportFinanceQueryWnd(UINT nGridId)
    : m_rcTitle(0, 0, 0, 0), m_rcSummary(0, 0, 0, 0), m_rcGrid(0, 0, 0, 0), m_rcStatus(0, 0, 0, 0), m_hQuery(0),
      m_hMsgQuery(0), m_nScrollCode(kScrollBottom), m_nScrollPos(-1), m_bMsgQuerying(0), m_nGridId(nGridId)
{
    memset(&m_param, 0, sizeof(m_param));
    memset(&m_msgParam, 0, sizeof(m_msgParam));
    m_pData.reset(new CFinanceQueryPreData);
}

CReportFinanceQueryWnd::~CReportFinanceQueryWnd()
{
    PLXCancel(m_hQuery);
    PLXRelease(m_hQuery);
    KNMCancel(m_hMsgQuery);
    KNMRelease(m_hMsgQuery);
    m_hQuery = m_hMsgQuery = 0;
}

BOOL CReportFinanceQueryWnd::Create(CWnd* pParent, const RECT& rect, UINT nID)
{
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "", WS_CHILD | WS_CLIPCHILDREN, rect,
                    pParent, nID);
}

int CReportFinanceQueryWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL, CRect(0, 0, 0, 0), this, m_nGridId))
        return -1;
    return 0;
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

BOOL CReportFinanceQueryWnd::TakeListBlock(const CString& strCode, IPLXTDFBlock* pBlock)
{
    if (strCode != "F023")
        return FALSE;
    const int nCount = pBlock->GetRecordCount();
    if (nCount > 0 && pBlock->GetRecordSize() == sizeof(TDFRecord_F023))
    {
        std::vector<TDFRecord_F023> records((size_t)nCount);
        if (pBlock->CopyRecords(records.data(), nCount * (int)sizeof(TDFRecord_F023)))
            m_helper.SetRecordCreditTDF(records.data(), nCount);
    }
    return TRUE;
}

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
    CopyField(m_param.szServer, sizeof(m_param.szServer), strServer);
    CopyField(m_param.szServerRecord, sizeof(m_param.szServerRecord), strRecord);
    CopyField(m_param.szAccount, sizeof(m_param.szAccount), strAccount);
    CopyField(m_msgParam.szChannelKey, sizeof(m_msgParam.szChannelKey), strRecord);
    CopyField(m_msgParam.szAccount, sizeof(m_msgParam.szAccount), strAccount);
    if (pKey != NULL)
        *pKey = strRecord;
    if (pAccount != NULL)
        *pAccount = strAccount;
    return TRUE;
}

BOOL CReportFinanceQueryWnd::SetSubscription(BOOL bOn)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes == NULL)
        return FALSE;
    if (!bOn)
    {
        // What was subscribed, even when the account texts have changed since.
        if (m_strSubscribedKey.IsEmpty())
            return FALSE;
        const BOOL bDone = pQuotes->SetMsgSymbolSubscription(m_strSubscribedKey, m_strSubscribedAccount, FALSE);
        m_strSubscribedKey.Empty();
        m_strSubscribedAccount.Empty();
        return bDone;
    }
    CString strKey, strAccount;
    if (!ReadAccountTexts(TRUE, &strKey, &strAccount) || !pQuotes->SetMsgSymbolSubscription(strKey, strAccount, TRUE))
        return FALSE;
    m_strSubscribedKey = strKey;
    m_strSubscribedAccount = strAccount;
    return TRUE;
}

BOOL CReportFinanceQueryWnd::InitReport()
{
    CString strText, strDigits;
    CReportViewBase::LoadFontFaces(strText, strDigits);
    SetReportFonts(strText, strDigits, CReportViewBase::GetFontSize());
    if (IPageFrame* pFrame = GetPageFrameOf(this))
        m_scheme.Set(pFrame->GetReportScheme());
    if (!StartQuery())
        return FALSE;
    SetSubscription(FALSE);
    SetSubscription(TRUE);
    return TRUE;
}

BOOL CReportFinanceQueryWnd::StartQuery()
{
    if (GetSafeHwnd() == NULL || m_grid.GetSafeHwnd() == NULL || GetPageFrameOf(this) == NULL)
        return FALSE;
    m_grid.ResetContent();
    SetCodes();
    if (!ReadAccountTexts(FALSE))
        return FALSE;
    CString strCodes;
    for (const CString& strCode : m_codes)
        strCodes += (strCodes.IsEmpty() ? "" : ",") + strCode;
    CopyField(m_param.szCodes, sizeof(m_param.szCodes), strCodes);
    m_pData.reset(NewStrategy());
    m_pData->Setup(&m_grid);
    m_pData->ApplyColors(&m_grid, m_scheme);
    m_grid.Populate();
    InvalidateAreas();
    PLXRelease(m_hQuery);
    m_hQuery = 0;
    if (!PLXQueryTDF(&m_param, &m_hQuery))
    {
        m_hQuery = 0;
        return FALSE;
    }
    return TRUE;
}

BOOL CReportFinanceQueryWnd::StartMsgQuery()
{
    m_helper.GetMsgStatus(m_msgParam.status, 0);
    m_bMsgQuerying = 1;
    if (!KNMQuery(&m_msgParam, &m_hMsgQuery))
    {
        // Not started: the next notification asks again.
        m_hMsgQuery = 0;
        m_bMsgQuerying = 0;
        return FALSE;
    }
    return TRUE;
}

void CReportFinanceQueryWnd::InvalidateAreas()
{
    if (GetSafeHwnd() == NULL)
        return;
    InvalidateRect(m_rcTitle, FALSE);
    InvalidateRect(m_rcSummary, FALSE);
    InvalidateRect(m_rcStatus, FALSE);
}

void CReportFinanceQueryWnd::ResetGridScroll()
{
    if (m_grid.GetSafeHwnd() == NULL)
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    // Range, page and position 0; the bar stays, disabled.
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    m_grid.SetScrollInfo(SB_VERT, &si, TRUE);
}

void CReportFinanceQueryWnd::Fill()
{
    if (m_pData != NULL)
        m_pData->Fill(&m_grid, &m_helper, &m_cache, m_scheme, m_nScrollCode, m_nScrollPos, TRUE);
}

BOOL CReportFinanceQueryWnd::ClearReport()
{
    if (GetSafeHwnd() == NULL || m_grid.GetSafeHwnd() == NULL)
        return FALSE;
    CleanHelper();
    m_grid.CXTPReportControl::ResetContent(FALSE);
    m_grid.Populate();
    m_nScrollCode = kScrollBottom;
    m_nScrollPos = -1;
    ResetGridScroll();
    m_grid.RedrawControl();
    InvalidateAreas();
    UpdateWindow();
    return TRUE;
}

void CReportFinanceQueryWnd::ResetReport()
{
    PLXCancel(m_hQuery);
    KNMCancel(m_hMsgQuery);
    m_hQuery = m_hMsgQuery = 0;
    m_grid.ResetContent();
    m_cache.RemoveAll();
    CleanHelper();
    m_nScrollCode = kScrollBottom;
    m_nScrollPos = -1;
    m_bMsgQuerying = 0;
    ResetGridScroll();
    if (!SetSubscription(FALSE) && GetParent() != NULL)
        return;
    if (GetSafeHwnd() != NULL)
    {
        m_grid.RedrawControl();
        InvalidateAreas();
        UpdateWindow();
    }
}

void CReportFinanceQueryWnd::OnDestroy()
{
    m_grid.ResetContent(FALSE);
    SetSubscription(FALSE);
    CWnd::OnDestroy();
}

LRESULT CReportFinanceQueryWnd::OnQueryReply(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0 || m_hQuery == 0 || (unsigned long)lParam != m_hQuery)
        return 0;
    IPLXTDF* pResult = NULL;
    if (!PLXGetInterfaceQueryTDF(m_hQuery, &pResult) || pResult == NULL || pResult->GetStatus() != 6)
    {
        // A result without a status to show is only dropped.
        if (pResult != NULL)
            CReportViewBase::ShowQueryError(this, 0, pResult->GetStatus());
        PLXRelease(m_hQuery);
        m_hQuery = 0;
        return 0;
    }
    m_helper.CleanHeader();
    CleanReplyLists();
    for (const CString& strCode : m_codes)
    {
        IPLXTDFBlock* pBlock = NULL;
        if (!pResult->FindBlock(strCode, &pBlock) || pBlock == NULL)
            continue;
        m_helper.SetReportDate(pBlock->GetReportDate());
        if (TakeListBlock(strCode, pBlock))
            continue;
        const int nKind = ReportKindFromCode(strCode);
        if (nKind == 0)
            continue;
        const int nHeader = pBlock->GetHeaderLength();
        if (nHeader > 0)
        {
            std::vector<BYTE> header((size_t)nHeader);
            if (pBlock->CopyHeader(header.data(), nHeader))
                m_helper.SetHeaderTDF(header.data(), nHeader, nKind);
        }
        const int nRecords = pBlock->GetRecordCount() * pBlock->GetRecordSize();
        if (nRecords > 0)
        {
            std::vector<BYTE> records((size_t)nRecords);
            if (pBlock->CopyRecords(records.data(), nRecords))
                m_helper.SetHeaderTDF(records.data(), nRecords, nKind);
        }
    }
    PLXRelease(m_hQuery);
    m_hQuery = 0;
    Fill();
    m_painter.CalcMaintenanceRatio(&m_helper, &m_cache);
    if (GetSafeHwnd() != NULL)
    {
        InvalidateRect(m_rcTitle, FALSE);
        InvalidateRect(m_rcSummary, FALSE);
    }
    return 1;
}

LRESULT CReportFinanceQueryWnd::OnMsgNotify(WPARAM wParam, LPARAM lParam)
{
    const CMsgSymbol* pSymbol = reinterpret_cast<const CMsgSymbol*>(lParam);
    if (pSymbol == NULL || GetSafeHwnd() == NULL)
        return 0;
    const CString strKey = FieldText(m_msgParam.szChannelKey, sizeof(m_msgParam.szChannelKey));
    const CString strAccount = FieldText(m_msgParam.szAccount, sizeof(m_msgParam.szAccount));
    if (strKey.IsEmpty() || pSymbol->GetKey1() != strKey || pSymbol->GetKey2() != strAccount)
        return 0;
    switch (wParam)
    {
    case 1:
    case 4:
        m_helper.CleanMsgData();
        m_helper.CleanMsgStatus(0);
        InvalidateRect(m_rcStatus, FALSE);
        UpdateWindow();
        return 1;
    case 2:
    case 3:
        m_helper.GetMsgStatus(m_msgParam.status, 0);
        if (m_bMsgQuerying)
            return 1;
        return StartMsgQuery() ? 1 : 0;
    default:
        return 0;
    }
}

LRESULT CReportFinanceQueryWnd::OnMsgReply(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0 || m_hMsgQuery == 0 || (unsigned long)lParam != m_hMsgQuery)
        return 0;
    IMSGData* pData = NULL;
    if (!KNMGetInterfaceQuery(m_hMsgQuery, &pData) || pData == NULL || pData->GetError() != 0)
    {
        // A failed reply: the next notification asks again.
        KNMRelease(m_hMsgQuery);
        m_hMsgQuery = 0;
        m_bMsgQuerying = 0;
        return 0;
    }
    const MsgQueryHeader* pHeader = reinterpret_cast<const MsgQueryHeader*>(pData->GetHeader());
    if (pHeader != NULL)
    {
        CMsgStatus status = {pHeader->nStatus1, pHeader->nStatus2, pData->GetStatus3()};
        m_helper.SetMsgStatus(status, 0);
    }
    if (pData->GetKind() == '1')
        m_helper.CleanMsgData();
    m_helper.SetMsgData(pData);
    KNMRelease(m_hMsgQuery);
    m_hMsgQuery = 0;
    OnMsgMerged();
    m_bMsgQuerying = 0;
    InvalidateRect(m_rcStatus, FALSE);
    return 1;
}

LRESULT CReportFinanceQueryWnd::OnRefresh(WPARAM, LPARAM)
{
    if (!ClearReport())
        return 0;
    PLXCancel(m_hQuery);
    m_hQuery = 0;
    m_param.nRefresh = 1;
    if (!PLXQueryTDF(&m_param, &m_hQuery))
    {
        m_hQuery = 0;
        return 0;
    }
    KNMCancel(m_hMsgQuery);
    m_hMsgQuery = 0;
    KNMsgClearBuffer(FieldText(m_msgParam.szChannelKey, sizeof(m_msgParam.szChannelKey)),
                     FieldText(m_msgParam.szAccount, sizeof(m_msgParam.szAccount)));
    return StartMsgQuery() ? 1 : 0;
}

void CReportFinanceQueryWnd::OnQuoteTaken()
{
    m_painter.CalcMaintenanceRatio(&m_helper, &m_cache);
    InvalidateRect(m_rcSummary, FALSE);
}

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
    OnQuoteTaken();
    return 1;
}

LRESULT CReportFinanceQueryWnd::OnGridScrolled(WPARAM, LPARAM)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (m_grid.GetSafeHwnd() != NULL && m_grid.GetScrollInfo(SB_VERT, &si, SIF_ALL))
    {
        m_nScrollCode = kScrollKeep;
        m_nScrollPos = (short)si.nPos;
    }
    return m_pData != NULL && m_pData->RefreshVisibleQuotes(&m_grid, &m_helper, &m_cache, m_scheme) ? 1 : 0;
}

LRESULT CReportFinanceQueryWnd::OnSchemeChanged(WPARAM, LPARAM)
{
    ApplyReportScheme(this, m_scheme, m_pData.get(), &m_grid);
    return 1;
}

void CReportFinanceQueryWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_grid.GetSafeHwnd() != NULL)
    {
        ScrollReportGridByKey(&m_grid, nChar, FALSE);
        InvalidateRect(m_rcTitle, FALSE);
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CReportFinanceQueryWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_grid.GetSafeHwnd() != NULL)
        m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, (WORD)nPos), 0);
}

void CReportFinanceQueryWnd::OnSize(UINT nType, int cx, int cy)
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
    m_rcSummary = TakeReportBand(r, b + 4 * (h + 1), FALSE, b / 2);
    m_rcStatus = TakeReportBand(r, b + 2 * (h + 1), TRUE, b / 2);
    m_rcGrid = r;
    if (m_grid.GetSafeHwnd() != NULL)
    {
        m_grid.MoveWindow(m_rcGrid);
        m_grid.FitColumns();
    }
}

BOOL CReportFinanceQueryWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CReportFinanceQueryWnd::OnPaint()
{
    PaintReportBuffered(this, [this](CDC* pDC) { DrawAll(pDC); });
}

void CReportFinanceQueryWnd::DrawAll(CDC* pDC)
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
    m_painter.DrawCreditSummary(pDC, &m_creditSummary, &m_helper, m_rcSummary, &m_param, m_scheme.GetColor(117));
    DrawFillsSummary(pDC, m_pData.get(), &m_fillsSummary, &m_helper, m_rcStatus, m_scheme);
}

void CReportFinanceQueryWnd::DrawTitle(CDC* pDC)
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
        pDC->DrawText(m_pData->GetTitle(), rc, nFormat | DT_LEFT | DT_END_ELLIPSIS);
    }
    pDC->SelectObject(pOld);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}
