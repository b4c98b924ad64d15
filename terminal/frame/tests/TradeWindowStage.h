#pragma once
// What the trading-window tests share: the application context, registry key and folders a
// main frame needs to open its work windows, the trading service "S1" of the trading library
// with a trade-view document, and a frame whose page window 0 and trading window are open.
#include <afxwin.h>

#include <string>

#include <ovTrade.h>

#include "AppContext.h"
#include "AppFolders.h"
#include "MainFrame.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "resource.h"

class CTradeWindowStage
{
public:
    explicit CTradeWindowStage(const char* pszDocument) : m_folder("tradewnd")
    {
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        CWinApp* pApp = AfxGetApp();
        m_strOldKey = pApp->m_pszRegistryKey != NULL ? pApp->m_pszRegistryKey : "";
        pApp->SetRegistryKey("ovkTests\\TradeWindow");
        m_strOldRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.File("root").c_str());
        for (const char* sub : {"root", "root\\User", "root\\User\\Recent", "root\\User\\Layout", "root\\User\\Page"})
            ::CreateDirectoryA(m_folder.File(sub).c_str(), NULL);
        DealMgr.RemoveTradeServices();
        DealMgr.AddTradeService("S0", "Zero", 1);
        DealMgr.AddTradeService("S1", "One", 3);
        DealMgr.SetActService("S1");
        CLayoutBuilder::SetDocumentText(pszDocument);
    }
    ~CTradeWindowStage()
    {
        // The last frame made, unless a test closed it already.
        if (m_hFrame != NULL && ::IsWindow(m_hFrame))
            ::DestroyWindow(m_hFrame);
        CLayoutBuilder::SetDocumentText(NULL);
        DealMgr.RemoveTradeServices();
        DealMgr.SetActServiceTSID("");
        SetAppContext(m_pOldContext);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\ovkTests\\TradeWindow");
        AfxGetApp()->SetRegistryKey(m_strOldKey.empty() ? NULL : m_strOldKey.c_str());
        GetAppFolders().SetRootPath(m_strOldRoot);
    }
    // A shown frame with page window 0 and the trading window open, window 0 active.
    CMainFrame* MakeFrame() { return MakeFrameOf<CMainFrame>(); }
    // The same with a frame of a test class (made with number 1 and no owner).
    template <class TFrame>
    TFrame* MakeFrameOf()
    {
        TFrame* pFrame = new TFrame(1, NULL);   // deleted with its window
        m_pFrame = pFrame;
        if (!pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL))
            return NULL;
        m_hFrame = pFrame->GetSafeHwnd();
        m_pFrame->MoveWindow(0, 0, 900, 600);
        m_pFrame->ShowWindow(SW_SHOW);
        if (!m_pFrame->OpenDefaultInWorkWindow(0) || !m_pFrame->OpenTradeWindow() ||
            !m_pFrame->ActivateChildFrame(0, FALSE, FALSE))
            return NULL;
        return pFrame;
    }

private:
    CTestAppContext m_context;
    IAppContext* m_pOldContext = NULL;
    std::string m_strOldKey;
    CString m_strOldRoot;
    CTestFolder m_folder;
    CMainFrame* m_pFrame = NULL;
    HWND m_hFrame = NULL;
};
