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

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSectorModeData* m_pData;
};

class CSectorModeSheet : public CModePropertySheet
{
public:
    explicit CSectorModeSheet(CWnd* pParent);
    CSectorModeData& GetData() { return m_data; }
    INT_PTR DoModal() override;

    // Tests answer the sheet without a person: the hook gets the sheet and returns its result.
    typedef INT_PTR (*ModalHook)(CSectorModeSheet& sheet);
    static ModalHook SetModalHook(ModalHook pfn);

private:
    CSectorModeData m_data;
    CSectorGeneralPage m_general;
};
