// The save dialogs of pages (203) and layouts (204), driven modally through their controls'
// messages, and the plain file names they accept.
#include "PlainFileName.h"
#include "SavePageAsDlg.h"
#include "SaveStyleDlg.h"

#include <gtest/gtest.h>

#include "AppFolders.h"
#include "QuickPageStore.h"
#include "DialogClicks.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "LoginServiceHost.h"

#include <afxcmn.h>
#include <ovCommon.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const int kIdList = 1201, kIdName = 1121, kIdCode = 1122, kIdSystem = 1182, kIdAssign = 1181;
const UINT WM_RUN_SCRIPT = WM_APP + 7;

// Runs the script once the dialog is modal; what it finds is kept for the test.
template <class TDlg>
class CScriptedDlg : public TDlg
{
public:
    std::function<void(CWnd&)> m_script;
    std::vector<std::string> m_folders;
    std::string m_name, m_code;
    BOOL m_bChecked = FALSE;
    BOOL m_bCodeEnabled = TRUE;
    CString m_caption;
    bool m_bControlsInside = true;
    BOOL m_bSystemShown = FALSE;

protected:
    BOOL OnInitDialog() override
    {
        TDlg::OnInitDialog();
        this->PostMessage(WM_RUN_SCRIPT);
        return TRUE;
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_RUN_SCRIPT)
        {
            Observe();
            m_script(*this);
            // Whatever the script left open is cancelled.
            if (::IsWindow(this->m_hWnd))
                this->PostMessage(WM_COMMAND, IDCANCEL);
            return 0;
        }
        return TDlg::WindowProc(message, wParam, lParam);
    }

private:
    void Observe()
    {
        // the folder shown
        if (this->GetDlgItem(kIdList) != NULL)
            m_folders.push_back((LPCTSTR)this->GetCurrentFolder());
        CString str;
        this->GetDlgItemText(kIdName, str);
        m_name = (LPCTSTR)str;
        if (CWnd* pCode = this->GetDlgItem(kIdCode))
        {
            pCode->GetWindowText(str);
            m_code = (LPCTSTR)str;
            m_bCodeEnabled = pCode->IsWindowEnabled();
            m_bChecked = this->IsDlgButtonChecked(kIdSystem);
            m_bSystemShown = this->GetDlgItem(kIdSystem) != NULL;
        }
        this->GetWindowText(m_caption);
        CRect rcClient;
        this->GetClientRect(&rcClient);
        for (CWnd* pChild = this->GetWindow(GW_CHILD); pChild != NULL; pChild = pChild->GetWindow(GW_HWNDNEXT))
        {
            CRect rc;
            pChild->GetWindowRect(&rc);
            this->ScreenToClient(&rc);
            if ((rc.left < rcClient.left || rc.top < rcClient.top || rc.right > rcClient.right || rc.bottom > rcClient.bottom))
                m_bControlsInside = false;
        }
    }
};

void Type(CWnd& dlg, int nId, const char* text)
{
    dlg.GetDlgItem(nId)->SendMessage(WM_SETTEXT, 0, (LPARAM)text);
}

// A context with "EditSystemPage" on.
class CEditSystemPageContext : public CTestAppContext
{
public:
    BOOL IsEditSystemPage() const override { return TRUE; }
};

// The data root of the folders for a test, put back afterwards.
class CRootScope
{
public:
    explicit CRootScope(const std::string& root) : m_strOld(GetAppFolders().GetRoot())
    {
        GetAppFolders().SetRootPath(root.c_str());
        for (const char* sub : {"", "\\User", "\\User\\Page", "\\User\\Layout"})
            ::CreateDirectoryA((root + sub).c_str(), NULL);
        CSavePageAsDlg::ResetRemembered();
    }
    ~CRootScope() { GetAppFolders().SetRootPath(m_strOld); }

private:
    CString m_strOld;
};

