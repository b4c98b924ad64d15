/*
 * Runs the main window's status bar: page tabs, message area, mode icons, connection icon, clock
 * and order-bar buttons. Create builds the fixed panes and starts a one-second timer that brings
 * up notices when due; SetCommandBars supplies images and font, and CreateOrderBarPane adds the
 * buttons. A child window without area holds the notice state, and its own timer posts
 * WM_STATUS_NOTICE back to the bar to end a notice. Button captions are rebuilt from the state of
 * the docking panes.
 */
#include "MainStatusBar.h"

#include "OrderBarDock.h"
#include "ToolTipTools.h"

#include <afxpriv.h>

#include <XTPCommandBars.h>
#include <XTPDockingPaneManager.h>
#include <XTPPaintManager.h>

#include <algorithm>
#include "Utility.h"

IMPLEMENT_DYNAMIC(CPageTabCtrl, CXTPTabControl)
IMPLEMENT_DYNAMIC(CAnimIconPane, CWnd)
IMPLEMENT_DYNAMIC(CStatusMessageWnd, CWnd)
IMPLEMENT_DYNAMIC(COrderBarPane, CWnd)
IMPLEMENT_DYNAMIC(CMainStatusBar, CXTPStatusBar)

namespace {
// The entry 0 is the message area, which is why the code finds it with CommandToIndex(0).
const UINT kIndicators[] = {ID_INDICATOR_PAGETABS, 0, ID_INDICATOR_SYNC, ID_INDICATOR_FULLSCREEN,
                            ID_INDICATOR_LOCK, ID_INDICATOR_CONNECTION, ID_INDICATOR_CLOCK};
const UINT kConnectingIcons[] = {159, 160, 161, 162};
// Both timers have id 1 but belong to different windows, the bar and the message holder, so they
// do not clash.
const UINT_PTR kClockTimer = 1;
const UINT_PTR kHolderTimer = 1;
const UINT kNoticeShowMs = 10000;
// Page tabs take the keys 0 to count - 1, so these two keys stay distinct from them only with at
// most four pages.
const int kReportKey = 4;
const int kTradeKey = 5;

}

/////////////////////////////////////////////////////////////////////////////
// CPageTabCtrl

CPageTabCtrl::CPageTabCtrl()
{
    CXTPTabPaintManager* pPaint = GetPaintManager();
    pPaint->SetAppearance(3);
    pPaint->m_rcHeaderMargin = CRect(0, 1, 0, 0);
    pPaint->SetColor(32);
    pPaint->SetLayout(0);
    pPaint->m_bDisableLunaColors = FALSE;
    pPaint->SetPosition(xtpTabPositionBottom);
    pPaint->m_bHotTracking = TRUE;
    pPaint->m_bBoldSelected = TRUE;
    // The pane gets the full width of the tabs from GetTabsWidth, so the scroll buttons are
    // switched off.
    ShowNavigateButton(xtpTabNavigateButtonLeft, FALSE);
    ShowNavigateButton(xtpTabNavigateButtonRight, FALSE);
}

// An index out of range, such as -1, appends. m_info runs parallel to the control's items, so both
// inserts must use the same corrected index.
CXTPTabManagerItem* CPageTabCtrl::AddTab(int nIndex, LPCTSTR lpszCaption, int nKey, int nType, HWND hWnd)
{
    if (nIndex < 0 || nIndex > (int)m_info.size())
        nIndex = (int)m_info.size();
    CXTPTabManagerItem* pItem = InsertItem(nIndex, lpszCaption, hWnd);
    m_info.insert(m_info.begin() + nIndex, PageTabInfo{nKey, nType});
    return pItem;
}

// Returns the result of the last DeleteItem, or 0 if no tab had the key. The loop runs backwards
// because each removal shifts the tabs after it.
int CPageTabCtrl::RemoveTabsWithKey(int nKey)
{
    int nResult = 0;
    for (int i = (int)m_info.size() - 1; i >= 0; --i)
    {
        if (m_info[(size_t)i].nKey != nKey)
            continue;
        nResult = DeleteItem(i);
        m_info.erase(m_info.begin() + i);
    }
    return nResult;
}

void CPageTabCtrl::RemoveAllTabs()
{
    DeleteAllItems();
    m_info.clear();
}

// -1 asks for the selected tab. With nothing selected, or an index out of range, the answer is -1.
int CPageTabCtrl::GetKey(int nIndex) const
{
    if (nIndex == -1)
        nIndex = GetCurSel();
    return nIndex >= 0 && nIndex < (int)m_info.size() ? m_info[(size_t)nIndex].nKey : -1;
}

// Takes -1 for the selected tab as GetKey does, but answers 0 when there is no such tab.
int CPageTabCtrl::GetType(int nIndex) const
{
    if (nIndex == -1)
        nIndex = GetCurSel();
    return nIndex >= 0 && nIndex < (int)m_info.size() ? m_info[(size_t)nIndex].nType : 0;
}

// The first tab with the key decides; 0 means none has it.
int CPageTabCtrl::GetTypeOfKey(int nKey) const
{
    for (const PageTabInfo& info : m_info)
        if (info.nKey == nKey)
            return info.nType;
    return 0;
}

int CPageTabCtrl::GetTabsWidth() const
{
    const int n = GetItemCount();
    if (n == 0)
        return 3;
    // Distance from the first tab's left edge to the last one's right edge, plus 3 pixels per tab:
    // five tabs spanning 120 pixels give 135.
    return (GetItem(n - 1)->GetRect().right - GetItem(0)->GetRect().left) + 3 * n;
}

/////////////////////////////////////////////////////////////////////////////
// CAnimIconPane

