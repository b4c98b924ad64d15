#pragma once
// CXTTrayIcon: the kit's notification-area icon on Shell_NotifyIcon. A hidden window of its own
// receives the shell's callbacks and hands them to the parent as message 0x273D (wParam the
// icon id, lParam the mouse message); it also runs the icon animation and keeps the tooltip,
// the balloon and the current icon, so they can be read back even where the shell has no
// notification area.
#include <afxwin.h>

#include <shellapi.h>

#include <vector>

#define TIN_XT_NOTIFYICON 0x273D

class CXTTrayIcon : public CWnd
{
    DECLARE_DYNAMIC(CXTTrayIcon)
public:
    CXTTrayIcon();
    ~CXTTrayIcon() override;

    // Makes the hidden window and adds the icon (resource uIcon) with the caption as tooltip.
    // The menu id and the default item are kept for the owner. FALSE when the window or the icon
    // resource cannot be made; a shell without notification area only leaves IsShown FALSE.
    BOOL Create(LPCTSTR lpszCaption, DWORD dwStyle, CWnd* pParentWnd, UINT uIcon, UINT uMenuID = 0,
                UINT uDefMenuItemID = 0, BOOL bDefMenuItemByPos = FALSE);
    UINT GetMenuID() const { return m_nMenuID; }
    UINT GetDefaultMenuItem() const { return m_nDefMenuItem; }
    CWnd* GetNotificationWnd() const { return m_pParent; }

    // The icon shown (resource id; 0 for a handle given directly).
    BOOL SetIcon(UINT nIDResource);
    BOOL SetIcon(HICON hIcon);
    UINT GetIconId() const { return m_nIconId; }
    HICON GetIcon() const { return m_hIcon; }

    BOOL SetTooltipText(LPCTSTR lpszTip);
    CString GetTooltipText() const { return m_strTip; }

    // Animation frames (icon resources), shown in turn every uElapse ms until stopped; stopping
    // shows again the icon set before the animation.
    BOOL SetAnimationIcons(const UINT* lpIDArray, int nIDCount);
    BOOL StartAnimation(UINT uElapse = 500);
    void StopAnimation();
    BOOL IsAnimating() const { return m_bAnimating; }
    UINT GetAnimationElapse() const { return m_nElapse; }
    // Index of the frame shown, -1 when not animating.
    int GetAnimationFrame() const { return m_bAnimating ? m_nFrame : -1; }

    // A balloon above the icon; the time-out in seconds.
    BOOL ShowBalloonTip(LPCTSTR lpszInfo, LPCTSTR lpszInfoTitle = NULL, DWORD dwInfoFlags = NIIF_NONE,
                        UINT uTimeout = 10);
    BOOL RemoveBalloonTip();
    BOOL IsBalloonShown() const { return m_bBalloon; }
    CString GetBalloonText() const { return m_strBalloon; }
    CString GetBalloonTitle() const { return m_strBalloonTitle; }
    DWORD GetBalloonFlags() const { return m_dwBalloonFlags; }
    UINT GetBalloonTimeout() const { return m_nBalloonTimeout; }

    BOOL AddIcon();
    BOOL RemoveIcon();
    // The identifier the shell knows the icon by, together with this window.
    UINT GetNotifyId() const;
    // TRUE when the shell took the icon.
    BOOL IsShown() const { return m_bShown; }

protected:
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

private:
    void FillData(NOTIFYICONDATAA& nid, UINT uFlags) const;
    BOOL Modify(UINT uFlags);
    void ShowFrame(int nFrame);
    // The icon shown from now on (destroyed later when owned).
    void TakeIcon(HICON hIcon, BOOL bOwn, UINT nIconId);

    CWnd* m_pParent = nullptr;
    UINT m_nMenuID = 0;
    UINT m_nDefMenuItem = 0;
    UINT m_nIconId = 0;
    HICON m_hIcon = NULL;
    BOOL m_bOwnIcon = FALSE;
    CString m_strTip;
    std::vector<UINT> m_frames;
    BOOL m_bAnimating = FALSE;
    UINT m_nElapse = 0;
    int m_nFrame = 0;
    UINT m_nIconBeforeAnimation = 0;
    BOOL m_bBalloon = FALSE;
    CString m_strBalloon;
    CString m_strBalloonTitle;
    DWORD m_dwBalloonFlags = 0;
    UINT m_nBalloonTimeout = 0;
    BOOL m_bShown = FALSE;
};
