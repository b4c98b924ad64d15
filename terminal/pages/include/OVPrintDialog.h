// COVPrintDialog: the system print dialog on the program's template 8433 with the orientation
// buttons "直印(&O)" (8431) and "橫印(&A)" (8432). Made without its show flag it shows nothing and
// makes the printer context from the application's printer.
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
    COVPrintDialog(BOOL bPrintSetupOnly, BOOL bShow, DWORD dwFlags, CWnd* pParentWnd);

    INT_PTR DoModal() override;
    BOOL OnInitDialog() override;

    BOOL IsShown() const { return m_bShow; }
    void DisableAllButton(BOOL bDisable) { m_bDisableAll = bDisable; }
    // The orientation buttons are unusable while the selection button is chosen.
    void SetSelectionOrientation(BOOL bOn) { m_bSelectionOrientation = bOn; }
    // The device mode's orientation (1 portrait, 2 landscape), 0 without one.
    int GetOrientation() const;

protected:
    void OnOK() override;
    afx_msg void OnRangeButton(UINT nID);
    void UpdateOrientationButtons();
    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bShow;
    BOOL m_bDisableAll;
    BOOL m_bSelectionOrientation;
    int m_nChosenOrientation;
};
