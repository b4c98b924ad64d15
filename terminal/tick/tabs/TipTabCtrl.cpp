/*
 * Lays out, paints, hit-tests and prints a strip of slanted tabs, with up to four square buttons
 * and tooltips. RecalcLayout comes first: it measures the tabs, decides whether the strip scrolls,
 * sets the first visible tab and m_nVisible, places the buttons, then rebuilds the tips and
 * redraws. DrawTabs, HitTestTab and GetTabRect each walk from the first visible tab, adding a
 * separator and then a body, so a change to that arithmetic must be made in all three. Skins come
 * from the base class or are drawn here on demand and then owned by the control.
 */
#include "TipTabCtrl.h"

#include "ColorSet.h"

#include <afxwin.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

namespace {
// The button tools and their names ("往前", "選單", "往後", "輪播").
const struct
{
    // The tooltip tool id of the button, which RebuildTips also uses to pick its rectangle.
    UINT_PTR nTool;
    // String resource loaded by GetToolText at each request, not cached.
    UINT nString;
} kButtons[] = {{CTipTabCtrl::kToolPrev, 47243},
                {CTipTabCtrl::kToolList, 47244},
                {CTipTabCtrl::kToolNext, 47245},
                {CTipTabCtrl::kToolRotate, 47246}};
} // namespace

namespace {
// Source x and width of each skin part, in SkinPart order.
const int kSkinParts[CTipTabCtrl::SkinPartCount][2] = {{0, 10},  {72, 10},  {256, 10}, {308, 10}, {138, 10},
                                                       {10, 42}, {82, 56},  {52, 10},  {440, 10}};
// Entries passed to SchemeColor. The background entry is answered from the strip's own colours;
// the two text entries are looked up in the frame's colour set.
const int kColorBG = 20;
const int kColorActiveText = 42;
const int kColorOtherText = 43;

// Whether p lies in the triangle abc (edges included).
bool InTriangle(POINT p, POINT a, POINT b, POINT c)
{
    // Twice the signed area of the triangle p1 p2 p3; the sign tells on which side of the edge
    // p2-p3 the point p1 lies. The product is taken in 64 bits.
    auto side = [](POINT p1, POINT p2, POINT p3) {
        return (long long)(p1.x - p3.x) * (p2.y - p3.y) - (long long)(p2.x - p3.x) * (p1.y - p3.y);
    };
    const long long d1 = side(p, a, b), d2 = side(p, b, c), d3 = side(p, c, a);
    // A zero counts for neither sign, so points on an edge are inside, and the corners may be
    // given in either turning order. For a (0,0), b (0,20), c (10,0), the point (2,3) gives -40,
    // -130, -30 and is inside; (9,15) gives -180 and +130 and is outside.
    const bool bNeg = d1 < 0 || d2 < 0 || d3 < 0, bPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(bNeg && bPos);
}
} // namespace

CTipTabCtrl::CTipTabCtrl() : m_hTip(NULL), m_nVisible(0), m_rcRotate(), m_rcList(), m_rcPrev(), m_rcNext()
{
    // Filled on first use by SkinOfStyle, one bitmap for each half of the colour styles.
    m_hOwnSkins[0] = m_hOwnSkins[1] = NULL;
}

CTipTabCtrl::~CTipTabCtrl()
{
    // The tip is a popup owned by the strip's window, and Windows destroys owned windows with
    // their owner, so the handle may already be dead here. Hence the IsWindow test, and the tip
    // goes before the strip.
    if (m_hTip != NULL && ::IsWindow(m_hTip))
        ::DestroyWindow(m_hTip);
    m_hTip = NULL;
    DestroyWindow();
    for (HBITMAP& h : m_hOwnSkins)
    {
        // These are the bitmaps made by CreateSkinBitmap. One obtained from GetSkinBitmap is not
        // stored in this array and so is not deleted here.
        if (h != NULL)
            ::DeleteObject(h);
        h = NULL;
    }
}

// Drawing the skin and painting from it both take their offsets from here, so the two cannot drift
// apart. A part out of range gives x and cx of 0.
void CTipTabCtrl::GetSkinPart(int nPart, int& x, int& cx)
{
    x = cx = 0;
    if (nPart >= 0 && nPart < SkinPartCount)
    {
        x = kSkinParts[nPart][0];
        cx = kSkinParts[nPart][1];
    }
}

