/*
 * Runs a report window made of a grid, a title band and further bands, fed by two independent
 * requests: an account query tracked by m_hQuery and a message query tracked by m_hMsgQuery.
 * InitReport loads fonts and colours, builds the strategy and subscribes the channels.
 * Notifications for the window's own channel then clear the report or start a message query;
 * replies are matched by handle, stored in m_helper and written to the grid through the strategy
 * in m_pData. m_nScrollCode and m_nScrollPos carry the scroll state from one fill to the next.
 */
#include "ReportQueryWndBase.h"

#include <FontMgr.h>
#include <MsgSymbol.h>
#include <PageFrame.h>
#include <QuoteDataMgr.h>

#include "OvkReportPaintManager.h"
#include "ReportViewBase.h"

IMPLEMENT_DYNAMIC(CReportQueryWndBase, CWnd)

BEGIN_MESSAGE_MAP(CReportQueryWndBase, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
    ON_MESSAGE(WM_REPORT_MSG_NOTIFY, OnMsgNotify)
    ON_MESSAGE(WM_REPORT_MSG_REPLY, OnMsgReply)
    ON_MESSAGE(WM_REPORT_REFRESH, OnRefresh)
    ON_MESSAGE(WM_REPORT_SCROLLED, OnGridScrolled)
    ON_MESSAGE(WM_REPORT_SCHEME, OnSchemeChanged)
END_MESSAGE_MAP()

namespace {

const int kScrollBottom = SB_BOTTOM;       // 7
const int kScrollKeep = SB_THUMBPOSITION;  // 4
// The status of a complete account-service result.
const int kQueryComplete = 6;
// The asynchronous query reports completion with a different number, so OnQueryReply picks the
// constant by query kind.
const int kAsyncQueryComplete = 0;

} // namespace

// Starts with no query running and the scroll state at the bottom, so that is what the first Fill
// hands to the strategy.
CReportQueryWndBase::CReportQueryWndBase(UINT nGridId, int nStatusKind, QueryKind nQueryKind)
    : m_rcTitle(0, 0, 0, 0), m_rcGrid(0, 0, 0, 0), m_rcSummary(0, 0, 0, 0), m_hQuery(0), m_hMsgQuery(0),
      m_nScrollCode(kScrollBottom), m_nScrollPos(-1), m_bMsgQuerying(0), m_nStatusKind(nStatusKind), m_nGridId(nGridId),
      m_nQueryKind(nQueryKind)
{
    // Zeroing also covers the fields that CopyAccountTexts does not write, such as nRefresh, which
    // OnRefresh later sets to 1.
    memset(&m_param, 0, sizeof(m_param));
    memset(&m_msgParam, 0, sizeof(m_msgParam));
}

CReportQueryWndBase::~CReportQueryWndBase()
{
    // Either handle may be 0 here, because it has a value only while a query is pending.
    PLXCancel(m_hQuery);
    PLXRelease(m_hQuery);
    KNMCancel(m_hMsgQuery);
    KNMRelease(m_hMsgQuery);
    m_hQuery = m_hMsgQuery = 0;
}

BOOL CReportQueryWndBase::Create(CWnd* pParent, const RECT& rect, UINT nID)
{
    // Without WS_VISIBLE the window stays hidden until its owner shows it. WS_CLIPCHILDREN keeps
    // the full background fill in DrawAll from painting over the grid.
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "", WS_CHILD | WS_CLIPCHILDREN, rect,
                    pParent, nID);
}

int CReportQueryWndBase::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    // The grid starts with an empty rectangle and gets its place in OnSize. If it cannot be
    // created, -1 makes the creation of the whole window fail.
    if (!m_grid.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL, CRect(0, 0, 0, 0), this, m_nGridId))
        return -1;
    return 0;
}

