#pragma once
// CViewCustomHome: a trading view that shows the broker's page ("ViewUrl" of its configuration
// element) in a web browser control (child 6944). The page is requested at each initial update
// with the headers OVC-USER, OVC-TIME and OVC-CODE; the browser's navigation events run the main
// window's busy animation.
#include <afxwin.h>

#include "ViewBase.h"

struct IWebBrowser2;
class CHomeBrowserEvents;

#define IDC_HOME_BROWSER 6944

class CViewCustomHome : public CViewBase
{
    DECLARE_DYNCREATE(CViewCustomHome)
public:
    CViewCustomHome();
    ~CViewCustomHome() override;

    void SetViewData(int nCode) override;
    // Loading, while no address is known yet: "ViewUrl" (empty: "about:blank").
    void DoPropExchange(CXTPPropExchangeXMLNode* pPX) override;
    void OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected) override;
    void PaintView() override;
    void OnInitialUpdate() override;

    // Makes the browser control (an old one goes first) and opens the address, "about:blank"
    // without one, with no history entry; TRUE when the navigation was taken.
    BOOL CreateBrowser(LPCTSTR pszUrl);
    void DestroyBrowser();
    const CString& GetUrl() const { return m_strUrl; }
    CWnd* GetBrowserWnd() { return m_wndBrowser.GetSafeHwnd() != NULL ? &m_wndBrowser : NULL; }
    IWebBrowser2* GetBrowser() const { return m_pBrowser; }
    // The three request headers, one per line, in order.
    static CString BuildHeaders(LPCTSTR pszUser, LPCTSTR pszServerTime, LPCTSTR pszKey);
    // The browser's events: 250 starts the busy animation, 252 and 259 stop it.
    void OnBrowserEvent(DISPID nEvent);

protected:
    // The buffered gradient of trading colours 6 (top) to 4 (bottom), then the form's painting.
    void PaintBackground(CDC* pDC) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    DECLARE_MESSAGE_MAP()

private:
    BOOL Navigate(LPCTSTR pszUrl, LPCTSTR pszHeaders);
    void PlayBusy(BOOL bPlay);

    CString m_strUrl;
    CWnd m_wndBrowser;
    IWebBrowser2* m_pBrowser = nullptr;
    CHomeBrowserEvents* m_pEvents = nullptr;
    DWORD m_dwCookie = 0;
};
