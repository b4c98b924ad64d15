// CBarModeSheet: the settings of the indicator-bar pane on a working copy of its CBarModeData:
// page "一般" (dialog 304) with the available lights of a category, the chosen lights with
// ticks for those shown, and the title switch.
#pragma once

#include "BarModeData.h"

#include <XTCheckListBox.h>
#include <afxwin.h>

#define IDD_BAR_GENERAL 304
#define IDC_BAR_CATEGORY 1241
#define IDC_BAR_AVAILABLE 1201
#define IDC_BAR_CHOSEN 1202
#define IDC_BAR_ADD 1101
#define IDC_BAR_REMOVE 1102
#define IDC_BAR_SHOWTITLE 1182

class CBarModeSheet : public CDialog
{
public:
    explicit CBarModeSheet(CWnd* pParent);

    CBarModeData& GetWorkingCopy() { return m_copy; }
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
    DECLARE_MESSAGE_MAP()

    void FillAvailable();
    BOOL IsChosen(int nID) const;
    // Writes the lists into the working copy; FALSE (with the message) when nothing is chosen or ticked.
    BOOL SaveSettings();

    CBarModeData m_copy;
    CXTCheckListBox m_chosen;
};
