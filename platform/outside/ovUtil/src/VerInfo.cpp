// CVerInfo: the version block of a program file.
#include "ovUtil.h"

#include <string.h>

CVerInfo::CVerInfo()
    : m_bLoaded(FALSE), m_wLanguage(0), m_wCodePage(0)
{
    memset(m_wFile, 0, sizeof(m_wFile));
    memset(m_wProduct, 0, sizeof(m_wProduct));
}

// Each load starts from an empty state, so after a failure the object reads as not loaded and
// holds none of the previous file's values. A null or empty path means the running program's own
// file.
BOOL CVerInfo::Load(LPCSTR pszPath)
{
    *this = CVerInfo();
    char own[MAX_PATH] = "";
    if (pszPath == NULL || *pszPath == '\0')
    {
        DWORD n = GetModuleFileNameA(NULL, own, MAX_PATH);
        // A return of MAX_PATH means the path was cut short, so it is refused.
        if (n == 0 || n >= MAX_PATH)
            return FALSE;
        pszPath = own;
    }
    DWORD dummy = 0;
    DWORD size = GetFileVersionInfoSizeA(pszPath, &dummy);
    if (size == 0)
        return FALSE;
    m_block.assign(size, 0);
    if (!GetFileVersionInfoA(pszPath, 0, size, m_block.data()))
    {
        m_block.clear();
        return FALSE;
    }
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT len = 0;
    if (VerQueryValueA(m_block.data(), "\\", (LPVOID*)&fixed, &len) && fixed != NULL && len >= sizeof(*fixed))
    {
        // Each DWORD packs two parts, high word first: 0x00020005 gives 2 and 5.
        m_wFile[0] = HIWORD(fixed->dwFileVersionMS);
        m_wFile[1] = LOWORD(fixed->dwFileVersionMS);
        m_wFile[2] = HIWORD(fixed->dwFileVersionLS);
        m_wFile[3] = LOWORD(fixed->dwFileVersionLS);
        m_wProduct[0] = HIWORD(fixed->dwProductVersionMS);
        m_wProduct[1] = LOWORD(fixed->dwProductVersionMS);
        m_wProduct[2] = HIWORD(fixed->dwProductVersionLS);
        m_wProduct[3] = LOWORD(fixed->dwProductVersionLS);
    }
    WORD* trans = NULL;
    if (VerQueryValueA(m_block.data(), "\\VarFileInfo\\Translation", (LPVOID*)&trans, &len) &&
        trans != NULL && len >= 2 * sizeof(WORD))
    {
        // Only the first language and code page pair is used; without one both stay 0.
        m_wLanguage = trans[0];
        m_wCodePage = trans[1];
    }
    // Set even when the fixed block or the translation is missing; the numbers are then 0.
    m_bLoaded = TRUE;
    return TRUE;
}

CString CVerInfo::GetValue(LPCSTR pszKey) const
{
    if (!m_bLoaded || pszKey == NULL || *pszKey == '\0')
        return CString();
    // The table named by the translation first; blocks whose table name and translation
    // disagree (a Unicode table with an ANSI code page) are common, so try the usual others.
    const WORD tables[][2] = {
        {m_wLanguage, m_wCodePage}, {m_wLanguage, 1200}, {m_wLanguage, 950},
        {0x0409, 1200}, {0x0409, 1252}, {m_wLanguage, 0},
    };
    // VerQueryValue does not write, but takes a non-const block.
    void* block = const_cast<BYTE*>(m_block.data());
    for (const auto& t : tables)
    {
        CString sub;
        // Language 0x0404 with code page 950 gives the table name 040403b6.
        sub.Format("\\StringFileInfo\\%04x%04x\\%s", t[0], t[1], pszKey);
        LPSTR value = NULL;
        UINT len = 0;
        // The first table that has the key wins, even with an empty value. The text is copied out
        // of m_block.
        if (VerQueryValueA(block, sub, (LPVOID*)&value, &len) && value != NULL)
            return len > 0 ? CString(value) : CString();
    }
    return CString();
}

void CVerInfo::GetFileVersion(WORD wParts[4]) const
{
    // Copies four WORDs, so the caller's array must hold that many.
    memcpy(wParts, m_wFile, sizeof(m_wFile));
}

void CVerInfo::GetProductVersion(WORD wParts[4]) const
{
    memcpy(wParts, m_wProduct, sizeof(m_wProduct));
}