// The caller owns the returned bitmap, which may be NULL. All parts lie side by side in one
// picture of SkinHeight rows, at the offsets GetSkinPart gives.
HBITMAP CTipTabCtrl::CreateSkinBitmap(int nHalf)
{
    // Our own art: tabs with slanted edges over the strip's background, in the tones of the
    // first presets (dark) or of the others (blue-grey).
    const COLORREF crCur = nHalf == 0 ? RGB(64, 88, 136) : RGB(88, 120, 176);
    const COLORREF crOther = nHalf == 0 ? RGB(36, 42, 58) : RGB(56, 68, 96);
    const COLORREF crBack = nHalf == 0 ? RGB(16, 16, 16) : RGB(32, 40, 56);
    const COLORREF crLine = nHalf == 0 ? RGB(128, 136, 156) : RGB(160, 176, 200);
    HDC hScreen = ::GetDC(NULL);
    HDC hDC = ::CreateCompatibleDC(hScreen);
    // Made compatible with the screen, not with hDC: a new memory DC holds a monochrome bitmap,
    // and a bitmap compatible with it would have no colours.
    HBITMAP hBmp = ::CreateCompatibleBitmap(hScreen, SkinWidth, SkinHeight);
    ::ReleaseDC(NULL, hScreen);
    if (hBmp == NULL || hDC == NULL)
    {
        if (hDC != NULL)
            ::DeleteDC(hDC);
        return hBmp;
    }
    HGDIOBJ hOld = ::SelectObject(hDC, hBmp);
    // An opaque ExtTextOut without text fills the rectangle with the background colour, with no
    // brush to create and delete.
    auto fill = [&](int x, int cx, COLORREF cr) {
        RECT rc = {x, 0, x + cx, SkinHeight};
        ::SetBkColor(hDC, cr);
        ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
    };
    // Corners are relative to the part's x. Polygon outlines with the pen, so the pen has the fill
    // colour; the default black pen would leave a dark edge.
    auto tri = [&](int x, POINT a, POINT b, POINT c, COLORREF cr) {
        POINT pts[3] = {{x + a.x, a.y}, {x + b.x, b.y}, {x + c.x, c.y}};
        HBRUSH hBrush = ::CreateSolidBrush(cr);
        HPEN hPen = ::CreatePen(PS_SOLID, 1, cr);
        HGDIOBJ hOldBrush = ::SelectObject(hDC, hBrush), hOldPen = ::SelectObject(hDC, hPen);
        ::Polygon(hDC, pts, 3);
        ::SelectObject(hDC, hOldBrush);
        ::SelectObject(hDC, hOldPen);
        ::DeleteObject(hBrush);
        ::DeleteObject(hPen);
    };
    auto line = [&](int x, int x1, int y1, int x2, int y2) {
        HPEN hPen = ::CreatePen(PS_SOLID, 1, crLine);
        HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
        ::MoveToEx(hDC, x + x1, y1, NULL);
        ::LineTo(hDC, x + x2, y2);
        ::SelectObject(hDC, hOldPen);
        ::DeleteObject(hPen);
    };
    // The caps paint just a triangle over this, so their other half keeps the strip's background.
    // The separators fill their square first, because another tab lies on the far side of the
    // slant.
    fill(0, SkinWidth, crBack);
    for (int nPart = 0; nPart < SkinPartCount; ++nPart)
    {
        int x, cx;
        GetSkinPart(nPart, x, cx);
        switch (nPart)
        {
        case SkinFirstCapCurrent:
        case SkinFirstCap:
            tri(x, {0, SkinHeight}, {cx, 0}, {cx, SkinHeight}, nPart == SkinFirstCapCurrent ? crCur : crOther);
            line(x, 0, SkinHeight - 1, cx, 0);
            break;
        // The left neighbour's colour fills the square, then the current tab covers the lower
        // right half, so it seems to lie in front.
        case SkinSepBeforeCurrent:
            fill(x, cx, crOther);
            tri(x, {0, SkinHeight}, {cx, 0}, {cx, SkinHeight}, crCur);
            line(x, 0, SkinHeight - 1, cx, 0);
            break;
        // The mirror image: the slant falls to the right, and the current tab on the left keeps
        // the lower left half.
        case SkinSepAfterCurrent:
            fill(x, cx, crOther);
            tri(x, {0, 0}, {0, SkinHeight}, {cx, SkinHeight}, crCur);
            line(x, 0, 0, cx, SkinHeight - 1);
            break;
        case SkinSep:
            fill(x, cx, crOther);
            line(x, 0, SkinHeight - 1, cx, 0);
            break;
        case SkinBodyCurrent:
        case SkinBody:
            fill(x, cx, nPart == SkinBodyCurrent ? crCur : crOther);
            line(x, 0, 0, cx, 0);
            break;
        default: // the end caps
            tri(x, {0, 0}, {0, SkinHeight}, {cx, SkinHeight}, nPart == SkinEndCapCurrent ? crCur : crOther);
            line(x, 0, 0, cx, SkinHeight - 1);
            break;
        }
    }
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    return hBmp;
}

