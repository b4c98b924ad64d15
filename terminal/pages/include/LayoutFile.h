// Layout files: the cell geometry of a page (CArea) alone, as a Big5 file holding the
// declaration line, one "Layout" element and a line end; layouts shipped with the program
// come from the resource store with the same text. Failures are recorded through ovCommon:
// the file exception, 35052 (not XML), 35055 (not a valid layout), 35063 (writing failed),
// 20003 (a store entry that cannot be read into memory).
#pragma once

#include <afxwin.h>

#include "ovUI.h"

class CPageRecord;

const UINT OVK_ERR_LAYOUT_FORMAT = 35055;
const UINT OVK_ERR_LAYOUT_WRITE = 35063;
const UINT OVK_ERR_MEMORY_DATA = 20003;

// Reads the file into the area; the area is left cleared when the file is no valid layout.
BOOL LoadLayoutFile(LPCTSTR pszPath, CArea& area);
// Reads the store entry of that name into the area (0 without recording when the store has
// no such entry).
BOOL LoadStoreLayout(LPCTSTR pszName, CArea& area);
// Loads the layout into an area of its own and draws its cell outlines into the rectangle;
// 0 and nothing drawn when it does not load.
BOOL DrawLayoutFile(LPCTSTR pszPath, CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);
BOOL DrawStoreLayout(LPCTSTR pszName, CDC* pDC, int nLeft, int nTop, int nRight, int nBottom);

// Writes the geometry of the page (its size and cell rectangles) as a layout file, through a
// temporary file in the same folder: a failed save leaves the previous file as it was. A
// geometry that would not load again (no cells) is refused with 35063.
BOOL SaveLayoutOfPage(const CPageRecord& page, LPCTSTR pszPath);
// The layout file's text for the area; 0 when the area cannot be written.
BOOL FormatLayoutText(const CArea& area, CString& strText);
