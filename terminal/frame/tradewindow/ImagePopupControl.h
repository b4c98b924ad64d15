#pragma once
// CImagePopupControl: a command-bar popup control whose face is a bitmap (the trade menu's
// picture on the menu bar).
#include <XTPControlPopup.h>

class CImagePopupControl : public CXTPControlPopup
{
    DECLARE_DYNCREATE(CImagePopupControl)
public:
    CImagePopupControl() = default;
    ~CImagePopupControl() override;

    // The bitmap resource made an icon of cx by cy (an alpha bitmap keeps its alpha, any other
    // the image manager's mask colour transparent); 1 when made, else 0 (the old icon kept).
    int LoadImage(int cx, int cy, UINT nIDBitmap);
    int LoadImage(int cx, int cy, HBITMAP hBitmap);
    HICON GetIcon() const { return m_hIcon; }
    // The icon's size plus 4 each way; without an icon the bar's own measure.
    CSize GetImageSize() const;
    // The state face, then the icon 2 pixels in from the left and centred up and down.
    BOOL OnDrawControl(CDC* pDC) override;

private:
    HICON m_hIcon = NULL;
    CSize m_sizeIcon;
};
