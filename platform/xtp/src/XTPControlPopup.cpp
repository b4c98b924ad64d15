/*
 * Keeps the shared state of bar controls (hide flags, group mark, copying) and implements the
 * popup, custom and gallery item kinds. Clone makes an object of the same run-time class and hands
 * it to Copy, which takes over the settings but neither the parent bar nor the ownership of the
 * menu. Group marks are stored in the parent's control list rather than in the control. A popup
 * owns its bar, a custom control merely positions a window it does not own, and a gallery item
 * draws itself through the paint manager.
 */
#include "XTPControlPopup.h"

#include "XTPCommandBar.h"
#include "XTPPaintManager.h"

IMPLEMENT_DYNCREATE(CXTPControlStatic, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlPopup, CXTPControl)
IMPLEMENT_DYNCREATE(CXTPControlCustom, CXTPControl)
IMPLEMENT_DYNAMIC(CXTPControlGalleryItem, CCmdTarget)

/////////////////////////////////////////////////////////////////////////////
// CXTPControl: hide flags, group mark and copies

void CXTPControl::SetHideFlag(DWORD dwFlag, BOOL bSet)
{
    // Flags combine by bits, so one reason for hiding can be cleared while another stays: 0x5 with
    // 0x1 cleared leaves 0x4.
    m_dwHideFlags = bSet ? (m_dwHideFlags | dwFlag) : (m_dwHideFlags & ~dwFlag);
}

BOOL CXTPControl::GetBeginGroup() const
{
    // Off a bar there is no list to hold the mark, so the answer is FALSE and SetBeginGroup has no
    // effect.
    if (m_pParent == nullptr)
        return FALSE;
    CXTPControls* pControls = m_pParent->GetControls();
    return pControls->GetBeginGroup(pControls->IndexOf(this));
}

void CXTPControl::SetBeginGroup(BOOL bBeginGroup)
{
    if (m_pParent == nullptr)
        return;
    CXTPControls* pControls = m_pParent->GetControls();
    pControls->SetBeginGroup(pControls->IndexOf(this), bBeginGroup);
}

void CXTPControl::Copy(const CXTPControl* pOther)
{
    if (pOther == nullptr || pOther == this)
        return;
    m_type = pOther->m_type;
    m_nID = pOther->m_nID;
    m_nIconId = pOther->m_nIconId;
    m_strCaption = pOther->m_strCaption;
    m_strTooltip = pOther->m_strTooltip;
    m_bEnabled = pOther->m_bEnabled;
    m_bChecked = pOther->m_bChecked;
    m_bVisible = pOther->m_bVisible;
    m_nStyle = pOther->m_nStyle;
    m_nWidth = pOther->m_nWidth;
    m_pOwner = pOther->m_pOwner;
    m_dwHideFlags = pOther->m_dwHideFlags;
    m_dwFlags = pOther->m_dwFlags;
    m_strParameter = pOther->m_strParameter;
    m_nDocTemplate = pOther->m_nDocTemplate;
    // The copy borrows the menu handle and will not destroy it, so it must not use the menu after
    // the owner has let it go.
    SetPopupMenu(pOther->m_hMenuPopup, FALSE);
}

CXTPControl* CXTPControl::Clone() const
{
    CRuntimeClass* pClass = GetRuntimeClass();
    CObject* pObject = pClass != nullptr ? pClass->CreateObject() : nullptr;
    CXTPControl* pClone = dynamic_cast<CXTPControl*>(pObject);
    // A class without dynamic creation falls back to a button, which still takes this control's
    // type and settings through Copy.
    if (pClone == nullptr)
    {
        delete pObject;
        pClone = new CXTPControlButton;
    }
    pClone->Copy(this);
    return pClone;
}

/////////////////////////////////////////////////////////////////////////////
// CXTPControlPopup

CXTPControlPopup* PASCAL CXTPControlPopup::CreateControlPopup(XTPControlType type)
{
    return new CXTPControlPopup(type);
}

