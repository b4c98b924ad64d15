// CSignalModeSheet: the signal pane's settings sheet over a working copy of the pane's settings.
// Page "一般(&G)" (dialog 313): the display (table or marquee), the speed, the tabs, the
// rotation, the table's fields and the fonts; page "條件(&F)" (314): the chosen conditions and the
// active ones among them; page "過濾條件(&N)" (315): price and five-day volume thresholds per
// market, exchanges, one symbol list. Alt+G, Alt+F and Alt+N switch pages (1115 to 1117).
#pragma once

#include "ChosenListPair.h"
#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "OVIconButton.h"
#include "SignalConditionPicker.h"
#include "SignalModeData.h"
#include "SymbolListRef.h"

#include <vector>

class COVSymbolListMgr;

class CSignalGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 313 };
    explicit CSignalGeneralPage(CSignalModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;
    // FALSE, after the range message, for a rotation period outside 3 to 180 while rotating:
    // neither OK nor "設為預設值" stores anything of the page then.
    BOOL ValidatePage() override;

protected:
    BOOL OnInitDialog() override;
    // The controls of the display form checked: the speed for the marquee, the rest for the table.
    void EnableByType();
    afx_msg void OnButton(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    CSignalModeData* m_pData;
};

class CSignalConditionPage : public CModePropertyPage
{
public:
    enum { IDD = 314 };
    explicit CSignalConditionPage(CSignalModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;
    // FALSE, after its message, without a chosen or without a ticked condition (OK stores the
    // values all the same).
    BOOL ValidatePage() override;

    static int RegionCode(const CString& strMarket) { return CSignalConditionPicker::RegionCode(strMarket); }
    static CString AppendRegionSuffix(const CString& strName, int nRegion)
    {
        return CSignalConditionPicker::AppendRegionSuffix(strName, nRegion);
    }

    CSignalConditionListBox& GetAvailable() { return m_picker.GetAvailable(); }
    CSignalConditionCheckListBox& GetChosen() { return m_picker.GetChosen(); }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnDestroy();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    CSignalModeData* m_pData;
    COVIconButton m_up;
    COVIconButton m_down;
    HWND m_hToolTip;
    CSignalConditionPicker m_picker;
};

class CSignalFilterPage : public CModePropertyPage
{
public:
    enum { IDD = 315 };
    explicit CSignalFilterPage(CSignalModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;
    // FALSE, after its message, for a filter box ticked without a filtered market, or the
    // exchange box ticked without an exchange (nothing of the page is stored then).
    BOOL ValidatePage() override;

    // The region flags of the condition markets: 1 Taiwan, 2 Hong Kong, 4 mainland.
    int GetRegions() const { return m_nRegions; }
    CCheckListBox& GetExchanges() { return m_exchanges; }

protected:
    BOOL OnInitDialog() override;
    void FillExchangeList();
    void ShowListName(int nKind, const CString& strID);
    afx_msg void OnPriceBox();
    afx_msg void OnVolumeBox();
    afx_msg void OnExchangeBox();
    afx_msg void OnExchangeCheck();
    afx_msg void OnPriceDialog();
    afx_msg void OnVolumeDialog();
    afx_msg void OnChooseList();
    DECLARE_MESSAGE_MAP()

private:
    CSignalModeData* m_pData;
    CCheckListBox m_exchanges;
    int m_nRegions;
    CSymbolListRef m_ref;
    int m_nTSE, m_nOTC;
    BOOL m_bPriceMarket, m_bVolumeMarket;
};

class CSignalModeSheet : public CModeSheetOf<CSignalModeSheet, CSignalModeData>
{
public:
    explicit CSignalModeSheet(CWnd* pParent);

private:
    CSignalGeneralPage m_general;
    CSignalConditionPage m_conditions;
    CSignalFilterPage m_filter;
};
