// The K-line chart settings sheet: its pages by kind and by the frame's tools, the page keys, the
// stored defaults, and the four pages (general, main chart, main-chart indicators, sub-charts
// with the indicator catalogue) driven through their controls, boxes answered and recorded.
#include "AppGlobals.h"
#include "DibCanvas.h"
#include "FontMgr.h"
#include "IndicatorEditorDlg.h"
#include "KnownSymbolInput.h"
#include "RecordedMessages.h"
#include "KChartModeSheet.h"
#include "Lookups.h"
#include "PaneRecord.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedStockFeed.h"
#include "SubChartRow.h"
#include "SymbolInputResolver.h"
#include "TestPump.h"
#include "Utility.h"

#include <gtest/gtest.h>

#include <ovCommon.h>

#include <string>
#include <vector>

namespace {

class CSheetParent : public CWnd
{
public:
    BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "pane", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200), NULL, 0); }
};

class KChartModeSheetTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitIndicatorDefaults();
        LoadPaneModeNames();
        ovStockSetFeed(&m_feed);
        CStockKey::FreeInfoData();
        SetSymbolInputResolver(&input);
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        ASSERT_TRUE(parent.Make());
        if (GetFontMgr().GetFaceNames().IsEmpty())
            GetFontMgr().Init();
        for (const char* pszID : {"2330.TW", "TSE.TW", "2317.TW"})
        {
            m_feed.symbols[pszID].nSymbolType = 1;
            m_feed.AddList(pszID, 1, 1, (int)sizeof(ScriptedTradeTick));
        }
        pOldData = SwapQuoteDataMgr(&quotes);
        data.SetFreq(KCHART_FREQ_DAY);
        data.SetActiveSymbol("2330.TW", TRUE, FALSE);
    }
    void TearDown() override
    {
        for (auto& p : sheets)
            if (p->GetSafeHwnd() != NULL)
                p->DestroyWindow();
        sheets.clear();
        if (parent.GetSafeHwnd() != NULL)
            parent.DestroyWindow();
        SetSymbolInputResolver(NULL);
        SwapQuoteDataMgr(pOldData);
        ovStockSetFeed(NULL);
        CStockKey::FreeInfoData();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    // A sheet of the kind over the test's settings, shown.
    CKChartModeSheet& Open(int nKind)
    {
        sheets.emplace_back(new CKChartModeSheet(&parent, nKind, &data));
        CKChartModeSheet& sheet = *sheets.back();
        EXPECT_TRUE(sheet.Create(&parent));
        PumpMessages();
        return sheet;
    }
    // A sheet of the frame's tools: the settings' pages of that start.
    CKChartModeSheet& OpenTools(int nStart)
    {
        sheets.emplace_back(new CKChartModeSheet(&parent));
        CKChartModeSheet& sheet = *sheets.back();
        sheet.SetShowDefaultButtons(0);
        sheet.GetData().CopyFrom(data);
        sheet.SelectPages(nStart);
        if (sheet.GetPageCount() > 0)
            EXPECT_TRUE(sheet.Create(&parent));
        PumpMessages();
        return sheet;
    }
    static void PressAlt(CKChartModeSheet& sheet, char chLetter)
    {
        MSG msg = {sheet.GetSafeHwnd(), WM_SYSCHAR, (WPARAM)(unsigned char)chLetter, (LPARAM)(1 | (1 << 29)), 0, {0, 0}};
        ::IsDialogMessageA(sheet.GetSafeHwnd(), &msg);
        PumpMessages();
    }
    static void Choose(CWnd& page, int nID, int nIndex)
    {
        HWND h = ::GetDlgItem(page.GetSafeHwnd(), nID);
        ::SendMessageA(h, CB_SETCURSEL, nIndex, 0);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, CBN_SELCHANGE), (LPARAM)h);
    }
    static void Click(CWnd& page, int nID)
    {
        page.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)::GetDlgItem(page.GetSafeHwnd(), nID));
    }
    static void Tick(CWnd& page, int nID, bool bOn)
    {
        page.CheckDlgButton(nID, bOn ? BST_CHECKED : BST_UNCHECKED);
        Click(page, nID);
    }
    static std::string Text(CWnd& page, int nID)
    {
        CString s;
        page.GetDlgItemText(nID, s);
        return (LPCSTR)s;
    }
    static int Sel(CWnd& page, int nID) { return (int)page.SendDlgItemMessage(nID, CB_GETCURSEL, 0, 0); }
    static std::string SelText(CWnd& page, int nID)
    {
        const int n = Sel(page, nID);
        if (n < 0)
            return "";
        CString s;
        ((CComboBox*)page.GetDlgItem(nID))->GetLBText(n, s);
        return (LPCSTR)s;
    }
    static bool Checked(CWnd& page, int nID) { return page.IsDlgButtonChecked(nID) == BST_CHECKED; }
    static bool Visible(CWnd& page, int nID)
    {
        CWnd* p = page.GetDlgItem(nID);
        return p != NULL && (p->GetStyle() & WS_VISIBLE) != 0;
    }
    static std::vector<std::string> Messages() { return RecordedMessageTexts(); }
    static std::string Res(UINT nID) { return (LPCSTR)LoadResText(nID); }
    static bool IsOpen(CKChartModeSheet& sheet)
    {
        return ::IsWindow(sheet.GetSafeHwnd()) && sheet.SendMessage(PSM_GETCURRENTPAGEHWND) != 0;
    }
    void ShowEntry(int nFreq, int nEntry, int nID, int p1, int p2, int p3, int nShown = 1)
    {
        CIndicatorSetting* p = data.GetIndicator(nFreq, nEntry);
        p->SetID(0, IndicatorGroupOf(nID));
        p->SetID(1, nID);
        p->SetParam(0, p1);
        p->SetParam(1, p2);
        p->SetParam(2, p3);
        p->SetSubChart(nShown);
    }

    CScriptedStockFeed m_feed;
    CQuoteDataMgr quotes;
    CQuoteDataMgr* pOldData = NULL;
    CKnownSymbolInput input;
    CSheetParent parent;
    CKChartModeData data;
    std::vector<std::unique_ptr<CKChartModeSheet>> sheets;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The sheet

