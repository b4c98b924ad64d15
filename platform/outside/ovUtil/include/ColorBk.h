// ovUtil: the background-colour guard.
#pragma once

#include "DCColorGuard.h"

// Sets a DC's background colour for its own lifetime and puts the previous one back; the
// background mode is left as it is.
class CColorBk : public CDCColorGuard
{
public:
    CColorBk(CDC* pDC, COLORREF clr) : CDCColorGuard(pDC, clr, ::SetBkColor) {}
};
