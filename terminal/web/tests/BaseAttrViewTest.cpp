// The symbol-attribute view of module 7: the link's symbol and list, stepping through the list,
// the quote line above the attribute page, the page's style sheet and notices, and printing.
#include "BaseAttrViewWnd.h"
#include "Big5Text.h"
#include "ColorSet.h"
#include "DibCanvas.h"
#include "FieldColor.h"
#include "Lookups.h"
#include "HeaderRecords.h"
#include "MetafileText.h"
#include "ModuleDocView.h"
#include "PageLink.h"
#include "PageTestHost.h"
#include "ScriptedStockFeed.h"
#include "SymbolListRef.h"
#include "SysParam.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "TrackedMenus.h"
#include "ovDoc.h"
#include "ovSymbol.h"

#include <afxprint.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

CColorSet g_attrColors;
// The lookup hook is a plain function without context, so the colours live in a global. Each
// window gets the same set.
CColorSet* LookUpAttrColors(CWnd*)
{
    return &g_attrColors;
}
COLORREF Scheme(int n)
{
    return g_attrColors.GetColor(n);
}

CPageLink Link(const char* pszText)
{
    CPageLink link;
    link.Parse(pszText);
    return link;
}

// The caller passes its vector through lParam. Returning 1 keeps the enumeration going; records
// without text are skipped.
int CALLBACK CollectTexts(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam)
{
    auto* pTexts = reinterpret_cast<std::vector<std::string>*>(lParam);
    std::string s;
    if (MetafileRecordText(pRecord, s))
        pTexts->push_back(s);
    return 1;
}

// The viewport origins show where on the page the drawing was placed, independently of what was
// drawn there.
int CALLBACK CollectOrigins(HDC, HANDLETABLE*, const ENHMETARECORD* pRecord, int, LPARAM lParam)
{
    auto* pOrigins = reinterpret_cast<std::vector<CPoint>*>(lParam);
    if (pRecord->iType == EMR_SETVIEWPORTORGEX)
    {
        const EMRSETVIEWPORTORGEX* p = reinterpret_cast<const EMRSETVIEWPORTORGEX*>(pRecord);
        pOrigins->push_back(CPoint(p->ptlOrigin.x, p->ptlOrigin.y));
    }
    return 1;
}

// Each test starts with a host window, a three-symbol list and a scripted feed, then calls Open
// with a link. Font size, application context and colour lookup are global, so SetUp saves or sets
// them and TearDown puts them back.
class BaseAttrViewTest : public ::testing::Test
{
protected:
    CTestMainFrame m_host;
    CTestFolder m_folder{"baseattrview"};
    CTestQuoteData m_mgr;
    CScriptedStockFeed m_feed;
    CPageHostAppContext m_context;
    IAppContext* m_pOldContext = nullptr;
    CModuleDocView m_docView;
    CBaseAttrViewWnd* m_pAttr = nullptr;
    RTHeader2 m_header;
    int m_nSavedFont = 0;