HBITMAP CTipTabCtrl::SkinOfStyle() const
{
    // Styles 0 and 1 give half 0, and styles from 2 up give half 1.
    const int nHalf = GetColorStyle() / 2 == 0 ? 0 : 1;
    if (HBITMAP hSkin = GetSkinBitmap(nHalf))
        return hSkin;
    // Drawn once and kept until the destructor. If creation failed the entry is still NULL, so the
    // next paint tries again.
    if (m_hOwnSkins[nHalf] == NULL)
        m_hOwnSkins[nHalf] = CreateSkinBitmap(nHalf);
    return m_hOwnSkins[nHalf];
}

// The default is used while there is no window or its frame has no colour set. The window object
// from FromHandle may be temporary, so it is used at once and not kept.
COLORREF CTipTabCtrl::SchemeColor(int nEntry, COLORREF clrDefault) const
{
    if (nEntry == kColorBG)
        return GetColors().clrBack; // the background given with SetBKColor
    CWnd* pWnd = GetSafeHwnd() != NULL ? CWnd::FromHandle(GetSafeHwnd()) : NULL;
    CColorSet* pColors = pWnd != NULL ? GetFrameColorSet(pWnd) : NULL;
    return pColors != NULL ? pColors->GetColor(nEntry) : clrDefault;
}

// Gives the bare text width in pixels, without padding, and the same whether or not the tab is
// selected. Without a window it is 0.
int CTipTabCtrl::MeasureTab(int nIndex, BOOL)
{
    if (GetSafeHwnd() == NULL)
        return 0;
    const std::string text = GetTabText(nIndex);
    HDC hDC = ::GetDC(GetSafeHwnd());
    // The text must be measured in the font DrawTabs selects, or the bodies would not fit their
    // texts.
    HGDIOBJ hOld = GetTabFont() != NULL ? ::SelectObject(hDC, GetTabFont()) : NULL;
    SIZE size = {};
    ::GetTextExtentPoint32A(hDC, text.c_str(), (int)text.size(), &size);
    if (hOld != NULL)
        ::SelectObject(hDC, hOld);
    ::ReleaseDC(GetSafeHwnd(), hDC);
    return size.cx;
}

int CTipTabCtrl::GetButtonAreaWidth() const
{
    // Room for four squares as high as the strip, reserved even when the rotation button is
    // hidden. A strip 20 high reserves 81.
    return 4 * ClientSize().cy + 1;
}

RECT CTipTabCtrl::GetTabListRect() const
{
    const SIZE size = ClientSize();
    // While scrolling, the tabs end where the button area begins: 300 wide and 20 high gives 219.
    // A strip narrower than its buttons gets an empty list, not a negative width.
    const int nRight = IsScrolling() ? std::max(0, (int)size.cx - GetButtonAreaWidth()) : size.cx;
    return {0, 0, nRight, size.cy};
}