BEGIN_MESSAGE_MAP(CAnimIconPane, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CAnimIconPane::CAnimIconPane() = default;

// The window is destroyed while the object is still a CAnimIconPane, so OnDestroy runs and stops
// the timer. The icon goes afterwards, when nothing can paint it any more.
CAnimIconPane::~CAnimIconPane()
{
    DestroyWindow();
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
}

BOOL CAnimIconPane::Create(CWnd* pParent, UINT nID)
{
    return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "", WS_CHILD | WS_VISIBLE,
                    CRect(0, 0, 16, 16), pParent, nID);
}

// The object owns m_hIcon: it is loaded without sharing, so the previous one must be destroyed at
// each change. Id 0 loads nothing, and Draw then shows only the background.
void CAnimIconPane::ShowIcon(UINT nIconId)
{
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
    m_hIcon = NULL;
    m_nShown = nIconId;
    if (nIconId != 0)
        m_hIcon = (HICON)::LoadImage(AfxFindResourceHandle(MAKEINTRESOURCE(nIconId), RT_GROUP_ICON),
                                     MAKEINTRESOURCE(nIconId), IMAGE_ICON, 16, 16, 0);
    if (m_hWnd != NULL)
    {
        Invalidate(FALSE);
        // Paints at once instead of waiting for the queue to run empty.
        UpdateWindow();
    }
}

// Copies the ids and shows the first frame; StartAnimation must follow to make them move.
BOOL CAnimIconPane::SetFrames(const UINT* pIconIds, int nCount)
{
    if (pIconIds == NULL || nCount <= 0)
        return FALSE;
    m_frames.assign(pIconIds, pIconIds + nCount);
    m_nFrame = 0;
    ShowIcon(m_frames[0]);
    return TRUE;
}

void CAnimIconPane::StartAnimation(UINT nInterval)
{
    // Stopping first means that a running animation ends even if the checks below return early.
    StopAnimation();
    if (m_hWnd == NULL || m_frames.empty())
        return;
    m_nTimer = SetTimer(1, nInterval, NULL);
    m_nFrame = 0;
    ShowIcon(m_frames[0]);
}

void CAnimIconPane::StopAnimation()
{
    // m_nTimer is nonzero only while a timer runs, so this method can be called repeatedly.
    if (m_nTimer != 0 && m_hWnd != NULL)
        KillTimer(m_nTimer);
    m_nTimer = 0;
}

void CAnimIconPane::SetStaticIcon(UINT nIconId)
{
    // The order matters to the state shown: a timer left running would replace the static icon
    // with the next frame.
    StopAnimation();
    ShowIcon(nIconId);
}

void CAnimIconPane::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != 1 || m_frames.empty())
    {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    // Wraps round: with four frames, 3 is followed by 0. At the 200 ms used for connecting, a full
    // round takes 0.8 seconds.
    m_nFrame = (m_nFrame + 1) % (int)m_frames.size();
    ShowIcon(m_frames[(size_t)m_nFrame]);
}

void CAnimIconPane::OnDestroy()
{
    // The timer is killed while the window handle is still valid.
    StopAnimation();
    CWnd::OnDestroy();
}

void CAnimIconPane::Draw(HDC hDC, const CRect& rc) const
{
    // Background and icon are put together in a 16 by 16 bitmap and copied in one step, so no
    // half-drawn state appears. Another target size stretches the bitmap.
    HDC hMem = ::CreateCompatibleDC(hDC);
    HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, 16, 16);
    HGDIOBJ hOld = ::SelectObject(hMem, hBitmap);
    RECT rcIcon = {0, 0, 16, 16};
    ::FillRect(hMem, &rcIcon, ::GetSysColorBrush(COLOR_3DFACE));
    if (m_hIcon != NULL)
        ::DrawIconEx(hMem, 0, 0, m_hIcon, 16, 16, 0, NULL, DI_NORMAL);
    if (rc.Width() == 16 && rc.Height() == 16)
        ::BitBlt(hDC, rc.left, rc.top, 16, 16, hMem, 0, 0, SRCCOPY);
    else
        ::StretchBlt(hDC, rc.left, rc.top, rc.Width(), rc.Height(), hMem, 0, 0, 16, 16, SRCCOPY);
    ::SelectObject(hMem, hOld);
    ::DeleteObject(hBitmap);
    ::DeleteDC(hMem);
}

void CAnimIconPane::OnPaint()
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    CRect rc;
    GetClientRect(&rc);
    Draw(hDC, rc);
    ::EndPaint(m_hWnd, &ps);
}

/////////////////////////////////////////////////////////////////////////////
// CStatusMessageWnd

BEGIN_MESSAGE_MAP(CStatusMessageWnd, CWnd)
    ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CStatusMessageWnd::Create(CWnd* pBar)
{
    // Created hidden and with no area. ShowNotice and HideNotice switch its visible style, which
    // serves only as the flag that IsNoticeShown reads.
    return CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 0, 0), pBar, 0);
}

void CStatusMessageWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kHolderTimer)
    {
        // Makes the timer fire once per notice. The message is posted, so the bar hides this
        // window after the handler has returned.
        KillTimer(kHolderTimer);
        ::PostMessage(::GetParent(m_hWnd), WM_STATUS_NOTICE, 1, 0);
        return;
    }
    CWnd::OnTimer(nIDEvent);
}

/////////////////////////////////////////////////////////////////////////////
// COrderBarPane

BEGIN_MESSAGE_MAP(COrderBarPane, CWnd)
    ON_WM_SIZE()
END_MESSAGE_MAP()

void COrderBarPane::Layout(int cx, int cy)
{
    // A size message can arrive while the pane is being created, before its buttons exist;
    // CreateOrderBarPane therefore calls Layout again at the end.
    if (cx == 0 || cy == 0 || m_orderBar.GetSafeHwnd() == NULL)
        return;
    const int w2 = m_nQuickWidth;
    const int cxChooser = ::GetSystemMetrics(SM_CXHTHUMB) + 2 * ::GetSystemMetrics(SM_CXEDGE);
    m_quickQuery.MoveWindow(0, 0, w2, cy);
    if (HasChooser())
    {
        // With cx 400, a quick width of 150 and a chooser width of 21, the order-bar button covers
        // 151 to 380 and the chooser starts at 381.
        m_orderBar.MoveWindow(w2 + 1, 0, cx - w2 - cxChooser, cy);
        m_chooser.MoveWindow(cx - cxChooser + 2, 0, cxChooser, cy);
    }
    else
    {
        // With no chooser the button takes the rest: 151 to 400 in the same example.
        m_orderBar.MoveWindow(w2 + 1, 0, cx - w2 - 1, cy);
    }
}

