// Login-service manager: the login service object and its client library (notify message 1134).
#pragma once

#include "MgrBase.h"

class CMgrOvs : public CMgrBase
{
public:
    CMgrOvs();
    ~CMgrOvs() override;

    BOOL InitPre(int* pContinue) override;
    BOOL Fini() override;

protected:
    DECLARE_MESSAGE_MAP()
};
