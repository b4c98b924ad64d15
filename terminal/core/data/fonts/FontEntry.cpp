/*
 * Owns one GDI font together with its measured widths and a cache of text sizes. Create makes the
 * font and then calls Measure for the height and the average widths. GetTextExtent answers from
 * the cache and calls MeasureText only for a text it has not met. Without a font, sizes are zero
 * and GetFont returns NULL.
 */
#include "FontEntry.h"

namespace {

// Eight bytes of double-byte text: the width per byte of Chinese text.
const char kDoubleByteSample[] = "諾萬資訊";
// A face whose extents carry extra leading above the text.
const char kLeadingFace[] = "微軟正黑體";
const int kMaxLeadingCut = 4;

int CeilDiv8(int n)
{
    // Rounds up, so an eight-character width of 57 gives 8 per character and not 7.
    return (n + 7) / 8;
}

int TextWidth(HDC hDC, const char* psz, int nLen)
{
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(hDC, psz, nLen, &size);
    return size.cx;
}

} // namespace

CFontEntry::CFontEntry()
    : m_nHeight(0), m_nDigitWidth(0), m_nLetterWidth(0), m_nDoubleByteWidth(0), m_nUseCount(0),
      m_bOrphan(FALSE)
{
}

CFontEntry::~CFontEntry()
{
    m_font.DeleteObject();
}

BOOL CFontEntry::Create(LPCTSTR pszFace, int nSize, BOOL bBold)
{
    LOGFONTA lf = {};
    // A negative height asks GDI for the character height without internal leading; a positive one
    // would mean the cell height.
    lf.lfHeight = -nSize;
    lf.lfWeight = bBold ? FW_BOLD : FW_NORMAL;
    lstrcpynA(lf.lfFaceName, pszFace != NULL ? pszFace : "", LF_FACESIZE);
    if (!m_font.CreateFontIndirect(&lf))
        return FALSE;
    Measure();
    return TRUE;
}

void CFontEntry::Measure()
{
    HDC hDC = ::GetDC(NULL);
    if (hDC == NULL)
        return;
    // The former font is selected back before the context is released, since a font should not be
    // deleted while it is selected.
    HGDIOBJ hOld = ::SelectObject(hDC, GetSafeHandle());
    TEXTMETRICA tm = {};
    if (::GetTextMetricsA(hDC, &tm))
        m_nHeight = tm.tmHeight < 0 ? -tm.tmHeight : tm.tmHeight;
    int nWidest = 0;
    // Digits may differ in width, so the widest one counts.
    for (char c = '0'; c <= '9'; ++c)
    {
        char sz[8];
        memset(sz, c, sizeof(sz));
        int cx = TextWidth(hDC, sz, 8);
        if (cx > nWidest)
            nWidest = cx;
    }
    m_nDigitWidth = CeilDiv8(nWidest);
    m_nLetterWidth = CeilDiv8(TextWidth(hDC, "MMMMWWWW", 8));
    // The length comes from sizeof, less the final zero, but the division is fixed at eight, so
    // the sample has to stay eight bytes long.
    m_nDoubleByteWidth = CeilDiv8(TextWidth(hDC, kDoubleByteSample, (int)sizeof(kDoubleByteSample) - 1));
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(NULL, hDC);
}

CFont* CFontEntry::GetFont()
{
    return GetSafeHandle() != NULL ? &m_font : NULL;
}

CSize CFontEntry::GetTextExtent(CDC* pDC, const CString& strText)
{
    if (GetSafeHandle() == NULL)
        return CSize(0, 0);
    CSize size;
    // The text alone is the key, so the size measured on the first device context is also returned
    // for later ones.
    if (m_extents.Lookup(strText, size))
        return size;
    size = MeasureText(pDC, strText);
    m_extents.SetAt(strText, size);
    return size;
}

CSize CFontEntry::MeasureText(CDC* pDC, const CString& strText)
{
    if (GetSafeHandle() == NULL)
        return CSize(0, 0);
    HDC hScreen = NULL;
    HDC hAttrib = NULL;
    // hScreen is set only for the context obtained here, so a caller's context is not released
    // below.
    if (pDC == NULL)
        hAttrib = hScreen = ::GetDC(NULL);
    else
        hAttrib = pDC->m_hAttribDC;
    if (hAttrib == NULL)
        return CSize(0, 0);

    HGDIOBJ hOld = ::SelectObject(hAttrib, GetSafeHandle());
    SIZE size = {0, 0};
    ::GetTextExtentPoint32A(hAttrib, strText, strText.GetLength(), &size);
    // Asks for the face GDI really selected, which may be a substitute for the requested one.
    char szFace[LF_FACESIZE] = {0};
    ::GetTextFaceA(hAttrib, LF_FACESIZE, szFace);
    if (strcmp(szFace, kLeadingFace) == 0)
    {
        TEXTMETRICA tm = {};
        // Takes off the internal leading, but at most 4: a height of 26 becomes 24 with a leading
        // of 2 and 22 with a leading of 6.
        if (::GetTextMetricsA(hAttrib, &tm))
            size.cy -= tm.tmInternalLeading < kMaxLeadingCut ? tm.tmInternalLeading : kMaxLeadingCut;
    }
    ::SelectObject(hAttrib, hOld);
    if (hScreen != NULL)
        ::ReleaseDC(NULL, hScreen);
    return CSize(size.cx, size.cy);
}