void COrderBarPane::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    Layout(cx, cy);
}

BOOL COrderBarPane::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The buttons are children of this pane, so their clicks arrive here and are handed to the
    // bar. m_pBar is set in CreateOrderBarPane before the buttons are made.
    if (m_pBar != nullptr && HIWORD(wParam) == BN_CLICKED)
    {
        switch (LOWORD(wParam))
        {
        case ID_ORDERBAR_TOGGLE: m_pBar->ToggleOrderBar(); return TRUE;
        case ID_QUICKQUERY_TOGGLE: m_pBar->ToggleQuickQuery(); return TRUE;
        case ID_ORDERBAR_CHOOSER: m_pBar->OnChooseOrderBar(); return TRUE;
        default: break;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

/////////////////////////////////////////////////////////////////////////////
// CMainStatusBar

BEGIN_MESSAGE_MAP(CMainStatusBar, CXTPStatusBar)
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_WM_DESTROY()
    ON_WM_PAINT()
    ON_MESSAGE(WM_SETTEXT, OnSetText)
    ON_MESSAGE(WM_STATUS_NOTICE, OnStatusNotice)
END_MESSAGE_MAP()

CMainStatusBar::CMainStatusBar() = default;

CMainStatusBar::~CMainStatusBar()
{
    // Destroyed here so that OnDestroy still runs as this class, with the member windows alive.
    DestroyWindow();
}

BOOL CMainStatusBar::Create(CWnd* pParentWnd, int nPageTabs, DWORD dwStyle, UINT nID)
{
    // Clipping keeps the bar's own painting off the controls that lie on it.
    if (!CXTPStatusBar::Create(pParentWnd, dwStyle | WS_CLIPCHILDREN, nID))
        return FALSE;
    if (!SetIndicators(kIndicators, (int)(sizeof(kIndicators) / sizeof(kIndicators[0]))))
        return FALSE;

    // page tabs
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE | 0x1, CRect(0, 0, 0, 0), this, ID_INDICATOR_PAGETABS))
        return FALSE;
    if (nPageTabs <= 1)
    {
        // One page needs no tabs. The control is hidden but still exists, and the trade tab below
        // is added to it all the same.
        m_tabs.ShowWindow(SW_HIDE);
    }
    else
    {
        for (int i = 0; i < nPageTabs; ++i)
        {
            CString strCaption;
            // Captions count from 1 and keys from 0: the third page shows 3 and has key 2.
            strCaption.Format(" %d ", i + 1);
            m_tabs.AddTab(i, strCaption, i, TAB_PAGE);
        }
    }
    m_tabs.AddTab(-1, LoadResText(37272), kTradeKey, TAB_TRADE);
    m_tabs.SetCurSel(0);
    int nTabs = CommandToIndex(ID_INDICATOR_PAGETABS);
    const BOOL bTabsShown = (m_tabs.GetStyle() & WS_VISIBLE) != 0;
    // Hidden tabs get a pane of width 0 and are not attached to it.
    SetPaneInfo(nTabs, ID_INDICATOR_PAGETABS, SBPS_NOBORDERS, bTabsShown ? m_tabs.GetTabsWidth() : 0);
    SetPaneText(nTabs, "");
    if (bTabsShown)
        AddControl(&m_tabs, ID_INDICATOR_PAGETABS);

    // message area
    SetPaneStyle(CommandToIndex(0), SBPS_STRETCH | SBPS_NOBORDERS);

    // page-mode icons
    for (UINT nPane = ID_INDICATOR_SYNC; nPane <= ID_INDICATOR_LOCK; ++nPane)
    {
        int nIndex = CommandToIndex(nPane);
        CXTPStatusBarPane* pPane = GetPane(nIndex);
        pPane->SetText("");
        // The pane's own id doubles as its icon id; SetCommandBars registers the images under the
        // same ids.
        pPane->SetIconIndex((int)nPane);
        SetPaneInfo(nIndex, nPane, (GetPaneStyle(nIndex) & ~SBPS_NOBORDERS) | SBPS_DISABLED, 20);
    }

    // connection icon
    if (!m_iconPane.Create(this, ID_INDICATOR_CONNECTION))
        return FALSE;
    int nConnection = CommandToIndex(ID_INDICATOR_CONNECTION);
    SetPaneInfo(nConnection, ID_INDICATOR_CONNECTION, GetPaneStyle(nConnection), 16);
    SetPaneText(nConnection, "");
    AddControl(&m_iconPane, ID_INDICATOR_CONNECTION);

    // clock
    int nClock = CommandToIndex(ID_INDICATOR_CLOCK);
    // The sample has the same blanks and digit positions as the text SetClock writes, so the pane
    // need not change width with the time.
    SetPaneInfo(nClock, ID_INDICATOR_CLOCK, GetPaneStyle(nClock), MeasureText(" 88:88:88 "));
    SetPaneText(nClock, "");

    // message holder
    if (!m_holder.Create(this))
        return FALSE;
    // This timer only drives CheckNotice; the clock's text changes when SetClock is called.
    m_nClockTimer = SetTimer(kClockTimer, 1000, NULL);
    return TRUE;
}

