#pragma once
// COVHtmlCtrl: the HTML control of the user-interface library. It hosts the browser stand-in in
// its embedded form (a browser object of this process, IWebBrowser2): navigation loads the page
// there (http and https through WinINet, with the cookies the process set), the document is the
// stand-in's text with its small DOM, and the browser's events come back to the control's
// handlers and to its CHtmlExternal (progress, document complete, before navigate). The control
// shows the page's text plainly (tags left out); no engine renders the HTML. A page taller than
// the control gets a vertical scroll bar at the right edge in the colours of the control's colour
// style (0 light, 1 blue, 2 dark: those of CFlatScrollbar).
#include <afxwin.h>

#include "FlatScrollbar.h"
#include "HtmlExternal.h"

#include <docobj.h>
#include <exdisp.h>
#include <functional>

class CBrowserStandIn;
class CHtmlCtrlEvents;
class CHtmlExternalDispatch;

// The control's title and status-text changes reach its parent as WM_NOTIFY with this record.
enum
{
    OVHTMLN_TITLECHANGE = 0x7F01,
    OVHTMLN_STATUSTEXTCHANGE = 0x7F02,
};
struct NMOVHTMLTEXT
{
    NMHDR hdr;
    LPCTSTR pszText;
};

class COVHtmlCtrl : public CWnd
{
public:
    COVHtmlCtrl();
    ~COVHtmlCtrl() override;

    BOOL Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
    // nScrollMode 0: no scroll bar unless SetMustHaveScroll asks for one; nColorStyle: the scroll
    // bar's colour style. FALSE when the window or its browser cannot be made.
    BOOL Create(const RECT& rect, CWnd* pParent, UINT nID, int nScrollMode = 3, int nColorStyle = 0,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE, CCreateContext* pContext = NULL);
    // The object the page's script and the browser's events reach; set before Create. Not owned.
    void SetHtmlExternal(CHtmlExternal* pExternal) { m_pExternal = pExternal; }
    CHtmlExternal* GetHtmlExternal() const { return m_pExternal; }
    // The page's window.external (names and DISPIDs of CHtmlExternal's slots); a new reference,
    // null without an external object.
    IDispatch* GetExternalDispatch();

    // Loads the address in the browser (events and all): it becomes the location. FALSE for an
    // empty address or without a window.
    BOOL Navigate(LPCTSTR lpszURL);
    // Navigate with flags (navNoHistory ...), extra request headers ("Name: value\r\n"...), a
    // target frame and post data.
    BOOL Navigate2(LPCTSTR lpszURL, DWORD dwFlags = 0, LPCTSTR lpszHeaders = NULL, LPCTSTR lpszTargetFrameName = NULL,
                   LPCVOID lpvPostData = NULL, DWORD dwPostDataLen = 0);
    CString GetLocationURL() const;
    // The page's title (the address when it has none).
    CString GetLocationName() const;
    // Shows the HTML text (the location becomes "about:blank"); FALSE without a window.
    BOOL SetHtml(LPCTSTR lpszHtml);
    CString GetHtml() const;
    BOOL SetHTML(LPCTSTR lpszHtml, BOOL bRefresh = TRUE);
    // The body's markup, the head's markup, the whole document, the text of a tag's first
    // element; FALSE without a document.
    BOOL GetHtmlBody(CString& strBody) const;
    BOOL GetHtmlHeadContent(CString& strHead) const;
    BOOL GetHtmlDocContent(CString& strDoc) const;
    BOOL GetHtmltagContent(LPCTSTR lpszTag, CString& strText) const;
    // The hosted browser (no reference added; it lives as long as the window).
    IWebBrowser2* GetIWebBrowser2() const;
    // Waits (dispatching messages) until the document has completed: 0 when it did within the
    // time, 1 when not, -1 without a browser.
    int WaitForDocComplete(DWORD dwMilliseconds);
    HRESULT ExecWB(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt, VARIANT* pvaIn = NULL, VARIANT* pvaOut = NULL);
    void Refresh();
    void Stop();
    // Raises the page's script event with text arguments; FALSE without a document.
    BOOL FireEvent(LPCTSTR lpszName, const CStringArray& args);

    // Host settings.
    void SetContextMenu(int bOn) { m_bContextMenu = bOn != 0; }
    void SetNoKeyDown(int bOn) { m_bNoKeyDown = bOn != 0; }
    void SetNoFocus(int bOn) { m_bNoFocus = bOn != 0; }
    void SetSelection(int bOn);
    void Set3DBorder(int bOn);
    void Remove3DBorder() { Set3DBorder(0); }
    void SetMustHaveScroll(int bHorz, int bVert);
    void UseHostUIHander(int bOn) { m_bHostUIHandler = bOn != 0; }
    BOOL HasContextMenu() const { return m_bContextMenu; }
    BOOL IsNoKeyDown() const { return m_bNoKeyDown; }
    BOOL IsNoFocus() const { return m_bNoFocus; }
    BOOL IsSelectionAllowed() const { return m_bSelection; }
    BOOL IsHostUIHandler() const { return m_bHostUIHandler; }

