// The certificate plug-in through its export: objects, signing with a certificate file the
// host's openssl made, its errors, the dialog over the host's windows, and CAUrl.
#include <gtest/gtest.h>

#include <afx.h>

#include <ctime>
#include <regex>
#include <thread>
#include <vector>

#include "CATestSupport.h"

namespace
{

// One plug-in object of the module beside the test program, released at the end.
struct CPluginRef
{
    // Filled by the module's export through &p. It stays NULL when that fails, and the destructor
    // then has nothing to release.
    ICAPlugin* p = NULL;
    ~CPluginRef()
    {
        if (p != NULL)
            p->Release();
    }
};

// Gives the message back as a std::string and the code through nCode, which is zeroed first so
// that a code from an earlier call cannot pass for this one.
std::string Error(ICAPlugin* pPlugin, int& nCode)
{
    CString strMessage;
    nCode = 0;
    pPlugin->GetError(strMessage, &nCode);
    return (LPCSTR)strMessage;
}

class CAPluginSign : public testing::Test
{
protected:
    // The peer is an outside process, so it is started once for the whole suite. A failed start is
    // just noted here; SetUp turns it into a failed assertion in each test.
    static void SetUpTestSuite()
    {
        s_pPeer = new CCertPeer();
        s_bPeer = s_pPeer->Start("pw12345");
    }
    static void TearDownTestSuite()
    {
        delete s_pPeer;
        s_pPeer = NULL;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_bPeer) << "the certificate peer (openssl) did not start";
        ASSERT_TRUE(m_module.IsLoaded());
        ASSERT_EQ(1, m_module.Get()(&m_plugin.p));
        ASSERT_TRUE(m_plugin.p->Init(""));
        // What a signing remembers is shared by the objects of the module, as the test with a
        // second object shows, so a new object alone is not a fresh start.
        m_plugin.p->ResetCAData();
        SetEKeyRegistry("", "");
    }
    void TearDown() override
    {
        // The armed answer refers to counters of this fixture and must go before the fixture does.
        DisarmThreadDialog();
        EXPECT_EQ(0, m_nUnasked) << "a selection dialog came that the test did not expect";
        if (m_plugin.p != NULL)
            m_plugin.p->ResetCAData();
    }
    // Signs the text for the ID; the data and signature texts come back (freed here).
    BOOL Sign(const char* pszID, const char* pszText, std::string* pData = NULL, std::string* pSignature = NULL)
    {
        // A dialog nobody asked for is cancelled and counted, so that it cannot hold the test.
        if (ThreadDialogTimer() == 0)
            AnswerCertDialog(m_nUnasked, "", "", false);
        // The request lives on the stack and its AddRef and Release count nothing, so it is valid
        // just for the length of this call.
        CTextRequest request(pszText);
        // Both start as NULL: after a failure they then read as empty strings, and CoTaskMemFree
        // accepts NULL.
        char* pDataText = NULL;
        char* pSigText = NULL;
        const BOOL b = m_plugin.p->Sign("S", pszID, &request, &pDataText, &pSigText);
        if (pData != NULL)
            *pData = pDataText != NULL ? pDataText : "";
        if (pSignature != NULL)
            *pSignature = pSigText != NULL ? pSigText : "";
        ::CoTaskMemFree(pDataText);
        ::CoTaskMemFree(pSigText);
        return b;
    }
    std::string Folder() const { return s_pPeer->Folder(); }

    static CCertPeer* s_pPeer;
    static bool s_bPeer;
    CPluginModule m_module;
    // Declared after m_module and therefore destroyed before it, so the object's Release runs
    // while its DLL is still loaded.
    CPluginRef m_plugin;
    // Adds up over the calls of one test unless set back to 0, which is why the expected counts
    // climb from 1 to 4 in the failures test.
    int m_nShown = 0;
    // Counts dialogs met by the cancelling answer that Sign arms when the test has armed none;
    // TearDown expects 0.
    int m_nUnasked = 0;
};
CCertPeer* CAPluginSign::s_pPeer = NULL;
bool CAPluginSign::s_bPeer = false;

} // namespace

