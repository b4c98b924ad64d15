// The K-line chart kind's pages (mode 10): the symbol (278: symbol, codes, rotation, lock, watch
// list, frequency, marks, grid, line width), the main chart (279: type, point-and-figure box and
// reversal, comparison symbol), the overlays per frequency (280), the sub-charts per frequency
// (281) and the fonts (282).
#pragma once

#include "KChartModeData.h"
#include "KChartOverlayEditor.h"
#include "OVIconButton.h"
#include "OVSpinBox.h"
#include "OvLineWidthComboBox.h"
#include "SubChartEditor.h"
#include "WizardStepPage.h"

#include <afxcmn.h>

#define IDD_WIZ_KCHART_GENERAL 278
#define IDD_WIZ_KCHART_MAINTYPE 279
#define IDD_WIZ_KCHART_OVERLAY 280
#define IDD_WIZ_KCHART_SUBCHART 281
#define IDD_WIZ_KCHART_FONT 282

#define IDC_WIZ_KCHART_SYMBOL 1121
#define IDC_WIZ_KCHART_SEARCH 1101
#define IDC_WIZ_KCHART_LISTNAME 1122
#define IDC_WIZ_KCHART_CHOOSELIST 1102
#define IDC_WIZ_KCHART_SECONDS 1123
#define IDC_WIZ_KCHART_LOCK 1161
#define IDC_WIZ_KCHART_UNLOCK 1162
#define IDC_WIZ_KCHART_GRID 1181
#define IDC_WIZ_KCHART_ROTATE 1182
#define IDC_WIZ_KCHART_SHOWID 1183
#define IDC_WIZ_KCHART_HIGHLOW 1184
#define IDC_WIZ_KCHART_FREQ 1241
#define IDC_WIZ_KCHART_LINEWIDTH 1242

#define IDC_WIZ_KCHART_LINE 1164
#define IDC_WIZ_KCHART_OX 1169
#define IDC_WIZ_KCHART_DUEL 1170
#define IDC_WIZ_KCHART_NOMAIN 1171
#define IDC_WIZ_KCHART_BOXTYPE 1243
#define IDC_WIZ_KCHART_BOXVALUE 1124
#define IDC_WIZ_KCHART_REVERSAL 1123
#define IDC_WIZ_KCHART_PERCENT 1141
#define IDC_WIZ_KCHART_COMPARE 1125

#define IDC_WIZ_KCHART_APPLYALL 1101

// What the symbol pages share: the icon button with its tool tip and the resolving flag that
// keeps the symbol boxes' kill-focus quiet while a symbol is resolved or the wizard closes.
class CKChartSymbolStep : public CWizardStepPage
{
public:
    using CWizardStepPage::CWizardStepPage;

protected:
    void SetUpSearch();
    // The symbol box left for a control of the page (not nowhere, not Cancel, not resolving).
    BOOL IsFocusLeftForControl();
    void OnCancel() override;
    // The working copy of the kind; null outside a sheet.
    CKChartModeData* GetKChartData();
    // Enter in the box resolves its text (the key taken); Alt+X presses the search button.
    BOOL TranslateSymbolKeys(MSG* pMsg, UINT nBox);
    virtual BOOL ResolveText(const CString& strText) = 0;

    COVIconButton m_search;
    CToolTipCtrl m_toolTip;
    BOOL m_bResolving = FALSE;
};

class CWizKChartGeneralPage : public CKChartSymbolStep
{
public:
    CWizKChartGeneralPage();

    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    BOOL ValidatePage() override;
    BOOL OnKillActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    const CString& GetSymbolText() const { return m_strSymbolText; }
    int GetRotate() const { return m_nRotate; }
    int GetCycleTime() const { return m_nCycleTime; }

protected:
    void SetUpPage() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The text cut before its first blank resolved into the working copy's symbol.
    BOOL ResolveText(const CString& strText) override;

private:
    void ShowSymbol();
    // The default list's first symbol becomes the working copy's.
    void TakeDefaultSymbol();
    void ShowListName();

    CString m_strSymbolText;
    int m_nLock, m_nGrid, m_nRotate, m_nShowID, m_nHighLow, m_nLineWidth, m_nFreq, m_nCycleTime;
    COVSpinBox m_seconds;
    COvLineWidthComboBox m_lineWidth;
};

class CKChartMainTypePage : public CKChartSymbolStep
{
public:
    CKChartMainTypePage();

    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    BOOL ValidatePage() override;
    BOOL OnKillActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int GetChartType() const { return m_nType; }
    int GetBoxType() const { return m_nBoxType; }
    COVSpinBox& GetBoxValue() { return m_boxValue; }
    COVSpinBox& GetReversal() { return m_reversal; }
    const CString& GetCompareText() const { return m_strCompareText; }

protected:
    void SetUpPage() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The comparison symbol of every frequency.
    BOOL ResolveText(const CString& strText) override;

private:
    void ShowBoxControls();
    void ShowCompareSymbol();

    int m_nType, m_nCoord, m_nBoxType, m_nBoxValue, m_nReversal;
    CString m_strCompareText;
    COVSpinBox m_boxValue;
    COVSpinBox m_reversal;
};

class CKChartOverlayPage : public CWizardStepPage
{
public:
    CKChartOverlayPage();

    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // The boxes of ticked items checked, then the SAR start below its maximum (43517).
    BOOL ValidatePage() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;

    const KChartOverlayRow& GetRow(int nRow) const { return m_editor.GetRow(nRow); }
    COVSpinBox& GetBox(int i) { return m_editor.GetBox(i); }

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The frequency chosen in the list (row index).
    int GetChosenRow();
    void ChooseWorkingFreq();

    CKChartOverlayEditor m_editor;
    int m_nShownRow;
};

class CWizKChartSubChartPage : public CWizardStepPage
{
public:
    CWizKChartSubChartPage();

    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // Every row into the working copy; FALSE after a message (43518 without a main chart and
    // a sub-chart).
    BOOL ValidatePage() override;
    BOOL OnSetActive() override;
    BOOL OnKillActive() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    CSubChartEditor& GetEditor() { return m_sub; }

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnCancel() override;

private:
    CSubChartEditor m_sub;
    CToolTipCtrl m_toolTip;
};

class CKChartFontPage : public CWizardStepPage
{
public:
    CKChartFontPage();

    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;

    int GetFontSizeMember() const { return m_nFontSize; }
    const CString& GetTextFaceMember() const { return m_strTextFace; }
};
