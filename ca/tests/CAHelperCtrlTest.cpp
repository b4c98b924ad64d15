// The certificate helper control as a host meets it: regsvr32 of it, of the e-key helper control
// and of the CA component; created by ProgID and called by name through IDispatch; signing,
// pre-sign data, import, export, password change and certificate details with a PKCS#12 file
// the host's openssl made, the component's calls read from its call log.
#include <gtest/gtest.h>

#include <wincrypt.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "ControlTestSupport.h"

namespace
{

// Drives the registered controls through COM and compares their answers with independent evidence:
// signatures verified by CryptoAPI, files opened by openssl, registry values and the component's
// call log. The suite registers the three modules once and starts a peer that makes the
// certificate file. Before a test, the log, prompts, registry entries, stored certificates and
// caches are reset, since they outlive a control. Dialogs are answered by a timer callback armed
// before the call that opens them. An unexpected one is cancelled and counted, and the count fails
// the test at its end.
const wchar_t kHelperProgIDW[] = L"DOZIRUDHKHELPER.DoZirudHKHelperCtrl.1";
const GUID kHelperLibId = {0x56E3A63A, 0x6113, 0x4FA2, {0x8A, 0x6F, 0x8B, 0xC5, 0xB7, 0xA5, 0xDA, 0x13}};
// The semicolon is needed by the remembered-entry test: a password cut at that character would no
// longer open the file.
const char kPassword[] = "pw;1234";
const char kPfxRegistryKey[] = "Software\\諾萬資訊\\DOZirudHK";
const char kComponentKey[] = "Software\\TWCACAPIX";
const char kSelectTitle[] = "憑證選取";
const char kStoreTitle[] = "選擇憑證儲存路徑";
const char kChangeTitle[] = "憑證密碼修改";

std::string HelperPath()
{
    return CATestFolder() + "\\doZirudHKHelper.dll";
}
std::string EKeyHelperPath()
{
    return CATestFolder() + "\\doZirudHKEKeyHelper.dll";
}
std::string ComponentPath()
{
    return CATestFolder() + "\\TWCACAPIX.dll";
}

// Writes or removes a setting of the CA component, such as its log path or the answer to a prompt.
// The size is one more than the text's length so that the terminator is stored too.
void SetComponentSetting(const char* pszName, const std::string& value, bool bRemove = false)
{
    HKEY hKey = NULL;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kComponentKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL) != ERROR_SUCCESS)
        return;
    if (bRemove)
        ::RegDeleteValueA(hKey, pszName);
    else
        ::RegSetValueExA(hKey, pszName, 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)value.size() + 1);
    ::RegCloseKey(hKey);
}

// Empty arguments store empty values rather than deleting them; the tests read such values back as
// "nothing remembered".
void SetPfxRegistry(const char* pszID, const std::string& path)
{
    HKEY hKey = NULL;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kPfxRegistryKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL) != ERROR_SUCCESS)
        return;
    ::RegSetValueExA(hKey, "SignerID", 0, REG_SZ, (const BYTE*)pszID, (DWORD)strlen(pszID) + 1);
    ::RegSetValueExA(hKey, "CAPathFile", 0, REG_SZ, (const BYTE*)path.c_str(), (DWORD)path.size() + 1);
    ::RegCloseKey(hKey);
}

// Binary mode keeps the bytes as they are. A file that does not exist gives an empty text, so a
// deleted call log reads as no calls.
std::string ReadText(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

std::vector<BYTE> ReadBytes(const std::string& path)
{
    const std::string text = ReadText(path);
    return std::vector<BYTE>(text.begin(), text.end());
}

std::string Base64(const std::vector<BYTE>& bytes)
{
    // The first call returns the size with the terminator, the second the length without it; the
    // resize then drops the extra character.
    DWORD n = 0;
    ::CryptBinaryToStringA(bytes.data(), (DWORD)bytes.size(), CRYPT_STRING_BASE64, NULL, &n);
    std::string s(n, '\0');
    ::CryptBinaryToStringA(bytes.data(), (DWORD)bytes.size(), CRYPT_STRING_BASE64, &s[0], &n);
    s.resize(n);
    return s;
}

// The signed text inside a base64 PKCS#7 signature, when the signature verifies.
std::string VerifiedContent(const std::string& signature)
{
    // Failures come back as marker texts in angle brackets, so a comparison with the expected
    // content fails and shows the stage that went wrong.
    DWORD n = 0;
    if (!::CryptStringToBinaryA(signature.c_str(), 0, CRYPT_STRING_BASE64, NULL, &n, NULL, NULL))
        return "<not base64>";
    std::vector<BYTE> blob(n);
    ::CryptStringToBinaryA(signature.c_str(), 0, CRYPT_STRING_BASE64, blob.data(), &n, NULL, NULL);
    CRYPT_VERIFY_MESSAGE_PARA para = {};
    para.cbSize = sizeof(para);
    para.dwMsgAndCertEncodingType = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;
    DWORD cb = 0;
    // The call without a buffer supplies the content's size; the call after it fills the text. No
    // signer callback is set, so CryptoAPI takes the signer's certificate from the message.
    if (!::CryptVerifyMessageSignature(&para, 0, blob.data(), n, NULL, &cb, NULL))
        return "<does not verify>";
    std::string content(cb, '\0');
    ::CryptVerifyMessageSignature(&para, 0, blob.data(), n, (BYTE*)&content[0], &cb, NULL);
    content.resize(cb);
    return content;
}

// True only if the password opens the file and a certificate whose subject contains the fixture's
// ID is inside.
bool PfxOpens(const std::string& path, const char* pszPassword)
{
    std::vector<BYTE> data = ReadBytes(path);
    CRYPT_DATA_BLOB blob = {(DWORD)data.size(), data.data()};
    HCERTSTORE h = ::PFXImportCertStore(&blob, Wide(pszPassword).c_str(), 0);
    if (h == NULL)
        return false;
    PCCERT_CONTEXT p = ::CertFindCertificateInStore(h, X509_ASN_ENCODING, 0, CERT_FIND_SUBJECT_STR_A, "A123456789", NULL);
    const bool ok = p != NULL;
    if (p != NULL)
        ::CertFreeCertificateContext(p);
    ::CertCloseStore(h, 0);
    return ok;
}

// The certificates of "MY" with the fingerprint (hex) (removed when asked, after counting).
int CertificatesInMy(const std::string& fingerprint, bool bRemove = false)
{
    // Read afresh from the registry (a system store object the process holds keeps what it read).
    HCERTSTORE h = ::CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, "MY");
    // -1 keeps a store that can't be opened apart from a store without the certificate, which
    // gives 0.
    if (h == NULL)
        return -1;
    std::vector<BYTE> hash;
    // Two hex digits make one byte: "0AFF" becomes 0x0A, 0xFF.
    for (size_t i = 0; i + 1 < fingerprint.size(); i += 2)
        hash.push_back((BYTE)strtoul(fingerprint.substr(i, 2).c_str(), NULL, 16));
    CRYPT_HASH_BLOB blob = {(DWORD)hash.size(), hash.data()};
    std::vector<PCCERT_CONTEXT> found;
    PCCERT_CONTEXT p = NULL;
    // The search frees the context it is given as the previous one, so a duplicate is kept.
    // Removal waits until the search has ended, because the search continues from the last match.
    while ((p = ::CertFindCertificateInStore(h, X509_ASN_ENCODING, 0, CERT_FIND_SHA1_HASH, &blob, p)) != NULL)
        found.push_back(::CertDuplicateCertificateContext(p));
    for (PCCERT_CONTEXT q : found)
    {
        // Deleting also frees the context, so only the other branch frees it explicitly.
        if (bRemove)
            ::CertDeleteCertificateFromStore(q);
        else
            ::CertFreeCertificateContext(q);
    }
    ::CertCloseStore(h, 0);
    return (int)found.size();
}

