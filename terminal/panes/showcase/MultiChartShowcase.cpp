// A multi-chart pane of 3 x 3 over a watch list of 20 symbols of the demo market (the feed test
// peer's five stocks and fifteen more of the listed market), each with a session of trades from
// 09:00, and the listed index as the Mark symbol (for screenshots). Not run by ctest.
// "bench [runs]" instead paints a 5 x 5 grid of cells of 270 ticks each into the grids' shared
// back buffer, runs times, and prints the median and the spread in milliseconds.
#include <afxwin.h>

#include <math.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "BackBuffer.h"
#include "BenchRuns.h"
#include "ColorSet.h"
#include "HeaderRecords.h"
#include "MultiChartModeData.h"
#include "MultiChartModeSheet.h"
#include "MultiChartPaneWnd.h"
#include "PageTestHost.h"
#include "ScriptedStockFeed.h"
#include "ShowcaseApp.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"
#include "ovStock.h"
#include "ovSymbol.h"

namespace {

struct DemoSymbol
{
    const char* id;
    const char* name;
    // The price in hundredths, as the feed is given two decimals: 108500 is 1085.00. It serves as
    // previous close, as open and as the base of the generated trades.
    INT32 ref;
};
// The peer's demo stocks first, then more of the listed market.
const DemoSymbol g_symbols[] = {
    {"2330.TW", "台積電", 108500}, {"2317.TW", "鴻海", 20350},   {"1101.TW", "台泥", 3320},
    {"0050.TW", "元大台灣50", 19870}, {"2454.TW", "聯發科", 132000}, {"2303.TW", "聯電", 5120},
    {"2412.TW", "中華電", 12250},  {"2882.TW", "國泰金", 6480},  {"2881.TW", "富邦金", 8930},
    {"1301.TW", "台塑", 4175},     {"1303.TW", "南亞", 4390},    {"2002.TW", "中鋼", 2465},
    {"2308.TW", "台達電", 38150},  {"2891.TW", "中信金", 3525},  {"3711.TW", "日月光", 15850},
    {"2886.TW", "兆豐金", 4010},   {"2207.TW", "和泰車", 61300}, {"1216.TW", "統一", 8150},
    {"2603.TW", "長榮", 20650},    {"2912.TW", "統一超", 26500},
    // Five more for the benchmark's 25 cells.
    {"2357.TW", "華碩", 45650},    {"2382.TW", "廣達", 23900},   {"3008.TW", "大立光", 224000},
    {"2892.TW", "第一金", 2655},   {"5880.TW", "合庫金", 2640},
};
const DemoSymbol g_index = {"TSE.TW", "加權指數", 1705032};

class CDemoMarket
{
public:
    // The feed is a member, so it is complete when installed here, and the destructor puts the
    // previous one back before the member is destroyed.
    CDemoMarket() { m_pOld = ovStockSetFeed(&feed); }
    ~CDemoMarket() { ovStockSetFeed(m_pOld); }

