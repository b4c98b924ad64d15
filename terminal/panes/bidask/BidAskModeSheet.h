// CBidAskModeSheet: the bid/ask pane's settings sheet over a working copy of its settings; its
// page "一般(&J)" (dialog 311) chooses chart and table, the statistic, rotation, the interval,
// the title and the fonts; its page "進階(&T)" (dialog 312) chooses the statistics the pane rotates
// through, their order and ticks. Alt+J and Alt+T switch pages (1115, 1116).
#pragma once

#include "BidAskModeData.h"
#include "ChosenListPair.h"
#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "OVIconButton.h"
#include "OVSpinBox.h"
#include "OvLineWidthComboBox.h"

class CBidAskGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 311 };
    explicit CBidAskGeneralPage(CBidAskModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;
    // FALSE, after its message, without chart and table, without a ticked column, or with a
    // rotation period outside 3 to 180 while rotating (OK stores the values all the same).
    BOOL ValidatePage() override;
    // The symbols of each exchange entry (a group's IDs joined by ","), in list order.
    const CStringArray& GetExchangeKeys() const { return m_exchangeKeys; }

protected:
    BOOL OnInitDialog() override;
    void FillExchanges();
    void EnableByChartAndTable();
    afx_msg void OnExchange();
    afx_msg void OnStatistic();
    afx_msg void OnFontSize();
    afx_msg void OnButton(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    CBidAskModeData* m_pData;
    CStringArray m_exchangeKeys;
    // The rotation period, 3 to 180 seconds.
    COVSpinBox m_period;
    COvLineWidthComboBox m_lineWidth;
};

class CBidAskAdvancedPage : public CModePropertyPage
{
public:
    enum { IDD = 312 };
    explicit CBidAskAdvancedPage(CBidAskModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;

    CListBox& GetAvailable() { return m_available; }
    CCheckListBox& GetChosen() { return m_chosen; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    CBidAskModeData* m_pData;
    CListBox m_available;
    CCheckListBox m_chosen;
    COVIconButton m_up;
    COVIconButton m_down;
    HWND m_hToolTip;
    CChosenListPair m_lists;
};

class CBidAskModeSheet : public CModeSheetOf<CBidAskModeSheet, CBidAskModeData>
{
public:
    explicit CBidAskModeSheet(CWnd* pParent);

private:
    CBidAskGeneralPage m_general;
    CBidAskAdvancedPage m_advanced;
};
