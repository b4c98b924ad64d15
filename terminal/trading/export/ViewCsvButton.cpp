// The account history views' CSV button and query bar.
#include "ViewCsvButton.h"

#include <vector>

#include "ToolTipTools.h"
#include "ViewBase.h"

// Puts a CSV button with a tool tip on a history view and fits the query bar to the view's width.
// Create has to come first and makes the button with an empty rectangle, so it has no visible size
// until PlaceAtMarker gives it one. LayoutQueryBar is then run with the current width and moves
// the button without resizing it.
BOOL CViewCsvButton::Create(CWnd* pView)
{
    if (m_tip.GetSafeHwnd() == NULL)
        m_tip.Create(pView);
    if (!m_button.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, CRect(0, 0, 0, 0), pView, IDC_VIEW_CSV))
        return FALSE;
    m_button.SetBitmap(IDB_VIEW_CSV, 24, 24, 0, RGB(192, 192, 192));
    m_button.SetStyle(COVIconButton::StyleHover);
    if (m_tip.GetSafeHwnd() != NULL)
    {
        CString strTip;
        strTip.LoadString(57890);
        AddWindowTool(m_tip.GetSafeHwnd(), m_button.GetSafeHwnd(), strTip);
    }
    return TRUE;
}

void CViewCsvButton::PlaceAtMarker(CViewBase* pView)
{
    CWnd* pMarker = pView->GetDlgItem(IDC_VIEW_CSV_PLACE);
    if (pMarker == NULL)
        return;
    CRect rcMarker;
    // The rectangle must be read before the marker is destroyed. The marker goes even if the
    // button cannot be placed, so a second call finds none and does nothing.
    pMarker->GetWindowRect(&rcMarker);
    pView->ScreenToClient(&rcMarker);
    pMarker->DestroyWindow();
    CRect rc;
    pView->GetClientRect(&rc);
    pView->ExcludeFooter(rc);
    if (rc.IsRectEmpty() || m_button.GetSafeHwnd() == NULL)
        return;
    // 42 is the button's 26 pixels plus a 16 pixel margin, and 13 is half its height: a marker
    // from 10 to 30 has its middle at 20, so the button runs from 7 to 33.
    m_button.SetWindowPos(NULL, rc.right - 42, (rcMarker.top + rcMarker.bottom) / 2 - 13, 26, 26,
                          SWP_NOZORDER | SWP_NOACTIVATE);
}

void CViewCsvButton::LayoutQueryBar(CWnd* pView, int cx, const UINT* pIds, int nCount, UINT nWithSecond)
{
    std::vector<CWnd*> controls;
    std::vector<int> rights;
    for (int i = 0; i < nCount; ++i)
    {
        CWnd* pWnd = pView->GetDlgItem(pIds[i]);
        CRect rc;
        if (pWnd != NULL)
        {
            // Everything is shown again first, so controls hidden at a narrower width come back
            // when the view widens.
            pWnd->ShowWindow(SW_SHOWNA);
            pWnd->GetWindowRect(&rc);
            pView->ScreenToClient(&rc);
        }
        // A missing control is stored as null to keep positions in line with pIds.
        controls.push_back(pWnd);
        rights.push_back(rc.right);
    }
    CWnd* pSecond = nWithSecond != 0 ? pView->GetDlgItem(nWithSecond) : NULL;
    if (pSecond != NULL)
        pSecond->ShowWindow(SW_SHOWNA);
    if (m_button.GetSafeHwnd() != NULL)
        m_button.ShowWindow(SW_SHOWNA);
    // The first control whose right edge (plus the button's room) the width does not reach.
    size_t k = 0;
    // With right edges 100, 200 and 300, a width of 250 passes 142 and 242 but not 342, so k is 2
    // and only the third control is hidden. At 200 k is 1, and the second and third go. At 120 k
    // is 0: the same two go, and the button as well.
    while (k < rights.size() && cx >= rights[k] + 42)
        ++k;
    if (k < rights.size())
    {
        // Starting at 1 when k is 0 keeps the first control visible at every width.
        for (size_t i = k > 0 ? k : 1; i < controls.size(); ++i)
            if (controls[i] != NULL)
                controls[i]->ShowWindow(SW_HIDE);
        if (k <= 1 && pSecond != NULL)
            pSecond->ShowWindow(SW_HIDE);
        if (k == 0 && m_button.GetSafeHwnd() != NULL)
            m_button.ShowWindow(SW_HIDE);
    }
    if (m_button.GetSafeHwnd() != NULL)
    {
        CRect rc;
        m_button.GetWindowRect(&rc);
        pView->ScreenToClient(&rc);
        m_button.SetWindowPos(NULL, cx - rc.Width() - 16, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
