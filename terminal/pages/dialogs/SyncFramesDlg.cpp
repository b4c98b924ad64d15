/*
 * Lets the user link panes by clicking them while this dialog holds the mouse capture. Captured
 * mouse messages arrive in PreTranslateMessage, which converts them to screen points and asks
 * HitTest what lies there. A click then ends the dialog, starts a drag or passes a pane to
 * AddFrame. Since captured clicks bypass normal non-client handling, the close box and caption
 * dragging are handled here too. The group number is settled in the constructor and written to
 * each pane's record.
 */
#include "SyncFramesDlg.h"

#include "ColorSet.h"
#include "ModeData.h"
#include "PageRecord.h"
#include "PageViewWnd.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneWnd.h"

CSyncFramesDlg::CSyncFramesDlg(CPageViewWnd* pView, CPaneFrame* pActive)
    : CDialog(IDD_SYNC_FRAMES, pView), m_pView(pView), m_pActive(pActive), m_nSyncID(PANE_SYNC_NONE),
      m_bDragging(FALSE), m_ptLast(0, 0), m_rcCaption(0, 0, 0, 0)
{
    CPaneRecord* pRecord = pActive != NULL ? pActive->GetRecord() : NULL;
    if (pRecord == NULL)
        return;
    m_nSyncID = pRecord->m_nSyncID;
    // An existing group is kept. Otherwise the new number goes into the active pane's record at
    // once, before the dialog is shown, and the pane is repainted to match.
    if (m_nSyncID == PANE_SYNC_NONE)
    {
        CPageRecord* pPage = pView != NULL ? pView->GetPageRecord() : NULL;
        m_nSyncID = pPage != NULL ? pPage->FindFreeSyncID() : PANE_SYNC_NONE;
        pRecord->m_nSyncID = m_nSyncID;
        pActive->Invalidate();
        pActive->UpdateWindow();
    }
}

BOOL CSyncFramesDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    UpdateCaptionBand();
    SetCapture();
    return TRUE;
}

void CSyncFramesDlg::UpdateCaptionBand()
{
    CRect rcWindow, rcClient;
    GetWindowRect(&rcWindow);
    GetClientRect(&rcClient);
    ClientToScreen(&rcClient);
    // The strip from the window's top edge down to the client area, in screen coordinates. It goes
    // stale whenever the window moves.
    m_rcCaption.SetRect(rcClient.left, rcWindow.top, rcClient.right, rcClient.top);
}

int CSyncFramesDlg::HitTest(CPoint ptScreen, CPaneFrame** ppFrame) const
{
    // Cleared first, so the caller gets a frame only together with HitFrame.
    if (ppFrame != NULL)
        *ppFrame = NULL;
    CRect rc;
    GetWindowRect(&rc);
    // The dialog lies over the page, so a point inside it is never passed on to a pane beneath.
    if (rc.PtInRect(ptScreen))
    {
        CWnd* pButton = GetDlgItem(IDOK);
        if (pButton != NULL)
        {
            pButton->GetWindowRect(&rc);
            if (rc.PtInRect(ptScreen))
                return HitButton;
        }
        const LRESULT nHit = ::SendMessage(m_hWnd, WM_NCHITTEST, 0, MAKELPARAM(ptScreen.x, ptScreen.y));
        if (nHit == HTCLOSE)
            return HitClose;
        // The stored band also accepts points in the title area for which the window does not
        // report HTCAPTION.
        if (nHit == HTCAPTION || m_rcCaption.PtInRect(ptScreen))
            return HitCaption;
        return HitNone;
    }
    CPageViewWnd* pView = m_pView;
    for (int i = 0; pView != NULL && i < pView->GetSplitWnd().GetPaneCount(); ++i)
    {
        CPaneFrame* pFrame = pView->GetCellFrame(i);
        if (!IsLiveWnd(pFrame))
            continue;
        pFrame->GetWindowRect(&rc);
        if (rc.PtInRect(ptScreen))
        {
            if (ppFrame != NULL)
                *ppFrame = pFrame;
            return HitFrame;
        }
    }
    return HitNone;
}

