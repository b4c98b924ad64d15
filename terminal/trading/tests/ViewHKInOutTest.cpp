// The Hong Kong withdrawal views against a scripted trading object: the amount checks, the
// confirmation, what an application sends and the messages of its outcomes; the applications'
// rows with the cancel button, what a cancellation sends; the history's date check, request and
// list; the buttons off while an application runs.
#include "ViewHKInOutApply.h"
#include "ViewHKInOutQuery.h"

#include <KNProxyApi.h>
#include <gtest/gtest.h>
#include <ovCommon.h>
#include <ovTrade.h>

#include <string>
#include <vector>

#include "AccountViewFixture.h"
#include "WatchingTradeObj.h"
#include "OvtRecItems.h"
#include "StockTLRQueryRec.h"
#include "ViewHistory.h"

namespace {

typedef std::vector<std::string> Texts;

// An application as the gateway gives it (13 fields).
Texts Application(const char* pszOID, const char* pszCurrency, const char* pszAmount, const char* pszActions,
                  const char* pszStatus = "處理中")
{
    // The places of the fields matter. Date and time (3 and 4) are shown together, currency and
    // amount are 5 and 6, and the status is 8. Field 11 decides on the cancel button, with "1"
    // giving one and "0" none. A cancellation sends back fields 1, 2, 5 and 12.
    return {"A1", pszOID, "F15", "20240308", "093015", pszCurrency, pszAmount, "", pszStatus, "", "0:", pszActions,
            "W77"};
}

// The tests script an answer with Reply, press a button through the view's own messages, and then
// look at the requests the trading object recorded and at the message boxes that were logged.
// Requests run inside the SendMessage call, so their results can be checked as soon as it returns.
class ViewHKInOutTest : public AccountViewFixture
{
protected:
    ViewHKInOutTest() : AccountViewFixture(1000, "20240308 163000") {}
    // The base fixture gets the object, and m_pWatch keeps the same pointer so that a test can
    // name windows whose state is noted while a request runs.
    CKRTradeStandIn* NewTradeObject() override { return m_pWatch = new CWatchingTradeObj; }
    void SetUp() override
    {
        // The base has to run first, because it sets up the service that gets the currencies
        // below.
        AccountViewFixture::SetUp();
        CTradeServiceOvt* pService = DealMgr.GetTradeService("SVC");
        ASSERT_NE(nullptr, pService);
        // JPY has no name on purpose: the views must then show its code.
        const char* currencies[][2] = {{"HKD", "港幣"}, {"USD", "美元"}, {"JPY", ""}};
        for (const auto& c : currencies)
        {
            CCurrencyInfo currency;
            currency.m_strCode = c[0];
            currency.m_strName = c[1];
            pService->m_currencies.Add(currency);
        }
    }
    void Reply(int nQuery, const std::vector<Texts>& records, int nCode = 0, const char* pszFirst = "",
               const char* pszSecond = "")
    {
        KRQueryAnswer answer;
        // Code 0 is success; the two texts matter only for a refusal, where they become the error
        // code and its description.
        answer.nCode = nCode;
        answer.strErrorCode = pszFirst;
        answer.strDescription = pszSecond;
        answer.strServerTime = m_strAnswerTime;
        answer.records = records;
        m_pTS->SetQueryAnswer(nQuery, &answer);
    }
    CViewHKInOutApply* ApplyView(const std::vector<Texts>& applications = {})
    {
        // The view loads its applications while it is being made, so the answer has to be ready
        // before that.
        Reply(KRP_QUERY_HKQUERYWITHDRAW, applications);
        CViewHKInOutApply* pView = MakeView<CViewHKInOutApply>(0);
        // Drops the requests and messages of the creation, so a test sees only what its own
        // actions cause.
        m_pTS->ClearQueryCalls();
        ovClearMessageLog();
        return pView;
    }
    std::vector<CKRTradeStandIn::QueryCall> Calls(int nQuery) const
    {
        std::vector<CKRTradeStandIn::QueryCall> calls;
        for (const CKRTradeStandIn::QueryCall& call : m_pTS->GetQueryCalls())
            if (call.nQuery == nQuery)
                calls.push_back(call);
        return calls;
    }
    // The messages shown, "text|flags".
    static std::vector<std::string> Messages()
    {
        std::vector<std::string> messages;
        for (int i = 0; i < ovGetMessageCount(); ++i)
        {
            OVMessageRecord record;
            if (ovGetMessage(i, &record))
                messages.push_back(std::string((LPCSTR)record.strText) + "|" + std::to_string(record.nType));
        }
        return messages;
    }
    void Apply(CViewHKInOutApply* pView, const char* pszAmount, int nAnswer)
    {
        // The answer has to be set and the log emptied before the click: the confirmation opens
        // inside SendMessage, which returns only when the application has ended.
        pView->GetAmountEdit().SetWindowText(pszAmount);
        ovSetMessageAnswer(nAnswer);
        ovClearMessageLog();
        pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WITHDRAW_APPLY, BN_CLICKED),
                           (LPARAM)pView->GetApplyButton().GetSafeHwnd());
    }
    // The grid's in-place button of a row pressed.
    static LRESULT PressButton(CViewHKInOutApply* pView, int nRow, int nButton)
    {
        // Builds the notification the grid sends for an in-place button. Column 5 holds the
        // buttons, and the id of the pressed one travels in pt.x.
        COvtReportCtrl* pGrid = pView->GetGrid();
        XTP_NM_REPORTRECORDITEM nm = {};
        nm.hdr.hwndFrom = pGrid->GetSafeHwnd();
        nm.hdr.idFrom = IDC_VIEW_GRID;
        nm.hdr.code = (UINT)OVT_NM_BUTTONCLICK;
        nm.pRow = pGrid->GetRows()->GetAt(nRow);
        nm.pColumn = pGrid->GetColumns()->Find(5);
        // A row number outside the grid gives no row, and then no item is looked up.
        nm.pItem = nm.pRow != NULL ? nm.pRow->GetRecord()->GetItem(5) : NULL;
        nm.pt.x = nButton;
        return pView->SendMessage(WM_NOTIFY, IDC_VIEW_GRID, (LPARAM)&nm);
    }

    CWatchingTradeObj* m_pWatch = nullptr;
};

} // namespace

