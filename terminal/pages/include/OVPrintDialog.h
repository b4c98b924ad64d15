// COVPrintDialog: the system print dialog on the program's template 8433 with the orientation
// buttons "直印(&O)" (8431) and "橫印(&A)" (8432). Made without its show flag it shows nothing and
// makes the printer context from the device settings it was given.
#pragma once

#include <afxprint.h>

#define IDD_OV_PRINT 8433
#define IDC_PRINT_PORTRAIT 8431
#define IDC_PRINT_LANDSCAPE 8432
#define IDC_PRINT_ALL 1056
#define IDC_PRINT_SELECTION 1057
#define IDC_PRINT_PAGENUMS 1058

class COVPrintDialog : public CPrintDialog
{
    DECLARE_DYNAMIC(COVPrintDialog)
public:
    COVPrintDialog(BOOL bPrintSetupOnly, BOOL bShowDialog, DWORD dwFlags, CWnd* pParentWnd);

    // Shown: the system dialog's answer (1 OK, 0 cancel or failure). Silent: 1 once the printer
    // context is made, 0 when no context could be made.
    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    BOOL IsShown() const { return m_bShowDialog; }
    // Whether "全部(&F)" (1056) is usable.
    void SetAllPagesEnabled(BOOL bEnabled) { m_bAllPagesEnabled = bEnabled; }
    // Whether the orientation may still be chosen with the selection range chosen.
    void SetOrientationWithSelection(BOOL bOn) { m_bOrientationWithSelection = bOn; }
    // The orientation of the device mode in m_pd (1 portrait, 2 landscape), 0 without one.
    int GetDevModeOrientation() const;

    BOOL m_bOrientationWithSelection;
    // 1 portrait, 2 landscape: the choice the caller applies after OK.
    WORD m_nOrientation;

protected:
    void OnOK() override;
    afx_msg void OnPortrait();
    afx_msg void OnLandscape();
    afx_msg void OnRangeButton(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bShowDialog;
    BOOL m_bAllPagesEnabled;
};
