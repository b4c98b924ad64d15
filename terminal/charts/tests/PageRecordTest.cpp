// Page records written to Big5 page files and read back, with every mode's settings (the
// K-line chart's among them), the quote-data manager's lists and the user's title sets.
#include "AppContext.h"
#include "KChartModeData.h"
#include "MultiChartModeData.h"
#include "PageFileChecksum.h"
#include "PageRecord.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteModeData.h"
#include "SysParam.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ToolStore.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "ovSymbol.h"
#include "ovTitle.h"
#include "ovkXml.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace {

// The three points follow from the arguments alone, with time and price going up by one per point,
// so two calls with the same arguments build the same tool. The duplicate check in
// CellsGroupsAndCopies depends on that.
CToolObject Tool(int type, const char* symbol, double price)
{
    CToolObject tool;
    tool.m_nType = (INT16)type;
    tool.SetSymbolID(symbol);
    tool.m_nFreq = 5;
    for (int i = 0; i < 3; ++i)
    {
        tool.m_points[i].m_nDate = 20261214;
        tool.m_points[i].m_nTime = 90000 + i;
        tool.m_points[i].m_dPrice = price + i;
    }
    return tool;
}

class PageRecordTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The default font is process-wide state. It is fixed at 12 so that LoadRules can expect
        // that size, and TearDown puts the saved value back.
        m_savedDefaultFont = GetSysParam().m_nDefaultFont;
        GetSysParam().m_nDefaultFont = 12;
        m_path = m_folder.File("page.ovp");
    }
    void TearDown() override
    {
        m_mgr.Stop();
        GetSysParam().m_nDefaultFont = m_savedDefaultFont;
    }

    // A new quote-data manager with the lists of a SymbolList.ini and the sets of a Title.ini.
    void StartQuoteData(const char* pszLists, const char* pszTitles)
    {
        // The running manager is stopped before the reset below destroys the folder it was started
        // on. The counter gives every start its own folder name, so a second start in one test
        // finds nothing left by the first.
        m_mgr.Stop();
        m_data.reset(new CTestFolder(("pagerec_qd" + std::to_string(++m_nStarts)).c_str()));
        ASSERT_TRUE(m_mgr.Start(*m_data, pszLists));
        // Start has already run when Title.ini is written, so the title manager is initialised
        // from the folder explicitly afterwards.
        ASSERT_TRUE(m_data->Write("Title.ini", pszTitles));
        ASSERT_TRUE(m_mgr->GetTitleMgr()->Init(m_data->Path().c_str()));
    }

    // Three cells: 0 empty (group 0), 1 quotes (group 0) with a user list and a user title set,
    // 2 K-line (no group) with drawn tools.
    std::unique_ptr<CPageRecord> ThreeCellPage()
    {
        std::unique_ptr<CPageRecord> page(new CPageRecord);
        page->m_cx = 900;
        page->m_cy = 400;
        page->m_nActive = 1;
        page->m_nLocked = 1;
        page->m_nZoom = 1;
        page->m_nInherit = 1;
        // Indexed by cell, as is the next array: cell 1 gets mode 4 in group 0, cell 2 gets mode
        // 10 and -1, which stands for no group.
        const int modes[3] = {0, 4, 10};
        const int groups[3] = {0, 0, -1};
        for (int i = 0; i < 3; ++i)
        {
            CPaneRecord* pane = new CPaneRecord;
            pane->m_rect = CRect(i * 300, 0, i * 300 + 298, 400);
            pane->m_nMode = modes[i];
            pane->m_nSyncID = groups[i];
            // Position -1 appends. A successful AddPane hands the cell over to the page, so it is
            // not deleted here.
            EXPECT_TRUE(page->AddPane(-1, pane));
        }
        CQuoteModeData* quote = static_cast<CQuoteModeData*>(page->m_pPanes[1]->GetModeData(4));
        CSymbolListRef list;
        list.Set(CSymbolListRef::kUser, "L07");
        static_cast<CModeData*>(quote)->SyncWatchList(list); // as the list dialog hands it over
        quote->SetWatchList(list);
        quote->SetTitleListID("U1");
        quote->SetColumn(3);
        CPaneRecord* chart = page->m_pPanes[2];
        // The key has to be set first, because added tools go under the current key.
        chart->SetToolDataCommand("2330.TW");
        EXPECT_TRUE(chart->AddToolObject(Tool(1, "2330.TW", 600)));
        EXPECT_TRUE(chart->AddToolObject(Tool(2, "2330.TW", 610)));
        for (int i = 1; i < 3; ++i)
        {
            page->m_pPanes[i]->GetActiveModeData()->SetInit(1);
            page->m_pPanes[i]->GetActiveModeData()->Validate();
        }
        return page;
    }

    // The saved page's XML with an edit made on the document.
    void EditFile(const std::function<void(IXMLDOMElement*)>& edit)
    {
        // The edit does not recompute the checksum. An edit below the start tag therefore only
        // loads as a user page when the version is also set to 102, where no checksum is required;
        // attributes of the start tag itself are not covered by the sum.
        CXmlDoc doc;
        ASSERT_TRUE(doc.LoadFile(m_path.c_str()));
        edit(doc.GetRoot());
        IXMLDOMDocument* pDoc = NULL;
        ASSERT_EQ(S_OK, doc.GetRoot()->get_ownerDocument(&pDoc));
        ASSERT_EQ(1, ovkXmlSaveFile(pDoc, m_path.c_str()));
        // get_ownerDocument returned a counted reference, which is given back here.
        pDoc->Release();
    }
    static void SetAttr(IXMLDOMElement* e, const wchar_t* name, const wchar_t* value)
    {
        VARIANT v;
        v.vt = VT_BSTR;
        v.bstrVal = SysAllocString(value);
        BSTR n = SysAllocString(name);
        e->setAttribute(n, v);
        SysFreeString(n);
        // VariantClear frees the value's BSTR; the name is not part of the variant and is freed on
        // its own above.
        VariantClear(&v);
    }
    static void SetParam(IXMLDOMElement* root, const wchar_t* name, const wchar_t* value)
    {
        // The pattern matches direct children of the root only, so this is the page's own Param
        // and not the one inside a Pane.
        BSTR p = SysAllocString(L"Param");
        IXMLDOMNode* node = NULL;
        root->selectSingleNode(p, &node);
        SysFreeString(p);
        ASSERT_TRUE(node != NULL);
        IXMLDOMElement* e = NULL;
        node->QueryInterface(IID_IXMLDOMElement, (void**)&e);
        SetAttr(e, name, value);
        e->Release();
        node->Release();
    }
    static void RemoveNode(IXMLDOMElement* root, const wchar_t* pattern)
    {
        BSTR p = SysAllocString(pattern);
        IXMLDOMNode* node = NULL;
        // selectSingleNode answers S_FALSE when nothing matches, so comparing with S_OK catches a
        // pattern that finds no node before the pointer is used.
        ASSERT_EQ(S_OK, root->selectSingleNode(p, &node)) << "no node";
        SysFreeString(p);
        IXMLDOMNode* parent = NULL;
        node->get_parentNode(&parent);
        IXMLDOMNode* removed = NULL;
        parent->removeChild(node, &removed);
        // removeChild hands back the detached node with a reference of its own, separate from the
        // one held in node.
        if (removed)
            removed->Release();
        parent->Release();
        node->Release();
    }

    // Loads the file's Page element; the E_FAIL thrown, or 0 when it loaded.
    long LoadThrown(CPageRecord& page, BOOL bSystem)
    {
        CXmlDoc doc;
        EXPECT_TRUE(doc.LoadFile(m_path.c_str()));
        IPropNode* node = CreateXmlPropNode(doc.GetRoot(), 0);
        // Load reports failure by throwing a long, so 0 can stand for success. The exception is
        // caught here so that the node is released on both paths.
        long thrown = 0;
        try
        {
            page.Load(node, bSystem);
        }
        catch (long e)
        {
            thrown = e;
        }
        node->Release();
        return thrown;
    }

    // Members are destroyed in reverse order, so m_mgr goes before m_data, the folder it runs on.
    CTestFolder m_folder{"pagerecord"};
    std::unique_ptr<CTestFolder> m_data;
    std::string m_path;
    CTestQuoteData m_mgr;
    int m_nStarts = 0;
    int m_savedDefaultFont = 0;
};

