#pragma once
// CCertMessageDlg (dialog 423 "憑證訊息"): a certificate notice, an HTML text from the trading
// layer, in a modeless window; "關閉" hides it.
#include <afxwin.h>

#include "HtmlMessageWnd.h"

class CCertMessageDlg : public CDialog
{
public:
    enum { IDD = 423, IDC_HTML = 6538 };
    explicit CCertMessageDlg(CWnd* pParent = NULL);

    // Keeps the text and shows it at once when the window exists and the text is not empty.
    void SetText(LPCTSTR pszHtml);
    const CString& GetText() const { return m_strText; }
    CHtmlMessageWnd& GetHtmlWnd() { return m_html; }
    // Creates the window from its template the first time, then shows it (restored when
    // minimised) and brings it forward.
    BOOL ShowNotice(CWnd* pParent);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    CHtmlMessageWnd m_html;
    CString m_strText;
};
