// CHtmlViewWnd: the web view of an http address. An HTML control (id 1) fills it; it identifies
// the user to the service's own web servers (request headers and cookies), follows the symbol
// typed or chosen (the configuration's symbol page), serves the page's script through its
// CHtmlExternal and passes the market-data service's HTML data changes back to the page. The
// identity and the script's operations (but for the browser's events) serve only a page of those
// servers (CMgrOvs::IsServiceHost).
#pragma once

#include "ChildViewWnd.h"

#include <OVHtmlCtrl.h>

// The four calls of the market-data client library the view makes for HTML data items (tests
// put doubles in their place).
struct CHtmlDataCalls
{
    int (*pfnGet)(const char* ID, const char* type, const char* param, unsigned char** out, int* length,
                  const char* appID);
    int (*pfnAdd)(const char* ID, const char* type, const char* param);
    void (*pfnRemove)(const char* ID, const char* type, const char* param);
    void (*pfnClear)(const char* ID, const char* type, const char* param);
};

class CHtmlViewWnd : public CChildViewWnd
{
    DECLARE_DYNCREATE(CHtmlViewWnd)
public:
    enum { IDC_HTML = 1 };

    CHtmlViewWnd();
    ~CHtmlViewWnd() override;

    COVHtmlCtrl& GetHtmlCtrl() { return m_wndHtml; }
    CHtmlExternal& GetExternal() { return m_script; }

    void OnInitView() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL GetActiveSymbol(CString& strSymbol) override;
    // The document view's typed-symbol check: a symbol with an area (static field 136).
    virtual BOOL AcceptSymbol(LPCTSTR pszSymbol, BOOL bAskPane);

    // The symbol's page of the configuration's URL type 4 (area, symbol and mode in its "%s").
    void NavigateSymbol(LPCTSTR pszSymbol);
    void NavigateUrl(LPCTSTR pszUrl);
    // A top-frame navigation empties the page state; TRUE when the address is an http page and
    // a page was shown.
    BOOL BeginNavigate(LPCTSTR pszUrl);
    // The identity headers for the address (empty when it is not a service host or no login
    // cookie is known); the cookies are set (or dropped) for it. TRUE when headers were made.
    BOOL GetUserKey(LPCTSTR pszUrl, CString& strHeaders);
    // The page's script operations are honoured while its address is on a service host.
    BOOL IsTrustedPage();
    void RemoveAllHtmlData();
    void ClearAllHtmlData();

    // The symbol page's address: the template's first three "%s" in order take the area, symbol
    // and mode, each percent-encoded; no other part of the template is read as a format.
    static CString FormatSymbolUrl(const CString& strTemplate, LPCTSTR pszArea, LPCTSTR pszSymbol, LPCTSTR pszMode);
    // The area of a symbol (static field 136); FALSE when it has none.
    static BOOL GetSymbolArea(LPCTSTR pszSymbol, CString& strArea);
    // Where the login service's user information is read (kind, 1024-byte buffer); a test may set
    // another reader, null restores the service.
    typedef int (*UserInfoReader)(int nKind, char* pszBuffer);
    static void SetUserInfoReader(UserInfoReader pfn);
    static void SetHtmlDataCalls(const CHtmlDataCalls* pCalls);

