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
