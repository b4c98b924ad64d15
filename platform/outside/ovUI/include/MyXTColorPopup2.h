#pragma once
// CMyXTColorPopup2: the kit's colour pop-up as the user-interface library uses it: the end is
// posted to the owner as message 10028 (wParam the colour) or 10029 (cancelled).
#include <XTColorPopup.h>

#include "MyXTColorPopup.h"

class CMyXTColorPopup2 : public CXTColorPopup
{
public:
    CMyXTColorPopup2(BOOL bAutoDelete, int nReserved) : CXTColorPopup(bAutoDelete, nReserved) {}

protected:
    void NotifyOwner(BOOL bChosen, COLORREF clr) override;
};