// The kinds give their pages; the page keys of pages not in the sheet do nothing, the others
// switch to their page wherever it stands.
TEST_F(KChartModeSheetTest, EachKindHoldsItsPagesAndTheKeysSkipThoseNotInTheSheet)
{
    struct Case
    {
        int nKind;
        std::vector<UINT> pages;
        int nIndexOfKey[4]; // G, M, I, B: the page index the key shows, -1 for nothing
    } cases[] = {
        {1, {317, 318, 319, 320}, {0, 1, 2, 3}},
        {2, {319, 320}, {-1, -1, 0, 1}},
        {3, {319}, {-1, -1, 0, -1}},
    };
    const char letters[] = "gmib";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nKind);
        CKChartModeSheet& sheet = Open(c.nKind);
        EXPECT_EQ(c.pages, sheet.GetPanelPages());
        ASSERT_EQ((int)c.pages.size(), sheet.GetPageCount());
        for (int n = 0; n < 4; ++n)
            EXPECT_EQ(std::find(c.pages.begin(), c.pages.end(), (UINT)(317 + n)) != c.pages.end() ? 1 : 0,
                      sheet.IsPageShown(n));
        EXPECT_EQ(1, sheet.GetShowDefaultButtons()) << "the pane's own commands keep them";
        // Backwards, then forwards: each key either moves to its page or leaves the one shown.
        for (int n : {3, 2, 1, 0, 1, 2, 3})
        {
            const int nBefore = sheet.GetActiveIndex();
            PressAlt(sheet, letters[n]);
            EXPECT_EQ(c.nIndexOfKey[n] < 0 ? nBefore : c.nIndexOfKey[n], sheet.GetActiveIndex()) << letters[n];
        }
        sheet.DestroyWindow();
    }
}

// The frame's tools: 7105 the main chart's page alone, 7106 the indicator pages of the panels
// shown; the keys of the pages left out do nothing.
TEST_F(KChartModeSheetTest, TheFrameToolsPickThePagesOfTheShownPanels)
{
    data.SetShowPan(1, 1);
    data.SetShowPan(2, 0);
    data.SetShowPan(3, 1);
    CKChartModeSheet& indicators = OpenTools(1);
    EXPECT_EQ(std::vector<UINT>({320}), indicators.GetPanelPages());
    ASSERT_EQ(1, indicators.GetPageCount());
    EXPECT_EQ(0, indicators.GetShowDefaultButtons());
    EXPECT_EQ(&indicators.GetSubChartPage(), indicators.GetActivePage());
    PressAlt(indicators, 'i');
    PressAlt(indicators, 'b');
    EXPECT_EQ(0, indicators.GetActiveIndex());
    EXPECT_EQ(&indicators.GetSubChartPage(), indicators.GetActivePage());
    indicators.DestroyWindow();

    CKChartModeSheet& main = OpenTools(0);
    EXPECT_EQ(std::vector<UINT>({318}), main.GetPanelPages());
    ASSERT_EQ(1, main.GetPageCount());
    PressAlt(main, 'g');
    EXPECT_EQ(&main.GetMainChartPage(), main.GetActivePage());
    main.DestroyWindow();

    data.SetShowPan(1, 0);
    EXPECT_EQ(0, OpenTools(0).GetPageCount()) << "no page: nothing to show";
    EXPECT_EQ(IDCANCEL, sheets.back()->DoModal());
}

// "設為預設值": the defaults take the working copy with the current frequency's value axes at 0
// and the zoom step 3; the working copy keeps its own values.
TEST_F(KChartModeSheetTest, StoredDefaultsGetTheCurrentFrequencysAxesAtZeroAndTheFirstZoomStep)
{
    CKChartModeData* pDefaults = dynamic_cast<CKChartModeData*>(GetDefaultPaneRecord().GetModeData(10));
    ASSERT_TRUE(pDefaults != NULL);
    CKChartModeData saved(*pDefaults);
    data.GetPanel(KCHART_FREQ_DAY)->SetY(55);
    for (int e = 0; e < KCHART_ENTRY_COUNT; ++e)
        data.GetIndicator(KCHART_FREQ_DAY, e)->SetY(20 + e);
    data.GetPanel(KCHART_FREQ_DAY + 1)->SetY(44);
    data.ZoomIn();
    data.ZoomIn();
    const int nZoom = data.GetStatusIdx();
    ASSERT_NE(KCHART_DEFAULT_ZOOM, nZoom);
    CKChartModeSheet& sheet = Open(1);
    ovSetMessageAnswer(IDYES);
    sheet.SendMessage(WM_COMMAND, ID_MODESHEET_STORE_DEFAULTS);
    EXPECT_EQ(0, pDefaults->GetPanel(KCHART_FREQ_DAY)->GetY());
    for (int e = 0; e < KCHART_ENTRY_COUNT; ++e)
        EXPECT_EQ(0, pDefaults->GetIndicator(KCHART_FREQ_DAY, e)->GetY()) << e;
    EXPECT_EQ(44, pDefaults->GetPanel(KCHART_FREQ_DAY + 1)->GetY()) << "other frequencies as they were";
    EXPECT_EQ(KCHART_DEFAULT_ZOOM, pDefaults->GetStatusIdx());
    EXPECT_EQ(1, pDefaults->GetInit());
    EXPECT_EQ(55, sheet.GetData().GetPanel(KCHART_FREQ_DAY)->GetY());
    EXPECT_EQ(23, sheet.GetData().GetIndicator(KCHART_FREQ_DAY, 3)->GetY());
    EXPECT_EQ(nZoom, sheet.GetData().GetStatusIdx());
    pDefaults->CopyFrom(saved);
    pDefaults->Copy(saved);
}

// "使用預設值": after Yes the working copy takes the stored defaults, repaired, and the pages shown
// reload; No changes nothing.
TEST_F(KChartModeSheetTest, UsedDefaultsReachTheWorkingCopyAndThePagesShown)
{
    CKChartModeData* pDefaults = dynamic_cast<CKChartModeData*>(GetDefaultPaneRecord().GetModeData(10));
    ASSERT_TRUE(pDefaults != NULL);
    CKChartModeData saved(*pDefaults);
    pDefaults->SetLineWidth(4);
    pDefaults->SetFreq(3);
    pDefaults->GetPanel(3)->SetMA(0, 17);
    pDefaults->GetPanel(3)->SetShowMA(0, 1);
    data.SetLineWidth(1);
    CKChartModeSheet& sheet = Open(1);
    PressAlt(sheet, 'i');
    ovSetMessageAnswer(IDNO);
    sheet.SendMessage(WM_COMMAND, ID_MODESHEET_USE_DEFAULTS);
    EXPECT_EQ(1, sheet.GetData().GetLineWidth());
    ovSetMessageAnswer(IDYES);
    sheet.SendMessage(WM_COMMAND, ID_MODESHEET_USE_DEFAULTS);
    EXPECT_EQ(4, sheet.GetData().GetLineWidth());
    EXPECT_EQ(3, Sel(sheet.GetGeneralPage(), CKChartGeneralPage::IDC_LINE_WIDTH));
    CKChartMainIndicatorPage& page = sheet.GetMainIndicatorPage();
    EXPECT_EQ(2, Sel(page, CKChartMainIndicatorPage::IDC_FREQ));
    EXPECT_EQ("17", Text(page, 1121));
    EXPECT_TRUE(Checked(page, 1181));
    pDefaults->CopyFrom(saved);
    pDefaults->Copy(saved);
}