CXTPControlPopup::~CXTPControlPopup()
{
    delete m_pPopupBar;
}

void CXTPControlPopup::SetCommandBar(CXTPPopupBar* pBar)
{
    if (pBar == m_pPopupBar)
        return;
    // The popup owns its bar, so the old one is deleted here. The test above keeps a repeated call
    // from deleting the bar in use.
    delete m_pPopupBar;
    m_pPopupBar = pBar;
}

void CXTPControlPopup::Copy(const CXTPControl* pOther)
{
    CXTPControl::Copy(pOther);   // the popup bar stays with the original
}

/////////////////////////////////////////////////////////////////////////////
// CXTPControlCustom

CXTPControlCustom::~CXTPControlCustom()
{
    // The window is hidden and not destroyed, because it does not belong to the control.
    if (m_hWndChild != NULL && ::IsWindow(m_hWndChild))
        ::ShowWindow(m_hWndChild, SW_HIDE);
}

void CXTPControlCustom::SetRect(const CRect& rc)
{
    CXTPControl::SetRect(rc);
    // The window stands on the bar that shows the control.
    HWND hBar = m_pParent != nullptr ? m_pParent->GetSafeHwnd() : NULL;
    if (m_hWndChild != NULL && ::IsWindow(m_hWndChild) && hBar != NULL && ::GetParent(m_hWndChild) != hBar)
        ::SetParent(m_hWndChild, hBar);
    if (m_hWndChild != NULL && ::IsWindow(m_hWndChild))
        ::SetWindowPos(m_hWndChild, NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

/////////////////////////////////////////////////////////////////////////////
// CXTPControlGalleryItem

void CXTPControlGalleryItem::Draw(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked)
{
    CXTPPaintManager* pPaint = XTPPaintManager();
    if (m_hImage != NULL)
    {
        pPaint->DrawRectangle(pDC, rc, bSelected, bPressed, bEnabled, bChecked, FALSE, xtpBarTypePopup, xtpBarPopup);
        ICONINFO ii = {};
        int cx = 16, cy = 16;
        if (::GetIconInfo(m_hImage, &ii))
        {
            BITMAP bm = {};
            if (::GetObject(ii.hbmColor ? ii.hbmColor : ii.hbmMask, sizeof(bm), &bm))
            {
                cx = bm.bmWidth;
                // An icon without a colour bitmap stacks its two masks in one bitmap, so a 32 by
                // 64 mask means a 32 by 32 icon.
                cy = ii.hbmColor ? bm.bmHeight : bm.bmHeight / 2;
            }
            // GetIconInfo creates new bitmaps for the caller; without these deletes each draw
            // would leak GDI handles.
            if (ii.hbmColor)
                ::DeleteObject(ii.hbmColor);
            if (ii.hbmMask)
                ::DeleteObject(ii.hbmMask);
        }
        ::DrawIconEx(pDC->GetSafeHdc(), rc.left + (rc.Width() - cx) / 2, rc.top + (rc.Height() - cy) / 2, m_hImage, cx,
                     cy, 0, NULL, DI_NORMAL);
        return;
    }
    CRect rcItem = rc;
    rcItem.DeflateRect(2, 2);
    pPaint->DrawRectangle(pDC, rcItem, bSelected, bPressed, bEnabled, bChecked, FALSE, xtpBarTypePopup, xtpBarPopup);
    HDC hDC = pDC->GetSafeHdc();
    ::SetTextColor(hDC, pPaint->GetTextColor(bEnabled));
    ::SetBkMode(hDC, TRANSPARENT);
    HGDIOBJ hOld = ::SelectObject(hDC, pPaint->GetRegularFont()->m_hObject);
    ::DrawText(hDC, m_strCaption, m_strCaption.GetLength(), &rcItem,
               DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    ::SelectObject(hDC, hOld);
}