    // A listed symbol trading 09:00-13:30 with nTicks trades, one a minute from 09:00.
    void Add(const DemoSymbol& d, int nKey, int nTicks, int nType)
    {
        CScriptedStockFeed::Symbol& s = feed.symbols[d.id];
        s.nSymbolType = nType;
        s.nHeaderType = 2;
        s.nHeaderSize = (int)sizeof(RTHeader2);
        // Start and end as HHMM side by side: 900 * 10000 + 1330.
        s.nSession0 = 9001330;
        s.nSession1 = -1;
        s.nDecimals = 2;
        s.name = d.name;
        feed.AddList(d.id, 1, 1, 29);
        // High and low start at the reference, which is also the first trade's price since the
        // wave is 0 at i = 0. With no trades the header would show the reference throughout.
        INT32 price = d.ref, hi = d.ref, lo = d.ref, total = 0;
        for (int i = 0; i < nTicks; ++i)
        {
            // A sine of 1.1 percent plus a drift of at most 1.6 percent over 270 trades, so prices
            // stay well inside the 10 percent limits set below. nKey changes the period and the
            // drift: key 0 falls, key 4 has no drift, key 8 rises.
            const double wave = sin(i / (9.0 + nKey % 7)) * 0.011 + ((nKey % 9) - 4) * i / 270.0 * 0.004;
            price = (INT32)(d.ref * (1 + wave));
            hi = std::max(hi, price);
            lo = std::min(lo, price);
            const INT32 vol = 3 + (i * 37 + nKey * 11) % 60;
            total += vol;
            // The added seconds stay below 50, so each trade keeps to its own minute and times
            // only grow. With 270 trades the last one for key 0 is at 48540 + 33 seconds,
            // 13:29:33, just inside the session; more trades would run past 13:30.
            ScriptedTradeTick t = TradeTick(32400 + i * 60 + (i * 7 + nKey) % 50, price, vol, i % 2 ? 'B' : 'S');
            t.totalVolume = total;
            feed.Add(d.id, 1, 1, t);
        }
        // Built after the loop because it needs the final high, low, last price and total volume.
        // Fields not set here stay zero.
        RTHeader2 h;
        memset(&h, 0, sizeof(h));
        h.p.nTradingDate = 1705334399;
        h.p.nPreClose = d.ref;
        h.p.nOpen = d.ref;
        h.p.nHigh = hi;
        h.p.nLow = lo;
        h.p.nPrePrice[0] = price;
        h.nUpLimit = d.ref * 11 / 10;
        h.nDownLimit = d.ref * 9 / 10;
        h.nTotalVolume = total;
        const BYTE* p = reinterpret_cast<const BYTE*>(&h);
        feed.quotes[d.id] = std::vector<BYTE>(p, p + sizeof(h));
    }
    // nCount may be at most 25, the size of g_symbols. The feed is filled before the data manager
    // starts.
    void Start(int nTicks, int nCount)
    {
        std::string ids;
        for (int i = 0; i < nCount; ++i)
        {
            Add(g_symbols[i], i, nTicks, 1);
            ids += std::string(i ? "," : "") + g_symbols[i].id;
        }
        // The index is in the feed only, not in the watch list or the symbol table, so it takes no
        // cell of its own.
        Add(g_index, 20, nTicks, 2);
        // List 1 holds all the symbols and is the default; list 2 holds just the first, the text
        // up to the first comma. The id D20 is repeated in CreateShowcase of the window and has to
        // match.
        const std::string lists = "[Lists]\r\n1=D20;Demo;" + ids + "\r\n2=D01;First;" + ids.substr(0, ids.find(',', 0)) +
                                  "\r\n[Default]\r\nID=D20\r\n";
        data.Start(folder, lists.c_str());
        if (CSymbolTableMgr* pTable = data->GetSymbolTable())
        {
            for (int i = 0; i < nCount; ++i)
            {
                const DemoSymbol& d = g_symbols[i];
                std::string s(d.id);
                // Symbols are handed to the table as text padded with blanks to 15 characters, so
                // "2330.TW" gets eight.
                s.resize(15, ' ');
                pTable->AddSymbols(1, s.c_str(), 1);
            }
        }
    }

    CScriptedStockFeed feed;
    // Declared before data, so the folder is destroyed after the manager that was started in it.
    CTestFolder folder{"mchartshow"};
    CTestQuoteData data;

private:
    CStockFeed* m_pOld = NULL;
};

class CShowcaseWnd : public CTestMainFrame
{
public:
    BOOL CreateShowcase(int nRows = 3, int nCols = 3, int cx = 1000, int cy = 720, int nSymbols = 20)
    {
        // The market has to be running before the pane is created and updated, as the pane takes
        // its list and trades from it. 270 trades fill the session at one a minute.
        m_market.Start(270, nSymbols);
        CSymbolListRef ref;
        ref.Set(1, "D20");
        m_settings.SetWatchList(ref);
        m_settings.SetRows(nRows);
        m_settings.SetCols(nCols);
        m_settings.SetMark(1);
        m_settings.SetMarkID(g_index.id);
        m_settings.SetVolChart(1);
        m_settings.SetLineWidth(2);
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "多重走勢",
                      WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, cx, cy, NULL, NULL))
            return FALSE;
        CRect rc;
        GetClientRect(&rc);
        m_pane = new CMultiChartPaneWnd;
        // The pane gets a pointer to the window's member, set before Create and InitialUpdate so
        // that the first layout already uses these rows, columns and Mark symbol.
        m_pane->SetSettings(&m_settings);
        if (!m_pane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, rc, this, 100))
            return FALSE;
        m_pane->InitialUpdate();
        return TRUE;
    }
    CMultiChartPaneWnd* Pane() { return m_pane; }

    CDemoMarket m_market;
    CMultiChartModeData m_settings;
    CMultiChartPaneWnd* m_pane = NULL;
};

