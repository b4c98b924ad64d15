// Pane-mode settings through Save and Load on the property nodes of a page file written to
// disk and read back, with the quote-data manager's lists, groups and symbols where they
// take part.
#include "AdvModeData.h"
#include "AppRegConfig.h"
#include "BarModeData.h"
#include "BidAskModeData.h"
#include "MatchReportModeData.h"
#include "ModeData.h"
#include "MultiChartModeData.h"
#include "NewsBarModeData.h"
#include <KNProxyApi.h>
#include "NewsCage.h"
#include "MarketDataInProcess.h"
#include "NewsModeData.h"
#include "OptionModeData.h"
#include "QuickReportModeData.h"
#include "QuoteDataMgr.h"
#include "TestQuoteData.h"
#include "QuoteModeData.h"
#include "SectorModeData.h"
#include "SignalModeData.h"
#include "SysParam.h"
#include "TSModeData.h"
#include "TestFolder.h"
#include "TickModeData.h"
#include "UserPaneModeData.h"
#include "AppGlobals.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "PropNodePtr.h"
#include "ovSymbol.h"
#include "ovTitle.h"
#include "ovkXml.h"
#include "FontTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using ModePtr = std::unique_ptr<CModeData>;

// Puts the comma in front of each element but the first, so an empty array gives an empty text and
// no comma is left at the end.
CString Join(const CUIntArray& arr)
{
    CString str;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        str.AppendFormat(i ? ",%u" : "%u", arr[i]);
    return str;
}

// The same for texts. An element containing a comma could not be told from two elements in the
// result.
CString Join(const CStringArray& arr)
{
    CString str;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        str += (i ? "," : "") + arr[i];
    return str;
}

// Empties the array first and returns the same array, so one local can feed several setters in a
// row. An earlier result points at that array too and shows the newer values.
CUIntArray* Ints(CUIntArray& arr, std::initializer_list<UINT> values)
{
    arr.RemoveAll();
    for (UINT n : values)
        arr.Add(n);
    return &arr;
}

// The counterpart for texts, with the same reuse of the caller's array.
CStringArray* Texts(CStringArray& arr, std::initializer_list<const char*> values)
{
    arr.RemoveAll();
    for (const char* s : values)
        arr.Add(s);
    return &arr;
}

// Sets the type and the ID only; a test that needs the list's name or symbols fills them in
// afterwards.
CSymbolListRef ListRef(int nType, const char* pszID)
{
    CSymbolListRef ref;
    ref.Set(nType, pszID);
    return ref;
}

// One "Mode" node of a page, written to a Big5 file and read back.
class CModeFile
{
public:
    // Builds the writing side in memory: a "Page" root and its "Mode" child, which exists from
    // here on even if nothing is saved into it. Nothing reaches the disk before ReadBack().
    explicit CModeFile(const std::string& path) : m_path(path)
    {
        EXPECT_TRUE(m_write.LoadXml("<Page/>"));
        m_root.reset(CreateXmlPropNode(m_write.GetRoot(), 1));
        m_mode.reset(m_root->GetChild("Mode"));
    }
    // The node stays owned by this object, so the pointer is good for as long as the CModeFile
    // lives.
    IPropNode* Node() { return m_mode.get(); }
    // Writes as the page writer does: Init, then the object's keys.
    BOOL Write(CModeData& data)
    {
        // SaveInit comes first, as LoadInit does in reading. The result is that of Save alone.
        data.SaveInit(Node(), 100);
        return data.Save(Node(), 100);
    }
    // Used after Write() to replace a saved value before the file is read back.
    void Set(const char* pszName, const char* pszValue) { EXPECT_TRUE(m_mode->SetAttr(pszName, pszValue)); }
    // Takes the attribute out through the DOM element below the property node. A missing key and
    // an empty one are different cases when loading, and Set() can only make the latter.
    void Remove(const char* pszName)
    {
        IXMLDOMElement* pElement = static_cast<CXmlPropNode*>(m_mode.get())->GetElement();
        BSTR bstr = ::SysAllocString(CStringW(pszName));
        // A removal that does not plainly succeed is reported under the key's name, so a mistyped
        // key in a test case shows up.
        EXPECT_EQ(S_OK, pElement->removeAttribute(bstr)) << pszName;
        ::SysFreeString(bstr);
    }
    // Saves the file and loads it as a reading node on the "Mode" element.
    NodePtr ReadBack()
    {
        // Takes the XML of the whole page, puts the Big5 declaration in front, saves it and parses
        // the file again; Chinese face names thus go through the real encoding.
        CString xml;
        EXPECT_TRUE(m_root->HasXml(xml));
        const CString text = "<?xml version='1.0' encoding='big5'?>\n" + xml;
        // The length is counted in bytes, not characters: a Chinese character takes two in Big5.
        EXPECT_EQ(1, ovkSaveFileSafe(m_path.c_str(), (LPCTSTR)text, (size_t)text.GetLength()));
        EXPECT_TRUE(m_read.LoadFile(m_path.c_str()));
        NodePtr root(CreateXmlPropNode(m_read.GetRoot(), 0));
        // A page that could not be parsed gives a null node instead of a crash; callers check for
        // it or use the node directly.
        return NodePtr(root ? root->GetChild("Mode") : NULL);
    }
    // The text of the "Mode" element alone, straight from memory. Two objects with equal text have
    // saved equal keys and values.
    CString Xml()
    {
        CString xml;
        m_mode->GetXml(xml);
        return xml;
    }

private:
    // The documents are declared before the nodes, so the nodes are released first when the object
    // goes.
    std::string m_path;
    CXmlDoc m_write;
    CXmlDoc m_read;
    NodePtr m_root;
    NodePtr m_mode;
};

// Pins the default font size, keeps one folder for the page file and the quote-data files, and
// offers the save and load paths the tests share. Quote data is there only for tests that call
// UseQuoteData().
class ModeDataTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The system parameters outlive the test, so the old value is kept and put back in
        // TearDown. The 12 set here is the size that the default and reset tests expect.
        m_savedDefaultFont = GetSysParam().m_nDefaultFont;
        GetSysParam().m_nDefaultFont = 12;
    }
    void TearDown() override
    {
        GetSysParam().m_nDefaultFont = m_savedDefaultFont;
        // Runs for every test, whether it started the manager or not.
        m_mgr.Stop();
    }
    // One name for the whole test: a later ReadBack() in the same test replaces the file of an
    // earlier one.
    std::string FilePath() { return m_folder.File("page.xml"); }

    // The XML of an object's saved keys, as written to the node.
    CString SavedXml(CModeData& data)
    {
        // Goes through a temporary node and leaves no file. It is used as a fingerprint for
        // comparing two objects.
        CModeFile file(FilePath());
        EXPECT_TRUE(file.Write(data));
        return file.Xml();
    }
    // Saves, writes the file, loads the node into the target.
    BOOL RoundTrip(CModeData& from, CModeData& into)
    {
        // The file object has to stay alive until Load is done, since the node is read from its
        // document.
        CModeFile file(FilePath());
        EXPECT_TRUE(file.Write(from));
        NodePtr node = file.ReadBack();
        EXPECT_TRUE(node != nullptr);
        // Init is read before the other keys, in the order in which Write() saved them.
        into.LoadInit(node.get(), 100);
        return into.Load(node.get(), 100);
    }
    // A node written by a new object (Init 1) and edited before it is read back.
    BOOL LoadEdited(CModeData& into, const std::function<void(CModeFile&)>& edit)
    {
        // The source is a new object of the same class, so the node holds that class's defaults.
        // Values set beforehand in the target therefore tell a key that was ignored from one that
        // was read.
        ModePtr source(static_cast<CModeData*>(into.GetRuntimeClass()->CreateObject()));
        // With Init 1 the font keys and the keys tied to Init are written too and can be edited.
        source->SetInit(1);
        CModeFile file(FilePath());
        EXPECT_TRUE(file.Write(*source));
        edit(file);
        NodePtr node = file.ReadBack();
        EXPECT_TRUE(node != nullptr);
        // LoadInit is left out here: these cases are about what Load does with a missing or wrong
        // key.
        return into.Load(node.get(), 100);
    }

    // A quote-data manager with the lists, groups and symbols of a SymbolList.ini text.
    void UseQuoteData(const char* pszLists)
    {
        // The ASSERT leaves this helper only; the test itself goes on after a failed start.
        ASSERT_TRUE(m_mgr.Start(m_folder, pszLists));
    }
    // Needs UseQuoteData() first, because the symbol table belongs to the running manager.
    void AddSymbol(const char* pszID, int nKind)
    {
        std::string cell(pszID);
        // The table takes symbols as cells of 15 characters filled up with spaces, while the kind
        // is then set by the plain ID.
        cell.resize(15, ' ');
        CSymbolTableMgr* pTable = m_mgr->GetSymbolTable();
        ASSERT_TRUE(pTable->AddSymbols(1, cell.c_str(), 1));
        ASSERT_TRUE(pTable->SetSymbolKind(pszID, nKind));
    }

    // The folder is declared before the manager and so outlives it; the manager reads its files
    // from there.
    CTestFolder m_folder{"modedata"};
    CTestQuoteData m_mgr;
    int m_savedDefaultFont = 0;
};

// Non-default values for every saved field of a class.
struct RoundTripCase
{
    // A case is a factory, so each test gets a new object and owns it. initOnlyKeys names the
    // attributes that are written with Init 1 and left out with Init 0.
    const char* name;
    std::function<CModeData*()> make;
    std::vector<const char*> initOnlyKeys;
};

