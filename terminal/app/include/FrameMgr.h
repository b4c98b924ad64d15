// The hidden manager window: the application's main window. It owns the main frames, the
// modeless service dialogs and the one-second clock, runs the second start step of the service
// managers and orders the shutdown. Other processes find it by its class name.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>

#include <memory>
#include <XTPCommandBars.h>
#include <XTPFrameWnd.h>
#include <XTPPopupControl.h>
#include "FrameTrayIcon.h"

#include "AppCatalog.h"
#include "CertDialogHost.h"
#include "FrameOwner.h"
#include "NoticeHost.h"
#include "ServiceHost.h"
#include "ServerClock.h"

class CMainFrame;
class CColorSet;
class CXmlPropNode;
class CActiveReportDlg;
class CClockText;
class CToolTipCtrl;
class CDialog;
class CCommStatusDlg;
class CUserDetailDlg;
class CLogViewerDlg;
class CHistScheduleDlg;
class COrder;

// Messages of the manager window.
#define WM_OVK_OPENFRAMES 0x784      // a second instance asks for the missing main frames
#define ID_FRAMEMGR_QUOTEDATA 1001   // child id of the quote-data manager's window
#define ID_FRAMEMGR_CLOCKTIMER 1
#define WM_OVK_OFFLINELOGOUT 0x5AF   // the login service ended the session (maintenance)
#define WM_OVK_FREEPOPUPS (WM_APP + 0x105)   // closed report pop-ups are deleted

class CFrameMgr : public CXTPFrameWnd, public IServiceHost, public IFrameOwner, public INoticeHost
{
    DECLARE_DYNAMIC(CFrameMgr)
public:
    CFrameMgr();
    ~CFrameMgr() override;

    // Creates the window and the services that need it; FALSE when a step fails.
    BOOL Init(int nAddAP);
    // The steps of Init that tests run on their own: the hidden window, the active report dialog.
    // A window that could not be made leaves the object to its creator.
    BOOL CreateMgrWindow();
    BOOL CreateActiveReportDlg();
    void SetAddAP(int nAddAP) { m_nAddAP = nAddAP; }
    // Monitors + AddAP, at least 1.
    int GetAllowedFrameCount() const;
    // Opens the missing main frames; FALSE with error 35002 when all allowed frames are open.
    BOOL CreateMainFrames();
    void SetNewFrameCap(int nCap) { m_nNewFrameCap = nCap; }

    CMainFrame* GetFrame(int nIndex) const;
    int GetFrameCount() const { return (int)m_arrFrames.GetSize(); }
    // The application's idle pass: every frame's title and command states, and its status-bar
    // toggle captions.
    void IdlePass();
    // A closing main frame leaves the list; when the list becomes empty AskClose runs.
    BOOL RemoveFrame(CMainFrame* pFrame) override;
    void AskClose();
    // Sends the message to the first main frame that is not minimised (init state ready only).
    BOOL ForwardToFrame(UINT nMsg, WPARAM wParam, LPARAM lParam);

    // The login dialogs register their window while they show; the handle is tested with
    // IsWindow, so a dialog that is gone never counts.
    void SetLoginDialog(HWND hDlg) override { m_hLoginDlg = hDlg; }
    HWND GetLoginDialog() const override { return m_hLoginDlg; }
    BOOL IsLoginDialogShowing(BOOL bBringToFront) override;
    // Runs the dialog modally as the current one; a null dialog only clears the busy marker.
    INT_PTR TrackModal(CDialog* pDlg);
    int GetBusyMarker() const override { return m_nBusy; }
    static void BringToFront(CWnd* pWnd);
    BOOL ShowServiceDialog(CDialog* pDlg, UINT nIDTemplate);

    // The login prompt notice: a logout reason shown to the user (kind 3, its link logs in).
    void ShowLoginPrompt(LPCTSTR pszText) override;

    // Tray: the command bars with menu 2000 ("OVC Menu"), the notice pop-up and the tray
    // dialogs (Init); the icon with its state texts (the second start step); the icon is
    // removed again by RemoveTrayIcon.
    BOOL CreateTrayMenu();
    BOOL CreateTrayIcon();
    void RemoveTrayIcon();
    // Removes the place holder 1943 of the trading manager's menu.
    void MergeTradingMenu();
    CFrameTrayIcon* GetTrayIcon() { return &m_trayIcon; }
    CXTPCommandBars* GetTrayCommandBars() const { return m_pCommandBars; }
    // The connection state 0-3 on the icon, its tooltip and the dialogs that show it.
    void SetTrayState(int nState) override;
    int GetTrayState() const { return m_nTrayState; }
    // Tracks the tray menu at (x, y); returns the command chosen (with TPM_RETURNCMD it is not
    // carried out).
    UINT TrackTrayMenu(UINT nFlags, int x, int y);
    CCommStatusDlg* GetCommStatusDlg() const { return m_pCommStatusDlg; }
    // The modeless dialogs of the tray menu: user details (1921), log viewer (1923), history
    // schedule (1936); made with the tray menu.
    CUserDetailDlg* GetUserDetailDlg() const { return m_pUserDlg; }
    CLogViewerDlg* GetLogViewerDlg() const { return m_pLogViewerDlg; }
    CHistScheduleDlg* GetHistScheduleDlg() const { return m_pHistScheduleDlg; }

