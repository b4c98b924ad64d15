// CAddin: connection, command bar and menu, toolbar visibility, disconnection.
#include "Addin.h"
#include "AddinRegistry.h"
#include "ClipboardKeeper.h"
#include "ExceptionLogger.h"
#include "resource.h"

#include <olectl.h>
#include <stdio.h>

namespace
{
// Office's and the spreadsheet's interface ids.
const IID kIID_Application = {0x000208D5, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID kIID_CommandBarButtonEvents = {0x000C0351, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID kIID_CommandBarButton = {0x000C030E, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};
const IID kIID_CommandBarPopup = {0x000C030A, 0, 0, {0xC0, 0, 0, 0, 0, 0, 0, 0x46}};

const char kAddinsKey[] = "Software\\Microsoft\\Office\\Excel\\Addins";
// Background colour of the button pictures, which PutFaceOnClipboard replaces with the system's
// button face colour.
const COLORREF kFaceKey = RGB(192, 192, 192);

// Clears the caller's pointer as well, so releasing the same member twice does no harm.
void ReleaseRef(IDispatch*& p)
{
    if (p != nullptr) {
        p->Release();
        p = nullptr;
    }
}

// The object's interface riid as a dispatch pointer (a new reference); raises when it has none.
IDispatch* QueryDispatch(IDispatch* p, REFIID riid)
{
    IDispatch* q = nullptr;
    SheetCheck(p->QueryInterface(riid, reinterpret_cast<void**>(&q)));
    return q;
}

// The 16-bit form of true, all bits set. It is passed as the last argument of the Add calls,
// Temporary, which makes Office drop the control when it closes.
CDispValue True16()
{
    return CDispValue::Short(-1);
}

// The type information of IDTExtensibility2 from the module's second type library.
HRESULT ExtensibilityTypeInfo(ITypeInfo** pp)
{
    // Loaded once and then kept; the cache holds its own reference for the life of the module.
    static ITypeInfo* info = nullptr;
    if (info == nullptr) {
        // The path takes at most 259 characters; the suffix adds 2 and the terminator 1, so 262 of
        // the 264 places are used.
        wchar_t path[MAX_PATH + 4];
        DWORD n = GetModuleFileNameW(AddinInstance(), path, MAX_PATH);
        // A result of MAX_PATH means that the path was cut off, and a cut path would name another
        // file.
        if (n == 0 || n >= MAX_PATH) return E_FAIL;
        // LoadTypeLibEx reads a trailing number as the resource index of the type library inside
        // the module.
        wcscat(path, L"\\2");
        ITypeLib* lib = nullptr;
        HRESULT hr = LoadTypeLibEx(path, REGKIND_NONE, &lib);
        if (FAILED(hr)) return hr;
        ITypeInfo* dispInfo = nullptr;
        hr = lib->GetTypeInfoOfGuid(IID_IDTExtensibility2, &dispInfo);
        lib->Release();
        if (FAILED(hr)) return hr;
        // The vtable side of the dual interface, which Invoke calls through.
        HREFTYPE ref = 0;
        // Index -1 asks a dual interface for its vtable description. If that fails, the dispatch
        // description is cached instead; either way exactly one reference ends up in the cache.
        ITypeInfo* vtbl = nullptr;
        if (SUCCEEDED(dispInfo->GetRefTypeOfImplType((UINT)-1, &ref)) &&
            SUCCEEDED(dispInfo->GetRefTypeInfo(ref, &vtbl))) {
            dispInfo->Release();
            info = vtbl;
        } else
            info = dispInfo;
    }
    // The caller gets a reference of its own and must release it; the cached one stays.
    info->AddRef();
    *pp = info;
    return S_OK;
}
} // namespace

// ---- the Click sinks ----

STDMETHODIMP CAddinButtonSink::QueryInterface(REFIID riid, void** ppv)
{
    if (ppv == nullptr) return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) ||
        IsEqualIID(riid, kIID_CommandBarButtonEvents)) {
        *ppv = static_cast<IDispatch*>(this);
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP CAddinButtonSink::GetTypeInfoCount(UINT* pCount)
{
    if (pCount == nullptr) return E_POINTER;
    *pCount = 0;
    return S_OK;
}

STDMETHODIMP CAddinButtonSink::GetTypeInfo(UINT, LCID, ITypeInfo** pp)
{
    if (pp) *pp = nullptr;
    return E_NOTIMPL;
}

STDMETHODIMP CAddinButtonSink::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

STDMETHODIMP CAddinButtonSink::Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*, UINT*)
{
    // Other events are accepted and ignored, so the control sees no error for them.
    if (id != 1) return S_OK;
    if (params == nullptr || params->cArgs != 2) return DISP_E_BADPARAMCOUNT;
    // Arguments arrive last first: CancelDefault, then Ctrl.
    IDispatch* ctrl = params->rgvarg[1].vt == VT_DISPATCH ? params->rgvarg[1].pdispVal : nullptr;
    // An argument of an unexpected type reaches the handler as null, so handlers must accept null
    // for both parameters.
    VARIANT_BOOL* cancel = params->rgvarg[0].vt == (VT_BOOL | VT_BYREF) ? params->rgvarg[0].pboolVal : nullptr;
    if (m_pAddin != nullptr && m_handler != nullptr) (m_pAddin->*m_handler)(ctrl, cancel);
    return S_OK;
}

// Finds the control's connection point for button events and registers this sink there. Point and
// cookie are stored once the registration has succeeded, because Unadvise needs both; a failure on
// the way leaves the members as they were.
HRESULT CAddinButtonSink::Advise(IDispatch* pControl)
{
    if (pControl == nullptr) return E_POINTER;
    IConnectionPointContainer* cpc = nullptr;
    HRESULT hr = pControl->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&cpc));
    if (FAILED(hr)) return hr;
    IConnectionPoint* cp = nullptr;
    hr = cpc->FindConnectionPoint(kIID_CommandBarButtonEvents, &cp);
    cpc->Release();
    if (FAILED(hr)) return hr;
    DWORD cookie = 0;
    hr = cp->Advise(static_cast<IDispatch*>(this), &cookie);
    if (FAILED(hr)) {
        cp->Release();
        return hr;
    }
    if (m_pPoint) m_pPoint->Release();
    m_pPoint = cp;
    m_dwCookie = cookie;
    return S_OK;
}

