/*
 * Runs a top-most window that fades or grows in at a screen corner, stays a while and leaves
 * again, and messages its owner about state changes and item clicks. Show creates the window;
 * timer ticks then count one step counter up while expanding and down while collapsing, and
 * ApplyStep turns the counter into opacity or size. FinishAnimation ends both directions, and
 * Close destroys the window before the owner hears of the closed state. Owner messages are sent,
 * not posted, so the owner's handler runs in the middle of these methods.
 */
#include "XTPPopupControl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPPopupItem, CCmdTarget)
IMPLEMENT_DYNAMIC(CXTPPopupControl, CWnd)

namespace {
const UINT_PTR kAnimationTimer = 1;
const UINT_PTR kShowTimer = 2;
// Both the timer interval and the divisor that turns the animation delay into a number of steps.
const UINT kStepMs = 20;
}

/////////////////////////////////////////////////////////////////////////////
// CXTPPopupItem

CXTPPopupItem::CXTPPopupItem(LPCRECT rcItem, LPCTSTR lpszCaption, COLORREF clrBackground, COLORREF clrBorder)
    : m_rcItem(rcItem != NULL ? CRect(*rcItem) : CRect(0, 0, 0, 0)), m_clrBack(clrBackground), m_clrBorder(clrBorder)
{
    SetCaption(lpszCaption);
}

CXTPPopupItem::~CXTPPopupItem()
{
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
}

void CXTPPopupItem::SetIcon(HICON hIcon, int cx)
{
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
    // The item keeps its own copy, so the caller still owns the handle it passed in.
    m_hIcon = hIcon != NULL ? ::CopyIcon(hIcon) : NULL;
    m_nIconSize = cx;
}

void CXTPPopupItem::SetIcon(UINT nIDIcon, int cx)
{
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
    // Loaded without LR_SHARED, so the icon belongs to the item and must be destroyed like a
    // copied one.
    m_hIcon = (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDIcon), IMAGE_ICON, cx, cx, 0);
    m_nIconSize = cx;
}