// Counts just whole tabs, each with the separator before it. With separators of 10, widths 50, 60
// and 70 and 140 available, 60 and 70 are used up, the third needs 80 of the 10 left, and the
// result is 2.
int CTipTabCtrl::CountFitting(int nFirst, int nAvail) const
{
    int n = 0;
    for (int i = nFirst; i < GetTabCount() && nAvail > 0; ++i)
    {
        const int w = GetTabWidth(i) + SeparatorWidth;
        if (w > nAvail)
            break;
        nAvail -= w;
        ++n;
    }
    return n;
}

// Returns the body without its slanted separator, cut at the end of the list. A tab scrolled out
// of sight gives an empty rectangle, which RebuildTips relies on. Widths are those stored by the
// last RecalcLayout.
RECT CTipTabCtrl::GetTabRect(int nIndex) const
{
    const RECT rcList = GetTabListRect();
    int x = rcList.left;
    const int nFirst = GetFirstVisibleTab();
    for (int i = nFirst; i < nFirst + m_nVisible && i < GetTabCount(); ++i)
    {
        x += SeparatorWidth;
        if (i == nIndex)
            return {x, rcList.top, std::min(x + GetTabWidth(i), (int)rcList.right), rcList.bottom};
        x += GetTabWidth(i);
    }
    return RECT();
}

BOOL CTipTabCtrl::Create(DWORD dwStyle, const RECT& rc, HWND hParent, UINT nID)
{
    if (!COVTabCtrl::Create(hParent, rc, nID, dwStyle))
        return FALSE;
    ShowScrollButtons(TRUE);
    return TRUE;
}

void CTipTabCtrl::RecalcLayout()
{
    if (GetSafeHwnd() == NULL)
        return;
    const SIZE size = ClientSize();
    const int n = GetTabCount();
    int nTotal = 0;
    for (int i = 0; i < n; ++i)
    {
        const int w = MeasureTab(i, i == GetCurSel());
        SetTabWidth(i, w);
        nTotal += w + SeparatorWidth;
    }
    // Besides the tabs, a closing separator and a square for the rotation button must fit. Three
    // tabs of 60 with separators of 10 make 210; at a height of 20 that needs 240, so a width of
    // 239 scrolls.
    const BOOL bScroll = n > 0 && size.cy + SeparatorWidth + nTotal > size.cx;
    int nFirst = GetFirstVisibleTab(), nVisible = n;
    if (bScroll)
    {
        // A scrolling strip is positioned around its current tab, so without a selection the first
        // tab is chosen.
        if (GetCurSel() < 0)
            SetCurSel(0);
        const int nCur = std::max(0, GetCurSel());
        const int nAvail = size.cx - GetButtonAreaWidth();
        // The stored first tab may lie past the end after tabs were removed, so it is checked
        // before it is used below.
        if (nFirst < 0 || nFirst >= n)
            nFirst = 0;
        // The view moves just when the current tab is left of it or not wholly inside it; then
        // that tab becomes the first. Otherwise the scroll position is kept.
        if (nCur < nFirst)
            nFirst = nCur;
        else if (nCur >= nFirst + CountFitting(nFirst, nAvail))
            nFirst = nCur;
        // From the first visible tab until the width is used up, then earlier tabs that fit.
        int nLeft = nAvail;
        // Unlike CountFitting, this also counts the last tab when it is cut off. With 140
        // available and widths 50, 60 and 70, 10 pixels are left before the third tab, so it
        // counts and the result is 3.
        nVisible = 0;
        for (int i = nFirst; i < n && nLeft > 0; ++i)
        {
            nLeft -= GetTabWidth(i) + SeparatorWidth;
            ++nVisible;
        }
        // Space is left just when the loop above reached the last tab. Earlier tabs then move in
        // from the left, as long as they fit whole.
        while (nLeft > 0 && nFirst > 0 && GetTabWidth(nFirst - 1) + SeparatorWidth <= nLeft)
        {
            --nFirst;
            nLeft -= GetTabWidth(nFirst) + SeparatorWidth;
            ++nVisible;
        }
    }
    else
        nFirst = 0;
    // GetTabListRect and GetTabRect read this state and m_nVisible, so both are stored before the
    // tips are rebuilt and the strip is redrawn.
    SetScrollState(bScroll, nFirst);
    m_nVisible = nVisible;

    // Created once, at the first layout with a window, since it needs that window as owner.
    // TTS_NOPREFIX keeps ampersands in the texts.
    if (m_hTip == NULL)
        m_hTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, NULL, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetSafeHwnd(), NULL,
                                   NULL, NULL);
    // The buttons: scrolling, the rotation button at the right end and the three scroll buttons
    // to its left; otherwise the rotation button right after the tabs.
    const int cy = size.cy;
    // A button not placed below keeps an empty rectangle, and its tooltip then covers nothing.
    m_rcRotate = m_rcList = m_rcPrev = m_rcNext = RECT();
    if (bScroll)
    {
        // For 300 by 20 with the rotation button, the buttons from the right are rotate 280-300,
        // next 260-280, list 240-260 and previous 220-240, just past the tab list's end at 219.
        // Without it the other three move one square to the right.
        int x = size.cx;
        if (IsRotateButtonShown())
        {
            m_rcRotate = {x - cy, 0, x, cy};
            x -= cy;
        }
        m_rcNext = {x - cy, 0, x, cy};
        m_rcList = {x - 2 * cy, 0, x - cy, cy};
        m_rcPrev = {x - 3 * cy, 0, x - 2 * cy, cy};
    }
    else if (IsRotateButtonShown() && n > 0)
        m_rcRotate = {nTotal + SeparatorWidth, 0, nTotal + SeparatorWidth + cy, cy};
    RebuildTips();
    Redraw();
}

