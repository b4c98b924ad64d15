/*
 * Carries out the chart pane's commands, each as an object made by number and run through Execute.
 * Commands that open a dialog, and those that add or remove a sub-chart, work on a copy of the
 * mode data and hand it to the pane at the end, so a cancelled dialog leaves the chart untouched.
 * The grid and high/low switches write to the live data directly. Selected panel 0 means the main
 * chart, and n from 1 up means the n-th shown entry, which is not the entry's index.
 */
#include "KChartAction.h"

#include "AppMessages.h"
#include "DialogGuard.h"
#include "IndicatorParamDlg.h"
#include "IndicatorSelectDlg.h"
#include "KChartModeData.h"
#include "KChartModeSheet.h"
#include "KChartPaneWnd.h"
#include "ModalHookOf.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "PickListDlg.h"
#include "PickListSource.h"
#include "TABaseWnd.h"
#include "ToolMgr.h"

#include <new>

namespace {

enum
{
    kSubChartCount = 5, // entries 0-4; entry 5 is the news marks
};

// The dialogs that edit one entry of a frequency.
enum EntryDialog
{
    kEntryIndicator,
    kEntryParams,
};

BOOL IsFixedStyle(int nType)
{
    return nType == KCHART_TYPE_OX || nType == KCHART_TYPE_DUAL;
}

// The entry (0-5) that is the n-th shown one of the frequency, counting from the first; 6 when
// fewer are shown.
int NthShownEntry(CKChartModeData& mode, int nFreq, int n)
{
    // With entries 0, 2 and 5 shown, n = 2 gives entry 2, n = 3 gives 5 and n = 4 gives 6. The
    // count rises only for shown entries, so n = 0 matches none and gives 6 as well.
    int nCount = 0;
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        if (mode.GetIndicatorSubChart(nFreq, i) && ++nCount == n)
            return i;
    return KCHART_ENTRY_COUNT;
}

// The pane's mode data while the guard holds the only dialog; NULL when there is no pane, another
// dialog is up or the pane has no mode data.
CKChartModeData* GuardedModeData(CDialogGuard& guard, CKChartPaneWnd* pPane)
{
    if (pPane == NULL || !guard.CheckSingle(pPane))
        return NULL;
    return GetKChartModeData(pPane);
}

// The same, NULL too when the current frequency draws a style without sub-charts to edit.
CKChartModeData* GuardedSubChartModeData(CDialogGuard& guard, CKChartPaneWnd* pPane)
{
    CKChartModeData* pMode = GuardedModeData(guard, pPane);
    if (pMode == NULL || IsFixedStyle(pMode->GetChartType(pMode->GetFreq())))
        return NULL;
    return pMode;
}

// The copy goes to the pane; the pane is repainted when something changed.
void ApplyCopy(CKChartPaneWnd* pPane, CKChartModeData* pMode, CKChartModeData& copy)
{
    if (pPane->ApplyModeData(pMode, &copy) && pPane->m_hWnd != NULL)
        pPane->Invalidate(TRUE);
}

// Runs a pick list over the copy: the source loads from it and, on OK, applies to it.
BOOL RunPickList(CKChartPaneWnd* pPane, CPickListSource& source, CKChartModeData& copy)
{
    source.Load(&copy);
    source.Fill();
    CPickListDlg dlg(pPane);
    dlg.SetSource(&source);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    source.Apply(&copy);
    return TRUE;
}

// Runs an entry dialog; a test answers it through the modal hook of its class.
template <class TDlg>
struct CEntryDialogRun : public CModalHookOf<TDlg>
{
    static INT_PTR Run(TDlg& dlg)
    {
        INT_PTR nResult = IDCANCEL;
        // When the hook answers, nResult holds its reply and no window is opened.
        if (CModalHookOf<TDlg>::RunModalHook(dlg, nResult))
            return nResult;
        return dlg.DoModal();
    }
};

// Works for any dialog class that is built from the pane and has SetEntry and ApplyEntry. The
// entry is handed over before the run and written back only after OK.
template <class TDlg>
BOOL RunEntryDialogOf(CKChartPaneWnd* pPane, CKChartModeData& copy, int nEntry)
{
    TDlg dlg(pPane);
    dlg.SetEntry(copy, nEntry);
    if (CEntryDialogRun<TDlg>::Run(dlg) != IDOK)
        return FALSE;
    dlg.ApplyEntry(copy);
    return TRUE;
}

// The indicator choice or parameter dialog on entry nEntry (0-4) of the copy's current
// frequency; on OK the entry holds the dialog's result.
BOOL RunEntryDialog(EntryDialog kind, CKChartPaneWnd* pPane, CKChartModeData& copy, int nEntry)
{
    if (nEntry < 0 || nEntry >= kSubChartCount)
        return FALSE;
    if (kind == kEntryParams)
        return RunEntryDialogOf<CIndicatorParamDlg>(pPane, copy, nEntry);
    return RunEntryDialogOf<CIndicatorSelectDlg>(pPane, copy, nEntry);
}

// Indicator or parameters of the selected sub-chart; the settings sheet's main-chart indicators
// page for the main chart.
void EditSelectedArea(EntryDialog kind, CKChartPaneWnd* pPane)
{
    CDialogGuard guard;
    CKChartModeData* pMode = GuardedSubChartModeData(guard, pPane);
    if (pMode == NULL)
        return;
    const int nFreq = pMode->GetFreq();
    CKChartModeData copy(*pMode);
    const int nSel = pMode->GetSelectedPanel();
    if (nSel >= 1)
    {
        const int nEntry = NthShownEntry(copy, nFreq, nSel);
        // Covers both the news marks, entry 5, and 6 for no such entry; neither has an indicator
        // to edit.
        if (nEntry >= kSubChartCount)
            return;
        if (RunEntryDialog(kind, pPane, copy, nEntry))
            ApplyCopy(pPane, pMode, copy);
        return;
    }
    CKChartModeSheet sheet(pPane, KCHART_SHEET_MAIN_INDICATORS, &copy);
    sheet.SetShowDefaultButtons(0);
    if (sheet.DoModal() != IDOK)
        return;
    // The sheet's result is fetched through GetData, so it has to be taken into the copy before
    // that goes to the pane.
    copy.CopyFrom(sheet.GetData());
    ApplyCopy(pPane, pMode, copy);
}

} // namespace

