// CUserPaneModeSheet: the user web pane's settings sheet over a working copy of its
// CUserPaneModeData; its page "設定" (dialog 324) takes the address the pane shows and whether the
// page scrolls.
#pragma once

#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "UserPaneModeData.h"

// Controls of page 324.
#define IDC_USERPANE_ADDRESS 1121
#define IDC_USERPANE_SCROLL 1181

class CUserPaneAddressPage : public CModePropertyPage
{
public:
    enum { IDD = 324 };
    explicit CUserPaneAddressPage(CUserPaneModeData* pData);
    void LoadFromSettings() override;
    // The address exactly as typed (an empty one too).
    void StoreToSettings() override;
    const CString& GetAddressText() const { return m_strAddress; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnScroll();
    DECLARE_MESSAGE_MAP()

private:
    CUserPaneModeData* m_pData;
    CString m_strAddress;
};

class CUserPaneModeSheet : public CModeSheetOf<CUserPaneModeSheet, CUserPaneModeData>
{
public:
    explicit CUserPaneModeSheet(CWnd* pParent);
    CUserPaneAddressPage& GetAddressPage() { return m_address; }

private:
    CUserPaneAddressPage m_address;
};
