// The certificate selection dialog: its initial folder, its checks on OK and its download link.
#include <gtest/gtest.h>

#include <BrowserStandInHost.h>
#include <CertSelectDlg.h>

#include <shlobj.h>

#include <algorithm>

#include "CATestSupport.h"

namespace
{

// A control that is missing leaves the buffer empty, so it reads the same as an empty field. Text
// beyond 1023 bytes is cut.
std::string ItemText(HWND hDlg, int nID)
{
    char sz[1024] = "";
    ::GetDlgItemTextA(hDlg, nID, sz, sizeof(sz));
    return sz;
}

// Runs the dialog with the script; its result.
INT_PTR RunCertDialog(CCertSelectDlg& dlg, const std::function<void(HWND)>& script, bool* pShown = NULL)
{
    // DoModal runs inside the lambda and stores its result through the reference. The value -1
    // stays if the lambda is not run, so it can't be taken for IDOK or IDCANCEL.
    INT_PTR nResult = -1;
    const bool bShown = RunDialogScript(kCertDialogTitle, [&] { nResult = dlg.DoModal(); }, script);
    if (pShown != NULL)
        *pShown = bShown;
    return nResult;
}

// GetTempPath ends its path with a backslash, so the name is appended directly. The returned
// folder has no trailing backslash and callers add one where they need it. A folder left by an
// earlier run is simply used again.
std::string TempFolder(const char* pszName)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(sizeof(szTemp), szTemp);
    std::string folder = std::string(szTemp) + pszName;
    ::CreateDirectoryA(folder.c_str(), NULL);
    return folder;
}

} // namespace

TEST(CertSelectDlg, ShowsTheIDTheFolderOfTheInitialFileAndTheInstructions)
{
    const std::string folder = TempFolder("ovkca_dlg");
    // strInit goes to SetInitPath and strShown is what the folder field must then hold. The file
    // name is cut off, so "...\ovkca_dlg\certsig.p12" shows "...\ovkca_dlg\", though the test
    // never creates that file. A folder that does not exist leaves the field empty.
    struct Case
    {
        std::string strInit;
        std::string strShown;
    } cases[] = {
        {folder + "\\certsig.p12", folder + "\\"},
        {folder + "\\gone\\certsig.p12", ""},
        {folder + "\\", folder + "\\"},
        {"Z:\\no\\such\\folder\\", ""},
    };
    for (const Case& c : cases)
    {
        CCertSelectDlg dlg;
        dlg.SetID("A123456789");
        dlg.SetInitPath(c.strInit.c_str());
        // The controls exist only while the dialog is up, so the script copies their texts out and
        // the checks follow after the run.
        std::string strID, strFolder, strNote;
        bool bShown = false;
        RunCertDialog(dlg, [&](HWND hDlg) {
            strID = ItemText(hDlg, 6005);
            strFolder = ItemText(hDlg, 6001);
            strNote = ItemText(hDlg, 6002);
        }, &bShown);
        EXPECT_TRUE(bShown);
        EXPECT_EQ("A123456789", strID);
        EXPECT_EQ(c.strShown, strFolder) << c.strInit;
        EXPECT_EQ("1.電子交易全面實施CA驗證。\r\n2.委託下單請使用憑證，在確認憑証路徑後，輸入憑證密碼。\r\n"
                  "3.憑證下載預設路徑為C:\\ekey\\517\\您的身分證字號\\S",
                  strNote);
    }
    ::RemoveDirectoryA(folder.c_str());
}

TEST(CertSelectDlg, WithoutAnInitialPathProposesTheIDsEKeyFolderOrTheDriveRoot)
{
    const std::string root = (LPCSTR)CCertSelectDlg::DefaultCertRoot();
    // This must stop the test on a wrong length, because substr(1) below throws on an empty
    // string. The drive letter itself is left open.
    ASSERT_EQ(3u, root.size());
    EXPECT_EQ(":\\", root.substr(1));
    const std::string ekey = root + "ekey\\517\\T100000001\\S\\";
    // The order matters: the first pass needs the folder absent and the second one creates it.
    // With the root "C:\" the first pass expects "C:\" and the second "C:\ekey\517\T100000001\S\".
    for (bool bExists : {false, true})
    {
        if (bExists)
            ::SHCreateDirectoryExA(NULL, ekey.c_str(), NULL);
        CCertSelectDlg dlg;
        dlg.SetID("T100000001");
        std::string strFolder;
        RunCertDialog(dlg, [&](HWND hDlg) { strFolder = ItemText(hDlg, 6001); });
        // The folders are removed from the innermost outwards, since RemoveDirectory takes only
        // empty ones. An ekey folder that holds anything else therefore stays.
        EXPECT_EQ(bExists ? ekey : root, strFolder);
    }
    ::RemoveDirectoryA(ekey.c_str());
    ::RemoveDirectoryA((root + "ekey\\517\\T100000001").c_str());
    ::RemoveDirectoryA((root + "ekey\\517").c_str());
    ::RemoveDirectoryA((root + "ekey").c_str());
}

