// CSplashThread: the user-interface thread of the splash window, so the splash keeps painting
// while the main thread is busy. Its operations forward to the window, made on first use.
#pragma once

#include <afxwin.h>

#include "SplashWnd.h"

class CSplashThread : public CWinThread
{
    DECLARE_DYNCREATE(CSplashThread)
public:
    CSplashThread();
    ~CSplashThread() override;

    void SetBitmap(UINT nResourceId, COLORREF crKey) { Wnd()->SetBitmap(nResourceId, crKey); }
    void SetText(LPCTSTR pszText) { Wnd()->SetText(pszText); }
    void SetTextRect(int left, int top, int right, int bottom) { Wnd()->SetTextRect(CRect(left, top, right, bottom)); }
    void SetTextColor(COLORREF cr) { Wnd()->SetTextColor(cr); }
    void EnableProgress(BOOL bEnable) { Wnd()->EnableProgress(bEnable); }
    void SetTimeoutAction(SplashTimeoutFn fn) { Wnd()->SetTimeoutAction(fn); }
    void SetTimeout(UINT nMs) { Wnd()->SetTimeout(nMs); }
    void SetMinimizeAfter(int nSeconds) { Wnd()->SetMinimizeAfter(nSeconds); }

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Waits while the thread lives for its window, then closes it. FALSE when the thread ended
    // without a window.
    BOOL Close();
    // TRUE once the thread has ended.
    BOOL HasEnded() const;
    CSplashWnd* GetSplashWnd() const { return m_pWnd; }
    HWND GetSplashHwnd() const { return m_hSplash; }

protected:
    virtual CSplashWnd* CreateSplashWnd() { return new CSplashWnd; }

private:
    CSplashWnd* Wnd();

    CSplashWnd* m_pWnd;
    volatile HWND m_hSplash;
};
