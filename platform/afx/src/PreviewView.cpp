// Print preview: CView::DoPrintPreview, the frame's side of it and CPreviewView.
#include "afxprint.h"
#include "afxpriv.h"

#include <algorithm>

// DoPrintPreview makes the view through CRuntimeClass::CreateObject, which needs this dynamic
// creation support.
IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
    ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
// Space around the pages, in screen pixels.
const int kPageMargin = 8;
} // namespace

/////////////////////////////////////////////////////////////////////////////
// The frame's side

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState)
{
    if (pState == NULL)
        return;
    if (bPreview)
    {
        // The old view and pane are noted in the state, which is all the way back has to go on.
        pState->pViewActiveOld = GetActiveView();
        HWND hPane = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST);
        pState->hWndMainPane = hPane;
        pState->nIDMainPane = AFX_IDW_PANE_FIRST;
        if (hPane != NULL)
        {
            // The preview takes the pane's id, so the layout gives it the pane's place.
            ::ShowWindow(hPane, SW_HIDE);
            ::SetWindowLongPtr(hPane, GWLP_ID, AFX_IDW_PANE_SAVE);
        }
        return;
    }
    // The pane may have been destroyed while the preview was up, so its handle is tested before
    // use. Its id has to be back before RecalcLayout, which places the pane by that id.
    if (pState->hWndMainPane != NULL && ::IsWindow(pState->hWndMainPane))
    {
        ::SetWindowLongPtr(pState->hWndMainPane, GWLP_ID, (LONG_PTR)pState->nIDMainPane);
        ::ShowWindow(pState->hWndMainPane, SW_SHOW);
    }
    pState->hWndMainPane = NULL;
    SetActiveView(pState->pViewActiveOld);
    RecalcLayout();
}

/////////////////////////////////////////////////////////////////////////////
// CView

BOOL CView::DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState)
{
    CFrameWnd* pFrame = pPrintView != NULL ? pPrintView->GetTopLevelFrame() : NULL;
    // pState is taken over whatever the outcome: it is deleted here, or later by the preview view
    // that owns it. A caller must not use it after the call fails.
    if (pFrame == NULL || pState == NULL || pPreviewViewClass == NULL)
    {
        delete pState;
        return FALSE;
    }
    CObject* pObject = pPreviewViewClass->CreateObject();
    CPreviewView* pView = dynamic_cast<CPreviewView*>(pObject);
    // A failed creation and an object of the wrong class both end here, since dynamic_cast of NULL
    // is NULL and deleting NULL does nothing.
    if (pView == NULL)
    {
        delete pObject;
        delete pState;
        return FALSE;
    }
    pView->m_pPreviewState = pState;
    pView->m_pOrigView = this;
    // The old pane has to give up AFX_IDW_PANE_FIRST before the preview view is created with that
    // same id further down.
    pFrame->OnSetPreviewMode(TRUE, pState);

    CDialogBar* pBar = new CDialogBar;
    pView->m_pToolBar = pBar;
    if (!pBar->Create(pFrame, nIDResource, CBRS_TOP | WS_VISIBLE, AFX_IDW_PREVIEW_BAR))
    {
        delete pBar;
        // Cleared so that the view's destructor does not delete the bar a second time. The frame
        // is then restored before the view goes, because pState goes with it.
        pView->m_pToolBar = NULL;
        pFrame->OnSetPreviewMode(FALSE, pState);
        delete pView;   // owns the state
        return FALSE;
    }
    CCreateContext context;
    context.m_pCurrentFrame = pFrame;
    context.m_pLastView = this;
    // A view whose creation failed has deleted itself with the bar and the state it owns.
    CPrintPreviewState saved = *pState;
    if (!pView->Create(NULL, NULL, AFX_WS_DEFAULT_VIEW, CRect(0, 0, 0, 0), pFrame, AFX_IDW_PANE_FIRST, &context))
    {
        // pState is already freed at this point, so the frame is put back from the copy.
        pFrame->OnSetPreviewMode(FALSE, &saved);
        return FALSE;
    }
    // This fails before OnBeginPrinting has been called, so EndPreview is called directly and no
    // OnEndPrinting is due. The view is gone afterwards.
    if (!pView->SetPrintView(pPrintView))
    {
        pView->EndPreview();
        return FALSE;
    }
    pFrame->SetActiveView(pView);
    pFrame->RecalcLayout();
    pView->SetFocus();
    pView->Invalidate();
    return TRUE;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView)
{
    // OnEndPrinting has to come first: pDC and pInfo belong to the preview view, which EndPreview
    // destroys.
    OnEndPrinting(pDC, pInfo);
    if (pView != NULL)
        pView->EndPreview();
}