// Fits the rectangle to the caption: top and width stay, only the bottom moves. With top 10 and a
// measured text height of 39, bottom becomes 49.
void CXTPPopupItem::CalculateHeight()
{
    // A memory DC is enough for measuring, so this works before the pop-up has a window.
    HDC hDC = ::CreateCompatibleDC(NULL);
    HFONT hFont = m_pFont != nullptr ? (HFONT)m_pFont->GetSafeHandle() : (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    // DT_CALCRECT wraps within this width. DT_SINGLELINE is masked out below because it would
    // measure one line, however long the caption.
    CRect rc(0, 0, m_rcItem.Width(), 0);
    ::DrawTextA(hDC, m_strCaption, m_strCaption.GetLength(), &rc, (m_nFormat & ~DT_SINGLELINE) | DT_CALCRECT);
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    m_rcItem.bottom = m_rcItem.top + rc.Height();
}

void CXTPPopupItem::Draw(HDC hDC, HFONT hDefaultFont, BOOL bHot) const
{
    CRect rc = m_rcItem;
    // The value -1 means no fill, and likewise no frame for the border colour below.
    if (m_clrBack != (COLORREF)-1)
    {
        HBRUSH hBrush = ::CreateSolidBrush(m_clrBack);
        ::FillRect(hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
    }
    if (m_clrBorder != (COLORREF)-1)
    {
        HBRUSH hBrush = ::CreateSolidBrush(m_clrBorder);
        ::FrameRect(hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
    }
    if (m_hIcon != NULL)
        ::DrawIconEx(hDC, rc.left, rc.top, m_hIcon, m_nIconSize, m_nIconSize, 0, NULL, DI_NORMAL);
    if (m_strCaption.IsEmpty())
        return;
    HFONT hFont = m_pFont != nullptr ? (HFONT)m_pFont->GetSafeHandle() : hDefaultFont;
    HFONT hMade = NULL;
    // A derived font is built only for bold text or a link under the mouse; otherwise the borrowed
    // font is used as it is.
    if (m_bBold || (m_bHyperLink && bHot))
    {
        LOGFONTA lf = {};
        ::GetObjectA(hFont, sizeof(lf), &lf);
        if (m_bBold)
            lf.lfWeight = FW_BOLD;
        if (m_bHyperLink && bHot)
            lf.lfUnderline = TRUE;
        hMade = ::CreateFontIndirectA(&lf);
        hFont = hMade;
    }
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, m_clrText);
    ::DrawTextA(hDC, m_strCaption, m_strCaption.GetLength(), &rc, m_nFormat | DT_NOPREFIX);
    ::SelectObject(hDC, hOld);
    // Only the font made here is deleted, and only after the old one is selected back, since GDI
    // must not delete a font still selected in a DC.
    if (hMade != NULL)
        ::DeleteObject(hMade);
}

/////////////////////////////////////////////////////////////////////////////
// CXTPPopupControl

BEGIN_MESSAGE_MAP(CXTPPopupControl, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CXTPPopupControl::CXTPPopupControl() : m_size(300, 120), m_ptCorner(-1, -1)
{
    // Builds a font of the control's own from the stock font's description, for items drawn when
    // no other font is set.
    LOGFONTA lf = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    m_fontDefault.CreateFontIndirect(&lf);
}

CXTPPopupControl::~CXTPPopupControl()
{
    if (m_hWnd != NULL)
        DestroyWindow();
}

void CXTPPopupControl::PostNcDestroy()
{
    // the object belongs to its creator
}

// The list takes ownership of the item, so the caller must not delete it. The returned pointer is
// good until the item leaves the list.
CXTPPopupItem* CXTPPopupControl::AddItem(CXTPPopupItem* pItem)
{
    if (pItem == nullptr)
        return nullptr;
    pItem->m_pControl = this;
    m_items.emplace_back(pItem);
    return pItem;
}

void CXTPPopupControl::RemoveAllItems()
{
    // The hot pointer refers into the list, so it is cleared before the items go.
    m_pHot = nullptr;
    m_items.clear();
}

CXTPPopupItem* CXTPPopupControl::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_items[(size_t)nIndex].get() : nullptr;
}

CXTPPopupItem* CXTPPopupControl::HitTest(CPoint pt) const
{
    // Painting runs from first to last, so a later item covers an earlier one; searching backwards
    // finds the one seen on top.
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it)
        if ((*it)->IsClickable() && (*it)->GetRect().PtInRect(pt))
            return it->get();
    return nullptr;
}

CPoint CXTPPopupControl::GetPopupPos() const
{
    // Only the pair (-1, -1) means "no corner set"; a corner such as (-1, 500) is still used.
    if (m_ptCorner.x != -1 || m_ptCorner.y != -1)
        return m_ptCorner;
    RECT rcWork = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rcWork, 0);
    return CPoint(rcWork.right, rcWork.bottom);
}

CRect CXTPPopupControl::GetPopupRect() const
{
    // The position is the lower right corner. A size of 300 x 120 at corner (1920, 1040) gives
    // left 1620 and top 920.
    CPoint pt = GetPopupPos();
    return CRect(pt.x - m_size.cx, pt.y - m_size.cy, pt.x, pt.y);
}

int CXTPPopupControl::GetAnimationSteps() const
{
    if (m_nAnimation < xtpPopupAnimationFade || m_nAnimation > xtpPopupAnimationUnfold)
        return 0;
    // A delay of 500 ms gives 25 steps; one of 10 ms divides to 0 and is raised to 1. Zero steps
    // is kept for "no animation", on which Show and Hide skip the timer.
    return std::max<int>(1, (int)(m_nAnimateDelay / kStepMs));
}

void CXTPPopupControl::Notify(WPARAM wParam, LPARAM lParam)
{
    // The owner is held as a plain handle and tested on each call, because its window may be gone
    // before the pop-up is.
    if (m_hOwner != NULL && ::IsWindow(m_hOwner))
        ::SendMessageA(m_hOwner, XTPWM_POPUPCONTROL_NOTIFY, wParam, lParam);
}

void CXTPPopupControl::SetState(XTPPopupState state)
{
    m_state = state;
    Notify(XTP_PCN_STATECHANGED, (LPARAM)this);
}

