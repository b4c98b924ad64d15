// COVPreviewView: the page window's print preview with ten zoom levels and its own toolbar.
#include "OVPreviewView.h"

#include "DialogGuard.h"
#include "OVPrintDialog.h"
#include "PaneHost.h"
#include "Utility.h"
#include "ovView.h"
#include "ovViewPrint.h"

#include <afxpriv.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(COVPreviewView, CPreviewView)

BEGIN_MESSAGE_MAP(COVPreviewView, CPreviewView)
    ON_WM_CREATE()
    ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(IDC_PREVIEW_SETTINGS, OnPrintSettings)
    ON_COMMAND(IDC_PREVIEW_MAGNIFY, OnMagnifier)
    ON_CBN_SELENDOK(IDC_PREVIEW_ZOOM, OnZoomSelected)
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_SETCURSOR()
    ON_WM_SIZE()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {
// Scale ratio of each level (numerator, denominator).
const SIZE kZoomRatios[COVPreviewView::LevelCount] = {
    {5, 10}, {75, 100}, {1, 1}, {125, 100}, {15, 10}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {25, 100}};
// Text ids run in the order of the zoom box, not of the levels; ZoomLevelToIndex and
// IndexToZoomLevel translate between the two.
const UINT kZoomTextFirst = 47001;
const COLORREF kButtonMask = RGB(0xC0, 0xC0, 0xC0);
const int kPageEdge = 8;
} // namespace

COVPreviewView::COVPreviewView() : m_hMagnifyCursor(NULL)
{
    // The base class's zoom state serves here as an index into kZoomRatios.
    m_nZoomState = LevelFit;
    // The preview counts as an open dialog while it exists.
    CDialogGuard::AddOpen();
}

COVPreviewView::~COVPreviewView()
{
    CDialogGuard::RemoveOpen();
}

CSize COVPreviewView::GetZoomRatio(int nLevel)
{
    // Keeps the table index in range; an unknown level gets the ratio of LevelFit.
    if (nLevel < 0 || nLevel >= LevelCount)
        nLevel = LevelFit;
    return CSize(kZoomRatios[nLevel]);
}

BOOL COVPreviewView::PreCreateWindow(CREATESTRUCT& cs)
{
    // The class has no cursor and no background brush: OnSetCursor chooses the cursor, and Windows
    // does not erase the background itself.
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_BYTEALIGNCLIENT | CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, NULL, NULL, NULL);
    return CPreviewView::PreCreateWindow(cs);
}

// OnCreate uses the result untested, so each id in its button table needs a case here.
COVIconButton* COVPreviewView::GetToolButton(UINT nID)
{
    switch (nID)
    {
    case AFX_ID_PREVIEW_PRINT: return &m_btnPrint;
    case AFX_ID_PREVIEW_CLOSE: return &m_btnClose;
    case IDC_PREVIEW_SETTINGS: return &m_btnSettings;
    case IDC_PREVIEW_MAGNIFY: return &m_btnMagnify;
    default: return NULL;
    }
}