// ---------------------------------------------------------------------------------------------
// General page (317)

// A missing text face selects "新細明體", an empty digit face "Verdana"; line width 0 selects
// nothing; the lists show the frequency and the symbol its display text.
TEST_F(KChartModeSheetTest, GeneralPageFallsBackToTheDefaultFacesAndSelectsNoWidthForZero)
{
    data.SetTextFontFace("No Such Face");
    data.SetDigitFontFace("");
    data.SetLineWidth(0);
    CKChartModeSheet& sheet = Open(1);
    CKChartGeneralPage& page = sheet.GetGeneralPage();
    ASSERT_TRUE(page.GetSafeHwnd() != NULL);
    // The defaults' entries (none when the face is not installed).
    CComboBox* pText = (CComboBox*)page.GetDlgItem(CKChartGeneralPage::IDC_TEXT_FACE);
    CComboBox* pDigit = (CComboBox*)page.GetDlgItem(CKChartGeneralPage::IDC_DIGIT_FACE);
    ASSERT_EQ((int)GetFontMgr().GetFaceNames().GetCount(), pText->GetCount());
    ASSERT_GT(pText->GetCount(), 1);
    EXPECT_EQ(pText->FindStringExact(-1, LoadResText(36021)), Sel(page, CKChartGeneralPage::IDC_TEXT_FACE));
    EXPECT_EQ(pDigit->FindStringExact(-1, "Verdana"), Sel(page, CKChartGeneralPage::IDC_DIGIT_FACE));
    EXPECT_EQ(-1, Sel(page, CKChartGeneralPage::IDC_LINE_WIDTH));
    EXPECT_EQ(5, (int)page.SendDlgItemMessage(CKChartGeneralPage::IDC_LINE_WIDTH, CB_GETCOUNT, 0, 0));
    EXPECT_EQ(13, (int)page.SendDlgItemMessage(CKChartGeneralPage::IDC_FREQ, CB_GETCOUNT, 0, 0));
    EXPECT_EQ("日線圖", SelText(page, CKChartGeneralPage::IDC_FREQ));
    EXPECT_EQ("2330 台積電", Text(page, CKChartGeneralPage::IDC_SYMBOL));
    // An installed face is selected exactly; saved: the faces picked.
    CString strFace;
    pText->GetLBText(1, strFace);
    sheet.GetData().SetTextFontFace(strFace);
    page.LoadSettings();
    EXPECT_EQ(1, Sel(page, CKChartGeneralPage::IDC_TEXT_FACE));
    Choose(page, CKChartGeneralPage::IDC_DIGIT_FACE, 0);
    CString strDigit;
    pDigit->GetLBText(0, strDigit);
    EXPECT_TRUE(page.SaveSettings());
    EXPECT_EQ(strFace, sheet.GetData().GetTextFontFace());
    EXPECT_EQ(strDigit, sheet.GetData().GetDigitFontFace());
    // Immediate writes.
    Choose(page, CKChartGeneralPage::IDC_LINE_WIDTH, 2);
    EXPECT_EQ(3, sheet.GetData().GetLineWidth());
    Choose(page, CKChartGeneralPage::IDC_FREQ, 2);
    EXPECT_EQ(3, sheet.GetData().GetFreq());
    Tick(page, CKChartGeneralPage::IDC_GRID, !data.GetShowGrid());
    EXPECT_EQ(!data.GetShowGrid(), sheet.GetData().GetShowGrid());
}

// An emptied symbol field is refilled when the page is left; a typed one is resolved, and one
// that does not resolve keeps the page.
TEST_F(KChartModeSheetTest, ClearingTheSymbolAndSwitchingPagesRestoresTheSymbolsText)
{
    CKChartModeSheet& sheet = Open(1);
    CKChartGeneralPage& page = sheet.GetGeneralPage();
    page.SetDlgItemText(CKChartGeneralPage::IDC_SYMBOL, "");
    PressAlt(sheet, 'm');
    EXPECT_EQ(1, sheet.GetActiveIndex());
    EXPECT_EQ("2330 台積電", Text(page, CKChartGeneralPage::IDC_SYMBOL));
    CString strSymbol;
    sheet.GetData().GetActiveSymbol(strSymbol);
    EXPECT_EQ(CString("2330.TW"), strSymbol);
    EXPECT_TRUE(input.texts.empty()) << "nothing resolved";

    // Unknown text keeps the page; a known one lets it go.
    PressAlt(sheet, 'g');
    page.SetDlgItemText(CKChartGeneralPage::IDC_SYMBOL, "9999");
    PressAlt(sheet, 'i');
    EXPECT_EQ(0, sheet.GetActiveIndex());
    page.SetDlgItemText(CKChartGeneralPage::IDC_SYMBOL, "TSE");
    PressAlt(sheet, 'i');
    EXPECT_EQ(2, sheet.GetActiveIndex());
    EXPECT_EQ("TSE 加權指數", Text(page, CKChartGeneralPage::IDC_SYMBOL));
    // Leaving the main-chart page resolved its comparison symbol too.
    EXPECT_EQ(std::vector<std::string>({"TSE 加權指數", "9999", "TSE"}), input.texts);
}

// Leaving the symbol field for the sheet's Cancel button does not resolve it; for another
// control it does.
TEST_F(KChartModeSheetTest, TabbingFromTheSymbolToCancelDoesNotResolve)
{
    CKChartModeSheet& sheet = Open(1);
    CKChartGeneralPage& page = sheet.GetGeneralPage();
    sheet.SetForegroundWindow();
    CWnd* pField = page.GetDlgItem(CKChartGeneralPage::IDC_SYMBOL);
    page.SetDlgItemText(CKChartGeneralPage::IDC_SYMBOL, "9999");
    pField->SetFocus();
    sheet.GetDlgItem(IDCANCEL)->SetFocus();
    PumpMessages();
    EXPECT_TRUE(input.texts.empty());
    pField->SetFocus();
    page.GetDlgItem(CKChartGeneralPage::IDC_GRID)->SetFocus();
    PumpMessages();
    ASSERT_EQ(1u, input.texts.size()) << "another control: resolved";
    EXPECT_EQ("9999", input.texts[0]);
}

