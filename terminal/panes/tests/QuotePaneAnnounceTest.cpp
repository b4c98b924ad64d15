// A watch-list edit in one main frame reaches the quote panes of another through the login
// service: the service's test host routes the announcement back to this program, whose
// login-service manager hands it to the quote-data manager and so to every pane.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <OVSProxyApi.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ColorSet.h"
#include "LoginServiceHost.h"
#include "Lookups.h"
#include "MgrOvs.h"
#include "PageTestHost.h"
#include "QuoteModeData.h"
#include "QuotePaneWnd.h"
#include "QuotePaneTestSymbols.h"
#include "ScriptedQuotes.h"
#include "StockList.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovCommon.h"
#include "ovSymbol.h"
#include "ovTitle.h"

namespace
{
CColorSet* AnnounceScheme(CWnd*)
{
    static CColorSet s_colors;
    return &s_colors;
}

// A quote pane that records the login service's notices it is sent (event, message type).
class CListeningPane : public CQuotePaneWnd
{
public:
    std::vector<std::pair<WPARAM, int>> notices;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_QUOTE_SERVICE_NOTIFY && lParam != 0)
        {
            INT32 nType = 0;
            memcpy(&nType, (const BYTE*)lParam + 72, sizeof(nType));
            notices.push_back({wParam, (int)nType});
        }
        return CQuotePaneWnd::WindowProc(message, wParam, lParam);
    }
};

class QuotePaneAnnounceTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_service.Start("ovkpanes_ovshost.exe", "OVSObjTest.HostPanes", "PanesTest"); }
    static void TearDownTestSuite() { s_service.Stop(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_service.IsStarted()) << "the login service's test host did not start";
        ASSERT_TRUE(s_service.IsJoined());
        ScriptQuoteTestSymbols(m_quotes);
        ASSERT_TRUE(m_folder.Write("Title.ini", "[Titles]\r\n1=T1;Basic;5;1,2,48,78,79,51,52,47\r\n"
                                                "[Default]\r\nID=T1\r\n"));
        const std::string lists =
            "[Lists]\r\n1=L60;Big;" + Ids(0, 60) + "\r\n2=L05;Five;" + Ids(0, 5) + "\r\n[Default]\r\nID=L60\r\n";
        ASSERT_TRUE(m_data.Start(m_folder, lists.c_str()));
        ASSERT_TRUE(m_data->GetTitleMgr()->Init(m_folder.Path().c_str()));
        ListQuoteTestSymbols(m_data, 10);
        ASSERT_TRUE(m_frameA.CreateHost(600, 200));
        ASSERT_TRUE(m_frameB.CreateHost(600, 400));
        SetFrameColorSetLookup(AnnounceScheme);
        ovSetMessageAnswer(IDYES);
        ovClearMessageLog();
        // The route of the running program: client library -> login-service manager -> quote data.
        CLoginServiceHost::Relay() = [this](WPARAM wParam, LPARAM lParam) {
            if (wParam != 0)
                m_login.OnNotify(wParam, lParam);
        };
        CLoginServiceHost::Messages().clear();
    }
    void TearDown() override
    {
        CLoginServiceHost::Relay() = nullptr;
        for (CQuotePaneWnd* pPane : m_panes)
            if (pPane->GetSafeHwnd() != NULL)
                pPane->DestroyWindow();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        SetFrameColorSetLookup(NULL);
        m_frameA.DestroyWindow();
        m_frameB.DestroyWindow();
        m_data.Stop();
    }
    // A pane on a user list in a frame, with settings of its own.
    template <class T>
    T* Make(CTestMainFrame& frame, const char* pszList, int y, UINT nID)
    {
        m_settings.emplace_back(new CQuoteModeData);
        CQuoteModeData& settings = *m_settings.back();
        settings.SetTitleListID("T1");
        settings.SetColumnWidthCount(8);
        for (int i = 0; i < 8; ++i)
            settings.GetColumnWidths()[i] = 60;
        CSymbolListRef ref;
        ref.Set(1, pszList);
        settings.SetWatchList(ref);
        T* pPane = new T;   // deleted with its window
        pPane->SetSettings(&settings);
        if (!pPane->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, y, 600, y + 200), &frame, nID))
            return NULL;
        pPane->InitialUpdate();
        m_quotes.Give(pPane->GetSymbolList());
        m_panes.push_back(pPane);
        return pPane;
    }
    static bool HasType4(const CListeningPane& pane)
    {
        for (const auto& n : pane.notices)
            if (n.first == OVSNK_APPNOTIFY && n.second == 4)
                return true;
        return false;
    }

    static CLoginServiceHost s_service;
    CScriptedQuotes m_quotes;
    CTestFolder m_folder{"qannounce"};
    CTestQuoteData m_data;
    CMgrOvs m_login;
    CTestMainFrame m_frameA;
    CTestMainFrame m_frameB;
    std::vector<std::unique_ptr<CQuoteModeData>> m_settings;
    std::vector<CQuotePaneWnd*> m_panes;
};
CLoginServiceHost QuotePaneAnnounceTest::s_service;
} // namespace

