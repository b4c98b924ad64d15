// The cell geometry of a page (CArea): made, copied from a page record, written as the
// "Layout" element of a page style (Version 100) and drawn as a thumbnail.
#pragma once

#include <afxwin.h>

#include "ovUI.h"

class CPageRecord;
class IPropNode;

#define LAYOUT_VERSION 100

// A new geometry (the caller deletes it): bar 2, border 1, least size 1, no size, no cells.
CArea* CreatePageArea();
void CopyPageGeometry(CArea& area, const CPageRecord& page);
// The geometry is in the split window's form: every cell keeps the border off the page's edges
// and a bar's width off every cell beside it.
BOOL IsSplitGeometry(const CArea& area);
// A geometry that is not (cells that touch the page's edges or each other, as another program
// writes them, in pixels or in any other unit) in that form at cx x cy: the edges scaled, the
// border at the page's edges and a bar where cells meet.
void FitAreaToSize(CArea& area, int cx, int cy);
// Size cx x cy with one cell, the page less the border on every side.
void SetSingleCell(CArea& area, int cx, int cy);
// The "Layout" element; both throw a long (E_FAIL). A failed load leaves the geometry cleared.
void LoadLayout(CArea& area, IPropNode* pLayout);
void SaveLayout(const CArea& area, IPropNode* pLayout);
BOOL IsAreaValid(const CArea& area);
void ClearArea(CArea& area);
BOOL IsAreaEmpty(const CArea& area);
// The cells' outlines scaled into the rectangle on white.
BOOL DrawLayoutThumbnail(const CArea& area, CDC* pDC, const CRect& rc);
