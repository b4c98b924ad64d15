#include "XTHeaderCtrl.h"

#include <algorithm>

CXTHeaderCtrl::CXTHeaderCtrl()
{
}

CXTHeaderCtrl::~CXTHeaderCtrl()
{
}

BOOL CXTHeaderCtrl::SubclassListHeader(CListCtrl* pList)
{
    if (pList == NULL || pList->GetSafeHwnd() == NULL)
        return FALSE;
    const HWND hHeader = (HWND)::SendMessageA(pList->GetSafeHwnd(), LVM_GETHEADER, 0, 0);
    return hHeader != NULL && SubclassWindow(hHeader);
}

void CXTHeaderCtrl::FreezeColumn(int nColumn)
{
    if (!IsColumnFrozen(nColumn))
        m_frozen.push_back(nColumn);
}

void CXTHeaderCtrl::ThawColumn(int nColumn)
{
    m_frozen.erase(std::remove(m_frozen.begin(), m_frozen.end(), nColumn), m_frozen.end());
}

BOOL CXTHeaderCtrl::IsColumnFrozen(int nColumn) const
{
    return std::find(m_frozen.begin(), m_frozen.end(), nColumn) != m_frozen.end();
}

int CXTHeaderCtrl::HitDivider(LPARAM lPoint)
{
    HDHITTESTINFO hit = {};
    hit.pt.x = (short)LOWORD(lPoint);
    hit.pt.y = (short)HIWORD(lPoint);
    ::SendMessageA(m_hWnd, HDM_HITTEST, 0, (LPARAM)&hit);
    return (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0 ? hit.iItem : -1;
}

LRESULT CXTHeaderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    {
        const int nColumn = HitDivider(lParam);
        if (nColumn >= 0 && IsColumnFrozen(nColumn))
            return 0;
        break;
    }
    case WM_SETCURSOR:
    {
        POINT pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(m_hWnd, &pt);
        const int nColumn = HitDivider(MAKELPARAM(pt.x, pt.y));
        if (nColumn >= 0 && IsColumnFrozen(nColumn))
        {
            ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
            return TRUE;
        }
        break;
    }
    }
    return CHeaderCtrl::WindowProc(message, wParam, lParam);
}
