#pragma once
// CMyXTColorPopup2: the kit's colour pop-up as the user-interface library uses it, created through
// the kit's Create (with its default-colour button): the end reaches the owner as message 10028
// (wParam the colour) or 10029 (cancelled).
#include "MyXTColorPopup.h"

class CMyXTColorPopup2 : public CMyXTColorPopup
{
public:
    CMyXTColorPopup2(BOOL bAutoDelete, int nReserved) : CMyXTColorPopup(bAutoDelete, nReserved) {}
};
