/*
 * Creates the windows of a split area in one pass, giving each cell its own window class.
 */
#include "PaneSplitWnd.h"

IMPLEMENT_DYNCREATE(CPaneSplitWnd, COVSplitWnd)

BEGIN_MESSAGE_MAP(CPaneSplitWnd, COVSplitWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CPaneSplitWnd::CPaneSplitWnd()
{
}

CPaneSplitWnd::~CPaneSplitWnd()
{
}

BOOL CPaneSplitWnd::CreatePanesFromArea(CArea area, void* param, CRuntimeClass* const* pClasses, int nClasses)
{
    // Checked before a window is made, so a short class list or a refused area creates nothing.
    if (pClasses == NULL || nClasses < area.m_nCount || !TakeArea(area))
        return FALSE;
    for (int i = 0; i < area.m_nCount; ++i)
    {
        // The class is set anew before each creation, since it differs from cell to cell.
        SetPaneClass(pClasses[i]);
        CWnd* pWnd = CreatePaneWindow(i, param);
        if (pWnd == NULL)
            return FALSE;
        pWnd->ShowWindow(SW_SHOW);
    }
    FinishPanes();
    return TRUE;
}

CWnd* CPaneSplitWnd::GetParentWnd() const
{
    return CWnd::FromHandle(::GetParent(m_hWnd));
}

void CPaneSplitWnd::OnDestroy()
{
    CWnd::OnDestroy();
}
