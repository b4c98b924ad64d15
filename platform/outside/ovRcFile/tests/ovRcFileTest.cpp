// The resource store over folders: shipped entries, saved copies beside them, resets, and the
// refusal of names that would leave the store's folders.
#include "ovRcFile.h"

#include <afxfile.h>

#include <gtest/gtest.h>
#include <shellapi.h>

#include <string>

namespace {

// Gives each test a fresh tree below the temp folder, named after the process id so that parallel
// runs do not meet. Store\Page is searched first and Store\Layout second. Their parent Store is
// not part of the list, which lets a test place files just outside the store.
class RcFileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        m_root = std::string(temp) + "ovrc" + std::to_string(GetCurrentProcessId());
        m_pages = m_root + "\\Store\\Page";
        m_layouts = m_root + "\\Store\\Layout";
        CreateDirectoryA(m_root.c_str(), nullptr);
        CreateDirectoryA((m_root + "\\Store").c_str(), nullptr);
        CreateDirectoryA(m_pages.c_str(), nullptr);
        CreateDirectoryA(m_layouts.c_str(), nullptr);
        // The folder list lives for the whole process, so it is emptied before this test's folders
        // go in.
        ovRcClearFolders();
        ASSERT_TRUE(ovRcAddFolder(m_pages.c_str()));
        // The extra "\" checks that a folder is accepted with one; the later tests would not find
        // its entries if it got in the way.
        ASSERT_TRUE(ovRcAddFolder((m_layouts + "\\").c_str()));
    }
    void TearDown() override
    {
        ovRcClearFolders();
        ovRcSetLoadFromRC(FALSE);
        // SHFileOperation takes a list of paths that ends with two zeros: one is added here, the
        // other is the string's own terminator.
        std::string from = m_root + '\0';
        SHFILEOPSTRUCTA op = {};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        // Without these flags the deletion could stop the run with a dialog.
        op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
        SHFileOperationA(&op);
    }
    // A failed ASSERT leaves only this helper, and the calling test goes on.
    static void Write(const std::string& path, const std::string& bytes)
    {
        HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(INVALID_HANDLE_VALUE, h) << path;
        DWORD n = 0;
        WriteFile(h, bytes.data(), (DWORD)bytes.size(), &n, nullptr);
        CloseHandle(h);
    }
    static std::string Read(const std::string& path)
    {
        std::string bytes;
        HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        // The marker tells a missing file from an empty one, which gives an empty string.
        if (h == INVALID_HANDLE_VALUE)
            return "<missing>";
        char buf[4096];
        DWORD n = 0;
        while (ReadFile(h, buf, sizeof(buf), &n, nullptr) && n > 0)
            bytes.append(buf, n);
        CloseHandle(h);
        return bytes;
    }
    static bool Exists(const std::string& path)
    {
        return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
    }
    // The entry as the store serves it, or "<none>".
    static std::string Load(const char* name)
    {
        CMemFile file(1024);
        if (!ovRcLoadFile(name, &file))
            return file.GetLength() == 0 ? "<none>" : "<none, file changed>";
        std::string text((size_t)file.GetLength(), '\0');
        file.SeekToBegin();
        file.Read(&text[0], (UINT)text.size());
        return text;
    }
    static BOOL Save(const char* name, const std::string& text)
    {
        CMemFile file(1024);
        file.Write(text.data(), (UINT)text.size());
        // After the Write above the position is at the end, so the save has to go back to the
        // start by itself to find the content.
        return ovRcSaveSysFile(name, &file);
    }
    std::string m_root, m_pages, m_layouts;
};

