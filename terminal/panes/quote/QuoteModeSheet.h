// CQuoteModeSheet: the quote table's settings sheet over a working copy of its settings; its
// page "一般" (dialog 306) holds the symbol list, the column set ("新增", "修改"), the number of
// grids, the header and mark options, the fonts, the title and the rotation of 3 to 180 seconds.
#pragma once

#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "OVIconButton.h"
#include "OVSpinBox.h"
#include "QuoteModeData.h"

class CQuoteGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 306 };
    explicit CQuoteGeneralPage(CQuoteModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;
    // FALSE, after its message, when rotating with a period outside 3 to 180 (the header and
    // mark options and faces are stored all the same).
    BOOL ValidatePage() override;

protected:
    BOOL OnInitDialog() override;
    // The column sets by name, the stored set (or the default set when no set has its ID) chosen.
    void FillTitles();
    // "修改" only for a chosen set of the user's.
    void EnableTitleEdit();
    afx_msg void OnChooseList();
    afx_msg void OnNewTitle();
    afx_msg void OnEditTitle();
    afx_msg void OnTitleChosen();
    afx_msg void OnColumnChosen();
    afx_msg void OnFontSize();
    afx_msg void OnButton(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    CQuoteModeData* m_pData;
    COVIconButton m_new;
    COVIconButton m_edit;
    // The rotation period, 3 to 180 seconds.
    COVSpinBox m_period;
};

class CQuoteModeSheet : public CModeSheetOf<CQuoteModeSheet, CQuoteModeData>
{
public:
    explicit CQuoteModeSheet(CWnd* pParent);
    CQuoteGeneralPage& GetGeneralPage() { return m_general; }

protected:
    // The column widths belong to the columns of the grid they were measured in: the defaults
    // keep none, nor a first column.
    void OnDefaultsTaken(CModeData& copy) override;
    void OnDefaultsStoring(CModeData& defaults) override;

private:
    CQuoteGeneralPage m_general;
};
