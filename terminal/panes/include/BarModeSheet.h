// CBarModeSheet: the settings of the indicator-bar pane on a working copy of its CBarModeData:
// page "一般" (dialog 304) with the available lights of a category, the chosen lights with
// ticks for those shown, their order (up and down), the font size and faces, and the title
// switch.
#pragma once

#include "BarModeData.h"

#include <XTCheckListBox.h>
#include <afxcmn.h>
#include <afxwin.h>

#define IDD_BAR_GENERAL 304
#define IDC_BAR_CATEGORY 1241
#define IDC_BAR_AVAILABLE 1201
#define IDC_BAR_CHOSEN 1202
#define IDC_BAR_ADD 1101
#define IDC_BAR_REMOVE 1102
#define IDC_BAR_SHOWTITLE 1182
#define IDC_BAR_UP 1103
#define IDC_BAR_DOWN 1104
#define IDC_BAR_LINE 1141
#define IDC_BAR_FONTSIZE 1242
#define IDC_BAR_TEXTFACE 1243
#define IDC_BAR_DIGITFACE 1245

class CBarModeSheet : public CDialog
{
public:
    explicit CBarModeSheet(CWnd* pParent);

    CBarModeData& GetData() { return m_copy; }
    // The chosen list as ids and ticks (for the tests while the dialog is open).
    CXTCheckListBox& GetChosenList() { return m_chosen; }

    // The light numbers of category c (0..5) and their count; 0 outside.
    static int GetCategoryLights(int nCategory, int* pFirst);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnCategory();
    afx_msg void OnAdd();
    afx_msg void OnRemove();
    afx_msg void OnUp();
    afx_msg void OnDown();
    afx_msg void OnChosenSelected();
    DECLARE_MESSAGE_MAP()

    // Moves the selected chosen light one place (-1 up, +1 down); nothing past either end.
    void MoveChosen(int nStep);
    // Up and down for the chosen light i, then the remove button.
    void UpdateUpDown(int i);

    void FillAvailable();
    BOOL IsChosen(int nID) const;
    // Writes the lists into the working copy; FALSE (with the message) when nothing is chosen or ticked.
    BOOL SaveSettings();

    CBarModeData m_copy;
    CXTCheckListBox m_chosen;
    CToolTipCtrl m_tips;
};