// The two tests that walk this table save, load and copy each object. A field left at its default
// here could be lost on the way without notice, so a new saved field needs a line with another
// value.
std::vector<RoundTripCase> RoundTripCases()
{
    return {
        {"quote",
         [] {
             CQuoteModeData* p = new CQuoteModeData;
             p->SetShowTitle(0);
             p->SetLockSymbol(1);
             p->SetColumn(2);
             p->SetTitleListID("T2");
             p->SetCycleMode(1);
             // The count comes first: a width for an index outside the array is refused, so the
             // next two lines would otherwise have no effect.
             p->SetColumnWidthCount(2);
             p->SetColumnWidth(0, 40, 0);
             p->SetColumnWidth(1, 50, 1);
             p->SetSort(3, 1);
             p->SetWatchList(ListRef(2, "Listed,Cement"));
             // The first flag lets a symbol through that the symbol table does not know, and there
             // is no table in this test. The second flag FALSE makes the call store the symbol
             // instead of only judging it.
             p->SetActiveSymbol("2330.TW", TRUE, FALSE);
             p->SetCycleTime(9);
             p->GetSortIdxInList().Add(4);
             p->SetFirstCol(2);
             p->SetScreenStart(7);
             p->SetGridAlign(0);
             p->SetShowHeader(0);
             p->SetShowUpDownSymbol(0);
             p->SetShowSuttle(0);
             return p;
         },
         {"ListID", "TitleListID", "ActiveSymbolID"}},
        {"time and sales",
         [] {
             CTSModeData* p = new CTSModeData;
             p->SetShowTitle(0);
             p->SetLockSymbol(1);
             p->SetColumn(3);
             p->SetType(2);
             p->SetMarqueeData(5);
             p->SetStockList(1);
             p->SetTitleList(1);
             p->SetWatchList(ListRef(1, "L01"));
             // Index first, then the value; one entry is switched off while its neighbours stay
             // on, so a shifted index would show.
             p->SetShowMsg(1, 0);
             p->SetShowField(4, 0);
             p->SetNameField(1);
             p->SetShowHeader(0);
             p->SetShowUpDownSymbol(0);
             p->SetShowSymbolIDField(0);
             p->SetShowSymbolnNameField(0);
             CUIntArray arr;
             // Two different lists, in an order that is not sorted, so that a mix-up of the two or
             // a sorting step would change the saved text.
             p->SetSelectFields(*Ints(arr, {7, 3}));
             p->SetCheckFields(*Ints(arr, {3}));
             return p;
         },
         {"ListID"}},
        {"option",
         [] {
             COptionModeData* p = new COptionModeData;
             CUIntArray arr;
             // The option settings get their symbol through the parameter text here, the same way
             // a page link would hand it over.
             p->ApplyParam("TXO17000");
             p->SetType(2);
             p->SetCycleMode(0);
             p->SetCycleSec(30);
             p->SetTitleIDList(*Ints(arr, {49, 78}));
             p->SetColumnWidths(*Ints(arr, {60, 61}));
             p->SetActiveItem("R3");
             p->SetScrollPosInfo("1,2");
             // Three different numbers, so that swapped arguments would be seen in the saved text.
             p->SetSort(0, 4, 1);
             p->SetFirstCol(1);
             p->SetGridAlign(0);
             p->SetFitColumnWidth(0);
             return p;
         },
         {}},
        {"sector",
         [] {
             CSectorModeData* p = new CSectorModeData;
             p->SetShowTitle(0);
             p->SetGroupID("G7");
             p->SetShowTable(0);
             p->SetShowChart(0);
             p->SetLayout(1);
             p->SetShowTab(0);
             p->SetType(3);
             p->SetSortType(2);
             p->SetCycleMode(1);
             p->SetCycleSec(20);
             // Only the field at index 7 is hidden, which checks that the position survives in the
             // saved list.
             p->SetShowField(7, 0);
             p->SetShowHeader(0);
             p->SetShowUpDownSymbol(0);
             p->SetShowSuttle(0);
             p->SetShowScrollbar(0);
             p->SetChartRotate(1);
             p->SetChartCycleTime(8);
             return p;
         },
         {}},
        {"signal",
         [] {
             CSignalModeData* p = new CSignalModeData;
             CStringArray texts;
             CUIntArray arr;
             p->SetAlertIDs(*Texts(texts, {"AL000002.HK", "AL000003.HK"}));
             p->SetAlertSelectIDs(*Texts(texts, {"AL000003.HK"}));
             p->SetExchIDs(*Ints(arr, {1, 7}));
             p->SetTSE(0);
             p->SetOTC(0);
             p->SetFilterByExch(1);
             // Each market gets limits of its own, 10, 11, 12 and so on against 20, 21, 22, and an
             // alternating flag; a value saved under the wrong market or in the wrong list would
             // differ.
             for (int i = 0; i < CSignalModeData::kMarketCount; ++i) {
                 p->SetPriceLimit(10 + i, i);
                 p->SetAvgVolLimit(20 + i, i);
                 p->SetFilterByPrice(1, i);
                 p->SetFilterByAvgVol(i % 2, i);
             }
             p->SetType(2);
             p->SetSpeed(4);
             p->SetShowTab(0);
             p->SetRotate(1);
             p->SetCycleTime(7);
             p->SetSymbolList(1);
             p->SetWatchList(ListRef(3, "Special,Top"));
             p->SetSelectFields(*Ints(arr, {6, 2}));
             p->SetShowDB(0);
             return p;
         },
         {}},
        {"tick",
         [] {
             CTickModeData* p = new CTickModeData;
             CUIntArray arr;
             p->SetShowTitle(0);
             p->SetLockSymbol(1);
             // Accepted without a symbol table because of the TRUE, as in the quote case.
             p->SetActiveSymbol("2317.TW", TRUE, FALSE);
             p->SetWatchList(ListRef(1, "L02"));
             p->SetLayout(2);
             p->SetSubchart(1);
             p->SetShowTab(0);
             p->SetChart(2);
             p->SetYScale(0);
             p->SetPercent(7);
             // A negative lower scale, so the sign has to survive the text form.
             p->SetYScaleL(-3);
             p->SetYScaleU(4);
             p->SetYLabel(0);
             p->SetLineColor(3);
             p->SetShowBenchmark(0);
             p->SetVolume(1);
             p->SetVolumeScale(2);
             p->SetShowInd(0);
             p->SetInd(5);
             // Frequency 2 and zoom 4 are inside the accepted ranges. The accessor test shows that
             // 3 and 9 are replaced by 1 and 0.
             p->SetPVHFreq(2);
             p->SetPVHZoom(4);
             p->SetFreqType(12);
             // Two entries with different flags, as the list is saved as numbered keys and both
             // order and pairing count.
             p->GetBenchmarkList().Add(1, "TSE.TW");
             p->GetBenchmarkList().Add(0, "OTC.TW");
             p->SetRotate(1);
             p->SetCycleTime(9);
             p->SetLineWidth(3);
             p->SetRotatePaneIDs(*Ints(arr, {1, 2, 3}));
             p->SetSelectRotatePaneIDs(*Ints(arr, {2}));
             p->SetSymbolRotate(1);
             p->SetSymbolCycleTime(11);
             p->SetShowSymbolID(0);
             return p;
         },
         {"SymbolID", "WatchListID"}},
        {"multi-chart",
         [] {
             CMultiChartModeData* p = new CMultiChartModeData;
             p->SetWatchList(ListRef(1, "L03"));
             p->SetLockSymbol(1);
             // Four columns and two rows, so that swapped sizes would be seen.
             p->SetCols(4);
             p->SetRows(2);
             p->SetMark(1);
             p->SetMarkID("TSE.TW");
             p->SetActiveSymbol("2330.TW", TRUE, FALSE);
             p->SetVolChart(1);
             p->SetCycleMode(1);
             p->SetCycleTime(30);
             p->SetScreenStart(2);
             p->SetLineWidth(1);
             p->SetShowSymbolID(1);
             return p;
         },
         {"ListID", "MarkID", "SymbolID"}},
        {"bid/ask",
         [] {
             CBidAskModeData* p = new CBidAskModeData;
             CUIntArray arr;
             p->SetShowTitle(0);
             p->SetSizes(3, 4);
             p->SetID("2330.TW");
             p->SetShowChart(0);
             p->SetShowTab(0);
             // The chart is off and the table on: with both off, Validate would switch the table
             // on by itself.
             p->SetShowTable(1);
             p->SetFreq(1);
             p->SetType(8);
             p->SetDataMode(2);
             p->SetRotate(1);
             p->SetCycleTime(6);
             p->SetLineWidth(4);
             p->SetShowCol(12, 0);
             // The selected charts are a part of the offered ones, and the two lists differ so
             // that they cannot stand in for each other.
             p->SetChartIDs(*Ints(arr, {1, 4}));
             p->SetSelectChartIDs(*Ints(arr, {4}));
             return p;
         },
         {}},
        {"indicator light",
         [] {
             CBarModeData* p = new CBarModeData;
             CUIntArray arr;
             p->SetShowTitle(0);
             // The bar list and the selection are separate lists filled through the same local
             // array.
             p->SetBarIDs(*Ints(arr, {1, 2, 5}));
             p->SetSelect(*Ints(arr, {2}));
             return p;
         },
         {}},
        {"advance/decline",
         [] {
             CAdvModeData* p = new CAdvModeData;
             p->SetShowTitle(0);
             p->SetOverlap(1);
             // Differs from the type set below, and both differ from the 1 that a new object gets
             // in Validate.
             p->SetAdvID(9);
             p->SetType(3);
             p->SetLineWidth(5);
             return p;
         },
         {}},
        {"news",
         [] {
             CNewsModeData* p = new CNewsModeData;
             CStringArray texts;
             p->SetSizes(2, 5);
             p->SetWatchList(ListRef(1, "L04"));
             p->SetType(3);
             p->SetSpeed(5);
             // Two providers but one category, which tells the two text lists apart by their count
             // as well.
             p->SetProviders(*Texts(texts, {"CNA", "MONEY"}));
             p->SetCategories(*Texts(texts, {"C1"}));
             p->SetFilterSymbol(1);
             p->SetFilterProvider(1);
             p->SetFilterCat(1);
             p->SetShowTitle(0);
             p->SetShowDetailWnd(1);
             return p;
         },
         {"WatchListID"}},
        {"news bar",
         [] {
             CNewsBarModeData* p = new CNewsBarModeData;
             CStringArray texts;
             p->SetProviders(*Texts(texts, {"CNA"}));
             p->SetCategories(*Texts(texts, {"C1", "C2"}));
             p->SetFilterProvider(1);
             p->SetFilterCat(1);
             // Inside the range that Validate accepts; 1 and 11 would be turned into 3.
             p->SetRows(6);
             return p;
         },
         {}},
        {"user pane",
         [] {
             CUserPaneModeData* p = new CUserPaneModeData;
             // The "&" in the query must be escaped in the XML and come back as a single
             // character.
             p->SetLinkAddr("http://127.0.0.1/a.htm?x=1&y=2");
             p->SetShowScroll(0);
             return p;
         },
         {}},
        {"match report",
         [] {
             CMatchReportModeData* p = new CMatchReportModeData;
             CStringArray texts;
             CUIntArray arr;
             p->SetShowType(2);
             p->SetShowTitle(0);
             // These setters take a pointer to the array, not a reference, hence no dereference
             // here.
             p->SetAccounts(Texts(texts, {"9801-123", "9801-456"}));
             p->SetSpeed(6);
             p->SetDisTypes(Ints(arr, {3}));
             return p;
         },
         {}},
    };
}

