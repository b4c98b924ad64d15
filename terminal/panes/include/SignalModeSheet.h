// CSignalModeSheet: the signal pane's settings sheet over a working copy of the pane's settings;
// its page "一般(&G)"
// (dialog 313) chooses the display (table or scrolling list), the speed, the tabs, the rotation and
// the fonts.
#pragma once

#include "SignalModeData.h"
#include "ModePropertyPage.h"
#include "ModePropertySheet.h"

class CSignalGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 313 };
    explicit CSignalGeneralPage(CSignalModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CSignalModeData* m_pData;
};

class CSignalModeSheet : public CModePropertySheet
{
public:
    explicit CSignalModeSheet(CWnd* pParent);
    CSignalModeData& GetData() { return m_data; }
    INT_PTR DoModal() override;
    BOOL OnUseDefaults() override { return UseStoredDefaults(m_data, 8); }
    BOOL OnStoreDefaults() override { return StoreAsDefaults(m_data, 8); }

    // Tests answer the sheet without a person: the hook gets the sheet and returns its result.
    typedef INT_PTR (*ModalHook)(CSignalModeSheet& sheet);
    static ModalHook SetModalHook(ModalHook pfn);

private:
    CSignalModeData m_data;
    CSignalGeneralPage m_general;
};