// With the rotation off the seconds are neither checked nor written; with it on an out-of-range
// value is refused with the box's message.
TEST_F(KChartModeSheetTest, RotationOffLeavesAnOutOfRangeCycleTimeUncheckedAndUnwritten)
{
    data.SetSymbolRotate(0);
    data.SetSymbolCycleTime(10);
    CKChartModeSheet& sheet = Open(1);
    CKChartGeneralPage& page = sheet.GetGeneralPage();
    EXPECT_FALSE(page.GetDlgItem(CKChartGeneralPage::IDC_CYCLE_TIME)->IsWindowEnabled());
    page.SetDlgItemText(CKChartGeneralPage::IDC_CYCLE_TIME, "500");
    EXPECT_TRUE(page.SaveSettings());
    EXPECT_EQ(10, sheet.GetData().GetSymbolCycleTime());
    EXPECT_TRUE(Messages().empty());
    Tick(page, CKChartGeneralPage::IDC_ROTATE, true);
    EXPECT_EQ(1, sheet.GetData().GetSymbolRotate());
    EXPECT_TRUE(page.GetDlgItem(CKChartGeneralPage::IDC_CYCLE_TIME)->IsWindowEnabled());
    EXPECT_FALSE(page.SaveSettings());
    EXPECT_EQ(1u, Messages().size());
    EXPECT_EQ(10, sheet.GetData().GetSymbolCycleTime());
    page.SetDlgItemText(CKChartGeneralPage::IDC_CYCLE_TIME, "180");
    EXPECT_TRUE(page.SaveSettings());
    EXPECT_EQ(180, sheet.GetData().GetSymbolCycleTime());
}

// ---------------------------------------------------------------------------------------------
// Main chart page (318)

// The stored type as the page shows it, 5 without a sub-chart as candles; a type chosen goes to
// every frequency.
TEST_F(KChartModeSheetTest, MainChartPageShowsTheDrawnTypeAndWritesTheChosenOneEverywhere)
{
    const struct
    {
        int nStored;
        bool bSubChart;
        UINT nRadio;
    } cases[] = {
        {5, false, CKChartMainChartPage::IDC_CANDLE}, {5, true, CKChartMainChartPage::IDC_NO_MAIN},
        {0, false, CKChartMainChartPage::IDC_LINE},   {2, false, CKChartMainChartPage::IDC_BAR},
        {3, false, CKChartMainChartPage::IDC_OX},     {4, true, CKChartMainChartPage::IDC_DUEL},
    };
    const UINT radios[] = {1164, 1166, 1168, 1169, 1170, 1171};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.nStored);
        for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
        {
            data.GetPanel(f)->SetType(c.nStored);
            for (int e = 0; e < 5; ++e)
                data.GetIndicator(f, e)->SetSubChart(c.bSubChart && e == 0);
        }
        CKChartModeSheet& sheet = Open(1);
        PressAlt(sheet, 'm');
        CKChartMainChartPage& page = sheet.GetMainChartPage();
        ASSERT_TRUE(page.GetSafeHwnd() != NULL);
        for (UINT nID : radios)
            EXPECT_EQ(nID == c.nRadio, Checked(page, nID)) << nID;
        sheet.DestroyWindow();
    }
    CKChartModeSheet& sheet = Open(1);
    PressAlt(sheet, 'm');
    CKChartMainChartPage& page = sheet.GetMainChartPage();
    for (UINT nID : radios)
        page.CheckDlgButton(nID, nID == CKChartMainChartPage::IDC_BAR ? BST_CHECKED : BST_UNCHECKED);
    Click(page, CKChartMainChartPage::IDC_BAR);
    for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
        EXPECT_EQ(2, sheet.GetData().GetPanel(f)->GetStoredType()) << f;
    EXPECT_TRUE(Checked(page, CKChartMainChartPage::IDC_ABSOLUTE));
    EXPECT_FALSE(Visible(page, CKChartMainChartPage::IDC_ABSOLUTE)) << "the coordinate row is hidden";
    // The six radios are one group: a click on the two-axis chart clears the others.
    page.SendDlgItemMessage(CKChartMainChartPage::IDC_DUEL, BM_CLICK);
    PumpMessages();
    for (UINT nID : radios)
        EXPECT_EQ(nID == CKChartMainChartPage::IDC_DUEL, Checked(page, nID)) << nID;
    for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
        EXPECT_EQ(4, sheet.GetData().GetPanel(f)->GetStoredType()) << f;
    EXPECT_TRUE(Checked(page, CKChartMainChartPage::IDC_ABSOLUTE)) << "the coordinate radios apart";
}

