// Alert manager: the outside alert manager with a manager window; fed by the market-data manager.
#pragma once

#include "MgrBase.h"
#include "OvAlertMgr.h"

class CMgrAlert : public COvAlertMgr, public CMgrBase
{
public:
    CMgrAlert();
    ~CMgrAlert() override;

protected:
    DECLARE_MESSAGE_MAP()
};
