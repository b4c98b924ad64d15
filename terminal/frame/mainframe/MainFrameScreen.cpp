// The frame's screen modes (normal, full screen with and without the full-screen toolbar), the
// bars of the report window, the colour schemes and colour lists, and the bottom news bar.
#include "MainFrame.h"

#include <vector>

#include <XTPControlPopup.h>
#include <XTPCommandBar.h>

#include "ColorSet.h"
#include "CommaList.h"
#include "DialogGuard.h"
#include "FieldColorDlg.h"
#include "OVToolBar.h"
#include "PageViewWnd.h"
#include "SymbolColorDlg.h"
#include "AppRegConfig.h"
#include "ChildFrame.h"
#include "SysParam.h"
#include "ovView.h"
#include "resource.h"

namespace {
// Moves the main frame between its normal look and the ones that hide its bars: full screen (modes
// 1 and 2), the report tab and print preview. Each of them stores the bar layout with
// SaveBarLayout before hiding bars and comes back through RestoreBarLayout, so a save made while
// bars are hidden would overwrite the normal layout. m_nScreenMode, m_bPreviewMode and the type of
// the active tab decide whether a save is due. The colour commands work on m_pColorSet and the
// stored parameters, and the last part runs the busy animation and finds a symbol entry box on the
// frame's monitor.
const int kSevenToolbars = 7;
const int kCommandWindowSlot = 6;
const int kFullScreenSlot = 7;
const int kReportBarSlot = 8;
// Taken off on entering full screen and put back on leaving; both branches of SetScreenMode must
// use the same set of styles.
const DWORD kFrameEdges = WS_CAPTION | WS_THICKFRAME;
const DWORD kFullScreenExStyle = 0x40;
const UINT kMatchColorFirst = 6270;
const UINT kMatchColorLast = 6271;
// Used per column, not per row: each symbol row without usable stored colours gets white, black,
// black.
const COLORREF kSymbolDefaults[3] = {0xFFFFFF, 0x000000, 0x000000};
const COLORREF kFieldDefault = (COLORREF)-1;
const long kColorListCall = 24;
const int kPaletteSize = 64;
const int kBusySize = 24;
const UINT kBusyWindowId = 5072;
const UINT kBusyGifId = 1000;
}

// Covers slots 0 to 6, command window included; the full-screen bar and the report bar (slots 7
// and 8) are left to the callers, which show the one they need. m_bStatusBarShown is not touched,
// so the way back still knows whether the status bar was wanted.
void CMainFrame::HideFrameBars(BOOL bStatusBar)
{
    CXTPCommandBars* pBars = GetCommandBars();
    if (pBars == NULL)
        return;
    if (pBars->GetMenuBar() != NULL)
        pBars->ShowCommandBar(pBars->GetMenuBar(), FALSE);
    for (int i = 0; i < kSevenToolbars; i++)
        if (m_pToolBars[i] != NULL && m_pToolBars[i]->GetSafeHwnd() != NULL)
            pBars->ShowCommandBar(m_pToolBars[i], FALSE);
    if (bStatusBar && m_wndStatusBar.GetSafeHwnd() != NULL)
        ShowControlBar(&m_wndStatusBar, FALSE, FALSE);
}

// An nID of -1 addresses all child frames, any other value just those with that frame ID. Children
// whose active view has no window yet are passed over.
void CMainFrame::SetChildEdge(int nID, BOOL bEdge)
{
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++)
    {
        CChildFrame* pChild = (CChildFrame*)m_arrChildren[i];
        if (nID != -1 && pChild->GetFrameID() != nID)
            continue;
        CView* pView = pChild->GetActiveView();
        if (pView == NULL || pView->GetSafeHwnd() == NULL)
            continue;
        // The edge belongs to the non-client area, so SWP_FRAMECHANGED is needed to have the frame
        // measured again; without it the old border would stay until the next resize.
        pView->ModifyStyleEx(bEdge ? 0 : WS_EX_CLIENTEDGE, bEdge ? WS_EX_CLIENTEDGE : 0, SWP_FRAMECHANGED);
        pView->Invalidate();
    }
}

