// The notify window passes the group and exchange notifications of the market-data client on to
// the add-in server and drops the others; here the market-data object is a stand-in whose sink
// the test drives.
#include "AddinTestSupport.h"
#include "ExcelBridge.h"
#include "FakeApplication.h"
#include "resource.h"

#include <gtest/gtest.h>

#include <vector>

using namespace AddinTest;

namespace
{
WNDPROC g_original = nullptr;
std::vector<std::pair<WPARAM, LPARAM>> g_posted;

LRESULT CALLBACK Recording(HWND hWnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == 1124) g_posted.push_back({wp, lp});
    return CallWindowProcA(g_original, hWnd, msg, wp, lp);
}
} // namespace

TEST(AddinNotify, GroupNotificationsReachTheServerOthersAndReusedSlotsAreDropped)
{
    ASSERT_EQ(0, Regsvr32(false));
    static bool registered = RegisterFakeApplication("KNObj.ApplicationTLR");
    ASSERT_TRUE(registered);
    Fake() = CFakeState();
    CSheetHost host;
    ASSERT_EQ(1, host.LoadAddins());
    // The first command starts the servers (its dialog is cancelled).
    ExcelBridgeSetScript(nullptr);
    EXPECT_TRUE(host.Click(String(IDS_QUOTE_WIZARD)));
    ASSERT_TRUE(ExcelBridgeIsInit());
    ASSERT_NE(nullptr, Fake().sink);
    HWND wnd = FindWindowA("ZMAddinNotifyWnd", "ZM Add-ins");
    ASSERT_NE(nullptr, wnd);
    g_original = (WNDPROC)SetWindowLongPtrA(wnd, GWLP_WNDPROC, (LONG_PTR)Recording);
    g_posted.clear();

    const int before13 = ExcelBridgeNotifyCount(13);
    BSTR id = SysAllocString(L"2330.TW");
    Fake().sink->OnDBDataChange(id, 1, 3); // code 8
    SysFreeString(id);
    Fake().sink->OnGroupTypeChange(5);     // code 13
    ASSERT_TRUE(PumpUntil([&] { return ExcelBridgeNotifyCount(13) == before13 + 1; }, 10000));
    EXPECT_EQ(0, ExcelBridgeNotifyCount(8));
    ASSERT_EQ(2u, g_posted.size());
    EXPECT_EQ(8u, g_posted[0].first);
    EXPECT_EQ(13u, g_posted[1].first);

    // The slot of the code-13 record posted with another code, and an index outside the ring.
    const LPARAM slot = g_posted[1].second;
    PostMessageA(wnd, 1124, 14, slot);
    PostMessageA(wnd, 1124, 13, 1 << 20);
    PostMessageA(wnd, 1124, 13, slot); // the record itself again: taken
    ASSERT_TRUE(PumpUntil([&] { return ExcelBridgeNotifyCount(13) == before13 + 2; }, 10000));
    EXPECT_EQ(0, ExcelBridgeNotifyCount(14));
    EXPECT_EQ(before13 + 2, ExcelBridgeNotifyCount(13));

    SetWindowLongPtrA(wnd, GWLP_WNDPROC, (LONG_PTR)g_original);
    host.UnloadAddins();
}