    const CString& GetNavigationUrl() const { return m_strNavUrl; }
    const CString& GetPageUrl() const { return m_strPageUrl; }
    const CString& GetPageTitle() const { return m_strPageTitle; }
    const CString& GetArea() const { return m_strArea; }
    const CString& GetSymbolID() const { return m_strSymbolID; }
    const CString& GetMode() const { return m_strMode; }
    const CString& GetPrevSymbol() const { return m_strPrev; }
    const CString& GetNextSymbol() const { return m_strNext; }
    int GetHtmlDataCount() const { return (int)m_htmlIDs.GetCount(); }

private:
    // The page's script operations on this view.
    class CScript : public CHtmlExternal
    {
    public:
        explicit CScript(CHtmlViewWnd* pView) : m_pView(pView) {}
        void SetPageInfo(LPCTSTR lpszUrl, LPCTSTR lpszTitle) override;
        void SetSymbolContext(LPCTSTR lpszArea, LPCTSTR lpszSymbolID, LPCTSTR lpszMode) override;
        void QuerySymbol(LPCTSTR lpszKind, LPCTSTR lpszArg1, LPCTSTR lpszArg2, CString& strResult) override;
        void OpenTrendPage(LPCTSTR lpszText, TCHAR chFlag) override;
        void OpenTechPage(LPCTSTR lpszText, TCHAR chLetter) override;
        void AddSymbolToGroup(LPCTSTR lpszSymbol, LPCTSTR lpszArg) override;
        void SetSymbolEntry(LPCTSTR lpszText) override;
        void SetTabValues(LPCTSTR lpszFirst, LPCTSTR lpszSecond, LPCTSTR lpszThird) override;
        void GetTabValue(int n, CString& strResult) override;
        void SetPrevNext(LPCTSTR lpszPrevious, LPCTSTR lpszNext) override;
        void GetViewSize(CString& strResult) override;
        void OnProgressChange(long nProgress, long nMaximum) override;
        void OnDocumentComplete(LPCTSTR lpszUrl) override;
        void OnBeforeNavigate2(LPCTSTR lpszUrl, DWORD nFlags, LPCTSTR lpszTargetFrameName, CByteArray& baPostData,
                               LPCTSTR lpszHeaders, BOOL* pbCancel) override;
        void IsActiveView(BOOL* pbActive) override;
        void ShowSymbolMenu(LPCTSTR lpszSymbol) override;
        void SetTabNamedValue(LPCTSTR lpszName, LPCTSTR lpszValue) override;
        void GetTabNamedValue(LPCTSTR lpszName, CString& strResult) override;
        void OnWriteLog(LPCTSTR lpszText) override;
        void GetHtmlData(LPCTSTR lpszID, LPCTSTR lpszType, LPCTSTR lpszParam, CString& strResult) override;
        void AddHtmlData(LPCTSTR lpszID, LPCTSTR lpszType, LPCTSTR lpszParam) override;
        void RemoveHtmlData(LPCTSTR lpszID, LPCTSTR lpszType, LPCTSTR lpszParam) override;
        void ClearHtmlData(LPCTSTR lpszID, LPCTSTR lpszType, LPCTSTR lpszParam) override;

    private:
        CHtmlViewWnd* m_pView;
    };
    friend class CScript;

    static CString HtmlDataKey(LPCTSTR pszID, LPCTSTR pszType, LPCTSTR pszParam);
    // Removes every registered HTML data item (and clears it too with bClear) and forgets them.
    void DropHtmlData(BOOL bClear);
    void StopBusy();
    void LoadUserInfo(int nKind, CString& strValue) const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnSymbolChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMarketEvent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelfPrint(WPARAM wParam, LPARAM lParam);
    afx_msg void OnCopy();
    afx_msg void OnPrevSymbol();
    afx_msg void OnNextSymbol();
    afx_msg void OnUpdatePrevSymbol(CCmdUI* pCmdUI);
    afx_msg void OnUpdateNextSymbol(CCmdUI* pCmdUI);
    afx_msg void OnSystemPage(UINT nID);
    afx_msg void OnUpdateAlways(CCmdUI* pCmdUI);
    afx_msg void OnUpdateDisabled(CCmdUI* pCmdUI);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

    CScript m_script;
    COVHtmlCtrl m_wndHtml;
    CString m_strNavUrl;
    CString m_strPageUrl;
    CString m_strPageTitle;
    CString m_strArea;
    CString m_strSymbolID;
    CString m_strMode;
    CString m_strPrev;
    CString m_strNext;
    CMapStringToString m_htmlIDs;
    CMapStringToString m_htmlTypes;
    CMapStringToString m_htmlParams;
};
