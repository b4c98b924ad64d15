#pragma once
// A main frame and a page view for tests of page cells: the frame serves IPaneHost and records
// what the cells asked of it; the page view lays a page record out in a CPageSplitWnd of pane
// frames and serves IPageCells with plain activation and sync-group spreading.
#include <afxwin.h>

#include <functional>
#include <string>
#include <vector>

#include "ColorSet.h"
#include "OVSplitWnd.h"
#include "AppContext.h"
#include "PageArea.h"
#include "PageCells.h"
#include "PageFrame.h"
#include "PageLink.h"
#include "PageViewWnd.h"
#include "PageRecord.h"
#include "PageSplitWnd.h"
#include "PaneFrame.h"
#include "PaneHost.h"
#include "PaneWnd.h"
#include "Tool.h"
#include "ToolMgr.h"

// A tool of a type the program has no class for: it answers its type and flag word and does
// nothing else.
class CListedTestTool : public CTool
{
public:
    explicit CListedTestTool(int nType) : m_nType(nType) {}
    int GetId() override
    {
        return m_nType == TOOL_POINTER ? TOOL_ID_POINTER : m_nType == TOOL_INSPECTOR ? TOOL_ID_INSPECTOR : TOOL_ID_DRAWING;
    }
    int GetType() override { return m_nType; }
    int GetPanelIndex(CToolPaneBase*) override { return m_nPanel; }

private:
    int m_nType;
};

// The tool manager of the test frames: every type has a tool, the program's own where it has one.
class CTestToolMgr : public CToolMgr
{
protected:
    CTool* CreateTool(int nType) override
    {
        CTool* pTool = CToolMgr::CreateTool(nType);
        return pTool != nullptr ? pTool : new CListedTestTool(nType);
    }
};

class CTestMainFrame : public CWnd, public IPaneHost, public IPageFrame
{
public:
    BOOL m_bSyncShown = FALSE;
    BOOL m_bFullScreenNoBar = FALSE;
    std::vector<int> hideInspect;
    std::vector<std::pair<WPARAM, LPARAM>> inspectMessages;
    std::vector<std::pair<int, CSymbolListRef*>> controlBars;
    std::string symbolEntry;
    std::string symbolContext;
    std::vector<std::string> systemPages;
    std::vector<std::string> openedUrls;
    // Open requests as "kind:text".
    std::vector<std::string> openRequests;
    int activePageTab = -1;
    int rememberedPageTab = -1;
    CTestToolMgr tools;