    void SetUp() override
    {
        // Each index gets its own colour, so a pixel tells which scheme entry painted it: index 20
        // becomes RGB(20, 40, 90) and index 300 becomes RGB(44, 41, 90).
        for (int n = 0; n < CColorSet::ColorCount; ++n)
            g_attrColors.SetColor(n, RGB(n & 0xFF, 40 + n / 256, 90));
        SetFrameColorSetLookup(LookUpAttrColors);
        m_nSavedFont = GetSysParam().m_nDefaultFont;
        GetSysParam().m_nDefaultFont = 12;
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        ASSERT_TRUE(m_host.CreateHost(640, 480));
        // The stepping tests depend on this order. TXF1.TF is known to the feed but deliberately
        // not in the list.
        ASSERT_TRUE(m_mgr.Start(m_folder, "[Lists]\r\n1=L01;Mine;2330.TW,2317.TW,1101.TW\r\n[Default]\r\nID=L01\r\n"));
        for (const char* id : {"2330.TW", "2317.TW", "1101.TW", "TXF1.TF"})
        {
            CScriptedStockFeed::Symbol& s = m_feed.symbols[id];
            // The differing type of TXF1.TF is what makes the page show its notice for unsupported
            // symbols.
            s.nSymbolType = strcmp(id, "TXF1.TF") == 0 ? 3 : 1;
            s.nHeaderType = 2;
            s.nHeaderSize = (int)sizeof(RTHeader2);
            s.nDecimals = 2;
        }
        memset(&m_header, 0, sizeof(m_header));
        // With two decimals this is 59.00; the limits 64.90 and 53.10 are ten percent away from
        // it.
        m_header.p.nPreClose = 5900;
        m_header.cState = 'T';
        m_header.nUpLimit = 6490;
        m_header.nDownLimit = 5310;
        m_header.nLotSize = 1000;
        // SetLast copies m_header into the feed, so the header has to be filled before this call.
        SetLast(6000);
        m_feed.dbBlocks[{"2330.TW", 15}] = "20261216\n<body><p>TSMC attributes</p></body>\n";
        ovStockSetFeed(&m_feed);
    }
    void TearDown() override
    {
        // The view goes first, while the feed and list data it uses still exist.
        Close();
        ovStockSetFeed(NULL);
        m_mgr.Stop();
        m_host.DestroyWindow();
        SetAppContext(m_pOldContext);
        SetFrameColorSetLookup(NULL);
        GetSysParam().m_nDefaultFont = m_nSavedFont;
    }
    // The newest trade at a price, for every symbol.
    void SetLast(INT32 nPrice)
    {
        for (const char* id : {"2330.TW", "2317.TW", "1101.TW"})
        {
            // The feed keeps a byte copy of the header, so a changed m_header takes effect only
            // after another call. Clearing the lists leaves exactly one trade, which is then the
            // newest.
            const BYTE* p = reinterpret_cast<const BYTE*>(&m_header);
            m_feed.quotes[id] = std::vector<BYTE>(p, p + sizeof(m_header));
            m_feed.symbols[id].lists.clear();
            m_feed.Add(id, 1, 1, TradeTick(90000, nPrice, 5, 'B'));
        }
    }
    void Close()
    {
        // The attribute window is destroyed before the view that is its parent. The pointer is
        // reset so that TearDown can call this again after a test has already closed the view.
        if (m_pAttr != nullptr && m_pAttr->GetSafeHwnd() != NULL)
            m_pAttr->DestroyWindow();
        m_pAttr = nullptr;
        m_docView.Close();
    }
    // Creates the window through the class registered for module 7 and returns nullptr on failure,
    // so the ASSERT_NE in each test stops it before the pointer is used. Only one view is held, so
    // a test must call Close before opening a second.
    CBaseAttrViewWnd* Open(const char* pszLink)
    {
        CView* pView = m_docView.Open(Link(pszLink), &m_host);
        if (pView == nullptr)
            return nullptr;
        CRuntimeClass* pClass = CovDoc::GetModuleViewClass(7);
        if (pClass == nullptr)
            return nullptr;
        m_pAttr = static_cast<CBaseAttrViewWnd*>(pClass->CreateObject());
        if (!m_pAttr->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), pView, 2))
        {
            m_pAttr = nullptr;
            return nullptr;
        }
        return m_pAttr;
    }
    // Asks the window the way a menu would: the command ID is routed through its update handlers,
    // and the probe records what they pass to Enable. A command nobody enables reads as FALSE.
    BOOL Enabled(UINT nID)
    {
        CCmdUI ui;
        ui.m_nID = nID;
        struct CProbe : public CCmdUI
        {
            BOOL enabled = FALSE;
            void Enable(BOOL bOn) override { enabled = bOn; }
        } probe;
        probe.m_nID = nID;
        probe.DoUpdate(m_pAttr, FALSE);
        return probe.enabled;
    }
    CString HtmlDoc()
    {
        CString strDoc;
        m_pAttr->GetHtmlPanel().GetHtmlCtrl().GetHtmlDocContent(strDoc);
        return strDoc;
    }
    // The header panel painted into a canvas.
    void PaintHeader(CDibCanvas& canvas)
    {
        // This fill has blue 3 while the scheme colours have blue 90, so unpainted pixels cannot
        // be mistaken for painted ones.
        canvas.Fill(RGB(1, 2, 3));
        m_pAttr->GetHeader().PrintTo(canvas.DC());
    }
    CRect ItemRect(int nItem)
    {
        // The layout needs a device context because item widths come from measured text.
        CClientDC dc(&m_pAttr->GetHeader());
        CRect rects[CBaseAttrWnd::ItemCount];
        m_pAttr->GetHeader().LayoutItems(&dc, rects);
        return rects[nItem];
    }
};

