// The manager window's tray: the notification-area icon and its menu, the notice pop-up and
// the order-report pop-ups.
#include "FrameMgr.h"

#include <OVLog.h>
#include <OVSProxyApi.h>
#include <ovTrade.h>

#include <ctime>
#include <vector>

#include "ActiveReportDlg.h"
#include "AppGlobals.h"
#include "AppMessages.h"
#include "CommStatusDlg.h"
#include "ConnState.h"
#include "DialogGuard.h"
#include "HistScheduleDlg.h"
#include "LogViewerDlg.h"
#include "MainFrame.h"
#include "MgrOvs.h"
#include "NetSettingsDlg.h"
#include "OvcMgr.h"
#include "RegistryMgr.h"
#include "ReportAlert.h"
#include "UserDetailDlg.h"
#include "UserProfile.h"
#include "resource.h"

namespace {

// CreateTrayMenu uses this id twice, for the icon set given to the image manager and for the menu
// itself.
const UINT kTrayMenu = 2000;
const UINT kIconLoggedOut = 6688;
const UINT kIconConnected = 6687;
// The count 4 is passed to SetAnimationIcons as a literal, so adding or removing a frame here
// means changing that call too.
const UINT kTrayFrames[] = {159, 160, 161, 162};
const UINT kTrayAnimationMs = 200;
// A placeholder in the menu: OnInitCommandsPopup swaps it for one help item per application,
// reusing its caption and icon.
const UINT kHelpItem = 1938;
const UINT kTradeHolder = 1943;
const UINT kGallery = 7004;
// As a positive lfHeight this is the height of the whole character cell; a negative value would
// mean the height of the characters alone.
const UINT kPopupFontHeight = 15;
// A COLORREF holds blue, green, red from the high byte down, so 0xB23D00 is RGB(0, 61, 178), and
// 0x3DB2 below is RGB(178, 61, 0).
const COLORREF kLinkColor = 0xB23D00;
const COLORREF kKindColor = 0x3DB2;
const COLORREF kReportFace = 14281196;
const COLORREF kReportBorder = 10070188;
const int kReportTransparency = 242;

// The new item goes to the pop-up and no caller deletes it; the pointer comes back only for
// further settings such as bold or alignment. With nID left at 0, a click matches no case in
// NoticeClicked and just closes the notice.
CXTPPopupItem* AddTextItem(CXTPPopupControl& popup, const CRect& rc, LPCTSTR pszText, COLORREF clrText,
                           CFont* pFont, int nID = 0, BOOL bLink = FALSE)
{
    CXTPPopupItem* pItem = popup.AddItem(new CXTPPopupItem(rc, pszText));
    pItem->SetTextColor(clrText);
    pItem->SetFont(pFont);
    pItem->SetID(nID);
    pItem->SetHyperLink(bLink);
    return pItem;
}

// A nonzero nID also turns the icon into a button; with 0 it is plain decoration.
CXTPPopupItem* AddIconItem(CXTPPopupControl& popup, const CRect& rc, UINT nIcon, int cx, int nID = 0)
{
    CXTPPopupItem* pItem = popup.AddItem(new CXTPPopupItem(rc));
    pItem->SetIcon(nIcon, cx);
    pItem->SetID(nID);
    pItem->SetButton(nID != 0);
    return pItem;
}

// The notice number of a system notice's data ("Date,Seq"): its second field.
int NoticeNumberOf(const CString& strData)
{
    // "20240105,17" gives 17 and "20240105,17,x" gives 17 as well; without a comma the result is
    // 0, which NoticeClicked takes as no number.
    int nComma = strData.Find(',');
    if (nComma < 0)
        return 0;
    CString strField = strData.Mid(nComma + 1);
    int nNext = strField.Find(',');
    if (nNext >= 0)
        strField = strField.Left(nNext);
    return (int)strtoul(strField.Trim(), NULL, 10);
}

// Accepts NULL, so a FindByCommand result can be passed straight in. It tests only that an
// executable is named, not that the file exists.
BOOL IsAppEntryPresent(const CAppEntry* pEntry)
{
    return pEntry != NULL && !pEntry->strExecutable.IsEmpty();
}

} // namespace

