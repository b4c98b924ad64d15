// Parse entries, events, requests and the symbol interface of symbol objects built from the
// shipped configuration.
#include "TestSupport.h"

#include "objects/FeedEvent.h"
#include "objects/HeaderBox.h"
#include "objects/TickBox.h"
#include "workers/RequestQueue.h"

#include <string.h>

namespace {

struct QueuedRequest
{
    int kind;
    std::vector<std::string> params;
    BOOL unique;
};

// Lets a test steer what the symbol asks of its owner: only "APP" may read, m_bLoadRule switches
// the Load-list rule, and queued requests are kept in m_requests in place of being sent.
class CParseOwner : public CTestOwner
{
public:
    BOOL IsAppAllowed(LPCTSTR app) const override { return CString(app) == "APP"; }
    BOOL UseLoadListRule() const override { return m_bLoadRule; }
    int QueueRequest(LPCTSTR, int kind, const CStringArray& params, BOOL unique, BOOL) override
    {
        // Copies the parameters into strings, so the record stays valid after the caller reuses
        // its array.
        QueuedRequest r{kind, {}, unique};
        for (INT_PTR i = 0; i < params.GetSize(); ++i)
            r.params.push_back((LPCTSTR)params[i]);
        m_requests.push_back(r);
        return 1;
    }
    BOOL m_bLoadRule = FALSE;
    std::vector<QueuedRequest> m_requests;
};

class SymbolParseTest : public testing::Test
{
protected:
    // Takes item 1 from the first map of exchange 1 that has it, so the tests run on the shipped
    // field layout. A failed ASSERT here skips the test body but not TearDown, which then deletes
    // a null m_symbol without harm.
    void SetUp() override
    {
        ASSERT_EQ(1, RTLoadExchangesResource(&m_owner, GetModuleHandle(nullptr), m_exchanges));
        CExch* exch = nullptr;
        ASSERT_TRUE(m_exchanges.Lookup(1, exch));
        for (int i = 0; i < exch->GetMapCount() && !m_item; ++i)
            m_item = exch->GetMap(i)->FindItem(1);
        ASSERT_NE(nullptr, m_item);
        m_symbol = new CSymbolObject(&m_owner, 1, RTSymbolKey("2330"), "2330", m_item, "");
        ASSERT_EQ(1, m_symbol->EnsureAllocated());
        ASSERT_EQ(1, m_symbol->EnsureLoaded());
    }
    void TearDown() override
    {
        // The symbol goes first because it was built on m_item, which comes from the exchanges
        // freed next.
        delete m_symbol;
        RTFreeExchanges(m_exchanges);
    }

    CParseOwner m_owner;
    CExchMap m_exchanges;
    CItemConfig* m_item = nullptr;
    CSymbolObject* m_symbol = nullptr;
};

} // namespace

TEST_F(SymbolParseTest, QuoteEventsOnlyWhenSubscribed)
{
    CRTEventList events;
    // Sections are split by '~'. Section 0 holds header pairs, here field 48 = 2550. A section
    // starting with 1 is for tick box 1: the index, the field ids 47, 48 and 51, then their values
    // in the same order.
    ASSERT_EQ(1, m_symbol->ApplyQuote(RT("0|48^2550~1|1|47^48^51|090001^2550^3"), FALSE, &events));
    // Without a subscription the quote is still stored, as the tick count of 1 shows; only the
    // event is held back.
    EXPECT_EQ(0, events.GetCount());
    EXPECT_EQ(1, m_symbol->GetTickBox(1)->GetCount());

    // Count 0 is the quote subscription; counts 1 and up belong to the tick boxes.
    m_symbol->RaiseCount(0);
    ASSERT_EQ(1, m_symbol->ApplyQuote(RT("1|2|47^48^51|090002^2551^4"), FALSE, &events));
    ASSERT_EQ(1, events.GetCount());
    RTEvent* ev = events.GetAt(0);
    EXPECT_EQ(RTEV_SYMBOL, ev->nKind);
    EXPECT_EQ("2330", std::string(ev->strID));
    EXPECT_EQ(1, ev->nExch);
    // One tick box changed, so the arrays of the event have one entry: box 1, now at index 2.
    EXPECT_EQ(1, ev->nCount);
    EXPECT_EQ(1, ev->nTickID[0]);
    EXPECT_EQ(2, ev->nIndex[0]);
    EXPECT_EQ(0, ev->bPulled);
}

