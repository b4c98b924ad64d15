// CTSModeSheet: the time-and-sales pane's settings sheet over a working copy of the pane's
// settings; its pages "一般(&G)"
// (dialog 307: marquee or tables, speed, columns, header options, title, fonts) and "報價欄位(&Q)"
// (dialog 308: the symbol code and the name column).
#pragma once

#include "TSModeData.h"
#include "ModePropertyPage.h"
#include "ModePropertySheet.h"

class CTSGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 307 };
    explicit CTSGeneralPage(CTSModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CTSModeData* m_pData;
};

class CTSQuoteFieldPage : public CModePropertyPage
{
public:
    enum { IDD = 308 };
    explicit CTSQuoteFieldPage(CTSModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CTSModeData* m_pData;
};

class CTSModeSheet : public CModePropertySheet
{
public:
    explicit CTSModeSheet(CWnd* pParent);
    CTSModeData& GetData() { return m_data; }
    INT_PTR DoModal() override;

    // Tests answer the sheet without a person: the hook gets the sheet and returns its result.
    typedef INT_PTR (*ModalHook)(CTSModeSheet& sheet);
    static ModalHook SetModalHook(ModalHook pfn);

private:
    CTSModeData m_data;
    CTSGeneralPage m_general;
    CTSQuoteFieldPage m_fields;
};
