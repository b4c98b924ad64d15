// The fixed-page view: the page template of the service's info data filled with the rows of the
// key's fixed page, rows replaced as the service reports them, the loading page until the key's
// symbol exists, the wait for the template and the page's title.
#include "HtmlElementProp.h"
#include "KNProxyApi.h"
#include "ModuleDocView.h"
#include "ModuleViews.h"
#include "PageTestHost.h"
#include "ScriptedStockFeed.h"
#include "SysParam.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovDoc.h"
#include "ovViewPrint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The markup sits in a CDATA section, so to the XML parser it is plain text, the first child of
// the root. The span ids carry the row number in three digits: the row at offset 0 goes to sp001,
// the one at offset 1 to sp002.
const char kTemplate[] =
    "<r><![CDATA[<html><body><span id='sp001'></span><span id='sp002'></span></body></html>]]></r>";

CColorSet g_fixColors;
CColorSet* LookUpFixColors(CWnd*)
{
    // The same object is handed out for whatever window asks. It has static storage, so the
    // pointer stays valid after a test's fixture is gone.
    return &g_fixColors;
}

// A property of a page element, read through the document.
CString ElementProp(CFixViewWnd* pView, const char* pszID, const wchar_t* pszProp)
{
    // The two failures come back as visible texts. An empty string therefore means that the
    // element was found and its property is empty, which the checks for "no class" rely on.
    CString strOut;
    switch (ReadHtmlElementProp(pView->GetHtmlCtrl().GetIWebBrowser2(), pszID, pszProp, strOut))
    {
    case HtmlPropNoDocument:
        return "<no document>";
    case HtmlPropNoElement:
        return "<no element>";
    default:
        return strOut;
    }
}

std::vector<BYTE> FixPagePayload(const char* id, INT16 nPage, const char* offsets)
{
    // Layout: the ID in bytes 0-15, the page number in 16-17, the row offsets from 18 to 145.
    // Copying at most 15 characters of the ID leaves byte 15 zero as its terminator. The offsets
    // have no such spare byte inside their field.
    std::vector<BYTE> p(KN_NOTIFY_PAYLOAD, 0);
    strncpy(reinterpret_cast<char*>(p.data()), id, 15);
    memcpy(&p[16], &nPage, 2);
    strncpy(reinterpret_cast<char*>(&p[18]), offsets, 128);
    return p;
}

// Event 2: a count and the IDs in 15-character slots.
std::vector<BYTE> SymbolsPayload(INT32 nCount, std::vector<std::string> ids)
{
    // The count is passed apart from the IDs so that a test can make the two disagree. The second
    // ID starts at byte 19 (4 + 15), and one of 15 characters or more fills its slot without a
    // terminator.
    std::vector<BYTE> p(KN_NOTIFY_PAYLOAD, 0);
    memcpy(p.data(), &nCount, 4);
    for (size_t i = 0; i < ids.size(); i++)
        memcpy(&p[4 + i * 15], ids[i].c_str(), std::min<size_t>(15, ids[i].size()));
    return p;
}

// The fixture puts a real view in a host window on top of a scripted feed. A test edits the feed,
// sends the view the message the service would send, and reads the result back from the HTML
// document. Changing the feed alone changes nothing on the page; the view has to be told or opened
// afterwards.
class FixViewTest : public ::testing::Test
{
protected:
    CTestMainFrame m_host;
    CTestFolder m_folder{"fixview"};
    CTestQuoteData m_mgr;
    CScriptedStockFeed m_feed;
    CPageHostAppContext m_context;
    IAppContext* m_pOldContext = nullptr;
    CModuleDocView m_docView;
    CFixViewWnd* m_pFix = nullptr;

