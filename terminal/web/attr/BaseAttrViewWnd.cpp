/*
 * Shows one stock as a header line above an HTML pane and keeps both in step with the symbol named
 * in the document's page link. BindSymbol turns that symbol into the stock key this window owns,
 * and the header reads the key while painting. Stepping, symbol messages and exchange notices lead
 * to BindSymbol, which deletes the old key, so a pointer to it must not be held across those
 * calls. Once a key exists, data notices go to it first and then decide what is redrawn. Printing
 * draws the same two panels through PrintPage, DrawBody and DrawPanels.
 */
#include "BaseAttrViewWnd.h"

#include "BackBuffer.h"
#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "FontMgr.h"
#include "Lookups.h"
#include "PageFrame.h"
#include "PageLink.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "StockList.h"
#include "SymbolListRef.h"
#include "ovDoc.h"
#include "ovView.h"
#include "ovStock.h"

#include <afxprint.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CBaseAttrViewWnd, CChildViewWnd)

namespace {
const UINT kSymbolChange = 0x601;
const UINT kColorSchemeChange = 0x604;
const UINT kRefreshData = 0x605;
// The two page ids must stay adjacent: the message map routes them as one range, and OnSystemPage
// treats an id other than the first as the second.
const UINT kCmdTrendPage = 6477;
const UINT kCmdTAPage = 6478;
const UINT kCmdRefresh = 6203;
// The resource text is used as a format string and must take two integers, the page and then the
// last page.
const UINT kPageOfText = 47021;
const int kPrintingText = 46;
const char kListMark[] = ";PG,";
} // namespace

BEGIN_MESSAGE_MAP(CBaseAttrViewWnd, CChildViewWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_MESSAGE(kSymbolChange, OnSymbolChange)
    ON_MESSAGE(kColorSchemeChange, OnColorSchemeChange)
    ON_MESSAGE(kRefreshData, OnRefreshData)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotify)
    ON_COMMAND_RANGE(CFontSetting::CmdLargerFont, CFontSetting::CmdDefaultFont, OnFontSize)
    ON_UPDATE_COMMAND_UI_RANGE(CFontSetting::CmdLargerFont, CFontSetting::CmdDefaultFont, OnUpdateFontSize)
    ON_COMMAND_RANGE(CmdPrevious, CmdNext, OnStep)
    ON_UPDATE_COMMAND_UI_RANGE(CmdPrevious, CmdNext, OnUpdateStep)
    ON_COMMAND_RANGE(kCmdTrendPage, kCmdTAPage, OnSystemPage)
    ON_COMMAND(CBaseAttrWnd::CmdAddToGroup, OnAddToGroup)
    ON_UPDATE_COMMAND_UI(CBaseAttrWnd::CmdAddToGroup, OnUpdateAlways)
    ON_UPDATE_COMMAND_UI(kCmdRefresh, OnUpdateAlways)
END_MESSAGE_MAP()

CBaseAttrViewWnd::CBaseAttrViewWnd() : m_pStockKey(NULL), m_bNext(FALSE), m_bPrevious(FALSE), m_bListening(FALSE)
{
}

// The key is normally gone by now through OnDestroy, which nulls the pointer; deleting here covers
// an object whose window was never destroyed.
CBaseAttrViewWnd::~CBaseAttrViewWnd()
{
    delete m_pStockKey;
}

// ---------------------------------------------------------------------------------------------
// Link grammar

CString CBaseAttrViewWnd::GetLinkSymbol(const CPageLink& link)
{
    // The symbol lies between the mark and the next bar: "x;PG,ABC|list" gives "ABC". Without a
    // mark the query is read from its start, and without a bar to its end.
    const CString strQuery = link.GetQuery();
    const int nMark = strQuery.Find(kListMark);
    CString strRest = nMark >= 0 ? strQuery.Mid(nMark + (int)strlen(kListMark)) : strQuery;
    const int nBar = strRest.Find('|');
    return nBar >= 0 ? strRest.Left(nBar) : strRest;
}

CString CBaseAttrViewWnd::GetLinkListText(const CPageLink& link)
{
    // Unlike the symbol, the list is looked for in the link's full text, and the mark is required.
    // The bar is searched from the mark onward, so a bar standing before it is not taken for the
    // separator.
    const CString strText = link.GetText();
    const int nMark = strText.Find(kListMark);
    if (nMark < 0)
        return CString();
    const int nBar = strText.Find('|', nMark);
    return nBar >= 0 ? strText.Mid(nBar + 1) : CString();
}

