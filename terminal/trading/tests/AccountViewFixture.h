#pragma once
// The account views' test fixture: the scripted trading object with trader "T1" and account "A1"
// (AccountViewSetup.h) behind the deal manager, message boxes answered OK and logged, a main
// window for the views, and the helpers that make a view, script an answer, run the queries the
// view posted and send the grid's notifications.
#include <afxpriv.h>
#include <gtest/gtest.h>
#include <KRProxy2.h>
#include <Order.h>
#include <ovCommon.h>
#include <ovTrade.h>

#include <string>
#include <vector>

#include "AccountViewSetup.h"
#include "StockTradeRec.h"
#include "TestTradeFrame.h"
#include "TradeLayoutConfig.h"
#include "ViewTitleReport.h"
#include "ViewTrade.h"

class AccountViewFixture : public testing::Test
{
protected:
    typedef std::vector<std::string> Fields;

    // The frame's width and the time of the scripted answers.
    AccountViewFixture(int cxFrame, const char* pszAnswerTime) : m_cxFrame(cxFrame), m_strAnswerTime(pszAnswerTime) {}

    // The trading object behind the deal manager.
    virtual CKRTradeStandIn* NewTradeObject() { return new CKRTradeStandIn; }
    void SetUp() override
    {
        m_pTS = NewTradeObject();
        ASSERT_TRUE(SetUpAccountA1(m_pTS));
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        m_pFrame = new CTestTradeFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "trade", WS_OVERLAPPEDWINDOW, CRect(0, 0, m_cxFrame, 480)));
    }
    void TearDown() override
    {
        if (m_pFrame->GetSafeHwnd() != NULL)
            m_pFrame->DestroyWindow();
        MSG msg;
        while (::PeekMessage(&msg, NULL, WM_OVT_ORDERTOVIEW, WM_OVT_ORDERTOVIEW, PM_REMOVE))
            delete (COrder*)msg.lParam;
        delete m_pFrame;
        CLayoutBuilder::SetDocumentText(NULL);
        DealMgr.SetServiceObject("SVC", NULL);
        DealMgr.RemoveTradeServices();
        DealMgr.SetActServiceTSID("");
        DealMgr.SetTradeConnState(0);
        m_pTS->Release();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
    // The answer of a query (the fixture's time when none is given).
    void Answer(int nQuery, const std::vector<Fields>& records, const char* pszTime = NULL)
    {
        KRQueryAnswer answer;
        answer.strServerTime = pszTime != NULL ? pszTime : m_strAnswerTime.c_str();
        answer.records = records;
        m_pTS->SetQueryAnswer(nQuery, &answer);
    }
    // A view of a trade type, created and updated (its first query runs then).
    template <class View>
    View* MakeView(int nTradeType)
    {
        View* pView = new View;   // deleted with its window
        pView->SetViewData(nTradeType);
        if (!pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, m_cxFrame - 20, 400), m_pFrame, 0xE900))
            return nullptr;
        pView->SendMessage(WM_INITIALUPDATE);
        Drain(pView);
        return pView;
    }
    // Runs the queries the view posted to itself; their number.
    static int Drain(CWnd* pView)
    {
        int n = 0;
        MSG msg;
        while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        {
            ++n;
            ::DispatchMessage(&msg);
        }
        return n;
    }
    // The query commands the view posted (taken, not run).
    static int TakeQueries(CWnd* pView)
    {
        int n = 0;
        MSG msg;
        while (::PeekMessage(&msg, pView->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
            if (LOWORD(msg.wParam) == IDC_VIEW_QUERY)
                ++n;
        return n;
    }
    static std::vector<std::string> OrderNumbers(CViewTitleReport* pView)
    {
        std::vector<std::string> numbers;
        CXTPReportRecords* pRecords = pView->GetGrid()->GetRecords();
        for (int i = 0; i < pRecords->GetCount(); ++i)
            numbers.push_back((LPCSTR)((CStockTradeRec*)pRecords->GetAt(i))->GetOrder()->strOrderNo);
        return numbers;
    }
    static CStockTradeRec* Row(CViewTitleReport* pView, int n)
    {
        return (CStockTradeRec*)pView->GetGrid()->GetRecords()->GetAt(n);
    }
    // The grid's notification of a row (a button's id, or a link).
    static LRESULT Notify(CViewTitleReport* pView, int nRow, int nCode, int nX, int nColumn = 1)
    {
        COvtReportCtrl* pGrid = pView->GetGrid();
        XTP_NM_REPORTRECORDITEM nm = {};
        nm.hdr.hwndFrom = pGrid->GetSafeHwnd();
        nm.hdr.idFrom = IDC_VIEW_GRID;
        nm.hdr.code = (UINT)nCode;
        nm.pRow = pGrid->GetRows()->GetAt(nRow);
        nm.pColumn = pGrid->GetColumns()->Find(nColumn);
        nm.pItem = nm.pRow != NULL ? nm.pRow->GetRecord()->GetItem(nColumn) : NULL;
        nm.nHyperlink = 0;
        nm.pt.x = nX;
        return pView->SendMessage(WM_NOTIFY, IDC_VIEW_GRID, (LPARAM)&nm);
    }

    int m_cxFrame;
    std::string m_strAnswerTime;
    CKRTradeStandIn* m_pTS = nullptr;
    CTestTradeFrame* m_pFrame = nullptr;
};