    void SetUp() override
    {
        // The colour lookup and the application context are process-wide, so they are set before a
        // view exists and put back in TearDown. The former context is kept for that.
        SetFrameColorSetLookup(LookUpFixColors);
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        ASSERT_TRUE(m_host.CreateHost(640, 480));
        ASSERT_TRUE(m_mgr.Start(m_folder, "[Group5]\r\n1=G;S;FX01\r\n"));
        m_feed.symbols["FX01"].nSymbolType = 30;
        m_feed.AddExtendAttr("FX01", 12, "V1=\"9\"");
        // V1 is the number of the fixed page and V2 the kind of info data that holds its template.
        // They must agree with page 0 and infoData[7] below, or the view finds no rows or no
        // template. The record with ID 12 is there to be passed over.
        m_feed.AddExtendAttr("FX01", 201, "Type=\"1\" V1=\"0\" V2=\"7\" V3=\"80\" V4=\"2\"");
        // A row takes 12 bytes: 10 of text and a 2-byte flag. The first text is exactly 10
        // characters long, so it has no terminator and must be read by the field's width.
        m_feed.SetFixPage("FX01", 0, 12, {{"AAAAAAAAAA", 1}, {"BB", 2}});
        m_feed.infoData[7] = kTemplate;
        ovStockSetFeed(&m_feed);
    }
    void TearDown() override
    {
        // The view goes first, because closing it ends its subscriptions through the feed. The
        // feed is a member of the fixture, so its pointer is withdrawn before the fixture is
        // destroyed.
        Close();
        ovStockSetFeed(NULL);
        m_mgr.Stop();
        m_host.DestroyWindow();
        SetAppContext(m_pOldContext);
        SetFrameColorSetLookup(NULL);
    }
    void Close()
    {
        // The child is destroyed before the document view that is its parent. The pointer is then
        // cleared, since the object no longer exists; this also lets a test call Close and
        // TearDown call it again.
        if (m_pFix != nullptr && m_pFix->GetSafeHwnd() != NULL)
            m_pFix->DestroyWindow(); // deletes itself
        m_pFix = nullptr;
        m_docView.Close();
    }
    // A view on "module://2?<query>", initialised as the document view does.
    CFixViewWnd* Open(const char* pszQuery)
    {
        CPageLink link;
        link.Set(CPageLink::SchemeModule, "2", pszQuery);
        CView* pView = m_docView.Open(link, &m_host);
        if (pView == nullptr)
            return nullptr;
        // The view is made with new and held by a bare pointer because it deletes itself with its
        // window. m_pFix is set once the window exists, so Close has no half-made view to deal
        // with.
        CFixViewWnd* pFix = new CFixViewWnd;
        if (!pFix->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), pView, 2))
            return nullptr;
        m_pFix = pFix;
        pFix->OnInitView();
        return pFix;
    }
    // Text, Class and Body go through m_pFix and need an open view; after Close the pointer is
    // null.
    CString Text(const char* id) { return ElementProp(m_pFix, id, L"innerText"); }
    CString Class(const char* id) { return ElementProp(m_pFix, id, L"className"); }
    CString Body()
    {
        CString strBody;
        m_pFix->GetHtmlCtrl().GetHtmlBody(strBody);
        return strBody;
    }
};

TEST_F(FixViewTest, RowsFillTheTemplatesElementsWithTheirColourClasses)
{
    ASSERT_NE(Open(" FX01 "), nullptr);
    EXPECT_STREQ("FX01", m_pFix->GetKeyText()) << "the link query, trimmed";
    ASSERT_NE(nullptr, m_pFix->GetStockKey());
    EXPECT_EQ(CFixViewWnd::IDC_HTML, m_pFix->GetHtmlCtrl().GetDlgCtrlID());
    // The order of the values is Type, V1, V2, V3, V4, as GetPageValue numbers them from 0.
    const int expected[5] = {1, 0, 7, 80, 2};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(expected[i], m_pFix->GetPageValue(i)) << i;
    EXPECT_EQ(2, m_pFix->GetFixPageAttr().nRows);
    // Opening subscribes to page 0 (V1) and to info data of kind 7 (V2), once each. The same two
    // numbers have to come back in the removed lists after Close.
    EXPECT_EQ(std::vector<int>{0}, m_feed.fixPagesAdded);
    EXPECT_EQ(std::vector<int>{7}, m_feed.infoAdded);

    EXPECT_STREQ("AAAAAAAAAA", Text("sp001"));
    EXPECT_STREQ("tr", Class("sp001"));
    EXPECT_STREQ("BB", Text("sp002"));
    EXPECT_STREQ("tg", Class("sp002"));

    // The view's window follows the document view; closing it ends the subscriptions.
    Close();
    EXPECT_EQ(std::vector<int>{0}, m_feed.fixPagesRemoved);
    EXPECT_EQ(std::vector<int>{7}, m_feed.infoRemoved);
}