// Clears the undo steps of the active page's splitter before the frame's layout changes. FALSE
// means that no page view with a live splitter is active.
BOOL CMainFrame::DiscardSavedPaneLayouts()
{
    CPageViewWnd* pView = dynamic_cast<CPageViewWnd*>(GetActiveContent());
    if (pView == NULL || pView->GetSplitWnd().GetSafeHwnd() == NULL)
        return FALSE;
    pView->GetSplitWnd().ClearUndo();
    return TRUE;
}

// Mode 0 is normal, 1 full screen with the full-screen toolbar, 2 without it. Other values and the
// current mode are ignored. The mode is recorded before the window check, so a frame without a
// window still remembers it.
void CMainFrame::SetScreenMode(int nMode)
{
    if (nMode < 0 || nMode > 2 || nMode == m_nScreenMode)
        return;
    const int nOld = m_nScreenMode;
    m_nScreenMode = nMode;
    if (m_hWnd == NULL)
        return;
    DiscardSavedPaneLayouts();
    CXTPCommandBars* pBars = GetCommandBars();
    CXTPToolBar* pCommandWnd = m_pToolBars[kCommandWindowSlot];
    if (pCommandWnd != NULL && pBars != NULL && pCommandWnd->GetSafeHwnd() != NULL)
        pBars->ShowCommandBar(pCommandWnd, FALSE);
    CXTPToolBar* pFullBar = m_pToolBars[kFullScreenSlot];
    if (nMode != 0)
    {
        SendMessage(WM_SETREDRAW, FALSE, 0);
        // Only on leaving normal mode: going from 1 to 2 the bars are already hidden, and saving
        // then would store that state as the layout to return to.
        if (nOld == 0)
            SaveBarLayout();
        WINDOWPLACEMENT wp = {sizeof(WINDOWPLACEMENT)};
        if (GetWindowPlacement(&wp))
        {
            m_savedPlacement = wp;
            m_bPlacementSaved = TRUE;
        }
        // A maximised window is restored first, so that the later SW_SHOWMAXIMIZED is a real
        // change of state and sizes the window for its borderless style. This must come after
        // GetWindowPlacement, or the saved placement would no longer say that the frame was
        // maximised.
        if (nOld == 0 && IsZoomed())
        {
            for (int i = 0; i < kSevenToolbars && pBars != NULL; i++)
                if (m_pToolBars[i] != NULL && m_pToolBars[i]->GetPosition() == xtpBarFloating)
                    pBars->ShowCommandBar(m_pToolBars[i], FALSE);
            ShowWindow(SW_RESTORE);
        }
        HideFrameBars(FALSE);
        ModifyStyle(kFrameEdges, 0, SWP_FRAMECHANGED);
        ModifyStyleEx(0, kFullScreenExStyle, 0);
        SetChildEdge(-1, FALSE);
        if (pFullBar != NULL && pBars != NULL)
            pBars->ShowCommandBar(pFullBar, nMode == 1);
        ShowWindow(SW_SHOWMAXIMIZED);
        if (m_wndStatusBar.GetSafeHwnd() != NULL)
            ShowControlBar(&m_wndStatusBar, FALSE, FALSE);
        SendMessage(WM_SETREDRAW, TRUE, 0);
    }
    else
    {
        if (pFullBar != NULL && pBars != NULL)
            pBars->ShowCommandBar(pFullBar, FALSE);
        // The menu bar is shown here because RestoreBarLayout, when no layout is stored, brings
        // back toolbar 0 and nothing else.
        if (pBars != NULL && pBars->GetMenuBar() != NULL)
            pBars->ShowCommandBar(pBars->GetMenuBar(), TRUE);
        RestoreBarLayout();
        ModifyStyle(0, kFrameEdges, SWP_FRAMECHANGED);
        ModifyStyleEx(kFullScreenExStyle, 0, 0);
        SetChildEdge(-1, TRUE);
        // Follows the return of caption and border, so the saved rectangle is applied to a window
        // with its normal frame.
        if (m_bPlacementSaved)
            SetWindowPlacement(&m_savedPlacement);
        if (m_bStatusBarShown && m_wndStatusBar.GetSafeHwnd() != NULL)
            ShowControlBar(&m_wndStatusBar, TRUE, FALSE);
    }
    // Nothing was painted while WM_SETREDRAW was off, so the frame, its border and all children
    // are invalidated together.
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    BringWindowToTop();
    SetFocus();
    RecalcLayout();
}

