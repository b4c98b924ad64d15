#pragma once
// CMyXTColorPopup: the colour pop-up of the outside user-interface library, the kit's pop-up
// (a palette in rows of eight under a rectangle) telling its parent of the end by message 10028
// (wParam the colour, lParam the extra value given to Create) or 10029 (cancelled).
#include <XTColorPopup.h>

#define OVUI_COLOR_CHOSEN 10028
#define OVUI_COLOR_CANCELLED 10029

class CMyXTColorPopup : public CXTColorPopup
{
public:
    // bAutoDelete: the object deletes itself when its window is destroyed.
    CMyXTColorPopup(BOOL bAutoDelete, int nReserved) : CXTColorPopup(bAutoDelete, nReserved) {}

    using CXTColorPopup::Create;
    // Shows the palette under rcScreen (screen coordinates), owned by hParent, and focuses it.
    BOOL Create(const RECT& rcScreen, HWND hParent, int nCount, const COLORREF* pColors, COLORREF clrCurrent,
                LPARAM lExtra);

protected:
    void NotifyOwner(BOOL bChosen, COLORREF clr) override;

private:
    LPARAM m_lExtra = 0;
};