TEST_F(FixViewTest, AChangedRowRewritesItsElementAndARangeReloadsThePage)
{
    ASSERT_NE(Open("FX01"), nullptr);
    // Both rows change in the feed, but the first event reports just one of them. That sp001 keeps
    // its old text proves that the other row was not fetched.
    m_feed.SetFixPageRow("FX01", 0, 0, "CCCC", 0);
    m_feed.SetFixPageRow("FX01", 0, 1, "DD", 1);

    // The list holds the first and last row offsets, counted from 0. "1,1" is the single row at
    // offset 1, shown in sp002; "0,1" covers two rows and makes the view read the page again.
    std::vector<BYTE> one = FixPagePayload("FX01", 0, "1,1");
    EXPECT_EQ(1, m_pFix->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)one.data()));
    EXPECT_STREQ("AAAAAAAAAA", Text("sp001")) << "only the reported row is read";
    EXPECT_STREQ("DD", Text("sp002"));
    EXPECT_STREQ("tr", Class("sp002"));

    // The log is emptied so that the reads made by opening and by the single-row event do not
    // count below.
    m_feed.fixPageReads.clear();
    std::vector<BYTE> range = FixPagePayload("FX01", 0, "0,1");
    EXPECT_EQ(1, m_pFix->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)range.data()));
    EXPECT_STREQ("CCCC", Text("sp001"));
    EXPECT_STREQ("", Class("sp001"));
    ASSERT_EQ(2u, m_feed.fixPageReads.size());
    EXPECT_EQ(std::make_tuple(0, 0, 2), m_feed.fixPageReads[1]) << "the whole page read again";

    // Another symbol's page, no payload, or an unreadable row list.
    std::vector<BYTE> other = FixPagePayload("FX02", 0, "1,1");
    // The result tells whether the view took the event: 0 for another symbol or a null payload, 1
    // for its own page, even when the row list makes no sense.
    EXPECT_EQ(0, m_pFix->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)other.data()));
    EXPECT_EQ(0, m_pFix->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, 0));
    m_feed.SetFixPageRow("FX01", 0, 0, "EE", 2);
    std::vector<BYTE> bad = FixPagePayload("FX01", 0, "x");
    EXPECT_EQ(1, m_pFix->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)bad.data()));
    EXPECT_STREQ("EE", Text("sp001")) << "a list that cannot be read reloads the page";
}

TEST_F(FixViewTest, AnOffsetTextFillingItsFieldIsReadWithinIt)
{
    ASSERT_NE(Open("FX01"), nullptr);
    m_feed.SetFixPageRow("FX01", 0, 1, "DD", 1);
    // 128 characters, no terminator in the field: the text ends with the field.
    std::vector<BYTE> payload = FixPagePayload("FX01", 0, "");
    // The digits fill bytes 18-145, the whole offsets field, and commas follow from 146 on. A
    // reader that ran past the field would meet a separator there and take the text for a list.
    // The payload must hold at least 166 bytes for this.
    memset(&payload[18], '1', 128);
    memset(&payload[146], ',', 20);
    EXPECT_EQ(1, m_pFix->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)payload.data()));
    EXPECT_STREQ("DD", Text("sp002")) << "an unreadable list reloads the page";
}

TEST_F(FixViewTest, AShortReadShowsOnlyTheWholeRowsItCovers)
{
    ASSERT_NE(Open("FX01"), nullptr);
    m_feed.SetFixPageRow("FX01", 0, 0, "CCCC", 2);
    m_feed.SetFixPageRow("FX01", 0, 1, "DD", 2);
    // 17 bytes are one row of 12 and 5 bytes of the next, so 17 / 12 gives one whole row. The
    // second row's class is "tg" before and after; its text is what shows that it was left alone.
    m_feed.nForcedFixPageBytes = 17;
    std::vector<BYTE> range = FixPagePayload("FX01", 0, "0,1");
    EXPECT_EQ(1, m_pFix->SendMessage(KN_NOTIFY_MESSAGE, KNN_SYMBOLFIXPAGECHANGE, (LPARAM)range.data()));
    EXPECT_STREQ("CCCC", Text("sp001"));
    EXPECT_STREQ("tg", Class("sp001"));
    EXPECT_STREQ("BB", Text("sp002")) << "the second row was not read whole";
    EXPECT_STREQ("tg", Class("sp002"));
}

