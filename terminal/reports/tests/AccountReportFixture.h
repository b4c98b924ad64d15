/*
 * Builds the surroundings a report window needs and takes them down again after each test. A
 * derived fixture calls SetUpHost with its window and a create function; the window then sits in a
 * view, inside a frame that carries the account. Both services send their replies to the view,
 * which passes them on to the window, but only when a test calls PumpReplies. Tests write the
 * services' answers as text files under key and account, set prices in the scripted feed, and read
 * the outcome back from the grid. The quote manager and the feed are process-wide, so the previous
 * ones are kept and put back.
 */
#pragma once
// The account report windows' fixture: a main frame with the verified account, the login
// service's order-report record, the view that forwards the services' replies, the query folder
// of both services and a scripted quote feed.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <MsgSymbol.h>
#include <NotiProxyApi.h>
#include <PLXProxyApi.h>
#include <ScriptedDayQuote.h>
#include <ScriptedStockFeed.h>
#include <ovCommon.h>

#include <string>
#include <vector>

#include "AuthMatchReportRecordItemText.h"
#include "OrderReportRecordMgr.h"
#include "PageTestHost.h"
#include "QuoteDataMgrSwap.h"
#include "ReportFinanceQueryWnd.h"
#include "ReportMatchWnd.h"
#include "TestFolder.h"

