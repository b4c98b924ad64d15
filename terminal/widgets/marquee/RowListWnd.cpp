/*
 * Scrolls a repeating row of items to the left and lets the user point at, press, drag and
 * right-click them. The scroll offset is the content position at the window's left edge: negative
 * during the run-in from the right, then wrapped at the total width. A posted tick reaches OnTick,
 * which refills the row when due, advances the offset and shifts the picture; painting repeats the
 * content across the uncovered area. Codes made of segment, item and part link hit tests to hot
 * drawing, menus and tooltips. Segments own their items, which must be measured before widths or
 * hits mean anything.
 */
#include "RowListWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "Lookups.h"

namespace {
int PositiveMod(int a, int b)
{
    if (b <= 0)
        return 0;
    // % keeps the sign of a, so a position of -20 with a width of 300 has to become 280.
    const int r = a % b;
    return r < 0 ? r + b : r;
}
} // namespace

BEGIN_MESSAGE_MAP(CRowListWnd, CWnd)
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_PAINT()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_WM_SIZE()
    ON_WM_CANCELMODE()
    ON_WM_ERASEBKGND()
    ON_WM_RBUTTONDOWN()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_MESSAGE(CRowListWnd::kTickMessage, OnTickMessage)
    ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

CRowListWnd::CRowListWnd()
    : m_nSegmentCount(0), m_nScrollOffset(0), m_nHotCode(0), m_nPressedCode(0), m_bDragging(FALSE),
      m_bSuspended(FALSE), m_hItemCursor(NULL), m_hEmptyCursor(NULL), m_nDragLastX(0), m_nDragLastY(0),
      m_bStarted(FALSE), m_nRunning(0), m_bPaused(FALSE), m_nTickCount(0), m_bCaptured(FALSE)
{
    for (int i = 0; i < kSegments; ++i)
        m_nSegmentWidth[i] = 0;
}

CRowListWnd::~CRowListWnd()
{
    m_ticker.Stop();
    if (m_hItemCursor != NULL)
        ::DestroyCursor(m_hItemCursor);
    if (m_hEmptyCursor != NULL)
        ::DestroyCursor(m_hEmptyCursor);
    for (int i = 0; i < kSegments; ++i) {
        for (CMarqueeItem* pItem : m_segments[i])
            delete pItem;
        m_segments[i].clear();
    }
}

BOOL CRowListWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    // Without CS_DBLCLKS Windows sends no double-click messages; the class has no brush since
    // OnEraseBkgnd paints the background.
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return CWnd::PreCreateWindow(cs);
}

BOOL CRowListWnd::Create(CWnd* pParent, int, UINT nID)
{
    if (!CWnd::Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), pParent, nID))
        return FALSE;
    if (!m_ticker.Start(this, kTickMessage, kTickPeriod)) {
        DestroyWindow();
        return FALSE;
    }
    EnableToolTips(TRUE);
    return TRUE;
}

void CRowListWnd::Pause(BOOL bPause)
{
    // m_bPaused pairs each Suspend with one Resume, so repeated calls with the same value do not
    // raise the worker's suspend count.
    if (bPause && !m_bPaused) {
        m_ticker.Suspend();
        m_bPaused = TRUE;
    } else if (!bPause && m_bPaused) {
        m_ticker.Resume();
        m_bPaused = FALSE;
    }
}

BOOL CRowListWnd::SetSuspended(BOOL bSuspended)
{
    const BOOL bOld = m_bSuspended;
    m_bSuspended = bSuspended;
    return bOld;
}

void CRowListWnd::DropAllItems()
{
    for (int i = 0; i < m_nSegmentCount && i < kSegments; ++i) {
        DeleteItems(m_segments[i]);
        m_segments[i].clear();
    }
    for (int i = 0; i < kSegments; ++i)
        m_nSegmentWidth[i] = 0;
}

void CRowListWnd::Clear()
{
    DropAllItems();
    m_nSegmentCount = 1;
    CWnd* pParent = GetSafeHwnd() != NULL ? GetParent() : NULL;
    if (pParent != NULL) {
        CRect rc;
        pParent->GetClientRect(&rc);
        // Minus the width puts the start of the content at the right edge, so new items travel in
        // from there.
        m_nScrollOffset = -rc.Width();
    }
    if (GetSafeHwnd() != NULL)
        Invalidate();
}

