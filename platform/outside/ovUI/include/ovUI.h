#pragma once
// ovUI: the outside user-interface library; here OLE start-up of the user-interface thread.
#include <windows.h>

// Initialises OLE on the calling thread, which must be the thread named (0 = the caller).
// TRUE when OLE is ready on it (also when it already was).
BOOL OVOleInit(DWORD dwThreadId);
// Undoes a successful OVOleInit on the calling thread.
void OVOleUninit();

// CArea: the cell geometry of a split page: page size, up to 32 cell rectangles in the page's
// client coordinates, the width of the split bars and cell borders, and the least cell size.
class CArea
{
public:
    enum { kMaxCells = 32 };

    CArea();

    // Size at least 1 x 1, 1 to 32 cells, each cell at least the least size and inside the page.
    BOOL IsValid() const;

    int m_cx;
    int m_cy;
    int m_nCount;
    RECT m_rcCell[kMaxCells];
    int m_nBarWidth;
    int m_nBorderWidth;
    int m_nMinSize;
};
