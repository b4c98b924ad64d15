// The Hong Kong bank-balance exchange through the plug-in against the broker peer: a pending
// balance answered with the follow-up request form, the host sending it back as market 5
// function 20 with the form's values, the silent and the last follow-up; and the peer's account
// playing a balance that completes after its polls.
#include <gtest/gtest.h>

#include "BrokerPeer.h"
#include "HKReplyRows.h"
#include "ResultRecords.h"
#include "TSHost.h"
#include "TSPeerHostTest.h"
#include "TSRecords.h"

namespace
{
typedef std::vector<std::string> R;
// The five texts all differ, so a mix-up of positions shows: the second one, acct-1, is what the
// peer must receive as u0.
const CTSTexts kPollUser{"U0", "acct-1", "U2", "U3", "U4"};

class TSHKPollingTest : public CTSPeerHostTest
{
protected:
    // Market 5's function with the records: the flag; the document in document.
    int Ask(int function, const std::vector<R>& records, std::string& document)
    {
        // The set is a named local because Request gets it only through Get and it has to live
        // until the call is over.
        const CTSRecordSet list(records);
        return m_host.Request(5, function, kPollUser, kSign, list.Get(), document);
    }
    // The follow-up form's values: Cmd, SubCmd, P0, P1 (and the count of values).
    static R FormOf(const std::string& document)
    {
        CResultDoc form;
        // A document that does not load gives one marker value, which can never equal a five-value
        // form and shows up in the failure text.
        if (!form.Load(document))
            return {"<unreadable>"};
        // The count is taken over all children of Parameters, so "2" proves that P0 and P1 are the
        // whole list.
        return {form.Attr("/Request", "Cmd"), form.Attr("/Request", "SubCmd"),
                form.Text("/Request/ParametersArray/Parameters/P0"),
                form.Text("/Request/ParametersArray/Parameters/P1"),
                std::to_string(form.Count("/Request/ParametersArray/Parameters/*"))};
    }
    BrokerPeerRecord Last()
    {
        // With no request received, an empty record is returned, since back() on an empty vector
        // is undefined; the expectations on its page and values then fail normally.
        const auto requests = m_peer.Requests();
        return requests.empty() ? BrokerPeerRecord() : requests.back();
    }
};
}

TEST_F(TSHKPollingTest, APendingBalanceIsPolledWithTheFormsValues)
{
    // A row holding just a Cookie is what makes the balance pending: function 19 then returns 2
    // and the document is a form, not records.
    ASSERT_TRUE(m_peer.QueueBody("eHKBankBalance", ReplyXml(RowXml({{"Cookie", "K1"}}))));
    std::string document;
    ASSERT_EQ(2, Ask(19, {}, document));
    R form = FormOf(document);
    EXPECT_EQ((R{"5", "20", "0", "K1", "2"}), form);
    BrokerPeerRecord posted = Last();
    EXPECT_EQ("eHKBankBalance", posted.Page());
    // The whole key list is compared, so an extra parameter fails as surely as a missing one.
    EXPECT_EQ((std::vector<std::string>{"u0", "t0", "t1"}), posted.Keys());
    EXPECT_EQ("acct-1", posted.Value("u0"));
    EXPECT_TRUE(posted.StampOk());

    // The host sends the form back: p0 and p1 alone reach the follow-up page.
    ASSERT_TRUE(m_peer.QueueBody("eHKBankBalance2", ReplyXml(RowXml({{"Cookie", "K2"}}))));
    // The record is built from the parsed form and not from literals, so K1 in the next post
    // proves the round trip.
    ASSERT_EQ(2, Ask(20, {R{form[2], form[3]}}, document));
    form = FormOf(document);
    // Each pending reply brings its own cookie: the new form holds K2, and sending K1 again would
    // be out of step with the peer.
    EXPECT_EQ((R{"5", "20", "0", "K2", "2"}), form);
    posted = Last();
    EXPECT_EQ("eHKBankBalance2", posted.Page());
    EXPECT_EQ((std::vector<std::string>{"p0", "p1"}), posted.Keys());
    EXPECT_EQ("0", posted.Value("p0"));
    EXPECT_EQ("K1", posted.Value("p1"));
    EXPECT_TRUE(posted.FormOk());

    // Complete rows: return 1, a 23-field record each.
    ASSERT_TRUE(m_peer.QueueBody("eHKBankBalance2",
                                 ReplyXml(RowXml(HKBalanceRowAttrs()) + RowXml(HKBalanceRowAttrs("A2")))));
    ASSERT_EQ(1, Ask(20, {R{form[2], form[3]}}, document));
    EXPECT_EQ("K2", Last().Value("p1"));
    CResultRecords balances;
    ASSERT_TRUE(balances.Load(document)) << document;
    EXPECT_EQ((std::vector<R>{HKBalanceRecord(), HKBalanceRecord("A2")}), balances.Records());
}

