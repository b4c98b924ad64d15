// A test's login service: a test host of the service object, registered and started by its ProgID
// through the client library, with one application joined and the application messages that
// reach it collected.
#pragma once

#include <windows.h>

#include <OVSProxyApi.h>

#include <string.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "TestProgram.h"

class CLoginServiceHost
{
public:
    // Registers the host program, starts the service by its ProgID and joins the application.
    bool Start(const char* pszHostExe, const char* pszProgId, const char* pszApp)
    {
        m_strApp = pszApp;
        m_bRegistered = TestSupport::RunProgram(TestSupport::BinDir() + pszHostExe, "/RegServer") == 0;
        WNDCLASSA wc = {};
        wc.lpfnWndProc = NotifyProc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "LoginServiceHostWnd";
        RegisterClassA(&wc);
        m_hWnd = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
        if (m_bRegistered)
            m_bStarted = OVSPInit(m_hWnd, 0, pszProgId) == 1;
        if (m_bStarted)
        {
            m_nID = OVSGetNewID(pszApp);
            m_bJoined = OVSRegister(pszApp, m_nID) == 1;
        }
        return m_bStarted;
    }
    // The host tells its process id, then quits a second after type 199; it is waited for.
    void Stop()
    {
        if (m_bStarted)
        {
            Messages().clear();
            OVSCall(m_strApp.c_str(), m_nID, 110, "");
            const OVSAppNotifyPayload* pPid = NULL;
            Wait([&] { return (pPid = Find(111)) != NULL; }, 10000);
            const DWORD pid = pPid == NULL ? 0 : strtoul(pPid->szParam, nullptr, 10);
            OVSCall(m_strApp.c_str(), m_nID, 199, "");
            OVSPFini();
            if (pid != 0)
            {
                HANDLE h = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, pid);
                if (h != NULL)
                {
                    if (WaitForSingleObject(h, 15000) != WAIT_OBJECT_0)
                        TerminateProcess(h, 1);
                    CloseHandle(h);
                }
            }
            m_bStarted = false;
        }
        if (m_hWnd != NULL)
            DestroyWindow(m_hWnd);
        m_hWnd = NULL;
    }

    bool IsRegistered() const { return m_bRegistered; }
    bool IsStarted() const { return m_bStarted; }
    bool IsJoined() const { return m_bJoined; }
    long GetID() const { return m_nID; }
    const char* GetApp() const { return m_strApp.c_str(); }

    // The application messages received so far (cleared by the tests).
    static std::vector<OVSAppNotifyPayload>& Messages()
    {
        static std::vector<OVSAppNotifyPayload> s_messages;
        return s_messages;
    }
    // The first application message of that type.
    static const OVSAppNotifyPayload* Find(int nType)
    {
        for (const OVSAppNotifyPayload& p : Messages())
            if (p.nMsgType == nType)
                return &p;
        return NULL;
    }
    static int Count(int nType)
    {
        int n = 0;
        for (const OVSAppNotifyPayload& p : Messages())
            n += p.nMsgType == nType ? 1 : 0;
        return n;
    }
    // Called with every notification of the client library before it is recorded (the program's
    // login-service manager, when a test runs the real route); empty by default.
    static std::function<void(WPARAM, LPARAM)>& Relay()
    {
        static std::function<void(WPARAM, LPARAM)> s_relay;
        return s_relay;
    }
    // Pumps messages until done() or the time is up.
    static bool Wait(const std::function<bool()>& done, DWORD timeoutMs)
    {
        const DWORD start = GetTickCount();
        for (;;)
        {
            if (done())
                return true;
            if (GetTickCount() - start > timeoutMs)
                return false;
            MSG msg;
            while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                DispatchMessageA(&msg);
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }

private:
    static LRESULT CALLBACK NotifyProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
    {
        if (msg == WM_USER + 110)
        {
            if (Relay())
                Relay()(wParam, lParam);
            BYTE payload[OVSP_NOTIFY_PAYLOAD] = {};
            int nKind = -1;
            OVSGetNotify((int)lParam, payload, &nKind);
            if (nKind == OVSNK_APPNOTIFY && (int)wParam == nKind)
            {
                OVSAppNotifyPayload p;
                memcpy(&p, payload, sizeof(p));
                Messages().push_back(p);
            }
            return 0;
        }
        return DefWindowProcA(hWnd, msg, wParam, lParam);
    }

    std::string m_strApp;
    HWND m_hWnd = NULL;
    bool m_bRegistered = false;
    bool m_bStarted = false;
    bool m_bJoined = false;
    long m_nID = 0;
};
