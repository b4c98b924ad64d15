// The K-line pane's commands and their update handlers, the indicator command table both ways,
// the settings sheet and the taking of edited settings.
#include "KChartPaneWnd.h"

#include "DialogGuard.h"
#include "KChartModeData.h"
#include "KChartModeSheet.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "PaneFrame.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "StockList.h"
#include "SymbolInputResolver.h"
#include "SymbolListRef.h"
#include "TABaseWnd.h"
#include "TAObj.h"
#include "Tool.h"
#include "ToolMgr.h"
#include "ovStock.h"

namespace {

// A frequency command is this base plus the frequency number, so 8602 stands for frequency 1 and
// 8614 for frequency 13.
const UINT kCmdFreqBase = 8601;
const UINT kCmdFirstFreq = 8602;
const UINT kCmdLastFreq = 8614;
const UINT kCmdFirstType = 8615;
const UINT kCmdLastType = 8620;
const UINT kCmdFirstDialog = 8860;
const UINT kCmdRestoreSystem = 6122;
const UINT kCmdPrevSymbol = 6204;

// Shared by all K-line panes. While it is not NULL, OnSettingsSheet calls it instead of opening
// the dialog.
CKChartPaneWnd::SheetHook g_pfnSheetHook = NULL;

// Both ends belong to the range.
BOOL InRange(UINT n, UINT a, UINT b)
{
    return n >= a && n <= b;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The indicator command table

void CKChartPaneWnd::IndicatorOfCommand(UINT nID, int& nGroup, int& nIndicator)
{
    // A command outside the ranges below leaves both at -1, which OnIndicatorCommand takes as a
    // sign to change nothing.
    nGroup = -1;
    nIndicator = -1;
    // The groups interleave in the first block, but the indicator is the command less 8650
    // throughout: 8659 gives group 0 with indicator 9, 8660 gives group 100 with indicator 10.
    // From 8701 on, the indicator starts at a base of its own, so 8705 gives 105 and 8803 gives
    // 1003. A range moved here must be moved in CommandOfIndicator too, or the menu checks the
    // wrong item.
    if (InRange(nID, 8651, 8659) || InRange(nID, 8662, 8671) || InRange(nID, 8677, 8680) || InRange(nID, 8686, 8690))
        nGroup = 0, nIndicator = (int)nID - 8650;
    else if (InRange(nID, 8660, 8661) || InRange(nID, 8672, 8676) || InRange(nID, 8684, 8685))
        nGroup = 100, nIndicator = (int)nID - 8650;
    else if (InRange(nID, 8681, 8683))
        nGroup = 200, nIndicator = (int)nID - 8650;
    else if (InRange(nID, 8701, 8707))
        nGroup = 100, nIndicator = 100 + (int)nID - 8700;
    else if (InRange(nID, 8751, 8763))
        nGroup = 200, nIndicator = 200 + (int)nID - 8750;
    else if (InRange(nID, 8801, 8820))
        nGroup = 1000, nIndicator = 1000 + (int)nID - 8800;
    else if (InRange(nID, 8851, 8856))
        nGroup = 2000, nIndicator = 2000 + (int)nID - 8850;
}

// The group is not needed for the way back, because the blocks of indicator numbers do not
// overlap: 12 gives 8662, 105 gives 8705, 1003 gives 8803. Numbers between the blocks give 0, and
// the context menu then checks no item.
UINT CKChartPaneWnd::CommandOfIndicator(int nIndicator)
{
    if (nIndicator >= 0 && nIndicator <= 40)
        return 8650 + nIndicator;
    if (nIndicator >= 100 && nIndicator <= 107)
        return 8700 + (nIndicator - 100);
    if (nIndicator >= 200 && nIndicator <= 214)
        return 8750 + (nIndicator - 200);
    if (nIndicator >= 1000 && nIndicator <= 1029)
        return 8800 + (nIndicator - 1000);
    if (nIndicator >= 2000 && nIndicator <= 2016)
        return 8850 + (nIndicator - 2000);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Tools

void CKChartPaneWnd::RestartTool()
{
    // Only a chart that the tool manager counts as a tool window is restarted; otherwise the
    // current tool is left undisturbed.
    CToolMgr* pTools = GetToolMgr();
    if (pTools == NULL || m_pChart == NULL || !::IsWindow(m_pChart->m_hWnd) || !pTools->IsToolWnd(m_pChart))
        return;
    m_pChart->EndTool();
    m_pChart->AttachTool();
    // Points located in the panels as they were are stale.
    if (CTool* pTool = pTools->GetCurrentTool())
        pTool->ResetCachedPoints();
}

// ---------------------------------------------------------------------------------------------
// Frequency

void CKChartPaneWnd::OnFreqCommand(UINT nID)
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode == NULL || !InRange(nID, kCmdFirstFreq, kCmdLastFreq))
        return;
    // The comparison uses the frequency of the data, as the check mark in OnUpdateFreq does, so
    // choosing the checked item neither rebuilds bars nor marks the page modified.
    if ((int)nID == GetDataFreq() + (int)kCmdFreqBase)
        return;
    // The settings must hold the new frequency before the bars are rebuilt and the chart is told.
    // Command 8605 stores 4.
    pMode->SetFreq((int)(nID - kCmdFreqBase));
    RebuildLatestBars();
    if (m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd))
        m_pChart->OnFreqChange();
    MarkPageModified(2);
}

