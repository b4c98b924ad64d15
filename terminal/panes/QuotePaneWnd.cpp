/*
 * Sets up the quote pane class for creation by MFC at run time, which needs the constructor
 * without arguments.
 */
#include "QuotePaneWnd.h"

IMPLEMENT_DYNCREATE(CQuotePaneWnd, CPaneWnd)

CQuotePaneWnd::CQuotePaneWnd()
{
}

CQuotePaneWnd::~CQuotePaneWnd()
{
}