TEST_F(QuotePaneAnnounceTest, AnEditInOneFrameReloadsThePaneOnTheSameListInAnotherFrameOnly)
{
    CQuotePaneWnd* pEditor = Make<CQuotePaneWnd>(m_frameA, "L05", 0, 100);
    ASSERT_NE(pEditor, nullptr);
    CListeningPane* pSame = Make<CListeningPane>(m_frameB, "L05", 0, 100);
    ASSERT_NE(pSame, nullptr);
    CListeningPane* pOther = Make<CListeningPane>(m_frameB, "L60", 200, 101);
    ASSERT_NE(pOther, nullptr);
    for (int i = 0; i < 3; ++i)
        pOther->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(3, pOther->GetCursorRow());
    pSame->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    ASSERT_EQ(1, pSame->GetCursorRow());
    ASSERT_EQ(5, pSame->GetRowCount());

    // Delete the first item in frame A, answered Yes.
    pEditor->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    ASSERT_EQ(4, pEditor->GetRowCount());
    ASSERT_TRUE(CLoginServiceHost::Wait([&] { return HasType4(*pSame) && HasType4(*pOther); }, 10000))
        << "the announcement did not come back through the login service";

    // The pane on the same list shows the edited list from its start.
    EXPECT_EQ(4, pSame->GetRowCount());
    EXPECT_EQ(4, pSame->GetSymbolList()->GetCount());
    EXPECT_EQ(0, pSame->GetCursorRow());
    CString strFirst;
    pSame->GetSymbol(strFirst);
    EXPECT_EQ(CString("S01.TW"), strFirst);
    // The pane on another list heard it but kept its list and cursor.
    EXPECT_EQ(60, pOther->GetRowCount());
    EXPECT_EQ(3, pOther->GetCursorRow());
    // One announcement of type 4 for the one edit.
    EXPECT_EQ(1, CLoginServiceHost::Count(4));
}

TEST_F(QuotePaneAnnounceTest, ADeleteAnsweredNoIsNotAnnounced)
{
    CQuotePaneWnd* pEditor = Make<CQuotePaneWnd>(m_frameA, "L05", 0, 100);
    ASSERT_NE(pEditor, nullptr);
    CListeningPane* pSame = Make<CListeningPane>(m_frameB, "L05", 0, 100);
    ASSERT_NE(pSame, nullptr);

    ovSetMessageAnswer(IDNO);
    pEditor->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(5, pEditor->GetRowCount());
    // A later delete answered Yes is announced; the service keeps the order, so only one arrives.
    ovSetMessageAnswer(IDYES);
    pEditor->SendMessage(WM_KEYDOWN, VK_DELETE, 0);
    EXPECT_EQ(4, pEditor->GetRowCount());
    ASSERT_TRUE(CLoginServiceHost::Wait([&] { return HasType4(*pSame); }, 10000));
    EXPECT_EQ(1, CLoginServiceHost::Count(4));
    int nType4 = 0;
    for (const auto& n : pSame->notices)
        nType4 += n.first == OVSNK_APPNOTIFY && n.second == 4 ? 1 : 0;
    EXPECT_EQ(1, nType4);
    EXPECT_EQ(4, pSame->GetRowCount());
}
