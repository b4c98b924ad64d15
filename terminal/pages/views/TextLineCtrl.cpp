/*
 * Draws a fixed grid of text rows in a static control, where a row holds a padded string, coloured
 * spans and an optional rule. SetFaceName measures the font, SetGrid turns rows and columns into a
 * pixel size and blanks the rows, and the text methods then edit m_lines, which DrawLines reads
 * during painting. The window must exist first, and SetFaceName has to run before SetGrid, which
 * multiplies by the cell size measured there.
 */
#include "TextLineCtrl.h"

#include "ColorSet.h"
#include "Lookups.h"

#include <algorithm>
#include <cstring>

BEGIN_MESSAGE_MAP(CTextLineCtrl, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTextLineCtrl::CTextLineCtrl() : m_nCellWidth(0), m_nLineHeight(0), m_nRows(0), m_nColumns(0)
{
}

CTextLineCtrl::~CTextLineCtrl()
{
}

// Fails without a window, because the metrics are read through a device context of this control.
// When the font can't be created, the previous cell size stays in place.
BOOL CTextLineCtrl::SetFaceName(LPCTSTR pszFace)
{
    if (m_hWnd == NULL)
        return FALSE;
    // A CFont can hold one handle at a time, so the old font is released before a new one is
    // created.
    if (m_font.GetSafeHandle() != NULL)
        m_font.DeleteObject();
    LOGFONTA lf = {};
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfQuality = PROOF_QUALITY;
    // The copy is cut to LF_FACESIZE - 1 characters plus the terminator.
    lstrcpynA(lf.lfFaceName, pszFace != NULL ? pszFace : "", LF_FACESIZE);
    if (!m_font.CreateFontIndirect(&lf))
        return FALSE;
    CClientDC dc(this);
    CFont* pOld = dc.SelectObject(&m_font);
    TEXTMETRICA tm = {};
    dc.GetTextMetrics(&tm);
    dc.SelectObject(pOld);
    m_nCellWidth = tm.tmAveCharWidth;
    m_nLineHeight = tm.tmHeight + tm.tmExternalLeading;
    return TRUE;
}

// Resizes the window to whole cells: 3 rows and 40 columns of 8 by 16 pixels give 320 by 48. The
// counts are stored only once the resize succeeds, and all earlier text is lost through
// ResetLines.
BOOL CTextLineCtrl::SetGrid(int nRows, int nColumns)
{
    if (m_hWnd == NULL ||
        !SetWindowPos(NULL, 0, 0, nColumns * m_nCellWidth, nRows * m_nLineHeight,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
        return FALSE;
    m_nRows = nRows;
    m_nColumns = nColumns;
    return ResetLines();
}

BOOL CTextLineCtrl::ResetLines()
{
    if (m_nRows <= 0 || m_nColumns <= 0)
        return FALSE;
    // Rows are rebuilt only when their number changes, which makes pointers from GetLine stale;
    // otherwise the existing rows are overwritten in place.
    if ((int)m_lines.size() != m_nRows) {
        m_lines.clear();
        m_lines.resize(m_nRows);
    }
    for (TextLine& line : m_lines) {
        // Each string is filled to the full column count, so later edits can write at any valid
        // column without growing it.
        line.strText = CStringA(' ', m_nColumns);
        line.nRuleHeight = 0;
        line.nRuleColor = 70;
        line.spans.clear();
    }
    return TRUE;
}

BOOL CTextLineCtrl::IsValidCell(int nRow, int nColumn) const
{
    return nRow >= 0 && nRow < m_nRows && nRow < (int)m_lines.size() && nColumn >= 0 && nColumn < m_nColumns;
}

// The pointer refers into m_lines and must not be kept across a SetGrid that changes the row
// count.
const CTextLineCtrl::TextLine* CTextLineCtrl::GetLine(int nRow) const
{
    return nRow >= 0 && nRow < (int)m_lines.size() ? &m_lines[nRow] : NULL;
}

// Overwrites characters in place and leaves the rest of the row alone. With 80 columns, 10 bytes
// written at column 75 are cut to 5. A length of zero or less changes nothing but still returns
// TRUE.
BOOL CTextLineCtrl::SetText(int nRow, int nColumn, LPCSTR pszText, int nLength, BOOL bRedraw)
{
    if (!IsValidCell(nRow, nColumn) || pszText == NULL)
        return FALSE;
    // At most to the end of the line; a zero byte ends the text.
    int n = std::min(nLength, m_nColumns - nColumn);
    const void* pZero = n > 0 ? memchr(pszText, 0, (size_t)n) : NULL;
    if (pZero != NULL)
        n = (int)(static_cast<const char*>(pZero) - pszText);
    TextLine& line = m_lines[nRow];
    char* p = line.strText.GetBuffer(m_nColumns);
    if (n > 0)
        memcpy(p + nColumn, pszText, (size_t)n);
    // The explicit length keeps the string at the full column count instead of ending it at a zero
    // byte.
    line.strText.ReleaseBuffer(m_nColumns);
    if (bRedraw && m_hWnd != NULL)
        Invalidate(TRUE);
    return TRUE;
}

BOOL CTextLineCtrl::SetText(int nRow, int nColumn, LPCSTR pszText, BOOL bRedraw)
{
    // A null text skips strlen and is turned down by the other overload.
    return SetText(nRow, nColumn, pszText, pszText != NULL ? (int)strlen(pszText) : 0, bRedraw);
}

// Writes the text without a redraw, then records its colours as a span. The same start and length
// recolours the existing span; a different length at the same start adds another one, which
// DrawLines paints later and so on top.
BOOL CTextLineCtrl::SetColorText(int nRow, int nColumn, LPCSTR pszText, int nTextColor, int nBackColor)
{
    if (!SetText(nRow, nColumn, pszText, FALSE))
        return FALSE;
    // strlen is reached only after SetText has refused a null pointer. The length is clipped the
    // same way as there, so the span matches what was written.
    const int n = std::min((int)strlen(pszText), m_nColumns - nColumn);
    std::vector<ColorSpan>& spans = m_lines[nRow].spans;
    auto it = std::find_if(spans.begin(), spans.end(),
                           [&](const ColorSpan& s) { return s.nStart == nColumn && s.nLength == n; });
    if (it == spans.end()) {
        spans.push_back(ColorSpan{nColumn, n, 21, 20});
        // push_back may move the vector's storage, so the iterator is taken again.
        it = spans.end() - 1;
    }
    it->nTextColor = nTextColor;
    it->nBackColor = nBackColor;
    if (m_hWnd != NULL)
        Invalidate(TRUE);
    return TRUE;
}

// A nonzero height makes DrawLines paint a bar instead of the row's text. The text itself is kept,
// and a height of zero shows it again.
BOOL CTextLineCtrl::SetRule(int nRow, int nColor, int nHeight)
{
    if (!IsValidCell(nRow, 0))
        return FALSE;
    TextLine& line = m_lines[nRow];
    line.spans.clear();
    line.nRuleColor = nColor;
    line.nRuleHeight = nHeight;
    return TRUE;
}

BOOL CTextLineCtrl::ClearLine(int nRow)
{
    if (!IsValidCell(nRow, 0))
        return FALSE;
    m_lines[nRow].strText = CStringA(' ', m_nColumns);
    m_lines[nRow].spans.clear();
    return TRUE;
}

BOOL CTextLineCtrl::ClearText(int nRow, int nColumn, int nCount)
{
    if (!IsValidCell(nRow, nColumn))
        return FALSE;
    const int n = std::min(nCount, m_nColumns - nColumn);
    TextLine& line = m_lines[nRow];
    char* p = line.strText.GetBuffer(m_nColumns);
    if (n > 0)
        memset(p + nColumn, ' ', (size_t)n);
    line.strText.ReleaseBuffer(m_nColumns);
    std::vector<ColorSpan>& spans = line.spans;
    spans.erase(std::remove_if(spans.begin(), spans.end(),
                               [&](const ColorSpan& s) { return s.nStart == nColumn && s.nLength == nCount; }),
                spans.end());
    return TRUE;
}

// Paints a row as a rule, as one plain string or span by span, in that order of preference. Once a
// row has spans, only the characters inside them are drawn.
void CTextLineCtrl::DrawLines(CDC* pDC)
{
    CColorSet* pColors = GetFrameColorSet(this);
    CRect rc;
    GetClientRect(&rc);
    CFont* pOldFont = m_font.GetSafeHandle() != NULL ? pDC->SelectObject(&m_font) : NULL;
    // Opaque mode lets TextOut fill the cell background with the colour chosen for the span.
    const int nOldMode = pDC->SetBkMode(OPAQUE);
    const CPoint origin = pDC->GetViewportOrg();
    for (const TextLine& line : m_lines) {
        if (line.nRuleHeight != 0) {
            const COLORREF clr = GetSchemeColor(pColors, line.nRuleColor);
            // The bar starts at half the line height, rounded up: a 15 pixel line puts it at 8.
            pDC->FillSolidRect(0, (m_nLineHeight + 1) / 2, rc.Width(), line.nRuleHeight, clr);
            pDC->Draw3dRect(0, (m_nLineHeight + 1) / 2, rc.Width(), line.nRuleHeight, clr, clr);
        } else if (line.spans.empty()) {
            const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(pColors, 21));
            const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(pColors, 20));
            pDC->TextOut(0, 0, line.strText, line.strText.GetLength());
            pDC->SetTextColor(oldText);
            pDC->SetBkColor(oldBack);
        } else {
            for (const ColorSpan& span : line.spans) {
                if (span.nStart < 0 || span.nLength <= 0 || span.nStart >= line.strText.GetLength())
                    continue;
                // A span reaching past the string is trimmed to the characters that exist.
                const int n = std::min(span.nLength, line.strText.GetLength() - span.nStart);
                const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(pColors, span.nTextColor));
                const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(pColors, span.nBackColor));
                // The x position is a multiple of the average character width, so columns line up
                // only with a fixed pitch face.
                pDC->TextOut(span.nStart * m_nCellWidth, 0, (LPCSTR)line.strText + span.nStart, n);
                pDC->SetTextColor(oldText);
                pDC->SetBkColor(oldBack);
            }
        }
        // Moving the origin down one line lets every row draw at y = 0; the saved origin is put
        // back after the loop.
        pDC->OffsetViewportOrg(0, m_nLineHeight);
    }
    pDC->SetViewportOrg(origin);
    pDC->SetBkMode(nOldMode);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

void CTextLineCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap bmp;
    // An empty client area still asks for a 1 by 1 bitmap, since a zero size gives no usable
    // colour bitmap.
    bmp.CreateCompatibleBitmap(&dc, std::max(1, rc.Width()), std::max(1, rc.Height()));
    CBitmap* pOld = mem.SelectObject(&bmp);
    mem.FillSolidRect(&rc, GetSchemeColor(GetFrameColorSet(this), 20));
    DrawLines(&mem);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    // The bitmap must leave the memory DC before its destructor deletes it.
    mem.SelectObject(pOld);
}

BOOL CTextLineCtrl::OnEraseBkgnd(CDC* /*pDC*/)
{
    // OnPaint covers the whole client area, so erasing first would only cause flicker.
    return TRUE;
}