TEST(CertSelectDlg, ABlankPasswordIsAskedForAgainAndAPaddedOneTrimmed)
{
    const std::string folder = TempFolder("ovkca_pw");
    CCertSelectDlg dlg;
    dlg.SetID("A123456789");
    bool bBox = false, bStayed = false;
    std::string strBoxText;
    const INT_PTR nResult = RunCertDialog(dlg, [&](HWND hDlg) {
        ::SetDlgItemTextA(hDlg, 6001, ("  " + folder + "\\  ").c_str());
        ::SetDlgItemTextA(hDlg, 6006, "   ");
        // The answer has to be armed before OK is sent, because SendMessage does not return until
        // the message box raised by the check has closed.
        AnswerThreadDialog("泰洛QDN", [&](HWND hBox) {
            bBox = true;
            // 0xFFFF is the control ID of the text in a message box. The box is closed with
            // PostMessage, so this callback returns first.
            strBoxText = ItemText(hBox, 0xFFFF);
            ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        });
        ::SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
        // An answer that met no box must not stay armed and catch a later one.
        DisarmThreadDialog();
        // Read between the two OKs: the blank password must leave the dialog open, or the second
        // attempt would have nothing to act on.
        bStayed = ::IsWindow(hDlg) && ::IsWindowVisible(hDlg);
        ::SetDlgItemTextA(hDlg, 6006, "  pw  ");
        ::SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
    });
    EXPECT_TRUE(bBox);
    EXPECT_EQ("請輸入密碼", strBoxText);
    EXPECT_TRUE(bStayed);
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ("pw", std::string((LPCSTR)dlg.GetPassword()));
    // The spaces around the folder are trimmed as well, while its trailing backslash is kept.
    EXPECT_EQ(folder + "\\", std::string((LPCSTR)dlg.GetFolder()));
    ::RemoveDirectoryA(folder.c_str());
}

TEST(CertSelectDlg, AnEmptyFolderIsAskedFor)
{
    CCertSelectDlg dlg;
    // A folder that does not exist leaves the field empty. With the password filled in, the folder
    // is then the one input that OK can complain about.
    dlg.SetInitPath("Z:\\no\\such\\folder\\");
    std::string strBoxText;
    const INT_PTR nResult = RunCertDialog(dlg, [&](HWND hDlg) {
        ::SetDlgItemTextA(hDlg, 6006, "pw");
        AnswerThreadDialog("泰洛QDN", [&](HWND hBox) {
            strBoxText = ItemText(hBox, 0xFFFF);
            ::PostMessageA(hBox, WM_COMMAND, IDOK, 0);
        });
        ::SendMessageA(hDlg, WM_COMMAND, IDOK, 0);
        DisarmThreadDialog();
    });
    EXPECT_EQ("請選擇憑證存放路徑", strBoxText);
    // The refused OK leaves the dialog open and the script does not close it, so the run ends as a
    // cancel. The typed "pw" is then not handed out by GetPassword.
    EXPECT_EQ(IDCANCEL, nResult);
    EXPECT_EQ("", std::string((LPCSTR)dlg.GetPassword()));
}

TEST(CertSelectDlg, TheDownloadButtonOpensLinkOneInANewBrowser)
{
    CBrowserStandInHost& host = CBrowserStandInHost::ForProgram();
    ASSERT_TRUE(host.IsReady());
    ASSERT_TRUE(host.Reset());
    CCertSelectDlg dlg;
    dlg.SetLink(0, "not a web address");
    dlg.SetLink(1, "http://127.0.0.1:1/login/CustomerValidate.jsp?idno=A1");
    RunCertDialog(dlg, [&](HWND hDlg) {
        // Link 0 is not a web address: the lesson button opens nothing.
        ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(6007, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, 6007));
        ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(6008, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, 6008));
    });
    // The log is read only after the server has ended, so that calls arriving late are in it.
    ASSERT_TRUE(host.WaitForServerEnd());
    const std::vector<std::string> log = host.ReadLog();
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "put_Visible true"));
    // The search is for one whole entry, so other calls and their order don't matter. A "-" stands
    // for an argument that was not given.
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(),
                                   "Navigate2 http://127.0.0.1:1/login/CustomerValidate.jsp?idno=A1 flags=- "
                                   "target=- postdata=- headers=-"));
    host.Reset();
}

TEST(CertSelectDlg, OpenInBrowserSendsTheHeadersAndSetsTheCaption)
{
    CBrowserStandInHost& host = CBrowserStandInHost::ForProgram();
    ASSERT_TRUE(host.IsReady());
    ASSERT_TRUE(host.Reset());
    EXPECT_TRUE(CCertSelectDlg::OpenInBrowser("http://127.0.0.1:1/ca", "X-Test: 1\r\n", "Maker"));
    ASSERT_TRUE(host.WaitForServerEnd());
    const std::vector<std::string> log = host.ReadLog();
    // The log writes the header's line break as the visible characters \r\n, hence the doubled
    // backslashes here.
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(),
                                   "Navigate2 http://127.0.0.1:1/ca flags=- target=- postdata=- headers=X-Test: 1\\r\\n"));
    EXPECT_NE(log.end(), std::find(log.begin(), log.end(), "Title Maker"));
    host.Reset();
}