// Moves one tab in the direction of nStep's sign, whatever its size. Returns FALSE with nothing
// changed at either end or when the strip does not scroll.
BOOL CTipTabCtrl::ScrollTabs(int nStep)
{
    if (!IsScrolling() || GetTabCount() == 0)
        return FALSE;
    const int nFirst = GetFirstVisibleTab() + (nStep < 0 ? -1 : 1);
    if (nFirst < 0 || nFirst >= GetTabCount() || (nStep > 0 && GetFirstVisibleTab() + m_nVisible >= GetTabCount()))
        return FALSE;
    // The selection stays as it is and may leave the view. RecalcLayout is not called, because it
    // would bring the current tab back; just the visible count is worked out again from the stored
    // widths.
    SetFirstVisibleTab(nFirst);
    int nLeft = ClientSize().cx - GetButtonAreaWidth();
    m_nVisible = 0;
    for (int i = nFirst; i < GetTabCount() && nLeft > 0; ++i)
    {
        nLeft -= GetTabWidth(i) + SeparatorWidth;
        ++m_nVisible;
    }
    RebuildTips();
    Redraw();
    return TRUE;
}

// Returns the tab under the point or -1, also over the buttons. The slanted separators are divided
// into triangles, so their square can belong to either neighbour or to none.
int CTipTabCtrl::HitTestTab(POINT pt) const
{
    const RECT rcList = GetTabListRect();
    if (!::PtInRect(&rcList, pt))
        return -1;
    const int nTop = rcList.top, nBottom = rcList.bottom, nCur = GetCurSel();
    const int nFirst = GetFirstVisibleTab(), nEnd = std::min(GetTabCount(), nFirst + m_nVisible);
    int x = rcList.left;
    for (int i = nFirst; i < nEnd; ++i)
    {
        if (pt.x >= x && pt.x < x + SeparatorWidth)
        {
            const POINT lt = {x, nTop}, lb = {x, nBottom}, rt = {x + SeparatorWidth, nTop},
                        rb = {x + SeparatorWidth, nBottom}, c = {x + SeparatorWidth / 2, (nTop + nBottom) / 2};
            if (i == 0)
                return InTriangle(pt, lt, lb, rt) ? 0 : -1;
            if (i == nCur)
            {
                if (InTriangle(pt, lt, rb, rt))
                    return i;
                return InTriangle(pt, lt, c, lb) ? i - 1 : -1;
            }
            // With a separator of 10 at x 100 and a height of 20, (102,5) lies above the slant and
            // gives the tab before, (109,10) lies in the right quarter and gives this tab, and
            // (105,18) lies in neither and gives -1.
            if (InTriangle(pt, lt, lb, rt))
                return i - 1;
            return InTriangle(pt, rt, c, rb) ? i : -1;
        }
        x += SeparatorWidth;
        // Cut at the list's end as in GetTabRect, so a half visible tab does not answer for points
        // under the buttons.
        const int nRight = std::min(x + GetTabWidth(i), (int)rcList.right);
        if (pt.x >= x && pt.x < nRight)
            return i;
        x += GetTabWidth(i);
    }
    // The loop covers the separators before the tabs; x now stands at the end cap, which can
    // belong to the last visible tab.
    if (nEnd > nFirst && pt.x >= x && pt.x < x + SeparatorWidth)
    {
        const POINT lt = {x, nTop}, lb = {x, nBottom}, rt = {x + SeparatorWidth, nTop};
        if (InTriangle(pt, lt, lb, rt))
            return nEnd - 1;
    }
    return -1;
}