// Returns an error when there is no connection, so a caller that is unsure tests the cookie first,
// as ReleaseObjects does. If the control refuses, point and cookie are kept.
HRESULT CAddinButtonSink::Unadvise()
{
    if (m_pPoint == nullptr) return CONNECT_E_NOCONNECTION;
    HRESULT hr = m_pPoint->Unadvise(m_dwCookie);
    if (FAILED(hr)) return hr;
    m_pPoint->Release();
    m_pPoint = nullptr;
    m_dwCookie = kNoCookie;
    return S_OK;
}

// ---- IDTExtensibility2's dispatch part ----

STDMETHODIMP CAddinExtensibilityDispatch::GetTypeInfoCount(UINT* pCount)
{
    if (pCount == nullptr) return E_POINTER;
    *pCount = 1;
    return S_OK;
}

STDMETHODIMP CAddinExtensibilityDispatch::GetTypeInfo(UINT index, LCID, ITypeInfo** pp)
{
    if (pp == nullptr) return E_POINTER;
    *pp = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    return ExtensibilityTypeInfo(pp);
}

// Names are resolved through the same type information that Invoke uses, so the ids handed out
// here fit the calls that come back.
STDMETHODIMP CAddinExtensibilityDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids)
{
    ITypeInfo* info = nullptr;
    HRESULT hr = ExtensibilityTypeInfo(&info);
    if (FAILED(hr)) return hr;
    hr = info->GetIDsOfNames(names, count, ids);
    info->Release();
    return hr;
}

STDMETHODIMP CAddinExtensibilityDispatch::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                                 VARIANT* result, EXCEPINFO* excep, UINT* argErr)
{
    ITypeInfo* info = nullptr;
    HRESULT hr = ExtensibilityTypeInfo(&info);
    if (FAILED(hr)) return hr;
    // The type information unpacks the arguments and calls the method through the vtable, so the
    // pointer must be exactly the IDTExtensibility2 part of this object.
    hr = info->Invoke(static_cast<IDTExtensibility2*>(this), id, flags, params, result, excep, argErr);
    info->Release();
    return hr;
}

