// Synchronisation objects with real threads, and the per-thread handle maps.
#include "afx.h"
#include "afxmt.h"
#include "afxhandlemap.h"
#include <gtest/gtest.h>
#include <atomic>
#include <thread>
#include <vector>

namespace {

TEST(CoreSync, AutoResetEventWakesASecondThread)
{
    CEvent evStart;             // auto reset, not signalled
    CEvent evReady;             // the worker has made its first check
    CEvent evDone(FALSE, TRUE); // manual reset
    std::atomic<int> nWoken(0);
    std::atomic<int> nTimeoutResult(-1);
    // The lambda captures the locals by reference, so they have to outlive the thread. The join
    // below also makes the results final before they are checked.
    std::thread worker([&] {
        CSingleLock lockQuick(&evStart);
        nTimeoutResult = lockQuick.Lock(0) ? 1 : 0; // nothing signalled yet
        // The main thread waits for this before it signals evStart. Otherwise the zero-timeout
        // check above could find the event set and consume it.
        evReady.SetEvent();
        CSingleLock lock(&evStart);
        // The five-second limit turns a lost wake-up into a failed test instead of a hang.
        if (lock.Lock(5000) && lock.IsLocked())
            nWoken++;
        evDone.SetEvent();
    });
    {
        // TRUE makes the constructor itself wait, without a time limit.
        CSingleLock lockReady(&evReady, TRUE);
    }
    EXPECT_TRUE(evStart.SetEvent());
    CSingleLock lockDone(&evDone, TRUE);
    EXPECT_TRUE(lockDone.IsLocked());
    worker.join();
    EXPECT_EQ(0, nTimeoutResult);
    EXPECT_EQ(1, nWoken);
    // the auto-reset event was consumed by the worker
    CSingleLock again(&evStart);
    // An auto-reset event lets one waiter through and then clears itself, so nothing is left for a
    // second lock.
    EXPECT_FALSE(again.Lock(0));
    EXPECT_FALSE(again.IsLocked());
    // a manual-reset event stays signalled until reset
    CSingleLock done2(&evDone);
    EXPECT_TRUE(done2.Lock(0));
    EXPECT_TRUE(evDone.ResetEvent());
    CSingleLock done3(&evDone);
    EXPECT_FALSE(done3.Lock(0));
}

TEST(CoreSync, CriticalSectionGuardsACounter)
{
    CCriticalSection cs;
    long nCounter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; t++)
    {
        threads.emplace_back([&] {
            for (int i = 0; i < 20000; i++)
            {
                // The lock lives for one pass of the loop, and its destructor releases the section
                // before the next pass.
                CSingleLock lock(&cs, TRUE);
                long n = nCounter;
                // Yielding between the read and the write widens the gap in which another thread
                // could cause a lost update. If the section did not exclude the others, the total
                // would fall below 4 * 20000 = 80000.
                if (i % 1000 == 0)
                    Sleep(0);
                nCounter = n + 1;
            }
        });
    }
    for (std::thread& t : threads)
        t.join();
    EXPECT_EQ(80000, nCounter);
}

TEST(CoreSync, MutexAndSemaphore)
{
    CMutex mutex;
    CEvent evLocked, evRelease;
    // A second thread is needed because a mutex can be taken again by the thread that already owns
    // it. The locks are destroyed in reverse order, so the mutex is released once evRelease has
    // arrived.
    std::thread owner([&] {
        CSingleLock lock(&mutex, TRUE);
        evLocked.SetEvent();
        CSingleLock wait(&evRelease, TRUE);
    });
    {
        // Ensures that the owner really holds the mutex before the 50 ms attempt below.
        CSingleLock lockLocked(&evLocked, TRUE);
    }
    CSingleLock lock(&mutex);
    EXPECT_FALSE(lock.Lock(50)); // owned by the other thread
    evRelease.SetEvent();
    EXPECT_TRUE(lock.Lock(5000));
    owner.join();
    EXPECT_TRUE(lock.Unlock());
    EXPECT_FALSE(lock.IsLocked());

    // Two of two slots are free: a and b take them, c fails, and the slot returned by a lets c in.
    CSemaphore sem(2, 2);
    CSingleLock a(&sem), b(&sem), c(&sem);
    EXPECT_TRUE(a.Lock(0));
    EXPECT_TRUE(b.Lock(0));
    EXPECT_FALSE(c.Lock(0));
    a.Unlock();
    EXPECT_TRUE(c.Lock(0));
}

TEST(CoreSync, MultiLockWaitsForAnyOrAll)
{
    CEvent ev0(FALSE, TRUE), ev1(FALSE, TRUE);
    CSyncObject* objects[] = {&ev0, &ev1};
    CMultiLock multi(objects, 2);
    // The second argument chooses between waiting for all objects (TRUE) and for any one (FALSE).
    EXPECT_EQ((DWORD)WAIT_TIMEOUT, multi.Lock(0, FALSE));
    std::thread setter([&] {
        Sleep(30);
        ev1.SetEvent();
    });
    // The result is WAIT_OBJECT_0 plus the index of the signalled object, here 1 for ev1.
    EXPECT_EQ(WAIT_OBJECT_0 + 1, multi.Lock(5000, FALSE));
    setter.join();
    EXPECT_TRUE(multi.IsLocked(1));
    EXPECT_FALSE(multi.IsLocked(0));
    // ev1 is a manual-reset event and still signalled, so waiting for both fails because of ev0
    // alone.
    EXPECT_EQ((DWORD)WAIT_TIMEOUT, multi.Lock(0, TRUE));
    ev0.SetEvent();
    EXPECT_EQ(WAIT_OBJECT_0, multi.Lock(0, TRUE));
    EXPECT_TRUE(multi.IsLocked(0));
}

