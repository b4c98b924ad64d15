/*
 * Divides its client area into rectangular cells, each with a child window, separated by bars that
 * can be dragged. m_rcPanes and m_pPanes run in parallel over m_nCount entries and are the whole
 * layout; there is no tree of splits, so bars and neighbours are found by comparing edges, which
 * works because adjoining cells stay exactly m_nBarWidth apart. CreatePanes fills the layout from
 * a CArea, after which Split, Split3, MergedBy, dragging and OnSize change it. Those changes end
 * in OnAction, a hook for derived classes.
 */
#include "OVSplitWnd.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(COVSplitWnd, CWnd)

BEGIN_MESSAGE_MAP(COVSplitWnd, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_CANCELMODE()
END_MESSAGE_MAP()

namespace {

const UINT kFirstPaneId = 0xE900;

bool Overlaps(int a0, int a1, int b0, int b1)
{
    // The ranges are half-open, so 0 to 10 and 10 to 20 touch without overlapping.
    return a0 < b1 && b0 < a1;
}

} // namespace

COVSplitWnd::COVSplitWnd()
    : m_nCount(0), m_cx(0), m_cy(0), m_nBarWidth(2), m_nBorderWidth(1), m_nMinSize(1), m_nTracking(0),
      m_pPaneClass(NULL), m_track(), m_nTrackPos(0), m_nTrackOffset(0)
{
    ::ZeroMemory(m_rcPanes, sizeof(m_rcPanes));
    ::ZeroMemory(m_pPanes, sizeof(m_pPanes));
}

COVSplitWnd::~COVSplitWnd()
{
}

BOOL COVSplitWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps this window's own painting out of the cells, which paint themselves.
    cs.style |= WS_CLIPCHILDREN;
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
    return CWnd::PreCreateWindow(cs);
}

CRect COVSplitWnd::GetPaneRect(int i) const
{
    // A bad index gives an empty rectangle rather than an error.
    if (i < 0 || i >= m_nCount)
        return CRect(0, 0, 0, 0);
    return CRect(m_rcPanes[i]);
}

// Gives -1 for NULL or a window that isn't a cell. The index is good only until the next
// ResortPanes, so look it up again after a change.
int COVSplitWnd::FindPane(const CWnd* pWnd) const
{
    if (pWnd == NULL)
        return -1;
    for (int i = 0; i < m_nCount; ++i)
        if (m_pPanes[i] == pWnd)
            return i;
    return -1;
}

CWnd* COVSplitWnd::CreatePaneWnd(CRuntimeClass* pClass, void* param, const RECT& rc)
{
    // The check makes the static_cast below valid, since CreateObject returns a plain CObject
    // pointer.
    if (pClass == NULL || !pClass->IsDerivedFrom(RUNTIME_CLASS(CWnd)))
        return NULL;
    CWnd* pWnd = static_cast<CWnd*>(pClass->CreateObject());
    if (pWnd == NULL)
        return NULL;
    // Takes the first id no child is using, so ids freed by merged cells are used again.
    UINT nId = kFirstPaneId;
    while (nId < kFirstPaneId + 0x100 && ::GetDlgItem(m_hWnd, (int)nId) != NULL)
        ++nId;
    // The cell window owns itself: a failed creation has freed it already.
    if (!pWnd->CreateEx(0, NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rc, this, nId,
                        param))
        return NULL;
    return pWnd;
}

BOOL COVSplitWnd::TakeArea(const CArea& area)
{
    // An area is accepted once, while there are no cells yet and the window exists.
    if (m_hWnd == NULL || m_nCount != 0 || !area.IsValid())
        return FALSE;
    m_area = area;
    // The size the area's rectangles were made for, not the window's; FinishPanes scales from it
    // to the real client size.
    m_cx = area.m_cx;
    m_cy = area.m_cy;
    m_nBarWidth = area.m_nBarWidth;
    m_nBorderWidth = area.m_nBorderWidth;
    m_nMinSize = std::max(1, area.m_nMinSize);
    return TRUE;
}

