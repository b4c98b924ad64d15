// A quote table on a stage for the showcase and the benchmark: a quote-data manager whose list
// L01 holds the given number of symbols S000.TW..., a column set of eight fields, stock objects
// with prices from the scripted feed, the program's dark colour preset and a pane of its own
// settings on a parent window, its columns fitted to their values.
#pragma once

#include <afxwin.h>

#include <cstdio>
#include <memory>
#include <string>

#include "ColorSet.h"
#include "QuoteModeData.h"
#include "QuotePaneWnd.h"
#include "ScriptedQuotes.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovTitle.h"

class CQuoteStage
{
public:
    // False when a step fails.
    bool Start(int nSymbols, int nColumn, CWnd* pParent, const CRect& rc)
    {
        std::string ids;
        char sz[16];
        for (int i = 0; i < nSymbols; ++i)
        {
            sprintf(sz, "S%03d.TW", i);
            ids += (i ? "," : "") + std::string(sz);
            const int nPrev = 2000 + 37 * (i % 50);
            m_quotes.SetSymbol(sz, nPrev, nPrev + ((i * 7) % 11 - 5) * 5, 100 + 13 * i, 93000 + i);
        }
        if (!StartOnList(ids, nColumn, pParent, rc))
            return false;
        m_quotes.Give(m_pPane->GetSymbolList());
        m_pPane->SendMessage(KN_NOTIFY_MESSAGE, 1, 0);
        // The columns fitted to the prices now shown ("自動計算欄位寬度"); the pane's timer
        // widens them as wider values come.
        m_pPane->SendMessage(WM_COMMAND, ID_QUOTE_AUTO_WIDTH, 0);
        return true;
    }
    // The list L01 of the given IDs ("2330.TW,..."), its quotes from wherever the stock library
    // takes them (the market-data object when one is served).
    bool StartOnList(const std::string& ids, int nColumn, CWnd* pParent, const CRect& rc)
    {
        if (!m_folder.Write("Title.ini", "[Titles]\r\n1=T1;Quotes;5;1,2,48,78,79,49,50,51,52,47\r\n[Default]\r\nID=T1\r\n"
                                         "[Fields]\r\n1=1;Code\r\n2=2;Name\r\n3=48;Price\r\n4=78;Chg\r\n5=79;Chg\r\n"
                                         "6=49;Bid\r\n7=50;Ask\r\n8=51;Vol\r\n9=52;TotVol\r\n10=47;Time\r\n"))
            return false;
        if (!m_data.Start(m_folder, ("[Lists]\r\n1=L01;Watch;" + ids + "\r\n[Default]\r\nID=L01\r\n").c_str()))
            return false;
        if (!m_data->GetTitleMgr()->Init(m_folder.Path().c_str()))
            return false;
        // The colour presets are an XML document read through COM.
        ::CoInitialize(NULL);
        s_colors.LoadPresets(141);
        s_colors.SelectPreset(0);
        SetFrameColorSetLookup([](CWnd*) { return &s_colors; });
        CSymbolListRef ref;
        ref.Set(1, "L01");
        m_settings.SetWatchList(ref);
        m_settings.SetTitleListID("T1");
        m_settings.SetColumn(nColumn);
        // No widths stored: the pane fits its columns to the values it shows (and refits them
        // while they widen), as on a new page.
        m_pPane = new CQuotePaneWnd;
        m_pPane->SetSettings(&m_settings);
        if (!m_pPane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, rc, pParent, 100))
        {
            m_pPane = NULL;
            return false;
        }
        m_pPane->InitialUpdate();
        return true;
    }
    void Stop()
    {
        if (m_pPane && m_pPane->GetSafeHwnd())
            m_pPane->DestroyWindow();
        m_pPane = NULL;
        SetFrameColorSetLookup(NULL);
        m_data.Stop();
    }
    CQuotePaneWnd* Pane() const { return m_pPane; }
    CQuoteDataMgr* QuoteData() const { return m_data.Get(); }
    CScriptedQuotes& Quotes() { return m_quotes; }

private:
    static CColorSet s_colors;
    CScriptedQuotes m_quotes;
    CTestFolder m_folder{"quotestage"};
    CTestQuoteData m_data;
    CQuoteModeData m_settings;
    CQuotePaneWnd* m_pPane = NULL;
};
inline CColorSet CQuoteStage::s_colors;