TEST_F(RcFileTest, ShippedEntrySavedCopyAndReset)
{
    const std::string shipped = m_pages + "\\走勢.xml";
    Write(shipped, "<Page Version='104'/>");
    EXPECT_EQ("<Page Version='104'/>", Load("走勢"));

    // The memory file's terminating zero is not stored; the shipped entry stays as it was.
    ASSERT_TRUE(Save("走勢", std::string("<Page Version='103'/>\0", 22)));
    // The length 22 given above is 21 characters of text and one zero. Without it the string would
    // end before the zero and the trimming would go untested.
    EXPECT_EQ("<Page Version='104'/>", Read(shipped));
    EXPECT_EQ("<Page Version='103'/>", Read(m_pages + "\\走勢.sav"));
    EXPECT_EQ("<Page Version='103'/>", Load("走勢"));

    ASSERT_TRUE(ovRcDoResetSysFileByName("走勢"));
    EXPECT_FALSE(Exists(m_pages + "\\走勢.sav"));
    EXPECT_EQ("<Page Version='104'/>", Load("走勢"));
    // Resetting an entry without a saved copy is no failure.
    EXPECT_TRUE(ovRcDoResetSysFileByName("走勢"));
}

TEST_F(RcFileTest, EntriesOfLaterFoldersAndNewEntries)
{
    Write(m_layouts + "\\四格.xml", "<Layout/>");
    // The first folder has neither file for this name, so the search moves on to the second.
    EXPECT_EQ("<Layout/>", Load("四格"));
    // A saved copy goes beside its shipped entry.
    ASSERT_TRUE(Save("四格", "<Layout Version='100'/>"));
    EXPECT_EQ("<Layout Version='100'/>", Read(m_layouts + "\\四格.sav"));
    EXPECT_FALSE(Exists(m_pages + "\\四格.sav"));
    // A new entry goes into the first folder.
    ASSERT_TRUE(Save("新頁", "<Page/>"));
    EXPECT_EQ("<Page/>", Read(m_pages + "\\新頁.sav"));
    EXPECT_EQ("<Page/>", Load("新頁"));
    ASSERT_TRUE(ovRcDoResetSysFileByName("新頁"));
    // With no shipped file behind it, the entry is gone once its saved copy is removed.
    EXPECT_EQ("<none>", Load("新頁"));
    EXPECT_EQ("<none>", Load("沒有"));
}

TEST_F(RcFileTest, ResetAllRemovesEverySavedCopy)
{
    Write(m_pages + "\\a.xml", "<Page Version='1'/>");
    Write(m_layouts + "\\b.xml", "<Layout Version='1'/>");
    ASSERT_TRUE(Save("a", "<Page Version='2'/>"));
    ASSERT_TRUE(Save("b", "<Layout Version='2'/>"));
    // This one has no shipped entry, so after the reset it must be unknown, while the other two
    // fall back to Version 1.
    ASSERT_TRUE(Save("c", "<Page Version='3'/>"));
    // Files of other kinds stay.
    Write(m_pages + "\\keep.save", "x");
    Write(m_pages + "\\keep.txt", "y");
    EXPECT_TRUE(ovRcDoResetSysFileAll());
    EXPECT_FALSE(Exists(m_pages + "\\a.sav"));
    EXPECT_FALSE(Exists(m_layouts + "\\b.sav"));
    EXPECT_FALSE(Exists(m_pages + "\\c.sav"));
    EXPECT_TRUE(Exists(m_pages + "\\keep.save"));
    EXPECT_TRUE(Exists(m_pages + "\\keep.txt"));
    EXPECT_EQ("<Page Version='1'/>", Load("a"));
    EXPECT_EQ("<Layout Version='1'/>", Load("b"));
    EXPECT_EQ("<none>", Load("c"));
    // Nothing saved: still no failure.
    EXPECT_TRUE(ovRcDoResetSysFileAll());
}

TEST_F(RcFileTest, LoadAppendsAndPointsAtTheEntry)
{
    Write(m_pages + "\\a.xml", "entry");
    CMemFile file(1024);
    file.Write("head", 4);
    ASSERT_TRUE(ovRcLoadFile("a", &file));
    // The 4 bytes already there plus the 5 of the entry. The position of 4 lets the caller read
    // the entry at once.
    EXPECT_EQ(9u, file.GetLength());
    EXPECT_EQ(4u, file.GetPosition());
    char buf[6] = {};
    EXPECT_EQ(5u, file.Read(buf, 5));
    EXPECT_STREQ("entry", buf);
    EXPECT_FALSE(ovRcLoadFile("a", nullptr));
    EXPECT_FALSE(ovRcSaveSysFile("a", nullptr));
}