// The scheme must be loaded before a strategy is set, because SetStrategy colours the grid from
// m_scheme. Channels come last, so a failed BuildStrategy leaves none of them subscribed.
BOOL CReportQueryWndBase::InitReport()
{
    CString strText, strDigits;
    CReportViewBase::LoadFontFaces(strText, strDigits);
    SetReportFonts(strText, strDigits, CReportViewBase::GetFontSize());
    if (IPageFrame* pFrame = GetPageFrameOf(this))
        m_scheme.Set(pFrame->GetReportScheme());
    if (!BuildStrategy())
        return FALSE;
    SubscribeChannels();
    return TRUE;
}

BOOL CReportQueryWndBase::HasGridAndFrame()
{
    return GetSafeHwnd() != NULL && m_grid.GetSafeHwnd() != NULL && GetPageFrameOf(this) != NULL;
}

// Takes ownership of pData, which must not be null, and destroys the strategy held before. The
// columns have to be set up before colours are applied and the grid is populated.
void CReportQueryWndBase::SetStrategy(CReportData* pData)
{
    m_pData.reset(pData);
    m_pData->Setup(&m_grid);
    m_pData->ApplyColors(&m_grid, m_scheme);
    m_grid.Populate();
    InvalidateBands();
}

void CReportQueryWndBase::Fill()
{
    if (m_pData != NULL)
        m_pData->Fill(&m_grid, &m_helper, &m_cache, m_scheme, m_nScrollCode, m_nScrollPos, TRUE);
}

BOOL CReportQueryWndBase::RefreshVisibleQuotes()
{
    return m_pData != NULL && m_pData->RefreshVisibleQuotes(&m_grid, &m_helper, &m_cache, m_scheme);
}

// The account goes into both parameter blocks. The key and account in m_msgParam are also what
// IsChannelOf compares notifications with, so they decide which channel counts as the window's
// own.
void CReportQueryWndBase::CopyAccountTexts(const CString& strServer, const CString& strRecord, const CString& strAccount,
                                           const CString& strChannelKey)
{
    CopyField(m_param.szServer, strServer);
    CopyField(m_param.szServerRecord, strRecord);
    CopyField(m_param.szAccount, strAccount);
    CopyField(m_msgParam.szChannelKey, strChannelKey);
    CopyField(m_msgParam.szAccount, strAccount);
}

BOOL CReportQueryWndBase::SubscribeChannel(const CString& strKey, const CString& strAccount)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes == NULL || !pQuotes->SetMsgSymbolSubscription(strKey, strAccount, TRUE))
        return FALSE;
    // Remembered only after success, so ReleaseChannels undoes exactly the subscriptions that were
    // made.
    m_subscribed.emplace_back(strKey, strAccount);
    return TRUE;
}

// Returns TRUE only if there was at least one subscription and each one was released. Without a
// quote manager the list is kept; otherwise it is emptied even when a release fails.
BOOL CReportQueryWndBase::ReleaseChannels()
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes == NULL)
        return FALSE;
    BOOL bAll = !m_subscribed.empty();
    // The call stands to the left of &&, so one failure does not stop the remaining channels from
    // being released.
    for (const auto& keys : m_subscribed)
        bAll = pQuotes->SetMsgSymbolSubscription(keys.first, keys.second, FALSE) && bAll;
    m_subscribed.clear();
    return bAll;
}

