#include "XTButton.h"

IMPLEMENT_DYNAMIC(CXTButton, CButton)

CXTButton::CXTButton() = default;

CXTButton::~CXTButton()
{
    DestroyWindow();
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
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