// Removes every certificate of the fixture's subject from "MY" (earlier runs' ones would be
// found for the same signer).
void RemoveFixtureSubjects()
{
    HCERTSTORE h = ::CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, "MY");
    if (h == NULL)
        return;
    // Collected first and deleted afterwards, so that the search doesn't have to go on from a
    // deleted certificate.
    std::vector<PCCERT_CONTEXT> found;
    PCCERT_CONTEXT p = NULL;
    while ((p = ::CertFindCertificateInStore(h, X509_ASN_ENCODING, 0, CERT_FIND_SUBJECT_STR_A, "A123456789", p)) != NULL)
        found.push_back(::CertDuplicateCertificateContext(p));
    for (PCCERT_CONTEXT q : found)
        ::CertDeleteCertificateFromStore(q);
    ::CertCloseStore(h, 0);
}

// Common ground of the tests: a fresh control for each test, one registration and one certificate
// peer for the suite, and helpers that call methods by name, answer dialogs and read the
// component's log.
class CAHelperControl : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // A later module is registered only if the earlier ones succeeded. The result is kept and
        // checked in SetUp, where it fails the test with a message.
        s_nRegister = Regsvr32(ComponentPath());
        if (s_nRegister == 0)
            s_nRegister = Regsvr32(HelperPath());
        if (s_nRegister == 0)
            s_nRegister = Regsvr32(EKeyHelperPath());
        s_pPeer = new CCertPeer();
        // The subject carries A123456789 as its name and S1 as its serial number; the tests pass
        // these as signer key and signer ID.
        s_bPeer = s_pPeer->Start(kPassword, "A123456789/serialNumber=S1");
    }
    static void TearDownTestSuite()
    {
        delete s_pPeer;
        s_pPeer = NULL;
    }
    void SetUp() override
    {
        ASSERT_EQ(0, s_nRegister) << "regsvr32 of the controls and the component";
        ASSERT_TRUE(s_bPeer) << "the certificate peer (openssl) did not start";
        // The old log is deleted before the component is told where to write, so a test reads only
        // its own calls.
        m_log = Folder() + "\\calls.log";
        ::DeleteFileA(m_log.c_str());
        SetComponentSetting("CallLog", m_log);
        // The component's own prompts are cancelled unless a test answers them.
        SetComponentSetting("Prompt25", "cancel");
        SetComponentSetting("Prompt26", "cancel");
        SetPfxRegistry("", "");
        RemoveFixtureSubjects();
        ASSERT_EQ(S_OK, m_control.Create(kHelperProgIDW));
        // Cached signers and pre-sign data are not tied to one control, so the new control is used
        // to clear what an earlier test left.
        Call().Bool(L"ResetCAData");
        Call().Bool(L"ClearPreSignData");
    }
    void TearDown() override
    {
        // Disarmed first, because an armed answer holds a pointer to this fixture and must not run
        // after it is gone.
        DisarmThreadDialog();
        EXPECT_EQ(0, m_nUnasked) << "a dialog came that the test did not expect";
        // The allowed hosts and the log path live in the registry and would otherwise carry over
        // to the next test.
        SetAllowedHosts("DOZirudHK", "");
        SetComponentSetting("CallLog", "", true);
    }
    CDispCaller Call() { return CDispCaller(m_control.p); }
    // A dialog nobody asked for is cancelled and counted.
    void GuardDialogs(const char* pszTitle = kSelectTitle)
    {
        // Arms the guard only if no answer is waiting, so a test that expects a dialog keeps its
        // own. The cancel is posted, so the callback returns before the dialog handles it.
        if (ThreadDialogTimer() == 0)
            AnswerThreadDialog(pszTitle, [this](HWND hDlg) {
                m_nUnasked++;
                ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
            });
    }
    bool Sign(CDispCaller call, const char* pszSignerID, const char* pszKey, const char* pszData, std::string* pResult = NULL)
    {
        GuardDialogs();
        std::vector<CDispArg> out;
        // The fourth argument is the output text; out[3] holds the signature after the call.
        const bool b = call.Bool(L"SignData", {CDispArg::In(pszSignerID), CDispArg::In(pszKey), CDispArg::In(pszData), OutText()}, &out);
        if (pResult != NULL)
            *pResult = out[3].text;
        return b;
    }
    bool Sign(const char* pszSignerID, const char* pszKey, const char* pszData, std::string* pResult = NULL)
    {
        return Sign(Call(), pszSignerID, pszKey, pszData, pResult);
    }
    // Answers the next dialog of the title: folder and password, then OK or Cancel.
    void AnswerSelect(const char* pszTitle, const std::string& folder, const std::string& password, bool bOK = true)
    {
        // The dialog appears only during a later call, so the lambda keeps copies of the
        // arguments. An empty folder leaves the proposed one in place.
        AnswerThreadDialog(pszTitle, [this, folder, password, bOK](HWND hDlg) {
            m_nShown++;
            char sz[MAX_PATH] = "";
            ::GetDlgItemTextA(hDlg, 6001, sz, sizeof(sz));
            // Read before the field is overwritten, so that a test can check which folder the
            // dialog proposed.
            m_shownFolder = sz;
            if (!folder.empty())
                ::SetDlgItemTextA(hDlg, 6001, folder.c_str());
            ::SetDlgItemTextA(hDlg, 6006, password.c_str());
            ::PostMessageA(hDlg, WM_COMMAND, bOK ? IDOK : IDCANCEL, 0);
        });
    }
    std::vector<std::string> Calls() const
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadText(m_log));
        std::string line;
        while (std::getline(in, line))
        {
            // getline stops at the line feed; the carriage return before it has to be removed for
            // the comparisons.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            // The prompt set-up of each new component is not what these tests look at.
            if (line.rfind("25(", 0) != 0 && line.rfind("26(", 0) != 0 && line.rfind("27(", 0) != 0 &&
                line.rfind("1(", 0) != 0 && line.rfind("2(", 0) != 0)
                lines.push_back(line);
        }
        return lines;
    }
    std::string Folder() const { return s_pPeer->Folder(); }
    std::string Pfx() const { return Folder() + "\\certsig.p12"; }
    // The fixture's SHA-1 fingerprint as openssl gives it, without its colons.
    std::string Fingerprint() const
    {
        // openssl separates the bytes with colons: "AB:CD" becomes "ABCD", the form the store
        // search and the control use.
        std::string text = s_pPeer->Info("SHA1 Fingerprint");
        text.erase(std::remove(text.begin(), text.end(), ':'), text.end());
        return text;
    }
    void ExpectError(int nCode, const std::string& message)
    {
        EXPECT_EQ(nCode, Call().Int(L"GetErrorCode"));
        EXPECT_EQ(message, Call().Text(L"GetErrorMsg"));
    }

    static int s_nRegister;
    static CCertPeer* s_pPeer;
    static bool s_bPeer;
    CControl m_control;
    std::string m_log;
    std::string m_shownFolder;
    int m_nShown = 0;
    int m_nUnasked = 0;
};
int CAHelperControl::s_nRegister = -1;
CCertPeer* CAHelperControl::s_pPeer = NULL;
bool CAHelperControl::s_bPeer = false;