int COVPreviewView::OnCreate(LPCREATESTRUCT lpcs)
{
    // Each -1 in this method makes the creation of the window fail.
    if (CPreviewView::OnCreate(lpcs) == -1)
        return -1;
    CDialogBar* pBar = GetToolBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return -1;
    // The zoom box in place of its placeholder, with room for its list.
    CWnd* pPlace = pBar->GetDlgItem(IDC_PREVIEW_ZOOM);
    if (pPlace == NULL)
        return -1;
    CRect rc;
    // The rectangle must be taken before the placeholder is destroyed. The new control then takes
    // over its place and its id.
    pPlace->GetWindowRect(&rc);
    pBar->ScreenToClient(&rc);
    pPlace->DestroyWindow();
    // A combo box's height includes its drop-down list, so without this the list would have no
    // room.
    rc.bottom += 150;
    if (!m_wndZoom.Create(0x50200003, rc, pBar, IDC_PREVIEW_ZOOM))
        return -1;
    for (int i = 0; i < LevelCount; i++)
        m_wndZoom.AddString(LoadResText(kZoomTextFirst + i));
    m_wndZoom.SetCurSel(ZoomLevelToIndex(LevelFit));

    struct Button
    {
        UINT nID;
        UINT nText;
    } buttons[] = {{AFX_ID_PREVIEW_PRINT, 47050}, {AFX_ID_PREVIEW_CLOSE, 47051}, {IDC_PREVIEW_SETTINGS, 47052},
                   {IDC_PREVIEW_MAGNIFY, 0}};
    for (const Button& b : buttons)
    {
        pPlace = pBar->GetDlgItem(b.nID);
        if (pPlace == NULL)
            return -1;
        pPlace->GetWindowRect(&rc);
        pBar->ScreenToClient(&rc);
        pPlace->DestroyWindow();
        // The text returned by LoadResText is a temporary that lives until the end of this whole
        // expression, long enough for Create. A text id of 0 gives an empty caption.
        if (!GetToolButton(b.nID)->Create(b.nText != 0 ? (LPCTSTR)LoadResText(b.nText) : "", 0x52000002, rc, pBar,
                                          b.nID))
            return -1;
    }
    // New controls start with the system font, so the bar's own font is handed to them.
    if (HGDIOBJ hFont = (HGDIOBJ)pBar->SendMessage(WM_GETFONT))
    {
        for (const Button& b : buttons)
            GetToolButton(b.nID)->SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
        m_wndZoom.SendMessage(WM_SETFONT, (WPARAM)hFont, TRUE);
    }
    // Printer, magnifier over a page, ruled page; the close button has no picture.
    m_btnPrint.SetBitmap(IDB_PREVIEW_BUTTONS, 16, 16, 0, kButtonMask);
    m_btnMagnify.SetBitmap(IDB_PREVIEW_BUTTONS, 16, 16, 1, kButtonMask);
    m_btnSettings.SetBitmap(IDB_PREVIEW_BUTTONS, 16, 16, 2, kButtonMask);
    m_btnPrint.SetImageLayout(TRUE, TRUE);
    m_btnSettings.SetImageLayout(TRUE, TRUE);
    m_btnClose.SetImageLayout(FALSE, TRUE);
    // The magnifier is the view's tool while it exists.
    m_btnMagnify.SetCheck(TRUE);
    return 0;
}

void COVPreviewView::OnPreviewPrint()
{
    if (DeferFromControl(AFX_ID_PREVIEW_PRINT))
        return;
    // The frame is found before the preview and its windows go.
    HWND hFrame = NULL;
    if (CWnd* pFrame = GetPaneHostWnd(this))
        hFrame = pFrame->GetSafeHwnd();
    else if (CFrameWnd* pTop = GetTopLevelFrame())
        hFrame = pTop->GetSafeHwnd();
    // From here on only the local handle is used, because the preview's windows go with the close.
    // IsWindow covers the case that the frame went too.
    ClosePreview();
    if (hFrame != NULL && ::IsWindow(hFrame))
        ::SendMessageA(hFrame, WM_COMMAND, ID_FILE_PRINT, 0);
}

void COVPreviewView::OnPrintSettings()
{
    CovView* pView = dynamic_cast<CovView*>(GetPrintView());
    if (pView == NULL)
        return;
    COVPrintDialog dlg(FALSE, TRUE, 0x14000C, this);
    InitViewPrintDialog(&dlg);
    // A zoomed page can only be printed as range 3, the selection, so pages and "all" are switched
    // off. The range has to be set before SetPrintDialogFlags is given it below.
    if (pView->IsPageZoomed())
    {
        pView->SetPrintRange(3);
        dlg.m_pd.Flags |= PD_NOPAGENUMS;
        dlg.SetAllPagesEnabled(FALSE);
    }
    pView->SetPrintDialogFlags(&dlg, pView->GetPrintRange());
    pView->SetSelectionOrientation(&dlg);
    const INT_PTR nResult = AfxDoPrintDialog(&dlg);
    // The dialog's device context belongs to the caller. It is deleted before the result is
    // tested, so that Cancel does not leak it.
    if (dlg.m_pd.hDC != NULL)
    {
        ::DeleteDC(dlg.m_pd.hDC);
        dlg.m_pd.hDC = NULL;
    }
    if (nResult != IDOK)
        return;
    SetAppPrintOrientation(dlg.m_nOrientation);
    // The range codes are 1 for all, 2 for pages and 3 for the selection.
    pView->SetPrintRange(dlg.PrintRange() ? 2 : dlg.PrintSelection() ? 3 : 1);
    if (pView->PrintNewsCell(FALSE))
    {
        // Posted, not sent, so that this handler has returned before the preview closes.
        PostMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, (LPARAM)m_btnClose.GetSafeHwnd());
        return;
    }
    // The preview again on the new printer settings, at the same zoom level.
    pView->OnEndPrinting(GetPrinterDC(), GetPreviewInfo());
    SetPrintView(pView);
    // Every level but LevelFit shows a single page.
    if (m_nZoomState != LevelFit)
        m_nPages = 1;
    SetCurrentPage(m_nCurrentPage, TRUE);
}

