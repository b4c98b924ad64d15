// CNewsModeSheet: the news pane's settings sheet over a working copy of the pane's settings; its
// pages "一般(&G)" (dialog 321: table, table with body or marquee, speed, font size and text face,
// the title) and "過濾條件(&R)" (dialog 322: the symbol list and its picker, the chosen providers
// and categories in two check trees). Alt+G and Alt+R switch pages (1115, 1116).
#pragma once

#include "ModePropertyPage.h"
#include "ModePropertySheet.h"
#include "NewsFilterTrees.h"
#include "NewsModeData.h"
#include "SymbolListRef.h"

class CNewsGeneralPage : public CModePropertyPage
{
public:
    enum { IDD = 321 };
    explicit CNewsGeneralPage(CNewsModeData* pData);
    void StoreToSettings() override;
    void LoadFromSettings() override;

protected:
    BOOL OnInitDialog() override;
    // The speed list enabled only for the marquee.
    void EnableSpeed();
    afx_msg void OnType();
    DECLARE_MESSAGE_MAP()

private:
    CNewsModeData* m_pData;
};

class CNewsFilterPage : public CModePropertyPage
{
public:
    enum { IDD = 322 };
    explicit CNewsFilterPage(CNewsModeData* pData);
    // Each ticked switch needs a chosen provider or category: else its message, and the page is
    // shown.
    BOOL ValidatePage() override;
    void StoreToSettings() override;
    // The list, the filter taken anew from the quote-data manager and both trees refilled.
    void LoadFromSettings() override;
    // An accepted page releases its record copies (the sheet closes).
    BOOL OnApply() override;
    void OnCancel() override;

    CNewsFilterTrees& GetTrees() { return m_trees; }
    const CSymbolListRef& GetListRef() const { return m_ref; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnChooseList();
    afx_msg void OnFilterBox(UINT nID);
    afx_msg LRESULT OnTreeChecked(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CNewsModeData* m_pData;
    CSymbolListRef m_ref;
    CNewsFilter m_filter;
    CNewsFilterTrees m_trees;
};

class CNewsModeSheet : public CModeSheetOf<CNewsModeSheet, CNewsModeData>
{
public:
    explicit CNewsModeSheet(CWnd* pParent);
    CNewsModeData& GetData() { return m_data; }
    CNewsFilterPage& GetFilterPage() { return m_filter; }

private:
    CNewsGeneralPage m_general;
    CNewsFilterPage m_filter;
};
