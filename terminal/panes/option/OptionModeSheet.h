// COptionModeSheet: the option chain pane's settings sheet over a working copy of its settings.
// Page "一般(&D)" (dialog 309) holds the option series, the arrangement by month or by strike,
// the fonts and the row rotation with its period; page "報價欄位(&Q)" (dialog 310) the quote
// fields of the chain's columns in their order. Alt+D and Alt+Q switch pages.
#pragma once

#include <afxcmn.h>

#include <vector>

#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "OVIconButton.h"
#include "OVSpinBox.h"
#include "OptionFieldLists.h"
#include "OptionModeData.h"

class COptionGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 309 };
    explicit COptionGeneralPage(COptionModeData* pData);
    BOOL ValidatePage() override;
    void StoreToSettings() override;
    void LoadFromSettings() override;
    // The symbols of the series entry n of 1241 (empty outside the entries).
    CString GetSeriesSymbols(int n) const;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSeriesChanged();
    afx_msg void OnArrangement();
    afx_msg void OnFontSizeChanged();
    afx_msg void OnCycleClicked();
    DECLARE_MESSAGE_MAP()

private:
    void LoadSeries();
    COptionModeData* m_pData;
    COVSpinBox m_cycle;
    // The symbol IDs of each series entry of 1241, comma separated.
    std::vector<CString> m_series;
};

class COptionQuoteFieldPage : public CModePropertyPage
{
public:
    enum { IDD = 310 };
    explicit COptionQuoteFieldPage(COptionModeData* pData);
    BOOL ValidatePage() override;
    void StoreToSettings() override;
    void LoadFromSettings() override;
    // The fields offered, in their order.
    static const int* GetFieldTable(int& nCount) { return COptionFieldLists::GetFieldTable(nCount); }

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    COptionModeData* m_pData;
    COVIconButton m_btnUp, m_btnDown;
    COptionFieldLists m_lists;
};

class COptionModeSheet : public CModeSheetOf<COptionModeSheet, COptionModeData>
{
public:
    explicit COptionModeSheet(CWnd* pParent);
    COptionGeneralPage& GetGeneralPage() { return m_general; }
    COptionQuoteFieldPage& GetFieldPage() { return m_fields; }

protected:
    // The defaults keep no column widths nor first column, and scroll to the top of their
    // active item.
    void OnDefaultsStoring(CModeData& defaults) override;
    DECLARE_MESSAGE_MAP()

private:
    COptionGeneralPage m_general;
    COptionQuoteFieldPage m_fields;
};
