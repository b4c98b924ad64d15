// Message-service manager (notify message 1144).
#pragma once

#include "MgrBase.h"

class CMgrMsg : public CMgrBase
{
public:
    CMgrMsg();
    ~CMgrMsg() override;

protected:
    DECLARE_MESSAGE_MAP()
};
