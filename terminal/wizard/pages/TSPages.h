// The time-and-sales kind's pages (mode 5): the symbol list (262), the display (263: marquee with
// its speed or table with its columns and marks, fonts, title) and the table's fields (264: code
// and name columns, the chosen fields in order, ticked when shown).
#pragma once

#include "TSModeData.h"
#include "WizardChosenPage.h"
#include "WizardDisplayPage.h"

#define IDD_WIZ_TS_LIST 262
#define IDD_WIZ_TS_DISPLAY 263
#define IDD_WIZ_TS_FIELDS 264
#define IDC_WIZ_TS_LISTNAME 1121
#define IDC_WIZ_TS_CHOOSELIST 1101
#define IDC_WIZ_TS_LOCK 1181
#define IDC_WIZ_TS_MARQUEE 1161
#define IDC_WIZ_TS_TABLE 1162
#define IDC_WIZ_TS_SPEED 1242
#define IDC_WIZ_TS_COLUMNS 1244
#define IDC_WIZ_TS_HEADER 1181
#define IDC_WIZ_TS_UPDOWN 1183
#define IDC_WIZ_TS_LINE 1146
#define IDC_WIZ_TS_SHOWID 1181
#define IDC_WIZ_TS_SHOWNAME 1182
#define IDC_WIZ_TS_NAMEKIND 1241
#define IDC_WIZ_TS_ADD 1101
#define IDC_WIZ_TS_REMOVE 1102

class CTSListPage : public CWizardStepPage
{
public:
    CTSListPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void ShowListName();
    // The list chosen goes into the working copy at once.
    void OnChooseList();

    int m_nLock;
};

class CTSDisplayPage : public CWizardDisplayPageOf<CTSModeData>
{
public:
    CTSDisplayPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;

    int GetType() const { return m_nType; }
    int GetSpeed() const { return m_nSpeed; }
    int GetColumn() const { return m_nColumn; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // Both radios cleared and the four dependent controls disabled, then the type's shown.
    void ShowType();
    void OnTypeClicked();

    int m_nType;
    int m_nSpeed;
    int m_nColumn;
    int m_nHeader;
    int m_nUpDown;
};

class CTSFieldPage : public CWizardChosenPage
{
public:
    CTSFieldPage();
    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    // FALSE after 43521 when neither the code nor the name column is ticked.
    BOOL ValidatePage() override;
    void StoreToSettings() override;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int m_nShowID;
    int m_nShowName;
    int m_nNameKind;
};
