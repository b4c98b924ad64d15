/*
 * Loads the bitmap KR\<label>.bmp from the program's folder, or gives NULL; the caller owns the
 * handle and frees it with DeleteObject.
 */
#include "KRObj.h"

#include <string>

HBITMAP KRLoadBitmap(LPCSTR pszLabel)
{
    if (pszLabel == NULL || *pszLabel == 0)
        return NULL;
    const std::string strFolder = KRGetProgramFolder();
    if (strFolder.empty())
        return NULL;
    const std::string strPath = strFolder + "KR\\" + pszLabel + ".bmp";
    return (HBITMAP)::LoadImageA(NULL, strPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
}
