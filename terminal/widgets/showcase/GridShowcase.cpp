// Shows two column grids in one window: the upper one at its first scrolled column, the lower
// one scrolled forward twice with the last column flush to the right edge.
#include <afxwin.h>

#include "ColorSet.h"
#include "ShowcaseApp.h"
#include "TextGridWnd.h"

#include <vector>

namespace {

// Turns a small table of quotes into rows of formatted text and shows the same rows in two grids
// stacked in one window. Prices stay integers in hundredths until MakeRows derives the change,
// percentage and neighbouring prices and formats them. CreateShowcase gives both grids their
// columns and rows first and only then changes the layout of the lower one and scrolls it. The
// colours come from one global scheme, which Prepare adjusts and makes available through a lookup
// function.
struct ShowQuote
{
    const char* id;
    const char* name;
    int price;      // hundredths
    int reference;  // hundredths
    int volume;
};

const ShowQuote g_quotes[] = {
    {"2330", "台積電", 58200, 57500, 32415}, {"2317", "鴻海", 10450, 10600, 51877},
    {"2454", "聯發科", 91500, 91500, 4120},  {"2412", "中華電", 12250, 12200, 8833},
    {"2882", "國泰金", 4580, 4630, 22051},   {"1301", "台塑", 6930, 6850, 6702},
    {"2603", "長榮", 17850, 17300, 40218},   {"3008", "大立光", 236500, 239000, 611},
    {"2881", "富邦金", 6410, 6390, 18765},   {"2002", "中鋼", 2945, 2960, 35512},
    {"1216", "統一", 7120, 7080, 5230},      {"2308", "台達電", 32150, 31900, 7712},
};

const char* const g_titles[] = {"代號", "名稱", "成交", "漲跌", "幅度%", "買進", "賣出",
                                "單量", "總量", "開盤", "最高", "最低"};

// Splits by integer division, so no rounding occurs: 2945 gives "29.45". The argument must not be
// negative, since the remainder would carry its own sign; MakeRows therefore passes the size of a
// change and shows its direction with an arrow.
CString Price(int hundredths)
{
    CString text;
    text.Format("%d.%02d", hundredths / 100, hundredths % 100);
    return text;
}

std::vector<std::vector<CString> > MakeRows()
{
    std::vector<std::vector<CString> > rows;
    for (const ShowQuote& q : g_quotes)
    {
        const int change = q.price - q.reference;
        CString changeText = Price(change < 0 ? -change : change);
        if (change > 0)
            changeText = "▲" + changeText;
        else if (change < 0)
            changeText = "▼" + changeText;
        CString percent;
        // The 100.0 forces floating-point division, and the reference must not be zero. For 2330,
        // 700 * 100.0 / 57500 gives "1.22"; a fall keeps its minus sign here, unlike in the change
        // text.
        percent.Format("%.2f", change * 100.0 / q.reference);
        CString volume, total;
        // Derives a single-trade size between 1 and 97 from the total: 32415 % 97 + 1 is 18.
        volume.Format("%d", q.volume % 97 + 1);
        total.Format("%d", q.volume);
        // The cells must follow the order of g_titles, one for each of its twelve columns.
        rows.push_back({q.id, q.name, Price(q.price), changeText, percent, Price(q.price - 50),
                        Price(q.price), volume, total, Price(q.reference), Price(q.price + 100),
                        Price(q.price - 150)});
    }
    return rows;
}

CColorSet g_scheme;
CColorSet* ShowcaseScheme(CWnd*)
{
    return &g_scheme;
}

class CShowcaseWnd : public CWnd
{
public:
    BOOL CreateShowcase()
    {
        if (!CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)::GetStockObject(GRAY_BRUSH)),
                      "欄位表格 - 固定欄與捲動欄", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 760, 560, NULL, NULL))
            return FALSE;
        RECT client;
        GetClientRect(&client);
        // With a client height of 520, half is 256 and the grids span 4 to 256 and 264 to 516,
        // leaving 4 pixels at the edges and 8 between.
        const int half = (client.bottom - 8) / 2;
        for (int i = 0; i < 2; i++)
        {
            RECT rc = {4, 4 + i * (half + 4), client.right - 4, 4 + i * (half + 4) + half - 4};
            CTextGridWnd& grid = m_grids[i];
            if (!grid.Create(this, rc, 100 + i))
                return FALSE;
            for (int c = 0; c < 12; c++)
                grid.AddColumn(g_titles[c], c == 0 ? 66 : 80, TRUE);
            grid.SetRows(MakeRows());
            grid.RecalcLayout();
        }
        // The lower grid: scrolled forward twice, right-anchored.
        m_grids[1].SetLayoutMode(2);
        m_grids[1].ScrollColumns(CColumnGridWnd::ScrollForward);
        m_grids[1].ScrollColumns(CColumnGridWnd::ScrollForward);
        return TRUE;
    }

protected:
    void PostNcDestroy() override { ::PostQuitMessage(0); }

private:
    CTextGridWnd m_grids[2];
};

// A scheme of its own: the defaults with a dark grid background.
class CGridShowcaseApp : public CShowcaseAppOf<CShowcaseWnd>
{
public:
    CGridShowcaseApp() : CShowcaseAppOf("ovkgrid_showcase", 0) {}

protected:
    BOOL Prepare() override
    {
        g_scheme.SetColor(50, RGB(40, 48, 72));
        SetFrameColorSetLookup(ShowcaseScheme);
        return TRUE;
    }
};

CGridShowcaseApp theApp;

} // namespace