// A size that is not the default, a face name in Chinese characters and one in Latin letters; the
// two faces differ so that text and digits cannot be swapped.
void SetFonts(CModeData& data)
{
    data.SetFontSize(18);
    data.SetTextFontFace("標楷體");
    data.SetDigitFontFace("Arial");
}

} // namespace

// Uses the saved XML as the measure. What the source writes, an object loaded from the file and a
// copy made in memory must write as well, so each saved key is covered without listing it.
TEST_F(ModeDataTest, EveryClassReadsBackWhatItSavedAndCopiesItself)
{
    for (const RoundTripCase& c : RoundTripCases()) {
        ModePtr from(c.make());
        SetFonts(*from);
        // Without Init 1 the fonts and the keys tied to it would be missing from the text, and
        // their loss would go unseen.
        from->SetInit(1);
        const CString saved = SavedXml(*from);
        // The leading space matters: " ListID=" does not match inside "TitleListID=", which a
        // search without it would find.
        for (const char* key : c.initOnlyKeys)
            EXPECT_GE(saved.Find(CString(" ") + key + "="), 0) << c.name << " " << key;

        // Made through the run-time class, so the table needs no second factory and the loaded
        // object starts from its defaults.
        ModePtr loaded(static_cast<CModeData*>(from->GetRuntimeClass()->CreateObject()));
        ASSERT_TRUE(RoundTrip(*from, *loaded)) << c.name;
        EXPECT_EQ(1, loaded->GetInit()) << c.name;
        EXPECT_STREQ((LPCTSTR)saved, (LPCTSTR)SavedXml(*loaded)) << c.name;
        // The user pane is left out of the font checks; its equal XML above is the whole demand
        // made on it.
        if (CString(c.name) != "user pane") {
            EXPECT_EQ(18, loaded->GetFontSize()) << c.name;
            EXPECT_STREQ("標楷體", (LPCTSTR)loaded->GetTextFontFace()) << c.name;
            EXPECT_STREQ("Arial", (LPCTSTR)loaded->GetDigitFontFace()) << c.name;
        }

        ModePtr copy(static_cast<CModeData*>(from->GetRuntimeClass()->CreateObject()));
        // CopyFrom has to bring Init along too, or the copy's XML would lack the keys that depend
        // on it.
        copy->CopyFrom(*from);
        EXPECT_EQ(1, copy->GetInit()) << c.name;
        EXPECT_STREQ((LPCTSTR)saved, (LPCTSTR)SavedXml(*copy)) << c.name;
    }
}

// The opposite of the test before: the same objects with Init 0 must leave out the fonts and the
// keys tied to Init, though the values are set.
TEST_F(ModeDataTest, WithoutInitNoFontOrInitOnlyKeysAreWritten)
{
    for (const RoundTripCase& c : RoundTripCases()) {
        ModePtr from(c.make());
        SetFonts(*from);
        from->SetInit(0);
        CModeFile file(FilePath());
        ASSERT_TRUE(file.Write(*from)) << c.name;
        // The font keys are common to the cases, so they are added to a copy of each case's own
        // list.
        std::vector<const char*> absent = c.initOnlyKeys;
        absent.insert(absent.end(), {"FontSize", "TextFontFace", "DigitFontFace"});
        for (const char* key : absent)
            EXPECT_FALSE(file.Node()->HasAttr(key)) << c.name << " " << key;
        // Init itself is written with the value 0. A missing Init would be read as 1, as the next
        // test shows.
        EXPECT_TRUE(file.Node()->HasAttr("Init")) << c.name;

        // Read back as a cell's other mode: Init 0 and size 0 until it is set up.
        NodePtr node = file.ReadBack();
        ModePtr loaded(static_cast<CModeData*>(from->GetRuntimeClass()->CreateObject()));
        loaded->LoadInit(node.get(), 100);
        EXPECT_EQ(0, loaded->GetInit()) << c.name;
        // Load must accept the node although those keys are absent: with Init 0 that is not an
        // error.
        EXPECT_TRUE(loaded->Load(node.get(), 100)) << c.name;
        EXPECT_EQ(0, loaded->GetFontSize()) << c.name;
    }
}

// Save is called without SaveInit, so the node has no Init key. A new object has Init 0, and
// LoadInit must turn the missing key into 1.
TEST_F(ModeDataTest, ANodeWithoutInitLoadsInitOne)
{
    CModeFile file(FilePath());
    CAdvModeData adv;
    ASSERT_TRUE(adv.Save(file.Node(), 100));
    NodePtr node = file.ReadBack();
    CAdvModeData loaded;
    EXPECT_EQ(0, loaded.GetInit());
    EXPECT_TRUE(loaded.LoadInit(node.get(), 100));
    EXPECT_EQ(1, loaded.GetInit());
}