TEST(CertSelectDlg, OnlyAWebAddressGoesToTheShell)
{
    struct Case
    {
        const char* pszText;
        bool bWeb;
    } cases[] = {
        {"http://www.broker.example/newweb/site/ca/", true},
        {"HTTPS://ca.example/info?a=1", true},
        {"", false},
        {"https://", false},
        {"http:///etc", false},
        {"C:\\windows\\system32\\calc.exe", false},
        {"file:///C:/windows/system32/calc.exe", false},
        {"cmd /c del x", false},
        {"mailto:a@b.example", false},
        {"http://a.example/ \"x\"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.bWeb, CCertSelectDlg::IsWebAddress(c.pszText) != FALSE) << c.pszText;
    EXPECT_FALSE(CCertSelectDlg::IsWebAddress(NULL));
}

TEST(CertSelectDlg, PfxVariantFocusesThePasswordAndShowsOnlyTheLinksGiven)
{
    // The links are given cumulatively: 0 shows neither button, 1 only the lesson button (6007),
    // and 2 also the download button (6008).
    for (int nLinks = 0; nLinks < 3; nLinks++)
    {
        CCertSelectDlg dlg;
        dlg.SetPfxVariant(TRUE);
        dlg.SetID("A123456789");
        if (nLinks >= 1)
            dlg.SetLink(0, "http://127.0.0.1:1/ca/");
        if (nLinks >= 2)
            dlg.SetLink(1, "http://127.0.0.1:1/download/");
        // The start values are the opposite of what the pass without links expects, so a script
        // that never ran can't pass. In the other passes the focus flag does the same.
        bool bPasswordFocused = false, bLesson = true, bDownload = true;
        std::string folder;
        RunCertDialog(dlg, [&](HWND hDlg) {
            // GetFocus reports only the calling thread's focus, so the script must run on the
            // dialog's own thread.
            bPasswordFocused = ::GetFocus() == ::GetDlgItem(hDlg, 6006);
            bLesson = ::IsWindowVisible(::GetDlgItem(hDlg, 6007)) != FALSE;
            bDownload = ::IsWindowVisible(::GetDlgItem(hDlg, 6008)) != FALSE;
            folder = ItemText(hDlg, 6001);
            ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_TRUE(bPasswordFocused) << nLinks;
        EXPECT_EQ(nLinks >= 1, bLesson) << nLinks;
        EXPECT_EQ(nLinks >= 2, bDownload) << nLinks;
        // Without a "DOZirudHK" folder of the ID the drive root is proposed.
        EXPECT_EQ((const char*)CCertSelectDlg::DefaultCertRoot(), folder);
    }
    // The variant's default folder, when it exists.
    const CString strFolder = CCertSelectDlg::DefaultCertRoot() + "DOZirudHK\\B222333444\\";
    ::CreateDirectoryA(CCertSelectDlg::DefaultCertRoot() + "DOZirudHK", NULL);
    ::CreateDirectoryA(strFolder, NULL);
    // The same ID is asked for twice: with TRUE the folder just created is found, with FALSE the
    // e-key folder is looked for, which this ID lacks, so the drive root comes back.
    EXPECT_EQ(strFolder, CCertSelectDlg::DefaultFolder("B222333444", TRUE));
    EXPECT_EQ(CCertSelectDlg::DefaultCertRoot(), CCertSelectDlg::DefaultFolder("B222333444", FALSE));
    ::RemoveDirectoryA(strFolder);
}

TEST(CertDialogs, AMinimisedDialogIsBroughtForwardMaximisedAnOpenOneKeepsItsSize)
{
    const struct
    {
        DWORD dwStyle;
        bool bZoomed;
    } cases[] = {{WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE, true}, {WS_OVERLAPPEDWINDOW | WS_VISIBLE, false}};
    for (const auto& c : cases)
    {
        // STATIC is a predefined window class, so a plain top-level window can be made without
        // registering one.
        HWND hWnd = ::CreateWindowExA(0, "STATIC", "forward", c.dwStyle, 10, 10, 200, 100, NULL, NULL, NULL, NULL);
        ASSERT_TRUE(hWnd != NULL);
        BringDialogForward(hWnd);
        // bZoomed also names the failing case in the message: true is the window that started
        // minimised.
        EXPECT_FALSE(::IsIconic(hWnd)) << c.bZoomed;
        EXPECT_EQ(c.bZoomed, ::IsZoomed(hWnd) != FALSE);
        ::DestroyWindow(hWnd);
    }
}
