// The e-key helper control as a host meets it: regsvr32, created by ProgID, called by name
// through IDispatch; signing with a certificate file the host's openssl made; the pages that may
// use it.
#include <gtest/gtest.h>

#include <objidl.h>

#include <regex>

#include "ControlTestSupport.h"

namespace
{

const char kEKeyProgID[] = "DOZIRUDHKEKEYHELPER.DoZirudHKEKeyHelperCtrl.1";
// The same ProgID in wide form for the COM calls, while the narrow one is compared with registry
// text. The two must change together.
const wchar_t kEKeyProgIDW[] = L"DOZIRUDHKEKEYHELPER.DoZirudHKEKeyHelperCtrl.1";
const GUID kEKeyLibId = {0x70963E36, 0x7368, 0x4A96, {0xB8, 0xFD, 0x2F, 0xA9, 0x79, 0x75, 0x3E, 0x1D}};

std::string EKeyModulePath()
{
    return CATestFolder() + "\\doZirudHKEKeyHelper.dll";
}

// The module is registered and the certificate peer started once for the whole suite, while every
// test gets a control of its own. SetUp and TearDown clear what would outlast a test: the registry
// values, the chosen certificate, the armed dialog answer and the allowed hosts.
class EKeyHelperControl : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The outcome is only stored here. SetUp asserts it, so each test reports a failed
        // registration or peer start as its own failure.
        s_nRegister = Regsvr32(EKeyModulePath());
        s_pPeer = new CCertPeer();
        // This is the password of the certificate file, and the tests type the same one into the
        // dialog.
        s_bPeer = s_pPeer->Start("pw12345");
    }
    static void TearDownTestSuite()
    {
        delete s_pPeer;
        s_pPeer = NULL;
    }
    void SetUp() override
    {
        ASSERT_EQ(0, s_nRegister) << "regsvr32 of the control";
        ASSERT_TRUE(s_bPeer) << "the certificate peer (openssl) did not start";
        ASSERT_EQ(S_OK, m_control.Create(kEKeyProgIDW));
        // Clears the remembered signer and path, so that no test starts from the folder an earlier
        // one left there.
        SetEKeyRegistry("", "");
        // A certificate still held from an earlier test would spare this one its dialog and upset
        // the count in m_nShown.
        Call().Bool(L"ResetCAData");
    }
    void TearDown() override
    {
        DisarmThreadDialog();
        // Sign cancels and counts a dialog the test did not arm for, and the count is checked
        // here, at the end of each test.
        EXPECT_EQ(0, m_nUnasked) << "a selection dialog came that the test did not expect";
        // Done here so that the setting is also removed when an ASSERT ended the test early.
        SetAllowedHosts("ekey", "");
    }
    CDispCaller Call() { return CDispCaller(m_control.p); }
    // SignData for the ID; a dialog nobody asked for is cancelled and counted.
    bool Sign(const char* pszID, const char* pszData, std::string* pResult = NULL)
    {
        // An answer armed by the test itself is left alone. Only when none is armed is the
        // cancelling one set, because an unexpected dialog would otherwise wait for input.
        if (ThreadDialogTimer() == 0)
            AnswerCertDialog(m_nUnasked, "", "", false);
        std::vector<CDispArg> out;
        const bool b = Call().Bool(L"SignData", {CDispArg::In("S1"), CDispArg::In(pszID), CDispArg::In(pszData), OutText()}, &out);
        // The fourth argument is the out text. It is handed over after a failure too, so tests can
        // check that it is empty.
        if (pResult != NULL)
            *pResult = out[3].text;
        return b;
    }
    std::string Folder() const { return s_pPeer->Folder(); }

    static int s_nRegister;
    static CCertPeer* s_pPeer;
    static bool s_bPeer;
    CControl m_control;
    // Counts the dialogs the test armed an answer for; m_nUnasked counts the others.
    int m_nShown = 0;
    int m_nUnasked = 0;
};
// Starts at -1 so that a registration that never ran is not taken for success.
int EKeyHelperControl::s_nRegister = -1;
CCertPeer* EKeyHelperControl::s_pPeer = NULL;
bool EKeyHelperControl::s_bPeer = false;

} // namespace

