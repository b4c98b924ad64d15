// The e-key signing core linked into the test program, its dialog run through the core's hook.
#include <gtest/gtest.h>

#include <CertSelectDlg.h>
#include <EKeySigner.h>

#include <functional>

#include "CATestSupport.h"

namespace
{

// The hook's script: what the dialog is filled with and whether it is confirmed; its runs.
struct CHookScript
{
    // Counted by the hook, so a test can tell a signature made from remembered values (count
    // unchanged) from one that asked the user.
    int nRuns = 0;
    std::string strFolder;
    std::string strPassword;
    bool bOK = true;
    // This and strLink1 are written by the hook and read by the tests; the fields above, except
    // the count, are what a test sets beforehand.
    std::string strInitPath;
    std::string strLink1;
};
// The hook receives nothing but the dialog, so its script and its findings pass through this
// global.
CHookScript g_hook;

// Runs the real modal dialog under RunDialogScript, whose second function fills in the controls
// and presses the button by sending WM_COMMAND. The DoModal result goes back to the signer as if a
// user had answered.
INT_PTR ScriptedDialog(CCertSelectDlg& dlg)
{
    g_hook.nRuns++;
    g_hook.strLink1 = (LPCSTR)dlg.GetLink(1);
    INT_PTR nResult = -1;
    RunDialogScript(kCertDialogTitle, [&] { nResult = dlg.DoModal(); }, [](HWND hDlg) {
        // Read before the folder is set below: both use control 6001, and the path the dialog
        // opened with would be lost.
        char szInit[MAX_PATH] = "";
        ::GetDlgItemTextA(hDlg, 6001, szInit, sizeof(szInit));
        g_hook.strInitPath = szInit;
        ::SetDlgItemTextA(hDlg, 6001, g_hook.strFolder.c_str());
        ::SetDlgItemTextA(hDlg, 6006, g_hook.strPassword.c_str());
        ::SendMessageA(hDlg, WM_COMMAND, g_hook.bOK ? IDOK : IDCANCEL, 0);
    });
    return nResult;
}

class EKeySignerTest : public testing::Test
{
protected:
    // The script, the e-key cache and the registry values outlive a fixture, so each test starts
    // by clearing them; only m_signer is new by itself.
    void SetUp() override
    {
        g_hook = CHookScript();
        ResetEKeyCache();
        SetEKeyRegistry("", "");
        m_signer.SetDialogHook(ScriptedDialog);
    }
    void TearDown() override { ResetEKeyCache(); }
    // Gives 0 when GetError writes no code. Each of these two helpers passes NULL for the part it
    // does not want.
    int Code()
    {
        int nCode = 0;
        m_signer.GetError(&nCode, NULL);
        return nCode;
    }
    std::string Message()
    {
        CString strMessage;
        m_signer.GetError(NULL, &strMessage);
        return (LPCSTR)strMessage;
    }

    CEKeySigner m_signer;
};

} // namespace

TEST_F(EKeySignerTest, WithoutTheLibraryNothingIsSigned)
{
    // LoadCryptoLibrary was not called, so Sign fails before it gets as far as the dialog,
    // although ID and data are both good.
    EXPECT_FALSE(m_signer.Sign("S", "A123456789", "abc", NULL));
    EXPECT_EQ(-1, Code());
    EXPECT_EQ("系統內部錯誤: axekey pkns32.dll module fail", Message());
    EXPECT_EQ(0, g_hook.nRuns);
}

// The rows with both values missing fix the order of the checks: they must report the key, not the
// data. NULL and an empty string count as the same.
TEST_F(EKeySignerTest, TheIDIsCheckedBeforeTheData)
{
    ASSERT_TRUE(m_signer.LoadCryptoLibrary(CATestFolder().c_str()));
    struct Case
    {
        const char* pszID;
        const char* pszData;
        const char* pszMessage;
    } cases[] = {
        {"", "", "系統內部錯誤: SignerKey Null"},
        {NULL, NULL, "系統內部錯誤: SignerKey Null"},
        {"", "abc", "系統內部錯誤: SignerKey Null"},
        {"A123456789", "", "系統內部錯誤: Null data to sign"},
        {"A123456789", NULL, "系統內部錯誤: Null data to sign"},
    };
    for (const Case& c : cases)
    {
        // A marker text: a failed Sign must leave the caller's result as it was.
        CString strResult = "kept";
        EXPECT_FALSE(m_signer.Sign("S", c.pszID, c.pszData, &strResult));
        EXPECT_EQ(-1, Code());
        EXPECT_EQ(c.pszMessage, Message());
        EXPECT_EQ("kept", std::string((LPCSTR)strResult));
    }
    EXPECT_EQ(0, g_hook.nRuns);
    m_signer.ClearError();
    EXPECT_FALSE(m_signer.GetError(NULL, NULL));
}

