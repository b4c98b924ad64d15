/*
 * A report list that sorts its rows by cell text when a column heading is clicked. WindowProc
 * turns the click into SortByColumn, which remembers column and direction, updates the header
 * arrow if SubclassHeader has been called, and sorts through CompareRows.
 */
#include "SizedListCtrl.h"

#include <mbstring.h>

#include "AppGlobals.h"

namespace
{
// Lives on the stack of SortByColumn, which is enough because SortItemsEx returns only when the
// sort is done.
struct SortContext
{
    CSizedListCtrl* pList;
    int nCol;
    BOOL bAscending;
};
}

CSizedListCtrl::CSizedListCtrl() : m_nSortedCol(-1), m_bAscending(TRUE)
{
}

void CSizedListCtrl::InsertColumns(const UINT* pStringIDs, int nCount, BOOL bCheckBoxes)
{
    // A NULL id array adds no columns, but the styles below are still applied.
    for (int i = 0; i < nCount && pStringIDs != NULL; i++)
        InsertColumn(i, LoadAppString(pStringIDs[i]), LVCFMT_LEFT, 60);
    const DWORD dwStyle = LVS_EX_GRIDLINES | LVS_EX_FLATSB | LVS_EX_INFOTIP | (bCheckBoxes ? LVS_EX_CHECKBOXES : 0);
    SetExtendedStyle(dwStyle);
    DisableColumnSizing(FALSE);
}

BOOL CSizedListCtrl::SubclassHeader(BOOL bSize)
{
    CHeaderCtrl* pHeader = GetHeaderCtrl();
    if (pHeader == NULL || pHeader->GetSafeHwnd() == NULL)
        return FALSE;
    // The header is subclassed once; later calls go straight to the initialisation.
    if (m_header.GetSafeHwnd() == NULL && !m_header.SubclassWindow(pHeader->GetSafeHwnd()))
        return FALSE;
    m_header.InitializeHeader(TRUE);
    if (bSize)
        AutoSizeColumn(-1);
    return TRUE;
}

int CALLBACK CSizedListCtrl::CompareRows(LPARAM lRow1, LPARAM lRow2, LPARAM lContext)
{
    const SortContext* p = reinterpret_cast<const SortContext*>(lContext);
    // SortItemsEx passes row indexes, not item data, so the text can be fetched directly.
    const CString a = p->pList->GetItemText((int)lRow1, p->nCol);
    const CString b = p->pList->GetItemText((int)lRow2, p->nCol);
    // Compares as text, so "10" comes before "9".
    const int n = _mbscmp((const unsigned char*)(LPCTSTR)a, (const unsigned char*)(LPCTSTR)b);
    return p->bAscending ? n : -n;
}

void CSizedListCtrl::SortByColumn(int nCol, BOOL bAscending)
{
    if (GetSafeHwnd() == NULL || nCol < 0 || nCol >= GetColumnCount())
        return;
    // Stored before sorting, so that the next click on the same column can reverse the direction.
    m_nSortedCol = nCol;
    m_bAscending = bAscending;
    if (m_header.GetSafeHwnd() != NULL)
        m_header.SetSortImage(nCol, bAscending);
    SortContext context = {this, nCol, bAscending};
    SortItemsEx(CompareRows, (DWORD_PTR)&context);
}

LRESULT CSizedListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY && lParam != 0)
    {
        // The ANSI structure serves for both codes, as the fields read here are laid out alike in
        // the wide one.
        const NMHEADERA* pHeader = reinterpret_cast<const NMHEADERA*>(lParam);
        if ((pHeader->hdr.code == HDN_ITEMCLICKA || pHeader->hdr.code == HDN_ITEMCLICKW) &&
            pHeader->hdr.hwndFrom == (HWND)SendMessage(LVM_GETHEADER, 0, 0))
        {
            // Left: ascending on a new column, else the other way; right: the header's direction.
            if (pHeader->iButton == 0)
                SortByColumn(pHeader->iItem, pHeader->iItem != m_nSortedCol ? TRUE : !m_bAscending);
            else if (pHeader->iButton == 1)
                SortByColumn(pHeader->iItem, m_header.GetSafeHwnd() != NULL ? m_header.GetAscending() : m_bAscending);
            // The click ends here and does not reach the base class.
            return 0;
        }
    }
    return CXTListCtrl::WindowProc(message, wParam, lParam);
}