// Each object is created only while its member is still empty, so a repeated call keeps the
// existing ones; the application list is refreshed and the font set again.
BOOL CFrameMgr::CreateTrayMenu()
{
    if (m_pCommandBars == NULL)
    {
        m_pCommandBars = CXTPCommandBars::CreateCommandBars();
        if (m_pCommandBars == NULL)
            return FALSE;
        m_pCommandBars->SetSite(this);
        m_pCommandBars->EnableDocking();
        m_pCommandBars->GetImageManager()->SetMaskColor(RGB(192, 192, 192));
        m_pCommandBars->GetImageManager()->SetIcons(kTrayMenu);
        CXTPMenuBar* pMenuBar = m_pCommandBars->SetMenu("OVC Menu", kTrayMenu);
        if (pMenuBar == NULL)
            return FALSE;
        pMenuBar->SetFlags(xtpFlagIgnoreSetMenuMessage);
        // The bar itself stays hidden; it only holds the popup that TrackTrayMenu opens at the
        // icon.
        pMenuBar->SetVisible(FALSE);
    }
    RefreshApplicationList(FALSE);
    // Without this font neither ShowNotice nor QueueReportAlert shows anything. It is a member
    // because the pop-ups keep using it after this method returns.
    if (m_fontPopup.GetSafeHandle() == NULL)
    {
        LOGFONT lf = {};
        lf.lfHeight = kPopupFontHeight;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lstrcpy(lf.lfFaceName, "Arial");
        if (!m_fontPopup.CreateFontIndirect(&lf))
            return FALSE;
    }
    m_popup.SetDefaultFont(&m_fontPopup);
    if (m_pUserDlg == NULL)
    {
        m_pUserDlg = new CUserDetailDlg(this);
        SetUpUserDetailDlg();
    }
    if (m_pCommStatusDlg == NULL)
    {
        m_pCommStatusDlg = new CCommStatusDlg(this);
        // made at start and kept hidden until it is shown
        m_pCommStatusDlg->Create(CCommStatusDlg::IDD, this);
    }
    if (m_pLogViewerDlg == NULL)
        m_pLogViewerDlg = new CLogViewerDlg(this);
    if (m_pHistScheduleDlg == NULL)
        m_pHistScheduleDlg = new CHistScheduleDlg(this);
    return TRUE;
}

// Takes the placeholder command out of the first popup. It does nothing before the menu exists,
// and a second call finds nothing left to delete.
void CFrameMgr::MergeTradingMenu()
{
    CXTPMenuBar* pMenuBar = m_pCommandBars != NULL ? m_pCommandBars->GetMenuBar() : NULL;
    HMENU hMenu = pMenuBar != NULL ? pMenuBar->GetPopupMenu(0) : NULL;
    if (hMenu != NULL)
        ::DeleteMenu(hMenu, kTradeHolder, MF_BYCOMMAND);
    // The trading manager's own menu is inserted here once it has one.
}

BOOL CFrameMgr::CreateTrayIcon()
{
    CString strTitle = LoadAppString(57344);
    // Indexed by connection state 0 to 3; states 2 and 3 share one text. SetTrayState looks the
    // texts up by the same index, so the order matters.
    const UINT states[] = {37171, 37172, 37173, 37173};
    m_arrStateTexts.RemoveAll();
    for (UINT nID : states)
        m_arrStateTexts.Add(strTitle + " - " + LoadAppString(nID));
    if (m_trayIcon.GetSafeHwnd() == NULL &&
        !m_trayIcon.Create(strTitle, 0, this, kIconLoggedOut, IDR_MAINFRAME, 1940))
        return FALSE;
    m_trayIcon.SetAnimationIcons(kTrayFrames, 4);
    // OnTrayNotify ignores clicks while m_nBusy is anything but 0, so the starting value of -1
    // keeps the menu shut until the icon exists. Other values are left as they are.
    if (m_nBusy == -1)
        m_nBusy = 0;   // the menu answers from now on
    // Comes last because it needs the state texts, the icon and the animation frames set up above.
    SetTrayState(::GetConnState());
    return TRUE;
}

void CFrameMgr::RemoveTrayIcon()
{
    m_trayIcon.StopAnimation();
    m_trayIcon.RemoveIcon();
}

// A state outside 0 to 3 is ignored and the old one kept. State 1 animates the icon and shows a
// balloon; 0 shows the logged-out icon, 2 and 3 the connected one. Only state 2 saves the profile
// and starts the history schedule, and only state 0 stops it.
void CFrameMgr::SetTrayState(int nState)
{
    if (nState < 0 || nState > 3)
        return;
    m_nTrayState = nState;
    m_trayIcon.RemoveBalloonTip();
    CUserProfile* pProfile = GetUserProfile();
    if (nState == 1)
    {
        m_trayIcon.StartAnimation(kTrayAnimationMs);
        // The text array is empty until CreateTrayIcon has filled it; an earlier call gets an
        // empty text instead of an index out of range.
        CString strTip = nState < m_arrStateTexts.GetSize() ? m_arrStateTexts[nState] : CString();
        m_trayIcon.ShowBalloonTip(strTip, LoadAppString(57344), NIIF_INFO, 10);
    }
    else
    {
        m_trayIcon.StopAnimation();
        m_trayIcon.SetIcon(nState == 0 ? kIconLoggedOut : kIconConnected);
        if (nState == 2 && pProfile != NULL)
            pProfile->Save();
        if (nState == 2 && m_pHistScheduleDlg != NULL)
            m_pHistScheduleDlg->Start();
        if (nState == 0 && m_pHistScheduleDlg != NULL)
        {
            m_pHistScheduleDlg->Stop();
            // Sent, not posted, so an open schedule dialog has handled its Cancel before the
            // tooltip and the other dialogs are updated.
            if (m_pHistScheduleDlg->GetSafeHwnd() != NULL)
                m_pHistScheduleDlg->SendMessage(WM_COMMAND, IDCANCEL);
        }
    }
    CString strText = nState < m_arrStateTexts.GetSize() ? m_arrStateTexts[nState] : CString();
    m_trayIcon.SetTooltipText(strText);
    if (m_pActiveReportDlg != NULL)
        m_pActiveReportDlg->SetConnState(nState);
    if (m_pCommStatusDlg != NULL)
        m_pCommStatusDlg->SetConnectionState(nState, strText);
    // The login dialogs hear of the state once they exist.
}

