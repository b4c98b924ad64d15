#include "UserPaneWnd.h"

IMPLEMENT_DYNCREATE(CUserPaneWnd, CPaneWnd)

CUserPaneWnd::CUserPaneWnd()
{
}

CUserPaneWnd::~CUserPaneWnd()
{
}
