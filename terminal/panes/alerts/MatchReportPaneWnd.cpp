#include "MatchReportPaneWnd.h"

#include "MarqueeItem.h"
#include "MatchReportModeData.h"
#include "PaneRecord.h"

IMPLEMENT_DYNCREATE(CMatchReportPaneWnd, CPaneWnd)

CMatchReportPaneWnd::CMatchReportPaneWnd()
{
}

CMatchReportPaneWnd::~CMatchReportPaneWnd()
{
}

CMatchReportModeData* CMatchReportPaneWnd::GetMatchReportModeData()
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? dynamic_cast<CMatchReportModeData*>(pRecord->GetModeData(kPaneMode)) : NULL;
}

BOOL CMatchReportPaneWnd::HasMatchReportModeData()
{
    return GetMatchReportModeData() != NULL;
}

CFontEntry* CMatchReportPaneWnd::GetMatchReportFont(int nKind)
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    return pMode != NULL ? pMode->GetFont(nKind) : NULL;
}

int CMatchReportPaneWnd::GetMatchReportSpeed()
{
    CMatchReportModeData* pMode = GetMatchReportModeData();
    return pMode != NULL ? pMode->GetSpeed() : 0;
}

void CMatchReportPaneWnd::ShowGeneralMenu(CWnd*, int x, int y)
{
    TrackResourceMenu(kMenuID, x, y, this);
}