// Asks for messages from the status stored in m_helper. m_bMsgQuerying stays 1 until the reply has
// been handled and keeps OnMsgNotify from starting a second query meanwhile.
BOOL CReportQueryWndBase::StartMsgQuery()
{
    m_helper.GetMsgStatus(m_msgParam.status, m_nStatusKind);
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

// Any kind other than AsyncQuery takes the plain call, so a window with NoQuery must not come
// here; OnRefresh checks for that first. A failed start leaves the handle at 0, and OnQueryReply
// then ignores replies.
BOOL CReportQueryWndBase::StartAccountQuery()
{
    const int nStarted =
        m_nQueryKind == AsyncQuery ? PLXAsyncQueryTDF(&m_param, &m_hQuery) : PLXQueryTDF(&m_param, &m_hQuery);
    if (!nStarted)
    {
        m_hQuery = 0;
        return FALSE;
    }
    return TRUE;
}

BOOL CReportQueryWndBase::RestartAccountQuery()
{
    PLXRelease(m_hQuery);
    m_hQuery = 0;
    return StartAccountQuery();
}

// Finds one block of a result by its code, or returns NULL. Finding it also sets the report date,
// so with several blocks the last one found decides the date.
IPLXTDFBlock* CReportQueryWndBase::TakeBlock(IPLXTDF* pResult, LPCTSTR pszCode)
{
    IPLXTDFBlock* pBlock = NULL;
    if (!pResult->FindBlock(pszCode, &pBlock) || pBlock == NULL)
        return NULL;
    m_helper.SetReportDate(pBlock->GetReportDate());
    return pBlock;
}

// Stores the header and then the records of a block under the same kind. Kind 0 means the block is
// not stored, and an empty part or a failed copy is skipped.
void CReportQueryWndBase::StoreSummaryBlock(IPLXTDFBlock* pBlock, int nKind)
{
    if (nKind == 0)
        return;
    const int nHeader = pBlock->GetHeaderLength();
    if (nHeader > 0)
    {
        std::vector<BYTE> header((size_t)nHeader);
        if (pBlock->CopyHeader(header.data(), nHeader))
            m_helper.SetHeaderTDF(header.data(), nHeader, nKind);
    }
    // This is a size in bytes, not a count: 3 records of 40 bytes give 120.
    const int nRecords = pBlock->GetRecordCount() * pBlock->GetRecordSize();
    if (nRecords > 0)
    {
        std::vector<BYTE> records((size_t)nRecords);
        if (pBlock->CopyRecords(records.data(), nRecords))
            m_helper.SetHeaderTDF(records.data(), nRecords, nKind);
    }
}

void CReportQueryWndBase::InvalidateTitleAndSummary()
{
    // SetStrategy may lead here before the window exists, when there is nothing to invalidate.
    if (GetSafeHwnd() == NULL)
        return;
    InvalidateRect(m_rcTitle, FALSE);
    InvalidateRect(m_rcSummary, FALSE);
}

void CReportQueryWndBase::InvalidateBands()
{
    InvalidateTitleAndSummary();
}

// With bNow the bands are painted before the call returns; otherwise they wait for the next paint
// message.
void CReportQueryWndBase::RepaintBands(BOOL bNow)
{
    m_grid.RedrawControl();
    InvalidateBands();
    if (bNow)
        UpdateWindow();
}

void CReportQueryWndBase::ResetScrollState()
{
    m_nScrollCode = kScrollBottom;
    m_nScrollPos = -1;
}

// Counterpart of ResetScrollState: the next Fill is told to return to nPos instead of going to the
// bottom.
void CReportQueryWndBase::KeepScrollPosition(int nPos)
{
    m_nScrollCode = kScrollKeep;
    m_nScrollPos = (short)nPos;
}

// Sets range, page and position to zero. SIF_DISABLENOSCROLL shows the bar disabled instead of
// removing it, so the width of the grid's client area does not change.
void CReportQueryWndBase::ResetGridScroll()
{
    if (m_grid.GetSafeHwnd() == NULL)
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    m_grid.SetScrollInfo(SB_VERT, &si, TRUE);
}

BOOL CReportQueryWndBase::ReadGridScroll(SCROLLINFO& si)
{
    si = SCROLLINFO();
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    return m_grid.GetSafeHwnd() != NULL && m_grid.GetScrollInfo(SB_VERT, &si, SIF_ALL);
}

// An empty channel key matches nothing. Otherwise a window whose parameters are still zeroed could
// claim a symbol with empty keys.
BOOL CReportQueryWndBase::IsChannelOf(const MSGParamQuery& param, const CMsgSymbol* pSymbol)
{
    const CString strKey = FieldText(param.szChannelKey);
    return !strKey.IsEmpty() && pSymbol->GetKey1() == strKey && pSymbol->GetKey2() == FieldText(param.szAccount);
}

// Tries eight blanks down to one and takes the first line that fits, using the font selected in
// pDC. With texts of 85 together, blanks of 4 and cx 100, four blanks need 101, so three are used.
// If even one blank is too wide, the texts are joined directly and may exceed cx.
CString CReportQueryWndBase::PadBetween(CDC* pDC, const CString& strLeft, const CString& strRight, int cx)
{
    for (int n = 8; n > 0; --n)
    {
        const CString strTry = strLeft + CString(' ', n) + strRight;
        if (pDC->GetTextExtent(strTry).cx <= cx)
            return strTry;
    }
    return strLeft + strRight;
}

// Unlike CleanMsgData, this also drops the stored message status, which StartMsgQuery reads back
// for its next request.
void CReportQueryWndBase::CleanHelper()
{
    m_helper.CleanMsgData();
    m_helper.CleanMsgStatus(m_nStatusKind);
}

void CReportQueryWndBase::CleanMsgData()
{
    m_helper.CleanMsgData();
}

// Empties what is shown but keeps the strategy, the quote cache, the subscriptions and any pending
// query. ResetReport is the wider form.
BOOL CReportQueryWndBase::ClearReport()
{
    if (GetSafeHwnd() == NULL || m_grid.GetSafeHwnd() == NULL)
        return FALSE;
    CleanHelper();
    // The qualified name calls the library's own ResetContent and bypasses the one of the grid's
    // class.
    m_grid.CXTPReportControl::ResetContent(FALSE);
    m_grid.Populate();
    ResetScrollState();
    ResetGridScroll();
    RepaintBands(TRUE);
    return TRUE;
}

// Returns the window to its state before any data: both queries are cancelled, and rows, cache,
// stored messages and subscriptions are dropped. Zeroed handles make late replies fall through in
// the reply handlers.
BOOL CReportQueryWndBase::ResetReport()
{
    PLXCancel(m_hQuery);
    KNMCancel(m_hMsgQuery);
    m_hQuery = m_hMsgQuery = 0;
    m_grid.ResetContent();
    m_cache.RemoveAll();
    CleanHelper();
    ResetScrollState();
    m_bMsgQuerying = 0;
    ResetGridScroll();
    // ReleaseChannels stands first so that it runs in any case. The repaint follows only if it
    // succeeded or the window has no parent, and only while the window exists.
    if ((ReleaseChannels() || GetParent() == NULL) && GetSafeHwnd() != NULL)
        RepaintBands(UpdatesOnReset());
    return TRUE;
}

void CReportQueryWndBase::OnDestroy()
{
    m_grid.ResetContent(FALSE);
    ReleaseChannels();
    CWnd::OnDestroy();
}

// Accepts a reply only for the pending handle, so an answer to a cancelled or replaced query is
// ignored. Returns 1 only if the result was taken.
LRESULT CReportQueryWndBase::OnQueryReply(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0 || m_hQuery == 0 || (unsigned long)lParam != m_hQuery)
        return 0;
    const BOOL bAsync = m_nQueryKind == AsyncQuery;
    IPLXTDF* pResult = NULL;
    const int nGot = bAsync ? PLXGetInterfaceAsyncQueryTDF(m_hQuery, &pResult) : PLXGetInterfaceQueryTDF(m_hQuery, &pResult);
    if (!nGot || pResult == NULL || pResult->GetStatus() != (bAsync ? kAsyncQueryComplete : kQueryComplete))
    {
        // What was shown stays; a result without a status to show is only dropped.
        if (pResult != NULL)
            CReportViewBase::ShowQueryError(this, 0, pResult->GetStatus());
        PLXRelease(m_hQuery);
        m_hQuery = 0;
        return 0;
    }
    // The result is read before its query is released. The handle is already 0 when OnQueryTaken
    // runs, so a query started there keeps its new handle.
    TakeQueryResult(pResult);
    PLXRelease(m_hQuery);
    m_hQuery = 0;
    OnQueryTaken();
    InvalidateTitleAndSummary();
    return 1;
}

