#pragma once
// Drives a modal wizard by messages: when the sheet's first page is initialised, the steps run
// in turn, each from a message posted to a hidden window (so whatever a step posts is handled
// before the next one). A sheet still open after the last step is cancelled.
#include <afxwin.h>
#include <prsht.h>

#include <functional>
#include <vector>

class CWizardDriver : public CWnd
{
public:
    using Step = std::function<void(HWND hSheet)>;
    std::vector<Step> steps;
    HWND hSheet = NULL;
    size_t next = 0;
    bool cancelledByDriver = false;

    explicit CWizardDriver(std::vector<Step> s = {}) : steps(std::move(s))
    {
        CreateEx(0, AfxRegisterWndClass(0), "driver", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0);
        s_pDriver = this;
        m_hHook = ::SetWindowsHookEx(WH_CALLWNDPROCRET, OnCallWndRet, NULL, ::GetCurrentThreadId());
    }
    ~CWizardDriver() override
    {
        ::UnhookWindowsHookEx(m_hHook);
        s_pDriver = nullptr;
        DestroyWindow();
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The first step waits behind what the sheet posted while it opened.
        if (message == WM_APP + 6)
        {
            PostMessage(WM_APP + 7);
            return 0;
        }
        if (message == WM_APP + 7)
        {
            if (!::IsWindow(hSheet))
                return 0;
            if (next < steps.size())
            {
                steps[next++](hSheet);
                PostMessage(WM_APP + 7);
            }
            else
            {
                cancelledByDriver = true;
                ::PostMessage(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0);
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    static LRESULT CALLBACK OnCallWndRet(int nCode, WPARAM wParam, LPARAM lParam)
    {
        const CWPRETSTRUCT* p = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        CWizardDriver* d = s_pDriver;
        if (nCode >= 0 && d != nullptr && p->message == WM_INITDIALOG && !::IsWindow(d->hSheet))
        {
            HWND hParent = ::GetParent(p->hwnd);
            if (hParent != NULL && ::GetDlgItem(hParent, ID_WIZFINISH) != NULL)
            {
                d->hSheet = hParent;
                d->PostMessage(WM_APP + 6);
            }
        }
        return ::CallNextHookEx(d != nullptr ? d->m_hHook : NULL, nCode, wParam, lParam);
    }

    HHOOK m_hHook = NULL;
    static inline CWizardDriver* s_pDriver = nullptr;
};
