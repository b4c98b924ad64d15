// Files on disk: CFile, CStdioFile text and binary modes, CMemFile, CFileFind.
#include "afx.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace {

// A fresh folder under the temporary folder, removed with its files afterwards.
class CoreFileTest : public testing::Test
{
protected:
    // The process id and tick count keep the folders of different runs apart. The temporary path
    // already ends in a backslash, so the format adds none. If the folder cannot be made, the
    // fatal assertion keeps the test body from running.
    void SetUp() override
    {
        char szTemp[MAX_PATH];
        GetTempPathA(MAX_PATH, szTemp);
        m_strDir.Format("%s核心測試_%lu_%lu", szTemp, GetCurrentProcessId(), GetTickCount());
        ASSERT_TRUE(CreateDirectoryA(m_strDir, NULL));
    }
    // This runs after the locals of the test body are destroyed, so their files are closed and can
    // be deleted.
    void TearDown() override { RemoveTree(m_strDir); }

    // Works from the inside out, because RemoveDirectory accepts only an empty folder. Errors are
    // ignored, so a file that cannot be deleted leaves its folder behind without failing the test.
    static void RemoveTree(const CString& strDir)
    {
        WIN32_FIND_DATAA fd;
        HANDLE h = FindFirstFileA(strDir + "\\*", &fd);
        if (h != INVALID_HANDLE_VALUE)
        {
            do
            {
                CString strName = fd.cFileName;
                // Following these two entries would recurse into the same folder for ever or climb
                // into the parent. The continue still evaluates the loop condition, so the search
                // moves on.
                if (strName == "." || strName == "..")
                    continue;
                CString strPath = strDir + "\\" + strName;
                if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    RemoveTree(strPath);
                else
                {
                    // A read-only file cannot be deleted, so its attributes are reset first.
                    SetFileAttributesA(strPath, FILE_ATTRIBUTE_NORMAL);
                    DeleteFileA(strPath);
                }
            } while (FindNextFileA(h, &fd));
            // The search must be closed before the folder is removed, since an open search handle
            // can hold on to it.
            FindClose(h);
        }
        RemoveDirectoryA(strDir);
    }

    CString Path(LPCTSTR pszName) const { return m_strDir + "\\" + pszName; }

    // Returns the exact bytes on disk, without line-end translation. The tests call it after
    // closing their own file, so buffered data has been written and no sharing mode is in the way.
    std::string ReadRaw(LPCTSTR pszName) const
    {
        CFile file(Path(pszName), CFile::modeRead);
        std::string s((size_t)file.GetLength(), '\0');
        if (!s.empty())
            file.Read(&s[0], (UINT)s.size());
        return s;
    }

    // An existing file of that name is emptied first, and the file is closed on return.
    void WriteRaw(LPCTSTR pszName, const std::string& s) const
    {
        CFile file(Path(pszName), CFile::modeCreate | CFile::modeWrite);
        file.Write(s.data(), (UINT)s.size());
    }

    CString m_strDir;
};

