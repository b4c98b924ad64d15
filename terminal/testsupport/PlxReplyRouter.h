#pragma once
// A window for the account-verification client's replies (1154) that passes them to a target, as
// the quote-data manager passes them to its listeners.
#include <afxwin.h>

#include <PLXProxyApi.h>

class CPlxReplyRouter : public CWnd
{
public:
    CWnd* pTarget = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == PLX_NOTIFY_MESSAGE && pTarget != nullptr && pTarget->GetSafeHwnd() != NULL)
            return pTarget->SendMessage(message, wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};