TEST_F(SymbolParseTest, PulledQuoteSetsSnapshotFlagPushedDoesNot)
{
    CRTEventList events;
    m_symbol->RaiseCount(0);
    m_symbol->ApplyQuote(RT("0|48^2550"), FALSE, &events);
    EXPECT_FALSE(m_symbol->HasSnapshot());
    // A pulled reply opens with an extra section naming exchange and symbol, "1^2330"; the
    // sections after it read like those of a pushed quote.
    m_symbol->ApplyPullQuote(RT("1^2330~0|48^2551"), &events);
    EXPECT_TRUE(m_symbol->HasSnapshot());
    ASSERT_EQ(2, events.GetCount());
    EXPECT_EQ(1, events.GetAt(1)->bPulled);
    m_symbol->ResetSnapshotFlags();
    EXPECT_FALSE(m_symbol->HasSnapshot());
}

TEST_F(SymbolParseTest, TickArrayReportsEveryChangedBox)
{
    CRTEventList events;
    // Box 1 gets a trade at index 5. Box 3 is a snapshot list, so its section has two numbers
    // before the field ids: position 1 in a list of 2.
    const RTText text = RT("1|5|47^48^51|090001^2550^3~3|1|2|71^48^51|B^100^5");
    // Unlike ApplyQuote, which stores without a subscription, this stores nothing and returns 0.
    EXPECT_EQ(0, m_symbol->ApplyTickArray(text, &events));   // no tick subscription
    EXPECT_EQ(0, m_symbol->GetTickBox(1)->GetCount());

    m_symbol->RaiseCount(1);
    ASSERT_EQ(1, m_symbol->ApplyTickArray(text, &events));
    ASSERT_EQ(1, events.GetCount());
    RTEvent* ev = events.GetAt(0);
    EXPECT_EQ(RTEV_TICKARRAY, ev->nKind);
    ASSERT_EQ(2, ev->nCount);
    EXPECT_EQ(1, ev->nTickID[0]);
    EXPECT_EQ(3, ev->nTickID[1]);
    EXPECT_EQ(5, ev->nIndex[0]);
    // For the snapshot list the event carries the list length 2, not the position 1 that changed.
    EXPECT_EQ(2, ev->nIndex[1]);
}

TEST_F(SymbolParseTest, TicksFillTheSummaryAndTheCurrentIndex)
{
    CRTEventList events;
    m_symbol->RaiseCount(0);
    ASSERT_EQ(1, m_symbol->ApplyTicks(RT("1|1|47^48^51|090001^2550^3"), &events));
    ASSERT_EQ(1, events.GetCount());
    RTEvent* ev = events.GetAt(0);
    EXPECT_EQ(RTEV_TICK, ev->nKind);
    RTTickSummary summary;
    memcpy(&summary, ev->summary, sizeof(summary));
    EXPECT_EQ(2550, summary.nPrice);
    EXPECT_EQ(1, ev->nCount);
}

