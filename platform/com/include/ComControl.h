#pragma once
// What a scripting host asks of an invisible control: IOleObject with its client site,
// IPersistStreamInit (a version number only), IProvideClassInfo and IObjectWithSite; the
// component categories of controls safe for scripting and for initialising; the arguments of a
// hand-written IDispatch::Invoke.
//
// A control class derives from CComObjectRoot, its IDispatch and CComControlBase, and lists
// IOleObject, IPersistStreamInit (also as IPersist), IProvideClassInfo and IObjectWithSite in
// its InternalQueryInterface.
#include "ComModule.h"
#include "ComRef.h"

#include <comcat.h>
#include <ocidl.h>
#include <oleidl.h>

#include <string>

// The categories "Controls safely scriptable!" and "Controls safely initializable from
// persistent data!".
extern const CATID kCatIdSafeForScripting;
extern const CATID kCatIdSafeForInitializing;
// Registers both categories (English descriptions) and marks the class as implementing them.
HRESULT ComRegisterSafeCategories(REFCLSID clsid);
// Removes the two marks (the second only when the first went); the first failure.
HRESULT ComUnregisterSafeCategories(REFCLSID clsid);

// DllRegisterServer of a control in ComModule(): its type library (SELFREG_E_TYPELIB), the script
// with "MODULE" naming the DLL (SELFREG_E_CLASS), then both categories.
HRESULT ComDllRegisterControl(UINT scriptId, REFCLSID clsid);
// DllUnregisterServer of such a control: every step runs; the first failure is reported.
HRESULT ComDllUnregisterControl(UINT scriptId, REFCLSID clsid);

// The address of the document a site belongs to: its container's "URL" property. Empty without a
// site, a container or a document address.
std::wstring ComSiteDocumentAddress(IUnknown* site);

class CComControlBase : public IOleObject, public IPersistStreamInit, public IProvideClassInfo, public IObjectWithSite
{
public:
    CComControlBase(REFCLSID clsid, DWORD miscStatus, DWORD version)
        : m_clsid(clsid), m_miscStatus(miscStatus), m_version(version)
    {
    }
    virtual ~CComControlBase();

    // The client site, else the site IObjectWithSite was given (null for neither).
    IUnknown* ControlSite() const;
    // The address of the page the control is sited in (empty when created by a program).
    std::wstring DocumentAddress() const { return ComSiteDocumentAddress(ControlSite()); }
    // The version read by the last IPersistStreamInit::Load.
    DWORD LoadedVersion() const { return m_loadedVersion; }

