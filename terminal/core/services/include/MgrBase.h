// Base of the service managers: a hidden child window that receives its service's notify
// messages, with the start and stop steps the hub runs.
#pragma once

#include <afxwin.h>

class CMgrBase : public CWnd
{
public:
    CMgrBase();
    ~CMgrBase() override;

    // First start step, on the hub's worker thread; *pContinue 0 asks the program to end quietly.
    virtual BOOL InitPre(int* pContinue);
    // Second start step, on the user-interface thread: creates the hidden child window.
    virtual BOOL InitPos(CWnd* pParent);
    virtual BOOL Term();
    // Finishing step, on the worker thread: sets the finished flag.
    virtual BOOL Fini();
    virtual BOOL Connect(BOOL bConnect, int nMode);
    virtual int GetConnState();
    virtual void SetConnState(int nState);
    using CWnd::OnNotify;
    virtual LRESULT OnNotify(WPARAM wParam, LPARAM lParam);
    virtual BOOL FilterMessage(MSG* pMsg);
    virtual void OnIdle();

    const CString& GetName() const { return m_strName; }
    CWnd* GetParentMgr() const { return m_pParent; }
    BOOL IsFinished() const { return m_bFinished; }
    BOOL IsStartedByCom() const { return m_bStartedByCom; }

    // Last child id handed out (0 before the first manager window).
    static UINT GetLastChildId();

protected:
    // Bound by ON_MGR_NOTIFY; calls the virtual OnNotify so overrides receive the message.
    afx_msg LRESULT OnNotifyMessage(WPARAM wParam, LPARAM lParam);

    CString m_strName;
    CWnd* m_pParent;
    void* m_pData;          // owned; released with operator delete
    int m_bFinished;
    int m_bStartedByCom;

    DECLARE_MESSAGE_MAP()
};

// Message map entry that routes a service's notify message to the manager's OnNotify.
#define ON_MGR_NOTIFY(message) ON_MESSAGE(message, OnNotifyMessage)
