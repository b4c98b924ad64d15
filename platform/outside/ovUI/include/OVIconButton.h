#pragma once
// COVIconButton: a flat push button that shows one image of a bitmap strip (light grey
// transparent). A click sends its parent WM_COMMAND with BN_CLICKED. Its style sets the edge:
// 0 always raised, 1 flat (sunken only while pressed), 2 flat, raised while the mouse is over
// it and sunken while pressed.
#include "OVFlatCtrl.h"
#include "OVImageStrip.h"

class COVIconButton : public COVFlatCtrl
{
public:
    enum Part { PartFace, PartLight, PartShadow, PartText, PartCount };
    enum { StyleRaised = 0, StyleFlat = 1, StyleHover = 2 };

    COVIconButton();
    ~COVIconButton() override;

    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID);
    void SetStyle(int nStyle);
    int GetStyle() const { return m_nStyle; }
    // Image nIndex (cx by cy pixels) of the bitmap resource; FALSE when the resource is missing
    // or too small (the button then shows its caption).
    BOOL SetBitmap(UINT nBitmapID, int cx, int cy, int nIndex);
    // Image nIndex of a bitmap the caller keeps alive.
    BOOL SetBitmap(HBITMAP hBitmap, int cx, int cy, int nIndex);

    BOOL IsPressed() const { return m_bPressed; }
    BOOL IsHot() const { return m_bHot; }

    static COLORREF GetPartColor(int nPart);
    void Draw(HDC hDC, const RECT& rc) const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    COVImageStrip m_image;
    int m_nStyle;
    BOOL m_bPressed;
    BOOL m_bHot;
};
