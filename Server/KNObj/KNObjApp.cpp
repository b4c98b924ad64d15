// The module's application object: providers, scheduler, cookie and flags.
#include "KNObjApp.h"

#include "ModuleFolder.h"
#include "OVLog.h"
#include "RefMgr.h"

#include <mmsystem.h>

namespace
{
CKNObjApp theApp;

// Plain callback for CRefMgr; context is the application object that Init passes to SetSources.
void HandOverWindow(void* context, const CPullWindow& window)
{
    static_cast<CKNObjApp*>(context)->SetPullWindow(window);
}
} // namespace

CKNObjApp& KNObjApp()
{
    return theApp;
}

COVLog& KNObjLog()
{
    static COVLog log;
    return log;
}

CKNObjApp::CKNObjApp()
    : CWinApp("KNObj"), m_pRefMgr(nullptr), m_pDBProxy(nullptr), m_pRTProxy(nullptr), m_bInit(0),
      m_bServerOK(0), m_pfnRT(nullptr), m_pfnDB(nullptr), m_hRTModule(nullptr)
{
}

CKNObjApp::~CKNObjApp()
{
    // Providers still alive at unload are left alone: their code may already be unloaded.
}

void CKNObjApp::SetFactories(PFN_KNRTProxyFactory rt, PFN_KNDBProxyFactory db)
{
    CSingleLock lock(&m_lock, TRUE);
    m_pfnRT = rt;
    m_pfnDB = db;
}

IRTProxy* CKNObjApp::CreateRTProxy()
{
    if (m_pfnRT) return m_pfnRT();
    // The handle is kept in the member, so the DLL stays loaded while its provider lives and a
    // later Init reuses it.
    if (!m_hRTModule) {
        // KNRTSP.dll sits beside this module; the search path is the fallback.
        CString folder = ModuleFolderOf(&theApp);
        if (!folder.IsEmpty()) m_hRTModule = LoadLibraryA(folder + "\\KNRTSP.dll");
        if (!m_hRTModule) m_hRTModule = LoadLibraryA("KNRTSP.dll");
        if (!m_hRTModule) return nullptr;
    }
    PFN_KNRTProxyFactory factory =
        reinterpret_cast<PFN_KNRTProxyFactory>((INT_PTR)GetProcAddress(m_hRTModule, "KNRTProxyFactory"));
    return factory ? factory() : nullptr;
}

int CKNObjApp::Init(const CString& appCode)
{
    // Held for the whole start: a second caller waits and then finds m_bInit set. m_strHostFolder
    // must be set before, since the log and both Config paths are built from it.
    CSingleLock lock(&m_lock, TRUE);
    if (m_bInit) return 1;

    KNObjLog().storage(m_strHostFolder + "\\Log", "OV", "KNObj", true);
    KNObjLog()(8).Write("KNObj Init \n");
    m_strAppCode = appCode;

    // A provider left from a failed Init is kept and initialised again instead of being created
    // twice.
    if (!m_pDBProxy) m_pDBProxy = m_pfnDB ? m_pfnDB() : KNDBProxyFactory();
    if (!m_pDBProxy) return 0;
    DWORD t1 = timeGetTime();
    if (!m_pDBProxy->Init(m_strHostFolder + "\\Config", m_strAppCode)) return 0;
    DWORD t2 = timeGetTime();
    m_pDBProxy->SetForwardCallback(&m_forward);

    if (!m_pRTProxy) m_pRTProxy = CreateRTProxy();
    if (!m_pRTProxy) return 0;
    DWORD t3 = timeGetTime();
    if (!m_pRTProxy->Init(m_strHostFolder + "\\Config")) return 0;
    DWORD t4 = timeGetTime();

    InterlockedExchange(&m_bInit, 1);

    CRefMgr* refMgr = new CRefMgr;
    refMgr->SetSources(m_pDBProxy, &HandOverWindow, this);
    // Started only after SetSources, so the first tick already has its sources. If the timer does
    // not start, Init still returns 1, with m_pRefMgr null and OnRefList doing nothing.
    if (refMgr->StartTimer())
        m_pRefMgr = refMgr;
    else
        delete refMgr;

    DWORD t5 = timeGetTime();
    KNObjLog()(8).Write("KNObj::Init KNDBProxy Cost = %d\n", (int)(t2 - t1));
    // t3 was taken after CreateRTProxy, so loading the DLL is not in this figure; unsigned
    // subtraction stays right when timeGetTime wraps.
    KNObjLog()(8).Write("KNObj::Init KNRTProxy Cost = %d\n", (int)(t4 - t3));
    KNObjLog()(8).Write("KNObj::Init CRefMgr   Cost = %d\n", (int)(t5 - t4));
    return 1;
}

void CKNObjApp::Fini()
{
    // The scheduler's timer goes first: its tick hands windows to the real-time provider.
    CRefMgr* refMgr = nullptr;
    {
        CSingleLock lock(&m_lock, TRUE);
        refMgr = m_pRefMgr;
        m_pRefMgr = nullptr;
    }
    delete refMgr;
    if (m_pRTProxy) {
        m_pRTProxy->Fini();
        delete m_pRTProxy;
        m_pRTProxy = nullptr;
    }
    if (m_pDBProxy) {
        // m_pRTProxy is already null, so a forward sent from here on does nothing.
        m_pDBProxy->Fini();
        delete m_pDBProxy;
        m_pDBProxy = nullptr;
    }
    // A later Init makes the providers anew.
    InterlockedExchange(&m_bInit, 0);
    KNObjLog()(8).Write("KNObj Fini \n");
}

void CKNObjApp::OnRefList(const CStringArray& pullList)
{
    // Before Init and after Fini the list is dropped.
    if (!m_pRTProxy || !m_pRefMgr) return;
    m_pRefMgr->Refresh(pullList);
}

void CKNObjApp::SetPullWindow(const CPullWindow& window)
{
    if (IRTProxy* rt = m_pRTProxy) rt->SetPullFreq(window.nStart, window.nEnd, window.nFrequency);
}

void CKNObjApp::CForward::Forward(LPCTSTR id, int exchange, int symbolType, int value1, int value2)
{
    // CForward keeps no owner pointer and reaches the provider through the single application
    // object; a null id is passed on as an empty text.
    if (IRTProxy* rt = KNObjApp().m_pRTProxy) rt->RefreshSymbol(id ? id : "", exchange, symbolType, value1, value2);
}
