// DDE manager: fed by the market-data manager.
#pragma once

#include "MgrBase.h"

class CMgrDDE : public CMgrBase
{
public:
    CMgrDDE();
    ~CMgrDDE() override;

protected:
    DECLARE_MESSAGE_MAP()
};