int CRowListWnd::GetTotalWidth() const
{
    int nTotal = 0;
    for (int i = 0; i < m_nSegmentCount && i < kSegments; ++i)
        nTotal += m_nSegmentWidth[i];
    // At least 1, even for an empty row, since callers divide by it.
    return nTotal < 1 ? 1 : nTotal;
}

CColorSet* CRowListWnd::GetColors()
{
    return GetFrameColorSet(this);
}

int CRowListWnd::GetTop()
{
    int nMargin = 0;
    for (int s = 0; s < m_nSegmentCount && s < kSegments; ++s)
        for (CMarqueeItem* pItem : m_segments[s])
            if (pItem != NULL && pItem->GetMargin() > nMargin)
                nMargin = pItem->GetMargin();
    CRect rc;
    GetClientRect(&rc);
    // Centres by the largest margin, but at most one margin down: height 40 and margin 16 give 12,
    // while height 100 gives 42, cut to 16.
    int nTop = (rc.Height() - nMargin) / 2;
    if (nTop > nMargin)
        nTop = nMargin;
    return nTop < 1 ? 1 : nTop;
}

// Virtual operations.

void CRowListWnd::Refill()
{
    // The order matters: trimming needs the widths already measured and lowers the offset, and
    // MeasureLine must count what is left plus what was added.
    TrimScrolledItems(m_segments[0]);
    AppendItems(m_segments[0]);
    MeasureLine(0);
}

void CRowListWnd::CopyItems(CMarqueeItemArray& dest, const CMarqueeItemArray& src)
{
    if (!CreateItems(dest, (int)src.size()))
        return;
    for (size_t i = 0; i < src.size() && i < dest.size(); ++i)
        if (dest[i] != NULL && src[i] != NULL)
            dest[i]->CopyFrom(*src[i]);
}

void CRowListWnd::DeleteItems(CMarqueeItemArray& arr)
{
    for (CMarqueeItem*& pItem : arr) {
        delete pItem;
        pItem = NULL;
    }
}

CMarqueeItem* CRowListWnd::NewItem()
{
    return new (std::nothrow) CMarqueeItem;
}

BOOL CRowListWnd::CreateItems(CMarqueeItemArray& arr, int nCount)
{
    // The old items go first; if a new one cannot be made, arr keeps its length with NULL entries,
    // which is why the loops over segments test for NULL.
    DeleteItems(arr);
    CMarqueeItemArray made;
    for (int i = 0; i < nCount; ++i) {
        CMarqueeItem* pItem = NewItem();
        if (pItem == NULL) {
            for (CMarqueeItem* p : made)
                delete p;
            return FALSE;
        }
        made.push_back(pItem);
    }
    arr.swap(made);
    return TRUE;
}

BOOL CRowListWnd::CreateFirstItems(CMarqueeItemArray& arr)
{
    return CreateItems(arr, 2);
}

void CRowListWnd::MeasureLine(int nSegment)
{
    if (nSegment < 0 || nSegment >= kSegments || GetSafeHwnd() == NULL)
        return;
    CClientDC dc(this);
    CFontEntry* pEntry0 = GetFontEntry(0);
    CFontEntry* pEntry1 = GetFontEntry(1);
    CFont* pFont = GetFont(0);
    CFont* pOld = pFont != NULL ? dc.SelectObject(pFont) : NULL;
    int nWidth = 0;
    for (CMarqueeItem* pItem : m_segments[nSegment]) {
        if (pItem == NULL)
            continue;
        pItem->Measure(&dc, pEntry0, pEntry1);
        nWidth += pItem->GetWidth();
    }
    if (pOld != NULL)
        dc.SelectObject(pOld);
    m_nSegmentWidth[nSegment] = nWidth;
}

void CRowListWnd::OnContextMenuNoItem(CWnd*, int, int)
{
}

CFont* CRowListWnd::GetFont(int)
{
    return NULL;
}

CFontEntry* CRowListWnd::GetFontEntry(int)
{
    return NULL;
}

HCURSOR CRowListWnd::LoadItemCursor(UINT)
{
    return NULL;
}

