#pragma once
// The report showcases' host: a main frame of the scheme, the view that fills it and the report
// window in the view, told of one message notification.
#include <afxwin.h>

#include <MsgSymbol.h>
#include <NotiProxyApi.h>
#include <PLXProxyApi.h>

#include "PageTestHost.h"
#include "ReportFinanceQueryWnd.h"
#include "ReportMatchWnd.h"

// The view that hosts a report window: the services' replies go on to it, and it fills the view.
class CReportShowcaseView : public CWnd
{
public:
    CWnd* pTarget = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if ((message == WM_REPORT_MSG_REPLY || message == WM_REPORT_PLX_REPLY) && pTarget != nullptr &&
            pTarget->GetSafeHwnd() != NULL)
            return pTarget->SendMessage(message, wParam, lParam);
        if (message == WM_SIZE && pTarget != nullptr && pTarget->GetSafeHwnd() != NULL)
            pTarget->MoveWindow(0, 0, LOWORD(lParam), HIWORD(lParam));
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The frame (null when it cannot be made) with the message service, and the account-query service
// when asked, replying to the view; the window is told of a message for the key and account.
template <class TReportWnd>
CTestMainFrame* CreateReportShowcase(TReportWnd& wnd, CReportShowcaseView& view, const char* pszTitle, const CRect& rcFrame,
                                     BOOL bDark, const char* pszKey, const char* pszAccount, BOOL bAccountQueries)
{
    CTestMainFrame* pFrame = new CTestMainFrame;
    pFrame->reportAccount = pszAccount;
    pFrame->reportScheme = bDark ? 0 : 1;
    if (!pFrame->CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), pszTitle,
                          WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rcFrame, NULL, 0) ||
        !pFrame->tools.Init(pFrame))
        return NULL;
    CRect rc;
    pFrame->GetClientRect(rc);
    view.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, pFrame, 1);
    KNMInit(view.GetSafeHwnd(), 1, "showcase", "NotiObj.Showcase");
    if (bAccountQueries)
        PLXProxyInit(view.GetSafeHwnd(), 1, "showcase", "PLXObj.Showcase");
    wnd.Create(&view, rc, 2);
    view.pTarget = &wnd;
    wnd.InitReport();
    wnd.ShowWindow(SW_SHOW);
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(rc.Width(), rc.Height()));
    CMsgSymbol symbol(pszKey, pszAccount);
    wnd.SendMessage(WM_REPORT_MSG_NOTIFY, 2, (LPARAM)&symbol);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->UpdateWindow();
    return pFrame;
}
