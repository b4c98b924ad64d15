// The symbol-detail kind's pages (mode 1): the symbol with its rotation, lock and order list
// (250), the layout with its related information, rotation, fonts and title (251), the price
// chart (252), the volume sub-chart and indicator (253) and the related information the pane
// rotates through (254).
#pragma once

#include "ChosenListPair.h"
#include "OVIconButton.h"
#include "OVModeIcon.h"
#include "OVSpinBox.h"
#include "OvLineWidthComboBox.h"
#include "SymbolListRef.h"
#include "TickModeData.h"
#include "TickSheetControls.h"
#include "WizardDisplayPage.h"

#include <afxcmn.h>

class COVSymbolListMgr;

// The control numbers below repeat from dialog to dialog: 1121 is the symbol box on 250, the
// period on 251 and the percentage on 252. They are unique only inside one dialog, so a number has
// to be handled by the page it belongs to.
#define IDD_WIZ_TICK_SYMBOL 250
#define IDD_WIZ_TICK_STYLE 251
#define IDD_WIZ_TICK_CHART 252
#define IDD_WIZ_TICK_SUBCHART 253
#define IDD_WIZ_TICK_ROTATION 254
// 250
#define IDC_WIZ_TICK_SYMBOL 1121
#define IDC_WIZ_TICK_SEARCH 1101
// The same number as IDC_WIZARD_SHOWTITLE, which CWizardDisplayPage::OnCommand takes for itself.
// The two do not meet, because CTickSymbolPage derives straight from CWizardStepPage.
#define IDC_WIZ_TICK_SHOWCODE 1182
#define IDC_WIZ_TICK_SYMBOLROTATE 1181
#define IDC_WIZ_TICK_SYMBOLPERIOD 1123
#define IDC_WIZ_TICK_LOCK 1161
#define IDC_WIZ_TICK_UNLOCK 1162
#define IDC_WIZ_TICK_LISTNAME 1122
#define IDC_WIZ_TICK_CHOOSELIST 1102
// 251
#define IDC_WIZ_TICK_FIRSTSTYLE 1103
#define IDC_WIZ_TICK_INFO 1241
#define IDC_WIZ_TICK_SHOWTAB 1181
// The number skipped between 1181 and this one, 1182, is the title box that the base
// CWizardDisplayPage handles on this dialog.
#define IDC_WIZ_TICK_ROTATE 1183
#define IDC_WIZ_TICK_PERIOD 1121
// 252
#define IDC_WIZ_TICK_FIRSTCHART 1161
// Counting up from 1161, the chart choices have room for three numbers, 1161 to 1163, before they
// run into this one.
#define IDC_WIZ_TICK_FIRSTSCALE 1164
#define IDC_WIZ_TICK_FIXED 1167
#define IDC_WIZ_TICK_PERCENT 1121
#define IDC_WIZ_TICK_PRICEAXIS 1168
#define IDC_WIZ_TICK_CHANGEAXIS 1169
#define IDC_WIZ_TICK_ONECOLOR 1170
#define IDC_WIZ_TICK_UPDOWNCOLOR 1171
#define IDC_WIZ_TICK_BENCHMARK 1184
#define IDC_WIZ_TICK_LINEWIDTH 1241
// 253
#define IDC_WIZ_TICK_INDICATOR 1183
// 254
#define IDC_WIZ_TICK_AVAILABLE 1201
// The two lists and four buttons carry the same numbers as those of CWizardChosenPage.
#define IDC_WIZ_TICK_CHOSEN 1202
#define IDC_WIZ_TICK_ADD 1101
#define IDC_WIZ_TICK_REMOVE 1102
#define IDC_WIZ_TICK_UP 1103
#define IDC_WIZ_TICK_DOWN 1104

// The first of the five pages that CWizardPage::MakeKindPages files under kind 0, which is mode 1.
// The page objects live as long as the chooser, so their members outlast a visit and are loaded
// again when Next puts the pages back into the sheet.
class CTickSymbolPage : public CWizardStepPage
{
public:
    CTickSymbolPage();

    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    // The data exchange in the saving direction: with rotation on, 3 to 180 seconds.
    BOOL ValidatePage() override;
    // Writes nothing: the choices go out through SaveTo, and the symbol also through Resolve.
    void StoreToSettings() override {}
    // Leaving resolves a changed, non-empty text; it is never refused.
    BOOL OnKillActive() override;
    // Enter in the symbol box resolves a changed text and is taken either way; Alt+X searches.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnCancel() override;

