// CNewsModeSheet: the news pane's settings sheet over a working copy of the pane's settings; its
// pages "一般(&G)" (dialog 321: table, table with body or marquee, speed, font size and face, the
// title) and "過濾條件(&R)" (dialog 322: the three filter switches). Alt+G and Alt+R switch
// pages (1115, 1116). The provider and category trees and the list chooser are not built yet.
#pragma once

#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "NewsModeData.h"

class CNewsGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 321 };
    explicit CNewsGeneralPage(CNewsModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;

protected:
    BOOL OnInitDialog() override;
    // The speed list enabled only for the marquee.
    void EnableSpeed();
    afx_msg void OnType();
    DECLARE_MESSAGE_MAP()

private:
    CNewsModeData* m_pData;
};

class CNewsFilterPage : public CModePropertyPage
{
public:
    enum { IDD = 322 };
    explicit CNewsFilterPage(CNewsModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;

protected:
    BOOL OnInitDialog() override;

private:
    CNewsModeData* m_pData;
};

class CNewsModeSheet : public CModeSheetOf<CNewsModeSheet, CNewsModeData>
{
public:
    explicit CNewsModeSheet(CWnd* pParent);
    CNewsModeData& GetData() { return m_data; }

private:
    CNewsGeneralPage m_general;
    CNewsFilterPage m_filter;
};