TEST_F(EKeySignerTest, ARememberedPasswordHoldingASemicolonStillSigns)
{
    // Two certificates in two folders, so a file or password remembered for the wrong ID would
    // show.
    CCertPeer semi, plain;
    ASSERT_TRUE(semi.Start("pw;12"));
    ASSERT_TRUE(plain.Start("pw12345"));
    ASSERT_TRUE(m_signer.LoadCryptoLibrary(CATestFolder().c_str()));
    m_signer.SetLink(1, "https://v.example/");

    g_hook.strFolder = semi.Folder();
    g_hook.strPassword = "pw;12";
    CString strResult;
    ASSERT_TRUE(m_signer.Sign("S", "A123456789", "x=abc", &strResult)) << Message();
    EXPECT_EQ(1, g_hook.nRuns);
    EXPECT_EQ("https://v.example/", g_hook.strLink1);
    // The result is the signature, a semicolon and the certificate hash; the first semicolon parts
    // them.
    EXPECT_TRUE(semi.Verifies("x=abc", std::string((LPCSTR)strResult).substr(0, strResult.Find(';'))));

    // Signing for a second ID needs its own dialog, hence two runs, and must not push out what is
    // remembered for the first.
    g_hook.strFolder = plain.Folder();
    g_hook.strPassword = "pw12345";
    ASSERT_TRUE(m_signer.Sign("S", "B223456789", "x=abc", &strResult));
    EXPECT_EQ(2, g_hook.nRuns);

    // Back to the first ID: its remembered file and password, no dialog.
    ASSERT_TRUE(m_signer.Sign("S", "A123456789", "x=def", &strResult)) << Message();
    // Still two runs: the password came back whole. Cut at its semicolon, "pw;12" would be "pw"
    // and would not open the file.
    EXPECT_EQ(2, g_hook.nRuns);
    EXPECT_EQ(semi.CertHash(), std::string((LPCSTR)strResult).substr(strResult.Find(';') + 1));
    // The registry names the file of the ID signed for last.
    EXPECT_EQ("A123456789", EKeyRegistryValue("SignerID"));
    EXPECT_EQ(semi.Folder() + "\\certsig.p12", EKeyRegistryValue("CAPathFile"));
}

TEST_F(EKeySignerTest, TheDialogProposesTheRememberedFilesFolder)
{
    CCertPeer peer;
    ASSERT_TRUE(peer.Start("pw12345"));
    ASSERT_TRUE(m_signer.LoadCryptoLibrary(CATestFolder().c_str()));
    // The ID is stored in lower case and signed for in upper case. The cache is empty, so the
    // dialog still runs, but it opens with the folder of this file.
    SetEKeyRegistry("a123456789", (peer.Folder() + "\\certsig.p12").c_str());
    g_hook.strFolder = peer.Folder();
    g_hook.strPassword = "pw12345";
    ASSERT_TRUE(m_signer.Sign("S", "A123456789", "x=abc", NULL));
    // The ID is compared without case.
    EXPECT_EQ(peer.Folder() + "\\", g_hook.strInitPath);
}

TEST(EKeyValidationCode, IsEmptyWhenTheDigestFails)
{
    CEKeySigner signer;   // no library
    // The template has places for all four values, yet nothing of it is returned without a digest.
    EXPECT_EQ("", std::string((LPCSTR)EKeyValidationCode(signer, "A123456789", "https://v.example/?%s%s%s%s")));
}

TEST(FormatAddressTemplate, FillsOnlyItsPlaces)
{
    // With six places and four values the last two places become empty, giving "IDDTC". "%%"
    // becomes one percent sign, while "%n", "%d", "%x" and a lone "%" stay as they are.
    const CString values[4] = {"ID", "D", "T", "C"};
    struct Case
    {
        const char* pszTemplate;
        const char* pszExpected;
    } cases[] = {
        {"?i=%s&d=%s&t=%s&c=%s", "?i=ID&d=D&t=T&c=C"},
        {"%s%s%s%s%s%s", "IDDTC"},
        {"%n%d%x%%%s", "%n%d%x%ID"},
        {"", ""},
        {"%", "%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pszExpected, std::string((LPCSTR)FormatAddressTemplate(c.pszTemplate, values, 4))) << c.pszTemplate;
}