// The item is checked by the same sum that OnFreqCommand tests. Without a page record its state is
// left untouched.
void CKChartPaneWnd::OnUpdateFreq(CCmdUI* pCmdUI)
{
    if (GetPageRecord() == NULL)
        return;
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck((int)pCmdUI->m_nID == GetDataFreq() + (int)kCmdFreqBase ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// Main chart type

void CKChartPaneWnd::OnChartTypeCommand(UINT nID)
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode == NULL)
        return;
    // The layout is restored and the loaded flag cleared before the type is looked at, so both
    // also happen when the chosen type is already shown.
    pMode->RestoreLayout(pMode->GetFreq());
    pMode->SetLoadedFlag(0);
    if (!InRange(nID, kCmdFirstType, kCmdLastType))
        return;
    const int nType = (int)(nID - kCmdFirstType);
    m_nChartType = nType;
    // A live chart that already has this type is kept. Without a live chart the code goes on and
    // makes one, even for an unchanged type.
    if (m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd) && pMode->GetChartType(pMode->GetFreq()) == nType)
        return;
    MarkPageModified(2);
    CToolMgr* pTools = GetToolMgr();
    if (pTools == NULL)
        return;
    // The tool is ended while the old child still exists, since CreateChartWnd may put another
    // window in its place.
    if (m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd) && pTools->IsToolWnd(m_pChart))
    {
        m_pChart->EndTool();
        m_pChart->NotifyTool(1);
    }
    if (!CreateChartWnd(nType))
        return;
    // Stored only after the child has been made, so a failed creation leaves the type in the
    // settings as it was.
    pMode->SetChartTypeAll(nType);
    // ApplySettings brings up a new child in the same order: layout, InitChart, layout again. Keep
    // the two places alike.
    LayoutControls();
    m_pChart->InitChart();
    LayoutControls();
    m_pChart->NotifyTool(1);
    // The inspector may have been chosen before this child existed, so the mode is handed to it
    // here.
    if (pTools->GetCurrentToolType() == TOOL_INSPECTOR)
        m_pChart->OnInspectorMode(TRUE);
    Invalidate(FALSE);
    m_pChart->Invalidate(FALSE);
    m_pChart->UpdateWindow();
}

