// Saving a bitmap as a Windows bitmap file (24 bits a pixel, rows bottom up).
#pragma once

#include <windows.h>

// Writes the bitmap (not selected into a device context) to the path through a temporary file
// in the same folder, which then replaces the file whole; with a palette, the bitmap's colours
// are read through it. FALSE when anything fails; an existing file is then left as it was.
BOOL SaveDIB(LPCSTR pszPath, HBITMAP hBitmap, HPALETTE hPalette);