TEST(GetCAPlugin, GivesANewCountedObjectPerCallAndAnswersOnlyItsInterfaces)
{
    CPluginModule module;
    ASSERT_TRUE(module.IsLoaded());
    EXPECT_EQ(0, module.Get()(NULL));
    ICAPlugin* pFirst = NULL;
    ICAPlugin* pSecond = NULL;
    ASSERT_EQ(1, module.Get()(&pFirst));
    ASSERT_EQ(1, module.Get()(&pSecond));
    ASSERT_TRUE(pFirst != NULL && pSecond != NULL);
    EXPECT_NE(pFirst, pSecond);
    // A new object comes with one reference, which belongs to the caller, so the first AddRef
    // gives 2.
    EXPECT_EQ(2u, pFirst->AddRef());
    EXPECT_EQ(1u, pFirst->Release());

    // Starts as a non-null value, so the NULL found afterwards proves that a refused query clears
    // the pointer.
    void* pOther = (void*)1;
    EXPECT_EQ(E_NOINTERFACE, pFirst->QueryInterface(IID_IDispatch, &pOther));
    EXPECT_EQ(NULL, pOther);
    EXPECT_EQ(E_POINTER, pFirst->QueryInterface(IID_ICAPlugin, NULL));
    void* pSame = NULL;
    ASSERT_EQ(S_OK, pFirst->QueryInterface(IID_ICAPlugin, &pSame));
    EXPECT_EQ((void*)pFirst, pSame);
    // The successful query added a reference to pFirst: the count was 2, falls to 1 here and
    // reaches 0 with the next Release.
    EXPECT_EQ(1u, pFirst->Release());
    EXPECT_EQ(0u, pFirst->Release());
    EXPECT_EQ(0u, pSecond->Release());
}

TEST_F(CAPluginSign, SignsTheFramedTextWithTheChosenCertificateAndRemembersTheFile)
{
    // The folder with and without its final backslash names the same file.
    const std::string strFile = Folder() + "\\certsig.p12";
    for (const std::string& folder : {Folder(), Folder() + "\\"})
    {
        // Without this the second round would sign with the file remembered from the first and
        // show no dialog.
        m_plugin.p->ResetCAData();
        m_nShown = 0;
        AnswerCertDialog(m_nShown, folder, "pw12345");
        std::string strData, strSignature;
        ASSERT_TRUE(Sign("A123456789", "abc", &strData, &strSignature)) << folder;
        EXPECT_EQ(1, m_nShown);
        EXPECT_EQ("x=abc", strData);
        // Lowercase hex, one semicolon, then exactly 64 hex digits, the length of a SHA-256 hash
        // (32 bytes).
        ASSERT_TRUE(std::regex_match(strSignature, std::regex("^[0-9a-f]+;[0-9a-f]{64}$"))) << strSignature;
        const size_t nSemi = strSignature.find(';');
        EXPECT_EQ(s_pPeer->CertHash(), strSignature.substr(nSemi + 1));
        EXPECT_TRUE(s_pPeer->Verifies("x=abc", strSignature.substr(0, nSemi)));
        EXPECT_EQ("A123456789", EKeyRegistryValue("SignerID"));
        EXPECT_EQ(strFile, EKeyRegistryValue("CAPathFile"));
    }

    // The same ID again: no dialog. Another ID: the dialog again.
    m_nShown = 0;
    // Armed although the first signing should not need it: a dialog there would raise the count
    // above 0. The unused answer then serves the signing for the other ID.
    AnswerCertDialog(m_nShown, Folder(), "pw12345");
    std::string strSignature;
    EXPECT_TRUE(Sign("A123456789", "def", NULL, &strSignature));
    EXPECT_EQ(0, m_nShown);
    EXPECT_TRUE(s_pPeer->Verifies("x=def", strSignature.substr(0, strSignature.find(';'))));
    EXPECT_TRUE(Sign("B223456789", "def"));
    EXPECT_EQ(1, m_nShown);
    EXPECT_EQ("B223456789", EKeyRegistryValue("SignerID"));
}

TEST_F(CAPluginSign, FailuresReadBackWithTheirCodesAndMessages)
{
    int nCode = 0;
    // The request does yield a text here, an empty one, so the refusal comes from the empty ID.
    // The NULL text further down makes GetSignData itself fail.
    EXPECT_FALSE(Sign("", ""));
    EXPECT_EQ("系統內部錯誤: SignerKey Null", Error(m_plugin.p, nCode));
    EXPECT_EQ(-1, nCode);
    EXPECT_FALSE(Sign("A123456789", NULL));
    EXPECT_EQ("無法取得簽章資料", Error(m_plugin.p, nCode));
    EXPECT_EQ(-1, nCode);

    // Cancel: nothing remembered, the registry as it was.
    SetEKeyRegistry("Z999999999", "C:\\old\\certsig.p12");
    // The registry holds values of another signer at this point, so an unwanted write on
    // cancelling would be visible.
    AnswerCertDialog(m_nShown, Folder(), "pw12345", false);
    EXPECT_FALSE(Sign("A123456789", "abc"));
    EXPECT_EQ(1, m_nShown);
    EXPECT_EQ("取消憑證選取", Error(m_plugin.p, nCode));
    EXPECT_EQ(-2, nCode);
    EXPECT_EQ("Z999999999", EKeyRegistryValue("SignerID"));
    EXPECT_EQ("C:\\old\\certsig.p12", EKeyRegistryValue("CAPathFile"));

    // A wrong password: the library's code, both values blanked, and the next call asks again.
    AnswerCertDialog(m_nShown, Folder(), "wrong");
    EXPECT_FALSE(Sign("A123456789", "abc"));
    EXPECT_EQ(2, m_nShown);
    EXPECT_EQ("憑證檔案格式或憑證密碼錯誤", Error(m_plugin.p, nCode));
    // Codes above 0 come from the crypto library; the plug-in's own failures in this test are -1
    // and -2.
    EXPECT_GT(nCode, 0);
    EXPECT_EQ("", EKeyRegistryValue("SignerID"));
    EXPECT_EQ("", EKeyRegistryValue("CAPathFile"));
    AnswerCertDialog(m_nShown, Folder(), "pw12345");
    EXPECT_TRUE(Sign("A123456789", "abc"));
    EXPECT_EQ(3, m_nShown);

    // After a reset the next call asks again.
    m_plugin.p->ResetCAData();
    AnswerCertDialog(m_nShown, Folder(), "pw12345");
    EXPECT_TRUE(Sign("A123456789", "abc"));
    EXPECT_EQ(4, m_nShown);
}