UINT CFrameMgr::TrackTrayMenu(UINT nFlags, int x, int y)
{
    if (m_pCommandBars == NULL)
        return 0;
    // Index 0 is the first popup of the hidden menu bar, the same one MergeTradingMenu edits.
    return m_pCommandBars->TrackMenuBarPopup(0, nFlags, x, y);
}

// Only a button release, left or right, can open the menu. It is then held back while a login
// dialog shows, while m_nBusy is not 0, or while a frame window is disabled.
LRESULT CFrameMgr::OnTrayNotify(WPARAM, LPARAM lParam)
{
    UINT nMouse = (UINT)lParam;
    if (nMouse == WM_LBUTTONDBLCLK)
        return 1;
    if (nMouse != WM_LBUTTONUP && nMouse != WM_RBUTTONUP)
        return 0;
    if (IsLoginDialogShowing(TRUE))
        return 1;
    if (m_nBusy != 0)
        return 1;   // a tray dialog is running
    for (int i = 0; i < GetFrameCount(); i++)
    {
        CMainFrame* pFrame = GetFrame(i);
        if (pFrame->GetSafeHwnd() != NULL && !pFrame->IsWindowEnabled())
            return 1;   // a modal dialog of a frame is up
    }
    // At the icon where the tray shows it, else at the cursor.
    CPoint pt;
    CRect rcIcon;
    if (m_trayIcon.GetIconRect(rcIcon))
        pt = rcIcon.CenterPoint();
    else
        ::GetCursorPos(&pt);
    // Windows closes a tray menu on a click elsewhere only if its owner is the foreground window,
    // so this must come before the menu is tracked.
    SetForegroundWindow();
    TrackTrayMenu(TPM_RIGHTBUTTON, pt.x, pt.y);
    // The companion of SetForegroundWindow: an empty message makes the window's queue turn over
    // once, without which the next tray menu may vanish as soon as it opens.
    PostMessage(WM_NULL);
    return 1;
}

void CFrameMgr::OnUpdateTrayCommand(CCmdUI* pCmdUI)
{
    const UINT nID = pCmdUI->m_nID;
    const BOOL bConnected = ::IsConnected();
    // An id that none of the branches below names stays disabled.
    BOOL bEnable = FALSE;
    if (nID == 1940)
        bEnable = !bConnected;
    else if (nID == 1941 || nID == 1922 || nID == 1921 || (nID >= 1923 && nID <= 1929) || nID == 1935 ||
             nID == 1936)
        bEnable = bConnected;
    else if (nID == 1942 || (nID >= 1800 && nID <= 1809) || nID == 1920 || nID == 1912 ||
             (nID >= 1931 && nID <= 1934) || nID == 1938 || nID == 1939 || nID == 1910)
        bEnable = TRUE;
    else if (nID == 1930)
    {
        CUserProfile* pProfile = GetUserProfile();
        // Without a profile the login kind is unknown and does not block the command; being
        // connected is still required.
        bEnable = bConnected && (pProfile == NULL || pProfile->GetLoginKind() != 2);
    }
    else if (nID == 1937 || nID == 1911)
        bEnable = ::IsTradeServerMode();
    else if (nID >= 1900 && nID <= 1909)
        bEnable = IsAppEntryPresent(m_appList.FindByCommand(nID));
    else if (nID >= 1950 && nID <= 1974)
        bEnable = !::IsTradeServiceConnected((int)nID - 1950);
    else if (nID >= 1975 && nID <= 1999)
        bEnable = ::IsTradeServiceConnected((int)nID - 1975);
    // The last two ranges are pairs over the same services: 1952 and 1977 both mean service 2, the
    // first enabled while it is disconnected and the second while it is connected.
    pCmdUI->Enable(bEnable);
    if (nID == 1910)
    {
        CUserProfile* pProfile = GetUserProfile();
        pCmdUI->SetCheck(pProfile != NULL && pProfile->GetShowPopup() ? 1 : 0);
    }
}

