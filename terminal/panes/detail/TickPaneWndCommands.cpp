// CTickPaneWnd: the context menu 7510, the commands routed to the pane, keys, the wheel, the
// star codes of set 4 and taking an edited copy of the settings.
#include "TickPaneWnd.h"

#include "AppMessages.h"
#include "DialogGuard.h"
#include "FontEntry.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "PaneFrame.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "StarCodeMap.h"
#include "StockList.h"
#include "SymbolInputResolver.h"
#include "TickChartWnd.h"
#include "TickLayout.h"
#include "TickModeData.h"
#include "TickModeSheet.h"
#include "ToolMgr.h"
#include "Utility.h"
#include "XTPCommandBars.h"
#include "ovStock.h"

#include <algorithm>

namespace {

// Sub-window commands are the sub-window id plus 7515, so 7516 is id 1 and 7541 is id 26. The
// star-code indexes 0-25 are the id less one, and 26-28 are the codes that RunQuickCode handles
// apart. kMenuSubWindows is a position, so it must change when items are added above that submenu
// in menu 7510.
enum
{
    kMenuPane = 7510,
    kMenuSubWindows = 3,          // position of "切換資訊內容" in the popup
    kCmdFirstSubWindow = 7516,    // sub-window id 1
    kCmdLastSubWindow = 7541,     // sub-window id 26
    kCmdAddToList = 6118,
    kCmdRestoreSystem = 6121,
    kCmdFrameRestoreSystem = 6122,
    kCmdPointerTool = 6231,
    kCmdInspectTool = 6243,
    kTextAddToList = 40031,
    kTextNoBasicPage = 42068,
    kTextNoSubWindow = 42069,
    kQuickBasicPage = 26,
    kQuickPointer = 27,
    kQuickInspect = 28,
    kOpenRequestLink = 50,
    kWheelNotch = 120,
    kMsgShowSymbol = 0x601,
};

// Order counts: {1, 2} and {2, 1} differ, because ApplySettingsCopy uses the result to decide
// whether the tabs must be rebuilt.
BOOL SameIds(const CUIntArray& a, const CUIntArray& b)
{
    if (a.GetSize() != b.GetSize())
        return FALSE;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        if (a[i] != b[i])
            return FALSE;
    return TRUE;
}

// The symbol types whose symbols have a basic-analysis page.
BOOL OffersBasicPage(int nType, int nSubType)
{
    return nType == 1 || nType == 12 || (nType == 16 && (nSubType == 1 || nSubType == 2));
}

// A fixed sub-window of a layout: the trend chart in layouts 2-5, the quote summary in 4-5.
BOOL IsFixedSubWindow(int nId, int nLayout)
{
    return (nId == 1 && nLayout >= 2 && nLayout <= 5) || (nId == 2 && nLayout >= 4 && nLayout <= 5);
}

} // namespace

// Returns NULL unless the first slot shows a trend chart whose window exists. The runtime-class
// test is what makes the static_cast valid, so the two must stay together.
CTickChartWnd* CTickPaneWnd::GetSlot0Chart() const
{
    CTickChildWnd* pWnd = GetSubWnd(m_visible[0]);
    if (pWnd == NULL || pWnd->m_hWnd == NULL || !pWnd->IsKindOf(RUNTIME_CLASS(CTickChartWnd)))
        return NULL;
    return static_cast<CTickChartWnd*>(pWnd);
}

// ---------------------------------------------------------------------------------------------
// Context menu