TEST_F(EKeyHelperControl, RegistersTheControlItsPageTypeLibraryAndSafeCategories)
{
    CLSID clsid;
    ASSERT_EQ(S_OK, ::CLSIDFromProgID(kEKeyProgIDW, &clsid));
    const std::string key = "CLSID\\" + ClsidText(clsid);
    EXPECT_EQ("DoZirudHKEKeyHelper Control", RegistryText(HKEY_CLASSES_ROOT, key, NULL));
    EXPECT_EQ(kEKeyProgID, RegistryText(HKEY_CLASSES_ROOT, key + "\\ProgID", NULL));
    EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, key + "\\Control"));
    EXPECT_EQ("Apartment", RegistryText(HKEY_CLASSES_ROOT, key + "\\InprocServer32", "ThreadingModel"));
    // The same number is expected from GetMiscStatus in the next test, so the two expectations
    // change together. The subkey 1 is DVASPECT_CONTENT.
    EXPECT_EQ("131473", RegistryText(HKEY_CLASSES_ROOT, key + "\\MiscStatus\\1", NULL));
    // The path before the comma depends on where the module lies, so only the resource number at
    // the end is checked.
    EXPECT_TRUE(std::regex_search(RegistryText(HKEY_CLASSES_ROOT, key + "\\ToolboxBitmap32", NULL), std::regex(", 1$")));
    EXPECT_EQ(ClsidText(kEKeyLibId), RegistryText(HKEY_CLASSES_ROOT, key + "\\TypeLib", NULL));
    for (const char* pszCat : {"{7DD95801-9882-11CF-9FA9-00AA006C42C4}", "{7DD95802-9882-11CF-9FA9-00AA006C42C4}"})
        EXPECT_TRUE(RegistryKeyExists(HKEY_CLASSES_ROOT, key + "\\Implemented Categories\\" + pszCat)) << pszCat;
    // The value name 409 is the hexadecimal language ID of US English.
    EXPECT_EQ("Controls safely scriptable!",
              RegistryText(HKEY_CLASSES_ROOT, "Component Categories\\{7DD95801-9882-11CF-9FA9-00AA006C42C4}", "409"));
    EXPECT_EQ("Controls safely initializable from persistent data!",
              RegistryText(HKEY_CLASSES_ROOT, "Component Categories\\{7DD95802-9882-11CF-9FA9-00AA006C42C4}", "409"));

    CLSID page;
    ASSERT_EQ(S_OK, ::CLSIDFromProgID(L"DOZIRUDHKEKEYHELPER.DoZirudHKEKeyHelperPropPage.1", &page));
    EXPECT_NE(clsid, page);
    EXPECT_EQ("DoZirudHKEKeyHelper Property Page", RegistryText(HKEY_CLASSES_ROOT, "CLSID\\" + ClsidText(page), NULL));

    ITypeLib* pLib = NULL;
    // Loads version 1.0 by its GUID through the registry, so it also shows that the library was
    // registered with a path that works.
    ASSERT_EQ(S_OK, ::LoadRegTypeLib(kEKeyLibId, 1, 0, 0, &pLib));
    BSTR name = NULL, doc = NULL, help = NULL;
    // The index -1 asks for the texts of the library itself and not of one of its types.
    ASSERT_EQ(S_OK, pLib->GetDocumentation(-1, &name, &doc, NULL, &help));
    EXPECT_EQ("DOZIRUDHKEKEYHELPERLib", Narrow(name));
    EXPECT_EQ("doZirudHKEKeyHelper ActiveX Control module", Narrow(doc));
    // The help file comes back with a folder in front, so only the part after the last backslash
    // is compared. Without a backslash, npos + 1 is 0 and the whole text is taken.
    EXPECT_EQ("doZirudHKEKeyHelper.hlp", Narrow(help).substr(Narrow(help).find_last_of('\\') + 1));
    ::SysFreeString(name);
    ::SysFreeString(doc);
    ::SysFreeString(help);
    pLib->Release();
}

