// The three commands clicked in the spreadsheet stand-in, with the market-data object served in
// this process (as the main program serves it), the add-in server's dialogs answered by script.
#include "AddinTestSupport.h"
#include "ExcelBridge.h"
#include "ObjectInProcess.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace AddinTest;

namespace
{
// Clicks the add-in's commands in a CSheetHost and checks the cells, formulas and recorded calls
// that result. Each fixture test starts with a new host, loaded after registration and the
// market-data object are in place. Click sets the dialog script before the active cell and the
// click, and returns the message shown, so an empty string means that none appeared. Text and
// Formula then read cells by address. The last test stands outside the fixture, because it needs
// the object's registration gone.
class AddinCommands : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, Regsvr32(false));
        ASSERT_TRUE(ServeMarketData());
        ExcelBridgeSetScript(nullptr);
        m_host.reset(new CSheetHost());
        ASSERT_EQ(1, m_host->LoadAddins());
    }
    void TearDown() override
    {
        m_host->UnloadAddins();
        m_host.reset();
        // The script is global to the process, so it is cleared here to keep it from answering the
        // next test's dialogs.
        ExcelBridgeSetScript(nullptr);
    }
    // Clicks a command (its menu item or button caption) at a cell; the message shown, if any.
    std::string Click(UINT command, const char* cell, const char* script)
    {
        ExcelBridgeSetScript(script);
        int r = 0, c = 0;
        EXPECT_TRUE(CSheetHost::ParseAddress(cell, &r, &c));
        m_host->SetActiveCell(r, c);
        const std::string caption = String(command);
        return MessageDuring([&] { EXPECT_TRUE(m_host->Click(caption)); });
    }
    std::string Text(const char* cell)
    {
        int r = 0, c = 0;
        EXPECT_TRUE(CSheetHost::ParseAddress(cell, &r, &c));
        return m_host->CellText(r, c);
    }
    std::string Formula(const char* cell)
    {
        int r = 0, c = 0;
        EXPECT_TRUE(CSheetHost::ParseAddress(cell, &r, &c));
        return m_host->CellFormula(r, c);
    }
    std::unique_ptr<CSheetHost> m_host;
};
} // namespace

TEST_F(AddinCommands, QuoteWizardWritesTitlesAndOneFormulaPerSymbol)
{
    EXPECT_EQ("", Click(IDS_QUOTE_WIZARD, "B3", "quote TSE.TW 48,51,8"));
    const char* titles[] = {"B3", "C3", "D3", "E3", "F3"};
    CUIntArray ids;
    // Ids 1 and 2 were not in the script: the command puts ID and Name ahead of the three chosen
    // fields, which makes five columns, B to F.
    for (UINT id : {1u, 2u, 48u, 51u, 8u}) ids.Add(id);
    CStringArray expected;
    ASSERT_EQ(1, fnGetTitleName(&ids, &expected));
    for (int i = 0; i < 5; i++) EXPECT_EQ(std::string(expected[i]), Text(titles[i])) << titles[i];
    const std::string f = "=RIVIR|Quote!'TSE.TW-ID,Name,Price,Volume,High'";
    // One array formula covers the row, so its cells all report the same text.
    for (const char* cell : {"B4", "C4", "D4", "E4", "F4"}) EXPECT_EQ(f, Formula(cell)) << cell;
    EXPECT_EQ("", Formula("G4"));
    EXPECT_EQ("", Formula("B5"));
    EXPECT_TRUE(m_host->Called("Range.FormulaArray = " + f));
    EXPECT_TRUE(m_host->Called("Range.Resize(1,5)"));
    // The link is live: its first column holds the symbol.
    EXPECT_EQ("TSE.TW", Text("B4"));
}

