/*
 * Shows a list of headlines under an optional title strip that the window paints itself, with a
 * scroll bar and a small button beside the list. Keys, wheel, scroll bar and button become numeric
 * codes for the grid's Navigate, and the scroll bar is then set again from the grid's position.
 * Layout decides from row count and height whether bar and button appear, so it runs after list
 * changes as well as on resizing. Opening a headline depends on the mode: type 2 uses the host's
 * detail display, other types hand the record to the read bar. The grid exists only from OnCreate
 * on, hence the many NULL tests.
 */
#include "NewsTitleWnd.h"

#include <algorithm>

#include "ColorSet.h"
#include "FontEntry.h"
#include "NewsCage.h"
#include "NewsChildHost.h"
#include "NewsModeData.h"
#include "QuoteDataMgr.h"

IMPLEMENT_DYNCREATE(CNewsTitleWnd, CNewsChildWnd)

BEGIN_MESSAGE_MAP(CNewsTitleWnd, CNewsChildWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_COMMAND(CNewsTitleWnd::kButtonID, OnLatestNews)
END_MESSAGE_MAP()

namespace {

const int kBarWidth = 16;

// The fallback bytes are used when the resource string cannot be loaded, so a caption or tip does
// not depend on the resource being present.
CString LoadText(UINT nID, LPCSTR pszDefault)
{
    CString str;
    if (!str.LoadString(nID))
        str = pszDefault;
    return str;
}

} // namespace

// -1 is not a row index, so the first Return on row 0 is not mistaken for a second press on the
// same row.
CNewsTitleWnd::CNewsTitleWnd() : m_pGrid(NULL), m_nLastOpened(-1)
{
}

CNewsTitleWnd::~CNewsTitleWnd()
{
    // OnDestroy ends only the grid's window; the object itself is owned here. The pointer is still
    // NULL if creation stopped early, and deleting NULL does nothing.
    delete m_pGrid;
}

// Ownership of the new object passes to m_pGrid, which the destructor deletes.
CNewsTitleGridWnd* CNewsTitleWnd::CreateGrid()
{
    return new CNewsTitleGridWnd;
}

int CNewsTitleWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CNewsChildWnd::OnCreate(lpcs) == -1)
        return -1;
    // Without a colour set the scroll bar starts in style 0, the same fallback OnColorChange uses.
    CColorSet* pColors = GetFrameColorSet(this);
    const int nStyle = pColors != NULL ? pColors->GetStyle() : 0;
    // The child windows are created with empty rectangles, because their real places depend on the
    // client size and the row count, which Layout works out later.
    if (!m_scroll.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollID, 0, nStyle))
        return -1;
    m_pGrid = CreateGrid();
    if (m_pGrid == NULL)
        return -1;
    m_pGrid->SetHeaderVisible(FALSE);
    m_pGrid->EnableDividerDrag(FALSE);
    if (!m_pGrid->Create(this, CRect(0, 0, 0, 0), kGridID))
        return -1;
    // The widths of 10 are placeholders; LayoutColumns replaces them with widths measured from the
    // current font.
    m_pGrid->AddColumn("", 10, TRUE);
    m_pGrid->AddColumn("\xAE\xC9\xB6\xA1", 10, TRUE);  // time
    m_pGrid->AddColumn("\xBC\xD0\xC3\x44", 10, TRUE);  // title
    m_pGrid->SetFixedColumnCount(3);
    if (!m_button.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kButtonID))
        return -1;
    m_button.SetStyle(2);
    m_button.SetBitmap(kButtonBitmap, 16, 16, kButtonImage, RGB(0xC0, 0xC0, 0xC0));
    // A tip that cannot be created is simply left out, whereas a failure of the scroll bar, grid
    // or button makes the whole creation fail.
    if (m_tip.Create(this))
    {
        m_tip.AddTool(&m_button, LoadText(43690, "\xB3\xCC\xB7\x73\xA4\x40\xAB\x68\xB7\x73\xBB\x44"));
        m_tip.Activate(TRUE);
    }
    m_pGrid->MeasureText();
    m_pGrid->EnableToolTips(TRUE);
    // The timer belongs to the grid's window, not to this one, so it must be stopped through the
    // grid with the same ID, as OnDestroy does.
    m_pGrid->SetTimer(CNewsTitleGridWnd::kTimerID, 300, NULL);
    return 0;
}