// Each case builds a target, edits a node of the same class and loads it. A missing or bad key
// either takes a default, leaves the former value or fails the load, and the three are told apart
// by values set in the target beforehand.
TEST_F(ModeDataTest, MissingKeysTakeTheirDefaultsOrFailTheLoad)
{
    struct Case
    {
        // ok is the expected result of Load; check may be null when the result says enough, and
        // otherwise runs after a failed load too.
        const char* name;
        std::function<CModeData*()> make;
        std::function<void(CModeFile&)> edit;
        BOOL ok;
        std::function<void(CModeData&)> check;
    };
    const Case cases[] = {
        {"TS ShowField", [] { return new CTSModeData; }, [](CModeFile& f) { f.Remove("ShowField"); }, TRUE,
         [](CModeData& d) {
             // Without the key the fields are shown, except the one at index 10. In the next case
             // the list names 11 elements, a count that does not fit, so its zeros are not taken
             // over.
             CTSModeData& ts = static_cast<CTSModeData&>(d);
             for (int i = 0; i < CTSModeData::kShowFieldCount; ++i)
                 EXPECT_EQ(i == 10 ? 0 : 1, ts.GetShowField(i)) << i;
         }},
        {"TS ShowField of 11 elements", [] { return new CTSModeData; },
         [](CModeFile& f) { f.Set("ShowField", "11,0,0,0,0,0,0,0,0,0,0,0"); }, TRUE,
         [](CModeData& d) { EXPECT_EQ(1, static_cast<CTSModeData&>(d).GetShowField(0)); }},
        {"TS SelectField and CheckField", [] { return new CTSModeData; },
         [](CModeFile& f) { f.Remove("SelectField"); f.Remove("CheckField"); }, TRUE,
         [](CModeData& d) {
             // The built-in selection lacks 0, 1 and 10. If only CheckField is missing, as in the
             // next case, it takes over the loaded SelectField: "2,8,4" is a count of 2 followed
             // by 8 and 4.
             CTSModeData& ts = static_cast<CTSModeData&>(d);
             EXPECT_STREQ("2,3,4,5,6,7,8,9,11", (LPCTSTR)Join(ts.GetSelectFields()));
             EXPECT_STREQ("2,3,4,5,6,7,8,9,11", (LPCTSTR)Join(ts.GetCheckField()));
         }},
        {"TS CheckField", [] { return new CTSModeData; },
         [](CModeFile& f) { f.Set("SelectField", "2,8,4"); f.Remove("CheckField"); }, TRUE,
         [](CModeData& d) { EXPECT_STREQ("8,4", (LPCTSTR)Join(static_cast<CTSModeData&>(d).GetCheckField())); }},
        {"TS items outside 0-11", [] { return new CTSModeData; },
         [](CModeFile& f) {
             // The first number is the count: four elements 2, 12, 4 and -1, of which 12 and -1
             // are outside the range and are dropped.
             f.Set("SelectField", "4,2,12,4,-1");
             f.Set("CheckField", "4,99,3,11,0");
         },
         TRUE,
         [](CModeData& d) {
             CTSModeData& ts = static_cast<CTSModeData&>(d);
             // What remains keeps its order. The checked items 3, 11 and 0 stay although they are
             // not among the selected ones, so the lists are filtered separately.
             EXPECT_STREQ("2,4", (LPCTSTR)Join(ts.GetSelectFields()));
             EXPECT_STREQ("3,11,0", (LPCTSTR)Join(ts.GetCheckField()));
         }},
        {"TS MarqueeData 9",
         [] {
             CTSModeData* p = new CTSModeData;
             // The 5 tells the outcomes apart: the value 9 from the node is not accepted, and the
             // former setting stays. A missing key, tested next, fails the load instead.
             p->SetMarqueeData(5);
             return p;
         },
         [](CModeFile& f) { f.Set("MarqueeData", "9"); }, TRUE,
         [](CModeData& d) { EXPECT_EQ(5, static_cast<CTSModeData&>(d).GetMarqueeData()); }},
        {"TS MarqueeData", [] { return new CTSModeData; }, [](CModeFile& f) { f.Remove("MarqueeData"); }, FALSE,
         nullptr},
        {"option CycleSec",
         [] {
             COptionModeData* p = new COptionModeData;
             // With 60 set beforehand, the 5 found afterwards can come only from the default for a
             // missing key.
             p->SetCycleSec(60);
             return p;
         },
         [](CModeFile& f) { f.Remove("CycleSec"); }, TRUE,
         [](CModeData& d) {
             EXPECT_EQ(5, static_cast<COptionModeData&>(d).GetCycleSec());
             // The default lies inside the range that Validate accepts, so it is not changed
             // again.
             d.Validate();
             EXPECT_EQ(5, static_cast<COptionModeData&>(d).GetCycleSec());
         }},
        {"option TitleID and ColumnWidth longer than 33",
         [] { return new COptionModeData; },
         [](CModeFile& f) {
             // Each text begins with its count, 40, followed by 40 elements. The count is correct,
             // so it is the length of the list that has to be cut.
             CString strIDs = "40", strWidths = "40";
             for (int i = 0; i < 40; ++i)
             {
                 CString s;
                 // Cycles through 48, 49 and 50, so the first kept element is 48.
                 s.Format(",%d", 48 + i % 3);
                 strIDs += s;
                 strWidths += ",50";
             }
             f.Set("TitleID", strIDs);
             f.Set("ColumnWidth", strWidths);
             f.Set("Type", "7");
         },
         TRUE,
         [](CModeData& d) {
             COptionModeData& o = static_cast<COptionModeData&>(d);
             EXPECT_EQ(33, o.GetTitleIDs().GetSize()) << "cut to the pane's 33 cell states";
             EXPECT_EQ(33, o.GetColumnWidths().GetSize());
             EXPECT_EQ(48u, o.GetTitleIDs()[0]);
             // The node says 7, which is not accepted here; 1 is used.
             EXPECT_EQ(1, o.GetType());
         }},
        {"sector ShowChart and CycleMode",
         [] {
             CSectorModeData* p = new CSectorModeData;
             // Set to 0 first, so that the 1 after loading shows a default at work and not an
             // untouched member.
             p->SetShowChart(0);
             return p;
         },
         [](CModeFile& f) { f.Remove("ShowChart"); f.Remove("CycleMode"); }, TRUE,
         [](CModeData& d) {
             EXPECT_EQ(1, static_cast<CSectorModeData&>(d).GetShowChart());
             EXPECT_EQ(1, static_cast<CSectorModeData&>(d).GetCycleMode());
         }},
        {"signal AlertSelectID and WatchListID", [] { return new CSignalModeData; },
         [](CModeFile& f) { f.Set("AlertID", "2,AL7,AL8"); f.Remove("AlertSelectID"); f.Remove("WatchListID"); },
         TRUE,
         [](CModeData& d) {
             // A missing selection takes over the alert list just loaded, and a missing watch list
             // becomes type 0 with an empty ID. The huge count in the case after this one fails
             // the load rather than reserving room for it.
             CSignalModeData& s = static_cast<CSignalModeData&>(d);
             EXPECT_STREQ("AL7,AL8", (LPCTSTR)Join(s.GetAlertSelectIDs()));
             EXPECT_EQ(0, s.GetWatchListID().m_nType);
             EXPECT_TRUE(s.GetWatchListID().m_strID.IsEmpty());
         }},
        {"signal ExchID with a huge count", [] { return new CSignalModeData; },
         [](CModeFile& f) { f.Set("ExchID", "2000000000,"); }, FALSE, nullptr},
        {"bid/ask ChartID and SelectChartID", [] { return new CBidAskModeData; },
         [](CModeFile& f) { f.Remove("ChartID"); f.Remove("SelectChartID"); }, TRUE,
         [](CModeData& d) {
             // Both lists fall back to the ten charts 0 to 9.
             CBidAskModeData& b = static_cast<CBidAskModeData&>(d);
             EXPECT_STREQ("0,1,2,3,4,5,6,7,8,9", (LPCTSTR)Join(b.GetChartIDs()));
             EXPECT_STREQ("0,1,2,3,4,5,6,7,8,9", (LPCTSTR)Join(b.GetSelectChartIDs()));
             // Compares addresses: the active list is the selection itself, not a copy.
             EXPECT_EQ(&b.GetSelectChartIDs(), &b.GetActiveChartIDs());
         }},
        {"news arCat", [] { return new CNewsModeData; }, [](CModeFile& f) { f.Remove("arCat"); }, FALSE, nullptr},
        {"news arCat with a huge count", [] { return new CNewsModeData; },
         [](CModeFile& f) { f.Set("arCat", "2000000000,"); }, FALSE, nullptr},
        {"news ShowDetailWnd", [] { return new CNewsModeData; }, [](CModeFile& f) { f.Remove("ShowDetailWnd"); },
         TRUE, [](CModeData& d) { EXPECT_EQ(1, static_cast<CNewsModeData&>(d).GetShowDetailWnd()); }},
        {"quote ColumnWidth with a huge count",
         [] {
             CQuoteModeData* p = new CQuoteModeData;
             // A column is set up beforehand to show that a bad width list empties the array,
             // while the load still succeeds. For ExchID and arCat the same text is a failure.
             p->SetColumnWidthCount(1);
             return p;
         },
         [](CModeFile& f) { f.Set("ColumnWidth", "2000000000,"); }, TRUE,
         [](CModeData& d) { EXPECT_EQ(0, static_cast<CQuoteModeData&>(d).GetColumnWidthCount()); }},
        {"user pane LinkAddr",
         [] {
             CUserPaneModeData* p = new CUserPaneModeData;
             // Any other address, to show that a missing key brings back the blank page and does
             // not keep the old one.
             p->SetLinkAddr("http://x/");
             return p;
         },
         [](CModeFile& f) { f.Remove("LinkAddr"); }, TRUE,
         [](CModeData& d) { EXPECT_STREQ("about:blank", (LPCTSTR)static_cast<CUserPaneModeData&>(d).GetLinkAddr()); }},
        {"tick FreqType", [] { return new CTickModeData; }, [](CModeFile& f) { f.Remove("FreqType"); }, TRUE,
         [](CModeData& d) { EXPECT_EQ(0, static_cast<CTickModeData&>(d).GetFreqType()); }},
        {"tick benchmarks", [] { return new CTickModeData; },
         [](CModeFile& f) { f.Set("BenchmarkListCount", "2"); f.Set("BenchmarkFlag1", "1"); f.Set("BenchmarkID1", "TSE.TW"); },
         TRUE,
         [](CModeData& d) {
             // The keys count from 1 and the list from 0. The node promises two entries but holds
             // keys for the first alone, so the second is filled with flag 0 and an empty ID.
             CBenchmarkList& list = static_cast<CTickModeData&>(d).GetBenchmarkList();
             ASSERT_EQ(2, list.GetCount());
             EXPECT_EQ(1, list.GetAt(0).nFlag);
             EXPECT_STREQ("TSE.TW", (LPCTSTR)list.GetAt(0).strID);
             EXPECT_EQ(0, list.GetAt(1).nFlag);
             EXPECT_TRUE(list.GetAt(1).strID.IsEmpty());
         }},
        {"tick benchmark count beyond bounds",
         [] {
             CTickModeData* p = new CTickModeData;
             // The entry must still be there afterwards: the count is judged before the old list
             // is given up.
             p->GetBenchmarkList().Add(1, "OTC.TW");
             return p;
         },
         [](CModeFile& f) { f.Set("BenchmarkListCount", "2000000000"); }, FALSE,
         [](CModeData& d) { EXPECT_EQ(1, static_cast<CTickModeData&>(d).GetBenchmarkList().GetCount()); }},
        {"tick Ind", [] { return new CTickModeData; }, [](CModeFile& f) { f.Remove("Ind"); f.Set("FreqType", "3"); },
         FALSE, [](CModeData& d) { EXPECT_EQ(8, static_cast<CTickModeData&>(d).GetFreqType()); }},
    };
    // The checks also run after a failed load. With Ind missing, for example, the tick settings
    // fail and still have FreqType 8, although the node says 3.
    for (const Case& c : cases) {
        ModePtr target(c.make());
        EXPECT_EQ(c.ok, LoadEdited(*target, c.edit)) << c.name;
        if (c.check)
            c.check(*target);
    }

    // Every multi-chart key is optional: an empty node loads.
    CModeFile file(FilePath());
    // Nothing was saved, so the "Mode" element has no attributes at all.
    NodePtr empty = file.ReadBack();
    CMultiChartModeData multi;
    EXPECT_TRUE(multi.Load(empty.get(), 100));
    EXPECT_EQ(3, multi.GetCols());
    EXPECT_EQ(3, multi.GetRows());
    EXPECT_EQ(3, multi.GetCycleTime());
}