TEST_F(BaseAttrViewTest, LinksNameTheSymbolAndTheList)
{
    struct Case
    {
        const char* link;
        const char* symbol;
        // A list counts only after the ";PG," prefix: the first link has the same "|1,L01" ending
        // but yields none. A missing or empty part after the bar gives an empty list text too.
        const char* list;
    } cases[] = {
        {"module://7?2330.TW|1,L01", "2330.TW", ""},
        {"module://7?;PG,2317.TW|1,L01", "2317.TW", "1,L01"},
        {"module://7?;PG,2317.TW", "2317.TW", ""},
        {"module://7?;PG,2317.TW|", "2317.TW", ""},
        {"module://7?2330.TW", "2330.TW", ""},
        {"module://7", "", ""},
    };
    for (const Case& c : cases)
    {
        const CPageLink link = Link(c.link);
        EXPECT_STREQ(c.symbol, CBaseAttrViewWnd::GetLinkSymbol(link)) << c.link;
        EXPECT_STREQ(c.list, CBaseAttrViewWnd::GetLinkListText(link)) << c.link;
        CSymbolListRef ref;
        // Resolving the list must succeed exactly when the link has a list text.
        EXPECT_EQ(*c.list != '\0', CBaseAttrViewWnd::GetLinkSymbolList(link, ref) != FALSE) << c.link;
    }
}

TEST_F(BaseAttrViewTest, ALinkWithoutAListLeavesBothStepsDisabled)
{
    ASSERT_NE(Open("module://7?2330.TW|1,L01"), nullptr);
    ASSERT_NE(nullptr, m_pAttr->GetStockKey());
    char szID[32] = {0};
    m_pAttr->GetStockKey()->GetID(szID);
    EXPECT_STREQ("2330.TW", szID);
    // The link does end in a list, but without the ";PG," prefix it is not used, so there is
    // nothing to step through.
    EXPECT_FALSE(Enabled(CBaseAttrViewWnd::CmdPrevious));
    EXPECT_FALSE(Enabled(CBaseAttrViewWnd::CmdNext));
    EXPECT_TRUE(Enabled(CBaseAttrWnd::CmdAddToGroup));
    EXPECT_EQ(CBaseAttrViewWnd::IDC_HEADER, m_pAttr->GetHeader().GetDlgCtrlID());
    EXPECT_EQ(CBaseAttrViewWnd::IDC_HTML, m_pAttr->GetHtmlPanel().GetDlgCtrlID());
}

TEST_F(BaseAttrViewTest, TheListStepsThroughItsSymbols)
{
    ASSERT_NE(Open("module://7?;PG,2317.TW|1,L01"), nullptr);
    // 2317.TW is the middle of three symbols and has a neighbour on both sides.
    EXPECT_TRUE(Enabled(CBaseAttrViewWnd::CmdPrevious));
    EXPECT_TRUE(Enabled(CBaseAttrViewWnd::CmdNext));
    m_pAttr->SendMessage(WM_COMMAND, CBaseAttrViewWnd::CmdNext);
    // A step rewrites only the symbol in the document's link; the prefix and the list stay.
    EXPECT_STREQ("module://7?;PG,1101.TW|1,L01", m_docView.GetDoc()->GetLink().GetText());
    EXPECT_FALSE(Enabled(CBaseAttrViewWnd::CmdNext)) << "the last symbol";
    // Two steps back lead from 1101.TW over 2317.TW to 2330.TW.
    m_pAttr->SendMessage(WM_COMMAND, CBaseAttrViewWnd::CmdPrevious);
    m_pAttr->SendMessage(WM_COMMAND, CBaseAttrViewWnd::CmdPrevious);
    EXPECT_STREQ("module://7?;PG,2330.TW|1,L01", m_docView.GetDoc()->GetLink().GetText());
    EXPECT_FALSE(Enabled(CBaseAttrViewWnd::CmdPrevious)) << "the first symbol";
}

