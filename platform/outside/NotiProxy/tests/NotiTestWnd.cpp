/*
 * Gives the tests a window that turns each notify message into an entry of its notices, and a loop
 * that pumps messages until a condition holds. The window procedure finds its object through the
 * window's user data. Nothing is recorded unless the thread that made the window pumps.
 */
#include "NotiTestWnd.h"

#include <string.h>

CNotiTestWnd::CNotiTestWnd()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "NotiTestWnd";
    // For a second window the class already exists; the call then fails and the first registration
    // serves.
    RegisterClassA(&wc);
    m_hWnd = CreateWindowA("NotiTestWnd", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, wc.hInstance, nullptr);
    // Messages sent during creation arrive before this is set, hence the null check in WndProc.
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, (LONG_PTR)this);
}

CNotiTestWnd::~CNotiTestWnd()
{
    DestroyWindow(m_hWnd);
}

LRESULT CALLBACK CNotiTestWnd::WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == KNM_NOTIFY_MESSAGE)
    {
        CNotiTestWnd* self = (CNotiTestWnd*)GetWindowLongPtrA(hWnd, GWLP_USERDATA);
        BYTE payload[KNM_PAYLOAD_SIZE];
        NotiNotice notice = {(int)wParam, -1, "", "", 0, 0};
        // Read at once, since the ring reuses its slots.
        if (KNMGetNotify((int)lParam, payload, &notice.nRecordCode))
        {
            notice.strKey1.assign((const char*)payload + KNM_KEY1_AT, strnlen((const char*)payload + KNM_KEY1_AT, KNM_KEY1_SIZE));
            notice.strKey2.assign((const char*)payload + KNM_KEY2_AT, strnlen((const char*)payload + KNM_KEY2_AT, KNM_KEY2_SIZE));
            memcpy(&notice.nValue1, payload + KNM_VALUE1_AT, 4);
            memcpy(&notice.nValue2, payload + KNM_VALUE2_AT, 4);
        }
        if (self != nullptr)
            self->notices.push_back(notice);
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

bool NotiPumpUntil(const std::function<bool()>& done, DWORD timeoutMs)
{
    DWORD start = GetTickCount();
    for (;;)
    {
        MSG m;
        while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&m);
        if (done())
            return true;
        // Unsigned subtraction stays right when the tick count wraps.
        if (GetTickCount() - start > timeoutMs)
            return false;
        // Wakes after 20 ms even without messages, for conditions such as a log file's text.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}