HMENU CTickPaneWnd::BuildPaneMenu()
{
    // A returned popup belongs to the caller, which must destroy it; OnContextMenu does so by
    // attaching it to its own CMenu.
    if (GetTickModeData() == NULL)
        return NULL;
    CMenu loaded;
    if (!loaded.LoadMenu(kMenuPane))
        return NULL;
    HMENU hPopup = ::GetSubMenu(loaded.m_hMenu, 0);
    if (hPopup == NULL)
        return NULL;
    // The popup outlives the loaded menu.
    ::RemoveMenu(loaded.m_hMenu, 0, MF_BYPOSITION);
    // The submenu is found by position, so this must run before items are deleted from the popup
    // itself. Its entries are deleted by command id, which stays right while the positions shift.
    // What remains is one entry for each id in the tab list.
    if (HMENU hSubs = ::GetSubMenu(hPopup, kMenuSubWindows))
        for (int i = 0; i < kTickSubWndCount; ++i)
            if (std::find(m_tabIds.begin(), m_tabIds.end(), i + 1) == m_tabIds.end())
                ::DeleteMenu(hSubs, kCmdFirstSubWindow + i, MF_BYCOMMAND);
    // The restore command stays only on a page that has a nonzero m_nSystem; without a page record
    // it goes too.
    CPageRecord* pPage = GetPageRecord();
    if (pPage == NULL || pPage->m_nSystem == 0)
        ::DeleteMenu(hPopup, kCmdRestoreSystem, MF_BYCOMMAND);
    return hPopup;
}

void CTickPaneWnd::OnContextMenu(CWnd*, CPoint point)
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL)
        return;
    // Windows sends (-1, -1) when the menu is asked for from the keyboard. The client area's
    // top-left corner then serves as the position.
    if (point.x == -1 && point.y == -1)
    {
        point = CPoint(0, 0);
        ClientToScreen(&point);
    }
    CPaneMenuScope scope(this);
    const CRect rcText = GetTitleRect(pMode->GetActiveLayout(), TRUE);
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    CMenu menu;
    CPoint ptMenu = point;
    if (m_pKey != NULL && rcText.PtInRect(ptClient))
    {
        // The symbol's menu at the title text's bottom-left corner.
        IPaneHost* pHost = GetPaneHostOf(this);
        char szID[OVSTOCK_MAXID + 1] = {0};
        m_pKey->GetID(szID);
        CMenu* pSymbolMenu = pHost != NULL ? pHost->CreateSymbolMenu(m_pKey->GetSymbolType(), m_pKey->GetSubType(), szID) : NULL;
        if (pSymbolMenu == NULL)
            return;
        PublishSymbolContext(m_pKey, m_pList);
        // With this text empty, AddToWatchList falls back to the symbol of m_pKey, which is the
        // one this menu was made for.
        m_strMenuSymbol.Empty();
        pSymbolMenu->AppendMenu(MF_STRING, kCmdAddToList, LoadResText(kTextAddToList));
        // Detach moves the handle into the local menu first; otherwise deleting the CMenu wrapper
        // would destroy the menu about to be shown.
        menu.Attach(pSymbolMenu->Detach());
        delete pSymbolMenu;
        ptMenu = CPoint(rcText.left, rcText.bottom);
        ClientToScreen(&ptMenu);
    }
    else
    {
        HMENU hPopup = BuildPaneMenu();
        if (hPopup == NULL)
            return;
        menu.Attach(hPopup);
    }
    // The flag is raised just around the tracking, so the early returns above cannot leave it set.
    m_nMenuOpen = 1;
    CXTPCommandBars::TrackPopupMenu(&menu, TPM_RIGHTBUTTON, ptMenu.x, ptMenu.y, GetPaneHostWnd(this));
    m_nMenuOpen = 0;
    menu.DestroyMenu();
}

// ---------------------------------------------------------------------------------------------
// Symbol commands

BOOL CTickPaneWnd::StepPaneSymbol(BOOL bForward)
{
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL || m_pList == NULL)
        return FALSE;
    CString strActive;
    pMode->GetActiveSymbol(strActive);
    const CString strNext = StepSymbol(strActive, bForward);
    // An empty next symbol, the same symbol again or a refusal by SetSymbol all end here, so the
    // other views are synchronised only after a real change.
    if (strNext.IsEmpty() || strNext == strActive || !SetSymbol(strNext, TRUE))
        return FALSE;
    SyncSymbol("");
    return TRUE;
}

void CTickPaneWnd::OnStepSymbol(UINT nID)
{
    // 6205 steps forward; another id routed here steps back.
    StepPaneSymbol(nID == 6205);
}