CWnd* COVSplitWnd::CreatePaneWindow(int i, void* param)
{
    // Cells must be created in index order, since m_nCount is both the number made so far and the
    // next free slot.
    if (i != m_nCount || i >= m_area.m_nCount)
        return NULL;
    CWnd* pWnd = CreatePaneWnd(m_pPaneClass, param, m_area.m_rcCell[i]);
    if (pWnd == NULL)
        return NULL;
    m_rcPanes[i] = m_area.m_rcCell[i];
    m_pPanes[i] = pWnd;
    m_nCount = i + 1;
    return pWnd;
}

void COVSplitWnd::FinishPanes()
{
    // The cells were created at the area's own coordinates; this first scaling fits them to the
    // window. An empty client area is left for a later OnSize.
    CRect rc;
    GetClientRect(&rc);
    if (rc.Width() > 0 && rc.Height() > 0)
        ScaleTo(rc.Width(), rc.Height());
}

BOOL COVSplitWnd::CreatePanes(const CArea& area, void* const* params, CRuntimeClass* pClass)
{
    if (pClass == NULL || !TakeArea(area))
        return FALSE;
    // Kept for later, because Split and Split3 create their new cells from the same class.
    m_pPaneClass = pClass;
    for (int i = 0; i < area.m_nCount; ++i)
    {
        if (CreatePaneWindow(i, params != NULL ? params[i] : NULL) == NULL)
        {
            // Undoes the cells made so far, last first. With m_nCount back at 0 the call can be
            // tried again.
            for (int k = m_nCount - 1; k >= 0; --k)
            {
                CWnd* pOld = m_pPanes[k];
                // Cleared before the window is destroyed, so code running during its destruction
                // doesn't find it in the table.
                m_pPanes[k] = NULL;
                pOld->DestroyWindow();
            }
            m_nCount = 0;
            return FALSE;
        }
    }
    FinishPanes();
    return TRUE;
}

void COVSplitWnd::PlacePane(int i)
{
    if (i < 0 || i >= m_nCount || m_pPanes[i] == NULL || m_pPanes[i]->m_hWnd == NULL)
        return;
    const RECT& rc = m_rcPanes[i];
    // A cell squeezed below nothing gets size 0 instead of a negative one.
    m_pPanes[i]->SetWindowPos(NULL, rc.left, rc.top, std::max(0L, rc.right - rc.left),
                              std::max(0L, rc.bottom - rc.top), SWP_NOZORDER | SWP_NOACTIVATE);
}

void COVSplitWnd::PlacePanes()
{
    for (int i = 0; i < m_nCount; ++i)
        PlacePane(i);
}

// Scales the cells from the recorded size to cx by cy. The border and bars keep their width in
// pixels; the space inside the border is what stretches.
void COVSplitWnd::ScaleTo(int cx, int cy)
{
    const int b = m_nBorderWidth, bw = m_nBarWidth;
    const int oldW = m_cx - 2 * b, oldH = m_cy - 2 * b, newW = cx - 2 * b, newH = cy - 2 * b;
    if (m_nCount == 0 || oldW <= 0 || oldH <= 0 || newW <= 0 || newH <= 0)
    {
        m_cx = cx;
        m_cy = cy;
        return;
    }
    // An edge that meets a bar scales with the bar's first pixel, so neighbours stay a bar apart.
    auto scaleEnd = [&](int v, int oldSize, int newSize, int oldInner, int newInner) {
        // An edge at the outer border is pinned to the new border, so rounding can't open a gap
        // there. Going from width 102 to 202 with border 1, an edge at 50 moves to 1 + 49 * 200 /
        // 100 = 99.
        return v >= oldSize - b ? newSize - b : b + ::MulDiv(v - b, newInner, oldInner);
    };
    auto scaleStart = [&](int v, int oldSize, int newSize, int oldInner, int newInner) {
        // Steps back over the bar, scales that point as the neighbour's end, and adds the bar
        // again. With bars of 2 in the same example, a start at 52 becomes 99 + 2 = 101, still 2
        // from the neighbour.
        return v <= b ? b : scaleEnd(v - bw, oldSize, newSize, oldInner, newInner) + bw;
    };
    for (int i = 0; i < m_nCount; ++i)
    {
        RECT& rc = m_rcPanes[i];
        rc.left = scaleStart(rc.left, m_cx, cx, oldW, newW);
        rc.right = scaleEnd(rc.right, m_cx, cx, oldW, newW);
        rc.top = scaleStart(rc.top, m_cy, cy, oldH, newH);
        rc.bottom = scaleEnd(rc.bottom, m_cy, cy, oldH, newH);
    }
    // Recorded after the loop, which still needs the old size.
    m_cx = cx;
    m_cy = cy;
    PlacePanes();
}

void COVSplitWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // Minimizing must not scale the cells, as their proportions couldn't be recovered from a size
    // of zero.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    // A drag is dropped because m_track holds positions and limits of the old layout.
    if (m_nTracking != 0)
        EndTracking(FALSE, CPoint(0, 0));
    if (cx == m_cx && cy == m_cy)
        return;
    ScaleTo(cx, cy);
    Invalidate();
    OnAction(OVSPLIT_RESIZED);
}

// Computes the rectangles of a split without changing anything. Types 0 and 2 stack the parts, 1
// and 3 set them side by side; pParts must have room for nParts entries.
BOOL COVSplitWnd::SplitParts(int nIndex, int nType, int nParts, RECT* pParts) const
{
    if (nIndex < 0 || nIndex >= m_nCount || nType < 0 || nType > 3)
        return FALSE;
    const RECT& rc = m_rcPanes[nIndex];
    const bool stacked = nType == 0 || nType == 2;
    const int from = stacked ? rc.top : rc.left;
    const int size = stacked ? rc.bottom - rc.top : rc.right - rc.left;
    // The bars come off first: a height of 101 in three parts with bars of 2 leaves 97, so 32 for
    // a part.
    const int avail = size - (nParts - 1) * m_nBarWidth;
    const int part = avail / nParts;
    if (part < m_nMinSize || part < 1)
        return FALSE;
    int pos = from;
    for (int k = 0; k < nParts; ++k)
    {
        // The last part takes what the division left over. In that example the parts are 0 to 32,
        // 34 to 66 and 68 to 101.
        const int end = k == nParts - 1 ? from + size : pos + part;
        RECT r = rc;
        if (stacked)
        {
            r.top = pos;
            r.bottom = end;
        }
        else
        {
            r.left = pos;
            r.right = end;
        }
        pParts[k] = r;
        pos = end + m_nBarWidth;
    }
    return TRUE;
}

BOOL COVSplitWnd::CheckCanSplit(CWnd* pWnd, int nType) const
{
    const int nParts = nType == 2 || nType == 3 ? 3 : 2;
    // The split cell keeps its slot, so a split adds one cell less than it has parts.
    if (nType < 0 || nType > 3 || m_nCount + nParts - 1 > MaxPanes)
        return FALSE;
    RECT parts[3];
    // FindPane gives -1 for an unknown window, which SplitParts refuses.
    return SplitParts(FindPane(pWnd), nType, nParts, parts);
}

BOOL COVSplitWnd::CanSplit(CWnd* pWnd, int nType) const
{
    return m_hWnd != NULL && m_pPaneClass != NULL && CheckCanSplit(pWnd, nType);
}

