/*
 * A tab strip drawn entirely with GDI in its own window class, with square buttons at the right
 * end for scrolling, a list of tabs and a rotate command. Changes to tabs, font, buttons or size
 * run through RecalcLayout, which measures the tabs again, decides whether they overflow and keeps
 * the selected one in view. Painting and mouse handling both derive their rectangles from the same
 * Get...Rect methods, so what is drawn is also what is hit. User actions reach the parent as
 * WM_COMMAND, while selection by code through the public SetCurSel stays silent.
 */
#include "OVTabCtrl.h"

#include <commctrl.h>

namespace {
const char kClassName[] = "OVUITabCtrl";

ATOM RegisterTabClass(WNDPROC pfnProc)
{
    // The class is registered once and the atom kept, so pfnProc counts only on the call that
    // succeeds. A failed attempt leaves 0 and is tried again next time.
    static ATOM s_atom = 0;
    if (s_atom == 0)
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = pfnProc;
        wc.hInstance = ::GetModuleHandleA(NULL);
        wc.hCursor = ::LoadCursor(NULL, IDC_ARROW);
        wc.lpszClassName = kClassName;
        s_atom = ::RegisterClassA(&wc);
    }
    return s_atom;
}

void FillRect(HDC hDC, const RECT& rc, COLORREF clr)
{
    // ExtTextOut with ETO_OPAQUE and no text paints the rectangle in the background colour, which
    // avoids creating and deleting a brush for each fill.
    const COLORREF clrOld = ::SetBkColor(hDC, clr);
    ::ExtTextOutA(hDC, 0, 0, ETO_OPAQUE, &rc, NULL, 0, NULL);
    ::SetBkColor(hDC, clrOld);
}

void FrameRect(HDC hDC, const RECT& rc, COLORREF clr)
{
    // Four strips one pixel thick. Right and bottom are exclusive, hence the - 1 to stay inside
    // rc.
    FillRect(hDC, {rc.left, rc.top, rc.right, rc.top + 1}, clr);
    FillRect(hDC, {rc.left, rc.bottom - 1, rc.right, rc.bottom}, clr);
    FillRect(hDC, {rc.left, rc.top, rc.left + 1, rc.bottom}, clr);
    FillRect(hDC, {rc.right - 1, rc.top, rc.right, rc.bottom}, clr);
}
} // namespace

// A selection of -1 means that no tab is selected, which holds as long as the strip is empty.
COVTabCtrl::COVTabCtrl()
    : m_hWnd(NULL), m_nID(0), m_nCurSel(-1), m_bRotateButton(FALSE), m_bRotateMark(FALSE), m_hFont(NULL),
      m_bScroll(FALSE), m_nFirst(0), m_bScrollButtons(FALSE)
{
    m_colors.clrBack = ::GetSysColor(COLOR_BTNFACE);
    m_colors.clrTab = ::GetSysColor(COLOR_BTNFACE);
    m_colors.clrSelTab = ::GetSysColor(COLOR_WINDOW);
    m_colors.clrText = ::GetSysColor(COLOR_BTNTEXT);
    m_colors.clrSelText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_colors.clrBorder = ::GetSysColor(COLOR_BTNSHADOW);
    m_colors.clrMark = RGB(0, 128, 0);
}

COVTabCtrl::~COVTabCtrl()
{
    DestroyWindow();
}

void COVTabCtrl::DestroyWindow()
{
    if (m_hWnd == NULL)
        return;
    // The back pointer and m_hWnd are cleared before the window goes, so messages sent during
    // destruction fall to DefWindowProc in WndProc and don't reach this object.
    HWND hWnd = m_hWnd;
    ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
    m_hWnd = NULL;
    ::DestroyWindow(hWnd);
}

BOOL COVTabCtrl::Create(HWND hParent, const RECT& rc, UINT nID, DWORD dwStyle)
{
    if (m_hWnd != NULL || !RegisterTabClass(WndProc))
        return FALSE;
    m_nID = nID;
    // The this pointer travels as the create parameter. WndProc picks it up in WM_NCCREATE and
    // sets m_hWnd, so messages are already handled by this object before CreateWindowExA returns.
    HWND hWnd = ::CreateWindowExA(0, kClassName, "", dwStyle | WS_CHILD, rc.left, rc.top, rc.right - rc.left,
                                  rc.bottom - rc.top, hParent, (HMENU)(UINT_PTR)nID, ::GetModuleHandleA(NULL), this);
    if (hWnd == NULL)
        return FALSE;
    // Tabs may have been added before the window existed, when the client size counted as 0 and no
    // overflow could be found.
    RecalcLayout();
    return TRUE;
}