// Expands the help placeholder as a popup is about to open. A popup without the placeholder,
// including one already expanded, is left alone, so items are not added twice. With an empty
// application list the help item simply disappears.
LRESULT CFrameMgr::OnInitCommandsPopup(WPARAM, LPARAM lParam)
{
    CXTPPopupBar* pPopup = reinterpret_cast<CXTPPopupBar*>(lParam);
    if (pPopup == NULL)
        return 0;
    CXTPControls* pControls = pPopup->GetControls();
    CXTPControl* pHelp = pControls->FindControl(kHelpItem);
    if (pHelp == NULL)
        return 0;
    int nAt = pControls->IndexOf(pHelp);
    CString strHelp = pHelp->GetCaption();
    for (int i = 0; i < m_appList.GetCount(); i++)
    {
        CAppEntry* pEntry = m_appList.GetAt(i);
        CString strCaption;
        strCaption.Format("%s %s", (LPCTSTR)strHelp, (LPCTSTR)pEntry->strName);
        // The help command is the launch command less 100, so application 1903 gets 1803, and
        // OnAppHelp adds the 100 back. Inserting at nAt++ keeps the items in list order, ahead of
        // the placeholder.
        CXTPControl* pItem = pControls->Add(xtpControlButton, (int)pEntry->nCommand - 100, strCaption, nAt++);
        pItem->SetIconId(kHelpItem);
    }
    // The index is looked up again because every insertion has pushed the placeholder one place
    // on.
    pControls->Remove(pControls->IndexOf(pHelp));
    return 0;
}

// Supplies custom controls for two ids. TRUE means pControl has been filled in; FALSE leaves the
// creation to the command bars library.
LRESULT CFrameMgr::OnCreateControl(WPARAM, LPARAM lParam)
{
    XTP_COMMANDBARS_CREATECONTROL* pCreate = reinterpret_cast<XTP_COMMANDBARS_CREATECONTROL*>(lParam);
    if (pCreate == NULL)
        return FALSE;
    if (pCreate->nID == 1900)
    {
        HMENU hMenu = ::CreatePopupMenu();
        for (int i = 0; i < m_appList.GetCount(); i++)
        {
            CAppEntry* pEntry = m_appList.GetAt(i);
            // Applications without an executable are left out here, while OnInitCommandsPopup
            // lists help for all of them, so the two menus can differ in length.
            if (IsAppEntryPresent(pEntry))
                ::AppendMenuA(hMenu, MF_STRING, pEntry->nCommand, pEntry->strName);
        }
        CXTPControl* pControl = new CXTPControlButton;
        pControl->SetType(xtpControlPopup);
        pControl->SetCaption(pCreate->strCaption);
        pControl->SetPopupMenu(hMenu, TRUE);
        pCreate->pControl = pControl;
        return TRUE;
    }
    if (pCreate->nID == (int)kGallery)
    {
        CXTPControlGallery* pGallery = new CXTPControlGallery;
        // The width is a scroll bar thumb plus 111 pixels, which leaves room for three 36-pixel
        // cells (108). The first item fills such a row alone; the nine numbered ones make three
        // rows of three.
        pGallery->SetControlSize(CSize(::GetSystemMetrics(SM_CXHTHUMB) + 111, 125));
        pGallery->SetItemSize(CSize(36, 24));
        pGallery->AddItem(LoadAppString(7003), 1, CSize(108, 24));
        pGallery->AddLabel(pCreate->strCaption);
        for (int n = 2; n <= 10; n++)
        {
            CString str;
            str.Format("%d", n);
            pGallery->AddItem(str, n);
        }
        pGallery->SetCaption(pCreate->strCaption);
        pCreate->pControl = pGallery;
        return TRUE;
    }
    return FALSE;
}

void CFrameMgr::OnAppHelp(UINT nID)
{
    CAppEntry* pEntry = m_appList.FindByCommand(nID + 100);
    // The general help file opens both for an unknown command and when the application's own help
    // fails to open.
    if (pEntry == NULL || !pEntry->ShowHelp(NULL))
        ::OVSWinExec(GetInternalName(), "TL2005.chm", "");
}

void CFrameMgr::OpenAppHelp(LPCTSTR pszText)
{
    // "<a>,<b>,<application>": the help of the application named by the third field.
    CStringArray fields;
    const CString strText = pszText != NULL ? pszText : "";
    int nStart = 0;
    for (int nComma; (nComma = strText.Find(',', nStart)) >= 0; nStart = nComma + 1)
        fields.Add(strText.Mid(nStart, nComma - nStart));
    // The text after the last comma is added here, so there is at least one field: "a,b,c" gives
    // three and an empty text gives one empty field.
    fields.Add(strText.Mid(nStart));
    // With three or more fields the general help is not used, even if no application matches; with
    // fewer it opens.
    if (fields.GetSize() > 2)
    {
        for (int i = 0; i < m_appList.GetCount(); i++)
        {
            CAppEntry* pEntry = m_appList.GetAt(i);
            // The name must match exactly, the key in any letter case; the first match wins.
            if (pEntry != NULL && (pEntry->strName == fields[2] || pEntry->strKey.CompareNoCase(fields[2]) == 0))
            {
                pEntry->ShowHelp(NULL);
                break;
            }
        }
        return;
    }
    ::OVSWinExec(GetInternalName(), "TL2005.chm", "");
}