void CMainStatusBar::SetCommandBars(CXTPCommandBars* pCommandBars)
{
    // Stored even when null, in which case images and font stay as they are.
    m_pCommandBars = pCommandBars;
    if (pCommandBars == nullptr)
        return;
    CXTPImageManager* pImages = pCommandBars->GetImageManager();
    for (UINT i = 0; i < 3; ++i)
    {
        // Normal and disabled images alternate: 151 and 152 for the first mode pane, 155 and 156
        // for the third.
        pImages->SetIcon(151 + 2 * i, ID_INDICATOR_SYNC + i, 16, xtpImageNormal);
        pImages->SetIcon(152 + 2 * i, ID_INDICATOR_SYNC + i, 16, xtpImageDisabled);
    }
    SetImageManager(pImages);
    // CreateOrderBarPane gives its buttons the bar's font at that moment, so this has to come
    // first for them to share it.
    SetFont(pCommandBars->GetPaintManager()->GetRegularFont());
    UpdateAllPanes(TRUE, TRUE);
}

// Has to follow each change to the tabs, since the pane does not track their width itself. No tabs
// or a hidden control gives width 0.
void CMainStatusBar::RecalcTabsPane()
{
    int nIndex = CommandToIndex(ID_INDICATOR_PAGETABS);
    BOOL bShown = m_tabs.GetItemCount() > 0 && (m_tabs.GetStyle() & WS_VISIBLE) != 0;
    SetPaneWidth(nIndex, bShown ? m_tabs.GetTabsWidth() : 0);
    UpdateAllPanes(TRUE, FALSE);
}

void CMainStatusBar::SelectTab(int nIndex)
{
    if (m_tabs.GetCurSel() != nIndex)
        m_tabs.SetCurSel(nIndex);
}

int CMainStatusBar::GetFirstTradeTabKey() const
{
    for (int i = 0; i < m_tabs.GetItemCount(); ++i)
        if (m_tabs.GetType(i) == TAB_TRADE)
            return m_tabs.GetKey(i);
    return -1;
}

// Returns 1 only if a tab was added. The tab is allowed while trading or match reports are on;
// with both off, an existing one is removed and the result is 0.
int CMainStatusBar::AddReportTab()
{
    if (!m_bTrading && !m_bMatchReport)
    {
        if (m_tabs.GetTypeOfKey(kReportKey) == TAB_REPORT)
            RemoveReportTab();
        return 0;
    }
    if (m_tabs.GetTypeOfKey(kReportKey) == TAB_REPORT)
        return 0;
    // Clears out a tab of another type that holds this key, so the key stays unique.
    m_tabs.RemoveTabsWithKey(kReportKey);
    // The key is also the wanted position. With two pages and the trade tab, AddTab corrects 4 to
    // 3, the end; with four pages and the trade tab, it lands just before the trade tab.
    m_tabs.AddTab(kReportKey, LoadResText(47451), kReportKey, TAB_REPORT);
    // The selection falls back to the first tab whenever the selected one is not a page.
    if (m_tabs.GetType(-1) != TAB_PAGE)
        m_tabs.SetCurSel(0);
    RecalcTabsPane();
    return 1;
}

int CMainStatusBar::RemoveReportTab()
{
    int nBefore = m_tabs.GetItemCount();
    m_tabs.RemoveTabsWithKey(kReportKey);
    // The tab count shows whether anything was removed.
    if (m_tabs.GetItemCount() == nBefore)
        return 0;
    // A single remaining tab offers no choice, so the strip is emptied and RecalcTabsPane closes
    // its pane to width 0.
    if (m_tabs.GetItemCount() == 1)
        m_tabs.RemoveAllTabs();
    if (m_tabs.GetType(-1) != TAB_PAGE)
        m_tabs.SetCurSel(0);
    RecalcTabsPane();
    return 1;
}

/////////////////////////////////////////////////////////////////////////////
// Notice

CString CMainStatusBar::GetIdleText() const
{
    // HideNotice puts this text back, and OnSetText compares against it to tell idle updates from
    // real messages.
    CString strIdle;
    AfxLoadMessageString(AFX_IDS_IDLEMESSAGE, strIdle);
    return strIdle;
}

void CMainStatusBar::SetNoticePeriod(int nSeconds)
{
    m_nNoticePeriod = nSeconds;
    // The first notice comes one whole period after this call, not at once.
    m_tNextNotice = Now() + nSeconds;
}

BOOL CMainStatusBar::IsNoticeShown() const
{
    // Tests the window's own style. IsWindowVisible would also depend on the parents and report no
    // notice while the frame is hidden.
    return m_holder.GetSafeHwnd() != NULL && (m_holder.GetStyle() & WS_VISIBLE) != 0;
}

// Returns 0, with nothing changed, while the bar is not visible; CheckNotice uses that to try
// again a second later.
int CMainStatusBar::ShowNotice(LPCTSTR lpszText)
{
    if (m_hWnd == NULL || !IsWindowVisible() || m_holder.GetSafeHwnd() == NULL)
        return 0;
    // Ends the old notice fully, so its timer cannot cut the new one short.
    if (IsNoticeShown())
        HideNotice();
    CString strText = lpszText ? lpszText : "";
    int cxText = MeasureText(strText);
    CRect rcPane;
    GetItemRect(CommandToIndex(0), &rcPane);
    m_holder.ShowWindow(SW_SHOWNA);
    m_holder.m_strText = strText;
    m_holder.m_nLeft = rcPane.left;
    // The extent is kept in the bar's client coordinates, as OnPaint expects.
    m_holder.m_nRight = rcPane.left + cxText;
    if (!strText.IsEmpty())
    {
        m_holder.SetTimer(kHolderTimer, kNoticeShowMs, NULL);
        m_holder.m_bActive = TRUE;
        // The pane's text is set when this message is handled, after the holder's fields have been
        // filled in.
        PostMessage(WM_STATUS_NOTICE, 0, 0);
    }
    return 1;
}

