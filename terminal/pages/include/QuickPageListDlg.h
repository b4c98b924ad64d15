#pragma once
// CQuickPageListDlg (dialog 209 "快捷頁碼一覽表"): every quick page number 0 to 999 with its page
// name as an HTML table, two numbers a row, shown in the HTML control that takes the place of
// static 1142; "列印(&P)" (1101) prints it, "關閉(&C)" (1102) closes.
#include <afxwin.h>

#include <OVHtmlCtrl.h>
#include <OVIconButton.h>
#include <XTResizeDialog.h>

class CQuickPageStore;

class CQuickPageListDlg : public CXTResizeDialog
{
    DECLARE_DYNAMIC(CQuickPageListDlg)
public:
    enum { IDD = 209, IDC_PRINT = 1101, IDC_CLOSE = 1102, IDC_HTML_PLACE = 1142 };
    explicit CQuickPageListDlg(CWnd* pParent);

    // The overview page: the style block of the font (face, points), then the table.
    static CString BuildPage(const CQuickPageStore& store, LPCTSTR pszFace, int nPoints);
    // The text made safe for HTML: "&", the double quotation mark, "<" and ">" as entities.
    static CString MakeHtmlSafe(const CString& strText);
    // The print header (47022 with the main frame's caption) and footer (47023).
    CString GetPrintHeader() const;
    static CString GetPrintFooter();
    COVHtmlCtrl& GetHtmlCtrl() { return m_html; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnPrint();
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    COVIconButton m_wndPrint;
    COVIconButton m_wndClose;
    COVHtmlCtrl m_html;
};