    // IOleObject
    STDMETHOD(SetClientSite)(IOleClientSite* site) override;
    STDMETHOD(GetClientSite)(IOleClientSite** site) override;
    STDMETHOD(SetHostNames)(LPCOLESTR, LPCOLESTR) override { return S_OK; }
    STDMETHOD(Close)(DWORD) override;
    STDMETHOD(SetMoniker)(DWORD, IMoniker*) override { return E_NOTIMPL; }
    STDMETHOD(GetMoniker)(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    STDMETHOD(InitFromData)(IDataObject*, BOOL, DWORD) override { return E_NOTIMPL; }
    STDMETHOD(GetClipboardData)(DWORD, IDataObject**) override { return E_NOTIMPL; }
    STDMETHOD(DoVerb)(LONG verb, LPMSG, IOleClientSite*, LONG, HWND, LPCRECT) override;
    STDMETHOD(EnumVerbs)(IEnumOLEVERB**) override { return OLEOBJ_E_NOVERBS; }
    STDMETHOD(Update)() override { return S_OK; }
    STDMETHOD(IsUpToDate)() override { return S_OK; }
    STDMETHOD(GetUserClassID)(CLSID* clsid) override;
    STDMETHOD(GetUserType)(DWORD form, LPOLESTR* type) override;
    STDMETHOD(SetExtent)(DWORD aspect, SIZEL* size) override;
    STDMETHOD(GetExtent)(DWORD aspect, SIZEL* size) override;
    STDMETHOD(Advise)(IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHOD(Unadvise)(DWORD) override { return OLE_E_NOCONNECTION; }
    STDMETHOD(EnumAdvise)(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHOD(GetMiscStatus)(DWORD aspect, DWORD* status) override;
    STDMETHOD(SetColorScheme)(LOGPALETTE*) override { return E_NOTIMPL; }

    // IPersistStreamInit
    STDMETHOD(GetClassID)(CLSID* clsid) override { return GetUserClassID(clsid); }
    STDMETHOD(IsDirty)() override { return m_dirty ? S_OK : S_FALSE; }
    STDMETHOD(Load)(LPSTREAM stream) override;
    STDMETHOD(Save)(LPSTREAM stream, BOOL clearDirty) override;
    STDMETHOD(GetSizeMax)(ULARGE_INTEGER* size) override;
    STDMETHOD(InitNew)() override;

    // IProvideClassInfo
    STDMETHOD(GetClassInfo)(ITypeInfo** info) override;

    // IObjectWithSite
    STDMETHOD(SetSite)(IUnknown* site) override;
    STDMETHOD(GetSite)(REFIID riid, void** ppv) override;

private:
    CLSID m_clsid;
    DWORD m_miscStatus;
    DWORD m_version;
    DWORD m_loadedVersion = 0;
    bool m_dirty = false;
    SIZEL m_extent = {2540, 2540};
    CComRef<IOleClientSite> m_clientSite;
    CComRef<IUnknown> m_site;
};

// The arguments of a dispatch call by position (0 is the first written; DISPPARAMS holds them in
// reverse). Texts and numbers are converted as automation converts them; an out parameter is a
// reference to a text, a number or a variant. A missing argument (absent or DISP_E_PARAMNOTFOUND)
// reads as empty or 0.
class CComDispArgs
{
public:
    explicit CComDispArgs(const DISPPARAMS* params) : m_params(params) {}
    UINT Count() const { return m_params ? m_params->cArgs : 0; }
    bool Present(UINT index) const;
    HRESULT Text(UINT index, std::wstring* out) const;
    HRESULT Int(UINT index, LONG* out) const;
    // Out parameters; S_FALSE when the argument is missing (nothing to write).
    HRESULT SetText(UINT index, const std::wstring& text) const;
    HRESULT SetInt(UINT index, LONG value) const;

private:
    VARIANT* Arg(UINT index) const;
    const DISPPARAMS* m_params;
};

// A control's property page: a dialog resource of the module shown as a child of the frame's
// window, titled with a string resource. Holds the objects it is given; changes nothing.
class CComPropertyPageBase : public IPropertyPage
{
public:
    CComPropertyPageBase(UINT dialogId, UINT titleId) : m_dialogId(dialogId), m_titleId(titleId) {}
    virtual ~CComPropertyPageBase();
    HWND PageWindow() const { return m_hWnd; }

    STDMETHOD(SetPageSite)(IPropertyPageSite* site) override;
    STDMETHOD(Activate)(HWND parent, LPCRECT rect, BOOL modal) override;
    STDMETHOD(Deactivate)() override;
    STDMETHOD(GetPageInfo)(PROPPAGEINFO* info) override;
    STDMETHOD(SetObjects)(ULONG count, IUnknown** objects) override;
    STDMETHOD(Show)(UINT cmd) override;
    STDMETHOD(Move)(LPCRECT rect) override;
    STDMETHOD(IsPageDirty)() override { return S_FALSE; }
    STDMETHOD(Apply)() override { return S_OK; }
    STDMETHOD(Help)(LPCOLESTR) override { return E_NOTIMPL; }
    STDMETHOD(TranslateAccelerator)(MSG*) override { return S_FALSE; }

private:
    void ReleaseObjects();
    UINT m_dialogId;
    UINT m_titleId;
    HWND m_hWnd = nullptr;
    CComRef<IPropertyPageSite> m_site;
    IUnknown** m_objects = nullptr;
    ULONG m_count = 0;
};