int COVTabCtrl::AddTab(const char* pszText, DWORD_PTR dwData)
{
    return InsertTab(GetTabCount(), pszText, dwData);
}

int COVTabCtrl::InsertTab(int nIndex, const char* pszText, DWORD_PTR dwData)
{
    Tab tab = {pszText != NULL ? pszText : "", dwData, 0};
    tab.width = MeasureText(tab.text) + 2 * TabPadding;
    // An index outside the range appends the tab, and the index really used is returned.
    if (nIndex < 0 || nIndex > GetTabCount())
        nIndex = GetTabCount();
    m_tabs.insert(m_tabs.begin() + nIndex, tab);
    // The first tab becomes the selection without notifying the parent. Later inserts at or before
    // the selection shift it: with tab 2 selected, an insert at 1 makes it 3.
    if (m_nCurSel < 0)
        m_nCurSel = 0;
    else if (nIndex <= m_nCurSel && GetTabCount() > 1)
        ++m_nCurSel; // the selected tab keeps its selection
    RecalcLayout();
    return nIndex;
}

void COVTabCtrl::RemoveAllTabs()
{
    m_tabs.clear();
    m_nCurSel = -1;
    m_nFirst = 0;
    RecalcLayout();
}

std::string COVTabCtrl::GetTabText(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetTabCount() ? m_tabs[nIndex].text : std::string();
}

DWORD_PTR COVTabCtrl::GetTabData(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetTabCount() ? m_tabs[nIndex].data : 0;
}

// With duplicate data the lowest index wins; -1 means not found.
int COVTabCtrl::FindTab(DWORD_PTR dwData) const
{
    for (int i = 0; i < GetTabCount(); ++i)
        if (m_tabs[i].data == dwData)
            return i;
    return -1;
}

BOOL COVTabCtrl::SetCurSel(int nIndex)
{
    return SetCurSel(nIndex, 0);
}

// Succeeds for a valid index even if it is selected already, but then neither repaints nor
// notifies. A nonzero nNotify tells the parent about a real change.
BOOL COVTabCtrl::SetCurSel(int nIndex, int nNotify)
{
    if (nIndex < 0 || nIndex >= GetTabCount())
        return FALSE;
    if (nIndex != m_nCurSel)
    {
        m_nCurSel = nIndex;
        EnsureVisible(nIndex);
        Redraw();
        if (nNotify != 0)
            Notify(OVTAB_SELCHANGE);
    }
    return TRUE;
}

void COVTabCtrl::RecalcLayout()
{
    // Widths come first, since the overflow test and the scroll position both depend on them.
    Remeasure();
    const SIZE size = ClientSize();
    int nTotal = 0;
    for (const Tab& tab : m_tabs)
        nTotal += tab.width;
    // The rotate button takes a square of the client height. For a client of 200 x 20 with that
    // button, 180 pixels remain, so tabs of 100 and 90 overflow and turn scrolling on.
    const int nArea = size.cx - (m_bRotateButton ? size.cy : 0);
    m_bScroll = size.cx > 0 && nTotal > nArea ? TRUE : FALSE;
    // Without overflow the strip starts at tab 0 again; otherwise the scroll position survives
    // unless it lies past the last tab.
    if (!m_bScroll || m_nFirst >= GetTabCount())
        m_nFirst = 0;
    EnsureVisible(m_nCurSel);
    Redraw();
}

void COVTabCtrl::EnsureVisible(int nIndex)
{
    if (!m_bScroll || nIndex < 0 || nIndex >= GetTabCount())
        return;
    if (nIndex < m_nFirst)
        m_nFirst = nIndex;
    // This edge doesn't depend on m_nFirst, so it is read once before the loop.
    const int nRight = TabAreaRight();
    // Tabs are dropped on the left until the wanted one fits. The loop stops at nIndex itself, so
    // a tab wider than the area is shown from its left edge.
    while (m_nFirst < nIndex && GetTabRect(nIndex).right > nRight)
        ++m_nFirst;
}