    BOOL CreateHost(int cx, int cy)
    {
        return CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "host",
                        WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, cx, cy), NULL, 0) &&
               tools.Init(this);
    }

    BOOL IsSyncShown() const override { return m_bSyncShown; }
    void SetSyncShown(BOOL bShow) override { m_bSyncShown = bShow; }
    BOOL IsFullScreenNoBar() const override { return m_bFullScreenNoBar; }
    void HideInspectBar(int nFlag) override { hideInspect.push_back(nFlag); }
    void UpdateControlBars(int nMode, CSymbolListRef* pRef) override { controlBars.push_back({nMode, pRef}); }
    void RouteSymbol(LPCTSTR, int) override {}
    void OpenSystemPage(LPCTSTR pszContext, int nKind, int) override
    {
        systemPages.push_back(std::to_string(nKind) + ":" + pszContext);
    }
    CToolMgr* GetToolMgr() override { return &tools; }
    // The pane the tools work in, when a test names one; else the active page's active pane.
    CWnd* activeToolWnd = nullptr;
    CWnd* GetActiveToolWnd() override { return activeToolWnd != nullptr ? activeToolWnd : IPaneHost::GetActiveToolWnd(); }
    void PostOpenRequest(int nKind, LPCTSTR pszText) override
    {
        openRequests.push_back(std::to_string(nKind) + ":" + (pszText != nullptr ? pszText : ""));
    }
    int GetActivePageTabID() const override { return activePageTab; }
    int GetRememberedPageTab() const override { return rememberedPageTab; }
    // IPageFrame: the symbol entry is recorded; the rest does nothing.
    int GetActiveChildID() const override { return -1; }
    void SetActiveChildID(int) override {}
    void AddChildFrame(CChildFrame*) override {}
    void RemoveChildFrame(CChildFrame*) override {}
    CChildFrame* FindChildFrame(int) const override { return nullptr; }
    BOOL ActivateChildFrame(int, BOOL, BOOL) override { return FALSE; }
    // The active view the test shows (a print preview, for example); none by default.
    CView* activeView = nullptr;
    CView* GetActivePageView() override { return activeView; }
    CovDoc* OpenInChild(LPCTSTR, int, int) override { return nullptr; }
    BOOL OpenUrl(LPCTSTR pszAddress, int nFlags) override
    {
        openedUrls.push_back(std::string(pszAddress) + "|" + std::to_string(nFlags));
        return TRUE;
    }
    void PlayBusyAnimation(BOOL) override {}
    int ShowFileError(UINT, LPCTSTR, UINT) override { return IDOK; }
    void SetTradeLogin(LPCTSTR pszAccount, LPCTSTR pszPassword) override
    {
        reportAccount = pszAccount != nullptr ? pszAccount : "";
        reportPassword = pszPassword != nullptr ? pszPassword : "";
    }
    int GetReportTyping() const override { return 0; }
    void SetReportTyping(int) override {}
    // The query report windows' state, kept for the report tests.
    CString reportAccount, reportPassword, reportSymbol;
    int fillsMode = 0, reportScheme = 1, reportVerified = 0, reportSplit = 0;
    BOOL GetTradeLogin(CString& strAccount, CString& strPassword) const override
    {
        strAccount = reportAccount;
        strPassword = reportPassword;
        return TRUE;
    }
    int GetFillsDisplayMode() const override { return fillsMode; }
    void SetFillsDisplayMode(int nMode) override { fillsMode = nMode; }
    int GetReportScheme() const override { return reportScheme; }
    int IsReportVerified() const override { return reportVerified; }
    void SetReportVerified(int nFlag) override { reportVerified = nFlag; }
    int IsReportSplit() const override { return reportSplit; }
    void SetReportSplit(int nFlag) override { reportSplit = nFlag; }
    CString GetReportSymbol() const override { return reportSymbol; }
    void SetReportSymbol(LPCTSTR pszSymbol) override { reportSymbol = pszSymbol; }
    void StopPendingTimer() override {}
    void PutSymbolText(LPCTSTR pszText, BOOL) override { symbolEntry = pszText; }
    BOOL AskSavePagePath(CString&, BOOL&) override { return FALSE; }
    BOOL AskSaveLayoutPath(CString&) override { return FALSE; }
    BOOL AddRecentPage(CovDoc*) override { return FALSE; }
    // The module catalogue's menu entry the report pages leave to.
    CString tradeHome;
    CString GetTradeHomeAddress() override { return tradeHome; }
    BOOL AppendViewParams(CString& strLink) override
    {
        if (viewParams.IsEmpty())
            return FALSE;
        strLink += viewParams;
        return TRUE;
    }
    CString viewParams;
    void SetSymbolContextText(LPCTSTR pszText) override { symbolContext = pszText; }
    // The pane-setup wizard: each request recorded as (kind, on-kind flag); the test's runner
    // answers (none: nothing is run).
    std::vector<std::pair<int, BOOL>> wizardRequests;
    std::function<int(CWnd*, CWnd*, int, BOOL, const std::function<BOOL(int)>&)> paneWizard;
    int RunPaneWizard(CWnd* pPane, int nKind, BOOL bOnKind, const std::function<BOOL(int)>& accept) override
    {
        wizardRequests.push_back({nKind, bOnKind});
        return paneWizard ? paneWizard(this, pPane, nKind, bOnKind, accept) : 0;
    }
    // The symbol menu: one item 9001 "走勢圖" when symbolMenus is set; each request is recorded.
    BOOL symbolMenus = FALSE;
    std::vector<std::string> symbolMenuRequests;
    CMenu* CreateSymbolMenu(int nType, int nSubType, LPCTSTR pszSymbol) override
    {
        symbolMenuRequests.push_back(std::to_string(nType) + "," + std::to_string(nSubType) + ":" +
                                     (pszSymbol != nullptr ? pszSymbol : ""));
        if (!symbolMenus)
            return nullptr;
        CMenu* pMenu = new CMenu;
        pMenu->CreatePopupMenu();
        pMenu->AppendMenu(MF_STRING, 9001, "Trend");
        return pMenu;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_OVK_INSPECTSTATE)
        {
            inspectMessages.push_back({wParam, lParam});
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class CTestPageView : public CWnd, public IPageCells
{
public:
    CPageRecord* m_pPage = nullptr;
    CPageSplitWnd m_split;
    CPaneFrame* m_pActive = nullptr;
    int m_nModified = -1;
    std::vector<int> actions;

    // A child of the host covering it, laid out from the page record.
    BOOL Layout(CWnd* pHost, CPageRecord* pPage)
    {
        m_pPage = pPage;
        CRect rc;
        pHost->GetClientRect(&rc);
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "", WS_CHILD | WS_VISIBLE |
                      WS_CLIPCHILDREN, rc, pHost, 1))
            return FALSE;
        CArea* pArea = CreatePageArea();
        CopyPageGeometry(*pArea, *pPage);
        BOOL ok = m_split.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 1);
        void* params[32] = {};
        for (int i = 0; i < pPage->m_nPaneCount; ++i)
            params[i] = pPage->m_pPanes[i];
        ok = ok && m_split.CreatePanes(*pArea, params, RUNTIME_CLASS(CPaneFrame));
        delete pArea;
        if (!ok)
            return FALSE;
        for (int i = 0; i < m_split.GetPaneCount(); ++i)
            if (CPaneWnd* pPane = Frame(i)->GetPane())
                pPane->InitialUpdate();
        m_pActive = Frame(pPage->m_nActive);
        if (m_pActive != nullptr)
            m_pActive->SetActive(TRUE);
        m_split.SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        return TRUE;
    }
    CPaneFrame* Frame(int i) const { return dynamic_cast<CPaneFrame*>(m_split.GetPane(i)); }
    CPaneWnd* Pane(int i) const { return Frame(i) != nullptr ? Frame(i)->GetPane() : nullptr; }

    CPageRecord* GetPageRecord() const override { return m_pPage; }
    void SetModifiedLevel(int nLevel) override { m_nModified = nLevel; }
    CPaneFrame* GetActiveFrame() const override { return m_pActive; }
    BOOL ActivatePaneFrame(CWnd* pFrame) override
    {
        const int i = m_split.FindPane(pFrame);
        if (i < 0 || Frame(i) == m_pActive)
            return FALSE;
        CPaneFrame* pOld = m_pActive;
        m_pActive = Frame(i);
        m_pPage->m_nActive = i;
        if (pOld != nullptr)
            pOld->SetActive(FALSE);
        m_pActive->SetActive(TRUE);
        return TRUE;
    }
    BOOL ActivatePaneOf(CWnd* pPane) override
    {
        return pPane != nullptr && (ActivatePaneFrame(pPane->GetParent()) || m_pActive == pPane->GetParent());
    }
    void OnPaneFrameDestroyed(CPaneFrame* pFrame) override
    {
        if (pFrame == m_pActive)
            m_pActive = nullptr;
    }
    void SetSymbol(LPCTSTR, CPaneWnd*, BOOL) override {}
    void SpreadSymbol(CPaneWnd* pSender, int nSyncID, LPCTSTR pszSymbol) override
    {
        for (int i = 0; i < m_split.GetPaneCount(); ++i)
            if (Pane(i) != pSender && Frame(i)->GetRecord()->m_nSyncID == nSyncID && nSyncID >= 0)
                Pane(i)->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM)pszSymbol, 0);
    }
    void SpreadSymbolList(CPaneWnd*, int, CSymbolListRef*) override {}
    void PublishActiveMode(int nMode, CSymbolListRef* pRef) override
    {
        if (IPaneHost* pHost = GetPaneHostOf(this))
            pHost->UpdateControlBars(nMode, pRef);
    }
    int IsSplitterDragging() const override { return m_split.IsTracking(); }
    BOOL IsZoomed() const override { return m_split.IsZoomed(); }
    void OnSplitAction(int nAction) override { actions.push_back(nAction); }
    void EraseSplitBackground(CDC*) override {}
    void DrawPaneBorder(CDC*, CWnd*, const CRect&) override {}
};