BOOL COVSplitWnd::SplitInto(CWnd* pWnd, int nType, void* const* params, int nParts)
{
    const bool threeWay = nType == 2 || nType == 3;
    // Types 2 and 3 go with three parts, 0 and 1 with two, so Split and Split3 each accept two of
    // the types.
    if ((nParts == 3) != threeWay || !CanSplit(pWnd, nType))
        return FALSE;
    const int nIndex = FindPane(pWnd);
    RECT parts[3];
    if (!SplitParts(nIndex, nType, nParts, parts))
        return FALSE;
    // The new windows are made before the layout is touched; if one fails, the others are
    // destroyed and the cells are as before.
    CWnd* created[2] = {NULL, NULL};
    for (int k = 1; k < nParts; ++k)
    {
        // params holds entries for the new cells alone: part k takes params[k - 1], while the old
        // window keeps part 0.
        created[k - 1] = CreatePaneWnd(m_pPaneClass, params[k - 1], parts[k]);
        if (created[k - 1] == NULL)
        {
            for (int j = 0; j < k - 1; ++j)
                created[j]->DestroyWindow();
            return FALSE;
        }
    }
    m_rcPanes[nIndex] = parts[0];
    // Just the shrunken cell needs moving; the new windows were created at their final places.
    PlacePane(nIndex);
    for (int k = 1; k < nParts; ++k)
    {
        m_rcPanes[m_nCount] = parts[k];
        m_pPanes[m_nCount] = created[k - 1];
        ++m_nCount;
    }
    ResortPanes();
    Invalidate();
    OnAction(OVSPLIT_SPLIT);
    return TRUE;
}

BOOL COVSplitWnd::Split(CWnd* pWnd, int nType, void* param)
{
    void* params[1] = {param};
    return SplitInto(pWnd, nType, params, 2);
}

BOOL COVSplitWnd::Split3(CWnd* pWnd, int nType, void* param1, void* param2)
{
    void* params[2] = {param1, param2};
    return SplitInto(pWnd, nType, params, 3);
}

// Finds the cells that could take over cell nIndex: above, below, left or right of it for types 0
// to 3. The result has one bit for each such cell's index, or is 0 if the merge isn't possible.
DWORD COVSplitWnd::MergeNeighbours(int nIndex, int nType) const
{
    if (nIndex < 0 || nIndex >= m_nCount || m_nCount < 2 || nType < 0 || nType > 3)
        return 0;
    const RECT& rc = m_rcPanes[nIndex];
    const bool vertical = nType == 0 || nType == 1; // neighbours above or below
    DWORD dwMask = 0;
    int lo = INT_MAX, hi = INT_MIN;
    for (int k = 0; k < m_nCount; ++k)
    {
        if (k == nIndex)
            continue;
        const RECT& n = m_rcPanes[k];
        bool adjacent = false;
        switch (nType)
        {
        // Neighbours are cells that end or start exactly one bar away, so an edge off by a pixel
        // would no longer count.
        case 0: adjacent = n.bottom + m_nBarWidth == rc.top; break;
        case 1: adjacent = n.top == rc.bottom + m_nBarWidth; break;
        case 2: adjacent = n.right + m_nBarWidth == rc.left; break;
        default: adjacent = n.left == rc.right + m_nBarWidth; break;
        }
        if (!adjacent)
            continue;
        const int a0 = vertical ? n.left : n.top, a1 = vertical ? n.right : n.bottom;
        const int c0 = vertical ? rc.left : rc.top, c1 = vertical ? rc.right : rc.bottom;
        if (!Overlaps(a0, a1, c0, c1))
            continue;
        if (a0 < c0 || a1 > c1)
            return 0; // a neighbour reaches past the cell's side: the result would not be a rectangle
        dwMask |= 1u << k;
        lo = std::min(lo, a0);
        hi = std::max(hi, a1);
    }
    const int c0 = vertical ? rc.left : rc.top, c1 = vertical ? rc.right : rc.bottom;
    // The neighbours must span the whole side. For a cell from 0 to 100, neighbours at 0 to 49 and
    // 51 to 100 give lo 0 and hi 100 and may merge; the first alone may not.
    return dwMask != 0 && lo == c0 && hi == c1 ? dwMask : 0;
}

