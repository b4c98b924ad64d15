#pragma once
// CXTButton: the kit's push button; it can show an icon instead of (or beside) its caption.
#include <afxwin.h>

// Extended button styles: the kit paints the face itself, and draws a focus frame.
#define BS_XT_SHOWFOCUS 0x0010
#define BS_XT_THEMED 0x1000

class CXTButton : public CButton
{
    DECLARE_DYNAMIC(CXTButton)
public:
    CXTButton();
    ~CXTButton() override;

    // Shows a copy of the icon at the size given (the button keeps the copy).
    BOOL SetIcon(CSize size, HICON hIcon);
    HICON GetButtonIcon() const { return m_hIcon; }
    // Shows a copy of the bitmap at the size given (BS_BITMAP; the button keeps the copy).
    BOOL SetBitmap(CSize size, HBITMAP hBitmap);
    HBITMAP GetButtonBitmap() const { return m_hBitmap; }
    // The kit's extended button style (BS_XT_* bits); returns the previous one.
    DWORD SetXButtonStyle(DWORD dwStyle, BOOL bRedraw = TRUE);
    DWORD GetXButtonStyle() const { return m_dwXStyle; }
    // Paints the kit's face (BS_XT_THEMED) into the DC at the client rectangle: the rounded
    // border (blue for the default button and while the mouse is over it), the gradient face
    // (deeper while pushed), the image or caption centred, the focus frame with BS_XT_SHOWFOCUS.
    void DrawKitFace(HDC hDC);
    BOOL IsHot() const { return m_bHot; }

    // The kit's colours of the face.
    static constexpr COLORREF kBorder = RGB(112, 112, 112);
    static constexpr COLORREF kBorderActive = RGB(60, 127, 177);
    static constexpr COLORREF kFaceTop = RGB(242, 242, 242);
    static constexpr COLORREF kFaceBottom = RGB(208, 208, 208);
    static constexpr COLORREF kHotTop = RGB(234, 246, 253);
    static constexpr COLORREF kHotBottom = RGB(190, 230, 253);
    static constexpr COLORREF kPushedTop = RGB(196, 229, 246);
    static constexpr COLORREF kPushedBottom = RGB(152, 209, 239);
    static constexpr COLORREF kDisabledText = RGB(160, 160, 160);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    BOOL m_bHot = FALSE;
    HICON m_hIcon = NULL;
    HBITMAP m_hBitmap = NULL;
    DWORD m_dwXStyle = 0;
};
