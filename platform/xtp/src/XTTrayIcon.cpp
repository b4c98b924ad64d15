/*
 * Shows an icon in the taskbar's notification area, with a tooltip, balloon and animation, through
 * a hidden window of its own. Setters store the new state in members, then Modify has FillData
 * pack it into the structure that goes to the shell. The shell's mouse messages arrive at the
 * hidden window, and OnTrayNotify passes them on to the parent. Create has to come first, since it
 * makes the window that both the icon and the animation timer need.
 */
#include "XTTrayIcon.h"

IMPLEMENT_DYNAMIC(CXTTrayIcon, CWnd)

namespace {
const UINT kIconId = 1;
const UINT_PTR kAnimationTimer = 1;

HICON LoadSmallIcon(UINT nIDResource)
{
    // Loaded without LR_SHARED, so whoever receives the icon must destroy it.
    return (HICON)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource), IMAGE_ICON,
                               ::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON), 0);
}

void CopyText(char* pDest, size_t cb, const CString& str)
{
    // Longer text is cut to fit and always terminated: a 128-byte field takes 127 characters.
    lstrcpynA(pDest, str, (int)cb);
}
}

BEGIN_MESSAGE_MAP(CXTTrayIcon, CWnd)
    ON_MESSAGE(TIN_XT_NOTIFYICON, OnTrayNotify)
    ON_WM_TIMER()
END_MESSAGE_MAP()

CXTTrayIcon::CXTTrayIcon() = default;

