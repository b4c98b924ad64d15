// Control support: categories, the site's document address, the host interfaces, dispatch
// arguments.
#include "ComControl.h"

#include <comcat.h>
#include <olectl.h>

const CATID kCatIdSafeForScripting = {0x7DD95801, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}};
const CATID kCatIdSafeForInitializing = {0x7DD95802, 0x9882, 0x11CF, {0x9F, 0xA9, 0x00, 0xAA, 0x00, 0x6C, 0x42, 0xC4}};

namespace
{
const CLSID kClsidStdComponentCategoriesMgr = {0x0002E005, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

HRESULT CategoryManager(ICatRegister** pp)
{
    // COM must already be initialized on the calling thread, or this fails with
    // CO_E_NOTINITIALIZED.
    return CoCreateInstance(kClsidStdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER, IID_ICatRegister,
                            (void**)pp);
}

HRESULT RegisterCategory(ICatRegister* reg, REFCATID catid, const wchar_t* description)
{
    CATEGORYINFO info = {};
    info.catid = catid;
    info.lcid = 0x0409;
    // The limit of 128 counts the terminating zero, so a description longer than 127 characters is
    // cut.
    lstrcpynW(info.szDescription, description, 128);
    return reg->RegisterCategories(1, &info);
}
} // namespace

// Each category is first made known to the system with its description and then listed as
// implemented by the class. The first failure ends the sequence, and what was written before it
// stays in the registry.
HRESULT ComRegisterSafeCategories(REFCLSID clsid)
{
    CComRef<ICatRegister> reg;
    HRESULT hr = CategoryManager(reg.Receive());
    if (FAILED(hr)) return hr;
    hr = RegisterCategory(reg, kCatIdSafeForInitializing, L"Controls safely initializable from persistent data!");
    if (FAILED(hr)) return hr;
    hr = RegisterCategory(reg, kCatIdSafeForScripting, L"Controls safely scriptable!");
    if (FAILED(hr)) return hr;
    CATID ids[2] = {kCatIdSafeForInitializing, kCatIdSafeForScripting};
    hr = reg->RegisterClassImplCategories(clsid, 1, &ids[0]);
    if (FAILED(hr)) return hr;
    return reg->RegisterClassImplCategories(clsid, 1, &ids[1]);
}

HRESULT ComUnregisterSafeCategories(REFCLSID clsid)
{
    CComRef<ICatRegister> reg;
    HRESULT hr = CategoryManager(reg.Receive());
    if (FAILED(hr)) return hr;
    CATID ids[2] = {kCatIdSafeForInitializing, kCatIdSafeForScripting};
    hr = reg->UnRegisterClassImplCategories(clsid, 1, &ids[0]);
    if (FAILED(hr)) return hr;
    return reg->UnRegisterClassImplCategories(clsid, 1, &ids[1]);
}

// Runs the type library, the registry script and the categories in that order and stops at the
// first failure without undoing earlier steps. The path replacement must be set before the script
// is applied, since expanding an unknown %NAME% is an error.
HRESULT ComDllRegisterControl(UINT scriptId, REFCLSID clsid)
{
    CComModule& module = ComModule();
    if (FAILED(ComRegisterTypeLib(module.GetModuleInstance())))
        return SELFREG_E_TYPELIB;
    if (FAILED(module.SetModulePathReplacement()) || FAILED(module.UpdateRegistryFromResource(scriptId, true)))
        return SELFREG_E_CLASS;
    return ComRegisterSafeCategories(clsid);
}

// Unlike registration, this goes on after a failure so that as much as possible is removed. The
// first failure decides the result: if the categories and the type library both fail, the
// categories' code is returned.
HRESULT ComDllUnregisterControl(UINT scriptId, REFCLSID clsid)
{
    CComModule& module = ComModule();
    HRESULT hr = ComUnregisterSafeCategories(clsid);
    const HRESULT hrLib = ComUnregisterTypeLib(module.GetModuleInstance());
    if (SUCCEEDED(hr) && FAILED(hrLib))
        hr = SELFREG_E_TYPELIB;
    HRESULT hrClass = module.SetModulePathReplacement();
    if (SUCCEEDED(hrClass))
        hrClass = module.UpdateRegistryFromResource(scriptId, false);
    if (SUCCEEDED(hr) && FAILED(hrClass))
        hr = SELFREG_E_CLASS;
    return hr;
}

// Walks from the site to its container, takes the container's IDispatch as the document and reads
// its URL property. A failure at any step gives an empty string, so a caller cannot tell "no
// document" from "no address".
std::wstring ComSiteDocumentAddress(IUnknown* site)
{
    if (!site) return std::wstring();
    CComRef<IOleContainer> container;
    CComRef<IOleClientSite> client;
    if (SUCCEEDED(site->QueryInterface(IID_IOleClientSite, (void**)client.Receive())) && client)
        client->GetContainer(container.Receive());
    // The result of GetContainer is not looked at; a container still null is what leads here,
    // where the site itself is asked to act as the container.
    if (!container) site->QueryInterface(IID_IOleContainer, (void**)container.Receive());
    if (!container) return std::wstring();
    CComRef<IDispatch> doc;
    if (FAILED(container->QueryInterface(IID_IDispatch, (void**)doc.Receive())) || !doc) return std::wstring();
    LPOLESTR name = const_cast<LPOLESTR>(L"URL");
    DISPID id = 0;
    if (FAILED(doc->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id))) return std::wstring();
    DISPPARAMS none = {};
    VARIANT v;
    VariantInit(&v);
    if (FAILED(doc->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, &none, &v, nullptr, nullptr)))
        return std::wstring();
    std::wstring address;
    // The conversion is done in place. If it fails, v still holds the original value, and the
    // VariantClear below frees it either way.
    if (SUCCEEDED(VariantChangeType(&v, &v, 0, VT_BSTR)) && v.bstrVal)
        address.assign(v.bstrVal, SysStringLen(v.bstrVal));
    VariantClear(&v);
    return address;
}

