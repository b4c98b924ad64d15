/*
 * Paints the order grid's header, column captions, group captions and row lines in the trading
 * colours. The constructor reads the palette, glyphs and texts once into members, and the drawing
 * overrides then work with these. Header strip, columns and group captions share FillGradient as
 * their background, which has to go down first because it covers the whole rectangle. The caption
 * routines put the caller's font, text colour and background mode back when they are done.
 */
#include "OvtRepPaintMgr.h"

#include <algorithm>

#include <ovTrade.h>

IMPLEMENT_DYNAMIC(COvtRepPaintMgr, CXTPReportPaintManager)

namespace
{
const UINT kCaptionFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;  // 0x8824

CString LoadText(UINT nID)
{
    CString str;
    if (!str.LoadString(nID))
        str.Empty();
    return str;
}
} // namespace

COvtRepPaintMgr::COvtRepPaintMgr()
    : m_clrHeaderTop(GetColor(21)), m_clrHeaderBottom(GetColor(31)), m_clrPressedTop(GetColor(32)),
      m_clrPressedBottom(GetColor(33)), m_clrHeaderBaseLine(GetColor(34)), m_clrDivider(GetColor(35))
{
    // SetGlyphs gets the list when creating, loading and adding have all succeeded; otherwise it
    // is deleted here and the base class's glyphs stay in place.
    CImageList* pGlyphs = new CImageList;
    CBitmap bmp;
    if (pGlyphs->Create(12, 12, ILC_COLOR24 | ILC_MASK, 0, 1) && bmp.LoadBitmap(IDB_OVT_GRID_GLYPHS) &&
        pGlyphs->Add(&bmp, RGB(255, 0, 255)) >= 0)
        SetGlyphs(pGlyphs);
    else
        delete pGlyphs;
    // Captions in the quote header's text colour, readable on its gradient.
    m_clrCaptionText = GetColor(20);
    m_strNoGroupBy = LoadText(IDS_OVT_GRID_NOGROUPBY);
    m_strSortBy = LoadText(IDS_OVT_GRID_SORTBY);
}

COvtRepPaintMgr::~COvtRepPaintMgr() {}

void COvtRepPaintMgr::FillGradient(CDC* pDC, const CRect& rc, COLORREF clrTop, COLORREF clrBottom)
{
    if (pDC == NULL || rc.IsRectEmpty())
        return;
    TRIVERTEX v[2] = {};
    v[0].x = rc.left;
    v[0].y = rc.top;
    // The vertex channels are 16 bits wide, so an 8-bit value goes into the high byte: 255 becomes
    // 0xFF00.
    v[0].Red = (COLOR16)(GetRValue(clrTop) << 8);
    v[0].Green = (COLOR16)(GetGValue(clrTop) << 8);
    v[0].Blue = (COLOR16)(GetBValue(clrTop) << 8);
    v[1].x = rc.right;
    v[1].y = rc.bottom;
    v[1].Red = (COLOR16)(GetRValue(clrBottom) << 8);
    v[1].Green = (COLOR16)(GetGValue(clrBottom) << 8);
    v[1].Blue = (COLOR16)(GetBValue(clrBottom) << 8);
    GRADIENT_RECT gr = {0, 1};
    if (!::GradientFill(pDC->GetSafeHdc(), v, 2, &gr, 1, GRADIENT_FILL_RECT_V))
    {
        // row by row when the system has no gradient fill
        const int h = rc.Height();
        for (int y = 0; y < h; ++y)
        {
            // Dividing by h - 1 lets the last row reach clrBottom exactly, and max keeps a one-row
            // rectangle from dividing by zero. From 100 to 200 over 11 rows, row 5 gets 150.
            const int r = GetRValue(clrTop) + (GetRValue(clrBottom) - GetRValue(clrTop)) * y / std::max(1, h - 1);
            const int g = GetGValue(clrTop) + (GetGValue(clrBottom) - GetGValue(clrTop)) * y / std::max(1, h - 1);
            const int b = GetBValue(clrTop) + (GetBValue(clrBottom) - GetBValue(clrTop)) * y / std::max(1, h - 1);
            pDC->FillSolidRect(rc.left, rc.top + y, rc.Width(), 1, RGB(r, g, b));
        }
    }
}

void COvtRepPaintMgr::DrawGrid(CDC* pDC, BOOL bVertical, CRect rc)
{
    // Horizontal lines are stretched far to the right and cut off by the clipping of the device
    // context; rc is a copy, so the caller's rectangle is unchanged.
    if (!bVertical)
        rc.right = 9999;
    CXTPReportPaintManager::DrawGrid(pDC, bVertical, rc);
}

void COvtRepPaintMgr::FillHeaderControl(CDC* pDC, CRect rcHeader)
{
    FillGradient(pDC, rcHeader, m_clrHeaderTop, m_clrHeaderBottom);
    if (rcHeader.Height() > 0)
        pDC->FillSolidRect(rcHeader.left, rcHeader.bottom - 1, rcHeader.Width(), 1, m_clrHeaderBaseLine);
}

