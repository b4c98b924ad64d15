#pragma once
// Texts the tests write as wide literals, in the program's Big5.
#include <afxwin.h>

inline CString Big5(const wchar_t* psz)
{
    char buf[512] = {0};
    ::WideCharToMultiByte(950, 0, psz, -1, buf, sizeof(buf), NULL, NULL);
    return buf;
}
