#pragma once
// CSymbolColorDlg (dialog 403 "商品名稱顏色設定"): symbol-name colours per market; the restore
// gives white, black and (255, 244, 95).
#include "ColorItemsDlg.h"

class CSymbolColorDlg : public CColorItemsDlg
{
    DECLARE_DYNAMIC(CSymbolColorDlg)
public:
    enum { IDD = 403 };
    explicit CSymbolColorDlg(CWnd* pParent = NULL);

protected:
    COLORREF GetDefaultColor(int nScheme) const override;
};
