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
    return CoGetApartmentType(&type, &qualifier) == S_OK && (type == APTTYPE_STA || type == APTTYPE_MAINSTA);
}

TEST(OVOleInit, InitialisesTheCallingThreadOnly)
{
    BOOL bOwn = FALSE, bOther = TRUE;
    bool sta = false;
    DWORD mainId = GetCurrentThreadId();
    std::thread worker([&] {
        bOther = OVOleInit(mainId); // not this thread
        bOwn = OVOleInit(GetCurrentThreadId());
        sta = InSta();
        // A second call on the same thread still reports OLE ready.
        EXPECT_TRUE(OVOleInit(0));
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
        ASSERT_TRUE(OVOleInit(GetCurrentThreadId()));
        // The clipboard needs OLE on the thread.
        IDataObject* pData = NULL;
        HRESULT hr = OleGetClipboard(&pData);
        EXPECT_NE(hr, CO_E_NOTINITIALIZED);
        if (pData != NULL)
            pData->Release();
        OVOleUninit();
    });
    worker.join();
}

} // namespace
