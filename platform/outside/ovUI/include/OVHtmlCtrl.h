#pragma once
// COVHtmlCtrl: an HTML control of the user-interface library. It keeps the address it was sent
// to and the HTML it was given (navigating empties the HTML; "about:blank" is an empty page),
// and paints the window background; no engine renders the HTML.
#include <afxwin.h>

class COVHtmlCtrl : public CWnd
{
public:
    COVHtmlCtrl();
    ~COVHtmlCtrl() override;

    BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
    // Goes to the address: it becomes the location, the kept HTML is emptied. FALSE for an empty
    // address or without a window.
    BOOL Navigate(LPCTSTR lpszURL);
    CString GetLocationURL() const { return m_strURL; }
    // Shows the HTML text (the location becomes "about:blank"); FALSE without a window.
    BOOL SetHtml(LPCTSTR lpszHtml);
    CString GetHtml() const { return m_strHtml; }
    // Number of navigations and HTML texts taken since creation.
    int GetLoadCount() const { return m_nLoads; }
    // Prints the page (bPreview: shows its print preview). Without an engine the request is
    // counted; FALSE without a window.
    BOOL PrintPage(BOOL bPreview);
    int GetPrintCount() const { return m_nPrints; }
    int GetPreviewCount() const { return m_nPreviews; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CString m_strURL;
    CString m_strHtml;
    int m_nLoads;
    int m_nPrints = 0;
    int m_nPreviews = 0;
};