CComControlBase::~CComControlBase() = default;

// The client site wins over the one given through SetSite. The pointer is lent without a
// reference, so it is good only while the control keeps that site.
IUnknown* CComControlBase::ControlSite() const
{
    if (m_clientSite) return m_clientSite.Get();
    return m_site.Get();
}

STDMETHODIMP CComControlBase::SetClientSite(IOleClientSite* site)
{
    m_clientSite = site;
    return S_OK;
}

STDMETHODIMP CComControlBase::GetClientSite(IOleClientSite** site)
{
    if (!site) return E_POINTER;
    *site = m_clientSite.Get();
    if (*site) (*site)->AddRef();
    return S_OK;
}

STDMETHODIMP CComControlBase::Close(DWORD)
{
    // The save option is ignored and nothing is written here. Once the client site is dropped,
    // ControlSite falls back to the SetSite pointer.
    m_clientSite = nullptr;
    return S_OK;
}

STDMETHODIMP CComControlBase::DoVerb(LONG verb, LPMSG, IOleClientSite* site, LONG, HWND, LPCRECT)
{
    // A site passed with the verb is adopted only when none is set, so it never replaces the one
    // from SetClientSite.
    if (site && !m_clientSite) m_clientSite = site;
    // Nothing to show: every verb that asks for the control to appear succeeds.
    switch (verb) {
    case OLEIVERB_PRIMARY:
    case OLEIVERB_SHOW:
    case OLEIVERB_INPLACEACTIVATE:
    case OLEIVERB_UIACTIVATE:
    case OLEIVERB_HIDE:
        return S_OK;
    default:
        // This is a success code: a caller testing with SUCCEEDED does not see an unknown verb as
        // an error.
        return OLEOBJ_S_INVALIDVERB;
    }
}

STDMETHODIMP CComControlBase::GetUserClassID(CLSID* clsid)
{
    if (!clsid) return E_POINTER;
    *clsid = m_clsid;
    return S_OK;
}

STDMETHODIMP CComControlBase::GetUserType(DWORD form, LPOLESTR* type)
{
    // OLE looks the name up in the registry under the class identifier and allocates it; the
    // caller frees it with CoTaskMemFree.
    return OleRegGetUserType(m_clsid, form, type);
}