TEST_F(CoreFileTest, WriteSeekReadAndNames)
{
    CString strPath = Path("行情資料.dat");
    CFile file;
    ASSERT_TRUE(file.Open(strPath, CFile::modeCreate | CFile::modeReadWrite));
    EXPECT_EQ(std::string(strPath), std::string(file.GetFilePath()));
    EXPECT_EQ("行情資料.dat", std::string(file.GetFileName()));
    EXPECT_EQ("行情資料", std::string(file.GetFileTitle()));
    file.Write("0123456789", 10);
    EXPECT_EQ(10u, file.GetLength());
    EXPECT_EQ(10u, file.GetPosition());
    // Seek returns the new position counted from the start. Reading 4 bytes from 3 leads to 7, two
    // back is 5, and two before the end of 10 is 8, where only 2 of the 8 bytes asked for remain.
    EXPECT_EQ(3u, file.Seek(3, CFile::begin));
    // The zeros behind the 4 bytes read end the string for the comparison.
    char sz[8] = {};
    EXPECT_EQ(4u, file.Read(sz, 4));
    EXPECT_STREQ("3456", sz);
    EXPECT_EQ(5u, file.Seek(-2, CFile::current));
    EXPECT_EQ(8u, file.Seek(-2, CFile::end));
    EXPECT_EQ(2u, file.Read(sz, 8));
    EXPECT_EQ(0u, file.Read(sz, 8)); // at the end
    file.SetLength(4);
    EXPECT_EQ(4u, file.GetLength());
    file.SeekToBegin();
    EXPECT_EQ(4u, file.SeekToEnd());

    CFileStatus status;
    ASSERT_TRUE(file.GetStatus(status));
    EXPECT_EQ(4u, status.m_size);
    // File time and clock may differ a little, so a minute is allowed.
    EXPECT_LE(llabs(CTime::GetCurrentTime().GetTime() - status.m_mtime.GetTime()), 60);
    file.Close();
    EXPECT_EQ(CFile::hFileNull, file.m_hFile);
    EXPECT_EQ("0123", ReadRaw("行情資料.dat"));

    // The static form looks the file up by path and needs no open file; for a missing one it
    // returns FALSE and does not throw.
    ASSERT_TRUE(CFile::GetStatus(strPath, status));
    EXPECT_EQ(4u, status.m_size);
    EXPECT_EQ(std::string(strPath), std::string(status.m_szFullName));
    EXPECT_FALSE(status.m_attribute & CFile::directory);
    EXPECT_FALSE(CFile::GetStatus(Path("沒有.dat"), status));
}

