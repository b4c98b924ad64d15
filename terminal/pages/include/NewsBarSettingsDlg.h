#pragma once
// CNewsBarSettingsDlg (dialog 460 "設定新聞列"): the news bar's settings edited on the dialog's
// own copy: how many of the latest headlines it shows, whether it shows only chosen providers and
// categories (and which, in two check trees), and its font size and face.
#include <afxwin.h>

#include <vector>

#include "CheckTreeCtrl.h"
#include "NewsBarModeData.h"
#include "NewsCage.h"

class CNewsBarSettingsDlg : public CDialog
{
    DECLARE_DYNAMIC(CNewsBarSettingsDlg)
public:
    enum
    {
        IDD = 460,
        IDC_ROWS = 1241,
        IDC_FONT_SIZE = 1242,
        IDC_FONT_FACE = 1243,
        IDC_FILTER_PROVIDER = 1181,
        IDC_FILTER_CAT = 1182,
        IDC_PROVIDERS = 1201,
        IDC_CATEGORIES = 1202
    };
    // Provider record: code at 0, name at 5. Category record: parent code at 0, own code at 13,
    // name at 26.
    enum { ProviderNameAt = 5, CategoryIdAt = 13, CategoryNameAt = 26 };

    explicit CNewsBarSettingsDlg(CWnd* pParent = NULL);
    ~CNewsBarSettingsDlg() override;
    void SetSettings(const CNewsBarModeData& settings) { m_settings.CopyFrom(settings); }
    void GetSettings(CNewsBarModeData& settings) const { settings.CopyFrom(m_settings); }
    CCheckTreeCtrl& GetProviderTree() { return m_providerTree; }
    CCheckTreeCtrl& GetCategoryTree() { return m_categoryTree; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Fills the filter with the providers the user may choose and the categories (the
    // quote-data manager's).
    virtual BOOL FillNewsFilter(CNewsFilter& filter);
    afx_msg void OnFilterProvider();
    afx_msg void OnFilterCat();
    afx_msg LRESULT OnTreeCheckChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillProviderTree();
    void FillCategoryTree();
    void FillFonts();
    // The first item (top level or child) whose id is the text, compared without case.
    HTREEITEM FindItem(CCheckTreeCtrl& tree, const CString& strId, BOOL bCategory) const;
    static CString RecordText(const BYTE* pRecord, int nAt, int nEnd);
    CString ItemId(CCheckTreeCtrl& tree, HTREEITEM hItem, BOOL bCategory) const;

    CNewsBarModeData m_settings;
    CNewsFilter m_filter;
    std::vector<NewsProviderInfo> m_providers;
    std::vector<NewsCategoryInfo> m_categories;
    CCheckTreeCtrl m_providerTree;
    CCheckTreeCtrl m_categoryTree;
};
