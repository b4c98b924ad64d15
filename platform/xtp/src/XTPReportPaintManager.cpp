/*
 * Holds the colours, fonts, glyphs and measurements of a report and draws its parts with them:
 * headings, grid lines, group rows, focus frame, captions and glyphs. RefreshMetrics loads the
 * system colours and fonts, the height methods derive row and heading sizes from those fonts, and
 * the drawing methods read the same members on each call, so a changed setting shows at the next
 * paint. Methods that select a font or change text settings put the device context back as they
 * found it. The glyph list belongs to this object and is replaced through SetGlyphs.
 */
#include "XTPReportControl.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTPReportPaintManager, CCmdTarget)

namespace
{
// The default 12 x 12 glyphs: collapse, expand, check boxes (clear, set, read-only clear, read-only set).
CImageList* CreateDefaultGlyphs()
{
    CImageList* pList = new CImageList;
    if (!pList->Create(12, 12, ILC_COLOR24 | ILC_MASK, 6, 1))
    {
        delete pList;
        return NULL;
    }
    HDC hScreen = ::GetDC(NULL);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(hScreen));
    CBitmap bmp;
    // Made compatible with the screen, not with the new memory DC: that still holds a monochrome
    // bitmap, and one compatible with it would have no colours.
    bmp.Attach(::CreateCompatibleBitmap(hScreen, 72, 12));
    ::ReleaseDC(NULL, hScreen);
    CBitmap* pOld = dc.SelectObject(&bmp);
    const COLORREF clrMask = RGB(255, 0, 255);
    dc.FillSolidRect(0, 0, 72, 12, clrMask);
    for (int n = 0; n < 6; ++n)
    {
        // Image n occupies the 12 pixels from n * 12, and that position becomes its index in the
        // list. The drawing order must therefore match the glyph numbers passed to DrawGlyph.
        const int x = n * 12;
        const BOOL bReadOnly = n >= 4;
        const COLORREF clrFrame = bReadOnly ? RGB(128, 128, 128) : RGB(0, 0, 0);
        dc.FillSolidRect(x + 1, 1, 10, 10, bReadOnly ? RGB(224, 224, 224) : RGB(255, 255, 255));
        dc.Draw3dRect(x, 0, 12, 12, clrFrame, clrFrame);
        if (n < 2)
        {
            dc.FillSolidRect(x + 3, 5, 6, 1, RGB(0, 0, 0));
            // Both of the first two boxes get a horizontal bar; the upright stroke turns the
            // second into a plus.
            if (n == 1)
                dc.FillSolidRect(x + 5, 3, 1, 6, RGB(0, 0, 0));
        }
        else if (n == 3 || n == 5)
        {
            // the tick
            for (int i = 0; i < 3; ++i)
                dc.FillSolidRect(x + 3 + i, 5 + i, 1, 2, clrFrame);
            // The short stroke above goes down through columns 3 to 5 of the cell, and this long
            // one climbs through columns 6 to 9, from y 6 to y 3.
            for (int i = 0; i < 4; ++i)
                dc.FillSolidRect(x + 6 + i, 6 - i, 1, 2, clrFrame);
        }
    }
    // The bitmap must be out of the DC before it is added, because an image list cannot take one
    // that is still selected.
    dc.SelectObject(pOld);
    pList->Add(&bmp, clrMask);
    return pList;
}
} // namespace

CXTPReportPaintManager::CXTPReportPaintManager()
    : m_bDrawSortTriangleAlways(TRUE), m_bHideSelection(FALSE), m_nTreeIndent(20), m_nFixedRowHeight(0),
      m_strSortBy("Sort by: "), m_strNoGroupBy("Drag a column header here to group by that column."),
      m_strNoItems(""), m_nHeaderHeight(0), m_nVerticalGrid(1), m_nHorizontalGrid(1), m_pGlyphs(NULL)
{
    RefreshMetrics();
    m_pGlyphs = CreateDefaultGlyphs();
}

CXTPReportPaintManager::~CXTPReportPaintManager()
{
    delete m_pGlyphs;
}

