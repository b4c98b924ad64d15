#pragma once
// COVHtmlCtrl: an HTML control of the user-interface library. It keeps the address it was sent
// to and the HTML it was given (navigating empties the HTML; "about:blank" is an empty page),
// and shows the page's text plainly (tags left out); no engine renders the HTML. A page taller
// than the control gets a vertical scroll bar at the right edge in the colours of the control's
// colour style (0 light, 1 blue, 2 dark: those of CFlatScrollbar).
#include <afxwin.h>

#include "FlatScrollbar.h"

#include <functional>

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
    BOOL SetHTML(LPCTSTR lpszHtml) { return SetHtml(lpszHtml); }
    // The text a page shows: the body's text without tags, the head and its style sheet left
    // out, a line break for <br>, </p>, </tr> and </div>, the common entities decoded.
    static CString GetPlainText(const CString& strHtml);
    // Draws the page's text into a DC (the window's painting and printing).
    void DrawPage(CDC* pDC, const RECT& rc) const;
    // Mouse and key messages go to the filter first; a filter answering TRUE ends them.
    void SetMessageFilter(const std::function<BOOL(UINT, WPARAM, LPARAM)>& filter) { m_filter = filter; }
    // Number of navigations and HTML texts taken since creation.
    int GetLoadCount() const { return m_nLoads; }
    // Prints the page (bPreview: shows its print preview). Without an engine the request is
    // counted; FALSE without a window.
    BOOL PrintPage(BOOL bPreview);
    int GetPrintCount() const { return m_nPrints; }
    int GetPreviewCount() const { return m_nPreviews; }
    // Prints the page with the engine's default settings and the given header and footer
    // (the engine's codes: &b splits left and right, &p page, &P page count, &d date, &t time).
    BOOL IEDefaultPrint(LPCTSTR pszHeader, LPCTSTR pszFooter);
    const CString& GetPrintHeader() const { return m_strPrintHeader; }
    const CString& GetPrintFooter() const { return m_strPrintFooter; }

    // The scroll bar's colour style (others read as 0); repaints a bar that is shown.
    void SetScrollBarColor(int nColorStyle);
    int GetColorStyle() const { return m_nColorStyle; }
    // The first text line shown, in pixels from the page's top.
    int GetScrollOffset() const { return m_nScrollPos; }
    enum { ScrollBarWidth = 16, ScrollBarId = 1 };

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    CString m_strURL;
    CString m_strHtml;
    int m_nLoads;
    int m_nPrints = 0;
    int m_nPreviews = 0;
    CString m_strPrintHeader;
    CString m_strPrintFooter;
    std::function<BOOL(UINT, WPARAM, LPARAM)> m_filter;

    // Shows the scroll bar when the page's text is taller than the control, else hides it.
    void UpdateScrollBar();
    int TextHeight(int nWidth) const;
    void ScrollTo(int nPos);
    CFlatScrollbar m_scroll;
    int m_nColorStyle = 0;
    int m_nScrollPos = 0;
    mutable int m_nLineHeight = 16;
};