void CRowListWnd::DrawContent(CDC* pDC, const RECT& clip, int x0)
{
    CColorSet* pColors = GetColors();
    const int nTop = GetTop();
    CFont* pFont0 = GetFont(0);
    CFont* pFont1 = GetFont(1);
    int x = x0;
    for (int s = 0; s < m_nSegmentCount && s < kSegments; ++s) {
        const CMarqueeItemArray& arr = m_segments[s];
        for (size_t i = 0; i < arr.size(); ++i) {
            CMarqueeItem* pItem = arr[i];
            if (pItem == NULL)
                continue;
            // Items outside the clip are not drawn but still advance x. The hot code less the
            // item's base is its hot part: with 23 hot, item 2 gets 3, item 1 gets 13 and item 3
            // gets -7.
            const int nBase = s * 10000 + (int)i * 10;
            if (x < clip.right && x + pItem->GetWidth() > clip.left)
                pItem->Draw(pDC, pColors, clip, x, nTop, m_nHotCode - nBase, pFont0, pFont1);
            x += pItem->GetWidth();
        }
        x += kSegmentGap;
    }
}

void CRowListWnd::EraseBackground(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, RGB(0, 0, 0));
}

void CRowListWnd::TrimScrolledItems(CMarqueeItemArray& arr)
{
    if (arr.size() < (size_t)kTrimAt)
        return;
    int nRight = 0;
    size_t nDrop = 0;
    for (; nDrop < arr.size(); ++nDrop) {
        const int nWidth = arr[nDrop] != NULL ? arr[nDrop]->GetWidth() : 0;
        // Stops at the first item still partly in view. Offset 250 and three items of 100 drop
        // two, and the offset falls to 50, so the remaining item stays where it was on screen.
        if (nRight + nWidth > m_nScrollOffset)
            break;
        nRight += nWidth;
    }
    for (size_t i = 0; i < nDrop; ++i) {
        if (arr[i] != NULL)
            m_nScrollOffset -= arr[i]->GetWidth();
        delete arr[i];
    }
    arr.erase(arr.begin(), arr.begin() + nDrop);
}

void CRowListWnd::AppendItems(CMarqueeItemArray& arr)
{
    CMarqueeItemArray added;
    if (!CreateItems(added, 2))
        return;
    arr.insert(arr.end(), added.begin(), added.end());
}

// Scrolling.

void CRowListWnd::Start()
{
    // On failure m_bStarted stays FALSE and a later tick tries again.
    if (!CreateFirstItems(m_segments[0]))
        return;
    m_nSegmentCount = 1;
    MeasureLine(0);
    m_bStarted = TRUE;
    CRect rc;
    GetClientRect(&rc);
    m_nScrollOffset = -rc.Width();
    Invalidate();
}