// A colour scheme whose entry n is a colour of its own: RGB(n, n / 256 + 1, 7).
inline void FillDistinctColors(CColorSet& colors)
{
    for (int n = 0; n < CColorSet::ColorCount; ++n)
        colors.m_colors[n] = RGB(n & 0xFF, n / 256 + 1, 7);
}

// A page of cells side by side over cx x cy (one cell: the whole page), each of the given mode.
inline void MakeColumnsPage(CPageRecord& page, int cx, int cy, const std::vector<int>& modes)
{
    page.RemoveAllPanes();
    page.m_cx = cx;
    page.m_cy = cy;
    const int n = (int)modes.size();
    const int inner = cx - 2 - 2 * (n - 1);
    int left = 1;
    for (int i = 0; i < n; ++i)
    {
        CPaneRecord* pPane = new CPaneRecord;
        const int right = i == n - 1 ? cx - 1 : left + inner / n;
        pPane->m_rect = CRect(left, 1, right, cy - 1);
        pPane->m_nMode = modes[i];
        page.AddPane(-1, pPane);
        left = right + 2;
    }
    page.m_nActive = 0;
}

// The page view over a page record of its own (no document): a page link unless told otherwise.
class CTestPageViewWnd : public CPageViewWnd
{
public:
    CPageRecord* m_pPage = nullptr;
    int m_nModified = -1;
    BOOL m_bPageLink = TRUE;
    const CPageLink* m_pLink = nullptr;