void CTickPaneWnd::OpenSymbolInput()
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    ISymbolInputResolver* pInput = GetSymbolInputResolver();
    CString strID;
    if (pInput == NULL || !pInput->Resolve(this, "", strID) || strID.IsEmpty())
        return;
    SyncSymbol(strID);
    // The message carries a pointer to the local string, so it must be sent and not posted: strID
    // is gone once this method returns.
    SendMessage(kMsgShowSymbol, (WPARAM)(LPCTSTR)strID, 0);
}

void CTickPaneWnd::OnSymbolInput()
{
    OpenSymbolInput();
}

void CTickPaneWnd::OnUpdateSymbolInput(CCmdUI* pCmdUI)
{
    CTickModeData* pMode = GetTickModeData();
    // The command is greyed only when the settings exist and lock the symbol; a pane without
    // settings keeps it enabled.
    pCmdUI->Enable(pMode == NULL || !pMode->GetLockSymbol());
}

void CTickPaneWnd::AddToWatchList()
{
    if (m_pKey == NULL)
        return;
    // A symbol noted for the menu takes precedence over the one the pane is bound to.
    CString strSymbol = m_strMenuSymbol;
    if (strSymbol.IsEmpty())
    {
        char szID[OVSTOCK_MAXID + 1] = {0};
        m_pKey->GetID(szID);
        strSymbol = szID;
    }
    CString strList;
    CPaneRecord* pRecord = GetRecord();
    CModeData* pActive = pRecord != NULL ? pRecord->GetActiveModeData() : NULL;
    // Without a watch list in the active settings strList stays empty, and the symbol is still
    // handed on with that empty list id.
    if (CSymbolListRef* pRef = pActive != NULL ? pActive->GetWatchList() : NULL)
        pRef->GetListID(strList);
    AddSymbolToWatchList(strSymbol, strList);
}

void CTickPaneWnd::OnAddToList()
{
    AddToWatchList();
}

