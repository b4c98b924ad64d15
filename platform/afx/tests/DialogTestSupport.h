#pragma once
// Helpers of the dialog tests: message boxes answered without showing them, message pumps.
#include "afxwin.h"
#include <functional>
#include <string>
#include <vector>

// While alive, AfxMessageBox records its text and answers IDOK without showing a box.
class DlgMessageBoxCapture
{
public:
    DlgMessageBoxCapture()
    {
        Texts().clear();
        m_pfnOld = AfxSetMessageBoxHook(&Hook);
    }
    ~DlgMessageBoxCapture() { AfxSetMessageBoxHook(m_pfnOld); }

    static std::vector<std::string>& Texts()
    {
        static std::vector<std::string> texts;
        return texts;
    }

private:
    static int AFXAPI Hook(LPCTSTR lpszText, UINT, UINT)
    {
        Texts().push_back(lpszText != NULL ? lpszText : "");
        return IDOK;
    }
    AFX_MESSAGEBOX_HOOK m_pfnOld;
};

// Dispatches the thread's messages (through the windows' PreTranslateMessage, as the
// application's loop does) until done() or the time is up; returns done().
inline bool DlgPumpUntil(const std::function<bool()>& done, DWORD dwTimeoutMs = 5000)
{
    DWORD dwStart = ::GetTickCount();
    while (!done())
    {
        MSG msg;
        if (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        {
            if (!CWnd::WalkPreTranslateTree(NULL, &msg))
            {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        else
        {
            if (::GetTickCount() - dwStart > dwTimeoutMs)
                return done();
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, 10, QS_ALLINPUT);
        }
    }
    return true;
}

inline void DlgPumpPending()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

inline CString DlgItemText(CWnd* pDlg, int nID)
{
    CString text;
    pDlg->GetDlgItemText(nID, text);
    return text;
}

// A control of class TCtrl that records the items its DrawItem is given.
template <class TCtrl>
class CDrawItemRecorder : public TCtrl
{
public:
    std::vector<UINT> m_drawn;
    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override { m_drawn.push_back(lpDIS->itemID); }
};

// A plain top-level window that owns the controls of a test.
inline bool DlgCreateHost(CWnd& host)
{
    return host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP, 0, 0, 400, 300, NULL, NULL) != FALSE;
}

// The parent gets WM_DRAWITEM for item nItem of pCtrl, as the control sends it when it paints;
// dis brings the rest (device context, rectangle, state, item data).
inline LRESULT DlgSendDrawItem(CWnd* pParent, CWnd* pCtrl, UINT ctlType, UINT nItem, DRAWITEMSTRUCT dis = {})
{
    dis.CtlType = ctlType;
    dis.CtlID = (UINT)pCtrl->GetDlgCtrlID();
    dis.itemID = nItem;
    dis.itemAction = ODA_DRAWENTIRE;
    dis.hwndItem = pCtrl->m_hWnd;
    return pParent->SendMessage(WM_DRAWITEM, dis.CtlID, (LPARAM)&dis);
}
