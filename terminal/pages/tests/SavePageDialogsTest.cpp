// The save dialogs of pages (203) and layouts (204), driven modally through their controls'
// messages, and the plain file names they accept.
#include "PlainFileName.h"
#include "SavePageAsDlg.h"
#include "SaveStyleDlg.h"

#include <gtest/gtest.h>

#include "AppFolders.h"

#include <functional>
#include <string>
#include <vector>

namespace {

const int kIdFolder = 2301, kIdName = 2302, kIdCode = 2303, kIdSystem = 2304;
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
        Type(w, kIdCode, "500");
        Press(w, IDOK);
        stillOpenAfterBadCode = dlg.GetPath().IsEmpty() != 0;
        Type(w, kIdCode, "42");
        ChooseFolder(w, 0);
        w.GetDlgItem(kIdSystem)->SendMessage(BM_CLICK);
        Press(w, IDOK);
    };
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ("另存新頁", std::string((LPCTSTR)dlg.m_caption));
    EXPECT_EQ((std::vector<std::string>{"selected 1", "C:\\泰洛\\User\\Page", "C:\\泰洛\\User\\Favorite"}), dlg.m_folders);
    EXPECT_EQ("加權走勢", dlg.m_name);
    EXPECT_EQ("", dlg.m_code);
    EXPECT_FALSE(dlg.m_bChecked);
    EXPECT_TRUE(dlg.m_bControlsInside);
    EXPECT_TRUE(stillOpenAfterBadName);
    EXPECT_TRUE(stillOpenAfterBadCode);
    EXPECT_STREQ("C:\\泰洛\\User\\Page\\許功蓋.ovp", (LPCTSTR)dlg.GetPath());
    EXPECT_TRUE(dlg.GetSystemPage());
    EXPECT_EQ(42, dlg.GetPageCode());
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