// The list name is spelled as Big5 byte escapes, which do not depend on how this source file is
// encoded.
const char kLists[] = "[Lists]\r\n1=L07;\xA7\xDA\xAA\xBA\xB2\x4D\xB3\xE6;2330.TW,2317.TW\r\n";
// Only T1 is defined here. U1 has to be added by the test or brought in by a page file.
const char kRecordTitles[] = "[Titles]\r\n1=T1;Quote\r\n[Default]\r\nID=T1\r\n";

TEST_F(PageRecordTest, ThreeCellPageRoundTripsThroughABig5File)
{
    StartQuoteData(kLists, kRecordTitles);
    ASSERT_TRUE(m_mgr->GetTitleMgr()->AddNewTitle("U1", "自選欄", 5, "1,2,3,7"));
    std::unique_ptr<CPageRecord> page = ThreeCellPage();
    ASSERT_TRUE(page->SaveFile(m_path.c_str()));

    const std::string bytes = m_folder.Read("page.ovp");
    // A find result of 0 ties the declaration and the start of the root element to the very first
    // bytes of the file.
    EXPECT_EQ(0u, bytes.find("<?xml version='1.0' encoding='big5'?>\n<Page Version=\"104\"")) << bytes.substr(0, 80);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(bytes, m, std::regex("<Param ([^>]*)/>")));
    EXPECT_EQ("Size=\"900,400\" System=\"0\" Lock=\"1\" Active=\"1\" PaneNo=\"3\" Zoom=\"1\" Inherit=\"1\"", m[1].str());
    // Children in order: three lists, three title sets, three cells.
    std::vector<std::string> order;
    // The expression takes a single digit for the index, which is enough for three cells.
    std::regex child("\n?\\s*<(SymbolList|TitleList|Pane) Index=\"(\\d)\"");
    for (auto it = std::sregex_iterator(bytes.begin(), bytes.end(), child); it != std::sregex_iterator(); ++it)
        order.push_back((*it)[1].str() + (*it)[2].str());
    EXPECT_EQ((std::vector<std::string>{"SymbolList0", "SymbolList1", "SymbolList2", "TitleList0", "TitleList1",
                                        "TitleList2", "Pane0", "Pane1", "Pane2"}),
              order);
    // The user list goes with its name and symbols (Big5 name), the user title set in full.
    EXPECT_NE(std::string::npos, bytes.find("<SymbolList Index=\"1\" ListID=\"1,L07;\xA7\xDA\xAA\xBA\xB2\x4D\xB3\xE6,2330.TW,2317.TW\"/>"))
        << bytes.substr(bytes.find("<SymbolList"), 300);
    EXPECT_NE(std::string::npos, bytes.find("<TitleList Index=\"1\" ID=\"U1\" Name=\"\xA6\xDB\xBF\xEF\xC4\xE6\" CycleTime=\"5\" Value=\"1,2,3,7\"/>"));
    // A cell without a user list or set still writes an element with just its index, so there is
    // one of each per cell.
    EXPECT_NE(std::string::npos, bytes.find("<SymbolList Index=\"0\"/>"));
    EXPECT_NE(std::string::npos, bytes.find("<TitleList Index=\"2\"/>"));

    // Another instance without the list and the set: loading brings both in.
    StartQuoteData("[Lists]\r\n", kRecordTitles);
    CString name;
    EXPECT_FALSE(m_mgr->GetSymbolListMgr()->GetOVSymbolListName("L07", name, 1));
    EXPECT_FALSE(m_mgr->GetTitleMgr()->HasTitleSet("U1"));
    CPageRecord loaded;
    ASSERT_TRUE(loaded.LoadFile(m_path.c_str(), FALSE));
    EXPECT_TRUE(m_mgr->GetSymbolListMgr()->GetOVSymbolListName("L07", name, 1));
    EXPECT_STREQ("\xA7\xDA\xAA\xBA\xB2\x4D\xB3\xE6", (LPCTSTR)name);
    CString ids;
    EXPECT_TRUE(m_mgr->GetSymbolListMgr()->GetSymoblIDList("L07", ids, 1));
    EXPECT_STREQ("2330.TW,2317.TW", (LPCTSTR)ids);
    // GetTitle returns a counted object, so the smart pointer calls Release where it would
    // otherwise delete.
    std::unique_ptr<COVTitle, void (*)(COVTitle*)> title(m_mgr->GetTitleMgr()->GetTitle("U1"),
                                                         [](COVTitle* p) { if (p) p->Release(); });
    ASSERT_TRUE(title != nullptr);
    EXPECT_FALSE(title->IsSystemTitle());
    EXPECT_EQ(5, title->GetCycleTime());
    EXPECT_STREQ("1,2,3,7", (LPCTSTR)title->GetFieldList());

    // Equal records: the fields, and the same file written again.
    EXPECT_EQ(900, loaded.m_cx);
    EXPECT_EQ(400, loaded.m_cy);
    EXPECT_EQ(3, loaded.m_nPaneCount);
    EXPECT_EQ(1, loaded.m_nActive);
    EXPECT_EQ(1, loaded.m_nLocked);
    EXPECT_EQ(1, loaded.m_nZoom);
    EXPECT_EQ(1, loaded.m_nInherit);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(page->m_pPanes[i]->m_rect, loaded.m_pPanes[i]->m_rect) << i;
        EXPECT_EQ(page->m_pPanes[i]->m_nMode, loaded.m_pPanes[i]->m_nMode) << i;
        EXPECT_EQ(page->m_pPanes[i]->m_nSyncID, loaded.m_pPanes[i]->m_nSyncID) << i;
        EXPECT_STREQ((LPCTSTR)page->m_pPanes[i]->m_strToolDataCommand, (LPCTSTR)loaded.m_pPanes[i]->m_strToolDataCommand);
    }
    CQuoteModeData* quote = static_cast<CQuoteModeData*>(loaded.m_pPanes[1]->GetModeData(4));
    EXPECT_STREQ("L07", (LPCTSTR)quote->GetListID().m_strID);
    EXPECT_STREQ("U1", (LPCTSTR)quote->GetTitleListID());
    EXPECT_EQ(3, quote->GetColumn());
    // Loading brings in the tools as text; setting the key fills the list from the section of that
    // symbol, here the two tools added by ThreeCellPage.
    loaded.m_pPanes[2]->SetToolDataCommand("2330.TW");
    EXPECT_EQ(2, loaded.m_pPanes[2]->GetToolData().GetCount());
    const std::string again = m_folder.File("again.ovp");
    // Writing the loaded page again must give the same bytes, checksum included, which also covers
    // settings not compared one by one above.
    ASSERT_TRUE(loaded.SaveFile(again.c_str()));
    EXPECT_EQ(bytes, m_folder.Read("again.ovp"));
}