TEST_F(SymbolParseTest, SymbolInterfaceReadsAndRefusesUnknownApps)
{
    CRTEventList events;
    m_symbol->ApplyTicks(RT("1|1|47^48^51|090001^2550^3"), &events);
    m_symbol->ApplyTicks(RT("1|2|47^48^51|090002^2551^4"), &events);
    m_symbol->ApplyTicks(RT("1|3|47^48^51|090003^2552^5"), &events);
    IRTItem* item = m_symbol->GetItem();
    // The way back from the interface to the object that handed it out must give the same symbol.
    EXPECT_EQ(m_symbol, CSymbolObject::FromItem(item));

    const int size = (int)sizeof(RTTick1);
    BYTE buffer[sizeof(RTTick1) * 4];
    memset(buffer, 0xCC, sizeof(buffer));
    // Start -1 asks for the newest record. The result is the number of ticks the list holds, 3,
    // not the number copied, which is 1.
    EXPECT_EQ(3, item->GetTicks("APP", 1, -1, 1, size, buffer));
    EXPECT_EQ(2552, ReadI32(buffer + 4));   // newest

    memset(buffer, 0xCC, sizeof(buffer));
    // From index 2 only records 2 and 3 exist, so two are written although ten were asked for. The
    // buffer has room for four, and the untouched 0xCC after the second shows where writing
    // stopped.
    EXPECT_EQ(3, item->GetTicks("APP", 1, 2, 10, size, buffer));
    EXPECT_EQ(2551, ReadI32(buffer + 4));
    EXPECT_EQ(2552, ReadI32(buffer + size + 4));
    EXPECT_EQ(0xCC, buffer[2 * size]);      // only what exists is written

    memset(buffer, 0xCC, sizeof(buffer));
    // A refused app gets 0 and a zeroed record, so it can neither read data nor mistake old buffer
    // contents for it.
    EXPECT_EQ(0, item->GetTicks("OTHER", 1, -1, 1, size, buffer));
    for (int i = 0; i < size; ++i)
        ASSERT_EQ(0, buffer[i]);
    // A box number the item does not have gives 0 as well.
    EXPECT_EQ(0, item->GetTicks("APP", 9, 1, 1, size, buffer));
    EXPECT_EQ(3, item->GetTickCount("APP", 1));
    EXPECT_EQ(0, item->GetTickCount("OTHER", 1));

    BYTE quote[64];
    memset(quote, 0xCC, sizeof(quote));
    EXPECT_EQ(0, item->GetQuote("OTHER", quote, sizeof(quote)));
    for (BYTE b : quote)
        ASSERT_EQ(0, b);
    EXPECT_EQ(1, item->GetQuote("APP", quote, sizeof(quote)));

    EXPECT_EQ(3, item->GetTickBoxCount());
    // Box numbers start at 1 and are separate from tick ids: box 2 has id 8. GetBoxNumber goes the
    // other way, and both answer -1 for what the item lacks.
    EXPECT_EQ(8, item->GetTickId(2));
    EXPECT_EQ(-1, item->GetTickId(4));
    EXPECT_EQ(3, item->GetBoxNumber(3));
    EXPECT_EQ(-1, item->GetBoxNumber(99));
    RTItemLayout layout;
    memset(&layout, 0, sizeof(layout));
    item->Describe(&layout);
    EXPECT_EQ(3, layout.nTickCount);
    EXPECT_EQ(m_symbol->GetHeader()->DataSize(), layout.nHeaderSize);
    EXPECT_EQ(1, layout.nQuote[2]);
    item->AddRef();
    EXPECT_EQ(0, item->Release());
    EXPECT_EQ(0, item->Release());          // never below 0
}

// A snapshot can be answered before a trade and arrive after it. Taking its last trade as the
// newest would turn the price back from 109500 to 105790, so the test checks both kinds of
// storage: full lists, and the latest record only.
TEST_F(SymbolParseTest, APulledQuoteOlderThanThePushedTradesLeavesTheNewestTrade)
{
    // A symbol with its tick lists loaded, and one served for quotes only.
    CSymbolObject quoteOnly(&m_owner, 1, RTSymbolKey("2330"), "2330", m_item, "");
    // EnsureLoaded is left out on purpose: without it the symbol serves quotes only.
    ASSERT_EQ(1, quoteOnly.EnsureAllocated());
    for (CSymbolObject* symbol : {m_symbol, &quoteOnly}) {
        SCOPED_TRACE(symbol == m_symbol ? "loaded" : "quote only");
        CRTEventList events;
        symbol->RaiseCount(0);
        ASSERT_EQ(1, symbol->ApplyQuote(RT("0|6^108500~1|20|47^48^51|092950^105790^4"), FALSE, &events));
        ASSERT_EQ(1, symbol->ApplyTicks(RT("1|21|47^48^51|093010^109500^1"), &events));
        // The snapshot pulled at the subscription, answered before trade 21, comes after it.
        ASSERT_EQ(1, symbol->ApplyPullQuote(RT("1^2330~0|6^108500~1|20|47^48^51|092950^105790^4"), &events));
        BYTE latest[sizeof(RTTick1)];
        // GetTicks returns the tick count, so 21 shows that the late snapshot ending at 20 did not
        // lower it.
        EXPECT_EQ(21, symbol->GetItem()->GetTicks("APP", 1, -1, 1, (int)sizeof(latest), latest));
        EXPECT_EQ(109500, ReadI32(latest + 4));
        EXPECT_EQ(1, ReadI32(latest + 8));
        // The next trade follows.
        ASSERT_EQ(1, symbol->ApplyTicks(RT("1|22|47^48^51|093011^108000^2"), &events));
        EXPECT_EQ(22, symbol->GetItem()->GetTicks("APP", 1, -1, 1, (int)sizeof(latest), latest));
        EXPECT_EQ(108000, ReadI32(latest + 4));
    }
}

