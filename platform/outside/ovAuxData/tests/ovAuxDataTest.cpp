#include "ovAuxData.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>
#include <vector>

namespace {

class BuildFoldersTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char temp[MAX_PATH];
        GetTempPathA(sizeof(temp), temp);
        m_root = std::string(temp) + "ovaux" + std::to_string(GetCurrentProcessId());
    }
    void TearDown() override
    {
        std::string from = m_root + '\0';
        SHFILEOPSTRUCTA op = {};
        op.wFunc = FO_DELETE;
        op.pFrom = from.c_str();
        op.fFlags = FOF_NOCONFIRMATION | FOF_SILENT | FOF_NOERRORUI;
        SHFileOperationA(&op);
    }
    static bool IsFolder(const std::string& path)
    {
        DWORD attr = GetFileAttributesA(path.c_str());
        return attr != INVALID_FILE_ATTRIBUTES && (attr & FILE_ATTRIBUTE_DIRECTORY) != 0;
    }
    std::string m_root;
};

TEST_F(BuildFoldersTest, CreatesEveryMissingParent)
{
    // The seven folders of the layout under a root that does not exist yet.
    const char* folders[] = {"\\System\\Page", "\\System\\Layout", "\\User\\Page", "\\User\\Layout",
                             "\\User\\Favorite", "\\User\\Recent", "\\User\\Data"};
    for (const char* folder : folders)
    {
        std::string path = m_root + folder;
        EXPECT_TRUE(gfnBuildFolders(path.c_str())) << path;
        EXPECT_TRUE(IsFolder(path)) << path;
    }
    // Existing folders, a trailing separator and forward slashes are all fine.
    EXPECT_TRUE(gfnBuildFolders((m_root + "\\User\\Data\\").c_str()));
    EXPECT_TRUE(gfnBuildFolders((m_root + "/a/b/c").c_str()));
    EXPECT_TRUE(IsFolder(m_root + "\\a\\b\\c"));
}

TEST_F(BuildFoldersTest, Big5NamesAndRefusals)
{
    // "功" ends in the byte 0x5C ("\"): it must not split the name.
    std::string big5 = m_root + "\\功能\\資料";
    EXPECT_TRUE(gfnBuildFolders(big5.c_str()));
    EXPECT_TRUE(IsFolder(big5));
    // Nothing else was made on the way: the root holds the one folder "功能".
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd;
    HANDLE hFind = FindFirstFileA((m_root + "\\*").c_str(), &fd);
    ASSERT_NE(hFind, INVALID_HANDLE_VALUE);
    do
    {
        if (strcmp(fd.cFileName, ".") != 0 && strcmp(fd.cFileName, "..") != 0)
            names.push_back(fd.cFileName);
    } while (FindNextFileA(hFind, &fd));
    FindClose(hFind);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0], "功能");

    EXPECT_FALSE(gfnBuildFolders(""));
    EXPECT_FALSE(gfnBuildFolders(NULL));
    // A file in the way.
    ASSERT_TRUE(gfnBuildFolders(m_root.c_str()));
    std::string file = m_root + "\\file";
    HANDLE h = CreateFileA(file.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    CloseHandle(h);
    EXPECT_FALSE(gfnBuildFolders(file.c_str()));
    EXPECT_FALSE(gfnBuildFolders((file + "\\sub").c_str()));
}

} // namespace
