#pragma once
// The module's application object: owns the real-time provider (KNRTSP.dll, loaded at Init)
// and the history provider (KNDBSP), the pull-time scheduler, the auth cookie and the
// server-OK flag. One static instance, reached through KNObjApp().
//
// Link (for KNObj.dll): afx, ovkcom, ovkcommon, OVLog, KNDBSP (import library), winmm; the
// include folders of Server/KNRTSP/include and platform/outside/KNDBSP/include. KNRTSP.dll is
// loaded at run time (no import library needed).
#include <afx.h>
#include <afxmt.h>
#include <afxwin.h>

#include "KNDBSP.h"
#include "RTProxy.h"

class CRefMgr;
class COVLog;
struct CPullWindow;

// The module's OVLog logger ("OV", "KNObj", in host folder + "\Log" once Init ran).
COVLog& KNObjLog();

class CKNObjApp : public CWinApp
{
public:
    CKNObjApp();
    ~CKNObjApp() override;

    BOOL InitInstance() override { return TRUE; }

    // Creates and initialises both providers (once); 1 or 0.
    int Init(const CString& appCode);
    void Fini();

    // Pull-list refresh after a subscription change: scheduler update, window, hand-over.
    void OnRefList(const CStringArray& pullList);
    // Hands a pull window to the real-time provider (nothing without one).
    void SetPullWindow(const CPullWindow& window);

    // Factories. Default: KNRTProxyFactory of KNRTSP.dll (LoadLibrary) and KNDBProxyFactory.
    // Tests may replace them before Init; null restores the default.
    void SetFactories(PFN_KNRTProxyFactory rt, PFN_KNDBProxyFactory db);
    // After Fini the module stays initialised (Init does nothing); tests clear the flag here.
    void ResetInitFlag() { InterlockedExchange(&m_bInit, 0); }

    // Forwarding callback handed to the history provider.
    class CForward : public IDBForward
    {
    public:
        void Forward(LPCTSTR id, int exchange, int symbolType, int value1, int value2) override;
    };

    CString m_strHostFolder;
    CRefMgr* m_pRefMgr;
    IDBProxy* m_pDBProxy;
    IRTProxy* m_pRTProxy;
    CForward m_forward;
    CString m_strCookie;
    CString m_strDBServer;
    CCriticalSection m_lock;
    volatile LONG m_bInit;
    volatile LONG m_bServerOK;
    CString m_strAppCode;

private:
    IRTProxy* CreateRTProxy();

    PFN_KNRTProxyFactory m_pfnRT;
    PFN_KNDBProxyFactory m_pfnDB;
    HMODULE m_hRTModule;
};

CKNObjApp& KNObjApp();
