// The default buttons of the settings sheets: "使用預設值" takes the stored defaults of the
// sheet's own mode after Yes only, "設為預設值" stores the pages and keeps the copy as the
// defaults with what each sheet leaves out of them.
#include "AppFolders.h"
#include "AppGlobals.h"
#include "DefaultPaneStore.h"
#include "BidAskModeSheet.h"
#include "Lookups.h"
#include "ModeSheetRun.h"
#include "MultiChartModeSheet.h"
#include "OptionModeSheet.h"
#include "PaneRecord.h"
#include "QuoteModeSheet.h"
#include "SectorModeSheet.h"
#include "SignalModeSheet.h"
#include "TestFolder.h"
#include "UserPaneModeSheet.h"

#include <algorithm>

namespace {

// Keeps the stored defaults of a mode and puts them back at the end of the test.
template <class TData>
class CDefaultsKept
{
public:
    explicit CDefaultsKept(int nMode) : m_pData(dynamic_cast<TData*>(GetDefaultPaneRecord().GetModeData(nMode)))
    {
        if (m_pData != NULL)
            m_saved.CopyFrom(*m_pData);
    }
    ~CDefaultsKept()
    {
        if (m_pData != NULL)
            m_pData->CopyFrom(m_saved);
    }
    TData* Get() const { return m_pData; }

private:
    TData* m_pData;
    TData m_saved;
};

class ModeSheetDefaultsTest : public ModeSheetTest
{
protected:
    void SetUp() override
    {
        LoadPaneModeNames();
        ModeSheetTest::SetUp();
    }
    void Press(CModePropertySheet& sheet, UINT nID, int nAnswer)
    {
        ovSetMessageAnswer(nAnswer);
        sheet.SendMessage(WM_COMMAND, nID);
    }
};

void SetWidths(CUIntArray& arr, int nCount)
{
    arr.SetSize(nCount);
    for (int i = 0; i < nCount; ++i)
        arr[i] = 40 + i;
}

} // namespace

// The quote sheet: the defaults taken lose the column widths; stored, they keep neither the
// widths nor a first column, while the working copy keeps both.
TEST_F(ModeSheetDefaultsTest, TheQuoteSheetsDefaultsKeepNoColumnWidthsNorFirstColumn)
{
    CDefaultsKept<CQuoteModeData> kept(4);
    CQuoteModeData* pDefaults = kept.Get();
    ASSERT_TRUE(pDefaults != NULL);
    pDefaults->SetColumn(3);
    SetWidths(pDefaults->GetColumnWidths(), 2);
    CQuoteModeSheet sheet(NULL);
    sheet.GetData().SetColumn(1);
    ASSERT_TRUE(sheet.Create(NULL));
    HWND h = sheet.GetGeneralPage().GetSafeHwnd();
    ASSERT_TRUE(sheet.GetDlgItem(ID_MODESHEET_USE_DEFAULTS) != NULL);
    ASSERT_TRUE(sheet.GetDlgItem(ID_MODESHEET_STORE_DEFAULTS) != NULL);

    Press(sheet, ID_MODESHEET_USE_DEFAULTS, IDNO);
    EXPECT_EQ(0, ComboSel(h, 1243)) << "No keeps one column";
    Press(sheet, ID_MODESHEET_USE_DEFAULTS, IDYES);
    EXPECT_EQ(2, ComboSel(h, 1243)) << "the defaults' three columns";
    EXPECT_EQ(0, sheet.GetData().GetColumnWidthCount());
    EXPECT_EQ(2, pDefaults->GetColumnWidthCount()) << "the stored defaults are not touched";

    Choose(h, 1243, 1, true);
    SetWidths(sheet.GetData().GetColumnWidths(), 3);
    sheet.GetData().SetFirstCol(4);
    pDefaults->SetInit(0);
    Press(sheet, ID_MODESHEET_STORE_DEFAULTS, IDNO);
    EXPECT_EQ(3, pDefaults->GetColumn()) << "No keeps the defaults";
    EXPECT_EQ(0, pDefaults->GetInit());
    EXPECT_EQ(2, sheet.GetData().GetColumn()) << "but the copy holds the page's values";
    Press(sheet, ID_MODESHEET_STORE_DEFAULTS, IDYES);
    EXPECT_EQ(2, pDefaults->GetColumn());
    EXPECT_EQ(0, pDefaults->GetColumnWidthCount());
    EXPECT_EQ(0, pDefaults->GetFirstCol());
    EXPECT_EQ(1, pDefaults->GetInit());
    EXPECT_EQ(3, sheet.GetData().GetColumnWidthCount()) << "the working copy keeps its widths";
    EXPECT_EQ(4, sheet.GetData().GetFirstCol());
    sheet.DestroyWindow();
}