TEST_F(FixViewTest, RowNumbersAndFlagsNameElementsAndClasses)
{
    // The template is replaced before Open, which reads it. It has no sp001 or sp002, so the rows
    // loaded on opening have no element here, and what the test reads comes from its own calls to
    // ShowFixPageRows.
    m_feed.infoData[7] = "<r><![CDATA[<html><body><span id='sp007'></span><span id='sp1234'></span>"
                         "<span id='sp003'></span></body></html>]]></r>";
    ASSERT_NE(Open("FX01"), nullptr);
    struct Row
    {
        const char* text;
        INT16 flag;
    };
    // Numbers are padded to three digits, so 7 gives sp007 while 1234 stays sp1234. Flag 1 gives
    // "tr"; 0 and 3 give no class.
    const Row rows[3] = {{"R7", 1}, {"R1234", 3}, {"R3", 0}};
    std::vector<BYTE> data(36, 0);
    for (int i = 0; i < 3; i++)
    {
        strcpy(reinterpret_cast<char*>(&data[i * 12]), rows[i].text);
        memcpy(&data[i * 12 + 10], &rows[i].flag, 2);
    }
    m_pFix->ShowFixPageRows(data.data(), 36, 3, "7,1234,3");
    EXPECT_STREQ("R7", Text("sp007"));
    EXPECT_STREQ("tr", Class("sp007"));
    EXPECT_STREQ("R1234", Text("sp1234"));
    EXPECT_STREQ("", Class("sp1234"));
    EXPECT_STREQ("R3", Text("sp003"));
    // Names run out before the rows: the rest are left alone.
    m_pFix->ShowFixPageRows(data.data(), 36, 3, "3");
    EXPECT_STREQ("R7", Text("sp003"));
    EXPECT_STREQ("tr", Class("sp003"));
}

TEST_F(FixViewTest, BeforeTheSymbolExistsTheLoadingPageShowsUntilEvent2NamesTheKey)
{
    // The feed does not know NEW1 yet, so the view opens without a key and has to keep its query
    // text to compare with the IDs that arrive later.
    ASSERT_NE(Open("NEW1"), nullptr);
    EXPECT_EQ(nullptr, m_pFix->GetStockKey());
    EXPECT_NE(-1, Body().Find("讀取設定檔"));

    struct Case
    {
        INT32 count;
        std::vector<std::string> ids;
        LRESULT result;
    } cases[] = {
        {1, {"OTHER"}, 0},
        {11, {"NEW1"}, 0},             // a count above 10
        {0, {"NEW1"}, 0},
        {1, {"X", "NEW1"}, 0},         // the second slot lies outside the count
        {2, {"OTHER", "new1"}, 1},     // case-insensitive
    };
    for (const Case& c : cases)
    {
        // The symbol enters the feed just before the case that is to succeed, because the view
        // looks it up and loads its page while it handles that message.
        if (c.result == 1)
        {
            m_feed.symbols["NEW1"].nSymbolType = 30;
            m_feed.AddExtendAttr("NEW1", 201, "V1=\"0\" V2=\"7\"");
            m_feed.SetFixPage("NEW1", 0, 12, {{"N1", 1}, {"N2", 2}});
        }
        std::vector<BYTE> payload = SymbolsPayload(c.count, c.ids);
        EXPECT_EQ(c.result, m_pFix->SendMessage(KN_NOTIFY_MESSAGE, KNN_EXCHANGESYMBOLCHANGE, (LPARAM)payload.data())) << c.count;
    }
    ASSERT_NE(nullptr, m_pFix->GetStockKey());
    EXPECT_STREQ("N1", Text("sp001"));
    EXPECT_STREQ("N2", Text("sp002"));
    EXPECT_EQ(-1, Body().Find("讀取設定檔"));
    // Once bound, event 2 changes nothing.
    std::vector<BYTE> again = SymbolsPayload(1, {"NEW1"});
    EXPECT_EQ(0, m_pFix->SendMessage(KN_NOTIFY_MESSAGE, KNN_EXCHANGESYMBOLCHANGE, (LPARAM)again.data()));
}

