// Outside alert manager: message filter, idle work and the alert-history window's message
// pre-translation. Only the hooks the main program calls exist so far.
#pragma once

#include <afxwin.h>

class COvAlertMgr
{
public:
    COvAlertMgr();
    virtual ~COvAlertMgr();

    // TRUE when the message was consumed.
    virtual BOOL FilterAlertMsg(MSG* pMsg);
    virtual void AlertIdleProc();
    virtual BOOL AlertHistPreTranslateMessage(MSG* pMsg);
};