void CSyncFramesDlg::AddFrame(CPaneFrame* pFrame)
{
    CPaneRecord* pRecord = pFrame != NULL ? pFrame->GetRecord() : NULL;
    if (pRecord == NULL)
        return;
    // A pane already in the group is not sent the data again, except the active pane, which gets
    // it on each click.
    if (pRecord->m_nSyncID != m_nSyncID || pFrame == m_pActive)
    {
        pRecord->m_nSyncID = m_nSyncID;
        CPaneRecord* pActiveRecord = m_pActive != NULL ? m_pActive->GetRecord() : NULL;
        CModeData* pMode = pActiveRecord != NULL ? pActiveRecord->GetActiveModeData() : NULL;
        CPaneWnd* pPane = pFrame->GetPane();
        if (pMode != NULL && IsLiveWnd(pPane))
        {
            // The list goes before the symbol. Both are sent, not posted, so the local string is
            // still valid while the pane reads it.
            if (CSymbolListRef* pList = pMode->GetWatchList())
                pPane->SendMessage(WM_OVK_TAKESYMBOLLIST, (WPARAM)pList, 0);
            CString strSymbol;
            if (pMode->GetSymbol(strSymbol) && !strSymbol.IsEmpty())
                pPane->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM)(LPCTSTR)strSymbol, 0);
        }
    }
    pFrame->Invalidate();
    pFrame->UpdateWindow();
}

void CSyncFramesDlg::SetHitCursor(int nHit) const
{
    HCURSOR hCursor = NULL;
    if (nHit == HitFrame)
    {
        // The frame-link cursor of the colour style: 996, 997 or 998.
        CColorSet* pColors = GetFrameColorSet(NULL);
        const int nStyle = pColors != NULL ? pColors->GetStyle() : 0;
        // Style 0 gives 996, style 1 gives 997 and any other, such as 5, gives 998.
        const int nId = 996 + (nStyle == 0 ? 0 : nStyle == 1 ? 1 : 2);
        hCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(nId));
        if (hCursor == NULL)
            hCursor = ::LoadCursor(NULL, IDC_HAND);
    }
    else if (nHit == HitNone)
        hCursor = ::LoadCursor(NULL, IDC_NO);
    else
        hCursor = ::LoadCursor(NULL, IDC_ARROW);
    ::SetCursor(hCursor);
}

BOOL CSyncFramesDlg::PreTranslateMessage(MSG* pMsg)
{
    const UINT msg = pMsg->message;
    if (msg == WM_KEYDOWN)
    {
        // Enter and Esc finish the dialog; other key presses are swallowed, so keyboard navigation
        // between controls does not work here.
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)
            Finish();
        return TRUE;
    }
    if (msg == WM_CHAR || (msg >= WM_RBUTTONDOWN && msg <= WM_MBUTTONDBLCLK))
        return TRUE;
    if (msg != WM_MOUSEMOVE && msg != WM_LBUTTONDOWN && msg != WM_LBUTTONUP)
        return CDialog::PreTranslateMessage(pMsg);

    // With the capture held, the pointer can be left of or above the window. The casts keep such
    // values negative: 0xFFF6 means -10, not 65526.
    CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
    ::ClientToScreen(pMsg->hwnd, &pt);
    if (msg == WM_LBUTTONUP)
    {
        m_bDragging = FALSE;
        // FALSE lets the button release go on to its window after the drag has ended.
        return FALSE;
    }
    if (msg == WM_MOUSEMOVE)
    {
        if (m_bDragging)
        {
            if (pt != m_ptLast)
            {
                CRect rc;
                GetWindowRect(&rc);
                // The window moves by the distance since the last point: from (500, 300) to (510,
                // 295) is 10 right and 5 up. The band and last point must then follow, or the next
                // step would start from old values.
                SetWindowPos(NULL, rc.left + pt.x - m_ptLast.x, rc.top + pt.y - m_ptLast.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
                UpdateCaptionBand();
                m_ptLast = pt;
            }
        }
        else
            SetHitCursor(HitTest(pt, NULL));
        return TRUE;
    }
    CPaneFrame* pFrame = NULL;
    switch (HitTest(pt, &pFrame))
    {
    case HitButton:
    case HitClose:
        Finish();
        break;
    case HitCaption:
        m_bDragging = TRUE;
        m_ptLast = pt;
        break;
    case HitFrame:
        AddFrame(pFrame);
        break;
    default:
        break;
    }
    return TRUE;
}

void CSyncFramesDlg::Finish()
{
    EndDialog(1);
    // EndDialog only marks the modal loop to stop, so the window still exists here. The capture is
    // released only if this window holds it, so another window's capture is not taken away.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ShowWindow(SW_HIDE);
}

LRESULT CSyncFramesDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The capture stays while the dialog runs.
    if (message == WM_CANCELMODE)
        return 0;
    // Covers destruction that did not pass through Finish, which would otherwise have released the
    // capture already.
    if (message == WM_DESTROY && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    return CDialog::WindowProc(message, wParam, lParam);
}