TEST_F(AddinCommands, AnOccupiedCellRefusesWithTheMessageAndWritesNothing)
{
    // Row 4, column 4 is D4, in the middle of the formula row B4:F4.
    m_host->SetCell(4, 4, "x");
    EXPECT_EQ(String(IDS_AREA_OCCUPIED), Click(IDS_QUOTE_WIZARD, "B3", "quote TSE.TW 48,51,8"));
    // The one cell counted is the "x" itself, so not even the titles were written before the
    // refusal.
    EXPECT_EQ(1, m_host->CellCount());
    EXPECT_FALSE(m_host->Called("Range.Value"));
    // A formula showing an empty text counts as empty; a single space does not.
    m_host->SetCell(4, 4, "");
    // Row 3, column 6 is F3, the last title cell, so the title row is checked as well as the
    // formula row.
    m_host->SetCell(3, 6, " ");
    EXPECT_EQ(String(IDS_AREA_OCCUPIED), Click(IDS_QUOTE_WIZARD, "B3", "quote TSE.TW 48,51,8"));
}

TEST_F(AddinCommands, TwentyFiveFieldsGiveThreeFormulasOfTenTenAndFive)
{
    std::string list;
    // These 23 ids plus ID and Name make 25 columns, split into groups of 10, 10 and 5: B to K, L
    // to U and V to Z.
    const int chosen[] = {48, 51, 8, 9, 7, 6, 47, 49, 50, 52, 78, 79, 3, 13, 17, 18, 19, 20, 21, 27, 28, 29, 30};
    for (int id : chosen) list += (list.empty() ? "" : ",") + std::to_string(id);
    EXPECT_EQ("", Click(IDS_QUOTE_WIZARD, "B3", ("quote TSE.TW,2330.TW " + list).c_str()));
    const std::string g1 = "=RIVIR|Quote!'TSE.TW-ID,Name,Price,Volume,High,Low,Open,PreClose,Time,Bid'";
    const std::string g2 =
        "=RIVIR|Quote!'TSE.TW-Ask,TotalVolume,PriceChange,PriceChangeRatio,TradingDate,PreTotalVolume,BestBid1,"
        "BestBid2,BestBid3,BestBid4'";
    const std::string g3 = "=RIVIR|Quote!'TSE.TW-BestBid5,BestAsk1,BestAsk2,BestAsk3,BestAsk4'";
    EXPECT_EQ(g1, Formula("B4"));
    EXPECT_EQ(g1, Formula("K4"));
    EXPECT_EQ(g2, Formula("L4"));
    EXPECT_EQ(g2, Formula("U4"));
    EXPECT_EQ(g3, Formula("V4"));
    EXPECT_EQ(g3, Formula("Z4"));
    EXPECT_EQ("", Formula("AA4"));
    // One row per symbol in each group.
    EXPECT_EQ("=RIVIR|Quote!'2330.TW-BestBid5,BestAsk1,BestAsk2,BestAsk3,BestAsk4'", Formula("V5"));
    EXPECT_TRUE(m_host->Called("Range.Resize(1,10)"));
    EXPECT_TRUE(m_host->Called("Range.Resize(1,5)"));
    EXPECT_NE("", Text("Z3"));
}

TEST_F(AddinCommands, AtColumnZTheTitlesRunToAD)
{
    // Z is column 26, so five titles take columns 26 to 30, crossing from one-letter names to AA,
    // AB, AC and AD.
    EXPECT_EQ("", Click(IDS_QUOTE_WIZARD, "Z1", "quote TSE.TW 48,51,8"));
    for (const char* cell : {"Z1", "AA1", "AB1", "AC1", "AD1"}) EXPECT_NE("", Text(cell)) << cell;
    EXPECT_EQ("", Text("AE1"));
    EXPECT_EQ("=RIVIR|Quote!'TSE.TW-ID,Name,Price,Volume,High'", Formula("AD2"));
}

