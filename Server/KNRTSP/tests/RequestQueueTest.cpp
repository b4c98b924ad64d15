// Pull requests and the request queue.
#include "NetSupport.h"
#include "frames/FrameBatch.h"
#include "workers/RequestQueue.h"

// Equality ignores letter case in the name and the parameters. It does depend on kind, parameter
// count and the reserved flag, so an extra empty parameter already makes two requests differ.
TEST(RequestQueue, EqualityRules)
{
    struct Case
    {
        const char* name;
        CPullRequest* a;
        CPullRequest* b;
        BOOL equal;
    };
    // The two flagged requests are built ahead of the table because their flags are set after
    // construction. Their rows then own them, and the loop deletes them with the rest.
    CPullRequest* reserved = Req("v1", 1, { "2330,1" });
    reserved->m_bReserved = 1;
    CPullRequest* via2 = Req("v1", 1, { "2330,1" });
    via2->m_bViaHost2 = 1;
    Case cases[] = {
        { "same", Req("v1", 1, { "2330,1" }), Req("v1", 1, { "2330,1" }), TRUE },
        { "name case", Req("v1", 1, { "2330,1" }), Req("V1", 1, { "2330,1" }), TRUE },
        { "parameter case", Req("v1", 5, { "abc", "X" }), Req("v1", 5, { "ABC", "x" }), TRUE },
        { "kind", Req("v1", 1, { "2330,1" }), Req("v1", 2, { "2330,1" }), FALSE },
        { "parameter count", Req("v1", 2, { "2330,1" }), Req("v1", 2, { "2330,1", "" }), FALSE },
        { "parameter", Req("v1", 2, { "2330,1" }), Req("v1", 2, { "2330,2" }), FALSE },
        { "name", Req("v1", 2, { "a" }), Req("v2", 2, { "a" }), FALSE },
        { "reserved flag", Req("v1", 1, { "2330,1" }), reserved, FALSE },
        { "host flag is not compared", Req("v1", 1, { "2330,1" }), via2, TRUE },
    };
    for (Case& c : cases) {
        EXPECT_EQ(c.equal, c.a->IsEqual(*c.b)) << c.name;
        // The comparison must give the same answer from either side, so a rule checked on one
        // operand alone would fail here.
        EXPECT_EQ(c.equal, c.b->IsEqual(*c.a)) << c.name;
        // Each row owns both its requests, so a pointer may stand in the table only once or it
        // would be deleted twice.
        delete c.a;
        delete c.b;
    }
}

// The key is the first two comma-separated fields of the parameter, and here only kinds 1 and 2
// yield one: "2330,1" gives 2330 and 1 for kind 1 but nothing for kind 5.
TEST(RequestQueue, SymbolKeysOfRequests)
{
    struct Case
    {
        int kind;
        const char* param;
        int yields;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        { 1, "2330,1,1:2:3", 1, "2330", "1" },
        { 1, "2330,1", 1, "2330", "1" },
        { 1, "2330,1;2317,1", 0, "", "" },      // a batch names no single symbol
        { 1, "2330", 0, "", "" },
        { 2, "2330,1,0,50,1", 1, "2330", "1" },
        { 5, "2330,1", 0, "", "" },
        { 3, "CNA,1", 0, "", "" },
    };
    for (const Case& c : cases) {
        CPullRequest* r = Req("v1", c.kind, { c.param });
        CString a, b;
        EXPECT_EQ(c.yields, r->GetSymbolKey(a, b)) << c.kind << " " << c.param;
        // The output strings are checked only when a key was found; otherwise the return value
        // alone counts.
        if (c.yields) {
            EXPECT_STREQ(c.first, a);
            EXPECT_STREQ(c.second, b);
        }
        delete r;
    }
    CPullRequest* none = Req("v1", 1, {});
    CString a, b;
    EXPECT_EQ(0, none->GetSymbolKey(a, b));
    delete none;
}

TEST(RequestQueue, AddUniqueLeavesTheQueueAsItWas)
{
    CRequestQueue q;
    // The live counter is static and shared between tests, so it is reset before the first counted
    // request is made.
    CCountedRequest::s_live = 0;
    q.Add(new CCountedRequest(1, "2330,1"));
    q.Add(new CCountedRequest(2, "2330,1,0,10"));
    EXPECT_EQ(0, q.AddUnique(new CCountedRequest(1, "2330,1")));
    EXPECT_EQ(2, q.Count());
    EXPECT_EQ(2, CCountedRequest::s_live);     // the duplicate was deleted
    EXPECT_EQ(1, q.AddUnique(new CCountedRequest(1, "2317,1")));
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
    // Draining also deletes the requests, which the zero live count below confirms.
    EXPECT_EQ((std::vector<std::string>{ "1:2330,1", "2:2330,1,0,10", "1:2317,1" }), Drain(q));
    EXPECT_EQ(0, CCountedRequest::s_live);
}