int CMainStatusBar::HideNotice()
{
    if (m_holder.GetSafeHwnd() == NULL)
        return 1;
    // Drops a pending pane-only paint, so the next paint is an ordinary one.
    m_holder.m_bRepaint = FALSE;
    m_holder.KillTimer(kHolderTimer);
    m_holder.m_bActive = FALSE;
    m_holder.ShowWindow(SW_HIDE);
    // Set last, after the notice state has been cleared.
    SetPaneText(CommandToIndex(0), GetIdleText());
    return 1;
}

void CMainStatusBar::InterruptNotice()
{
    if (!IsNoticeShown())
        return;
    HideNotice();
    // An interrupted notice returns after a fifth of the period, but not before 10 seconds: a
    // period of 300 gives 60, a period of 30 gives 10.
    m_tNextNotice = Now() + std::max(m_nNoticePeriod / 5, 10);
}

void CMainStatusBar::CheckNotice()
{
    time_t now = Now();
    if (now < m_tNextNotice)
        return;
    if (IsNoticeShown())
    {
        // A notice still on screen when the next is due puts that one off instead of being
        // replaced.
        m_tNextNotice = now + std::max(m_nNoticePeriod / 5, 10);
        return;
    }
    CString strNotice = m_nNoticeTextId != 0 ? LoadResText(m_nNoticeTextId) : CString();
    if (strNotice.IsEmpty())
        return;   // checked again next second
    // The next time moves on only if the notice really appeared.
    if (ShowNotice(strNotice))
        m_tNextNotice = now + m_nNoticePeriod;
}

// wParam 0 puts the holder's text into the pane, 1 ends the notice when its time is up.
LRESULT CMainStatusBar::OnStatusNotice(WPARAM wParam, LPARAM)
{
    if (wParam == 0)
    {
        int nIndex = CommandToIndex(0);
        if (GetPaneText(nIndex) != m_holder.m_strText)
            SetPaneText(nIndex, m_holder.m_strText);
        // The flag makes the next paint redraw pane 0 alone, and invalidating without erasing
        // leaves the other panes' pixels in place.
        m_holder.m_bRepaint = TRUE;
        Invalidate(FALSE);
    }
    else if (wParam == 1)
    {
        HideNotice();
        // Counts the period from the end of the notice, replacing the time CheckNotice set at its
        // start.
        m_tNextNotice = Now() + m_nNoticePeriod;
    }
    return 0;
}

LRESULT CMainStatusBar::OnSetText(WPARAM wParam, LPARAM lParam)
{
    LPCTSTR lpszText = reinterpret_cast<LPCTSTR>(lParam);
    if (IsNoticeShown())
    {
        // The frame's idle text and empty text carry no news, so they must not wipe out a notice.
        // Any other text interrupts it and is then shown by the base class.
        if (lpszText == NULL || *lpszText == 0 || GetIdleText() == lpszText)
            return -1;   // the notice stays
        InterruptNotice();
    }
    return CXTPStatusBar::OnSetText(wParam, lParam);
}

void CMainStatusBar::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kClockTimer)
    {
        CheckNotice();
        return;
    }
    CXTPStatusBar::OnTimer(nIDEvent);
}

void CMainStatusBar::OnSize(UINT nType, int cx, int cy)
{
    CXTPStatusBar::OnSize(nType, cx, cy);
    // The notice's position was measured for the old size, so a real change of size ends it.
    if (cx != m_sizeLast.cx || cy != m_sizeLast.cy)
        InterruptNotice();   // a resize, not a repeated layout of the same size
    m_sizeLast = CSize(cx, cy);
}

void CMainStatusBar::OnDestroy()
{
    // Timer and notice are dealt with while the bar and its child windows still exist, before the
    // base class takes over.
    if (m_nClockTimer != 0)
        KillTimer(m_nClockTimer);
    m_nClockTimer = 0;
    if (IsNoticeShown())
        HideNotice();
    CXTPStatusBar::OnDestroy();
}