TEST_F(BaseAttrViewTest, ASymbolOutsideTheListCountsAsItsFirst)
{
    ASSERT_NE(Open("module://7?;PG,TXF1.TF|1,L01"), nullptr);
    EXPECT_FALSE(Enabled(CBaseAttrViewWnd::CmdPrevious));
    EXPECT_TRUE(Enabled(CBaseAttrViewWnd::CmdNext));
    // Both directions yield the first symbol, although only the next command is enabled: the
    // outside symbol has no place of its own to count from.
    for (BOOL bNext : {FALSE, TRUE})
    {
        CString strSymbol;
        ASSERT_TRUE(m_pAttr->StepSymbol(bNext, strSymbol));
        EXPECT_STREQ("2330.TW", strSymbol) << bNext;
    }
    m_pAttr->SendMessage(WM_COMMAND, CBaseAttrViewWnd::CmdNext);
    EXPECT_STREQ("module://7?;PG,2330.TW|1,L01", m_docView.GetDoc()->GetLink().GetText());
}

TEST_F(BaseAttrViewTest, SetSymbolReplacesTheLinksSymbolAndBindsIt)
{
    ASSERT_NE(Open("module://7?;PG,2317.TW|1,L01"), nullptr);
    // Message 0x601 carries a pointer to the symbol text in wParam. SendMessage returns only after
    // handling, so a literal is good enough here.
    m_pAttr->SendMessage(0x601, (WPARAM) "1101.TW");
    EXPECT_STREQ("module://7?;PG,1101.TW|1,L01", m_docView.GetDoc()->GetLink().GetText());
    char szID[32] = {0};
    m_pAttr->GetStockKey()->GetID(szID);
    EXPECT_STREQ("1101.TW", szID);
    CString strSymbol;
    EXPECT_TRUE(m_pAttr->GetActiveSymbol(strSymbol));
    EXPECT_STREQ("1101.TW", strSymbol);
    // An empty text changes nothing.
    m_pAttr->SendMessage(0x601, (WPARAM) "");
    EXPECT_STREQ("module://7?;PG,1101.TW|1,L01", m_docView.GetDoc()->GetLink().GetText());
    Close();
    // Without a link symbol the text stays, the new symbol is bound all the same.
    ASSERT_NE(Open("module://7"), nullptr);
    EXPECT_EQ(nullptr, m_pAttr->GetStockKey());
    m_pAttr->SetSymbol("2330.TW");
    // There is no symbol in the link to replace, so its text stays, yet a stock key now exists
    // where there was none before.
    EXPECT_STREQ("module://7", m_docView.GetDoc()->GetLink().GetText());
    ASSERT_NE(nullptr, m_pAttr->GetStockKey());
}

TEST_F(BaseAttrViewTest, TheHeaderColoursTheLastPriceAgainstItsLimitsAndTheChange)
{
    ASSERT_NE(Open("module://7?2330.TW"), nullptr);
    CBaseAttrWnd& header = m_pAttr->GetHeader();
    struct Case
    {
        INT32 up, down, last;
        int background;
    } cases[] = {
        {6490, 5310, 6000, 20},
        {6000, 5310, 6000, 31},
        {6000, 6000, 6000, 33}, // both limits: the down limit wins
    };
    for (const Case& c : cases)
    {
        m_header.nUpLimit = c.up;
        m_header.nDownLimit = c.down;
        SetLast(c.last);
        // The new feed values reach the stock key only through this call; without it the header
        // would still paint the previous price.
        ASSERT_TRUE(m_pAttr->GetStockKey()->UpdateQuote());
        CDibCanvas canvas(600, 40);
        PaintHeader(canvas);
        // Item 3 is the last price; its top left corner pixel is read as the item's background.
        const CRect rcLast = ItemRect(3);
        EXPECT_EQ(Scheme(c.background), canvas.Pixel(rcLast.left, rcLast.top)) << c.background;
    }
    // A change of 0 is drawn in the text colour; up and down in theirs.
    m_header.p.nPreClose = 6000;
    SetLast(6000);
    m_pAttr->GetStockKey()->UpdateQuote();
    EXPECT_EQ(Scheme(21), header.GetItemColor(78)) << "change 0";
    m_header.p.nPreClose = 5900;
    SetLast(6000);
    m_pAttr->GetStockKey()->UpdateQuote();
    // 6000 against a previous close of 5900 is a rise of 100, and 5800 below is a fall of 100, so
    // the two colours differ. Field 47 keeps the text colour even then.
    EXPECT_EQ(Scheme(28), header.GetItemColor(78));
    SetLast(5800);
    m_pAttr->GetStockKey()->UpdateQuote();
    EXPECT_EQ(Scheme(29), header.GetItemColor(78));
    EXPECT_EQ(Scheme(21), header.GetItemColor(47));
}

