// The add-in's notify window and its data servers.
#include "AddinNotifyWnd.h"
#include "TextBuffer.h"
#include "resource.h"

#include "KNProxyApi.h"
#include "OVSProxyApi.h"

namespace
{
// Owns the hidden window that receives market-data notifications and brings up the data clients
// and the bridge behind the commands. Start creates the window first, because the market-data
// client is given its handle, and Stop takes things down in reverse. Notifications enter through
// WndProc and pass OnKNNotify to the bridge. The Run methods open a dialog through the bridge,
// fetch its answers and reshape them into the symbol, field and title lists that the commands
// write.
const char kWndClass[] = "ZMAddinNotifyWnd";
}

// Finds the module from the address of this very function, so it also works inside a DLL, where
// the process handle would be the host's. The reference count is left alone, so nothing has to be
// freed.
HINSTANCE AddinInstance()
{
    static HMODULE module = nullptr;
    if (module == nullptr)
        GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           reinterpret_cast<LPCSTR>(&AddinInstance), &module);
    return module;
}

// A missing string gives empty text; a longer one is cut to 511 characters.
CString AddinString(UINT nID)
{
    char buf[512];
    int n = LoadStringA(AddinInstance(), nID, buf, sizeof(buf));
    return CString(buf, n > 0 ? n : 0);
}

CString AddinFolder()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(AddinInstance(), path, MAX_PATH);
    // A result of MAX_PATH means the path was cut, so no folder is given rather than a wrong one.
    if (n == 0 || n >= MAX_PATH) return CString();
    CString s(path);
    int slash = s.ReverseFind('\\');
    return slash >= 0 ? s.Left(slash) : s;
}

CAddinNotifyWnd::~CAddinNotifyWnd()
{
    Stop();
}

LRESULT CALLBACK CAddinNotifyWnd::WndProc(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_NCCREATE) {
        CREATESTRUCTA* cs = reinterpret_cast<CREATESTRUCTA*>(lp);
        // Stores the object passed as the last argument of CreateWindowExA. Messages that arrive
        // before WM_NCCREATE find a null pointer and take the default handling.
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(cs->lpCreateParams));
    }
    CAddinNotifyWnd* self = reinterpret_cast<CAddinNotifyWnd*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
    if (msg == WM_ADDIN_KNNOTIFY && self != nullptr) return self->OnKNNotify(wp, lp);
    return DefWindowProcA(hWnd, msg, wp, lp);
}

// May be called repeatedly. After a failed KNSInit the window is kept and m_bStarted stays FALSE,
// so the next call tries the client again with the same window.
int CAddinNotifyWnd::Start()
{
    if (m_bStarted) return 1;
    if (m_hWnd == nullptr) {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = AddinInstance();
        wc.lpszClassName = kWndClass;
        RegisterClassA(&wc); // fails harmlessly when registered already
        m_hWnd = CreateWindowExA(0, kWndClass, "ZM Add-ins", 0, 0, 0, 0, 0, nullptr, nullptr, AddinInstance(), this);
        if (m_hWnd == nullptr) return 0;
    }
    if (!KNSInit(m_hWnd, 0, AddinString(IDS_APP_NAME), AddinString(IDS_KN_PROGID), 0xFFFF)) return 0;
    OVSPInit(nullptr, 0, AddinString(IDS_OVS_PROGID));
    m_bridge.Init();
    m_bStarted = TRUE;
    return 1;
}

// Also works when Start failed halfway: the clients are closed only if m_bStarted was set, the
// window whenever it exists. The window goes last, since the client holds its handle while
// running. Windows lets only the creating thread destroy it, so call this on the thread that ran
// Start.
void CAddinNotifyWnd::Stop()
{
    if (m_bStarted) {
        m_bridge.Fini();
        OVSPFini();
        KNSFini();
    }
    if (m_hWnd != nullptr) {
        DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
    }
    m_bStarted = FALSE;
}

LRESULT CAddinNotifyWnd::OnKNNotify(WPARAM wCode, LPARAM lIndex)
{
    BYTE buffer[KN_NOTIFY_PAYLOAD];
    // Starts at -1 so that a slot that fills in nothing does not match a real notification code.
    int code = -1;
    KNGetNotify((int)lIndex, buffer, &code);
    if (code != (int)wCode) return 0; // the slot was reused, or lies outside the ring
    switch (code) {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
    case KNN_GROUPTYPECHANGE:
    case KNN_GROUPCHANGE:
        // Passes on the slot index, not the payload copied above, which serves only the check of
        // the code.
        return m_bridge.OnExcelAddInNotify((unsigned int)code, (long)lIndex);
    default:
        return 0;
    }
}

int CAddinNotifyWnd::RunQuoteWizard(CStringArray& symbols, CUIntArray& fieldIDs, CStringArray& titles)
{
    if (!m_bridge.CallQuoteWizard()) return 0;
    CUIntArray chosen;
    if (!m_bridge.fnGetQuoteWizardData(&symbols, &chosen)) return 0;
    fieldIDs.RemoveAll();
    // Fields 1 and 2 always lead, so a choice of 5 and 7 becomes 1, 2, 5, 7. The titles are
    // fetched for this full list, which keeps them in step with the ids.
    fieldIDs.Add(1);
    fieldIDs.Add(2);
    fieldIDs.Append(chosen);
    return m_bridge.fnGetTitleName(&fieldIDs, &titles) && symbols.GetSize() > 0 && fieldIDs.GetSize() > 0 ? 1 : 0;
}

// Asks for a list of one symbol; empty text means no display name was found, and the callers then
// keep what they have.
CString CAddinNotifyWnd::DisplayText(const CString& strSymbol)
{
    CStringArray list, texts;
    list.Add(strSymbol);
    if (m_bridge.fnGetSymbolDisplayText(&list, &texts) && texts.GetSize() > 0) return texts[0];
    return CString();
}

// Fails as a whole when the frequency has no name, since the link formula needs it. strDisplay is
// left unchanged when no display text is found; the command then heads the column with the symbol.
int CAddinNotifyWnd::RunKDataHelper(CString& strSymbol, CString& strDisplay, CString& strFreqName, int& nCount)
{
    if (!m_bridge.CallKDataHelper()) return 0;
    FreqType freq = 0;
    if (!m_bridge.fnGetKData(strSymbol, freq, nCount)) return 0;
    if (!FreqTypeName(freq, strFreqName)) return 0;
    CString text = DisplayText(strSymbol);
    if (!text.IsEmpty()) strDisplay = text;
    return 1;
}

int CAddinNotifyWnd::RunHistDataHelper(CString& strSymbol, CString& strDisplay, CString& strFreqName, int& nCount,
                                       CStringArray& fieldNames, CStringArray& titles)
{
    if (!m_bridge.CallHistDataHelper()) return 0;
    FreqType freq = 0;
    CUIntArray ids;
    if (!m_bridge.fnGetHistData(strSymbol, freq, nCount, &ids) || ids.GetSize() == 0) return 0;
    if (!m_bridge.fnGetHistFieldName(&ids, &fieldNames, &titles) || fieldNames.GetSize() == 0 ||
        titles.GetSize() == 0 || !FreqTypeName(freq, strFreqName))
        return 0;
    CString text = DisplayText(strSymbol);
    if (!text.IsEmpty()) strDisplay = text;
    // The date column has no field id, so it is added after the lookup, to both lists at the same
    // index to keep names and titles paired. Its title is the instrument's name, which therefore
    // lands in the top left cell.
    fieldNames.InsertAt(0, "DATE");
    titles.InsertAt(0, strDisplay.IsEmpty() ? strSymbol : strDisplay);
    return 1;
}