void CMainStatusBar::OnPaint()
{
    if (!m_holder.m_bRepaint)
    {
        Default();
        return;
    }
    // only pane 0, buffered: the bar's background, then the pane's entry
    m_holder.m_bRepaint = FALSE;
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(m_hWnd, &ps);
    CRect rc;
    GetItemRect(CommandToIndex(0), &rc);
    if (!rc.IsRectEmpty())
    {
        HDC hMem = ::CreateCompatibleDC(hDC);
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hDC, rc.Width(), rc.Height());
        HGDIOBJ hOldBitmap = ::SelectObject(hMem, hBitmap);
        XTPPaintManager()->FillStatusBar(hMem, CRect(0, 0, rc.Width(), rc.Height()));
        // A new memory DC starts with the system font, so the bar's font has to be selected in.
        HGDIOBJ hOldFont = ::SelectObject(hMem, (HGDIOBJ)::SendMessage(m_hWnd, WM_GETFONT, 0, 0));
        ::SetBkMode(hMem, TRANSPARENT);
        ::SetTextColor(hMem, ::GetSysColor(COLOR_BTNTEXT));
        // During a notice the text starts 2 pixels right of the position stored by ShowNotice: if
        // the pane stood at 180 then and still does, the left edge is 180 - 180 + 2 = 2.
        CRect rcText(m_holder.m_bActive ? m_holder.m_nLeft - rc.left + 2 : 2, 0, rc.Width(), rc.Height());
        CString strText = GetPaneText(CommandToIndex(0));
        ::DrawText(hMem, strText, strText.GetLength(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        ::BitBlt(hDC, rc.left, rc.top, rc.Width(), rc.Height(), hMem, 0, 0, SRCCOPY);
        ::SelectObject(hMem, hOldFont);
        ::SelectObject(hMem, hOldBitmap);
        ::DeleteObject(hBitmap);
        ::DeleteDC(hMem);
    }
    ::EndPaint(m_hWnd, &ps);
}

/////////////////////////////////////////////////////////////////////////////
// Connection icon and clock

void CMainStatusBar::SetConnectionIcon(int nKind)
{
    // Before the icon window exists the kind is not recorded either.
    if (m_iconPane.GetSafeHwnd() == NULL)
        return;
    m_nConnectionKind = nKind;
    switch (nKind)
    {
    case 1: m_iconPane.SetStaticIcon(157); break;
    case 2: m_iconPane.SetStaticIcon(158); break;
    case 3:
        // The frames must be set before the start, because StartAnimation does nothing without
        // them. The static kinds stop a running animation through SetStaticIcon.
        m_iconPane.SetFrames(kConnectingIcons, 4);
        m_iconPane.StartAnimation(200);
        break;
    default:
        // Any other kind is stored as 0 and shows an empty icon.
        m_nConnectionKind = 0;
        m_iconPane.SetStaticIcon(0);
        break;
    }
}

void CMainStatusBar::SetClock(time_t tTime)
{
    // 0 asks for the computer's current time; other values are converted to local time as well.
    if (tTime == 0)
        tTime = ::time(NULL);
    struct tm local = {};
    // If the conversion fails, the clock keeps its last text.
    if (localtime_s(&local, &tTime) != 0)
        return;
    char szText[32];
    strftime(szText, sizeof(szText), " %H:%M:%S ", &local);
    SetPaneText(CommandToIndex(ID_INDICATOR_CLOCK), szText);
}

/////////////////////////////////////////////////////////////////////////////
// Order-bar pane

BOOL CMainStatusBar::CreateOrderBarPane(COrderBarDockManager* pManager)
{
    m_orderBarPane.m_pManager = pManager;
    m_orderBarPane.m_pBar = this;
    // Kind 1 counts order bars and kind 2 quick-query panes. The counts decide which buttons exist
    // or are enabled; without a manager both are 0.
    int nOrderBars = pManager != nullptr ? pManager->CountPanes(1) : 0;
    int nQuick = pManager != nullptr ? pManager->CountPanes(2) : 0;
    // The indicator goes in front of the mode icons, once: a later call finds it already there.
    if (CommandToIndex(ID_INDICATOR_ORDERBARS) < 0)
        AddIndicator(ID_INDICATOR_ORDERBARS, CommandToIndex(ID_INDICATOR_SYNC));
    // The widths come from sample captions, so they follow the text measure rather than fixed
    // pixels.
    const int w1 = MeasureText("國國 國國國國國國國國");
    const int w2 = MeasureText("國國 國國國國國國");
    m_orderBarPane.m_nQuickWidth = w2;
    int nIndex = CommandToIndex(ID_INDICATOR_ORDERBARS);
    SetPaneInfo(nIndex, ID_INDICATOR_ORDERBARS, SBPS_NOBORDERS, w1 + w2 + ::GetSystemMetrics(SM_CXHTHUMB));
    // The pane window survives DestroyOrderBarPane and is reused here; only the buttons are made
    // anew.
    if (m_orderBarPane.GetSafeHwnd() == NULL &&
        !m_orderBarPane.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1)),
                                 "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                                 ID_INDICATOR_ORDERBARS))
        return FALSE;
    const DWORD dwButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_CENTER | BS_VCENTER;
    CFont* pFont = GetFont();
    // With fewer than two order bars there is nothing to choose, and Layout gives the chooser's
    // space to the order-bar button.
    if (nOrderBars >= 2)
    {
        if (!m_orderBarPane.m_chooser.Create("", dwButton, CRect(0, 0, 0, 0), &m_orderBarPane, ID_ORDERBAR_CHOOSER))
            return FALSE;
        m_orderBarPane.m_chooser.SetFont(pFont);
        m_orderBarPane.m_chooser.SetWindowText("\xA1\xBF");   // the Big5 down-pointing triangle
    }
    if (!m_orderBarPane.m_orderBar.Create("", dwButton, CRect(0, 0, 0, 0), &m_orderBarPane, ID_ORDERBAR_TOGGLE))
        return FALSE;
    m_orderBarPane.m_orderBar.SetFont(pFont);
    m_orderBarPane.m_orderBar.EnableWindow(nOrderBars >= 1);
    m_orderBarPane.m_nCurrent = pManager != nullptr ? ID_ORDERBAR_FIRST : 0;
    if (!m_orderBarPane.m_quickQuery.Create("", dwButton, CRect(0, 0, 0, 0), &m_orderBarPane, ID_QUICKQUERY_TOGGLE))
        return FALSE;
    m_orderBarPane.m_quickQuery.SetFont(pFont);
    m_orderBarPane.m_quickQuery.EnableWindow(nQuick >= 1);
    // The formats are loaded once and must be present before the first SetToggleCaption below.
    if (m_strShowFormat.IsEmpty())
    {
        m_strShowFormat = LoadResText(37022);
        m_strHideFormat = LoadResText(37023);
    }
    COrderBarDockPane* pCurrent = pManager != nullptr ? pManager->FindPaneById(m_orderBarPane.m_nCurrent) : nullptr;
    SetToggleCaption(m_orderBarPane.m_orderBar, m_orderBarPane.m_nCurrent, pCurrent ? (LPCTSTR)pCurrent->GetTitle() : "",
                     TRUE);
    SetToggleCaption(m_orderBarPane.m_quickQuery, ID_QUICKQUERY_PANE, LoadResText(57880), TRUE);
    AddControl(&m_orderBarPane, ID_INDICATOR_ORDERBARS);
    CRect rc;
    m_orderBarPane.GetClientRect(&rc);
    // Places the new buttons explicitly, as an earlier Layout call returned without them.
    m_orderBarPane.Layout(rc.Width(), rc.Height());
    return TRUE;
}

void CMainStatusBar::DestroyOrderBarPane()
{
    // The pane window stays; only its buttons go. This has to run before CreateOrderBarPane is
    // called again, since that creates the buttons unconditionally.
    if (m_orderBarPane.GetSafeHwnd() == NULL)
        return;
    m_orderBarPane.m_chooser.DestroyWindow();
    m_orderBarPane.m_orderBar.DestroyWindow();
    m_orderBarPane.m_quickQuery.DestroyWindow();
}