TEST_F(BaseAttrViewTest, TheHeaderShowsNameValuesAndLabels)
{
    ASSERT_NE(Open("module://7?2330.TW"), nullptr);
    CBaseAttrWnd& header = m_pAttr->GetHeader();
    EXPECT_STREQ("成交", header.GetItemText(2));
    EXPECT_STREQ("漲跌", header.GetItemText(4));
    EXPECT_STREQ("漲跌幅", header.GetItemText(6));
    EXPECT_STREQ("單量", header.GetItemText(8));
    EXPECT_STREQ("總量", header.GetItemText(10));
    // The feed's 6000 is shown with the symbol's two decimals.
    EXPECT_STREQ("60.00", header.GetItemText(3));
    EXPECT_EQ(48, CBaseAttrWnd::GetItemField(3));
    EXPECT_EQ(52, CBaseAttrWnd::GetItemField(11));
    // Items one after the other on one line.
    for (int i = 1; i < CBaseAttrWnd::ItemCount; i++)
    {
        // The gap is 3 after the name and 10 between all later items.
        EXPECT_EQ(ItemRect(i).left, ItemRect(i - 1).right + (i == 1 ? 3 : 10)) << i;
        EXPECT_EQ(ItemRect(i).top, 3);
    }
    // Without a stock object only the background is painted.
    Close();
    ASSERT_NE(Open("module://7"), nullptr);
    CDibCanvas canvas(600, 40);
    PaintHeader(canvas);
    CRect rc;
    m_pAttr->GetHeader().GetClientRect(&rc);
    // Every pixel of the panel must have the background colour, which rules out any stray label or
    // value.
    EXPECT_EQ(rc.Width() * rc.Height(), canvas.Count(rc, Scheme(20)));
}

TEST_F(BaseAttrViewTest, HoveringTheNameUnderlinesItAndAClickPutsTheSymbolIntoTheEntry)
{
    ASSERT_NE(Open("module://7?2330.TW"), nullptr);
    CBaseAttrWnd& header = m_pAttr->GetHeader();
    const CRect rcName = ItemRect(0);
    header.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rcName.left + 2, rcName.top + 2));
    EXPECT_TRUE(header.IsHovered());
    CDibCanvas canvas(600, 40);
    PaintHeader(canvas);
    // The underline is the lowest pixel row of the name and runs its full width, so the count must
    // equal the width when hovered and 0 afterwards.
    const CRect rcLine(rcName.left, rcName.bottom - 1, rcName.right, rcName.bottom);
    EXPECT_EQ(rcName.Width(), canvas.Count(rcLine, GetSymbolColor("2330.TW", &g_attrColors)));
    header.SendMessage(WM_MOUSELEAVE);
    EXPECT_FALSE(header.IsHovered());
    // PaintHeader refills the canvas first, so no line from the earlier painting can remain.
    PaintHeader(canvas);
    EXPECT_EQ(0, canvas.Count(rcLine, GetSymbolColor("2330.TW", &g_attrColors)));

    // 50 pixels right of the name is still on the header but must not be taken as a click on the
    // name.
    header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcName.right + 50, rcName.top + 2));
    EXPECT_EQ("", m_host.symbolEntry) << "outside the name";
    header.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcName.left + 2, rcName.top + 2));
    EXPECT_EQ("2330.TW", m_host.symbolEntry);
}

