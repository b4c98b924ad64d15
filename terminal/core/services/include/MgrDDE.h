// DDE manager: runs the outside DDE server and feeds it every market-data record (called by the
// market-data manager, not bound to a message).
#pragma once

#include "MgrBase.h"

class CMgrDDE : public CMgrBase
{
public:
    CMgrDDE();
    ~CMgrDDE() override;

    BOOL InitPos(CWnd* pParent) override;
    BOOL Term() override;
    using CMgrBase::OnNotify;
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override;

protected:
    DECLARE_MESSAGE_MAP()
};
