#include "NewsPaneWnd.h"

#include "ovViewPrint.h"

IMPLEMENT_DYNCREATE(CNewsPaneWnd, CPaneWnd)

namespace {
UINT s_nSelfPrint = GetSelfPrintMessage();
}

BEGIN_MESSAGE_MAP(CNewsPaneWnd, CPaneWnd)
    ON_REGISTERED_MESSAGE(s_nSelfPrint, OnSelfPrint)
END_MESSAGE_MAP()

CNewsPaneWnd::CNewsPaneWnd() : m_nOwnPrints(0), m_nOwnPreviews(0)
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
