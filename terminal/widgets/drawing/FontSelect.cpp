/*
 * Keeps a font selected in a device context and puts the earlier one back on destruction or when
 * another font is chosen.
 */
#include "FontSelect.h"

namespace {
HFONT SelectInto(CDC* pDC, CFont* pFont)
{
    CFont* pOld = pDC->SelectObject(pFont);
    return pOld != NULL ? (HFONT)pOld->GetSafeHandle() : NULL;
}
} // namespace

CFontSelect::CFontSelect(CDC* pDC, CFont* pFont)
    : m_bHasDC(pDC != NULL), m_pDC(pDC), m_bHasPrev(FALSE), m_hPrevFont(NULL)
{
    if (m_bHasDC && pFont != NULL)
    {
        m_hPrevFont = SelectInto(m_pDC, pFont);
        m_bHasPrev = TRUE;
    }
}

CFontSelect::~CFontSelect()
{
    if (m_bHasPrev && m_bHasDC && m_hPrevFont != NULL && m_pDC->GetSafeHdc() != NULL)
        m_pDC->SelectObject(CFont::FromHandle(m_hPrevFont));
}

void CFontSelect::Select(CFont* pFont)
{
    if (!m_bHasDC)
        return;
    // The earlier font goes back first, so the handle saved below is the one from before this
    // object, not its own last choice.
    if (m_bHasPrev && m_hPrevFont != NULL)
        m_pDC->SelectObject(CFont::FromHandle(m_hPrevFont));
    m_bHasPrev = pFont != NULL;
    m_hPrevFont = pFont != NULL ? SelectInto(m_pDC, pFont) : NULL;
}
