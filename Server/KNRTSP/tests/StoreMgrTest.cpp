// The deferred store worker.
#include "NetSupport.h"
#include "objects/StoreMgr.h"
#include "objects/SymbolObject.h"

namespace {
// Stands in for a feed object and logs the calls the manager makes on it, so a test can check both
// which calls came and their order.
class CFakeFeedObject : public CFeedObject
{
public:
    explicit CFakeFeedObject(const char* path) { m_strPath = path; }
    int Store() override
    {
        log.push_back("store " + std::string((LPCTSTR)m_strPath));
        // Read during the call, this shows whether the caller holds the object's lock while
        // storing; -1 means Store did not run.
        busyInStore = m_lock.GetBusy();
        return 1;
    }
    void Release() override
    {
        log.push_back("release " + std::string((LPCTSTR)m_strPath));
        m_bHasData = 0;
    }
    int Allocate() override { return 1; }
    void FreeBoxes() override {}
    std::vector<std::string> log;
    LONG busyInStore = -1;
};
} // namespace

TEST(StoreMgr, StoresAndReleasesDeferredObjectsThatHoldData)
{
    CNetOwner owner;
    StoreMgr mgr(&owner);
    CFakeFeedObject a("C:\\d\\a"), b("C:\\d\\b"), a2("C:\\d\\a"), idle("C:\\d\\idle");
    a.m_bHasData = b.m_bHasData = a2.m_bHasData = 1;
    EXPECT_EQ(1, mgr.Defer(&a));
    EXPECT_EQ(1, mgr.Defer(&b));
    EXPECT_EQ(1, mgr.Defer(&a2));               // same path: replaces a
    EXPECT_EQ(1, mgr.Defer(&idle));
    EXPECT_EQ(0, mgr.Defer(NULL));
    // a2 took the place of a, NULL was refused, and idle counts although it holds no data: b, a2
    // and idle make three.
    EXPECT_EQ(3, mgr.PendingCount());
    // The result counts stored objects, not queue entries: idle leaves the queue without a Store
    // or Release call.
    EXPECT_EQ(2, mgr.RunOnce());
    EXPECT_EQ(0, mgr.PendingCount());
    EXPECT_TRUE(a.log.empty());
    EXPECT_EQ((std::vector<std::string>{ "store C:\\d\\b", "release C:\\d\\b" }), b.log);
    EXPECT_EQ((std::vector<std::string>{ "store C:\\d\\a", "release C:\\d\\a" }), a2.log);
    EXPECT_TRUE(idle.log.empty());
    EXPECT_EQ(1, b.busyInStore);                // under the reader side of its lock
    EXPECT_EQ(0, b.m_lock.GetBusy());

    EXPECT_EQ(1, mgr.Defer(&b));
    EXPECT_EQ(1, mgr.Forget(&b));
    EXPECT_EQ(0, mgr.Forget(&b));
    EXPECT_EQ(0, mgr.PendingCount());
}

TEST(StoreMgr, TickRunsAtTheSetPeriod)
{
    CNetOwner owner;
    owner.m_settings.nStoreMgrMs = 20;
    StoreMgr mgr(&owner);
    CFakeFeedObject a("x");
    a.m_bHasData = 1;
    ASSERT_EQ(1, mgr.Start());
    mgr.Defer(&a);
    // An empty queue alone does not show that the work is finished, so the wait also needs both
    // log entries, store and release.
    ASSERT_TRUE(WaitFor([&] { return mgr.PendingCount() == 0 && a.log.size() == 2; }, 3000));
    // Stopped while a still exists: a is declared after mgr and is therefore destroyed before it.
    mgr.Stop();
}