TEST_F(BaseAttrViewTest, TheNamesMenuEndsWithAddToGroupWhichOpensTheDialogForTheLinksList)
{
    ASSERT_NE(Open("module://7?;PG,2317.TW|1,L01"), nullptr);
    CBaseAttrWnd& header = m_pAttr->GetHeader();
    // Lets the host supply its symbol menu, whose first entry is 9001; the header's own command
    // has to come after those entries.
    m_host.symbolMenus = TRUE;
    const CRect rcName = ItemRect(0);
    CPoint pt(rcName.left + 2, rcName.top + 2);
    // WM_CONTEXTMENU carries screen coordinates, unlike the mouse messages above.
    header.ClientToScreen(&pt);
    {
        CTrackedMenus tracked(m_host.m_hWnd);
        header.SendMessage(WM_CONTEXTMENU, (WPARAM)header.m_hWnd, MAKELPARAM(pt.x, pt.y));
        const std::vector<int> items = tracked.First();
        ASSERT_FALSE(items.empty());
        EXPECT_EQ(CBaseAttrWnd::CmdAddToGroup, items.back());
        EXPECT_EQ(9001, items.front());
    }
    EXPECT_EQ("2317.TW", m_host.symbolContext);

    m_pAttr->SendMessage(WM_COMMAND, CBaseAttrWnd::CmdAddToGroup);
    // The dialog must have been opened for the list in the link, "1,L01", which leaves L01 as the
    // last one used.
    EXPECT_STREQ("L01", COVSymbolListMgr::GetLastAddListID());
}

TEST_F(BaseAttrViewTest, ThePageIsBlock15UnderTheSchemesStyleSheet)
{
    // The style sheet is stored as text under colour 370 with markers for three font sizes.
    // Loading it and selecting the preset comes before Open, so the first page already uses it;
    // the normal marker becomes the 12 set in SetUp.
    ASSERT_TRUE(CColorSet::LoadPresetsXml(
        "<Result><Colorset style='0'><color ID='370'><BlockData>.s{font-size:[FONTSIZE_SMALL]px}"
        ".n{font-size:[FONTSIZE_NORMAL]px}.l{font-size:[FONTSIZE_LARGE]px}</BlockData></color></Colorset></Result>"));
    g_attrColors.SelectPreset(0);
    ASSERT_NE(Open("module://7?2330.TW"), nullptr);
    EXPECT_NE(-1, HtmlDoc().Find("TSMC attributes"));
    EXPECT_NE(-1, HtmlDoc().Find(".n{font-size:12px}"));
    // At the smallest size the small marker is the normal size.
    while (m_pAttr->GetFontSetting().Shrink())
        ;
    // One more command at the lower end must not go below the smallest size. InitHtml then
    // rebuilds the page so that the markers are filled in again.
    m_pAttr->SendMessage(WM_COMMAND, CFontSetting::CmdSmallerFont);
    const int nSmallest = m_pAttr->GetFontSetting().GetSize();
    m_pAttr->GetHtmlPanel().InitHtml();
    CString strSmall;
    strSmall.Format(".s{font-size:%dpx}.n{font-size:%dpx}", nSmallest, nSmallest);
    EXPECT_NE(-1, HtmlDoc().Find(strSmall)) << HtmlDoc();

    // A database-block event of kind 15 for the link's symbol rebuilds the page.
    m_feed.dbBlocks[{"2330.TW", 15}] = "20261217\n<body><p>renewed</p></body>\n";
    // The event payload starts with the symbol, ended by the zero fill, and holds the block kind
    // as two bytes at offset 16. memcpy writes it without assuming alignment in the byte buffer.
    std::vector<BYTE> payload(KN_NOTIFY_PAYLOAD, 0);
    strcpy(reinterpret_cast<char*>(payload.data()), "2330.TW");
    INT16 nKind = 15;
    memcpy(&payload[16], &nKind, 2);
    // The block was replaced before the event, so finding the new text proves that the page was
    // read again. The result 1 says the event was handled.
    EXPECT_EQ(1, m_pAttr->SendMessage(KN_NOTIFY_MESSAGE, KNN_DBDATACHANGE, (LPARAM)payload.data()));
    EXPECT_NE(-1, HtmlDoc().Find("renewed"));
}