// Toggles mode 1: from 0 or 2 it goes to 1, from 1 back to 0. It is refused in print preview and,
// once the status bar exists, on a tab that is not a page, since those arrange the bars
// themselves.
void CMainFrame::OnFullScreen()
{
    CovView* pView = dynamic_cast<CovView*>(GetActivePageView());
    if (pView != NULL && pView->IsPrintPreview())
        return;
    if (m_wndStatusBar.GetSafeHwnd() != NULL && m_wndStatusBar.GetTabTypeOfKey(m_nActiveChildID) != TAB_PAGE)
        return;
    SetScreenMode(m_nScreenMode == 1 ? 0 : 1);
}

void CMainFrame::OnFullScreenNoBar()
{
    CovView* pView = dynamic_cast<CovView*>(GetActivePageView());
    if (pView != NULL && pView->IsPrintPreview())
        return;
    if (m_wndStatusBar.GetSafeHwnd() != NULL && m_wndStatusBar.GetTabTypeOfKey(m_nActiveChildID) != TAB_PAGE)
        return;
    SetScreenMode(m_nScreenMode == 2 ? 0 : 2);
}

// Answers the buttons of the full-screen toolbar, which SetScreenMode shows in mode 1 alone; in
// other modes the commands do nothing.
void CMainFrame::OnFullScreenBar(UINT nID)
{
    if (m_nScreenMode != 1)
        return;
    switch (nID)
    {
    case 6440: ShowWindow(SW_MINIMIZE); break;
    case 6441: SetScreenMode(0); break;
    case 6442:
        // Normal mode comes back before WM_CLOSE, so whatever runs on closing finds the normal
        // bars and placement, and a close that is refused leaves a normal frame.
        SetScreenMode(0);
        SendMessage(WM_CLOSE);
        break;
    default: break;
    }
}

// Swaps the normal bars for the report bar, or back, when the active tab changes. It acts only if
// exactly one of the two tabs is a report: page to report or report to page, but not report to
// report.
void CMainFrame::ApplyTabTypeLayout(int nNewID, BOOL bRecalc)
{
    if (m_wndStatusBar.GetSafeHwnd() == NULL)
        return;
    // The old type is read through m_nActiveChildID, so this must be called before that member
    // takes the new ID; afterwards both types would be equal and nothing would change.
    const int nOldType = m_wndStatusBar.GetTabTypeOfKey(m_nActiveChildID);
    const int nNewType = m_wndStatusBar.GetTabTypeOfKey(nNewID);
    if (nOldType == nNewType || (nOldType != TAB_REPORT && nNewType != TAB_REPORT))
        return;
    // Full screen is left first. Its restore brings the normal bars back, and the SaveBarLayout
    // below then stores them instead of the hidden set.
    if (m_nScreenMode != 0)
        SetScreenMode(0);
    DiscardSavedPaneLayouts();
    CXTPCommandBars* pBars = GetCommandBars();
    CXTPToolBar* pReportBar = m_pToolBars[kReportBarSlot];
    if (nNewType == TAB_REPORT)
    {
        SaveBarLayout();
        SendMessage(WM_SETREDRAW, FALSE, 0);
        HideFrameBars(FALSE);
        if (pReportBar != NULL && pBars != NULL)
            pBars->ShowCommandBar(pReportBar, TRUE);
    }
    else
    {
        SendMessage(WM_SETREDRAW, FALSE, 0);
        if (pReportBar != NULL && pBars != NULL)
            pBars->ShowCommandBar(pReportBar, FALSE);
        if (pBars != NULL && pBars->GetMenuBar() != NULL)
            pBars->ShowCommandBar(pBars->GetMenuBar(), TRUE);
        RestoreBarLayout();
    }
    SendMessage(WM_SETREDRAW, TRUE, 0);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
    if (bRecalc)
        RecalcLayout();
}