void CKChartPaneWnd::OnUpdateChartType(CCmdUI* pCmdUI)
{
    CKChartModeData* pMode = GetKChartModeData();
    if (GetPageRecord() == NULL || pMode == NULL)
        return;
    const int nFreq = pMode->GetFreq();
    BOOL bEnable = pMode->GetShowPan(1) != 0;
    // The last type, 8620 or type 5, also needs at least one sub-chart. The loop stops before the
    // news entry, so news marks alone do not enable it.
    if (pCmdUI->m_nID == kCmdLastType)
    {
        BOOL bSubChart = FALSE;
        for (int i = 0; i < KCHART_NEWS_ENTRY; ++i)
            if (pMode->GetIndicatorSubChart(nFreq, i))
                bSubChart = TRUE;
        bEnable = bEnable && bSubChart;
    }
    pCmdUI->Enable(bEnable);
    pCmdUI->SetCheck((int)pCmdUI->m_nID == pMode->GetChartType(nFreq) + (int)kCmdFirstType ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// Overlays of the main chart

namespace {

// The flag of an overlay command in a panel setting: -1 outside 8621-8630.
int OverlayFlag(CChartPanelSetting* pPanel, UINT nID)
{
    // The six commands map to moving averages 0-5, so 8623 reads number 2.
    if (InRange(nID, 8621, 8626))
        return pPanel->GetShowMA((int)nID - 8621);
    switch (nID)
    {
    case 8627:
        return pPanel->GetAlligator();
    case 8628:
        return pPanel->GetShowMAChannel();
    case 8629:
        return pPanel->GetShowBBand();
    case 8630:
        return pPanel->GetShowSAR();
    default:
        // -1 keeps "not an overlay" apart from 0, which means an overlay that is switched off.
        return -1;
    }
}

} // namespace

void CKChartPaneWnd::OnOverlayCommand(UINT nID)
{
    CKChartModeData* pMode = GetKChartModeData();
    // The switches are read from and written to the panel setting of the current frequency.
    CChartPanelSetting* pPanel = pMode != NULL ? pMode->GetPanel(pMode->GetFreq()) : NULL;
    if (pPanel == NULL || OverlayFlag(pPanel, nID) < 0)
        return;
    // Any nonzero flag turns to 0 and zero turns to 1. OverlayFlag has already turned away other
    // commands, so the last branch below is reached by 8630 alone.
    const int nNew = OverlayFlag(pPanel, nID) ? 0 : 1;
    if (InRange(nID, 8621, 8626))
        pPanel->SetShowMA((int)nID - 8621, nNew);
    else if (nID == 8627)
        pPanel->SetAlligator(nNew);
    else if (nID == 8628)
        pPanel->SetShowMAChannel(nNew);
    else if (nID == 8629)
        pPanel->SetShowBBand(nNew);
    else
        pPanel->SetShowSAR(nNew);
    if (m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd))
        m_pChart->OnIndicatorChange();
    MarkPageModified(2);
}

void CKChartPaneWnd::OnUpdateOverlay(CCmdUI* pCmdUI)
{
    CKChartModeData* pMode = GetKChartModeData();
    if (GetPageRecord() == NULL || pMode == NULL)
        return;
    const int nType = pMode->GetChartType(pMode->GetFreq());
    CChartPanelSetting* pPanel = pMode->GetPanel(pMode->GetFreq());
    // Chart types 3 and 4 take no overlays; TrackContextMenu greys the whole overlay submenu for
    // the same two types.
    if (nType == 3 || nType == 4 || pPanel == NULL)
    {
        pCmdUI->Enable(FALSE);
        pCmdUI->SetCheck(0);
        return;
    }
    pCmdUI->Enable(TRUE);
    // The test is for more than 0, so that the -1 of an unknown command shows as unchecked.
    pCmdUI->SetCheck(OverlayFlag(pPanel, pCmdUI->m_nID) > 0 ? 1 : 0);
}

// ---------------------------------------------------------------------------------------------
// The indicator of a sub-chart

void CKChartPaneWnd::OnIndicatorCommand(UINT nID)
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode == NULL)
        return;
    const int nFreq = pMode->GetFreq();
    // m_nMenuEntry is the sub-chart entry that TrackContextMenu stored for the point of the click,
    // so the command changes the sub-chart the menu was opened on.
    CIndicatorSetting* pEntry = pMode->GetIndicator(nFreq, m_nMenuEntry);
    int nGroup = -1, nIndicator = -1;
    IndicatorOfCommand(nID, nGroup, nIndicator);
    // A command outside the table leaves the entry as it is.
    if (pEntry == NULL || (nGroup == -1 && nIndicator == -1))
        return;
    // Slot 0 holds the group and slot 1 the indicator. The context menu reads slot 1 back to find
    // the item to check.
    pEntry->SetID(0, nGroup);
    pEntry->SetID(1, nIndicator);
    // The parameters belonged to the former indicator, so they are reset once the new IDs are in
    // place and before the chart reads them.
    pMode->ResetIndicatorParams(nFreq, m_nMenuEntry);
    if (m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd))
        m_pChart->OnIndicatorChange();
    // Comes after OnIndicatorChange, so that the tool is attached to the panels in their new
    // state.
    RestartTool();
    MarkPageModified(2);
}

// ---------------------------------------------------------------------------------------------
// Indicator and sub-chart dialogs

void CKChartPaneWnd::OnDialogCommand(UINT nID)
{
    // Commands 8860-8863 run quick actions 2-5, so the menu and the star codes share one path
    // through RunAction.
    if (InRange(nID, kCmdFirstDialog, kCmdFirstDialog + 3))
        RunAction(2 + (int)(nID - kCmdFirstDialog));
}