// Overwrites every colour set here and both fonts, so values customised earlier have to be set
// again after a call.
void CXTPReportPaintManager::RefreshMetrics()
{
    m_clrWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_clrControlBack = ::GetSysColor(COLOR_WINDOW);
    m_clrHighlight = ::GetSysColor(COLOR_HIGHLIGHT);
    m_clrHighlightText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_clrGridLine = ::GetSysColor(COLOR_BTNFACE);
    m_clrHeaderControl = ::GetSysColor(COLOR_BTNFACE);
    m_clrCaptionText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrHeaderDivider = ::GetSysColor(COLOR_3DHIGHLIGHT);
    m_clrHeaderShadow = ::GetSysColor(COLOR_3DSHADOW);
    m_clrGroupRowText = ::GetSysColor(COLOR_BTNTEXT);
    m_clrGroupShadeBack = ::GetSysColor(COLOR_BTNFACE);
    m_clrHyperlink = RGB(0, 0, 255);
    m_clrSelectedRowNoFocus = ::GetSysColor(COLOR_BTNFACE);

    LOGFONT lf = {};
    if (!::SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof(lf), &lf, 0))
    {
        // Used when the system's icon font cannot be read. A negative height asks for a character
        // height of 12 units, without the internal leading.
        lf.lfHeight = -12;
        lstrcpyA(lf.lfFaceName, "MS Shell Dlg");
    }
    SetTextFont(lf);
    SetCaptionFont(lf);
}

void CXTPReportPaintManager::SetTextFont(const LOGFONT& lf)
{
    // The old font is released first, as the CFont must be empty before a new handle is attached
    // to it.
    m_fontText.DeleteObject();
    m_fontText.CreateFontIndirect(&lf);
}

void CXTPReportPaintManager::SetCaptionFont(const LOGFONT& lf)
{
    m_fontCaption.DeleteObject();
    m_fontCaption.CreateFontIndirect(&lf);
}

// Takes ownership: the list must come from new, and it is deleted on the next replacement or in
// the destructor. NULL is accepted and makes DrawGlyph draw nothing.
void CXTPReportPaintManager::SetGlyphs(CImageList* pGlyphs)
{
    // Setting the current list again must not reach the delete, which would leave m_pGlyphs
    // pointing at freed memory.
    if (pGlyphs == m_pGlyphs)
        return;
    delete m_pGlyphs;
    m_pGlyphs = pGlyphs;
}

void CXTPReportPaintManager::SetGridStyle(BOOL bVertical, int nStyle)
{
    (bVertical ? m_nVerticalGrid : m_nHorizontalGrid) = nStyle;
}

static int FontHeight(CFont* pFont)
{
    HDC hdc = ::GetDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hdc, pFont->GetSafeHandle());
    // Zeroed so that a failed metrics call yields a height of 0, which the callers turn into small
    // but usable sizes.
    TEXTMETRIC tm = {};
    ::GetTextMetrics(hdc, &tm);
    ::SelectObject(hdc, hOld);
    ::ReleaseDC(NULL, hdc);
    return tm.tmHeight;
}

int CXTPReportPaintManager::GetHeaderRowHeight()
{
    return FontHeight(&m_fontCaption) + 8;
}

int CXTPReportPaintManager::GetHeaderHeight()
{
    // A positive m_nHeaderHeight overrides the measured height here only; the group-by boxes call
    // GetHeaderRowHeight directly and keep following the font.
    return m_nHeaderHeight > 0 ? m_nHeaderHeight : GetHeaderRowHeight();
}

int CXTPReportPaintManager::GetRowHeight(CDC*, CXTPReportRow*)
{
    if (m_nFixedRowHeight > 0)
        return m_nFixedRowHeight;
    // A font 16 high gives rows of 22; one 11 high would give 17 and is raised to 18.
    return std::max(18, FontHeight(&m_fontText) + 6);
}

// The rectangle is the line itself, not the cell. Style 0 draws nothing, 1 a solid line, and any
// other value a dotted one.
void CXTPReportPaintManager::DrawGrid(CDC* pDC, BOOL bVertical, CRect rc)
{
    const int nStyle = GetGridStyle(bVertical);
    if (pDC == NULL || nStyle == 0 || rc.IsRectEmpty())
        return;
    if (nStyle == 1)
    {
        pDC->FillSolidRect(rc, m_clrGridLine);
        return;
    }
    // dotted: every other pixel along the line
    if (bVertical)
        for (int y = rc.top; y < rc.bottom; y += 2)
            pDC->FillSolidRect(rc.left, y, rc.Width(), 1, m_clrGridLine);
    else
        for (int x = rc.left; x < rc.right; x += 2)
            pDC->FillSolidRect(x, rc.top, 1, rc.Height(), m_clrGridLine);
}