BOOL COVSplitWnd::CanMergedBy(CWnd* pWnd, int nType) const
{
    return MergeNeighbours(FindPane(pWnd), nType) != 0;
}

BOOL COVSplitWnd::MergedBy(CWnd* pWnd, int nType)
{
    const int nIndex = FindPane(pWnd);
    const DWORD dwMask = MergeNeighbours(nIndex, nType);
    if (dwMask == 0)
        return FALSE;
    // A copy, because the slot is overwritten when the later cells move down.
    const RECT rc = m_rcPanes[nIndex];
    for (int k = 0; k < m_nCount; ++k)
    {
        if ((dwMask & (1u << k)) == 0)
            continue;
        // Stretches the neighbour over the bar and the vanished cell: for type 0, one ending at 49
        // above a cell from 51 to 100 now ends at 100. This must precede the removal, as the
        // mask's bits refer to the old indices.
        RECT& n = m_rcPanes[k];
        switch (nType)
        {
        case 0: n.bottom = rc.bottom; break;
        case 1: n.top = rc.top; break;
        case 2: n.right = rc.right; break;
        default: n.left = rc.left; break;
        }
    }
    CWnd* pGone = m_pPanes[nIndex];
    for (int k = nIndex; k < m_nCount - 1; ++k)
    {
        m_rcPanes[k] = m_rcPanes[k + 1];
        m_pPanes[k] = m_pPanes[k + 1];
    }
    --m_nCount;
    ::ZeroMemory(&m_rcPanes[m_nCount], sizeof(RECT));
    m_pPanes[m_nCount] = NULL;
    // Destroyed after leaving the tables, so its destruction messages find a complete layout. The
    // window behind pWnd no longer exists when this returns TRUE.
    if (pGone->m_hWnd != NULL)
        pGone->DestroyWindow();
    PlacePanes();
    ResortPanes();
    Invalidate();
    OnAction(OVSPLIT_MERGED);
    return TRUE;
}

// An insertion sort that moves rectangles and windows together. It changes indices, so masks and
// indices taken earlier are void after it.
void COVSplitWnd::ResortPanes()
{
    // Top to bottom, then left to right.
    for (int i = 1; i < m_nCount; ++i)
    {
        RECT rc = m_rcPanes[i];
        CWnd* pWnd = m_pPanes[i];
        int j = i - 1;
        while (j >= 0 && (m_rcPanes[j].top > rc.top || (m_rcPanes[j].top == rc.top && m_rcPanes[j].left > rc.left)))
        {
            m_rcPanes[j + 1] = m_rcPanes[j];
            m_pPanes[j + 1] = m_pPanes[j];
            --j;
        }
        m_rcPanes[j + 1] = rc;
        m_pPanes[j + 1] = pWnd;
    }
}