void COVPreviewView::OnMagnifier()
{
    // The magnifier stays the tool of the view.
    m_btnMagnify.SetCheck(TRUE);
}

void COVPreviewView::OnZoomSelected()
{
    if (m_wndZoom.GetSafeHwnd() == NULL || m_wndZoom.GetCurSel() < 0)
        return;
    // There is no clicked point here, so the zoom goes to the top left corner of the first page
    // shown.
    SetZoomLevel(IndexToZoomLevel(m_wndZoom.GetCurSel()), 0, CPoint(0, 0));
}

void COVPreviewView::ZoomStep(CPoint point, BOOL bIn)
{
    UINT nPage = 0;
    // A click beside the pages does nothing. On a hit, point is turned into unscaled page pixels,
    // the form DoZoom expects.
    if (!FindPageRect(point, nPage))
        return;
    const int nLevel = (int)m_nZoomState;
    if (bIn ? nLevel == LevelMax : nLevel == LevelMin)
        return;
    // The smallest ratio, 25 %, stands last in the table, so the steps wrap around: zooming in
    // from index 9 gives 0 (50 %), and zooming out from 0 gives 9. The test above stops at both
    // ends of the scale.
    const int nNew = bIn ? (nLevel + 1) % LevelCount : (nLevel + LevelCount - 1) % LevelCount;
    SetZoomLevel(nNew, nPage, point);
    // SetCurSel sends no selection message, so this does not lead back into OnZoomSelected.
    if (m_wndZoom.GetSafeHwnd() != NULL)
        m_wndZoom.SetCurSel(ZoomLevelToIndex((int)m_nZoomState));
}

void COVPreviewView::OnLButtonDown(UINT, CPoint point)
{
    ZoomStep(point, TRUE);
}

void COVPreviewView::OnRButtonDown(UINT, CPoint point)
{
    ZoomStep(point, FALSE);
}

BOOL COVPreviewView::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // Borders and scroll bars keep their usual cursors.
    if (nHitTest != HTCLIENT)
        return CPreviewView::OnSetCursor(pWnd, nHitTest, message);
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    UINT nPage = 0;
    // At the largest level a click cannot zoom in further, so the arrow is shown there.
    if (m_nZoomState != LevelMax && FindPageRect(point, nPage))
    {
        // Loaded once on first need. A cursor from LoadCursor is shared and need not be destroyed.
        if (m_hMagnifyCursor == NULL)
            m_hMagnifyCursor = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_PREVIEW_MAGNIFIER));
        if (m_hMagnifyCursor != NULL)
        {
            ::SetCursor(m_hMagnifyCursor);
            return TRUE;
        }
    }
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    return TRUE;
}

void COVPreviewView::SetZoomLevel(int nLevel, UINT nPage, CPoint point)
{
    if (nLevel < 0 || nLevel >= LevelCount || (UINT)nLevel == m_nZoomState)
        return;
    // Set before DoZoom, which reads the new level from here, as do the layout methods it calls.
    m_nZoomState = (UINT)nLevel;
    DoZoom(nPage, point);
}