// Each case sets something out of range, or nothing, and looks at what Validate makes of it. The
// loop at the end also demands the system's font faces from each object, since no case sets one.
TEST_F(ModeDataTest, ValidateRepairsSizesAndSettings)
{
    // The font manager's own size, which replaces a size that is set but out of range. A size of 0
    // means not set and takes the 12 from the system parameters instead.
    const int nScreen = CFontMgr::GetDefaultSize();
    struct Case
    {
        const char* name;
        std::function<CModeData*()> make;
        std::function<void(CModeData&)> check;
    };
    const Case cases[] = {
        {"size 0", [] { return new CBarModeData; }, [](CModeData& d) { EXPECT_EQ(12, d.GetFontSize()); }},
        {"size 9",
         [] {
             CBarModeData* p = new CBarModeData;
             // 9 lies just below 10, the smallest size of the ladder.
             p->SetFontSize(9);
             return p;
         },
         [=](CModeData& d) { EXPECT_EQ(nScreen, d.GetFontSize()); }},
        {"size 40",
         [] {
             CBarModeData* p = new CBarModeData;
             p->SetFontSize(40);
             return p;
         },
         [=](CModeData& d) { EXPECT_EQ(nScreen, d.GetFontSize()); }},
        {"size 17",
         [] {
             CBarModeData* p = new CBarModeData;
             p->SetFontSize(17);
             return p;
         },
         [](CModeData& d) {
             // 17 is inside the range and is kept, but it is not a step of the ladder, so neither
             // command finds a neighbour to go to.
             EXPECT_EQ(17, d.GetFontSize());
             EXPECT_FALSE(d.IncreaseFontSize());
             EXPECT_FALSE(d.DecreaseFontSize());
             EXPECT_EQ(17, d.GetFontSize());
         }},
        {"option CycleSec 2",
         [] {
             COptionModeData* p = new COptionModeData;
             // 2 is just below the lowest accepted value, so the 3 could be read as that limit.
             // The next case rules this out as the rule for high values: 181 becomes 3 as well.
             p->SetCycleSec(2);
             return p;
         },
         [](CModeData& d) { EXPECT_EQ(3, static_cast<COptionModeData&>(d).GetCycleSec()); }},
        {"option CycleSec 181",
         [] {
             COptionModeData* p = new COptionModeData;
             p->SetCycleSec(181);
             return p;
         },
         [](CModeData& d) { EXPECT_EQ(3, static_cast<COptionModeData&>(d).GetCycleSec()); }},
        {"bid/ask",
         [] {
             CBidAskModeData* p = new CBidAskModeData;
             // With neither chart nor table the pane would be empty; Validate switches the table
             // on and leaves the chart as it is.
             p->SetShowChart(0);
             p->SetShowTable(0);
             p->SetFreq(3);
             p->SetType(11);
             return p;
         },
         [](CModeData& d) {
             CBidAskModeData& b = static_cast<CBidAskModeData&>(d);
             EXPECT_EQ(1, b.GetShowTable());
             // Neither the frequency 3 nor the type 11 is accepted; both happen to fall back to 5.
             EXPECT_EQ(5, b.GetFreq());
             EXPECT_EQ(5, b.GetType());
         }},
        {"new advance/decline", [] { return new CAdvModeData; },
         [](CModeData& d) {
             // An object with nothing set gets the ID 1 and the type 1.
             EXPECT_EQ(1, static_cast<CAdvModeData&>(d).GetAdvID());
             EXPECT_EQ(1, static_cast<CAdvModeData&>(d).GetType());
         }},
        {"advance/decline 12",
         [] {
             CAdvModeData* p = new CAdvModeData;
             // A valid pair must pass unchanged, so Validate does not reset the type when the ID
             // is in order.
             p->SetAdvID(12);
             p->SetType(4);
             return p;
         },
         [](CModeData& d) {
             EXPECT_EQ(12, static_cast<CAdvModeData&>(d).GetAdvID());
             EXPECT_EQ(4, static_cast<CAdvModeData&>(d).GetType());
         }},
        {"advance/decline -1",
         [] {
             CAdvModeData* p = new CAdvModeData;
             // With an ID out of range the type goes back to 1, although 4 on its own is accepted
             // in the case above.
             p->SetAdvID(-1);
             p->SetType(4);
             return p;
         },
         [](CModeData& d) { EXPECT_EQ(1, static_cast<CAdvModeData&>(d).GetType()); }},
        {"multi-chart Col 7",
         [] {
             CMultiChartModeData* p = new CMultiChartModeData;
             // Goes in through the parameter text, so the test also shows that such a text is not
             // judged until Validate runs.
             p->ApplyModeParam("MC,7");
             return p;
         },
         [](CModeData& d) {
             EXPECT_EQ(3, static_cast<CMultiChartModeData&>(d).GetCols());
             // The rows return to 3 together with the columns, which gives the three by three
             // layout of a new object.
             EXPECT_EQ(3, static_cast<CMultiChartModeData&>(d).GetRows());
         }},
        {"tick", [] {
             CTickModeData* p = new CTickModeData;
             // 0 is what a missing key leaves after loading; Validate turns it into 8.
             p->SetFreqType(0);
             return p;
         },
         [](CModeData& d) {
             EXPECT_EQ(8, static_cast<CTickModeData&>(d).GetFreqType());
             // No symbol was set, so the index symbol is filled in.
             EXPECT_STREQ("TSE.TW", (LPCTSTR)static_cast<CTickModeData&>(d).GetSymbolID());
         }},
        {"news bar Rows 11",
         [] {
             CNewsBarModeData* p = new CNewsBarModeData;
             // Too many rows and, in the next case, too few both end at 3, not at the nearer
             // limit.
             p->SetRows(11);
             return p;
         },
         [](CModeData& d) { EXPECT_EQ(3, static_cast<CNewsBarModeData&>(d).GetRows()); }},
        {"news bar Rows 1",
         [] {
             CNewsBarModeData* p = new CNewsBarModeData;
             p->SetRows(1);
             return p;
         },
         [](CModeData& d) { EXPECT_EQ(3, static_cast<CNewsBarModeData&>(d).GetRows()); }},
    };
    CString strText, strDigit;
    // Read once before the loop as the measure for every case; Validate does not change the system
    // parameters.
    GetSysParam().GetFonts(strText, strDigit);
    for (const Case& c : cases) {
        ModePtr data(c.make());
        data->Validate();
        c.check(*data);
        EXPECT_STREQ((LPCTSTR)strText, (LPCTSTR)data->GetTextFontFace()) << c.name;
        EXPECT_STREQ((LPCTSTR)strDigit, (LPCTSTR)data->GetDigitFontFace()) << c.name;
    }
}

namespace {
// Records what the menu or button update asked for.
class CRecordingCmdUI : public CCmdUI
{
public:
    // The ID is all that the update handler needs to choose its branch; no menu or button stands
    // behind it.
    explicit CRecordingCmdUI(UINT nID)
    {
        m_nID = nID;
    }
    // Does not call the base class, which would reach for a menu or window. -1 in m_nEnabled means
    // that Enable was not called at all.
    void Enable(BOOL bOn) override { m_nEnabled = bOn ? 1 : 0; }
    int m_nEnabled = -1;
};
} // namespace

// The update handler and the commands must agree on one ladder of sizes. The table asks the
// handler, and the part after it walks the steps.
TEST_F(ModeDataTest, FontCommandsFollowTheLadder)
{
    // Expected answers for the larger and the smaller command: 10 has no smaller step, 32 no
    // larger one, 16 has both, and 17 and 0 are not on the ladder and have neither.
    struct Case { int size; int larger; int smaller; } cases[] = {
        {17, 0, 0}, {10, 1, 0}, {32, 0, 1}, {16, 1, 1}, {0, 0, 0},
    };
    for (const Case& c : cases) {
        CBarModeData data;
        data.SetFontSize(c.size);
        CRecordingCmdUI larger(ID_FONT_LARGER), smaller(ID_FONT_SMALLER), other(ID_FONT_DEFAULT);
        data.OnUpdateFontSize(&larger);
        data.OnUpdateFontSize(&smaller);
        // A command that is not the handler's business has to be left untouched, so -1 must
        // remain.
        data.OnUpdateFontSize(&other);
        EXPECT_EQ(c.larger, larger.m_nEnabled) << c.size;
        EXPECT_EQ(c.smaller, smaller.m_nEnabled) << c.size;
        EXPECT_EQ(-1, other.m_nEnabled) << c.size;
    }
    CBarModeData data;
    // The steps near 16 are 15, 16 and 18: up to 18, down to 16, down to 15.
    data.SetFontSize(16);
    EXPECT_TRUE(data.IncreaseFontSize());
    EXPECT_EQ(18, data.GetFontSize());
    EXPECT_TRUE(data.DecreaseFontSize());
    EXPECT_TRUE(data.DecreaseFontSize());
    EXPECT_EQ(15, data.GetFontSize());
    EXPECT_TRUE(data.ResetFontSize());
    EXPECT_EQ(12, data.GetFontSize());
    // The second reset finds 12 already set and reports that nothing changed.
    EXPECT_FALSE(data.ResetFontSize());
}

namespace {
// Stands in for a real settings class and notes which part of a parameter text arrives in which
// method, in the order of the calls.
class CRecordingModeData : public CModeData
{
public:
    void ApplyListParam(const CString& str) override { calls.push_back("L:" + std::string((LPCTSTR)str)); }
    void ApplyModeParam(const CString& str) override { calls.push_back("M:" + std::string((LPCTSTR)str)); }
    std::vector<std::string> calls;
};
} // namespace

// The first ";" separates the list part from the mode part, and an empty part causes no call.
TEST_F(ModeDataTest, ParametersSplitIntoListAndModeParts)
{
    // In "L;M;N" the second ";" belongs to the mode part, which arrives as "M;N".
    struct Case { const char* param; std::vector<std::string> calls; } cases[] = {
        {"", {}},
        {";M", {"M:M"}},
        {"L;", {"L:L"}},
        {"L", {"L:L"}},
        {"L;M;N", {"L:L", "M:M;N"}},
        {";", {}},
    };
    for (const Case& c : cases) {
        CRecordingModeData data;
        data.ApplyParam(c.param);
        EXPECT_EQ(c.calls, data.calls) << c.param;
    }
}

namespace {
// The market-data object served in this process with the cage's providers read from it, for a
// test's life.
class CModeDataNewsService
{
public:
    // The cage is borrowed from the quote-data manager and not deleted here, so an object of this
    // class must end before the manager is stopped.
    explicit CModeDataNewsService(CNewsCage* pCage) : m_pCage(pCage) {}
    // Undoes Start in reverse: the providers are released while the service is still running, then
    // the service ends, then its message window and the served object. The flag and the handle let
    // it follow a Start that stopped half-way.
    ~CModeDataNewsService()
    {
        if (m_pCage != NULL)
            m_pCage->ReleaseProviders(NULL);
        if (m_bInit)
            KNSFini();
        if (m_hMsg != NULL)
            ::DestroyWindow(m_hMsg);
        m_object.Stop();
    }
    // The object must be served before KNSInit can reach it by its ProgID, and the service must be
    // up before the cage can load its providers.
    bool Start()
    {
        if (m_pCage == NULL || !m_object.Start())
            return false;
        // A message-only window: it is there to receive the service's messages and is not shown.
        m_hMsg = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        m_bInit = KNSInit(m_hMsg, 1, GetInternalName(), m_object.GetProgId(), 3) == 1;
        return m_bInit && m_pCage->ReloadProviders(NULL);
    }

private:
    CNewsCage* m_pCage;
    CMarketDataInProcess m_object;
    HWND m_hMsg = NULL;
    bool m_bInit = false;
};
} // namespace