void CFrameMgr::OnAppLaunch(UINT nID)
{
    CAppEntry* pEntry = m_appList.FindByCommand(nID);
    // An entry without executable says so itself.
    if (pEntry == NULL || pEntry->strExecutable.IsEmpty() || pEntry->Execute("") != 0)
        return;
    // Reached only when Execute has returned 0 for an entry that names an executable.
    CString strText;
    strText.Format(LoadAppString(37170), (LPCTSTR)pEntry->strName);
    ShowTopMostMessage(strText, this, MB_OK | MB_ICONWARNING);
}

void CFrameMgr::OnTogglePopupOption()
{
    CUserProfile* pProfile = GetUserProfile();
    if (pProfile == NULL)
        return;
    int nShow = pProfile->GetShowPopup() ? 0 : 1;
    // The profile takes the new value first, so ShowNotice and the menu's check mark follow it at
    // once; the registry copy is then written with KEY_WRITE access (0x20006).
    pProfile->SetShowPopup(nShow);
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, 0x20006);
    reg.WriteProfileDword("Settings", "ShowPopup", (DWORD)nShow);
}

// This and the next three commands show dialogs that CreateTrayMenu makes; before that the
// pointers are NULL and the commands do nothing.
void CFrameMgr::OnCommStatus()
{
    if (m_pCommStatusDlg != NULL)
        ShowServiceDialog(m_pCommStatusDlg, CCommStatusDlg::IDD);
}

void CFrameMgr::OnUserDetails()
{
    if (m_pUserDlg != NULL)
        ShowServiceDialog(m_pUserDlg, CUserDetailDlg::IDD);
}

void CFrameMgr::OnLogViewer()
{
    if (m_pLogViewerDlg != NULL)
        ShowServiceDialog(m_pLogViewerDlg, CLogViewerDlg::IDD);
}

void CFrameMgr::OnHistSchedule()
{
    if (m_pHistScheduleDlg != NULL)
        ShowServiceDialog(m_pHistScheduleDlg, CHistScheduleDlg::IDD);
}

void CFrameMgr::ReloadHistSchedule(LPCTSTR pszItem)
{
    if (m_pHistScheduleDlg != NULL)
        m_pHistScheduleDlg->Reload(pszItem);
}

// The tray's login and logout: the interactive mode (a login asks through the dialog, a logout
// asks "確定登出?").
void CFrameMgr::OnToggleConnection()
{
    ::ToggleConnection(0);
}

void CFrameMgr::OnExitCommand()
{
    ExitApp();
}

void CFrameMgr::OnTradeServiceItem(UINT)
{
    // The per-service trade login items are the trading manager's; the tray menu does nothing.
}

void CFrameMgr::OnNetSettings()
{
    CUserProfile* pProfile = GetUserProfile();
    if (pProfile == NULL)
        return;
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    CNetSettingsDlg dlg(this);
    CProxySettings settings;
    pProfile->GetProxySettings(settings);
    // The login service's first server as the proxy address, unless the user set one of his own.
    CString strHost;
    CMgrOvs* pOvs = GetMgrOvs();
    // The address and port 443 are only proposed in the dialog; they reach the profile if the user
    // confirms with OK.
    if (pOvs != NULL && settings.strProxyIP.IsEmpty() && pOvs->GetFirstServerHost(strHost) && !strHost.IsEmpty())
    {
        settings.strProxyIP = strHost;
        settings.nProxyPort = 443;
    }
    dlg.SetSettings(settings);
    if (TrackModal(&dlg) != IDOK)
        return;
    dlg.GetSettings(settings);
    pProfile->SetProxySettings(settings);
    pProfile->Save();
    ShowMessage(this, LoadAppString(47430), MB_OK | MB_ICONINFORMATION);
}

// Only the fully closed state counts, so a notice that is still opening or closing holds off the
// next one.
BOOL CFrameMgr::IsPopupIdle() const
{
    return m_popup.GetPopupState() == xtpPopupStateClosed;
}

