// CSplashWnd: the top-most splash window shaped by its picture, with one text on it, an
// optional closing progress bar, a time-out action and minimising after some seconds. Only
// Close (allow close set) ends it; the close button, Alt+F4 and restore are ignored.
#pragma once

#include <afxwin.h>

#include <atomic>

#include "ProgressCtrlEx.h"

typedef int (*SplashTimeoutFn)();

#define ID_SPLASH_PROGRESS 6700

class CSplashWnd : public CWnd
{
public:
    CSplashWnd();
    ~CSplashWnd() override;

    void SetBitmap(UINT nResourceId, COLORREF crKey);
    void SetText(LPCTSTR pszText);
    void SetTextRect(const CRect& rc);
    void SetTextColor(COLORREF cr);
    void EnableProgress(BOOL bEnable) { m_bProgress = bEnable; }
    void SetTimeoutAction(SplashTimeoutFn fn) { m_pfnTimeout = fn; }
    // The time after which the time-out action runs (ms; 600000 by default).
    void SetTimeout(UINT nMs) { m_nTimeoutMs = nMs; }
    void SetMinimizeAfter(int nSeconds) { m_nMinimizeAfter = nSeconds; }
    void SetAllowClose(BOOL bAllow) { m_bAllowClose = bAllow; }

    // Creates the window (and the hidden owner when it never minimises); FALSE without picture.
    BOOL CreateSplash();

    CString GetText() const { return m_strText; }
    CRect GetTextRect() const { return m_rcText; }
    COLORREF GetTextColor() const { return m_crText; }
    CSize GetBitmapSize() const { return CSize(m_cx, m_cy); }
    ProgressCtrlEx* GetProgress() const { return m_pProgress; }
    HWND GetOwnerWindow() const { return m_hOwner; }
    // Draws the picture and the text as WM_PAINT does.
    void DrawSplash(HDC hDC);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClose();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnDestroy();
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()

private:
    void RemoveProgress();

    HWND m_hOwner;
    BOOL m_bAllowClose;
    HBITMAP m_hBitmap;
    int m_cx;
    int m_cy;
    HPALETTE m_hPalette;
    UINT m_nBitmapId;
    COLORREF m_crKey;
    HICON m_hIcon;
    CString m_strText;
    CRect m_rcText;
    COLORREF m_crText;
    UINT m_nTextFormat;
    CFont m_font;
    BOOL m_bProgress;
    ProgressCtrlEx* m_pProgress;
    SplashTimeoutFn m_pfnTimeout;
    UINT m_nTimeoutMs;
    int m_nMinimizeAfter;
};
