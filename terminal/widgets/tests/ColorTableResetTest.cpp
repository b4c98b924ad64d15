// A stale colour table is reset once and every instance hears of it: application message 24
// through the login service (a test host of the service object in a second process).
#include "Lookups.h"

#include "ColorSet.h"
#include "LoginServiceHost.h"
#include "SysParam.h"
#include "TestFolder.h"

#include <gtest/gtest.h>

namespace {

class ColorTableReset : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_service.Start("ovkwidgets_ovshost.exe", "OVSObjTest.HostD", "ColorResetTest"); }
    static void TearDownTestSuite() { s_service.Stop(); }
    void SetUp() override
    {
        ASSERT_TRUE(s_service.IsRegistered()) << "ovkwidgets_ovshost.exe /RegServer failed";
        ASSERT_TRUE(s_service.IsStarted()) << "OVSPInit failed";
        for (int i = 0; i < CColorSet::ColorCount; i++)
            m_colors.SetColor(i, 1000 + i);
        GetSysParam() = CSysParam();
        GetSysParam().Load(m_folder.Path().c_str());
        m_codes.Add("5");
        m_codes.Add("7");
        m_codes.Add("9");
    }
    void TearDown() override { GetSysParam() = CSysParam(); }
    void StoreSymbolColors(LPCSTR pszText)
    {
        GetSysParam().SetSymbolColor(pszText);
        ASSERT_TRUE(GetSysParam().Save());
        m_colors.LoadColorList2();
    }
    CString Saved()
    {
        CSysParam saved;
        saved.Load(m_folder.Path().c_str());
        return saved.GetSymbolColor();
    }
    // Waits for the messages the saves sent so far, then forgets them.
    void Settle()
    {
        CLoginServiceHost::Wait([] { return false; }, 300);
        CLoginServiceHost::Messages().clear();
    }

    static CLoginServiceHost s_service;
    CTestFolder m_folder{"colorreset"};
    CColorSet m_colors;
    CStringArray m_codes;
};

CLoginServiceHost ColorTableReset::s_service;

TEST_F(ColorTableReset, TenColoursForThreeCategoriesAreResetAndAnnouncedOnce)
{
    StoreSymbolColors("10,1,2,3,4,5,6,7,8,9,10");
    Settle();
    EXPECT_EQ(PickSymbolColor(&m_colors, &m_codes, 7), 1024u);
    ASSERT_TRUE(CLoginServiceHost::Wait([] { return CLoginServiceHost::Find(APPMSG_COLOR_TABLE_RESET) != NULL; },
                                        10000));
    EXPECT_STREQ(Saved(), "");
    // The table is empty now: asking again neither resets nor announces anything.
    EXPECT_EQ(PickSymbolColor(&m_colors, &m_codes, 7), 1024u);
    CLoginServiceHost::Wait([] { return false; }, 500);
    EXPECT_EQ(CLoginServiceHost::Count(APPMSG_COLOR_TABLE_RESET), 1);
}

TEST_F(ColorTableReset, WithoutTheCategoryTableNothingIsResetOrAnnounced)
{
    StoreSymbolColors("10,1,2,3,4,5,6,7,8,9,10");
    Settle();
    const CStringArray empty;
    EXPECT_EQ(PickSymbolColor(&m_colors, &empty, 7), 1024u);
    EXPECT_EQ(PickSymbolColor(&m_colors, NULL, 7), 1024u);
    // The message would come in well under a second (see above).
    CLoginServiceHost::Wait([] { return false; }, 1000);
    EXPECT_EQ(CLoginServiceHost::Count(APPMSG_COLOR_TABLE_RESET), 0);
    EXPECT_STREQ(Saved(), "10,1,2,3,4,5,6,7,8,9,10");
}

} // namespace