// A wrapper like CWnd around a fake handle; counts live wrappers and how they end.
struct CCoreWrapper
{
    static int s_nLive;
    static int s_nDeletedAttached;
    HANDLE m_h = NULL;
    CCoreWrapper() { s_nLive++; }
    ~CCoreWrapper()
    {
        if (m_h != NULL)
            s_nDeletedAttached++; // would destroy the handle
        s_nLive--;
    }
};
int CCoreWrapper::s_nLive = 0;
int CCoreWrapper::s_nDeletedAttached = 0;

// The map's factory for temporary wrappers. It attaches the handle, so DetachTempWrapper has to
// clear it before deletion or the destructor counts the wrapper in s_nDeletedAttached.
CCoreWrapper* NewTempWrapper(HANDLE h)
{
    CCoreWrapper* p = new CCoreWrapper;
    p->m_h = h;
    return p;
}

void DetachTempWrapper(CCoreWrapper* p)
{
    p->m_h = NULL;
}

// Returns the map of the calling thread, so the pointer should be fetched on the thread that uses
// it and not passed to another.
CHandleMap<HANDLE, CCoreWrapper>* WrapperMap()
{
    return AfxGetHandleMap<HANDLE, CCoreWrapper>(&NewTempWrapper, &DetachTempWrapper);
}

// The number serves as a map key; there is no system object behind it.
HANDLE FakeHandle(INT_PTR n)
{
    return reinterpret_cast<HANDLE>(n);
}

TEST(CoreHandleMap, TemporaryAndPermanentWrappers)
{
    // The counters are static and shared by the tests, so each test that checks them starts from
    // zero.
    CCoreWrapper::s_nLive = 0;
    CCoreWrapper::s_nDeletedAttached = 0;
    CHandleMap<HANDLE, CCoreWrapper>* pMap = WrapperMap();
    EXPECT_EQ(pMap, WrapperMap());
    EXPECT_EQ(nullptr, pMap->FromHandle(NULL));

    CCoreWrapper* pTemp = pMap->FromHandle(FakeHandle(0x10));
    ASSERT_NE(nullptr, pTemp);
    EXPECT_EQ(FakeHandle(0x10), pTemp->m_h);
    EXPECT_EQ(pTemp, pMap->FromHandle(FakeHandle(0x10))); // the same temporary object
    EXPECT_EQ(nullptr, pMap->FromHandlePermanent(FakeHandle(0x10)));

    CCoreWrapper permanent;
    permanent.m_h = FakeHandle(0x20);
    pMap->SetPermanent(permanent.m_h, &permanent);
    EXPECT_EQ(&permanent, pMap->FromHandle(FakeHandle(0x20)));
    EXPECT_EQ(&permanent, pMap->FromHandlePermanent(FakeHandle(0x20)));
    EXPECT_EQ(2, CCoreWrapper::s_nLive);

    // idle-time clean-up: temporaries go, detached first; permanent ones stay
    AfxDeleteTempMaps();
    // What remains is the local permanent wrapper; pTemp now dangles and must not be used.
    EXPECT_EQ(1, CCoreWrapper::s_nLive);
    EXPECT_EQ(0, CCoreWrapper::s_nDeletedAttached);
    EXPECT_EQ(0u, pMap->GetTemporaryCount());
    EXPECT_EQ(&permanent, pMap->FromHandle(FakeHandle(0x20)));

    // The map holds the address of a local object, so the entry has to go before that object
    // leaves scope.
    pMap->RemoveHandle(permanent.m_h);
    EXPECT_EQ(nullptr, pMap->FromHandlePermanent(FakeHandle(0x20)));
    permanent.m_h = NULL;
}

TEST(CoreHandleMap, MapsBelongToTheirThread)
{
    CCoreWrapper::s_nLive = 0;
    CCoreWrapper::s_nDeletedAttached = 0;
    CCoreWrapper permanent;
    // The entry is keyed by the handle passed here; permanent.m_h itself stays NULL in this test.
    WrapperMap()->SetPermanent(FakeHandle(0x30), &permanent);
    CCoreWrapper* pMainTemp = WrapperMap()->FromHandle(FakeHandle(0x40));

    std::thread other([&] {
        CHandleMap<HANDLE, CCoreWrapper>* pMap = WrapperMap();
        // another thread sees neither the permanent nor the temporary wrappers of this one
        EXPECT_EQ(nullptr, pMap->FromHandlePermanent(FakeHandle(0x30)));
        CCoreWrapper* pOther = pMap->FromHandle(FakeHandle(0x40));
        EXPECT_NE(pMainTemp, pOther);
        pMap->FromHandle(FakeHandle(0x50));
        EXPECT_EQ(2u, pMap->GetTemporaryCount());
        // the thread's temporaries go when the thread ends
    });
    other.join();
    // While the thread ran there were four wrappers. Its two temporaries are gone, leaving
    // permanent and pMainTemp. The counters are plain ints, so they are read after the join.
    EXPECT_EQ(2, CCoreWrapper::s_nLive);
    EXPECT_EQ(0, CCoreWrapper::s_nDeletedAttached);
    EXPECT_EQ(pMainTemp, WrapperMap()->FromHandle(FakeHandle(0x40)));
    AfxDeleteTempMaps();
    EXPECT_EQ(1, CCoreWrapper::s_nLive);
    WrapperMap()->RemoveHandle(FakeHandle(0x30));
}

} // namespace