// ---- CAddin ----

CAddin::CAddin()
{
    // Sinks 0 to 2 belong to the menu items and 3 to 5 to the toolbar buttons, both in the order
    // quote wizard, K data, historical data. CreateMenu and CreateCommandBar connect them by these
    // indices.
    m_sinks[0].Bind(this, &CAddin::OnQuoteWizardClick);
    m_sinks[1].Bind(this, &CAddin::OnKDataClick);
    m_sinks[2].Bind(this, &CAddin::OnHistDataClick);
    m_sinks[3].Bind(this, &CAddin::OnQuoteWizardClick);
    m_sinks[4].Bind(this, &CAddin::OnKDataClick);
    m_sinks[5].Bind(this, &CAddin::OnHistDataClick);
}

CAddin::~CAddin()
{
    ReleaseObjects();
}

void CAddin::FinalRelease()
{
    m_fieldTable.Free();
    m_notifyWnd.Stop();
    ReleaseManagers();
    ReleaseObjects();
}

// Runs from FinalRelease and again from the destructor. The second run finds null pointers and,
// for sinks already disconnected, no cookie, so it releases nothing twice.
void CAddin::ReleaseObjects()
{
    for (CAddinButtonSink& s : m_sinks)
        if (s.Cookie() != CAddinButtonSink::kNoCookie) s.Unadvise();
    ReleaseRef(m_pApp);
    ReleaseRef(m_pMenuPopup);
    for (IDispatch*& p : m_pMenuItems) ReleaseRef(p);
    ReleaseRef(m_pBar);
    for (IDispatch*& p : m_pButtons) ReleaseRef(p);
}

STDMETHODIMP CAddin::InterfaceSupportsErrorInfo(REFIID riid)
{
    return IsEqualIID(riid, IID_IAddin) ? S_OK : S_FALSE;
}

// The add-in does its work in OnConnection and OnDisconnection; this notification and the next two
// have no effect.
STDMETHODIMP CAddin::OnAddInsUpdate(SAFEARRAY**)
{
    return E_NOTIMPL;
}

STDMETHODIMP CAddin::OnStartupComplete(SAFEARRAY**)
{
    return E_NOTIMPL;
}

STDMETHODIMP CAddin::OnBeginShutdown(SAFEARRAY**)
{
    return E_NOTIMPL;
}

// Sets up logging, takes the application's interface, then builds toolbar and menu. The result is
// S_FALSE without an application or when a building step returns FALSE; a raised sheet call error
// ends the set-up but still gives S_OK. m_bConnected is set after both steps succeed, and
// OnDisconnection relies on it.
STDMETHODIMP CAddin::OnConnection(IDispatch* Application, ext_ConnectMode, IDispatch*, SAFEARRAY**)
{
    CString folder = AddinFolder();
    char logFolder[MAX_PATH + 8];
    snprintf(logFolder, sizeof(logFolder), "%s\\log", (LPCSTR)folder);
    ExceptionLogger::SetFolder(logFolder);
    ExceptionLogger::SetPrefix("ZMAddIn");

    if (Application != nullptr) {
        // A repeated connection must not leak the reference from the earlier one.
        ReleaseRef(m_pApp);
        if (FAILED(Application->QueryInterface(kIID_Application, reinterpret_cast<void**>(&m_pApp))))
            m_pApp = nullptr;
    }
    // Without the spreadsheet's application there is nothing to add the commands to.
    if (m_pApp == nullptr) return S_FALSE;
    try {
        // Has to come before CreateMenu: leftovers are recognised by their caption, which the new
        // popup shares.
        RemoveOldMenus();
        if (!CreateCommandBar()) return S_FALSE;
        if (!CreateMenu()) return S_FALSE;
        m_bConnected = TRUE;
    } catch (const CSheetCallError&) {
        return S_OK;
    }
    return S_OK;
}