/////////////////////////////////////////////////////////////////////////////
// CPreviewView

CPreviewView::CPreviewView()
    : m_pToolBar(NULL), m_pPreviewState(NULL), m_pOrigView(NULL), m_pPrintView(NULL), m_pPreviewInfo(NULL),
      m_pPageInfo(m_pageInfoArray), m_nZoomOutPages(1), m_nZoomState(ZOOM_OUT), m_nCurrentPage(1), m_nPages(1),
      m_nSecondPageOffset(0), m_sizePrinterPPI(300, 300)
{
    // A sizeScaleRatio.cx of 0 marks a page as not yet placed; OnDraw then calls PositionPage for
    // it.
    for (PAGE_INFO& page : m_pageInfoArray)
    {
        page.rectScreen.SetRectEmpty();
        page.sizeUnscaled = CSize(0, 0);
        page.sizeScaleRatio = CSize(0, 0);
        page.sizeZoomOutRatio = CSize(0, 0);
    }
}

CPreviewView::~CPreviewView()
{
    // EndPreview has normally removed the bar and cleared its pointer by now. The bar is still
    // here when creating the view's window failed.
    ReleasePreviewJob();
    if (m_pToolBar != NULL)
    {
        if (m_pToolBar->GetSafeHwnd() != NULL)
            m_pToolBar->DestroyWindow();
        delete m_pToolBar;
    }
    delete m_pPreviewState;
}

BOOL CPreviewView::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CScrollView::PreCreateWindow(cs);
}

void CPreviewView::ClearPageMetafiles()
{
    // An entry can be NULL when closing its metafile failed; see GetPageMetafile.
    for (auto& entry : m_pages)
        if (entry.second != NULL)
            ::DeleteEnhMetaFile(entry.second);
    m_pages.clear();
}

void CPreviewView::ReleasePreviewJob()
{
    ClearPageMetafiles();
    // m_dcPrint and the print dialog hold the same handle. It is detached here and deleted once,
    // through the dialog's copy, or the CDC would delete it again.
    if (m_dcPrint.GetSafeHdc() != NULL)
        m_dcPrint.Detach();
    if (m_pPreviewInfo != NULL)
    {
        if (m_pPreviewInfo->m_pPD != NULL && m_pPreviewInfo->m_pPD->m_pd.hDC != NULL)
            ::DeleteDC(m_pPreviewInfo->m_pPD->m_pd.hDC);
        delete m_pPreviewInfo->m_pPD;
        delete m_pPreviewInfo;
        m_pPreviewInfo = NULL;
    }
}

