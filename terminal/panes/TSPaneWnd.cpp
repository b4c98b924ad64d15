/*
 * Gives the TS pane's views access to its settings, column layout, menus and symbol changes. Most
 * answers come from the CTSModeData in the pane's record, fetched anew on each call, with a
 * neutral result when there is none. Column lookups go in two steps, from position to kind and
 * from kind to quote field.
 */
#include "TSPaneWnd.h"

#include "FontEntry.h"
#include "PaneRecord.h"
#include "TSModeData.h"
#include "MarqueeItem.h"

IMPLEMENT_DYNCREATE(CTSPaneWnd, CPaneWnd)

namespace {
// The smallest int lies outside all kinds and field numbers in the tables below, so it cannot be
// mistaken for one.
const int kNoValue = (int)0x80000000;
// Quote field of each column kind; kind 1 (the name) by the settings' name field.
const int kKindFields[12] = {1, 2, 47, 48, 78, 79, 51, 52, 49, 50, 150, 112};
const int kNameFields[5] = {2, 164, 155, 156, 157};
} // namespace

CTSPaneWnd::CTSPaneWnd() : m_pSymbolList(NULL), m_bMenuOpen(FALSE)
{
}

CTSPaneWnd::~CTSPaneWnd()
{
}

CTSModeData* CTSPaneWnd::GetTSModeData()
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? dynamic_cast<CTSModeData*>(pRecord->GetModeData(kPaneMode)) : NULL;
}

BOOL CTSPaneWnd::HasTSModeData()
{
    return GetTSModeData() != NULL;
}

CFontEntry* CTSPaneWnd::GetTSFont(int nKind)
{
    CTSModeData* pMode = GetTSModeData();
    return pMode != NULL ? pMode->GetFont(nKind) : NULL;
}

CFontEntry* CTSPaneWnd::NewTSFont(int nKind)
{
    CTSModeData* pMode = GetTSModeData();
    return pMode != NULL ? pMode->NewFont(nKind) : NULL;
}

BOOL CTSPaneWnd::GetShowUpDownSymbol()
{
    CTSModeData* pMode = GetTSModeData();
    return pMode != NULL && pMode->GetShowUpDownSymbol() != 0;
}

void CTSPaneWnd::SetTSActiveSymbol(const CString& strSymbol)
{
    if (CTSModeData* pMode = GetTSModeData())
        pMode->SetActiveSymbol(strSymbol, FALSE, FALSE);
}

int CTSPaneWnd::GetColumnKind(int nColumn)
{
    CTSModeData* pMode = GetTSModeData();
    // The position indexes the user's selected fields, so it is checked against their current
    // number.
    if (pMode == NULL || nColumn < 0 || nColumn >= pMode->GetSelectFields().GetSize())
        return kNoValue;
    const int nKind = (int)pMode->GetSelectFields()[nColumn];
    // This check protects the 12-entry table that GetColumnField indexes with the result.
    return nKind >= 0 && nKind < 12 ? nKind : kNoValue;
}

int CTSPaneWnd::GetColumnField(int nColumn)
{
    const int nKind = GetColumnKind(nColumn);
    if (nKind == kNoValue)
        return kNoValue;
    // The name column is the one kind whose field depends on a setting. Name field 2 gives quote
    // field 155, while a column of kind 3 goes straight to 48.
    if (nKind == 1) {
        CTSModeData* pMode = GetTSModeData();
        const int nName = pMode != NULL ? pMode->GetNameField() : 0;
        return nName >= 0 && nName < 5 ? kNameFields[nName] : kNoValue;
    }
    return kKindFields[nKind];
}

CStockList* CTSPaneWnd::GetSymbolList()
{
    return m_pSymbolList;
}

void CTSPaneWnd::TrackPaneMenu(int x, int y)
{
    // The flag is set only for the duration of the TrackResourceMenu call, so other code can tell
    // that a menu is open.
    m_bMenuOpen = TRUE;
    TrackResourceMenu(9001, x, y, this);
    m_bMenuOpen = FALSE;
}

void CTSPaneWnd::ShowSymbolMenu(int x, int y, int)
{
    TrackPaneMenu(x, y);
}

void CTSPaneWnd::ShowGeneralMenu(CWnd*, int x, int y)
{
    TrackPaneMenu(x, y);
}

void CTSPaneWnd::SendPageSymbol(LPCTSTR pszSymbol, BOOL bViaMainFrame)
{
    SetPageSymbol(pszSymbol, bViaMainFrame);
}

void CTSPaneWnd::SendSyncSymbol(LPCTSTR pszSymbol)
{
    SyncSymbol(pszSymbol);
}