// "scheme://host" of an address.
std::string AddressOriginForTest(const std::string& address)
{
    const size_t at = address.find('/', address.find("//") + 2);
    return address.substr(0, at);
}

std::string Join(const std::vector<std::string>& lines)
{
    std::string s;
    for (const std::string& l : lines)
        s += l + "\n";
    return s;
}

} // namespace

TEST_F(CAHelperControl, RegistersBesideTheEKeyControlWithItsOwnPropertyPage)
{
    CLSID control, ekey, page, ekeyPage;
    ASSERT_EQ(S_OK, ::CLSIDFromProgID(kHelperProgIDW, &control));
    ASSERT_EQ(S_OK, ::CLSIDFromProgID(L"DOZIRUDHKEKEYHELPER.DoZirudHKEKeyHelperCtrl.1", &ekey));
    ASSERT_EQ(S_OK, ::CLSIDFromProgID(L"DOZIRUDHKHELPER.DoZirudHKHelperPropPage.1", &page));
    ASSERT_EQ(S_OK, ::CLSIDFromProgID(L"DOZIRUDHKEKEYHELPER.DoZirudHKEKeyHelperPropPage.1", &ekeyPage));
    // The page ids must differ, since both modules register their page under its class id.
    EXPECT_NE(page, ekeyPage) << "one page id for both modules lets each overwrite the other";
    EXPECT_NE(control, ekey);
    const std::string key = "CLSID\\" + ClsidText(control);
    EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, key + "\\Control"));
    // The number is the sum of the OLEMISC flags: 131072 (set client site first) + 256 (activate
    // when visible) + 128 (inside out) + 16 (can't link inside) + 1 (recompose on resize).
    EXPECT_EQ("131473", RegistryText(HKEY_CLASSES_ROOT, key + "\\MiscStatus\\1", NULL));
    // The standard component categories for scripting and for initialising from data; script hosts
    // look them up before they use a control.
    for (const char* pszCat : {"{7DD95801-9882-11CF-9FA9-00AA006C42C4}", "{7DD95802-9882-11CF-9FA9-00AA006C42C4}"})
        EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, key + "\\Implemented Categories\\" + pszCat)) << pszCat;
    ITypeLib* pLib = NULL;
    ASSERT_EQ(S_OK, ::LoadRegTypeLib(kHelperLibId, 1, 0, 0, &pLib));
    BSTR name = NULL;
    pLib->GetDocumentation(-1, &name, NULL, NULL, NULL);
    EXPECT_EQ("DOZIRUDHKHELPERLib", Narrow(name));
    ::SysFreeString(name);
    pLib->Release();

    // Taking the e-key control out leaves this one working, and the other way round.
    ASSERT_EQ(0, Regsvr32(EKeyHelperPath(), true));
    EXPECT_NE(0, Regsvr32(EKeyHelperPath(), true)) << "a second unregistration reports its failure";
    {
        // The inner block releases these controls before the module is registered again.
        CControl gone;
        EXPECT_NE(S_OK, gone.Create(L"DOZIRUDHKEKEYHELPER.DoZirudHKEKeyHelperCtrl.1"));
        CControl still;
        ASSERT_EQ(S_OK, still.Create(kHelperProgIDW));
        // Deleting an unknown key answers FALSE without recording an error, which also shows that
        // the remaining control still runs its methods.
        EXPECT_FALSE(CDispCaller(still.p).Bool(L"DelPreSignData", {CDispArg::In("nobody")}));
        EXPECT_EQ(0, CDispCaller(still.p).Int(L"GetErrorCode"));
    }
    ASSERT_EQ(0, Regsvr32(EKeyHelperPath()));
    ASSERT_EQ(0, Regsvr32(HelperPath(), true));
    {
        CControl gone;
        EXPECT_NE(S_OK, gone.Create(kHelperProgIDW));
        CControl still;
        ASSERT_EQ(S_OK, still.Create(L"DOZIRUDHKEKEYHELPER.DoZirudHKEKeyHelperCtrl.1"));
        EXPECT_EQ(0, CDispCaller(still.p).Int(L"GetErrorCode"));
        ITypeLib* pOther = NULL;
        EXPECT_EQ(S_OK, ::LoadRegTypeLib({0x70963E36, 0x7368, 0x4A96, {0xB8, 0xFD, 0x2F, 0xA9, 0x79, 0x75, 0x3E, 0x1D}}, 1, 0, 0, &pOther));
        if (pOther != NULL)
            pOther->Release();
    }
    // The registration is shared by the suite, so it is restored for the tests that follow.
    ASSERT_EQ(0, Regsvr32(HelperPath()));
}