BOOL COVTabCtrl::GetToolTipText(int nIndex, std::string& text) const
{
    if (nIndex < 0 || nIndex >= GetTabCount())
        return FALSE;
    text = m_tabs[nIndex].text;
    return TRUE;
}

BOOL COVTabCtrl::GetMenuText(int nIndex, std::string& text) const
{
    return GetToolTipText(nIndex, text);
}

HMENU COVTabCtrl::BuildTabMenu() const
{
    HMENU hMenu = ::CreatePopupMenu();
    for (int i = 0; i < GetTabCount(); ++i)
    {
        std::string text;
        if (!GetMenuText(i, text))
            text = m_tabs[i].text;
        ::AppendMenuA(hMenu, MF_STRING | (i == m_nCurSel ? MF_CHECKED : 0), (UINT_PTR)i + 1, text.c_str());
    }
    return hMenu;
}

// Turns a menu id back into an index. A cancelled menu gives 0, thus -1, and is ignored like the
// tab that is already selected.
void COVTabCtrl::OnTabMenuCommand(UINT nID)
{
    const int nIndex = (int)nID - 1;
    if (nIndex < 0 || nIndex >= GetTabCount() || nIndex == m_nCurSel)
        return;
    SetCurSel(nIndex, 1);
}

void COVTabCtrl::ShowTabMenu()
{
    const RECT rc = GetListRect();
    POINT pt = {rc.left, rc.bottom};
    ::ClientToScreen(m_hWnd, &pt);
    // The menu is built anew for each use, so its texts and check mark match the current tabs.
    HMENU hMenu = BuildTabMenu();
    // TPM_RETURNCMD hands the choice back as the return value, 0 if none was made, so the menu can
    // be destroyed before the selection changes and the parent is told.
    const UINT nID = (UINT)::TrackPopupMenu(hMenu, TPM_RETURNCMD | TPM_NONOTIFY | TPM_LEFTALIGN, pt.x, pt.y, 0,
                                            m_hWnd, NULL);
    ::DestroyMenu(hMenu);
    OnTabMenuCommand(nID);
}

LRESULT COVTabCtrl::OnNotify(NMHDR* pHdr)
{
    if (pHdr == NULL || pHdr->code != TTN_GETDISPINFOA)
        return 0;
    NMTTDISPINFOA* pInfo = (NMTTDISPINFOA*)pHdr;
    pInfo->szText[0] = '\0';
    // The text lives in a member because the tooltip reads lpszText after this handler has
    // returned; a local string would be gone by then.
    m_tipText.clear();
    // Tool ids are the tab index plus 1, as in the menu. With TTF_IDISHWND set, idFrom is a window
    // handle and no index, so the tip stays empty.
    if ((pInfo->uFlags & TTF_IDISHWND) == 0 && pHdr->idFrom > 0)
        GetToolTipText((int)pHdr->idFrom - 1, m_tipText);
    pInfo->lpszText = const_cast<char*>(m_tipText.c_str());
    return 0;
}

void COVTabCtrl::ShowRotateButton(BOOL bShow)
{
    m_bRotateButton = bShow ? TRUE : FALSE;
    RecalcLayout();
}

void COVTabCtrl::SetRotateMark(BOOL bOn)
{
    m_bRotateMark = bOn ? TRUE : FALSE;
    Redraw();
}

void COVTabCtrl::SetColors(const Colors& colors)
{
    m_colors = colors;
    Redraw();
}

void COVTabCtrl::SetFont(HFONT hFont)
{
    // Only the handle is stored, so the font must stay alive while the control uses it. NULL
    // selects the stock GUI font in Font().
    m_hFont = hFont;
    RecalcLayout();
}

HFONT COVTabCtrl::Font() const
{
    return m_hFont != NULL ? m_hFont : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
}

int COVTabCtrl::MeasureText(const std::string& text) const
{
    // The screen DC lets text be measured before the window exists.
    HDC hDC = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, Font());
    SIZE size = {};
    ::GetTextExtentPoint32A(hDC, text.c_str(), (int)text.size(), &size);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
    return size.cx;
}

void COVTabCtrl::Remeasure()
{
    for (Tab& tab : m_tabs)
        tab.width = MeasureText(tab.text) + 2 * TabPadding;
}

