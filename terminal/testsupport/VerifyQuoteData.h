#pragma once
// A quote-data manager for the match-report account pages' tests: logged in or not as the test
// says, its order-report service record "SV" (byte 0) with the service text pszService (byte 5).
// CVerifyService runs it under a hidden parent with the account-verification client in process
// over a folder of accounts (SV\<account>, a password in password.txt), so that the client's
// notifications reach the manager's window, which passes them to its listeners.
#include <afxwin.h>

#include <PLXProxyApi.h>
#include <PLXQueryApi.h>
#include <PLXVerifyApi.h>

#include <string.h>

#include <string>

#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "TestFolder.h"

class CLoginQuoteDataMgr : public CQuoteDataMgr
{
public:
    BOOL bLoggedIn = TRUE;
    const char* pszService = "SVC";

protected:
    BOOL IsLoggedIn() override { return bLoggedIn; }
    BOOL ReadPLXInfo(void* pRecord) override
    {
        BYTE* p = (BYTE*)pRecord;
        memset(p, 0, 284);
        memcpy(p, "SV", 2);
        memcpy(p + 5, pszService, strlen(pszService));
        return TRUE;
    }
    void ReleasePLXInfo(void*) override {}
};

class CVerifyService
{
public:
    // False when a step fails; the manager must already be the program's.
    bool Start(CLoginQuoteDataMgr& quotes, const CTestFolder& folder, const char* pszApp)
    {
        m_pQuotes = &quotes;
        if (!m_parent.CreateEx(0, AfxRegisterWndClass(0), "qdm parent", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0) ||
            !quotes.Create(&m_parent, 1001) || PLXProxyInit(quotes.GetSafeHwnd(), 1, pszApp, "PLXObj.Test") != 1)
            return false;
        PLXQuerySetFolder(folder.Path().c_str());
        ::CreateDirectoryA((folder.Path() + "\\SV").c_str(), NULL);
        PLXVerifyClearAccounts();
        return true;
    }
    // An account the service knows, with its password when given.
    static bool AddAccount(const CTestFolder& folder, const char* pszAccount, const char* pszPassword = NULL)
    {
        ::CreateDirectoryA((folder.Path() + "\\SV\\" + pszAccount).c_str(), NULL);
        return pszPassword == NULL ||
               folder.Write((std::string("SV\\") + pszAccount + "\\password.txt").c_str(),
                            std::string(pszPassword) + "\r\n");
    }
    void Stop()
    {
        PLXVerifyClearAccounts();
        PLXProxyFini();
        PLXQuerySetFolder("");
        if (m_pQuotes != NULL && m_pQuotes->GetSafeHwnd() != NULL)
            m_pQuotes->DestroyWindow();
        if (m_parent.GetSafeHwnd() != NULL)
            m_parent.DestroyWindow();
        m_pQuotes = NULL;
    }

private:
    CWnd m_parent;
    CLoginQuoteDataMgr* m_pQuotes = NULL;
};