// A report tab takes its preset from m_nMatchColorSet: 0 gives preset 0, any other value preset 2.
// Other tabs take the "ColorSet" value.
void CMainFrame::SelectTabColours(int nID)
{
    if (m_wndStatusBar.GetSafeHwnd() != NULL && m_wndStatusBar.GetTabTypeOfKey(nID) == TAB_REPORT)
    {
        const int nPreset = m_nMatchColorSet != 0 ? 2 : 0;
        m_pColorSet->SelectPreset(nPreset);
        m_pColorSet->SetReportPreset(nPreset);
        m_pColorSet->SetReportFlag(TRUE);
        return;
    }
    CAppRegConfig store;
    // Read from the store each time, because a report tab may have selected another preset in the
    // meantime; preset 0 applies if the store does not open.
    const int nPreset = store.Open(m_nIndex) ? store.LoadInt("Setting", "ColorSet", 0) : 0;
    m_pColorSet->SelectPreset(nPreset);
    m_pColorSet->SetReportFlag(FALSE);
}

// FALSE enters preview, TRUE leaves it. m_bPreviewMode makes repeated calls harmless: a second
// entry would otherwise save the layout with the bars already hidden.
void CMainFrame::SetPreviewMode(BOOL bLeave)
{
    if (!bLeave)
    {
        if (m_bPreviewMode)
            return;
        m_bPreviewMode = TRUE;
        SaveBarLayout();
        HideFrameBars(TRUE);
        RecalcLayout();
        return;
    }
    if (!m_bPreviewMode)
        return;
    m_bPreviewMode = FALSE;
    CXTPCommandBars* pBars = GetCommandBars();
    if (pBars != NULL && pBars->GetMenuBar() != NULL)
        pBars->ShowCommandBar(pBars->GetMenuBar(), TRUE);
    RestoreBarLayout();
    if (m_bStatusBarShown && m_wndStatusBar.GetSafeHwnd() != NULL)
        ShowControlBar(&m_wndStatusBar, TRUE, FALSE);
    HICON hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    if (hIcon != NULL)
        SendMessage(WM_SETICON, ICON_BIG, (LPARAM)hIcon);
    RecalcLayout();
}

void CMainFrame::OnUpdateColorScheme(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck((int)pCmdUI->m_nID - ID_COLORSCHEME_FIRST == m_pColorSet->GetPresetIndex() ? 1 : 0);
}

// Command 6270 stores 0 and 6271 stores 1. The colours change at once only if a report tab is
// active; otherwise the choice waits in m_nMatchColorSet.
void CMainFrame::OnMatchColorSet(UINT nID)
{
    m_nMatchColorSet = nID == kMatchColorFirst ? 0 : 1;
    SelectTabColours(m_nActiveChildID);
    // Sent after the preset is selected, so the windows that react already find the new colours.
    // The last argument includes windows without a permanent CWnd object.
    SendMessageToDescendants(0x60B, 0, 0, TRUE, FALSE);
}

void CMainFrame::OnUpdateMatchColorSet(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck((pCmdUI->m_nID == kMatchColorFirst ? 0 : 1) == m_nMatchColorSet ? 1 : 0);
}