SIZE COVTabCtrl::ClientSize() const
{
    RECT rc = {};
    // Without a window the size is 0 x 0, which makes the button rectangles empty and keeps
    // scrolling off.
    if (m_hWnd != NULL)
        ::GetClientRect(m_hWnd, &rc);
    return {rc.right - rc.left, rc.bottom - rc.top};
}

// An empty rectangle stands for a button that isn't shown. PtInRect fails on it, so callers can
// test clicks without asking for the state first.
RECT COVTabCtrl::GetRotateRect() const
{
    const SIZE size = ClientSize();
    if (!m_bRotateButton || size.cy <= 0)
        return RECT();
    return {size.cx - size.cy, 0, size.cx, size.cy};
}

RECT COVTabCtrl::GetListRect() const
{
    const SIZE size = ClientSize();
    if (!m_bScroll || size.cy <= 0)
        return RECT();
    // The buttons are stacked from the right, each as wide as the client is high. At 200 x 20 with
    // all of them shown, rotate covers 180 to 200, list 160 to 180, next 140 to 160 and previous
    // 120 to 140.
    const int nRight = m_bRotateButton ? size.cx - size.cy : size.cx;
    return {nRight - size.cy, 0, nRight, size.cy};
}

void COVTabCtrl::ShowScrollButtons(BOOL bShow)
{
    m_bScrollButtons = bShow ? TRUE : FALSE;
    RecalcLayout();
}

// Placed against the list button, so it is empty whenever that one is, that is, when the tabs
// don't overflow.
RECT COVTabCtrl::GetNextRect() const
{
    const RECT rcList = GetListRect();
    if (!m_bScrollButtons || rcList.right <= rcList.left)
        return RECT();
    const int w = rcList.right - rcList.left;
    return {rcList.left - w, 0, rcList.left, rcList.bottom};
}

RECT COVTabCtrl::GetPrevRect() const
{
    const RECT rcNext = GetNextRect();
    if (rcNext.right <= rcNext.left)
        return RECT();
    const int w = rcNext.right - rcNext.left;
    return {rcNext.left - w, 0, rcNext.left, rcNext.bottom};
}

// Moves the first shown tab by one whatever the size of nStep, and returns FALSE if nothing moved.
// The selection is left alone and may scroll out of view.
BOOL COVTabCtrl::ScrollTabs(int nStep)
{
    if (!m_bScroll || GetTabCount() == 0)
        return FALSE;
    if (nStep < 0)
    {
        if (m_nFirst <= 0)
            return FALSE;
        --m_nFirst;
    }
    else
    {
        // Scrolling on ends once the last tab fits completely, or when it is the first one shown.
        if (m_nFirst >= GetTabCount() - 1 || GetTabRect(GetTabCount() - 1).right <= TabAreaRight())
            return FALSE;
        ++m_nFirst;
    }
    Redraw();
    return TRUE;
}

// Gives the left edge of the leftmost button, where tabs must end, or the client's right edge if
// there are no buttons.
int COVTabCtrl::TabAreaRight() const
{
    const SIZE size = ClientSize();
    if (m_bScroll)
    {
        const RECT rcPrev = GetPrevRect();
        return rcPrev.right > rcPrev.left ? rcPrev.left : GetListRect().left;
    }
    return m_bRotateButton ? size.cx - size.cy : size.cx;
}

RECT COVTabCtrl::GetTabRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetTabCount())
        return RECT();
    const SIZE size = ClientSize();
    int x = 0;
    for (int i = 0; i < nIndex; ++i)
        x += m_tabs[i].width;
    // Taking off the widths of the scrolled tabs puts m_nFirst at x = 0. With widths 50, 60 and 70
    // and m_nFirst = 1, tab 2 spans 60 to 130, and tab 0 gets a negative x.
    for (int i = 0; i < m_nFirst && i < GetTabCount(); ++i)
        x -= m_tabs[i].width;
    return {x, 0, x + m_tabs[nIndex].width, size.cy};
}

int COVTabCtrl::HitTest(POINT pt) const
{
    // A tab cut off by the buttons still has its full rectangle, so points over the buttons must
    // be ruled out before the tabs are tested.
    if (pt.x >= TabAreaRight())
        return -1; // the buttons
    for (int i = m_nFirst; i < GetTabCount(); ++i)
    {
        const RECT rc = GetTabRect(i);
        if (::PtInRect(&rc, pt))
            return i;
    }
    return -1;
}