class CMultiChartApp : public CShowcaseAppOf<CShowcaseWnd>
{
public:
    CMultiChartApp() : CShowcaseAppOf("ovkmultichart_showcase") {}
    // The sheet is closed here, before the base class ends the application, and the static picker
    // switch that Shown may have turned on is turned off again.
    int ExitInstance() override
    {
        if (m_sheet && m_sheet->GetSafeHwnd() != NULL)
            m_sheet->DestroyWindow();
        m_sheet.reset();
        COVSymbolListMgr::SetPickerWindows(FALSE);
        return CShowcaseAppOf::ExitInstance();
    }

protected:
    // "bench [runs]" paints a 5 x 5 grid of 25 symbols on a larger window.
    CWnd* CreateShowcase() override
    {
        // The benchmark needs 25 symbols to fill its 5 x 5 cells; the default 20 would leave five
        // without one.
        CShowcaseWnd* pWnd = NewWindow();
        const BOOL bMade = BenchArgs() != NULL ? pWnd->CreateShowcase(5, 5, 1280, 900, 25)
                                               : pWnd->CreateShowcase();
        if (!bMade && BenchArgs() != NULL)
            printf("no window\n");
        return bMade ? pWnd : NULL;
    }
    // "sheet" shows the settings sheet over the pane; "picker" opens its list picker too
    void Shown() override
    {
        const CString strCmd = m_lpCmdLine != NULL ? m_lpCmdLine : "";
        if (strCmd.Left(5) != "sheet" && strCmd.Left(6) != "picker")
            return;
        m_sheet.reset(new CMultiChartModeSheet(m_pWindow));
        // A copy, so edits on the sheet do not reach the pane's own settings directly.
        m_sheet->GetData().CopyFrom(m_pWindow->m_settings);
        if (!m_sheet->Create(m_pWindow))
            return;
        if (strCmd.Left(6) == "picker")
        {
            COVSymbolListMgr::SetPickerWindows(TRUE);
            CWnd& page = m_sheet->GetGeneralPage();
            // Posted, so the click is handled by the message loop after Shown has returned and an
            // open picker does not hold up the start. The picker switch is set first, since the
            // click depends on it.
            page.PostMessage(WM_COMMAND, MAKEWPARAM(1101, BN_CLICKED), (LPARAM)page.GetDlgItem(1101)->GetSafeHwnd());
        }
    }
    void RunBench(const char* pszArgs) override
    {
        // A missing, zero, negative or unreadable count gives 31 runs; an odd count has a single
        // middle run as its median.
        const int nRuns = atoi(pszArgs) > 0 ? atoi(pszArgs) : 31;
        CMultiChartBase& grid = m_pWindow->Pane()->GetGrid();
        CRect rc;
        grid.GetClientRect(&rc);
        const int nTicks = grid.GetKey(0) != NULL ? grid.GetKey(0)->GetTickCurrentIndex(1) : 0;
        CBenchRuns ms(CBenchRuns::Format("multi-chart grid %dx%d px, %d cells of %d ticks", rc.Width(), rc.Height(),
                                         grid.GetKeyCount(), nTicks).c_str(),
                      "ms");
        // Each run times fetching the shared buffer as well as drawing the grid. Nothing is copied
        // to the screen, so that cost is not in the figures.
        ms.Counting("runs").Each(nRuns, [&](int) {
            CDC* pDC = CMultiChartBase::SharedBackBuffer().GetDC(rc.Width(), rc.Height(), FALSE);
            grid.DrawGrid(pDC);
        });
        ms.Print();
    }

    std::unique_ptr<CMultiChartModeSheet> m_sheet;
};

CMultiChartApp theApp;

} // namespace