// The caption names what a click will do: the hide format while the pane is on screen, the show
// format otherwise, also when the pane is missing.
void CMainStatusBar::SetToggleCaption(CXTButton& button, int nID, LPCTSTR lpszTitle, BOOL bRefresh)
{
    if (button.GetSafeHwnd() == NULL)
        return;
    COrderBarDockManager* pManager = m_orderBarPane.m_pManager;
    COrderBarDockPane* pPane = pManager != nullptr ? pManager->FindPaneById(nID) : nullptr;
    BOOL bOpen = pPane != nullptr && pPane->IsShown();
    CString strCaption;
    strCaption.Format(bOpen ? m_strHideFormat : m_strShowFormat, lpszTitle);
    CString strOld;
    button.GetWindowText(strOld);
    // Repeated refreshes set the text only on a change, which spares the button needless repaints.
    if (strOld != strCaption)
        button.SetWindowText(strCaption);
    if (!bRefresh && &button == &m_orderBarPane.m_orderBar && pManager != nullptr)
        pManager->SetActivePane(nID);   // tells the frame which order bar is current
}

// Meant to be called repeatedly: it brings the captions in line with panes opened or closed by
// other means, and it counts down the hold that TogglePane puts on auto-hide closing.
void CMainStatusBar::RefreshOrderBarLabels()
{
    COrderBarDockManager* pManager = m_orderBarPane.m_pManager;
    if (pManager == nullptr || m_orderBarPane.GetSafeHwnd() == NULL)
        return;
    // Runs once per pane found. From 3, the second call ends the hold if both panes exist (2, 1,
    // then 0, -1); with one pane it is the fourth call. Then the counter rests at 0 and the flag
    // is TRUE.
    auto countDown = [this]() {
        if (--m_orderBarPane.m_nCountdown < 0)
        {
            m_orderBarPane.m_nCountdown = 0;
            CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow = TRUE;
        }
    };
    if (COrderBarDockPane* pPane = pManager->FindPaneById(m_orderBarPane.m_nCurrent))
    {
        SetToggleCaption(m_orderBarPane.m_orderBar, m_orderBarPane.m_nCurrent, pPane->GetTitle(), TRUE);
        countDown();
    }
    if (pManager->FindPaneById(ID_QUICKQUERY_PANE) != nullptr)
    {
        SetToggleCaption(m_orderBarPane.m_quickQuery, ID_QUICKQUERY_PANE, LoadResText(57880), TRUE);
        countDown();
    }
}

// bHideOnly turns the toggle into a pure hide, which leaves a pane that is already closed alone. A
// floating pane is handled by its frame, not by the manager.
void CMainStatusBar::TogglePane(int nID, BOOL bHideOnly)
{
    COrderBarDockManager* pManager = m_orderBarPane.m_pManager;
    COrderBarDockPane* pPane = pManager != nullptr ? pManager->FindPaneById(nID) : nullptr;
    if (pPane == nullptr)
        return;
    if (pPane->IsFloating())
    {
        pPane->ShowFloating(bHideOnly, FALSE);
        return;
    }
    // A docked auto-hide pane that is not slid out counts as closed, so a click slides it out.
    BOOL bClosed = pPane->IsHidden() || pPane->IsClosed() || (pPane->IsAutoHide() && !pPane->IsSlidOut());
    if (bClosed)
    {
        if (bHideOnly)
            return;
        pManager->ShowPane(pPane, TRUE);
        // The flag is static, shared by all auto-hide panels. It is cleared so that the pane just
        // opened is not closed at once, and RefreshOrderBarLabels sets it again when the countdown
        // ends.
        CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow = FALSE;
        m_orderBarPane.m_nCountdown = 3;
    }
    else
    {
        pManager->HidePane(pPane);
    }
}

void CMainStatusBar::ToggleOrderBar()
{
    TogglePane(m_orderBarPane.m_nCurrent, FALSE);
}

void CMainStatusBar::ToggleQuickQuery()
{
    TogglePane(ID_QUICKQUERY_PANE, FALSE);
}

// Only ever opens: a pane already on screen is not toggled, as that would hide it.
void CMainStatusBar::ShowQuickQuery()
{
    COrderBarDockManager* pManager = m_orderBarPane.m_pManager;
    COrderBarDockPane* pPane = pManager != nullptr ? pManager->FindPaneById(ID_QUICKQUERY_PANE) : nullptr;
    if (pPane != nullptr && !pPane->IsShown())
        ToggleQuickQuery();
}

void CMainStatusBar::UpdateOrderBarCommand(CCmdUI* pCmdUI)
{
    COrderBarDockManager* pManager = m_orderBarPane.m_pManager;
    // Every command but the quick-query one refers to the current order bar.
    int nID = pCmdUI->m_nID == ID_QUICKQUERY_TOGGLE ? ID_QUICKQUERY_PANE : m_orderBarPane.m_nCurrent;
    COrderBarDockPane* pPane = (m_orderBarPane.GetSafeHwnd() != NULL && pManager != nullptr)
                                   ? pManager->FindPaneById(nID) : nullptr;
    pCmdUI->Enable(pPane != nullptr);
    pCmdUI->SetCheck(pPane != nullptr && pPane->IsShown());
}

void CMainStatusBar::ChooseOrderBar(UINT nID)
{
    COrderBarDockManager* pManager = m_orderBarPane.m_pManager;
    COrderBarDockPane* pPane = pManager != nullptr ? pManager->FindPaneById((int)nID) : nullptr;
    if (pPane == nullptr)
        return;
    if ((int)nID != m_orderBarPane.m_nCurrent)
    {
        // The old bar is hidden before m_nCurrent changes, as its id is lost afterwards.
        TogglePane(m_orderBarPane.m_nCurrent, TRUE);
        m_orderBarPane.m_nCurrent = (int)nID;
    }
    // FALSE also makes the manager activate this pane.
    SetToggleCaption(m_orderBarPane.m_orderBar, (int)nID, pPane->GetTitle(), FALSE);
    // Choosing the bar that is already current and open therefore hides it.
    ToggleOrderBar();
}