TEST_F(EKeyHelperControl, AnswersTheHostInterfacesOfAnInvisibleControl)
{
    IOleObject* pOle = m_control.As<IOleObject>(IID_IOleObject);
    ASSERT_TRUE(pOle != NULL);
    DWORD dwStatus = 0;
    EXPECT_EQ(S_OK, pOle->GetMiscStatus(DVASPECT_CONTENT, &dwStatus));
    EXPECT_EQ(131473u, dwStatus);
    LPOLESTR pszType = NULL;
    ASSERT_EQ(S_OK, pOle->GetUserType(USERCLASSTYPE_FULL, &pszType));
    EXPECT_EQ("DoZirudHKEKeyHelper Control", Narrow(pszType));
    ::CoTaskMemFree(pszType);
    // The site lives on the stack, so the control must have let go of it before the test returns.
    // The reference counts below check that.
    CTestSite site("https://www.broker.example/trade.html");
    EXPECT_EQ(S_OK, pOle->SetClientSite(&site));
    IOleClientSite* pGot = NULL;
    EXPECT_EQ(S_OK, pOle->GetClientSite(&pGot));
    EXPECT_EQ(static_cast<IOleClientSite*>(&site), pGot);
    // GetClientSite hands out a reference of its own. Without this release the count after Close
    // would be 2.
    pGot->Release();
    EXPECT_EQ(S_OK, pOle->Close(OLECLOSE_NOSAVE));
    EXPECT_EQ(1u, site.Refs()) << "the control let go of its site";
    pOle->Release();

    // Persistence holds the version 1.0 only; a later version is refused.
    IPersistStreamInit* pPersist = m_control.As<IPersistStreamInit>(IID_IPersistStreamInit);
    ASSERT_TRUE(pPersist != NULL);
    IStream* pStream = NULL;
    ASSERT_EQ(S_OK, ::CreateStreamOnHGlobal(NULL, TRUE, &pStream));
    EXPECT_EQ(S_OK, pPersist->InitNew());
    EXPECT_EQ(S_OK, pPersist->Save(pStream, TRUE));
    LARGE_INTEGER zero = {};
    ULARGE_INTEGER end = {};
    // A move of 0 from the current position changes nothing but reports it, which gives the number
    // of bytes saved.
    pStream->Seek(zero, STREAM_SEEK_CUR, &end);
    EXPECT_EQ(4u, end.QuadPart);
    pStream->Seek(zero, STREAM_SEEK_SET, NULL);
    DWORD dwVersion = 0;
    pStream->Read(&dwVersion, 4, NULL);
    // The major version is in the high word and the minor in the low word, so 1.0 is 0x00010000
    // and the 2.0 written below is 0x00020000.
    EXPECT_EQ(0x00010000u, dwVersion);
    // Reading moved the position to the end of the four bytes. The stream is rewound before each
    // Load and Write, or they would start behind the version.
    pStream->Seek(zero, STREAM_SEEK_SET, NULL);
    EXPECT_EQ(S_OK, pPersist->Load(pStream));
    const DWORD dwLater = 0x00020000;
    pStream->Seek(zero, STREAM_SEEK_SET, NULL);
    pStream->Write(&dwLater, 4, NULL);
    pStream->Seek(zero, STREAM_SEEK_SET, NULL);
    // Any result other than S_OK will do; no particular error code is required.
    EXPECT_NE(S_OK, pPersist->Load(pStream));
    pStream->Release();
    CLSID clsid = {};
    EXPECT_EQ(S_OK, pPersist->GetClassID(&clsid));
    pPersist->Release();

    IProvideClassInfo* pInfo = m_control.As<IProvideClassInfo>(IID_IProvideClassInfo);
    ASSERT_TRUE(pInfo != NULL);
    ITypeInfo* pType = NULL;
    ASSERT_EQ(S_OK, pInfo->GetClassInfo(&pType));
    BSTR name = NULL;
    pType->GetDocumentation(MEMBERID_NIL, &name, NULL, NULL, NULL);
    EXPECT_EQ("DoZirudHKEKeyHelper", Narrow(name));
    TYPEATTR* pAttr = NULL;
    ASSERT_EQ(S_OK, pType->GetTypeAttr(&pAttr));
    // Compares with the class ID the persistence interface gave above, so both interfaces must
    // describe the same class.
    EXPECT_EQ(clsid, pAttr->guid);
    // The attributes belong to the type info and go back through it, so this comes before pType is
    // released.
    pType->ReleaseTypeAttr(pAttr);
    ::SysFreeString(name);
    pType->Release();
    pInfo->Release();

    IObjectWithSite* pWithSite = m_control.As<IObjectWithSite>(IID_IObjectWithSite);
    ASSERT_TRUE(pWithSite != NULL);
    // The cast is needed because CTestSite reaches IUnknown through three bases, and the plain
    // conversion would be ambiguous.
    EXPECT_EQ(S_OK, pWithSite->SetSite(static_cast<IOleClientSite*>(&site)));
    IUnknown* pSite = NULL;
    // Asking for another interface than the one that was set shows that GetSite queries the site
    // and does not just return the stored pointer.
    EXPECT_EQ(S_OK, pWithSite->GetSite(IID_IOleContainer, (void**)&pSite));
    EXPECT_EQ(static_cast<IOleContainer*>(&site), pSite);
    pSite->Release();
    EXPECT_EQ(S_OK, pWithSite->SetSite(NULL));
    pWithSite->Release();
    EXPECT_EQ(1u, site.Refs());
}