TEST_F(RcFileTest, NamesWithFolderPartsAreRefused)
{
    // Files a traversal would reach: none may be read, written or removed.
    Write(m_root + "\\Store\\outside.xml", "outside");
    // From Store\Page the name "..\outside" would lead to exactly these two files, so a name that
    // slipped through would show as a load, a changed file or a missing one.
    Write(m_root + "\\Store\\outside.sav", "saved outside");
    Write(m_pages + "\\in.xml", "inside");
    // Covers the empty name, steps upward with both separators, subfolders, a drive prefix,
    // wildcards, a pipe, a control character and, last, a lead byte without its trail byte.
    const char* refused[] = {"",          "..",           "..\\outside", "../outside", "x\\..\\..\\outside",
                             "Page\\in",  "Page/in",      "C:outside",   "a:b",        "a*",
                             "a?",        "a|b",          "a\tb",        "\xB3"};
    for (const char* name : refused)
    {
        EXPECT_FALSE(ovRcIsValidName(name)) << name;
        // Load gives a different marker if the refused call added anything to the memory file.
        EXPECT_EQ("<none>", Load(name)) << name;
        EXPECT_FALSE(Save(name, "written")) << name;
        EXPECT_FALSE(ovRcDoResetSysFileByName(name)) << name;
    }
    EXPECT_FALSE(ovRcIsValidName(nullptr));
    // Saving and resetting were tried with every refused name, so unchanged content shows that
    // neither got through.
    EXPECT_EQ("outside", Read(m_root + "\\Store\\outside.xml"));
    EXPECT_EQ("saved outside", Read(m_root + "\\Store\\outside.sav"));
    EXPECT_FALSE(Exists(m_root + "\\outside.sav"));
    EXPECT_FALSE(Exists(m_root + "\\written.sav"));

    // A Big5 character whose trail byte is 0x5C ("許" is B3 5C) is no folder part.
    EXPECT_TRUE(ovRcIsValidName("許功蓋"));
    // Beyond the name check, the file must also be written, found and read under this name.
    ASSERT_TRUE(Save("許功蓋", "<Page/>"));
    EXPECT_EQ("<Page/>", Load("許功蓋"));
    EXPECT_EQ("<Page/>", Read(m_pages + "\\許功蓋.sav"));
    EXPECT_TRUE(ovRcIsValidName("a.b"));
}

TEST_F(RcFileTest, FailedSaveKeepsTheSavedCopy)
{
    const std::string saved = m_pages + "\\held.sav";
    Write(m_pages + "\\held.xml", "shipped");
    Write(saved, "previous copy");
    // Held open without delete sharing: the replacing move fails.
    HANDLE h = CreateFileA(saved.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    // The entry's folder and content are fine here, so the failure comes from the replacement step
    // alone.
    EXPECT_FALSE(Save("held", "replacement"));
    CloseHandle(h);
    EXPECT_EQ("previous copy", Read(saved));
    EXPECT_EQ("shipped", Read(m_pages + "\\held.xml"));
}

TEST_F(RcFileTest, WithoutFoldersNothingIsServedOrSaved)
{
    ovRcClearFolders();
    EXPECT_EQ(0, ovRcGetFolderCount());
    EXPECT_FALSE(ovRcAddFolder(""));
    EXPECT_FALSE(ovRcAddFolder(nullptr));
    // Both folder calls above were refused, so the list is still empty and there is nowhere to
    // search or to save.
    EXPECT_EQ("<none>", Load("a"));
    EXPECT_FALSE(Save("a", "x"));
}

TEST_F(RcFileTest, LoadFromStoreFlag)
{
    // Relies on TearDown setting the flag back to FALSE after each test.
    EXPECT_FALSE(ovRcIsLoadFromRC());
    ovRcSetLoadFromRC(5);
    // Compares with TRUE itself, so a stored 5 would fail here.
    EXPECT_EQ(TRUE, ovRcIsLoadFromRC());
    ovRcSetLoadFromRC(FALSE);
    EXPECT_FALSE(ovRcIsLoadFromRC());
}

} // namespace
