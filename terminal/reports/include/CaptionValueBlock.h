// CCaptionValueBlock: a block of eight items, each "caption : value", in three columns (items 0-2,
// 3-4, 5-7) inside a rectangle of a query report. Texts are measured at every drawing; what does
// not fit is shortened, replaced by "." or left out, and an item whose row reaches the bottom of
// the rectangle is not drawn. The sixth item's value can be flagged red.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>

class CCaptionValueBlock : public CObject
{
public:
    CCaptionValueBlock();
    ~CCaptionValueBlock() override;

    // The columns divide the area's width; the items size the arrays at SetValues. The spare value
    // is kept for the caller. 1.
    BOOL SetCounts(int nColumns, int nItems, int nSpare);
    // Sizes the arrays to the counts; value i from pValues (none: captions only), colour i from
    // pColors (none: 0xFF0000). 0, with a message, when memory runs out.
    BOOL SetValues(const CString* pValues, const COLORREF* pColors);
    // Draws the block into the area with captions (and colons) in the caption font and values in
    // the value font; captions are strings nFirstCaptionID + i. Status 0 draws the sixth value
    // red. The DC's font is put back. 0 when the counts or arrays are too small for the block.
    virtual BOOL Draw(const CRect& rcArea, CDC* pDC, CFont* pCaptionFont, CFont* pValueFont, UINT nFirstCaptionID,
                      int nStatus);

    int GetSpare() const { return m_nSpare; }
    BOOL IsCaptionsOnly() const { return m_bCaptionsOnly; }

private:
    struct DrawState;
    void MeasureExtents(CDC* pDC, CFont* pCaptionFont, CFont* pValueFont);
    void PlaceColumn(DrawState& st, int nColumn);
    void UpdateGap(DrawState& st, int nColumn);
    void DrawItem(DrawState& st, int nItem);

    CStringArray m_captions;
    CStringArray m_values;
    CArray<CRect, const CRect&> m_captionExtents;
    CArray<CRect, const CRect&> m_valueExtents;
    CDWordArray m_colors;
    int m_nSpare;
    int m_nColumns;
    int m_nItems;
    int m_nGap1;
    int m_nGap2;
    BOOL m_bCaptionsOnly;
};