// The caller owns the object returned. NULL means an unknown number or, because of the nothrow
// form, that memory ran out.
CKChartAction* CreateKChartAction(int nAction)
{
    switch (nAction)
    {
    case 0:
        return new (std::nothrow) CFreqPickAction;
    case 1:
        return new (std::nothrow) CChartTypePickAction;
    case 2:
        return new (std::nothrow) CSubChartIndicatorAction;
    case 3:
        return new (std::nothrow) CSubChartParamAction;
    case 4:
        return new (std::nothrow) CAddSubChartAction;
    case 5:
        return new (std::nothrow) CRemoveSubChartAction;
    case 6:
        return new (std::nothrow) CToggleGridAction;
    case 7:
        return new (std::nothrow) CToggleHighLowAction;
    case 8:
        return new (std::nothrow) CToggleInspectorAction;
    default:
        break;
    }
    if (nAction < KCHART_ACTION_COUNT || nAction > KCHART_ACTION_LAST)
        return NULL;
    return new (std::nothrow) CToolCommandAction(nAction);
}

void CFreqPickAction::Execute(CKChartPaneWnd* pPane)
{
    CDialogGuard guard;
    CKChartModeData* pMode = GuardedModeData(guard, pPane);
    if (pMode == NULL)
        return;
    CKChartModeData copy(*pMode);
    CFreqListSource source;
    if (RunPickList(pPane, source, copy))
        ApplyCopy(pPane, pMode, copy);
}

