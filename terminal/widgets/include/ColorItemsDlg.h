#pragma once
// CColorItemsDlg: what the colour dialogs of symbol names (403) and field names (404) share:
// one row per shown item in list 1201 with a colour column per built-in scheme ("黑色背景",
// "藍色背景", "白色背景"), each with the scheme's palette; "回復系統設定" (1101) gives every
// item and cell the dialog's default colours. The caller reads the items back after OK.
#include <afxwin.h>

#include <vector>

#include <XTHeaderCtrl.h>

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
    enum { IDC_LIST = 1201, IDC_RESTORE = 1101, MaxColorColumn = 150 };
    // list: the dialog's colour list (a member of the derived dialog).
    CColorItemsDlg(UINT nIDTemplate, UINT nNameColumnId, CColorListCtrl& list, CWnd* pParent);

    // FALSE and no change for n <= 0 or null items.
    BOOL SetItems(int n, const ColorItem* pItems);
    // Copies the first min(n, count) items; 0 for null out.
    int GetItems(int n, ColorItem* pOut) const;
    // FALSE for a scheme outside 0..2, a count below 1 or null colours.
    BOOL SetPalette(int nScheme, int nCount, const COLORREF* pColors, int nValue);
    CColorListCtrl& GetList() { return m_list; }
    CXTHeaderCtrl& GetHeader() { return m_header; }
    // The item shown in a row; -1 for a row that shows none.
    int GetShownItem(int nRow) const;

    // The palette and the default colour of a colour cell (column 1..3); FALSE for any other.
    virtual BOOL GetColumnPalette(int nRow, int nColumn, int& nCount, const COLORREF*& pColors, LPARAM& lDefault) const;
    // Sets the column widths to the list's client width (see the source).
    void SizeColumns();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnRestore();
    afx_msg void OnColorChosen();
    DECLARE_MESSAGE_MAP()
    // The default colour of a scheme, which the restore gives every cell.
    virtual COLORREF GetDefaultColor(int nScheme) const = 0;
    // The width column 0 starts with before the colour columns take their share.
    virtual int GetNameColumnWidth() = 0;
    // Set-up of the dialog's own controls before the rows are filled.
    virtual void InitControls() {}
    // Fills the rows; the base shows every item.
    virtual void FillRows();
    // Shows these items (indexes) as the rows.
    void ShowItems(const std::vector<int>& items);
    const std::vector<ColorItem>& GetItemArray() const { return m_items; }

    CColorListCtrl& m_list;

private:
    struct CPalette
    {
        std::vector<COLORREF> colors;
        int nValue = 0;
    };
    UINT m_nNameColumnId;
    std::vector<ColorItem> m_items;
    std::vector<int> m_shown;
    CPalette m_palettes[3];
    CXTHeaderCtrl m_header;
};
