/*
 * Fills the tab strip and maps the settings' one-based type to a zero-based tab, so type 1 selects
 * tab 0, type 4 nothing.
 */
#include "SectorTypeTabCtrl.h"

#include "SectorModeData.h"
#include "Utility.h"

void CSectorTypeTabCtrl::InitTabs(const CSectorModeData* pSettings)
{
    for (int i = 0; i < 3; ++i)
        InsertTab(i, LoadResText(40311 + i), (DWORD_PTR)i);
    SelectFromType(pSettings);
}

void CSectorTypeTabCtrl::SelectFromType(const CSectorModeData* pSettings)
{
    if (pSettings == NULL)
        return;
    const int nTab = pSettings->GetType() - 1;
    if (nTab >= 0 && nTab < GetTabCount())
        SetCurSel(nTab, 0);
}