void CChartTypePickAction::Execute(CKChartPaneWnd* pPane)
{
    CDialogGuard guard;
    CKChartModeData* pMode = GuardedModeData(guard, pPane);
    if (pMode == NULL)
        return;
    CKChartModeData copy(*pMode);
    CChartTypeListSource source;
    if (!RunPickList(pPane, source, copy))
        return;
    // Selects the main chart, so a sub-chart selected under the former type doesn't stay selected.
    copy.SetSelectedPanel(0);
    ApplyCopy(pPane, pMode, copy);
}

void CSubChartIndicatorAction::Execute(CKChartPaneWnd* pPane)
{
    if (pPane != NULL)
        EditSelectedArea(kEntryIndicator, pPane);
}

void CSubChartParamAction::Execute(CKChartPaneWnd* pPane)
{
    if (pPane != NULL)
        EditSelectedArea(kEntryParams, pPane);
}

// Inserts a sub-chart after the selected area. The shown entries are first packed together, then a
// gap is opened, the choice dialog fills it, and only OK sends the result to the pane.
void CAddSubChartAction::Execute(CKChartPaneWnd* pPane)
{
    CDialogGuard guard;
    CKChartModeData* pMode = GuardedSubChartModeData(guard, pPane);
    if (pMode == NULL)
        return;
    const int nFreq = pMode->GetFreq();
    int nShownSubs = 0;
    for (int i = 0; i < kSubChartCount; ++i)
        if (pMode->GetIndicatorSubChart(nFreq, i))
            ++nShownSubs;
    if (nShownSubs >= kSubChartCount)
    {
        ShowMessageId(pPane, IDS_KCHART_MAX_SUBCHARTS);
        return;
    }

    CKChartModeData copy(*pMode);
    // The shown sub-charts to the front in their order, default entries after them.
    CIndicatorSetting kept[kSubChartCount];
    int nKept = 0;
    for (int i = 0; i < kSubChartCount; ++i)
        if (copy.GetIndicatorSubChart(nFreq, i))
            kept[nKept++] = *copy.GetIndicator(nFreq, i);
    for (int i = 0; i < kSubChartCount; ++i)
        *copy.GetIndicator(nFreq, i) = i < nKept ? kept[i] : CIndicatorSetting();

    const BOOL bNews = copy.GetIndicatorSubChart(nFreq, KCHART_NEWS_ENTRY) != 0;
    const int nShownAreas = pPane->CountVisibleCharts() - (copy.ShowsMainChart(nFreq) ? 1 : 0);
    int n = copy.GetSelectedPanel();
    // The news marks come after the sub-charts, so with them selected the new one takes their
    // place instead of following them. With a main chart, two sub-charts and news, nShownAreas is
    // 3: selection 3 stays 3, which is entry 2, while selection 1 becomes 2, which is entry 1.
    if (!(bNews && n == nShownAreas))
        ++n;
    // A selection beyond the shown areas adds after the last sub-chart.
    if (n < 1 || n - 1 > nKept)
        n = nKept + 1;
    const int nEntry = n - 1;
    if (copy.GetIndicatorSubChart(nFreq, nEntry))
        for (int i = kSubChartCount - 2; i >= nEntry; --i)
            *copy.GetIndicator(nFreq, i + 1) = *copy.GetIndicator(nFreq, i);
    *copy.GetIndicator(nFreq, nEntry) = CIndicatorSetting();
    if (!RunEntryDialog(kEntryIndicator, pPane, copy, nEntry))
        return;
    // Must follow the dialog: ApplyEntry overwrites the whole entry, and the dialog relies on the
    // 0 to show its caption for a new sub-chart.
    copy.GetIndicator(nFreq, nEntry)->SetSubChart(1);
    copy.SetSelectedPanel(n);
    ApplyCopy(pPane, pMode, copy);
}