TEST_F(AddinCommands, KLineWritesTheHeaderRowAndTheBlock)
{
    EXPECT_EQ("", Click(IDS_KDATA, "B3", "kdata TSE.TW 8 3"));
    EXPECT_EQ("TSE.TW", Text("B3"));
    const UINT titles[] = {IDS_K_OPEN, IDS_K_HIGH, IDS_K_LOW, IDS_K_CLOSE, IDS_K_VOLUME};
    const char* cells[] = {"C3", "D3", "E3", "F3", "G3"};
    for (int i = 0; i < 5; i++) EXPECT_EQ(String(titles[i]), Text(cells[i]));
    // Three bars of six columns fill B4:G6 below the header row; the four corners stand for the
    // block.
    for (const char* cell : {"B4", "G4", "B6", "G6"}) EXPECT_EQ("=RIVIR|Kline!'TSE.TW-Day-3'", Formula(cell)) << cell;
    EXPECT_EQ("", Formula("B7"));
    EXPECT_EQ("", Formula("H4"));
    EXPECT_TRUE(m_host->Called("Range.Resize(3,6)"));
}

TEST_F(AddinCommands, KLineWithADisplayTextAnUnknownFrequencyOrNoBars)
{
    // Code 9 is "Week". The display text replaces the symbol in the header cell only; the formula
    // still needs the symbol itself.
    EXPECT_EQ("", Click(IDS_KDATA, "B3", "kdata TSE.TW 9 2\ndisplay TSE.TW 加權指數"));
    EXPECT_EQ("加權指數", Text("B3"));
    EXPECT_EQ("=RIVIR|Kline!'TSE.TW-Week-2'", Formula("B4"));
    m_host.reset(new CSheetHost());
    ASSERT_EQ(1, m_host->LoadAddins());
    // FreqTypeName knows codes 1 to 16, so 17 has no name and not even the header is written.
    EXPECT_EQ("", Click(IDS_KDATA, "B3", "kdata TSE.TW 17 3"));
    EXPECT_EQ(0, m_host->CellCount());
    EXPECT_EQ("", Click(IDS_KDATA, "B3", "kdata TSE.TW 8 0"));
    EXPECT_EQ("TSE.TW", Text("B3"));
    EXPECT_EQ(String(IDS_K_VOLUME), Text("G3"));
    // With zero bars the header still appears: the symbol and five titles, six cells, with no
    // formula under them.
    EXPECT_EQ(6, m_host->CellCount());
    EXPECT_FALSE(m_host->Called("Range.FormulaArray"));
}

TEST_F(AddinCommands, HistoryInChunksOfFortyColumns)
{
    std::string list;
    // 45 fields, ids 6 to 45 and then 47 to 51. With the leading DATE column they need 46 columns,
    // A to AT.
    for (int i = 0; i < 45; i++) list += (list.empty() ? "" : ",") + std::to_string(i < 40 ? 6 + i : 47 + i - 40);
    EXPECT_EQ("", Click(IDS_HISTDATA, "A1", ("hist TSE.TW 8 5 " + list).c_str()));
    // The header cell first (the symbol), then one title per field.
    EXPECT_EQ("TSE.TW", Text("A1"));
    EXPECT_NE("", Text("AT1"));
    EXPECT_EQ("", Text("AU1"));
    const std::string first = Formula("A2");
    ASSERT_EQ(0u, first.find("=RIVIR|Hist!'TSE.TW-Day-5-DATE,")) << first;
    EXPECT_EQ(first, Formula("AN6"));
    const std::string second = Formula("AO2");
    ASSERT_EQ(0u, second.find("=RIVIR|Hist!'TSE.TW-Day-5-")) << second;
    EXPECT_EQ(std::string::npos, second.find("DATE"));
    // The first block holds DATE and 39 fields, 40 names with 39 commas. The other 6 fields go to
    // AO to AT, 6 names with 5 commas, without a second DATE.
    EXPECT_EQ(5, (int)std::count(second.begin(), second.end(), ','));
    EXPECT_EQ(39, (int)std::count(first.begin(), first.end(), ','));
    EXPECT_EQ(second, Formula("AT6"));
    EXPECT_EQ("", Formula("AU2"));
    EXPECT_EQ("", Formula("A7"));
    EXPECT_TRUE(m_host->Called("Range.Resize(5,40)"));
    EXPECT_TRUE(m_host->Called("Range.Resize(5,6)"));
}