STDMETHODIMP CComControlBase::SetExtent(DWORD aspect, SIZEL* size)
{
    if (!size) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    // The size is only remembered for GetExtent; nothing is laid out or redrawn.
    m_extent = *size;
    return S_OK;
}

STDMETHODIMP CComControlBase::GetExtent(DWORD aspect, SIZEL* size)
{
    if (!size) return E_POINTER;
    if (aspect != DVASPECT_CONTENT) return DV_E_DVASPECT;
    *size = m_extent;
    return S_OK;
}

STDMETHODIMP CComControlBase::GetMiscStatus(DWORD aspect, DWORD* status)
{
    if (!status) return E_POINTER;
    *status = aspect == DVASPECT_CONTENT ? m_miscStatus : 0;
    return S_OK;
}

// The persistent state is a single version number. With m_version at 2, stored versions 0 to 2 are
// accepted and 3 is refused. m_loadedVersion and m_dirty change only after every check has passed,
// so a failed load leaves them as they were.
STDMETHODIMP CComControlBase::Load(LPSTREAM stream)
{
    if (!stream) return E_POINTER;
    DWORD version = 0;
    ULONG read = 0;
    HRESULT hr = stream->Read(&version, sizeof(version), &read);
    if (FAILED(hr)) return hr;
    // Read may succeed with fewer bytes at the end of the stream, so the count has to be checked
    // as well.
    if (read != sizeof(version)) return E_FAIL;
    // A later version than ours is not ours to read.
    if (version > m_version) return E_FAIL;
    m_loadedVersion = version;
    m_dirty = false;
    return S_OK;
}

STDMETHODIMP CComControlBase::Save(LPSTREAM stream, BOOL clearDirty)
{
    if (!stream) return E_POINTER;
    ULONG written = 0;
    // Writes the current version, not m_loadedVersion, so saving a control loaded from older data
    // marks the data with the new version.
    HRESULT hr = stream->Write(&m_version, sizeof(m_version), &written);
    if (FAILED(hr)) return hr;
    if (written != sizeof(m_version)) return STG_E_CANTSAVE;
    if (clearDirty) m_dirty = false;
    return S_OK;
}

STDMETHODIMP CComControlBase::GetSizeMax(ULARGE_INTEGER* size)
{
    if (!size) return E_POINTER;
    // Must match what Save writes; a field added there has to be counted here too.
    size->QuadPart = sizeof(DWORD);
    return S_OK;
}

STDMETHODIMP CComControlBase::InitNew()
{
    m_loadedVersion = m_version;
    m_dirty = false;
    return S_OK;
}

STDMETHODIMP CComControlBase::GetClassInfo(ITypeInfo** info)
{
    if (!info) return E_POINTER;
    return ComModule().GetTypeInfo(m_clsid, info);
}

STDMETHODIMP CComControlBase::SetSite(IUnknown* site)
{
    m_site = site;
    return S_OK;
}

STDMETHODIMP CComControlBase::GetSite(REFIID riid, void** ppv)
{
    if (!ppv) return E_POINTER;
    *ppv = nullptr;
    // Having no site is a failure here, whereas GetClientSite returns S_OK with a null pointer.
    if (!m_site) return E_FAIL;
    return m_site->QueryInterface(riid, ppv);
}

// Finds an argument by its position in the call, counted from 0. IDispatch passes arguments last
// to first, so with cArgs = 3, index 0 is rgvarg[2] and index 2 is rgvarg[0]. Null stands for an
// argument that is out of range, left out by the caller or empty. The result points into the
// caller's array and must not be freed.
VARIANT* CComDispArgs::Arg(UINT index) const
{
    if (!m_params || index >= m_params->cArgs) return nullptr;
    VARIANT* v = &m_params->rgvarg[m_params->cArgs - 1 - index];
    if (V_VT(v) == VT_ERROR && V_ERROR(v) == DISP_E_PARAMNOTFOUND) return nullptr;
    if (V_VT(v) == VT_EMPTY) return nullptr;
    return v;
}