// Changes the flag in memory; SaveFrameSettings writes it to the store.
void CMainFrame::OnToggleNewsTicker()
{
    m_bShowBottomNewsBar = !m_bShowBottomNewsBar;
    ShowDialogBar(&m_wndBottomNewsBar, m_bShowBottomNewsBar);
    RecalcLayout();
}

void CMainFrame::OnUpdateNewsTicker(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bShowBottomNewsBar ? 1 : 0);
}

void CMainFrame::BuildColorRows(BOOL bSymbols, const CStringArray& arrTexts, LPCTSTR pszStored,
                                CArray<CColorRow, const CColorRow&>& rows)
{
    const int nRows = (int)arrTexts.GetSize();
    rows.SetSize(nRows);
    CUIntArray stored;
    // A list of other than three colours a row is not used.
    const BOOL bUsable = ParseIntList(stored, pszStored != NULL ? pszStored : "") && stored.GetSize() == nRows * 3;
    // The stored list runs row by row, three colours each: with two rows it needs six numbers, and
    // colour 2 of row 1 is stored[1 * 3 + 2], the sixth. Five numbers would give both rows their
    // defaults.
    for (int i = 0; i < nRows; i++)
    {
        rows[i].strText = arrTexts[i];
        for (int c = 0; c < 3; c++)
            rows[i].clr[c] = bUsable ? (COLORREF)stored[i * 3 + c] : (bSymbols ? kSymbolDefaults[c] : kFieldDefault);
    }
}

// Flattens the rows in the order BuildColorRows reads them. The colour set and the parameters get
// the list first, then it is saved, the colour set loads its list again, and the login service is
// called last. The result reports the saving alone.
BOOL CMainFrame::StoreColorRows(BOOL bSymbols, const CArray<CColorRow, const CColorRow&>& rows)
{
    CUIntArray colors;
    for (INT_PTR i = 0; i < rows.GetSize(); i++)
        for (int c = 0; c < 3; c++)
            colors.Add((UINT)rows[i].clr[c]);
    const CString strList = FormatIntList(colors);
    CSysParam& params = GetSysParam();
    if (bSymbols)
    {
        m_pColorSet->SetSymbolColors(colors);
        params.SetSymbolColor(strList);
    }
    else
    {
        m_pColorSet->SetFieldColors(colors);
        params.SetFieldColor(strList);
    }
    const BOOL bSaved = params.Save();
    if (bSymbols)
        m_pColorSet->LoadColorList2();
    else
        m_pColorSet->LoadColorList();
    CallLoginService(kColorListCall);
    return bSaved;
}

void CMainFrame::GetColorRowTexts(BOOL /*bSymbols*/, CStringArray& arrTexts)
{
    // The symbol types and the title fields come with the stock and title libraries' tables.
    arrTexts.RemoveAll();
}

// Lets the user edit a copy of the rows. They are written back only on OK, so FALSE, for an empty
// list or a cancelled dialog, leaves them unchanged.
BOOL CMainFrame::EditColorRows(BOOL bSymbols, CArray<CColorRow, const CColorRow&>& rows)
{
    const int nCount = (int)rows.GetSize();
    if (nCount == 0)
        return FALSE;
    std::vector<ColorItem> items(nCount);
    for (int i = 0; i < nCount; i++)
    {
        items[i].name = rows[i].strText;
        for (int c = 0; c < 3; c++)
            items[i].colors[c] = rows[i].clr[c];
        items[i].id = i;
    }
    CSymbolColorDlg symbolDlg(this);
    CFieldColorDlg fieldDlg(this);
    // Both branches are cast to the common base so that the expression yields a reference to one
    // of the two dialogs; neither is copied. Only the chosen one is shown.
    CColorItemsDlg& dlg = bSymbols ? static_cast<CColorItemsDlg&>(symbolDlg) : static_cast<CColorItemsDlg&>(fieldDlg);
    dlg.SetItems(nCount, items.data());
    // Each scheme's column offers the colour set's selectable colours of that list.
    for (int c = 0; c < 3; c++)
    {
        COLORREF palette[kPaletteSize];
        // Never asks for more colours than the array holds. If none come back, the dialog keeps
        // the palette it has for that column.
        const int nColors = m_pColorSet != NULL ? m_pColorSet->LoadSelectSymbolColors(kPaletteSize, palette, c) : 0;
        if (nColors > 0)
            dlg.SetPalette(c, nColors, palette, 0);
    }
    if (dlg.DoModal() != IDOK)
        return FALSE;
    dlg.GetItems(nCount, items.data());
    for (int i = 0; i < nCount; i++)
        for (int c = 0; c < 3; c++)
            rows[i].clr[c] = items[i].colors[c];
    return TRUE;
}

