#pragma once
// CFieldColorDlg (dialog 404 "欄位名稱顏色設定"): field-name colours shown by field group
// (combo 1241, from the title manager); fields that always take the text colour are left out.
// -1 (the text colour) and -2 show as such, and the restore gives every cell -1.
#include <afxtempl.h>

#include <map>

#include "ColorItemsDlg.h"

class COVTitleMgr;

// The list of dialog 404: -1 and -2 are written and read as "-1" and "-2" and count as colours;
// the palette and default of a clicked cell come from the dialog.
class CFieldColorListCtrl : public CColorListCtrl
{
public:
    explicit CFieldColorListCtrl(CColorItemsDlg* pDlg) : m_pDlg(pDlg) {}
    BOOL GetPopupColors(int nRow, int nColumn, int& nCount, const COLORREF*& pColors, LPARAM& lExtra) override;
    void FormatColor(CString& strText, COLORREF clr) override;
    BOOL GetCellColor(int nRow, int nColumn, COLORREF& clr) override;

protected:
    // The library's second pop-up, with a button for the default colour (-1).
    HWND CreateColorPopup(const CRect& rcScreen, int nCount, const COLORREF* pColors, COLORREF clrCurrent,
                          LPARAM lExtra) override;

private:
    CColorItemsDlg* m_pDlg;
};

class CFieldColorDlg : public CColorItemsDlg
{
    DECLARE_DYNAMIC(CFieldColorDlg)
public:
    enum { IDD = 404, IDC_GROUPS = 1241 };
    explicit CFieldColorDlg(CWnd* pParent = NULL);

    // The title manager that gives the field groups (the quote-data manager's by default).
    void SetTitleMgr(COVTitleMgr* pTitleMgr) { m_pTitleMgr = pTitleMgr; m_bTitleMgrSet = TRUE; }
    // Refused for a row that shows no item.
    BOOL GetColumnPalette(int nRow, int nColumn, int& nCount, const COLORREF*& pColors, LPARAM& lDefault) const override;

protected:
    COLORREF GetDefaultColor(int nScheme) const override;
    int GetNameColumnWidth() override;
    void InitControls() override;
    void FillRows() override;
    afx_msg void OnGroupChanged();
    DECLARE_MESSAGE_MAP()

private:
    COVTitleMgr* GetTitleMgr() const;

    CFieldColorListCtrl m_fieldList;
    COVTitleMgr* m_pTitleMgr = nullptr;
    BOOL m_bTitleMgrSet = FALSE;
    std::map<int, int> m_fieldItems;   // field number -> item
};