void CRemoveSubChartAction::Execute(CKChartPaneWnd* pPane)
{
    CKChartModeData* pMode = GetKChartModeData(pPane);
    if (pPane == NULL || pMode == NULL)
        return;
    const int nFreq = pMode->GetFreq();
    const int nAreas = pPane->CountVisibleCharts();
    const int nSel = pMode->GetSelectedPanel();
    const BOOL bMain = pMode->ShowsMainChart(nFreq);
    const BOOL bNews = pMode->GetIndicatorSubChart(nFreq, KCHART_NEWS_ENTRY) != 0;
    // The last chart area can't go, and the news marks alone don't count as one. With news and one
    // other area, removal is refused if that other area is selected, number 0 for a main chart or
    // 1 for a sub-chart, but the news marks themselves may be removed.
    if (nAreas <= 1 || IsFixedStyle(pMode->GetChartType(nFreq)) ||
        (bNews && nAreas == 2 && ((bMain && nSel == 0) || (!bMain && nSel == 1))))
    {
        ShowMessageId(pPane, IDS_KCHART_MIN_AREAS);
        return;
    }
    CKChartModeData copy(*pMode);
    if (nSel >= 1)
    {
        int nEntry = NthShownEntry(copy, nFreq, nSel);
        if (nEntry >= KCHART_ENTRY_COUNT)
            nEntry = KCHART_NEWS_ENTRY;
        // Only the display number is cleared; the entry keeps its indicator and values.
        copy.GetIndicator(nFreq, nEntry)->SetSubChart(0);
    }
    else
        copy.SetChartTypeAll(KCHART_TYPE_NONE);
    ApplyCopy(pPane, pMode, copy);
}

void CToggleGridAction::Execute(CKChartPaneWnd* pPane)
{
    CKChartModeData* pMode = GetKChartModeData(pPane);
    if (pPane == NULL || pMode == NULL)
        return;
    pMode->SetShowGrid(!pMode->GetShowGrid());
    if (CWnd* pChart = pPane->GetChartWnd())
        if (pChart->m_hWnd != NULL)
            pChart->Invalidate(TRUE);
}

void CToggleHighLowAction::Execute(CKChartPaneWnd* pPane)
{
    CKChartModeData* pMode = GetKChartModeData(pPane);
    if (pPane == NULL || pMode == NULL || pMode->GetChartType(pMode->GetFreq()) == KCHART_TYPE_OX)
        return;
    pMode->SetShowHighLowPrice(!pMode->GetShowHighLowPrice());
    CTABaseWnd* pChart = pPane->GetChart();
    if (pChart == NULL || pChart->m_hWnd == NULL)
        return;
    // The marks are brought up to date before the scale is worked out again; the repaint comes
    // last and shows both.
    pChart->UpdateHighLowMarks();
    int nChanged = 0;
    pChart->Rescale(TRUE, &nChanged);
    pChart->Invalidate(TRUE);
}

void CToggleInspectorAction::Execute(CKChartPaneWnd* pPane)
{
    CToolMgr* pTools = pPane != NULL ? pPane->GetToolMgr() : NULL;
    CWnd* pChart = pPane != NULL ? pPane->GetChartWnd() : NULL;
    if (pTools == NULL || pChart == NULL)
        return;
    const int nOld = pTools->GetCurrentToolType();
    pTools->ReleaseWnd(pChart);
    // Any tool other than the inspector switches to it; only the inspector itself goes back to the
    // pointer.
    const int nNew = nOld == TOOL_INSPECTOR ? TOOL_POINTER : TOOL_INSPECTOR;
    pTools->SetCurrentTool(nNew);
    if (CWnd* pHost = GetPaneHostWnd(pPane))
        pHost->SendMessage(WM_OVK_INSPECTSTATE, (WPARAM)nNew, 1);
}

void CToolCommandAction::Execute(CKChartPaneWnd* pPane)
{
    if (pPane == NULL || m_nAction < KCHART_ACTION_COUNT || m_nAction > KCHART_ACTION_LAST)
        return;
    // Posted rather than sent, so the host handles it after Execute has returned. The host sees an
    // ordinary command whose id is the action number plus the base.
    if (CWnd* pHost = GetPaneHostWnd(pPane))
        pHost->PostMessage(WM_COMMAND, (WPARAM)(m_nAction + KCHART_ACTION_TOOL_BASE), 0);
}
