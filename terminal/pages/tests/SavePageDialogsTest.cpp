// The save dialogs of pages (203) and layouts (204), driven modally through their controls'
// messages, and the plain file names they accept.
#include "PlainFileName.h"
#include "SavePageAsDlg.h"
#include "SaveStyleDlg.h"

#include <gtest/gtest.h>

#include "AppFolders.h"
#include "QuickPageStore.h"
#include "TestFolder.h"
#include "LoginServiceHost.h"

#include <ovCommon.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const int kIdFolder = 2301, kIdName = 2302, kIdCode = 1122, kIdSystem = 2304, kIdAssign = 1181;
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
        CWnd* pFolders = this->GetDlgItem(kIdFolder);
        const int nCount = (int)pFolders->SendMessage(CB_GETCOUNT);
        for (int i = 0; i < nCount; ++i)
        {
            char buf[MAX_PATH] = "";
            pFolders->SendMessage(CB_GETLBTEXT, i, (LPARAM)buf);
            m_folders.push_back(buf);
        }
        const int nSel = (int)pFolders->SendMessage(CB_GETCURSEL);
        if (nSel >= 0)
            m_folders.insert(m_folders.begin(), "selected " + std::to_string(nSel));
        CString str;
        this->GetDlgItemText(kIdName, str);
        m_name = (LPCTSTR)str;
        if (CWnd* pCode = this->GetDlgItem(kIdCode))
        {
            pCode->GetWindowText(str);
            m_code = (LPCTSTR)str;
            m_bCodeEnabled = pCode->IsWindowEnabled();
            m_bChecked = this->IsDlgButtonChecked(kIdSystem);
        }
        this->GetWindowText(m_caption);
        CRect rcClient;
        this->GetClientRect(&rcClient);
        for (CWnd* pChild = this->GetWindow(GW_CHILD); pChild != NULL; pChild = pChild->GetWindow(GW_HWNDNEXT))
        {
            CRect rc;
            pChild->GetWindowRect(&rc);
            this->ScreenToClient(&rc);
            if (pChild->GetDlgCtrlID() != kIdFolder && (rc.left < rcClient.left || rc.top < rcClient.top || rc.right > rcClient.right || rc.bottom > rcClient.bottom))
                m_bControlsInside = false;
        }
    }
};

void Type(CWnd& dlg, int nId, const char* text)
{
    dlg.GetDlgItem(nId)->SendMessage(WM_SETTEXT, 0, (LPARAM)text);
}

void Press(CWnd& dlg, int nId)
{
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)dlg.GetDlgItem(nId)->GetSafeHwnd());
}

void ChooseFolder(CWnd& dlg, int nIndex)
{
    CWnd* pFolders = dlg.GetDlgItem(kIdFolder);
    pFolders->SendMessage(CB_SETCURSEL, nIndex);
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(kIdFolder, CBN_SELCHANGE), (LPARAM)pFolders->GetSafeHwnd());
}