// Rotating with a period outside 3 to 180, "設為預設值" shows the period's message and stores
// nothing.
TEST_F(ModeSheetDefaultsTest, TheQuoteSheetStoresNoDefaultsWithARefusedPeriod)
{
    CDefaultsKept<CQuoteModeData> kept(4);
    CQuoteModeData* pDefaults = kept.Get();
    ASSERT_TRUE(pDefaults != NULL);
    pDefaults->SetColumn(3);
    pDefaults->SetCycleTime(20);
    pDefaults->SetInit(0);
    CQuoteModeSheet sheet(NULL);
    sheet.GetData().SetColumn(1);
    sheet.GetData().SetCycleMode(1);
    ASSERT_TRUE(sheet.Create(NULL));
    HWND h = sheet.GetGeneralPage().GetSafeHwnd();
    ::SetDlgItemTextA(h, 1122, "181");
    Press(sheet, ID_MODESHEET_STORE_DEFAULTS, IDYES);
    EXPECT_EQ(3, pDefaults->GetColumn());
    EXPECT_EQ(20, pDefaults->GetCycleTime());
    EXPECT_EQ(0, pDefaults->GetInit());
    std::vector<std::string> texts = Messages();
    EXPECT_NE(texts.end(), std::find(texts.begin(), texts.end(), std::string("請輸入介於 3 與 180 之間的數值。")));
    sheet.DestroyWindow();
}

// The option sheet: the defaults stored keep no widths nor first column and scroll to the top
// of their active item; taken, they reload both pages that were shown.
TEST_F(ModeSheetDefaultsTest, TheOptionSheetsStoredDefaultsScrollToTheTopOfTheirItem)
{
    CDefaultsKept<COptionModeData> kept(6);
    COptionModeData* pDefaults = kept.Get();
    ASSERT_TRUE(pDefaults != NULL);
    pDefaults->SetType(2);
    COptionModeSheet sheet(NULL);
    COptionModeData& d = sheet.GetData();
    d.SetType(1);
    d.SetActiveItem("TXO");
    d.SetScrollPosInfo("TXO,7");
    d.SetFirstCol(3);
    SetWidths(d.GetColumnWidths(), 2);
    ASSERT_TRUE(sheet.Create(NULL));
    HWND h = sheet.GetGeneralPage().GetSafeHwnd();
    EXPECT_TRUE(Ticked(h, 1161));

    Press(sheet, ID_MODESHEET_USE_DEFAULTS, IDNO);
    EXPECT_TRUE(Ticked(h, 1161));
    Press(sheet, ID_MODESHEET_USE_DEFAULTS, IDYES);
    EXPECT_TRUE(Ticked(h, 1162)) << "by strike price, as the defaults";
    EXPECT_FALSE(Ticked(h, 1161));
    EXPECT_EQ(2, d.GetType());

    d.SetActiveItem("TEO");
    d.SetScrollPosInfo("TEO,9");
    d.SetFirstCol(3);
    SetWidths(d.GetColumnWidths(), 2);
    pDefaults->SetInit(0);
    Press(sheet, ID_MODESHEET_STORE_DEFAULTS, IDYES);
    EXPECT_EQ(1, pDefaults->GetInit());
    EXPECT_EQ(2, pDefaults->GetType());
    EXPECT_EQ(0, pDefaults->GetColumnWidths().GetSize());
    EXPECT_EQ(0, pDefaults->GetFirstCol());
    EXPECT_EQ(CString("TEO,0"), pDefaults->GetScrollPosInfo());
    EXPECT_EQ(CString("TEO,9"), d.GetScrollPosInfo()) << "the working copy keeps its own";
    EXPECT_EQ(2, d.GetColumnWidths().GetSize());
    sheet.DestroyWindow();
}