BOOL CPreviewView::SetPrintView(CView* pPrintView)
{
    if (pPrintView == NULL)
        return FALSE;
    m_pPrintView = pPrintView;
    // An earlier job's pages and printer DC must go before m_pPreviewInfo is overwritten.
    ReleasePreviewJob();
    m_pPreviewInfo = new CPrintInfo;
    m_pPreviewInfo->m_bPreview = TRUE;
    m_pPreviewInfo->m_pPD = new CPrintDialog(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION);
    // On failure the half-made job stays in m_pPreviewInfo for ReleasePreviewJob to free.
    // m_dcPrint is still unattached, so OnDraw paints nothing.
    if (!pPrintView->OnPreparePrinting(m_pPreviewInfo) || m_pPreviewInfo->m_pPD == NULL ||
        m_pPreviewInfo->m_pPD->m_pd.hDC == NULL)
        return FALSE;
    m_dcPrint.Attach(m_pPreviewInfo->m_pPD->m_pd.hDC);
    m_dcPrint.m_bPrinting = TRUE;
    m_sizePrinterPPI = CSize(m_dcPrint.GetDeviceCaps(LOGPIXELSX), m_dcPrint.GetDeviceCaps(LOGPIXELSY));
    // These values are divisors in GetUnscaledPageSize, so they have to be positive.
    if (m_sizePrinterPPI.cx <= 0 || m_sizePrinterPPI.cy <= 0)
        m_sizePrinterPPI = CSize(300, 300);
    pPrintView->OnBeginPrinting(&m_dcPrint, m_pPreviewInfo);
    m_nCurrentPage = m_pPreviewInfo->GetFromPage();
    if (m_nCurrentPage < m_pPreviewInfo->GetMinPage())
        m_nCurrentPage = m_pPreviewInfo->GetMinPage();
    m_nPages = m_nZoomState == ZOOM_OUT ? m_nZoomOutPages : 1;
    // The new printer may have another paper size, so the pages have to be placed afresh.
    for (PAGE_INFO& page : m_pageInfoArray)
        page.sizeScaleRatio = CSize(0, 0);
    if (m_hWnd != NULL)
        Invalidate();
    return TRUE;
}

HENHMETAFILE CPreviewView::GetPageMetafile(UINT nPage)
{
    // Each page is recorded once through the print view's own printing code and then replayed for
    // every repaint, at whatever size the window gives it.
    auto found = m_pages.find(nPage);
    if (found != m_pages.end())
        return found->second;
    HDC hRef = m_dcPrint.GetSafeHdc();
    if (hRef == NULL || m_pPrintView == NULL || m_pPreviewInfo == NULL)
        return NULL;
    // The draw rectangle is in printer pixels, while the metafile frame comes from millimetres: a
    // width of 200 mm becomes 20000.
    const int nHorz = ::GetDeviceCaps(hRef, HORZRES), nVert = ::GetDeviceCaps(hRef, VERTRES);
    // The whole printable area in hundredths of a millimetre.
    const RECT rcFrame = {0, 0, ::GetDeviceCaps(hRef, HORZSIZE) * 100, ::GetDeviceCaps(hRef, VERTSIZE) * 100};
    HDC hMeta = ::CreateEnhMetaFileA(hRef, NULL, &rcFrame, NULL);
    if (hMeta == NULL)
        return NULL;
    {
        CDC dc;
        dc.Attach(hMeta);
        dc.m_bPrinting = TRUE;
        // The page number and rectangle have to be set before the two calls below, which get them
        // through the print info.
        m_pPreviewInfo->m_nCurPage = nPage;
        m_pPreviewInfo->m_rectDraw.SetRect(0, 0, nHorz, nVert);
        m_pPrintView->OnPrepareDC(&dc, m_pPreviewInfo);
        m_pPrintView->OnPrint(&dc, m_pPreviewInfo);
        // Without this the CDC's destructor would delete the handle that CloseEnhMetaFile still
        // needs.
        dc.Detach();
    }
    HENHMETAFILE hPage = ::CloseEnhMetaFile(hMeta);
    // A NULL from a failed close is stored too, so that page stays blank and is not recorded again
    // until the cache is cleared. A failed CreateEnhMetaFileA is not stored and is tried again at
    // the next paint.
    m_pages[nPage] = hPage;
    return hPage;
}

CSize CPreviewView::CalcScaleRatio(CSize screenSize, CSize actualSize)
{
    // The result is a fraction, cx over cy. For a space of 400 x 600 and a page of 800 x 1000, 800
    // * 600 exceeds 1000 * 400, so the width decides: 400/800, and the page is shown at 400 x 500.
    // The products are 64-bit to avoid overflow, and the numerator is at least 1, because 0 would
    // mean "not placed".
    if (actualSize.cx <= 0 || actualSize.cy <= 0)
        return CSize(1, 1);
    // The side that fills first sets the ratio.
    if ((LONGLONG)actualSize.cx * screenSize.cy > (LONGLONG)actualSize.cy * screenSize.cx)
        return CSize(std::max<LONG>(screenSize.cx, 1), actualSize.cx);
    return CSize(std::max<LONG>(screenSize.cy, 1), actualSize.cy);
}

