// A navigation page (node 12, three entries a line) in a window of its own, for screenshots;
// with the argument "212" the dialog of the pages used last opens over it. Not run by ctest.
#include <afxwin.h>
#include <ole2.h>

#include "AppConfig.h"
#include "AppFolders.h"
#include "ColorSet.h"
#include "LastPagesDlg.h"
#include "ModuleCatalog.h"
#include "NavigationViewWnd.h"
#include "PaneHost.h"
#include "ToolMgr.h"
#include "XmlDoc.h"
#include "ovDoc.h"

#include <cstring>

namespace {

const char kCatalog[] =
    "<Config><Module>"
    "<Map ID=\"12\" Name=\"台股導覽\" Col=\"3\">"
    "<Node Name=\"加權指數走勢\" Url=\"page://a.ovp\"/><Node Name=\"櫃買指數走勢\" Url=\"page://b.ovp\"/>"
    "<Node Name=\"類股漲跌幅\" Url=\"page://c.ovp\"/><Node Name=\"成交量排行\" Url=\"page://d.ovp\"/>"
    "<Node Name=\"漲幅排行\" Url=\"page://e.ovp\"/><Node Name=\"跌幅排行\" Url=\"page://f.ovp\"/>"
    "<Node Name=\"三大法人\" Url=\"page://g.ovp\"/><Node Name=\"融資融券\" Url=\"page://h.ovp\"/>"
    "<Node Name=\"期貨報價\" Url=\"page://i.ovp\"/><Node Name=\"選擇權報價\" Url=\"page://j.ovp\"/>"
    "</Map></Module></Config>";

CColorSet& Colors()
{
    static CColorSet s_colors;
    return s_colors;
}

CColorSet* LookUpColors(CWnd*)
{
    return &Colors();
}

class CDocView : public CView
{
protected:
    void OnDraw(CDC*) override {}
    void PostNcDestroy() override {}
};

class CNavigationHost : public CWnd, public IPaneHost
{
public:
    CovDoc m_doc;
    CDocView m_view;
    CToolMgr m_tools;

    BOOL CreateShowcase()
    {
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "導覽頁面",
                      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN | WS_VISIBLE, 40, 40, 760, 420, NULL, NULL))
            return FALSE;
        CPageLink link;
        link.Set(CPageLink::SchemeModule, "5", "12,3");
        m_doc.SetPageLink(link);
        m_doc.AddView(&m_view);
        CRect rc;
        GetClientRect(&rc);
        if (!m_view.Create(NULL, "", WS_CHILD | WS_VISIBLE, rc, this, 1))
            return FALSE;
        CNavigationViewWnd* pNav = new CNavigationViewWnd;
        return pNav->Create(NULL, "", WS_CHILD | WS_VISIBLE, rc, &m_view, 2);
    }
    void OpenLastPages()
    {
        CLastPagesDlg* pDlg = new CLastPagesDlg;
        pDlg->AddPage("加權指數走勢", "page://a.ovp");
        pDlg->AddPage("自選股報價", "page://b.ovp");
        pDlg->AddPage("台積電技術分析", "page://c.ovp");
        if (!pDlg->Open(this))
            delete pDlg;
    }

    BOOL IsSyncShown() const override { return FALSE; }
    void SetSyncShown(BOOL) override {}
    BOOL IsFullScreenNoBar() const override { return FALSE; }
    void HideInspectBar(int) override {}
    void UpdateControlBars(int, CSymbolListRef*) override {}
    void RouteSymbol(LPCTSTR, int) override {}
    void OpenSystemPage(LPCTSTR, int, int) override {}
    CToolMgr* GetToolMgr() override { return &m_tools; }
    void SetSymbolContextText(LPCTSTR) override {}

protected:
    void PostNcDestroy() override { ::PostQuitMessage(0); }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
        if (message == WM_SIZE && m_view.m_hWnd != NULL && LOWORD(lParam) > 0 && HIWORD(lParam) > 0)
        {
            m_view.SetWindowPos(NULL, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
            if (CWnd* pChild = m_view.GetWindow(GW_CHILD))
                pChild->SetWindowPos(NULL, 0, 0, LOWORD(lParam), HIWORD(lParam), SWP_NOZORDER | SWP_NOACTIVATE);
        }
        return lResult;
    }
};

class CNavigationShowcaseApp : public CWinApp
{
public:
    CNavigationShowcaseApp() : CWinApp("ovknavigation_showcase") {}

    BOOL InitInstance() override
    {
        ::OleInitialize(NULL);
        CAppFolders::LoadDefaultColorSet(&Colors());
        Colors().SelectPreset(0);
        SetFrameColorSetLookup(LookUpColors);
        CXmlDoc doc;
        if (!doc.LoadXml(kCatalog) || !GetAppConfig().GetMenuSource(0)->LoadListsFromXml(doc))
            return FALSE;
        m_pWindow = new CNavigationHost;
        if (!m_pWindow->CreateShowcase())
            return FALSE;
        m_pMainWnd = m_pWindow;
        if (m_lpCmdLine != NULL && strstr(m_lpCmdLine, "212") != NULL)
            m_pWindow->OpenLastPages();
        return TRUE;
    }
    int ExitInstance() override
    {
        SetFrameColorSetLookup(NULL);
        ::OleUninitialize();
        return CWinApp::ExitInstance();
    }

private:
    CNavigationHost* m_pWindow = NULL;
};

CNavigationShowcaseApp theApp;
}