TEST_F(FixViewTest, TheLoginServicesStatus0BindsAViewWithoutAKey)
{
    ASSERT_NE(Open("NEW1"), nullptr);
    INT32 status = 1;
    m_pFix->SendMessage(0x46E, 0, (LPARAM)&status);
    m_feed.symbols["NEW1"].nSymbolType = 30;
    m_feed.AddExtendAttr("NEW1", 201, "V1=\"0\" V2=\"7\"");
    m_feed.SetFixPage("NEW1", 0, 12, {{"N1", 1}});
    // The symbol exists by now, so the status value alone keeps the view unbound. The next message
    // has the right status but wParam 3, and the last one has both right.
    m_pFix->SendMessage(0x46E, 0, (LPARAM)&status);
    EXPECT_EQ(nullptr, m_pFix->GetStockKey()) << "status 1";
    status = 0;
    m_pFix->SendMessage(0x46E, 3, (LPARAM)&status);
    EXPECT_EQ(nullptr, m_pFix->GetStockKey()) << "another event kind";
    m_pFix->SendMessage(0x46E, 0, (LPARAM)&status);
    ASSERT_NE(nullptr, m_pFix->GetStockKey());
    EXPECT_STREQ("N1", Text("sp001"));
}

TEST_F(FixViewTest, InfoDataThatDoesNotArriveLeavesThePageInPlace)
{
    ASSERT_NE(Open("FX01"), nullptr);
    // The view already shows the page, so removing the template affects the next read, which
    // message 0x605 sets off.
    m_feed.infoData.erase(7);
    const int nReads = m_feed.nInfoDataReads;
    // Timer 1 ends the wait: the page stays as it was, the service is not asked again.
    m_pFix->PostMessage(WM_TIMER, CFixViewWnd::kWaitTimer);
    m_pFix->SendMessage(0x605);
    EXPECT_FALSE(m_pFix->IsWaiting());
    EXPECT_EQ(nReads + 1, m_feed.nInfoDataReads);
    EXPECT_STREQ("AAAAAAAAAA", Text("sp001"));

    // An info-data event for the page's kind ends the wait early; the service is asked once more.
    INT16 kind = 7;
    m_pFix->PostMessage(KN_NOTIFY_MESSAGE, KNN_INFODATACHANGE, (LPARAM)&kind);
    m_pFix->SendMessage(0x605);
    // One read came from the first 0x605. The second adds two, one before the wait and one after
    // the event, which makes 3. The payload is a local variable, valid because the message is
    // pumped before SendMessage returns.
    EXPECT_EQ(nReads + 3, m_feed.nInfoDataReads);
    EXPECT_STREQ("AAAAAAAAAA", Text("sp001"));
    // Outside a wait, an event of another kind does nothing; the page's kind reloads the page.
    INT16 other = 8;
    EXPECT_EQ(0, m_pFix->SendMessage(KN_NOTIFY_MESSAGE, KNN_INFODATACHANGE, (LPARAM)&other));
    m_feed.infoData[7] = kTemplate;
    // A row changes along with the template's return, so the new text shows that the reload
    // fetches the rows as well as the markup.
    m_feed.SetFixPageRow("FX01", 0, 0, "ZZ", 2);
    EXPECT_EQ(1, m_pFix->SendMessage(KN_NOTIFY_MESSAGE, KNN_INFODATACHANGE, (LPARAM)&kind));
    EXPECT_STREQ("ZZ", Text("sp001"));
}

TEST_F(FixViewTest, TheTitleIsTheSymbolsNameElseLocationAndKey)
{
    ASSERT_NE(Open("FX01"), nullptr);
    EXPECT_STREQ("2-FX01", m_docView.GetDoc()->GetTitle());
    Close();
    std::string cell("FX01");
    // Symbol IDs are handed to the table in cells of 15 characters, so the short ID is filled up
    // with spaces.
    cell.resize(15, ' ');
    ASSERT_TRUE(m_mgr->GetSymbolTable()->AddSymbols(1, cell.c_str(), 1));
    ASSERT_TRUE(m_mgr->GetSymbolTable()->SetSymbolTitle("FX01", "外匯報價"));
    ASSERT_NE(Open("FX01"), nullptr);
    EXPECT_STREQ("外匯報價", m_docView.GetDoc()->GetTitle());
}