void CMainStatusBar::OnChooseOrderBar()
{
    COrderBarDockManager* pManager = m_orderBarPane.m_pManager;
    if (pManager == nullptr || !m_orderBarPane.HasChooser())
        return;
    CXTPPopupBar popup;
    popup.SetOwnerSite(this);
    for (int i = 0; i < pManager->GetPaneCount(); ++i)
    {
        COrderBarDockPane* pPane = static_cast<COrderBarDockPane*>(pManager->GetPaneAt(i));
        // The menu commands are the pane ids themselves, so the result can go straight to
        // ChooseOrderBar.
        if (pPane->GetKind() == 1)
            popup.GetControls()->Add(xtpControlButton, pPane->GetID(), pPane->GetTitle());
    }
    popup.SetStatusText(LoadResText(37007));
    CRect rc;
    m_orderBarPane.m_chooser.GetWindowRect(&rc);
    // The menu's lower right corner sits at the chooser's, so it opens upwards. The command is
    // returned rather than sent, and 0 means the menu was dismissed.
    UINT nCmd = CXTPCommandBars::TrackPopupMenu(&popup, TPM_RIGHTALIGN | TPM_BOTTOMALIGN | TPM_RETURNCMD,
                                                rc.right, rc.bottom, this);
    if (nCmd != 0)
        ChooseOrderBar(nCmd);
}

/////////////////////////////////////////////////////////////////////////////
// Tabs, updates and tooltips

BOOL CMainStatusBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNM = reinterpret_cast<NMHDR*>(lParam);
    if (pNM != NULL && pNM->code == TCN_SELCHANGE && pNM->idFrom == ID_INDICATOR_PAGETABS)
    {
        // The selection has already changed when this notification arrives, so -1 gives the new
        // tab's key.
        int nKey = m_tabs.GetKey(-1);
        CWnd* pOwner = GetOwner();
        if (pOwner == nullptr)
            pOwner = GetParent();
        if (nKey >= 0 && pOwner != nullptr)
            pOwner->SendMessage(WM_COMMAND, MAKEWPARAM(ID_SWITCH_TAB_FIRST + nKey, 0), 0);
        *pResult = 1;
        return TRUE;
    }
    if (pNM != NULL && pNM->code == TTN_NEEDTEXTA && FillToolTipText(pNM))
    {
        *pResult = 0;
        return TRUE;
    }
    return CXTPStatusBar::OnNotify(wParam, lParam, pResult);
}

void CMainStatusBar::OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler)
{
    // 5061, 5065 and 5066 are always enabled; 5068 while the order-bar pane has a manager
    CXTPStatusBar::OnUpdateCmdUI(pTarget, bDisableIfNoHndler);
    // Comes after the base update, so it overrides what that decided for these panes.
    for (UINT nID : {ID_INDICATOR_PAGETABS, ID_INDICATOR_CONNECTION, ID_INDICATOR_CLOCK})
    {
        CXTPStatusBarPane* pPane = FindPane(nID);
        if (pPane != nullptr && !pPane->IsEnabled())
            pPane->SetEnabled(TRUE);
    }
    if (CXTPStatusBarPane* pPane = FindPane(ID_INDICATOR_ORDERBARS))
        pPane->SetEnabled(m_orderBarPane.GetSafeHwnd() != NULL && m_orderBarPane.m_pManager != nullptr);
}

CString CMainStatusBar::GetPaneTooltip(UINT nID) const
{
    CXTPStatusBarPane* pPane = FindPane(nID);
    switch (nID)
    {
    case ID_INDICATOR_PAGETABS: return LoadResText(43771);
    // Each mode pane has two texts, one for enabled and one for disabled.
    case ID_INDICATOR_SYNC: return LoadResText(pPane && pPane->IsEnabled() ? 43772 : 43773);
    case ID_INDICATOR_FULLSCREEN: return LoadResText(pPane && pPane->IsEnabled() ? 43774 : 43775);
    case ID_INDICATOR_LOCK: return LoadResText(pPane && pPane->IsEnabled() ? 43776 : 43777);
    case ID_INDICATOR_CONNECTION:
        // Kinds 1 and 3 have their own texts; kind 2 and the unknown kind 0 share 43780.
        return LoadResText(m_nConnectionKind == 1 ? 43779 : m_nConnectionKind == 3 ? 43781 : 43780);
    case ID_INDICATOR_CLOCK:
    {
        time_t now = ::time(NULL);
        struct tm local = {};
        localtime_s(&local, &now);
        CString s;
        // tm_year counts from 1900 and tm_mon from 0, hence the additions.
        s.Format(LoadResText(43778), local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                 local.tm_min, local.tm_sec);
        return s;
    }
    default: return CString();
    }
}

BOOL CMainStatusBar::FillToolTipText(NMHDR* pNMHDR)
{
    if (pNMHDR == NULL)
        return FALSE;
    NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    UINT nID = (UINT)pNMHDR->idFrom;
    // With this flag idFrom is a window handle, not an id, and the id has to be fetched from the
    // window.
    if (pInfo->uFlags & TTF_IDISHWND)
        nID = (UINT)::GetDlgCtrlID((HWND)pNMHDR->idFrom);
    CString strText = GetPaneTooltip(nID);
    // FALSE makes OnNotify pass the request on to the base class.
    if (strText.IsEmpty())
        return FALSE;
    // Copied into the structure's own buffer, because strText is gone once this method returns.
    CopyToolTipText(strText, pInfo->szText, sizeof(pInfo->szText));
    pInfo->lpszText = pInfo->szText;
    return TRUE;
}

INT_PTR CMainStatusBar::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    return CXTPStatusBar::OnToolHitTest(point, pTI);
}