void COvtRepPaintMgr::DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader, CRect rc,
                                 BOOL bDrawExternal)
{
    if (pDC == NULL || pColumn == NULL || rc.IsRectEmpty())
        return;
    const BOOL bPressed = pColumn->IsPressed() && !bDrawExternal;
    FillGradient(pDC, rc, bPressed ? m_clrPressedTop : m_clrHeaderTop, bPressed ? m_clrPressedBottom : m_clrHeaderBottom);
    // At a height of 20 both lines are 17 long: the right one covers rows 1 to 17, the left one
    // rows 2 to 18.
    const int cyLine = rc.Height() - 3;
    if (cyLine > 0)
    {
        pDC->FillSolidRect(rc.right - 1, rc.top + 1, 1, cyLine, m_clrDivider);
        pDC->FillSolidRect(rc.left, rc.top + 2, 1, cyLine, m_clrHeaderDivider);
    }

    CFont* pOldFont = pDC->SelectObject(GetCaptionFont());
    const CString strCaption = pColumn->GetCaption();
    const int cxText = strCaption.IsEmpty() ? 0 : pDC->GetTextExtent(strCaption).cx;
    CImageList* pImages = pHeader != NULL && pHeader->GetControl() != NULL ? pHeader->GetControl()->GetImageList() : NULL;
    int cxIcon = 0, cyIcon = 0;
    const BOOL bIcon = pColumn->GetIconID() != XTP_REPORT_NOICON && pImages != NULL && pImages->GetSafeHandle() != NULL &&
                       ::ImageList_GetIconSize(pImages->GetSafeHandle(), &cxIcon, &cyIcon);
    const BOOL bSortMark = pColumn->IsSorted();
    // Width needed: 3 pixels of margin on each side, the icon with a gap of 2, and 27 for the sort
    // mark. Text of 40 with a 16-pixel icon takes 64, or 91 when sorted. Content wider than the
    // column ignores the alignment and starts at the left, so its beginning stays readable.
    const int cxContent = cxText + 6 + (bIcon ? cxIcon + 2 : 0) + (bSortMark ? 27 : 0);
    const int nAlign = pColumn->GetHeaderAlignment();
    int x = rc.left;
    if ((nAlign & DT_RIGHT) && cxContent <= rc.Width())
        x = rc.right - cxContent;
    else if ((nAlign & DT_CENTER) && cxContent <= rc.Width())
        x = rc.left + (rc.Width() - cxContent) / 2;
    x += 3;
    if (bIcon)
    {
        pImages->Draw(pDC, pColumn->GetIconID(), CPoint(x, rc.top + (rc.Height() - cyIcon) / 2), ILD_TRANSPARENT);
        x += cxIcon + 2;
    }
    // The text stops short of the room kept for the sort mark. In a very narrow column the right
    // edge could fall left of x, so it is raised to give an empty rectangle.
    CRect rcText(x, rc.top, std::min(x + cxText, (int)rc.right - 3 - (bSortMark ? 27 : 0)), rc.bottom);
    if (rcText.right < rcText.left)
        rcText.right = rcText.left;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(m_clrCaptionText);
    if (!strCaption.IsEmpty())
        pDC->DrawText(strCaption, rcText, kCaptionFormat);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
    if (bSortMark && !pDC->IsPrinting())
    {
        const int xMark = rcText.right + 10, yMid = rc.top + rc.Height() / 2;
        DrawTriangle(pDC, CRect(xMark, yMid - 2, xMark + 8, yMid + 3), pColumn->IsSortedIncreasing());
    }
}

// Empty override: the base class's prompt for an empty group-by area is not painted.
void COvtRepPaintMgr::DrawNoGroupByText(CDC*, CRect) {}

void COvtRepPaintMgr::DrawGroupCaption(CDC* pDC, CRect rc, LPCTSTR lpszCaption)
{
    if (pDC == NULL || rc.IsRectEmpty())
        return;
    FillGradient(pDC, rc, m_clrHeaderTop, m_clrHeaderBottom);
    const int cyLine = rc.Height() - 2;
    if (cyLine > 0)
    {
        pDC->FillSolidRect(rc.right - 1, rc.top + 2, 1, cyLine, m_clrDivider);
        pDC->FillSolidRect(rc.left, rc.top + 2, 1, cyLine, m_clrHeaderDivider);
    }
    const CString strCaption = lpszCaption != NULL ? lpszCaption : "";
    if (strCaption.IsEmpty())
        return;
    CFont* pOldFont = pDC->SelectObject(GetCaptionFont());
    CRect rcText = rc;
    rcText.DeflateRect(3, 0);
    const int cxText = pDC->GetTextExtent(strCaption).cx;
    // A caption that is too wide is left-aligned, so the ellipsis cuts its end and not its
    // beginning.
    const UINT nFormat = kCaptionFormat | (cxText <= rcText.Width() ? DT_CENTER : DT_LEFT);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(m_clrCaptionText);
    pDC->DrawText(strCaption, rcText, nFormat);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}
