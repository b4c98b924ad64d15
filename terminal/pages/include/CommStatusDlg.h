// CCommStatusDlg: the communication status dialog (template 409, "通訊狀態"), modeless and kept
// for the program's life. It shows the login connection state and since when it is connected,
// the feed counters (every 500 ms while shown), the local address and the servers in use, and
// runs a network check (ping, then trace route) against the chosen server on a worker thread.
#pragma once

#include <afxwin.h>

#include <thread>
#include <vector>

#include "Utility.h"
#include "XTButton.h"
#include "XTResizeDialog.h"

struct OVSKNSInfo;

class CCommStatusDlg : public CXTResizeDialog
{
public:
    enum
    {
        IDD = 409,
        IDC_CONNECTED_SINCE = 6626,
        IDC_STATE = 6627,
        IDC_ARRIVAL = 6628,
        IDC_FRAMES = 6629,
        IDC_BYTES = 6630,
        IDC_ERRORS = 6631,
        IDC_LOCAL_ADDRESS = 6632,
        IDC_OUTPUT = 6633,
        IDC_SERVER_LABEL = 6634,
        IDC_SERVERS = 6635,
        IDC_CHECK = 6636,
        IDC_LOGIN_SERVER = 6637,
        TimerCounters = 430,
        CounterElapse = 500,
        WM_CHECK_DONE = 1446,
        ServerRows = 5,
        LoginServerRow = 4
    };
    explicit CCommStatusDlg(CWnd* pParent = NULL);
    ~CCommStatusDlg() override;

    // The state (0 not logged in, 1 connecting, 2 and 3 connected) and its text; a connected
    // state takes the present time as the connection time. Shown at once when the window exists.
    void SetConnectionState(int nState, LPCTSTR pszText);
    int GetState() const { return m_nState; }
    CString GetStateText() const { return m_strState; }
    CString GetConnectedSince() const { return m_strConnectedSince; }

    // A check's worker is running (or its end not yet taken).
    BOOL IsCheckRunning() const { return m_worker.joinable(); }
    // Ends a running check: its child program is ended and the worker joined; nothing of it
    // is shown and the button reads its caption again.
    void AbortCheck();
    // The address checked for a server row (the login server's host read afresh for row 4),
    // trimmed; empty when the row has none or it is no host name or address.
    CString GetCheckTarget(int nRow);

protected:
    // Where the dialog reads what it shows (the market-data object, the login service, the
    // network adapters).
    virtual void ReadFrameSummary(long& lBytes, long& lFrames, long& lErrors, long& lLastTime);
    virtual BOOL ReadServerInfo(OVSKNSInfo& info);
    virtual BOOL ReadLoginServer(CString& strHost, CString& strPath);
    virtual BOOL ReadLocalAddress(CString& strAddress);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnDestroy();
    afx_msg void OnCheck();
    afx_msg LRESULT OnCheckDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ShowState();
    void FillServers();
    void RefreshCounters();
    void AppendOutput(LPCTSTR pszText);
    void FreeOutputs();
    // Joins the worker and gives the button its caption back.
    void EndCheck();

    CXTButton m_btnExit;
    CXTButton m_btnCheck;
    CString m_strTarget;
    CString m_strSavedCaption;
    std::thread m_worker;
    CCaptureCancel m_cancel;
    UINT m_nCheckSerial;
    char* m_pPing;
    DWORD m_nPingLength;
    char* m_pTrace;
    DWORD m_nTraceLength;
    HICON m_hIcon;
    long m_lLastArrival;
    int m_nState;
    CString m_strState;
    CString m_strConnectedSince;
    std::vector<CString> m_rows;   // each server row's address
};
