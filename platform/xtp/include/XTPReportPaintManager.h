#pragma once
// The report control's painting: colours, fonts, the 12 x 12 glyph list (check boxes, tree
// buttons), the header, captions, rows, cells and grid lines.
#include <afxwin.h>

#include "XTPReportDefines.h"

class CXTPReportHeader;
class CXTPReportGroupRow;

class CXTPReportPaintManager : public CCmdTarget
{
    DECLARE_DYNAMIC(CXTPReportPaintManager)
public:
    CXTPReportPaintManager();
    ~CXTPReportPaintManager() override;

    // Colours from the system; fonts from the icon-title font.
    virtual void RefreshMetrics();

    // The kit's drawing operations, in slot order.
    virtual void DrawGrid(CDC* pDC, BOOL bVertical, CRect rc);
    virtual void FillHeaderControl(CDC* pDC, CRect rcHeader);
    virtual void DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn,
                            BOOL bDrawExternal = FALSE);
    virtual void DrawNoGroupByText(CDC* pDC, CRect rcItem);
    virtual void FillRow(CDC* pDC, CXTPReportRow* pRow, CRect rcRow);
    virtual void DrawGroupRow(CDC* pDC, CXTPReportGroupRow* pRow, CRect rcRow);
    virtual void DrawFocusedRow(CDC* pDC, CRect rcRow);
    virtual void DrawItemCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics);
    // Draws glyph nGlyph at the rectangle's top left; its size, or (0,0) without glyphs.
    virtual CSize DrawGlyph(CDC* pDC, CRect rcGlyph, int nGlyph);
    // The sort mark: a triangle pointing up (ascending) or down.
    virtual void DrawTriangle(CDC* pDC, CRect rcTriangle, BOOL bAscending);

    virtual int GetRowHeight(CDC* pDC, CXTPReportRow* pRow);
    // One header row's height (caption font + padding).
    int GetHeaderRowHeight();
    // The header's height: the one set, else one row's.
    int GetHeaderHeight();
    void SetHeaderHeight(int nHeight) { m_nHeaderHeight = nHeight; }

    CFont* GetTextFont() { return &m_fontText; }
    CFont* GetCaptionFont() { return &m_fontCaption; }
    void SetTextFont(const LOGFONT& lf);
    void SetCaptionFont(const LOGFONT& lf);
    // The glyph list (owned); SetGlyphs takes over a new one, deleting the old.
    CImageList* GetGlyphs() const { return m_pGlyphs; }
    void SetGlyphs(CImageList* pGlyphs);
    void SetGridStyle(BOOL bVertical, int nStyle);
    int GetGridStyle(BOOL bVertical) const { return bVertical ? m_nVerticalGrid : m_nHorizontalGrid; }

    COLORREF m_clrWindowText;
    COLORREF m_clrControlBack;
    COLORREF m_clrHighlight;
    COLORREF m_clrHighlightText;
    COLORREF m_clrGridLine;
    COLORREF m_clrHeaderControl;
    COLORREF m_clrCaptionText;
    COLORREF m_clrHeaderDivider;   // the left-hand line of a caption
    COLORREF m_clrHeaderShadow;    // the right-hand line of a caption
    COLORREF m_clrGroupRowText;
    COLORREF m_clrGroupShadeBack;
    COLORREF m_clrHyperlink;
    COLORREF m_clrSelectedRowNoFocus;

    BOOL m_bDrawSortTriangleAlways;
    BOOL m_bHideSelection;
    int m_nTreeIndent;
    int m_nFixedRowHeight;         // 0: from the text font
    CString m_strSortBy;           // "Sort by: "
    CString m_strNoGroupBy;        // text of the empty group-by area
    CString m_strNoItems;          // text of an empty control

protected:
    int m_nHeaderHeight;
    int m_nVerticalGrid;           // 0 none, 1 solid, 2 dotted
    int m_nHorizontalGrid;
    CFont m_fontText;
    CFont m_fontCaption;
    CImageList* m_pGlyphs;
};