// Finds the bar under pt and fills in its extent, the cells on both sides and how far it can move.
// On FALSE the contents of bar mean nothing.
BOOL COVSplitWnd::FindBar(CPoint pt, BarLine& bar) const
{
    const int bw = m_nBarWidth;
    if (bw <= 0)
        return FALSE;
    for (int pass = 0; pass < 2; ++pass)
    {
        const bool vertical = pass == 0; // a vertical bar lies between cells left and right of it
        const int along = vertical ? pt.y : pt.x;
        const int across = vertical ? pt.x : pt.y;
        for (int i = 0; i < m_nCount; ++i)
        {
            const RECT& rc = m_rcPanes[i];
            const int end = vertical ? rc.right : rc.bottom;
            const int a0 = vertical ? rc.top : rc.left, a1 = vertical ? rc.bottom : rc.right;
            // The point must lie in the strip just after this cell and within the cell's own
            // length: with an end of 49 and bars of 2, at 49 or 50.
            if (across < end || across >= end + bw || along < a0 || along >= a1)
                continue;
            // A cell after the bar at the same point along it.
            int j = -1;
            for (int k = 0; k < m_nCount && j < 0; ++k)
            {
                const RECT& n = m_rcPanes[k];
                const int start = vertical ? n.left : n.top;
                const int b0 = vertical ? n.top : n.left, b1 = vertical ? n.bottom : n.right;
                if (start == end + bw && along >= b0 && along < b1)
                    j = k;
            }
            if (j < 0)
                continue;
            // Grow the stretch of the bar until the cells on both sides end together.
            int from = std::min(a0, vertical ? (int)m_rcPanes[j].top : (int)m_rcPanes[j].left);
            int to = std::max(a1, vertical ? (int)m_rcPanes[j].bottom : (int)m_rcPanes[j].right);
            bool grown = true;
            while (grown)
            {
                grown = false;
                for (int k = 0; k < m_nCount; ++k)
                {
                    const RECT& n = m_rcPanes[k];
                    const int nEnd = vertical ? n.right : n.bottom;
                    const int nStart = vertical ? n.left : n.top;
                    const int b0 = vertical ? n.top : n.left, b1 = vertical ? n.bottom : n.right;
                    // A cell on either side that sticks out of the stretch extends it, which may
                    // bring in further cells, so the scan repeats until nothing changes.
                    if ((nEnd == end || nStart == end + bw) && Overlaps(b0, b1, from, to) && (b0 < from || b1 > to))
                    {
                        from = std::min(from, b0);
                        to = std::max(to, b1);
                        grown = true;
                    }
                }
            }
            bar.bVertical = vertical;
            bar.nPos = end;
            bar.nFrom = from;
            bar.nTo = to;
            // One bit per cell index, valid until the cells are sorted again.
            bar.dwBefore = bar.dwAfter = 0;
            bar.nMin = INT_MIN;
            bar.nMax = INT_MAX;
            for (int k = 0; k < m_nCount; ++k)
            {
                const RECT& n = m_rcPanes[k];
                const int b0 = vertical ? n.top : n.left, b1 = vertical ? n.bottom : n.right;
                if (!Overlaps(b0, b1, from, to))
                    continue;
                if ((vertical ? n.right : n.bottom) == end)
                {
                    bar.dwBefore |= 1u << k;
                    // The tightest cell decides: with a minimum of 10 and cells at 0 to 49 and 51
                    // to 100, bars of 2, the bar may go from 0 + 10 = 10 to 100 - 10 - 2 = 88.
                    bar.nMin = std::max(bar.nMin, (int)(vertical ? n.left : n.top) + m_nMinSize);
                }
                else if ((vertical ? n.left : n.top) == end + bw)
                {
                    bar.dwAfter |= 1u << k;
                    bar.nMax = std::min(bar.nMax, (int)(vertical ? n.right : n.bottom) - m_nMinSize - bw);
                }
            }
            // A bar whose cells are too small to give it a valid position is treated as no bar.
            return bar.nMin <= bar.nMax;
        }
    }
    return FALSE;
}

CRect COVSplitWnd::BarRect(const BarLine& bar, int nPos) const
{
    if (bar.bVertical)
        return CRect(nPos, bar.nFrom, nPos + m_nBarWidth, bar.nTo);
    return CRect(bar.nFrom, nPos, bar.nTo, nPos + m_nBarWidth);
}

BOOL COVSplitWnd::HitTestBar(CPoint pt, CRect* pBar) const
{
    BarLine bar;
    if (!FindBar(pt, bar))
        return FALSE;
    if (pBar != NULL)
        *pBar = BarRect(bar, bar.nPos);
    return TRUE;
}

void COVSplitWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_nTracking != 0)
    {
        const int want = (m_track.bVertical ? point.x : point.y) - m_nTrackOffset;
        // Holds the bar inside the limits FindBar worked out, so no cell beside it falls below
        // m_nMinSize.
        const int pos = std::max(m_track.nMin, std::min(m_track.nMax, want));
        if (pos != m_nTrackPos)
        {
            // Inverting the same rectangle twice restores it, so the old one must be inverted
            // again before m_nTrackPos changes.
            OnInvertTracker(BarRect(m_track, m_nTrackPos));
            m_nTrackPos = pos;
            OnInvertTracker(BarRect(m_track, m_nTrackPos));
        }
        return;
    }
    BarLine bar;
    if (FindBar(point, bar))
        ::SetCursor(::LoadCursor(NULL, bar.bVertical ? IDC_SIZEWE : IDC_SIZENS));
    // Passed on only when no drag is running; during one the function has returned above.
    CWnd::OnMouseMove(nFlags, point);
}

void COVSplitWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The order matters: FindBar writes into m_track, which a running drag still needs.
    if (m_nTracking != 0 || !FindBar(point, m_track))
    {
        CWnd::OnLButtonDown(nFlags, point);
        return;
    }
    m_nTracking = m_track.bVertical ? 1 : 2;
    m_nTrackPos = m_track.nPos;
    // How far into the bar it was grabbed; OnMouseMove subtracts it, so the bar doesn't jump to
    // the pointer at the first move.
    m_nTrackOffset = (m_track.bVertical ? point.x : point.y) - m_track.nPos;
    SetCapture();
    OnInvertTracker(BarRect(m_track, m_nTrackPos));
}

void COVSplitWnd::EndTracking(BOOL bApply, CPoint point)
{
    if (m_nTracking == 0)
        return;
    // Brings the tracker to the release point with the same limits as a move. It has to run while
    // m_nTracking is still set, or it would be taken for a plain mouse move.
    if (bApply)
        OnMouseMove(0, point);
    // Removes the tracker drawn last, whether the drag is applied or dropped.
    OnInvertTracker(BarRect(m_track, m_nTrackPos));
    m_nTracking = 0;
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    // A click that leaves the bar in place changes nothing and reports no action.
    if (!bApply || m_nTrackPos == m_track.nPos)
        return;
    for (int k = 0; k < m_nCount; ++k)
    {
        RECT& rc = m_rcPanes[k];
        if (m_track.dwBefore & (1u << k))
            (m_track.bVertical ? rc.right : rc.bottom) = m_nTrackPos;
        else if (m_track.dwAfter & (1u << k))
            (m_track.bVertical ? rc.left : rc.top) = m_nTrackPos + m_nBarWidth;
        else
            continue;
        // The drag changes cells named in the two masks and leaves the rest where they are.
        PlacePane(k);
    }
    // Has to follow the loop, whose masks go by the old order.
    ResortPanes();
    Invalidate();
    OnAction(OVSPLIT_DRAGGED);
}

void COVSplitWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_nTracking != 0)
    {
        EndTracking(TRUE, point);
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void COVSplitWnd::OnCancelMode()
{
    // A system cancel drops the drag and leaves the bar where it was.
    EndTracking(FALSE, CPoint(0, 0));
    CWnd::OnCancelMode();
}

void COVSplitWnd::OnPaint()
{
    // Must be made even if the border hook draws nothing, since it validates the window; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    for (int i = 0; i < m_nCount; ++i)
        OnDrawPaneBorder(&dc, m_pPanes[i], CRect(m_rcPanes[i]));
}

// Called once a resize, split, merge or drag is complete, so an override sees the new layout.
void COVSplitWnd::OnAction(int)
{
}

void COVSplitWnd::OnDrawPaneBorder(CDC*, CWnd*, const CRect&)
{
}

// Must undo itself when called again with the same rectangle; an override has to keep that, as
// dragging erases the tracker this way.
void COVSplitWnd::OnInvertTracker(const CRect& rect)
{
    if (m_hWnd == NULL)
        return;
    CDC* pDC = GetDC();
    if (pDC == NULL)
        return;
    pDC->PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), DSTINVERT);
    ReleaseDC(pDC);
}
