/*
 * Draws a block of figures in columns, with a caption, a separator, a value and a second value for
 * each item. SetLayout gives the counts and has to come before SetTexts, which sizes the arrays by
 * them. Draw then runs Measure for the text sizes, Layout for the boxes and finally paints,
 * shortening or leaving out text near the right edge. Items fill a column from top to bottom
 * before the next one starts. Boxes and painted texts are kept after drawing for GetBox and
 * GetDrawnText.
 */
#include "ReportSummaryGrid.h"

#include <algorithm>
#include <new>

#include "AppMessages.h"

namespace {

// A COLORREF is laid out as 0x00BBGGRR, so this is blue.
const COLORREF kDefaultColor = 0xFF0000;
const UINT kTextFormat = DT_SINGLELINE | DT_BOTTOM | DT_END_ELLIPSIS | DT_NOPREFIX;

} // namespace

CReportSummaryGrid::CReportSummaryGrid()
    : m_nColumns(3), m_nItems(0), m_nValueTexts(1), m_bNoValues(TRUE), m_bNoSecondValues(TRUE),
      m_nCharWidth(0), m_nParenWidth(0), m_nLineHeight(0)
{
    m_xSeparator[0] = m_xSeparator[1] = 0;
}

// Stores the counts only; the arrays keep their old size until the next SetTexts.
BOOL CReportSummaryGrid::SetLayout(int nColumns, int nItems, int nValueTexts)
{
    m_nColumns = nColumns;
    m_nItems = nItems;
    m_nValueTexts = nValueTexts;
    return TRUE;
}

// A null value array keeps the previous texts: going from 4 to 6 items leaves items 4 and 5 empty.
// Null colours give the default colour to each item. Texts are gathered in local arrays first, so
// running out of memory there leaves the old texts in place.
BOOL CReportSummaryGrid::SetTexts(const CString* pValues, const CString* pSecondValues, const COLORREF* pColors)
{
    const int nItems = m_nItems > 0 ? m_nItems : 0;
    const int nColumns = m_nColumns > 0 ? m_nColumns : 0;
    CStringArray arrValues, arrSeconds;
    CArray<COLORREF, COLORREF> arrColors;
    try
    {
        arrValues.SetSize(nItems);
        arrSeconds.SetSize(nItems);
        arrColors.SetSize(nItems);
        for (int i = 0; i < nItems; i++)
        {
            if (pValues != NULL)
                arrValues[i] = pValues[i];
            else if (i < m_arrValues.GetSize())
                arrValues[i] = m_arrValues[i];
            if (pSecondValues != NULL)
                arrSeconds[i] = pSecondValues[i];
            else if (i < m_arrSeconds.GetSize())
                arrSeconds[i] = m_arrSeconds[i];
            arrColors[i] = pColors != NULL ? pColors[i] : kDefaultColor;
        }
        m_arrCaptions.SetSize(nItems);
        m_arrCaptionSize.SetSize(nItems);
        m_arrValueSize.SetSize(nItems);
        m_arrSecondSize.SetSize(nItems);
        m_arrColCaption.SetSize(nColumns);
        m_arrColValue.SetSize(nColumns);
        m_arrColSecond.SetSize(nColumns);
    }
    catch (const std::bad_alloc&)
    {
        ShowMessage(NULL, "Error : Insufficient memory", MB_OK);
        return FALSE;
    }
    catch (CMemoryException* e)
    {
        // MFC throws this exception by pointer, so the handler has to free it.
        e->Delete();
        ShowMessage(NULL, "Error : Insufficient memory", MB_OK);
        return FALSE;
    }
    m_arrValues.Copy(arrValues);
    m_arrSeconds.Copy(arrSeconds);
    m_arrColors.Copy(arrColors);
    // The flags change in one direction here: once values have been given, a later call with null
    // does not turn them off.
    if (pValues != NULL)
        m_bNoValues = FALSE;
    if (pSecondValues != NULL)
        m_bNoSecondValues = FALSE;
    return TRUE;
}