TEST_F(BaseAttrViewTest, UnsupportedTypesShowTheNoticeAndNoSymbolTheEmptyPage)
{
    ASSERT_NE(Open("module://7?TXF1.TF"), nullptr);
    EXPECT_NE(-1, HtmlDoc().Find("<P class=\"t10\">本商品不支援基本分析頁面！</P>"));
    Close();
    ASSERT_NE(Open("module://7"), nullptr);
    CString strBody;
    m_pAttr->GetHtmlPanel().GetHtmlCtrl().GetHtmlBody(strBody);
    EXPECT_STREQ("", strBody);
}

TEST_F(BaseAttrViewTest, PrintingPutsTitleAndPageOverTheCentredBody)
{
    ASSERT_NE(Open("module://7?2330.TW"), nullptr);
    m_host.SetWindowText("主視窗");
    CRect rc;
    m_pAttr->GetClientRect(&rc);
    CRect rcHeader;
    m_pAttr->GetHeader().GetClientRect(&rcHeader);
    // The page as printed: its texts, its viewport origins and its picture played onto a canvas
    // of the page's size (the body arrives as a picture, copied from the back buffer).
    struct Printed
    {
        std::vector<std::string> texts;
        std::vector<CPoint> origins;
        int cxPage = 0, cyPage = 0;
        std::vector<COLORREF> pixels;
        COLORREF Pixel(int x, int y) const { return pixels[(size_t)y * cxPage + x]; }
    };
    // Records one printed page into a metafile and fills out from it. The ASSERTs inside leave
    // only this lambda, not the whole test.
    auto print = [&](int nKind, int nLast, Printed& out) {
        HDC hRef = ::GetDC(NULL);
        HDC hEmf = ::CreateEnhMetaFileA(hRef, NULL, NULL, NULL);
        ::ReleaseDC(NULL, hRef);
        ASSERT_NE(hEmf, (HDC)NULL);
        out.cxPage = ::GetDeviceCaps(hEmf, HORZRES);
        out.cyPage = ::GetDeviceCaps(hEmf, VERTRES);
        CDC dc;
        dc.Attach(hEmf);
        m_pAttr->PrintPage(&dc, nKind, 2, nLast);
        // The handle must be released first, because CloseEnhMetaFile ends the device context that
        // dc would otherwise delete.
        dc.Detach();
        HENHMETAFILE hMeta = ::CloseEnhMetaFile(hEmf);
        ASSERT_NE(hMeta, (HENHMETAFILE)NULL);
        ::EnumEnhMetaFile(NULL, hMeta, CollectTexts, &out.texts, NULL);
        ::EnumEnhMetaFile(NULL, hMeta, CollectOrigins, &out.origins, NULL);
        ENHMETAHEADER head = {};
        ::GetEnhMetaFileHeader(hMeta, sizeof(head), &head);
        CDibCanvas canvas(out.cxPage, out.cyPage, RGB(1, 2, 3));
        // Played onto its own bounds: device units stay where they were drawn.
        RECT rcBounds = {head.rclBounds.left, head.rclBounds.top, head.rclBounds.right + 1, head.rclBounds.bottom + 1};
        ::PlayEnhMetaFile(canvas.DC()->GetSafeHdc(), hMeta, &rcBounds);
        ::GdiFlush();
        // Row by row, so that Printed::Pixel finds a point at y * cxPage + x.
        for (int y = 0; y < out.cyPage; ++y)
            for (int x = 0; x < out.cxPage; ++x)
                out.pixels.push_back(canvas.Pixel(x, y));
        ::DeleteEnhMetaFile(hMeta);
    };
    auto has = [](const Printed& p, const std::string& s) {
        return std::find(p.texts.begin(), p.texts.end(), s) != p.texts.end();
    };
    // The header strip of the body at page position (x0, y0) and scale c: its background, and its
    // labels in the scheme's text colour.
    auto headerAt = [&](const Printed& p, int x0, int y0, int c, int& nText) {
        nText = 0;
        // The loops stop at the page edge, since an enlarged header may reach beyond it.
        for (int y = y0; y < y0 + rcHeader.Height() * c && y < p.cyPage; ++y)
            for (int x = x0; x < x0 + rcHeader.Width() * c && x < p.cxPage; ++x)
                nText += p.Pixel(x, y) == Scheme(21) ? 1 : 0;
        // Sampled near the right end of the header, away from its items, where only background is
        // expected.
        return p.Pixel(x0 + (rcHeader.Width() - 2) * c, y0 + c) == Scheme(20);
    };

    Printed page;
    print(1, 5, page);
    EXPECT_TRUE(has(page, "主視窗"));
    EXPECT_TRUE(has(page, "第2頁,共5頁"));
    const int cxPage = page.cxPage, cyPage = page.cyPage;
    // The tighter direction sets the scale, with 400 units kept free in height or 300 in width,
    // and never below 1. A body of 600 x 400 on a page of 1920 x 1080 has ratios 3 and 2, so
    // height decides: (1080 - 400) / 400 gives 1, and x0 becomes 660.
    const int c = std::max(1, (cyPage / rc.Height() < cxPage / rc.Width()) ? (cyPage - 400) / rc.Height()
                                                                             : (cxPage - 300) / rc.Width());
    const int x0 = (cxPage - rc.Width() * c) / 2;
    ASSERT_FALSE(page.origins.empty());
    EXPECT_NE(page.origins.end(), std::find(page.origins.begin(), page.origins.end(), CPoint(x0, 200)));
    int nText = 0;
    EXPECT_TRUE(headerAt(page, x0, 200, c, nText)) << "the body lies 200 units down and centred";
    EXPECT_GT(nText, 0) << "the quote line's labels";
    // The page's top left corner belongs to the title area, so no header may be found there.
    EXPECT_FALSE(headerAt(page, 0, 0, c, nText));
    if (x0 > 0)
        EXPECT_EQ(RGB(1, 2, 3), page.Pixel(x0 - 1, 200 + c)) << "nothing beside the body";

    // Kind 3 prints at the origin; no last page, no title or date lines.
    Printed plain;
    print(3, 0, plain);
    EXPECT_FALSE(has(plain, "主視窗"));
    for (const std::string& s : plain.texts)
        EXPECT_EQ(std::string::npos, s.find("頁")) << s;
    EXPECT_EQ(plain.origins.end(), std::find(plain.origins.begin(), plain.origins.end(), CPoint(x0, 200)));
    // The scale is the same as for kind 1; only the position changes.
    EXPECT_TRUE(headerAt(plain, 0, 0, c, nText)) << "the body at the origin";
    EXPECT_GT(nText, 0);
}

