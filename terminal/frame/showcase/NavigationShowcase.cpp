// A navigation page (node 12, three entries a line) in a window of its own, for screenshots;
// with the argument "212" the dialog of the pages used last opens over it; with "link" a link
// page (module 4) of a sample symbol group instead. Not run by ctest.
#include <afxwin.h>

#include "AppConfig.h"
#include "LastPagesDlg.h"
#include "LinkViewWnd.h"
#include "ModuleCatalog.h"
#include "NavigationViewWnd.h"
#include "ShowcaseApp.h"
#include "ShowcaseHost.h"
#include "TestQuoteData.h"
#include "XmlDoc.h"
#include "ovDoc.h"

#include <cstring>

namespace {

// Builds either a navigation page or a link page inside a host window, with sample data chosen by
// the command line. Prepare loads the data first: kLists into the quote data for a link page,
// otherwise this catalog into menu source 0. CreateShowcase then passes the same choice to the
// host, which nests document, view and page window, and Shown may open the last-pages dialog on
// top. The page link has to name what was loaded: node 12 here, group G0101 in kLists.
const char kCatalog[] =
    "<Config><Module>"
    "<Map ID=\"12\" Name=\"台股導覽\" Col=\"3\">"
    "<Node Name=\"加權指數走勢\" Url=\"page://a.ovp\"/><Node Name=\"櫃買指數走勢\" Url=\"page://b.ovp\"/>"
    "<Node Name=\"類股漲跌幅\" Url=\"page://c.ovp\"/><Node Name=\"成交量排行\" Url=\"page://d.ovp\"/>"
    "<Node Name=\"漲幅排行\" Url=\"page://e.ovp\"/><Node Name=\"跌幅排行\" Url=\"page://f.ovp\"/>"
    "<Node Name=\"三大法人\" Url=\"page://g.ovp\"/><Node Name=\"融資融券\" Url=\"page://h.ovp\"/>"
    "<Node Name=\"期貨報價\" Url=\"page://i.ovp\"/><Node Name=\"選擇權報價\" Url=\"page://j.ovp\"/>"
    "</Map></Module></Config>";

// Group G0101 "電子" of type 2 and its members.
const char kLists[] =
    "[Group2]\r\n"
    "1=G0101:電子工業;2330:台積電;2330\r\n2=G0101;2303:聯電;2303\r\n3=G0101;2317:鴻海;2317\r\n"
    "4=G0101;2454:聯發科;2454\r\n5=G0101;2308:台達電;2308\r\n6=G0101;2382:廣達;2382\r\n"
    "7=G0101;3711:日月光投控;3711\r\n8=G0101;2357:華碩;2357\r\n9=G0101;2412:中華電;2412\r\n"
    "10=G0101;3008:大立光;3008\r\n";

bool IsLinkPage(LPCTSTR pszCmdLine)
{
    // The word counts anywhere in the command line, so "link 212" gives the link page with the
    // dialog over it.
    return pszCmdLine != NULL && strstr(pszCmdLine, "link") != NULL;
}

class CDocView : public CView
{
protected:
    void OnDraw(CDC*) override {}
    // CView's own version deletes the object, but this view is a member of the host and was not
    // made with new.
    void PostNcDestroy() override {}
};

class CNavigationHost : public CShowcasePaneHost
{
public:
    // Declared before m_view so that it is destroyed after it: a view's destructor removes itself
    // from its document.
    CovDoc m_doc;
    CDocView m_view;

    BOOL m_bLinkPage = FALSE;

    BOOL CreateShowcase()
    {
        if (!CreateHostWindow(m_bLinkPage ? "連結頁面" : "導覽頁面", 760, 420))
            return FALSE;
        CPageLink link;
        if (m_bLinkPage)
            link.Set(CPageLink::SchemeModule, "4", "2,G0101?11,4;PG,3");
        else
            link.Set(CPageLink::SchemeModule, "5", "12,3");
        m_doc.SetPageLink(link);
        m_doc.AddView(&m_view);
        CRect rc;
        GetClientRect(&rc);
        if (!m_view.Create(NULL, "", WS_CHILD | WS_VISIBLE, rc, this, 1))
            return FALSE;
        m_pView = &m_view;
        // The cast gives both branches one type, since the two page classes are different pointer
        // types.
        CWnd* pPage = m_bLinkPage ? static_cast<CWnd*>(new CLinkViewWnd) : new CNavigationViewWnd;
        return pPage->Create(NULL, "", WS_CHILD | WS_VISIBLE, rc, &m_view, 2);
    }
    void OpenLastPages()
    {
        CLastPagesDlg* pDlg = new CLastPagesDlg;
        pDlg->AddPage("加權指數走勢", "page://a.ovp");
        pDlg->AddPage("自選股報價", "page://b.ovp");
        pDlg->AddPage("台積電技術分析", "page://c.ovp");
        // A dialog that did not open is deleted here; an open one is not touched again.
        if (!pDlg->Open(this))
            delete pDlg;
    }

protected:
    // The document view and the navigation view in it.
    void FitView(int cx, int cy) override
    {
        CShowcasePaneHost::FitView(cx, cy);
        // Sizing can come before the view's window exists, and GetWindow needs a valid handle.
        if (m_view.m_hWnd != NULL)
            if (CWnd* pChild = m_view.GetWindow(GW_CHILD))
                pChild->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
};

class CNavigationShowcaseApp : public CShowcaseAppOf<CNavigationHost>
{
public:
    CNavigationShowcaseApp() : CShowcaseAppOf("ovknavigation_showcase") {}

protected:
    BOOL Prepare() override
    {
        if (IsLinkPage(m_lpCmdLine))
            return m_quotes.Start(m_folder, kLists);
        CXmlDoc doc;
        return doc.LoadXml(kCatalog) && GetAppConfig().GetMenuSource(0)->LoadListsFromXml(doc);
    }
    CWnd* CreateShowcase() override
    {
        CNavigationHost* pHost = NewWindow();
        // Set before the host's CreateShowcase, which takes the title, link and page class from
        // it.
        pHost->m_bLinkPage = IsLinkPage(m_lpCmdLine);
        return pHost->CreateShowcase() ? pHost : NULL;
    }
    // Declared before m_quotes, so the folder object outlives the quote data started with it.
    CTestFolder m_folder{"ovklinkshowcase"};
    CTestQuoteData m_quotes;
    void Shown() override
    {
        if (m_lpCmdLine != NULL && strstr(m_lpCmdLine, "212") != NULL)
            m_pWindow->OpenLastPages();
    }
};

CNavigationShowcaseApp theApp;
}
