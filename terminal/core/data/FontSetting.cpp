/*
 * Keeps one face name for text and one for digits and creates the fonts on demand, one per size,
 * in two arrays indexed by size. Init sets the faces and has to run before the first font is asked
 * for. The object owns the fonts: callers borrow the pointers, which become invalid when that face
 * changes or Free runs.
 */
#include "FontSetting.h"

namespace {

const UINT IDS_DEFAULT_TEXT_FACE = 36021;
const UINT IDS_DEFAULT_DIGIT_FACE = 36022;

CString LoadFace(UINT nID, LPCTSTR pszFallback)
{
    CString strFace;
    strFace.LoadString(nID);
    // A missing or empty resource string falls back on the built-in face.
    return strFace.IsEmpty() ? CString(pszFallback) : strFace;
}

int ClampSize(int nSize)
{
    if (nSize < CFontSetting::MinSize)
        return CFontSetting::MinSize;
    if (nSize > CFontSetting::MaxSize)
        return CFontSetting::MaxSize;
    return nSize;
}

} // namespace

CString GetDefaultTextFace()
{
    return LoadFace(IDS_DEFAULT_TEXT_FACE, "新細明體");
}

CString GetDefaultDigitFace()
{
    return LoadFace(IDS_DEFAULT_DIGIT_FACE, "Verdana");
}

CFontSetting::CFontSetting()
{
    // The index is the size itself, so MaxSize is a valid slot. The slots must be NULL before the
    // first Free, which deletes whatever they hold.
    for (int i = 0; i <= MaxSize; ++i)
    {
        m_pTextFonts[i] = NULL;
        m_pDigitFonts[i] = NULL;
    }
}

CFontSetting::~CFontSetting()
{
    Free();
}

void CFontSetting::Init()
{
    Free();
    m_strTextFace = GetDefaultTextFace();
    m_strDigitFace = GetDefaultDigitFace();
}

void CFontSetting::Free()
{
    // The face names stay, so GetFont can build the fonts again afterwards.
    FreeCache(m_pTextFonts);
    FreeCache(m_pDigitFonts);
}

void CFontSetting::FreeCache(CFont** ppCache)
{
    for (int i = 0; i <= MaxSize; ++i)
    {
        // Deleting a CFont also deletes its GDI font, so it must not be selected into a device
        // context at this point.
        delete ppCache[i];
        ppCache[i] = NULL;
    }
}

void CFontSetting::SetTextFace(LPCTSTR pszName)
{
    // Setting the current name again keeps the cache and the pointers already handed out. The
    // comparison is case-sensitive, so "verdana" after "Verdana" rebuilds the fonts.
    if (pszName == NULL || *pszName == 0 || m_strTextFace == pszName)
        return;
    m_strTextFace = pszName;
    FreeCache(m_pTextFonts);
}

void CFontSetting::SetDigitFace(LPCTSTR pszName)
{
    if (pszName == NULL || *pszName == 0 || m_strDigitFace == pszName)
        return;
    m_strDigitFace = pszName;
    FreeCache(m_pDigitFonts);
}

CFont* CFontSetting::GetTextFont(int nSize)
{
    return GetFont(m_pTextFonts, m_strTextFace, nSize);
}

CFont* CFontSetting::GetDigitFont(int nSize)
{
    return GetFont(m_pDigitFonts, m_strDigitFace, nSize);
}

CFont* CFontSetting::GetFont(CFont** ppCache, const CString& strFace, int nSize)
{
    nSize = ClampSize(nSize);
    if (ppCache[nSize] == NULL)
    {
        CFont* pFont = new CFont;
        LOGFONTA lf = {};
        // A negative height asks for the character height without internal leading: size 15 gives
        // -15.
        lf.lfHeight = -nSize;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.lfQuality = DEFAULT_QUALITY;
        // Cuts longer names to 31 bytes plus the closing zero.
        lstrcpynA(lf.lfFaceName, strFace, LF_FACESIZE);
        if (!pFont->CreateFontIndirect(&lf))
        {
            // A failure is not cached, so the next call tries again; callers have to expect NULL.
            delete pFont;
            return NULL;
        }
        ppCache[nSize] = pFont;
    }
    return ppCache[nSize];
}

int CFontSetting::DefaultSizeForWidth(int cxScreen)
{
    // A width of 800 gives 14, 1024 gives 15 and 1280 gives 16.
    if (cxScreen < 1024)
        return 14;
    return cxScreen == 1024 ? 15 : 16;
}

int CFontSetting::GetDefaultSize()
{
    return DefaultSizeForWidth(::GetSystemMetrics(SM_CXSCREEN));
}

CFontSetting& GetFontSetting()
{
    static CFontSetting setting;
    return setting;
}

void InitFontSettings()
{
    GetFontSetting().Init();
}

void FreeFontSettings()
{
    GetFontSetting().Free();
}