TEST_F(CoreFileTest, OpenFlagsAndFailures)
{
    WriteRaw("a.txt", "abcdef");
    {
        CFile file(Path("a.txt"), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        EXPECT_EQ(6u, file.GetLength()); // kept
        // The position starts at 0 even when the contents are kept; without this, "g" would
        // overwrite the "a".
        file.SeekToEnd();
        file.Write("g", 1);
    }
    EXPECT_EQ("abcdefg", ReadRaw("a.txt"));
    {
        CFile file(Path("a.txt"), CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(0u, file.GetLength()); // truncated
    }

    CFile missing;
    CFileException e;
    // Given an exception object, Open fills it in and returns FALSE, where the constructor would
    // throw. The CFile stays closed and can be used for another attempt.
    EXPECT_FALSE(missing.Open(Path("沒有.txt"), CFile::modeRead, &e));
    EXPECT_EQ(CFileException::fileNotFound, e.m_cause);
    EXPECT_EQ(ERROR_FILE_NOT_FOUND, e.m_lOsError);
    EXPECT_EQ(std::string(Path("沒有.txt")), std::string(e.m_strFileName));
    EXPECT_EQ(CFile::hFileNull, missing.m_hFile);

    // modeCreate makes a file but not its folder, so the cause is the path and not the file.
    EXPECT_FALSE(missing.Open(Path("沒有\\b.txt"), CFile::modeCreate | CFile::modeWrite, &e));
    EXPECT_EQ(CFileException::badPath, e.m_cause);

    // an exclusive open keeps others out
    CFile exclusive(Path("a.txt"), CFile::modeReadWrite | CFile::shareExclusive);
    CFile second;
    // The second open would share with everyone, but the first one's exclusive mode decides.
    EXPECT_FALSE(second.Open(Path("a.txt"), CFile::modeRead | CFile::shareDenyNone, &e));
    EXPECT_EQ(CFileException::sharingViolation, e.m_cause);
    exclusive.Close();
    CFile reader(Path("a.txt"), CFile::modeRead | CFile::shareDenyWrite);
    CFile reader2;
    // The first reader shuts out only writers, so another reader is let in.
    EXPECT_TRUE(reader2.Open(Path("a.txt"), CFile::modeRead | CFile::shareDenyNone));

    // the throwing constructor
    try
    {
        CFile thrower(Path("沒有.txt"), CFile::modeRead);
        ADD_FAILURE() << "no exception";
    }
    catch (CFileException* pe)
    {
        EXPECT_EQ(CFileException::fileNotFound, pe->m_cause);
        // The exception arrives as a pointer, and Delete frees it.
        pe->Delete();
    }
}

TEST_F(CoreFileTest, RenameRemoveAndDuplicate)
{
    WriteRaw("舊.txt", "data");
    CFile::Rename(Path("舊.txt"), Path("新.txt"));
    EXPECT_EQ("data", ReadRaw("新.txt"));
    try
    {
        // The old name is gone after the first rename, so there is nothing left to move.
        CFile::Rename(Path("舊.txt"), Path("x.txt"));
        ADD_FAILURE() << "no exception";
    }
    catch (CFileException* e)
    {
        EXPECT_EQ(CFileException::fileNotFound, e->m_cause);
        e->Delete();
    }

    {
        CFile file(Path("新.txt"), CFile::modeRead);
        CFile* pDup = file.Duplicate();
        ASSERT_NE(nullptr, pDup);
        char sz[3] = {};
        pDup->Read(sz, 2);
        EXPECT_STREQ("da", sz);
        EXPECT_EQ(2u, file.GetPosition()); // the handles share the position
        // Deleting the duplicate closes only its own handle. The original stays open and reads on
        // from position 2, which gives "ta".
        delete pDup;
        file.Read(sz, 2);
        EXPECT_STREQ("ta", sz);
    }

    CFile::Remove(Path("新.txt"));
    // The attributes of a missing file cannot be read, which serves as the check that it is gone.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(Path("新.txt")));
    try
    {
        CFile::Remove(Path("新.txt"));
        ADD_FAILURE() << "no exception";
    }
    catch (CFileException* e)
    {
        EXPECT_EQ(CFileException::fileNotFound, e->m_cause);
        e->Delete();
    }
}

TEST_F(CoreFileTest, StdioTextModeTranslatesLineEnds)
{
    {
        CStdioFile file(Path("lines.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
        file.WriteString("第一行 功\n");
        file.WriteString("\n");
        // A long line checks that ReadString returns it whole and not in pieces.
        file.WriteString(CString('x', 300) + "\n");
        // The last line has no line end; it must still be returned as a line, and only the next
        // call reports the end of the file.
        file.WriteString("最後一行");
    }
    std::string raw = ReadRaw("lines.txt");
    EXPECT_EQ("第一行 功\r\n\r\n" + std::string(300, 'x') + "\r\n最後一行", raw);

    CStdioFile file;
    ASSERT_TRUE(file.Open(Path("lines.txt"), CFile::modeRead | CFile::typeText));
    CString strLine;
    ASSERT_TRUE(file.ReadString(strLine));
    EXPECT_EQ("第一行 功", std::string(strLine));
    ASSERT_TRUE(file.ReadString(strLine));
    EXPECT_EQ("", std::string(strLine)); // an empty line is still a line
    ASSERT_TRUE(file.ReadString(strLine));
    EXPECT_EQ(300, strLine.GetLength());
    ASSERT_TRUE(file.ReadString(strLine));
    EXPECT_EQ("最後一行", std::string(strLine));
    EXPECT_FALSE(file.ReadString(strLine));
    EXPECT_TRUE(strLine.IsEmpty());

    // the buffer form keeps the '\n'
    file.SeekToBegin();
    char szBuf[64];
    ASSERT_NE(nullptr, file.ReadString(szBuf, sizeof(szBuf)));
    EXPECT_STREQ("第一行 功\n", szBuf);
    // A size of 3 leaves room for two characters and the terminating zero, enough for the empty
    // line with its '\n'.
    ASSERT_NE(nullptr, file.ReadString(szBuf, 3));
    EXPECT_STREQ("\n", szBuf);
}

TEST_F(CoreFileTest, StdioBinaryModeAndAppending)
{
    {
        CStdioFile file(Path("bin.txt"), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
        file.WriteString("a\nb\r\n");
        // The length is given because the data contains a zero byte, where a string function would
        // stop.
        file.Write("\x00\x7F", 2);
    }
    // The expected string needs its length too, or it would end at the zero byte.
    EXPECT_EQ(std::string("a\nb\r\n\x00\x7F", 7), ReadRaw("bin.txt"));
    {
        CStdioFile file(Path("bin.txt"), CFile::modeRead | CFile::typeBinary);
        CString strLine;
        ASSERT_TRUE(file.ReadString(strLine));
        EXPECT_EQ("a", std::string(strLine));
        ASSERT_TRUE(file.ReadString(strLine));
        EXPECT_EQ("b\r", std::string(strLine)); // no translation in binary mode
        EXPECT_EQ(7u, file.GetLength());
        // Two lines are read, "a\n" with 2 bytes and "b\r\n" with 3, so 2 of the 7 bytes are left.
        EXPECT_EQ(5u, file.GetPosition());
    }
    // modeWrite without modeCreate appends, in text mode
    {
        CStdioFile file(Path("bin.txt"), CFile::modeWrite);
        file.WriteString("z\n");
    }
    // The '\n' is written as two bytes, so 3 are added to the 7. The \x7F escape ends before the
    // z, which is not a hex digit.
    EXPECT_EQ(std::string("a\nb\r\n\x00\x7Fz\r\n", 10), ReadRaw("bin.txt"));
}

TEST(CoreMemFile, GrowsAndSeeks)
{
    // The data is far larger than the growth step of 16, so the buffer has to grow to take it.
    CMemFile file(16);
    std::string data;
    for (int i = 0; i < 100; i++)
        data += "功能四乙";
    file.Write(data.data(), (UINT)data.size());
    EXPECT_EQ(data.size(), file.GetLength());
    EXPECT_EQ(data.size(), file.GetPosition());
    file.SeekToBegin();
    std::string back(data.size(), '\0');
    EXPECT_EQ(data.size(), file.Read(&back[0], (UINT)back.size() + 10));
    EXPECT_EQ(data, back);

    // writing past the end fills the gap with zeros
    file.Seek(10, CFile::end);
    file.Write("!", 1);
    // The gap of 10 bytes and the one written make 11.
    EXPECT_EQ(data.size() + 11, file.GetLength());
    file.Seek(-11, CFile::end);
    char gap[11];
    file.Read(gap, 11);
    EXPECT_EQ(std::string(10, '\0') + "!", std::string(gap, 11));

    file.SetLength(4);
    EXPECT_EQ(4u, file.GetLength());
    // The position was beyond the new end and is pulled back to it.
    EXPECT_EQ(4u, file.GetPosition());
    try
    {
        // From position 4, five back would be -1, before the start of the file.
        file.Seek(-5, CFile::current);
        ADD_FAILURE() << "no exception";
    }
    catch (CFileException* e)
    {
        EXPECT_EQ(CFileException::badSeek, e->m_cause);
        e->Delete();
    }
    // The inner handler frees the exception object, which EXPECT_THROW would not do, and then
    // throws an int for the macro to see. An exception of another type passes the handler by and
    // fails the check.
    EXPECT_THROW(
        {
            try
            {
                file.Duplicate();
            }
            catch (CNotSupportedException* e)
            {
                e->Delete();
                throw 1;
            }
        },
        int);

    // Detach hands the buffer over to the caller, who must free it, and leaves the file empty.
    BYTE* p = file.Detach();
    ASSERT_NE(nullptr, p);
    EXPECT_EQ(0, memcmp(p, "功能", 4));
    free(p);
    EXPECT_EQ(0u, file.GetLength());
}

TEST(CoreMemFile, AttachedBuffers)
{
    BYTE fixed[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    CMemFile file(fixed, sizeof(fixed));
    EXPECT_EQ(8u, file.GetLength()); // the data of a fixed buffer
    char sz[4] = {};
    file.Read(sz, 3);
    EXPECT_STREQ("abc", sz);
    file.Write("XY", 2);
    // Reading 3 bytes left the position at 3, and the write goes straight into the caller's array.
    EXPECT_EQ('X', fixed[3]);
    file.SeekToEnd();
    try
    {
        file.Write("Z", 1); // a fixed buffer does not grow
        ADD_FAILURE() << "no exception";
    }
    catch (CMemoryException* e)
    {
        e->Delete();
    }
    // The same array comes back, and as it is on the stack it must not be freed.
    EXPECT_EQ(fixed, file.Detach());

    // a growable attached buffer starts empty and moves with realloc
    BYTE* pGrow = static_cast<BYTE*>(malloc(4));
    // Ten bytes do not fit into 4, so the write may move the buffer. From then on pGrow must not
    // be used; only the pointer from Detach is valid and is the one to free.
    file.Attach(pGrow, 4, 4);
    EXPECT_EQ(0u, file.GetLength());
    file.Write("0123456789", 10);
    BYTE* pNow = file.Detach();
    EXPECT_EQ(0, memcmp(pNow, "0123456789", 10));
    free(pNow);
}

TEST_F(CoreFileTest, FindFilesInAFolder)
{
    WriteRaw("a.txt", "1");
    WriteRaw("功能.txt", "12345");
    WriteRaw("c.log", "");
    ASSERT_TRUE(CreateDirectoryA(Path("子目錄"), NULL));

    CFileFind finder;
    ASSERT_TRUE(finder.FindFile(m_strDir + "\\*.*"));
    std::vector<std::string> names;
    BOOL bMore = TRUE;
    // FindNextFile loads an entry and returns whether another follows, so the entry is used even
    // when the result is FALSE. Testing the call itself as the loop condition would lose the last
    // file.
    while (bMore)
    {
        bMore = finder.FindNextFile();
        if (finder.IsDots())
        {
            EXPECT_TRUE(finder.IsDirectory());
            continue;
        }
        names.push_back(std::string(finder.GetFileName()));
        EXPECT_EQ(std::string(m_strDir), std::string(finder.GetRoot()));
        EXPECT_EQ(std::string(m_strDir + "\\" + finder.GetFileName()), std::string(finder.GetFilePath()));
        if (finder.GetFileName() == "功能.txt")
        {
            EXPECT_EQ(5u, finder.GetLength());
            EXPECT_EQ("功能", std::string(finder.GetFileTitle()));
            EXPECT_FALSE(finder.IsDirectory());
            CTime tWrite;
            EXPECT_TRUE(finder.GetLastWriteTime(tWrite));
            EXPECT_LE(llabs(CTime::GetCurrentTime().GetTime() - tWrite.GetTime()), 60);
        }
        if (finder.GetFileName() == "子目錄")
        {
            EXPECT_TRUE(finder.IsDirectory());
        }
    }
    // The search promises no order, so both lists are sorted by the same comparison before they
    // are compared.
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"a.txt", "c.log", "功能.txt", "子目錄"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, names);

    // a pattern; one match: FindNextFile says there is no other, but the entry is valid
    ASSERT_TRUE(finder.FindFile(m_strDir + "\\*.log"));
    EXPECT_FALSE(finder.FindNextFile());
    EXPECT_EQ("c.log", std::string(finder.GetFileName()));
    EXPECT_EQ(0u, finder.GetLength());
    finder.Close();

    EXPECT_FALSE(finder.FindFile(m_strDir + "\\*.none"));
    EXPECT_FALSE(finder.FindNextFile());
}

} // namespace
