// Market-data service manager: the market-data object and its client library (notify message 1124).
#pragma once

#include "MgrBase.h"

class CMgrKN : public CMgrBase
{
public:
    CMgrKN();
    ~CMgrKN() override;

    BOOL InitPre(int* pContinue) override;
    BOOL Fini() override;

protected:
    DECLARE_MESSAGE_MAP()
};