void CAddin::RemoveOldMenus()
{
    IDispatch* bars = CDispCall::Object(m_pApp, L"CommandBars");
    IDispatch* menuBar = nullptr;
    IDispatch* controls = nullptr;
    try {
        menuBar = CDispCall::Object(bars, L"ActiveMenuBar");
        controls = CDispCall::Object(menuBar, L"Controls");
        const CString name = AddinString(IDS_ADDIN_NAME);
        // Every leftover popup goes: after a deletion the next control has taken its index.
        long i = 1;
        // The count is read again in each round because a deletion shrinks it.
        while (i <= CDispCall::Get(controls, L"Count").AsLong()) {
            IDispatch* control = CDispCall::Object(controls, L"Item", {CDispValue::Long(i)});
            char caption[256];
            try {
                CDispCall::Get(control, L"Caption").AsText(caption, sizeof(caption));
                if (name.CompareNoCase(caption) == 0) {
                    CDispCall::Method(control, L"Delete", {CDispValue::Missing()});
                    control->Release();
                    // The index stays put after a deletion: with leftovers at 3 and 4, deleting 3
                    // moves the other to 3, where the next round finds it.
                    continue;
                }
            } catch (...) {
                control->Release();
                // Releases the control of this round; the outer handler then releases the
                // collections and passes the error on.
                throw;
            }
            control->Release();
            i++;
        }
    } catch (...) {
        if (controls) controls->Release();
        if (menuBar) menuBar->Release();
        bars->Release();
        throw;
    }
    controls->Release();
    menuBar->Release();
    bars->Release();
}

// Creates the bar, its three buttons and their click connections. It returns FALSE when a button
// or a connection fails, and lets call errors through to OnConnection.
BOOL CAddin::CreateCommandBar()
{
    IDispatch* bars = CDispCall::Object(m_pApp, L"CommandBars");
    try {
        ReleaseRef(m_pBar);
        m_pBar = CDispCall::Object(bars, L"Add", {CDispValue::Text(AddinString(IDS_ADDIN_NAME)), CDispValue::Long(1),
                                                 CDispValue::Missing(), True16()});
    } catch (...) {
        bars->Release();
        throw;
    }
    bars->Release();

    {
        // The faces go through the clipboard: the user's contents come back afterwards.
        CClipboardKeeper keep;
        if (!AddButton(m_pBar, IDB_QUOTE_WIZARD, &m_pButtons[0], AddinString(IDS_QUOTE_WIZARD)) ||
            !AddButton(m_pBar, IDB_KDATA, &m_pButtons[1], AddinString(IDS_KDATA)) ||
            !AddButton(m_pBar, IDB_HISTDATA, &m_pButtons[2], AddinString(IDS_HISTDATA)))
            return FALSE;
    }
    // Must follow the buttons, since AddButton makes the bar visible each time; the saved setting
    // is applied last and wins.
    CDispCall::Put(m_pBar, L"Visible", CDispValue::Bool(ReadToolbarVisible() != FALSE));
    for (int i = 0; i < 3; i++)
        if (FAILED(m_sinks[3 + i].Advise(m_pButtons[i]))) return FALSE;
    return TRUE;
}