void CKChartPaneWnd::OnUpdateDialogCommand(CCmdUI* pCmdUI)
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode == NULL)
        return;
    const int nFreq = pMode->GetFreq();
    const int nType = pMode->GetChartType(nFreq);
    BOOL bEnable = nType != 3 && nType != 4;
    const int nLabel = pMode->GetSelectedPanel();
    // With the news marks shown, the last area is theirs.
    BOOL bNewsOK = TRUE;
    // The label of the last area depends on the type: with CountPanels at 4 it is 3, but 4 for
    // type 5. A selected label equal to it makes bNewsOK false.
    if (pMode->GetIndicatorSubChart(nFreq, KCHART_NEWS_ENTRY))
        bNewsOK = nLabel != CountPanels() - (nType == 5 ? 0 : 1);
    switch (pCmdUI->m_nID)
    {
    // With a selected label of 0 the page switch 2 decides, with any other label switch 3 does.
    case 8860:
        bEnable = bEnable && pMode->GetShowPan(nLabel != 0 ? 3 : 2) != 0 && bNewsOK;
        break;
    case 8861:
        bEnable = bEnable && bNewsOK;
        break;
    // The other dialog commands depend on the chart type alone.
    default:
        break;
    }
    pCmdUI->Enable(bEnable);
}

// ---------------------------------------------------------------------------------------------
// Symbols

void CKChartPaneWnd::OnChooseSymbol()
{
    // The guard stays in scope until the handler returns, so it also covers the resolver's input
    // and the messages sent afterwards.
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    ISymbolInputResolver* pResolver = GetSymbolInputResolver();
    CString strSymbol;
    // A refused input and an empty result both end here, before any other window hears of a
    // symbol.
    if (pResolver == NULL || !pResolver->Resolve(this, "", strSymbol) || strSymbol.IsEmpty())
        return;
    SyncSymbol(strSymbol);
    // The message carries a pointer into the local string, so it has to be sent and not posted: a
    // posted message would be read after the string is gone.
    SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM)(LPCTSTR)strSymbol, 0);
}

void CKChartPaneWnd::OnUpdateChooseSymbol(CCmdUI* pCmdUI)
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode != NULL)
        pCmdUI->Enable(pMode->GetLockSymbol() == 0);
}

void CKChartPaneWnd::OnStepSymbol(UINT nID)
{
    CKChartModeData* pMode = GetKChartModeData();
    // A locked symbol is not stepped, whichever way the command came in; OnUpdateChooseSymbol
    // disables the choice for the same lock.
    if (pMode == NULL || pMode->GetLockSymbol())
        return;
    CString strActive;
    pMode->GetActiveSymbol(strActive);
    // 6204 steps back and any other command steps forward.
    CString strNext = StepListSymbol(m_pList, strActive, nID != kCmdPrevSymbol);
    strNext.Trim();
    // When the step yields nothing, for instance because the active symbol is not in the list, the
    // first row is taken if the list has one.
    if (strNext.IsEmpty() && m_pList != NULL && m_pList->GetCount() > 0)
        m_pList->GetSymbolIDString(0, strNext);
    if (strNext.IsEmpty() || strNext == strActive)
        return;
    // If the settings refuse the symbol, the tool, the key and the chart all stay as they are.
    if (!pMode->SetActiveSymbol(strNext, TRUE, TRUE))
        return;
    CToolMgr* pTools = GetToolMgr();
    // The tool is ended while the chart and m_pKey still belong to the old symbol.
    if (m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd) && pTools != NULL && pTools->IsToolWnd(m_pChart))
    {
        m_pChart->EndTool();
        m_pChart->NotifyTool(1);
    }
    // The key is bound to the new symbol before OnSymbolChange, so the chart does not reload from
    // the old key.
    BindStockKey();
    CPaneRecord* pRecord = GetPaneInfo(this);
    if (pRecord == NULL)
        return;
    pRecord->SetToolDataCommand(strNext);
    if (m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd))
        m_pChart->OnSymbolChange();
    SyncSymbol("");
    MarkPageModified(1);
}