void CMainFrame::OnColorRows(UINT nID)
{
    // Lives until the end of the function, so it spans the modal dialog as well as the storing.
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    // 6419 edits the symbol colours; another ID routed here edits the field colours.
    const BOOL bSymbols = nID == 6419;
    CStringArray arrTexts;
    GetColorRowTexts(bSymbols, arrTexts);
    CArray<CColorRow, const CColorRow&> rows;
    const CSysParam& params = GetSysParam();
    BuildColorRows(bSymbols, arrTexts, bSymbols ? params.GetSymbolColor() : params.GetFieldColor(), rows);
    if (EditColorRows(bSymbols, rows))
        StoreColorRows(bSymbols, rows);
}


// ---------------------------------------------------------------------------------------------
// The busy animation

BOOL CMainFrame::EnsureBusyAnimation()
{
    // Creates the window on first need; later calls find it and return TRUE. It is a child of the
    // frame, so the frame's own window must exist first.
    if (m_busyAnimation.GetSafeHwnd() != NULL)
        return TRUE;
    if (GetSafeHwnd() == NULL)
        return FALSE;
    if (!m_busyAnimation.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, kBusySize, kBusySize), this, kBusyWindowId))
        return FALSE;
    m_busyAnimation.Load(AfxGetResourceHandle(), "ANIGIF", kBusyGifId);
    return TRUE;
}

BOOL CMainFrame::SupplyBusyAnimation(XTP_COMMANDBARS_CREATECONTROL* pCreate)
{
    // On FALSE pCreate is left as it came, without a control.
    if (pCreate == NULL || !EnsureBusyAnimation())
        return FALSE;
    CXTPControlCustom* pControl = new CXTPControlCustom;
    pControl->SetID(pCreate->nID);
    pControl->SetControl(m_busyAnimation.GetSafeHwnd());
    // Hands the new control to the command bars, which own it from here on; it must not be deleted
    // in this class.
    pCreate->pControl = pControl;
    return TRUE;
}

void CMainFrame::PlayBusyAnimation(BOOL bPlay)
{
    // Recorded even while the animation window does not exist yet.
    m_bBusy = bPlay ? TRUE : FALSE;
    if (m_busyAnimation.GetSafeHwnd() == NULL)
        return;
    if (bPlay)
        m_busyAnimation.Play();
    else
        m_busyAnimation.Stop();
}

// ---------------------------------------------------------------------------------------------
// The symbol entry box on the frame's monitor

