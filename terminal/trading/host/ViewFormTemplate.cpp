// The trading views' forms made from their dialog resources.
#include "ViewFormTemplate.h"

#include <map>
#include <string>

namespace {

// Reads the template's fields one after another, within its size.
class CTemplateReader
{
public:
    // Borrows the template bytes, which must outlive the reader. A failure is remembered, so a run
    // of reads can be checked once with Ok at its end.
    CTemplateReader(const BYTE* p, DWORD cb) : m_p(p), m_cb(cb) {}
    bool Ok() const { return m_ok; }
    template <class T>
    T Take()
    {
        T v = T();
        // Checked before copying, so no byte past the end is read; memcpy also allows fields at
        // unaligned addresses. A failed read gives zero and does not move on.
        if (m_at + sizeof(T) > m_cb)
        {
            m_ok = false;
            return v;
        }
        memcpy(&v, m_p + m_at, sizeof(T));
        m_at += sizeof(T);
        return v;
    }
    // A string or an ordinal (0xFFFF then the number).
    std::wstring SzOrOrd(WORD* pOrdinal)
    {
        *pOrdinal = 0;
        std::wstring s;
        WORD w = Take<WORD>();
        if (w == 0xFFFF)
        {
            *pOrdinal = Take<WORD>();
            return s;
        }
        // A failed Take returns 0, which ends a string that lacks its terminator.
        while (m_ok && w != 0)
        {
            s += (wchar_t)w;
            w = Take<WORD>();
        }
        return s;
    }
    void Skip(size_t n) { m_at += n; if (m_at > m_cb) m_ok = false; }
    // Rounds up to a multiple of four: 26 becomes 28, and 28 stays.
    void AlignDword() { m_at = (m_at + 3) & ~(size_t)3; }

private:
    const BYTE* m_p;
    DWORD m_cb;
    size_t m_at = 0;
    bool m_ok = true;
};

LPCSTR ClassOfOrdinal(WORD w)
{
    switch (w)
    {
    case 0x80: return "BUTTON";
    case 0x81: return "EDIT";
    case 0x82: return "STATIC";
    case 0x83: return "LISTBOX";
    case 0x84: return "SCROLLBAR";
    case 0x85: return "COMBOBOX";
    // NULL makes ViewCreateFormControls leave the control out.
    default: return NULL;
    }
}

std::string Narrow(const std::wstring& s)
{
    if (s.empty())
        return std::string();
    // The length is passed explicitly, so n does not count a terminator; std::string keeps its
    // own.
    const int n = ::WideCharToMultiByte(CP_ACP, 0, s.c_str(), (int)s.size(), NULL, 0, NULL, NULL);
    std::string out((size_t)(n > 0 ? n : 0), '\0');
    if (n > 0)
        ::WideCharToMultiByte(CP_ACP, 0, s.c_str(), (int)s.size(), &out[0], n, NULL, NULL);
    return out;
}

// Fonts of the forms, one per face and size, for the process's life.
HFONT FormFont(int nPoints, LPCWSTR pszFace)
{
    // The handles are kept and not deleted, since WM_SETFONT does not hand a font over to the
    // control and windows go on using it.
    static std::map<std::wstring, HFONT> fonts;
    const std::wstring key = std::wstring(pszFace) + L"/" + std::to_wstring(nPoints);
    auto it = fonts.find(key);
    if (it != fonts.end())
        return it->second;
    HDC hdc = ::GetDC(NULL);
    // A negative height means character height without internal leading: 9 points at 96 dpi give
    // -(9 * 96 / 72) = -12.
    const int nHeight = -::MulDiv(nPoints, ::GetDeviceCaps(hdc, LOGPIXELSY), 72);
    ::ReleaseDC(NULL, hdc);
    LOGFONTW lf = {};
    lf.lfHeight = nHeight;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(lf.lfFaceName, pszFace, LF_FACESIZE);
    HFONT hFont = ::CreateFontIndirectW(&lf);
    fonts[key] = hFont;
    return hFont;
}

} // namespace

CSize ViewFormBaseUnits(int nPoints, LPCWSTR pszFace)
{
    HDC hdc = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, FormFont(nPoints, pszFace));
    TEXTMETRICA tm = {};
    ::GetTextMetricsA(hdc, &tm);
    SIZE size = {};
    const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    ::GetTextExtentPoint32A(hdc, kLetters, 52, &size);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(NULL, hdc);
    // Average letter width rounded to a whole pixel, the 52 letters being two alphabets: a width
    // of 338 gives 338 / 26 = 13, then (13 + 1) / 2 = 7.
    return CSize((size.cx / 26 + 1) / 2, tm.tmHeight);
}

