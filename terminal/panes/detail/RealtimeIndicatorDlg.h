// CRealtimeIndicatorDlg (351): whether the minute chart draws a real-time indicator, and which of
// the codes the symbol type offers.
#pragma once

#include <afxwin.h>

class CRealtimeIndicatorDlg : public CDialog
{
public:
    enum { IDD = 351 };
    enum { IDC_DRAW = 1181, IDC_LIST = 1201 };

    CRealtimeIndicatorDlg(int nDrawFlag, int nSymbolType, CWnd* pParent, int nCode);

    // The choice; on OK the check box's state and the chosen code.
    int m_nDrawFlag;
    int m_nSymbolType;
    int m_nCode;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnDrawClicked();
    afx_msg void OnListDblClk();
    DECLARE_MESSAGE_MAP()
};