bool CComDispArgs::Present(UINT index) const
{
    return Arg(index) != nullptr;
}

// A missing argument is not an error: it gives S_OK and an empty string, and Present tells the two
// apart. Numbers and by-reference values are converted too, and any conversion failure is reported
// as DISP_E_TYPEMISMATCH.
HRESULT CComDispArgs::Text(UINT index, std::wstring* out) const
{
    out->clear();
    VARIANT* v = Arg(index);
    if (!v) return S_OK;
    VARIANT t;
    VariantInit(&t);
    HRESULT hr = VariantChangeType(&t, v, 0, VT_BSTR);
    if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
    if (t.bstrVal) out->assign(t.bstrVal, SysStringLen(t.bstrVal));
    VariantClear(&t);
    return S_OK;
}

// Converts like Text, with 0 for a missing argument: the string "12" gives 12, while 3000000000
// does not fit a LONG and gives DISP_E_TYPEMISMATCH with *out left at 0. A VT_I4 owns no memory,
// so the temporary needs no clearing.
HRESULT CComDispArgs::Int(UINT index, LONG* out) const
{
    *out = 0;
    VARIANT* v = Arg(index);
    if (!v) return S_OK;
    VARIANT t;
    VariantInit(&t);
    HRESULT hr = VariantChangeType(&t, v, 0, VT_I4);
    if (FAILED(hr)) return DISP_E_TYPEMISMATCH;
    *out = t.lVal;
    return S_OK;
}

// Writes to an [out] argument, which must be a reference to a BSTR or to a VARIANT. S_FALSE means
// the caller passed none, so there was nowhere to store the text.
HRESULT CComDispArgs::SetText(UINT index, const std::wstring& text) const
{
    VARIANT* v = Arg(index);
    if (!v) return S_FALSE;
    // The new string is allocated before the old one is freed, so running out of memory leaves the
    // caller's variable intact.
    BSTR s = SysAllocStringLen(text.data(), (UINT)text.size());
    if (!s) return E_OUTOFMEMORY;
    if (V_VT(v) == (VT_BYREF | VT_BSTR)) {
        SysFreeString(*V_BSTRREF(v));
        *V_BSTRREF(v) = s;
        return S_OK;
    }
    if (V_VT(v) == (VT_BYREF | VT_VARIANT)) {
        VariantClear(V_VARIANTREF(v));
        V_VT(V_VARIANTREF(v)) = VT_BSTR;
        V_BSTR(V_VARIANTREF(v)) = s;
        return S_OK;
    }
    // No variable took the string over, so it is still ours to free.
    SysFreeString(s);
    return DISP_E_TYPEMISMATCH;
}

HRESULT CComDispArgs::SetInt(UINT index, LONG value) const
{
    VARIANT* v = Arg(index);
    if (!v) return S_FALSE;
    // The type must match exactly: a reference to a 16-bit integer (VT_BYREF | VT_I2) is refused,
    // because writing a LONG through it would overrun the variable.
    if (V_VT(v) == (VT_BYREF | VT_I4)) {
        *V_I4REF(v) = value;
        return S_OK;
    }
    if (V_VT(v) == (VT_BYREF | VT_VARIANT)) {
        VariantClear(V_VARIANTREF(v));
        V_VT(V_VARIANTREF(v)) = VT_I4;
        V_I4(V_VARIANTREF(v)) = value;
        return S_OK;
    }
    return DISP_E_TYPEMISMATCH;
}

namespace
{
INT_PTR CALLBACK PageProc(HWND, UINT msg, WPARAM, LPARAM)
{
    // TRUE for WM_INITDIALOG lets the dialog manager set the default focus; FALSE leaves other
    // messages to its standard handling.
    return msg == WM_INITDIALOG ? TRUE : FALSE;
}
} // namespace

CComPropertyPageBase::~CComPropertyPageBase()
{
    Deactivate();
    ReleaseObjects();
}