void CNewsTitleWnd::OnDestroy()
{
    // The timer is killed while the grid still has a window handle, and the base class comes last,
    // once the windows made here are gone.
    if (m_pGrid != NULL && m_pGrid->GetSafeHwnd() != NULL)
    {
        m_pGrid->KillTimer(CNewsTitleGridWnd::kTimerID);
        m_pGrid->DestroyWindow();
    }
    if (m_tip.GetSafeHwnd() != NULL)
        m_tip.DestroyWindow();
    CNewsChildWnd::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Layout

int CNewsTitleWnd::GetTitleHeight()
{
    // A height of 0 means there is no strip, and Layout then starts the grid at the top edge.
    // Otherwise the strip is the text height plus 8: text 16 high gives 24, and a missing font
    // gives 12 + 8 = 20.
    CNewsModeData* pMode = GetModeData();
    if (pMode == NULL || !pMode->GetShowTitle())
        return 0;
    CFontEntry* pFont = pMode->GetLargerFont(0);
    const int h = pFont != NULL ? pFont->GetTextExtent(NULL, "\xB0\xEA").cy : 12;
    return h + 8;
}

int CNewsTitleWnd::GetMinHeight()
{
    // One full row is the least the grid needs; with less room under the strip, Layout collapses
    // the child windows.
    return m_pGrid != NULL && m_pGrid->GetSafeHwnd() != NULL ? m_pGrid->GetRowHeight() : 1;
}

void CNewsTitleWnd::LayoutColumns()
{
    if (m_pGrid == NULL || m_pGrid->GetSafeHwnd() == NULL)
        return;
    CNewsModeData* pMode = GetModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetFont(0) : NULL;
    CRect rc;
    m_pGrid->GetClientRect(&rc);
    int w0 = 10, w1 = 10, w2 = 10;
    if (pFont != NULL)
    {
        // The first two columns take the width of sample texts and the title column gets the rest.
        // In a grid 300 wide with samples measuring 12 and 80, the columns become 14, 80 and 206.
        // The lower bound of 0 keeps a narrow window from producing a negative width.
        w0 = pFont->GetTextExtent(NULL, ">>").cx + 2;
        w1 = pFont->GetTextExtent(NULL, "MM/DD 00:00 ").cx;
        w2 = std::max(0, rc.Width() - w0 - w1);
    }
    m_pGrid->SetColumnWidth(0, w0, FALSE);
    m_pGrid->SetColumnWidth(1, w1, FALSE);
    m_pGrid->SetColumnWidth(2, std::max(w2, 0), FALSE);
    m_pGrid->RecalcLayout();
}

void CNewsTitleWnd::Layout()
{
    if (m_pGrid == NULL || m_pGrid->GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int W = rc.Width(), H = rc.Height(), T = GetTitleHeight();
    const UINT nFlags = SWP_NOZORDER | SWP_NOACTIVATE;
    // Too little height for one row: the children shrink to nothing instead of being hidden, and
    // the column and scroll bar updates are skipped.
    if (H - T < GetMinHeight())
    {
        m_pGrid->SetWindowPos(NULL, 0, T, 0, 0, nFlags);
        m_button.SetWindowPos(NULL, 0, 0, 0, 0, nFlags);
        m_scroll.SetWindowPos(NULL, 0, 0, 0, 0, nFlags);
        return;
    }
    // The lower bound of 1 keeps the division below from failing if the grid reports a row height
    // of 0.
    const int nRowHeight = std::max(1, m_pGrid->GetRowHeight());
    const int v = (H - T) / nRowHeight;
    const int n = m_pGrid->GetItemCount();
    // With H = 200, T = 24 and rows of 16, v is 11: eleven items fit without a bar, and a twelfth
    // brings up bar and button.
    if (n > v)
    {
        // The button takes the top 16 pixels of the right-hand strip, the bar the remainder below
        // it, and the grid gives up the strip's width. A window 300 wide leaves the grid 284.
        m_button.SetWindowPos(NULL, W - kBarWidth, T, kBarWidth, 16, nFlags | SWP_SHOWWINDOW);
        m_scroll.SetWindowPos(NULL, W - kBarWidth, T + 16, kBarWidth, std::max(0, H - T - 16), nFlags | SWP_SHOWWINDOW);
        m_pGrid->SetWindowPos(NULL, 0, T, std::max(0, W - kBarWidth), H - T, nFlags | SWP_SHOWWINDOW);
    }
    else
    {
        m_button.ShowWindow(SW_HIDE);
        m_scroll.ShowWindow(SW_HIDE);
        m_pGrid->SetWindowPos(NULL, 0, T, W, H - T, nFlags | SWP_SHOWWINDOW);
    }
    // This must follow the resizing above, because the column widths are computed from the grid's
    // new client rectangle.
    LayoutColumns();
    UpdateScrollBar();
}

void CNewsTitleWnd::UpdateScrollBar()
{
    if (m_pGrid == NULL || m_scroll.GetSafeHwnd() == NULL)
        return;
    const int n = m_pGrid->GetItemCount(), v = m_pGrid->GetWholeRows();
    SCROLLINFO si = {sizeof(SCROLLINFO)};
    si.fMask = SIF_RANGE | SIF_POS;
    si.nMin = 0;
    // The range is inclusive, so 40 items give 0 to 39. With a page of 11 the thumb then stops at
    // 29, the first row of the last full page.
    si.nMax = std::max(0, n - 1);
    si.nPos = m_pGrid->GetFirstShown();
    // A row count of 0 or -1 is not a usable page size; cast to UINT, -1 would become a huge page.
    // The previous page size is left as it is.
    if (v != 0 && v != -1)
    {
        si.fMask |= SIF_PAGE;
        si.nPage = (UINT)v;
    }
    m_scroll.SetScrollInfo(&si, TRUE);
    m_scroll.EnableWindow(n > v);
}

void CNewsTitleWnd::OnSize(UINT nType, int cx, int cy)
{
    CNewsChildWnd::OnSize(nType, cx, cy);
    // A minimized window has no useful client area, so the last layout is kept until it is
    // restored.
    if (nType != SIZE_MINIMIZED)
        Layout();
}

void CNewsTitleWnd::RecalcLayout()
{
    LayoutColumns();
    Layout();
    UpdateScrollBar();
}

void CNewsTitleWnd::Refresh()
{
    if (m_pGrid == NULL)
        return;
    // The text is measured anew before Layout asks the grid for its row height. The separate calls
    // after Layout also cover the case where it returns early for lack of height.
    m_pGrid->MeasureText();
    Layout();
    LayoutColumns();
    UpdateScrollBar();
    Invalidate();
    m_pGrid->Invalidate();
}

// ---------------------------------------------------------------------------------------------
// Title strip

CString CNewsTitleWnd::GetTitleText()
{
    // The strip names the providers found both in the authorised filter and in the mode's own
    // list. If none match, or no filter is available, a general caption takes their place.
    CNewsModeData* pMode = GetModeData();
    CString strNames;
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    CNewsFilter filter;
    // IsNewsAuthorized also fills the filter, so the loop may read it only after this call has
    // succeeded.
    if (pMode != NULL && pData != NULL && pData->IsNewsAuthorized(&filter))
    {
        const CStringArray& arr = pMode->GetProviders();
        for (int i = 0; i < filter.GetProviderCount(); ++i)
        {
            NewsProviderInfo record;
            if (!filter.GetProvider(i, &record))
                continue;
            // The first 5 bytes of the record are compared as the provider's ID; the 49 bytes
            // after them supply the displayed name.
            const CString strID = NewsFieldText(record.data, 5);
            for (INT_PTR k = 0; k < arr.GetSize(); ++k)
                if (arr[k] == strID)
                {
                    // Leaving the inner loop at the first match adds a name once even if the mode
                    // lists the same ID twice.
                    strNames += NewsFieldText(record.data + 5, 49) + "  ";
                    break;
                }
        }
    }
    if (strNames.IsEmpty())
        strNames = LoadText(43692, "\xA5\xFE\xB3\xA1\xB7\x73\xBB\x44");
    // The filter notes come after the fallback, so the general caption can carry them too.
    if (pMode != NULL && pMode->GetFilterCat())
        strNames += LoadText(43695, "(\xB7\x73\xBB\x44\xC3\xFE\xA7\x4F\xB9\x4C\xC2\x6F)");
    if (pMode != NULL && pMode->GetFilterSymbol())
        strNames += LoadText(43694, "(\xB0\xD3\xAB\x7E\xB7\x73\xBB\x44\xB9\x4C\xC2\x6F)");
    CString strText;
    // The text ends in blanks and a line feed; DrawTitle and AppendTitleHtml both trim them before
    // use.
    strText.Format("%s \n", (LPCSTR)strNames);
    return strText;
}

void CNewsTitleWnd::DrawTitle(CDC* pDC)
{
    const int T = GetTitleHeight();
    CNewsModeData* pMode = GetModeData();
    if (T <= 0 || pMode == NULL || pDC == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    rc.bottom = rc.top + T;
    rc.left += 2;
    CFontEntry* pFont = pMode->GetLargerFont(0);
    // pOld stays NULL when no font could be selected, and then nothing is selected back at the
    // end.
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(SchemeColor(21));
    CString strText = GetTitleText();
    strText.TrimRight();
    // DT_NOPREFIX keeps an ampersand in a provider name visible instead of turning it into an
    // underline.
    pDC->DrawText(strText, &rc, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nMode);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

BOOL CNewsTitleWnd::OnEraseBkgnd(CDC*)
{
    // Reporting the background as erased avoids flicker, since OnPaint fills the whole client area
    // itself.
    return TRUE;
}

void CNewsTitleWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    DrawBackground(&dc, rc);
    DrawTitle(&dc);
}

void CNewsTitleWnd::Print(CDC* pDC, int nScale)
{
    if (pDC == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    DrawBackground(pDC, rc);
    DrawTitle(pDC);
    // On screen the child windows paint themselves, but on a foreign device context they must be
    // drawn explicitly, each at its own position.
    CWnd* pParts[] = {m_pGrid, &m_button, &m_scroll};
    for (CWnd* pPart : pParts)
    {
        // Hidden or empty parts are left out, such as the bar and button when all rows fit.
        if (pPart == NULL || pPart->GetSafeHwnd() == NULL || !pPart->IsWindowVisible())
            continue;
        CRect rcPart;
        pPart->GetWindowRect(&rcPart);
        ScreenToClient(&rcPart);
        if (rcPart.IsRectEmpty())
            continue;
        // Viewport offsets are in device units, so the client position is multiplied by the scale:
        // a part at (284, 24) with scale 3 moves by (852, 72). The opposite offset after drawing
        // restores the origin for the next part.
        const CPoint off(rcPart.left * nScale, rcPart.top * nScale);
        pDC->OffsetViewportOrg(off.x, off.y);
        if (pPart == m_pGrid)
            m_pGrid->DrawAll(pDC);
        else if (pPart == &m_button)
            m_button.Printing(pDC, kButtonBitmap, 16, 16, kButtonImage);
        else
            m_scroll.Printing(pDC);
        pDC->OffsetViewportOrg(-off.x, -off.y);
    }
}

// ---------------------------------------------------------------------------------------------
// Items

void CNewsTitleWnd::RunCode(int nCode, int nPos)
{
    // Codes sent from here: 1 and 2 for the arrow keys, 5 and 6 for the page keys, 3 and 4 for the
    // bar's page areas, 7 and 8 for single steps by wheel or bar arrows, 9 for a thumb position
    // and 11 for the button. Only code 9 is sent with a position.
    if (m_pGrid == NULL)
        return;
    const int f = m_pGrid->GetFirstShown();
    m_pGrid->Navigate(nCode, nPos);
    // The title strip is repainted only if the first shown row really changed.
    if (m_pGrid->GetFirstShown() != f && GetTitleHeight() > 0)
    {
        CRect rc;
        GetClientRect(&rc);
        rc.bottom = rc.top + GetTitleHeight();
        InvalidateRect(&rc, FALSE);
    }
    UpdateScrollBar();
}

void CNewsTitleWnd::OpenItem(int nItem)
{
    CNewsModeData* pMode = GetModeData();
    INewsChildHost* pHost = GetHost();
    CNewsList* pList = GetList();
    if (pMode == NULL || pHost == NULL || pList == NULL)
        return;
    if (pMode->GetType() == 2)
    {
        pHost->SetShowDetail(TRUE);
        pHost->ShowNewsItem(nItem, TRUE);
        return;
    }
    NewsHeadline record;
    // Nothing opens when the list has no headline at this index.
    if (pList->GetHeadline(nItem, &record))
        ShowNewsInReadBar(this, reinterpret_cast<const BYTE*>(&record));
}

void CNewsTitleWnd::OnGridClick(int nItem)
{
    INewsChildHost* pHost = GetHost();
    CNewsModeData* pMode = GetModeData();
    OpenItem(nItem);
    if (pHost == NULL)
        return;
    pHost->MarkPageModified(2);
    // In type 2 the focus comes back to this window after the detail was shown, so Return, Escape
    // and the arrow keys keep reaching OnKeyDown.
    if (pMode != NULL && pMode->GetType() == 2)
        SetFocus();
    pHost->ClearDetailFocus(0);
}

void CNewsTitleWnd::OnGridDblClk(int)
{
    INewsChildHost* pHost = GetHost();
    CNewsModeData* pMode = GetModeData();
    // A double click only closes an open detail display, so outside type 2, or with the detail
    // already closed, it does nothing.
    if (pHost == NULL || pMode == NULL || pMode->GetType() != 2 || !pMode->GetShowDetailWnd())
        return;
    pHost->SetShowDetail(FALSE);
    pHost->MarkPageModified(2);
    SetFocus();
}

UINT CNewsTitleWnd::OnGetDlgCode()
{
    // Without these flags a surrounding dialog's keyboard handling could take Return, Escape and
    // the arrow keys first.
    return DLGC_WANTALLKEYS | DLGC_WANTARROWS | DLGC_WANTCHARS;
}

void CNewsTitleWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    INewsChildHost* pHost = GetHost();
    CNewsModeData* pMode = GetModeData();
    if (m_pGrid == NULL || pHost == NULL || pMode == NULL)
    {
        CNewsChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const int s = m_pGrid->GetSelected();
    switch (nChar)
    {
    case VK_RETURN:
        // In an empty list a selection of 0 fails this test, so Return does nothing.
        if (s < m_pGrid->GetItemCount())
        {
            if (pMode->GetType() == 2)
            {
                // Return works as a toggle: the first press on row 3 opens the detail, a second
                // closes it, and a third opens it again because the detail is no longer shown. On
                // another row Return opens that row instead.
                if (s == m_nLastOpened && pMode->GetShowDetailWnd())
                    pHost->SetShowDetail(FALSE);
                else
                {
                    pHost->SetShowDetail(TRUE);
                    pHost->ShowNewsItem(s, TRUE);
                    m_nLastOpened = s;
                }
            }
            else
                OpenItem(s);
            SetFocus();
            pHost->MarkPageModified(2);
        }
        break;
    case VK_ESCAPE:
        if (pMode->GetType() == 2)
            pHost->SetShowDetail(FALSE);
        break;
    case VK_SPACE:
        // If the host moves the focus to child 4 the key is finished; otherwise only the scroll
        // bar is refreshed.
        if (pHost->FocusNewsChild(4))
            return;
        break;
    case VK_PRIOR:
        RunCode(5);
        break;
    case VK_NEXT:
        RunCode(6);
        break;
    case VK_UP:
        RunCode(1);
        break;
    case VK_DOWN:
        RunCode(2);
        break;
    default:
        CNewsChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    UpdateScrollBar();
}

BOOL CNewsTitleWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    if (m_pGrid == NULL || m_scroll.GetSafeHwnd() == NULL || m_pGrid->GetItemCount() < m_pGrid->GetWholeRows())
        return TRUE;
    // One step is made for each full WHEEL_DELTA of 120: a delta of 240 gives two steps, while 60
    // gives none. The sign selects the direction.
    for (int nSteps = std::abs((int)zDelta) / WHEEL_DELTA; nSteps > 0; --nSteps)
        RunCode(zDelta > 0 ? 7 : 8);
    return TRUE;
}

void CNewsTitleWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    switch (nSBCode)
    {
    case SB_LINEUP: RunCode(7); break;
    case SB_LINEDOWN: RunCode(8); break;
    case SB_PAGEUP: RunCode(3); break;
    case SB_PAGEDOWN: RunCode(4); break;
    // Dragging and releasing the thumb share one code, so the list follows the thumb during the
    // drag.
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: RunCode(9, (int)nPos); break;
    default: break;
    }
}

void CNewsTitleWnd::OnLatestNews()
{
    RunCode(11);
    INewsChildHost* pHost = GetHost();
    CNewsModeData* pMode = GetModeData();
    // Row 0 is loaded into the detail only if that is already open; the button never opens it.
    if (pHost != NULL && pMode != NULL && pMode->GetType() == 2 && pMode->GetShowDetailWnd())
        pHost->ShowNewsItem(0, FALSE);
    Invalidate(FALSE);
    if (m_scroll.GetSafeHwnd() != NULL)
        m_scroll.SetScrollPos(0);
}

// ---------------------------------------------------------------------------------------------
// List changes

void CNewsTitleWnd::OnNewItems(CNewsList*)
{
    if (m_pGrid == NULL)
        return;
    // The grid adjusts first, so Layout and the scroll bar work with its state after the change.
    m_pGrid->Navigate(10);
    Layout();
    UpdateScrollBar();
    Invalidate(FALSE);
}

void CNewsTitleWnd::OnNewsUpdated(BOOL bRepaint)
{
    if (m_pGrid == NULL)
        return;
    Layout();
    // The position is read before FindAgain can change it. A reader at the top with row 0 selected
    // is moved on to the latest headline; anyone further down only gets a repaint.
    const BOOL bTop = m_pGrid->GetFirstShown() == 0 && m_pGrid->GetSelected() == 0;
    m_pGrid->FindAgain();
    if (bTop && bRepaint)
        OnLatestNews();
    else if (bRepaint && m_pGrid->GetSafeHwnd() != NULL)
        m_pGrid->Invalidate(FALSE);
    UpdateScrollBar();
}

void CNewsTitleWnd::ReloadList()
{
    if (m_pGrid == NULL)
        return;
    // With rows present only their records are zeroed, and the grid's other state is left to it;
    // an empty grid gets the full reset of ClearNews.
    if (m_pGrid->GetItemCount() > 0)
    {
        m_pGrid->ZeroRecords();
        if (m_pGrid->GetSafeHwnd() != NULL)
            m_pGrid->Invalidate(FALSE);
    }
    else
        ClearNews();
    Layout();
    UpdateScrollBar();
    Invalidate(FALSE);
}

void CNewsTitleWnd::ClearNews()
{
    if (m_pGrid == NULL)
        return;
    m_pGrid->ClearState();
    Layout();
    if (m_pGrid->GetSafeHwnd() != NULL)
        m_pGrid->Invalidate(FALSE);
    Invalidate(FALSE);
}

void CNewsTitleWnd::OnColorChange()
{
    Invalidate();
    if (m_pGrid != NULL && m_pGrid->GetSafeHwnd() != NULL)
        m_pGrid->Invalidate();
    CColorSet* pColors = GetFrameColorSet(this);
    if (m_scroll.GetSafeHwnd() != NULL)
        m_scroll.ColorSetChange(pColors != NULL ? pColors->GetStyle() : 0);
}

void CNewsTitleWnd::OnActivated()
{
}

int CNewsTitleWnd::GetSelectedFromRecord()
{
    // The selected record is looked up in the list instead of trusting the row number, which may
    // no longer match after the list has changed. Without grid or list the result is -1.
    CNewsList* pList = GetList();
    return m_pGrid != NULL && pList != NULL ? pList->FindHeadline(&m_pGrid->GetSelectedRecord()) : -1;
}

int CNewsTitleWnd::GetFirstShown()
{
    return m_pGrid != NULL ? m_pGrid->GetFirstShown() : -1;
}

int CNewsTitleWnd::GetVisibleRows()
{
    return m_pGrid != NULL ? m_pGrid->GetWholeRows() : -1;
}

void CNewsTitleWnd::SetGridFocused(BOOL bFocused)
{
    if (m_pGrid != NULL)
        m_pGrid->SetFocused(bFocused);
}

// ---------------------------------------------------------------------------------------------
// HTML export

void CNewsTitleWnd::AppendTitleHtml(CString& strHtml)
{
    CNewsModeData* pMode = GetModeData();
    if (pMode == NULL || !pMode->GetShowTitle())
        return;
    CString strTitle = GetTitleText();
    strTitle.TrimRight();
    // The text contains provider names from outside, so it is escaped before it goes into the
    // markup.
    strHtml += "<tr><td>" + EscapeHtmlText(strTitle) + "</td><td>";
}

void CNewsTitleWnd::AppendRowsHtml(CString& strHtml)
{
    CNewsList* pList = GetList();
    if (m_pGrid == NULL || pList == NULL)
        return;
    // Only the rows now on screen are exported; the loop also ends at the first missing headline
    // when the list is shorter than the window.
    const int f = m_pGrid->GetFirstShown(), v = m_pGrid->GetWholeRows();
    for (int r = 0; r < v; ++r)
    {
        NewsHeadline record;
        if (!pList->GetHeadline(f + r, &record))
            break;
        const CString strTime = CNewsTitleGridWnd::FormatTime(record);
        CString strTitle = CNewsTitleGridWnd::HeadlineText(record);
        strTitle.TrimRight();
        strHtml += "<tr><td>";
        strHtml += f + r == m_pGrid->GetSelected() ? "&gt&gt" : "&nbsp";
        // The time text is split at its blank: "12/17 09:30" gives "12/17" and "09:30", dropping
        // the character at index 5.
        strHtml += "</td><td>" + strTime.Left(5) + "</td><td>" + strTime.Mid(6) + "</td><td>" + EscapeHtmlText(strTitle) +
                   "</td></tr>";
    }
}