TEST_F(BaseAttrViewTest, TheDateLineCarriesTheHourOfTheDay)
{
    // A fixed time keeps the result repeatable. 13 shows that the hour runs to 24, and 0 that
    // midnight is written as 00 and not 12.
    SYSTEMTIME st = {};
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = 17;
    st.wHour = 13;
    st.wMinute = 5;
    st.wSecond = 9;
    EXPECT_STREQ("2026/12/17 13:05:09", CBaseAttrViewWnd::FormatPrintDate(st));
    st.wHour = 0;
    EXPECT_STREQ("2026/12/17 00:05:09", CBaseAttrViewWnd::FormatPrintDate(st));
}

TEST_F(BaseAttrViewTest, AnEmptyViewPrintsNothing)
{
    ASSERT_NE(Open("module://7?2330.TW"), nullptr);
    // An empty client area leaves nothing to scale or centre. Kind 1 with a last page would
    // otherwise print title and page lines, so the absence of any text shows that the whole page
    // was skipped.
    m_pAttr->MoveWindow(0, 0, 0, 0);
    HDC hRef = ::GetDC(NULL);
    HDC hEmf = ::CreateEnhMetaFileA(hRef, NULL, NULL, NULL);
    ::ReleaseDC(NULL, hRef);
    CDC dc;
    dc.Attach(hEmf);
    m_pAttr->PrintPage(&dc, 1, 1, 1);
    dc.Detach();
    HENHMETAFILE hMeta = ::CloseEnhMetaFile(hEmf);
    std::vector<std::string> texts;
    ::EnumEnhMetaFile(NULL, hMeta, CollectTexts, &texts, NULL);
    ::DeleteEnhMetaFile(hMeta);
    EXPECT_TRUE(texts.empty());
}

} // namespace