void CRowListWnd::ScrollBy(int nOld)
{
    if (nOld == m_nScrollOffset || GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    // A growing offset gives a negative distance, so the picture moves left; UpdateWindow paints
    // the uncovered strip at once.
    ScrollWindow(nOld - m_nScrollOffset, 0, &rc, &rc);
    UpdateWindow();
}

void CRowListWnd::SetHot(int nCode)
{
    if (nCode == m_nHotCode)
        return;
    m_nHotCode = nCode;
    Invalidate();
}

void CRowListWnd::OnTick()
{
    // A tick posted before the pause can still arrive after it, hence the test here as well.
    if (m_bPaused || m_nRunning == 0)
        return;
    int nOld = m_nScrollOffset;
    const int nStep = m_speed.GetStep();
    m_nTickCount = PositiveMod(m_nTickCount + 1, m_speed.GetDivisor());
    if (m_nRunning == 1 && !m_bStarted && IsWindowVisible()) {
        Start();
        return;
    }
    // The row stands still while the user drags, presses or points at an item, and while a menu
    // holds it suspended.
    if (m_bDragging || m_bSuspended || m_nTickCount != 0 || m_nPressedCode != 0 || m_nHotCode != 0)
        return;
    POINT ptCursor;
    if (::GetCursorPos(&ptCursor) && ::WindowFromPoint(ptCursor) == m_hWnd) {
        ScreenToClient(&ptCursor);
        const int nHit = HitTest(ptCursor.x, ptCursor.y);
        SetHot(nHit);
    }
    CRect rc;
    GetClientRect(&rc);
    const int nTotal = GetTotalWidth();
    const int nRight = rc.Width() + m_nScrollOffset;
    // The first multiple of the total width at or right of the right edge.
    const int g = nRight > 0 ? ((nRight + nTotal - 1) / nTotal) * nTotal : nTotal;
    // The refill is due in the tick whose step starts on g or crosses it. With width 500, total
    // 300 and step 4, offset 98 gives a right edge of 598 and g 600, so 598 <= 600 < 602 holds; at
    // offset 94 it does not.
    if (nRight <= g && g < nRight + nStep && m_bStarted) {
        Refill();
        // Trimming lowered the offset without moving the picture, so ScrollBy must measure from
        // the new value.
        nOld = m_nScrollOffset;
    }
    m_nScrollOffset += nStep;
    // The negative run-in is left unwrapped. A wrap from 298 to 2 at total 300 makes ScrollBy
    // shift right by 296, which looks like 4 to the left because the content repeats every 300.
    if (m_nScrollOffset > 0)
        m_nScrollOffset %= GetTotalWidth();
    ScrollBy(nOld);
}

LRESULT CRowListWnd::OnTickMessage(WPARAM, LPARAM)
{
    MSG msg;
    // Drops the ticks that piled up while the thread was busy, so the row takes one step rather
    // than a jump.
    while (::PeekMessage(&msg, m_hWnd, kTickMessage, kTickMessage, PM_REMOVE)) {
    }
    OnTick();
    return 0;
}

void CRowListWnd::OnTimer(UINT_PTR nIDEvent)
{
    OnTick();
    CWnd::OnTimer(nIDEvent);
}

void CRowListWnd::OnDestroy()
{
    // The worker posts to this window's handle, so it has to end before the handle goes.
    m_ticker.Stop();
    CWnd::OnDestroy();
}

// Painting.

void CRowListWnd::DrawTiles(CDC* pDC, const RECT& rcClient)
{
    const int nTotal = GetTotalWidth();
    CRect rc(rcClient);
    rc.OffsetRect(m_nScrollOffset, 0);
    // Nothing lies left of content position 0, so the run-in stays blank background.
    if (rc.left < 0)
        rc.left = 0;
    if (rc.right < 0)
        rc.right = 0;
    if (rc.right <= rc.left)
        return;
    // One copy per total width: offset 250, client width 500 and total 300 cover 250 to 750, so
    // copies start at 0, 300 and 600.
    for (int k = rc.left / nTotal; k <= rc.right / nTotal; ++k)
        DrawContent(pDC, rc, k * nTotal);
}

void CRowListWnd::OnPaint()
{
    CPaintDC dc(this);
    CFont* pFont = GetFont(0);
    CFont* pOld = pFont != NULL ? dc.SelectObject(pFont) : NULL;
    // With the origin at the scroll offset, drawing uses content positions, while rcPaint is still
    // in client ones; DrawTiles shifts it.
    const CPoint ptOld = dc.SetWindowOrg(m_nScrollOffset, 0);
    DrawTiles(&dc, dc.m_ps.rcPaint);
    dc.SetWindowOrg(ptOld);
    if (pOld != NULL)
        dc.SelectObject(pOld);
}

BOOL CRowListWnd::OnEraseBkgnd(CDC* pDC)
{
    EraseBackground(pDC);
    return TRUE;
}

void CRowListWnd::DrawTo(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    // The background is filled in client coordinates, so this comes before the origin moves.
    EraseBackground(pDC);
    CFont* pFont = GetFont(0);
    CFont* pOld = pFont != NULL ? pDC->SelectObject(pFont) : NULL;
    const CPoint ptOld = pDC->SetWindowOrg(m_nScrollOffset, 0);
    DrawTiles(pDC, rc);
    pDC->SetWindowOrg(ptOld);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

void CRowListWnd::PaintBuffered(CDC* pDC)
{
    if (pDC == NULL)
        return;
    m_bSuspended = TRUE;
    CRect rc;
    GetClientRect(&rc);
    CDC memDC;
    CBitmap bitmap;
    CClientDC screen(this);
    if (memDC.CreateCompatibleDC(&screen) && bitmap.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height())) {
        CBitmap* pOldBitmap = memDC.SelectObject(&bitmap);
        memDC.SetMapMode(screen.GetMapMode());
        memDC.SelectClipRgn(NULL);
        DrawTo(&memDC);
        pDC->BitBlt(0, 0, rc.Width(), rc.Height(), &memDC, 0, 0, SRCCOPY);
        memDC.SelectObject(pOldBitmap);
    } else {
        DrawTo(pDC);
    }
    m_bSuspended = FALSE;
}

// Hit testing and the mouse.

int CRowListWnd::HitTest(int x, int y)
{
    if (x + m_nScrollOffset < 0)
        return 0;
    int xr = PositiveMod(x + m_nScrollOffset, GetTotalWidth());
    const int yr = y - GetTop();
    for (int s = 0; s < m_nSegmentCount && s < kSegments; ++s) {
        const CMarqueeItemArray& arr = m_segments[s];
        for (size_t i = 0; i < arr.size(); ++i) {
            if (arr[i] == NULL)
                continue;
            const int nPart = arr[i]->HitTest(xr, yr);
            // Segment 1, item 2, part 3 gives 10023; the digits stay apart as long as parts are
            // below 10 and a segment holds at most 1000 items.
            if (nPart != 0)
                return s * 10000 + (int)i * 10 + nPart;
            // xr becomes relative to the next item's left edge, as item rectangles start at their
            // own origin.
            xr -= arr[i]->GetWidth();
        }
        xr -= kSegmentGap;
    }
    return 0;
}

CMarqueeItem* CRowListWnd::GetItemByCode(int nCode)
{
    if (nCode <= 0)
        return NULL;
    const int s = nCode / 10000;
    const int i = (nCode % 10000) / 10;
    if (s >= m_nSegmentCount || s >= kSegments || i >= (int)m_segments[s].size())
        return NULL;
    return m_segments[s][i];
}

void CRowListWnd::OnLButtonDown(UINT, CPoint point)
{
    m_nPressedCode = HitTest(point.x, point.y);
    // An item under the mouse makes this a press, empty space a drag; the capture keeps moves and
    // the release coming from outside the window.
    if (m_nPressedCode == 0) {
        m_bDragging = TRUE;
        m_nDragLastX = point.x;
        m_nDragLastY = point.y;
    }
    SetCapture();
    m_bCaptured = TRUE;
}

void CRowListWnd::OnMouseMove(UINT, CPoint point)
{
    // Leave tracking ends once it has fired, so every move asks for it again.
    TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
    ::TrackMouseEvent(&tme);
    if (m_nPressedCode != 0) {
        const int nHit = HitTest(point.x, point.y);
        SetHot(nHit == m_nPressedCode ? nHit : 0);
    } else if (m_bDragging) {
        if (point.x != m_nDragLastX) {
            const int nOld = m_nScrollOffset;
            const int nTotal = GetTotalWidth();
            if (m_nScrollOffset < 0) {
                CRect rc;
                GetClientRect(&rc);
                // During the run-in the offset is not wrapped; it stops at minus the width, so the
                // row cannot be dragged out past the right edge.
                m_nScrollOffset = m_nScrollOffset + m_nDragLastX - point.x;
                if (m_nScrollOffset < -rc.Width())
                    m_nScrollOffset = -rc.Width();
            } else {
                // From offset 10, a drag of 30 to the right at total 300 gives 280: the end of the
                // previous copy comes into view.
                m_nScrollOffset = PositiveMod(m_nScrollOffset + nTotal + m_nDragLastX - point.x, nTotal);
            }
            m_nDragLastX = point.x;
            m_nDragLastY = point.y;
            ScrollBy(nOld);
        }
    } else {
        SetHot(HitTest(point.x, point.y));
    }
}

void CRowListWnd::OnLButtonUp(UINT, CPoint point)
{
    if (m_nPressedCode != 0) {
        ReleaseCapture();
        m_bCaptured = FALSE;
        m_nPressedCode = 0;
        return;
    }
    if (m_bDragging) {
        if (point.x != m_nDragLastX) {
            const int nOld = m_nScrollOffset;
            const int nTotal = GetTotalWidth();
            m_nScrollOffset = PositiveMod(m_nScrollOffset + nTotal + m_nDragLastX - point.x, nTotal);
            ScrollBy(nOld);
        }
        m_bDragging = FALSE;
        ReleaseCapture();
        m_bCaptured = FALSE;
    }
}

void CRowListWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    CWnd::OnLButtonDblClk(nFlags, point);
}