// There is a single notice pop-up and no queue: a notice arriving while another is up is logged
// and dropped. The same happens when pop-ups are switched off or the profile or font is missing.
BOOL CFrameMgr::ShowNotice(int nKind, LPCTSTR pszMessage, LPCTSTR pszLinkText, int nLinkCmd,
                           LPCTSTR pszLinkAddress)
{
    CUserProfile* pProfile = GetUserProfile();
    if (nKind < 0 || nKind > 3 || !IsPopupIdle() || pProfile == NULL || !pProfile->GetShowPopup() ||
        m_fontPopup.GetSafeHandle() == NULL)
    {
        OvLog()(5).Write("Notice %d not shown: %s\n", nKind, pszMessage != NULL ? pszMessage : "");
        return FALSE;
    }
    OvLog()(5).Write("Notice %d: %s\n", nKind, pszMessage != NULL ? pszMessage : "");
    // Kept in members because the click comes later, when the arguments are gone; NoticeClicked
    // reads them back.
    m_nPopupKind = nKind;
    m_strPopupMessage = pszMessage != NULL ? pszMessage : "";
    m_strPopupLinkText = pszLinkText != NULL ? pszLinkText : "";
    m_strPopupLinkAddress = pszLinkAddress != NULL ? pszLinkAddress : "";
    m_nPopupLinkCmd = nLinkCmd;

    m_popup.RemoveAllItems();
    CXTPPopupItem* pTitle =
        AddTextItem(m_popup, CRect(50, 27, 200, 45), LoadAppString(57344), kLinkColor, &m_fontPopup, 6543, TRUE);
    pTitle->SetBold(TRUE);
    // The caption ids run from 37027 for kind 0 to 37030 for kind 3, which is why the kind is
    // checked above.
    AddTextItem(m_popup, CRect(50, 45, 200, 63), LoadAppString(37027 + nKind), kKindColor, &m_fontPopup);
    CXTPPopupItem* pMessage = AddTextItem(m_popup, CRect(50, 65, 296, 124), m_strPopupMessage, 0, &m_fontPopup);
    pMessage->SetTextAlignment(DT_LEFT | DT_TOP | DT_WORDBREAK);
    AddIconItem(m_popup, CRect(12, 20, 44, 52), IDR_MAINFRAME, 32);
    AddIconItem(m_popup, CRect(280, 10, 296, 26), 6545, 16, 6542);
    if (nKind >= 1)
    {
        CString strLink = m_strPopupLinkText;
        // For kind 2 the link text carries the "Date,Seq" data and not a caption, so a fixed
        // caption is shown; the data stays in m_strPopupLinkText for NoticeNumberOf.
        if (nKind == 2 || strLink.IsEmpty())
            strLink = LoadAppString(37065);
        AddTextItem(m_popup, CRect(112, 134, 296, 148), strLink, kLinkColor, &m_fontPopup, nLinkCmd, TRUE);
        // For kind 1 the icon follows the command: 6623 - 77 gives 6546, the icon the other kinds
        // use, and 6624 gives 6547.
        AddIconItem(m_popup, CRect(88, 134, 104, 150), nKind == 1 ? (UINT)(nLinkCmd - 77) : 6546u, 16);
    }
    m_popup.SetPopupSize(CSize(300, nKind == 0 ? 120 : 160));
    m_popup.SetTransparency((BYTE)m_nPopupTransparency);
    // Kinds 0, 1 and 2 get animations 1, 2 and 3; kind 3 wraps round to 1.
    m_popup.SetPopupAnimation(nKind % 3 + 1);
    m_popup.SetShowDelay(m_nPopupShowDelay);
    m_popup.SetAnimateDelay(m_nPopupAnimateDelay);
    m_popup.SetTheme(m_nPopupTheme);
    return m_popup.Show(this);
}

void CFrameMgr::ShowLoginPrompt(LPCTSTR pszText)
{
    // A click on link 6540 makes NoticeClicked post the login command 1940.
    ShowNotice(3, pszText, LoadAppString(37066), 6540);
}

LRESULT CFrameMgr::OnOfflineLogout(WPARAM, LPARAM)
{
    OvLog()(5).Write("Do Offline logout\n");
    // The login service's own error text, else the maintenance text.
    CString strText;
    // The text is fetched before the disconnect below, so the prompt gives the error as it stood
    // when the logout arrived.
    if (CMgrOvs* pOvs = GetMgrOvs())
        pOvs->GetLastError(strText);
    if (strText.IsEmpty())
        strText = LoadAppString(37220);
    if (::IsConnected())
        ::Disconnect(1);
    ShowLoginPrompt(strText);
    return 0;
}

