// The folder list: what it lists below its root, navigation that never leaves the root, its
// delete, rename and new-folder operations and the notifications it gives its owner.
#include "ControlTestSupport.h"
#include "OVFolderListCtrl.h"

#include <gtest/gtest.h>

#include <ovCommon.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Builds a real folder tree in the temp directory for each test and points the list at it: two
// folders and three files at the root, and a folder and a file in "sub". Notifications are
// collected in m_codes, and message boxes are answered in advance through ovSetMessageAnswer.
class OVFolderListCtrlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char szTemp[MAX_PATH] = "";
        ::GetTempPathA(MAX_PATH, szTemp);
        // The process id keeps test runs at the same time out of each other's folder.
        m_root = std::string(szTemp) + "ovuifolders" + std::to_string(::GetCurrentProcessId());
        // Clears what an aborted run with the same id may have left.
        Remove(m_root);
        // CreateDirectory makes one level at a time, so parents come first; the empty entry is the
        // root itself.
        for (const char* sub : {"", "\\sub", "\\sub\\deep", "\\其他"})
            ::CreateDirectoryA((m_root + sub).c_str(), NULL);
        // note.txt is there to be filtered out by the extension.
        for (const char* file : {"\\b.ovp", "\\a.ovp", "\\note.txt", "\\sub\\深.ovp"})
            Write(m_root + file);
        ASSERT_TRUE(m_parent.Create());
        ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LVS_LIST | LVS_SINGLESEL, CRect(0, 0, 300, 200), &m_parent, 1201));
        m_list.ClearCB();
        // A static function has no object, so the fixture goes along as the owner pointer and
        // comes back in Notify.
        m_list.SetNotifyProc(&OVFolderListCtrlTest::Notify, this);
        // Turns the operation flags on; tests that need fewer set their own.
        m_list.SetOp(255);
        m_list.SetSortStyle(1);
        m_list.SetDispStyle(1);
        // Confirmations are answered with OK without a user, unless a test chooses otherwise.
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        // The answer and the log live outside the fixture, so they are reset for the next test.
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        // The windows go before the folders they show are removed.
        m_list.DestroyWindow();
        m_parent.DestroyWindow();
        Remove(m_root);
    }
    static int Notify(int nCode, LPARAM, LPVOID pOwner)
    {
        static_cast<OVFolderListCtrlTest*>(pOwner)->m_codes.push_back(nCode);
        return 1;
    }
    static void Write(const std::string& path)
    {
        HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        ::CloseHandle(h);
    }
    // Deletes a tree from the bottom up, because RemoveDirectory takes only empty folders. A
    // folder that does not exist is harmless: the search fails and the removal does nothing.
    static void Remove(const std::string& folder)
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = ::FindFirstFileA((folder + "\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE)
        {
            do
            {
                const std::string name = fd.cFileName;
                // Following these two entries would recurse without end or climb out of the tree.
                if (name == "." || name == "..")
                    continue;
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(folder + "\\" + name);
                else
                    ::DeleteFileA((folder + "\\" + name).c_str());
            } while (::FindNextFileA(h, &fd));
            ::FindClose(h);
        }
        ::RemoveDirectoryA(folder.c_str());
    }
    // Reads the list in display order, with folders in square brackets, so that one comparison
    // covers order, kind and name.
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (int i = 0; i < m_list.GetItemCount(); ++i)
        {
            CString strPath, strName;
            BOOL bFolder = FALSE;
            m_list.GetItemInfo(i, strPath, strName, bFolder);
            names.push_back(bFolder ? "[" + std::string(strName) + "]" : std::string(strName));
        }
        return names;
    }
    void Select(int nIndex)
    {
        // The first argument is the new state, the second the mask of bits to change; both bits
        // are set, as a user's click would do.
        m_list.SetItemState(nIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    bool Exists(const std::string& sub) const
    {
        return ::GetFileAttributesA((m_root + sub).c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    std::string m_root;
    CRecordingParent m_parent;
    COVFolderListCtrl m_list;
    std::vector<int> m_codes;
};

} // namespace

// Folders first, then the files of the extension by title; a folder outside the root shows the
// root; moving up stops at the root.
TEST_F(OVFolderListCtrlTest, ListsBelowTheRootAndNeverLeavesIt)
{
    // The second path lies outside the root, so the list has to fall back to the root.
    ASSERT_TRUE(m_list.Show(m_root.c_str(), "C:\\elsewhere", "ovp", TRUE, ""));
    // Files appear without their extension, and note.txt is missing.
    EXPECT_EQ(Names(), (std::vector<std::string>{"[sub]", "[其他]", "a", "b"}));
    EXPECT_STREQ(m_list.GetCurrentFolderName(), m_root.c_str());
    EXPECT_FALSE(m_list.CanMoveUp());
    EXPECT_FALSE(m_list.MoveUp());
    EXPECT_FALSE(m_list.MoveTo((m_root + "\\..").c_str()) && m_list.GetCurrentFolderName() != m_root.c_str());
    EXPECT_STREQ(m_list.GetCurrentFolderName(), m_root.c_str());

    // Drops the codes of the first Show, so the folder notification found below comes from MoveTo.
    m_codes.clear();
    ASSERT_TRUE(m_list.MoveTo((m_root + "\\sub").c_str()));
    EXPECT_EQ(Names(), (std::vector<std::string>{"[deep]", "深"}));
    // Searched for and not compared exactly, as the move may give other codes too.
    EXPECT_NE(std::find(m_codes.begin(), m_codes.end(), COVFolderListCtrl::NotifyFolder), m_codes.end());
    ASSERT_TRUE(m_list.CanMoveUp());
    ASSERT_TRUE(m_list.MoveUp());
    // the folder left is selected
    CString strPath, strName;
    BOOL bFolder = FALSE;
    ASSERT_EQ(m_list.GetCurSelInfo(strPath, strName, bFolder), 1);
    EXPECT_STREQ(strName, "sub");
    EXPECT_TRUE(bFolder);

    // without sub-folders only the files
    m_list.Show(m_root.c_str(), m_root.c_str(), "ovp", FALSE, "");
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(m_list.GetSpecifiedIndex("b"), 1);
    // A full path is accepted as well as a title, and case is ignored: "A.ovp" finds "a" at 0.
    EXPECT_EQ(m_list.GetSpecifiedIndex((m_root + "\\A.ovp").c_str()), 0);
    EXPECT_EQ(m_list.GetSpecifiedIndex("c"), -1);
}

// A selection change gives 2; a double click on a folder enters it (4), on a file gives 3.
TEST_F(OVFolderListCtrlTest, SelectionAndActivationAreTold)
{
    m_list.Show(m_root.c_str(), m_root.c_str(), "ovp", TRUE, "");
    m_codes.clear();
    // Index 2 is "a", after the two folders. The change of selection and focus together must give
    // only one notification.
    Select(2);
    EXPECT_EQ(m_codes, (std::vector<int>{COVFolderListCtrl::NotifySelChange}));
    EXPECT_EQ(m_list.GetSelectedIndex(), 2);

    // Imitates the list's own double-click notification. It goes to the parent, whose CWnd
    // handling reflects it to the window in hwndFrom, and so reaches the control's handler.
    auto doubleClick = [this](int nItem) {
        NMITEMACTIVATE nm = {};
        nm.hdr.hwndFrom = m_list.GetSafeHwnd();
        nm.hdr.idFrom = 1201;
        nm.hdr.code = NM_DBLCLK;
        nm.iItem = nItem;
        m_parent.SendMessage(WM_NOTIFY, 1201, (LPARAM)&nm);
    };
    m_codes.clear();
    // Item 2 is a file and is only reported; item 0 below is the folder "sub" and is entered.
    doubleClick(2);
    EXPECT_EQ(m_codes, (std::vector<int>{COVFolderListCtrl::NotifyActivate}));
    doubleClick(0);
    EXPECT_STREQ(m_list.GetCurrentFolderName(), (m_root + "\\sub").c_str());
}

// Delete asks first (Cancel keeps the file), removes a folder with what it holds and gives 6;
// rename keeps the extension and refuses a bad or taken name; a new folder is numbered when
// "新資料夾" is taken. Without the operation flags nothing happens.
TEST_F(OVFolderListCtrlTest, DeleteRenameAndNewFolderWorkOnTheDisk)
{
    m_list.Show(m_root.c_str(), m_root.c_str(), "ovp", TRUE, "");
    // With Cancel as the answer, the question is asked once and the file stays.
    ovSetMessageAnswer(IDCANCEL);
    EXPECT_FALSE(m_list.DoDeleteItem(m_list.GetSpecifiedIndex("a")));
    EXPECT_TRUE(Exists("\\a.ovp"));
    EXPECT_EQ(ovGetMessageCount(), 1);

    ovSetMessageAnswer(IDOK);
    m_codes.clear();
    EXPECT_TRUE(m_list.DoDeleteItem(m_list.GetSpecifiedIndex("a")));
    EXPECT_FALSE(Exists("\\a.ovp"));
    // The count notification is looked for among others that a deletion may cause.
    EXPECT_NE(std::find(m_codes.begin(), m_codes.end(), COVFolderListCtrl::NotifyCount), m_codes.end());
    EXPECT_TRUE(m_list.DoDeleteItem(m_list.GetSpecifiedIndex("sub")));
    EXPECT_FALSE(Exists("\\sub"));
    // "sub" went although it held a folder and a file.
    EXPECT_EQ(Names(), (std::vector<std::string>{"[其他]", "b"}));

    // From here the log counts only what the renames report.
    ovClearMessageLog();
    // The blanks around the name are dropped and the extension is kept, giving "新名.ovp".
    EXPECT_TRUE(m_list.RenameItem(m_list.GetSpecifiedIndex("b"), " 新名 "));
    EXPECT_TRUE(Exists("\\新名.ovp"));
    // A colon is not allowed in a Windows file name.
    EXPECT_FALSE(m_list.RenameItem(m_list.GetSpecifiedIndex("新名"), "x:y"));
    // This file is made behind the list's back, hence the refresh before the index is looked up
    // again.
    Write(m_root + "\\taken.ovp");
    m_list.Refresh(0);
    EXPECT_FALSE(m_list.RenameItem(m_list.GetSpecifiedIndex("新名"), "taken"));
    // One message for each refused rename and none for the one that worked.
    EXPECT_EQ(ovGetMessageCount(), 2);
    EXPECT_TRUE(Exists("\\新名.ovp"));

    // The first call takes the plain name; the second finds it in use and adds " (2)".
    EXPECT_TRUE(m_list.DoUINewFolder());
    EXPECT_TRUE(m_list.DoUINewFolder());
    EXPECT_TRUE(Exists("\\新資料夾"));
    EXPECT_TRUE(Exists("\\新資料夾 (2)"));

    // Index 0 is a valid item, so these refusals come from the missing flags alone.
    m_list.SetOp(0);
    EXPECT_FALSE(m_list.DoDeleteItem(0));
    EXPECT_FALSE(m_list.RenameItem(0, "z"));
    EXPECT_FALSE(m_list.DoUINewFolder());
    EXPECT_FALSE(m_list.DoUIRenameItem(0));
}

// F2 starts the in-place rename of the selection (its edit box); without the rename flag it
// does not.
TEST_F(OVFolderListCtrlTest, F2EditsTheSelectedName)
{
    m_list.Show(m_root.c_str(), m_root.c_str(), "ovp", TRUE, "");
    Select(m_list.GetSpecifiedIndex("a"));
    m_list.SendMessage(WM_KEYDOWN, VK_F2, 0);
    // The list view returns its edit box only while a label is being edited, and NULL otherwise.
    HWND hEdit = (HWND)m_list.SendMessage(LVM_GETEDITCONTROL, 0, 0);
    EXPECT_NE(hEdit, (HWND)NULL);
    // Ends the edit, so the check below cannot find this edit box.
    m_list.SendMessage(LVM_CANCELEDITLABEL, 0, 0);

    // With deletion as the only flag, the same key must not open an edit box.
    m_list.SetOp(COVFolderListCtrl::OpDelete);
    m_list.Refresh(0);
    Select(m_list.GetSpecifiedIndex("a"));
    m_list.SendMessage(WM_KEYDOWN, VK_F2, 0);
    EXPECT_EQ((HWND)m_list.SendMessage(LVM_GETEDITCONTROL, 0, 0), (HWND)NULL);
}

// Display style 3 asks the owner for each visible item's picture (code 5).
TEST_F(OVFolderListCtrlTest, PictureStyleAsksForPictures)
{
    // The style is set before Show, so the list is filled in picture style from the start.
    m_list.SetDispStyle(3);
    m_list.Show(m_root.c_str(), m_root.c_str(), "ovp", FALSE, "");
    EXPECT_EQ(m_list.GetStyle() & LVS_TYPEMASK, (DWORD)LVS_ICON);
    // The parent is created hidden, and a hidden list is never painted. SW_SHOWNA shows it without
    // taking the focus.
    m_parent.ShowWindow(SW_SHOWNA);
    // Only requests made by the painting below are to be counted.
    m_codes.clear();
    m_list.UpdateWindow();
    // Forces a whole repaint at once, without a message loop.
    m_list.RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW);
    // "a" and "b" are the two items, as folders are left out; further paints may ask again, so
    // this is a lower bound.
    EXPECT_GE(std::count(m_codes.begin(), m_codes.end(), COVFolderListCtrl::NotifyDrawItem), 2);
    m_list.SetDispStyle(4);
    EXPECT_EQ(m_list.GetStyle() & LVS_TYPEMASK, (DWORD)LVS_REPORT);
}
