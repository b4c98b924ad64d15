// CBitmapButton: an owner-drawn button showing one of up to four bitmaps.
#include "afxwin.h"

// Draws a button entirely from bitmaps: a required up image plus optional selected, focused and
// disabled ones. The images have to be loaded before anything can be drawn; AutoLoad does this for
// a dialog control by building resource names from its caption, then sizes the window to the up
// image. On each draw request the owner-draw state picks one bitmap, which is copied unscaled into
// the item rectangle.
IMPLEMENT_DYNAMIC(CBitmapButton, CButton)

CBitmapButton::CBitmapButton()
{
}

CBitmapButton::~CBitmapButton()
{
}

BOOL CBitmapButton::LoadBitmaps(LPCTSTR lpszBitmapResource, LPCTSTR lpszBitmapResourceSel,
                                LPCTSTR lpszBitmapResourceFocus, LPCTSTR lpszBitmapResourceDisabled)
{
    // All four old images go first, because a bitmap object must be empty before it takes a new
    // handle. If the up image then fails to load, the button is left with no images.
    m_bitmap.DeleteObject();
    m_bitmapSel.DeleteObject();
    m_bitmapFocus.DeleteObject();
    m_bitmapDisabled.DeleteObject();
    if (!m_bitmap.LoadBitmap(lpszBitmapResource))
        return FALSE;   // the up image is required
    BOOL bAllLoaded = TRUE;
    if (lpszBitmapResourceSel != NULL && !m_bitmapSel.LoadBitmap(lpszBitmapResourceSel))
        bAllLoaded = FALSE;
    if (lpszBitmapResourceFocus != NULL && !m_bitmapFocus.LoadBitmap(lpszBitmapResourceFocus))
        bAllLoaded = FALSE;
    if (lpszBitmapResourceDisabled != NULL && !m_bitmapDisabled.LoadBitmap(lpszBitmapResourceDisabled))
        bAllLoaded = FALSE;
    return bAllLoaded;
}

BOOL CBitmapButton::LoadBitmaps(UINT nIDBitmapResource, UINT nIDBitmapResourceSel,
                                UINT nIDBitmapResourceFocus, UINT nIDBitmapResourceDisabled)
{
    return LoadBitmaps(MAKEINTRESOURCE(nIDBitmapResource),
                       nIDBitmapResourceSel ? MAKEINTRESOURCE(nIDBitmapResourceSel) : NULL,
                       nIDBitmapResourceFocus ? MAKEINTRESOURCE(nIDBitmapResourceFocus) : NULL,
                       nIDBitmapResourceDisabled ? MAKEINTRESOURCE(nIDBitmapResourceDisabled) : NULL);
}

BOOL CBitmapButton::AutoLoad(UINT nID, CWnd* pParent)
{
    if (!SubclassDlgItem(nID, pParent))
        return FALSE;
    CString name;
    GetWindowText(name);
    ASSERT(!name.IsEmpty());
    // The result is ignored because it is also FALSE when just an optional image is missing. A
    // caption of "OK" asks for "OKU", "OKD", "OKF" and "OKX"; the up image alone decides success.
    LoadBitmaps(name + "U", name + "D", name + "F", name + "X");
    if (m_bitmap.m_hObject == NULL)
        return FALSE;
    SizeToContent();
    return TRUE;
}

void CBitmapButton::SizeToContent()
{
    ASSERT(m_bitmap.m_hObject != NULL);
    BITMAP bm;
    if (m_bitmap.GetBitmap(&bm) == 0)
        return;
    SetWindowPos(NULL, -1, -1, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOREDRAW | SWP_NOACTIVATE);
}

void CBitmapButton::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CBitmap* pBitmap = &m_bitmap;
    UINT state = lpDIS->itemState;
    // The order ranks the states: a pressed button that also has the focus shows the selected
    // image. A state whose bitmap is not loaded falls through to the next test, and in the end to
    // the up image.
    if ((state & ODS_SELECTED) && m_bitmapSel.m_hObject != NULL)
        pBitmap = &m_bitmapSel;
    else if ((state & ODS_FOCUS) && m_bitmapFocus.m_hObject != NULL)
        pBitmap = &m_bitmapFocus;
    else if ((state & ODS_DISABLED) && m_bitmapDisabled.m_hObject != NULL)
        pBitmap = &m_bitmapDisabled;
    if (pBitmap->m_hObject == NULL)
        return;

    HDC hdcMem = ::CreateCompatibleDC(lpDIS->hDC);
    if (hdcMem == NULL)
        return;
    HGDIOBJ hOld = ::SelectObject(hdcMem, pBitmap->m_hObject);
    const RECT& rc = lpDIS->rcItem;
    ::BitBlt(lpDIS->hDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, hdcMem, 0, 0, SRCCOPY);
    ::SelectObject(hdcMem, hOld);
    ::DeleteDC(hdcMem);
}