void CTipTabCtrl::DrawTabs(HDC hDC, const RECT& rc) const
{
    const int n = GetTabCount();
    if (n == 0 || hDC == NULL)
        return;
    // The font, colours, text mode and clipping set below are undone together by RestoreDC, so
    // each later return has to restore.
    const int nSaved = ::SaveDC(hDC);
    if (GetTabFont() != NULL)
        ::SelectObject(hDC, GetTabFont());
    const COLORREF crBack = SchemeColor(kColorBG, GetColors().clrBack);
    ::SetBkColor(hDC, crBack);
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
    HBITMAP hSkin = SkinOfStyle();
    // Without a skin the strip shows just its background, without texts.
    if (hSkin == NULL)
    {
        ::RestoreDC(hDC, nSaved);
        return;
    }
    ::IntersectClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
    HDC hSkinDC = ::CreateCompatibleDC(hDC);
    // The old bitmap must go back before the DC is deleted, and a bitmap can be selected into one
    // DC at a time, so the shared skin is released on leaving.
    HGDIOBJ hOldSkin = ::SelectObject(hSkinDC, hSkin);
    const int cy = rc.bottom - rc.top;
    ::SetStretchBltMode(hDC, COLORONCOLOR);
    // Stretches a part from SkinHeight to the strip's height, and bodies also to the tab's width.
    // A body cut down to nothing is skipped.
    auto paint = [&](int nPart, int x, int cx) {
        int sx, scx;
        GetSkinPart(nPart, sx, scx);
        if (cx > 0)
            ::StretchBlt(hDC, x, rc.top, cx, cy, hSkinDC, sx, 0, scx, SkinHeight, SRCCOPY);
    };
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hDC, &tm);
    // Fonts with little internal leading are centred; others are set on the bottom edge.
    const UINT nVert = tm.tmInternalLeading < 3 ? DT_VCENTER : DT_BOTTOM;
    ::SetBkMode(hDC, TRANSPARENT);
    const int nCur = GetCurSel(), nFirst = GetFirstVisibleTab(), nEnd = std::min(n, nFirst + m_nVisible);
    int x = rc.left;
    for (int i = nFirst; i < nEnd; ++i)
    {
        // The separator depends on the tabs at both its sides. With tab 2 current, tab 1 gets the
        // plain one, tab 2 the one before the current tab and tab 3 the one after it. When
        // scrolled, the first visible tab starts with a separator, as the cap belongs to tab 0.
        int nPart = SkinSep;
        if (i == 0)
            nPart = nCur == 0 ? SkinFirstCapCurrent : SkinFirstCap;
        else if (i == nCur)
            nPart = SkinSepBeforeCurrent;
        else if (i - 1 == nCur)
            nPart = SkinSepAfterCurrent;
        paint(nPart, x, SeparatorWidth);
        x += SeparatorWidth;
        const int w = std::min(GetTabWidth(i), std::max(0, (int)rc.right - x));
        paint(i == nCur ? SkinBodyCurrent : SkinBody, x, w);
        const std::string text = GetTabText(i);
        RECT rcText = {x, rc.top, x + w, rc.bottom};
        ::SetTextColor(hDC, i == nCur ? SchemeColor(kColorActiveText, GetColors().clrSelText)
                                      : SchemeColor(kColorOtherText, GetColors().clrText));
        ::DrawTextA(hDC, text.c_str(), (int)text.size(), &rcText,
                    DT_CENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX | nVert);
        // Advances by the full width even when the body was cut, so the end cap then falls outside
        // the clip region and does not show.
        x += GetTabWidth(i);
    }
    paint(nEnd - 1 == nCur ? SkinEndCapCurrent : SkinEndCap, x, SeparatorWidth);
    ::SelectObject(hSkinDC, hOldSkin);
    ::DeleteDC(hSkinDC);
    ::RestoreDC(hDC, nSaved);
}

