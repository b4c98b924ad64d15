// CMultiChartModeSheet: the multi-chart pane's settings sheet over a working copy of the pane's
// settings; its page "一般" (dialog 323) sets the symbol list (through the list picker), the grid
// (rows and columns 1-5), the Mark symbol (resolved through the symbol input), the volume
// sub-chart, the line width, the symbol codes, the fonts and the rotation (3-180 s).
#pragma once

#include "MarkSymbolField.h"
#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "MultiChartModeData.h"
#include "OVIconButton.h"
#include "OVSpinBox.h"
#include "OvLineWidthComboBox.h"

class CMultiChartGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 323 };
    explicit CMultiChartGeneralPage(CMultiChartModeData* pData);
    BOOL ValidatePage() override;
    void StoreToSettings() override;
    void LoadFromSettings() override;
    // The Mark symbol the field resolved to, and its display text (empty: none).
    const CString& GetResolvedMarkID() const { return m_mark.GetID(); }
    const CString& GetResolvedMarkText() const { return m_mark.GetText(); }
    COvLineWidthComboBox& GetLineWidthBox() { return m_lineWidth; }
    // Leaving the page resolves a typed Mark symbol; FALSE keeps the page.
    BOOL OnKillActive() override;
    // Enter in the Mark field resolves it; Alt+X is the search button.
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnCheckClicked(UINT nID);
    afx_msg void OnLineWidthChanged();
    afx_msg void OnChooseList();
    afx_msg void OnSearchMark();
    afx_msg void OnMarkKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    void ShowListName(int nType, const CString& strID);

    CMultiChartModeData* m_pData;
    // The seconds of the rotation (3-180) into nSeconds; FALSE after the box's range message.
    BOOL ExchangeCycleTime(BOOL bSave, int& nSeconds);

    COVIconButton m_btnSearch;
    COVSpinBox m_cycle;
    COvLineWidthComboBox m_lineWidth;
    CMarkSymbolField m_mark;
};

class CMultiChartModeSheet : public CModeSheetOf<CMultiChartModeSheet, CMultiChartModeData>
{
public:
    explicit CMultiChartModeSheet(CWnd* pParent);
    CMultiChartGeneralPage& GetGeneralPage() { return m_general; }

private:
    CMultiChartGeneralPage m_general;
};