CWnd* CMainFrame::FindSymbolEntryBox()
{
    // Tries the boxes already on screen in a fixed order: command window, report bar, then the
    // full-screen bar in mode 1 or the seven toolbars otherwise. If none fits, the command window
    // is floated at the frame. NULL is possible, as for a minimised frame.
    if (GetSafeHwnd() == NULL || IsIconic())
        return NULL;
    // DEFAULTTONULL gives NULL for a frame that lies outside all monitors, instead of the nearest
    // one.
    HMONITOR hMonitor = ::MonitorFromWindow(m_hWnd, MONITOR_DEFAULTTONULL);
    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    if (hMonitor == NULL || !::GetMonitorInfoA(hMonitor, &mi))
        return NULL;
    const CRect rcWork(mi.rcWork);
    auto isShown = [](CWnd* pWnd) { return pWnd != NULL && pWnd->GetSafeHwnd() != NULL && pWnd->IsWindowVisible(); };
    auto boxOf = [](CXTPToolBar* pBar) -> CWnd* {
        COVToolBar* pOVBar = dynamic_cast<COVToolBar*>(pBar);
        return pOVBar != NULL && pOVBar->GetSafeHwnd() != NULL ? pOVBar->GetSymbolEntryEdit() : NULL;
    };
    // Any overlap with the work area counts; the window need not lie wholly inside it.
    auto meetsWork = [&rcWork](CWnd* pWnd) {
        CRect rc, rcMeet;
        pWnd->GetWindowRect(&rc);
        return rcMeet.IntersectRect(&rc, &rcWork) != FALSE;
    };
    CXTPCommandBars* pBars = GetCommandBars();
    CXTPToolBar* pCommandWnd = m_pToolBars[kCommandWindowSlot];
    if (isShown(pCommandWnd))
    {
        CWnd* pBox = boxOf(pCommandWnd);
        if (pBox != NULL && meetsWork(pCommandWnd))
            return pBox;
        // The command window is open but outside this monitor or without a box. It is hidden here
        // and may be placed anew below.
        if (pBars != NULL)
            pBars->ShowCommandBar(pCommandWnd, FALSE);
        else
            pCommandWnd->ShowWindow(SW_HIDE);
    }
    else
    {
        CXTPToolBar* pReportBar = m_pToolBars[kReportBarSlot];
        CWnd* pBox = isShown(pReportBar) ? boxOf(pReportBar) : NULL;
        if (pBox != NULL && meetsWork(pReportBar))
            return pBox;
    }
    if (m_nScreenMode == 1)
    {
        CXTPToolBar* pFullBar = m_pToolBars[kFullScreenSlot];
        CWnd* pBox = isShown(pFullBar) ? boxOf(pFullBar) : NULL;
        if (isShown(pBox))
            return pBox;
    }
    else
    {
        for (int i = 0; i < kSevenToolbars; i++)
        {
            CWnd* pBox = isShown(m_pToolBars[i]) ? boxOf(m_pToolBars[i]) : NULL;
            if (isShown(pBox) && meetsWork(pBox))
                return pBox;
        }
    }
    // The command window floats at the frame's top right.
    if (pCommandWnd == NULL || pCommandWnd->GetSafeHwnd() == NULL)
        return NULL;
    auto placeFrom = [&](const CRect& rcFrame) {
        CRect rcCommand;
        pCommandWnd->GetWindowRect(&rcCommand);
        // Right edge less the bar's width and the border. With a frame ending at 1000, a bar from
        // 300 to 500 and a border of 4, x is 1000 + 300 - 500 - 4 = 796.
        const int x = rcFrame.right + rcCommand.left - rcCommand.right - ::GetSystemMetrics(SM_CXFRAME);
        const int y = rcFrame.top + ::GetSystemMetrics(SM_CYFRAME);
        pCommandWnd->SetWindowPos(NULL, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
    };
    pCommandWnd->SetPosition(xtpBarFloating);
    CRect rcFrame;
    GetWindowRect(&rcFrame);
    // Positioned while still hidden, so that it does not appear at its old place first.
    placeFrom(rcFrame);
    if (pBars != NULL)
        pBars->ShowCommandBar(pCommandWnd, TRUE);
    else
        pCommandWnd->ShowWindow(SW_SHOWNOACTIVATE);
    CWnd* pBox = boxOf(pCommandWnd);
    // The corner of the window rectangle may put the box outside the work area; the second attempt
    // measures from the client area, converted to screen coordinates because SetWindowPos on a
    // floating bar expects them.
    if (pBox != NULL && !meetsWork(pBox))
    {
        Invalidate();
        CRect rcClient;
        GetClientRect(&rcClient);
        ClientToScreen(&rcClient);
        placeFrom(rcClient);
    }
    return pBox;
}
