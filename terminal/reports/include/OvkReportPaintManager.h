#pragma once
// COvkReportPaintManager: the report grids' painting: a gradient caption header that can carry
// column groups, alternating row colours and an empty no-items text.
#include <XTPReportControl.h>

class COvkReportPaintManager : public CXTPReportPaintManager
{
    DECLARE_DYNCREATE(COvkReportPaintManager)
public:
    COvkReportPaintManager();

    // Each setter gives the previous value (pairs as a pair).
    std::pair<COLORREF, COLORREF> SetHeaderGradient(COLORREF clrTop, COLORREF clrBottom);
    std::pair<COLORREF, COLORREF> SetSecondColors(COLORREF clrA, COLORREF clrB);
    COLORREF SetHeaderLineColor(COLORREF clr);
    COLORREF SetDividerColor(COLORREF clr);
    // (COLORREF)-1 for either: the kit's background.
    std::pair<COLORREF, COLORREF> SetRowColors(COLORREF clrEven, COLORREF clrOdd);

    COLORREF GetHeaderTop() const { return m_clrHeaderTop; }
    COLORREF GetHeaderBottom() const { return m_clrHeaderBottom; }
    COLORREF GetDividerColor() const { return m_clrDivider; }
    COLORREF GetHeaderLineColor() const { return m_clrHeaderLine; }
    COLORREF GetEvenRowColor() const { return m_clrEvenRow; }
    COLORREF GetOddRowColor() const { return m_clrOddRow; }
    // The background of the row filled last.
    COLORREF GetCurrentRowBack() const { return m_clrCurrentRowBack; }

    void FillHeaderControl(CDC* pDC, CRect rcHeader) override;
    void DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn,
                    BOOL bDrawExternal = FALSE) override;
    void FillRow(CDC* pDC, CXTPReportRow* pRow, CRect rcRow) override;
    // A group caption over its columns.
    virtual void DrawGroupCaption(CDC* pDC, CRect rcGroup, LPCTSTR lpszCaption);

    // Fills a rectangle top to bottom from the gradient's top to its bottom colour.
    void FillGradient(CDC* pDC, const CRect& rc) const;

protected:
    // The caption text in the caption font and colour, single line, inside rc.
    void DrawCaptionText(CDC* pDC, const CRect& rc, const CString& strText, UINT nAlign);

    COLORREF m_clrHeaderTop;
    COLORREF m_clrHeaderBottom;
    COLORREF m_clrSecondA;
    COLORREF m_clrSecondB;
    COLORREF m_clrHeaderLine;
    COLORREF m_clrDivider;
    COLORREF m_clrEvenRow;
    COLORREF m_clrOddRow;
    COLORREF m_clrCurrentRowBack;
};
