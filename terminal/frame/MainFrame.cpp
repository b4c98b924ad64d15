#include "MainFrame.h"
#include <afxpriv.h>

#include <commctrl.h>

#include <algorithm>

#include <OVLog.h>

#include "DialogGuard.h"
#include "FontSetting.h"
#include "AppRegConfig.h"
#include "AppFolders.h"
#include "ColorSet.h"
#include "FrameOwner.h"
#include "MonitorList.h"
#include "RecentSymbols.h"
#include "AppGlobals.h"
#include "resource.h"

namespace {
const int kSymbolBarHeight = 28;
const int kSymbolEditWidth = 160;
const int kBarFontSize = 15;
}

IMPLEMENT_DYNAMIC(CMainFrame, CXTPMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CXTPMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_COMMAND(ID_SYMBOL_ENTRY, OnSymbolEntry)
    ON_COMMAND_RANGE(ID_COLORSCHEME_FIRST, ID_COLORSCHEME_LAST, OnColorScheme)
END_MESSAGE_MAP()

CMainFrame::CMainFrame(int nIndex, IFrameOwner* pFrameMgr)
    : m_nIndex(nIndex), m_pFrameMgr(pFrameMgr), m_pColorSet(new CColorSet), m_pSettingsNode(NULL)
{
}

CMainFrame::~CMainFrame()
{
    delete m_pColorSet;
}

void CMainFrame::LoadColorScheme()
{
    CAppFolders::LoadDefaultColorSet(m_pColorSet);
    CAppRegConfig store;
    int nPreset = store.Open(m_nIndex) ? store.LoadInt("Setting", "ColorSet", 0) : 0;
    m_pColorSet->SelectPreset(nPreset);
    m_pColorSet->SetPresetIndex(nPreset);
}

void CMainFrame::OnColorScheme(UINT nID)
{
    const int nPreset = (int)nID - ID_COLORSCHEME_FIRST;
    m_pColorSet->SelectPreset(nPreset);
    m_pColorSet->SetPresetIndex(nPreset);
    CAppRegConfig store;
    if (store.Open(m_nIndex))
        store.SaveInt("Setting", "ColorSet", nPreset);
    SendMessageToDescendants(WM_OVK_COLORCHANGED, 0, 0, TRUE, FALSE);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style &= ~FWS_ADDTOTITLE;
    cs.style |= WS_CLIPCHILDREN;
    if (!CXTPMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // A copy of the MDI frame class with room for the frame number; all frames share it, so a
    // registration that fails because the class exists is fine.
    WNDCLASSA wndcls;
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (!::GetClassInfoA(hInst, MAINFRAME_CLASSNAME, &wndcls))
    {
        if (!::GetClassInfoA(hInst, cs.lpszClass, &wndcls))
            return FALSE;
        wndcls.lpszClassName = MAINFRAME_CLASSNAME;
        wndcls.cbWndExtra = sizeof(LONG);
        wndcls.hIcon = ::LoadIconA(AfxFindResourceHandle(MAKEINTRESOURCEA(IDR_MAINFRAME), RT_GROUP_ICON),
                                   MAKEINTRESOURCEA(IDR_MAINFRAME));
        ::RegisterClassA(&wndcls);
    }
    cs.lpszClass = MAINFRAME_CLASSNAME;
    return TRUE;
}

HMENU CMainFrame::GetWindowMenuPopup(HMENU /*hMenuBar*/)
{
    return NULL;
}

int CMainFrame::GetFrameNumberOf(HWND hWnd)
{
    char szClass[32];
    if (hWnd == NULL || ::GetClassNameA(hWnd, szClass, sizeof(szClass)) == 0 ||
        lstrcmpA(szClass, MAINFRAME_CLASSNAME) != 0)
        return 0;
    return (int)::GetWindowLongA(hWnd, 0);
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CXTPMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    ::SetWindowLongA(m_hWnd, 0, m_nIndex);
    LoadColorScheme();
    if (!m_wndSymbolBar.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW),
                                                         (HBRUSH)(COLOR_BTNFACE + 1)),
                                 "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(0, 0, 0, kSymbolBarHeight), this, ID_MAINFRAME_SYMBOLBAR))
        return -1;
    if (!m_wndSymbolEdit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                                CRect(4, 3, 4 + kSymbolEditWidth, kSymbolBarHeight - 3),
                                &m_wndSymbolBar, ID_MAINFRAME_SYMBOLEDIT))
        return -1;
    m_wndSymbolEdit.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    if (!m_wndStatusBar.CreateEx(0, STATUSCLASSNAMEA, "", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP,
                                 CRect(0, 0, 0, 0), this, ID_MAINFRAME_STATUSBAR))
        return -1;
    RecalcLayout();
    // The price-inspect and news bars share one font setting.
    GetBarFontSetting().SetSize(kBarFontSize);
    SetTimer(TimerDialogIdle, DialogIdleInterval, NULL);
    return 0;
}

void CMainFrame::OnDestroy()
{
    // Leaving the manager's list may ask to close the program when this was the last frame.
    IFrameOwner* pFrameMgr = m_pFrameMgr;
    m_pFrameMgr = NULL;
    KillTimer(TimerDialogIdle);
    CXTPMDIFrameWnd::OnDestroy();
    if (pFrameMgr != NULL)
        pFrameMgr->RemoveFrame(this);
}