// With "EditSystemPage" on: an existing page's title is the name, a name with a folder part and
// a number out of range give no path; the custom pages folder, the name and ".ovp" with the
// system-page box and the number.
TEST(SavePageAsDlg, SaveGivesThePathAndTheSystemPageBox)
{
    CTestFolder folder("ovksavesystem");
    CRootScope root(folder.File("root"));
    ASSERT_TRUE(folder.Write("root\\User\\Page\\加權走勢.ovp", "<Page/>"));
    CEditSystemPageContext app;
    CContextScope scope(&app);
    ovSetMessageAnswer(IDOK);   // the refusals are recorded
    ASSERT_TRUE(GetAppContext() != NULL && GetAppContext()->IsEditSystemPage());
    CScriptedDlg<CSavePageAsDlg> dlg;
    dlg.SetPath(folder.File("root\\User\\Page\\加權走勢.ovp").c_str());
    bool stillOpenAfterBadName = false, stillOpenAfterBadCode = false, badCodeReported = false;
    dlg.m_script = [&](CWnd& w) {
        // A name with a folder part, then a number out of range, give no path.
        Type(w, kIdName, "..\\outside");
        Press(w, IDOK);
        stillOpenAfterBadName = dlg.GetPath().IsEmpty() != 0;
        Type(w, kIdName, "許功蓋");
        w.GetDlgItem(kIdAssign)->SendMessage(BM_CLICK);
        Type(w, kIdCode, "499");
        const int nBefore = ovGetMessageCount();
        Press(w, IDOK);
        stillOpenAfterBadCode = dlg.GetPath().IsEmpty() != 0;
        // The spin box tells of its range itself.
        badCodeReported = ovGetMessageCount() == nBefore + 1;
        Type(w, kIdCode, "742");
        CWnd* pSystem = w.GetDlgItem(kIdSystem);
        ASSERT_TRUE(pSystem != NULL);
        pSystem->SendMessage(BM_CLICK);
        Press(w, IDOK);
    };
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("另存新頁", std::string((LPCTSTR)dlg.m_caption));
    EXPECT_EQ((std::vector<std::string>{folder.File("root\\User\\Page")}), dlg.m_folders);
    EXPECT_EQ("加權走勢", dlg.m_name);
    // the first free user number, off until box 1181 is ticked
    EXPECT_EQ("500", dlg.m_code);
    EXPECT_FALSE(dlg.m_bCodeEnabled);
    EXPECT_FALSE(dlg.m_bChecked);
    EXPECT_TRUE(dlg.m_bSystemShown);
    EXPECT_TRUE(dlg.m_bControlsInside);
    EXPECT_TRUE(stillOpenAfterBadName);
    EXPECT_TRUE(stillOpenAfterBadCode);
    EXPECT_TRUE(badCodeReported);
    EXPECT_EQ(folder.File("root\\User\\Page\\許功蓋.ovp"), std::string((LPCTSTR)dlg.GetPath()));
    EXPECT_TRUE(dlg.GetSystemPage());
    EXPECT_EQ(742, dlg.GetPageCode());
    ovSetMessageAnswer(0);
    CString strAddress, strName;
    EXPECT_TRUE(GetQuickPageStore().Get(742, strAddress, strName));
    EXPECT_EQ(folder.File("root\\User\\Page\\許功蓋.ovp"), std::string((LPCTSTR)strAddress));
    GetQuickPageStore().SetUserPage(742, "");
}

// Without "EditSystemPage" box 1182 is gone and the page is never a system page; a folder
// selected at OK is entered and remembered for the next opening.
TEST(SavePageAsDlg, WithoutEditSystemPageTheBoxIsGoneAndTheFolderIsRemembered)
{
    CTestFolder folder("ovksavenosystem");
    CRootScope root(folder.File("root"));
    ::CreateDirectoryA(folder.File("root\\User\\Page\\sub").c_str(), NULL);
    CTestAppContext app;
    CContextScope scope(&app);
    CScriptedDlg<CSavePageAsDlg> dlg;
    dlg.SetSystemPage(TRUE);
    CString strTitle;
    dlg.m_script = [&](CWnd& w) {
        CListCtrl* pList = static_cast<CListCtrl*>(w.GetDlgItem(kIdList));
        pList->SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        w.GetDlgItemText(IDOK, strTitle);
        Press(w, IDOK);   // enters "sub"
        Type(w, kIdName, "內");
        Press(w, IDOK);
    };
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_FALSE(dlg.m_bSystemShown);
    EXPECT_EQ(std::string((LPCTSTR)strTitle), "開啟(&O)");
    EXPECT_FALSE(dlg.GetSystemPage());
    EXPECT_EQ(std::string((LPCTSTR)dlg.GetPath()), folder.File("root\\User\\Page\\sub\\內.ovp"));
    CScriptedDlg<CSavePageAsDlg> next;
    next.m_script = [](CWnd& w) { Press(w, IDCANCEL); };
    next.DoModal();
    EXPECT_EQ((std::vector<std::string>{folder.File("root\\User\\Page\\sub")}), next.m_folders);
}