    // Notices: kind 0 configuration file, 1 version, 2 system notice, 3 logout. Shown only
    // while the pop-up option is set and no notice shows; FALSE when dropped.
    BOOL ShowNotice(int nKind, LPCTSTR pszMessage, LPCTSTR pszLinkText = NULL, int nLinkCmd = 3069,
                    LPCTSTR pszLinkAddress = NULL) override;
    BOOL IsPopupIdle() const override;
    void CloseNotice() override;
    void SetNoticeShowDelay(UINT nMs) override { m_nPopupShowDelay = nMs; }
    // The update notice: marks the applications the version list offers a newer version of and
    // shows the kind-1 notice for the furthest stage (0 download, 1 resume, 2 install downloaded).
    void CheckUpdates() override;
    // The system announcement (dialog 408) for the address, modal under the single-dialog guard.
    void ShowAnnouncement(LPCTSTR pszAddress) override;
    // Takes the installer only when its signature is trusted: it becomes the pending installer and
    // the exit command is posted (TRUE); otherwise string 37044 and FALSE. With bConfirm the user
    // is asked first; any answer but Yes is TRUE with nothing done.
    BOOL RunInstaller(LPCTSTR pszPath, BOOL bConfirm);
    // Offers the first complete installer of the download folder; one the system does not trust
    // is not started and its record is cleared.
    BOOL InstallCompletedDownload();
    // Update stage of an application entry: 0 nothing downloaded, 1 a partial download, 2 the
    // installer downloaded, 3 that installer taken (it runs when the program exits).
    static int GetUpdateStage(const CAppEntry& entry);
    // A web page of the login service in a new browser window: "@TSID" replaced by the active
    // trade service, the login headers only for the login service's own hosts.
    static BOOL OpenServicePage(LPCTSTR pszAddress);
    // Opens an address in a new browser window (tests replace it): address, headers, title.
    typedef BOOL (*OpenBrowserFn)(LPCTSTR pszAddress, LPCTSTR pszHeaders, LPCTSTR pszTitle);
    static void SetOpenBrowserFn(OpenBrowserFn fn);
    static BOOL OpenBrowser(LPCTSTR pszAddress, LPCTSTR pszHeaders, LPCTSTR pszTitle);
    CXTPPopupControl* GetNoticePopup() { return &m_popup; }

    // Order-report pop-ups: one per shown order event, stacked from the start corner.
    void QueueReportAlert(const COrder& order) override;
    int GetReportAlertCount() const { return (int)m_arrReportPopups.GetSize(); }
    CXTPPopupControl* GetReportAlert(int nIndex) const;
    void SetReportPopupStart(int x, int y) { m_nReportPopupX = x; m_nReportPopupY = y; }
    void CloseReportAlerts();
    void SetActReportOptions(LPCTSTR pszOptions) override;
    void OpenAppHelp(LPCTSTR pszText) override;
    void ChangePassword(LPCTSTR pszPassword) override;
    void ReloadFrameColorLists();
    void ReloadFrameColorLists2();

    BOOL RefreshApplicationList(BOOL bForce);
    BOOL RefreshApplicationListFrom(HKEY hRoot, LPCTSTR pszKey, BOOL bForce);
    CAppCatalog& GetAppList() override { return m_appList; }
    CString GetOwnConfigFileName() const override;
    void ReloadHistSchedule(LPCTSTR pszItem) override;
    CString GetLoginStateText() const override;
    void AddTradeServicesToReportDialog() override;
    LRESULT GetFrameTradeProperty() override;
    HWND GetActiveReportWnd() override;
    BOOL SetActiveReportSetting(INT32 nSetting) override;
    void OpenMatchReportViews(int nAppMode) override;
    CActiveReportDlg* GetActiveReportDlg() const { return m_pActiveReportDlg; }

    // The service host: this window, its first main frame, and the active report dialog for
    // the exchange changes of the market-data service.
    CWnd* GetHostWnd() override { return this; }
    CWnd* GetFirstMainFrame() override;
    void RefreshSymbolNames() override;
    void UpdateSymbolNames(int nCount, const BYTE* pIDs, short nExch, int nUpdateType) override;

    // The exit command: asks, then closes the frames (the last one asks to close this window).
    void ExitApp();
    BOOL IsClosing() const override { return m_bClosing; }
    void CancelClosing() override { m_bClosing = 0; }
    // A frame's connection came up: the clock step at once.
    void OnConnected(BOOL bFlag) override { Tick(bFlag); }