BOOL CXTPPopupControl::Show(CWnd* pParent)
{
    if (m_state != xtpPopupStateClosed || m_hWnd != NULL)
        return FALSE;
    m_hOwner = pParent != nullptr ? pParent->GetSafeHwnd() : NULL;
    CRect rc = GetPopupRect();
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_LAYERED,
                  AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "", WS_POPUP, rc,
                  CWnd::FromHandle(m_hOwner), 0))
        return FALSE;
    m_nStep = 0;
    m_pHot = nullptr;
    m_state = xtpPopupStateExpanding;
    // A layered window stays invisible until its attributes are set, and setting step 0 first
    // keeps a full-size frame from flashing up.
    ApplyStep();
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
    Notify(XTP_PCN_STATECHANGED, (LPARAM)this);
    if (GetAnimationSteps() > 0)
        SetTimer(kAnimationTimer, kStepMs, NULL);
    else
        FinishAnimation();
    return TRUE;
}

// Places the window for the current step, anchored at its lower right corner. At step 5 of 25 with
// size 300 x 120, unfold gives 60 x 24, and fade gives alpha 51 if the full alpha is 255.
void CXTPPopupControl::ApplyStep()
{
    int nSteps = GetAnimationSteps();
    // Without animation the fraction becomes 1/1, which gives the full size and avoids a division
    // by zero.
    int nNum = nSteps == 0 ? 1 : m_nStep;
    int nDen = nSteps == 0 ? 1 : nSteps;
    CRect rc = GetPopupRect();
    BYTE nAlpha = m_nAlpha;
    if (m_nAnimation == xtpPopupAnimationFade)
        nAlpha = (BYTE)(m_nAlpha * nNum / nDen);
    else if (m_nAnimation == xtpPopupAnimationSlide)
        rc.top = rc.bottom - std::max<int>(1, (int)(m_size.cy * nNum / nDen));
    else if (m_nAnimation == xtpPopupAnimationUnfold)
    {
        rc.top = rc.bottom - std::max<int>(1, (int)(m_size.cy * nNum / nDen));
        rc.left = rc.right - std::max<int>(1, (int)(m_size.cx * nNum / nDen));
    }
    ::SetLayeredWindowAttributes(m_hWnd, 0, nAlpha, LWA_ALPHA);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOACTIVATE);
    ::InvalidateRect(m_hWnd, NULL, FALSE);
}

void CXTPPopupControl::FinishAnimation()
{
    // Without animation, Show calls this right after notifying the owner, whose handler may
    // already have closed the window.
    if (m_hWnd == NULL)
        return;
    KillTimer(kAnimationTimer);
    if (m_state == xtpPopupStateExpanding)
    {
        // Collapsing counts down from this value, so it must stand at the full step count.
        m_nStep = GetAnimationSteps();
        ApplyStep();
        m_state = xtpPopupStateShow;
        // A show delay of 0 starts no timer, and the pop-up stays until Hide or Close. The timer
        // starts before the notification so that a Hide from the owner's handler can still stop
        // it.
        if (m_nShowDelay > 0)
            SetTimer(kShowTimer, m_nShowDelay, NULL);
        Notify(XTP_PCN_STATECHANGED, (LPARAM)this);
    }
    else if (m_state == xtpPopupStateCollapsing)
        Close();
}

void CXTPPopupControl::Hide()
{
    if (m_hWnd == NULL || m_state == xtpPopupStateClosed || m_state == xtpPopupStateCollapsing)
        return;
    KillTimer(kShowTimer);
    KillTimer(kAnimationTimer);
    if (GetAnimationSteps() == 0)
    {
        Close();
        return;
    }
    // The step counter is left alone: a pop-up hidden at step 3 of its expansion shrinks from step
    // 3 instead of jumping to full size.
    m_state = xtpPopupStateCollapsing;
    SetTimer(kAnimationTimer, kStepMs, NULL);
    Notify(XTP_PCN_STATECHANGED, (LPARAM)this);
}