TEST_F(FixViewTest, ThePageRecordIsChosenByOrdinalAndItsTokensRead)
{
    ASSERT_NE(Open("FX01"), nullptr);
    auto rec = [](int id, const char* text) {
        // The record starts zeroed and at most 127 characters are copied, so the text keeps a
        // terminator.
        OVExtendAttr r = {};
        r.nID = (INT16)id;
        strncpy(r.szText, text, 127);
        return r;
    };
    std::vector<OVExtendAttr> records = {rec(12, "V1=\"5\""), rec(201, "V1=\"0\" V2=\"3\""),
                                         rec(300, "Type=\"2\" V1=\"0\" V3=\"40\" V4=\"24\" X V2=9")};
    // Ordinals count page records from 0. ID 12 is not one, so 201 has ordinal 0 and 300 has
    // ordinal 1.
    m_pFix->SetPageOrdinal(1);
    ASSERT_TRUE(m_pFix->ParseFixPageAttr(records));
    // V2 without a quote keeps the value it had.
    const int expected[5] = {2, 0, 7, 40, 24};
    for (int i = 0; i < 5; i++)
        EXPECT_EQ(expected[i], m_pFix->GetPageValue(i)) << i;
    m_pFix->SetPageOrdinal(2);
    EXPECT_FALSE(m_pFix->ParseFixPageAttr(records)) << "only two page records";
    m_pFix->SetPageOrdinal(0);
    // The record is well formed, but it names page 4 and the feed has just page 0 for this symbol,
    // so parsing fails on the page and not on the text.
    std::vector<OVExtendAttr> noPage = {rec(201, "V1=\"4\"")};
    EXPECT_FALSE(m_pFix->ParseFixPageAttr(noPage)) << "a page the symbol lacks";
    EXPECT_FALSE(m_pFix->ParseFixPageAttr({}));
}

TEST_F(FixViewTest, InfoXmlGivesTheFirstChildsTextAndRefusesDocumentTypes)
{
    struct Case
    {
        const char* xml;
        BOOL ok;
        const char* text;
    } cases[] = {
        {kTemplate, TRUE, "<html><body><span id='sp001'></span><span id='sp002'></span></body></html>"},
        {"<r>plain<b/></r>", TRUE, "plain"},
        {"<r/>", FALSE, ""},
        {"<r><x>", FALSE, ""},
        {"", FALSE, ""},
        {"<!DOCTYPE r [<!ENTITY e \"inner\">]><r>&e;</r>", FALSE, ""},
        {"<!DOCTYPE r SYSTEM \"file:///c:/windows/win.ini\"><r>x</r>", FALSE, ""},
    };
    for (const Case& c : cases)
    {
        // The old text makes a success that forgets to write the result visible. What a failure
        // leaves in the string is not tested.
        CString strOut = "old";
        EXPECT_EQ(c.ok, CFixViewWnd::ParseInfoXml(c.xml, strOut)) << c.xml;
        if (c.ok)
            EXPECT_STREQ(c.text, strOut) << c.xml;
    }
}

TEST_F(FixViewTest, ThePagePrintsAndPreviewsThroughItsControl)
{
    ASSERT_NE(Open("FX01"), nullptr);
    // wParam chooses between printing and the preview. Both counts ending at 1 shows that neither
    // request also set off the other.
    m_pFix->SendMessage(GetSelfPrintMessage(), FALSE);
    m_pFix->SendMessage(GetSelfPrintMessage(), TRUE);
    EXPECT_EQ(1, m_pFix->GetHtmlCtrl().GetPrintCount());
    EXPECT_EQ(1, m_pFix->GetHtmlCtrl().GetPreviewCount());
}

TEST_F(FixViewTest, FontCommandsStepTheSizeAndRestyleThePage)
{
    // The system parameters are shared by the whole process, so the value is saved and put back.
    // It is set before Open so that the view starts from a known default size.
    const int nSaved = GetSysParam().m_nDefaultFont;
    GetSysParam().m_nDefaultFont = 12;
    ASSERT_NE(Open("FX01"), nullptr);
    const int nSize = m_pFix->GetFontSetting().GetSize();
    m_pFix->SendMessage(WM_COMMAND, CFontSetting::CmdLargerFont);
    EXPECT_NE(nSize, m_pFix->GetFontSetting().GetSize());
    m_pFix->SendMessage(WM_COMMAND, CFontSetting::CmdDefaultFont);
    EXPECT_EQ(nSize, m_pFix->GetFontSetting().GetSize());
    GetSysParam().m_nDefaultFont = nSaved;
    EXPECT_STREQ("AAAAAAAAAA", Text("sp001")) << "restyling keeps the rows";
}

} // namespace