TEST_F(CAHelperControl, WithoutTheComponentSignDataReportsIt)
{
    ASSERT_EQ(0, Regsvr32(ComponentPath(), true));
    // An object does this because a failed ASSERT leaves the function at once; the component is
    // registered again on that way out too.
    const CRegisterAgainOnExit restore(ComponentPath());
    // A new control is used, as the fixture's own was created while the component was still
    // registered.
    CControl alone;
    ASSERT_EQ(S_OK, alone.Create(kHelperProgIDW));
    CDispCaller call(alone.p);
    std::vector<CDispArg> out;
    EXPECT_FALSE(call.Bool(L"SignData", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::In("data"), OutText()}, &out));
    EXPECT_EQ("", out[3].text);
    EXPECT_EQ(-1, call.Int(L"GetErrorCode"));
    EXPECT_EQ("系統內部錯誤: TwcaCapix object fail", call.Text(L"GetErrorMsg"));
    EXPECT_EQ("", call.Text(L"SignData2", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::In("data")}));

    // The change-password dialog without its component changes nothing (not a silent success).
    SetPfxRegistry("S1", Pfx());
    bool bBox = false;
    // The failure shows as a message box, which has to be answered here or the call below would
    // not return.
    AnswerThreadDialog("泰洛複委託", [&bBox](HWND hBox) {
        bBox = true;
        ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    });
    // The method itself answers TRUE; that nothing was changed is seen only in the error code and
    // in the registry values checked below.
    EXPECT_TRUE(call.Bool(L"ChangePassword", {CDispArg::In("S1"), CDispArg::In("A123456789")}));
    EXPECT_TRUE(bBox);
    EXPECT_EQ(-1, call.Int(L"GetErrorCode"));
    EXPECT_EQ("系統內部錯誤: TwcaCapix object fail", call.Text(L"GetErrorMsg"));
    EXPECT_EQ("S1", RegistryText(HKEY_CURRENT_USER, kPfxRegistryKey, "SignerID"));
    EXPECT_EQ(Pfx(), RegistryText(HKEY_CURRENT_USER, kPfxRegistryKey, "CAPathFile"));
}

TEST_F(CAHelperControl, EmptyImportDataAndDetailsBeforeInitGetCAData)
{
    // Each call leaves out one input, and the message has to name that one: import data, signer
    // ID, signer key, then data to sign.
    EXPECT_FALSE(Call().Bool(L"ImportCertAuth", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::In("")}));
    ExpectError(-1, "系統內部錯誤: Null data to import");
    EXPECT_FALSE(Call().Bool(L"ImportCertAuth", {CDispArg::In(""), CDispArg::In("A123456789"), CDispArg::In("x")}));
    ExpectError(-1, "系統內部錯誤: SignerID Null");
    EXPECT_FALSE(Call().Bool(L"ExportCertAuth2File", {CDispArg::In("S1"), CDispArg::In(""), CDispArg::InInt(0)}));
    ExpectError(-1, "系統內部錯誤: SignerKey Null");
    EXPECT_FALSE(Sign("S1", "A123456789", ""));
    ExpectError(-1, "系統內部錯誤: Null data to sign");
    // Without an InitGetCAData call the getters return empty texts.
    for (const wchar_t* pszGetter : {L"GetCADataSeqNO", L"GetCADataNotBefore", L"GetCADataNotAfter", L"GetCADataFinger",
                                     L"GetCADataIssuer", L"GetCADataSubject"})
        EXPECT_EQ("", Call().Text(pszGetter)) << Narrow(pszGetter);
    std::vector<CDispArg> out;
    // The error of the failed signing is still there: the getters neither cleared nor replaced it.
    EXPECT_TRUE(Call().Bool(L"GetError", {OutInt(), OutText()}, &out));
    EXPECT_EQ(-1, out[0].n);
}

// With password and path stored in advance, signing loads the file without a dialog, as the guard
// in Sign would cancel and count one.
TEST_F(CAHelperControl, PreSignDataSignsWithoutDialogAndRemembersTheFile)
{
    EXPECT_TRUE(Call().Bool(L"AddPreSignData", {CDispArg::In("A123456789"), CDispArg::In(kPassword), CDispArg::In(Pfx())}));
    std::string signature;
    ASSERT_TRUE(Sign("S1", "A123456789", "data", &signature)) << Call().Text(L"GetErrorMsg") << Join(Calls());
    EXPECT_EQ("data", VerifiedContent(signature));
    const std::vector<std::string> calls = Calls();
    // The log shows the exact sequence for a first signing: a call without arguments, the load of
    // the file with the password masked, then the signing with text and signer ID.
    EXPECT_EQ("23()\n18(\"" + Pfx() + "\", \"***\", 0)\n9(\"data\", \"S1\", 0, 128)\n", Join(calls));
    EXPECT_EQ("S1", RegistryText(HKEY_CURRENT_USER, kPfxRegistryKey, "SignerID"));
    EXPECT_EQ(Pfx(), RegistryText(HKEY_CURRENT_USER, kPfxRegistryKey, "CAPathFile"));
    EXPECT_EQ(std::string::npos, ReadText(m_log).find(kPassword)) << "a password in the call log";

    // SignData2 for the same signer: no new load.
    const std::string second = Call().Text(L"SignData2", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::In("more")});
    EXPECT_EQ("more", VerifiedContent(second));
    // Exactly one line more: the second signing reuses the loaded certificate.
    EXPECT_EQ(calls.size() + 1, Calls().size());

    EXPECT_FALSE(Call().Bool(L"DelPreSignData", {CDispArg::In("nobody")}));
    // ResetCAData keeps the pre-sign data: the next signing loads again without a dialog.
    EXPECT_TRUE(Call().Bool(L"ResetCAData"));
    ASSERT_TRUE(Sign("S1", "A123456789", "again"));
    EXPECT_TRUE(Call().Bool(L"DelPreSignData", {CDispArg::In("A123456789")}));
    // The first deletion removed the entry, so the second finds nothing.
    EXPECT_FALSE(Call().Bool(L"DelPreSignData", {CDispArg::In("A123456789")}));
}

TEST_F(CAHelperControl, PasswordWithSemicolonComesBackFromTheRememberedEntry)
{
    // Chosen through the dialog, then another signer is cached, then back: the remembered pair.
    ::CopyFileA(Pfx().c_str(), (Folder() + "\\A123456789.pfx").c_str(), FALSE);
    AnswerSelect(kSelectTitle, Folder(), kPassword);
    ASSERT_TRUE(Sign("S1", "A123456789", "one"));
    EXPECT_EQ(1, m_nShown);
    EXPECT_EQ(Folder() + "\\A123456789.pfx", RegistryText(HKEY_CURRENT_USER, kPfxRegistryKey, "CAPathFile"));
    // Another key with the same file and password is enough to push the first signer out of the
    // cache.
    Call().Bool(L"AddPreSignData", {CDispArg::In("B987654321"), CDispArg::In(kPassword), CDispArg::In(Pfx())});
    ASSERT_TRUE(Sign("S2", "B987654321", "two"));
    ASSERT_TRUE(Sign("S1", "A123456789", "three"));
    // Still one dialog: the password came back whole from the remembered entry, semicolon
    // included.
    EXPECT_EQ(1, m_nShown);
    // The registry holds the file only.
    EXPECT_EQ(std::string::npos, RegistryText(HKEY_CURRENT_USER, kPfxRegistryKey, "CAPathFile").find("pw"));
}