TEST_F(PageRecordTest, ChecksumFollowsTheFormat)
{
    // The sum starts after the first '>' and XORs each byte into a 32-bit value, shifted by 0, 8,
    // 16, 24 and then 0 again. "abc" gives 61, 6200 and 630000, so 636261; in "abcde" the e meets
    // the a, and 61 XOR 65 leaves 04 in the low byte. Skipped characters do not advance the shift.
    // Bytes from 80 up are sign-extended, so A5 becomes ffffffa5 and sets the higher bytes as
    // well. The result is lower-case hex of at least four digits, or empty text without a '>'.
    struct Case
    {
        const char* what;
        std::string text;
        const char* sum;
    } cases[] = {
        {"example", "x>abc", "636261"},
        {"no start tag end", "abc", ""},
        {"nothing after the tag", "<a>", "0000"},
        {"four digits at least", "<a>\x01", "0001"},
        {"blanks and quotes skipped", "<a> a\tb\r\n'c\"", "636261"},
        {"fifth byte back at the low byte", "<a>abcde", "64636204"},
        {"Big5 bytes are negative", "<a>\xA5", "ffffffa5"},
        {"a Big5 byte shifted", "<a>a\xA5", "ffffa561"},
        {"start tag not covered", "<Page Version=\"104\" CheckSum=\"1\">abc", "636261"},
    };
    // Two functions compute the sum, one from a std::string and one from a C string, and they have
    // to agree in every case.
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.sum, PageFileChecksum(c.text)) << c.what;
        EXPECT_STREQ(c.sum, (LPCTSTR)ComputePageChecksum(c.text.c_str())) << c.what;
    }

    // The stored checksum is the one of the element's text in the file.
    std::unique_ptr<CPageRecord> page = ThreeCellPage();
    ASSERT_TRUE(page->SaveFile(m_path.c_str()));
    std::string bytes = m_folder.Read("page.ovp");
    // The text must be cut at the Page element: the first '>' of the whole file closes the XML
    // declaration, so the sum would otherwise take in the start tag and the stored checksum
    // itself.
    const std::string element = bytes.substr(bytes.find("<Page"));
    std::smatch m;
    ASSERT_TRUE(std::regex_search(element, m, std::regex("^<Page Version=\"104\" CheckSum=\"([0-9a-f]+)\">")));
    EXPECT_EQ(PageFileChecksum(element), m[1].str());

    // Indentation and the kind of quotes are not covered.
    {
        // Line breaks, blanks and both kinds of quotes are skipped by the sum, so this relaid file
        // must still match its stored checksum. The ASSERT_NE below makes sure the replacements
        // really changed something.
        std::string relaid = std::regex_replace(bytes, std::regex("\r\n\t*"), "\n    ");
        relaid = std::regex_replace(relaid, std::regex("Rect=\"([0-9,]+)\""), "Rect='$1'");
        ASSERT_NE(bytes, relaid);
        ASSERT_TRUE(m_folder.Write("page.ovp", relaid));
        CPageRecord loaded;
        EXPECT_EQ(0, LoadThrown(loaded, FALSE));
        EXPECT_EQ(3, loaded.m_nPaneCount);
    }

    // One changed digit of a rectangle: refused while checking, loaded when not.
    const std::string from = "Rect=\"300,0,598,400\"";
    const size_t at = bytes.find(from);
    ASSERT_NE(std::string::npos, at);
    bytes.replace(at, from.size(), "Rect=\"300,0,599,400\"");
    ASSERT_TRUE(m_folder.Write("page.ovp", bytes));
    CPageRecord kept;
    // A marker value: if the load wrote to the record before it failed, 77 would be gone.
    kept.m_cx = 77;
    EXPECT_EQ((long)0x80004005, LoadThrown(kept, FALSE));
    EXPECT_EQ(77, kept.m_cx) << "a failed load keeps the record";
    EXPECT_EQ(0, kept.m_nPaneCount);
    {
        // Checking is on with no test context in place and with one built with 1; only the context
        // built with 0 below turns it off. The inner block ends the first scope before the second
        // one begins.
        CTestAppContext checking(1);
        CContextScope scope(&checking);
        EXPECT_EQ((long)0x80004005, LoadThrown(kept, FALSE));
    }
    // The context is declared before its scope object, so it is destroyed after the scope has
    // ended.
    CTestAppContext relaxed(0);
    CContextScope scope(&relaxed);
    CPageRecord loaded;
    EXPECT_EQ(0, LoadThrown(loaded, FALSE));
    EXPECT_EQ(CRect(300, 0, 599, 400), loaded.m_pPanes[1]->m_rect);
}

