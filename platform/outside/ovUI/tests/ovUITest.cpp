/*
 * Tests the OLE set-up calls and the geometry check of CArea. The OLE tests run on worker threads
 * of their own, because OLE is initialised per thread and the thread running the tests should keep
 * its state. Results go back through captured variables, read after the join. The CArea test
 * builds one valid area and then spoils copies of it, one rule at a time.
 */
#include "ovUI.h"

#include <gtest/gtest.h>
#include <ole2.h>

#include <thread>

namespace {

// Whether the calling thread is in a single-threaded apartment (OLE needs one).
bool InSta()
{
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    // A thread without an apartment gets an error instead of S_OK, so it counts as not in one.
    // APTTYPE_MAINSTA is the process's first single-threaded apartment, which the worker may
    // happen to own.
    return CoGetApartmentType(&type, &qualifier) == S_OK && (type == APTTYPE_STA || type == APTTYPE_MAINSTA);
}

TEST(OVOleInit, InitialisesTheCallingThreadOnly)
{
    // Both start at the opposite of the expected result, so a value that was never assigned fails
    // the test.
    BOOL bOwn = FALSE, bOther = TRUE;
    bool sta = false;
    DWORD mainId = GetCurrentThreadId();
    std::thread worker([&] {
        bOther = OVOleInit(mainId); // not this thread
        bOwn = OVOleInit(GetCurrentThreadId());
        sta = InSta();
        // A second call on the same thread still reports OLE ready.
        EXPECT_TRUE(OVOleInit(0));
        // Two calls, one for each OVOleInit that succeeded on this thread; the refused one needs
        // none.
        OVOleUninit();
        OVOleUninit();
    });
    worker.join();
    EXPECT_FALSE(bOther);
    EXPECT_TRUE(bOwn);
    EXPECT_TRUE(sta);
}

TEST(OVOleInit, OleServicesWorkAfterwards)
{
    std::thread worker([] {
        // ASSERT_TRUE leaves only the lambda when it fails, so the join below still runs.
        ASSERT_TRUE(OVOleInit(GetCurrentThreadId()));
        // The clipboard needs OLE on the thread.
        IDataObject* pData = NULL;
        HRESULT hr = OleGetClipboard(&pData);
        // Other failures are accepted, as the clipboard's state is outside the test's control;
        // only the missing initialisation counts.
        EXPECT_NE(hr, CO_E_NOTINITIALIZED);
        if (pData != NULL)
            pData->Release();
        OVOleUninit();
    });
    worker.join();
}

TEST(CArea, ValidGeometry)
{
    CArea area;
    EXPECT_FALSE(area.IsValid()); // no size, no cells
    area.m_cx = 200;
    area.m_cy = 100;
    area.m_nMinSize = 1;
    area.m_nCount = 2;
    area.m_rcCell[0] = {0, 0, 100, 100};
    area.m_rcCell[1] = {102, 0, 200, 100};
    EXPECT_TRUE(area.IsValid());

    // Each case replaces cell 1 and the count of the valid area. The last two keep a good
    // rectangle, so the count alone must cause the refusal; 201 is one past the page width of 200.
    struct Case
    {
        const char* what;
        RECT rc;
        int count;
    } cases[] = {
        {"empty cell", {102, 0, 102, 100}, 2},
        {"outside the page", {102, 0, 201, 100}, 2},
        {"negative corner", {-1, 0, 50, 100}, 2},
        {"no cells", {102, 0, 200, 100}, 0},
        {"33 cells", {102, 0, 200, 100}, 33},
    };
    for (const Case& c : cases)
    {
        CArea bad = area;
        bad.m_rcCell[1] = c.rc;
        bad.m_nCount = c.count;
        EXPECT_FALSE(bad.IsValid()) << c.what;
    }
    CArea small = area;
    // The cells are 100 by 100 and 98 by 100, so a least size of 101 is more than any side.
    small.m_nMinSize = 101;
    EXPECT_FALSE(small.IsValid()) << "cell under the least size";
}

} // namespace
