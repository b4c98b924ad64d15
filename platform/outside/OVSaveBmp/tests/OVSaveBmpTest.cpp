// Bitmap file writer: header, size and pixels of a drawn bitmap read back from the file; failures
// leave an existing file and no temporary file behind.
#include "OVSaveBmp.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The tests share this folder and it stays between runs, when creating it again simply fails. Each
// test deletes its own file at the end because the others count the files here.
std::string TempDir()
{
    char tmp[MAX_PATH];
    GetTempPathA(MAX_PATH, tmp);
    std::string dir = std::string(tmp) + "ovsavebmp_test\\";
    CreateDirectoryA(dir.c_str(), NULL);
    return dir;
}

// A file that cannot be opened gives an empty vector, which the size and content checks of the
// tests then report.
std::vector<unsigned char> ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int CountFiles(const std::string& dir)
{
    WIN32_FIND_DATAA fd;
    HANDLE h = FindFirstFileA((dir + "*").c_str(), &fd);
    int n = 0;
    if (h == INVALID_HANDLE_VALUE)
        return 0;
    // Directories are skipped, which also leaves out the "." and ".." entries that the pattern
    // finds.
    do
        if (!(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            ++n;
    while (FindNextFileA(h, &fd));
    FindClose(h);
    return n;
}

// A screen-compatible bitmap, white with a red block at (10, 5)-(20, 12).
HBITMAP MakeBitmap(int cx, int cy)
{
    HDC hScreen = GetDC(NULL);
    HBITMAP hBitmap = CreateCompatibleBitmap(hScreen, cx, cy);
    HDC hDC = CreateCompatibleDC(hScreen);
    HGDIOBJ hOld = SelectObject(hDC, hBitmap);
    RECT all = {0, 0, cx, cy};
    FillRect(hDC, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
    HBRUSH hRed = CreateSolidBrush(RGB(255, 0, 0));
    RECT block = {10, 5, 20, 12};
    // FillRect leaves out the right and bottom edges, so the last red pixel is (19, 11) and (20,
    // 12) is white again.
    FillRect(hDC, &block, hRed);
    DeleteObject(hRed);
    // The bitmap has to leave the memory context before it is returned, since SaveDIB needs one
    // that is not selected anywhere.
    SelectObject(hDC, hOld);
    DeleteDC(hDC);
    ReleaseDC(NULL, hScreen);
    return hBitmap;
}

// Blue, green, red of a pixel of a 24-bit bottom-up file.
COLORREF FilePixel(const std::vector<unsigned char>& f, int x, int y)
{
    // The info header starts at byte 14 of the file, which puts the width at 18 and the height at
    // 22; the offset of the pixels is at 10.
    int w = *(const LONG*)&f[18];
    int h = *(const LONG*)&f[22];
    size_t stride = ((size_t)w * 3 + 3) & ~(size_t)3;
    // Row y is stored h - 1 - y rows after the first one. For (10, 5) in the 37 by 21 bitmap that
    // is row 15: 54 + 15 * 112 + 30 = 1764.
    size_t at = *(const DWORD*)&f[10] + (size_t)(h - 1 - y) * stride + (size_t)x * 3;
    return RGB(f[at + 2], f[at + 1], f[at]);
}

} // namespace

TEST(SaveDIB, WritesABitmapFileOfTheBitmapsSizeAndPixels)
{
    std::string dir = TempDir();
    std::string path = dir + "shot.bmp";
    // A file left by an earlier run is removed, so what is read below was written by this call.
    DeleteFileA(path.c_str());
    HBITMAP hBitmap = MakeBitmap(37, 21);
    ASSERT_TRUE(SaveDIB(path.c_str(), hBitmap, NULL));
    DeleteObject(hBitmap);

    std::vector<unsigned char> f = ReadFileBytes(path);
    ASSERT_GT(f.size(), 54u);
    EXPECT_EQ('B', f[0]);
    EXPECT_EQ('M', f[1]);
    EXPECT_EQ(f.size(), *(const DWORD*)&f[2]);
    EXPECT_EQ(37, *(const LONG*)&f[18]);
    EXPECT_EQ(21, *(const LONG*)&f[22]);
    EXPECT_EQ(24, *(const WORD*)&f[28]);
    EXPECT_EQ(54u + 112u * 21u, f.size()); // rows of 37 * 3 bytes padded to 112
    // The four pixels lie on both sides of the block's corners, so a shift by one row or column,
    // or a flipped image, shows up.
    EXPECT_EQ(RGB(255, 0, 0), FilePixel(f, 10, 5));
    EXPECT_EQ(RGB(255, 0, 0), FilePixel(f, 19, 11));
    EXPECT_EQ(RGB(255, 255, 255), FilePixel(f, 9, 5));
    EXPECT_EQ(RGB(255, 255, 255), FilePixel(f, 20, 12));
    EXPECT_EQ(1, CountFiles(dir)); // no temporary file left
    DeleteFileA(path.c_str());
}

TEST(SaveDIB, AFailedSaveKeepsTheOldFile)
{
    std::string dir = TempDir();
    std::string path = dir + "keep.bmp";
    {
        // The inner scope closes the stream, so the text is in the file and the file is free
        // before SaveDIB runs.
        std::ofstream out(path, std::ios::binary);
        out << "old";
    }
    // A null bitmap fails in ReadBits, before a temporary file is created.
    EXPECT_FALSE(SaveDIB(path.c_str(), NULL, NULL));
    HBITMAP hBitmap = MakeBitmap(4, 4);
    // The bitmap is read successfully here; the failure comes from GetTempFileNameA, which cannot
    // create a file in a missing folder.
    EXPECT_FALSE(SaveDIB((dir + "no such folder\\x.bmp").c_str(), hBitmap, NULL));
    EXPECT_FALSE(SaveDIB("", hBitmap, NULL));
    DeleteObject(hBitmap);
    std::vector<unsigned char> f = ReadFileBytes(path);
    EXPECT_EQ(std::string("old"), std::string(f.begin(), f.end()));
    EXPECT_EQ(1, CountFiles(dir));
    DeleteFileA(path.c_str());
}

TEST(SaveDIB, ReplacesAnExistingFileWhole)
{
    std::string dir = TempDir();
    std::string path = dir + "again.bmp";
    HBITMAP hBig = MakeBitmap(64, 64);
    HBITMAP hSmall = MakeBitmap(30, 20);
    ASSERT_TRUE(SaveDIB(path.c_str(), hBig, NULL));
    // The second image is the smaller one on purpose: 64 by 64 takes 54 + 192 * 64 = 12342 bytes,
    // 30 by 20 only 54 + 92 * 20 = 1894. Leftover bytes of the first would show in the size.
    ASSERT_TRUE(SaveDIB(path.c_str(), hSmall, NULL));
    std::vector<unsigned char> f = ReadFileBytes(path);
    EXPECT_EQ(54u + 92u * 20u, f.size());
    EXPECT_EQ(30, *(const LONG*)&f[18]);
    DeleteObject(hBig);
    DeleteObject(hSmall);
    DeleteFileA(path.c_str());
}
