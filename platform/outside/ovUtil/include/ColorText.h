// ovUtil: the text-colour guard.
#pragma once

#include "DCColorGuard.h"

// Sets a DC's text colour for its own lifetime and puts the previous one back.
class CColorText : public CDCColorGuard
{
public:
    CColorText(CDC* pDC, COLORREF clr) : CDCColorGuard(pDC, clr, ::SetTextColor) {}
};
