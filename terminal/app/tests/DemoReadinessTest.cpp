// The demo's readiness: which painted texts count as the start page's first quotes, and the wait
// program's time-out when no program shows up.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "DemoReadiness.h"
#include "InstalledProgram.h"

namespace {

TEST(DemoReadinessTest, QuoteRowsAreReadyWhenEveryRowShowsItsPrice)
{
    const struct
    {
        const char* painted;
        bool ready;
    } cases[] = {
        {"0\t2330.TW\t台積電\t1085.00\t-5.00\t-0.46%\t3\t1093\t09:01:02\n"
         "1\t2317.TW\t鴻海\t203.50\t0.00\t0.00%\t8\t1164\t09:01:02\n",
         true},
        // A row before its quote: the value cells show "--".
        {"0\t2330.TW\t台積電\t1085.00\t-5.00\t-0.46%\t3\t1093\t09:01:02\n"
         "1\t2317.TW\t鴻海\t--\t--\t--\t--\t--\t--\n"
         "2\t1101.TW\t台泥\t33.20\t0.00\t0.00%\t3\t1093\t09:01:02\n",
         false},
        // Waiting rows after the ready ones (the row the grid's edge cuts among them) keep the
        // table waiting too, as does a single waiting row.
        {"0\t2330.TW\t台積電\t1085.00\t-5.00\t-0.46%\t3\t1093\t09:01:02\n"
         "1\t2317.TW\t鴻海\t--\t--\t--\t--\t--\t--\n",
         false},
        {"0\t2317.TW\t鴻海\t--\t--\t--\t--\t--\t--\n", false},
        {"0\t2330.TW\t台積電\t1085.00\t-5.00\t-0.46%\t3\t1093\t09:01:02\n"
         "1\t2317.TW\t鴻海\t--\t--\t--\t--\t--\t--\n"
         "2\t1101.TW\t台泥\t--\t--\t--\t--\t--\t--\n",
         false},
        // Values the symbol lacks (an index's bid and ask) show "--" once it has its quote.
        {"0\t2330.TW\t台積電\t1085.00\t-5.00\t-0.46%\t3\t1093\t09:01:02\n"
         "1\tTSE.TW\t加權指數\t17053.64\t+3.32\t0.02%\t--\t--\t0.00\t0.28\t17050.32\t15:03:35\n",
         true},
        // A previous close known before the quote does not make the row ready.
        {"0\t2317.TW\t鴻海\t--\t--\t--\t--\t--\t--\t203.50\t--\n", false},
        // Names and times only: no price yet.
        {"0\t2330.TW\t台積電\t\t\t\t\t\t09:01:02\n", false},
        {"", false},
    };
    for (const auto& c : cases)
    {
        CString strMissing;
        EXPECT_EQ(c.ready, CDemoReadiness::QuoteRowsReady(c.painted, strMissing) == TRUE) << c.painted;
        EXPECT_EQ(c.ready, strMissing.IsEmpty()) << (LPCTSTR)strMissing;
    }
}

TEST(DemoReadinessTest, DetailIsReadyWithALastPriceAndATrade)
{
    const char* const kQuote = "成交\n1052.48\n時間\n06:08:28\n";
    const char* const kWaiting = "成交\n--\n時間\n\n";
    const char* const kTrades = "時間\n買進\n06:08:12\n1047.06\n1052.48\n";
    const struct
    {
        const char* quote;
        const char* trades;
        bool ready;
    } cases[] = {
        {kQuote, kTrades, true},
        {kWaiting, kTrades, false},
        {kQuote, "時間\n買進\n賣出\n", false},
        {kQuote, "", false},
        {"", kTrades, false},
    };
    for (const auto& c : cases)
    {
        CString strMissing;
        EXPECT_EQ(c.ready, CDemoReadiness::DetailReady(c.quote, c.trades, "成交", strMissing) == TRUE)
            << c.quote << "|" << c.trades;
    }
}

TEST(DemoReadinessTest, PricesHaveADecimalPointAndNothingElse)
{
    EXPECT_TRUE(CDemoReadiness::IsPrice("1085.00"));
    EXPECT_TRUE(CDemoReadiness::IsPrice("-0.50"));
    EXPECT_FALSE(CDemoReadiness::IsPrice("1085"));
    EXPECT_FALSE(CDemoReadiness::IsPrice("--"));
    EXPECT_FALSE(CDemoReadiness::IsPrice("-0.46%"));
    EXPECT_FALSE(CDemoReadiness::IsPrice("09:01:02"));
    EXPECT_FALSE(CDemoReadiness::IsPrice("."));
}

// A chart's pixels count as candles when a candle colour shows in enough columns below the title
// band; a price in those colours in the title line alone does not.
TEST(DemoReadinessTest, CandlesArePaintedWhenTheirColoursFillEnoughColumnsBelowTheTitle)
{
    const int cx = 200, cy = 120;
    const COLORREF crUp = RGB(255, 0, 0), crDown = RGB(0, 160, 0);
    const std::vector<COLORREF> colors = {crUp, crDown};
    const DWORD pxUp = 0xFF0000, pxDown = 0x00A000, pxBack = 0x000000, pxOther = 0x808080;
    const int nMin = CDemoReadiness::kMinCandleColumns, nBand = CDemoReadiness::kTitleBand;
    // Columns to colour: first, count, step, row, pixel.
    const struct
    {
        const char* what;
        int nFirst, nCount, nStep, nRow;
        DWORD px;
        BOOL bReady;
    } cases[] = {
        {"candles up and down", 10, nMin, 3, 80, 0, TRUE},
        {"one column short", 10, nMin - 1, 3, 80, pxUp, FALSE},
        {"only in the title band", 10, 2 * nMin, 2, nBand - 1, pxUp, FALSE},
        {"first row below the band", 10, nMin, 2, nBand, pxDown, TRUE},
        {"another colour", 10, 2 * nMin, 2, 80, pxOther, FALSE},
        {"nothing", 0, 0, 1, 80, pxUp, FALSE},
    };
    for (const auto& c : cases)
    {
        std::vector<DWORD> pixels((size_t)cx * cy, pxBack);
        for (int i = 0; i < c.nCount; ++i)
        {
            const int x = c.nFirst + i * c.nStep;
            // Alternate rising and falling candles where no pixel is given; the high byte is ignored.
            const DWORD px = c.px != 0 ? c.px : (i % 2 ? pxDown : pxUp);
            pixels[(size_t)c.nRow * cx + x] = px | 0xFF000000;
        }
        CString strMissing;
        EXPECT_EQ(c.bReady, CDemoReadiness::CandlesPainted(pixels.data(), cx, cy, colors, strMissing)) << c.what;
        if (!c.bReady)
        {
            EXPECT_NE(strMissing.Find("no candles"), -1) << c.what << ": " << (LPCTSTR)strMissing;
        }
    }
}

TEST(DemoReadinessTest, TheHongKongPageIsReadyWithALastPrice)
{
    const struct
    {
        std::vector<CString> painted;
        bool ready;
    } cases[] = {
        {{"騰訊控股\n", "成交價\n371.2\n漲跌\n+1.2\n"}, true},
        // Before the quote: no last price, the previous close and the open at zero.
        {{"騰訊控股\n", "成交價\n--\n開市價\n0.0\n昨收價\n0.0\n", "評等："}, false},
        {{"成交價 371.2\n", "371.2\n成交價\n"}, false},
        {{}, false},
    };
    for (const auto& c : cases)
    {
        CString strMissing;
        EXPECT_EQ(c.ready, CDemoReadiness::HKPageReady(c.painted, "成交價", strMissing) == TRUE);
        EXPECT_EQ(c.ready, strMissing.IsEmpty()) << (LPCTSTR)strMissing;
    }
}

namespace {

// A stand-in of the program's report page: a visible main frame (connected) holding the fills
// report and the verification panel with its account and password edits. The password edit notes
// the Enter it receives.
class ReportPageWindows
{
public:
    ReportPageWindows()
    {
        WNDCLASSA wc = {};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = ::GetModuleHandleA(NULL);
        wc.lpszClassName = "OVKMainWnd";
        ::RegisterClassA(&wc);
        hFrame = ::CreateWindowA("OVKMainWnd", "示範 [已連線]", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                                 NULL, NULL, wc.hInstance, NULL);
        hReport = Child(hFrame, "STATIC", 9690, 0);
        hPanel = Child(hFrame, "STATIC", 9707, WS_VISIBLE);
        hAccount = Child(hPanel, "EDIT", 1121, WS_VISIBLE);
        hPassword = Child(hPanel, "EDIT", 1122, WS_VISIBLE);
    }
    ~ReportPageWindows() { ::DestroyWindow(hFrame); }