// Adds a control to the bar, pastes its picture from the clipboard and sets its texts. On success
// *ppDest owns the button reference and any earlier one is released; when the paste fails, the
// result is FALSE and *ppDest is unchanged.
BOOL CAddin::AddButton(IDispatch* pBar, UINT nBitmapID, IDispatch** ppDest, const char* pszCaption)
{
    IDispatch* controls = CDispCall::Object(pBar, L"Controls");
    IDispatch* control = nullptr;
    try {
        control = CDispCall::Object(controls, L"Add", {CDispValue::Long(1), CDispValue::Missing(), CDispValue::Missing(),
                                                       CDispValue::Missing(), True16()});
    } catch (...) {
        controls->Release();
        throw;
    }
    controls->Release();
    IDispatch* button = nullptr;
    try {
        button = QueryDispatch(control, kIID_CommandBarButton);
    } catch (...) {
        control->Release();
        throw;
    }
    BOOL ok = FALSE;
    try {
        HBITMAP bmp = (HBITMAP)LoadImageA(AddinInstance(), MAKEINTRESOURCEA(nBitmapID), IMAGE_BITMAP, 0, 0,
                                          LR_LOADMAP3DCOLORS);
        if (bmp != nullptr) {
            PutFaceOnClipboard(bmp, kFaceKey);
            // The clipboard was given a bitmap of its own, so this one still belongs to this
            // method.
            DeleteObject(bmp);
        }
        CDispCall::Put(button, L"Style", CDispValue::Long(3));
        if (SUCCEEDED(CDispCall::TryInvoke(button, L"PasteFace", DISPATCH_METHOD, {}, nullptr))) {
            CDispCall::Put(control, L"Visible", CDispValue::Bool(true));
            CDispCall::Put(control, L"Caption", CDispValue::Text(pszCaption));
            CDispCall::Put(control, L"Enabled", CDispValue::Bool(true));
            CDispCall::Put(control, L"TooltipText", CDispValue::Text(pszCaption));
            CDispCall::Put(control, L"Tag", CDispValue::Text(pszCaption));
            CDispCall::Put(pBar, L"Visible", CDispValue::Bool(true));
            if (*ppDest) (*ppDest)->Release();
            *ppDest = button;
            // The reference now belongs to *ppDest; without this the release at the end would take
            // it away again.
            button = nullptr;
            ok = TRUE;
        }
    } catch (...) {
        control->Release();
        if (button) button->Release();
        throw;
    }
    control->Release();
    if (button) button->Release();
    return ok;
}

// Puts a copy of the bitmap on the clipboard, with the key colour replaced when it has 8 or more
// bits per pixel. The caller keeps hBitmap. The previous clipboard contents are lost here, which
// is why CreateCommandBar holds a CClipboardKeeper around the calls.
BOOL PutFaceOnClipboard(HBITMAP hBitmap, COLORREF crKey)
{
    BITMAP bm = {};
    if (GetObjectA(hBitmap, sizeof(bm), &bm) == 0) return FALSE;
    if (!OpenClipboard(nullptr)) return FALSE;
    EmptyClipboard();
    BOOL ok = FALSE;
    if (bm.bmBitsPixel < 8) {
        // After a successful SetClipboardData the system owns the handle, so a copy is handed over
        // and not the caller's bitmap.
        HBITMAP copy = (HBITMAP)CopyImage(hBitmap, IMAGE_BITMAP, 0, 0, 0);
        ok = copy != nullptr && SetClipboardData(CF_BITMAP, copy) != nullptr;
    } else {
        // Read as an 8-bit image of the same size; the key colour's table entries become the
        // button face colour.
        struct
        {
            // BITMAPINFO declares room for a single colour, but an 8-bit image needs 256 entries
            // directly behind the header.
            BITMAPINFOHEADER h;
            RGBQUAD colors[256];
        } info = {};
        info.h.biSize = sizeof(BITMAPINFOHEADER);
        info.h.biWidth = bm.bmWidth;
        info.h.biHeight = bm.bmHeight;
        info.h.biPlanes = 1;
        info.h.biBitCount = 8;
        info.h.biCompression = BI_RGB;
        // Image rows are padded to a multiple of 4 bytes: a width of 17 gives 20, a width of 16
        // stays 16.
        const int stride = (bm.bmWidth + 3) & ~3;
        std::vector<BYTE> bits((size_t)stride * (size_t)bm.bmHeight);
        HDC dc = GetDC(nullptr);
        // Fills the colour table along with the pixels. Pixels hold table indices, so changing an
        // entry recolours all pixels that use it.
        if (GetDIBits(dc, hBitmap, 0, (UINT)bm.bmHeight, bits.data(), reinterpret_cast<BITMAPINFO*>(&info),
                      DIB_RGB_COLORS) > 0) {
            const COLORREF face = GetSysColor(COLOR_BTNFACE);
            // The whole table is searched, because several entries may hold the key colour.
            for (RGBQUAD& q : info.colors)
                if (RGB(q.rgbRed, q.rgbGreen, q.rgbBlue) == crKey) {
                    q.rgbRed = GetRValue(face);
                    q.rgbGreen = GetGValue(face);
                    q.rgbBlue = GetBValue(face);
                }
            HBITMAP made = CreateDIBitmap(dc, &info.h, CBM_INIT, bits.data(), reinterpret_cast<BITMAPINFO*>(&info),
                                          DIB_RGB_COLORS);
            if (made != nullptr) {
                ok = SetClipboardData(CF_BITMAP, made) != nullptr;
                // Only a refused bitmap is deleted here; an accepted one belongs to the clipboard.
                if (!ok) DeleteObject(made);
            }
        }
        ReleaseDC(nullptr, dc);
    }
    CloseClipboard();
    return ok;
}

