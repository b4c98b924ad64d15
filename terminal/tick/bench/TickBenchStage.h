// What the symbol-detail sub-windows' benchmarks share: symbols of the scripted feed with their
// trades, the stock object of the one shown, a pane double and the parent window the sub-windows
// are made and shown in.
#pragma once

#include <afxwin.h>

#include "TickChildWnd.h"
#include "TickTestPane.h"
#include "ovStock.h"

#include <cstdio>
#include <vector>

class CTickBenchStage
{
public:
    // With the first symbol, when named.
    explicit CTickBenchStage(const char* pszID = NULL)
    {
        if (pszID != NULL)
            AddSymbol(pszID);
    }
    ~CTickBenchStage()
    {
        if (parent.GetSafeHwnd() != NULL)
            parent.DestroyWindow();
        ovStockSetFeed(NULL);
    }

    // A symbol (AddTickSymbol) in the feed; the first is the one that trades.
    CTickBenchStage& AddSymbol(const char* pszID)
    {
        if (feed.symbols.empty())
            m_strID = pszID;
        AddTickSymbol(feed, pszID, 1);
        return *this;
    }
    // A trade of the first symbol, nSeconds after the one before (the first at 9:00).
    void AddTrade(INT32 nPrice, INT32 nVolume, char cSide, int nSeconds = 1)
    {
        feed.Add(m_strID, 1, 1, TradeTick(m_nTime, nPrice, nVolume, cSide));
        m_nTime += nSeconds;
    }
    // A day of the first symbol trading 9:00-13:30: nTrades trades about 590 (575 to 605), volumes
    // 1 to 50, inside and outside, most a second apart and every fifth in the same second.
    void AddTradingDay(int nTrades)
    {
        feed.symbols[(LPCSTR)m_strID].nSession0 = 9001330;
        for (int i = 0; i < nTrades; ++i)
            AddTrade(575 + (i * 7919) % 31, 1 + i % 50, i % 3 ? '1' : '2', i % 5 == 4 ? 0 : 1);
    }
    // The feed set, the shown symbol's stock object with its quote (and trades) read, and the
    // parent window; false with what failed on standard error.
    bool Start(const char* pszID, const CRect& rcParent, bool bTicks = true)
    {
        m_strID = pszID;
        ovStockSetFeed(&feed);
        if (!key.Setup(pszID, 1, NULL, "ovkTALOR"))
            return Say("no stock object");
        key.UpdateQuote();
        if (bTicks)
            key.UpdateTick(1, 0, 0);
        pane.pKey = &key;
        if (!parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP | WS_VISIBLE, rcParent, NULL, 0))
            return Say("no parent window");
        return true;
    }
    // The sub-window made as slot nSubWnd of the pane, placed and shown.
    bool Show(CTickChildWnd& wnd, int nSubWnd, const CRect& rc)
    {
        wnd.SetOwnerPane(&pane);
        if (!wnd.CreateInPane(&parent, nSubWnd))
            return Say("the sub-window was not made");
        wnd.MoveWindow(rc);
        wnd.ShowWindow(SW_SHOW);
        wnd.OnShow(TRUE);
        wnd.UpdateWindow();
        return true;
    }

    // What failed, on standard error; false.
    static bool Say(const char* pszWhat)
    {
        fprintf(stderr, "%s\n", pszWhat);
        return false;
    }
    // The same for main: its exit code 1.
    static int Fail(const char* pszWhat)
    {
        Say(pszWhat);
        return 1;
    }

    CScriptedStockFeed feed;
    CStockKey key;
    CTestTickPane pane;
    CWnd parent;

private:
    CString m_strID = "2330.TW";
    int m_nTime = 9 * 3600;
};