void CTickPaneWnd::OnUpdateAddToList(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CTickPaneWnd::OnRestoreSystem()
{
    // The pane's 6121 becomes the frame's 6122. It is posted, so this handler has returned before
    // the frame acts on it.
    if (CWnd* pMain = GetPaneHostWnd(this))
        pMain->PostMessage(WM_COMMAND, kCmdFrameRestoreSystem, 0);
}

// ---------------------------------------------------------------------------------------------
// Title, sub-windows and the single-window view

BOOL CTickPaneWnd::ToggleTitle()
{
    CTickModeData* pMode = GetTickModeData();
    // When the settings refuse the change, nothing is laid out and the page is not marked as
    // modified.
    if (pMode == NULL || !pMode->SetShowTitle(pMode->GetShowTitle() ? 0 : 1))
        return FALSE;
    {
        CClientDC dc(this);
        LayoutSubWindows(&dc, pMode->GetActiveLayout());
    }
    MarkPageModified(2);
    Invalidate(FALSE);
    return TRUE;
}

void CTickPaneWnd::OnToggleTitle()
{
    ToggleTitle();
}

void CTickPaneWnd::OnUpdateToggleTitle(CCmdUI* pCmdUI)
{
    CTickModeData* pMode = GetTickModeData();
    pCmdUI->SetCheck(pMode != NULL && pMode->GetShowTitle() ? 1 : 0);
}

void CTickPaneWnd::OnSubWindow(UINT nID)
{
    // 7515 is no sub-window; the range ends at the last one (7541, id 26).
    if (nID < (UINT)kCmdFirstSubWindow || nID > (UINT)kCmdLastSubWindow)
        return;
    // For example 7520 - 7515 selects sub-window 5.
    SelectSubWindow((int)nID - (kCmdFirstSubWindow - 1));
}

void CTickPaneWnd::OnUpdateSubWindow(CCmdUI* pCmdUI)
{
    CTickModeData* pMode = GetTickModeData();
    const int nId = (int)pCmdUI->m_nID - (kCmdFirstSubWindow - 1);
    // Without settings the layout counts as 1, which has no fixed sub-window. In layouts 2-5 the
    // fixed ones are shown checked and greyed, since they are on screen whatever tab is selected.
    const int nLayout = pMode != NULL ? pMode->GetActiveLayout() : 1;
    if (IsFixedSubWindow(nId, nLayout))
    {
        pCmdUI->SetCheck(1);
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(nId == m_tabCtrl.GetCurrentPage() ? 1 : 0);
}

BOOL CTickPaneWnd::StepTab(BOOL bForward)
{
    const int n = (int)m_tabIds.size();
    if (n <= 0)
        return FALSE;
    const int nCurrent = m_tabCtrl.GetCurrentPage();
    // A current page that is missing from the tab list counts as the first tab, so a forward step
    // then goes to the second.
    int c = 0;
    for (int i = 0; i < n; ++i)
        if (m_tabIds[i] == nCurrent)
            c = i;
    // Adding n keeps the sum from going negative. With 4 tabs, stepping back from index 0 gives (4
    // + 0 - 1) % 4 = 3, the last tab, and stepping forward from 3 gives 0.
    const int nTarget = (n + c + (bForward ? 1 : -1)) % n;
    // With a single tab the target is the tab itself, so there is nothing to select.
    if (nTarget == c)
        return FALSE;
    return SelectSubWindow(m_tabIds[nTarget]);
}

BOOL CTickPaneWnd::ToggleSingleView()
{
    CTickModeData* pMode = GetTickModeData();
    // A pane whose own layout is already 1 has no other view to toggle to. If a temporary layout
    // is set, the call goes on so that it can be taken back.
    if (pMode == NULL || (pMode->GetTemporaryLayout() == 0 && pMode->GetLayout() == 1))
        return FALSE;
    // Only the temporary layout is changed; the stored one is left alone for the way back. The tab
    // list is rebuilt before the layout is applied, and the sub-windows are placed last.
    pMode->SetTemporaryLayout(pMode->GetTemporaryLayout() == 0 ? 1 : 0);
    RebuildTabList();
    ApplyLayout(pMode->GetActiveLayout());
    {
        CClientDC dc(this);
        LayoutSubWindows(&dc, pMode->GetActiveLayout());
    }
    Invalidate(FALSE);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Keys and the wheel

void CTickPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // A drawing tool on the chart takes the key first.
    CToolPaneBase* pChart = dynamic_cast<CToolPaneBase*>(GetChartWnd());
    // A nonzero result means the tool used the key; neither the sub-windows nor the pane's own
    // shortcuts see it then.
    if (pChart != NULL && pChart->DispatchKey(WM_KEYDOWN, nChar, nRepCnt, nFlags) != 0)
        return;
    ForEachVisible([nChar](int, CTickChildWnd* pWnd) { pWnd->SendMessage(WM_KEYDOWN, nChar, 0); });
    // Ctrl+Up goes on to the default handling after the toggle, while Backspace and Space return
    // once they have stepped the tab. The sub-windows have received the key by then in each case.
    if (nChar == VK_UP && ::GetKeyState(VK_CONTROL) < 0)
        ToggleSingleView();
    else if (nChar == VK_BACK)
    {
        StepTab(FALSE);
        return;
    }
    else if (nChar == VK_SPACE)
    {
        StepTab(TRUE);
        return;
    }
    Default();
}

void CTickPaneWnd::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CToolPaneBase* pChart = dynamic_cast<CToolPaneBase*>(GetChartWnd());
    if (pChart != NULL && pChart->DispatchKey(WM_KEYUP, nChar, nRepCnt, nFlags) != 0)
        return;
    Default();
}

void CTickPaneWnd::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CToolPaneBase* pChart = dynamic_cast<CToolPaneBase*>(GetChartWnd());
    if (pChart != NULL && pChart->DispatchKey(WM_CHAR, nChar, nRepCnt, nFlags) == 0)
    {
        CToolMgr* pTools = GetToolMgr();
        if (pTools != NULL && pTools->GetCurrentToolType() != TOOL_POINTER)
            return;
    }
    Default();
}

