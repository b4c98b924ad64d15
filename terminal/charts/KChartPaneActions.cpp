// The K-line pane's quick actions: running an action number, the areas shown and taking edited
// settings.
#include "KChartAction.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"

#include <memory>
#include <new>

namespace {

BOOL SameEntries(CKChartModeData& a, CKChartModeData& b, int nFreq)
{
    if (!a.GetPanel(nFreq)->IsEqual(*b.GetPanel(nFreq)))
        return FALSE;
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        if (!a.GetIndicator(nFreq, i)->IsEqual(*b.GetIndicator(nFreq, i)) ||
            a.GetIndicatorSubChart(nFreq, i) != b.GetIndicatorSubChart(nFreq, i))
            return FALSE;
    return TRUE;
}

// Whether the edited settings would change what the pane shows.
BOOL SameSettings(CKChartModeData& a, CKChartModeData& b)
{
    if (a.GetFreq() != b.GetFreq() || a.GetShowTitle() != b.GetShowTitle() || a.GetShowGrid() != b.GetShowGrid() ||
        a.GetLineWidth() != b.GetLineWidth() || a.GetShowHighLowPrice() != b.GetShowHighLowPrice() ||
        a.GetSelectedPanel() != b.GetSelectedPanel() || a.GetShowSymbolID() != b.GetShowSymbolID() ||
        a.GetSymbolRotate() != b.GetSymbolRotate() || a.GetSymbolCycleTime() != b.GetSymbolCycleTime() ||
        a.GetLockSymbol() != b.GetLockSymbol() || a.GetStatusIdx() != b.GetStatusIdx() ||
        a.GetSymbolID() != b.GetSymbolID())
        return FALSE;
    for (int nFreq = 1; nFreq <= KCHART_FREQ_COUNT; ++nFreq)
        if (!SameEntries(a, b, nFreq))
            return FALSE;
    return TRUE;
}

} // namespace

int CKChartPaneWnd::RunAction(int nAction)
{
    std::unique_ptr<CKChartAction> pAction(CreateKChartAction(nAction));
    if (!pAction)
        return 0;
    // Kept only once it has run: an action started while this one waits in a dialog never frees it.
    pAction->Execute(this);
    delete m_pQuickAction;
    m_pQuickAction = pAction.release();
    return 1;
}

int CKChartPaneWnd::CountVisibleCharts()
{
    CKChartModeData* pMode = GetKChartModeData();
    if (pMode == NULL)
        return 0;
    const int nFreq = pMode->GetFreq();
    int n = pMode->GetChartType(nFreq) != KCHART_TYPE_NONE ? 1 : 0;
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        if (pMode->GetIndicatorSubChart(nFreq, i))
            ++n;
    return n;
}

BOOL CKChartPaneWnd::ApplyModeData(CKChartModeData* pCurrent, CKChartModeData* pEdited)
{
    if (pCurrent == NULL || pEdited == NULL || pCurrent == pEdited || SameSettings(*pCurrent, *pEdited))
        return FALSE;
    pCurrent->Copy(*pEdited);
    ApplyModeSettings(pCurrent);
    return TRUE;
}
