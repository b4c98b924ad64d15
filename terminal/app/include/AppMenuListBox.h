// CAppMenuListBox: a menu list that only shows its items (icon, then lines of text); the mouse
// does nothing on it.
#pragma once

#include <XTMenuListBox.h>

class CAppMenuListBox : public CXTMenuListBox
{
public:
    CAppMenuListBox();

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawAppItem(LPDRAWITEMSTRUCT pDraw);
};