TEST_F(CAHelperControl, CancelledLoadForgetsNothingAndAnEmptySignatureForgetsTheSigner)
{
    Call().Bool(L"AddPreSignData", {CDispArg::In("A123456789"), CDispArg::In(kPassword), CDispArg::In(Pfx())});
    ASSERT_TRUE(Sign("S1", "A123456789", "first"));

    // Another signer whose password is wrong: the component asks, the prompt is cancelled.
    Call().Bool(L"AddPreSignData", {CDispArg::In("B987654321"), CDispArg::In("wrong"), CDispArg::In(Pfx())});
    SetComponentSetting("Prompt25", "cancel");
    EXPECT_FALSE(Sign("S2", "B987654321", "second"));
    EXPECT_EQ(-2, Call().Int(L"GetErrorCode"));
    EXPECT_EQ("S1", RegistryText(HKEY_CURRENT_USER, kPfxRegistryKey, "SignerID"));
    EXPECT_EQ(Pfx(), RegistryText(HKEY_CURRENT_USER, kPfxRegistryKey, "CAPathFile"));
    // The prompt answered with the right password loads it.
    SetComponentSetting("Prompt25", kPassword);
    EXPECT_TRUE(Sign("S2", "B987654321", "second"));
    SetComponentSetting("Prompt25", "cancel");

    // S1 again, from the remembered entry.
    ASSERT_TRUE(Sign("S1", "A123456789", "third"));
    // A second control shares the cache, but its component has loaded nothing: the signature
    // comes back empty and the signer is forgotten.
    CControl other;
    ASSERT_EQ(S_OK, other.Create(kHelperProgIDW));
    EXPECT_FALSE(Sign(CDispCaller(other.p), "S1", "A123456789", "fourth"));
    EXPECT_NE(0, CDispCaller(other.p).Int(L"GetErrorCode"));
    // Both values are emptied, not just the signer, so no path is left to propose for the
    // forgotten certificate.
    EXPECT_EQ("", RegistryText(HKEY_CURRENT_USER, kPfxRegistryKey, "SignerID"));
    EXPECT_EQ("", RegistryText(HKEY_CURRENT_USER, kPfxRegistryKey, "CAPathFile"));
    // Forgotten: the next signing prepares again (from the pre-sign data, without a dialog).
    const size_t before = Calls().size();
    ASSERT_TRUE(Sign("S1", "A123456789", "fifth"));
    const std::vector<std::string> calls = Calls();
    // Three new calls are a full preparation, load and signing; a signer that was still cached
    // would add just one.
    ASSERT_EQ(before + 3, calls.size());
    EXPECT_EQ("23()", calls[before]);
}

TEST_F(CAHelperControl, ImportsThenExportsToANewFolderAndRemovesTheCertificate)
{
    // Prompt 25 asks for the password that opens the incoming data, prompt 26 for the new password
    // of the file that is written.
    SetComponentSetting("Prompt25", kPassword);
    SetComponentSetting("Prompt26", "newpass1");
    const std::string importFolder = Folder() + "\\imp\\a";
    AnswerSelect(kStoreTitle, importFolder, "x");
    // The import both puts the certificate into the user's "MY" store and writes a file named
    // after the key to the chosen folder. The checks below cover both, the file once with
    // CryptoAPI and once with openssl.
    ASSERT_TRUE(Call().Bool(L"ImportCertAuth", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::In(Base64(ReadBytes(Pfx())))}))
        << Call().Text(L"GetErrorMsg");
    EXPECT_EQ(1, m_nShown);
    EXPECT_EQ(1, CertificatesInMy(Fingerprint()));
    EXPECT_TRUE(PfxOpens(importFolder + "\\A123456789.pfx", "newpass1"));
    EXPECT_TRUE(s_pPeer->Pkcs12Opens("imp/a/A123456789.pfx", "newpass1"));

    // Export with removal to a folder whose parents do not exist yet.
    SetComponentSetting("Prompt26", "newpass2");
    const std::string folder = Folder() + "\\exp\\deep\\er";
    AnswerSelect(kStoreTitle, folder, "x");
    ::DeleteFileA(m_log.c_str());
    ASSERT_TRUE(Call().Bool(L"ExportCertAuth2File", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::InInt(1)}))
        << Call().Text(L"GetErrorMsg");
    EXPECT_EQ(0, CertificatesInMy(Fingerprint()))
        << "the certificate has left MY; its registry key "
        << RegistryKeyExists(HKEY_CURRENT_USER, "Software\\Microsoft\\SystemCertificates\\MY\\Certificates\\" + Fingerprint());
    // The last argument is 16 when the certificate is to be removed and 0 when it stays; the
    // second export below shows the other value.
    EXPECT_EQ("20(\"" + folder + "\\A123456789.pfx\", \"S1\", 16)\n", Join(Calls()));
    EXPECT_TRUE(PfxOpens(folder + "\\A123456789.pfx", "newpass2"));
    // The old password must fail, which proves that the export took the new password from the
    // prompt.
    EXPECT_FALSE(PfxOpens(folder + "\\A123456789.pfx", "newpass1"));
    EXPECT_TRUE(s_pPeer->Pkcs12Opens("exp/deep/er/A123456789.pfx", "newpass2"));

    // Imported again and exported without removal: the flags are 0 and it stays.
    AnswerSelect(kStoreTitle, importFolder, "x");
    ASSERT_TRUE(Call().Bool(L"ImportCertAuth", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::In(Base64(ReadBytes(Pfx())))}));
    AnswerSelect(kStoreTitle, folder, "x");
    ::DeleteFileA(m_log.c_str());
    ASSERT_TRUE(Call().Bool(L"ExportCertAuth2File", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::InInt(0)}));
    EXPECT_EQ("20(\"" + folder + "\\A123456789.pfx\", \"S1\", 0)\n", Join(Calls()));
    EXPECT_EQ(1, CertificatesInMy(Fingerprint()));

    // A new password outside 7 to 12 characters is the component's failure.
    SetComponentSetting("Prompt26", "short");
    // "short" has five characters, under the minimum of seven; the component's own code 8008 comes
    // through unchanged.
    AnswerSelect(kStoreTitle, folder, "x");
    EXPECT_FALSE(Call().Bool(L"ExportCertAuth2File", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::InInt(0)}));
    EXPECT_EQ(8008, Call().Int(L"GetErrorCode"));
    // Cancelling the folder dialog.
    AnswerSelect(kStoreTitle, folder, "x", false);
    EXPECT_FALSE(Call().Bool(L"ExportCertAuth2File", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::InInt(0)}));
    ExpectError(-2, "取消憑證選取");
}