void CRowListWnd::OnCancelMode()
{
    if (m_nPressedCode != 0) {
        POINT pt;
        ::GetCursorPos(&pt);
        ScreenToClient(&pt);
        // No mouse move need follow, so the hot item is found from the cursor's present position.
        SetHot(HitTest(pt.x, pt.y));
        ReleaseCapture();
        m_bCaptured = FALSE;
        m_nPressedCode = 0;
    }
    if (m_bDragging) {
        m_bDragging = FALSE;
        ReleaseCapture();
        m_bCaptured = FALSE;
    }
    CWnd::OnCancelMode();
}

void CRowListWnd::OnRButtonDown(UINT nFlags, CPoint point)
{
    // A right click ends a left press or drag first, so the capture is gone before a menu opens.
    OnCancelMode();
    CWnd::OnRButtonDown(nFlags, point);
}

void CRowListWnd::OnMouseLeave()
{
    // A hot code left behind would keep OnTick from scrolling.
    m_nHotCode = 0;
    Invalidate();
}

void CRowListWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // After shrinking from 800 to 500, an offset of -800 becomes -500, so the row need not cross
    // 300 unseen pixels first.
    if (m_nScrollOffset < -cx)
        m_nScrollOffset = -cx;
    Invalidate();
}

BOOL CRowListWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (pWnd != this)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    POINT pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    HCURSOR hCursor;
    if (HitTest(pt.x, pt.y) != 0) {
        if (m_hItemCursor == NULL) {
            // 992, 993 or 994 by the scheme's preset (not its style, which the report colours
            // may change).
            CColorSet* pColors = GetColors();
            m_hItemCursor = LoadItemCursor(pColors != NULL ? pColors->GetListCursorId() : 992);
        }
        hCursor = m_hItemCursor;
    } else {
        if (m_hEmptyCursor == NULL)
            m_hEmptyCursor = LoadItemCursor(995);
        hCursor = m_hEmptyCursor;
    }
    if (hCursor != NULL)
        ::SetCursor(hCursor);
    return TRUE;
}

