#pragma once
// CFieldColorDlg (dialog 404 "欄位名稱顏色設定"): field-name colours; -1 (the text colour) and
// -2 show as such, and the restore gives every cell -1.
#include "ColorItemsDlg.h"

class CFieldColorDlg : public CColorItemsDlg
{
    DECLARE_DYNAMIC(CFieldColorDlg)
public:
    enum { IDD = 404 };
    explicit CFieldColorDlg(CWnd* pParent = NULL);

protected:
    COLORREF GetDefaultColor(int nScheme) const override;
};
