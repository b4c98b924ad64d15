// The tooltip control of a thread and the filter that feeds it the mouse messages of windows
// with tooltips enabled (EnableToolTips): the window's OnToolHitTest names the tool under the
// pointer; the control asks the window for the text through TTN_NEEDTEXT.
#include "afxtooltip.h"
#include "afxwin.h"

#include <memory>

namespace {

struct ThreadToolTipState
{
    CToolTipCtrl* pTip = NULL;           // the control in use (set or made)
    std::unique_ptr<CToolTipCtrl> owned; // the one the filter made
    HWND hLastWnd = NULL;                // the tool last added
    UINT_PTR nLastID = (UINT_PTR)-1;
};

thread_local ThreadToolTipState t_tip;

BOOL IsToolTipMouseMessage(UINT nMsg)
{
    return nMsg == WM_MOUSEMOVE || nMsg == WM_LBUTTONDOWN || nMsg == WM_LBUTTONUP || nMsg == WM_RBUTTONDOWN ||
           nMsg == WM_RBUTTONUP || nMsg == WM_MBUTTONDOWN || nMsg == WM_MBUTTONUP;
}

void DropLastTool()
{
    if (t_tip.pTip != NULL && t_tip.hLastWnd != NULL && ::IsWindow(t_tip.pTip->GetSafeHwnd()))
    {
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        ti.hwnd = t_tip.hLastWnd;
        ti.uId = t_tip.nLastID;
        t_tip.pTip->SendMessage(TTM_DELTOOL, 0, (LPARAM)&ti);
    }
    t_tip.hLastWnd = NULL;
    t_tip.nLastID = (UINT_PTR)-1;
}

} // namespace

CToolTipCtrl* GetThreadToolTipCtrl()
{
    return t_tip.pTip;
}

void SetThreadToolTipCtrl(CToolTipCtrl* pToolTip)
{
    t_tip.pTip = pToolTip;
    t_tip.hLastWnd = NULL;
    t_tip.nLastID = (UINT_PTR)-1;
}

void AfxFilterToolTipMessage(CWnd* pWnd, MSG* pMsg)
{
    if (pWnd == NULL || pMsg == NULL || !IsToolTipMouseMessage(pMsg->message) || pWnd->m_hWnd == NULL)
        return;
    if (t_tip.pTip == NULL || !::IsWindow(t_tip.pTip->GetSafeHwnd()))
    {
        // A control of the thread's own: an unowned popup that outlives the windows it serves.
        t_tip.owned.reset(new CToolTipCtrl);
        if (!t_tip.owned->Create(NULL, TTS_ALWAYSTIP | TTS_NOPREFIX))
        {
            t_tip.owned.reset();
            t_tip.pTip = NULL;
            return;
        }
        SetThreadToolTipCtrl(t_tip.owned.get());
    }
    CPoint point(pMsg->pt);
    ::ScreenToClient(pWnd->m_hWnd, &point);
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    const INT_PTR nHit = pWnd->OnToolHitTest(point, &ti);
    if (nHit == -1)
    {
        DropLastTool();
        return;
    }
    if (ti.hwnd == NULL)
        ti.hwnd = pWnd->m_hWnd;
    if (ti.hwnd != t_tip.hLastWnd || ti.uId != t_tip.nLastID)
    {
        DropLastTool();
        ti.uFlags &= ~TTF_IDISHWND;
        ti.uFlags |= TTF_TRANSPARENT;
        if (ti.lpszText == NULL)
            ti.lpszText = LPSTR_TEXTCALLBACK;
        if (t_tip.pTip->SendMessage(TTM_ADDTOOL, 0, (LPARAM)&ti))
        {
            t_tip.hLastWnd = ti.hwnd;
            t_tip.nLastID = ti.uId;
        }
        t_tip.pTip->Activate(TRUE);
    }
    t_tip.pTip->RelayEvent(pMsg);
}
