/*
 * Moves and stretches a dialog's controls as the dialog is resized, and keeps it from shrinking
 * below its first size. OnInitDialog records the starting sizes, SetResize records each control's
 * rectangle with its anchors, and OnSize places every control from those bases. When m_pSizeMemory
 * is set, OnDestroy stores the window's size there and ApplyRememberedSize brings it back. Call
 * that after the SetResize calls, because the bases must belong to the unresized dialog.
 */
#include "XTResizeDialog.h"

IMPLEMENT_DYNAMIC(CXTResizeDialog, CDialog)

BEGIN_MESSAGE_MAP(CXTResizeDialog, CDialog)
    ON_WM_SIZE()
    ON_WM_GETMINMAXINFO()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CXTResizeDialog::CXTResizeDialog(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_sizeBase(0, 0), m_sizeWindowBase(0, 0)
{
}

BOOL CXTResizeDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rc;
    GetClientRect(&rc);
    m_sizeBase = rc.Size();
    GetWindowRect(&rc);
    m_sizeWindowBase = rc.Size();
    return TRUE;
}

BOOL CXTResizeDialog::SetResize(UINT nID, XT_RESIZEPOINT topLeft, XT_RESIZEPOINT bottomRight)
{
    CWnd* pChild = GetDlgItem(nID);
    if (pChild == NULL)
        return FALSE;
    // Takes the base now if OnInitDialog has not recorded one yet.
    if (m_sizeBase.cx == 0 && m_sizeBase.cy == 0)
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        m_sizeBase = rcClient.Size();
    }
    CRect rc;
    pChild->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // A child anchored again keeps its first base.
    for (Item& item : m_items)
    {
        if (item.nID == nID)
        {
            item.tl = topLeft;
            item.br = bottomRight;
            return TRUE;
        }
    }
    m_items.push_back({nID, rc, topLeft, bottomRight});
    return TRUE;
}

void CXTResizeDialog::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A minimized window reports no useful client size, and laying out for it would squash the
    // controls.
    if (nType == SIZE_MINIMIZED || m_items.empty())
        return;
    // The change is measured from the base and not from the last size, so rounding never adds up.
    // A client width going from 300 to 360 gives dx = 60: an edge with factor 0 stays, 0.5 moves
    // 30 and 1 moves 60.
    const int dx = cx - m_sizeBase.cx;
    const int dy = cy - m_sizeBase.cy;
    for (const Item& item : m_items)
    {
        CWnd* pChild = GetDlgItem(item.nID);
        if (pChild == NULL)
            continue;
        CRect rc(item.rcBase.left + (int)(dx * item.tl.x), item.rcBase.top + (int)(dy * item.tl.y),
                 item.rcBase.right + (int)(dx * item.br.x), item.rcBase.bottom + (int)(dy * item.br.y));
        pChild->SetWindowPos(NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Invalidate();
}

void CXTResizeDialog::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    // Windows sends this message while the window is still being created, before a base size
    // exists; its defaults then stand.
    if (m_sizeWindowBase.cx > 0)
    {
        pInfo->ptMinTrackSize.x = m_sizeWindowBase.cx;
        pInfo->ptMinTrackSize.y = m_sizeWindowBase.cy;
    }
}

BOOL CXTResizeDialog::ApplyRememberedSize()
{
    if (m_pSizeMemory == nullptr || m_pSizeMemory->cx == 0 || m_pSizeMemory->cy == 0 || GetSafeHwnd() == NULL)
        return FALSE;
    // The size change sends WM_SIZE, so OnSize lays the controls out. Centring comes after it
    // because it depends on the new size.
    SetWindowPos(NULL, 0, 0, m_pSizeMemory->cx, m_pSizeMemory->cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CenterWindow();
    return TRUE;
}

void CXTResizeDialog::OnDestroy()
{
    if (m_pSizeMemory != nullptr)
    {
        CRect rc;
        // The whole window is measured, not the client area, since SetWindowPos takes that size
        // when it is restored.
        GetWindowRect(&rc);
        *m_pSizeMemory = rc.Size();
    }
    CDialog::OnDestroy();
}
