// Cells of the market-pane showcases' pages: an indicator-bar pane with its lights, all shown,
// and a market breadth pane on a view (day and live charts), both with their titles.
#pragma once

#include "AdvModeData.h"
#include "BarModeData.h"
#include "PageRecord.h"
#include "PaneRecord.h"

#include <vector>

inline void AddBarCell(CPageRecord& page, const CRect& rc, const std::vector<UINT>& lights)
{
    CPaneRecord* pPane = new CPaneRecord;
    pPane->m_rect = rc;
    pPane->m_nMode = 2;
    if (CBarModeData* pMode = dynamic_cast<CBarModeData*>(pPane->GetModeData(2))) {
        CUIntArray ids;
        for (UINT n : lights)
            ids.Add(n);
        pMode->SetBarIDs(ids);
        pMode->SetSelect(ids);
        pMode->SetShowTitle(1);
    }
    page.AddPane(-1, pPane);
}

inline void AddAdvCell(CPageRecord& page, const CRect& rc, int nView)
{
    CPaneRecord* pPane = new CPaneRecord;
    pPane->m_rect = rc;
    pPane->m_nMode = 3;
    if (CAdvModeData* pMode = dynamic_cast<CAdvModeData*>(pPane->GetModeData(3))) {
        pMode->SetAdvID(nView);
        pMode->SetType(2);
        pMode->SetShowTitle(1);
    }
    page.AddPane(-1, pPane);
}
