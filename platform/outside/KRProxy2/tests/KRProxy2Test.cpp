// The certificate plug-ins registered by name and the sign-check request.
#include <gtest/gtest.h>

#include <KRProxy2.h>

#include <afx.h>
#include <objbase.h>

namespace
{
// A plug-in whose storage the test owns: its count is real, and a last release is recorded
// instead of freeing it, so a release too many shows.
class CCountedPlugin : public ICAPlugin
{
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override
    {
        if (ppv != NULL)
            *ppv = NULL;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++m_nRefs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        if (--m_nRefs == 0)
            m_bFreed = true;
        return (ULONG)m_nRefs;
    }
    BOOL Init(LPCSTR) override { return TRUE; }
    void ResetCAData() override {}
    BOOL CAUrl(BYTE*) override { return TRUE; }
    BOOL Sign(LPCSTR, LPCSTR, ITSRequest* pRequest, char** ppData, char** ppSignature) override
    {
        if (!pRequest->GetSignData(ppData))
            return FALSE;
        const std::string strSignature = std::string("signed:") + *ppData;
        *ppSignature = (char*)::CoTaskMemAlloc(strSignature.size() + 1);
        memcpy(*ppSignature, strSignature.c_str(), strSignature.size() + 1);
        return TRUE;
    }
    BOOL GetError(CString&, int* pCode) override
    {
        *pCode = 0;
        return FALSE;
    }

    LONG m_nRefs = 1;
    bool m_bFreed = false;
};

// Answers every sign check at once with the data it was given.
class CAnsweringTrade : public CKRTradeStandIn
{
public:
    int OnCASignCheck(const KRP_CASIGNCHECK&, LPCSTR pszData, LPCSTR, KRCASignAnswer& answer) override
    {
        answer.strMessage = pszData;
        return 0;
    }
};
} // namespace

TEST(KRPSetCAObject, SettingThePluginOfANameAgainKeepsItAlive)
{
    CCountedPlugin plugin;
    KRPSetCAObject("Twice", &plugin);
    // The registry is now the plug-in's only holder.
    plugin.Release();
    ASSERT_EQ(1, plugin.m_nRefs);
    KRPSetCAObject("twice", &plugin);
    EXPECT_FALSE(plugin.m_bFreed) << "the old entry was let go before the new one was held";
    EXPECT_EQ(1, plugin.m_nRefs);
    ICAPlugin* pFound = NULL;
    ASSERT_TRUE(KRPGetCAObject("TWICE", &pFound));
    EXPECT_EQ(&plugin, pFound);
    pFound->Release();
    KRPSetCAObject("Twice", NULL);
    EXPECT_TRUE(plugin.m_bFreed) << "removing the name releases the registry's reference";
    EXPECT_FALSE(KRPGetCAObject("Twice", &pFound));
}

TEST(KRPSetCAObject, AnotherPluginOfTheNameReplacesTheFirst)
{
    CCountedPlugin first, second;
    KRPSetCAObject("Swap", &first);
    KRPSetCAObject("Swap", &second);
    EXPECT_EQ(1, first.m_nRefs);
    EXPECT_EQ(2, second.m_nRefs);
    ICAPlugin* pFound = NULL;
    ASSERT_TRUE(KRPGetCAObject("swap", &pFound));
    EXPECT_EQ(&second, pFound);
    pFound->Release();
    KRPSetCAObject("Swap", NULL);
    EXPECT_EQ(1, second.m_nRefs);
}

TEST(KRPRequest_CASignCheck, ARequestSentTwiceKeepsOnlyItsLatestAnswer)
{
    CAnsweringTrade* pTrade = new CAnsweringTrade;
    KRP_CASIGNCHECK info = {};
    ITSRequest* pRequest = NULL;
    ASSERT_TRUE(KRPRequest_CASignCheck(pTrade, &pRequest, &info));
    CCountedPlugin plugin;
    ASSERT_EQ(0, pRequest->SignWith(&plugin, "key", "", "Plug"));

    pRequest->SetSignData("one");
    ASSERT_EQ(0, pRequest->Call(0));
    ITSResult* pFirst = NULL;
    ASSERT_TRUE(pRequest->GetResult(&pFirst));
    pRequest->SetSignData("two");
    ASSERT_EQ(0, pRequest->Call(0));
    ITSResult* pSecond = NULL;
    ASSERT_TRUE(pRequest->GetResult(&pSecond));
    EXPECT_NE(pFirst, pSecond);
    EXPECT_STREQ("one", pFirst->GetSignCheckMessage());
    EXPECT_STREQ("two", pSecond->GetSignCheckMessage());

    pRequest->Release();
    pTrade->Release();
    // The request let go of both answers: the test's references are the last ones.
    EXPECT_EQ(0u, pFirst->Release()) << "the first answer is still held";
    EXPECT_EQ(0u, pSecond->Release());
}