BOOL CBaseAttrViewWnd::GetLinkSymbolList(const CPageLink& link, CSymbolListRef& ref)
{
    const CString strList = GetLinkListText(link);
    // With no list in the link, ref is left as the caller passed it.
    if (strList.IsEmpty())
        return FALSE;
    ref.ParseEx(strList);
    return TRUE;
}

CString CBaseAttrViewWnd::GetLinkSymbol() const
{
    CovDoc* pDoc = GetDocument();
    return pDoc != NULL ? GetLinkSymbol(pDoc->GetLink()) : CString();
}

BOOL CBaseAttrViewWnd::GetLinkSymbolList(CSymbolListRef& ref) const
{
    CovDoc* pDoc = GetDocument();
    return pDoc != NULL && GetLinkSymbolList(pDoc->GetLink(), ref);
}

// ---------------------------------------------------------------------------------------------
// Symbol

BOOL CBaseAttrViewWnd::BindSymbol(const CString& strSymbol)
{
    // The old key is dropped and the pointer nulled before any step that can fail, so a failed
    // bind leaves the view without a stock instead of with a dangling pointer. The header then
    // paints only its background.
    delete m_pStockKey;
    m_pStockKey = NULL;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMgr == NULL || strSymbol.IsEmpty() || !pMgr->CreateStockKey(strSymbol, &m_pStockKey, 1) ||
        m_pStockKey == NULL)
        return FALSE;
    m_pStockKey->UpdateQuote();
    return TRUE;
}

void CBaseAttrViewWnd::ReplaceLinkSymbol(const CString& strSymbol)
{
    CovDoc* pDoc = GetDocument();
    if (pDoc == NULL)
        return;
    const CString strOld = GetLinkSymbol();
    CString strText = pDoc->GetPageLink().GetText();
    // An empty old symbol gives nothing to search for, so the link text is parsed again as it
    // stands.
    if (!strOld.IsEmpty())
        strText.Replace(strOld, strSymbol);
    CPageLink link;
    // The document and its history entry are touched only once the edited text parses; otherwise
    // the page keeps its old link.
    if (!link.Parse(strText))
        return;
    pDoc->SetPageLink(link);
    pDoc->UpdateHistoryEntry();
}

void CBaseAttrViewWnd::SetSymbol(const CString& strSymbol)
{
    // The order matters. UpdateStepState finds the symbol through the link, so the link is
    // rewritten first, and the header reads the key when it repaints, so the key is bound before
    // the redraw.
    ReplaceLinkSymbol(strSymbol);
    BindSymbol(strSymbol);
    UpdateStepState();
    if (m_header.m_hWnd != NULL)
        m_header.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE);
    m_html.InitHtml();
}

namespace {
// The link's list and the symbol's index in it (0 when the symbol is not listed).
BOOL FindInList(const CBaseAttrViewWnd* pView, CStockList*& pList, int& nIndex, int& nCount)
{
    // On TRUE the caller holds the list and must Release it; on FALSE there is nothing to release,
    // which is why the empty-symbol exit below releases it here.
    pList = NULL;
    CSymbolListRef ref;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (!pView->GetLinkSymbolList(ref) || pMgr == NULL || !pMgr->CreateSymbolList(&ref, &pList) || pList == NULL)
        return FALSE;
    const CString strSymbol = pView->GetLinkSymbol();
    if (strSymbol.IsEmpty())
    {
        pList->Release();
        pList = NULL;
        return FALSE;
    }
    int nPos = -1;
    // A symbol that is not in the list gives -1. StepSymbol and UpdateStepState both test for that
    // and treat it as the list's first place.
    nIndex = pList->FindSymbol(strSymbol, &nPos) && nPos >= 0 ? nPos : -1;
    nCount = pList->GetCount();
    return TRUE;
}
} // namespace

BOOL CBaseAttrViewWnd::StepSymbol(BOOL bNext, CString& strSymbol)
{
    CStockList* pList = NULL;
    int nIndex = -1, nCount = 0;
    if (!FindInList(this, pList, nIndex, nCount))
        return FALSE;
    // A symbol outside the list steps to the list's first symbol.
    nIndex = nIndex < 0 ? 0 : nIndex + (bNext ? 1 : -1);
    BOOL bOk = FALSE;
    // The range test stops stepping at both ends, without wrapping. In a list of 5, next from
    // index 4 gives 5 and previous from index 0 gives -1; both return FALSE and leave strSymbol
    // untouched. An empty list fails the same test.
    if (nIndex >= 0 && nIndex <= nCount - 1)
        bOk = pList->GetSymbolIDString(nIndex, strSymbol) > 0 && !strSymbol.IsEmpty();
    pList->Release();
    return bOk;
}

