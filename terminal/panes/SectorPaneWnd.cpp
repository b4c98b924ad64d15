/*
 * Gives the sector pane access to its settings, which live in the pane's record and not in the
 * window. Each accessor looks the settings object up again through GetSectorModeData and copes
 * with its absence: reads report FALSE or NULL, and a write does nothing. The remaining methods
 * pass on to the base pane or set the focus.
 */
#include "SectorPaneWnd.h"

#include "PaneRecord.h"
#include "SectorModeData.h"

IMPLEMENT_DYNCREATE(CSectorPaneWnd, CPaneWnd)

CSectorPaneWnd::CSectorPaneWnd()
{
}

CSectorPaneWnd::~CSectorPaneWnd()
{
}

CSectorModeData* CSectorPaneWnd::GetSectorModeData() const
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    // dynamic_cast yields NULL both for a null pointer and for an object of another class, so
    // callers need just one test.
    return pRecord != NULL ? dynamic_cast<CSectorModeData*>(pRecord->GetModeData(kMode)) : NULL;
}

BOOL CSectorPaneWnd::GetSectorSettings(CSectorSettings& s)
{
    CSectorModeData* pMode = GetSectorModeData();
    // On failure s is left untouched, so the caller must check the result before using it.
    if (pMode == NULL)
        return FALSE;
    s.nType = pMode->GetType();
    s.nLayout = pMode->GetLayout();
    s.nShowChart = pMode->GetShowChart();
    s.nShowTable = pMode->GetShowTable();
    for (int i = 0; i < CSectorModeData::kShowFieldCount; ++i)
        s.nShowField[i] = pMode->GetShowField(i);
    s.nShowUpDownSymbol = pMode->GetShowUpDownSymbol();
    s.nSortType = pMode->GetSortType();
    s.nCycleMode = pMode->GetCycleMode();
    s.nCycleSec = pMode->GetCycleSec();
    s.nShowHeader = pMode->GetShowHeader();
    return TRUE;
}

void CSectorPaneWnd::SetSectorCycleMode(int nMode)
{
    if (CSectorModeData* pMode = GetSectorModeData())
        pMode->SetCycleMode(nMode);
}

CFontEntry* CSectorPaneWnd::GetSectorFont(int nKind, BOOL bSmaller)
{
    CSectorModeData* pMode = GetSectorModeData();
    if (pMode == NULL)
        return NULL;
    return bSmaller ? pMode->GetSmallerFont(nKind) : pMode->GetFont(nKind);
}

void CSectorPaneWnd::SetPageSymbol(LPCTSTR pszSymbol, BOOL bOpen)
{
    CPaneWnd::SetPageSymbol(pszSymbol, bOpen);
}

void CSectorPaneWnd::FocusPane()
{
    if (GetSafeHwnd() != NULL)
        SetFocus();
}

void CSectorPaneWnd::SetRedrawPending(BOOL bPending)
{
    CPaneWnd::SetRedrawPending(bPending ? 1 : 0);
}