TEST_F(EKeyHelperControl, GetErrorWithNothingRecordedGivesFalseZeroAndEmpty)
{
    std::vector<CDispArg> out;
    // The return value says whether an error is recorded, so false is the good case here. After a
    // cancelled dialog the same call gives true.
    EXPECT_FALSE(Call().Bool(L"GetError", {OutInt(), OutText()}, &out));
    EXPECT_EQ(0, out[0].n);
    EXPECT_EQ("", out[1].text);
    EXPECT_EQ(0, Call().Int(L"GetErrorCode"));
    EXPECT_EQ("", Call().Text(L"GetErrorMsg"));
    // Out parameters are optional.
    EXPECT_FALSE(Call().Bool(L"GetError"));
}

TEST_F(EKeyHelperControl, SignsWithTheFixtureCertificateAndRemembersTheFolder)
{
    AnswerCertDialog(m_nShown, Folder(), "pw12345");
    std::string result;
    ASSERT_TRUE(Sign("A123456789", "data to sign", &result));
    EXPECT_EQ(1, m_nShown);
    std::smatch m;
    // The result is the signature in hex, a semicolon and 64 hex digits, that is 32 bytes. m[1] is
    // the signature alone, which the peer checks against the data.
    ASSERT_TRUE(std::regex_match(result, m, std::regex("([0-9a-f]+);([0-9a-f]{64})"))) << result;
    EXPECT_TRUE(s_pPeer->Verifies("data to sign", m[1].str()));
    EXPECT_EQ(0, Call().Int(L"GetErrorCode"));
    EXPECT_EQ("A123456789", EKeyRegistryValue("SignerID"));
    // The dialog was given only the folder, yet the full path of the file is what gets remembered.
    EXPECT_EQ(Folder() + "\\certsig.p12", EKeyRegistryValue("CAPathFile"));

    // The same ID again: no dialog; SignData2 gives the same form of result.
    const std::string second = Call().Text(L"SignData2", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::In("more")});
    ASSERT_TRUE(std::regex_match(second, m, std::regex("([0-9a-f]+);([0-9a-f]{64})"))) << second;
    EXPECT_TRUE(s_pPeer->Verifies("more", m[1].str()));
    // Still 1: the second signature for the same ID used the certificate already chosen.
    EXPECT_EQ(1, m_nShown);

    // Missing data and ID are reported in the core's order.
    EXPECT_FALSE(Sign("", ""));
    // Both the ID and the data were empty, and the missing ID is reported. The missing data is
    // reported only in the next call, which has an ID.
    EXPECT_EQ(-1, Call().Int(L"GetErrorCode"));
    EXPECT_EQ("系統內部錯誤: SignerKey Null", Call().Text(L"GetErrorMsg"));
    EXPECT_FALSE(Sign("A123456789", ""));
    EXPECT_EQ("系統內部錯誤: Null data to sign", Call().Text(L"GetErrorMsg"));
}

