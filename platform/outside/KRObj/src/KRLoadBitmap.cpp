#include "KRObj.h"

#include <cstring>

HBITMAP KRLoadBitmap(LPCSTR pszLabel)
{
    if (pszLabel == NULL || *pszLabel == 0)
        return NULL;
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szPath, MAX_PATH);
    char* pSlash = strrchr(szPath, '\\');
    if (pSlash == NULL)
        return NULL;
    pSlash[1] = 0;
    std::string strPath = std::string(szPath) + "KR\\" + pszLabel + ".bmp";
    return (HBITMAP)::LoadImageA(NULL, strPath.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
}
