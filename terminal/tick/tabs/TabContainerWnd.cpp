/*
 * Hosts two tick child windows above a two-button tab strip and shows one at a time. The child
 * classes and titles must be set before the window is created, since OnCreate builds the objects
 * from them. A child's window is created only when its tab is first shown. A tab change updates
 * m_bHidden, which ShowChildren turns into window visibility before Layout places the result.
 * Symbol, data, colour, refresh and print calls are forwarded to children that pass the shown
 * check.
 */
#include "TabContainerWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "PaneWnd.h"
#include "QuoteNotice.h"
#include "TickModeData.h"

namespace {
const int kColorBG = 20;
} // namespace

IMPLEMENT_DYNCREATE(CTabContainerWnd, CTickNoToolChildWnd)

BEGIN_MESSAGE_MAP(CTabContainerWnd, CTickNoToolChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_CONTROL(OVTAB_SELCHANGE, CTabContainerWnd::kTabStripId, OnTabChange)
END_MESSAGE_MAP()

CTabContainerWnd::CTabContainerWnd() : m_nCurTab(0)
{
    m_pClasses[0] = m_pClasses[1] = NULL;
    m_nTitles[0] = m_nTitles[1] = 0;
    m_pChildren[0] = m_pChildren[1] = NULL;
    // The first tab starts visible, matching m_nCurTab, so only its window is created in OnCreate.
    m_bHidden[0] = FALSE;
    m_bHidden[1] = TRUE;
}

CTabContainerWnd::~CTabContainerWnd()
{
    // The container owns both child objects. Each live window is destroyed before its object is
    // deleted; a child whose tab was never opened has no window and is just deleted.
    for (CTickChildWnd*& pChild : m_pChildren)
    {
        if (pChild != NULL && pChild->GetSafeHwnd() != NULL)
            pChild->DestroyWindow();
        delete pChild;
        pChild = NULL;
    }
    m_tabs.RemoveAllTabs();
    m_tabs.DestroyWindow();
}

// Both classes are needed: a NULL class, or one not derived from CTickChildWnd, makes OnCreate
// fail.
void CTabContainerWnd::SetChildClasses(CRuntimeClass* pFirst, CRuntimeClass* pSecond)
{
    m_pClasses[0] = pFirst;
    m_pClasses[1] = pSecond;
}

void CTabContainerWnd::SetTabTitles(UINT nFirst, UINT nSecond)
{
    m_nTitles[0] = nFirst;
    m_nTitles[1] = nSecond;
}

// Returning -1 makes window creation fail. Children already built stay in m_pChildren and are
// deleted by the destructor.
int CTabContainerWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CTickNoToolChildWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), m_hWnd, kTabStripId))
        return -1;
    ::ShowWindow(m_tabs.GetSafeHwnd(), SW_SHOW);
    m_tabs.SetShowRotationBtn(FALSE);
    if (CColorSet* pColors = GetFrameColorSet(this))
        m_tabs.SetBKColor(pColors->GetStyle(), pColors->GetColor(kColorBG));
    m_tabs.RemoveAllTabs();
    for (int i = 0; i < 2; ++i)
    {
        CString strTitle;
        if (m_nTitles[i] != 0)
            strTitle.LoadString(m_nTitles[i]);
        m_tabs.InsertTab(i, strTitle, (DWORD_PTR)i);
    }
    m_tabs.SetTabRotate(FALSE);
    m_tabs.RecalcLayout();
    m_tabs.SetCurSel(0);
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetFont(0) : NULL;
    if (pFont != NULL)
        m_tabs.SetTabFont(pFont->GetSafeHandle());

    for (int i = 0; i < 2; ++i)
    {
        CObject* pObject = m_pClasses[i] != NULL ? m_pClasses[i]->CreateObject() : NULL;
        m_pChildren[i] = dynamic_cast<CTickChildWnd*>(pObject);
        if (m_pChildren[i] == NULL)
        {
            // The cast gives NULL for an object of the wrong type, so the original pointer is the
            // one to delete. Deleting NULL is harmless when nothing was created.
            delete pObject;
            return -1;
        }
        m_pChildren[i]->SetOwnerPane(GetOwnerPane());
    }
    ShowChildren();
    for (int i = 0; i < 2; ++i)
    {
        // ShowChildren reports no errors, so a missing window on the visible child is detected
        // here. The hidden child is expected to have none yet.
        if (!m_bHidden[i] && m_pChildren[i]->GetSafeHwnd() == NULL)
            return -1;
    }
    return 0;
}

void CTabContainerWnd::ShowChildren()
{
    for (int i = 0; i < 2; ++i)
    {
        CTickChildWnd* pChild = m_pChildren[i];
        if (pChild == NULL)
            continue;
        if (!m_bHidden[i])
        {
            // The window is created on first showing. If that fails the child is skipped, and the
            // next call tries again.
            if (pChild->GetSafeHwnd() == NULL && !pChild->CreateInPane(this, i))
                continue;
            pChild->ShowWindow(SW_SHOW);
            pChild->OnShow(TRUE);
        }
        else if (pChild->GetSafeHwnd() != NULL)
            pChild->ShowWindow(SW_HIDE);
    }
}