// Box size 500 reads 0.0500 for the absolute unit and 5.00 for the ratio ("%" shown); the stored
// integer stays; box and reversal count only while "OX圖" is chosen.
TEST_F(KChartModeSheetTest, MainChartPageScalesTheBoxSizeByUnitAndChecksItOnlyForPointAndFigure)
{
    data.SetOXParamAll(0, 0);
    data.SetOXParamAll(1, 500);
    data.SetOXParamAll(2, 3);
    data.SetChartTypeAll(1);
    CKChartModeSheet& sheet = Open(1);
    PressAlt(sheet, 'm');
    CKChartMainChartPage& page = sheet.GetMainChartPage();
    EXPECT_EQ("0.0500", Text(page, CKChartMainChartPage::IDC_BOX_SIZE));
    EXPECT_EQ("3", Text(page, CKChartMainChartPage::IDC_REVERSAL));
    EXPECT_EQ(Res(44060), SelText(page, CKChartMainChartPage::IDC_UNIT));
    EXPECT_FALSE(Visible(page, CKChartMainChartPage::IDC_PERCENT));
    Choose(page, CKChartMainChartPage::IDC_UNIT, 1);
    EXPECT_EQ("5.00", Text(page, CKChartMainChartPage::IDC_BOX_SIZE));
    EXPECT_TRUE(Visible(page, CKChartMainChartPage::IDC_PERCENT));
    int n = -1;
    ASSERT_TRUE(sheet.GetData().GetOXParam(0, n));
    EXPECT_EQ(1, n);
    ASSERT_TRUE(sheet.GetData().GetOXParam(1, n));
    EXPECT_EQ(500, n);
    EXPECT_EQ(1, sheet.GetData().GetPanel(KCHART_FREQ_COUNT)->GetOX(0)) << "the unit of every frequency";

    // Candles chosen: anything typed passes and is not written.
    page.SetDlgItemText(CKChartMainChartPage::IDC_BOX_SIZE, "500.00");
    page.SetDlgItemText(CKChartMainChartPage::IDC_REVERSAL, "99");
    EXPECT_TRUE(page.SaveSettings());
    EXPECT_TRUE(Messages().empty());
    sheet.GetData().GetOXParam(1, n);
    EXPECT_EQ(500, n);
    sheet.GetData().GetOXParam(2, n);
    EXPECT_EQ(3, n);

    // Point and figure: checked, then written to every frequency.
    page.CheckDlgButton(CKChartMainChartPage::IDC_CANDLE, BST_UNCHECKED);
    page.CheckDlgButton(CKChartMainChartPage::IDC_OX, BST_CHECKED);
    Click(page, CKChartMainChartPage::IDC_OX);
    EXPECT_FALSE(page.SaveSettings());
    EXPECT_EQ(1u, Messages().size());
    page.SetDlgItemText(CKChartMainChartPage::IDC_REVERSAL, "4");
    page.SetDlgItemText(CKChartMainChartPage::IDC_BOX_SIZE, "2.50");
    EXPECT_TRUE(page.SaveSettings());
    for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
    {
        EXPECT_EQ(250, sheet.GetData().GetPanel(f)->GetOX(1)) << f;
        EXPECT_EQ(4, sheet.GetData().GetPanel(f)->GetOX(2)) << f;
        EXPECT_EQ(3, sheet.GetData().GetPanel(f)->GetStoredType()) << f;
    }
}

// ---------------------------------------------------------------------------------------------
// Main-chart indicators page (319)

// A stored first average of 0 or 400 shows that line's default 5.
TEST_F(KChartModeSheetTest, IndicatorsPageShowsTheDefaultForAnOutOfRangePeriod)
{
    for (int nStored : {0, 400, 12})
    {
        SCOPED_TRACE(nStored);
        data.GetPanel(KCHART_FREQ_DAY)->SetMA(0, nStored);
        data.GetPanel(KCHART_FREQ_DAY)->SetMA(5, nStored);
        CKChartModeSheet& sheet = Open(3);
        CKChartMainIndicatorPage& page = sheet.GetMainIndicatorPage();
        ASSERT_TRUE(page.GetSafeHwnd() != NULL);
        EXPECT_EQ(nStored == 12 ? "12" : "5", Text(page, 1121));
        EXPECT_EQ(nStored == 12 ? "12" : "240", Text(page, 1126));
        EXPECT_EQ("日線圖", SelText(page, CKChartMainIndicatorPage::IDC_FREQ));
        sheet.DestroyWindow();
    }
}

// SAR: a start of 0.10 is refused against a maximum of 0.1 and taken against 0.2; values of
// items switched off pass unchecked and are not written.
TEST_F(KChartModeSheetTest, IndicatorsPageChecksTheSarStartAndOnlyTheTickedItems)
{
    CChartPanelSetting* pDay = data.GetPanel(KCHART_FREQ_DAY);
    pDay->SetShowMA(0, 0);
    pDay->SetMA(0, 5);
    pDay->SetShowSAR(1);
    CKChartModeSheet& sheet = Open(3);
    CKChartMainIndicatorPage& page = sheet.GetMainIndicatorPage();
    page.SetDlgItemText(1133, "0.10");
    page.SetDlgItemText(1135, "0.1");
    EXPECT_FALSE(page.SaveSettings());
    EXPECT_EQ(std::vector<std::string>({"起始值不能大於等於最高值"}), Messages());
    page.SetDlgItemText(1135, "0.2");
    page.SetDlgItemText(1121, "999");
    ovClearMessageLog();
    EXPECT_TRUE(page.SaveSettings());
    EXPECT_TRUE(Messages().empty());
    const CChartPanelSetting* pSaved = sheet.GetData().GetPanel(KCHART_FREQ_DAY);
    EXPECT_EQ(10, pSaved->GetSAR(0));
    EXPECT_EQ(2, pSaved->GetSAR(2));
    EXPECT_EQ(5, pSaved->GetMA(0)) << "switched off: not written";
    EXPECT_EQ(0, pSaved->GetShowMA(0));
    // Ticked, the same value is refused.
    Tick(page, 1181, true);
    EXPECT_FALSE(page.SaveSettings());
    EXPECT_EQ(1u, Messages().size());
}

// "套用到全部的資料頻率(&A)" gives every frequency the shown one's flags and values, those of
// items switched off included, and the save writes them.
TEST_F(KChartModeSheetTest, IndicatorsPageAppliesTheShownFrequencyToAll)
{
    CKChartModeSheet& sheet = Open(3);
    CKChartMainIndicatorPage& page = sheet.GetMainIndicatorPage();
    Tick(page, 1182, true);
    page.SetDlgItemText(1122, "33");
    Tick(page, 1187, true);
    Tick(page, 1188, false);
    page.SetDlgItemText(1127, "44");
    Click(page, CKChartMainIndicatorPage::IDC_APPLY_ALL);
    const KChartOverlayRow& shown = page.GetRow(KCHART_FREQ_DAY - 1);
    EXPECT_EQ(33, shown.nValue[1]);
    EXPECT_EQ(44, shown.nValue[6]);
    for (int r = 0; r < KCHART_FREQ_COUNT; ++r)
    {
        EXPECT_EQ(0, memcmp(&shown, &page.GetRow(r), sizeof(shown))) << r;
    }
    ASSERT_TRUE(page.SaveSettings());
    for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
    {
        const CChartPanelSetting* p = sheet.GetData().GetPanel(f);
        EXPECT_EQ(1, p->GetShowMA(1)) << f;
        EXPECT_EQ(33, p->GetMA(1)) << f;
        EXPECT_EQ(1, p->GetAlligator()) << f;
        EXPECT_EQ(0, p->GetShowMAChannel()) << f;
    }
}