// The name rules: a full stop or 260 characters give 35071 and the dialog stays, 259 pass; an
// existing file gives 35072 and No keeps the dialog open.
TEST(SavePageAsDlg, NamesAreCheckedAndAnExistingFileIsReplacedOnlyOnYes)
{
    CTestFolder folder("ovksavename");
    CRootScope root(folder.File("root"));
    ASSERT_TRUE(folder.Write("root\\User\\Page\\有了.ovp", "<Page/>"));
    const std::string strFolder = folder.File("root\\User\\Page\\");
    CScriptedDlg<CSavePageAsDlg> dlg;
    ovSetMessageAnswer(IDNO);
    ovClearMessageLog();
    std::vector<bool> stillOpen;
    const std::string strLong(259, 'y');
    dlg.m_script = [&](CWnd& w) {
        for (const std::string& name : {std::string("a.b"), std::string(260, 'x'), std::string("有了")})
        {
            Type(w, kIdName, name.c_str());
            Press(w, IDOK);
            stillOpen.push_back(::IsWindow(w.m_hWnd) && dlg.GetPath().IsEmpty());
        }
        Type(w, kIdName, strLong.c_str());
        Press(w, IDOK);
    };
    ASSERT_EQ(IDOK, dlg.DoModal());
    ovSetMessageAnswer(0);
    EXPECT_EQ(stillOpen, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(std::string((LPCTSTR)dlg.GetPath()), strFolder + strLong + ".ovp");
    CString strBadName;
    strBadName.LoadString(35071);
    ASSERT_EQ(ovGetMessageCount(), 3);
    OVMessageRecord rec;
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(ovGetMessage(i, &rec));
        EXPECT_STREQ((LPCTSTR)rec.strText, (LPCTSTR)strBadName) << i;
    }
    ASSERT_TRUE(ovGetMessage(2, &rec));
    EXPECT_NE(rec.strText.Find("有了"), -1) << (LPCTSTR)rec.strText;
    ovClearMessageLog();
}

// A ticked number: a free one maps to the saved path in "PageNo.xml" and every registered
// instance hears message 13, but only after a good write; a number with a page asks 43507
// (Cancel: the path without a number, No: the dialog stays).
class SaveQuickNumberTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { s_service.Start("ovkpages_ovshost.exe", "OVSObjTest.HostPages", "PagesTest"); }
    static void TearDownTestSuite() { s_service.Stop(); }
    void SetUp() override
    {
        ASSERT_TRUE(s_service.IsStarted()) << "the login service's test host did not start";
        ASSERT_TRUE(s_service.IsJoined());
        CLoginServiceHost::Messages().clear();
        ovClearMessageLog();
    }
    void TearDown() override
    {
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        for (int n = CQuickPageStore::FirstUser; n <= CQuickPageStore::LastUser; ++n)
            GetQuickPageStore().SetUserPage(n, "");
        GetQuickPageStore().SetFolderAndLoad("");
    }
    // Runs the dialog on the folder with the number typed; the dialog's result.
    INT_PTR Save(CScriptedDlg<CSavePageAsDlg>& dlg, const char* pszName, const char* pszNumber, bool* pStillOpen = nullptr)
    {
        dlg.m_script = [=, &dlg](CWnd& w) {
            Type(w, kIdName, pszName);
            w.GetDlgItem(kIdAssign)->SendMessage(BM_CLICK);
            Type(w, kIdCode, pszNumber);
            Press(w, IDOK);
            if (pStillOpen != nullptr)
                *pStillOpen = ::IsWindow(w.m_hWnd) && dlg.GetPath().IsEmpty();
        };
        return dlg.DoModal();
    }
    CTestFolder m_folder{"ovkquicknumber"};
    CRootScope m_root{m_folder.File("root")};
    std::string m_strPages = m_folder.File("root\\User\\Page");
    static CLoginServiceHost s_service;
};
CLoginServiceHost SaveQuickNumberTest::s_service;