// Codes 1 and 4 clear the report, 2 and 3 ask for new messages. Symbols of other channels go to
// OnOtherChannel, which does nothing unless a derived class overrides it.
LRESULT CReportQueryWndBase::OnMsgNotify(WPARAM wParam, LPARAM lParam)
{
    // The manager's subscription record: its keys, read through its own class.
    const CMsgSymbol* pSymbol = reinterpret_cast<const CMsgSymbol*>(lParam);
    if (pSymbol == NULL || GetSafeHwnd() == NULL)
        return 0;
    if (!IsChannelOf(m_msgParam, pSymbol))
        return OnOtherChannel(wParam, pSymbol);
    switch (wParam)
    {
    case 1:
    case 4:
        OnMsgCleared();
        return 1;
    case 2:
    case 3:
        m_helper.GetMsgStatus(m_msgParam.status, m_nStatusKind);
        // While a query is running, a further notification starts no second one but still counts
        // as handled.
        if (m_bMsgQuerying)
            return 1;
        return StartMsgQuery() ? 1 : 0;
    default:
        return 0;
    }
}

void CReportQueryWndBase::OnMsgCleared()
{
    ClearReport();
}

LRESULT CReportQueryWndBase::OnOtherChannel(WPARAM, const CMsgSymbol*)
{
    return 0;
}