TEST_F(CAPluginSign, AMissingOrEmptyFileIsSaidApart)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(sizeof(szTemp), szTemp);
    const std::string strEmpty = std::string(szTemp) + "ovkca_empty";
    ::CreateDirectoryA(strEmpty.c_str(), NULL);
    // CreateDirectoryA leaves an existing folder as it is, so a certificate file from a broken-off
    // run is deleted to make the file really missing.
    const std::string strMissing = std::string(szTemp) + "ovkca_missing";
    ::CreateDirectoryA(strMissing.c_str(), NULL);
    ::DeleteFileA((strMissing + "\\certsig.p12").c_str());
    // CREATE_ALWAYS cuts an existing file to zero bytes, and nothing is written before the handle
    // is closed.
    HANDLE hFile = ::CreateFileA((strEmpty + "\\certsig.p12").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hFile);
    ::CloseHandle(hFile);

    int nCode = 0;
    AnswerCertDialog(m_nShown, strMissing, "pw12345");
    EXPECT_FALSE(Sign("A123456789", "abc"));
    // Both cases give code -1; the message alone tells a missing file from an empty one.
    EXPECT_EQ("憑證檔案路徑錯誤", Error(m_plugin.p, nCode));
    EXPECT_EQ(-1, nCode);
    AnswerCertDialog(m_nShown, strEmpty, "pw12345");
    EXPECT_FALSE(Sign("A123456789", "abc"));
    EXPECT_EQ("憑證檔案大小錯誤", Error(m_plugin.p, nCode));
    EXPECT_EQ(-1, nCode);
    EXPECT_EQ(2, m_nShown);
    ::DeleteFileA((strEmpty + "\\certsig.p12").c_str());
    ::RemoveDirectoryA(strEmpty.c_str());
    ::RemoveDirectoryA(strMissing.c_str());
}

TEST_F(CAPluginSign, TheDialogRunsWithTheHostsEnabledWindowsDisabledAndGivesBackExactlyThose)
{
    HWND hEnabled = ::CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
    HWND hDisabled = ::CreateWindowExA(0, "STATIC", "off", WS_OVERLAPPEDWINDOW | WS_DISABLED, 0, 0, 100, 100, NULL,
                                       NULL, NULL, NULL);
    ASSERT_TRUE(hEnabled != NULL && hDisabled != NULL);
    // Both flags start opposite to what is expected, so the test also fails if the callback never
    // runs.
    bool bEnabledDuring = true, bDialogEnabled = false;
    // The callback runs while the dialog is up, after its fields are filled and before OK is
    // posted, so it sees the windows as they are during the selection.
    AnswerCertDialog(m_nShown, Folder(), "pw12345", true, [&](HWND hDlg) {
        bEnabledDuring = ::IsWindowEnabled(hEnabled) != FALSE;
        bDialogEnabled = ::IsWindowEnabled(hDlg) != FALSE;
    });
    EXPECT_TRUE(Sign("A123456789", "abc"));
    EXPECT_EQ(1, m_nShown);
    EXPECT_FALSE(bEnabledDuring);
    EXPECT_TRUE(bDialogEnabled);
    EXPECT_TRUE(::IsWindowEnabled(hEnabled));
    // This window was disabled before the dialog, so enabling every window afterwards would be
    // wrong: the ones to give back are those the dialog itself disabled.
    EXPECT_FALSE(::IsWindowEnabled(hDisabled));
    ::DestroyWindow(hEnabled);
    ::DestroyWindow(hDisabled);
}

