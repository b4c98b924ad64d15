#pragma once
// An application context for tests: its CheckSanity, application mode and start-up state are
// the test's choice, its texts empty; and a scope that makes a context the process's one for a while.
#include "AppContext.h"

class CTestAppContext : public IAppContext
{
public:
    explicit CTestAppContext(int nCheck = 1, int nAppMode = 1) : m_nCheck(nCheck), m_nAppMode(nAppMode) {}
    const CString& GetCompanyName() const override { return m_str; }
    const CString& GetProductName() const override { return m_str; }
    const CString& GetVersionText() const override { return m_str; }
    const CString& GetLangText() const override { return m_str; }
    const CString& GetEdition() const override { return m_str; }
    HINSTANCE GetInstanceHandle() const override { return NULL; }
    LPCTSTR GetCmdLineText() const override { return ""; }
    void SetPendingInstaller(LPCTSTR) override {}
    void ReadAppInitState() override {}
    int GetCheckSanity() const override { return m_nCheck; }
    int GetAppMode() const override { return m_nAppMode; }
    void SetAppMode(int nMode) override { m_nAppMode = nMode; }
    BOOL IsInitStateReady() const override { return m_bReady; }
    void SetPrintFrame(CWnd* pFrame) override { m_pPrintFrame = pFrame; }
    CWnd* GetPrintFrame() const override { return m_pPrintFrame; }
    BOOL IsEditSystemPage() const override { return m_bEditSystemPage; }

    int m_nCheck;
    int m_nAppMode;
    BOOL m_bReady = TRUE;
    CWnd* m_pPrintFrame = NULL;
    BOOL m_bEditSystemPage = FALSE;

private:
    CString m_str;
};

class CContextScope
{
public:
    explicit CContextScope(IAppContext* p) : m_pOld(GetAppContext()) { SetAppContext(p); }
    ~CContextScope() { SetAppContext(m_pOld); }

private:
    IAppContext* m_pOld;
};