void CKChartPaneWnd::OnAddToWatchList()
{
    if (m_pKey == NULL)
        return;
    // One more than the longest ID, for the closing zero.
    char szID[OVSTOCK_MAXID + 1] = {0};
    m_pKey->GetID(szID);
    // The pane's own symbol, also when the menu was opened on the compare symbol; the dialog
    // offers the pane's watch list first.
    CString strList;
    CKChartModeData* pMode = GetKChartModeData();
    if (CSymbolListRef* pRef = pMode != NULL ? pMode->GetWatchList() : NULL)
        pRef->GetListID(strList);
    AddSymbolToWatchList(szID, strList);
}

// ---------------------------------------------------------------------------------------------
// Title, fonts, zoom, system default

void CKChartPaneWnd::OnToggleTitle()
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode == NULL)
        return;
    pMode->SetShowTitle(pMode->GetShowTitle() ? 0 : 1);
    if (m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd))
        m_pChart->OnTitleChange();
}

void CKChartPaneWnd::OnFontCommand(UINT nID)
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode == NULL)
        return;
    BOOL bChanged = FALSE;
    if (nID == 6105)
        bChanged = pMode->IncreaseFontSize();
    else if (nID == 6106)
        bChanged = pMode->DecreaseFontSize();
    else
        bChanged = pMode->ResetFontSize();
    // A step that changes nothing, such as one at a size limit, spares the chart the font change.
    if (bChanged && m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd))
        m_pChart->OnFontChange();
    MarkPageModified(2);
}

void CKChartPaneWnd::OnZoomButton(UINT nID)
{
    if (m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd))
        m_pChart->OnZoomCommand(nID);
    // The click may leave the focus on the button; taking it back lets the pane's key handlers
    // receive the next keys.
    SetFocus();
    MarkPageModified(1);
}

void CKChartPaneWnd::OnRestoreSystemDefault()
{
    // Posted, so the host acts on it only after this handler has returned.
    if (CWnd* pHost = GetPaneHostWnd(this))
        pHost->PostMessage(WM_COMMAND, kCmdRestoreSystem, 0);
}

// ---------------------------------------------------------------------------------------------
// The settings sheet

void CKChartPaneWnd::SetSheetHook(SheetHook pfnHook)
{
    // Passing NULL brings the dialog back.
    g_pfnSheetHook = pfnHook;
}

