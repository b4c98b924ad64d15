/*
 * Puts a navigation grid inside the link panel and switches it between real items and a plain
 * message. ShowMessage turns the grid's interaction off and ClearItems turns it on again, so a
 * refill after a message has to go through ClearItems. The casts to CNavigationGridWnd rely on the
 * constructor handing the base that type.
 */
#include "NavigationPanelWnd.h"

CNavigationPanelWnd::CNavigationPanelWnd() : CLinkPanelWnd(new CNavigationGridWnd)
{
}

void CNavigationPanelWnd::ClearItems()
{
    CLinkPanelWnd::ClearItems();
    GetNavigationGrid().SetNoInteraction(FALSE);
}

BOOL CNavigationPanelWnd::IsSameContent(const CStringArray* pTexts, const CStringArray* pKeys) const
{
    return static_cast<const CNavigationGridWnd&>(*m_pGrid).IsSameContent(pTexts, pKeys);
}

void CNavigationPanelWnd::ShowMessage(LPCTSTR pszText)
{
    CString strMessage = pszText != NULL ? pszText : "";
    if (strMessage.IsEmpty())
        strMessage.LoadString(EmptyTextId);
    m_pGrid->ClearItems();
    m_pGrid->ClearKeys();
    m_pGrid->AddItem(strMessage);
    GetNavigationGrid().SetNoInteraction(TRUE);
}

void CNavigationPanelWnd::EnsureVisible(int nIndex)
{
    CLinkGridWnd& grid = *m_pGrid;
    const int C = grid.GetColumns(), R = grid.GetRowCount();
    if (C == 0 || R == 0)
        return;
    // For index 17 with R = 10, the row is 7; with top row 2 and V = 4, rows 2 to 5 show, so five
    // SB_LINEDOWN messages are sent.
    const int nRow = nIndex % R, nTop = grid.GetTopIndex() % R, V = grid.GetVisibleRowCount();
    if (nRow < nTop)
    {
        for (int k = nTop - nRow; k > 0; k--)
            SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    }
    else if (nRow > nTop + V - 1)
    {
        for (int k = nRow - nTop; k > 0; k--)
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    }
    const int nCol = nIndex / R, nOffset = grid.GetColumnOffset();
    if (nCol > nOffset + grid.GetVisibleColumns() - 1)
    {
        for (int k = nCol - nOffset; k > 0; k--)
            SendMessage(WM_HSCROLL, SB_LINEDOWN, 0);
    }
    else if (nCol < nOffset)
    {
        for (int k = nOffset - nCol; k > 0; k--)
            SendMessage(WM_HSCROLL, SB_LINEUP, 0);
    }
}
