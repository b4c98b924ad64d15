// A page window's view showing the symbol-attribute page of 2330.TW (module 7) or, with "fix",
// the fixed page of FX01 (module 2), over the stock library's scripted feed (for screenshots).
#include <afxwin.h>

#include "BaseAttrViewWnd.h"
#include "HeaderRecords.h"
#include "ModuleViews.h"
#include "PageTestHost.h"
#include "ScriptedStockFeed.h"
#include "ShowcaseApp.h"
#include "SysParam.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovDoc.h"

namespace {

// The four spans give each of the four scripted rate lines a place. CDATA keeps the page's own
// tags from being read as XML elements.
const char kFixTemplate[] =
    "<r><![CDATA[<html><body><p>外匯即時報價</p>"
    "<p><span id='sp001'></span></p><p><span id='sp002'></span></p><p><span id='sp003'></span></p>"
    "<p><span id='sp004'></span></p></body></html>]]></r>";

// A bare carrier for the module's window. CView's PostNcDestroy deletes the object, so it is
// overridden with nothing: Finish deletes the view itself and would otherwise free it twice.
class CShowDocView : public CView
{
protected:
    void OnDraw(CDC*) override {}
    void PostNcDestroy() override {}
};

class CAttrShowcaseApp : public CShowcaseApp
{
public:
    CAttrShowcaseApp() : CShowcaseApp("ovkattrview_showcase") {}

protected:
    BOOL Prepare() override
    {
        GetSysParam().m_nDefaultFont = 14;
        // The list L01 defined here is the one the module 7 link below names as "1,L01".
        if (!m_quotes.Start(m_folder, "[Lists]\r\n1=L01;Mine;2330.TW,2317.TW\r\n[Default]\r\nID=L01\r\n"))
            return FALSE;
        CScriptedStockFeed::Symbol& s = m_feed.symbols["2330.TW"];
        s.nSymbolType = 1;
        s.nHeaderType = 2;
        s.nHeaderSize = (int)sizeof(RTHeader2);
        s.nDecimals = 2;
        RTHeader2 h;
        memset(&h, 0, sizeof(h));
        // Prices are whole numbers with two implied decimals: 59000 stands for 590.00, and the
        // limits 649.00 and 531.00 lie ten percent above and below it.
        h.p.nPreClose = 59000;
        h.cState = 'T';
        h.nUpLimit = 64900;
        h.nDownLimit = 53100;
        h.nLotSize = 1000;
        h.nTotalVolume = 23456;
        const BYTE* p = reinterpret_cast<const BYTE*>(&h);
        m_feed.quotes["2330.TW"] = std::vector<BYTE>(p, p + sizeof(h));
        m_feed.Add("2330.TW", 1, 1, TradeTick(103000, 59500, 12, 'B'));
        m_feed.dbBlocks[{"2330.TW", 15}] =
            "20261216\n<body><p class=\"t10\">公司名稱：台灣積體電路製造</p><p>產業類別：半導體業</p>"
            "<p>實收資本額：2,593億</p><p>董事長：魏哲家</p></body>\n";

        m_feed.symbols["FX01"].nSymbolType = 30;
        m_feed.AddExtendAttr("FX01", 201, "Type=\"1\" V1=\"0\" V2=\"7\" V3=\"40\" V4=\"4\"");
        m_feed.SetFixPage("FX01", 0, 42, {{"USD/TWD   32.415  +0.035", 1}, {"JPY/TWD    0.2081 -0.0012", 2},
                                          {"EUR/TWD   34.870  +0.120", 1}, {"HKD/TWD    4.165   0.000", 0}});
        m_feed.infoData[7] = kFixTemplate;
        // The library works on this object from here on, so it is installed only once filled, and
        // Finish takes it out again.
        ovStockSetFeed(&m_feed);
        return TRUE;
    }
    CWnd* CreateShowcase() override
    {
        const BOOL bFix = IsArg("fix");
        if (!m_host.CreateHost(900, 500))
            return NULL;
        m_host.SetWindowText(bFix ? "外匯報價" : "基本資料");
        m_pDoc = new CovDoc;
        // An MFC document normally deletes itself when its last view is removed; this is switched
        // off because Finish deletes it.
        m_pDoc->m_bAutoDelete = FALSE;
        CPageLink link;
        link.Parse(bFix ? "module://2?FX01" : "module://7?;PG,2330.TW|1,L01");
        // The link is set before any view exists, so the module's window finds it from the start.
        m_pDoc->SetPageLink(link);
        m_pView = new CShowDocView;
        m_pDoc->AddView(m_pView);
        if (!m_pView->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 500), &m_host, 1))
            return NULL;
        // The class is looked up by module number, so the showcase runs the window registered for
        // that module.
        CRuntimeClass* pClass = CovDoc::GetModuleViewClass(bFix ? 2 : 7);
        CChildViewWnd* pChild = pClass != NULL ? static_cast<CChildViewWnd*>(pClass->CreateObject()) : NULL;
        if (pChild == NULL || !pChild->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 500), m_pView, 2))
            return NULL;
        pChild->OnInitView();
        return &m_host;
    }
    void Finish() override
    {
        // The order matters: the window goes first, then the view leaves the document, and only
        // then are both deleted. The feed and quote data stay until nothing can ask for them. The
        // tests cover a start that stopped early.
        if (m_pView != NULL && m_pView->GetSafeHwnd() != NULL)
            m_pView->DestroyWindow();
        if (m_pDoc != NULL)
            m_pDoc->RemoveView(m_pView);
        delete m_pView;
        delete m_pDoc;
        ovStockSetFeed(NULL);
        m_quotes.Stop();
    }

    // Declared before the quote data that works in it, so it is destroyed after it.
    CTestFolder m_folder{"attrshowcase"};
    CTestQuoteData m_quotes;
    CScriptedStockFeed m_feed;
    CTestMainFrame m_host;
    CovDoc* m_pDoc = NULL;
    CShowDocView* m_pView = NULL;
};

// MFC needs the application object as a global, constructed before WinMain runs.
CAttrShowcaseApp theApp;
} // namespace