void CTabContainerWnd::Layout()
{
    if (m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    // Leaves one pixel on each side for the border. In a client area 200 wide and 100 high, the
    // child spans 1 to 199 across and ends at 99 minus kStripHeight, where the strip begins.
    rc.DeflateRect(1, 1);
    CRect rcChild = rc;
    rcChild.bottom -= kStripHeight;
    for (int i = 0; i < 2; ++i)
    {
        if (HasShownWindow(i))
            m_pChildren[i]->MoveWindow(rcChild);
    }
    if (m_tabs.GetSafeHwnd() != NULL)
        ::MoveWindow(m_tabs.GetSafeHwnd(), rc.left, rc.bottom - kStripHeight, rc.Width(), kStripHeight, TRUE);
}

void CTabContainerWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickNoToolChildWnd::OnSize(nType, cx, cy);
    Layout();
}

void CTabContainerWnd::OnMouseMove(UINT, CPoint)
{
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
}

void CTabContainerWnd::OnTabChange()
{
    const int nSel = m_tabs.GetCurSel();
    // A selection outside 0 and 1 leaves the current tab in place, so exactly one child is always
    // marked visible.
    if (nSel >= 0 && nSel < 2)
        m_nCurTab = nSel;
    for (int i = 0; i < 2; ++i)
        m_bHidden[i] = i != m_nCurTab;
    ShowChildren();
    // Must follow ShowChildren, because a window created there has not yet been given its place.
    Layout();
}

// Calls the handler directly, so the switch doesn't depend on the strip sending a notification.
void CTabContainerWnd::SelectTab(int nIndex)
{
    m_tabs.SetCurSel(nIndex);
    OnTabChange();
}

BOOL CTabContainerWnd::IsPaneInitialized() const
{
    ITickPane* pPane = const_cast<CTabContainerWnd*>(this)->FindTickPane();
    CPaneWnd* pWnd = pPane != NULL ? pPane->GetPaneWnd() : NULL;
    return pWnd != NULL && pWnd->IsInitialised();
}

void CTabContainerWnd::DrawContent(CDC* pDC, const CRect&)
{
    if (pDC == NULL)
        return;
    // The border is drawn only once the pane reports itself initialised; until then the callback
    // adds nothing.
    DrawBuffered(pDC, [this](CDC* pTarget, const CRect& rcClient, const CRect&) {
        if (IsPaneInitialized())
            DrawBorder(pTarget, rcClient);
    });
}

void CTabContainerWnd::OnSymbolChanged()
{
    for (int i = 0; i < 2; ++i)
    {
        if (HasShownWindow(i))
            m_pChildren[i]->OnSymbolChanged();
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTabContainerWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    for (int i = 0; i < 2; ++i)
    {
        if (HasShownWindow(i))
            m_pChildren[i]->OnDataNotify(notice, bChanged);
    }
}

void CTabContainerWnd::OnLayoutChange()
{
    for (int i = 0; i < 2; ++i)
    {
        if (IsShownChild(i))
            m_pChildren[i]->OnLayoutChange();
    }
}

void CTabContainerWnd::OnColorsChanged()
{
    for (int i = 0; i < 2; ++i)
    {
        if (HasShownWindow(i))
            m_pChildren[i]->OnColorsChanged();
    }
    if (CColorSet* pColors = GetFrameColorSet(this))
        m_tabs.SetBKColor(pColors->GetStyle(), pColors->GetColor(kColorBG));
    // Ends in OnSymbolChanged, which refreshes the shown child again and invalidates the container
    // so the new colours appear.
    OnShow(TRUE);
}

void CTabContainerWnd::OnShow(BOOL bShown)
{
    // The qualified name bypasses virtual dispatch, so an override in a derived class is not
    // called from here.
    if (bShown)
        CTabContainerWnd::OnSymbolChanged();
}

void CTabContainerWnd::RefreshNow()
{
    for (int i = 0; i < 2; ++i)
    {
        if (HasShownWindow(i))
            m_pChildren[i]->RefreshNow();
    }
}

// Prints the background first, then the shown child and the tab strip, and the border last so that
// it lies on top.
void CTabContainerWnd::PrintDraw(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_hWnd == NULL || !IsPaneInitialized())
        return;
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(rc, GetColor(kColorBG));
    for (int i = 0; i < 2; ++i)
    {
        if (!HasShownWindow(i))
            continue;
        CRect rcChild;
        m_pChildren[i]->GetWindowRect(&rcChild);
        ScreenToClient(&rcChild);
        // Moves the origin to the child's corner, because the child draws from its own 0,0. The
        // offset is in device units and so is scaled: a child at 1,1 with nScale 4 is shifted by
        // 4,4. The old origin is restored after the child has drawn, so offsets don't add up.
        const CPoint ptOld = pDC->OffsetViewportOrg(rcChild.left * nScale, rcChild.top * nScale);
        m_pChildren[i]->PrintDraw(pDC, nScale);
        pDC->SetViewportOrg(ptOld);
    }
    if (m_tabs.GetSafeHwnd() != NULL)
    {
        const CPoint ptOld = pDC->OffsetViewportOrg(rc.left * nScale, (rc.bottom - kStripHeight) * nScale);
        m_tabs.Draw(pDC->GetSafeHdc());
        pDC->SetViewportOrg(ptOld);
    }
    DrawBorder(pDC, rc);
}

namespace {
BOOL CALLBACK SendRepaint(HWND hWnd, LPARAM)
{
    ::SendMessage(hWnd, WM_OVK_TICKREPAINT, 0, 0);
    // TRUE keeps the enumeration going. EnumChildWindows also visits nested windows, so
    // descendants at every depth receive the message, and each send waits for its handler to
    // return.
    return TRUE;
}
} // namespace

void CTabContainerWnd::BroadcastRepaint()
{
    if (m_hWnd != NULL)
        ::EnumChildWindows(m_hWnd, SendRepaint, 0);
}

void CTabContainerWnd::RefreshPulse()
{
    BroadcastRepaint();
}
