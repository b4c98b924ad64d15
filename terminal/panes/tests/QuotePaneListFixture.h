// The quote table tests' common stage: a list "L01" of 60 symbols S00.TW to S59.TW with prices
// (previous close 100.00, S<i> at 100.00 + 0.10 i), the column set "T1" of fields
// 1,2,48,78,79,51,52,47, a host frame, and a quote table of 600 x 200 over the list holding every
// symbol's quote with its rows built.
#pragma once

#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "ColorSet.h"
#include "PageTestHost.h"
#include "QuoteModeData.h"
#include "QuotePaneWnd.h"
#include "ScriptedQuotes.h"
#include "StockList.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovTitle.h"

class QuotePaneListFixture : public ::testing::Test
{
protected:
    // pszTag names the test folder; pszFields is the column set's [Fields] section (captions),
    // empty for none; pfnColors gives the frame's colour scheme.
    QuotePaneListFixture(const char* pszTag, const char* pszFields, FrameColorSetLookup pfnColors)
        : m_folder(pszTag), m_strFields(pszFields), m_pfnColors(pfnColors)
    {
    }
    // The list, the column set and the host; the derived fixture then sets what it needs in the
    // settings and calls CreatePane.
    void SetUp() override
    {
        std::string ids;
        for (int i = 0; i < kSymbols; ++i)
        {
            char sz[16];
            sprintf(sz, "S%02d.TW", i);
            ids += (i ? "," : "") + std::string(sz);
            m_quotes.SetSymbol(sz, 10000, 10000 + 10 * i, 5 + i, 90000);
        }
        ASSERT_TRUE(m_folder.Write("Title.ini", "[Titles]\r\n1=T1;Basic;5;1,2,48,78,79,51,52,47\r\n"
                                                "[Default]\r\nID=T1\r\n" +
                                                    m_strFields));
        ASSERT_TRUE(m_data.Start(m_folder, ("[Lists]\r\n1=L01;Big;" + ids + "\r\n[Default]\r\nID=L01\r\n").c_str()));
        ASSERT_TRUE(m_data->GetTitleMgr()->Init(m_folder.Path().c_str()));
        ASSERT_TRUE(m_host.CreateHost(600, 300));
        CSymbolListRef ref;
        ref.Set(1, "L01");
        m_settings.SetWatchList(ref);
        m_settings.SetTitleListID("T1");
        SetFrameColorSetLookup(m_pfnColors);
    }
    // The pane over the list, every quote given and the rows rebuilt from them (event 1).
    void CreatePane()
    {
        m_pPane = new CQuotePaneWnd;
        m_pPane->SetSettings(&m_settings);
        ASSERT_TRUE(m_pPane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 200), &m_host, 100));
        m_pPane->InitialUpdate();
        ASSERT_EQ(kSymbols, m_quotes.Give(m_pPane->GetSymbolList()));
        m_pPane->SendMessage(KN_NOTIFY_MESSAGE, 1, 0);
    }
    // The pane deletes itself with its window.
    void DestroyPane()
    {
        if (m_pPane && m_pPane->GetSafeHwnd())
            m_pPane->DestroyWindow();
        m_pPane = NULL;
    }
    void TearDown() override
    {
        DestroyPane();
        SetFrameColorSetLookup(NULL);
        m_host.DestroyWindow();
        m_data.Stop();
    }

    static constexpr int kSymbols = 60;
    CScriptedQuotes m_quotes;
    CTestFolder m_folder;
    CTestQuoteData m_data;
    CTestMainFrame m_host;
    CQuoteModeData m_settings;
    CQuotePaneWnd* m_pPane = NULL;

private:
    std::string m_strFields;
    FrameColorSetLookup m_pfnColors;
};