    const CString& GetSymbol() const { return m_strSymbol; }
    const CString& GetShownText() const { return m_strShown; }
    const CSymbolListRef& GetListRef() const { return m_listRef; }

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CTickModeData* GetTickCopy();
    // The text through the symbol input; the working copy is handed the page's symbol either way.
    void Resolve(const CString& strText);
    void OnSearch();
    void OnSymbolKillFocus();
    CString GetBoxText();

    CString m_strSymbol;
    CString m_strShown;
    CSymbolListRef m_listRef;
    int m_nShowCode;
    int m_nRotate;
    int m_nPeriod;
    int m_nLock;
    BOOL m_bSuppress;
    COVSymbolListMgr* m_pLists;
    CToolTipCtrl m_tips;
    COVIconButton m_search;
    COVSpinBox m_period;
};

// The template base checks the data's class and supplies the title switch, and CWizardDisplayPage
// carries the font row. As LoadFrom and SaveTo are overridden here, title and fonts move only when
// the overrides call the base versions. StoreToSettings is inherited and calls SaveTo virtually,
// so it reaches this class's version.
class CTickStylePage : public CWizardDisplayPageOf<CTickModeData>
{
public:
    CTickStylePage();
    ~CTickStylePage() override;

    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    BOOL ValidatePage() override;
    void PaintPage(CDC* pDC) override;

    int GetStyle() const { return m_nStyle; }
    int GetInfo() const { return m_nInfo; }
    // The index must lie from 0 to TICK_LAYOUTS - 1, the bounds of m_icons.
    COVModeIcon& GetStyleIcon(int i) { return m_icons[i]; }

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void OnStyle(int nStyle);
    int GetSelectedInfo();

    int m_nStyle;
    int m_nInfo;
    int m_nShowTab;
    int m_nRotate;
    int m_nPeriod;
    // A plain handle with no destructor of its own, so destroying the page object does not by
    // itself free the image list.
    HIMAGELIST m_hImages;
    CToolTipCtrl m_tips;
    COVModeIcon m_icons[TICK_LAYOUTS];
    COVSpinBox m_period;
};

class CWizTickChartPage : public CWizardStepPage
{
public:
    CWizTickChartPage();

    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    // With 固定 chosen, 1 to 100 percent.
    BOOL ValidatePage() override;
    void StoreToSettings() override {}

    int GetScale() const { return m_nScale; }

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_nChart, m_nScale, m_nPercent, m_nLabel, m_nColor, m_nWidth, m_nBenchmark;
    COVSpinBox m_percent;
    COvLineWidthComboBox m_lineWidth;
};

// Declares neither ValidatePage nor SetUpPage, so both come from CWizardStepPage.
class CTickSubchartPage : public CWizardStepPage
{
public:
    CTickSubchartPage();

    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override {}

    BOOL IsVolumeOn() const { return m_bVolumeOn; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_nIndicator;
    int m_nVolume;
    BOOL m_bVolumeOn;
    CVolumeChartSwitch m_volume;
};

// Derives from CWizardStepPage and not from CWizardChosenPage, so it has no m_items and m_ticks
// arrays to mirror the lists, and it overrides SaveTo but not LoadFrom.
class CTickRotationPage : public CWizardStepPage
{
public:
    CTickRotationPage();

    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override {}

    // Both getters hand out the controls themselves, so list calls through them need the page's
    // window to exist.
    CListBox& GetAvailable() { return m_available; }
    CCheckListBox& GetChosen() { return m_chosen; }

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CListBox m_available;
    CCheckListBox m_chosen;
    COVIconButton m_up, m_down;
    // Declared after the lists and buttons because members are built in declaration order and
    // destroyed in reverse: the pair works on those controls and must not outlive them.
    CChosenListPair m_lists;
};