CSize CPreviewView::GetUnscaledPageSize()
{
    CSize size(m_dcPrint.GetDeviceCaps(PHYSICALWIDTH), m_dcPrint.GetDeviceCaps(PHYSICALHEIGHT));
    if (size.cx <= 0 || size.cy <= 0)
        size = CSize(m_dcPrint.GetDeviceCaps(HORZRES), m_dcPrint.GetDeviceCaps(VERTRES));
    CClientDC dcScreen(NULL);
    const int nScreenX = dcScreen.GetDeviceCaps(LOGPIXELSX), nScreenY = dcScreen.GetDeviceCaps(LOGPIXELSY);
    // Gives the paper's size in screen pixels at full scale: 4960 printer pixels at 600 per inch
    // on a 96 dpi screen become 794.
    return CSize(::MulDiv(size.cx, nScreenX, m_sizePrinterPPI.cx), ::MulDiv(size.cy, nScreenY, m_sizePrinterPPI.cy));
}

void CPreviewView::PositionPage(UINT nPage)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // nPage is the slot on screen, from 0, not the document's page number. For a client area of
    // 824 x 616 with two slots, each gets (824 - 24) / 2 = 400 by 600. A page scaled to 400 x 500
    // in slot 1 then starts at x = 8 + 408 = 416 and y = 8 + 50 = 58.
    const int nShown = (int)std::max<UINT>(m_nPages, 1);
    CSize display((rcClient.Width() - kPageMargin * (nShown + 1)) / nShown, rcClient.Height() - 2 * kPageMargin);
    PAGE_INFO& page = m_pPageInfo[nPage];
    page.sizeUnscaled = GetUnscaledPageSize();
    page.sizeZoomOutRatio = CalcScaleRatio(display, page.sizeUnscaled);
    page.sizeScaleRatio = page.sizeZoomOutRatio;
    const CSize scaled(::MulDiv(page.sizeUnscaled.cx, page.sizeScaleRatio.cx, page.sizeScaleRatio.cy),
                       ::MulDiv(page.sizeUnscaled.cy, page.sizeScaleRatio.cx, page.sizeScaleRatio.cy));
    const int nLeft = kPageMargin + (int)nPage * (display.cx + kPageMargin) + (display.cx - scaled.cx) / 2;
    const int nTop = kPageMargin + (display.cy - scaled.cy) / 2;
    page.rectScreen.SetRect(nLeft, nTop, nLeft + scaled.cx, nTop + scaled.cy);
}

void CPreviewView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    // With no map mode set there is nothing for the base class to apply, and drawing stays in
    // client pixels, the unit of rectScreen.
    if (m_nMapMode != 0)
        CScrollView::OnPrepareDC(pDC, pInfo);
}

BOOL CPreviewView::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_APPWORKSPACE));
    return TRUE;
}