TEST_F(PageRecordTest, LoadRules)
{
    std::unique_ptr<CPageRecord> page = ThreeCellPage();

    // A system page: System 1 and Lock 0 whatever the file says, and no checksum.
    ASSERT_TRUE(page->SaveFile(m_path.c_str()));
    // Only the stored sum is spoiled and the content is intact, so the same file must load as a
    // system page and fail as a user page. The page was saved with Lock 1, which shows that the 0
    // below comes from loading as a system page.
    EditFile([](IXMLDOMElement* root) { SetAttr(root, L"CheckSum", L"0bad"); });
    CPageRecord system;
    EXPECT_EQ(0, LoadThrown(system, TRUE));
    EXPECT_EQ(1, system.m_nSystem);
    EXPECT_EQ(0, system.m_nLocked);
    CPageRecord user;
    EXPECT_EQ((long)E_FAIL, LoadThrown(user, FALSE));

    // Before modes 12 to 14 existed (Version 102, no checksum): they come from the defaults.
    CMultiChartModeData* def = static_cast<CMultiChartModeData*>(GetDefaultPaneRecord().GetModeData(12));
    def->SetCols(3);
    def->SetInit(1);
    ASSERT_TRUE(page->SaveFile(m_path.c_str()));
    EditFile([](IXMLDOMElement* root) {
        SetAttr(root, L"Version", L"102");
        for (const wchar_t* p : {L"Pane[@Index='2']/Mode[@Index='12']", L"Pane[@Index='2']/Mode[@Index='13']",
                                 L"Pane[@Index='2']/Mode[@Index='14']"})
            RemoveNode(root, p);
    });
    CPageRecord old;
    EXPECT_EQ(0, LoadThrown(old, FALSE));
    CMultiChartModeData* multi = static_cast<CMultiChartModeData*>(old.m_pPanes[2]->GetModeData(12));
    EXPECT_EQ(3, multi->GetCols());
    EXPECT_EQ(1, multi->GetInit());
    EXPECT_EQ(12, multi->GetFontSize()) << "the program's default font";
    // Mode 13 comes out with Init 1 although only the default of mode 12 was touched above.
    EXPECT_EQ(1, old.m_pPanes[2]->GetModeData(13)->GetInit());
    // The default record is shared beyond this test, so the flag set above is cleared again.
    def->SetInit(0);

    // Without Mode 5, or at Version 99, or a SyncID beyond the groups.
    struct Case
    {
        const char* what;
        std::function<void(IXMLDOMElement*)> edit;
        long thrown;
    } cases[] = {
        {"no Mode 5", [](IXMLDOMElement* r) { SetAttr(r, L"Version", L"102"); RemoveNode(r, L"Pane[@Index='1']/Mode[@Index='5']"); }, (long)E_FAIL},
        {"Version 99", [](IXMLDOMElement* r) { SetAttr(r, L"Version", L"99"); }, (long)E_FAIL},
        {"Version 105", [](IXMLDOMElement* r) { SetAttr(r, L"Version", L"105"); }, (long)E_FAIL},
        {"no checksum at 103", [](IXMLDOMElement* r) { SetAttr(r, L"Version", L"103"); BSTR n = SysAllocString(L"CheckSum"); r->removeAttribute(n); SysFreeString(n); }, (long)E_FAIL},
        {"no Pane 2", [](IXMLDOMElement* r) { SetAttr(r, L"Version", L"102"); RemoveNode(r, L"Pane[@Index='2']"); }, (long)E_FAIL},
        {"PaneNo 0", [](IXMLDOMElement* r) { SetAttr(r, L"Version", L"102"); SetParam(r, L"PaneNo", L"0"); }, (long)E_FAIL},
        {"PaneNo 33", [](IXMLDOMElement* r) { SetAttr(r, L"Version", L"102"); SetParam(r, L"PaneNo", L"33"); }, (long)E_FAIL},
        {"no width", [](IXMLDOMElement* r) { SetAttr(r, L"Version", L"102"); SetParam(r, L"Size", L"0,400"); }, (long)E_FAIL},
        {"no lists or titles", [](IXMLDOMElement* r) { SetAttr(r, L"Version", L"102"); RemoveNode(r, L"SymbolList[@Index='1']"); RemoveNode(r, L"TitleList[@Index='1']"); }, 0},
    };
    for (const Case& c : cases)
    {
        // The edit changes the file on disk, so every case starts from a freshly saved page.
        ASSERT_TRUE(page->SaveFile(m_path.c_str()));
        EditFile(c.edit);
        CPageRecord target;
        EXPECT_EQ(c.thrown, LoadThrown(target, FALSE)) << c.what;
        // A refused load must leave the new record with no cells at all, not with the ones read
        // before the fault.
        EXPECT_EQ(c.thrown ? 0 : 3, target.m_nPaneCount) << c.what;
    }

    // A group from a file must name one of the nine colours: anything else is no group.
    for (const wchar_t* group : {L"9", L"-2", L"8"})
    {
        ASSERT_TRUE(page->SaveFile(m_path.c_str()));
        EditFile([group](IXMLDOMElement* r) {
            SetAttr(r, L"Version", L"102");
            BSTR p = SysAllocString(L"Pane[@Index='0']/Param");
            IXMLDOMNode* node = NULL;
            r->selectSingleNode(p, &node);
            SysFreeString(p);
            IXMLDOMElement* e = NULL;
            node->QueryInterface(IID_IXMLDOMElement, (void**)&e);
            SetAttr(e, L"SyncID", group);
            e->Release();
            node->Release();
        });
        CPageRecord target;
        EXPECT_EQ(0, LoadThrown(target, FALSE));
        EXPECT_EQ(wcscmp(group, L"8") == 0 ? 8 : -1, target.m_pPanes[0]->m_nSyncID);
    }
}