TEST_F(SaveQuickNumberTest, AFreeNumberIsSavedAndAnnouncedOnlyAfterAGoodWrite)
{
    ::CreateDirectoryA(m_strPages.c_str(), NULL);
    // the store's folder is missing: the number is kept for the run but the write fails
    ASSERT_FALSE(GetQuickPageStore().SetFolderAndLoad(m_folder.File("missing").c_str()));
    {
        CScriptedDlg<CSavePageAsDlg> dlg;
        ASSERT_EQ(IDOK, Save(dlg, "先", "610"));
        EXPECT_EQ(dlg.GetPageCode(), 610);
    }
    EXPECT_FALSE(m_folder.Exists("missing\\PageNo.xml"));
    // a store that writes: the number's page and one message 13
    GetQuickPageStore().SetFolderAndLoad(m_folder.Path().c_str());
    CScriptedDlg<CSavePageAsDlg> dlg;
    ASSERT_EQ(IDOK, Save(dlg, "新頁", "600"));
    const std::string strPath = m_strPages + "\\新頁.ovp";
    EXPECT_EQ(std::string((LPCTSTR)dlg.GetPath()), strPath);
    EXPECT_EQ(dlg.GetPageCode(), 600);
    ASSERT_TRUE(m_folder.Exists("PageNo.xml"));
    CQuickPageStore reread;
    ASSERT_TRUE(reread.SetFolderAndLoad(m_folder.Path().c_str()));
    CString strAddress, strName;
    ASSERT_TRUE(reread.Get(600, strAddress, strName));
    EXPECT_EQ(std::string((LPCTSTR)strAddress), strPath);
    EXPECT_TRUE(CLoginServiceHost::Wait([] { return CLoginServiceHost::Find(CSavePageAsDlg::AppMsgQuickPagesChanged) != NULL; }, 10000));
    // the failed write sent nothing before it
    EXPECT_EQ(CLoginServiceHost::Count(CSavePageAsDlg::AppMsgQuickPagesChanged), 1);
    // the next dialog starts at the first free number
    CScriptedDlg<CSavePageAsDlg> next;
    next.m_script = [](CWnd& w) { Press(w, IDCANCEL); };
    next.DoModal();
    EXPECT_EQ(next.m_code, "500");
}

TEST_F(SaveQuickNumberTest, ANumberWithAPageAsksBeforeItIsReplaced)
{
    ::CreateDirectoryA(m_strPages.c_str(), NULL);
    GetQuickPageStore().SetFolderAndLoad(m_folder.Path().c_str());
    GetQuickPageStore().SetUserPage(700, "C:\\old.ovp");
    CString strAsk;
    strAsk.LoadString(43507);
    // No: the dialog stays
    ovSetMessageAnswer(IDNO);
    {
        CScriptedDlg<CSavePageAsDlg> dlg;
        bool bStillOpen = false;
        EXPECT_EQ(IDCANCEL, Save(dlg, "甲", "700", &bStillOpen));
        EXPECT_TRUE(bStillOpen);
    }
    ASSERT_EQ(ovGetMessageCount(), 1);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_STREQ((LPCTSTR)rec.strText, (LPCTSTR)strAsk);
    // Cancel: the path, no number
    ovSetMessageAnswer(IDCANCEL);
    {
        CScriptedDlg<CSavePageAsDlg> dlg;
        ASSERT_EQ(IDOK, Save(dlg, "乙", "700"));
        EXPECT_EQ(std::string((LPCTSTR)dlg.GetPath()), m_strPages + "\\乙.ovp");
        EXPECT_EQ(dlg.GetPageCode(), -1);
    }
    CString strAddress, strName;
    ASSERT_TRUE(GetQuickPageStore().Get(700, strAddress, strName));
    EXPECT_STREQ((LPCTSTR)strAddress, "C:\\old.ovp");
    // Yes: replaced
    ovSetMessageAnswer(IDYES);
    {
        CScriptedDlg<CSavePageAsDlg> dlg;
        ASSERT_EQ(IDOK, Save(dlg, "丙", "700"));
        EXPECT_EQ(dlg.GetPageCode(), 700);
    }
    ASSERT_TRUE(GetQuickPageStore().Get(700, strAddress, strName));
    EXPECT_EQ(std::string((LPCTSTR)strAddress), m_strPages + "\\丙.ovp");
}