// Chooses what fits into nSpace, measured in parenthesis widths. With pw 6, up to 6 pixels give
// nothing, 7 to 12 a dot at the right, and 13 or more the caption.
CString CReportSummaryGrid::CaptionText(int nSpace, int pw, const CString& strCaption, UINT* pAlign)
{
    if (pAlign != NULL)
        *pAlign = DT_LEFT;
    if (nSpace <= pw)
        return CString();
    if (nSpace <= 2 * pw)
    {
        if (pAlign != NULL)
            *pAlign = DT_RIGHT;
        return ".";
    }
    return strCaption;
}

// With pw 6, up to 6 pixels give nothing, 7 to 9 a dot and 10 or more the colon.
CString CReportSummaryGrid::SeparatorText(int nSpace, int pw, UINT* pAlign)
{
    const int s = nSpace - pw;
    if (pAlign != NULL)
        *pAlign = DT_CENTER;
    if (s <= 0)
        return CString();
    if (s < pw - 2)
    {
        if (pAlign != NULL)
            *pAlign = DT_RIGHT;
        return ".";
    }
    return ":";
}

// A value narrower than three parentheses is shown as soon as there is more than pw. A wider one
// is shortened in steps: with pw 6, 5 to 12 pixels give one dot, 13 to 23 two dots, and 24 or more
// the value.
CString CReportSummaryGrid::ValueText(int nSpace, int pw, const CString& strValue, int nValueWidth)
{
    if (nSpace <= pw - 2)
        return CString();
    if (nValueWidth < 3 * pw)
        return nSpace <= pw ? CString(".") : strValue;
    if (nSpace > 2 * pw && nSpace < 4 * pw)
        return "..";
    if (nSpace <= 2 * pw)
        return ".";
    return strValue;
}

// Parentheses are added only if a first value stands before this one. With pw 6 and 6 pixels of
// space, the text is a dot with values and the full text without them.
CString CReportSummaryGrid::SecondText(int nSpace, int pw, const CString& strSecond, BOOL bHasValues)
{
    if (nSpace <= pw - 2)
        return CString();
    if (bHasValues ? nSpace <= pw : nSpace < pw)
        return ".";
    return bHasValues ? "(" + strSecond + ")" : strSecond;
}

CRect CReportSummaryGrid::GetBox(int nItem, int nBox) const
{
    // Boxes lie item after item in one array: with four boxes per item, box 1 of item 2 is at 2 *
    // 4 + 1 = 9. Indexes out of range give an empty rectangle.
    const INT_PTR n = (INT_PTR)nItem * BOX_COUNT + nBox;
    if (nItem < 0 || nBox < 0 || nBox >= BOX_COUNT || n >= m_arrBoxes.GetSize())
        return CRect(0, 0, 0, 0);
    return m_arrBoxes[n];
}

CString CReportSummaryGrid::GetDrawnText(int nItem, int nBox) const
{
    const INT_PTR n = (INT_PTR)nItem * BOX_COUNT + nBox;
    if (nItem < 0 || nBox < 0 || nBox >= BOX_COUNT || n >= m_arrDrawn.GetSize())
        return CString();
    return m_arrDrawn[n];
}