TEST(RequestQueue, AddUrgentGoesBehindTheSameSymbolOrToTheFront)
{
    CRequestQueue q;
    q.Add(Req("v1", 1, { "1101,1" }));
    q.Add(Req("v1", 1, { "2330,1,1:2" }));
    q.Add(Req("v1", 5, { "x" }));
    // Kind 2 of 2330: right behind 2330's kind-1 request.
    q.AddUrgent(Req("v1", 2, { "2330,1,0,50" }));
    // Nothing concerns 2317: to the front.
    q.AddUrgent(Req("v1", 2, { "2317,1,0,50" }));
    // A request equal to a queued one moves instead of doubling.
    q.AddUrgent(Req("v1", 5, { "X" }));
    // Traced: 2330's kind 2 lands between 2330's kind 1 and x, then 2317 goes in front of 1101. X
    // equals the queued x, which is dropped, and with no symbol to follow X goes to the front in
    // its own spelling.
    EXPECT_EQ((std::vector<std::string>{ "5:X", "2:2317,1,0,50", "1:1101,1", "1:2330,1,1:2",
                                         "2:2330,1,0,50" }),
              Drain(q));

    // A lower kind of another exchange does not count; a batch kind-1 request does not either.
    q.Add(Req("v1", 1, { "2330,2" }));
    q.Add(Req("v1", 1, { "2330,1;2317,1" }));
    q.AddUrgent(Req("v1", 2, { "2330,1,0,5" }));
    // Neither queued request counts as 2330,1: one has second field 2, the other is a batch
    // without a key. The urgent request therefore goes to the front.
    EXPECT_EQ((std::vector<std::string>{ "2:2330,1,0,5", "1:2330,2", "1:2330,1;2317,1" }), Drain(q));
}

TEST(RequestQueue, CancelTakeClearAndTheEvent)
{
    CRequestQueue q;
    CCountedRequest::s_live = 0;
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(q.GetEvent(), 0));
    q.Add(new CCountedRequest(1, "a,1"));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(q.GetEvent(), 0));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(q.GetEvent(), 0));     // auto-reset
    q.Add(new CCountedRequest(2, "b,1"));
    q.Add(new CCountedRequest(1, "a,1"));

    // The probe lives on the stack and is counted too, so four are alive before the cancel and
    // three after it.
    CCountedRequest probe(1, "A,1");
    EXPECT_EQ(1, q.Cancel(&probe));             // only the first equal one
    EXPECT_EQ(2, q.Count());
    EXPECT_EQ(3, CCountedRequest::s_live);      // probe stays the caller's
    // The order left shows that the front a,1 was cancelled, not the one added last.
    EXPECT_EQ((std::vector<std::string>{ "2:b,1", "1:a,1" }), Drain(q));
    EXPECT_EQ(0, q.Cancel(&probe));

    q.Add(new CCountedRequest(1, "c,1"));
    q.Add(new CCountedRequest(1, "d,1"));
    q.Clear();
    EXPECT_EQ(0, q.Count());
    EXPECT_EQ(NULL, q.Take());
    EXPECT_EQ(1, CCountedRequest::s_live);
}

TEST(RequestQueue, TakeWhereKeepsOrderAndLimit)
{
    CRequestQueue q;
    q.Add(Req("v1", 1, { "a,1" }));
    q.Add(Req("v1", 2, { "b,1" }));
    q.Add(Req("v1", 1, { "c,1" }));
    q.Add(Req("v1", 1, { "d,1" }));
    q.Add(new CFrameBatch);                         // not a pull request: never offered
    CPtrArray out;
    // Three requests match, but the limit of 2 leaves d,1 in the queue at its place behind b,1.
    int taken = q.TakeWhere([](const CPullRequest& r) { return r.m_nKind == 1; }, out, 2);
    EXPECT_EQ(2, taken);
    ASSERT_EQ(2, out.GetSize());
    EXPECT_EQ("1:a,1", Describe((CObject*)out[0]));
    EXPECT_EQ("1:c,1", Describe((CObject*)out[1]));
    // Taken requests belong to the caller, and CPtrArray does not delete what its pointers refer
    // to.
    for (INT_PTR i = 0; i < out.GetSize(); ++i)
        delete (CObject*)out[i];
    EXPECT_EQ(3, q.Count());
    EXPECT_EQ((std::vector<std::string>{ "2:b,1", "1:d,1", "?" }), Drain(q));
}

TEST(RequestQueue, AppendSignalsOnlyWhenTheQueueWasEmptyAndTakeAllKeepsOrder)
{
    CRequestQueue q;
    std::deque<CObject*> batch;
    // Append returns the queue length including the new request.
    EXPECT_EQ(1, q.Append(Req("v1", 1, { "a,1" })));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(q.GetEvent(), 0));
    EXPECT_EQ(2, q.Append(Req("v1", 1, { "b,1" })));
    EXPECT_EQ(3, q.Append(Req("v1", 1, { "c,1" })));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(q.GetEvent(), 0));     // already queued: no signal

    EXPECT_EQ(3, q.TakeAll(batch));
    EXPECT_EQ(0, q.Count());
    ASSERT_EQ(3u, batch.size());
    EXPECT_EQ("1:a,1", Describe(batch[0]));
    EXPECT_EQ("1:c,1", Describe(batch[2]));

    // Emptied by the take: the next append signals again.
    q.Append(Req("v1", 2, { "d,1" }));
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(q.GetEvent(), 0));
    // What a batch left undone goes back in front, in its order, and is signalled.
    delete batch.front();
    // The deque holds raw pointers, so the finished request is deleted before its entry is popped.
    // That leaves b,1 and c,1 to put back.
    batch.pop_front();
    q.PutBack(batch);
    EXPECT_TRUE(batch.empty());
    // The wait above used up the signal for d,1, so this one comes from PutBack, even though the
    // queue was not empty at the time.
    EXPECT_EQ(WAIT_OBJECT_0, WaitForSingleObject(q.GetEvent(), 0));
    EXPECT_EQ((std::vector<std::string>{ "1:b,1", "1:c,1", "2:d,1" }), Drain(q));
    EXPECT_EQ(0, q.TakeAll(batch));
}