TEST_F(CAHelperControl, AFolderPathOfMaxPathStopsTheExport)
{
    std::string folder = Folder() + "\\";
    // Each step adds 15 characters until the path has at least 265, past the 260 of MAX_PATH even
    // before a file name is added.
    while (folder.size() < MAX_PATH + 5)
        folder += "longfoldername\\";
    AnswerSelect(kStoreTitle, folder, "x");
    ::DeleteFileA(m_log.c_str());
    EXPECT_FALSE(Call().Bool(L"ExportCertAuth2File", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::InInt(0)}));
    EXPECT_EQ(-1, Call().Int(L"GetErrorCode"));
    EXPECT_NE(std::string::npos, Call().Text(L"GetErrorMsg").find("憑證儲存路徑過長"));
    EXPECT_EQ("", Join(Calls())) << "nothing was handed to the component";
    AnswerSelect(kStoreTitle, folder, "x");
    // The import meets the same limit: the path is turned down before the component sees the data,
    // so the log stays empty.
    EXPECT_FALSE(Call().Bool(L"ImportCertAuth", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::In("AAAA")}));
    EXPECT_EQ(-1, Call().Int(L"GetErrorCode"));
    EXPECT_EQ("", Join(Calls()));
}

TEST_F(CAHelperControl, InitGetCADataReadsTheDetailsAndForgetsThePassword)
{
    Call().Bool(L"AddPreSignData", {CDispArg::In("A123456789"), CDispArg::In(kPassword), CDispArg::In(Pfx())});
    ASSERT_TRUE(Call().Bool(L"InitGetCAData", {CDispArg::In("S1"), CDispArg::In("A123456789")}));
    const std::string fingerprint = Fingerprint();
    // SHA-1 has 20 bytes, which are 40 hex digits. This guards against an empty answer from
    // openssl matching an empty one from the control.
    ASSERT_EQ(40u, fingerprint.size());
    EXPECT_EQ(s_pPeer->Info("serial"), Call().Text(L"GetCADataSeqNO"));
    EXPECT_EQ(fingerprint, Call().Text(L"GetCADataFinger"));
    // Subject and issuer both carry the fixture's name, as the test certificate is its own issuer.
    EXPECT_NE(std::string::npos, Call().Text(L"GetCADataSubject").find("CN=A123456789"));
    EXPECT_NE(std::string::npos, Call().Text(L"GetCADataIssuer").find("CN=A123456789"));
    // openssl writes "Dec 17 11:00:00 2026 GMT"; the component "2026/12/17 11:00:00".
    for (const auto& pair : {std::make_pair("notBefore", L"GetCADataNotBefore"), std::make_pair("notAfter", L"GetCADataNotAfter")})
    {
        const std::string mine = Call().Text(pair.second);
        std::smatch m;
        const std::string theirs = s_pPeer->Info(pair.first);
        // The groups are day, time and year. The month name is not converted, so the comparison
        // accepts two digits in its place.
        ASSERT_TRUE(std::regex_match(theirs, m, std::regex(R"(\w+ +(\d+) (\d\d:\d\d:\d\d) (\d{4}) GMT)"))) << theirs;
        char sz[16];
        // openssl pads a one-digit day with a space, the component with a zero: 7 has to become
        // "07" before the comparison.
        snprintf(sz, sizeof(sz), "%02d", atoi(m[1].str().c_str()));
        EXPECT_TRUE(std::regex_match(mine, std::regex(m[3].str() + "/\\d\\d/" + sz + " " + m[2].str()))) << mine << " / " << theirs;
    }

    // The password is asked again (the pre-sign data gone, the dialog shows).
    Call().Bool(L"DelPreSignData", {CDispArg::In("A123456789")});
    ::CopyFileA(Pfx().c_str(), (Folder() + "\\A123456789.pfx").c_str(), FALSE);
    AnswerSelect(kSelectTitle, Folder(), kPassword);
    ASSERT_TRUE(Sign("S1", "A123456789", "after"));
    EXPECT_EQ(1, m_nShown);
}

