#include "NewsPaneWnd.h"

IMPLEMENT_DYNCREATE(CNewsPaneWnd, CPaneWnd)

CNewsPaneWnd::CNewsPaneWnd()
{
}

CNewsPaneWnd::~CNewsPaneWnd()
{
}
