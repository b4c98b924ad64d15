// CBidAskModeSheet: the bid/ask pane's settings sheet over a working copy of its settings; its
// page "一般(&J)" (dialog 311) chooses chart and table, the statistic, rotation, the interval,
// the title and the fonts.
#pragma once

#include "BidAskModeData.h"
#include "ModePropertyPage.h"
#include "ModePropertySheet.h"

class CBidAskGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 311 };
    explicit CBidAskGeneralPage(CBidAskModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CBidAskModeData* m_pData;
};

class CBidAskModeSheet : public CModePropertySheet
{
public:
    explicit CBidAskModeSheet(CWnd* pParent);
    CBidAskModeData& GetData() { return m_data; }
    INT_PTR DoModal() override;

    // Tests answer the sheet without a person: the hook gets the sheet and returns its result.
    typedef INT_PTR (*ModalHook)(CBidAskModeSheet& sheet);
    static ModalHook SetModalHook(ModalHook pfn);

private:
    CBidAskModeData m_data;
    CBidAskGeneralPage m_general;
};