TEST_F(ViewHKInOutTest, AnAmountThatIsNotAboveZeroIsAskedForAgainAndNothingGoes)
{
    CViewHKInOutApply* pView = ApplyView();
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ("出金申請", std::string((LPCSTR)pView->GetTitle()));
    // Nothing, zero, a negative amount and blanks are treated alike: one message and no question
    // whether to apply.
    for (const char* pszAmount : {"", "0", "-5", "  "})
    {
        SCOPED_TRACE(pszAmount);
        Apply(pView, pszAmount, IDYES);
        // Shown with flags 0, which the message box gives its exclamation icon.
        EXPECT_EQ((std::vector<std::string>{"請輸入申請金額|48"}), Messages());
        EXPECT_EQ(pView->GetAmountEdit().GetSafeHwnd(), ::GetFocus());
        // Starting at -1 shows that GetSel really filled the values in. The whole text must be
        // selected, so typing replaces the wrong amount; "-5" gives 0 to 2.
        int nStart = -1, nEnd = -1;
        pView->GetAmountEdit().GetSel(nStart, nEnd);
        EXPECT_EQ(0, nStart);
        EXPECT_EQ((int)strlen(pszAmount), nEnd);
    }
    EXPECT_TRUE(Calls(KRP_QUERY_HKWITHDRAW).empty());
    // The edit takes digits and one point only.
    EXPECT_TRUE(pView->GetAmountEdit().IsCharAccepted('7'));
    EXPECT_FALSE(pView->GetAmountEdit().IsCharAccepted('-'));
    // With a point already in the text and the caret at its end, a second point must be refused.
    pView->GetAmountEdit().SetWindowText("1.5");
    pView->GetAmountEdit().SetSel(3, 3);
    EXPECT_FALSE(pView->GetAmountEdit().IsCharAccepted('.'));
}

