// The trading manager's start and stop steps with the trading layer's configuration beside the
// program: the trading object, the proxy on the manager's window, one service per configured
// service, and everything let go again.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <KRProxy2.h>

#include "LogCapture.h"
#include "MgrKR.h"
#include "TestAppContext.h"
#include "TestFolder.h"

namespace {
class MgrKRStartTest : public testing::Test
{
protected:
    void SetUp() override
    {
        KRSetConfigFolder(m_folder.Path().c_str());
        m_strConfig = KRGetConfigPath();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    }
    void TearDown() override
    {
        m_parent.DestroyWindow();
        ::DeleteFileA(m_strConfig.c_str());
        KRSetConfigFolder("");
    }
    void WriteConfig(const std::string& text)
    {
        std::ofstream file(m_strConfig, std::ios::binary);
        file << text;
    }

    CTestFolder m_folder{"mgrkr_config"};
    std::string m_strConfig;
    CWnd m_parent;
    CTestAppContext m_context;
};

size_t Find(const std::string& text, const char* what, size_t from = 0)
{
    return text.find(what, from);
}
} // namespace

TEST_F(MgrKRStartTest, TheStartStepsMakeAServicePerConfiguredServiceAndTheStopStepsLetThemGo)
{
    WriteConfig("[Services]\r\nCount=3\r\n[Service0]\r\nID=TS01\r\nName=Broker One\r\n"
                "[Service1]\r\nName=no id: not a service\r\n"
                "[Service2]\r\nID=TS02\r\nName=\xA5\xC3\xAC\x76\r\n");
    CContextScope scope(&m_context);
    CTestFolder folder("mgrkr_start");
    CLogCapture log(folder);
    // The steps' time lines are information.
    const int nLevel = OVLogGetLevel();
    OVLogInit(folder.Path().c_str(), 60, 8);
    {
        CMgrKR mgr;
        EXPECT_STREQ("MgrKR2", mgr.GetName());
        int nContinue = 1;
        ASSERT_TRUE(mgr.InitPre(&nContinue));
        EXPECT_EQ(1, nContinue);
        EXPECT_EQ(3, KRGetObjectState()) << "class object registered";
        EXPECT_STREQ("KRObj.KRAppTLR", KRGetProgID());
        ASSERT_TRUE(mgr.InitPos(&m_parent));
        ASSERT_EQ(2, mgr.GetServiceCount());
        EXPECT_STREQ("TS01", mgr.GetServiceID(0));
        EXPECT_STREQ("Broker One", mgr.GetService(0)->GetName());
        EXPECT_STREQ("TS02", mgr.GetServiceID(1));
        EXPECT_STREQ("\xA5\xC3\xAC\x76", mgr.GetService(1)->GetName());
        EXPECT_EQ(mgr.GetSafeHwnd(), mgr.GetRequestTracker().GetWindow());
        // The trading object comes with the first connect, from the proxy.
        EXPECT_EQ(nullptr, mgr.GetService(0)->GetTSObject());
        EXPECT_TRUE(mgr.GetService(0)->InitTSObject(&mgr, 1));
        EXPECT_NE(nullptr, mgr.GetService(0)->GetTSObject());
        EXPECT_EQ(0, mgr.GetTradeConnState(0));

        EXPECT_TRUE(mgr.Term());
        EXPECT_EQ(0, mgr.GetServiceCount());
        EXPECT_EQ(0, KRPGetTSCount());
        EXPECT_EQ(nullptr, mgr.GetRequestTracker().GetWindow());
        EXPECT_TRUE(mgr.Fini());
        EXPECT_EQ(0, KRGetObjectState());
        EXPECT_TRUE(mgr.IsFinished());
        mgr.DestroyWindow();
    }
    const std::string text = log.Text();
    OVLogInit(folder.Path().c_str(), 60, nLevel);
    // Each service was made known to the login service (not running here).
    const size_t nFirstAdd = Find(text, "CMgrKR::InitPos() OVSAddTS() fail.");
    EXPECT_NE(std::string::npos, Find(text, "CMgrKR::InitPos() OVSAddTS() fail.", nFirstAdd + 1)) << text;
    const size_t nPre = Find(text, "MgrKR InitPre");
    const size_t nPos = Find(text, "MgrKR InitPos", nPre);
    const size_t nTerm = Find(text, "MgrKR Term", nPos);
    EXPECT_NE(std::string::npos, nPre) << text;
    EXPECT_NE(std::string::npos, nPos) << text;
    EXPECT_NE(std::string::npos, nTerm) << text;
}

TEST_F(MgrKRStartTest, WithoutConfigurationThereIsNoServiceAndWithoutProgIdNoProxy)
{
    ::DeleteFileA(m_strConfig.c_str());
    CContextScope scope(&m_context);
    CMgrKR mgr;
    int nContinue = 1;
    ASSERT_TRUE(mgr.InitPre(&nContinue));
    ASSERT_TRUE(mgr.InitPos(&m_parent));
    EXPECT_EQ(0, mgr.GetServiceCount());
    EXPECT_FALSE(mgr.Connect(TRUE, 1)) << "no service 0";
    mgr.Term();
    mgr.Fini();
    mgr.DestroyWindow();
    // The proxy serves only the trading object that was started: before InitPre it is not there.
    CMgrKR unstarted;
    EXPECT_FALSE(unstarted.InitPos(&m_parent));
    unstarted.DestroyWindow();
}
