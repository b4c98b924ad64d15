// CSectorModeSheet: the sector pane's settings sheet over a working copy of the pane's settings;
// its page "一般" (dialog
// 316) chooses table and chart, the measure and its placement, the tabs and rotation, the header
// options, the title and the fonts.
#pragma once

#include "SectorModeData.h"
#include "ModePropertyPage.h"
#include "ModePropertySheet.h"

class CSectorGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 316 };
    explicit CSectorGeneralPage(CSectorModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;
    // FALSE, after its message, when neither table nor chart is shown, a rotation period is
    // outside 3 to 180 while its rotation is on (nothing stored then), or no table field is
    // ticked (OK stores the values all the same).
    BOOL ValidatePage() override;
    // The sub-groups' keys of the group list, in list order.
    const CStringArray& GetGroupKeys() const { return m_groupKeys; }

protected:
    BOOL OnInitDialog() override;
    void FillGroupCombo();
    void EnableTableGroup(BOOL bEnable);
    void EnableChartGroup(BOOL bEnable);
    afx_msg void OnShowTable();
    afx_msg void OnShowChart();
    afx_msg void OnTableRotation();
    afx_msg void OnChartRotation();
    afx_msg void OnGroupChange();
    // The size chosen reaches the working copy at once.
    afx_msg void OnFontSizeChange();
    afx_msg void OnButton(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    CSectorModeData* m_pData;
    CStringArray m_groupKeys;
};

class CSectorModeSheet : public CModeSheetOf<CSectorModeSheet, CSectorModeData>
{
public:
    explicit CSectorModeSheet(CWnd* pParent);

private:
    CSectorGeneralPage m_general;
};