// The multi-chart sheet: the grid's rows come from the defaults after Yes; a refused page stops
// "設為預設值" before it asks, and an accepted one is stored.
TEST_F(ModeSheetDefaultsTest, TheMultiChartSheetTakesAndStoresTheGridDefaults)
{
    CDefaultsKept<CMultiChartModeData> kept(12);
    CMultiChartModeData* pDefaults = kept.Get();
    ASSERT_TRUE(pDefaults != NULL);
    pDefaults->SetRows(3);
    pDefaults->SetMark(0);
    CMultiChartModeSheet sheet(NULL);
    sheet.GetData().SetRows(1);
    sheet.GetData().SetMark(0);
    ASSERT_TRUE(sheet.Create(NULL));
    HWND h = sheet.GetGeneralPage().GetSafeHwnd();
    EXPECT_EQ("1", Text(h, 1123));
    Press(sheet, ID_MODESHEET_USE_DEFAULTS, IDNO);
    EXPECT_EQ("1", Text(h, 1123));
    Press(sheet, ID_MODESHEET_USE_DEFAULTS, IDYES);
    EXPECT_EQ("3", Text(h, 1123));

    pDefaults->SetInit(0);
    ::SetDlgItemTextA(h, 1123, "9");
    ovClearMessageLog();
    Press(sheet, ID_MODESHEET_STORE_DEFAULTS, IDYES);
    EXPECT_EQ(0, pDefaults->GetInit()) << "rows outside 1-5 are refused";
    EXPECT_EQ(3, pDefaults->GetRows());
    EXPECT_EQ(1, (int)Messages().size()) << "the range message only, no question";

    ::SetDlgItemTextA(h, 1123, "4");
    Press(sheet, ID_MODESHEET_STORE_DEFAULTS, IDYES);
    EXPECT_EQ(1, pDefaults->GetInit());
    EXPECT_EQ(4, pDefaults->GetRows());
    EXPECT_EQ(4, sheet.GetData().GetRows());
    sheet.DestroyWindow();
}

namespace {

// "使用預設值" of a sheet of mode nMode: No keeps the copy's period, Yes takes the period of the
// mode's stored defaults.
template <class TSheet, class TData>
void ExpectOwnModeDefaultsTaken(int nMode, int (TData::*get)() const, void (TData::*set)(int))
{
    CDefaultsKept<TData> kept(nMode);
    TData* pDefaults = kept.Get();
    ASSERT_TRUE(pDefaults != NULL) << nMode;
    (pDefaults->*set)(17);
    TSheet sheet(NULL);
    (sheet.GetData().*set)(5);
    EXPECT_EQ(nMode, sheet.GetMode());
    ovSetMessageAnswer(IDNO);
    EXPECT_FALSE(sheet.OnUseDefaults());
    EXPECT_EQ(5, (sheet.GetData().*get)()) << nMode;
    ovSetMessageAnswer(IDYES);
    EXPECT_TRUE(sheet.OnUseDefaults());
    EXPECT_EQ(17, (sheet.GetData().*get)()) << nMode;
}

} // namespace

// The bid/ask, signal and sector sheets take the defaults of their own modes 7, 8 and 9.
TEST_F(ModeSheetDefaultsTest, TheBidAskSignalAndSectorSheetsTakeTheDefaultsOfTheirOwnMode)
{
    ExpectOwnModeDefaultsTaken<CBidAskModeSheet>(7, &CBidAskModeData::GetCycleTime, &CBidAskModeData::SetCycleTime);
    ExpectOwnModeDefaultsTaken<CSignalModeSheet>(8, &CSignalModeData::GetCycleTime, &CSignalModeData::SetCycleTime);
    ExpectOwnModeDefaultsTaken<CSectorModeSheet>(9, &CSectorModeData::GetCycleSec, &CSectorModeData::SetCycleSec);
}