    // The keys posted to the password edit and the commands posted to the frame, taken from the
    // queue.
    std::vector<WPARAM> KeysAtPassword() { return Posted(hPassword, WM_KEYDOWN); }
    std::vector<WPARAM> CommandsAtFrame() { return Posted(hFrame, WM_COMMAND); }
    static std::vector<WPARAM> Posted(HWND hWnd, UINT nMessage)
    {
        std::vector<WPARAM> params;
        MSG msg;
        while (::PeekMessageA(&msg, hWnd, nMessage, nMessage, PM_REMOVE))
            params.push_back(msg.wParam);
        return params;
    }
    CString TextOf(HWND hWnd)
    {
        char sz[64] = "";
        ::GetWindowTextA(hWnd, sz, sizeof(sz));
        return sz;
    }

    HWND hFrame, hReport, hPanel, hAccount, hPassword;

private:
    static HWND Child(HWND hParent, const char* pszClass, int nID, DWORD dwVisible)
    {
        return ::CreateWindowA(pszClass, "", WS_CHILD | dwVisible, 0, 0, 100, 20, hParent, (HMENU)(INT_PTR)nID,
                               ::GetModuleHandleA(NULL), NULL);
    }
};

} // namespace

// The report page: while the panel waits with empty fields the check fills in the fixture account
// once and presses Enter in the password edit; the page is ready when the report shows without
// the panel.
TEST(DemoReadinessTest, TheReportPageProvesTheAccountOnceAndIsReadyWhenTheReportShows)
{
    ReportPageWindows page;
    ASSERT_NE(page.hPassword, (HWND)NULL);
    CDemoReadiness readiness(CDemoReadiness::kReportPage, "已連線");
    readiness.SetOrderAccount("4567", "pw");
    EXPECT_FALSE(readiness.Check());
    EXPECT_EQ(page.TextOf(page.hAccount), CString("4567"));
    EXPECT_EQ(page.TextOf(page.hPassword), CString("pw"));
    EXPECT_EQ(page.KeysAtPassword(), std::vector<WPARAM>{VK_RETURN});
    EXPECT_NE(readiness.Missing().Find("not verified"), -1) << (LPCTSTR)readiness.Missing();

    // A refused account (the fields emptied again) is not typed a second time.
    ::SetWindowTextA(page.hAccount, "");
    ::SetWindowTextA(page.hPassword, "");
    EXPECT_FALSE(readiness.Check());
    EXPECT_TRUE(page.KeysAtPassword().empty());
    EXPECT_EQ(page.TextOf(page.hAccount), CString());

    // Verified: the panel goes, the report shows.
    ::DestroyWindow(page.hPanel);
    ::ShowWindow(page.hReport, SW_SHOW);
    EXPECT_TRUE(readiness.Check()) << (LPCTSTR)readiness.Missing();
}

TEST(DemoReadinessTest, TheReportPageTypesNothingIntoFieldsAlreadyFilledOrWithoutAnAccount)
{
    {
        ReportPageWindows page;
        ::SetWindowTextA(page.hAccount, "98");
        CDemoReadiness readiness(CDemoReadiness::kReportPage, "已連線");
        readiness.SetOrderAccount("4567", "pw");
        EXPECT_FALSE(readiness.Check());
        EXPECT_EQ(page.TextOf(page.hAccount), CString("98"));
        EXPECT_TRUE(page.KeysAtPassword().empty());
    }
    {
        ReportPageWindows page;
        CDemoReadiness readiness(CDemoReadiness::kReportPage, "已連線");
        EXPECT_FALSE(readiness.Check());
        EXPECT_TRUE(page.KeysAtPassword().empty());
        // Neither panel nor report (the page opened before the login allowed it): the frame's
        // home command, once.
        ::DestroyWindow(page.hPanel);
        for (int i = 0; i < 2; ++i)
        {
            EXPECT_FALSE(readiness.Check());
            EXPECT_NE(readiness.Missing().Find("no fills report"), -1) << (LPCTSTR)readiness.Missing();
        }
        EXPECT_EQ(page.CommandsAtFrame(), std::vector<WPARAM>{6480});
    }
}

// The split report page: verified, the view gets the split command once; it is ready when the
// symbol pane below the report shows a last price.
TEST(DemoReadinessTest, TheSplitReportPageSplitsOnceAndIsReadyWhenTheSymbolPaneShowsAPrice)
{
    ReportPageWindows page;
    CDemoReadiness readiness(CDemoReadiness::kReportSplitPage, "已連線");
    readiness.SetOrderAccount("4567", "pw");
    ::DestroyWindow(page.hPanel);
    ::ShowWindow(page.hReport, SW_SHOW);
    const HWND hPane = ::CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 100, 20, page.hFrame, (HMENU)(INT_PTR)9696,
                                       ::GetModuleHandleA(NULL), NULL);
    const HWND hQuote = ::CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 20, hPane, (HMENU)(INT_PTR)2,
                                        ::GetModuleHandleA(NULL), NULL);
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_FALSE(readiness.Check());
        EXPECT_NE(readiness.Missing().Find("not split"), -1) << (LPCTSTR)readiness.Missing();
    }
    EXPECT_EQ(page.CommandsAtFrame(), std::vector<WPARAM>{6252}) << "to the report's view, once";

    // Split: the pane shows, waiting for its quote.
    ::ShowWindow(hPane, SW_SHOW);
    ::SetWindowTextA(hQuote, "成交\r\n--");
    EXPECT_FALSE(readiness.Check());
    EXPECT_NE(readiness.Missing().Find("no last price"), -1) << (LPCTSTR)readiness.Missing();
    ::SetWindowTextA(hQuote, "成交\r\n33.25");
    EXPECT_TRUE(readiness.Check()) << (LPCTSTR)readiness.Missing();

    // The plain report page does not split.
    CDemoReadiness plain(CDemoReadiness::kReportPage, "已連線");
    ::ShowWindow(hPane, SW_HIDE);
    EXPECT_TRUE(plain.Check()) << (LPCTSTR)plain.Missing();
    EXPECT_TRUE(page.CommandsAtFrame().empty());
}

// Without a program the wait ends at its time-out, fails and says what it missed.
TEST(DemoReadinessTest, TheWaitFailsAtItsTimeOutNamingWhatIsMissing)
{
    std::string output;
    EXPECT_EQ(RunDemoReady("quote", 1, &output), 1);
    EXPECT_NE(output.find("not ready within 1 s: no main frame is shown"), std::string::npos) << output;
    EXPECT_EQ(RunDemoReady("kline", 1, &output), 1);
    EXPECT_NE(output.find("not ready within 1 s: no main frame is shown"), std::string::npos) << output;
    EXPECT_EQ(RunDemoReady("report", 1, &output), 1);
    EXPECT_NE(output.find("not ready within 1 s: no main frame is shown"), std::string::npos) << output;
    EXPECT_EQ(RunDemoReady("reportsplit", 1, &output), 1);
    EXPECT_NE(output.find("not ready within 1 s: no main frame is shown"), std::string::npos) << output;
    EXPECT_EQ(RunDemoReady("wizard", 1, &output), 1);
    EXPECT_NE(output.find("not ready within 1 s: no main frame is shown"), std::string::npos) << output;
    EXPECT_EQ(RunDemoReady("table", 1, &output), 2) << output;
}

} // namespace