// A click on any reported item closes the notice, whatever its id. For kind 2 the notice number is
// recorded first, even if the click was not on the link.
void CFrameMgr::NoticeClicked(CXTPPopupItem* pItem)
{
    int nNotice = 0;
    CUserProfile* pProfile = GetUserProfile();
    if (m_nPopupKind == 2)
    {
        nNotice = NoticeNumberOf(m_strPopupLinkText);
        if (nNotice != 0 && nNotice != -1 && pProfile != NULL)
            pProfile->SetLastNotice(nNotice);
    }
    // Read before Close, so the item is not touched once its pop-up is closing.
    int nID = pItem->GetID();
    m_popup.Close();
    switch (nID)
    {
    case 6540:
        // Posted, so the pop-up's click message returns before the login starts.
        PostMessage(WM_COMMAND, 1940, 0);
        break;
    case 6541:
        // Only kind 2 sets a number, so this link does nothing for the others. A number of -1 is
        // not stored, but the message is still confirmed and the page opened.
        if (nNotice == 0)
            break;
        if (nNotice != -1 && pProfile != NULL)
            pProfile->SetConfirmedNotice(nNotice);
        if (GetMgrOvs() != NULL)
            GetMgrOvs()->ConfirmMessage();
        OpenServicePage(m_strPopupLinkAddress);
        break;
    case 6543:
        // The maker's page; none while the setting is empty.
        if (!CMgrOvs::GetMakerAddress().IsEmpty())
            OpenBrowser(CMgrOvs::GetMakerAddress(), NULL, LoadAppString(37093));
        break;
    case 6623:
    case 6624:
        if (m_pUserDlg != NULL)
            m_pUserDlg->SelectTab(CUserDetailDlg::TAB_UPDATES);
        PostMessage(WM_COMMAND, 1921, 0);
        break;
    case 6625:
    case 6626:
        // the downloaded installer (6625), or the one already taken whose exit did not happen
        for (int i = 0; i < m_appList.GetCount(); i++)
        {
            CAppEntry* pEntry = m_appList.GetAt(i);
            // Command 6625 looks for update stage 2 and 6626 for stage 3. Only the first matching
            // application is handled; a failed start is marked on its entry.
            if (!pEntry->bNewVersion || GetUpdateStage(*pEntry) != nID - 6623)
                continue;
            if (!RunInstaller(pEntry->strInstaller, TRUE))
                pEntry->bUpdateFailed = TRUE;
            break;
        }
        break;
    default:
        break;
    }
}

// The report pop-ups are tried first; what they do not claim matters only if it is a click on the
// notice pop-up.
LRESULT CFrameMgr::OnPopupNotify(WPARAM wParam, LPARAM lParam)
{
    if (HandleReportPopupNotify(wParam, lParam))
        return 0;
    if (wParam == XTP_PCN_ITEMCLICK)
    {
        CXTPPopupItem* pItem = reinterpret_cast<CXTPPopupItem*>(lParam);
        if (pItem != NULL && pItem->GetPopupControl() == &m_popup)
            NoticeClicked(pItem);
    }
    return 0;
}

CXTPPopupControl* CFrameMgr::GetReportAlert(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_arrReportPopups.GetSize() ? m_arrReportPopups[nIndex] : NULL;
}

