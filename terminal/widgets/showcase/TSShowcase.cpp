// A time-and-sales showcase: the trade marquee scrolling above two trade tables that run through
// one ring of trades like newspaper columns (for screenshots).
#include <afxwin.h>

#include "ColorSet.h"
#include "Lookups.h"
#include "ShowcaseApp.h"
#include "TSListWnd.h"
#include "TSShowPane.h"
#include "TSTableWnd.h"

namespace {

// Client width aimed at: the window is made 16 pixels wider for its frame, and the layout then
// uses the client width it reads back.
const int kWidth = 900;
const int kMarqueeHeight = 30;

const CTSTestSymbols::Entry g_entries[] = {
    {"2330.TW", "台積電", 1}, {"2317.TW", "鴻海", 1}, {"2454.TW", "聯發科", 1}, {"2412.TW", "中華電", 1},
    {"1301.TW", "台塑", 1},   {"2882.TW", "國泰金", 1}, {"2002.TW", "中鋼", 1},  {"3008.TW", "大立光", 1},
};
// Reference prices in the order of g_entries, so one index k picks both a symbol and its price.
const int g_refs[] = {58000, 10450, 91500, 12250, 7830, 4415, 2610, 245000};

class CShowcaseWnd : public CTSTestPane
{
public:
    CShowcaseWnd() : CTSTestPane("細明體") {}

    BOOL CreateShowcase()
    {
        if (!m_symbols.Fill({g_entries[0], g_entries[1], g_entries[2], g_entries[3], g_entries[4], g_entries[5],
                             g_entries[6], g_entries[7]}))
            return FALSE;
        pList = &m_symbols.list;
        // Kinds and fields have seven entries each, like the titles and widths further down; a
        // column added or removed must change all four lists and the column loop.
        kinds = {0, 2, 3, 4, 5, 6, 7};
        fields = {1, 47, 48, 78, 79, 51, 52};
        if (!CreateEx(0, AfxRegisterWndClass(0), "Time and sales", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20,
                      kWidth + 16, 480, NULL, NULL))
            return FALSE;
        CRect rc;
        GetClientRect(&rc);
        // Trades: into the ring, the newest highlighted, and the marquee's queue.
        m_ring.SetSymbols(pList);
        m_ring.SetCapacity(100);
        m_marquee.SetSymbols(pList);
        m_marquee.SetCapacity(10);
        for (int i = 0; i < 26; ++i) {
            // 5 and 8 share no factor, so eight trades in a row visit all eight symbols: 0, 5, 2,
            // 7, 4, 1, 6, 3.
            const int k = (i * 5) % 8;
            CTSTradeValues v = {};
            v.nReference = g_refs[k];
            // Between -4 and 4 steps, of 50 for references from 50000 up and of 5 below. For i =
            // 1, k is 5 and the move is 3 * 5, so 4415 becomes 4430.
            const int nMove = ((i * 7) % 9 - 4) * (g_refs[k] >= 50000 ? 50 : 5);
            v.nPrice = g_refs[k] + nMove;
            // i = 24 falls on k = 0: 58000 * 11 / 10 gives 63800, the same value as nUpLimit
            // below.
            if (i == 24)
                v.nPrice = g_refs[k] * 11 / 10;  // a trade at limit-up
            v.nBid = v.nPrice - 5;
            v.nAsk = v.nPrice + 5;
            v.nVolume = 1 + (i * 13) % 40;
            v.nTotalVolume = 1200 + i * 37;
            v.nSideFlag = '0' + (i % 3);
            v.nUpLimit = g_refs[k] * 11 / 10;
            v.nDownLimit = g_refs[k] * 9 / 10;
            // Seconds since midnight: 09:05:00 and 17 seconds more per trade, so the last one is
            // at 09:12:05.
            v.nTime = 9 * 3600 + 5 * 60 + i * 17;
            CTSTableRow* pRow = new CTSTableRow;
            pRow->symbolIndex = k;
            // A row that was built is handed to the ring; one that was refused still belongs to
            // this loop and is deleted here.
            if (m_ring.BuildRow(pRow, &v, 1))
                m_ring.AddRow(pRow);
            else
                delete pRow;
            m_marquee.AddTrade(k, &v, 0);
        }
        if (!m_marquee.Create(this, 0, 9031))
            return FALSE;
        m_marquee.MoveWindow(0, 0, rc.Width(), kMarqueeHeight);
        m_marquee.SetSpeedLevel(0);
        m_marquee.SetRunning(1);
        const int nTableWidth = rc.Width() / 2;
        const char* titles[] = {"代碼", "時間", "成交", "漲跌", "幅度", "單量", "總量"};
        const int widths[] = {62, 66, 62, 62, 56, 46, 56};
        for (int t = 0; t < 2; ++t) {
            CTSTableWnd& table = m_tables[t];
            // Create returns 0 on success here, unlike the marquee's.
            if (table.Create(this, CRect(t * nTableWidth, kMarqueeHeight + 2, (t + 1) * nTableWidth, rc.bottom),
                             9032 + t) != 0)
                return FALSE;
            table.MeasureFonts();
            table.ResetColumns();
            for (int c = 0; c < 7; ++c)
                table.AddColumn(titles[c], widths[c], TRUE);
            table.SetRowRing(&m_ring);
            // Both tables get the address of the same index, still empty here and filled below;
            // only the block index tells them apart.
            table.SetDisplayIndex(&m_display);
            table.SetBlockIndex(t);
            table.RecalcLayout();
        }
        const int nVisible = m_tables[0].GetVisibleRowCount(0);
        m_display.assign((size_t)(2 * nVisible), -1);
        // A positive result is taken as the first free position, otherwise the index is full. With
        // 20 visible rows and 26 positions filled, the newest is 25: table 1, row 5.
        const int nFree = m_ring.FillDisplayIndex(m_display, 0);
        // The newest trade: the last filled display position.
        const int nNewest = (nFree > 0 ? nFree : (int)m_display.size()) - 1;
        m_tables[nNewest / nVisible].SetHighlightRow(nNewest % nVisible);
        for (CTSTableWnd& table : m_tables)
            table.Invalidate();
        return TRUE;
    }

protected:
    void PostNcDestroy() override { ::PostQuitMessage(0); }

private:
    // Members are destroyed in reverse order, so the tables and the marquee go before the index,
    // ring and symbols they were given.
    CTSTestSymbols m_symbols;
    CTSTableRowRing m_ring;
    std::vector<int> m_display;
    CTSListWnd m_marquee;
    CTSTableWnd m_tables[2];
};

CShowcaseAppOf<CShowcaseWnd> theApp("ovkts_showcase");

} // namespace