// Feeds the parameter texts of several classes and checks both what is taken and what is left
// alone when a text does not fit.
TEST_F(ModeDataTest, ClassParametersSetListsColumnsAndSymbols)
{
    // Each record names group, sub-group and symbols; an option chain is found below by the first
    // two.
    UseQuoteData("[Group5]\r\n1=G;S;TXO1,TXO2\r\n2=G;T;TXO3\r\n");
    // The news providers of the market-data object served in this process (the history stand-in's).
    CModeDataNewsService newsService(m_mgr->GetNewsCage());
    // As a local object the service ends with the test body, before TearDown stops the manager
    // that owns the cage.
    ASSERT_TRUE(newsService.Start());

    CQuoteModeData quote;
    // The part before "|" is not used here. "1,ABC" then gives type and ID, and the text after ";"
    // is the column set.
    quote.ApplyParam("x|1,ABC;T1");
    EXPECT_EQ(1, quote.GetListID().m_nType);
    EXPECT_STREQ("ABC", (LPCTSTR)quote.GetListID().m_strID);
    EXPECT_STREQ("T1", (LPCTSTR)quote.GetTitleListID());
    // Split at the first comma only, as the ID itself is "Listed,Cement". With no ";" the column
    // set stays at T1.
    quote.ApplyParam("2,Listed,Cement");
    EXPECT_EQ(2, quote.GetListID().m_nType);
    EXPECT_STREQ("T1", (LPCTSTR)quote.GetTitleListID());
    // A text without a type number changes nothing.
    quote.ApplyParam("nonsense");
    EXPECT_EQ(2, quote.GetListID().m_nType);

    CMultiChartModeData multi;
    // An empty list part; the numbers after MC are the columns, then the rows.
    multi.ApplyParam(";MC,4,2");
    EXPECT_EQ(4, multi.GetCols());
    EXPECT_EQ(2, multi.GetRows());
    // MCX is read in the same way as MC.
    multi.ApplyParam(";MCX,2,5");
    EXPECT_EQ(2, multi.GetCols());
    EXPECT_EQ(5, multi.GetRows());
    // Without numbers the last sizes stay, here 2 and 5.
    multi.ApplyParam(";MC");
    EXPECT_EQ(2, multi.GetCols());
    // List and layout in one text: the part before "|" is dropped, L9 becomes the list and the
    // layout is one by one.
    multi.ApplyParam("a|1,L9;MC,1,1");
    EXPECT_STREQ("L9", (LPCTSTR)multi.GetListID().m_strID);
    EXPECT_EQ(1, multi.GetCols());

    COptionModeData option;
    // Type 5 with group and sub-group stands for an option chain, and the first of its symbols is
    // taken.
    option.ApplyParam("5,G,S");
    EXPECT_STREQ("TXO1", (LPCTSTR)option.GetSymbolID());
    // The names are compared without regard to case, and the texts after "|" and ";" do not
    // disturb the lookup.
    option.ApplyParam("5,g,t|x;y");
    EXPECT_STREQ("TXO3", (LPCTSTR)option.GetSymbolID());
    // Without a sub-group, or with one that is unknown as in the next call, no chain is found and
    // the symbol stays.
    option.ApplyParam("5,G");
    EXPECT_STREQ("TXO3", (LPCTSTR)option.GetSymbolID());
    option.ApplyParam("5,G,None");
    EXPECT_STREQ("TXO3", (LPCTSTR)option.GetSymbolID());
    // A text that does not have the list form is taken as the symbol itself, even though no group
    // contains it.
    option.ApplyParam("TXO9");
    EXPECT_STREQ("TXO9", (LPCTSTR)option.GetSymbolID());

    CNewsModeData news;
    CStringArray texts;
    // Starts with a provider, a category and two filters set, so the calls below can show which of
    // them they touch.
    news.SetProviders(*Texts(texts, {"MONEY"}));
    news.SetCategories(*Texts(texts, {"C1"}));
    news.SetFilterSymbol(1);
    news.SetFilterCat(1);
    news.ApplyParam("");
    EXPECT_EQ(1, news.GetFilterCat());
    // An unknown provider leaves the list alone and does not switch the provider filter on.
    news.ApplyParam("UNKNOWN");
    EXPECT_STREQ("MONEY", (LPCTSTR)Join(news.GetProviders()));
    EXPECT_EQ(0, news.GetFilterProvider());
    // A known provider replaces the list and switches its filter on.
    news.ApplyParam("CNA|x;y");
    EXPECT_STREQ("CNA", (LPCTSTR)Join(news.GetProviders()));
    EXPECT_EQ(1, news.GetFilterProvider());
    // ALL means no restriction: both lists are emptied and the three filters switched off.
    news.ApplyParam("ALL");
    EXPECT_EQ(0, news.GetProviders().GetSize());
    EXPECT_EQ(0, news.GetCategories().GetSize());
    EXPECT_EQ(0, news.GetFilterSymbol());
    EXPECT_EQ(0, news.GetFilterProvider());
    EXPECT_EQ(0, news.GetFilterCat());
}

// Sets up symbols of kinds 1, 5 and 25 and asks several classes about them. The first flag of
// SetActiveSymbol admits an unknown symbol, the second asks for a judgement without storing.
TEST_F(ModeDataTest, SymbolsAreJudgedAgainstTheSymbolTable)
{
    UseQuoteData("[Group5]\r\n1=G;S;TXO17000C,TXO17000P\r\n");
    AddSymbol("2330.TW", 1);
    AddSymbol("TXO17000C", 5);
    AddSymbol("IDX.TW", 25);

    CQuoteModeData quote;
    // TRUE helps an unknown symbol, not one whose known kind does not suit the quote table.
    EXPECT_FALSE(quote.SetActiveSymbol("TXO17000C", TRUE, FALSE));
    EXPECT_TRUE(quote.GetActiveSymbolID().IsEmpty());
    EXPECT_FALSE(quote.SetActiveSymbol("NEW1", FALSE, FALSE));
    EXPECT_TRUE(quote.SetActiveSymbol("NEW1", TRUE, FALSE));
    EXPECT_STREQ("NEW1", (LPCTSTR)quote.GetActiveSymbolID());
    EXPECT_FALSE(quote.CanTakeSymbol("2330.TW"));
    // The answer is yes but NEW1 remains, because the last flag asks for the judgement alone.
    EXPECT_TRUE(quote.SetActiveSymbol("2330.TW", FALSE, TRUE));
    EXPECT_STREQ("NEW1", (LPCTSTR)quote.GetActiveSymbolID());
    EXPECT_TRUE(quote.SetActiveSymbol("2330.TW", FALSE, FALSE));
    EXPECT_TRUE(quote.CanTakeSymbol(""));
    EXPECT_FALSE(quote.SetActiveSymbol("", TRUE, FALSE));

    CTSModeData ts;
    // The time-and-sales settings have no active symbol: neither a known nor an unknown one is
    // taken, and GetActiveSymbol reports that there is none.
    EXPECT_FALSE(ts.SetActiveSymbol("2330.TW", TRUE, FALSE));
    EXPECT_FALSE(ts.SetActiveSymbol("NEW1", TRUE, FALSE));
    CString strSymbol;
    EXPECT_FALSE(ts.GetActiveSymbol(strSymbol));

    COptionModeData option;
    CString strChains;
    // The chain symbols come from the manager's groups, joined by commas, without the need for an
    // object.
    EXPECT_TRUE(COptionModeData::ListChainSymbols(strChains));
    EXPECT_STREQ("TXO17000C,TXO17000P", (LPCTSTR)strChains);
    EXPECT_TRUE(option.SetActiveSymbol("17000P", FALSE, FALSE));
    EXPECT_STREQ("17000P", (LPCTSTR)option.GetSymbolID());
    EXPECT_FALSE(option.SetActiveSymbol("2330.TW", TRUE, FALSE));
    EXPECT_TRUE(option.SetActiveSymbol("TXO17000C", FALSE, TRUE));
    EXPECT_STREQ("17000P", (LPCTSTR)option.GetSymbolID());
    COptionModeData fresh;
    // With no symbol set, the first chain symbol is offered in its place.
    EXPECT_TRUE(fresh.GetActiveSymbol(strSymbol));
    EXPECT_STREQ("TXO17000C", (LPCTSTR)strSymbol);

    CTickModeData tick;
    EXPECT_TRUE(tick.SetActiveSymbol("2330.TW", FALSE, FALSE));
    EXPECT_STREQ("2330.TW", (LPCTSTR)tick.GetSymbolID());
    // Kind 5 is refused for the tick chart as well, whereas kind 1 has just been accepted.
    EXPECT_FALSE(tick.SetActiveSymbol("TXO17000C", FALSE, FALSE));
    // Kind 25 gets a yes, yet the chart's symbol does not change. A caller must not conclude from
    // TRUE that the symbol was stored.
    EXPECT_TRUE(tick.SetActiveSymbol("IDX.TW", FALSE, FALSE));
    EXPECT_STREQ("2330.TW", (LPCTSTR)tick.GetSymbolID());
    EXPECT_FALSE(tick.SetActiveSymbol("NEW1", FALSE, FALSE));
    // Here an empty text with the flag TRUE clears the symbol; the quote settings refuse the same
    // call.
    EXPECT_TRUE(tick.SetActiveSymbol("", TRUE, FALSE));
    EXPECT_TRUE(tick.GetSymbolID().IsEmpty());
}

