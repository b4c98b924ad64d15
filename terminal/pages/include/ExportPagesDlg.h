#pragma once
// CExportPagesDlg (dialog 213 "匯出頁面"): several custom pages or favourites (files or folders)
// and the folder the page package is saved in, named after the last one chosen (".ovo").
#include "PageFolderDlg.h"

// The export dialog's folder list: several items may be chosen, nothing is edited (no rename,
// no context menu, none of the list's own keys).
class CExportFolderListCtrl : public COVFolderListCtrl
{
    DECLARE_DYNAMIC(CExportFolderListCtrl)
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL OnListKey(UINT /*nChar*/) override { return FALSE; }
    LRESULT OnBeginLabelEdit(NMLVDISPINFOA* /*pInfo*/) override { return 1; }
    LRESULT OnEndLabelEdit(NMLVDISPINFOA* /*pInfo*/) override { return 0; }
};

class CExportPagesDlg : public CPageFolderDlg
{
    DECLARE_DYNAMIC(CExportPagesDlg)
public:
    enum { IDD = 213, IDC_LINE_LOCATION = 1146, IDC_LINE_BUTTONS = 1147, IDC_LOCATION = 1121, IDC_BROWSE = 1109, IDC_CUSTOM = 1106, IDC_FAVOURITES = 1107 };
    enum { KindCustom = 0, KindFavourites = 1 };
    explicit CExportPagesDlg(CWnd* pParent);
    // The save location (the custom pages folder at first).
    void SetSaveLocation(LPCTSTR pszFolder) { m_strLocation = pszFolder != NULL ? pszFolder : ""; }
    // After IDOK: location + "\" + the last chosen item's name + ".ovo", and the chosen paths.
    const CString& GetPackagePath() const { return m_strPackage; }
    void GetFiles(CStringArray& arr) const { arr.Copy(m_arrFiles); }
    static void ResetRemembered();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void UpdateButtons() override;
    void SetAnchors() override {}
    BOOL CanEditItems() const override { return FALSE; }
    BOOL CanDeleteItems() const override { return FALSE; }
    UINT GetFirstFolderButton() const override { return IDC_CUSTOM; }
    // The lines above the save location and above the buttons.
    void PaintSeparators(CDC* pDC) override;
    int OnListNotify(int nCode, LPARAM lParam) override;
    afx_msg void OnKind(UINT nID);
    afx_msg void OnBrowse();
    DECLARE_MESSAGE_MAP()
    void ShowKind(int nKind);

private:
    CExportFolderListCtrl m_exportList;
    CString m_strLocation;
    CString m_strPackage;
    CStringArray m_arrFiles;
};