int ViewCreateFormControls(CWnd* pView, UINT nTemplate, CSize* pSize)
{
    if (pView == NULL || pView->GetSafeHwnd() == NULL)
        return 0;
    HMODULE hModule = AfxGetResourceHandle();
    HRSRC hRes = ::FindResourceA(hModule, MAKEINTRESOURCEA(nTemplate), (LPCSTR)RT_DIALOG);
    if (hRes == NULL)
        return 0;
    HGLOBAL hData = ::LoadResource(hModule, hRes);
    const BYTE* p = hData != NULL ? (const BYTE*)::LockResource(hData) : NULL;
    const DWORD cb = ::SizeofResource(hModule, hRes);
    if (p == NULL)
        return 0;
    CTemplateReader r(p, cb);
    const WORD wVer = r.Take<WORD>();
    const WORD wSig = r.Take<WORD>();
    // Takes extended dialog templates only, which start with 1 and 0xFFFF; the older kind has
    // another field layout and gives 0.
    if (wVer != 1 || wSig != 0xFFFF)
        return 0;
    r.Take<DWORD>();                        // help id
    r.Take<DWORD>();                        // extended style
    const DWORD dwStyle = r.Take<DWORD>();
    const WORD nItems = r.Take<WORD>();
    r.Take<short>();
    r.Take<short>();
    const short cxForm = r.Take<short>();
    const short cyForm = r.Take<short>();
    WORD wOrd = 0;
    r.SzOrOrd(&wOrd);                       // menu
    r.SzOrOrd(&wOrd);                       // class
    r.SzOrOrd(&wOrd);                       // caption
    int nPoints = 9;
    std::wstring face = L"MS Shell Dlg";
    if ((dwStyle & DS_SETFONT) != 0)
    {
        nPoints = r.Take<WORD>();
        // Weight, italic flag and character set are read just to reach the face name; the font is
        // made from size and face.
        r.Take<WORD>();
        r.Take<BYTE>();
        r.Take<BYTE>();
        face = r.SzOrOrd(&wOrd);
    }
    if (!r.Ok())
        return 0;
    const CSize base = ViewFormBaseUnits(nPoints, face.c_str());
    // Dialog units are quarters of the base width and eighths of the base height: with a base of 7
    // by 16, 40 across is 70 pixels and 14 down is 28.
    auto px = [&](int x) { return ::MulDiv(x, base.cx, 4); };
    auto py = [&](int y) { return ::MulDiv(y, base.cy, 8); };
    if (pSize != NULL)
        *pSize = CSize(px(cxForm), py(cyForm));
    HFONT hFont = FormFont(nPoints, face.c_str());
    int nMade = 0;
    for (WORD i = 0; i < nItems && r.Ok(); ++i)
    {
        // Each item starts on a four-byte boundary counted from the start of the template, as the
        // reader's offset is.
        r.AlignDword();
        r.Take<DWORD>();                    // help id
        const DWORD dwExStyle = r.Take<DWORD>();
        const DWORD dwItemStyle = r.Take<DWORD>();
        const short x = r.Take<short>();
        const short y = r.Take<short>();
        const short cx = r.Take<short>();
        const short cy = r.Take<short>();
        const DWORD nId = r.Take<DWORD>();
        WORD wClass = 0;
        const std::wstring cls = r.SzOrOrd(&wClass);
        WORD wText = 0;
        const std::wstring text = r.SzOrOrd(&wText);
        const WORD cbExtra = r.Take<WORD>();
        r.Skip(cbExtra);
        // An item cut off by the end is not created; the controls made before it stay and are
        // counted.
        if (!r.Ok())
            break;
        const std::string strClass = wClass != 0 ? std::string(ClassOfOrdinal(wClass) ? ClassOfOrdinal(wClass) : "")
                                                 : Narrow(cls);
        // A control whose id already exists in the view is not made twice. Ids 0 and 0xFFFF are
        // not looked up, as several controls may share them. A class ordinal unknown to
        // ClassOfOrdinal is passed over too.
        if (strClass.empty() || (nId != 0xFFFF && nId != 0 && pView->GetDlgItem((int)nId) != NULL))
            continue;
        // A drop-down list's height is its list's.
        HWND hWnd = ::CreateWindowExA(dwExStyle, strClass.c_str(), Narrow(text).c_str(), dwItemStyle | WS_CHILD,
                                      px(x), py(y), px(cx), py(cy), pView->GetSafeHwnd(),
                                      (HMENU)(UINT_PTR)(nId & 0xFFFF), AfxGetInstanceHandle(), NULL);
        if (hWnd == NULL)
            continue;
        ::SendMessage(hWnd, WM_SETFONT, (WPARAM)hFont, FALSE);
        ++nMade;
    }
    return nMade;
}