TEST(SavePageAsDlg, CancelAndTheDefaultFolder)
{
    CTestFolder folder("ovksavecancel");
    CRootScope root(folder.File("root"));
    CScriptedDlg<CSavePageAsDlg> dlg;
    // a page not on disk gives no name
    dlg.SetPath(folder.File("root\\User\\Page\\新頁.ovp").c_str());
    dlg.m_script = [&](CWnd& w) {
        Type(w, kIdName, "改過");
        Press(w, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ((std::vector<std::string>{folder.File("root\\User\\Page")}), dlg.m_folders);
    EXPECT_EQ("", dlg.m_name);
    EXPECT_TRUE(dlg.GetPath().IsEmpty());
}

// An empty name and a name with a full stop are refused (35071); the user's style folder, the
// name and ".ovs"; an existing style is replaced only on Yes.
TEST(SaveStyleDlg, SaveGivesTheLayoutPath)
{
    ovSetMessageAnswer(IDOK);
    ovClearMessageLog();
    CTestFolder folder("ovksavestyle");
    CRootScope root(folder.File("root"));
    ASSERT_TRUE(folder.Write("root\\User\\Layout\\有.ovs", "x"));
    CScriptedDlg<CSaveStyleDlg> dlg;
    bool hasCodeField = true, bOkEmpty = true, bStayed = false;
    dlg.m_script = [&](CWnd& w) {
        hasCodeField = w.GetDlgItem(kIdCode) != NULL || w.GetDlgItem(kIdSystem) != NULL;
        Type(w, kIdName, "");
        bOkEmpty = w.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
        Type(w, kIdName, "a.b");
        Press(w, IDOK);
        ovSetMessageAnswer(IDNO);
        Type(w, kIdName, "有");
        Press(w, IDOK);
        bStayed = ::IsWindow(w.m_hWnd) && dlg.GetPath().IsEmpty();
        Type(w, kIdName, "四格");
        Press(w, IDOK);
    };
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("另存式樣", std::string((LPCTSTR)dlg.m_caption));
    EXPECT_FALSE(hasCodeField);
    EXPECT_FALSE(bOkEmpty);
    EXPECT_TRUE(bStayed);
    EXPECT_EQ((std::vector<std::string>{folder.File("root\\User\\Layout")}), dlg.m_folders);
    EXPECT_EQ(folder.File("root\\User\\Layout\\四格.ovs"), std::string((LPCTSTR)dlg.GetPath()));
    ASSERT_EQ(ovGetMessageCount(), 2);
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_EQ(std::string((LPCTSTR)rec.strText), "檔案名稱格式不正確");
    ASSERT_TRUE(ovGetMessage(1, &rec));
    EXPECT_EQ(std::string((LPCTSTR)rec.strText), "有已經存在。你要取代它嗎？");
    ovSetMessageAnswer(0);
    ovClearMessageLog();
}

TEST(PlainFileName, NamesWithoutFolderOrExtension)
{
    const struct
    {
        const char* name;
        BOOL plain;
    } cases[] = {
        {"加權走勢", TRUE}, {"許功蓋", TRUE}, {"a b", TRUE}, {"", FALSE}, {"a.ovp", FALSE}, {"..", FALSE},
        {"a\\b", FALSE},   {"a/b", FALSE},   {"c:x", FALSE}, {"a|b", FALSE}, {"a\"b", FALSE}, {"a<b", FALSE},
        {"a>b", FALSE},    {"a*", FALSE},    {"a?", FALSE},  {"a\tb", FALSE}, {"\xB3", FALSE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.plain, IsPlainFileName(c.name)) << c.name;
    EXPECT_FALSE(IsPlainFileName(NULL));
    EXPECT_TRUE(IsPlainFileName(std::string(259, 'a').c_str()));
    EXPECT_FALSE(IsPlainFileName(std::string(260, 'a').c_str()));
}

} // namespace