TEST_F(AddinCommands, HistoryChecksOneColumnMoreThanItWrites)
{
    std::string list;
    for (int i = 0; i < 45; i++) list += (list.empty() ? "" : ",") + std::to_string(6 + i);
    // The 45 fields and DATE would fill A to AT, 46 columns. AU is the 47th, which the command
    // would not write, yet a value there is enough to refuse.
    m_host->SetCell(3, 47, "x"); // AU3
    EXPECT_EQ(String(IDS_AREA_OCCUPIED), Click(IDS_HISTDATA, "A1", ("hist TSE.TW 8 5 " + list).c_str()));
    EXPECT_EQ(1, m_host->CellCount());
}

TEST_F(AddinCommands, AreasBeyondTheSheetAndCountsAbove32767AreRefusedBeforeWriting)
{
    EXPECT_EQ(String(IDS_AREA_OCCUPIED), Click(IDS_KDATA, "B3", "kdata TSE.TW 8 40000"));
    EXPECT_EQ(0, m_host->CellCount());
    // XFB is column 16382, so five columns would end at 16386, past the sheet's last column, XFD
    // (16384).
    EXPECT_EQ(String(IDS_AREA_OCCUPIED), Click(IDS_QUOTE_WIZARD, "XFB1", "quote TSE.TW 48,51,8"));
    EXPECT_EQ(0, m_host->CellCount());
    // The header on row 1048575 and three bars below it would end at row 1048578, past the last
    // row, 1048576.
    EXPECT_EQ(String(IDS_AREA_OCCUPIED), Click(IDS_KDATA, "A1048575", "kdata TSE.TW 8 3"));
    EXPECT_EQ(0, m_host->CellCount());
    // Three-letter columns are written.
    EXPECT_EQ("", Click(IDS_QUOTE_WIZARD, "AAA1", "quote TSE.TW 48"));
    // One chosen field plus ID and Name gives three columns, AAA to AAC.
    EXPECT_EQ("=RIVIR|Quote!'TSE.TW-ID,Name,Price'", Formula("AAC2"));
}

TEST_F(AddinCommands, ACancelledDialogTouchesNothing)
{
    EXPECT_EQ("", Click(IDS_QUOTE_WIZARD, "B3", "quote cancel"));
    // An empty script gives the dialog no answer, which must end the same way as an explicit
    // cancel.
    EXPECT_EQ("", Click(IDS_KDATA, "B3", ""));
    EXPECT_EQ("", Click(IDS_HISTDATA, "B3", "hist cancel"));
    EXPECT_EQ(0, m_host->CellCount());
    // The active cell is not even asked for until a dialog has been accepted.
    EXPECT_FALSE(m_host->Called("Application.ActiveCell"));
}

// Without the market-data object's registration the servers do not start: a click shows and
// writes nothing.
TEST(AddinWithoutMarketData, AClickWritesAndShowsNothing)
{
    ASSERT_EQ(0, Regsvr32(false));
    // This comes after the registration and before the host loads the add-in, so the add-in is
    // present but its market-data object cannot be found by name.
    RegDeleteTreeA(HKEY_CLASSES_ROOT, "KNObj.ApplicationTLR");
    CSheetHost host;
    ASSERT_EQ(1, host.LoadAddins());
    // There is one answer for each of the two clicks, so the empty sheet below cannot be put down
    // to a dialog without an answer.
    ExcelBridgeSetScript("quote TSE.TW 48\nquote TSE.TW 48");
    host.SetActiveCell(3, 2);
    std::string shown = MessageDuring([&] {
        EXPECT_TRUE(host.Click(String(IDS_QUOTE_WIZARD)));
        EXPECT_TRUE(host.Click(String(IDS_QUOTE_WIZARD))); // tries again
    });
    EXPECT_EQ("", shown);
    EXPECT_EQ(0, host.CellCount());
    // The command stops before the add-in server is initialised, so no dialog is reached on either
    // click.
    EXPECT_FALSE(ExcelBridgeIsInit());
    EXPECT_FALSE(host.Called("Application.ActiveCell"));
    host.UnloadAddins();
    ExcelBridgeSetScript(nullptr);
}
