// CSharedFile: a memory file in a global block; archives written into it, the block handed
// to the clipboard and read back, blocks the file does not own, and a short block.
#include "afx.h"
#include <gtest/gtest.h>
#include <string.h>

namespace {

// Writes an archive string ("length + Big5 bytes") and an int into a new shared file and
// returns the detached block.
HGLOBAL StoreInBlock(const CString& strText, int nValue)
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 4096);
    {
        CArchive ar(&file, CArchive::store, 4096);
        ar << strText << nValue;
        ar.Close();
    }
    return file.Detach();
}

// Reads the string and int back from a block the file does not own; the archive exception's
// cause, or -1 when both read.
int LoadFromBlock(HGLOBAL hMem, CString& strText, int& nValue)
{
    CSharedFile file;
    file.SetHandle(hMem, FALSE);
    int nCause = -1;
    try
    {
        CArchive ar(&file, CArchive::load, 4096);
        ar >> strText >> nValue;
        ar.Close();
    }
    catch (CArchiveException* e)
    {
        nCause = e->m_cause;
        e->Delete();
    }
    EXPECT_EQ(file.Detach(), hMem);
    return nCause;
}

TEST(SharedFile, GrowsInAMovableBlockAndDetachesIt)
{
    CSharedFile file(GMEM_MOVEABLE | GMEM_SHARE, 16);
    EXPECT_EQ(file.GetLength(), 0u);
    // Grows over several reallocations.
    char chunk[100];
    for (int i = 0; i < 50; i++)
    {
        memset(chunk, 'a' + i % 26, sizeof(chunk));
        file.Write(chunk, sizeof(chunk));
    }
    EXPECT_EQ(file.GetLength(), 5000u);
    HGLOBAL hMem = file.Detach();
    ASSERT_NE(hMem, (HGLOBAL)NULL);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_GE(::GlobalSize(hMem), (SIZE_T)5000);
    EXPECT_EQ(::GlobalFlags(hMem) & GMEM_LOCKCOUNT, 0u);   // handed over unlocked
    const char* p = static_cast<const char*>(::GlobalLock(hMem));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p[0], 'a');
    EXPECT_EQ(p[4999], 'a' + 49 % 26);
    ::GlobalUnlock(hMem);
    ::GlobalFree(hMem);

    // An empty file has no block to give.
    CSharedFile empty;
    EXPECT_EQ(empty.Detach(), (HGLOBAL)NULL);
}

TEST(SharedFile, ClipboardRoundTripOfAnArchiveString)
{
    const UINT nFormat = ::RegisterClipboardFormatA("OVK Afx Test Shared File");
    ASSERT_NE(nFormat, 0u);
    const CString strText = "<Page><Pane Mode=\"3\">\xA5\xAB\xB3\xF5</Pane></Page>";   // "市場" in Big5
    HGLOBAL hMem = StoreInBlock(strText, 100);
    ASSERT_NE(hMem, (HGLOBAL)NULL);

    ASSERT_TRUE(::OpenClipboard(NULL));
    ::EmptyClipboard();
    ASSERT_NE(::SetClipboardData(nFormat, hMem), (HANDLE)NULL);   // the clipboard owns it now
    ::CloseClipboard();

    ASSERT_TRUE(::IsClipboardFormatAvailable(nFormat));
    ASSERT_TRUE(::OpenClipboard(NULL));
    HGLOBAL hData = ::GetClipboardData(nFormat);
    ASSERT_NE(hData, (HGLOBAL)NULL);
    CString strRead;
    int nValue = 0;
    EXPECT_EQ(LoadFromBlock(hData, strRead, nValue), -1);
    EXPECT_STREQ(strRead, strText);
    EXPECT_EQ(nValue, 100);
    // The block is still the clipboard's and still whole: it reads again.
    CString strAgain;
    EXPECT_EQ(LoadFromBlock(hData, strAgain, nValue), -1);
    EXPECT_STREQ(strAgain, strText);
    ::EmptyClipboard();
    ::CloseClipboard();
}

TEST(SharedFile, AStringLongerThanTheBlockStopsAtItsEnd)
{
    // A length prefix of 200 with only four bytes behind it.
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE, 5);
    BYTE* p = static_cast<BYTE*>(::GlobalLock(hMem));
    const BYTE bytes[] = {200, 'a', 'b', 'c', 'd'};
    memcpy(p, bytes, sizeof(bytes));
    ::GlobalUnlock(hMem);

    CString strRead;
    int nValue = 0;
    EXPECT_EQ(LoadFromBlock(hMem, strRead, nValue), CArchiveException::endOfFile);
    // The block given by SetHandle is left whole, unlocked and the caller's.
    EXPECT_EQ(::GlobalSize(hMem), (SIZE_T)5);
    EXPECT_EQ(::GlobalFlags(hMem) & GMEM_LOCKCOUNT, 0u);
    EXPECT_EQ(::GlobalFree(hMem), (HGLOBAL)NULL);
}

TEST(SharedFile, ABlockWithoutGrowthRefusesLongerWrites)
{
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
    ASSERT_NE(hMem, (HGLOBAL)NULL);
    {
        CSharedFile file;
        file.SetHandle(hMem, FALSE);
        EXPECT_EQ(file.GetLength(), 8u);
        file.Write("12345678", 8);
        bool bThrown = false;
        try
        {
            file.Write("9", 1);
        }
        catch (CMemoryException* e)
        {
            bThrown = true;
            e->Delete();
        }
        EXPECT_TRUE(bThrown);
        // Closed without Detach: the block is not the file's to free.
    }
    const char* p = static_cast<const char*>(::GlobalLock(hMem));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(memcmp(p, "12345678", 8), 0);
    ::GlobalUnlock(hMem);
    EXPECT_EQ(::GlobalFree(hMem), (HGLOBAL)NULL);

    // A block that may grow takes longer data.
    HGLOBAL hGrow = ::GlobalAlloc(GMEM_MOVEABLE, 4);
    CSharedFile grow;
    grow.SetHandle(hGrow, TRUE);
    grow.Write("abcdefghij", 10);
    EXPECT_EQ(grow.GetLength(), 10u);
    HGLOBAL hGrown = grow.Detach();
    ASSERT_NE(hGrown, (HGLOBAL)NULL);
    EXPECT_GE(::GlobalSize(hGrown), (SIZE_T)10);
    ::GlobalFree(hGrown);
}

} // namespace