TEST_F(ViewHKInOutTest, AConfirmedApplicationSendsAmountCurrencyAndDateAndQueriesAgain)
{
    CViewHKInOutApply* pView = ApplyView();
    ASSERT_NE(nullptr, pView);
    ASSERT_EQ(3, pView->GetCurrencyCombo().GetCount());
    // The first currency is preselected, which is why HKD is sent below without a choice being
    // made.
    EXPECT_EQ(0, pView->GetCurrencyCombo().GetCurSel());
    Reply(KRP_QUERY_HKWITHDRAW, {{"OID1", "1500.5"}});

    Apply(pView, "1500.5", IDNO);
    // The number after the bar is the message box's flags: 36 is Yes/No (4) plus the question icon
    // (32), 64 is the information icon and 16 the error icon.
    EXPECT_EQ((std::vector<std::string>{"確定辦理出金申請?|36"}), Messages());
    EXPECT_TRUE(Calls(KRP_QUERY_HKWITHDRAW).empty());

    // The states of these two buttons are recorded while the request is running. Both must be off
    // then, or a second click could send the application twice.
    m_pWatch->watched = {pView->GetApplyButton().GetSafeHwnd(), pView->GetQueryButton().GetSafeHwnd()};
    Apply(pView, "1500.5", IDYES);
    EXPECT_EQ((std::vector<std::string>{"確定辦理出金申請?|36", "出金申請己送出|64"}), Messages());
    const std::vector<CKRTradeStandIn::QueryCall> calls = Calls(KRP_QUERY_HKWITHDRAW);
    ASSERT_EQ(1u, calls.size());
    // The amount goes as a number, the currency as the first text and the server's date as the
    // first value.
    EXPECT_DOUBLE_EQ(1500.5, calls[0].texts.dValue);
    EXPECT_STREQ("HKD", calls[0].texts.szText[0]);
    EXPECT_EQ(KNGetServerDate(), calls[0].nValue1);
    EXPECT_EQ("A1", calls[0].strAccountID);
    EXPECT_EQ("T1", calls[0].strTradeID);
    EXPECT_EQ((std::vector<bool>{false, false}), m_pWatch->states);
    EXPECT_TRUE(pView->GetApplyButton().IsWindowEnabled());
    EXPECT_TRUE(pView->GetQueryButton().IsWindowEnabled());
    // A successful application asks for the list once more, so the new entry shows up.
    EXPECT_EQ(1, TakeQueries(pView));
}

TEST_F(ViewHKInOutTest, ARefusedApplicationSaysWhy)
{
    CViewHKInOutApply* pView = ApplyView();
    ASSERT_NE(nullptr, pView);
    // The message is chosen in steps: a transport error has its own text and ignores A and B;
    // otherwise the description comes first with the error code in brackets, so an empty code
    // gives "B()"; with both empty the general failure text is used.
    const struct
    {
        int nCode;
        const char* pszFirst;
        const char* pszSecond;
        std::string strMessage;
    } cases[] = {
        {KRP_ERR_HTTP, "A", "B", "交易主機回應錯誤|16"},
        {8200, "A", "B", "B(A)|16"},
        {8200, "", "B", "B()|16"},
        {8200, "", "", "出金申請失敗|16"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.strMessage);
        Reply(KRP_QUERY_HKWITHDRAW, {}, c.nCode, c.pszFirst, c.pszSecond);
        Apply(pView, "100", IDYES);
        EXPECT_EQ((std::vector<std::string>{"確定辦理出金申請?|36", c.strMessage}), Messages());
        // A refusal changes nothing at the broker's side of the list, so no new query is made.
        EXPECT_EQ(0, TakeQueries(pView));
    }
}