// Of the two symbols in "Main" only the last one passes. The comparison minds upper and lower
// case, and the sub-group without symbols does not make the empty text acceptable.
TEST_F(ModeDataTest, BidAskTakesTheLastSymbolOfAKindFourSubGroup)
{
    UseQuoteData("[Group4]\r\n1=Idx;Main;A.TW,TSE.TW\r\n2=Idx;Empty;\r\n");
    CBidAskModeData bidAsk;
    EXPECT_TRUE(bidAsk.CanTakeSymbol("TSE.TW"));
    EXPECT_FALSE(bidAsk.CanTakeSymbol("A.TW"));
    EXPECT_FALSE(bidAsk.CanTakeSymbol("tse.tw"));
    EXPECT_FALSE(bidAsk.CanTakeSymbol(""));
}

TEST_F(ModeDataTest, NewSignalSettingsTakeTheFirstHongKongAlert)
{
    {
        // Built before any quote data is there, so the built-in alert is used. The block ends this
        // object before the data is loaded.
        CSignalModeData signal;
        EXPECT_STREQ("AL000001.HK", (LPCTSTR)Join(signal.GetAlertIDs()));
        EXPECT_STREQ("AL000001.HK", (LPCTSTR)Join(signal.GetAlertSelectIDs()));
    }
    // The alert lists of two exchanges: the .TW one comes first, so taking simply the first alert
    // of all would give the wrong one.
    UseQuoteData("[Group12]\r\n1=台股;A;\r\n2=港股;B;\r\n3=港股二;C;\r\n"
                 "[BaseAttr1.21]\r\n1=AL000100.TW\r\n"
                 "[BaseAttr7.21]\r\n1=AL000042.HK;x\r\n2=AL000043.HK\r\n");
    // The alerts are chosen in the constructor, which is why a new object is made after loading
    // the data.
    CSignalModeData signal;
    // The record is "AL000042.HK;x"; what follows the ";" is not part of the ID, and the second
    // record is not used.
    EXPECT_STREQ("AL000042.HK", (LPCTSTR)Join(signal.GetAlertIDs()));
    EXPECT_STREQ("AL000042.HK", (LPCTSTR)Join(signal.GetAlertSelectIDs()));
}

TEST_F(ModeDataTest, DefaultsTakeTheSystemFontsListsAndColumnSet)
{
    UseQuoteData("[Lists]\r\n1=L01;Banks;2880\r\n");
    ASSERT_TRUE(m_folder.Write("Title.ini", "[Titles]\r\n1=T1;Quote\r\n2=T2;Futures\r\n[Default]\r\nID=T2\r\n"));
    // The column sets are read by this call; the manager was started before the file was written.
    ASSERT_TRUE(m_mgr->GetTitleMgr()->Init(m_folder.Path().c_str()));
    CQuoteModeData quote;
    // Any size other than 12, to show that ApplyDefaults replaces one that has been set.
    quote.SetFontSize(20);
    quote.ApplyDefaults();
    EXPECT_EQ(12, quote.GetFontSize());
    EXPECT_EQ(1, quote.GetListID().m_nType);
    EXPECT_TRUE(quote.GetListID().m_strID.IsEmpty());
    EXPECT_STREQ("T2", (LPCTSTR)quote.GetTitleListID());
    // T9 is in no title file, so Validate goes back to the default T2. T1 is known and is kept
    // below, though it is not the default.
    quote.SetTitleListID("T9");
    quote.Validate();
    EXPECT_STREQ("T2", (LPCTSTR)quote.GetTitleListID());
    quote.SetTitleListID("T1");
    quote.Validate();
    EXPECT_STREQ("T1", (LPCTSTR)quote.GetTitleListID());

    // A user list is handed to the symbol-list manager when validated.
    CQuoteModeData withList;
    // A reference that carries the list's name and symbols along, unlike the ones made from type
    // and ID alone.
    CSymbolListRef ref = ListRef(1, "L77");
    ref.m_strName = "Mine";
    ref.m_strSymbolIDs = "1101,1102";
    withList.SetWatchList(ref);
    withList.Validate();
    CString strIDs;
    // The manager knew nothing of L77 before; Validate has passed the symbols on, so the list can
    // be looked up by its ID.
    EXPECT_TRUE(m_mgr->GetSymbolListMgr()->GetSymoblIDList("L77", strIDs, 1));
    EXPECT_STREQ("1101,1102", (LPCTSTR)strIDs);

    // The tick settings take the list's first symbol, or the symbol before "|", when the
    // symbol table knows it.
    CTickModeData tick;
    tick.SetActiveSymbol("2330.TW", TRUE, FALSE);
    // Defaults for the tick chart leave the symbol empty and do not keep the earlier one.
    tick.ApplyDefaults();
    EXPECT_TRUE(tick.GetSymbolID().IsEmpty());
    // The list's first symbol is 2880, which the table does not know yet. The list is taken, the
    // symbol stays empty.
    tick.ApplyParam("1,L01");
    EXPECT_TRUE(tick.GetSymbolID().IsEmpty());
    EXPECT_STREQ("L01", (LPCTSTR)tick.GetWatchListID().m_strID);
    // The same parameter gives a symbol once the table contains it.
    AddSymbol("2880", 1);
    AddSymbol("2317.TW", 1);
    tick.ApplyParam("1,L01;x");
    EXPECT_STREQ("2880", (LPCTSTR)tick.GetSymbolID());
    // The symbol in front of "|" goes before the list's first one.
    tick.ApplyParam("2317.TW|1,L01");
    EXPECT_STREQ("2317.TW", (LPCTSTR)tick.GetSymbolID());
    // "2,Nonsense" in front of "|" is no known symbol, so the chart keeps the one it has.
    tick.ApplyParam("2,Nonsense|x");
    EXPECT_STREQ("2317.TW", (LPCTSTR)tick.GetSymbolID());
    tick.ApplyParam("2880");
    EXPECT_STREQ("2880", (LPCTSTR)tick.GetSymbolID());
}

// The place in the array is the mode number and the class name is what MFC's run-time class
// reports. The entries with NULL are passed over in the loop.
TEST_F(ModeDataTest, TheModeTableCreatesEveryPageMode)
{
    const char* names[] = {NULL, "CTickModeData", "CBarModeData", "CAdvModeData", "CQuoteModeData", "CTSModeData",
                           "COptionModeData", "CBidAskModeData", "CSignalModeData", "CSectorModeData", NULL,
                           "CNewsModeData", "CMultiChartModeData", "CUserPaneModeData", "CMatchReportModeData"};
    for (int m = 0; m < PANE_MODE_COUNT; ++m) {
        if (names[m] == NULL)
            continue;
        // The caller owns the new object, so it goes straight into a smart pointer.
        ModePtr data(CModeData::CreateForMode(m));
        ASSERT_TRUE(data != nullptr) << m;
        EXPECT_STREQ(names[m], data->GetRuntimeClass()->m_lpszClassName) << m;
        // New settings start with Init 0 and size 0, the state for not yet set up.
        EXPECT_EQ(0, data->GetInit()) << m;
        EXPECT_EQ(0, data->GetFontSize()) << m;
    }
    // 0 has no class, and 15 and -1 lie on either side of the table; a null result is the answer
    // to all three, so callers have to test for it.
    EXPECT_TRUE(CModeData::CreateForMode(0) == NULL);
    EXPECT_TRUE(CModeData::CreateForMode(15) == NULL);
    EXPECT_TRUE(CModeData::CreateForMode(-1) == NULL);
}

TEST_F(ModeDataTest, ColumnWidthsOutsideTheArrayAreNotWritten)
{
    CQuoteModeData quote;
    quote.SetColumnWidthCount(2);
    // With the last argument 1 the width grows by 6, so 30 is stored as 36. Column 0 has not been
    // set and stays 0.
    EXPECT_TRUE(quote.SetColumnWidth(1, 30, 1));
    // Two columns allow the indexes 0 and 1. The array does not grow for others, and the result
    // tells the caller so.
    EXPECT_FALSE(quote.SetColumnWidth(2, 99, 0));
    EXPECT_FALSE(quote.SetColumnWidth(-1, 99, 0));
    EXPECT_STREQ("0,36", (LPCTSTR)Join(quote.GetColumnWidths()));

    // Widths still being measured are not saved.
    quote.SetInit(1);
    // Init is 1 at this point, so the missing key can be put down to this flag alone.
    quote.SetProvisionalWidths(1);
    CModeFile file(FilePath());
    ASSERT_TRUE(file.Write(quote));
    EXPECT_FALSE(file.Node()->HasAttr("ColumnWidth"));
    NodePtr node = file.ReadBack();
    CQuoteModeData loaded;
    // Three widths set beforehand: loading a node without the key must drop them and not leave
    // widths of another column set.
    loaded.SetColumnWidthCount(3);
    ASSERT_TRUE(loaded.Load(node.get(), 100));
    EXPECT_EQ(0, loaded.GetColumnWidthCount());
}