TEST_F(CAHelperControl, ChangePasswordCancelOkAndCancelledPrompt)
{
    // Cancel.
    AnswerThreadDialog(kChangeTitle, [this](HWND hDlg) {
        m_nShown++;
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(Call().Bool(L"ChangePassword", {CDispArg::In("S1"), CDispArg::In("A123456789")}));
    ExpectError(-2, "取消憑證選取");

    // OK: the component changes the password of the file.
    const std::string file = Folder() + "\\change.pfx";
    // A copy is changed, because the peer's own file has to keep its password for the other tests.
    ASSERT_TRUE(::CopyFileA(Pfx().c_str(), file.c_str(), FALSE));
    Call().Bool(L"AddPreSignData", {CDispArg::In("A123456789"), CDispArg::In(kPassword), CDispArg::In(Pfx())});
    // This signing puts the password in the cache and the registry. Clearing the pre-sign data
    // afterwards leaves the cache as the only place it could be reused from.
    ASSERT_TRUE(Sign("S1", "A123456789", "cached"));
    Call().Bool(L"ClearPreSignData");
    SetComponentSetting("Prompt25", kPassword);
    SetComponentSetting("Prompt26", "newpass9");
    std::string rules;
    AnswerThreadDialog(kChangeTitle, [this, file, &rules](HWND hDlg) {
        // Control 6012 shows the password rules and 6010 takes the path of the file to change.
        m_nShown++;
        char sz[1024] = "";
        ::GetDlgItemTextA(hDlg, 6012, sz, sizeof(sz));
        rules = sz;
        ::SetDlgItemTextA(hDlg, 6010, file.c_str());
        ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    });
    ::DeleteFileA(m_log.c_str());
    EXPECT_TRUE(Call().Bool(L"ChangePassword", {CDispArg::In("S1"), CDispArg::In("A123456789")}));
    EXPECT_EQ(0, Call().Int(L"GetErrorCode")) << Call().Text(L"GetErrorMsg");
    EXPECT_EQ(0u, rules.find("1.密碼長度７～１２位英數字組合"));
    const std::vector<std::string> calls = Calls();
    ASSERT_FALSE(calls.empty());
    // The first call names the changed file and has no password in it; the old and the new one
    // come from the prompts.
    EXPECT_EQ("22(\"" + file + "\")", calls[0]);
    EXPECT_TRUE(PfxOpens(file, "newpass9"));
    EXPECT_FALSE(PfxOpens(file, kPassword));
    EXPECT_TRUE(s_pPeer->Pkcs12Opens("change.pfx", "newpass9"));
    // The changed file becomes the remembered one, replacing the path stored by the signing
    // before.
    EXPECT_EQ("S1", RegistryText(HKEY_CURRENT_USER, kPfxRegistryKey, "SignerID"));
    EXPECT_EQ(file, RegistryText(HKEY_CURRENT_USER, kPfxRegistryKey, "CAPathFile"));
    // The password is forgotten: the next signing asks, proposing the stored file's folder.
    SetComponentSetting("Prompt25", "cancel");
    // The empty folder argument leaves the dialog's proposal alone, so m_shownFolder holds what
    // the control offered.
    AnswerSelect(kSelectTitle, "", "whatever", false);
    EXPECT_FALSE(Sign("S1", "A123456789", "next"));
    EXPECT_EQ(Folder() + "\\", m_shownFolder);
    ExpectError(-2, "取消憑證選取");

    // A cancelled prompt inside the component keeps the dialog open.
    SetComponentSetting("Prompt25", "cancel");
    bool bStillOpen = false;
    AnswerThreadDialog(kChangeTitle, [this, file, &bStillOpen](HWND hDlg) {
        ::SetDlgItemTextA(hDlg, 6010, file.c_str());
        ::SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
        bStillOpen = ::IsWindow(hDlg) && ::IsWindowVisible(hDlg);
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(Call().Bool(L"ChangePassword", {CDispArg::In("S1"), CDispArg::In("A123456789")}));
    EXPECT_TRUE(bStillOpen);
    ExpectError(-2, "取消憑證選取");
    // The cancelled prompt left the file with the password of the successful change.
    EXPECT_TRUE(PfxOpens(file, "newpass9"));
}

TEST_F(CAHelperControl, RefusesPagesOfOtherHostsAndSignsForAllowedOnes)
{
    Call().Bool(L"AddPreSignData", {CDispArg::In("A123456789"), CDispArg::In(kPassword), CDispArg::In(Pfx())});
    // Adds a host to the setting the controls read; the broker's own host is expected to pass
    // without being listed.
    SetAllowedHosts("DOZirudHK", "layer.example");
    struct Case
    {
        const char* pszAddress;
        bool bAllowed;
    };
    // The last case begins with an allowed name but belongs to another host, so a mere prefix
    // comparison would fail here. A local file has no host and is accepted.
    const Case cases[] = {
        {"https://evil.example/x.html", false},
        {"https://www.broker.example/trade.html", true},
        {"https://layer.example/sign", true},
        {"file:///C:/layer/sign.html", true},
        {"http://layer.example.evil.example/", false},
    };
    for (const Case& c : cases)
    {
        CTestSite site(c.pszAddress);
        IOleObject* pOle = NULL;
        ASSERT_EQ(S_OK, m_control.p->QueryInterface(IID_IOleObject, (void**)&pOle));
        // The control learns the page's address from its client site, so a change of site is all
        // that is needed to put it on another page.
        pOle->SetClientSite(&site);
        std::string signature;
        EXPECT_EQ(c.bAllowed, Sign("S1", "A123456789", "paged", &signature)) << c.pszAddress;
        if (c.bAllowed)
            EXPECT_EQ("paged", VerifiedContent(signature));
        else
        {
            EXPECT_EQ(-1, Call().Int(L"GetErrorCode"));
            EXPECT_NE(std::string::npos, Call().Text(L"GetErrorMsg").find(AddressOriginForTest(c.pszAddress)));
            // The refusal covers the pre-sign methods too; a page that can't sign can't store or
            // clear entries for others either.
            EXPECT_FALSE(Call().Bool(L"AddPreSignData", {CDispArg::In("X"), CDispArg::In("p"), CDispArg::In("f")}));
            EXPECT_FALSE(Call().Bool(L"ClearPreSignData"));
        }
        // The site is a local object of the loop, so the control has to let go of it before the
        // loop body ends.
        pOle->SetClientSite(NULL);
        pOle->Release();
    }
    // The refused pages could not clear the pre-sign data: a program's signing still needs no dialog.
    EXPECT_TRUE(Sign("S1", "A123456789", "program"));
}

TEST_F(CAHelperControl, AScriptHostCreatesBothControlsByProgID)
{
    const std::string script = Folder() + "\\host.js";
    std::string pfx = Pfx();
    std::string escaped;
    // The path is placed inside a JavaScript string, where a backslash has to be doubled.
    for (char c : pfx)
        escaped += c == '\\' ? std::string("\\\\") : std::string(1, c);
    {
        std::ofstream js(script, std::ios::binary);
        js << "var ekey = new ActiveXObject(\"DOZIRUDHKEKEYHELPER.DoZirudHKEKeyHelperCtrl.1\");\r\n"
              "WScript.Echo(\"ekey-missing:\" + ekey.SignData2(\"S1\", \"\", \"x\") + \"|\" + ekey.GetErrorCode());\r\n"
              "WScript.Echo(\"ekey-sign:\" + ekey.SignData2(\"S1\", \"A123456789\", \"hello\") + \"|\" + "
              "ekey.GetErrorMsg() + \"|\" + ekey.GetErrorCode());\r\n"
              "var pfx = new ActiveXObject(\"DOZIRUDHKHELPER.DoZirudHKHelperCtrl.1\");\r\n"
              "pfx.AddPreSignData(\"A123456789\", \"" << kPassword << "\", \"" << escaped << "\");\r\n"
              "WScript.Echo(\"pfx-sign:\" + pfx.SignData2(\"S1\", \"A123456789\", \"hello\") + \"|\" + "
              "pfx.GetErrorMsg() + \"|\" + pfx.GetErrorCode());\r\n";
    }
    // With nothing remembered the e-key control has to ask for its certificate, and the loop below
    // relies on that dialog.
    SetEKeyRegistry("", "");
    // The handles are inheritable so that the script can write to the pipe. The reading end is
    // taken out again below, as only this program uses it.
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hRead = NULL, hWrite = NULL;
    ASSERT_TRUE(::CreatePipe(&hRead, &hWrite, &sa, 0));
    ::SetHandleInformation(hRead, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdOutput = hWrite;
    si.hStdError = hWrite;
    PROCESS_INFORMATION pi = {};
    std::string cmd = "cscript.exe //nologo \"" + script + "\"";
    ASSERT_TRUE(::CreateProcessA(NULL, &cmd[0], NULL, NULL, TRUE, 0, NULL, CATestFolder().c_str(), &si, &pi));
    ::CloseHandle(hWrite);
    // The e-key control asks for its certificate in the script's process: answered from here.
    bool bAnswered = false;
    std::string output;
    const ULONGLONG tEnd = ::GetTickCount64() + 180000;
    for (;;)
    {
        // A script that never ends is a failure, not a hang of the test program.
        if (::GetTickCount64() > tEnd)
        {
            ::TerminateProcess(pi.hProcess, 99);
            ADD_FAILURE() << "the script did not end: " << output;
        }
        DWORD avail = 0;
        // Peeking first keeps the read from blocking while the dialog still waits for its answer.
        // Emptying the pipe in each round keeps the script from stalling on a full one.
        while (::PeekNamedPipe(hRead, NULL, 0, NULL, &avail, NULL) && avail > 0)
        {
            char buf[4096];
            DWORD n = 0;
            if (!::ReadFile(hRead, buf, sizeof(buf), &n, NULL) || n == 0)
                break;
            output.append(buf, n);
        }
        // The 20 ms wait also sets the pace of the loop, which otherwise looks for output and for
        // the dialog without a pause.
        if (::WaitForSingleObject(pi.hProcess, 20) == WAIT_OBJECT_0)
            break;
        // The dialog belongs to another process, so the thread timer of the other tests can't
        // reach it; it is found by the standard dialog class and its title.
        HWND hDlg = ::FindWindowA("#32770", kSelectTitle);
        if (hDlg != NULL && !bAnswered && ::IsWindowVisible(hDlg))
        {
            // Set before the answer is posted, so a dialog that is slow to close isn't filled in a
            // second time.
            bAnswered = true;
            ::SetDlgItemTextA(hDlg, 6001, Folder().c_str());
            ::SetDlgItemTextA(hDlg, 6006, kPassword);
            ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
        }
    }
    char buf[4096];
    DWORD n = 0;
    // Collects what was written between the last peek and the end of the script.
    while (::ReadFile(hRead, buf, sizeof(buf), &n, NULL) && n > 0)
        output.append(buf, n);
    // Starts at 1, so a failed query does not pass for a clean exit.
    DWORD code = 1;
    ::GetExitCodeProcess(pi.hProcess, &code);
    ::CloseHandle(pi.hThread);
    ::CloseHandle(pi.hProcess);
    ::CloseHandle(hRead);
    EXPECT_EQ(0u, code) << output;
    EXPECT_TRUE(bAnswered);

    std::smatch m;
    // An empty signer key gives no signature and the error code -1.
    EXPECT_TRUE(std::regex_search(output, std::regex("ekey-missing:\\|-1\\r?\\n"))) << output;
    // A success is signature hex, a semicolon and 64 hex digits, then an empty message and the
    // code 0. Only the first group, the signature, goes to openssl for checking.
    ASSERT_TRUE(std::regex_search(output, m, std::regex("ekey-sign:([0-9a-f]+);[0-9a-f]{64}\\|\\|0\\r?\\n"))) << output;
    EXPECT_TRUE(s_pPeer->Verifies("hello", m[1].str()));
    ASSERT_TRUE(std::regex_search(output, m, std::regex("pfx-sign:([A-Za-z0-9+/=]+)\\|\\|0\\r?\\n"))) << output;
    EXPECT_EQ("hello", VerifiedContent(m[1].str()));
}

// Creates each page by its own ProgID and compares title and text, which catches one module
// answering with the other's dialog.
TEST_F(CAHelperControl, EachModuleServesItsOwnPropertyPage)
{
    struct Case
    {
        const wchar_t* pszProgID;
        const char* pszTitle;
        const char* pszText;
    } cases[] = {
        {L"DOZIRUDHKHELPER.DoZirudHKHelperPropPage.1", "DoZirudHKHelper Property Page",
         "TODO: Place controls to manipulate properties of DoZirudHKHelper Control on this dialog."},
        {L"DOZIRUDHKEKEYHELPER.DoZirudHKEKeyHelperPropPage.1", "DoZirudHKEKeyHelper Property Page",
         "TODO: Place controls to manipulate properties of DoZirudHKEKeyHelper Control on this dialog."},
    };
    // A plain hidden window serves as the parent of the page; the page then is its only child and
    // can be found by GW_CHILD.
    HWND hFrame = ::CreateWindowExA(0, "STATIC", "frame", WS_POPUP, 0, 0, 600, 300, NULL, NULL, NULL, NULL);
    ASSERT_TRUE(hFrame != NULL);
    for (const Case& c : cases)
    {
        CLSID clsid;
        ASSERT_EQ(S_OK, ::CLSIDFromProgID(c.pszProgID, &clsid));
        IPropertyPage* pPage = NULL;
        ASSERT_EQ(S_OK, ::CoCreateInstance(clsid, NULL, CLSCTX_INPROC_SERVER, IID_IPropertyPage, (void**)&pPage));
        PROPPAGEINFO info = {};
        ASSERT_EQ(S_OK, pPage->GetPageInfo(&info));
        EXPECT_EQ(c.pszTitle, Narrow(info.pszTitle));
        EXPECT_GT(info.size.cx, 0);
        EXPECT_GT(info.size.cy, 0);
        ::CoTaskMemFree(info.pszTitle);
        EXPECT_EQ(S_OK, pPage->SetObjects(1, (IUnknown**)&m_control.p));
        // The page is given exactly the size it reported in its page info.
        RECT rc = {0, 0, info.size.cx, info.size.cy};
        ASSERT_EQ(S_OK, pPage->Activate(hFrame, &rc, FALSE));
        HWND hPage = ::GetWindow(hFrame, GW_CHILD);
        ASSERT_TRUE(hPage != NULL);
        char sz[256] = "";
        ::GetWindowTextA(::GetWindow(hPage, GW_CHILD), sz, sizeof(sz));
        EXPECT_STREQ(c.pszText, sz);
        // S_FALSE means there is nothing to apply.
        EXPECT_EQ(S_FALSE, pPage->IsPageDirty());
        EXPECT_EQ(S_OK, pPage->Deactivate());
        // Deactivating has to destroy the page's window, not merely hide it.
        EXPECT_FALSE(::IsWindow(hPage));
        // Passing no objects makes the page drop its references to the control before the page
        // itself is released.
        EXPECT_EQ(S_OK, pPage->SetObjects(0, NULL));
        pPage->Release();
    }
    ::DestroyWindow(hFrame);
}