TEST_F(ViewHKInOutTest, WithoutACurrencyTheApplicationFailsAfterTheConfirmation)
{
    CViewHKInOutApply* pView = ApplyView();
    ASSERT_NE(nullptr, pView);
    // Takes the currencies out of the combo box, so none is selected when the application is sent.
    pView->FreeCurrencyCombo();
    // A good answer is waiting, so the failure message can only come from the missing currency.
    Reply(KRP_QUERY_HKWITHDRAW, {{"OID1", "1"}});
    Apply(pView, "100", IDYES);
    // The question comes before the currency is looked up, so the user answers Yes first and then
    // sees the failure.
    EXPECT_EQ((std::vector<std::string>{"確定辦理出金申請?|36", "出金申請失敗|16"}), Messages());
    EXPECT_TRUE(Calls(KRP_QUERY_HKWITHDRAW).empty());
}

TEST_F(ViewHKInOutTest, ACancellableApplicationHasTheButtonThatSendsItsReferences)
{
    CViewHKInOutApply* pView =
        ApplyView({Application("1234", "HKD", "1500.5", "1"), Application("1235", "JPY", "20", "0", "已完成")});
    ASSERT_NE(nullptr, pView);
    CXTPReportRecords* pRecords = pView->GetGrid()->GetRecords();
    ASSERT_EQ(2, pRecords->GetCount());
    CWithdrawQueryRec* pFirst = DYNAMIC_DOWNCAST(CWithdrawQueryRec, pRecords->GetAt(0));
    ASSERT_NE(nullptr, pFirst);
    // Shows the conversions: 20240308 and 093015 become one date and time, 1500.5 gets a thousands
    // comma and two decimals, and HKD is replaced by its name.
    const char* texts[] = {"2024/03/08 09:30:15", "A1", "1,500.50", "港幣", "處理中"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(texts[i], std::string((LPCSTR)pFirst->GetItem(i)->GetCaption(NULL))) << i;
    EXPECT_EQ(1, DYNAMIC_DOWNCAST(COvtRecItemButtons, pFirst->GetItem(5))->GetButtonCount());
    CWithdrawQueryRec* pSecond = DYNAMIC_DOWNCAST(CWithdrawQueryRec, pRecords->GetAt(1));
    // The item is there in each row, but without a button when the application's action field is
    // "0".
    EXPECT_EQ(0, DYNAMIC_DOWNCAST(COvtRecItemButtons, pSecond->GetItem(5))->GetButtonCount());
    // A currency without a name shows its id.
    EXPECT_EQ("JPY", std::string((LPCSTR)pSecond->GetItem(3)->GetCaption(NULL)));

    // Answered No: nothing goes.
    ovSetMessageAnswer(IDNO);
    PressButton(pView, 0, ID_ROW_WITHDRAW_CANCEL);
    EXPECT_EQ((std::vector<std::string>{"確定取消出金申請?|36"}), Messages());
    EXPECT_TRUE(Calls(KRP_QUERY_HKWITHDRAWCANCEL).empty());

    Reply(KRP_QUERY_HKWITHDRAWCANCEL, {{"1234", "1500.5"}});
    ovSetMessageAnswer(IDYES);
    ovClearMessageLog();
    m_pWatch->watched = {pView->GetApplyButton().GetSafeHwnd(), pView->GetQueryButton().GetSafeHwnd()};
    m_pWatch->states.clear();
    PressButton(pView, 0, ID_ROW_WITHDRAW_CANCEL);
    // Both buttons off while the cancellation runs, back on after it.
    EXPECT_EQ((std::vector<bool>{false, false}), m_pWatch->states);
    EXPECT_TRUE(pView->GetApplyButton().IsWindowEnabled());
    EXPECT_TRUE(pView->GetQueryButton().IsWindowEnabled());
    m_pWatch->watched.clear();
    EXPECT_EQ((std::vector<std::string>{"確定取消出金申請?|36", "取消申請成功|64"}), Messages());
    const std::vector<CKRTradeStandIn::QueryCall> calls = Calls(KRP_QUERY_HKWITHDRAWCANCEL);
    ASSERT_EQ(1u, calls.size());
    // The application's id "1234" is sent as the number 1234, and the currency, F15 and W77 go
    // back just as they came with the row, so the view has to keep them even though it shows only
    // the currency.
    EXPECT_DOUBLE_EQ(1234.0, calls[0].texts.dValue);
    EXPECT_STREQ("HKD", calls[0].texts.szText[0]);
    EXPECT_STREQ("F15", calls[0].texts.szText[1]);
    EXPECT_STREQ("W77", calls[0].texts.szText[2]);
    EXPECT_EQ(KNGetServerDate(), calls[0].nValue1);
    // A successful cancellation refreshes the list as a successful application does.
    EXPECT_EQ(1, TakeQueries(pView));

    // The answer Yes from above is still set, so the question is passed again and only the result
    // differs.
    Reply(KRP_QUERY_HKWITHDRAWCANCEL, {}, 8200);
    ovClearMessageLog();
    PressButton(pView, 0, ID_ROW_WITHDRAW_CANCEL);
    EXPECT_EQ((std::vector<std::string>{"確定取消出金申請?|36", "取消申請失敗|16"}), Messages());
    EXPECT_EQ(0, TakeQueries(pView));
}

TEST_F(ViewHKInOutTest, TheHistoryChecksItsRangeAndListsThePastWithdrawals)
{
    Reply(KRP_QUERY_HKQUERYHISTWITHDRAW,
          {{"A1", "88", "F15", "20240301", "120000", "USD", "20", "已完成", "0:"},
           {"A1", "89", "F15", "20240302", "130000", "JPY", "3000", "已退回", "0:"}});
    CViewHKInOutQuery* pView = MakeView<CViewHKInOutQuery>(0);
    ASSERT_NE(nullptr, pView);
    EXPECT_EQ("歷史出金查詢", std::string((LPCSTR)pView->GetTitle()));
    m_pTS->ClearQueryCalls();
    ovClearMessageLog();
    // The range starts on the 8th and ends on the 1st. The view must refuse it before any request
    // goes out.
    ASSERT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_FROM, 20240308));
    ASSERT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_TO, 20240301));
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), (LPARAM)pView->GetQueryButton().GetSafeHwnd());
    EXPECT_EQ((std::vector<std::string>{"查詢日期設定錯誤|16"}), Messages());
    EXPECT_TRUE(Calls(KRP_QUERY_HKQUERYHISTWITHDRAW).empty());

    ASSERT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_FROM, 20240301));
    ASSERT_TRUE(ViewSetPickerDate(pView, IDC_HISTORY_TO, 20240308));
    pView->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_VIEW_QUERY, BN_CLICKED), (LPARAM)pView->GetQueryButton().GetSafeHwnd());
    const std::vector<CKRTradeStandIn::QueryCall> calls = Calls(KRP_QUERY_HKQUERYHISTWITHDRAW);
    ASSERT_EQ(1u, calls.size());
    // The dates travel as numbers written year, month, day, the start as the first value and the
    // end as the second.
    EXPECT_EQ(20240301, calls[0].nValue1);
    EXPECT_EQ(20240308, calls[0].nValue2);
    EXPECT_EQ("A1", calls[0].strAccountID);

    CListCtrl& list = pView->GetList();
    ASSERT_EQ(5, list.GetHeaderCtrl()->GetItemCount());
    ASSERT_EQ(2, list.GetItemCount());
    // Five columns are made from nine fields: date and time are joined, the amount 20 is shown as
    // 20.00, and USD appears under its name.
    const char* first[] = {"2024/03/01 12:00:00", "A1", "20.00", "美元", "已完成"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(first[i], std::string((LPCSTR)list.GetItemText(0, i))) << i;
    EXPECT_EQ("JPY", std::string((LPCSTR)list.GetItemText(1, 3)));
    EXPECT_EQ("3,000.00", std::string((LPCSTR)list.GetItemText(1, 2)));
    // Each of the two lines is checked to show its record, and the second also carries an order as
    // item data, marked as an overseas deal.
    COrder* pOrder = (COrder*)list.GetItemData(1);
    ASSERT_NE(nullptr, pOrder);
    EXPECT_EQ(1, pOrder->nOwnerIndex);
    EXPECT_EQ(KR_DEAL_OVERSEA, pOrder->nDealKind);
}
