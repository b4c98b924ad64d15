#include "XTButton.h"

IMPLEMENT_DYNAMIC(CXTButton, CButton)

CXTButton::CXTButton() = default;

CXTButton::~CXTButton()
{
    DestroyWindow();
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
    if (m_hBitmap != NULL)
        ::DeleteObject(m_hBitmap);
}

BOOL CXTButton::SetIcon(CSize size, HICON hIcon)
{
    if (m_hWnd == NULL || hIcon == NULL)
        return FALSE;
    HICON hCopy = (HICON)::CopyImage(hIcon, IMAGE_ICON, size.cx, size.cy, 0);
    if (hCopy == NULL)
        return FALSE;
    ModifyStyle(BS_BITMAP, BS_ICON);
    ::SendMessage(m_hWnd, BM_SETIMAGE, IMAGE_ICON, (LPARAM)hCopy);
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
    m_hIcon = hCopy;
    return TRUE;
}

BOOL CXTButton::SetBitmap(CSize size, HBITMAP hBitmap)
{
    if (m_hWnd == NULL || hBitmap == NULL)
        return FALSE;
    HBITMAP hCopy = (HBITMAP)::CopyImage(hBitmap, IMAGE_BITMAP, size.cx, size.cy, 0);
    if (hCopy == NULL)
        return FALSE;
    ModifyStyle(BS_ICON, BS_BITMAP);
    ::SendMessage(m_hWnd, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hCopy);
    if (m_hBitmap != NULL)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = hCopy;
    return TRUE;
}

DWORD CXTButton::SetXButtonStyle(DWORD dwStyle, BOOL bRedraw)
{
    const DWORD dwOld = m_dwXStyle;
    m_dwXStyle = dwStyle;
    if (bRedraw && m_hWnd != NULL)
        Invalidate();
    return dwOld;
}

void CXTButton::PostNcDestroy()
{
    CButton::PostNcDestroy();
}
