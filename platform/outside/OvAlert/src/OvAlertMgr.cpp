#include "OvAlertMgr.h"

COvAlertMgr::COvAlertMgr()
{
}

COvAlertMgr::~COvAlertMgr()
{
}

BOOL COvAlertMgr::FilterAlertMsg(MSG* /*pMsg*/)
{
    return FALSE;
}

void COvAlertMgr::AlertIdleProc()
{
}

BOOL COvAlertMgr::AlertHistPreTranslateMessage(MSG* /*pMsg*/)
{
    return FALSE;
}
