#pragma once
// CSymbolColorDlg (dialog 403 "商品名稱顏色設定"): symbol-name colours per market; the restore
// gives white, black and (255, 244, 95).
#include "ColorItemsDlg.h"

// The list of dialog 403: the palette and default of a clicked cell come from the dialog.
class CSymbolColorListCtrl : public CColorListCtrl
{
public:
    explicit CSymbolColorListCtrl(CColorItemsDlg* pDlg) : m_pDlg(pDlg) {}
    BOOL GetPopupColors(int nRow, int nColumn, int& nCount, const COLORREF*& pColors, LPARAM& lExtra) override
    {
        return m_pDlg != nullptr && m_pDlg->GetColumnPalette(nRow, nColumn, nCount, pColors, lExtra);
    }

private:
    CColorItemsDlg* m_pDlg;
};

class CSymbolColorDlg : public CColorItemsDlg
{
    DECLARE_DYNAMIC(CSymbolColorDlg)
public:
    enum { IDD = 403 };
    explicit CSymbolColorDlg(CWnd* pParent = NULL);

protected:
    COLORREF GetDefaultColor(int nScheme) const override;
    int GetNameColumnWidth() override;

private:
    CSymbolColorListCtrl m_symbolList;
};