void CKChartPaneWnd::OnSettingsSheet(UINT nID)
{
    // 6115 opens the sheet with argument 1, any other command with 2. The member is set before the
    // checks below, so it changes even when no sheet opens.
    m_nSheetFromSettings = nID == 6115 ? 1 : 0;
    CKChartModeData* pMode = GetKChartModeData();
    CPageRecord* pPage = GetPageRecord();
    if (pMode == NULL || pPage == NULL || pPage->m_nLocked)
        return;
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    pMode->RestoreLayout(pMode->GetFreq());
    // Editing is done on a copy, so cancelling leaves the live settings unchanged. The font
    // settings are copied by a call of their own.
    CKChartModeData copy;
    copy.CopyFontSettings(*pMode);
    copy.Copy(*pMode);
    const int nArgument = nID == 6115 ? 1 : 2;
    INT_PTR nResult = IDCANCEL;
    // A hook edits the copy in place and returns a dialog result, whereas the sheet's data has to
    // be fetched back after IDOK.
    if (g_pfnSheetHook != NULL)
        nResult = g_pfnSheetHook(this, &copy, nArgument);
    else
    {
        CKChartModeSheet sheet(this, nArgument, &copy);
        nResult = sheet.DoModal();
        if (nResult == IDOK)
            copy.CopyFrom(sheet.GetData());
    }
    if (nResult == IDOK && ApplySettings(pMode, &copy) == 1)
        Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Taking edited settings

int CKChartPaneWnd::ApplySettings(CKChartModeData* pLive, CKChartModeData* pCopy)
{
    if (pLive == NULL || pCopy == NULL)
        return 0;
    MarkPageModified(2);
    int nResult = 0;
    // Taken once, before any step below can replace the child.
    const BOOL bLive = m_pChart != NULL && ::IsWindow(m_pChart->m_hWnd);

    // The symbol.
    CString strNew, strOld;
    pCopy->GetActiveSymbol(strNew);
    pLive->GetActiveSymbol(strOld);
    // An empty symbol in the copy means no change while a key is bound. Without a key the copy's
    // symbol is tried in any case.
    if (m_pKey == NULL || (!strNew.IsEmpty() && strNew != strOld))
    {
        if (pLive->SetActiveSymbol(strNew, FALSE, TRUE))
        {
            // The frequency goes in with the symbol, so BindStockKey already finds both in the
            // live settings.
            pLive->SetFreq(pCopy->GetFreq());
            BindStockKey();
            CPaneRecord* pRecord = GetPaneInfo(this);
            if (pRecord == NULL)
                return 0;
            pRecord->SetToolDataCommand(strNew);
            SyncSymbol("");
            nResult = 1;
        }
    }

    // The frequency.
    if (CTAObj::GetDataFreq(m_pKey, pLive) != CTAObj::GetDataFreq(m_pKey, pCopy))
    {
        pLive->SetFreq(pCopy->GetFreq());
        RebuildLatestBars();
    }

    // The watch list.
    CSymbolListRef* pNewList = pCopy->GetWatchList();
    CSymbolListRef* pOldList = pLive->GetWatchList();
    if (pNewList != NULL && pOldList != NULL && *pNewList != *pOldList)
    {
        // The list goes into the live settings first, as LoadSymbolList and SyncSymbolList work on
        // the pane and are not handed the new list.
        pLive->SetWatchList(*pNewList);
        pLive->RefreshWatchListName();
        LoadSymbolList();
        SyncSymbolList();
    }

    // Switches.
    if (pLive->GetLineWidth() != pCopy->GetLineWidth())
        pLive->SetLineWidth(pCopy->GetLineWidth()), nResult = 1;
    // A result of 1 asks the caller to repaint the pane. The symbol ID switch below needs only the
    // child repainted and so leaves the result alone.
    if (pLive->GetShowHighLowPrice() != pCopy->GetShowHighLowPrice())
        pLive->SetShowHighLowPrice(pCopy->GetShowHighLowPrice()), nResult = 1;
    if (pLive->GetSelectedPanel() != pCopy->GetSelectedPanel())
        pLive->SetSelectedPanel(pCopy->GetSelectedPanel()), nResult = 1;
    if (pLive->GetShowSymbolID() != pCopy->GetShowSymbolID())
    {
        pLive->SetShowSymbolID(pCopy->GetShowSymbolID());
        if (bLive)
            m_pChart->Invalidate(FALSE);
    }
    // A new cycle time alone also restarts the rotation. The pane's own flag is set before
    // StartSymbolRotation runs.
    if (pLive->GetSymbolRotate() != pCopy->GetSymbolRotate() ||
        pLive->GetSymbolCycleTime() != pCopy->GetSymbolCycleTime())
    {
        pLive->SetSymbolRotate(pCopy->GetSymbolRotate());
        pLive->SetSymbolCycleTime(pCopy->GetSymbolCycleTime());
        m_nRotateSymbols = pLive->GetSymbolRotate() ? 1 : 0;
        StartSymbolRotation();
    }

    // The main chart type: the same child takes the copy, another is made for it.
    const int nNewType = pCopy->GetChartType(pCopy->GetFreq());
    const int nOldType = pLive->GetChartType(pLive->GetFreq());
    // The child must also be of the type's class (the live settings may already hold the copy).
    if (bLive && nNewType == nOldType && GetChartClass(nNewType) == m_pChart->GetRuntimeClass())
        m_pChart->ApplySettings(pCopy, nResult);
    else
    {
        // True only when the change goes into or out of type 3: from 2 to 3 restores the layout,
        // from 1 to 2 does not. It is done on the copy because the copy overwrites the live
        // settings below.
        if (bLive && (nNewType == 3) != (nOldType == 3))
            pCopy->RestoreLayout(pCopy->GetFreq());
        // The handle is remembered before CreateChartWnd, to tell afterwards whether the pane has
        // a different window.
        const HWND hOld = bLive ? m_pChart->m_hWnd : NULL;
        // A failed creation turns the result to 0, even if a step above had set it to 1, and the
        // rest of the copy is not taken.
        if (!CreateChartWnd(nNewType))
            nResult = 0;
        else
        {
            // The caller may pass the same object twice; it is then not copied onto itself.
            if (pLive != pCopy)
                pLive->Copy(*pCopy);
            m_nChartType = nNewType;
            LayoutControls();
            m_pChart->InitChart();
            LayoutControls();
            if (m_pChart->m_hWnd != hOld)
                m_pChart->NotifyTool(1);
        }
    }

    // The frame passes the watch list on to the symbol lists and the control bars.
    if (CPaneFrame* pFrame = dynamic_cast<CPaneFrame*>(GetParent()))
        pFrame->RefreshListLink();
    return nResult;
}