CXTTrayIcon::~CXTTrayIcon()
{
    // The icon goes first because the shell knows it by window and id, and RemoveIcon does nothing
    // once the window is gone.
    RemoveIcon();
    if (m_hWnd != NULL)
        DestroyWindow();
    if (m_bOwnIcon && m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
}

BOOL CXTTrayIcon::Create(LPCTSTR lpszCaption, DWORD /*dwStyle*/, CWnd* pParentWnd, UINT uIcon, UINT uMenuID,
                         UINT uDefMenuItemID, BOOL /*bDefMenuItemByPos*/)
{
    m_pParent = pParentWnd;
    m_nMenuID = uMenuID;
    m_nDefMenuItem = uDefMenuItemID;
    m_strTip = lpszCaption != NULL ? lpszCaption : "";
    // An existing window is reused, so a second Create updates the icon instead of adding another.
    if (m_hWnd == NULL &&
        !CreateEx(0, AfxRegisterWndClass(0), "XTTrayIconWnd", WS_POPUP, CRect(0, 0, 0, 0), NULL, 0))
        return FALSE;
    HICON hIcon = LoadSmallIcon(uIcon);
    if (hIcon == NULL)
        return FALSE;
    TakeIcon(hIcon, TRUE, uIcon);
    AddIcon();
    return TRUE;
}

void CXTTrayIcon::FillData(NOTIFYICONDATAA& nid, UINT uFlags) const
{
    memset(&nid, 0, sizeof(nid));
    nid.cbSize = sizeof(nid);
    nid.hWnd = m_hWnd;
    nid.uID = kIconId;
    // The fields below are filled in any case; these flags tell the shell which of them to heed.
    nid.uFlags = uFlags;
    nid.uCallbackMessage = TIN_XT_NOTIFYICON;
    nid.hIcon = m_hIcon;
    CopyText(nid.szTip, sizeof(nid.szTip), m_strTip);
    if (uFlags & NIF_INFO)
    {
        // Empty text makes the shell take the balloon down, which is how RemoveBalloonTip works.
        CopyText(nid.szInfo, sizeof(nid.szInfo), m_bBalloon ? m_strBalloon : CString());
        CopyText(nid.szInfoTitle, sizeof(nid.szInfoTitle), m_bBalloon ? m_strBalloonTitle : CString());
        nid.dwInfoFlags = m_dwBalloonFlags;
        // The member holds seconds and the shell wants milliseconds: 10 becomes 10000.
        nid.uTimeout = m_nBalloonTimeout * 1000;
    }
}

UINT CXTTrayIcon::GetNotifyId() const
{
    return kIconId;
}

BOOL CXTTrayIcon::AddIcon()
{
    if (m_hWnd == NULL)
        return FALSE;
    NOTIFYICONDATAA nid;
    FillData(nid, NIF_MESSAGE | NIF_ICON | NIF_TIP);
    // A failed update clears m_bShown, so the next call adds the icon again.
    m_bShown = ::Shell_NotifyIconA(m_bShown ? NIM_MODIFY : NIM_ADD, &nid);
    return m_bShown;
}

BOOL CXTTrayIcon::RemoveIcon()
{
    if (!m_bShown || m_hWnd == NULL)
        return FALSE;
    NOTIFYICONDATAA nid;
    FillData(nid, 0);
    m_bShown = FALSE;
    return ::Shell_NotifyIconA(NIM_DELETE, &nid);
}

BOOL CXTTrayIcon::Modify(UINT uFlags)
{
    // While the icon is not shown, the change is only stored. AddIcon sends the current icon and
    // tip later, but no balloon.
    if (!m_bShown)
        return m_hWnd != NULL;
    NOTIFYICONDATAA nid;
    FillData(nid, uFlags);
    return ::Shell_NotifyIconA(NIM_MODIFY, &nid);
}

void CXTTrayIcon::TakeIcon(HICON hIcon, BOOL bOwn, UINT nIconId)
{
    // Only an icon loaded here is destroyed; one passed in as a handle stays its caller's.
    if (m_bOwnIcon && m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
    m_hIcon = hIcon;
    m_bOwnIcon = bOwn;
    m_nIconId = nIconId;
}

BOOL CXTTrayIcon::SetIcon(UINT nIDResource)
{
    HICON hIcon = LoadSmallIcon(nIDResource);
    if (hIcon == NULL)
        return FALSE;
    TakeIcon(hIcon, TRUE, nIDResource);
    return Modify(NIF_ICON);
}

BOOL CXTTrayIcon::SetIcon(HICON hIcon)
{
    if (hIcon == NULL)
        return FALSE;
    // The handle must stay valid while it is in use. Id 0 records that there is no resource to
    // load it from again.
    TakeIcon(hIcon, FALSE, 0);
    return Modify(NIF_ICON);
}

BOOL CXTTrayIcon::SetTooltipText(LPCTSTR lpszTip)
{
    m_strTip = lpszTip != NULL ? lpszTip : "";
    return Modify(NIF_TIP);
}

BOOL CXTTrayIcon::SetAnimationIcons(const UINT* lpIDArray, int nIDCount)
{
    if (lpIDArray == NULL || nIDCount <= 0)
        return FALSE;
    m_frames.assign(lpIDArray, lpIDArray + nIDCount);
    return TRUE;
}

void CXTTrayIcon::ShowFrame(int nFrame)
{
    m_nFrame = nFrame;
    UINT nBefore = m_nIconBeforeAnimation;
    SetIcon(m_frames[(size_t)nFrame]);
    m_nIconBeforeAnimation = nBefore;
}

BOOL CXTTrayIcon::StartAnimation(UINT uElapse)
{
    if (m_frames.empty() || m_hWnd == NULL || uElapse == 0)
        return FALSE;
    // Restarting a running animation must not save the id, since m_nIconId is then that of a
    // frame.
    if (!m_bAnimating)
        m_nIconBeforeAnimation = m_nIconId;
    m_nElapse = uElapse;
    m_bAnimating = TRUE;
    ShowFrame(0);
    // The first frame is already up. Setting the same timer id again replaces the old interval.
    return SetTimer(kAnimationTimer, uElapse, NULL) != 0;
}

void CXTTrayIcon::StopAnimation()
{
    if (!m_bAnimating)
        return;
    // Cleared first, so that a timer message still in the queue does not bring a frame back.
    m_bAnimating = FALSE;
    if (m_hWnd != NULL)
        KillTimer(kAnimationTimer);
    // With id 0 there is nothing to reload, and the last frame stays.
    if (m_nIconBeforeAnimation != 0)
        SetIcon(m_nIconBeforeAnimation);
}

void CXTTrayIcon::OnTimer(UINT_PTR nIDEvent)
{
    // Wraps round: with 3 frames, frame 2 is followed by 0. It also stays in range if a shorter
    // list was set meanwhile.
    if (nIDEvent == kAnimationTimer && m_bAnimating && !m_frames.empty())
        ShowFrame((m_nFrame + 1) % (int)m_frames.size());
}

BOOL CXTTrayIcon::ShowBalloonTip(LPCTSTR lpszInfo, LPCTSTR lpszInfoTitle, DWORD dwInfoFlags, UINT uTimeout)
{
    m_bBalloon = TRUE;
    m_strBalloon = lpszInfo != NULL ? lpszInfo : "";
    m_strBalloonTitle = lpszInfoTitle != NULL ? lpszInfoTitle : "";
    m_dwBalloonFlags = dwInfoFlags;
    m_nBalloonTimeout = uTimeout;
    return Modify(NIF_INFO);
}

BOOL CXTTrayIcon::RemoveBalloonTip()
{
    if (!m_bBalloon)
        return TRUE;
    m_bBalloon = FALSE;
    m_strBalloon.Empty();
    m_strBalloonTitle.Empty();
    return Modify(NIF_INFO);
}

LRESULT CXTTrayIcon::OnTrayNotify(WPARAM wParam, LPARAM lParam)
{
    if (m_pParent == nullptr || m_pParent->GetSafeHwnd() == NULL)
        return 0;
    // The parent gets the same message number, with the icon id in wParam and the mouse message in
    // lParam, and its answer is returned.
    return m_pParent->SendMessage(TIN_XT_NOTIFYICON, wParam, lParam);
}
