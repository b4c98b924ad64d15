// CTickModeSheet: the symbol-detail pane's settings sheet over a working copy of its settings
// (command 6115); OK keeps the edited copy, which the pane then takes. Its pages: "一般(&D)"
// (dialog 301: the symbol, its rotation and lock, the order list, the layout with its default
// related information, the tab and rotation switches, fonts and title), "繪圖(&P)" (302: the
// trend chart's drawing and its volume sub-chart) and "進階(&T)" (303: the related information
// the pane rotates through, in order, ticked when shown). Alt+D, Alt+P and Alt+T switch pages.
#pragma once

#include "ChosenListPair.h"
#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "OVIconButton.h"
#include "OVModeIcon.h"
#include "OVSpinBox.h"
#include "OvLineWidthComboBox.h"
#include "TickModeData.h"
#include "TickSheetControls.h"

#include <commctrl.h>

class COVSymbolListMgr;

class CTickGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 301, LAYOUTS = TICK_LAYOUTS };
    explicit CTickGeneralPage(CTickModeData* pData);
    ~CTickGeneralPage() override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // Leaving the page resolves a typed symbol; FALSE keeps the page.
    BOOL OnKillActive() override;
    // Enter in the symbol edit resolves it without closing the sheet; Alt+X is the search button.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnCancel() override;

    // The related-information list for a layout: the 27 kinds in their order, without 走勢圖
    // outside layout 1 and without 報價彙總 in layouts 4 and 5; nKind selected when still listed
    // (not in reload mode), else the layout's default.
    void FillInfoCombo(int nLayout, BOOL bReload, int nKind);
    // Resolves a typed text through the symbol input; on success the page and the working copy
    // take the symbol at once and the edit shows its display text.
    BOOL ResolveSymbol(const CString& strText);
    const CString& GetSymbolID() const { return m_strSymbolID; }
    const CSymbolListRef& GetOrderList() const { return m_orderList; }
    COVModeIcon& GetLayoutIcon(int i) { return m_icons[i]; }
    // Separators and the sunken frames around the layout icons.
    void PaintPage(CDC* pDC) override;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    afx_msg void OnLayout(UINT nID);
    afx_msg void OnRotate();
    afx_msg void OnSymbolRotate();
    afx_msg void OnShowSymbolID();
    afx_msg void OnChooseList();
    afx_msg void OnSearch();
    afx_msg void OnSymbolKillFocus();
    DECLARE_MESSAGE_MAP()

private:
    // The symbol of the working copy (or of its watch list) into the edit.
    void LoadSymbol();
    void ShowListName(int nType, const CString& strID);
    // The edit's text resolved under the busy flag; the focus back on the edit on failure.
    BOOL ResolveEdit();
    // Exchanges one cycle time (3-180): validated only while its rotation is on.
    BOOL ExchangeCycle(BOOL bSave, UINT nID, COVSpinBox& box, int& nValue, BOOL bCheck);

    CTickModeData* m_pData;
    COVSymbolListMgr* m_pLists;
    CString m_strSymbolID, m_strSymbolText;
    CSymbolListRef m_orderList;
    int m_nCycleTime, m_nSymbolCycleTime;
    BOOL m_bBusy;
    HIMAGELIST m_hImages;
    CToolTipCtrl m_tips;
    COVIconButton m_btnSearch;
    COVSpinBox m_cycle, m_symbolCycle;
    COVModeIcon m_icons[LAYOUTS];
};

class CTickChartPage : public CModePropertyPage
{
public:
    enum { IDD = 302 };
    explicit CTickChartPage(CTickModeData* pData);
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // FALSE, after the spin box's message, when "固定" is chosen with a range outside 1 to 100.
    BOOL ValidatePage() override;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnVolume();
    afx_msg void OnPercentFocus();
    DECLARE_MESSAGE_MAP()

private:
    BOOL ExchangePercent(BOOL bSave);
    // Checks one radio button of a group, clearing the others.
    void CheckOne(std::initializer_list<int> group, int nChecked);

    CTickModeData* m_pData;
    int m_nPercent;
    CVolumeChartSwitch m_volume;
    COVSpinBox m_percent;
    COvLineWidthComboBox m_lineWidth;
};

class CTickAdvancedPage : public CModePropertyPage
{
public:
    enum { IDD = 303 };
    explicit CTickAdvancedPage(CTickModeData* pData);
    void LoadFromSettings() override;
    void StoreToSettings() override;

    CListBox& GetAvailable() { return m_available; }
    CCheckListBox& GetChosen() { return m_chosen; }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The 27 kinds in their order, those already chosen left out.
    void LoadAvailable();

private:
    CTickModeData* m_pData;
    CListBox m_available;
    CCheckListBox m_chosen;
    COVIconButton m_up, m_down;
    HWND m_hToolTip;
    CChosenListPair m_lists;
};

class CTickModeSheet : public CModeSheetOf<CTickModeSheet, CTickModeData>
{
public:
    explicit CTickModeSheet(CWnd* pParent);
    CTickGeneralPage& GetGeneralPage() { return m_general; }
    CTickChartPage& GetChartPage() { return m_chart; }
    CTickAdvancedPage& GetAdvancedPage() { return m_advanced; }

private:
    CTickGeneralPage m_general;
    CTickChartPage m_chart;
    CTickAdvancedPage m_advanced;
};
