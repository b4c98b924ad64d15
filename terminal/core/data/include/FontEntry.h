#pragma once
// CFontEntry: one created font with the metrics layouts size their columns and rows by, and a
// cache of the text extents measured with it. Made by CFontMgr: cached entries belong to the
// manager, entries from CFontMgr::NewFont to their caller.
#include <afxwin.h>
#include <afxtempl.h>

class CFontEntry
{
public:
    // Creates the font (character height -nSize, weight 700 or 400, the face cut to 31 bytes)
    // and measures its metrics on a screen DC; Create returns FALSE when the font cannot be made.
    CFontEntry();
    ~CFontEntry();
    BOOL Create(LPCTSTR pszFace, int nSize, BOOL bBold);

    // The font for selecting into a DC, or NULL when the entry has none.
    CFont* GetFont();
    HFONT GetSafeHandle() const { return (HFONT)m_font.GetSafeHandle(); }

    // The size of a text in this font, measured once and then taken from the cache; (0, 0)
    // without a font. pDC may be NULL (a screen DC is used).
    CSize GetTextExtent(CDC* pDC, const CString& strText);
    // Measures without the cache.
    CSize MeasureText(CDC* pDC, const CString& strText);

    int GetHeight() const { return m_nHeight; }
    int GetDigitWidth() const { return m_nDigitWidth; }
    int GetLetterWidth() const { return m_nLetterWidth; }
    int GetDoubleByteWidth() const { return m_nDoubleByteWidth; }
    int GetUseCount() const { return m_nUseCount; }
    const CString& GetKey() const { return m_strKey; }

    // Absolute text-metric height.
    int m_nHeight;
    // Widest of "00000000" .. "99999999", over 8, rounded up.
    int m_nDigitWidth;
    // Width of "MMMMWWWW" over 8, rounded up.
    int m_nLetterWidth;
    // Width of a double-byte sample per byte, rounded up.
    int m_nDoubleByteWidth;

private:
    friend class CFontMgr;
    friend class CFontRef;
    CFontEntry(const CFontEntry&) = delete;
    CFontEntry& operator=(const CFontEntry&) = delete;
    void Measure();

    CFont m_font;
    // Slots bound to the entry.
    int m_nUseCount;
    // Set when the manager let go of the entry while slots still held it: the last slot to
    // release it destroys it.
    BOOL m_bOrphan;
    CString m_strKey;
    CMap<CString, const CString&, CSize, CSize> m_extents;
};
