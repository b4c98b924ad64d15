// Alert manager: the outside alert manager bound into the hub's steps; fed every market-data
// record by the market-data manager.
#pragma once

#include "MgrBase.h"
#include "OvAlertMgr.h"

class CMgrAlert : public COvAlertMgr, public CMgrBase
{
public:
    CMgrAlert();
    ~CMgrAlert() override;

    BOOL InitPos(CWnd* pParent) override;
    BOOL Term() override;
    using CMgrBase::OnNotify;
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override;
    BOOL FilterMessage(MSG* pMsg) override;
    void OnIdle() override;

    // The quote-data manager's symbol-list manager and its symbol table (null without them).
    COVSymbolListMgr* GetAlertSymbolListMgr() override;
    CSymbolTableMgr* GetAlertSymbolTableMgr() override;

protected:
    DECLARE_MESSAGE_MAP()
};