    BOOL CreateIn(CWnd* pHost, CPageRecord* pPage)
    {
        m_pPage = pPage;
        CRect rc;
        pHost->GetClientRect(&rc);
        if (!Create(NULL, "", WS_CHILD | WS_VISIBLE, rc, pHost, 1))
            return FALSE;
        OnInitView();
        return m_nModified == 0;
    }
    CPageRecord* GetPageRecord() const override { return m_pPage; }
    void SetModifiedLevel(int nLevel) override { m_nModified = nLevel; }

protected:
    BOOL IsPageLink() const override { return m_bPageLink; }
    const CPageLink* GetDocLink() const override { return m_pLink; }
    void PostNcDestroy() override {}
};

// The state a command-update handler gave.
class CProbeCmdUI : public CCmdUI
{
public:
    int enabled = -1;
    int checked = -1;
    explicit CProbeCmdUI(UINT nID) { m_nID = nID; }
    void Enable(BOOL bOn) override { enabled = bOn ? 1 : 0; }
    void SetCheck(int nCheck) override { checked = nCheck; }
};

inline CProbeCmdUI Probe(CCmdTarget* pTarget, UINT nID)
{
    CProbeCmdUI ui(nID);
    pTarget->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, NULL);
    return ui;
}

// An application context with the mode and start-up state the test sets.
class CPageHostAppContext : public IAppContext
{
public:
    int appMode = 0;
    BOOL ready = TRUE;
    CString empty;
    const CString& GetCompanyName() const override { return empty; }
    const CString& GetProductName() const override { return empty; }
    const CString& GetVersionText() const override { return empty; }
    const CString& GetLangText() const override { return empty; }
    const CString& GetEdition() const override { return empty; }
    HINSTANCE GetInstanceHandle() const override { return AfxGetInstanceHandle(); }
    LPCTSTR GetCmdLineText() const override { return ""; }
    void SetPendingInstaller(LPCTSTR) override {}
    void ReadAppInitState() override {}
    int GetAppMode() const override { return appMode; }
    BOOL IsInitStateReady() const override { return ready; }
};
