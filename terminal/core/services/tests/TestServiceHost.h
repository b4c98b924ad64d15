// A hidden window that hosts the service managers in tests, as the application's manager window
// does: login notices show as top-most boxes, the other requests and the symbol-name changes
// are recorded.
#pragma once

#include <afxwin.h>

#include <string>
#include <vector>

#include "AppCatalog.h"
#include "AppMessages.h"
#include "ServiceHost.h"

// Gives service code a real window and an IServiceHost to talk to, then lets a test read back what
// it was asked. Queries get fixed idle answers: no main frame, no login dialog, not busy, not
// closing. Requests go into one vector or counter per kind, so order is kept within a kind but not
// between kinds. Constructing the object makes no window; CreateHostWindow has to succeed before a
// handle is needed.
class CTestServiceHost : public CFrameWnd, public IServiceHost
{
public:
    struct NameUpdate
    {
        int nCount;
        std::string strFirstID;
        short nExch;
        int nType;
    };

    BOOL CreateHostWindow() { return CFrameWnd::Create(NULL, NULL, 0, rectDefault, NULL); }

    CWnd* GetHostWnd() override { return this; }
    CWnd* GetFirstMainFrame() override { return NULL; }
    BOOL IsLoginDialogShowing(BOOL /*bBringToFront*/) override { return FALSE; }
    int GetBusyMarker() const override { return 0; }
    BOOL IsClosing() const override { return FALSE; }
    void ShowLoginPrompt(LPCTSTR pszText) override
    {
        if (pszText != NULL && *pszText != '\0')
            ShowTopMostMessage(pszText, this, MB_OK | MB_ICONINFORMATION);
    }
    void SetActReportOptions(LPCTSTR pszOptions) override { m_options.push_back(pszOptions); }
    void ChangePassword(LPCTSTR pszPassword) override { m_passwords.push_back(pszPassword); }
    void OpenAppHelp(LPCTSTR pszText) override { m_helps.push_back(pszText); }
    CAppCatalog& GetAppList() override { return m_appList; }
    void RefreshSymbolNames() override { m_nRefreshes++; }
    // Exactly 15 bytes are read whatever nCount says, so pIDs must point to at least one full
    // cell.
    void UpdateSymbolNames(int nCount, const BYTE* pIDs, short nExch, int nUpdateType) override
    {
        // The first symbol cell (15 bytes, blank padded).
        std::string strFirst(reinterpret_cast<const char*>(pIDs), 15);
        // A cell of "2330" and eleven blanks has its last non-blank at 3, so erase(4) leaves
        // "2330". For an all-blank cell npos + 1 wraps to 0 and the ID becomes empty.
        strFirst.erase(strFirst.find_last_not_of(' ') + 1);
        m_updates.push_back({nCount, strFirst, nExch, nUpdateType});
    }

    void ReloadHistSchedule(LPCTSTR pszItem) override { m_reloads.push_back(pszItem); }
    LRESULT GetFrameTradeProperty() override
    {
        m_nTradeProperty++;
        return 0;
    }

    std::vector<std::string> m_options;
    std::vector<std::string> m_reloads;
    std::vector<std::string> m_passwords;
    std::vector<std::string> m_helps;
    int m_nRefreshes = 0;
    int m_nTradeProperty = 0;
    std::vector<NameUpdate> m_updates;

private:
    CAppCatalog m_appList;
};