TEST_F(TSHKPollingTest, TheSilentAndTheLastFollowUp)
{
    const std::string refused = "<Result ServerTime='t'><Error Code='B9' Msg='m'/><Data/></Result>";
    const std::string complete = ReplyXml(RowXml(HKBalanceRowAttrs()));
    // Both replies must look the same to the host: neither the error B9 nor the complete row may
    // reach the document of function 21, although the request is still posted.
    for (const std::string& reply : {refused, complete}) {
        SCOPED_TRACE(reply);
        std::string document;
        ASSERT_TRUE(m_peer.QueueBody("eHKBankBalance2", reply));
        EXPECT_EQ(1, Ask(21, {R{"0", "K"}}, document));
        CResultRecords silent;
        ASSERT_TRUE(silent.Load(document)) << document;
        EXPECT_EQ(0, silent.Code());
        EXPECT_EQ(0u, silent.Count());
        EXPECT_EQ("eHKBankBalance2", Last().Page());
    }
    std::string document;
    ASSERT_TRUE(m_peer.QueueBody("eHKBankBalance2", refused));
    // The last follow-up ends in 0 and code 8200 whatever the reply. The peer's error code B9 is
    // passed on, but its message "m" gives way to "Time Out".
    EXPECT_EQ(0, Ask(22, {R{"0", "K"}}, document));
    CResultDoc timeout;
    ASSERT_TRUE(timeout.Load(document)) << document;
    EXPECT_EQ(8200, timeout.Code());
    EXPECT_EQ("B9", timeout.Text("/Result/Error/ErrCode"));
    EXPECT_EQ("Time Out", timeout.Text("/Result/Error/Desc"));
    ASSERT_TRUE(m_peer.QueueBody("eHKBankBalance2", complete));
    // Even a complete balance is reported as a time-out here; ErrCode is empty because this reply
    // carries no error.
    EXPECT_EQ(0, Ask(22, {R{"0", "K"}}, document));
    ASSERT_TRUE(timeout.Load(document)) << document;
    EXPECT_EQ("", timeout.Text("/Result/Error/ErrCode"));
    EXPECT_EQ("Time Out", timeout.Text("/Result/Error/Desc"));
}

TEST_F(TSHKPollingTest, ACookieComesBackToThePeerUnchanged)
{
    // The cookie mixes characters that have a meaning in a form body (&, +, =, %, space) with
    // double-byte characters whose second bytes are '@' and '\\'. The literal %7C must not turn
    // into '|' on the way.
    const std::string cookie = "K&+=\xA4\x40 %7C|\xB1\x5C";
    // The ampersand is written as an entity because the attribute text goes into the XML as given;
    // the form must show it as a plain '&' again.
    ASSERT_TRUE(m_peer.QueueBody("eHKBankBalance", ReplyXml(RowXml({{"Cookie", "K&amp;+=\xA4\x40 %7C|\xB1\x5C"}}))));
    std::string document;
    ASSERT_EQ(2, Ask(19, {}, document));
    const R form = FormOf(document);
    ASSERT_EQ(cookie, form[3]);
    // Only the posted request matters here, so no reply is queued for the follow-up page and the
    // flag is not looked at.
    Ask(20, {R{form[2], form[3]}}, document);
    const BrokerPeerRecord posted = Last();
    EXPECT_EQ("eHKBankBalance2", posted.Page());
    EXPECT_TRUE(posted.FormOk()) << posted.Get("form_error");
    EXPECT_EQ(cookie, posted.Value("p1"));
}

TEST_F(TSHKPollingTest, ThePeersAccountCompletesAfterItsPolls)
{
    // With polls=3 the first request and two follow-ups are answered as pending, and the third
    // follow-up brings the balance.
    ASSERT_EQ("ok", m_peer.Control("hkbalance", "u0=acct-1&polls=3"));
    // A purchase filled today: its net in transit at T+2 (F3), nothing at T+1 (F4).
    ASSERT_EQ("H0001", m_peer.Control("hkorder", "u0=acct-1&stock=0700&side=B&qty=100&price=320"));
    ASSERT_EQ("ok", m_peer.Control("hkfill", "u0=acct-1&order=H0001&qty=100&price=320"));
    std::string document;
    int flag = Ask(19, {}, document);
    int polls = 0;
    // The limit of 10 turns a balance that never completes into a failed expectation instead of an
    // endless loop.
    while (flag == 2 && polls < 10) {
        const R form = FormOf(document);
        ASSERT_EQ("20", form[1]);
        flag = Ask(20, {R{form[2], form[3]}}, document);
        ++polls;
    }
    EXPECT_EQ(1, flag);
    EXPECT_EQ(3, polls);
    CResultRecords balance;
    ASSERT_TRUE(balance.Load(document)) << document;
    ASSERT_EQ(1u, balance.Count());
    const R record = balance.Record(0);
    ASSERT_EQ(23u, record.size());
    EXPECT_EQ("acct-1", record[0]);
    EXPECT_EQ("HKD", record[2]);
    // 100 shares at 320 cost 32000; the remaining 62.27 is charged on top, and the sum is negative
    // because the money goes out.
    EXPECT_EQ("-32062.27", record[3]);
    EXPECT_EQ("0.00", record[4]);
    EXPECT_EQ("100000.00", record[5]);
    // Bank accounts and currency rates of the account.
    ASSERT_EQ(1, Ask(14, {}, document));
    CResultRecords bank;
    ASSERT_TRUE(bank.Load(document));
    ASSERT_EQ(1u, bank.Count());
    EXPECT_EQ(6u, bank.Record(0).size());
    EXPECT_EQ("024-acct-1", bank.Record(0)[5]);
    ASSERT_EQ(1, Ask(25, {}, document));
    CResultRecords rates;
    ASSERT_TRUE(rates.Load(document));
    ASSERT_EQ(3u, rates.Count());
    const R usd = rates.Record(0);
    ASSERT_EQ(8u, usd.size());
    // The first six of the eight fields are compared; the last two are left open.
    EXPECT_EQ((R{"USD", "美元", "7.8100", "7.7900", "1", "7.80000"}), R(usd.begin(), usd.begin() + 6));
    // The rates request has an empty body, so not even the account is sent with it.
    EXPECT_EQ("", Last().Body());
}
