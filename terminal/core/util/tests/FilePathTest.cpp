/*
 * Checks splitting, rebuilding, deleting, creating and temp-naming of paths, plus the load of an
 * embedded resource that does not exist. The string tests need no disk. The fixture tests work in
 * a folder named after the process id, which SetUp creates and TearDown removes after restoring
 * the current directory. That restoring matters because CreateFolder can move the process into the
 * folder it is given.
 */
#include "FilePath.h"
#include "RcdataResource.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Ends in a backslash, so tests append names directly; the process id keeps parallel runs out of
// each other's folder.
std::string TempRoot()
{
    char dir[MAX_PATH];
    GetTempPathA(MAX_PATH, dir);
    return std::string(dir) + "ovk_fp_" + std::to_string(GetCurrentProcessId()) + "\\";
}

TEST(FilePathTest, SplitAndRebuild)
{
    // The root keeps its backslash ("D:\readme" has dir "\") while a deeper folder loses the
    // trailing one ("C:\a\b\" has dir "\a\b"). A server path has no drive, so GetDriveDir is empty
    // although dir holds "\\server\share".
    struct
    {
        const char* path;
        const char* drive;
        const char* dir;
        const char* name;
        const char* ext;
        const char* driveDir;
        const char* nameExt;
    } cases[] = {
        {"C:\\Work\\Files\\list.txt", "C", "\\Work\\Files", "list", "txt", "C:\\Work\\Files", "list.txt"},
        {"\\\\server\\share\\x.txt", "", "\\\\server\\share", "x", "txt", "", "x.txt"},
        {"D:\\readme", "D", "\\", "readme", "", "D:\\", "readme"},
        {"C:\\a\\b\\", "C", "\\a\\b", "", "", "C:\\a\\b", ""},
        {"name.tar.gz", "", "", "name.tar", "gz", "", "name.tar.gz"},
        {"", "", "", "", "", "", ""},
    };
    for (auto& c : cases)
    {
        CFilePath p(c.path);
        // Preset to "?" so that an empty part passes only if Split really writes it.
        std::string drive = "?", dir = "?", name = "?", ext = "?";
        p.Split(&drive, &dir, &name, &ext);
        EXPECT_EQ(drive, c.drive) << c.path;
        EXPECT_EQ(dir, c.dir) << c.path;
        EXPECT_EQ(name, c.name) << c.path;
        EXPECT_EQ(ext, c.ext) << c.path;
        EXPECT_EQ(p.GetDriveDir(), c.driveDir) << c.path;
        EXPECT_EQ(p.GetNameExt(), c.nameExt) << c.path;
        // Each output is optional; a null pointer skips that part.
        p.Split(nullptr, nullptr, nullptr, nullptr);
    }

    CFilePath p("C:\\Work\\Files\\list.txt");
    p.SetExtension("bak");
    EXPECT_STREQ(p.c_str(), "C:\\Work\\Files\\list.bak");
    p.SetNameExt("other.cab");
    EXPECT_STREQ(p.c_str(), "C:\\Work\\Files\\other.cab");
    CFilePath bare("list.txt");
    bare.SetExtension("xml");
    EXPECT_STREQ(bare.c_str(), "list.xml");
    // Colon and dot are supplied by SetParts, and the folder's closing backslash is not doubled:
    // "E", "\x\", "y", "z" gives "E:\x\y.z".
    p.SetParts("E", "\\x\\", "y", "z");
    EXPECT_STREQ(p.c_str(), "E:\\x\\y.z");
    p.Assign(nullptr);
    EXPECT_STREQ(p.c_str(), "");
    EXPECT_STREQ(CFilePath((const char*)nullptr).c_str(), "");

    std::string s = "a";
    AppendBackslash(s);
    // The second call must change nothing, as the text already ends in a backslash.
    AppendBackslash(s);
    EXPECT_EQ(s, "a\\");
    RemoveFinalBackslash(s);
    EXPECT_EQ(s, "a");
    // A lone backslash is the root and has to survive both removals.
    s = "\\";
    RemoveFinalBackslash(s);
    RemoveFirstBackslash(s);
    EXPECT_EQ(s, "\\");
}

class FilePathFilesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char cwd[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, cwd);
        m_cwd = cwd;
        m_root = TempRoot();
        CreateDirectoryA(m_root.c_str(), nullptr);
    }
    void TearDown() override
    {
        // Windows will not remove a directory that is some process's current one, so this comes
        // before the delete.
        SetCurrentDirectoryA(m_cwd.c_str());
        std::string cmd = m_root;
        // pFrom is a list closed by two nulls: one is pushed here, the other comes from c_str().
        cmd.push_back('\0');
        SHFILEOPSTRUCTA op = {};
        op.wFunc = FO_DELETE;
        op.pFrom = cmd.c_str();
        op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
        SHFileOperationA(&op);
    }
    std::string m_cwd, m_root;
};

TEST_F(FilePathFilesTest, DeleteHonoursReadOnlyUnlessForced)
{
    std::string file = m_root + "ro.txt";
    HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_READONLY, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // The handle was opened without sharing, so it must be closed before any delete can succeed.
    CloseHandle(h);
    CFilePath p(file);
    EXPECT_TRUE(p.Exists());
    EXPECT_FALSE(p.Delete(FALSE));
    EXPECT_TRUE(p.Exists());
    EXPECT_TRUE(p.Delete(TRUE));
    EXPECT_FALSE(p.Exists());
    // Even a forced delete reports failure when the file is already gone.
    EXPECT_FALSE(p.Delete(TRUE));
}

TEST_F(FilePathFilesTest, CreateFolderMakesMissingLevelsFromTheTop)
{
    CFilePath deep(m_root + "a\\b\\c\\");
    EXPECT_FALSE(deep.FolderExists());
    // Without the flag only the last level may be made, and here its parent "x" is missing too.
    EXPECT_FALSE(CFilePath(m_root + "x\\y\\").CreateFolder(FALSE));
    EXPECT_TRUE(deep.CreateFolder(TRUE));
    EXPECT_TRUE(deep.FolderExists());
    EXPECT_TRUE(CFilePath(m_root + "a\\").FolderExists());
    EXPECT_TRUE(deep.CreateFolder(FALSE)); // existing: made current
    char cwd[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, cwd);
    // The system reports the current directory without a closing backslash, so one is added to
    // match.
    EXPECT_EQ(std::string(cwd) + "\\", m_root + "a\\b\\c\\");
}

TEST_F(FilePathFilesTest, TempFileNamesAreFreeAndUnique)
{
    CFilePath a(m_root), b(m_root);
    EXPECT_FALSE(a.MakeTempFile(nullptr));
    ASSERT_TRUE(a.MakeTempFile("cab"));
    ASSERT_TRUE(b.MakeTempFile("cab"));
    EXPECT_STRNE(a.c_str(), b.c_str());
    std::string ext;
    a.Split(nullptr, nullptr, nullptr, &ext);
    EXPECT_EQ(ext, "tmp");
    EXPECT_EQ(a.GetDriveDir() + "\\", m_root);
    // The name is only reserved in the object: no file was created for it, yet b received a
    // different one.
    EXPECT_FALSE(a.Exists());

    CFilePath t;
    t.SetTempDir();
    EXPECT_TRUE(t.FolderExists());
    EXPECT_EQ(t.GetNameExt(), "");
}

TEST(RcdataResourceTest, MissingResourceOrModuleGivesZero)
{
    CMemFile file;
    EXPECT_FALSE(LoadRcdataResource(nullptr, "CONFIG", file));
    EXPECT_FALSE(LoadRcdataResource(GetModuleHandleA(nullptr), "NO_SUCH_RESOURCE", file));
    EXPECT_EQ(file.GetLength(), 0u);
}

} // namespace