void COVTabCtrl::Draw(HDC hDC) const
{
    const SIZE size = ClientSize();
    // The whole client area is filled here, which is why WM_ERASEBKGND and Redraw can do without
    // erasing.
    FillRect(hDC, {0, 0, size.cx, size.cy}, m_colors.clrBack);
    HGDIOBJ hOldFont = ::SelectObject(hDC, Font());
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    const int nAreaRight = TabAreaRight();
    for (int i = m_nFirst; i < GetTabCount(); ++i)
    {
        RECT rc = GetTabRect(i);
        if (rc.right > nAreaRight)
            rc.right = nAreaRight; // the buttons stay on top
        // Nothing is left of this tab after the cut, and the following ones start further to the
        // right.
        if (rc.right <= rc.left)
            break;
        const BOOL bSel = i == m_nCurSel;
        FillRect(hDC, rc, bSel ? m_colors.clrSelTab : m_colors.clrTab);
        FrameRect(hDC, rc, m_colors.clrBorder);
        ::SetTextColor(hDC, bSel ? m_colors.clrSelText : m_colors.clrText);
        ::DrawTextA(hDC, m_tabs[i].text.c_str(), (int)m_tabs[i].text.size(), &rc,
                    DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    DrawButtons(hDC);
    ::SetBkMode(hDC, nOldMode);
    ::SelectObject(hDC, hOldFont);
}

void COVTabCtrl::DrawButtons(HDC hDC) const
{
    const RECT rcRotate = GetRotateRect();
    const RECT rcList = GetListRect();
    if (rcList.right > rcList.left)
    {
        // A small down arrow: the list of every tab.
        FillRect(hDC, rcList, m_colors.clrTab);
        FrameRect(hDC, rcList, m_colors.clrBorder);
        const int cx = (rcList.left + rcList.right) / 2;
        const int cy = (rcList.top + rcList.bottom) / 2 - 1;
        // Rows of 7, 5, 3 and 1 pixels, centred on cx, form the triangle.
        for (int d = 0; d < 4; ++d)
            FillRect(hDC, {cx - 3 + d, cy + d, cx + 4 - d, cy + d + 1}, m_colors.clrText);
    }
    // Runs twice, with -1 for the previous button and 1 for the next.
    for (int nDir = -1; nDir <= 1; nDir += 2)
    {
        // Small left and right arrows: one tab back, one tab on.
        const RECT rcBtn = nDir < 0 ? GetPrevRect() : GetNextRect();
        if (rcBtn.right <= rcBtn.left)
            continue;
        FillRect(hDC, rcBtn, m_colors.clrTab);
        FrameRect(hDC, rcBtn, m_colors.clrBorder);
        const int cx = (rcBtn.left + rcBtn.right) / 2;
        const int cy = (rcBtn.top + rcBtn.bottom) / 2;
        for (int d = 0; d < 4; ++d)
        {
            // Columns of height 1, 3, 5 and 7 grow away from the tip, which is at cx - 2 for the
            // left arrow and at cx + 1 for the right one.
            const int x = nDir < 0 ? cx - 2 + d : cx + 1 - d;
            FillRect(hDC, {x, cy - d, x + 1, cy + d + 1}, m_colors.clrText);
        }
    }
    if (m_bRotateButton && rcRotate.right > rcRotate.left)
    {
        FillRect(hDC, rcRotate, m_colors.clrTab);
        FrameRect(hDC, rcRotate, m_colors.clrBorder);
        if (m_bRotateMark)
        {
            // A solid square in the middle of the button while rotating.
            const int cx = rcRotate.right - rcRotate.left;
            const int cy = rcRotate.bottom - rcRotate.top;
            // A quarter of the shorter side is left free on each edge: a 20 x 20 button gets a
            // mark of 10 x 10.
            const int d = (cx < cy ? cx : cy) / 4;
            FillRect(hDC, {rcRotate.left + d, rcRotate.top + d, rcRotate.right - d, rcRotate.bottom - d},
                     m_colors.clrMark);
        }
    }
}

int COVTabCtrl::GetTabWidth(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetTabCount() ? m_tabs[nIndex].width : 0;
}

// The width lasts until the next RecalcLayout, which derives it from the text again. Nothing is
// repainted here.
void COVTabCtrl::SetTabWidth(int nIndex, int nWidth)
{
    if (nIndex >= 0 && nIndex < GetTabCount())
        m_tabs[nIndex].width = nWidth;
}

// Sets the state directly, without layout or repaint; the next RecalcLayout decides on scrolling
// afresh.
void COVTabCtrl::SetScrollState(BOOL bScroll, int nFirst)
{
    m_bScroll = bScroll ? TRUE : FALSE;
    m_nFirst = nFirst;
}

void COVTabCtrl::SetSkinBitmap(int nIndex, HBITMAP hBitmap)
{
    if (nIndex >= 0 && nIndex < 2)
        m_skins[nIndex] = hBitmap;
    Redraw();
}

HBITMAP COVTabCtrl::GetSkinBitmap(int nIndex) const
{
    return nIndex >= 0 && nIndex < 2 ? m_skins[nIndex] : NULL;
}

void COVTabCtrl::Redraw()
{
    if (m_hWnd != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}

void COVTabCtrl::Notify(int nCode)
{
    HWND hParent = ::GetParent(m_hWnd);
    // The id goes in the low word and the code in the high word, as for standard controls.
    // SendMessage returns only after the parent has handled it, so callers update their state
    // first.
    if (hParent != NULL)
        ::SendMessageA(hParent, WM_COMMAND, MAKEWPARAM(m_nID, nCode), (LPARAM)m_hWnd);
}

void COVTabCtrl::OnLButtonDown(POINT pt)
{
    // Buttons are tested before tabs. Rotate merely notifies the parent; the mark changes only
    // through SetRotateMark.
    const RECT rcRotate = GetRotateRect();
    if (::PtInRect(&rcRotate, pt))
    {
        Notify(OVTAB_ROTATE);
        return;
    }
    const RECT rcList = GetListRect();
    if (::PtInRect(&rcList, pt))
    {
        ShowTabMenu();
        return;
    }
    const RECT rcPrev = GetPrevRect();
    const RECT rcNext = GetNextRect();
    if (::PtInRect(&rcPrev, pt) || ::PtInRect(&rcNext, pt))
    {
        ScrollTabs(::PtInRect(&rcPrev, pt) ? -1 : 1);
        return;
    }
    const int nHit = HitTest(pt);
    if (nHit < 0 || nHit == m_nCurSel)
        return;
    // Selection and scroll position are final before the notification, so a parent that queries
    // the control sees the new tab.
    m_nCurSel = nHit;
    EnsureVisible(nHit);
    Redraw();
    Notify(OVTAB_SELCHANGE);
}

LRESULT COVTabCtrl::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(m_hWnd, &ps);
        Draw(hDC);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    // Paints into a DC supplied by the sender, with the same code as WM_PAINT.
    case WM_PRINTCLIENT:
        Draw((HDC)wParam);
        return 0;
    case WM_ERASEBKGND:
        // Claims the background as erased, which avoids flicker before Draw fills it.
        return 1;
    case WM_LBUTTONDOWN:
    {
        // The casts to short keep the sign of the coordinates, which LOWORD and HIWORD alone would
        // lose.
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        OnLButtonDown(pt);
        return 0;
    }
    case WM_SIZE:
        RecalcLayout();
        break;
    case WM_NOTIFY:
        return OnNotify((NMHDR*)lParam);
    }
    return ::DefWindowProcA(m_hWnd, msg, wParam, lParam);
}

LRESULT CALLBACK COVTabCtrl::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_NCCREATE)
    {
        // The link between window and object is made here; messages that arrive earlier find no
        // pointer and get default handling.
        COVTabCtrl* pCreating = (COVTabCtrl*)((CREATESTRUCTA*)lParam)->lpCreateParams;
        pCreating->m_hWnd = hWnd;
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, (LONG_PTR)pCreating);
    }
    COVTabCtrl* pThis = (COVTabCtrl*)::GetWindowLongPtrA(hWnd, GWLP_USERDATA);
    if (pThis == NULL)
        return ::DefWindowProcA(hWnd, msg, wParam, lParam);
    // The last message a window receives. Dropping both links here covers a window destroyed from
    // outside, for instance with its parent, so the object doesn't keep a dead handle.
    if (msg == WM_NCDESTROY)
    {
        ::SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        pThis->m_hWnd = NULL;
        return ::DefWindowProcA(hWnd, msg, wParam, lParam);
    }
    return pThis->OnMessage(msg, wParam, lParam);
}