TEST_F(SymbolParseTest, QuotePullWithAndWithoutQuoteList)
{
    // Box 0 stands for the quote, which is pulled with kind 1. The parameter holds symbol,
    // exchange and, when the item has one, the quote list; the bare item below gives just
    // "1101,1".
    m_symbol->PullRange(0, 0, 0);
    ASSERT_EQ(1u, m_owner.m_pulls.size());
    EXPECT_EQ(1, m_owner.m_pulls[0].kind);
    EXPECT_EQ(std::vector<std::string>{"2330,1,1:2"}, m_owner.m_pulls[0].params);

    CTestItem bare(&m_owner, 2);
    bare.AddTick(1, 1, 1);
    CSymbolObject* plain = bare.MakeSymbol("1101", 1);
    plain->PullRange(0, 0, 0);
    ASSERT_EQ(2u, m_owner.m_pulls.size());
    EXPECT_EQ(1, m_owner.m_pulls[1].kind);
    EXPECT_EQ(std::vector<std::string>{"1101,1"}, m_owner.m_pulls[1].params);
    // Deleted by hand before bare goes out of scope, since bare's map owns the item the symbol was
    // built on.
    delete plain;
}

TEST_F(SymbolParseTest, MultiTickRequestKeepsOnlyMissingRanges)
{
    // an index series (type 2) is the list kind that reports gaps
    CTestItem series(&m_owner, 2);
    series.AddTick(5, 2, 1);
    CSymbolObject* symbol = series.MakeSymbol("2330", 1);
    CRTEventList events;
    symbol->RaiseCount(1);
    // Pulled ticks may carry several lines from one start index. The two replies fill 1 to 3 and 7
    // to 9, so the count is 9 while 4 to 6 are missing.
    ASSERT_EQ(1, symbol->ApplyPullTicks(RT("1|1|47^48^51|090001^1^1|090002^2^1|090003^3^1"), &events));
    ASSERT_EQ(1, symbol->ApplyPullTicks(RT("1|7|47^48^51|090007^7^1|090008^8^1|090009^9^1"), &events));
    EXPECT_EQ(9, symbol->GetTickBox(1)->GetCount());
    EXPECT_TRUE(symbol->HasTickList());

    CStringArray complete;
    complete.Add("2330,1");
    complete.Add("20240115");
    complete.Add("1");
    // Kind 7 lists its ranges as "start,length" joined by ';'. Both ranges are held here, so the
    // answer is 0, no request needed, and the text is left as it was.
    complete.Add("1,3;7,3");
    EXPECT_EQ(0, symbol->CheckRequestParams(7, complete));
    EXPECT_EQ(CString("1,3;7,3"), complete[3]);

    CPullRequest request;
    request.m_nKind = 7;
    request.m_params.Copy(complete);
    // Ranges already held are cut out of the request itself: of the three only "4,3", the indexes
    // 4 to 6, remains to be pulled.
    request.m_params[3] = "1,3;4,3;7,3";
    EXPECT_EQ(1, symbol->CheckRequest(&request));
    EXPECT_EQ(CString("4,3"), request.m_params[3]);

    CStringArray ticks;
    ticks.Add("2330,1");
    ticks.Add("20240115");
    ticks.Add("1");
    ticks.Add("4");
    ticks.Add("3");
    // Kind 2 carries one range in two parameters, start in [3] and length in [4]. 4 to 6 is
    // missing, so it is needed; 1 to 3 is held, so it is not.
    EXPECT_EQ(1, symbol->CheckRequestParams(2, ticks));
    ticks[3] = "1";
    EXPECT_EQ(0, symbol->CheckRequestParams(2, ticks));
    // The held range does not stop kind 1, the quote pull, which passes with the very parameters
    // kind 2 was refused for.
    EXPECT_EQ(1, symbol->CheckRequestParams(1, ticks));
    EXPECT_EQ(0, symbol->CheckRequestParams(5, ticks));
    ticks[2] = "2";                         // box 2 not subscribed
    ticks[3] = "4";
    EXPECT_EQ(0, symbol->CheckRequestParams(2, ticks));
    delete symbol;
}