void CBaseAttrViewWnd::UpdateStepState()
{
    CStockList* pList = NULL;
    int nIndex = -1, nCount = 0;
    if (!FindInList(this, pList, nIndex, nCount))
        return;
    if (nIndex < 0)
        nIndex = 0;
    // In a list of 5, index 4 switches next off (5 equals 4 + 1) and leaves previous on; index 0
    // does the reverse.
    m_bNext = nCount != nIndex + 1;
    m_bPrevious = nIndex != 0;
    pList->Release();
}

BOOL CBaseAttrViewWnd::GetActiveSymbol(CString& strSymbol)
{
    strSymbol = GetLinkSymbol();
    return !strSymbol.IsEmpty();
}

BOOL CBaseAttrViewWnd::GetActiveWatchList(CString& strList)
{
    // This view offers no watch list: the text is cleared and the result is FALSE.
    strList.Empty();
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Windows

CFont* CBaseAttrViewWnd::GetPanelFont(int nKind)
{
    CFontEntry* pEntry = m_font.GetFont(nKind);
    return pEntry != NULL ? pEntry->GetFont() : NULL;
}

int CBaseAttrViewWnd::GetHeaderTextHeight()
{
    CFontEntry* pEntry = m_font.GetFont(0);
    return pEntry != NULL ? pEntry->GetHeight() : 12;
}

void CBaseAttrViewWnd::Layout(int cx, int cy)
{
    // The header's height follows its font: a text height of 12 gives 18 pixels. CBaseAttrWnd
    // starts its text 3 pixels down, so a change to this padding has to be matched there.
    const int nHeader = GetHeaderTextHeight() + 6;
    if (m_header.m_hWnd != NULL)
        m_header.MoveWindow(0, 0, cx, nHeader);
    // The pane takes what is left. The clamp keeps a view shorter than the header from producing a
    // negative height, such as 10 - 18.
    if (m_html.m_hWnd != NULL)
        m_html.MoveWindow(0, nHeader, cx, std::max(0, cy - nHeader));
}

int CBaseAttrViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CChildViewWnd::OnCreate(lpcs) == -1)
        return -1;
    // The result is kept so that OnDestroy removes the listener only if it was really added.
    if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
        m_bListening = pMgr->AddListener(m_hWnd);
    m_font.ResetSize();
    const DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    // Both children start with empty rectangles and get their places from Layout when a size
    // message arrives.
    if (!m_header.Create(NULL, "", dwStyle, CRect(0, 0, 0, 0), this, IDC_HEADER) ||
        !m_html.Create(NULL, "", dwStyle, CRect(0, 0, 0, 0), this, IDC_HTML))
        return -1;
    // The stock is bound before the page is started and the step flags are computed, the same
    // order as in SetSymbol.
    BindSymbol(GetLinkSymbol());
    m_html.InitHtml();
    UpdateStepState();
    return 0;
}

void CBaseAttrViewWnd::OnDestroy()
{
    // The listener is registered by window handle, so it is removed here while the handle still
    // exists.
    if (m_bListening)
    {
        if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
            pMgr->RemoveListener(m_hWnd);
        m_bListening = FALSE;
    }
    delete m_pStockKey;
    // Nulled because the destructor deletes the same pointer.
    m_pStockKey = NULL;
    CChildViewWnd::OnDestroy();
}

void CBaseAttrViewWnd::OnSize(UINT nType, int cx, int cy)
{
    CChildViewWnd::OnSize(nType, cx, cy);
    // A minimized or empty window keeps the last layout.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0)
        Layout(cx, cy);
}

void CBaseAttrViewWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    m_html.ScrollByKey(nChar);
}

LRESULT CBaseAttrViewWnd::OnSymbolChange(WPARAM wParam, LPARAM)
{
    // wParam carries a string pointer, so the sender must keep the text alive until this handler
    // returns. Null and empty strings are ignored and leave the current symbol in place.
    LPCTSTR pszSymbol = reinterpret_cast<LPCTSTR>(wParam);
    if (pszSymbol != NULL && *pszSymbol != '\0')
        SetSymbol(pszSymbol);
    return 0;
}

