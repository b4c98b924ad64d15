// COVImageFileDialog: the save dialog of print-to-picture. The system dialog's file-type row
// becomes the range choice "全部" (1, the whole page view) / "作用欄框" (2, the active cell
// frame); the caption is "列印成圖檔".
#pragma once

#include <afxdlgs.h>

class COVImageFileDialog;

#define IDC_IMAGE_RANGE_ALL 9505
#define IDC_IMAGE_RANGE_CELL 9506

// The system dialog's outer window, subclassed while the dialog runs: its radio buttons choose
// the owner's range.
class CImageDialogOuterWnd : public CWnd
{
public:
    CImageDialogOuterWnd() : m_pOwner(NULL) {}
    COVImageFileDialog* m_pOwner;

protected:
    afx_msg void OnRange(UINT nID);
    DECLARE_MESSAGE_MAP()
};

class COVImageFileDialog : public CFileDialog
{
    DECLARE_DYNAMIC(COVImageFileDialog)
public:
    COVImageFileDialog(BOOL bOpenFileDialog, LPCTSTR lpszDefExt, LPCTSTR lpszFileName, DWORD dwFlags,
                       LPCTSTR lpszFilter, int nRange, CWnd* pParentWnd);
    ~COVImageFileDialog() override;

    int GetRange() const { return m_nRange; }
    void SetRange(UINT nID);

    BOOL OnInitDialog() override;

protected:
    BOOL OnFileNameOK() override { return FALSE; }
    BOOL AddRangeControls();
    void MakeRoomForRange();
    void MeasureText(LPCTSTR pszText, CRect& rect);
    CWnd* GetOuterWnd() const;

    DECLARE_MESSAGE_MAP()

private:
    int m_nRange;
    CButton m_btnAll;
    CButton m_btnCell;
    CFont m_font;
    CImageDialogOuterWnd m_outer;
};

// The name ends in the extension (its case ignored; the extension given in lower case).
BOOL EndsWithExtension(const CString& strName, LPCTSTR pszExt);
// Appends the extension unless the name already ends in it.
void EnsureFileExtension(CString& strName, LPCTSTR pszExt);
