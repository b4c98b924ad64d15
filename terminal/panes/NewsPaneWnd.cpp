/*
 * Gives access to the news pane's mode data, which GetNewsModeData finds through the pane record
 * and casts to CNewsModeData. The result is NULL without a record or with data of another type;
 * the font getter then returns NULL and the speed getter 0.
 */
#include "NewsPaneWnd.h"

#include "MarqueeItem.h"
#include "NewsModeData.h"
#include "PaneRecord.h"

IMPLEMENT_DYNCREATE(CNewsPaneWnd, CPaneWnd)

CNewsPaneWnd::CNewsPaneWnd() : m_pCurrentNews(NULL)
{
}

CNewsPaneWnd::~CNewsPaneWnd()
{
}

CNewsModeData* CNewsPaneWnd::GetNewsModeData()
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? dynamic_cast<CNewsModeData*>(pRecord->GetModeData(kPaneMode)) : NULL;
}

BOOL CNewsPaneWnd::HasNewsModeData()
{
    return GetNewsModeData() != NULL;
}

CFontEntry* CNewsPaneWnd::GetNewsFont(int nKind)
{
    CNewsModeData* pMode = GetNewsModeData();
    return pMode != NULL ? pMode->GetFont(nKind) : NULL;
}

int CNewsPaneWnd::GetNewsSpeed()
{
    CNewsModeData* pMode = GetNewsModeData();
    return pMode != NULL ? pMode->GetSpeed() : 0;
}

void CNewsPaneWnd::ShowContextMenu(CWnd*, int x, int y)
{
    TrackResourceMenu(kMenuID, x, y, this);
}