void CTipTabCtrl::Draw(HDC hDC) const
{
    const SIZE size = ClientSize();
    const RECT rcAll = {0, 0, size.cx, size.cy};
    ::SetBkColor(hDC, GetColors().clrBack);
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rcAll, NULL, 0, NULL);
    DrawTabs(hDC, GetTabListRect());
    DrawButtons(hDC);
}

// Paints into a screen bitmap first and sends that as a DIB, because a bitmap made for the screen
// is not suited to a printer's DC. Empty sizes and failed allocations print nothing.
void CTipTabCtrl::PrintTabs(HDC hDC) const
{
    const SIZE size = ClientSize();
    if (hDC == NULL || size.cx <= 0 || size.cy <= 0)
        return;
    HDC hScreen = ::GetDC(GetSafeHwnd());
    HDC hMem = ::CreateCompatibleDC(hScreen);
    HBITMAP hBmp = ::CreateCompatibleBitmap(hScreen, size.cx, size.cy);
    ::ReleaseDC(GetSafeHwnd(), hScreen);
    if (hMem == NULL || hBmp == NULL)
    {
        if (hMem != NULL)
            ::DeleteDC(hMem);
        if (hBmp != NULL)
            ::DeleteObject(hBmp);
        return;
    }
    HGDIOBJ hOld = ::SelectObject(hMem, hBmp);
    const RECT rcAll = {0, 0, size.cx, size.cy};
    ::SetBkColor(hMem, GetColors().clrBack);
    ::ExtTextOutA(hMem, 0, 0, ETO_OPAQUE, &rcAll, NULL, 0, NULL);
    DrawTabs(hMem, GetTabListRect());
    DrawButtons(hMem);
    ::SelectObject(hMem, hOld);
    // The bitmap's depth decides the DIB's: 1, 4, 8 or 24 bits a pixel.
    BITMAP bm = {};
    ::GetObject(hBmp, sizeof(bm), &bm);
    const int nDepth = bm.bmPlanes * bm.bmBitsPixel;
    // Rounded up to a depth BI_RGB supports here, and 16 or 32 bits become 24.
    const WORD nBits = nDepth <= 1 ? 1 : (nDepth <= 4 ? 4 : (nDepth <= 8 ? 8 : 24));
    // Room for the largest colour table, 256 entries at 8 bits; GetDIBits writes the table behind
    // the header.
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    BITMAPINFO* pInfo = reinterpret_cast<BITMAPINFO*>(info.data());
    pInfo->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    pInfo->bmiHeader.biWidth = size.cx;
    pInfo->bmiHeader.biHeight = size.cy;
    pInfo->bmiHeader.biPlanes = 1;
    pInfo->bmiHeader.biBitCount = nBits;
    pInfo->bmiHeader.biCompression = BI_RGB;
    // DIB rows are padded to 4 bytes: 101 pixels of 24 bits are 2424 bits, giving 304 bytes and
    // not 303.
    const int nStride = ((size.cx * nBits + 31) / 32) * 4;
    std::vector<BYTE> bits((size_t)nStride * size.cy);
    // GetDIBits requires that the bitmap is not selected into a DC, so it was taken out above. One
    // pixel becomes one logical unit of hDC, so the printed size follows its mapping mode.
    if (::GetDIBits(hMem, hBmp, 0, size.cy, bits.data(), pInfo, DIB_RGB_COLORS) > 0)
        ::StretchDIBits(hDC, 0, 0, size.cx, size.cy, 0, 0, size.cx, size.cy, bits.data(), pInfo, DIB_RGB_COLORS,
                        SRCCOPY);
    ::DeleteDC(hMem);
    ::DeleteObject(hBmp);
}