void CPreviewView::OnDraw(CDC* pDC)
{
    if (m_pPreviewInfo == NULL || m_dcPrint.GetSafeHdc() == NULL)
        return;
    const UINT nLast = m_pPreviewInfo->GetMaxPage();
    const int nHorz = m_dcPrint.GetDeviceCaps(HORZRES), nVert = m_dcPrint.GetDeviceCaps(VERTRES);
    // These place the printable area on the paper: with paper 4960 wide drawn 496 wide, an offset
    // of 100 moves the area in by 10 pixels.
    int nPhysW = m_dcPrint.GetDeviceCaps(PHYSICALWIDTH), nPhysH = m_dcPrint.GetDeviceCaps(PHYSICALHEIGHT);
    int nOffX = m_dcPrint.GetDeviceCaps(PHYSICALOFFSETX), nOffY = m_dcPrint.GetDeviceCaps(PHYSICALOFFSETY);
    // A device without a physical page: its printable area is the page.
    if (nPhysW <= 0 || nPhysH <= 0)
    {
        nPhysW = std::max(1, nHorz);
        nPhysH = std::max(1, nVert);
        nOffX = nOffY = 0;
    }
    // The pages shown, for the page-number display.
    UINT nShown = 0;
    // The second slot can lie past the end: on page 5 of 5 with two slots, one page is shown.
    for (UINT i = 0; i < m_nPages && i < 2 && m_nCurrentPage + i <= nLast; i++)
        nShown++;
    // The frame is told only when the numbers change, not on each repaint.
    if (nShown > 0 && (m_nCurrentPage != m_nDisplayedPage || nShown != m_nDisplayedPages))
    {
        m_nDisplayedPage = m_nCurrentPage;
        m_nDisplayedPages = nShown;
        OnDisplayPageNumber(m_nCurrentPage, nShown);
    }
    for (UINT i = 0; i < m_nPages && i < 2; i++)
    {
        const UINT nPage = m_nCurrentPage + i;
        if (nPage > nLast)
            break;
        if (m_pPageInfo[i].sizeScaleRatio.cx == 0)
            PositionPage(i);
        const CRect rc = m_pPageInfo[i].rectScreen;
        // Shadow, paper and its frame.
        CRect rcShadow(rc);
        rcShadow.OffsetRect(3, 3);
        pDC->FillSolidRect(&rcShadow, ::GetSysColor(COLOR_BTNSHADOW));
        pDC->FillSolidRect(&rc, RGB(255, 255, 255));
        CBrush black(RGB(0, 0, 0));
        pDC->FrameRect(&rc, &black);
        HENHMETAFILE hPage = GetPageMetafile(nPage);
        // The paper stays blank when its page can't be recorded.
        if (hPage == NULL)
            continue;
        // The printable area inside the physical page.
        const CRect rcPrint(rc.left + ::MulDiv(nOffX, rc.Width(), nPhysW), rc.top + ::MulDiv(nOffY, rc.Height(), nPhysH),
                            rc.left + ::MulDiv(nOffX + nHorz, rc.Width(), nPhysW),
                            rc.top + ::MulDiv(nOffY + nVert, rc.Height(), nPhysH));
        // IntersectClipRect can only narrow the clip region, so without the restore the second
        // page would be cut to the first one's area.
        const int nSaved = pDC->SaveDC();
        // The page's frame stays visible.
        CRect rcClip(rc);
        rcClip.DeflateRect(1, 1);
        pDC->IntersectClipRect(&rcClip);
        ::PlayEnhMetaFile(pDC->GetSafeHdc(), hPage, &rcPrint);
        pDC->RestoreDC(nSaved);
    }
}

void CPreviewView::OnSize(UINT nType, int cx, int cy)
{
    // Only marks the pages; OnDraw works out the new places when the window is next painted.
    for (PAGE_INFO& page : m_pageInfoArray)
        page.sizeScaleRatio = CSize(0, 0);
    if (m_nMapMode != 0)
        CScrollView::OnSize(nType, cx, cy);
    else
        Default();
    Invalidate();
}

CString CPreviewView::FormatPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    CString strFormats;
    if (!strFormats.LoadString(AFX_IDS_PREVIEWPAGEDESC))
        strFormats = "第 %u 頁\n第 %u-%u 頁";
    // The resource holds two formats split by a newline, for one page and for a range. Page 3 with
    // two displayed fills the second with 3 and 4. Without a newline the whole string serves for
    // both.
    const int nBreak = strFormats.Find('\n');
    const CString strOne = nBreak >= 0 ? strFormats.Left(nBreak) : strFormats;
    const CString strTwo = nBreak >= 0 ? strFormats.Mid(nBreak + 1) : strFormats;
    CString strText;
    if (nPagesDisplayed > 1)
        strText.Format(strTwo, nPage, nPage + nPagesDisplayed - 1);
    else
        strText.Format(strOne, nPage);
    return strText;
}

