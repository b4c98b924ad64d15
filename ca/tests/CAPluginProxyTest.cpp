// The certificate plug-in as the trading proxy ships it: loaded from the configuration's fixed
// list and signing a sign-check request's text.
#include <gtest/gtest.h>

#include <KRProxy2.h>

#include <fstream>

#include "CATestSupport.h"

namespace
{

// A trading object that keeps what a sign check sends.
class CSignSeeingTrade : public CKRTradeStandIn
{
public:
    // Copies both texts into strings, so the test can read them after Call has returned, whatever
    // becomes of the pointers.
    int OnCASignCheck(const KRP_CASIGNCHECK&, LPCSTR pszData, LPCSTR pszSignature, KRCASignAnswer& answer) override
    {
        m_strData = pszData;
        m_strSignature = pszSignature;
        answer.strMessage = "ok";
        return 0;
    }
    std::string m_strData, m_strSignature;
};

std::string WriteConfig(const char* pszText)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(sizeof(szTemp), szTemp);
    const std::string path = std::string(szTemp) + "ovkca_KRObj.ini";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before anyone gets the path. Binary mode keeps the \r\n pairs as written.
    std::ofstream(path, std::ios::binary) << pszText;
    return path;
}

} // namespace

TEST(KRPLoadCAPlugins, RegistersOnlyTheListedFilesBesideTheProgram)
{
    // Entry 0 alone should register, hence the 1 below: the others climb out of the folder, name a
    // drive, name a file that is not there, or name a DLL listed as having no export.
    const std::string path = WriteConfig("[CAPlugins]\r\nCount=5\r\n"
                                         "Name0=doZirudHKEKey\r\nFile0=doZirudHKEKey.dll\r\n"
                                         "Name1=Up\r\nFile1=..\\bin\\doZirudHKEKey.dll\r\n"
                                         "Name2=Abs\r\nFile2=Z:\\tmp\\doZirudHKEKey.dll\r\n"
                                         "Name3=Missing\r\nFile3=nothere.dll\r\n"
                                         "Name4=NoExport\r\nFile4=pkns32.dll\r\n");
    EXPECT_EQ(1, KRPLoadCAPlugins(path.c_str()));
    ICAPlugin* pPlugin = NULL;
    // Asked for in capitals although the list writes it in mixed case: the lookup must ignore
    // case.
    ASSERT_TRUE(KRPGetCAObject("DOZIRUDHKEKEY", &pPlugin));
    EXPECT_TRUE(pPlugin->Init(""));
    // Zeroed, so szUrl starts empty and a text found in it afterwards was put there by the
    // plug-in.
    CAURL_RECORD record = {};
    record.nType = KR_CAURL_CAINFO;
    EXPECT_TRUE(pPlugin->CAUrl((BYTE*)&record));
    EXPECT_STRNE("", record.szUrl);
    // Release runs code of the plug-in's module, so the reference goes back before the unloading.
    pPlugin->Release();
    for (const char* pszName : {"Up", "Abs", "Missing", "NoExport"})
    {
        EXPECT_FALSE(KRPGetCAObject(pszName, &pPlugin)) << pszName;
    }
    KRPUnloadCAPlugins();
    EXPECT_FALSE(KRPGetCAObject("doZirudHKEKey", &pPlugin));
    ::DeleteFileA(path.c_str());
}

TEST(KRPLoadCAPlugins, TheSignCheckRequestSignsItsTextThroughThePlugin)
{
    CCertPeer peer;
    ASSERT_TRUE(peer.Start("pw12345"));
    const std::string path =
        WriteConfig("[CAPlugins]\r\nCount=1\r\nName0=doZirudHKEKey\r\nFile0=doZirudHKEKey.dll\r\n");
    ASSERT_EQ(1, KRPLoadCAPlugins(path.c_str()));
    ICAPlugin* pPlugin = NULL;
    ASSERT_TRUE(KRPGetCAObject("doZirudHKEKey", &pPlugin));
    ASSERT_TRUE(pPlugin->Init(""));
    // Drops a certificate remembered from earlier signings; with one, SignWith could finish
    // without the dialog that is counted below.
    pPlugin->ResetCAData();

    CSignSeeingTrade* pTrade = new CSignSeeingTrade();
    KRP_CASIGNCHECK info = {};
    KRSetText(info.szKey, "A123456789");
    KRSetText(info.szText, "abc");
    ITSRequest* pRequest = NULL;
    ASSERT_TRUE(KRPRequest_CASignCheck(pTrade, &pRequest, &info));

    // Cancelled: the plug-in's code and message, nothing to send.
    int nShown = 0;
    pRequest->SetSignData("abc");
    AnswerCertDialog(nShown, peer.Folder(), "pw12345", false);
    EXPECT_GT(0, pRequest->SignWith(pPlugin, "A123456789", "S", "doZirudHKEKey"));
    EXPECT_EQ(1, nShown);
    EXPECT_STREQ("取消憑證選取", pRequest->GetErrorText());
    EXPECT_EQ(-2, pRequest->GetErrorNo());
    // A failed signing must also stop the sending, so Call fails as well.
    EXPECT_GT(0, pRequest->Call(0));

    AnswerCertDialog(nShown, peer.Folder(), "pw12345");
    ASSERT_EQ(0, pRequest->SignWith(pPlugin, "A123456789", "S", "doZirudHKEKey"));
    EXPECT_EQ(2, nShown);
    EXPECT_EQ(0, pRequest->Call(0));
    // The request was given "abc", but what is sent, and what the signature covers, is the framed
    // text "x=abc".
    EXPECT_EQ("x=abc", pTrade->m_strData);
    // The signature text has two parts: the hex signature before the semicolon and the
    // certificate's hash after it.
    const size_t nSemi = pTrade->m_strSignature.find(';');
    ASSERT_NE(std::string::npos, nSemi);
    EXPECT_TRUE(peer.Verifies("x=abc", pTrade->m_strSignature.substr(0, nSemi)));
    EXPECT_EQ(peer.CertHash(), pTrade->m_strSignature.substr(nSemi + 1));

    // An armed answer holds a reference to the local nShown, so none may be left when the test
    // returns.
    DisarmThreadDialog();
    pRequest->Release();
    pTrade->Release();
    pPlugin->ResetCAData();
    pPlugin->Release();
    KRPUnloadCAPlugins();
    ::DeleteFileA(path.c_str());
}