TEST_F(CAPluginSign, AResetThroughAnotherObjectWaitsForTheSigningToEnd)
{
    CPluginRef other;
    ASSERT_EQ(1, m_module.Get()(&other.p));
    // A manual-reset event stays set once signalled, so the wait inside the dialog cannot use up
    // the signal that the later wait looks for.
    HANDLE hDone = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    std::thread resetter;
    bool bDoneDuringDialog = true;
    AnswerCertDialog(m_nShown, Folder(), "pw12345", true, [&](HWND) {
        // The reset needs its own thread, because the signing thread is busy in the dialog and has
        // to go on before the reset may finish.
        resetter = std::thread([&] {
            other.p->ResetCAData();
            ::SetEvent(hDone);
        });
        // A timeout is the wanted result: after 300 ms the reset must still be waiting. The OK is
        // posted when this callback returns, so the wait also holds the signing open.
        bDoneDuringDialog = ::WaitForSingleObject(hDone, 300) == WAIT_OBJECT_0;
    });
    EXPECT_TRUE(Sign("A123456789", "abc"));
    EXPECT_FALSE(bDoneDuringDialog);
    EXPECT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(hDone, 30000));
    // The thread is started in the callback; if no dialog came there is nothing to join, and
    // joining would throw.
    if (resetter.joinable())
        resetter.join();
    ::CloseHandle(hDone);
    // The reset came after the signing: the next one asks again.
    AnswerCertDialog(m_nShown, Folder(), "pw12345");
    EXPECT_TRUE(Sign("A123456789", "abc"));
    EXPECT_EQ(2, m_nShown);
}

TEST(CAPluginNoLibrary, InitFailsWithoutTheCryptoLibraryBesideThePlugin)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(sizeof(szTemp), szTemp);
    const std::string strFolder = std::string(szTemp) + "ovkca_nolib";
    ::CreateDirectoryA(strFolder.c_str(), NULL);
    const std::string strCopy = strFolder + "\\doZirudHKEKeyAlone.dll";
    // The plug-in is copied alone, so its new folder has no pkns32.dll beside it.
    ASSERT_TRUE(::CopyFileA((CATestFolder() + "\\doZirudHKEKey.dll").c_str(), strCopy.c_str(), FALSE));
    {
        // The inner block ends the object first and the module second. Windows does not delete a
        // DLL that is still loaded, so both must be gone before the file is removed.
        CPluginModule module(strCopy);
        ASSERT_TRUE(module.IsLoaded());
        CPluginRef plugin;
        ASSERT_EQ(1, module.Get()(&plugin.p));
        EXPECT_FALSE(plugin.p->Init(""));
        int nCode = 0;
        EXPECT_EQ("系統內部錯誤: axekey pkns32.dll module fail", Error(plugin.p, nCode));
        EXPECT_EQ(-1, nCode);
        CTextRequest request("abc");
        char* pData = NULL;
        char* pSignature = NULL;
        // Signing after the failed Init must fail too, with the same message, and not go on
        // without the library.
        EXPECT_FALSE(plugin.p->Sign("S", "A123456789", &request, &pData, &pSignature));
        ::CoTaskMemFree(pData);
        EXPECT_EQ("系統內部錯誤: axekey pkns32.dll module fail", Error(plugin.p, nCode));
    }
    ::DeleteFileA(strCopy.c_str());
    ::RemoveDirectoryA(strFolder.c_str());
}

TEST(CAPluginModule, ItsVersionBlockNamesCaOrla)
{
    const std::string path = CATestFolder() + "\\doZirudHKEKey.dll";
    DWORD dwHandle = 0;
    const DWORD nSize = ::GetFileVersionInfoSizeA(path.c_str(), &dwHandle);
    ASSERT_GT(nSize, 0u);
    std::vector<BYTE> block(nSize);
    ASSERT_TRUE(::GetFileVersionInfoA(path.c_str(), 0, nSize, block.data()));
    VS_FIXEDFILEINFO* pFixed = NULL;
    UINT nFixed = 0;
    ASSERT_TRUE(::VerQueryValueA(block.data(), "\\", (void**)&pFixed, &nFixed));
    // MAKELONG takes the low word first: 1.0 here and 0.1 in the next line make the file version
    // 1.0.0.1.
    EXPECT_EQ(MAKELONG(0, 1), (LONG)pFixed->dwFileVersionMS);
    EXPECT_EQ(MAKELONG(1, 0), (LONG)pFixed->dwFileVersionLS);
    // VerQueryValueA gives pointers into block instead of copies, so block has to outlive their
    // use.
    char* pszDescription = NULL;
    UINT nDescription = 0;
    // The folder name is the language 0404 followed by the code page 04b0, which is 1200
    // (Unicode); a block built for another pair would not be found.
    ASSERT_TRUE(::VerQueryValueA(block.data(), "\\StringFileInfo\\040404b0\\FileDescription", (void**)&pszDescription,
                                 &nDescription));
    EXPECT_STREQ("caOrla DLL", pszDescription);
}
