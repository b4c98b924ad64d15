// The news kind's pages (mode 11): the display (283: headline table, table with the article or
// marquee with its speed, fonts and title) and the filters (284: the symbol list, the chosen
// providers and categories in two check trees).
#pragma once

#include "NewsFilterTrees.h"
#include "NewsModeData.h"
#include "SymbolListRef.h"
#include "WizardStepPage.h"

#define IDD_WIZ_NEWS_STYLE 283
#define IDD_WIZ_NEWS_SOURCE 284
#define IDC_WIZ_NEWS_MARQUEE 1161
#define IDC_WIZ_NEWS_TABLE 1162
#define IDC_WIZ_NEWS_DETAIL 1163
#define IDC_WIZ_NEWS_SPEED 1243
#define IDC_WIZ_NEWS_TITLE 1182
#define IDC_WIZ_NEWS_FILTERSYMBOL 1183
#define IDC_WIZ_NEWS_LISTNAME 1122
#define IDC_WIZ_NEWS_CHOOSELIST 1102
#define IDC_WIZ_NEWS_FILTERPROVIDER 1181
#define IDC_WIZ_NEWS_FILTERCAT 1182
#define IDC_WIZ_NEWS_PROVIDERS 1201
#define IDC_WIZ_NEWS_CATEGORIES 1202

class CNewsStylePage : public CWizardStepPage
{
public:
    CNewsStylePage();

    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    void LoadFromSettings() override;
    void StoreToSettings() override;

    int GetType() const { return m_nType; }
    int GetSpeed() const { return m_nSpeed; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    // The checked radio gives the type and detail switch; the speed only for the marquee.
    void ApplyRadios();

    int m_nType, m_nDetail, m_nSpeed, m_nShowTitle;
};

class CNewsSourcePage : public CWizardStepPage
{
public:
    CNewsSourcePage();

    void LoadFrom(CModeData* pData) override;
    void SaveTo(CModeData* pData) override;
    // The list name, the filter taken anew and both trees rebuilt from the page's codes.
    void LoadFromSettings() override;
    void StoreToSettings() override;
    // Each ticked switch needs a chosen provider or category (43513, else 43514).
    BOOL ValidatePage() override;

    CNewsFilterTrees& GetTrees() { return m_trees; }

protected:
    void SetUpPage() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // A tree's change (flags: the tree's id) ticks or clears its switch; flags 0: a step tab
    // click.
    afx_msg LRESULT OnTreeOrTab(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CSymbolListRef m_ref;
    CStringArray m_providers, m_categories;
    int m_nFilterSymbol, m_nFilterProvider, m_nFilterCat;
    CNewsFilter m_filter;
    CNewsFilterTrees m_trees;
};
