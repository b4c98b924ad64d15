// Bitmap file writer.
#include "OVSaveBmp.h"

#include <string.h>

#include <vector>

namespace {

// A write that succeeds but stores fewer bytes counts as a failure, so SaveDIB cannot move a short
// file over the target.
bool WriteAll(HANDLE hFile, const void* pData, DWORD nSize)
{
    DWORD written = 0;
    return WriteFile(hFile, pData, nSize, &written, NULL) && written == nSize;
}

// The rows of the bitmap as 24-bit DIB bits; false when the bitmap cannot be read.
bool ReadBits(HBITMAP hBitmap, HPALETTE hPalette, BITMAPINFOHEADER& header, std::vector<BYTE>& bits)
{
    BITMAP bm;
    if (hBitmap == NULL || GetObjectA(hBitmap, sizeof(bm), &bm) != sizeof(bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return false;
    // Each row is padded to a multiple of 4 bytes: 37 pixels take 111 bytes and become 112. The
    // sum is 64-bit so that large dimensions do not wrap before the limit below is tested.
    const unsigned long long stride = ((unsigned long long)bm.bmWidth * 3 + 3) & ~3ULL;
    const unsigned long long size = stride * (unsigned long long)bm.bmHeight;
    // The 64 spare bytes leave room for the 54 bytes of headers that SaveDIB adds to this size in
    // bfSize.
    if (size > 0x7FFFFFFFULL - 64)
        return false;
    memset(&header, 0, sizeof(header));
    header.biSize = sizeof(header);
    header.biWidth = bm.bmWidth;
    // A positive height makes GetDIBits deliver the rows bottom up, the order in which they go to
    // the file.
    header.biHeight = bm.bmHeight;
    header.biPlanes = 1;
    header.biBitCount = 24;
    header.biCompression = BI_RGB;
    header.biSizeImage = (DWORD)size;
    bits.resize((size_t)size);

    HDC hDC = GetDC(NULL);
    if (hDC == NULL)
        return false;
    HPALETTE hOldPal = NULL;
    if (hPalette != NULL)
    {
        // GetDIBits reads palette colours through the context, so the palette has to be in place
        // before it; the old one goes back before the screen context is released.
        hOldPal = SelectPalette(hDC, hPalette, FALSE);
        RealizePalette(hDC);
    }
    BITMAPINFO bi;
    memset(&bi, 0, sizeof(bi));
    bi.bmiHeader = header;
    int lines = GetDIBits(hDC, hBitmap, 0, (UINT)bm.bmHeight, bits.data(), &bi, DIB_RGB_COLORS);
    if (hOldPal != NULL)
        SelectPalette(hDC, hOldPal, FALSE);
    ReleaseDC(NULL, hDC);
    return lines == bm.bmHeight;
}

} // namespace

BOOL SaveDIB(LPCSTR pszPath, HBITMAP hBitmap, HPALETTE hPalette)
{
    if (pszPath == NULL || pszPath[0] == '\0')
        return FALSE;
    BITMAPINFOHEADER header;
    std::vector<BYTE> bits;
    if (!ReadBits(hBitmap, hPalette, header, bits))
        return FALSE;

    BITMAPFILEHEADER file;
    memset(&file, 0, sizeof(file));
    file.bfType = 0x4D42; // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + header.biSizeImage;

    // A temporary file beside the target, moved over it once written whole.
    char folder[MAX_PATH];
    const char* slash = strrchr(pszPath, '\\');
    const char* other = strrchr(pszPath, '/');
    if (other != NULL && (slash == NULL || other > slash))
        slash = other;
    // Length of the folder part with its separator: "C:\a\x.bmp" gives 5 and the folder "C:\a\". A
    // bare file name gives 0 and uses the current folder.
    size_t n = slash != NULL ? (size_t)(slash - pszPath) + 1 : 0;
    if (n >= sizeof(folder))
        return FALSE;
    memcpy(folder, pszPath, n);
    folder[n] = '\0';
    if (n == 0)
        strcpy(folder, ".");
    char temp[MAX_PATH];
    // With 0 as its number the call picks an unused name and also creates the file, so failures
    // after this point have to delete it.
    if (GetTempFileNameA(folder, "bmp", 0, temp) == 0)
        return FALSE;
    HANDLE hFile = CreateFileA(temp, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        DeleteFileA(temp);
        return FALSE;
    }
    bool ok = WriteAll(hFile, &file, sizeof(file)) && WriteAll(hFile, &header, sizeof(header)) &&
              WriteAll(hFile, bits.data(), (DWORD)bits.size()) && FlushFileBuffers(hFile);
    // The handle was opened without sharing, so the file has to be closed before it can be moved
    // or deleted.
    CloseHandle(hFile);
    if (ok)
        ok = MoveFileExA(temp, pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!ok)
        DeleteFileA(temp);
    return ok ? TRUE : FALSE;
}
