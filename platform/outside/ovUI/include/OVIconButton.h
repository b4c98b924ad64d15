#pragma once
// COVIconButton: a flat push button that shows one image of a bitmap strip (light grey
// transparent). A click sends its parent WM_COMMAND with BN_CLICKED. Its style sets the edge:
// 0 always raised, 1 flat (sunken only while pressed), 2 flat, raised while the mouse is over
// it and sunken while pressed. A checked button is shown pressed (sunken on a lighter face, the
// image moved by one pixel) until it is unchecked; clicks do not change it. A disabled button
// is never hot or pressed and shows its image and caption embossed (light below, shadow above).
#include "OVFlatCtrl.h"
#include "OVImageStrip.h"

class COVIconButton : public COVFlatCtrl
{
public:
    enum Part { PartFace, PartLight, PartShadow, PartText, PartCheckedFace, PartCount };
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
    // Checked: shown pressed (also BM_SETCHECK / BM_GETCHECK).
    void SetCheck(BOOL bCheck);
    BOOL GetCheck() const { return m_bChecked; }

    static COLORREF GetPartColor(int nPart);
    void Draw(HDC hDC, const RECT& rc) const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    COVImageStrip m_image;
    int m_nStyle;
    BOOL m_bPressed;
    BOOL m_bHot;

    // ---- One cell of a bitmap strip with its own transparent colour; the caption beside the
    // image (a button sized for both), in the font given by WM_SETFONT.
public:
    BOOL SetBitmap(UINT nBitmapID, int cx, int cy, int nIndex, COLORREF clrTransparent);
    BOOL SetBitmap(HBITMAP hBitmap, int cx, int cy, int nIndex, COLORREF clrTransparent);
    // bImageLeft: the image 4 pixels from the left edge instead of centred; bText: the caption
    // is drawn as well, centred in the room right of a left image (or in the whole button).
    void SetImageLayout(BOOL bImageLeft, BOOL bText);
    BOOL IsImageLeft() const { return m_bImageLeft; }
    // The image centred 3 pixels below the top edge, the caption centred below it (wrapped to
    // the button's width).
    void SetImageAbove();
    BOOL IsImageAbove() const { return m_bImageAbove; }
    BOOL IsTextShown() const { return m_bText; }
    // On (the default): a click leaves the focus where it is; off: a click takes the focus.
    void SetNoFocus(BOOL bNoFocus) { m_bNoFocus = bNoFocus ? TRUE : FALSE; }
    BOOL GetNoFocus() const { return m_bNoFocus; }

    // Prints the button into a DC (at its viewport origin, at the button's size) showing image
    // nIndex (cx by cy) of the bitmap resource with the button's transparent colour; the
    // button's own image when the resource cannot give it. Nothing without a window.
    void Printing(CDC* pDC, UINT nBitmapID, int cx, int cy, int nIndex);
    using COVFlatCtrl::Printing;

private:
    // Draws the caption into the rectangle (nothing for an empty caption).
    void DrawCaption(HDC hDC, RECT rc, int nShift, UINT nFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE) const;
    BOOL IsEnabledNow() const;
    // Face, edges and the image (or the caption) in the button's state.
    void DrawWithImage(HDC hDC, const RECT& rc, const COVImageStrip& image) const;
    BOOL m_bImageLeft = FALSE;
    BOOL m_bImageAbove = FALSE;
    BOOL m_bText = FALSE;
    BOOL m_bChecked = FALSE;
    BOOL m_bNoFocus = TRUE;
    HFONT m_hFont = NULL;
};
