// CAppMenuListBox: a menu list that only shows its items (the kit's drawing with the icon at the
// left and the item's lines beside it); the mouse does nothing on it.
#pragma once

#include <XTMenuListBox.h>

class CAppMenuListBox : public CXTMenuListBox
{
public:
    CAppMenuListBox();

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