// "設為預設值" answered Yes writes "def.xml" at once; read back, the mode's defaults hold the
// sheet's values with Init 1. Answered No, nothing is written.
TEST_F(ModeSheetDefaultsTest, StoredDefaultsAreWrittenToDefXmlAndReadBackWithInit1)
{
    CTestFolder folder("defxml_sheet");
    const CString strOldRoot = GetAppFolders().GetRoot();
    IDefaultPaneStore* pOldStore = GetAppFolders().GetDefaultPaneStore();
    const CPaneRecord saved = GetDefaultPaneRecord();
    GetAppFolders().SetRootPath(folder.Path().c_str());
    ::CreateDirectoryA(folder.File("User").c_str(), NULL);
    ::CreateDirectoryA(folder.File("User\\Data").c_str(), NULL);
    InstallDefaultPaneStore();
    const CString strFile = GetAppFolders().GetDefaultPaneFile();
    {
        CUserPaneModeData* pDefaults = dynamic_cast<CUserPaneModeData*>(GetDefaultPaneRecord().GetModeData(13));
        ASSERT_TRUE(pDefaults != NULL);
        pDefaults->SetInit(0);
        CUserPaneModeSheet sheet(NULL);
        sheet.GetData().SetLinkAddr("http://example.test/start");
        sheet.GetData().SetShowScroll(0);
        ASSERT_TRUE(sheet.Create(NULL));
        Press(sheet, ID_MODESHEET_STORE_DEFAULTS, IDNO);
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(strFile)) << "No writes nothing";
        EXPECT_EQ(0, pDefaults->GetInit());
        Press(sheet, ID_MODESHEET_STORE_DEFAULTS, IDYES);
        EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(strFile));
        sheet.DestroyWindow();
        // Changed in memory, then read back from the file.
        pDefaults->SetLinkAddr("about:blank");
        pDefaults->SetInit(0);
    }
    EXPECT_TRUE(GetAppFolders().LoadDefaultPaneRecord());
    CUserPaneModeData* pRead = dynamic_cast<CUserPaneModeData*>(GetDefaultPaneRecord().GetModeData(13));
    ASSERT_TRUE(pRead != NULL);
    EXPECT_EQ(CString("http://example.test/start"), pRead->GetLinkAddr());
    EXPECT_EQ(0, pRead->GetShowScroll());
    EXPECT_EQ(1, pRead->GetInit());

    GetDefaultPaneRecord() = saved;
    GetAppFolders().SetDefaultPaneStore(pOldStore);
    GetAppFolders().SetRootPath(strOldRoot);
}

// "設為預設值" with a rotation period outside 3 to 180 while rotating: after the range message
// nothing is stored, neither into the defaults nor into the working copy (signal page 313, sector
// page 316).
TEST_F(ModeSheetDefaultsTest, ARefusedPeriodStoresNoDefaults)
{
    {
        CDefaultsKept<CSignalModeData> kept(8);
        CSignalModeData* pDefaults = kept.Get();
        ASSERT_TRUE(pDefaults != NULL);
        pDefaults->SetInit(0);
        pDefaults->SetCycleTime(20);
        pDefaults->SetType(2);
        CSignalModeSheet sheet(NULL);
        sheet.GetData().SetType(1);
        sheet.GetData().SetRotate(1);
        sheet.GetData().SetCycleTime(10);
        SetIds(sheet.GetData().GetSelectFields(), {2, 3});
        ASSERT_TRUE(sheet.Create(NULL));
        HWND h = sheet.GetActivePage()->GetSafeHwnd();
        ::SetDlgItemTextA(h, 1122, "181");
        ::CheckDlgButton(h, 1183, BST_UNCHECKED);
        Press(sheet, ID_MODESHEET_STORE_DEFAULTS, IDYES);
        EXPECT_EQ((std::vector<std::string>{"請輸入 3 到 180 之間的整數"}), Messages());
        EXPECT_EQ(0, pDefaults->GetInit());
        EXPECT_EQ(20, pDefaults->GetCycleTime());
        EXPECT_EQ(2, pDefaults->GetType());
        EXPECT_EQ(10, sheet.GetData().GetCycleTime());
        EXPECT_EQ(2, sheet.GetData().GetSelectFields().GetSize());
        sheet.DestroyWindow();
    }
    ovClearMessageLog();
    {
        CDefaultsKept<CSectorModeData> kept(9);
        CSectorModeData* pDefaults = kept.Get();
        ASSERT_TRUE(pDefaults != NULL);
        pDefaults->SetInit(0);
        pDefaults->SetChartCycleTime(20);
        pDefaults->SetShowField(0, 0);
        CSectorModeSheet sheet(NULL);
        CSectorModeData& d = sheet.GetData();
        d.SetShowTable(1);
        d.SetShowChart(1);
        d.SetChartRotate(1);
        d.SetChartCycleTime(10);
        for (int i = 0; i < 8; ++i)
            d.SetShowField(i, 1);
        ASSERT_TRUE(sheet.Create(NULL));
        HWND h = sheet.GetActivePage()->GetSafeHwnd();
        ::SetDlgItemTextA(h, 1122, "181");
        ::CheckDlgButton(h, 1191, BST_UNCHECKED);
        Press(sheet, ID_MODESHEET_STORE_DEFAULTS, IDYES);
        EXPECT_EQ((std::vector<std::string>{"請輸入 3 到 180 之間的整數"}), Messages());
        EXPECT_EQ(0, pDefaults->GetInit());
        EXPECT_EQ(20, pDefaults->GetChartCycleTime());
        EXPECT_EQ(0, pDefaults->GetShowField(0));
        EXPECT_EQ(10, d.GetChartCycleTime());
        EXPECT_EQ(1, d.GetShowField(1));
        sheet.DestroyWindow();
    }
}