LRESULT CBaseAttrViewWnd::OnColorSchemeChange(WPARAM, LPARAM)
{
    // The header looks up its colours while painting, so a repaint is enough for it; the HTML pane
    // has to be told separately.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    m_html.RefreshHtml();
    return 0;
}

LRESULT CBaseAttrViewWnd::OnRefreshData(WPARAM, LPARAM)
{
    if (m_pStockKey != NULL)
    {
        // The key object is kept and refilled: its buffer is cleared before the quote and data
        // updates, and the windows are redrawn only after them.
        m_pStockKey->ClearBuffer(1);
        m_pStockKey->UpdateQuote();
        m_pStockKey->UpdateData(15);
    }
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    m_html.ReloadHtml();
    return 0;
}

LRESULT CBaseAttrViewWnd::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    if (m_pStockKey == NULL)
    {
        // Without a stock object only a symbol or exchange change can bind one.
        if (notice.Kind() == KNN_EXCHANGECHANGE || notice.Kind() == KNN_EXCHANGESYMBOLCHANGE)
            return BindSymbol(GetLinkSymbol());
        if (notice.Kind() == KNN_SYMBOLTICKLISTCHANGE && !notice.HasPayload())
            Invalidate();
        return notice.Kind() == KNN_SYMBOLTICKLISTCHANGE ? 1 : 0;
    }
    // The key sees the notice before the view acts on it. A zero result ends the handling with no
    // redraw.
    const BOOL bResult = m_pStockKey->KNSDataNotify(notice.Kind(), (LPARAM)notice.Payload());
    if (!bResult)
        return 0;
    switch (notice.Kind())
    {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        // This deletes the key that has just handled the notice, so nothing after this line may
        // use the earlier pointer.
        BindSymbol(GetLinkSymbol());
        return bResult;
    case KNN_SUNRISE:
        // If the key reports no updated quote, the windows are left alone. Otherwise the header is
        // repainted and the page started anew, while the symbol and tick cases below touch only
        // the header.
        if (!m_pStockKey->IsQuoteUpdated())
            return bResult;
        m_pStockKey->UpdateQuote();
        m_header.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE);
        m_html.InitHtml();
        return 1;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
        if (!m_pStockKey->IsQuoteUpdated())
            return bResult;
        m_pStockKey->UpdateQuote();
        m_header.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE);
        return 1;
    case KNN_SYMBOLTICKLISTCHANGE:
        return 1;
    case KNN_DBDATACHANGE:
        if (!notice.HasPayload())
            return bResult;
        // The page is started again only if the notice names both the linked symbol and the block
        // the pane is showing. Other database changes still return 1 but cause no work.
        if (GetLinkSymbol() == notice.Symbol() && notice.DataType() == m_html.GetBlockID())
            m_html.InitHtml();
        return 1;
    default:
        return bResult;
    }
}

void CBaseAttrViewWnd::OnFontSize(UINT nID)
{
    if (!m_font.OnFontSize(nID))
        return;
    CRect rc;
    GetClientRect(&rc);
    // The header's height depends on the font just changed, so the panels are laid out before the
    // page is started again.
    Layout(rc.Width(), rc.Height());
    m_html.InitHtml();
    m_header.Invalidate();
}

void CBaseAttrViewWnd::OnUpdateFontSize(CCmdUI* pCmdUI)
{
    if (pCmdUI->m_nID == CFontSetting::CmdDefaultFont)
        pCmdUI->Enable(TRUE);
    else
        m_font.OnUpdateFontSize(pCmdUI);
}

void CBaseAttrViewWnd::OnStep(UINT nID)
{
    CString strSymbol;
    if (StepSymbol(nID == CmdNext, strSymbol))
        SetSymbol(strSymbol);
}

void CBaseAttrViewWnd::OnUpdateStep(CCmdUI* pCmdUI)
{
    // Uses the flags stored by UpdateStepState, because update handlers run often and building the
    // symbol list at such times would be wasteful.
    pCmdUI->Enable(pCmdUI->m_nID == CmdNext ? m_bNext : m_bPrevious);
}

