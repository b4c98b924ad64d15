// CTSModeSheet: the time-and-sales pane's settings sheet over a working copy of the pane's
// settings; its pages "一般(&G)" (dialog 307: the symbol list, marquee or tables, speed, columns,
// header options, title, fonts) and "報價欄位(&Q)" (dialog 308: the symbol code and name columns
// and the table's fields, their order and ticks). Alt+G and Alt+Q switch pages (1115, 1116).
#pragma once

#include "TSModeData.h"
#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "ChosenListPair.h"
#include "OVIconButton.h"

#include <afxdlg.h>

class CTSGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 307 };
    explicit CTSGeneralPage(CTSModeData* pData);
    // The faces; every other setting is taken where it is changed.
    void StoreToSettings() override;
    void LoadFromSettings() override;

protected:
    BOOL OnInitDialog() override;
    // Ticks the radio button of the type and enables the controls of that display form.
    void ShowDisplayForm(int nType);
    afx_msg void OnMarquee();
    afx_msg void OnTable();
    afx_msg void OnChooseList();
    afx_msg void OnSpeedChosen();
    afx_msg void OnColumnChosen();
    afx_msg void OnFontSize();
    afx_msg void OnBox(UINT nID);
    DECLARE_MESSAGE_MAP()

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
    // FALSE, after its message, when neither the code nor the name column is ticked (OK stores
    // the fields all the same).
    BOOL ValidatePage() override;

    CListBox& GetAvailable() { return m_available; }
    CCheckListBox& GetChosen() { return m_chosen; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnShowName();
    DECLARE_MESSAGE_MAP()

private:
    CTSModeData* m_pData;
    CListBox m_available;
    CCheckListBox m_chosen;
    COVIconButton m_up;
    COVIconButton m_down;
    HWND m_hToolTip;
    CChosenListPair m_lists;
};

class CTSModeSheet : public CModeSheetOf<CTSModeSheet, CTSModeData>
{
public:
    explicit CTSModeSheet(CWnd* pParent);

private:
    CTSGeneralPage m_general;
    CTSQuoteFieldPage m_fields;
};