void CComPropertyPageBase::ReleaseObjects()
{
    for (ULONG i = 0; i < m_count; i++)
        if (m_objects[i]) m_objects[i]->Release();
    delete[] m_objects;
    // The reset makes a second call harmless, as when SetObjects has emptied the list before the
    // destructor runs.
    m_objects = nullptr;
    m_count = 0;
}

STDMETHODIMP CComPropertyPageBase::SetPageSite(IPropertyPageSite* site)
{
    m_site = site;
    return S_OK;
}

STDMETHODIMP CComPropertyPageBase::Activate(HWND parent, LPCRECT rect, BOOL)
{
    // One window per page: Deactivate must come before another Activate, or the first window's
    // handle would be lost.
    if (m_hWnd) return E_UNEXPECTED;
    m_hWnd = CreateDialogParamW(ComModule().GetModuleInstance(), MAKEINTRESOURCEW(m_dialogId), parent, PageProc, 0);
    if (!m_hWnd) return E_FAIL;
    // Move needs m_hWnd, so this can only follow the creation. Without a rectangle the window
    // keeps the template's position.
    if (rect) Move(rect);
    return S_OK;
}

STDMETHODIMP CComPropertyPageBase::Deactivate()
{
    if (m_hWnd) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    return S_OK;
}

STDMETHODIMP CComPropertyPageBase::GetPageInfo(PROPPAGEINFO* info)
{
    if (!info) return E_POINTER;
    HINSTANCE hInst = ComModule().GetModuleInstance();
    wchar_t title[256] = L"";
    LoadStringW(hInst, m_titleId, title, 256);
    info->cb = sizeof(*info);
    // The caller frees the title with CoTaskMemFree. The extra character is for the zero: a
    // 7-letter title takes 8 * 2 = 16 bytes.
    info->pszTitle = (LPOLESTR)CoTaskMemAlloc((wcslen(title) + 1) * sizeof(wchar_t));
    if (!info->pszTitle) return E_OUTOFMEMORY;
    lstrcpyW(info->pszTitle, title);
    // The dialog's size in pixels, measured on a hidden instance.
    info->size.cx = info->size.cy = 0;
    // The desktop serves as parent because a template with the child style cannot be created
    // without one. If creation fails, the size stays 0 by 0 and the call still succeeds.
    HWND probe = CreateDialogParamW(hInst, MAKEINTRESOURCEW(m_dialogId), GetDesktopWindow(), PageProc, 0);
    if (probe) {
        RECT r;
        GetWindowRect(probe, &r);
        info->size.cx = r.right - r.left;
        info->size.cy = r.bottom - r.top;
        DestroyWindow(probe);
    }
    info->pszDocString = nullptr;
    info->pszHelpFile = nullptr;
    info->dwHelpContext = 0;
    return S_OK;
}

STDMETHODIMP CComPropertyPageBase::SetObjects(ULONG count, IUnknown** objects)
{
    if (count && !objects) return E_POINTER;
    // The old objects go first, so a count of 0 just empties the list, and a failed allocation
    // leaves the page with no objects.
    ReleaseObjects();
    if (!count) return S_OK;
    m_objects = new (std::nothrow) IUnknown*[count];
    if (!m_objects) return E_OUTOFMEMORY;
    for (ULONG i = 0; i < count; i++) {
        m_objects[i] = objects[i];
        if (m_objects[i]) m_objects[i]->AddRef();
    }
    // Set only once every slot is filled, since ReleaseObjects trusts m_count to say how many
    // entries it may read.
    m_count = count;
    return S_OK;
}

STDMETHODIMP CComPropertyPageBase::Show(UINT cmd)
{
    if (!m_hWnd) return E_UNEXPECTED;
    ShowWindow(m_hWnd, cmd);
    return S_OK;
}

STDMETHODIMP CComPropertyPageBase::Move(LPCRECT rect)
{
    if (!rect) return E_POINTER;
    if (!m_hWnd) return E_UNEXPECTED;
    // MoveWindow wants a width and height, not corners: left 10 and right 210 give a width of 200.
    // The position is relative to the parent's client area for a child window.
    MoveWindow(m_hWnd, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, TRUE);
    return S_OK;
}