TEST(SavePageAsDlg, SaveGivesThePathAndTheSystemPageBox)
{
    ovSetMessageAnswer(IDOK);   // 35071 for the bad name is recorded
    CScriptedDlg<CSavePageAsDlg> dlg;
    dlg.AddFolder("C:\\泰洛\\User\\Page");
    dlg.AddFolder("C:\\泰洛\\User\\Favorite");
    dlg.SetPath("C:\\泰洛\\User\\Favorite\\加權走勢.ovp");
    bool stillOpenAfterBadName = false, stillOpenAfterBadCode = false;
    dlg.m_script = [&](CWnd& w) {
        // A name with a folder part, then a number out of range, give no path.
        Type(w, kIdName, "..\\outside");
        Press(w, IDOK);
        stillOpenAfterBadName = dlg.GetPath().IsEmpty() != 0;
        Type(w, kIdName, "許功蓋.ovp");
        w.GetDlgItem(kIdAssign)->SendMessage(BM_CLICK);
        Type(w, kIdCode, "499");
        Press(w, IDOK);
        stillOpenAfterBadCode = dlg.GetPath().IsEmpty() != 0;
        Type(w, kIdCode, "742");
        ChooseFolder(w, 0);
        w.GetDlgItem(kIdSystem)->SendMessage(BM_CLICK);
        Press(w, IDOK);
    };
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("另存新頁", std::string((LPCTSTR)dlg.m_caption));
    EXPECT_EQ((std::vector<std::string>{"selected 1", "C:\\泰洛\\User\\Page", "C:\\泰洛\\User\\Favorite"}), dlg.m_folders);
    EXPECT_EQ("加權走勢", dlg.m_name);
    // the first free user number, off until box 1181 is ticked
    EXPECT_EQ("500", dlg.m_code);
    EXPECT_FALSE(dlg.m_bCodeEnabled);
    EXPECT_FALSE(dlg.m_bChecked);
    EXPECT_TRUE(dlg.m_bControlsInside);
    EXPECT_TRUE(stillOpenAfterBadName);
    EXPECT_TRUE(stillOpenAfterBadCode);
    EXPECT_STREQ("C:\\泰洛\\User\\Page\\許功蓋.ovp", (LPCTSTR)dlg.GetPath());
    EXPECT_TRUE(dlg.GetSystemPage());
    EXPECT_EQ(742, dlg.GetPageCode());
    ovSetMessageAnswer(0);
    CString strAddress, strName;
    EXPECT_TRUE(GetQuickPageStore().Get(742, strAddress, strName));
    EXPECT_STREQ("C:\\泰洛\\User\\Page\\許功蓋.ovp", (LPCTSTR)strAddress);
    GetQuickPageStore().SetUserPage(742, "");
}

// The name rules: a full stop or 260 characters give 35071 and the dialog stays, 259 pass; an
// existing file gives 35072 and No keeps the dialog open.
TEST(SavePageAsDlg, NamesAreCheckedAndAnExistingFileIsReplacedOnlyOnYes)
{
    CTestFolder folder("ovksavename");
    ASSERT_TRUE(folder.Write("有了.ovp", "<Page/>"));
    const std::string strFolder = folder.File("");
    CScriptedDlg<CSavePageAsDlg> dlg;
    dlg.AddFolder(strFolder.substr(0, strFolder.size() - 1).c_str());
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
        dlg.AddFolder(m_strPages.c_str());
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
    std::string m_strPages = m_folder.File("Page");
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
    GetAppFolders().SetRootPath("D:\\泰洛");
    CScriptedDlg<CSavePageAsDlg> dlg;
    dlg.SetSystemPage(TRUE);
    dlg.SetPath("新頁");
    dlg.m_script = [&](CWnd& w) {
        Type(w, kIdName, "改過");
        Press(w, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_EQ((std::vector<std::string>{"selected 0", "D:\\泰洛\\User\\Page"}), dlg.m_folders);
    EXPECT_EQ("新頁", dlg.m_name);
    EXPECT_TRUE(dlg.m_bChecked);
    EXPECT_TRUE(dlg.GetPath().IsEmpty());
}

TEST(SaveStyleDlg, SaveGivesTheLayoutPath)
{
    // the refused empty name's message is recorded, not shown
    ovSetMessageAnswer(IDOK);
    ovClearMessageLog();
    GetAppFolders().SetRootPath("D:\\泰洛");
    CScriptedDlg<CSaveStyleDlg> dlg;
    bool hasCodeField = true;
    dlg.m_script = [&](CWnd& w) {
        hasCodeField = w.GetDlgItem(kIdCode) != NULL || w.GetDlgItem(kIdSystem) != NULL;
        Type(w, kIdName, "");
        Press(w, IDOK);
        Type(w, kIdName, "四格");
        Press(w, IDOK);
    };
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("另存式樣", std::string((LPCTSTR)dlg.m_caption));
    EXPECT_FALSE(hasCodeField);
    EXPECT_EQ((std::vector<std::string>{"selected 0", "D:\\泰洛\\User\\Layout"}), dlg.m_folders);
    EXPECT_STREQ("D:\\泰洛\\User\\Layout\\四格.ovp", (LPCTSTR)dlg.GetPath());
    EXPECT_EQ(ovGetMessageCount(), 1);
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
