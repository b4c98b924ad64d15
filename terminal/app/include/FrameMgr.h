// The hidden manager window: the application's main window. It owns the main frames, the
// modeless service dialogs and the one-second clock, runs the second start step of the service
// managers and orders the shutdown. Other processes find it by its class name.
#pragma once

#include <afxwin.h>
#include <afxtempl.h>
#include <XTPFrameWnd.h>

#include "AppList.h"
#include "FrameOwner.h"
#include "ServiceHost.h"

class CMainFrame;
class CColorSet;
class CXmlPropNode;
class CActiveReportDlg;
class CClockText;
class CToolTipCtrl;
class CDialog;

// Messages of the manager window.
#define WM_OVK_OPENFRAMES 0x784      // a second instance asks for the missing main frames
#define ID_FRAMEMGR_QUOTEDATA 1001   // child id of the quote-data manager's window
#define ID_FRAMEMGR_CLOCKTIMER 1

class CFrameMgr : public CXTPFrameWnd, public IServiceHost, public IFrameOwner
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
    // A closing main frame leaves the list; when the list becomes empty AskClose runs.
    BOOL RemoveFrame(CMainFrame* pFrame) override;
    void AskClose();
    // Sends the message to the first main frame that is not minimised (init state ready only).
    BOOL ForwardToFrame(UINT nMsg, WPARAM wParam, LPARAM lParam);

    // The login dialogs register their window while they show; the handle is tested with
    // IsWindow, so a dialog that is gone never counts.
    void SetLoginDialog(HWND hDlg) { m_hLoginDlg = hDlg; }
    BOOL IsLoginDialogShowing(BOOL bBringToFront) override;
    // Runs the dialog modally as the current one; a null dialog only clears the busy marker.
    INT_PTR TrackModal(CDialog* pDlg);
    int GetBusyMarker() const override { return m_nBusy; }
    static void BringToFront(CWnd* pWnd);
    BOOL ShowServiceDialog(CDialog* pDlg, UINT nIDTemplate);

    // The login prompt notice: a logout reason shown to the user.
    void ShowLoginPrompt(LPCTSTR pszText) override;
    void SetActReportOptions(LPCTSTR pszOptions) override;
    void ChangePassword(LPCTSTR pszPassword) override;
    void ReloadFrameColorLists();
    void ReloadFrameColorLists2();

    BOOL RefreshApplicationList(BOOL bForce);
    BOOL RefreshApplicationListFrom(HKEY hRoot, LPCTSTR pszKey, BOOL bForce);
    CAppList& GetAppList() override { return m_appList; }
    CString GetOwnConfigFileName() const;
    CString GetLoginStateText() const override;
    void AddTradeServicesToReportDialog();
    LRESULT GetFrameTradeProperty();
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
    DECLARE_MESSAGE_MAP()

private:
    int SmallestFreeIndex() const;

    BOOL m_bWindowMade;                 // the object goes with its window once it was made
    int m_nAddAP;
    CArray<CMainFrame*, CMainFrame*> m_arrFrames;
    CStringArray m_arrStateTexts;       // tray tooltips; filled with the tray icon
    int m_nBusy;                        // -1 while a tray dialog runs; 1 while TrackModal runs
    HWND m_hLoginDlg;
    CDialog* m_pUserDlg;                // tray dialogs: made with the tray menu
    CDialog* m_pCommStatusDlg;
    CDialog* m_pLogViewerDlg;
    CDialog* m_pHistScheduleDlg;
    CActiveReportDlg* m_pActiveReportDlg;
    CAppList m_appList;
    int m_bClosing;
    CClockText* m_pClock;
    UINT_PTR m_nClockTimer;
    int m_nSeconds;
    int m_nReportPopupX;
    int m_nReportPopupY;
    int m_nNewFrameCap;
    int m_nReportPopupSettings[5];
};

// The main frame of a window (its top-level frame when that is a CMainFrame); without a window,
// the manager window's first main frame. NULL when none.
CMainFrame* GetMainFrame(CWnd* pWnd = NULL);
CXmlPropNode* GetFrameSettingsNode(CWnd* pWnd = NULL);
// The current thread's main window: the manager window (or the active main window when set).
CFrameMgr* GetFrameMgr();
CToolTipCtrl* GetThreadToolTipCtrl();
void SetThreadToolTipCtrl(CToolTipCtrl* pToolTip);
