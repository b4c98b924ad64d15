#pragma once
// CBrowserStandIn: the stand-in's browser object, served by ovkbrowser.exe and embedded in the
// HTML control of the user-interface library (one code, two forms). Each IWebBrowser2 call is
// logged; Navigate remembers the address; Navigate2 loads the page before it returns: "about:blank"
// locally, http(s) through WinINet with the headers given (cookies set in the process go along),
// anything else or a failed or oversized fetch as an error page. The connected event sinks are
// told, in this order: BeforeNavigate2 (250; a sink may cancel), StatusTextChange (102, the
// address), ProgressChange (108, 0 of 100), then after the fetch NavigateComplete2 (252),
// TitleChange (113), ProgressChange (100 of 100), StatusTextChange (empty), DocumentComplete (259)
// and ProgressChange (0 of 0). The document is text with a small DOM (BrowserDom.h). The window
// shows and hides with put_Visible and is destroyed with the object; embedded, it is a hidden
// child of the control.
#include "BrowserDom.h"
#include "BrowserFetch.h"
#include "ovkcom.h"
#include <exdisp.h>
#include <ocidl.h>
#include <wininet.h>
#include <string>
#include <vector>

// Appends one line to the stand-in's log (the file the environment names; none: nothing). The
// embedded form's variable unless the process is the server (BrowserLogAsServer).
void BrowserLog(const std::wstring& line);
void BrowserLogAsServer();
// One argument as the log shows it.
std::wstring BrowserLogVariant(const VARIANT* v);