void CXTPPopupControl::Close()
{
    // Destroyed first, so the owner's handler finds no window left. A second call finds the state
    // closed and sends nothing.
    if (m_hWnd != NULL)
        DestroyWindow();
    m_pHot = nullptr;
    if (m_state == xtpPopupStateClosed)
        return;
    // the owner may delete the pop-up once this message has returned
    SetState(xtpPopupStateClosed);
}

void CXTPPopupControl::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kShowTimer)
    {
        // Windows timers repeat, so this one is stopped to act once.
        KillTimer(kShowTimer);
        Hide();
        return;
    }
    if (nIDEvent != kAnimationTimer)
        return;
    int nSteps = GetAnimationSteps();
    if (m_state == xtpPopupStateExpanding)
    {
        // With 25 steps, ticks 1 to 24 draw and tick 25 finishes, which draws the last step
        // itself.
        if (++m_nStep >= nSteps)
            FinishAnimation();
        else
            ApplyStep();
    }
    else if (m_state == xtpPopupStateCollapsing)
    {
        // Reaching 0 closes the window, so step 0 is not drawn on the way down.
        if (--m_nStep <= 0)
            FinishAnimation();
        else
            ApplyStep();
    }
}

void CXTPPopupControl::DrawPopup(HDC hDC) const
{
    HFONT hFont = (HFONT)(m_pFont != nullptr ? m_pFont->GetSafeHandle() : m_fontDefault.GetSafeHandle());
    // themed pop-ups stand on a light face with a border; theme 0 on white
    CRect rc(0, 0, m_size.cx, m_size.cy);
    HBRUSH hBack = ::CreateSolidBrush(m_nTheme != 0 ? RGB(227, 239, 255) : RGB(255, 255, 255));
    ::FillRect(hDC, &rc, hBack);
    ::DeleteObject(hBack);
    if (m_nTheme != 0)
    {
        HBRUSH hBorder = ::CreateSolidBrush(RGB(101, 147, 207));
        ::FrameRect(hDC, &rc, hBorder);
        ::DeleteObject(hBorder);
    }
    for (const auto& pItem : m_items)
        pItem->Draw(hDC, hFont, pItem.get() == m_pHot);
}

void CXTPPopupControl::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    HDC hMem = ::CreateCompatibleDC(hDC);
    // The bitmap has the full pop-up size even while the window is smaller; the window clips the
    // copy. It is made from the window DC because a new memory DC is monochrome.
    HBITMAP hBmp = ::CreateCompatibleBitmap(hDC, m_size.cx, m_size.cy);
    HGDIOBJ hOld = ::SelectObject(hMem, hBmp);
    DrawPopup(hMem);
    ::BitBlt(hDC, 0, 0, m_size.cx, m_size.cy, hMem, 0, 0, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBmp);
    ::DeleteDC(hMem);
    ::EndPaint(m_hWnd, &ps);
}

BOOL CXTPPopupControl::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole area from its bitmap, so erasing first would only cause flicker.
    return TRUE;
}

void CXTPPopupControl::OnLButtonUp(UINT, CPoint point)
{
    CXTPPopupItem* pItem = HitTest(point);
    if (pItem != nullptr)
        Notify(XTP_PCN_ITEMCLICK, (LPARAM)pItem);
}

void CXTPPopupControl::OnMouseMove(UINT, CPoint point)
{
    CXTPPopupItem* pHot = HitTest(point);
    // Repaints only when the hot item changes, not on each mouse move.
    if (pHot != m_pHot)
    {
        m_pHot = pHot;
        Invalidate(FALSE);
    }
    // a pop-up under the mouse stays its whole time again
    if (m_state == xtpPopupStateShow && m_nShowDelay > 0)
        SetTimer(kShowTimer, m_nShowDelay, NULL);
}

BOOL CXTPPopupControl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (m_pHot != nullptr && m_pHot->IsHyperLink())
    {
        ::SetCursor(::LoadCursor(NULL, IDC_HAND));
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

int CXTPPopupControl::OnMouseActivate(CWnd*, UINT, UINT)
{
    // Keeps the user's active window active, while the click itself still arrives at OnLButtonUp.
    return MA_NOACTIVATE;
}