LRESULT CTickPaneWnd::OnWheel(int nDelta)
{
    // Only whole notches scroll: 120 or -240 passes, 40 returns 0 as not handled. The size does
    // not count beyond that, so 240 sends one page step just as 120 does.
    if (nDelta == 0 || nDelta % kWheelNotch != 0)
        return 0;
    const WPARAM wCode = nDelta > 0 ? SB_PAGEUP : SB_PAGEDOWN;
    ForEachVisible([wCode](int, CTickChildWnd* pWnd) {
        // Sub-window 1, the trend chart, gets no scroll message from the wheel.
        if (pWnd->GetSubWndId() != 1)
            pWnd->SendMessage(WM_VSCROLL, wCode, 0);
    });
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Star codes

BOOL CTickPaneWnd::RunQuickCode(LPCTSTR pszCode)
{
    CWnd* pMain = GetPaneHostWnd(this);
    int nIndex = -1;
    // FALSE tells the caller that the code is not one of this pane's. Past the two checks here the
    // method returns TRUE even when it opens nothing, so the code counts as used.
    if (pMain == NULL || m_pQuickCodes == NULL || !m_pQuickCodes->Lookup(pszCode, nIndex))
        return FALSE;
    // The set's indexes run 0-28; anything else is no code of this pane.
    if (nIndex < 0 || nIndex > kQuickInspect)
        return FALSE;
    if (nIndex == kQuickPointer || nIndex == kQuickInspect)
    {
        pMain->SendMessage(WM_COMMAND, nIndex == kQuickPointer ? kCmdPointerTool : kCmdInspectTool, 0);
        return TRUE;
    }
    if (nIndex == kQuickBasicPage)
    {
        // Without a valid quote the symbol type cannot be relied on, so the code is taken without
        // a message.
        if (m_pKey == NULL || !m_pKey->IsQuoteValid())
            return TRUE;
        if (!OffersBasicPage(m_pKey->GetSymbolType(), m_pKey->GetSubType()))
        {
            ShowMessage(this, LoadResText(kTextNoBasicPage));
            return TRUE;
        }
        CString strQuery;
        IPaneHost* pHost = GetPaneHostOf(this);
        // The request is posted only when a context query was obtained, as the link consists of
        // the module address followed by that query.
        if (pHost != NULL && GetSymbolContext(strQuery) && !strQuery.IsEmpty())
            pHost->PostOpenRequest(kOpenRequestLink, "module://7?" + strQuery);
        return TRUE;
    }
    // Index 0 is sub-window 1 and index 25 is sub-window 26; the three higher indexes have
    // returned above.
    const int nId = nIndex + 1;
    if (std::find(m_tabIds.begin(), m_tabIds.end(), nId) != m_tabIds.end())
        SelectSubWindow(nId);
    else
    {
        CTickModeData* pMode = GetTickModeData();
        // A fixed sub-window has no tab to select but is already on screen, so the "not available"
        // text is kept for ids that are neither a tab nor fixed.
        if (pMode == NULL || !IsFixedSubWindow(nId, pMode->GetActiveLayout()))
            ShowMessage(this, LoadResText(kTextNoSubWindow));
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Settings

void CTickPaneWnd::OpenSettingsSheet()
{
    CTickModeData* pMode = GetTickModeData();
    CTickModeData copy;
    // The sheet works on the copy, and the live settings change only in ApplySettingsCopy after it
    // was confirmed. The lambda raises m_nMenuOpen when the sheet is about to run, and the flag
    // stays up until the copy has been applied.
    const BOOL bOK = EditPaneSettingsOnCopy(this, GetPageRecord(), pMode, copy, [this](CTickModeData& c) {
        m_nMenuOpen = 1;
        return RunModeSheetOnCopy<CTickModeSheet>(this, c);
    });
    if (bOK && ApplySettingsCopy(copy))
    {
        Invalidate(FALSE);
        if (CTickChartWnd* pChart = GetSlot0Chart())
        {
            pChart->Invalidate(FALSE);
            pChart->UpdateWindow();
        }
    }
    m_nMenuOpen = 0;
}

void CTickPaneWnd::OnSettings()
{
    OpenSettingsSheet();
}

void CTickPaneWnd::RestartSymbolRotation()
{
    CTickModeData* pMode = GetTickModeData();
    m_nRotateSymbols = pMode != NULL && pMode->GetSymbolRotate() ? 1 : 0;
    // The cycle time is in seconds and at least 1, so 0 gives 1000 ms and 5 gives 5000 ms. Setting
    // a timer with the same id replaces the running one, so no KillTimer is needed before a
    // restart.
    if (m_nRotateSymbols)
        SetTimer(kTimerSymbols, (UINT)std::max(1, pMode->GetSymbolCycleTime()) * 1000, NULL);
    else
        KillTimer(kTimerSymbols);
}

// Takes over the copy group by group, comparing each value with the live one and noting in flags
// what has to follow. Layout, sub-window notices and chart redraw wait until the end so that they
// see all new values together. The copy may be altered too, as its subchart is corrected when it
// does not fit. FALSE is returned only when the settings or the window are missing.
BOOL CTickPaneWnd::ApplySettingsCopy(CTickModeData& c)
{
    CTickModeData* pL = GetTickModeData();
    if (pL == NULL || m_hWnd == NULL)
        return FALSE;
    CTickModeData& l = *pL;
    BOOL bRelayout = FALSE, bSymbolChanged = FALSE, bFontsChanged = FALSE, bFacesChanged = FALSE,
         bChartChanged = FALSE;

    // This comes before the comparisons, so the page is marked even when the copy turns out equal.
    MarkPageModified(2);
    // The single-window view is left first, so that the steps below work with the pane's own
    // layout and not the temporary one.
    if (l.GetTemporaryLayout() != 0)
        ToggleSingleView();

    // Tab order.
    const BOOL bOrderChanged = !SameIds(c.GetSelectRotatePaneIDs(), l.GetActiveRotatePaneIDs());
    // The lists had to be compared before these setters, which make the two sides agree.
    l.SetRotatePaneIDs(c.GetRotatePaneIDs());
    l.SetSelectRotatePaneIDs(c.GetSelectRotatePaneIDs());
    if (bOrderChanged)
    {
        // The tabs must be built for the new layout, so it is set just for RebuildTabList and then
        // put back. Were it left in place, the layout comparison further down would find no
        // difference and skip ApplyLayout.
        const int nOldLayout = l.GetLayout();
        l.SetLayout(c.GetLayout());
        RebuildTabList();
        l.SetLayout(nOldLayout);
        // The new order may no longer offer the chosen sub-window. Correcting the copy here lets
        // both later subchart comparisons work with a usable id.
        const int nValid = ValidSubchart(c.GetSubchart(), c.GetLayout());
        if (nValid != c.GetSubchart())
            c.SetSubchart(nValid);
        ::ShowWindow(m_tabCtrl.GetSafeHwnd(), l.GetShowTab() && m_tabCtrl.GetTabCount() > 0 ? SW_SHOW : SW_HIDE);
        bRelayout = TRUE;
    }

    // Tab rotation.
    l.SetRotate(c.GetRotate());
    m_tabCtrl.SetRotateMark(l.GetRotate());
    if (l.GetRotate())
    {
        l.SetCycleTime(c.GetCycleTime());
        StartTabRotation();
    }
    else
        m_nRotateTabs = 0;

    // Symbol.
    CString strNew, strOld;
    c.GetActiveSymbol(strNew);
    l.GetActiveSymbol(strOld);
    // The flag is provisional: the settings have the new symbol, but the key is bound only near
    // the end, and a failure there clears the flag again.
    if (!strNew.IsEmpty() && strNew != strOld && l.SetActiveSymbol(strNew, FALSE, FALSE))
    {
        SyncSymbol("");
        bSymbolChanged = TRUE;
    }
    if (l.GetLockSymbol() != c.GetLockSymbol())
        l.SetLockSymbol(c.GetLockSymbol());

    // Watch list.
    const CSymbolListRef& refNew = c.GetWatchListID();
    const CSymbolListRef& refOld = l.GetWatchListID();
    if (refNew.m_nType != refOld.m_nType || refNew.m_strID != refOld.m_strID)
    {
        // The reference is changed and validated on a local copy before the settings take it. The
        // list is loaded only after that.
        CSymbolListRef ref = refOld;
        ref.Set(refNew.m_nType, refNew.m_strID);
        ref.Validate();
        l.SetWatchList(ref);
        LoadSymbolList();
        SyncSymbolList();
    }

    // Layout.
    if (l.GetLayout() != c.GetLayout())
    {
        // The subchart is stored before the layout is applied, so the block below finds no
        // difference and does not swap the window a second time.
        if (l.GetSubchart() != c.GetSubchart())
            l.SetSubchart(c.GetSubchart());
        l.SetLayout(c.GetLayout());
        RebuildTabList();
        ApplyLayout(l.GetActiveLayout());
        bRelayout = TRUE;
    }

    // The selectable slot's sub-window.
    if (l.GetSubchart() != c.GetSubchart())
    {
        const int nLayout = l.GetActiveLayout();
        const int nSlot = TickSelectableSlot(nLayout);
        // The old window must be looked up before m_visible changes. A negative slot means the
        // layout has no selectable slot; then only the setting is stored.
        CTickChildWnd* pOld = nSlot >= 0 ? GetSubWnd(m_visible[nSlot]) : NULL;
        l.SetSubchart(c.GetSubchart());
        if (pOld != NULL && pOld->m_hWnd != NULL)
        {
            pOld->ShowWindow(SW_HIDE);
            pOld->OnShow(FALSE);
            // m_visible holds indexes starting at 0 while the settings hold ids starting at 1, so
            // id 5 is stored as 4.
            m_visible[nSlot] = ValidSubchart(l.GetSubchart(), nLayout) - 1;
            RebuildTabList();
            CTickChildWnd* pNew = GetSubWnd(m_visible[nSlot]);
            if (pNew != NULL && pNew->CreateInPane(this, m_visible[nSlot]))
            {
                pNew->ShowWindow(SW_SHOW);
                pNew->OnShow(TRUE);
            }
        }
        bRelayout = TRUE;
    }

    // Tab strip and title.
    if (l.GetShowTab() != c.GetShowTab())
    {
        l.SetShowTab(c.GetShowTab());
        ::ShowWindow(m_tabCtrl.GetSafeHwnd(), l.GetShowTab() && m_tabCtrl.GetTabCount() > 0 ? SW_SHOW : SW_HIDE);
        bRelayout = TRUE;
    }
    if (l.GetShowTitle() != c.GetShowTitle())
    {
        l.SetShowTitle(c.GetShowTitle());
        bRelayout = TRUE;
    }

    // Fonts.
    if (l.GetFontSize() != c.GetFontSize())
    {
        l.SetFontSize(c.GetFontSize());
        bRelayout = bFontsChanged = TRUE;
    }
    if (l.GetTextFontFace() != c.GetTextFontFace())
    {
        l.SetTextFontFace(c.GetTextFontFace());
        // The font is fetched from the live settings, so the new face has to be stored first.
        if (CFontEntry* pFont = l.GetFont(0))
            m_tabCtrl.SetFont(pFont->GetSafeHandle());
        bRelayout = bFacesChanged = TRUE;
    }
    if (l.GetDigitFontFace() != c.GetDigitFontFace())
    {
        l.SetDigitFontFace(c.GetDigitFontFace());
        bRelayout = bFacesChanged = TRUE;
    }

    // Symbol rotation and the symbol's code in the title.
    if (l.GetSymbolRotate() != c.GetSymbolRotate())
    {
        // The cycle time is taken along here so that the next comparison finds it equal and does
        // not restart the timer again.
        l.SetSymbolRotate(c.GetSymbolRotate());
        l.SetSymbolCycleTime(c.GetSymbolCycleTime());
        RestartSymbolRotation();
    }
    if (l.GetSymbolCycleTime() != c.GetSymbolCycleTime())
    {
        l.SetSymbolCycleTime(c.GetSymbolCycleTime());
        RestartSymbolRotation();
    }
    if (l.GetShowSymbolID() != c.GetShowSymbolID())
    {
        l.SetShowSymbolID(c.GetShowSymbolID());
        Invalidate(FALSE);
    }

    // The trend chart's settings.
    if (l.GetChart() != c.GetChart())
        l.SetChart(c.GetChart()), bChartChanged = TRUE;
    if (l.GetYScale() != c.GetYScale())
        l.SetYScale(c.GetYScale()), bChartChanged = TRUE;
    if (l.GetPercent() != c.GetPercent())
    {
        l.SetPercent(c.GetPercent());
        // The percent value counts for the chart only at Y scale 4. The scale was taken over just
        // above, so this tests the new one.
        if (l.GetYScale() == 4)
            bChartChanged = TRUE;
    }
    if (l.GetYLabel() != c.GetYLabel())
        l.SetYLabel(c.GetYLabel()), bChartChanged = TRUE;
    if (l.GetLineColor() != c.GetLineColor())
        l.SetLineColor(c.GetLineColor()), bChartChanged = TRUE;
    if (l.GetLineWidth() != c.GetLineWidth())
    {
        l.SetLineWidth(c.GetLineWidth());
        bChartChanged = TRUE;
        // All created sub-windows are told, including those hidden at the moment, so a later tab
        // change does not bring up the old width.
        for (CTickChildWnd* pWnd : m_subWnd)
            if (pWnd != NULL && pWnd->m_hWnd != NULL)
                pWnd->OnLineWidthChanged();
    }
    if (l.GetShowBenchmark() != c.GetShowBenchmark())
        l.SetShowBenchmark(c.GetShowBenchmark()), bChartChanged = TRUE;
    if (l.GetVolume() != c.GetVolume())
        l.SetVolume(c.GetVolume()), bChartChanged = TRUE;
    if (l.GetVolumeScale() != c.GetVolumeScale())
        l.SetVolumeScale(c.GetVolumeScale()), bChartChanged = TRUE;
    if (l.GetShowInd() != c.GetShowInd())
        l.SetShowInd(c.GetShowInd()), bChartChanged = TRUE;

    if (bSymbolChanged)
    {
        // The key is bound once list and layout are settled. If that fails, the flag is dropped,
        // so the sub-windows get no symbol notice and a changed chart setting is still applied
        // below.
        if (BindStockKey(TRUE))
        {
            RebuildTabList();
            SyncBenchmarks(pL, m_pKey, TRUE);
            ChooseRealtimeIndicator();
            bRelayout = TRUE;
        }
        else
            bSymbolChanged = FALSE;
    }

    if (bRelayout)
    {
        {
            CClientDC dc(this);
            LayoutSubWindows(&dc, l.GetActiveLayout());
        }
        // A symbol change replaces the notice for a new font size. The trend chart is left out
        // when its own settings changed too, because ApplyDrawingSettings below deals with it.
        if (bSymbolChanged)
            ForEachVisible([](int, CTickChildWnd* pWnd) { pWnd->OnSymbolChanged(); });
        else if (bFontsChanged)
            ForEachVisible([&](int, CTickChildWnd* pWnd) {
                if (!(bChartChanged && pWnd->IsKindOf(RUNTIME_CLASS(CTickChartWnd))))
                    pWnd->OnLayoutChange();
            });
        if (bFacesChanged)
            ForEachVisible([&](int, CTickChildWnd* pWnd) {
                if (!((bChartChanged || bSymbolChanged) && pWnd->IsKindOf(RUNTIME_CLASS(CTickChartWnd))))
                    pWnd->OnLayoutChange();
            });
        Invalidate(FALSE);
    }

    CTickChartWnd* pChart = GetSlot0Chart();
    // After a symbol change the chart has already had OnSymbolChanged, so this is skipped.
    if (pChart != NULL && bChartChanged && !bSymbolChanged)
    {
        CToolMgr* pTools = GetToolMgr();
        // A drawing tool working on this very chart is ended before the new settings go in.
        if (pChart->TakesDrawingTool() && pTools != NULL && pTools->IsToolWnd(pChart))
        {
            pChart->EndTool();
            pChart->NotifyTool(1);
        }
        pChart->ApplyDrawingSettings();
        pChart->Invalidate(FALSE);
    }

    // The frame's watch-list link follows the pane's list.
    CPaneFrame* pFrame = dynamic_cast<CPaneFrame*>(GetParentWnd(this));
    if (pFrame != NULL && CPaneFrame::IsActiveFrame(pFrame))
        pFrame->PublishModeState();
    return TRUE;
}
