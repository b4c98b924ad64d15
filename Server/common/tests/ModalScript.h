// Runs a modal loop (a dialog, a property sheet, a message box) without a person: a thread timer
// calls the script's step while the loop pumps, until the step answers true. Every run ends:
// after the time limit the timer closes the loop itself and TimedOut() turns true; should the
// loop stop pumping altogether, a backstop thread ends the program with exit code 3 instead of
// leaving it hanging.
#pragma once

#include <windows.h>

#include <cstdio>
#include <functional>
#include <map>

class CModalScript
{
public:
    // step: called every nIntervalMs while the loop runs, true once the script is done;
    // close: ends the loop (called once, at the time limit).
    CModalScript(std::function<bool()> step, std::function<void()> close, DWORD nLimitMs = 20000, UINT nIntervalMs = 30)
        : m_step(step), m_close(close), m_nLimit(nLimitMs), m_nStart(::GetTickCount())
    {
        m_hDone = ::CreateEventA(NULL, TRUE, FALSE, NULL);
        m_hBackstop = ::CreateThread(NULL, 0, Backstop, this, 0, NULL);
        m_nTimer = ::SetTimer(NULL, 0, nIntervalMs, OnTimer);
        Scripts()[m_nTimer] = this;
    }
    ~CModalScript()
    {
        Stop();
        ::SetEvent(m_hDone);
        if (m_hBackstop != NULL)
        {
            ::WaitForSingleObject(m_hBackstop, 5000);
            ::CloseHandle(m_hBackstop);
        }
        ::CloseHandle(m_hDone);
    }
    bool Done() const { return m_bDone; }
    bool TimedOut() const { return m_bTimedOut; }

private:
    CModalScript(const CModalScript&) = delete;
    CModalScript& operator=(const CModalScript&) = delete;

    static std::map<UINT_PTR, CModalScript*>& Scripts()
    {
        static std::map<UINT_PTR, CModalScript*> s_scripts;
        return s_scripts;
    }
    void Stop()
    {
        if (m_nTimer == 0)
            return;
        ::KillTimer(NULL, m_nTimer);
        Scripts().erase(m_nTimer);
        m_nTimer = 0;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR nID, DWORD)
    {
        auto it = Scripts().find(nID);
        if (it == Scripts().end() || it->second->m_bBusy)
            return;
        CModalScript* p = it->second;
        p->m_bBusy = true;
        if (::GetTickCount() - p->m_nStart > p->m_nLimit)
        {
            p->m_bTimedOut = true;
            p->Stop();
            p->m_close();
        }
        else if (p->m_step())
        {
            p->m_bDone = true;
            p->Stop();
        }
        p->m_bBusy = false;
    }
    static DWORD WINAPI Backstop(LPVOID pv)
    {
        CModalScript* p = static_cast<CModalScript*>(pv);
        if (::WaitForSingleObject(p->m_hDone, p->m_nLimit + 30000) == WAIT_TIMEOUT)
        {
            std::fprintf(stderr, "CModalScript: the modal loop stopped pumping; ending the program\n");
            std::fflush(stderr);
            ::ExitProcess(3);
        }
        return 0;
    }

    std::function<bool()> m_step;
    std::function<void()> m_close;
    DWORD m_nLimit;
    DWORD m_nStart;
    UINT_PTR m_nTimer = 0;
    HANDLE m_hDone = NULL;
    HANDLE m_hBackstop = NULL;
    bool m_bDone = false;
    bool m_bTimedOut = false;
    bool m_bBusy = false;
};