class CBrowserStandIn : public CComObjectRoot, public IWebBrowser2, public IConnectionPointContainer,
                        public IConnectionPoint
{
public:
    static constexpr bool kAggregatable = false;

    HRESULT InternalQueryInterface(REFIID riid, void** ppv)
    {
        return ComQueryInterfaces<IWebBrowser2, IWebBrowserApp, IWebBrowser, IDispatch, IConnectionPointContainer,
                                  IConnectionPoint>(this, riid, ppv);
    }
    HRESULT FinalConstruct();
    void FinalRelease();

    // IDispatch, through the system's type information of IWebBrowser2 where it is registered.
    STDMETHOD(GetTypeInfoCount)(UINT* pctinfo) override;
    STDMETHOD(GetTypeInfo)(UINT iTInfo, LCID lcid, ITypeInfo** ppTInfo) override;
    STDMETHOD(GetIDsOfNames)(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override;
    STDMETHOD(Invoke)(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                      EXCEPINFO* excep, UINT* argErr) override;

    // IWebBrowser
    STDMETHOD(GoBack)() override;
    STDMETHOD(GoForward)() override;
    STDMETHOD(GoHome)() override;
    STDMETHOD(GoSearch)() override;
    STDMETHOD(Navigate)(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                        VARIANT* Headers) override;
    STDMETHOD(Refresh)() override;
    STDMETHOD(Refresh2)(VARIANT* Level) override;
    STDMETHOD(Stop)() override;
    STDMETHOD(get_Application)(IDispatch** ppDisp) override;
    STDMETHOD(get_Parent)(IDispatch** ppDisp) override;
    STDMETHOD(get_Container)(IDispatch** ppDisp) override;
    STDMETHOD(get_Document)(IDispatch** ppDisp) override;
    STDMETHOD(get_TopLevelContainer)(VARIANT_BOOL* pBool) override;
    STDMETHOD(get_Type)(BSTR* Type) override;
    STDMETHOD(get_Left)(LONG* pl) override;
    STDMETHOD(put_Left)(LONG Left) override;
    STDMETHOD(get_Top)(LONG* pl) override;
    STDMETHOD(put_Top)(LONG Top) override;
    STDMETHOD(get_Width)(LONG* pl) override;
    STDMETHOD(put_Width)(LONG Width) override;
    STDMETHOD(get_Height)(LONG* pl) override;
    STDMETHOD(put_Height)(LONG Height) override;
    STDMETHOD(get_LocationName)(BSTR* LocationName) override;
    STDMETHOD(get_LocationURL)(BSTR* LocationURL) override;
    STDMETHOD(get_Busy)(VARIANT_BOOL* pBool) override;

    // IWebBrowserApp
    STDMETHOD(Quit)() override;
    STDMETHOD(ClientToWindow)(int* pcx, int* pcy) override;
    STDMETHOD(PutProperty)(BSTR Property, VARIANT vtValue) override;
    STDMETHOD(GetProperty)(BSTR Property, VARIANT* pvtValue) override;
    STDMETHOD(get_Name)(BSTR* Name) override;
    STDMETHOD(get_HWND)(SHANDLE_PTR* pHWND) override;
    STDMETHOD(get_FullName)(BSTR* FullName) override;
    STDMETHOD(get_Path)(BSTR* Path) override;
    STDMETHOD(get_Visible)(VARIANT_BOOL* pBool) override;
    STDMETHOD(put_Visible)(VARIANT_BOOL Value) override;
    STDMETHOD(get_StatusBar)(VARIANT_BOOL* pBool) override;
    STDMETHOD(put_StatusBar)(VARIANT_BOOL Value) override;
    STDMETHOD(get_StatusText)(BSTR* StatusText) override;
    STDMETHOD(put_StatusText)(BSTR StatusText) override;
    STDMETHOD(get_ToolBar)(int* Value) override;
    STDMETHOD(put_ToolBar)(int Value) override;
    STDMETHOD(get_MenuBar)(VARIANT_BOOL* Value) override;
    STDMETHOD(put_MenuBar)(VARIANT_BOOL Value) override;
    STDMETHOD(get_FullScreen)(VARIANT_BOOL* pbFullScreen) override;
    STDMETHOD(put_FullScreen)(VARIANT_BOOL bFullScreen) override;

    // IWebBrowser2
    STDMETHOD(Navigate2)(VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                         VARIANT* Headers) override;
    STDMETHOD(QueryStatusWB)(OLECMDID cmdID, OLECMDF* pcmdf) override;
    STDMETHOD(ExecWB)(OLECMDID cmdID, OLECMDEXECOPT cmdexecopt, VARIANT* pvaIn, VARIANT* pvaOut) override;
    STDMETHOD(ShowBrowserBar)(VARIANT* pvaClsid, VARIANT* pvarShow, VARIANT* pvarSize) override;
    STDMETHOD(get_ReadyState)(READYSTATE* plReadyState) override;
    STDMETHOD(get_Offline)(VARIANT_BOOL* pbOffline) override;
    STDMETHOD(put_Offline)(VARIANT_BOOL bOffline) override;
    STDMETHOD(get_Silent)(VARIANT_BOOL* pbSilent) override;
    STDMETHOD(put_Silent)(VARIANT_BOOL bSilent) override;
    STDMETHOD(get_RegisterAsBrowser)(VARIANT_BOOL* pbRegister) override;
    STDMETHOD(put_RegisterAsBrowser)(VARIANT_BOOL bRegister) override;
    STDMETHOD(get_RegisterAsDropTarget)(VARIANT_BOOL* pbRegister) override;
    STDMETHOD(put_RegisterAsDropTarget)(VARIANT_BOOL bRegister) override;
    STDMETHOD(get_TheaterMode)(VARIANT_BOOL* pbRegister) override;
    STDMETHOD(put_TheaterMode)(VARIANT_BOOL bRegister) override;
    STDMETHOD(get_AddressBar)(VARIANT_BOOL* Value) override;
    STDMETHOD(put_AddressBar)(VARIANT_BOOL Value) override;
    STDMETHOD(get_Resizable)(VARIANT_BOOL* Value) override;
    STDMETHOD(put_Resizable)(VARIANT_BOOL Value) override;

    // IConnectionPointContainer: the one point of the browser's events (DWebBrowserEvents2).
    STDMETHOD(EnumConnectionPoints)(IEnumConnectionPoints** ppEnum) override;
    STDMETHOD(FindConnectionPoint)(REFIID riid, IConnectionPoint** ppCP) override;
    // IConnectionPoint
    STDMETHOD(GetConnectionInterface)(IID* pIID) override;
    STDMETHOD(GetConnectionPointContainer)(IConnectionPointContainer** ppCPC) override;
    STDMETHOD(Advise)(IUnknown* pUnkSink, DWORD* pdwCookie) override;
    STDMETHOD(Unadvise)(DWORD dwCookie) override;
    STDMETHOD(EnumConnections)(IEnumConnections** ppEnum) override;

    // The window class of the browser windows.
    static const wchar_t* WindowClass();

    // A browser of this process whose window is a hidden child of hParent (the embedded form).
    static HRESULT CreateEmbedded(HWND hParent, CBrowserStandIn** pp);

    // What the embedded control reaches directly. The document replaced by HTML text (the
    // location becomes "about:blank"; no navigation events).
    void LoadHtml(const std::wstring& html);
    const std::wstring& DocumentText() const;
    CBrowserDocumentObject* DocumentObject() const { return m_document; }
    bool IsComplete() const { return m_complete; }
    const std::wstring& Url() const { return m_url; }
    // The page's title; the address when it has none.
    std::wstring Title() const;
    // The largest page fetched (kBrowserMaxPage unless a test lowers it).
    void SetMaxPage(size_t bytes) { m_maxPage = bytes; }

protected:
    CBrowserStandIn() = default;
    explicit CBrowserStandIn(HWND hParent) : m_hParent(hParent) {}
    ~CBrowserStandIn() = default;

private:
    HRESULT Navigated(const wchar_t* verb, const std::wstring& url, VARIANT* Flags, VARIANT* TargetFrameName,
                      VARIANT* PostData, VARIANT* Headers);
    HRESULT Unsupported(const wchar_t* name);
    HRESULT Flag(const wchar_t* name, VARIANT_BOOL* out, VARIANT_BOOL value);
    HRESULT SetFlag(const wchar_t* name, VARIANT_BOOL* field, VARIANT_BOOL value);
    HRESULT Text(const wchar_t* name, BSTR* out, const std::wstring& value);
    HRESULT Edge(const wchar_t* name, LONG* out, int which);
    HRESULT SetEdge(const wchar_t* name, LONG value, int which);
    HRESULT InvokeInfo(ITypeInfo** pp);
    // Calls every sink's Invoke with the event's id and its arguments (in call order).
    void Fire(DISPID id, const wchar_t* name, std::vector<VARIANT>& args);
    void FireText(DISPID id, const wchar_t* name, const std::wstring& text);
    void FireProgress(LONG progress, LONG maximum);
    // Loads the page of a Navigate2 and tells the sinks (see above).
    void Load(const std::wstring& url, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData, VARIANT* Headers);

    HWND m_hParent = nullptr;
    HWND m_hWnd = nullptr;
    HINTERNET m_session = nullptr;
    CComObject<CBrowserDocumentObject, false>* m_document = nullptr;
    bool m_complete = true;
    size_t m_maxPage = kBrowserMaxPage;
    std::wstring m_url;
    VARIANT_BOOL m_visible = VARIANT_FALSE;
    VARIANT_BOOL m_silent = VARIANT_FALSE;
    VARIANT_BOOL m_dropTarget = VARIANT_TRUE;
    VARIANT_BOOL m_statusBar = VARIANT_TRUE;
    VARIANT_BOOL m_menuBar = VARIANT_TRUE;
    VARIANT_BOOL m_addressBar = VARIANT_TRUE;
    VARIANT_BOOL m_fullScreen = VARIANT_FALSE;
    VARIANT_BOOL m_resizable = VARIANT_TRUE;
    VARIANT_BOOL m_offline = VARIANT_FALSE;
    VARIANT_BOOL m_registerAsBrowser = VARIANT_FALSE;
    VARIANT_BOOL m_theater = VARIANT_FALSE;
    int m_toolBar = 1;
    std::wstring m_statusText;
    ITypeInfo* m_typeInfo = nullptr;
    // Event sinks by cookie (index + 1); a released one is null.
    std::vector<IDispatch*> m_sinks;
};
