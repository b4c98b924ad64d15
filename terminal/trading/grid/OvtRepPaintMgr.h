#pragma once
// COvtRepPaintMgr: the order grid's painting: header and captions in vertical gradients of the
// trading colours (21 → 31, pressed 32 → 33), divider lines in 35, the base line in 34; grid lines
// running past the last column; the 12 x 12 glyphs of bitmap 69.
#include <XTPReportControl.h>

// The glyph bitmap of the order grids (12 x 12 cells, magenta transparent) and the sort-by text.
#define IDB_OVT_GRID_GLYPHS 69
#define IDS_OVT_GRID_NOGROUPBY 37473
#define IDS_OVT_GRID_SORTBY 37474

class COvtRepPaintMgr : public CXTPReportPaintManager
{
    DECLARE_DYNAMIC(COvtRepPaintMgr)
public:
    COvtRepPaintMgr();
    ~COvtRepPaintMgr() override;

    void DrawGrid(CDC* pDC, BOOL bVertical, CRect rc) override;
    void FillHeaderControl(CDC* pDC, CRect rcHeader) override;
    void DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn,
                    BOOL bDrawExternal = FALSE) override;
    void DrawNoGroupByText(CDC* pDC, CRect rcItem) override;
    // A group caption: the header gradient, dividers, the caption centred when it fits.
    virtual void DrawGroupCaption(CDC* pDC, CRect rc, LPCTSTR lpszCaption);

    // A vertical gradient from clrTop to clrBottom.
    static void FillGradient(CDC* pDC, const CRect& rc, COLORREF clrTop, COLORREF clrBottom);

    COLORREF m_clrHeaderTop;       // 21
    COLORREF m_clrHeaderBottom;    // 31
    COLORREF m_clrPressedTop;      // 32
    COLORREF m_clrPressedBottom;   // 33
    COLORREF m_clrHeaderBaseLine;  // 34
    COLORREF m_clrDivider;         // 35
};