void CXTPReportPaintManager::FillHeaderControl(CDC* pDC, CRect rcHeader)
{
    pDC->FillSolidRect(rcHeader, m_clrHeaderControl);
}

void CXTPReportPaintManager::DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rcColumn,
                                       BOOL bDrawExternal)
{
    if (pDC == NULL || pColumn == NULL || rcColumn.IsRectEmpty())
        return;
    // Boxes in the group-by strip are drawn with bDrawExternal set and stay raised, even while the
    // same column is pressed in the header.
    const BOOL bPressed = pColumn->IsPressed() && !bDrawExternal;
    pDC->FillSolidRect(rcColumn, m_clrHeaderControl);
    if (bPressed)
        pDC->Draw3dRect(rcColumn, m_clrHeaderShadow, m_clrHeaderShadow);
    else
        pDC->Draw3dRect(rcColumn, m_clrHeaderDivider, m_clrHeaderShadow);

    CRect rc = rcColumn;
    rc.DeflateRect(3, 0);
    CImageList* pImages = pHeader != NULL && pHeader->GetControl() != NULL ? pHeader->GetControl()->GetImageList() : NULL;
    if (pColumn->GetIconID() != XTP_REPORT_NOICON && pImages != NULL && pImages->GetSafeHandle() != NULL)
    {
        IMAGEINFO info = {};
        // The text moves right only when the image size is known, so a bad icon index costs no
        // space.
        if (pImages->GetImageInfo(pColumn->GetIconID(), &info))
        {
            const int cy = info.rcImage.bottom - info.rcImage.top;
            pImages->Draw(pDC, pColumn->GetIconID(), CPoint(rc.left, rc.top + (rc.Height() - cy) / 2), ILD_TRANSPARENT);
            rc.left += info.rcImage.right - info.rcImage.left + 2;
        }
    }
    const BOOL bSorted = pColumn->IsSorted();
    CRect rcText = rc;
    // Keeps 18 pixels free for the sort triangle. The max stops a very narrow column from
    // producing a rectangle whose right edge lies left of its left edge.
    if (bSorted)
        rcText.right = std::max(rcText.left, rcText.right - 18);
    CFont* pOld = pDC->SelectObject(&m_fontCaption);
    const COLORREF clrOld = pDC->SetTextColor(m_clrCaptionText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    if (bPressed)
        rcText.OffsetRect(1, 1);
    // Only the centre and right bits are let through; with neither set, DrawText aligns left.
    const int nAlign = pColumn->GetHeaderAlignment() & (DT_CENTER | DT_RIGHT);
    pDC->DrawText(pColumn->GetCaption(), rcText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | nAlign);
    if (bSorted)
    {
        const CSize sz = pDC->GetTextExtent(pColumn->GetCaption());
        // The triangle follows the text, or the cut-off point if the text is too long. With the
        // text area at 10 and 100 wide, a 40 pixel caption puts it at 56 and a 150 pixel one at
        // 116.
        int x = rcText.left + std::min((int)sz.cx, rcText.Width()) + 6;
        if (nAlign & DT_RIGHT)
            x = rcText.right + 6;
        const int y = rc.top + rc.Height() / 2;
        DrawTriangle(pDC, CRect(x, y - 2, x + 8, y + 3), pColumn->IsSortedIncreasing());
    }
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    pDC->SelectObject(pOld);
}

void CXTPReportPaintManager::DrawTriangle(CDC* pDC, CRect rc, BOOL bAscending)
{
    // rows of a triangle, widest at the base
    const int nRows = std::min(rc.Height(), rc.Width() / 2 + 1);
    for (int i = 0; i < nRows; ++i)
    {
        const int nHalf = bAscending ? i : nRows - 1 - i;
        pDC->FillSolidRect(rc.left + rc.Width() / 2 - nHalf, rc.top + i, 2 * nHalf + 1, 1, m_clrHeaderShadow);
    }
}

void CXTPReportPaintManager::DrawNoGroupByText(CDC* pDC, CRect rcItem)
{
    if (m_strNoGroupBy.IsEmpty())
        return;
    CRect rc = rcItem;
    rc.DeflateRect(6, 4);
    CFont* pOld = pDC->SelectObject(&m_fontCaption);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(m_clrHeaderShadow);
    pDC->DrawText(m_strNoGroupBy, rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOld);
}

void CXTPReportPaintManager::FillRow(CDC* pDC, CXTPReportRow*, CRect rcRow)
{
    pDC->FillSolidRect(rcRow, m_clrControlBack);
}

void CXTPReportPaintManager::DrawGroupRow(CDC* pDC, CXTPReportGroupRow* pRow, CRect rcRow)
{
    pDC->FillSolidRect(rcRow, m_clrControlBack);
    // With the initial indent of 20, a row at depth 2 starts 40 pixels in.
    const int nIndent = pRow->GetTreeDepth() * m_nTreeIndent;
    CRect rc(rcRow.left + nIndent, rcRow.top, rcRow.right, rcRow.bottom);
    // DrawGlyph uses only the top left corner, so the bottom of 0 has no effect. In a row 22 high
    // the glyph sits 5 pixels down.
    DrawGlyph(pDC, CRect(rc.left + 4, rc.top + (rc.Height() - 12) / 2, rc.left + 16, 0), XTP_REPORT_GLYPH_COLLAPSE);
    rc.left += 20;
    LOGFONT lf = {};
    m_fontText.GetLogFont(&lf);
    // The bold font is derived from the current text font on each call, so it follows SetTextFont.
    lf.lfWeight = FW_BOLD;
    CFont fontBold;
    fontBold.CreateFontIndirect(&lf);
    CFont* pOld = pDC->SelectObject(&fontBold);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(m_clrGroupRowText);
    pDC->DrawText(pRow->GetCaption(), rc, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    // The old font must be back in the DC before fontBold goes out of scope, since GDI does not
    // delete a selected font.
    pDC->SelectObject(pOld);
    pDC->FillSolidRect(rcRow.left + nIndent, rcRow.bottom - 1, rcRow.Width() - nIndent, 1, m_clrHeaderShadow);
}

void CXTPReportPaintManager::DrawFocusedRow(CDC* pDC, CRect rcRow)
{
    // The focus frame is drawn by XOR, and its look depends on the DC's text and background
    // colours. Fixing both keeps it independent of what was drawn before; a second call on the
    // same rectangle erases it.
    const COLORREF clrOldText = pDC->SetTextColor(m_clrWindowText);
    const COLORREF clrOldBk = pDC->SetBkColor(m_clrControlBack);
    pDC->DrawFocusRect(rcRow);
    pDC->SetBkColor(clrOldBk);
    pDC->SetTextColor(clrOldText);
}

void CXTPReportPaintManager::DrawItemCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pMetrics)
{
    CDC* pDC = pDrawArgs->pDC;
    if (pDC == NULL || pMetrics->strText.IsEmpty())
        return;
    CRect rc = pDrawArgs->rcItem;
    rc.DeflateRect(3, 0);
    // Without a font of its own, the item is drawn in whatever font the DC already holds, and pOld
    // stays NULL so that nothing is restored at the end.
    CFont* pOld = pMetrics->pFont != NULL ? pDC->SelectObject(pMetrics->pFont) : NULL;
    const COLORREF clrOld = pDC->SetTextColor(pMetrics->clrForeground != XTP_REPORT_COLOR_DEFAULT ? pMetrics->clrForeground
                                                                                                   : m_clrWindowText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(pMetrics->strText, rc,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | (pDrawArgs->nTextAlign & (DT_CENTER | DT_RIGHT)));
    pDC->SetBkMode(nOldMode);
    pDC->SetTextColor(clrOld);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

// Returns the space used, or 0 by 0 if there is no list or the index is out of range. The size is
// fixed at 12 x 12, so a list given to SetGlyphs should hold images of that size.
CSize CXTPReportPaintManager::DrawGlyph(CDC* pDC, CRect rcGlyph, int nGlyph)
{
    if (pDC == NULL || m_pGlyphs == NULL || m_pGlyphs->GetSafeHandle() == NULL || nGlyph < 0 ||
        nGlyph >= m_pGlyphs->GetImageCount())
        return CSize(0, 0);
    m_pGlyphs->Draw(pDC, nGlyph, rcGlyph.TopLeft(), ILD_TRANSPARENT);
    return CSize(12, 12);
}
