#pragma once
// CXTButton: the kit's push button; it can show an icon instead of (or beside) its caption.
#include <afxwin.h>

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
    // The kit's extended button style (flat look and theme bits); returns the previous one.
    DWORD SetXButtonStyle(DWORD dwStyle, BOOL bRedraw = TRUE);
    DWORD GetXButtonStyle() const { return m_dwXStyle; }

protected:
    void PostNcDestroy() override;
    HICON m_hIcon = NULL;
    HBITMAP m_hBitmap = NULL;
    DWORD m_dwXStyle = 0;
};
