/*
 * Reuses the table window CTickBATableWnd as it is, except that WM_OVK_TOOLDATACHANGED is answered
 * with 0 and has no other effect.
 */
#include "TickBATableHKModuleWnd.h"

#include "ToolPaneBase.h"

IMPLEMENT_DYNCREATE(CTickBATableHKModuleWnd, CTickBATableWnd)

BEGIN_MESSAGE_MAP(CTickBATableHKModuleWnd, CTickBATableWnd)
    ON_MESSAGE(WM_OVK_TOOLDATACHANGED, OnToolDataChanged)
END_MESSAGE_MAP()

CTickBATableHKModuleWnd::CTickBATableHKModuleWnd()
{
}

CTickBATableHKModuleWnd::~CTickBATableHKModuleWnd()
{
}

LRESULT CTickBATableHKModuleWnd::OnToolDataChanged(WPARAM, LPARAM)
{
    return 0;
}