// Loads the captions from consecutive string resources starting at nFirstCaption, measures texts
// in the font they are drawn with, and then finds the widest of each kind per column.
void CReportSummaryGrid::Measure(CDC* pDC, CFont* pCaptionFont, CFont* pValueFont, UINT nFirstCaption)
{
    const int nItems = (int)m_arrCaptions.GetSize();
    CFont* pOld = pDC->SelectObject(pCaptionFont);
    for (int i = 0; i < nItems; i++)
    {
        m_arrCaptions[i].LoadString(nFirstCaption + (UINT)i);
        m_arrCaptionSize[i] = pDC->GetTextExtent(m_arrCaptions[i]);
    }
    // The width of one full-width character is the unit for the left margin, which Layout sets to
    // half of it.
    CSize sizeChar = pDC->GetTextExtent(CString("國"));
    m_nCharWidth = sizeChar.cx;
    int nHeight = sizeChar.cy;
    pDC->SelectObject(pValueFont);
    for (int i = 0; i < nItems; i++)
    {
        m_arrValueSize[i] = HasValues() ? pDC->GetTextExtent(m_arrValues[i]) : CSize(0, 0);
        m_arrSecondSize[i] = HasSecondValues() ? pDC->GetTextExtent("(" + m_arrSeconds[i] + ")") : CSize(0, 0);
    }
    CSize sizeParen = pDC->GetTextExtent(CString("("));
    m_nParenWidth = sizeParen.cx;
    // Both fonts share a line, so the taller one sets its height.
    m_nLineHeight = std::max(nHeight, (int)sizeParen.cy);
    pDC->SelectObject(pOld);

    const int nRows = GetRows();
    for (int c = 0; c < m_arrColCaption.GetSize(); c++)
    {
        m_arrColCaption[c] = m_arrColValue[c] = m_arrColSecond[c] = 0;
        for (int r = 0; r < nRows; r++)
        {
            // Items run down the columns: with 2 rows, column 1 row 1 holds item 3. The last
            // column may be short, hence the check that follows.
            const int i = c * nRows + r;
            if (i >= nItems)
                break;
            m_arrColCaption[c] = std::max(m_arrColCaption[c], (int)m_arrCaptionSize[i].cx);
            m_arrColValue[c] = std::max(m_arrColValue[c], (int)m_arrValueSize[i].cx);
            m_arrColSecond[c] = std::max(m_arrColSecond[c], (int)m_arrSecondSize[i].cx);
        }
    }
}

// Gives each item its boxes from the column widths found by Measure, which must have run before.
// Without rows or columns the boxes are sized but not placed.
void CReportSummaryGrid::Layout(const CRect& rect)
{
    const int nItems = (int)m_arrCaptions.GetSize();
    const int nRows = GetRows();
    m_arrBoxes.SetSize((INT_PTR)nItems * BOX_COUNT);
    const int nColumns = (int)m_arrColCaption.GetSize();
    if (nColumns <= 0 || nRows <= 0)
        return;
    // The division rounds down: a width of 301 in 3 columns gives 100 each and leaves one pixel at
    // the right.
    const int nColWidth = rect.Width() / nColumns;
    const int nMargin = m_nCharWidth / 2;
    const int nSepWidth = m_nParenWidth + 2;
    for (int c = 0; c < nColumns; c++)
    {
        const int x0 = rect.left + c * nColWidth;
        const int x1 = x0 + nColWidth - 1;   // one pixel stays free between columns
        // Only the left edges of columns 1 and 2 are kept, since m_xSeparator has two entries.
        if (c == 1 || c == 2)
            m_xSeparator[c - 1] = x0;
        // Widths wanted; value and second value give up space first, then the caption.
        int nCaption = m_arrColCaption[c];
        int nSep = HasValues() || HasSecondValues() ? nSepWidth : 0;
        int nValue = HasValues() ? m_arrColValue[c] : 0;
        int nSecond = HasSecondValues() ? m_arrColSecond[c] : 0;
        int nGap = nSecond > 0 && nValue > 0 ? m_nParenWidth / 2 : 0;
        int nRoom = std::max(0, x1 - x0 - nMargin);
        // With 99 available, margin 6, caption 40, separator 8, value 40, gap 3 and second value
        // 30 need 127. The 28 too many come off the second value, which keeps 2. If that is not
        // enough, the gap, the value and the separator shrink in turn.
        int nOver = nMargin + nCaption + nSep + nValue + nGap + nSecond - (x1 - x0);
        if (nOver > 0)
        {
            int nCut = std::min(nOver, nSecond);
            nSecond -= nCut;
            nOver -= nCut;
            nCut = std::min(nOver, nGap);
            nGap -= nCut;
            nOver -= nCut;
            nCut = std::min(nOver, nValue);
            nValue -= nCut;
            nOver -= nCut;
            nCut = std::min(nOver, nSep);
            nSep -= nCut;
            nOver -= nCut;
            nCaption = std::max(0, std::min(nCaption, nRoom));
        }
        int x = x0 + nMargin;
        const int xCaption = std::min(x, x1);
        const int xSep = std::min(xCaption + nCaption, x1);
        const int xValue = std::min(xSep + nSep, x1);
        const int xSecond = std::min(xValue + nValue + nGap, x1);
        const int xEnd = std::min(xSecond + nSecond, x1);
        for (int r = 0; r < nRows; r++)
        {
            const int i = c * nRows + r;
            if (i >= nItems)
                break;
            const int top = rect.top + r * m_nLineHeight;
            const int bottom = top + m_nLineHeight;
            // With six figures or fewer the sixth sits one pixel to the right.
            const int dx = (i == 5 && nItems <= 6) ? 1 : 0;
            auto box = [&](int l, int rgt) { return CRect(std::min(l + dx, x1), top, std::min(rgt + dx, x1), bottom); };
            m_arrBoxes[i * BOX_COUNT + BOX_CAPTION] = box(xCaption, xSep);
            m_arrBoxes[i * BOX_COUNT + BOX_SEPARATOR] = box(xSep, xValue);
            // This box ends before the gap, so a right-aligned value keeps its distance from the
            // second value.
            m_arrBoxes[i * BOX_COUNT + BOX_VALUE] = box(xValue, xValue + nValue);
            m_arrBoxes[i * BOX_COUNT + BOX_SECOND] = box(xSecond, xEnd);
        }
    }
}

