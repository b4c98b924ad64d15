// What the trade list's tests and benchmark give a sub-window: a pane double (stock object,
// settings, shared back buffer, held repaints) and a symbol with a quote header and an empty
// trade list in the scripted feed.
#pragma once

#include <afxwin.h>

#include "BackBuffer.h"
#include "HeaderRecords.h"
#include "PaneWnd.h"
#include "ScriptedStockFeed.h"
#include "TickChildWnd.h"
#include "TickModeData.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

// The colour of entry n of the tests' colour schemes: a colour of its own per entry.
inline COLORREF SceneColor(int n)
{
    return RGB(n & 0xFF, n / 256 + 1, 7);
}

class CTestTickPane : public CPaneWnd, public ITickPane
{
public:
    CTestTickPane() { m_nInitialised = 1; }
    CStockKey* GetStockKey() const override { return pKey; }
    CTickModeData* GetTickModeData() const override { return const_cast<CTickModeData*>(&mode); }
    CPaneWnd* GetPaneWnd() override { return this; }
    CDC* GetMemDC(int cx, int cy, BOOL bForce) override { return buffer.GetDC(cx, cy, bForce); }
    BOOL IsRedrawHeld() override { return bHeld; }
    // Tests own the pane (a fixture member or a local): its window's end must not delete it.
    void PostNcDestroy() override {}
    // The chart-window hooks, recorded as "active <id>" and "show <id> <flag>".
    void SetActiveChartWnd(CTickChildWnd* pWnd) override { chartCalls.push_back(ChartCall("active", pWnd, -1)); }
    void OnChartWndShow(CTickChildWnd* pWnd, BOOL bShown) override
    {
        chartCalls.push_back(ChartCall("show", pWnd, bShown ? 1 : 0));
    }
    // Symbols opened in the Hong Kong page (symbol, flag).
    void OpenSymbolInHKPage(LPCTSTR pszID, int nFlag) override { hkSymbols.emplace_back(pszID, nFlag); }
    std::vector<std::pair<std::string, int>> hkSymbols;
    static std::string ChartCall(const char* pszWhat, CTickChildWnd* pWnd, int nFlag)
    {
        std::string s = std::string(pszWhat) + " " + std::to_string(pWnd != nullptr ? pWnd->GetSubWndId() : 0);
        return nFlag < 0 ? s : s + " " + std::to_string(nFlag);
    }

    CStockKey* pKey = nullptr;
    CTickModeData mode;
    CBackBuffer buffer;
    BOOL bHeld = FALSE;
    std::vector<std::string> chartCalls;
};

// A symbol of the type: previous close 590, limits 649 / 531, lot 1000, no trades yet.
inline void AddTickSymbol(CScriptedStockFeed& feed, const char* id, int nType)
{
    CScriptedStockFeed::Symbol& s = feed.symbols[id];
    s.nSymbolType = nType;
    s.nHeaderType = 2;
    s.nHeaderSize = (int)sizeof(RTHeader2);
    RTHeader2 h;
    memset(&h, 0, sizeof(h));
    h.p.nPreClose = 590;
    h.nUpLimit = 649;
    h.nDownLimit = 531;
    h.nLotSize = 1000;
    const BYTE* p = reinterpret_cast<const BYTE*>(&h);
    feed.quotes[id] = std::vector<BYTE>(p, p + sizeof(h));
    feed.AddList(id, 1, 1, sizeof(ScriptedTradeTick));
}
