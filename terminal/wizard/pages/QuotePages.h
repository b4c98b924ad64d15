// The quote table kind's pages (mode 4): the symbol list (259), the column set with the number of
// grids and the marks (260), and the display (261: fonts, title and rotation of 3 to 180 s).
#pragma once

#include "OVIconButton.h"
#include "OVSpinBox.h"
#include "QuoteModeData.h"
#include "WizardCycleBox.h"
#include "WizardDisplayPage.h"

#define IDD_WIZ_QUOTE_LIST 259
#define IDD_WIZ_QUOTE_COLUMNS 260
#define IDD_WIZ_QUOTE_DISPLAY 261
#define IDC_WIZ_QUOTE_LISTNAME 1121
#define IDC_WIZ_QUOTE_CHOOSELIST 1101
#define IDC_WIZ_QUOTE_LOCK 1181
#define IDC_WIZ_QUOTE_TITLES 1241
#define IDC_WIZ_QUOTE_NEWTITLE 1102
#define IDC_WIZ_QUOTE_EDITTITLE 1103
#define IDC_WIZ_QUOTE_COLUMNS 1243
#define IDC_WIZ_QUOTE_HEADER 1181
#define IDC_WIZ_QUOTE_UPDOWN 1182
#define IDC_WIZ_QUOTE_SUTTLE 1183
#define IDC_WIZ_QUOTE_ROTATE 1185
#define IDC_WIZ_QUOTE_SECONDS 1122

class CQuoteListPage : public CWizardStepPage
{
public:
    CQuoteListPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;

    int GetListType() const { return m_nListType; }
    const CString& GetListID() const { return m_strListID; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowListName();

    int m_nListType;
    CString m_strListID;
    int m_nLock;
};

class CQuoteColumnsPage : public CWizardStepPage
{
public:
    CQuoteColumnsPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;

    const CString& GetTitleID() const { return m_strTitleID; }
    int GetColumn() const { return m_nColumn; }

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The title manager's sets by name, the member's set (or the default one) selected.
    void FillTitles();
    void OnTitleChosen();
    void EnableEdit();
    void OnNewTitle();
    void OnEditTitle();

    CString m_strTitleID;
    int m_nColumn;
    int m_nHeader;
    int m_nUpDown;
    int m_nSuttle;
    COVIconButton m_new, m_edit;
};

class CQuoteDisplayPage : public CWizardDisplayPageOf<CQuoteModeData>
{
public:
    CQuoteDisplayPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    // The data exchange in the saving direction: with rotation on, 3 to 180 seconds.
    BOOL ValidatePage() override;
    // The buttons go back to their places only when the page may be left.
    BOOL OnKillActive() override;

    int GetRotate() const { return m_cycle.m_nOn; }
    int GetSeconds() const { return m_cycle.m_nSeconds; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    CWizardCycleBox m_cycle;
};