void COVPreviewView::DoZoom(UINT nPage, CPoint point)
{
    CPrintInfo* pInfo = GetPreviewInfo();
    if (m_nZoomState == LevelFit)
    {
        m_nPages = m_nZoomOutPages;
        // Clears the mapping mode that SetScrollSizes set while a page was being scrolled.
        m_nMapMode = 0;
        ShowScrollBar(SB_HORZ, FALSE);
        const UINT nFirst = pInfo != NULL ? pInfo->GetMinPage() : 1;
        const UINT nLast = pInfo != NULL ? pInfo->GetMaxPage() : 1;
        // A bar needs a known last page that fits a 16-bit scroll position. Pages 1 to 5 get one;
        // a last page of 0xFFFF, meaning unknown, does not.
        const BOOL bBar = nLast < 0x8000 && nLast - nFirst <= 0x7FFF;
        ShowScrollBar(SB_VERT, bBar);
        if (bBar)
        {
            // With a thumb size of 1 the highest position is nLast itself, so every page can be
            // reached.
            SCROLLINFO si = {sizeof(si), SIF_RANGE | SIF_PAGE, (int)nFirst, (int)nLast, 1, 0, 0};
            if (!SetScrollInfo(SB_VERT, &si, TRUE))
                SetScrollRange(SB_VERT, (int)nFirst, (int)nLast, TRUE);
        }
        SetCurrentPage(m_nCurrentPage, TRUE);
        return;
    }
    // One page, scrolled, in place of the clicked one.
    if (nPage > 1)
        nPage = 0;
    m_nPages = 1;
    // Only slot 0 is drawn when one page is shown, so the clicked page's sizes move there and the
    // current page number moves on with them.
    m_pPageInfo[0].sizeZoomOutRatio = m_pPageInfo[nPage].sizeZoomOutRatio;
    m_pPageInfo[0].sizeUnscaled = m_pPageInfo[nPage].sizeUnscaled;
    SetCurrentPage(m_nCurrentPage + nPage, FALSE);
    // A zero width means the page was never measured.
    if (m_pPageInfo[0].sizeUnscaled.cx == 0)
        PositionPage(0);
    SetScaledSize(0);
    const CSize ratio = m_pPageInfo[nPage].sizeScaleRatio;
    CPoint center(point);
    if (ratio.cy != 0)
    {
        center.x = ::MulDiv(point.x, ratio.cx, ratio.cy);
        center.y = ::MulDiv(point.y, ratio.cx, ratio.cy);
    }
    // In the scrolled area the page begins at its rectScreen corner, not at 0,0.
    center += m_pPageInfo[0].rectScreen.TopLeft();
    CenterOnPoint(center);
    Invalidate();
}

void COVPreviewView::SetCurrentPage(UINT nPage, BOOL bClearRatios)
{
    CPrintInfo* pInfo = GetPreviewInfo();
    // With pages 2 to 9, a request for 0 gives 2 and one for 12 gives 9. Without print info the
    // number is taken as it is.
    if (pInfo != NULL)
        nPage = std::min(std::max(nPage, pInfo->GetMinPage()), pInfo->GetMaxPage());
    m_nCurrentPage = nPage;
    // Only at LevelFit does the vertical bar count pages; otherwise its position belongs to the
    // scrolled page.
    if (m_nZoomState == LevelFit)
        SetScrollPos(SB_VERT, (int)nPage);
    // A zero ratio marks a page as not laid out: the base class positions it again when drawing,
    // and FindPageRect passes over it until then.
    if (bClearRatios)
        for (PAGE_INFO& page : m_pageInfoArray)
            page.sizeScaleRatio = CSize(0, 0);
    Invalidate(TRUE);
}

CSize COVPreviewView::CalcPageDisplaySize()
{
    CRect rc;
    GetClientRect(&rc);
    CSize size = rc.Size();
    CPrintInfo* pInfo = GetPreviewInfo();
    // The scroll bar is due but not there yet, so its width is taken off in advance.
    if (m_nZoomState == LevelFit && pInfo != NULL && pInfo->GetMaxPage() != 0xFFFF &&
        pInfo->GetMaxPage() > pInfo->GetMinPage() && !(GetStyle() & WS_VSCROLL))
        size.cx -= ::GetSystemMetrics(SM_CXVSCROLL);
    // A width of 808 gives an offset of 400 and, with two pages, (808 - 24) / 2 = 392 for each:
    // the first spans 8 to 400, the second 408 to 800. A single page gets 792.
    m_nSecondPageOffset = (size.cx - kPageEdge) / 2;
    size.cx = m_nPages == 2 ? (size.cx - 3 * kPageEdge) / 2 : size.cx - 2 * kPageEdge;
    size.cy -= 2 * kPageEdge;
    return size;
}