// A frequency chosen on the general page is the one this page shows and saves into; a change in
// its list stores the shown values into that frequency only.
TEST_F(KChartModeSheetTest, IndicatorsPageFollowsTheFrequencyOfTheGeneralPage)
{
    for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
        data.GetPanel(f)->SetShowMA(0, 1);
    const int nDayMA = data.GetPanel(KCHART_FREQ_DAY)->GetMA(0);
    CKChartModeSheet& sheet = Open(1);
    PressAlt(sheet, 'i');
    CKChartMainIndicatorPage& page = sheet.GetMainIndicatorPage();
    EXPECT_EQ(KCHART_FREQ_DAY - 1, Sel(page, CKChartMainIndicatorPage::IDC_FREQ));
    PressAlt(sheet, 'g');
    Choose(sheet.GetGeneralPage(), CKChartGeneralPage::IDC_FREQ, 2);
    PressAlt(sheet, 'i');
    EXPECT_EQ(2, Sel(page, CKChartMainIndicatorPage::IDC_FREQ));
    page.SetDlgItemText(1121, "77");
    page.SendMessage(WM_COMMAND, MAKEWPARAM(CKChartMainIndicatorPage::IDC_FREQ, CBN_DROPDOWN),
                     (LPARAM)page.GetDlgItem(CKChartMainIndicatorPage::IDC_FREQ)->GetSafeHwnd());
    Choose(page, CKChartMainIndicatorPage::IDC_FREQ, 0);
    EXPECT_EQ(77, page.GetRow(2).nValue[0]);
    EXPECT_EQ(nDayMA, page.GetRow(KCHART_FREQ_DAY - 1).nValue[0]);
    // A value out of range keeps the list where it was.
    page.SetDlgItemText(1121, "0");
    Choose(page, CKChartMainIndicatorPage::IDC_FREQ, 5);
    EXPECT_EQ(0, Sel(page, CKChartMainIndicatorPage::IDC_FREQ));
    EXPECT_EQ(1u, Messages().size());
    page.SetDlgItemText(1121, "8");
    ASSERT_TRUE(page.SaveSettings());
    EXPECT_EQ(77, sheet.GetData().GetPanel(3)->GetMA(0));
    EXPECT_EQ(8, sheet.GetData().GetPanel(1)->GetMA(0));
    EXPECT_EQ(nDayMA, sheet.GetData().GetPanel(KCHART_FREQ_DAY)->GetMA(0));
}

// ---------------------------------------------------------------------------------------------
// Sub-chart page (320) and the catalogue

// Keys: group + 1 and index + 1 as decimals; every listed position has an editor.
TEST_F(KChartModeSheetTest, CatalogueKeysAndPositions)
{
    EXPECT_EQ(11, MakeIndicatorEditorKey(0, 0));
    EXPECT_EQ(110, MakeIndicatorEditorKey(0, 9));
    EXPECT_EQ(325, MakeIndicatorEditorKey(2, 24));
    EXPECT_EQ(517, MakeIndicatorEditorKey(4, 16));
    const struct
    {
        int nID, nGroup, nIndex;
    } located[] = {
        {1001, 0, 0}, {1010, 0, 9},  {1021, 0, 20}, {2001, 1, 0}, {2006, 1, 5}, {37, 2, 24}, {12, 2, 9},
        {24, 3, 4},   {101, 0, 0},   {214, 0, 0},   {31, 4, 0},   {213, 4, 15}, {3001, 0, 0}, {0, 0, 0},
    };
    for (const auto& c : located)
    {
        int g = -1, i = -1;
        LocateSubChartIndicator(c.nID, g, i);
        EXPECT_EQ(c.nGroup, g) << c.nID;
        EXPECT_EQ(c.nIndex, i) << c.nID;
    }
    EXPECT_EQ(1010, GetSubChartIndicatorID(0, 9));
    EXPECT_EQ(37, GetSubChartIndicatorID(2, 24));
    EXPECT_EQ(1001, GetSubChartIndicatorID(7, 0));
    EXPECT_EQ(0, GetSubChartIndicatorID(0, 20));
    const int bases[] = {1000, 2000, 0, 100, 200, 1000};
    for (int g = 0; g < 6; ++g)
        EXPECT_EQ(bases[g], GetSubChartGroupBase(g)) << g;

    CKChartModeSheet& sheet = Open(2);
    PressAlt(sheet, 'b');
    CSubChartParamEditor& editor = sheet.GetSubChartPage().GetEditor();
    EXPECT_EQ(87, editor.GetKeyCount());
    for (int nKey : {11, 120, 21, 26, 31, 328, 41, 416, 51, 517})
        EXPECT_TRUE(editor.HasKey(nKey)) << nKey;
    for (int nKey : {121, 27, 329, 417, 518, 61})
        EXPECT_FALSE(editor.HasKey(nKey)) << nKey;
}

// Stored ids as the page shows them: 101 as RSI, 1021 beyond the list with no indicator chosen
// and no editor; group 2 index 24 (the comparison symbol) gets a text field in place of boxes.
TEST_F(KChartModeSheetTest, SubChartPageLocatesStoredIdsAndLaysOutTheirEditors)
{
    ShowEntry(KCHART_FREQ_DAY, 0, 101, 0, 0, 0);
    ShowEntry(KCHART_FREQ_DAY, 1, 1021, 0, 0, 0);
    ShowEntry(KCHART_FREQ_DAY, 2, 37, 0, 0, 0);
    data.GetIndicator(KCHART_FREQ_DAY, 2)->SetTextParam("2317.TW");
    ShowEntry(KCHART_FREQ_DAY, 3, 1010, 15, 0, 0);
    data.GetParamSet().SetParams(1010, 15, 0, 0, "", 0);
    CKChartModeSheet& sheet = Open(2);
    PressAlt(sheet, 'b');
    CKChartSubChartPage& page = sheet.GetSubChartPage();
    ASSERT_TRUE(page.GetSafeHwnd() != NULL);
    EXPECT_EQ(Res(44100), SelText(page, 1246));
    EXPECT_EQ("RSI", SelText(page, 1241));
    EXPECT_TRUE(Visible(page, 1121) && Visible(page, 1122) && !Visible(page, 1123));
    EXPECT_EQ(Res(44071), Text(page, 1141));
    EXPECT_EQ(0, Sel(page, 1247));
    EXPECT_EQ(-1, Sel(page, 1242)) << "1021: no indicator chosen";
    EXPECT_EQ(20, (int)page.SendDlgItemMessage(1242, CB_GETCOUNT, 0, 0));
    // The comparison symbol.
    EXPECT_EQ(Res(44128), SelText(page, 1248));
    EXPECT_EQ("比較商品", SelText(page, 1243));
    EXPECT_TRUE(Visible(page, 1138) && Visible(page, 1158) && Visible(page, 1118));
    EXPECT_FALSE(Visible(page, 1127) || Visible(page, 1128) || Visible(page, 1129));
    EXPECT_EQ("2317 鴻海", Text(page, 1138));
    EXPECT_EQ(0u, page.GetDlgItem(1138)->GetStyle() & ES_READONLY);
    // MTM with its stored period.
    EXPECT_EQ("MTM", SelText(page, 1244));
    EXPECT_EQ(Res(44070), Text(page, 1150));
    EXPECT_EQ("15", Text(page, 1130));
    EXPECT_FALSE(Visible(page, 1131));

    // Saved unchanged: 1021 keeps its id; 101 becomes RSI; the symbol stays.
    ASSERT_TRUE(page.SaveSettings());
    EXPECT_EQ(1001, sheet.GetData().GetIndicator(KCHART_FREQ_DAY, 0)->GetID(1));
    EXPECT_EQ(1021, sheet.GetData().GetIndicator(KCHART_FREQ_DAY, 1)->GetID(1));
    EXPECT_EQ(CString("2317.TW"), sheet.GetData().GetIndicator(KCHART_FREQ_DAY, 2)->GetTextParam());
    EXPECT_EQ(15, sheet.GetData().GetIndicator(KCHART_FREQ_DAY, 3)->GetParam(0));
}