// Builds one pop-up per order report, provided bit 2 of the report options is set and the order's
// flags call for an alert. Unlike notices, several can be open at once.
void CFrameMgr::QueueReportAlert(const COrder& order)
{
    CUserProfile* pProfile = GetUserProfile();
    if (pProfile == NULL || !(pProfile->GetActReportOptions() & 2) || !IsReportAlertShown(order.dwReportFlags) ||
        m_fontPopup.GetSafeHandle() == NULL)
        return;
    CXTPPopupControl* pPopup = new CXTPPopupControl;
    // The pop-up carries its own copy of the order, since it outlives this call. The copy must be
    // deleted along with the pop-up, as OnFreePopups and the failure path below do.
    pPopup->SetData(new COrder(order));
    pPopup->SetDefaultFont(&m_fontPopup);
    // Buys get a pale red body, RGB(254, 244, 244), with red text, and sells a pale green one,
    // RGB(232, 247, 226), with green text; any other side gets the neutral face and black.
    COLORREF clrBody = order.cSide == 'B' ? 16053502 : order.cSide == 'S' ? 14874600 : kReportFace;
    COLORREF clrText = order.cSide == 'B' ? 3289855 : order.cSide == 'S' ? 1996830 : 0;
    pPopup->AddItem(new CXTPPopupItem(CRect(0, 0, REPORT_ALERT_CX, REPORT_ALERT_CY), NULL, kReportFace, kReportBorder));
    pPopup->AddItem(new CXTPPopupItem(CRect(5, 25, 277, 163), NULL, clrBody, kReportBorder));
    CXTPPopupItem* pTitle = AddTextItem(*pPopup, CRect(5, 0, 282, 25),
                                        LoadAppString(GetReportAlertTitleId(order.dwReportFlags)), 0, &m_fontPopup);
    pTitle->SetBold(TRUE);
    pTitle->SetTextAlignment(DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    AddTextItem(*pPopup, CRect(222, 27, 282, 45), LoadAppString(37238), 0, &m_fontPopup, 6701, TRUE);
    char szTime[16] = "";
    time_t t = order.tOrder;
    struct tm* pTm = localtime(&t);
    // localtime returns NULL for a time it cannot convert; the label then stands without a time.
    if (pTm != NULL)
        strftime(szTime, sizeof(szTime), "%H:%M:%S", pTm);
    AddTextItem(*pPopup, CRect(50, 45, 282, 63), LoadAppString(37258) + szTime, 0, &m_fontPopup);
    CXTPPopupItem* pText = AddTextItem(*pPopup, CRect(8, 70, 274, 163), BuildReportAlertText(order), clrText,
                                       &m_fontPopup);
    pText->SetTextAlignment(DT_LEFT | DT_TOP | DT_WORDBREAK);
    pText->CalculateHeight();
    AddIconItem(*pPopup, CRect(12, 30, 44, 62), 4, 32);
    AddIconItem(*pPopup, CRect(261, 4, 277, 20), 6545, 16, 6702);
    pPopup->SetPopupSize(CSize(REPORT_ALERT_CX, REPORT_ALERT_CY));
    pPopup->SetTransparency((BYTE)kReportTransparency);
    pPopup->SetPopupAnimation(m_nReportPopupSettings[1]);
    pPopup->SetAnimateDelay((UINT)m_nReportPopupSettings[2]);
    pPopup->SetShowDelay((UINT)m_nReportPopupSettings[3]);
    pPopup->SetTheme(m_nPopupTheme);

    // The default position is used only when both coordinates are -1; setting either one is enough
    // to use the stored pair.
    CPoint ptStart = m_nReportPopupX != -1 || m_nReportPopupY != -1 ? CPoint(m_nReportPopupX, m_nReportPopupY)
                                                                     : pPopup->GetPopupPos();
    // The new pop-up is not in the array yet, so it is not counted among the places already taken.
    std::vector<CRect> open;
    for (INT_PTR i = 0; i < m_arrReportPopups.GetSize(); i++)
        open.push_back(m_arrReportPopups[i]->GetPopupRect());
    CRect rcScreen(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    CRect rc = PlaceReportAlert(ptStart, CSize(REPORT_ALERT_CX, REPORT_ALERT_CY), open, rcScreen);
    // The position is given as the lower right corner, not the upper left.
    pPopup->SetPopupPos(rc.BottomRight());
    // Listed before Show, so that HandleReportPopupNotify can recognise state changes arriving
    // while it opens.
    m_arrReportPopups.Add(pPopup);
    if (!pPopup->Show(this))
    {
        m_arrReportPopups.RemoveAt(m_arrReportPopups.GetSize() - 1);
        delete static_cast<COrder*>(pPopup->GetData());
        delete pPopup;
    }
}

// Returns TRUE if the message belongs to a report pop-up. lParam is the clicked item for a click
// but the pop-up itself for a state change, so each is resolved differently before the search.
BOOL CFrameMgr::HandleReportPopupNotify(WPARAM wParam, LPARAM lParam)
{
    CXTPPopupControl* pPopup = NULL;
    if (wParam == XTP_PCN_ITEMCLICK && lParam != 0)
        pPopup = reinterpret_cast<CXTPPopupItem*>(lParam)->GetPopupControl();
    else if (wParam == XTP_PCN_STATECHANGED)
        pPopup = reinterpret_cast<CXTPPopupControl*>(lParam);
    INT_PTR nIndex = -1;
    for (INT_PTR i = 0; i < m_arrReportPopups.GetSize() && nIndex < 0; i++)
        if (m_arrReportPopups[i] == pPopup)
            nIndex = i;
    if (nIndex < 0)
        return FALSE;
    if (wParam == XTP_PCN_ITEMCLICK)
    {
        int nID = reinterpret_cast<CXTPPopupItem*>(lParam)->GetID();
        pPopup->Close();   // its closed state arrives here and removes it
        if (nID == 6701)
        {
            CMainFrame* pFrame = GetFrame(0);
            if (pFrame != NULL && pFrame->IsIconic())
                pFrame->ShowWindow(SW_RESTORE);
            // The order's report opens in the frame once the report views exist.
        }
        return TRUE;
    }
    // Other state changes are claimed as well but need no action.
    if (pPopup->GetPopupState() == xtpPopupStateClosed)
    {
        // deleted after the pop-up's own message has returned
        m_arrReportPopups.RemoveAt(nIndex);
        m_arrClosedPopups.Add(pPopup);
        PostMessage(WM_OVK_FREEPOPUPS);
    }
    return TRUE;
}

LRESULT CFrameMgr::OnFreePopups(WPARAM, LPARAM)
{
    for (INT_PTR i = 0; i < m_arrClosedPopups.GetSize(); i++)
    {
        // The control knows the order only as a plain data pointer, so it is deleted here while
        // the control can still be asked for it.
        delete static_cast<COrder*>(m_arrClosedPopups[i]->GetData());
        delete m_arrClosedPopups[i];
    }
    // Several closings may each have posted a message; the first frees them all, and the later
    // ones find an empty list.
    m_arrClosedPopups.RemoveAll();
    return 0;
}

void CFrameMgr::CloseReportAlerts()
{
    while (m_arrReportPopups.GetSize() > 0)
    {
        CXTPPopupControl* pPopup = m_arrReportPopups[0];
        // Taken out of the list before Close, so the closed notification finds no match. Otherwise
        // the pop-up would enter m_arrClosedPopups twice and be deleted twice.
        m_arrReportPopups.RemoveAt(0);
        pPopup->Close();
        m_arrClosedPopups.Add(pPopup);
    }
    // Frees at once without waiting for the posted message, including pop-ups closed earlier, so
    // this must not be called from within a pop-up's own notification.
    OnFreePopups(0, 0);
}