TEST_F(EKeyHelperControl, CancelledDialogGivesEmptyTextAndMinusTwo)
{
    // The last argument false makes the answer cancel the dialog, so the correct folder and
    // password have no effect.
    AnswerCertDialog(m_nShown, Folder(), "pw12345", false);
    EXPECT_EQ("", Call().Text(L"SignData2", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::In("x")}));
    EXPECT_EQ(1, m_nShown);
    // SignData2 returns only text, so the code is what tells a cancel (-2) from other failures
    // such as a refused page (-1).
    EXPECT_EQ(-2, Call().Int(L"GetErrorCode"));
    EXPECT_EQ("取消憑證選取", Call().Text(L"GetErrorMsg"));
    std::vector<CDispArg> out;
    EXPECT_TRUE(Call().Bool(L"GetError", {OutInt(), OutText()}, &out));
    EXPECT_EQ(-2, out[0].n);
    EXPECT_EQ("取消憑證選取", out[1].text);
}

TEST_F(EKeyHelperControl, ResetCADataShowsTheDialogAgainWithTheRememberedFolder)
{
    AnswerCertDialog(m_nShown, Folder(), "pw12345");
    ASSERT_TRUE(Sign("A123456789", "one"));
    // Forgets the chosen certificate but not the remembered path, so the dialog comes back and can
    // propose the folder.
    EXPECT_TRUE(Call().Bool(L"ResetCAData"));

    std::string shownFolder;
    // Read the folder the dialog shows first, then answer.
    AnswerThreadDialog(kCertDialogTitle, [this, &shownFolder](HWND hDlg) {
        char sz[MAX_PATH] = "";
        ::GetDlgItemTextA(hDlg, 6001, sz, sizeof(sz));
        // The script leaves the folder field as shown and types only the password. The signature
        // that follows therefore also proves that the proposed folder works.
        shownFolder = sz;
        m_nShown++;
        ::SetDlgItemTextA(hDlg, 6006, "pw12345");
        ::PostMessageA(hDlg, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(Sign("A123456789", "two"));
    EXPECT_EQ(2, m_nShown);
    // The registry holds the path with "\certsig.p12". The dialog cuts the file name off and shows
    // the folder with its trailing backslash.
    EXPECT_EQ(Folder() + "\\", shownFolder);
}

TEST_F(EKeyHelperControl, RefusesPagesOfOtherHostsAndSignsForAllowedOnes)
{
    // Created by the program (no site): the certificate is chosen once.
    AnswerCertDialog(m_nShown, Folder(), "pw12345");
    ASSERT_TRUE(Sign("A123456789", "first"));
    // Several hosts are separated by a semicolon, and the space after it does no harm.
    SetAllowedHosts("ekey", "trusted.example; other.example");

    struct Case
    {
        const char* pszAddress;
        bool bAllowed;
        // Text that the error message must contain for a refused page; empty for allowed pages,
        // where it is not used.
        const char* pszOrigin;
    };
    const Case cases[] = {
        {"https://www.broker.example/trade/sign.html", true, ""},
        {"http://EKEY.broker.example:8080/x?y", true, ""},
        {"https://trusted.example/page.html", true, ""},
        {"file:///C:/pages/sign.html", true, ""},
        {"C:\\pages\\sign.html", true, ""},
        {"https://evil.example/steal.html", false, "https://evil.example"},
        {"https://www.broker.example.evil.example/", false, "https://www.broker.example.evil.example"},
        {"https://www.broker.example@evil.example/", false, "https://evil.example"},
        {"file://server/share/page.html", false, "file:"},
        {"javascript:alert(1)", false, "javascript://"},
    };
    for (const Case& c : cases)
    {
        CTestSite site(c.pszAddress);
        IOleObject* pOle = m_control.As<IOleObject>(IID_IOleObject);
        ASSERT_EQ(S_OK, pOle->SetClientSite(&site));
        std::string result;
        // No dialog is expected here, because the certificate chosen before the loop is still
        // held.
        const bool b = Sign("A123456789", "paged", &result);
        EXPECT_EQ(c.bAllowed, b) << c.pszAddress;
        if (c.bAllowed)
            EXPECT_TRUE(std::regex_match(result, std::regex("[0-9a-f]+;[0-9a-f]{64}"))) << c.pszAddress;
        else
        {
            EXPECT_EQ("", result);
            EXPECT_EQ(-1, Call().Int(L"GetErrorCode")) << c.pszAddress;
            const std::string msg = Call().Text(L"GetErrorMsg");
            EXPECT_NE(std::string::npos, msg.find(c.pszOrigin)) << c.pszAddress << ": " << msg;
            EXPECT_EQ("", Call().Text(L"SignData2", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::In("x")}));
            // The refused page cannot empty the cache either.
            EXPECT_FALSE(Call().Bool(L"ResetCAData"));
        }
        // The site ends with this pass of the loop, so the control must release it first.
        pOle->SetClientSite(NULL);
        pOle->Release();
    }
    EXPECT_EQ(1, m_nShown) << "the cache survived the refused pages";

    // The setting removed: its host is refused again; a site given through IObjectWithSite counts.
    SetAllowedHosts("ekey", "");
    // The same address was allowed in the loop above. The only differences are the removed setting
    // and the interface that carries the site.
    CTestSite site("https://trusted.example/page.html");
    IObjectWithSite* pWithSite = m_control.As<IObjectWithSite>(IID_IObjectWithSite);
    ASSERT_EQ(S_OK, pWithSite->SetSite(static_cast<IOleClientSite*>(&site)));
    EXPECT_FALSE(Sign("A123456789", "paged"));
    // Must come before the site goes out of scope, or the control would keep a pointer to a dead
    // object.
    pWithSite->SetSite(NULL);
    pWithSite->Release();
}

TEST_F(EKeyHelperControl, WithoutTheCryptoLibraryBesideItSignDataFails)
{
    // A copy of the control in a folder of its own, registered in place of the original.
    char szTemp[MAX_PATH] = "";
    ::GetTempPathA(sizeof(szTemp), szTemp);
    // Apart from the control itself, nothing is copied into this folder, so its crypto library is
    // not beside it.
    const std::string folder = std::string(szTemp) + "ekeyhelper_alone";
    ::CreateDirectoryA(folder.c_str(), NULL);
    const std::string copy = folder + "\\doZirudHKEKeyHelper.dll";
    ASSERT_TRUE(::CopyFileA(EKeyModulePath().c_str(), copy.c_str(), FALSE));
    // This rewrites the path in the registry, so a control created from now on comes from the
    // copy.
    ASSERT_EQ(0, Regsvr32(copy));
    // Declared before the control below, so it is destroyed after it: the copy's control is
    // released first, then the original module is registered again.
    const CRegisterAgainOnExit restore(EKeyModulePath());

    CControl alone;
    ASSERT_EQ(S_OK, alone.Create(kEKeyProgIDW));
    CDispCaller call(alone.p);
    std::vector<CDispArg> out;
    // Called directly and not through Sign, which would use the fixture's control, created from
    // the original module.
    EXPECT_FALSE(call.Bool(L"SignData", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::In("x"), OutText()}, &out));
    EXPECT_EQ("", out[3].text);
    EXPECT_EQ(-1, call.Int(L"GetErrorCode"));
    EXPECT_EQ("系統內部錯誤: axekey pkns32.dll module fail", call.Text(L"GetErrorMsg"));
    EXPECT_EQ("", call.Text(L"SignData2", {CDispArg::In("S1"), CDispArg::In("A123456789"), CDispArg::In("x")}));
    EXPECT_EQ(-1, call.Int(L"GetErrorCode"));
}

TEST_F(EKeyHelperControl, RefusesUnknownMembersAndWrongArgumentCounts)
{
    VARIANT r;
    std::vector<CDispArg> none;
    EXPECT_EQ(DISP_E_UNKNOWNNAME, Call().Call(L"NoSuchMethod", none, &r));
    // SignData takes four arguments and this list has five.
    std::vector<CDispArg> tooMany = {CDispArg::In("a"), CDispArg::In("b"), CDispArg::In("c"), OutText(), CDispArg::In("e")};
    EXPECT_EQ(DISP_E_BADPARAMCOUNT, Call().Call(L"SignData", tooMany, &r));
    DISPPARAMS params = {};
    // Call looks a member up by name, so an ID that no member has can only be tried through Invoke
    // itself.
    EXPECT_EQ(DISP_E_MEMBERNOTFOUND, m_control.p->Invoke(99, IID_NULL, 0, DISPATCH_METHOD, &params, &r, NULL, NULL));
}