TEST_F(PageRecordTest, ThirtyTwoCellsLoad)
{
    CPageRecord page;
    page.m_cx = 3200;
    page.m_cy = 100;
    for (int i = 0; i < 32; ++i)
    {
        CPaneRecord* pane = new CPaneRecord;
        pane->m_rect = CRect(i * 100, 0, i * 100 + 98, 100);
        // The remainder runs through modes 0 to 14, so each mode is saved and loaded at least
        // twice. Cell 31 gets 31 % 15 = 1, which is checked below.
        pane->m_nMode = i % 15;
        ASSERT_TRUE(page.AddPane(-1, pane));
    }
    ASSERT_TRUE(page.SaveFile(m_path.c_str()));
    CPageRecord loaded;
    ASSERT_TRUE(loaded.LoadFile(m_path.c_str(), FALSE));
    ASSERT_EQ(32, loaded.m_nPaneCount);
    EXPECT_EQ(CRect(3100, 0, 3198, 100), loaded.m_pPanes[31]->m_rect);
    EXPECT_EQ(1, loaded.m_pPanes[31]->m_nMode);
    EXPECT_FALSE(loaded.LoadFile(m_folder.File("none.ovp").c_str(), FALSE));
    EXPECT_EQ(32, loaded.m_nPaneCount) << "a file that does not load changes nothing";
}