void COVPreviewView::PositionPage(UINT nPage)
{
    const CSize display = CalcPageDisplaySize();
    // The order matters: the zoom-out ratio is derived from the unscaled size, and SetScaledSize
    // uses both.
    m_pPageInfo[nPage].sizeUnscaled = GetPhysicalPageSize();
    m_pPageInfo[nPage].sizeZoomOutRatio = CalcScaleRatio(display, m_pPageInfo[nPage].sizeUnscaled);
    SetScaledSize(nPage);
}

CSize COVPreviewView::GetPhysicalPageSize()
{
    // The paper as the printer reports it, in screen pixels.
    POINT pt = {0, 0};
    HDC hPrint = m_dcPrint.GetSafeHdc();
    // If the printer cannot tell its paper size, the base class's page size is used.
    if (hPrint == NULL || ::Escape(hPrint, GETPHYSPAGESIZE, 0, NULL, &pt) <= 0 || pt.x <= 0 || pt.y <= 0)
        return GetUnscaledPageSize();
    CClientDC dcScreen(NULL);
    // 4960 printer dots at 600 per inch become 794 pixels on a 96 per inch screen.
    return CSize(::MulDiv(pt.x, dcScreen.GetDeviceCaps(LOGPIXELSX), m_sizePrinterPPI.cx),
                 ::MulDiv(pt.y, dcScreen.GetDeviceCaps(LOGPIXELSY), m_sizePrinterPPI.cy));
}

void COVPreviewView::SetScaledSize(UINT nPage)
{
    PAGE_INFO& page = m_pPageInfo[nPage];
    // At 50 % the page fits the window, as the zoomed-out layout does.
    const CSize ratio = m_nZoomState == LevelFit ? page.sizeZoomOutRatio : GetZoomRatio((int)m_nZoomState);
    page.sizeScaleRatio = ratio;
    const CSize scaled(::MulDiv(page.sizeUnscaled.cx, ratio.cx, ratio.cy), ::MulDiv(page.sizeUnscaled.cy, ratio.cx, ratio.cy));
    // A page 800 wide at 75 % scales to 600, so the rectangle runs from 8 to 611 and is 603 wide.
    page.rectScreen.SetRect(kPageEdge, kPageEdge, scaled.cx + kPageEdge + 3, scaled.cy + kPageEdge + 3);
    const CSize display = CalcPageDisplaySize();
    if (m_nZoomState == LevelFit)
    {
        // Half of the free space goes on each side: 603 in a display width of 792 moves the page
        // right by 189 / 2 - 1 = 93.
        page.rectScreen.OffsetRect((display.cx - page.rectScreen.Width()) / 2 - 1,
                                   (display.cy - page.rectScreen.Height()) / 2 - 1);
        if (nPage == 1)
            page.rectScreen.OffsetRect(m_nSecondPageOffset, 0);
        return;
    }
    // The scrolled area is the page with a margin on both sides, 619 for a width of 603. The
    // display size serves as the step for a page scroll.
    CSize total(page.rectScreen.Width() + 2 * kPageEdge, page.rectScreen.Height() + 2 * kPageEdge);
    SetScrollSizes(MM_TEXT, total, display);
}

