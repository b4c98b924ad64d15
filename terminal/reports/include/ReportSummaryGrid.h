// The summary block above a query report's list: labelled figures in up to three columns, each
// "caption: value (second value)", fitted to the rectangle it is drawn in.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>

class CReportSummaryGrid : public CObject
{
public:
    CReportSummaryGrid();

    BOOL SetLayout(int nColumns, int nItems, int nValueTexts);
    // Any of the arrays may be null; colours default to 0xFF0000.
    BOOL SetTexts(const CString* pValues, const CString* pSecondValues, const COLORREF* pColors);
    // Loads caption i from string nFirstCaption + i and draws every figure; 1.
    virtual BOOL Draw(const CRect& rect, CDC* pDC, CFont* pCaptionFont, CFont* pValueFont, UINT nFirstCaption);

    // The texts a box of the given space shows (pw: the width of "(" in the value font); empty
    // for nothing.
    static CString CaptionText(int nSpace, int pw, const CString& strCaption, UINT* pAlign = NULL);
    static CString SeparatorText(int nSpace, int pw, UINT* pAlign = NULL);
    static CString ValueText(int nSpace, int pw, const CString& strValue, int nValueWidth);
    static CString SecondText(int nSpace, int pw, const CString& strSecond, BOOL bHasValues);

    // The boxes of figure i at the last draw (caption, separator, value, second value) and the
    // texts drawn in them.
    enum { BOX_CAPTION, BOX_SEPARATOR, BOX_VALUE, BOX_SECOND, BOX_COUNT };
    CRect GetBox(int nItem, int nBox) const;
    CString GetDrawnText(int nItem, int nBox) const;
    int GetRows() const { return m_nColumns > 0 ? m_nItems / m_nColumns : 0; }
    BOOL HasValues() const { return !m_bNoValues; }
    BOOL HasSecondValues() const { return !m_bNoSecondValues && m_nValueTexts >= 2; }

private:
    void Measure(CDC* pDC, CFont* pCaptionFont, CFont* pValueFont, UINT nFirstCaption);
    void Layout(const CRect& rect);

    int m_nColumns;
    int m_nItems;
    int m_nValueTexts;
    CStringArray m_arrCaptions;
    CStringArray m_arrValues;
    CStringArray m_arrSeconds;
    CArray<COLORREF, COLORREF> m_arrColors;
    BOOL m_bNoValues;
    BOOL m_bNoSecondValues;
    // Sizes per figure and the widest per column.
    CArray<CSize, CSize> m_arrCaptionSize, m_arrValueSize, m_arrSecondSize;
    CArray<int, int> m_arrColCaption, m_arrColValue, m_arrColSecond;
    int m_nCharWidth;    // "國" in the caption font
    int m_nParenWidth;   // "(" in the value font
    int m_nLineHeight;
    int m_xSeparator[2];
    CArray<CRect, const CRect&> m_arrBoxes;      // BOX_COUNT per figure
    CStringArray m_arrDrawn;
};