TEST_F(PageRecordTest, CellsGroupsAndCopies)
{
    CPageRecord page;
    for (int i = 0; i < 32; ++i)
        ASSERT_TRUE(page.AddPane(-1, new CPaneRecord));
    CPaneRecord* extra = new CPaneRecord;
    // A refused cell still belongs to the caller, so the same pointer can be tried at position 0
    // and is then deleted here.
    EXPECT_FALSE(page.AddPane(-1, extra)) << "32 cells at most";
    EXPECT_FALSE(page.AddPane(0, extra));
    delete extra;
    EXPECT_EQ(32, page.m_nPaneCount);

    // Cells 0 to 8 take all nine groups, so none is free until cell 4 gives up its own.
    for (int i = 0; i < 9; ++i)
        page.m_pPanes[i]->m_nSyncID = i;
    EXPECT_EQ(-1, page.FindFreeSyncID());
    page.m_pPanes[4]->m_nSyncID = -1;
    EXPECT_EQ(4, page.FindFreeSyncID());
    // Group 2 now has two cells, 2 and 10, and survives. The other groups have one cell each and
    // are cleared, as linking needs at least two.
    page.m_pPanes[10]->m_nSyncID = 2;
    page.ClearLoneSyncIDs();
    EXPECT_EQ(2, page.m_pPanes[2]->m_nSyncID);
    EXPECT_EQ(2, page.m_pPanes[10]->m_nSyncID);
    EXPECT_EQ(-1, page.m_pPanes[0]->m_nSyncID);
    EXPECT_EQ(-1, page.m_pPanes[8]->m_nSyncID);

    // Removing moves the later cells down; an active cell past the end becomes 0.
    CPaneRecord* third = page.m_pPanes[2];
    // After the removal the cells run from 0 to 30, so an active index of 31 no longer names one.
    // The freed last slot has to be NULL.
    page.m_nActive = 31;
    page.RemovePane(1);
    EXPECT_EQ(31, page.m_nPaneCount);
    EXPECT_EQ(third, page.m_pPanes[1]);
    EXPECT_TRUE(page.m_pPanes[31] == NULL);
    EXPECT_EQ(0, page.m_nActive);
    CPaneRecord* inserted = new CPaneRecord;
    EXPECT_TRUE(page.AddPane(1, inserted));
    EXPECT_EQ(inserted, page.m_pPanes[1]);
    EXPECT_EQ(third, page.m_pPanes[2]);

    // Copies: the cell's settings and tool text, not its current tool list.
    CPaneRecord source;
    source.m_nMode = 4;
    source.m_rect = CRect(1, 2, 3, 4);
    source.m_nSyncID = 3;
    static_cast<CQuoteModeData*>(source.GetModeData(4))->SetColumn(5);
    source.SetToolDataCommand("2330.TW");
    ASSERT_TRUE(source.AddToolObject(Tool(1, "2330.TW", 600)));
    EXPECT_FALSE(source.AddToolObject(Tool(1, "2330.TW", 600))) << "the same 96 bytes are kept once";
    ASSERT_TRUE(source.AddToolObject(Tool(2, "2330.TW", 700)));
    CPaneRecord copy(source);
    EXPECT_EQ(CRect(1, 2, 3, 4), copy.m_rect);
    EXPECT_EQ(3, copy.m_nSyncID);
    EXPECT_EQ(5, static_cast<CQuoteModeData*>(copy.GetModeData(4))->GetColumn());
    EXPECT_NE(source.GetModeData(4), copy.GetModeData(4));
    EXPECT_STREQ((LPCTSTR)source.m_strToolDataCommand, (LPCTSTR)copy.m_strToolDataCommand);
    // The copy has the tool text but neither key nor list. Its list stays empty until
    // SetToolDataCommand names a symbol.
    EXPECT_EQ(0, copy.GetToolData().GetCount());
    EXPECT_TRUE(copy.GetToolKey().IsEmpty());
    CPaneRecord assigned;
    // Assignment differs from the copy constructor here: the target keeps its own tool text and
    // takes over the mode.
    assigned.m_strToolDataCommand = "[TX.TF]";
    assigned = source;
    EXPECT_EQ(4, assigned.m_nMode);
    EXPECT_STREQ("[TX.TF]", (LPCTSTR)assigned.m_strToolDataCommand);

    // Removing every tool of a key removes its section; other keys keep theirs.
    source.SetToolDataCommand("TX.TF");
    ASSERT_TRUE(source.AddToolObject(Tool(3, "TX.TF", 17000)));
    const CString tx = "[TX.TF]" + FormatTool(Tool(3, "TX.TF", 17000));
    source.SetToolDataCommand("2330.TW");
    EXPECT_EQ(2, source.RemoveToolObjects(nullptr, 0));
    EXPECT_STREQ((LPCTSTR)tx, (LPCTSTR)source.m_strToolDataCommand);

    // A page copy is deep; assigning keeps the target's cells where both have one.
    CPageRecord two;
    two.AddPane(-1, new CPaneRecord(source));
    two.AddPane(-1, new CPaneRecord);
    CPageRecord copied(two);
    EXPECT_EQ(2, copied.m_nPaneCount);
    EXPECT_NE(two.m_pPanes[0], copied.m_pPanes[0]);
    // The page has 32 cells at this point and shrinks to 2. The object in slot 0 is reused, so
    // pointers to it stay valid, while the slots past the new count are set to NULL.
    CPaneRecord* kept = page.m_pPanes[0];
    page = two;
    EXPECT_EQ(2, page.m_nPaneCount);
    EXPECT_EQ(kept, page.m_pPanes[0]);
    EXPECT_TRUE(page.m_pPanes[2] == NULL);
    EXPECT_FALSE(page.IsSingleEmpty());
    // Both conditions are needed: the page must be down to one cell, and that cell, which came
    // from source with mode 4, must be in mode 0.
    page.RemovePane(1);
    page.m_pPanes[0]->m_nMode = 0;
    EXPECT_TRUE(page.IsSingleEmpty());
}

} // namespace
