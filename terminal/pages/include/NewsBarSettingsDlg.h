#pragma once
// CNewsBarSettingsDlg (dialog 460 "設定新聞列"): the news bar's settings edited on the dialog's
// own copy: how many of the latest headlines it shows, whether it shows only chosen providers and
// categories (and which, in two check trees), and its font size and face.
#include <afxwin.h>

#include "NewsBarModeData.h"
#include "NewsFilterTrees.h"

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
    enum
    {
        ProviderNameAt = CNewsFilterTrees::ProviderNameAt,
        CategoryIdAt = CNewsFilterTrees::CategoryIdAt,
        CategoryNameAt = CNewsFilterTrees::CategoryNameAt
    };

    explicit CNewsBarSettingsDlg(CWnd* pParent = NULL);
    ~CNewsBarSettingsDlg() override;
    void SetSettings(const CNewsBarModeData& settings) { m_settings.CopyFrom(settings); }
    void GetSettings(CNewsBarModeData& settings) const { settings.CopyFrom(m_settings); }
    CCheckTreeCtrl& GetProviderTree() { return m_trees.GetProviderTree(); }
    CCheckTreeCtrl& GetCategoryTree() { return m_trees.GetCategoryTree(); }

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
    void FillFonts();

    CNewsBarModeData m_settings;
    CNewsFilter m_filter;
    CNewsFilterTrees m_trees;
};