// KD without a stored record shows the frequency's own defaults; RSI changed to MTM shows MTM's
// value of the parameter set, not the RSI values of the row; an entry shows its indicator's
// values of the set, not its own.
TEST_F(KChartModeSheetTest, SubChartPageTakesDefaultsAndSetValuesForANewIndicator)
{
    for (int nFreq : {KCHART_FREQ_DAY, 3})
    {
        SCOPED_TRACE(nFreq);
        data.SetFreq(nFreq);
        ShowEntry(nFreq, 0, 1002, 0, 0, 0);
        ShowEntry(nFreq, 1, 1001, 20, 30, 0);
        data.GetParamSet().SetParams(1001, 20, 30, 0, "", 0);
        CIndicatorSetting expected;
        expected.SetID(0, 1000);
        expected.SetID(1, 1002);
        CKChartModeData::SetDefaultIndicatorParams(nFreq, &expected);
        CKChartModeSheet& sheet = Open(2);
        PressAlt(sheet, 'b');
        CKChartSubChartPage& page = sheet.GetSubChartPage();
        EXPECT_EQ("KD", SelText(page, 1241));
        EXPECT_EQ(std::to_string(expected.GetParam(0)), Text(page, 1121));
        EXPECT_EQ("20", Text(page, 1124)) << "RSI's values of the set";
        EXPECT_EQ("30", Text(page, 1125));
        Choose(page, 1242, 9);
        EXPECT_EQ("MTM", SelText(page, 1242));
        EXPECT_EQ("10", Text(page, 1124)) << "MTM's value of the set";
        EXPECT_FALSE(Visible(page, 1125));
        Choose(page, 1242, 0);
        EXPECT_EQ("20", Text(page, 1124)) << "back to RSI: the row's values";
        sheet.DestroyWindow();
    }
}

// MACD's second period below its first fails the check of a ticked entry; unticked it passes
// and keeps the stored indicator and parameters with SubChart 0.
TEST_F(KChartModeSheetTest, SubChartPageChecksTheLongPeriodAndKeepsUntickedEntries)
{
    ShowEntry(KCHART_FREQ_DAY, 0, 1004, 12, 26, 9);
    ShowEntry(KCHART_FREQ_DAY, 1, 1004, 12, 26, 9);
    CKChartModeSheet& sheet = Open(2);
    PressAlt(sheet, 'b');
    CKChartSubChartPage& page = sheet.GetSubChartPage();
    EXPECT_EQ("12", Text(page, 1121));
    EXPECT_EQ("26", Text(page, 1122));
    page.SetDlgItemText(1121, "20");
    page.SetDlgItemText(1122, "10");
    EXPECT_FALSE(page.SaveSettings());
    EXPECT_EQ(1u, Messages().size());
    page.SetDlgItemText(1122, "26");
    // The second entry unticked and changed to RSI: kept as it was, not shown.
    Tick(page, 1182, false);
    Choose(page, 1242, 0);
    page.SetDlgItemText(1124, "88");
    EXPECT_TRUE(page.SaveSettings());
    const CIndicatorSetting* p0 = sheet.GetData().GetIndicator(KCHART_FREQ_DAY, 0);
    EXPECT_EQ(20, p0->GetParam(0));
    EXPECT_EQ(26, p0->GetParam(1));
    const CIndicatorSetting* p1 = sheet.GetData().GetIndicator(KCHART_FREQ_DAY, 1);
    EXPECT_EQ(0, p1->GetStoredSubChart());
    EXPECT_EQ(1004, p1->GetID(1));
    EXPECT_EQ(12, p1->GetParam(0));
    EXPECT_EQ(26, p1->GetParam(1));
    EXPECT_EQ(9, p1->GetParam(2));
}

// "經濟指標" without a code shows the first code of info table 8; the search replaces it.
TEST_F(KChartModeSheetTest, SubChartPageShowsTheFirstCodeOfTheInfoTable)
{
    m_feed.infoData[8] = "GDP,x,E01,Gross product\nCPI,y,E02,Prices\n";
    ShowEntry(KCHART_FREQ_DAY, 0, 38, 0, 0, 0);
    CKChartModeSheet& sheet = Open(2);
    PressAlt(sheet, 'b');
    CKChartSubChartPage& page = sheet.GetSubChartPage();
    EXPECT_EQ("經濟指標", SelText(page, 1241));
    CString strShown;
    GetInfoDisplayNameEx(strShown, "E01");
    ASSERT_FALSE(strShown.IsEmpty());
    EXPECT_EQ(std::string((LPCSTR)strShown), Text(page, 1136));
    EXPECT_NE(0u, page.GetDlgItem(1136)->GetStyle() & ES_READONLY);
    EXPECT_EQ(CString("E01"), page.GetEditedText(0));
    ASSERT_TRUE(page.SaveSettings());
    EXPECT_EQ(CString("E01"), sheet.GetData().GetIndicator(KCHART_FREQ_DAY, 0)->GetTextParam());
}

