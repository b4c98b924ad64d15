// CBarModeSheet: the indicator-bar pane's settings sheet over a working copy of its
// CBarModeData; its page "一般" (dialog 304, CBarGeneralPage) picks lights from the six
// categories into the chosen list, ticks those shown, orders them (up and down), and sets the
// font size and faces and the title switch.
#pragma once

#include "BarModeData.h"
#include "ChosenListPair.h"
#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "OVIconButton.h"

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

class CBarGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = IDD_BAR_GENERAL };
    explicit CBarGeneralPage(CBarModeData* pData);
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // FALSE after its message when no light is chosen (43502) or none is ticked (43503); the
    // chosen lights replace "BarID" before the ticks are checked.
    BOOL ValidatePage() override;

    CListBox& GetAvailable() { return m_available; }
    CCheckListBox& GetChosen() { return m_chosen; }

    // The light numbers of category c (0..5) and their count; 0 outside.
    static int GetCategoryLights(int nCategory, int* pFirst);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnCategory();
    DECLARE_MESSAGE_MAP()

private:
    // The lights of the category shown that are not chosen.
    void FillAvailable();

    CBarModeData* m_pData;
    CListBox m_available;
    CCheckListBox m_chosen;
    COVIconButton m_up, m_down;
    HWND m_hToolTip;
    CChosenListPair m_lists;
};

class CBarModeSheet : public CModeSheetOf<CBarModeSheet, CBarModeData>
{
public:
    explicit CBarModeSheet(CWnd* pParent);
    CBarGeneralPage& GetGeneralPage() { return m_general; }

private:
    CBarGeneralPage m_general;
};