TEST_F(SymbolParseTest, StatusPullsOnlyTheSubscribedLists)
{
    m_symbol->RaiseCount(2);
    CRTEventList events;
    // With only box 2 subscribed there is one event, for an empty list starting at 1, and one
    // pull, for box 2; no quote event or quote pull appears.
    m_symbol->TakeStatus(&events);
    ASSERT_EQ(1, events.GetCount());
    EXPECT_EQ(RTEV_TICKLIST, events.GetAt(0)->nKind);
    EXPECT_EQ(2, events.GetAt(0)->nValue);
    EXPECT_EQ(1, events.GetAt(0)->nStart);
    EXPECT_EQ(0, events.GetAt(0)->nTotal);
    ASSERT_EQ(1u, m_owner.m_pulls.size());
    EXPECT_EQ(2, m_owner.m_pulls[0].kind);
    EXPECT_EQ("2", m_owner.m_pulls[0].params[2]);

    // the Load-list rule makes every box count as subscribed
    m_owner.m_bLoadRule = TRUE;
    events.RemoveAll();
    m_symbol->TakeStatus(&events);
    // The quote event comes first; the item's three tick boxes account for the others.
    ASSERT_EQ(4, events.GetCount());
    EXPECT_EQ(RTEV_SYMBOL, events.GetAt(0)->nKind);
    EXPECT_EQ(0, events.GetAt(0)->nCount);
    EXPECT_EQ(1, m_symbol->IsSubscribed(-1));
    EXPECT_EQ(1, m_symbol->HasSubscription(-1));
    // The two questions differ under the rule: IsSubscribed says yes for all boxes, while
    // HasSubscription looks at the counts alone and turns to 0 once the last one is lowered.
    m_symbol->LowerCount(2);
    EXPECT_EQ(1, m_symbol->IsSubscribed(-1));
    EXPECT_EQ(0, m_symbol->HasSubscription(-1));
}

TEST_F(SymbolParseTest, RefreshClearsAndQueuesUniquePulls)
{
    CRTEventList events;
    m_symbol->ApplyTicks(RT("1|1|47^48^51|090001^2550^3"), &events);
    m_symbol->RaiseCount(1);
    // With -1 for both arguments the refresh covers the whole symbol. It queues the quote first
    // and then box 1, the one box subscribed, even though the quote itself has no count.
    m_symbol->Refresh(-1, -1);
    EXPECT_EQ(0, m_symbol->GetTickBox(1)->GetCount());
    ASSERT_EQ(2u, m_owner.m_requests.size());
    EXPECT_EQ(1, m_owner.m_requests[0].kind);
    EXPECT_TRUE(m_owner.m_requests[0].unique);
    EXPECT_EQ(std::vector<std::string>{"2330,1,1:2"}, m_owner.m_requests[0].params);
    EXPECT_EQ(2, m_owner.m_requests[1].kind);
    EXPECT_EQ("1", m_owner.m_requests[1].params[2]);

    CString text;
    // 8 is the tick id of box 2. Only the quote entry is added to the text, closed by ';' so that
    // more can follow, and no tick request is queued.
    m_symbol->AppendSnapshotEntry(text, 8, -1);     // box 2 has no subscription
    EXPECT_EQ(CString("2330,1,1:2;"), text);
    EXPECT_EQ(2u, m_owner.m_requests.size());

    CStringArray params;
    // Box 2 has no subscription, so no request is built for it.
    EXPECT_EQ(0, m_symbol->BuildTickRequest(2, params));
    EXPECT_EQ(1, m_symbol->BuildTickRequest(1, params));
    ASSERT_EQ(5, params.GetSize());
    EXPECT_EQ(CString("1"), params[3]);             // resume from the first missing index
}

TEST_F(SymbolParseTest, UnsubscribedObjectIsClearedOnRequest)
{
    CRTEventList events;
    m_symbol->ApplyTicks(RT("1|1|47^48^51|090001^2550^3"), &events);
    // A fixed count keeps the data just as an ordinary subscription would; ClearIfUnsubscribed
    // acts only after it is lowered.
    m_symbol->RaiseFixCount(0);
    m_symbol->ClearIfUnsubscribed();
    EXPECT_EQ(1, m_symbol->GetTickBox(1)->GetCount());
    m_symbol->LowerFixCount(0);
    m_symbol->ClearIfUnsubscribed();
    EXPECT_EQ(0, m_symbol->GetTickBox(1)->GetCount());
}

TEST_F(SymbolParseTest, MalformedSectionsAreSkipped)
{
    CRTEventList events;
    m_symbol->RaiseCount(0);
    // Covers empty text and sections, a box that is no number, unknown and negative boxes, an
    // index that is no number, and one too large for 32 bits. Each call still returns 1: a bad
    // section is passed over and the text as a whole is not refused.
    const char* texts[] = {"", "~~", "x|1", "1", "99|1|47|090000", "-1|5", "1|abc|47^48",
                           "1|99999999999|47^48|090000^1"};
    for (const char* t : texts) {
        EXPECT_EQ(1, m_symbol->ApplyQuote(RT(t), FALSE, &events)) << t;
        EXPECT_EQ(1, m_symbol->ApplyPullQuote(RT(t), &events)) << t;
    }
    // A box or index used unchecked could write outside its memory without failing a call, so the
    // heap is checked at the end.
    EXPECT_TRUE(HeapIsIntact());
}