void CPreviewView::OnDisplayPageNumber(UINT nPage, UINT nPagesDisplayed)
{
    CFrameWnd* pFrame = GetParentFrame();
    if (pFrame == NULL)
        return;
    const CString strText = FormatPageNumber(nPage, nPagesDisplayed);
    // SendMessage returns only after the message is handled, so the local string lives long
    // enough.
    pFrame->SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)(LPCTSTR)strText);
}

void CPreviewView::OnActivateView(BOOL bActivate, CView*, CView*)
{
    if (bActivate && m_hWnd != NULL)
        SetFocus();
}

void CPreviewView::OnNextPage()
{
    if (m_pPreviewInfo != NULL && m_nCurrentPage < m_pPreviewInfo->GetMaxPage())
    {
        // Moves by a single page even with two shown, so 1-2 is followed by 2-3. Recorded pages
        // stay in the cache.
        m_nCurrentPage++;
        Invalidate();
    }
}

void CPreviewView::OnPrevPage()
{
    if (m_pPreviewInfo != NULL && m_nCurrentPage > m_pPreviewInfo->GetMinPage())
    {
        m_nCurrentPage--;
        Invalidate();
    }
}

BOOL CPreviewView::DeferFromControl(UINT nID)
{
    // A toolbar control that sent the command is still inside its own handler: the preview,
    // its toolbar and that control go once it has returned.
    const MSG* pMsg = GetCurrentMessage();
    // Only a command sent by a control has a non-zero lParam. The copy posted below carries 0, so
    // it passes this test when it arrives and the command runs then.
    if (pMsg == NULL || pMsg->message != WM_COMMAND || pMsg->lParam == 0)
        return FALSE;
    PostMessage(WM_COMMAND, nID, 0);
    return TRUE;
}

void CPreviewView::OnPreviewClose()
{
    if (!DeferFromControl(AFX_ID_PREVIEW_CLOSE))
        ClosePreview();
}

void CPreviewView::OnPreviewPrint()
{
    if (DeferFromControl(AFX_ID_PREVIEW_PRINT))
        return;
    CFrameWnd* pFrame = GetTopLevelFrame();
    // The handle is fetched first because ClosePreview destroys this view; after that call no
    // member may be touched.
    HWND hFrame = pFrame != NULL ? pFrame->GetSafeHwnd() : NULL;
    ClosePreview();
    if (hFrame != NULL && ::IsWindow(hFrame))
        ::SendMessageA(hFrame, WM_COMMAND, ID_FILE_PRINT, 0);
}

void CPreviewView::ClosePreview()
{
    // Goes by way of the print view, so that it can end its printing; CView's version then calls
    // EndPreview on this view.
    if (m_pPrintView != NULL)
        m_pPrintView->OnEndPrintPreview(&m_dcPrint, m_pPreviewInfo, CPoint(0, 0), this);
    else
        EndPreview();
}

void CPreviewView::EndPreview()
{
    CFrameWnd* pFrame = GetTopLevelFrame();
    if (pFrame == NULL)
        pFrame = dynamic_cast<CFrameWnd*>(GetParent());
    if (m_pToolBar != NULL)
    {
        // The window is destroyed before its object is deleted, and the pointer cleared so that
        // the destructor skips the bar.
        if (m_pToolBar->GetSafeHwnd() != NULL)
            m_pToolBar->DestroyWindow();
        delete m_pToolBar;
        m_pToolBar = NULL;
    }
    if (pFrame != NULL)
    {
        // The frame must not keep a pointer to a view that is about to be destroyed. The state is
        // still needed by OnSetPreviewMode, and is freed only with the view.
        if (pFrame->GetActiveView() == this)
            pFrame->SetActiveView(NULL, FALSE);
        pFrame->OnSetPreviewMode(FALSE, m_pPreviewState);
        // The message bar no longer shows the page number.
        if (m_nDisplayedPage != 0)
            pFrame->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    }
    // The window goes with the object.
    DestroyWindow();
}
