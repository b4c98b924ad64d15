#pragma once
// COVFlatCtrl: base of the library's flat controls. A control draws its whole client area in
// Draw; the base paints it without erasing first and prints it into a DC (Printing: at the
// DC's viewport origin, at the control's size).
#include <afxwin.h>

class COVFlatCtrl : public CWnd
{
public:
    virtual void Draw(HDC hDC, const RECT& rc) const = 0;
    void Printing(CDC* pDC);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};