// On a hit, point becomes a position on the unscaled page and nPage its slot. On a miss point is
// unchanged, but nPage has been altered.
BOOL COVPreviewView::FindPageRect(CPoint& point, UINT& nPage)
{
    CPoint pt(point);
    // rectScreen is measured in the scrolled area when zoomed, so the scroll position is added to
    // the window point.
    if (m_nZoomState != LevelFit)
        pt += GetDeviceScrollPosition();
    for (nPage = 0; nPage < m_nPages && nPage < 2; nPage++)
    {
        const PAGE_INFO& page = m_pPageInfo[nPage];
        if (!page.rectScreen.PtInRect(pt) || page.sizeScaleRatio.cx == 0)
            continue;
        pt -= page.rectScreen.TopLeft();
        // The inverse of the scaling: 300 on a page shown at 2:1 is 150. A zero cx, which would be
        // the divisor, was skipped above.
        point.x = ::MulDiv(pt.x, page.sizeScaleRatio.cy, page.sizeScaleRatio.cx);
        point.y = ::MulDiv(pt.y, page.sizeScaleRatio.cy, page.sizeScaleRatio.cx);
        return TRUE;
    }
    return FALSE;
}

void COVPreviewView::OnSize(UINT nType, int cx, int cy)
{
    if (m_nZoomState != LevelFit)
    {
        // The scroll steps follow the window: at 1000 wide, a page step is 1000 and a line step
        // 100.
        m_pageDev = CSize(cx, cy);
        m_lineDev = CSize(cx / 10, cy / 10);
        CScrollView::OnSize(nType, cx, cy);
    }
    else
    {
        // The pages fit the window, so a new size makes the old layout void. Default() then passes
        // the message on without CScrollView's own scroll bar handling.
        for (PAGE_INFO& page : m_pageInfoArray)
            page.sizeScaleRatio = CSize(0, 0);
        Default();
    }
    DrawSeparators();
}

void COVPreviewView::DrawSeparators()
{
    CDialogBar* pBar = GetToolBar();
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    CClientDC dc(pBar);
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CPen* pOld = dc.SelectObject(&pen);
    auto line = [&dc](int x) {
        dc.MoveTo(x, 5);
        dc.LineTo(x, 25);
    };
    CRect rc;
    const UINT ids[] = {AFX_ID_PREVIEW_PRINT, IDC_PREVIEW_SETTINGS};
    for (UINT nID : ids)
    {
        if (CWnd* p = pBar->GetDlgItem(nID))
        {
            p->GetWindowRect(&rc);
            pBar->ScreenToClient(&rc);
            line(rc.left - 2);
            line(rc.right + 2);
        }
    }
    if (CWnd* p = pBar->GetDlgItem(AFX_ID_PREVIEW_CLOSE))
    {
        p->GetWindowRect(&rc);
        pBar->ScreenToClient(&rc);
        line(rc.right + 2);
    }
    // The pen is destroyed before dc, being declared after it, so it must be out of the context by
    // then.
    dc.SelectObject(pOld);
}

void COVPreviewView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (m_nZoomState != LevelFit)
        CScrollView::OnHScroll(nSBCode, nPos, pScrollBar);
}

void COVPreviewView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    if (m_nZoomState != LevelFit)
    {
        CScrollView::OnVScroll(nSBCode, nPos, pScrollBar);
        return;
    }
    CPrintInfo* pInfo = GetPreviewInfo();
    if (pInfo == NULL)
        return;
    const UINT nFirst = pInfo->GetMinPage(), nLast = pInfo->GetMaxPage();
    // A tenth of the page span, rounded up: pages 1 to 25 move by 33 / 10 = 3, pages 1 to 5 by 1.
    const int nStep = (int)(nLast - nFirst + 9) / 10;
    int nPage = (int)m_nCurrentPage;
    switch (nSBCode)
    {
    case SB_LINEUP: nPage -= 1; break;
    case SB_LINEDOWN: nPage += 1; break;
    case SB_PAGEUP: nPage -= nStep; break;
    case SB_PAGEDOWN: nPage += nStep; break;
    // Dragging sends another code, which ends in default, so the page changes only when the thumb
    // is released.
    case SB_THUMBPOSITION: nPage = (int)nPos; break;
    case SB_TOP: nPage = (int)nFirst; break;
    case SB_BOTTOM: nPage = (int)nLast; break;
    default: return;
    }
    // Compared as int because a step up can go below zero: page 1 less 3 is -2, which as a UINT
    // would be huge and end on the last page. SetCurrentPage applies the upper limit.
    SetCurrentPage((UINT)std::max(nPage, (int)nFirst), TRUE);
}
