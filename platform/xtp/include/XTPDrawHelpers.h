#pragma once
// The kit's drawing helpers: a paint buffer over a rectangle of a DC and gradient fills.
#include <afxwin.h>

#include "XTMemDC.h"

// A memory DC over a rectangle of the target that starts with the target's picture and goes
// back to it in one copy when destroyed.
class CXTPBufferDC : public CXTMemDC
{
public:
    CXTPBufferDC(CDC* pDC, const CRect& rect);
};

class CXTPDrawHelpers
{
public:
    // Fills the rectangle with a gradient from clrFrom (top, or left when bHorz) to clrTo.
    static void PASCAL GradientFill(CDC* pDC, LPCRECT lpRect, COLORREF clrFrom, COLORREF clrTo, BOOL bHorz);
};
