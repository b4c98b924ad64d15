// CMultiChartModeSheet: the multi-chart pane's settings sheet over a working copy of the pane's
// settings; its page "一般" (dialog 323) sets the grid (rows and columns 1-5), the Mark symbol,
// the volume sub-chart, the line width, the symbol codes, the fonts and the rotation (3-180 s).
#pragma once

#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "MultiChartModeData.h"
#include "OVIconButton.h"

class CMultiChartGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 323 };
    explicit CMultiChartGeneralPage(CMultiChartModeData* pData);
    BOOL ValidatePage() override;
    void StoreToSettings() override;
    void LoadFromSettings() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    afx_msg void OnPaint();
    afx_msg void OnCheckClicked(UINT nID);
    afx_msg void OnLineWidthChanged();
    DECLARE_MESSAGE_MAP()

private:
    CMultiChartModeData* m_pData;
    COVIconButton m_btnSearch;
};

class CMultiChartModeSheet : public CModePropertySheet
{
public:
    explicit CMultiChartModeSheet(CWnd* pParent);
    CMultiChartModeData& GetData() { return m_data; }
    CMultiChartGeneralPage& GetGeneralPage() { return m_general; }
    INT_PTR DoModal() override;

    // Tests answer the sheet without a person: the hook gets the sheet and returns its result.
    typedef INT_PTR (*ModalHook)(CMultiChartModeSheet& sheet);
    static ModalHook SetModalHook(ModalHook pfn);

private:
    CMultiChartModeData m_data;
    CMultiChartGeneralPage m_general;
};