    // Clock: started by the application's second start step, stopped by its terminate step.
    void StartClock();
    void StopClock();
    BOOL IsClockRunning() const { return m_pClock != NULL; }
    // The feed server's clock the status clock shows.
    const CServerClock& GetServerClock() const { return m_serverClock; }
    // One clock tick; on a minute tick the forced-logout time is checked against now.
    void Tick(BOOL bMinute);
    int GetClockSeconds() const { return m_nSeconds; }
    // TRUE when the forced-logout time is set, the connection is open and pszNow
    // ("%Y%m%d-%H%M%S") is later; the connection is then closed.
    BOOL CheckForcedLogout(LPCTSTR pszNow);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

protected:
    void PostNcDestroy() override;
    afx_msg void OnClose();
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnTimeChange();
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyData);
    afx_msg LRESULT OnOpenFrames(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAnswerZero(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPopupNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInitCommandsPopup(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCreateControl(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnOfflineLogout(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnFreePopups(WPARAM wParam, LPARAM lParam);
    // Command 1937: the active report window is shown (restored when minimised) and brought
    // to the front.
    afx_msg void OnOpenActiveReport();
    // The deal manager's notices (0x537) go on to every main frame; the first frame's answer.
    afx_msg LRESULT OnDealNotice(WPARAM wParam, LPARAM lParam);
    afx_msg void OnAppHelp(UINT nID);
    afx_msg void OnAppLaunch(UINT nID);
    afx_msg void OnTogglePopupOption();
    afx_msg void OnNetSettings();
    afx_msg void OnCommStatus();
    afx_msg void OnUserDetails();
    afx_msg void OnLogViewer();
    afx_msg void OnHistSchedule();
    afx_msg void OnMessageCheck();
    afx_msg void OnToggleConnection();
    afx_msg void OnExitCommand();
    afx_msg void OnTradeServiceItem(UINT nID);
    afx_msg void OnUpdateTrayCommand(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

private:
    // The trading manager's certificate notices and sign checks, owned by this window.
    std::unique_ptr<CCertDialogHost> m_pCertDialogs;
    int SmallestFreeIndex() const;
    BOOL HandleReportPopupNotify(WPARAM wParam, LPARAM lParam);
    void NoticeClicked(CXTPPopupItem* pItem);

    BOOL m_bWindowMade;                 // the object goes with its window once it was made
    int m_nAddAP;
    CArray<CMainFrame*, CMainFrame*> m_arrFrames;
    CStringArray m_arrStateTexts;       // tray tooltips; filled with the tray icon
    int m_nBusy;                        // -1 while a tray dialog runs; 1 while TrackModal runs
    HWND m_hLoginDlg;
    CUserDetailDlg* m_pUserDlg;         // tray dialogs: made with the tray menu
    CCommStatusDlg* m_pCommStatusDlg;
    CLogViewerDlg* m_pLogViewerDlg;
    CHistScheduleDlg* m_pHistScheduleDlg;
    CActiveReportDlg* m_pActiveReportDlg;
    CAppCatalog m_appList;
    int m_bClosing;
    CClockText* m_pClock;
    CServerClock m_serverClock;
    UINT_PTR m_nClockTimer;
    int m_nSeconds;
    int m_nReportPopupX;
    int m_nReportPopupY;
    int m_nNewFrameCap;
    int m_nReportPopupSettings[5];
    CFrameTrayIcon m_trayIcon;
    int m_nTrayState;
    CXTPCommandBars* m_pCommandBars;
    CXTPPopupControl m_popup;           // the notice pop-up
    CFont m_fontPopup;                  // Arial, height 15
    // Notice parameters.
    int m_nPopupAnimation;
    UINT m_nPopupShowDelay;
    UINT m_nPopupAnimateDelay;
    int m_nPopupTransparency;
    int m_nPopupKind;
    CString m_strPopupMessage;
    CString m_strPopupLinkText;
    CString m_strPopupLinkAddress;
    int m_nPopupLinkCmd;
    int m_nPopupTheme;
    CArray<CXTPPopupControl*, CXTPPopupControl*> m_arrReportPopups;
    CArray<CXTPPopupControl*, CXTPPopupControl*> m_arrClosedPopups;

public:
    // Command 1935: the settings update dialog, without a parent, over the foreground manager.
    afx_msg void OnSettingsUpdate();
    // Command 1930: the login service's password change (change-password dialog).
    afx_msg void OnChangePassword();
    // The program's command-bar theme as the kit's shared paint manager (once; made with the
    // manager window).
    static void PASCAL InstallCommandBarTheme();
    // The user details dialog on its updates tab with an action (1 download and install, any
    // other non-zero value check for updates), then command 1921 shows it.
    void ShowUserDetail(int nAction);
    // Gives the user details dialog the catalogue, the installer and the version check.
    void SetUpUserDetailDlg();
};

// The main frame of a window (its top-level frame when that is a CMainFrame); without a window,
// the manager window's first main frame. NULL when none.
CMainFrame* GetMainFrame(CWnd* pWnd = NULL);
CXmlPropNode* GetFrameSettingsNode(CWnd* pWnd = NULL);
// The current thread's main window: the manager window (or the active main window when set).
CFrameMgr* GetFrameMgr();