// "不顯示主圖" with no sub-chart ticked: leaving the page or OK shows the message and the sheet
// stays; a sheet whose sub-chart page was never opened does not check.
TEST_F(KChartModeSheetTest, NoMainChartNeedsASubChartOnceTheSubChartPageWasOpened)
{
    data.SetChartTypeAll(5);
    for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
        for (int e = 0; e < 5; ++e)
            data.GetIndicator(f, e)->SetSubChart(e == 0);
    const std::string strAsk = "您已勾選不顯示主圖，請至少勾選一副圖";
    {
        CKChartModeSheet& sheet = Open(1);
        PressAlt(sheet, 'b');
        CKChartSubChartPage& page = sheet.GetSubChartPage();
        Tick(page, 1181, false);
        PressAlt(sheet, 'g');
        EXPECT_EQ(3, sheet.GetActiveIndex()) << "the page stays";
        EXPECT_EQ(std::vector<std::string>({strAsk}), Messages());
        ovClearMessageLog();
        sheet.PressButton(PSBTN_OK);
        PumpMessages();
        EXPECT_TRUE(IsOpen(sheet));
        EXPECT_EQ(std::vector<std::string>({strAsk}), Messages());
        Tick(page, 1183, true);
        ovClearMessageLog();
        PressAlt(sheet, 'g');
        EXPECT_EQ(0, sheet.GetActiveIndex());
        EXPECT_TRUE(Messages().empty());
        EXPECT_EQ(1, sheet.GetData().GetIndicator(KCHART_FREQ_DAY, 2)->GetStoredSubChart()) << "written on leaving";
        sheet.DestroyWindow();
    }
    for (int e = 0; e < 5; ++e)
        data.GetIndicator(KCHART_FREQ_DAY, e)->SetSubChart(0);
    CKChartModeSheet& sheet = Open(1);
    sheet.PressButton(PSBTN_OK);
    PumpMessages();
    EXPECT_FALSE(IsOpen(sheet));
    EXPECT_TRUE(Messages().empty());
}

// The news flag changes entry 5's shown value only; apply-to-all gives every frequency the row.
TEST_F(KChartModeSheetTest, SubChartPageNewsFlagAndApplyToAll)
{
    CIndicatorSetting* pNews = data.GetIndicator(KCHART_FREQ_DAY, 5);
    pNews->SetSubChart(0);
    pNews->SetID(1, 777);
    ShowEntry(KCHART_FREQ_DAY, 0, 1016, 14, 0, 0);
    CKChartModeSheet& sheet = Open(2);
    PressAlt(sheet, 'b');
    CKChartSubChartPage& page = sheet.GetSubChartPage();
    Tick(page, 1186, true);
    page.SetDlgItemText(1121, "21");
    Click(page, CKChartSubChartPage::IDC_APPLY_ALL);
    ASSERT_TRUE(page.SaveSettings());
    for (int f = 1; f <= KCHART_FREQ_COUNT; ++f)
    {
        const CIndicatorSetting* p = sheet.GetData().GetIndicator(f, 5);
        EXPECT_EQ(1, p->GetStoredSubChart()) << f;
        const CIndicatorSetting* p0 = sheet.GetData().GetIndicator(f, 0);
        EXPECT_EQ(1016, p0->GetID(1)) << f;
        EXPECT_EQ(21, p0->GetParam(0)) << f;
    }
    EXPECT_EQ(777, sheet.GetData().GetIndicator(KCHART_FREQ_DAY, 5)->GetID(1));
}

// A comparison-symbol entry: Enter resolves the typed symbol, an unknown one fails the save and
// keeps the focus in its field; the symbol is saved as the entry's text.
TEST_F(KChartModeSheetTest, SubChartPageResolvesTheComparisonSymbolOfAnEntry)
{
    ShowEntry(KCHART_FREQ_DAY, 0, 37, 0, 0, 0);
    data.GetIndicator(KCHART_FREQ_DAY, 0)->SetTextParam("TSE.TW");
    CKChartModeSheet& sheet = Open(2);
    PressAlt(sheet, 'b');
    CKChartSubChartPage& page = sheet.GetSubChartPage();
    EXPECT_EQ("TSE 加權指數", Text(page, 1136));
    page.SetDlgItemText(1136, "9999");
    EXPECT_FALSE(page.SaveSettings());
    EXPECT_EQ(page.GetDlgItem(1136)->GetSafeHwnd(), ::GetFocus());
    page.SetDlgItemText(1136, "2330");
    MSG msg = {page.GetDlgItem(1136)->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(page.PreTranslateMessage(&msg)) << "Enter is taken";
    EXPECT_EQ("2330 台積電", Text(page, 1136));
    EXPECT_EQ(CString("2330.TW"), page.GetEditedText(0));
    ASSERT_TRUE(page.SaveSettings());
    EXPECT_EQ(CString("2330.TW"), sheet.GetData().GetIndicator(KCHART_FREQ_DAY, 0)->GetTextParam());
    // The search button opens the symbol search.
    input.searchAnswer = "2317.TW";
    Click(page, 1116);
    EXPECT_EQ("2317 鴻海", Text(page, 1136));
    EXPECT_EQ(CString("2317.TW"), page.GetEditedText(0));
}

// "國際期貨": the option search gives the code and the label show type the entry saves; other
// indicators' entries save an empty text.
TEST_F(KChartModeSheetTest, SubChartPageSearchesAnIndicatorCodeAndKeepsItsLabelType)
{
    m_feed.infoData[11] = "Futures,a,F01,First future\nFutures,b,F02,Second future\n";
    ShowEntry(KCHART_FREQ_DAY, 0, 40, 0, 0, 0);
    ShowEntry(KCHART_FREQ_DAY, 1, 1001, 0, 0, 0);
    data.GetIndicator(KCHART_FREQ_DAY, 1)->SetTextParam("left over");
    CKChartModeSheet& sheet = Open(2);
    PressAlt(sheet, 'b');
    CKChartSubChartPage& page = sheet.GetSubChartPage();
    EXPECT_EQ("國際期貨", SelText(page, 1241));
    EXPECT_EQ(CString("F01"), page.GetEditedText(0));
    input.indicatorCode = "F02";
    Click(page, 1116);
    EXPECT_EQ(std::vector<int>({2}), input.kinds);
    CString strShown;
    GetInfoDisplayName(strShown, "F02", 11);
    EXPECT_EQ(std::string((LPCSTR)strShown), Text(page, 1136));
    ASSERT_TRUE(page.SaveSettings());
    const CIndicatorSetting* p0 = sheet.GetData().GetIndicator(KCHART_FREQ_DAY, 0);
    EXPECT_EQ(CString("F02"), p0->GetTextParam());
    EXPECT_EQ(7, p0->GetLabelShowType());
    EXPECT_EQ(0, p0->GetID(0)) << "the group base of the symbol indicators";
    EXPECT_EQ(CString(""), sheet.GetData().GetIndicator(KCHART_FREQ_DAY, 1)->GetTextParam());
}