TEST_F(ModeDataTest, AccessorsWithIndexesAndLists)
{
    CSignalModeData signal;
    // The six markets have the indexes 0 to 5. A value for index 6 is ignored, and reading outside
    // the range gives -1, while the untouched index 5 gives 0.
    signal.SetPriceLimit(50, 6);
    EXPECT_EQ(-1, signal.GetPriceLimit(6));
    EXPECT_EQ(-1, signal.GetFilterByAvgVol(-1));
    EXPECT_EQ(0, signal.GetPriceLimit(5));

    CBidAskModeData bidAsk;
    EXPECT_EQ(1, bidAsk.GetShowCol(13));
    // A new object offers its ten charts as active without any having been selected.
    EXPECT_STREQ("0,1,2,3,4,5,6,7,8,9", (LPCTSTR)Join(bidAsk.GetActiveChartIDs()));

    CTickModeData tick;
    // The default order of the rotating panes is not numerical, so the exact text is checked.
    EXPECT_STREQ("1,2,3,4,5,21,6,7,8,22,9,10,11,12,13,14,20,15,16,17,23,24,25,18,19,26,27",
                 (LPCTSTR)Join(tick.GetActiveRotatePaneIDs()));
    tick.SetLayout(4);
    EXPECT_EQ(4, tick.GetActiveLayout());
    // The temporary layout goes before the one that was set.
    tick.SetTemporaryLayout(2);
    EXPECT_EQ(2, tick.GetActiveLayout());
    // A value out of range is replaced, not limited: zoom 9 becomes 0, and the frequency 3 below
    // becomes 1.
    tick.SetPVHZoom(9);
    EXPECT_EQ(0, tick.GetPVHZoom());
    tick.SetPVHFreq(3);
    EXPECT_EQ(1, tick.GetPVHFreq());
    EXPECT_TRUE(tick.SetInd(4));
    // The result says whether the value has changed, not whether it is valid; the same indicator a
    // second time gives FALSE.
    EXPECT_FALSE(tick.SetInd(4));

    CMatchReportModeData match;
    CUIntArray types;
    // A null target is refused; with an array the two default types are filled in.
    EXPECT_FALSE(match.GetDisTypes(NULL));
    EXPECT_TRUE(match.GetDisTypes(&types));
    EXPECT_STREQ("1,2", (LPCTSTR)Join(types));
    CModeFile file(FilePath());
    ASSERT_TRUE(match.Save(file.Node(), 100));
    EXPECT_TRUE(file.Node()->HasAttr("DisType"));
    CString strDis;
    file.Node()->GetAttrString("DisType", strDis);
    // The saved list starts with its count: two elements, then 1 and 2.
    EXPECT_STREQ("2,1,2", (LPCTSTR)strDis);

    CNewsBarModeData bar, other;
    // Having nothing to compare with counts as a difference, which makes a caller refresh.
    EXPECT_TRUE(bar.IsFilterDifferent(NULL));
    EXPECT_FALSE(bar.IsFilterDifferent(&other));
    CStringArray texts;
    other.SetCategories(*Texts(texts, {"C1"}));
    EXPECT_TRUE(bar.IsFilterDifferent(&other));
}

// These two classes also keep values in a registry store. The test writes, reads the raw strings,
// changes one and loads it into new objects.
TEST_F(ModeDataTest, NewsBarAndQuickReportKeepTheirValuesInTheRegistry)
{
    // Declared before the stores, so it is still in place when they go.
    CTestAppRegistry registry;
    CAppRegConfig store;
    ASSERT_TRUE(store.Open(-1));

    CNewsBarModeData bar;
    CStringArray texts;
    bar.SetProviders(*Texts(texts, {"CNA", "MONEY"}));
    bar.SetCategories(*Texts(texts, {"C1"}));
    bar.SetFilterProvider(1);
    bar.SetRows(5);
    bar.SetFontSize(20);
    bar.SetTextFontFace("標楷體");
    // A missing store is reported as FALSE, in saving as in loading.
    EXPECT_FALSE(bar.SaveToRegistry(NULL));
    ASSERT_TRUE(bar.SaveToRegistry(&store));
    EXPECT_STREQ("CNA,MONEY", (LPCTSTR)store.LoadString("Setting", "arProvider", "?"));
    EXPECT_STREQ("C1", (LPCTSTR)store.LoadString("Setting", "arCat", "?"));
    // The "?" is the fallback passed in and so shows that no digit face was written; none had been
    // set.
    EXPECT_STREQ("?", (LPCTSTR)store.LoadString("Setting", "DigitFontFace", "?"));

    // Empty pieces at the start, in the middle and at the end have to be skipped, which leaves C2
    // and C3.
    ASSERT_TRUE(store.SaveString("Setting", "arCat", ",C2,,C3,"));
    CNewsBarModeData loaded;
    EXPECT_FALSE(loaded.LoadFromRegistry(NULL));
    ASSERT_TRUE(loaded.LoadFromRegistry(&store));
    EXPECT_STREQ("CNA,MONEY", (LPCTSTR)Join(loaded.GetProviders()));
    EXPECT_STREQ("C2,C3", (LPCTSTR)Join(loaded.GetCategories()));
    EXPECT_EQ(1, loaded.GetFilterProvider());
    EXPECT_EQ(0, loaded.GetFilterCat());
    EXPECT_EQ(5, loaded.GetRows());
    EXPECT_EQ(20, loaded.GetFontSize());
    EXPECT_STREQ("標楷體", (LPCTSTR)loaded.GetTextFontFace());
    // Loading again appends to the lists.
    ASSERT_TRUE(loaded.LoadFromRegistry(&store));
    // The lists are not emptied first, so two loads into one object double them. A caller that
    // wants the stored list alone needs a new object.
    EXPECT_STREQ("CNA,MONEY,CNA,MONEY", (LPCTSTR)Join(loaded.GetProviders()));

    CQuickReportModeData report;
    // Returns the ratio that was set before, 0 for a new object.
    EXPECT_EQ(0.0, report.SetPaneRatio(0.25));
    EXPECT_FALSE(report.SavePaneRatio(NULL));
    ASSERT_TRUE(report.SavePaneRatio(&store));
    EXPECT_STREQ("0.250000", (LPCTSTR)store.LoadString("Setting", "PaneRatio", "?"));
    CQuickReportModeData readBack;
    ASSERT_TRUE(readBack.LoadPaneRatio(&store));
    // Exact comparison is fine here, as 0.25 has an exact binary form and survives the six
    // decimals.
    EXPECT_EQ(0.25, readBack.GetPaneRatio());

    // A frame's store without the value.
    CAppRegConfig emptyStore;
    ASSERT_TRUE(emptyStore.Open(7));
    // A value other than 0, so that the 0.0 below can only have come from the load; a missing
    // entry is no failure.
    readBack.SetPaneRatio(0.5);
    ASSERT_TRUE(readBack.LoadPaneRatio(&emptyStore));
    EXPECT_EQ(0.0, readBack.GetPaneRatio());
}

// The flag switches the faces used for making fonts and leaves the stored face names as they are.
TEST_F(ModeDataTest, DefaultFacesFlagUsesTheBuiltInFaces)
{
    const CString strBuiltIn = LoadAppString(36021);
    ASSERT_FALSE(strBuiltIn.IsEmpty());
    CQuoteModeData quote;
    quote.SetFontSize(16);
    quote.SetTextFontFace("Arial");
    quote.SetDigitFontFace("Courier New");
    // The index chooses the face: 0 is the text font here, and 1, used below, is the digit font.
    EXPECT_STREQ("Arial", LogFontOf(quote.GetFont(0)).lfFaceName);

    quote.SetUseDefaultFaces(1);
    EXPECT_STREQ((LPCTSTR)strBuiltIn, LogFontOf(quote.GetFont(0)).lfFaceName);
    // A negative lfHeight is the character height without the leading, so -16 stands for the size
    // 16. The larger and the smaller font take the neighbouring steps of the ladder, 18 and 15.
    EXPECT_EQ(-16, LogFontOf(quote.GetFont(0)).lfHeight);
    EXPECT_EQ(-18, LogFontOf(quote.GetLargerFont(0)).lfHeight);
    EXPECT_EQ(-15, LogFontOf(quote.GetSmallerFont(1)).lfHeight);
    // NewFont hands the entry over to the caller, who has to delete it; the smart pointer does so
    // here.
    std::unique_ptr<CFontEntry> owned(quote.NewFont(0));
    EXPECT_STREQ((LPCTSTR)strBuiltIn, LogFontOf(owned.get()).lfFaceName);

    // The flag is neither copied nor saved; the faces and the size are.
    CQuoteModeData copy;
    copy.CopyFrom(quote);
    // With the flag off in the copy, its fonts show the face names that were copied, which proves
    // that they had been kept behind the flag.
    EXPECT_EQ(0, copy.GetUseDefaultFaces());
    EXPECT_STREQ("Arial", LogFontOf(copy.GetFont(0)).lfFaceName);
    EXPECT_EQ(-16, LogFontOf(copy.GetFont(0)).lfHeight);
}

// Between different classes only the common part can be carried over. The quote settings must keep
// their own column set and widths.
TEST_F(ModeDataTest, CopyFromAnotherClassTakesOnlyFontsAndInit)
{
    CBarModeData bar;
    SetFonts(bar);
    bar.SetInit(1);
    CQuoteModeData quote;
    quote.SetTitleListID("T5");
    quote.SetColumnWidthCount(1);
    // Taken while Init is 0, so it holds neither fonts nor the keys tied to Init.
    const CString before = SavedXml(quote);
    quote.CopyFrom(bar);
    EXPECT_EQ(1, quote.GetInit());
    EXPECT_EQ(18, quote.GetFontSize());
    EXPECT_STREQ("Arial", (LPCTSTR)quote.GetDigitFontFace());
    EXPECT_STREQ("T5", (LPCTSTR)quote.GetTitleListID());
    EXPECT_EQ(1, quote.GetColumnWidthCount());
    // Init is put back to 0 to match the state of the first text; the copied fonts are then left
    // out again, and the remaining keys must be unchanged.
    quote.SetInit(0);
    EXPECT_STREQ((LPCTSTR)before, (LPCTSTR)SavedXml(quote));
}

TEST_F(ModeDataTest, TextsThatCannotBeReadBackFailTheSave)
{
    // A list element with a comma would split when read back: the save fails and says so.
    CNewsModeData news;
    CStringArray texts;
    // "A,B" would come back as two providers, which also contradicts the saved count.
    news.SetProviders(*Texts(texts, {"CNA", "A,B"}));
    CModeFile file(FilePath());
    EXPECT_FALSE(news.Save(file.Node(), 100));
    // The bad list must not be left half written: the key is absent altogether.
    EXPECT_FALSE(file.Node()->HasAttr("arProvider"));
    // A null node is answered with FALSE by Save and, below, by Load.
    EXPECT_FALSE(news.Save(NULL, 100));
    CNewsModeData loaded;
    EXPECT_FALSE(loaded.Load(NULL, 100));
}