void CMainFrame::RecalcLayout(BOOL /*bNotify*/)
{
    if (m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    int nStatusHeight = 0;
    if (m_wndStatusBar.GetSafeHwnd() != NULL)
    {
        m_wndStatusBar.SendMessage(WM_SIZE, 0, 0);   // the status bar sizes itself
        CRect rcStatus;
        m_wndStatusBar.GetWindowRect(&rcStatus);
        nStatusHeight = rcStatus.Height();
        int parts[2] = {rc.Width() > 200 ? rc.Width() - 160 : rc.Width() / 2, -1};
        m_wndStatusBar.SendMessage(SB_SETPARTS, 2, (LPARAM)parts);
    }
    int nTop = 0;
    if (m_wndSymbolBar.GetSafeHwnd() != NULL)
    {
        m_wndSymbolBar.MoveWindow(0, 0, rc.Width(), kSymbolBarHeight);
        nTop = kSymbolBarHeight;
    }
    // The MDI client takes the rest.
    if (m_hWndMDIClient != NULL)
        ::MoveWindow(m_hWndMDIClient, 0, nTop, rc.Width(), std::max(0, rc.Height() - nTop - nStatusHeight), TRUE);
}

void CMainFrame::PlaceAndShow()
{
    CMonitorList& monitors = GetMonitorList();
    if (monitors.GetCount() == 0)
        monitors.Build();
    int nCount = monitors.GetCount();
    if (nCount > 0)
    {
        CRect rc = monitors.GetWorkRect((m_nIndex - 1) % nCount);
        if (!rc.IsRectEmpty())
            MoveWindow(&rc, FALSE);
    }
    ShowWindow(SW_SHOW);
    UpdateWindow();
}

void CMainFrame::OnIdleUpdate()
{
    if (m_hWnd == NULL)
        return;
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TimerDialogIdle)
    {
        CXTPMDIFrameWnd::OnTimer(nIDEvent);
        return;
    }
    // A dialog's own message loop leaves the application no idle time: the frame's commands
    // are brought up to date here while one is open.
    if (CDialogGuard::GetOpenCount() > 0 && IsWindowEnabled())
    {
        SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        OnIdleUpdate();
    }
}

void CMainFrame::SetSymbolEntryText(LPCTSTR pszText)
{
    if (m_wndSymbolEdit.GetSafeHwnd() != NULL)
        m_wndSymbolEdit.SetWindowText(pszText != NULL ? pszText : "");
}

CString CMainFrame::GetSymbolEntryText() const
{
    CString str;
    if (m_wndSymbolEdit.GetSafeHwnd() != NULL)
        m_wndSymbolEdit.GetWindowText(str);
    return str;
}

void CMainFrame::OnSymbolEntry()
{
    CString str = GetSymbolEntryText();
    str.Trim();
    OvLog()(8).Write("Symbol entry: %s", (LPCTSTR)str);
    m_strLastSymbol = str;
    GetRecentSymbols().Add(str);
}

void CMainFrame::SetClockText(LPCTSTR pszText)
{
    if (m_wndStatusBar.GetSafeHwnd() != NULL)
        m_wndStatusBar.SendMessage(SB_SETTEXTA, 1, (LPARAM)(pszText != NULL ? pszText : ""));
}

CString CMainFrame::GetClockText() const
{
    CString str;
    if (m_wndStatusBar.GetSafeHwnd() == NULL)
        return str;
    LRESULT lr = ::SendMessageA(m_wndStatusBar.GetSafeHwnd(), SB_GETTEXTLENGTHA, 1, 0);
    int nLen = LOWORD(lr);
    LPSTR p = str.GetBuffer(nLen + 1);
    ::SendMessageA(m_wndStatusBar.GetSafeHwnd(), SB_GETTEXTA, 1, (LPARAM)p);
    p[nLen] = '\0';
    str.ReleaseBuffer();
    return str;
}

BOOL CMainFrame::OpenChildPage(int /*nChild*/, LPCTSTR /*pszPage*/, BOOL /*bFlag*/)
{
    return FALSE;
}

void CMainFrame::PostOpenRequest(int nKind, LPCTSTR pszText)
{
    CString str;
    str.Format("%d:%s", nKind, pszText != NULL ? pszText : "");
    m_arrRequests.Add(str);
}

BOOL CMainFrame::SetMatchReportState(BOOL /*bOn*/)
{
    return FALSE;
}

void CMainFrame::UpdateControlBars(int /*nFirst*/, int /*nSecond*/)
{
    RecalcLayout();
}

BOOL CMainFrame::OpenModuleEntry(LPCTSTR pszEntry)
{
    m_strModuleEntry = pszEntry != NULL ? pszEntry : "";
    return FALSE;
}

BOOL CMainFrame::OpenPageAddress(LPCTSTR /*pszAddress*/)
{
    return FALSE;
}

BOOL CMainFrame::OpenOrderReport(LPCTSTR /*pszReportKey*/)
{
    return FALSE;
}

LRESULT CMainFrame::GetFrameProperty(UINT /*nID*/)
{
    return 0;
}