// Appends the popup to the active menu bar, fills it with three items and connects their clicks. A
// missing menu bar counts as success, so OnConnection still marks the add-in as connected with the
// toolbar alone.
BOOL CAddin::CreateMenu()
{
    IDispatch* bars = CDispCall::Object(m_pApp, L"CommandBars");
    IDispatch* menuBar = nullptr;
    if (FAILED([&] {
            VARIANT v;
            VariantInit(&v);
            HRESULT hr = CDispCall::TryInvoke(bars, L"ActiveMenuBar", DISPATCH_PROPERTYGET, {}, &v);
            // The variant's reference moves to menuBar, so the variant is not cleared on this
            // path; any other result is cleared and treated as a failure.
            if (SUCCEEDED(hr) && v.vt == VT_DISPATCH && v.pdispVal != nullptr)
                menuBar = v.pdispVal;
            else {
                VariantClear(&v);
                hr = E_FAIL;
            }
            return hr;
        }())) {
        bars->Release();
        return TRUE; // no menu bar: no menu
    }
    bars->Release();
    IDispatch* controls = nullptr;
    try {
        controls = CDispCall::Object(menuBar, L"Controls");
        ReleaseRef(m_pMenuPopup);
        // Unlike the toolbar and the items, the popup is added without the Temporary argument. It
        // can therefore outlast a session that ended without OnDisconnection, which is what
        // RemoveOldMenus clears up.
        m_pMenuPopup = CDispCall::Object(controls, L"Add", {CDispValue::Long(10), CDispValue::Missing(),
                                                            CDispValue::Missing(), CDispValue::Missing(),
                                                            CDispValue::Missing()});
        CDispCall::Put(m_pMenuPopup, L"Caption", CDispValue::Text(AddinString(IDS_ADDIN_NAME)));
        // The popup must still be the last control of the menu bar here, since AddMenuItem finds
        // it by position.
        AddMenuItem(controls, &m_pMenuItems[0], AddinString(IDS_QUOTE_WIZARD));
        AddMenuItem(controls, &m_pMenuItems[1], AddinString(IDS_KDATA));
        AddMenuItem(controls, &m_pMenuItems[2], AddinString(IDS_HISTDATA));
    } catch (...) {
        if (controls) controls->Release();
        menuBar->Release();
        throw;
    }
    controls->Release();
    menuBar->Release();
    for (int i = 0; i < 3; i++)
        if (FAILED(m_sinks[i].Advise(m_pMenuItems[i]))) return FALSE;
    return TRUE;
}

// Takes the last control of the menu bar as the popup (with 11 controls, item 11) and adds a
// button to it. *ppDest receives the button reference; the intermediate objects are released on
// success and on error.
void CAddin::AddMenuItem(IDispatch* pMenuControls, IDispatch** ppDest, const char* pszCaption)
{
    const long count = CDispCall::Get(pMenuControls, L"Count").AsLong();
    IDispatch* last = CDispCall::Object(pMenuControls, L"Item", {CDispValue::Long(count)});
    IDispatch* popupCtl = nullptr;
    IDispatch* popup = nullptr;
    IDispatch* items = nullptr;
    IDispatch* item = nullptr;
    IDispatch* button = nullptr;
    try {
        popupCtl = CDispCall::Object(last, L"Control");
        popup = QueryDispatch(popupCtl, kIID_CommandBarPopup);
        items = CDispCall::Object(popup, L"Controls");
        item = CDispCall::Object(items, L"Add", {CDispValue::Long(1), CDispValue::Missing(), CDispValue::Missing(),
                                                 CDispValue::Missing(), True16()});
        CDispCall::Put(item, L"Caption", CDispValue::Text(pszCaption));
        CDispCall::Put(item, L"Enabled", CDispValue::Bool(true));
        CDispCall::Put(item, L"Visible", CDispValue::Bool(true));
        button = QueryDispatch(item, kIID_CommandBarButton);
        CDispCall::Put(button, L"Style", CDispValue::Long(3));
        CDispCall::Put(button, L"Visible", CDispValue::Bool(true));
    } catch (...) {
        // The call may fail at any step, so pointers not yet obtained are still null and are
        // skipped.
        for (IDispatch* p : {last, popupCtl, popup, items, item, button})
            if (p) p->Release();
        throw;
    }
    // The button is left out of this list because its reference goes to *ppDest.
    for (IDispatch* p : {last, popupCtl, popup, items, item})
        if (p) p->Release();
    if (*ppDest) (*ppDest)->Release();
    *ppDest = button;
}

