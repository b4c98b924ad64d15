// Account-verification manager (notify message 1154).
#pragma once

#include "MgrBase.h"

class CMgrPLX : public CMgrBase
{
public:
    CMgrPLX();
    ~CMgrPLX() override;

protected:
    DECLARE_MESSAGE_MAP()
};