void CRowListWnd::OnContextMenu(CWnd*, CPoint point)
{
    CPoint ptClient(point);
    ScreenToClient(&ptClient);
    const int nCode = HitTest(ptClient.x, ptClient.y);
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return;
    if (nCode == 0) {
        OnContextMenuNoItem(pParent, point.x, point.y);
    } else if (nCode % 10 == 1) {
        CMarqueeItem* pItem = GetItemByCode(nCode);
        if (pItem != NULL)
            pItem->OnContextMenu(this, point.x, point.y);
    }
}

// Tooltips.

INT_PTR CRowListWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CRowListWnd* pThis = const_cast<CRowListWnd*>(this);
    const int nCode = pThis->HitTest(point.x, point.y);
    if (nCode == 0 || nCode % 10 != 1 || pTI == NULL)
        return nCode;
    const int s = nCode / 10000;
    const int i = (nCode % 10000) / 10;
    CMarqueeItem* pItem = pThis->GetItemByCode(nCode);
    if (pItem == NULL)
        return nCode;
    int x = 0;
    for (int k = 0; k < s; ++k)
        x += m_nSegmentWidth[k] + kSegmentGap;
    for (int k = 0; k < i; ++k)
        if (m_segments[s][k] != NULL)
            x += m_segments[s][k]->GetWidth();
    CRect rc;
    pItem->GetRect(&rc, 1);
    rc.OffsetRect(x - m_nScrollOffset, pThis->GetTop());
    CRect rcClient;
    GetClientRect(&rcClient);
    const int nTotal = GetTotalWidth();
    if (nTotal == rcClient.Width()) {
        while (!rc.PtInRect(point) && rc.left <= rcClient.right)
            rc.OffsetRect(nTotal, 0);
    }
    rc.IntersectRect(&rc, &rcClient);
    pTI->hwnd = m_hWnd;
    pTI->uId = (UINT_PTR)nCode;
    // The text is asked for later through TTN_NEEDTEXT, where uId comes back as idFrom.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    pTI->rect = rc;
    return nCode;
}

BOOL CRowListWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pNMHDR == NULL)
        return FALSE;
    UINT_PTR nId = pNMHDR->idFrom;
    const TOOLTIPTEXTA* pTTTA = reinterpret_cast<const TOOLTIPTEXTA*>(pNMHDR);
    if (pTTTA->uFlags & TTF_IDISHWND)
        nId = (UINT_PTR)::GetDlgCtrlID((HWND)nId);
    const int nCode = (int)nId;
    // Any part leads to the same item: 10023 becomes 10021, item 2 of segment 1.
    CMarqueeItem* pItem = GetItemByCode(nCode - nCode % 10 + 1);
    if (pItem == NULL)
        return FALSE;
    // The item's handler knows only its part numbers, so the row's code is reduced to the last
    // digit: 10023 to 3.
    pNMHDR->idFrom = (UINT_PTR)(nCode % 10);
    return pItem->OnToolTipText(pNMHDR, pResult);
}
