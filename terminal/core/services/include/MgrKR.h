// Trading-service manager.
#pragma once

#include "MgrBase.h"

class CMgrKR : public CMgrBase
{
public:
    CMgrKR();
    ~CMgrKR() override;

protected:
    DECLARE_MESSAGE_MAP()
};
