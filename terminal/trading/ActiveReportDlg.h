// The active order-report dialog (modeless, dialog 420): the order events of the trade services.
#pragma once

#include <afxwin.h>
#include <afxdlgs.h>

class CActiveReportDlg : public CDialog
{
    DECLARE_DYNAMIC(CActiveReportDlg)
public:
    enum { IDD = 420 };

    explicit CActiveReportDlg(CWnd* pParent = NULL);
    ~CActiveReportDlg() override;

    // Connection state of the login (0 none, 1 connecting, 2 or 3 connected).
    void SetConnState(int nState) { m_nConnState = nState; }
    int GetConnState() const { return m_nConnState; }

    // Report setting of the service configuration, overwritten on every trade connect and
    // disconnect.
    INT32 m_nReportSetting;

protected:
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

private:
    int m_nConnState;
};