LRESULT CReportQueryWndBase::OnMsgReply(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 0 || m_hMsgQuery == 0 || (unsigned long)lParam != m_hMsgQuery)
        return 0;
    IMSGData* pData = NULL;
    if (!KNMGetInterfaceQuery(m_hMsgQuery, &pData) || pData == NULL || pData->GetError() != 0)
    {
        // A failed reply: the rows stay, the next notification asks again.
        KNMRelease(m_hMsgQuery);
        m_hMsgQuery = 0;
        m_bMsgQuerying = 0;
        return 0;
    }
    TakeMsgStatus(pData);
    // Kind '1' replaces the stored messages, so the old ones go before SetMsgData; with other
    // kinds the data is added to what is there.
    if (pData->GetKind() == '1')
        CleanMsgData();
    m_helper.SetMsgData(pData);
    KNMRelease(m_hMsgQuery);
    m_hMsgQuery = 0;
    // m_bMsgQuerying is still 1 here, so a notification that arrives during the fill does not
    // start another query.
    OnMsgMerged();
    m_bMsgQuerying = 0;
    InvalidateMsgBands();
    return 1;
}

// Two status numbers come from the header and the third from the data object. Without a header the
// stored status stays as it was.
void CReportQueryWndBase::TakeMsgStatus(IMSGData* pData)
{
    const MsgQueryHeader* pHeader = reinterpret_cast<const MsgQueryHeader*>(pData->GetHeader());
    if (pHeader != NULL)
    {
        CMsgStatus status = {pHeader->nStatus1, pHeader->nStatus2, pData->GetStatus3()};
        m_helper.SetMsgStatus(status, m_nStatusKind);
    }
}

void CReportQueryWndBase::OnMsgMerged()
{
    Fill();
}

void CReportQueryWndBase::InvalidateMsgBands()
{
    InvalidateBands();
}

// Reloads everything from an empty report. If the account query cannot be started, the handler
// stops before touching the message query.
LRESULT CReportQueryWndBase::OnRefresh(WPARAM, LPARAM)
{
    if (!ClearReport())
        return 0;
    if (m_nQueryKind != NoQuery)
    {
        PLXCancel(m_hQuery);
        m_hQuery = 0;
        m_param.nRefresh = 1;
        if (!StartAccountQuery())
            return 0;
    }
    KNMCancel(m_hMsgQuery);
    m_hMsgQuery = 0;
    // The buffered messages of this channel are cleared before the new query asks for them.
    KNMsgClearBuffer(FieldText(m_msgParam.szChannelKey), FieldText(m_msgParam.szAccount));
    return StartMsgQuery() ? 1 : 0;
}

