/*
 * Extends a report list with column auto-sizing, sorting through CXTSortClass, and limits on what
 * the user may do to column widths. The limits work in WindowProc: the header sends its
 * notifications to the list, and returning TRUE there refuses a change before it happens.
 */
#include "XTListCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

IMPLEMENT_DYNAMIC(CXTListCtrl, CListCtrl)

CXTListCtrl::CXTListCtrl() : m_bNoSizing(FALSE)
{
}

CXTListCtrl::~CXTListCtrl()
{
}

DWORD CXTListCtrl::SetExtendedStyle(DWORD dwExStyle)
{
    if (GetSafeHwnd() == NULL)
        return 0;
    // The full mask makes dwExStyle replace all extended styles, not add to them; the former ones
    // are returned.
    return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, (WPARAM)0xFFFFFFFF, (LPARAM)dwExStyle);
}

DWORD CXTListCtrl::GetExtendedStyle() const
{
    return GetSafeHwnd() != NULL ? (DWORD)SendMessage(LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0) : 0;
}

int CXTListCtrl::GetColumnCount() const
{
    HWND hHeader = GetSafeHwnd() != NULL ? (HWND)SendMessage(LVM_GETHEADER, 0, 0) : NULL;
    return hHeader != NULL ? (int)::SendMessage(hHeader, HDM_GETITEMCOUNT, 0, 0) : 0;
}

// A negative nCol sizes every column; with no columns nLast is -1 and the loop does not run.
void CXTListCtrl::AutoSizeColumn(int nCol)
{
    if (GetSafeHwnd() == NULL)
        return;
    const int nFirst = nCol < 0 ? 0 : nCol;
    const int nLast = nCol < 0 ? GetColumnCount() - 1 : nCol;
    SetRedraw(FALSE);
    for (int i = nFirst; i <= nLast; i++)
    {
        // The wider of the texts and the heading.
        SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)i, MAKELPARAM(LVSCW_AUTOSIZE, 0));
        // Each automatic width is applied and read back. With texts of 150 and a heading of 120
        // the column is set to 150 again; with 80 and 120 the heading's width stays.
        const int cxText = (int)SendMessage(LVM_GETCOLUMNWIDTH, (WPARAM)i, 0);
        SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)i, MAKELPARAM(LVSCW_AUTOSIZE_USEHEADER, 0));
        const int cxHeader = (int)SendMessage(LVM_GETCOLUMNWIDTH, (WPARAM)i, 0);
        if (cxText > cxHeader)
            SendMessage(LVM_SETCOLUMNWIDTH, (WPARAM)i, MAKELPARAM(cxText, 0));
    }
    SetRedraw(TRUE);
    Invalidate();
}

LRESULT CXTListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && m_bNoSizing && lParam != 0)
    {
        const NMHDR* pHdr = reinterpret_cast<const NMHDR*>(lParam);
        // The header may send either the ANSI or the Unicode code, so both are tested. The
        // double-click on a divider is included because it would fit the column to its contents.
        if (pHdr->code == HDN_BEGINTRACKA || pHdr->code == HDN_BEGINTRACKW || pHdr->code == HDN_DIVIDERDBLCLICKA ||
            pHdr->code == HDN_DIVIDERDBLCLICKW)
            return TRUE;   // refused
    }
    if (message == WM_NOTIFY && m_nMinColWidth > 0 && lParam != 0)
    {
        // The ANSI structure serves both codes: the two differ in the type of the text pointer,
        // while mask and cxy lie at the same place.
        NMHEADERA* pHeader = reinterpret_cast<NMHEADERA*>(lParam);
        if ((pHeader->hdr.code == HDN_ITEMCHANGINGA || pHeader->hdr.code == HDN_ITEMCHANGINGW) &&
            pHeader->pitem != NULL && (pHeader->pitem->mask & HDI_WIDTH) != 0 && pHeader->pitem->cxy < m_nMinColWidth)
            return TRUE;   // refused: narrower than the minimum
    }
    // wParam is the window under the cursor; over the header the arrow replaces the sizing cursor,
    // as no sizing will follow.
    if (message == WM_SETCURSOR && m_bNoSizing && (HWND)wParam == (HWND)SendMessage(LVM_GETHEADER, 0, 0))
    {
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        return TRUE;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
}

BOOL CXTListCtrl::SortList(int nCol, BOOL bAscending, int nSortType)
{
    return CXTSortClass(this, nCol).Sort(bAscending, nSortType);
}
