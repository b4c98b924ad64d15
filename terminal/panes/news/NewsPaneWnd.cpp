#include "NewsPaneWnd.h"

#include "MarqueeItem.h"
#include "NewsModeData.h"
#include "PaneRecord.h"
#include "ovViewPrint.h"

IMPLEMENT_DYNCREATE(CNewsPaneWnd, CPaneWnd)

namespace {
UINT s_nSelfPrint = GetSelfPrintMessage();
}

BEGIN_MESSAGE_MAP(CNewsPaneWnd, CPaneWnd)
    ON_REGISTERED_MESSAGE(s_nSelfPrint, OnSelfPrint)
END_MESSAGE_MAP()

CNewsPaneWnd::CNewsPaneWnd() : m_pCurrentNews(NULL), m_nOwnPrints(0), m_nOwnPreviews(0)
{
}

CNewsPaneWnd::~CNewsPaneWnd()
{
}

void CNewsPaneWnd::PrintContent()
{
    ++m_nOwnPrints;
}

void CNewsPaneWnd::PreviewContent()
{
    ++m_nOwnPreviews;
}

LRESULT CNewsPaneWnd::OnSelfPrint(WPARAM wParam, LPARAM)
{
    if (wParam)
        PreviewContent();
    else
        PrintContent();
    return 1;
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