// A missing value hides the toolbar. The signed comparison also treats values with the top bit set
// as hidden: 0xFFFFFFFF reads as -1.
BOOL CAddin::ReadToolbarVisible()
{
    CAddinRegistry reg(HKEY_CURRENT_USER, kAddinsKey);
    DWORD value = 0;
    if (!reg.ReadDword(AddinString(IDS_REG_SUBKEY), "ToolBar", value)) value = 0;
    m_bToolbarVisible = (LONG)value > 0 ? TRUE : FALSE;
    return m_bToolbarVisible;
}

BOOL CAddin::SaveToolbarVisible(BOOL bVisible)
{
    CAddinRegistry reg(HKEY_CURRENT_USER, kAddinsKey);
    return reg.WriteDword(AddinString(IDS_REG_SUBKEY), "ToolBar", bVisible ? 1 : 0);
}

// Saves the toolbar's visibility, disconnects the sinks, then deletes menu and toolbar. A raised
// call error stops the sequence but still returns S_OK.
STDMETHODIMP CAddin::OnDisconnection(ext_DisconnectMode, SAFEARRAY**)
{
    ExceptionLogger::InstallTranslator();
    // Covers a set-up that did not finish, and a second call after a complete disconnection.
    if (!m_bConnected) return S_OK;
    try {
        IDispatch* bars = CDispCall::Object(m_pApp, L"CommandBars");
        try {
            const CString name = AddinString(IDS_ADDIN_NAME);
            const long count = CDispCall::Get(bars, L"Count").AsLong();
            // Nothing is deleted inside this loop, so one reading of the count is enough.
            for (long i = 1; i <= count; i++) {
                IDispatch* bar = CDispCall::Object(bars, L"Item", {CDispValue::Long(i)});
                char barName[256];
                bool found = false;
                bool visible = false;
                try {
                    CDispCall::Get(bar, L"Name").AsText(barName, sizeof(barName));
                    // This comparison respects case, unlike the caption test in RemoveOldMenus.
                    found = name == barName;
                    if (found) visible = CDispCall::Get(bar, L"Visible").AsBool();
                } catch (...) {
                    bar->Release();
                    throw;
                }
                bar->Release();
                if (found) {
                    // Must happen before the bar is deleted below, while its state can still be
                    // read; ReadToolbarVisible picks the value up at the next connection.
                    SaveToolbarVisible(visible);
                    break;
                }
            }
        } catch (...) {
            bars->Release();
            throw;
        }
        bars->Release();

        // The sinks go first, while the controls they listen to still exist.
        for (CAddinButtonSink& s : m_sinks) {
            HRESULT hr = s.Unadvise();
            if (FAILED(hr)) return hr;
        }
        if (m_pMenuPopup) CDispCall::Method(m_pMenuPopup, L"Delete", {CDispValue::Missing()});
        if (m_pBar) CDispCall::Method(m_pBar, L"Delete");
        ReleaseManagers();
        // Reached when all steps above went through; the object pointers themselves are released
        // later by ReleaseObjects.
        m_bConnected = FALSE;
    } catch (const CSheetCallError&) {
        return S_OK;
    }
    return S_OK;
}