    // Selection: select-all (ExecWB 17) selects the page's text when selection is allowed;
    // Copy puts the selected text on the clipboard.
    BOOL Copy();
    int IsSelectedNow() const { return m_bSelected ? 1 : 0; }
    void SetFocusToDocument();
    BOOL DoMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    // Printing: the page drawn at an integer scale at the DC's viewport origin; one band of the
    // page (page coordinates) drawn where the band lies; the page's size (0 = success); the view
    // drawn into an image kept by the control, its size in the two print ints; the scroll bar
    // moved (nPos 0 = top).
    void Printing(CDC* pDC, int nScale);
    void Printing(CDC* pDC, const CRect& rcBand);
    int GetHtmlDocHeight(int& nHeight) const;
    int GetHtmlDocWidth(int& nWidth) const;
    BOOL SaveViewToImage();
    HBITMAP GetViewImage() const { return m_hViewImage; }
    int m_nPrintWidth = 0;
    int m_nPrintHeight = 0;
    void MoveScrollBar(int nPos, int bVert);
    // Pixels one line of scrolling moves (0: the text's line height).
    int m_nLineScroll = 0;
    // The text a page shows: the body's text without tags, the head and its style sheet left
    // out, a line break for <br>, </p>, </tr> and </div>, the common entities decoded.
    static CString GetPlainText(const CString& strHtml);
    // Draws the page's text into a DC (the window's painting and printing).
    void DrawPage(CDC* pDC, const RECT& rc) const;
    // Mouse and key messages go to the filter first; a filter answering TRUE ends them.
    void SetMessageFilter(const std::function<BOOL(UINT, WPARAM, LPARAM)>& filter) { m_filter = filter; }
    // Number of navigations and HTML texts taken since creation.
    int GetLoadCount() const { return m_nLoads; }
    // Prints the page (bPreview: shows its print preview) through ExecWB (6 or 7, prompting);
    // counted; FALSE without a window.
    BOOL PrintPage(BOOL bPreview);
    int GetPrintCount() const { return m_nPrints; }
    int GetPreviewCount() const { return m_nPreviews; }
    // Prints the page with the engine's default settings and the given header and footer
    // (the engine's codes: &b splits left and right, &p page, &P page count, &d date, &t time):
    // ExecWB (6, no prompt) with the two texts as its input.
    BOOL IEDefaultPrint(LPCTSTR pszHeader, LPCTSTR pszFooter);
    // The same texts with the print preview (ExecWB 7, no prompt); counted as a preview.
    BOOL IEDefaultPrintPreview(LPCTSTR pszHeader, LPCTSTR pszFooter);
    const CString& GetPrintHeader() const { return m_strPrintHeader; }
    const CString& GetPrintFooter() const { return m_strPrintFooter; }

    // The scroll bar's colour style (others read as 0); repaints a bar that is shown.
    void SetScrollBarColor(int nColorStyle);
    int GetColorStyle() const { return m_nColorStyle; }
    // The first text line shown, in pixels from the page's top.
    int GetScrollOffset() const { return m_nScrollPos; }
    enum { ScrollBarWidth = 16, ScrollBarId = 1 };

    // Browser events; the defaults hand progress, document complete and before navigate to the
    // CHtmlExternal and title and status text to the parent (WM_NOTIFY).
    virtual void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName, CByteArray& baPostData,
                                   LPCTSTR lpszHeaders, BOOL* pbCancel);
    virtual void OnNavigateComplete2(LPCTSTR lpszURL);
    virtual void OnDocumentComplete(LPCTSTR lpszURL);
    virtual void OnTitleChange(LPCTSTR lpszText);
    virtual void OnStatusTextChange(LPCTSTR lpszText);
    virtual void OnProgressChange(long nProgress, long nProgressMax);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend class CHtmlCtrlEvents;
    BOOL AttachBrowser();
    void ReleaseBrowser();
    void NotifyText(UINT nCode, LPCTSTR lpszText);
    void DrawPageText(CDC* pDC, const CRect& rcText, const CRect& rcClip, int nScrollPos) const;
    CBrowserStandIn* m_pBrowser = NULL;
    CHtmlCtrlEvents* m_pEvents = NULL;
    DWORD m_dwEventsCookie = 0;
    CHtmlExternal* m_pExternal = NULL;
    CHtmlExternalDispatch* m_pExternalDispatch = NULL;
    HBITMAP m_hViewImage = NULL;
    int m_nScrollMode = 3;
    BOOL m_bContextMenu = TRUE;
    BOOL m_bNoKeyDown = FALSE;
    BOOL m_bNoFocus = FALSE;
    BOOL m_bSelection = TRUE;
    BOOL m_bSelected = FALSE;
    BOOL m_bMustHScroll = FALSE;
    BOOL m_bMustVScroll = FALSE;
    BOOL DefaultPrint(BOOL bPreview, LPCTSTR pszHeader, LPCTSTR pszFooter);
    BOOL m_bHostUIHandler = FALSE;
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