LRESULT CReportQueryWndBase::OnGridScrolled(WPARAM, LPARAM)
{
    SCROLLINFO si;
    if (ReadGridScroll(si) && si.nPage > 0)
    {
        // With nMax 99 and nPage 20, position 80 gives 100 and counts as the last page, so later
        // fills stay at the bottom; position 79 gives 99 and is kept as it is.
        if (si.nPos + (int)si.nPage > si.nMax && FollowsLastPage())
            ResetScrollState();
        else
            KeepScrollPosition(si.nPos);
    }
    RefreshVisibleQuotes();
    return 0;
}

LRESULT CReportQueryWndBase::OnSchemeChanged(WPARAM, LPARAM)
{
    ApplyReportScheme(this, m_scheme, m_pData.get(), &m_grid);
    return 1;
}

void CReportQueryWndBase::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_grid.GetSafeHwnd() != NULL)
    {
        ScrollReportGridByKey(&m_grid, nChar, ScrollsSideways());
        // The title shows the page text, which changes when the grid scrolls.
        InvalidateRect(m_rcTitle, FALSE);
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CReportQueryWndBase::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_grid.GetSafeHwnd() != NULL)
        m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(nSBCode, (WORD)nPos), 0);
}

void CReportQueryWndBase::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimized or empty window keeps its old layout.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    CRect r;
    GetClientRect(r);
    r.DeflateRect(2, 2);
    const int h = GetReportRowHeight(this);
    const int b = h / 2;
    // The title is placed first, then LayoutBands places the other bands, and what remains of r
    // becomes the grid. With h 20 and a big row of 28, the title height is 10 + 28 + 1 = 39.
    m_rcTitle = TakeReportBand(r, b + GetReportBigRowHeight(this) + 1, FALSE, b / 2);
    LayoutBands(r, h, b);
    m_rcGrid = r;
    if (m_grid.GetSafeHwnd() != NULL)
    {
        m_grid.MoveWindow(m_rcGrid);
        m_grid.FitColumns();
    }
}

BOOL CReportQueryWndBase::OnEraseBkgnd(CDC*)
{
    // DrawAll fills the whole client area, so a separate erase would only cause flicker.
    return TRUE;
}

void CReportQueryWndBase::OnPaint()
{
    PaintReportBuffered(this, [this](CDC* pDC) { DrawAll(pDC); });
}

void CReportQueryWndBase::DrawAll(CDC* pDC)
{
    if (pDC == NULL)
        return;
    CRect rc;
    GetClientRect(rc);
    const COLORREF clrBack = m_scheme.GetColor(2);
    pDC->FillSolidRect(rc, clrBack);
    // The grid gets the same background, so its empty area matches the bands.
    if (m_grid.GetPaintManager() != NULL)
        m_grid.GetPaintManager()->m_clrControlBack = clrBack;
    DrawTitle(pDC);
    DrawBands(pDC);
}

// The page text is drawn at the right and the title gets the rest: in a band 400 wide with a page
// text of 60, the title has 340 and ends in an ellipsis if longer. The DC state is restored
// because DrawBands uses the same DC next.
void CReportQueryWndBase::DrawTitle(CDC* pDC)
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
        pDC->DrawText(GetTitleLine(pDC, rc.Width()), rc, nFormat | DT_LEFT | DT_END_ELLIPSIS);
    }
    pDC->SelectObject(pOld);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
}

// Needs a strategy in m_pData; DrawTitle checks for one before calling.
CString CReportQueryWndBase::GetTitleLine(CDC*, int)
{
    return m_pData->GetTitle();
}
