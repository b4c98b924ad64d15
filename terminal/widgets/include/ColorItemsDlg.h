#pragma once
// CColorItemsDlg: what the colour dialogs of symbol names (403) and field names (404) share:
// one row per item in list 1201 with a colour column per built-in scheme ("黑色背景",
// "藍色背景", "白色背景"), each with the scheme's palette; "回復系統設定" (1101) gives every
// cell the dialog's default colours. The caller reads the items back after OK.
#include <afxwin.h>

#include <vector>

#include "ColorListCtrl.h"

struct ColorItem
{
    CString name;
    COLORREF colors[3];
    int id;
};

class CColorItemsDlg : public CDialog
{
    DECLARE_DYNAMIC(CColorItemsDlg)
public:
    enum { IDC_LIST = 1201, IDC_RESTORE = 1101 };
    CColorItemsDlg(UINT nIDTemplate, UINT nNameColumnId, CWnd* pParent);

    // FALSE and no change for n <= 0 or null items.
    BOOL SetItems(int n, const ColorItem* pItems);
    // Copies the first min(n, count) items; 0 for null out.
    int GetItems(int n, ColorItem* pOut) const;
    // FALSE for a scheme outside 0..2, a count below 1 or null colours.
    BOOL SetPalette(int nScheme, int nCount, const COLORREF* pColors, int nValue);
    CColorListCtrl& GetList() { return m_list; }

    // The palette and the default colour of a colour column (1..3); FALSE for any other.
    BOOL GetColumnPalette(int nColumn, int& nCount, const COLORREF*& pColors, LPARAM& lDefault) const;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnRestore();
    afx_msg void OnColorChosen();
    DECLARE_MESSAGE_MAP()
    // The default colour of a scheme, which the restore gives every cell.
    virtual COLORREF GetDefaultColor(int nScheme) const = 0;

    // The colour list over this dialog's palettes; field lists write -1 and -2 as such.
    class CItemsList : public CColorListCtrl
    {
    public:
        CColorItemsDlg* m_pDlg = nullptr;
        BOOL m_bSpecialValues = FALSE;
        BOOL GetPopupColors(int nRow, int nColumn, int& nCount, const COLORREF*& pColors, LPARAM& lExtra) override;
        void FormatColor(CString& strText, COLORREF clr) override;
        BOOL GetCellColor(int nRow, int nColumn, COLORREF& clr) override;
    };
    CItemsList m_list;

private:
    struct CPalette
    {
        std::vector<COLORREF> colors;
        int nValue = 0;
    };
    UINT m_nNameColumnId;
    std::vector<ColorItem> m_items;
    CPalette m_palettes[3];
};
