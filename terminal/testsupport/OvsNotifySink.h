#pragma once
// The window the login service object tells (its notifications, WM_OVS_NOTIFY) and the login's
// owner, for tests that log in through the real service object.
#include <windows.h>

#include <OvsRecords.h>

#include <utility>
#include <vector>

#include "TestPump.h"

class COvsNotifySink
{
public:
    COvsNotifySink()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = WndProc;
        wc.hInstance = GetModuleHandleA(NULL);
        wc.lpszClassName = "OvkUpdNotifySink";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowA("OvkUpdNotifySink", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, wc.hInstance, NULL);
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, (LONG_PTR)this);
    }
    ~COvsNotifySink() { DestroyWindow(m_hWnd); }
    HWND Window() const { return m_hWnd; }
    // Pumps until a notification of the kind arrives; its lParam is taken off the record.
    bool WaitFor(WPARAM nKind, LPARAM* pValue, DWORD ms)
    {
        return PumpUntil(
            [&]() {
                for (size_t i = 0; i < m_received.size(); i++)
                    if (m_received[i].first == nKind)
                    {
                        if (pValue != NULL)
                            *pValue = m_received[i].second;
                        m_received.erase(m_received.begin() + i);
                        return true;
                    }
                return false;
            },
            ms);
    }

private:
    static LRESULT CALLBACK WndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        COvsNotifySink* p = (COvsNotifySink*)GetWindowLongPtrA(hWnd, GWLP_USERDATA);
        if (nMsg == WM_OVS_NOTIFY && p != NULL)
        {
            p->m_received.push_back({wParam, lParam});
            return 0;
        }
        return DefWindowProcA(hWnd, nMsg, wParam, lParam);
    }
    HWND m_hWnd;
    std::vector<std::pair<WPARAM, LPARAM>> m_received;
};
