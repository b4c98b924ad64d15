// A window of the tests that collects the client's 1154 messages, and the message pump.
#pragma once

#include <afxwin.h>

#include <PLXProxyApi.h>

#include <utility>
#include <vector>

class CPlxNotifyWnd : public CWnd
{
public:
    std::vector<std::pair<WPARAM, LPARAM>> received;

protected:
    afx_msg LRESULT OnPlx(WPARAM w, LPARAM l)
    {
        received.emplace_back(w, l);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

inline void Pump()
{
    MSG msg;
    while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
}