namespace accountreport {

const char* const kServer = "SVC";
const char* const kKey = "RK01";
const char* const kAccount = "9801234";

// The login service's order-report record: the service id (key 0) and text, entries 1 to 3.
class CAccountQuoteDataMgr : public COrderReportRecordMgr
{
public:
    CAccountQuoteDataMgr() { SetTexts(kKey, kServer); }
    // kKey is the second of three entries, so picking simply the first or the last would give the
    // wrong channel. The whole record is rewritten, which lets a test change the service text
    // halfway through.
    void SetTexts(const char* pszId, const char* pszServer) { SetRecord(pszId, pszServer, {"ND01", kKey, "NF03"}); }

protected:
    BOOL ReadUserInfo22(LPCTSTR, CString&) override { return FALSE; }
};

// The view that hosts a report window: the services' replies go to it and on to the window.
class CForwardView : public CWnd
{
public:
    CWnd* pTarget = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Replies that come before pTarget is set, or after its window is gone, end in the default
        // handling.
        if ((message == WM_REPORT_MSG_REPLY || message == WM_REPORT_PLX_REPLY) && pTarget != nullptr &&
            pTarget->GetSafeHwnd() != NULL)
            return pTarget->SendMessage(message, wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Handles queued messages until none is left and returns without waiting. Messages posted by a
// handler meanwhile are handled in the same call, so a reply's follow-up work is finished on
// return.
inline void PumpReplies()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

inline CString StringOf(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Reads the text of each record item, row by row in the grid's order. The cast is unchecked, so it
// suits grids whose items are all text items.
inline std::vector<std::vector<CString>> GridRows(COvkReportCtrl& grid)
{
    std::vector<std::vector<CString>> rows;
    CXTPReportRows* pRows = grid.GetRows();
    for (int r = 0; r < pRows->GetCount(); ++r)
    {
        std::vector<CString> cells;
        CXTPReportRecord* pRecord = pRows->GetAt(r)->GetRecord();
        for (int i = 0; i < pRecord->GetItemCount(); ++i)
            cells.push_back(static_cast<CXTPReportRecordItemText*>(pRecord->GetItem(i))->GetValue());
        rows.push_back(cells);
    }
    return rows;
}

// The row must exist. The result is null when the item is of another type.
inline CAuthMatchReportRecordItemText* Cell(COvkReportCtrl& grid, int nRow, int nColumn)
{
    return dynamic_cast<CAuthMatchReportRecordItemText*>(grid.GetRows()->GetAt(nRow)->GetRecord()->GetItem(nColumn));
}

class AccountReportFixture : public ::testing::Test
{
protected:
    // A failed ASSERT leaves this function only: the derived SetUp goes on, and TearDown copes
    // with whatever was made. The create function is a plain pointer, so the fixture need not know
    // the window's class.
    void SetUpHost(CWnd& wnd, BOOL (*create)(CWnd&, CWnd*))
    {
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        m_pOldMgr = SwapQuoteDataMgr(&m_mgr);
        m_pOldFeed = ovStockSetFeed(&m_feed);
        // The key's folder comes first, because CreateDirectory does not make missing parents.
        CreateDirectoryA(m_folder.File(kKey).c_str(), NULL);
        CreateDirectoryA(m_folder.File((std::string(kKey) + "\\" + kAccount).c_str()).c_str(), NULL);
        PLXQuerySetFolder(m_folder.Path().c_str());
        KNMsgSetQueryFolder(m_folder.Path().c_str());
        m_frame.reportAccount = kAccount;
        ASSERT_TRUE(m_frame.CreateHost(900, 600));
        ASSERT_TRUE(m_view.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 600), &m_frame, 1));
        ASSERT_TRUE(KNMInit(m_view.GetSafeHwnd(), 1, "test", "NotiObj.Test"));
        ASSERT_TRUE(PLXProxyInit(m_view.GetSafeHwnd(), 1, "test", "PLXObj.Test"));
        ASSERT_TRUE(create(wnd, &m_view));
        // Set once the window exists; from here on replies reach it.
        m_view.pTarget = &wnd;
        wnd.ShowWindow(SW_SHOW);
        m_pWnd = &wnd;
    }
    void TearDown() override
    {
        // Windows go from the inside out, each checked because setup may have stopped early.
        // Left-over messages are then drained while the services still run, and the feed and
        // manager are restored last, when no window of the test can use them.
        if (m_pWnd != nullptr && m_pWnd->GetSafeHwnd() != NULL)
            m_pWnd->DestroyWindow();
        if (m_view.GetSafeHwnd() != NULL)
            m_view.DestroyWindow();
        if (m_frame.GetSafeHwnd() != NULL)
            m_frame.DestroyWindow();
        PumpReplies();
        PLXProxyFini();
        KNMFini();
        ovStockSetFeed(m_pOldFeed);
        SwapQuoteDataMgr(m_pOldMgr);
        ovClearMessageLog();
        ovSetMessageAnswer(0);
    }
    // A code's file of the account ("D", "H" and "R" lines).
    void WriteBlock(const char* pszCode, const std::string& text)
    {
        // The file ends up as key\account\code.txt, the folders SetUpHost made, so it has to be
        // called after that.
        m_folder.Write((std::string(kKey) + "\\" + kAccount + "\\" + pszCode + ".txt").c_str(), text);
    }
    void WriteMessages(const std::string& orders, const std::string& fills)
    {
        m_folder.Write((std::string(kKey) + "\\" + kAccount + "\\orders.txt").c_str(), orders);
        m_folder.Write((std::string(kKey) + "\\" + kAccount + "\\fills.txt").c_str(), fills);
    }
    // A listed stock of two decimals whose last trade is nPrice (hundredths).
    void SetPrice(const char* pszID, INT32 nPrice)
    {
        SetScriptedListedStock(m_feed, pszID, ScriptedLimitHeader(20261216, 4500, 6000, 4000));
        CScriptedStockFeed::Symbol& s = m_feed.symbols[pszID];
        // Dropping the earlier trades makes the new one the only trade, and so the last. The
        // window is not told: a test that wants a live update calls QuoteNotify afterwards.
        s.lists.erase(1);
        m_feed.Add(pszID, 1, 1, TradeTick(9 * 3600, nPrice, 1, 'B'));
    }
    LRESULT Notify(WPARAM wParam, const char* pszKey = kKey, const char* pszAccount = kAccount)
    {
        // A local is enough, because SendMessage returns after the window has handled it.
        CMsgSymbol symbol(pszKey, pszAccount);
        return m_pWnd->SendMessage(WM_REPORT_MSG_NOTIFY, wParam, (LPARAM)&symbol);
    }
    LRESULT QuoteNotify(const char* pszID, WPARAM wCode = 4)
    {
        // The payload names the symbol and lives until the synchronous call returns. The default
        // code 4 is the one the window takes as a quote event.
        std::vector<BYTE> payload = ScriptedEventPayload(pszID, {1});
        return m_pWnd->SendMessage(KN_NOTIFY_MESSAGE, wCode, (LPARAM)payload.data());
    }

    CTestFolder m_folder{"ovkaccountreport"};
    CAccountQuoteDataMgr m_mgr;
    CQuoteDataMgr* m_pOldMgr = nullptr;
    CScriptedStockFeed m_feed;
    CStockFeed* m_pOldFeed = nullptr;
    CTestMainFrame m_frame;
    CForwardView m_view;
    CWnd* m_pWnd = nullptr;
};

} // namespace accountreport