void CBaseAttrViewWnd::OnSystemPage(UINT nID)
{
    const CString strSymbol = GetLinkSymbol();
    IPaneHost* pHost = GetPaneHostOf(this);
    if (strSymbol.IsEmpty() || pHost == NULL)
        return;
    pHost->OpenSystemPage(strSymbol, nID == kCmdTrendPage ? 1 : 0, 0);
}

void CBaseAttrViewWnd::OnAddToGroup()
{
    m_header.AddToGroup();
}

void CBaseAttrViewWnd::OnUpdateAlways(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

// ---------------------------------------------------------------------------------------------
// Printing

CString CBaseAttrViewWnd::FormatPrintDate(const SYSTEMTIME& st)
{
    // The hour of the day (0-23): the line carries no AM/PM.
    CString str;
    // Only the time is padded to two digits: 5 March 2024, 14:07:09 prints as "2024/3/5 14:07:09".
    str.Format("%d/%d/%d %0.2d:%0.2d:%0.2d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond);
    return str;
}

void CBaseAttrViewWnd::OnPrint(CDC* pDC, int nKind, int /*nOrientation*/, CPrintInfo* pInfo)
{
    int nPage = 0, nLast = 0;
    // Without print information both numbers stay 0, and a last page of 0 makes PrintPage leave
    // out the title and date.
    if (pInfo != NULL)
    {
        nPage = (int)pInfo->m_nCurPage;
        if (pInfo->m_pPD != NULL)
            nLast = pInfo->m_pPD->m_pd.nToPage;
    }
    PrintPage(pDC, nKind, nPage, nLast);
}

void CBaseAttrViewWnd::DrawPrintTitle(CDC* pDC, const CRect& rc, int nPage, int nLast)
{
    CString strTitle;
    if (CWnd* pFrame = GetPaneHostWnd(this))
        pFrame->GetWindowText(strTitle);
    // Title and page number share one line: the same rectangle is used twice, aligned left and
    // then right.
    CRect rcText(rc);
    pDC->DrawText(strTitle, &rcText, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    CString strFormat, strPage;
    strFormat.LoadString(kPageOfText);
    strPage.Format(strFormat, nPage, nLast);
    rcText = rc;
    pDC->DrawText(strPage, &rcText, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

void CBaseAttrViewWnd::DrawPrintDate(CDC* pDC, const CRect& rc)
{
    SYSTEMTIME st = {};
    ::GetLocalTime(&st);
    CRect rcText(rc);
    pDC->DrawText(FormatPrintDate(st), &rcText, DT_RIGHT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
}

void CBaseAttrViewWnd::PrintPage(CDC* pDC, int nKind, int nPage, int nLast)
{
    if (pDC == NULL)
        return;
    const int nPageHeight = pDC->GetDeviceCaps(VERTRES);
    const int nPageWidth = pDC->GetDeviceCaps(HORZRES);
    CRect rcClient;
    GetClientRect(&rcClient);
    const int w = rcClient.Width(), h = rcClient.Height();
    // An empty view has nothing to scale to.
    if (w <= 0 || h <= 0)
        return;
    // The scale is a whole number taken from the tighter direction, less a margin. For a page of
    // 4800 by 6600 and a view of 800 by 600, the ratios are 6 across and 11 down, so width
    // decides: (4800 - 300) / 800 gives 5.
    int c = (nPageHeight / h < nPageWidth / w) ? (nPageHeight - 400) / h : (nPageWidth - 300) / w;
    // A view larger than the page would give 0 or less, which would collapse the viewport; it
    // prints at its own size instead.
    if (c < 1)
        c = 1;
    int x = 0, y = 0;
    if (nKind == 1 || nKind == 2)
    {
        y = 200;
        // Centres the body: with the numbers above, (4800 - 800 * 5) / 2 leaves 400 device pixels
        // on the left.
        x = (nPageWidth - w * c) / 2;
    }
    if (nLast != 0)
    {
        // In isotropic mode the window extent has to be set before the viewport extent. The pair
        // makes one logical unit two device pixels, so the rectangles below hold halved page
        // coordinates: 75 is 150 pixels from the left edge, and (4800 - 150) / 2 = 2325 ends 150
        // from the right.
        const int nOldMode = pDC->SetMapMode(MM_ISOTROPIC);
        const CSize szOldWindow = pDC->SetWindowExt(w, h);
        const CSize szOldViewport = pDC->SetViewportExt(2 * w, 2 * h);
        CFontEntry* pEntry = NULL;
        GetFontMgr().GetTextFont(CFontMgr::GetMaxSize(), &pEntry);
        const COLORREF crText = GetSchemeColor(GetFrameColorSet(this), kPrintingText);
        CRect rcTitle(75, 0, (nPageWidth - 150) / 2, 100);
        CRect rcDate(75, (nPageHeight - 100) / 2, (nPageWidth - 150) / 2, nPageHeight / 2);
        for (int nLine = 0; nLine < 2; nLine++)
        {
            CFont* pOldFont = pEntry != NULL && pEntry->GetFont() != NULL ? pDC->SelectObject(pEntry->GetFont()) : NULL;
            const COLORREF crOldBack = pDC->SetBkColor(RGB(255, 255, 255));
            const COLORREF crOldText = pDC->SetTextColor(crText);
            if (nLine == 0)
                DrawPrintTitle(pDC, rcTitle, nPage, nLast);
            else
                DrawPrintDate(pDC, rcDate);
            pDC->SetTextColor(crOldText);
            pDC->SetBkColor(crOldBack);
            if (pOldFont != NULL)
                pDC->SelectObject(pOldFont);
        }
        pDC->SetViewportExt(szOldViewport);
        pDC->SetWindowExt(szOldWindow);
        // The mode goes back last, since extent calls are ignored in fixed modes such as MM_TEXT.
        pDC->SetMapMode(nOldMode);
    }
    const int nOldMode = pDC->SetMapMode(MM_ISOTROPIC);
    const CSize szOldWindow = pDC->SetWindowExt(w, h);
    const CSize szOldViewport = pDC->SetViewportExt(c * w, c * h);
    // The offset is in device pixels and is not scaled by the mapping. The call returns the former
    // origin, which is put back after the body is drawn.
    const CPoint ptOld = pDC->OffsetViewportOrg(x, y);
    DrawBody(pDC, c);
    pDC->SetViewportOrg(ptOld);
    pDC->SetViewportExt(szOldViewport);
    pDC->SetWindowExt(szOldWindow);
    pDC->SetMapMode(nOldMode);
}

namespace {
// The one back buffer of the attribute views' printing, freed at exit.
CBackBuffer& ViewBackBuffer()
{
    // This must stay separate from the header's own back buffer: while the view's buffer is being
    // filled, the header paints into its buffer and copies the result here.
    static CBackBuffer s_buffer;
    return s_buffer;
}
} // namespace

BOOL CBaseAttrViewWnd::IsPreviewing(const CWnd* pWnd)
{
    IPageFrame* pFrame = pWnd != NULL ? GetPageFrameOf(pWnd) : NULL;
    // The active page view may be of another class, so a failed cast counts as not previewing, as
    // does a missing window or frame.
    CovView* pView = pFrame != NULL ? dynamic_cast<CovView*>(pFrame->GetActivePageView()) : NULL;
    return pView != NULL && pView->IsPrintPreview();
}

void CBaseAttrViewWnd::DrawBody(CDC* pDC, int nScale)
{
    CRect rc;
    GetClientRect(&rc);
    const BOOL bPreview = IsPreviewing(this);
    CDC* pMem = rc.IsRectEmpty() ? NULL : ViewBackBuffer().GetDC(rc.Width(), rc.Height(), !bPreview);
    if (pMem == NULL)
    {
        // With an empty client area or no memory DC, the panels are drawn straight onto the target
        // at the page's scale.
        DrawPanels(pDC, nScale);
        return;
    }
    // The panels at their own size, then copied onto the page at its scale.
    DrawPanels(pMem, 1);
    BlitRect(pDC, pMem, 0, 0, rc.Width(), rc.Height(), bPreview);
}

void CBaseAttrViewWnd::DrawPanels(CDC* pDC, int nScale)
{
    CWnd* panels[2] = {&m_header, &m_html};
    for (int i = 0; i < 2; i++)
    {
        if (panels[i]->m_hWnd == NULL)
            continue;
        CRect rc;
        panels[i]->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // Viewport offsets are device pixels, so the panel's place is multiplied by the scale: a
        // top of 18 at scale 5 moves the origin down by 90. Each panel can then draw from its own
        // 0, 0.
        const CPoint ptOld = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
        if (i == 0)
            m_header.PrintTo(pDC);
        else
            m_html.PrintTo(pDC, nScale);
        pDC->SetViewportOrg(ptOld);
    }
}