BOOL CReportSummaryGrid::Draw(const CRect& rect, CDC* pDC, CFont* pCaptionFont, CFont* pValueFont, UINT nFirstCaption)
{
    if (pDC == NULL)
        return TRUE;
    // SetLayout may have raised m_nItems since the arrays were sized, so the smaller count is
    // used.
    const int nItems = (int)std::min((INT_PTR)std::max(m_nItems, 0), m_arrCaptions.GetSize());
    Measure(pDC, pCaptionFont, pValueFont, nFirstCaption);
    Layout(rect);
    m_arrDrawn.RemoveAll();
    m_arrDrawn.SetSize((INT_PTR)nItems * BOX_COUNT);
    const int pw = m_nParenWidth;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->GetTextColor();
    CFont* pOld = pDC->SelectObject(pCaptionFont);
    for (int i = 0; i < nItems && GetRows() > 0; i++)
    {
        pDC->SetTextColor(i < m_arrColors.GetSize() ? m_arrColors[i] : kDefaultColor);
        for (int b = 0; b < BOX_COUNT; b++)
        {
            CRect rc = m_arrBoxes[i * BOX_COUNT + b];
            // A row that does not fit completely is left out: with lines of 16 in a height of 40,
            // the third row would end at 48 and is skipped.
            if (rc.bottom > rect.bottom)
                continue;
            // The space reaches to the right edge of the whole area, not of the column, so texts
            // are shortened only near that edge.
            const int nSpace = rect.right - rc.left;
            UINT nAlign = DT_LEFT;
            CString strText;
            switch (b)
            {
            case BOX_CAPTION:
                strText = CaptionText(nSpace, pw, m_arrCaptions[i], &nAlign);
                break;
            case BOX_SEPARATOR:
                if (HasValues() || HasSecondValues())
                    strText = SeparatorText(nSpace, pw, &nAlign);
                break;
            case BOX_VALUE:
                if (HasValues())
                    strText = ValueText(nSpace, pw, m_arrValues[i], m_arrValueSize[i].cx);
                // With a second value following, the value is aligned to the right so that the two
                // stand together.
                nAlign = HasSecondValues() ? DT_RIGHT : DT_LEFT;
                break;
            default:
                if (HasSecondValues())
                    strText = SecondText(nSpace, pw, m_arrSeconds[i], HasValues());
                break;
            }
            if (strText.IsEmpty() || rc.IsRectEmpty())
                continue;
            pDC->SelectObject(b <= BOX_SEPARATOR ? pCaptionFont : pValueFont);
            pDC->DrawText(strText, rc, kTextFormat | nAlign);
            // Recorded only for text really painted; GetDrawnText returns an empty string for the
            // other boxes.
            m_arrDrawn[i * BOX_COUNT + b] = strText;
        }
    }
    pDC->SelectObject(pOld);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    return TRUE;
}