void CTipTabCtrl::SetBKColor(int nStyle, COLORREF clrBack)
{
    static const COLORREF kTab[3] = {RGB(224, 224, 224), RGB(40, 64, 112), RGB(48, 48, 48)};
    static const COLORREF kSel[3] = {RGB(255, 255, 255), RGB(72, 112, 184), RGB(96, 96, 96)};
    static const COLORREF kText[3] = {RGB(0, 0, 0), RGB(220, 228, 240), RGB(200, 200, 200)};
    // Just the table index is limited; SetColorStyle receives nStyle unchanged.
    const int s = nStyle >= 0 && nStyle <= 2 ? nStyle : 0;
    // Starts from the present colours, so members not set here keep their values.
    Colors c = GetColors();
    c.clrBack = clrBack;
    c.clrTab = kTab[s];
    c.clrSelTab = kSel[s];
    c.clrText = kText[s];
    c.clrSelText = s == 0 ? RGB(0, 0, 160) : RGB(255, 255, 255);
    SetColorStyle(nStyle);
    SetColors(c);
}

// Button ids are looked up before tab ids. Tabs are numbered from 1, so id 1 asks for tab 0; an
// unknown id, or a tab without a tip, gives an empty string.
CString CTipTabCtrl::GetToolText(UINT_PTR nTool) const
{
    for (const auto& b : kButtons)
    {
        if (b.nTool == nTool)
        {
            CString str;
            str.LoadString(b.nString);
            return str;
        }
    }
    std::string text;
    if (nTool >= 1 && nTool <= (UINT_PTR)GetTabCount() && GetToolTipText((int)nTool - 1, text))
        return CString(text.c_str());
    return CString();
}

void CTipTabCtrl::RebuildTips()
{
    if (m_hTip == NULL || GetSafeHwnd() == NULL)
        return;
    TOOLINFOA ti = {};
    // The size without the later members is accepted by old and new versions of the common
    // controls.
    ti.cbSize = TTTOOLINFOA_V1_SIZE;
    ti.hwnd = GetSafeHwnd();
    // Tool 0 is read and deleted until none is left, since deleting moves the others down. The
    // break keeps a failing enumeration from looping forever.
    while (::SendMessageA(m_hTip, TTM_GETTOOLCOUNT, 0, 0) > 0)
    {
        if (!::SendMessageA(m_hTip, TTM_ENUMTOOLSA, 0, (LPARAM)&ti))
            break;
        ::SendMessageA(m_hTip, TTM_DELTOOLA, 0, (LPARAM)&ti);
    }
    // Tabs beyond the visible ones are added too, with the empty rectangle GetTabRect gives them.
    for (int i = GetFirstVisibleTab(); i < GetTabCount(); ++i)
    {
        TOOLINFOA add = {};
        add.cbSize = TTTOOLINFOA_V1_SIZE;
        // The tooltip subclasses the strip and sees its mouse messages itself, so nothing needs to
        // be relayed.
        add.uFlags = TTF_SUBCLASS;
        add.hwnd = GetSafeHwnd();
        add.uId = (UINT_PTR)i + 1;
        add.rect = GetTabRect(i);
        add.lpszText = LPSTR_TEXTCALLBACKA; // the strip answers with GetToolTipText
        ::SendMessageA(m_hTip, TTM_ADDTOOLA, 0, (LPARAM)&add);
    }
    for (const auto& b : kButtons)
    {
        RECT rc = {};
        switch (b.nTool)
        {
        case kToolPrev: rc = GetPrevRect(); break;
        case kToolList: rc = GetListRect(); break;
        case kToolNext: rc = GetNextRect(); break;
        default: rc = GetRotateRect(); break;
        }
        CString strText = GetToolText(b.nTool);
        TOOLINFOA add = {};
        add.cbSize = TTTOOLINFOA_V1_SIZE;
        add.uFlags = TTF_SUBCLASS;
        add.hwnd = GetSafeHwnd();
        add.uId = b.nTool;
        add.rect = rc; // empty while the button is hidden
        add.lpszText = strText.GetBuffer(); // copied by the tooltip
        ::SendMessageA(m_hTip, TTM_ADDTOOLA, 0, (LPARAM)&add);
        strText.ReleaseBuffer();
    }
}
