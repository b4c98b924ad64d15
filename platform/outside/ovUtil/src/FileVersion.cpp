// CFileVersion: version texts of a program file and numeric comparison of version texts.
#include "ovUtil.h"

#include <string.h>

BOOL CFileVersion::VersionInfo(LPCSTR pszPath)
{
    return m_info.Load(pszPath);
}

CString CFileVersion::OvVerString(BOOL bLong) const
{
    // Without a loaded block the text is empty rather than "0.0", so callers can tell the two
    // apart.
    if (!m_info.IsLoaded())
        return CString();
    WORD v[4];
    m_info.GetFileVersion(v);
    CString s;
    if (bLong)
        s.Format("%u.%u.%u.%u", v[0], v[1], v[2], v[3]);
    else
        s.Format("%u.%u", v[0], v[1]);
    return s;
}

CString CFileVersion::OvLangString() const
{
    if (!m_info.IsLoaded())
        return CString();
    CString s;
    s.Format("%04X", m_info.GetLanguage());
    return s;
}

CString CFileVersion::OvFullVerString() const
{
    CString s = OvVerString(TRUE);
    CString edition = m_info.GetValue("SpecialBuild");
    if (!s.IsEmpty() && !edition.IsEmpty())
        s += " (" + edition + ")";
    return s;
}

int CFileVersion::ParseVersion(LPCSTR pszVersion, DWORD* pParts, int nMax)
{
    // Cleared before the null check, so the caller has defined parts even when nothing is read.
    for (int i = 0; i < nMax; ++i)
        pParts[i] = 0;
    if (pszVersion == NULL)
        return 0;
    int count = 0;
    const char* p = pszVersion;
    while (*p == ' ' || *p == '\t' || *p == 'v' || *p == 'V')
        ++p;
    // Reading stops at the first part that does not start with a digit: "1.2beta" gives 1 and 2,
    // "1..2" only 1.
    while (*p >= '0' && *p <= '9')
    {
        DWORD value = 0;
        while (*p >= '0' && *p <= '9')
        {
            // Saturate instead of wrapping on absurdly long numbers.
            DWORD digit = (DWORD)(*p - '0');
            // The test is made before multiplying: 4294967295 still fits, while 4294967296 stops
            // at 0xFFFFFFFF, and further digits keep it there.
            value = value > (0xFFFFFFFFu - digit) / 10 ? 0xFFFFFFFFu : value * 10 + digit;
            ++p;
        }
        if (count < nMax)
            pParts[count] = value;
        // Parts beyond nMax are counted but not stored; the return value is capped below.
        ++count;
        while (*p == ' ')
            ++p;
        if (*p != '.' && *p != ',')
            break;
        ++p;
        while (*p == ' ')
            ++p;
    }
    return count < nMax ? count : nMax;
}

int CFileVersion::Compare(LPCSTR pszA, LPCSTR pszB)
{
    // Only the first eight parts decide. Missing ones are 0, so "1" equals "1.0", and a null text
    // equals "0".
    const int kParts = 8;
    DWORD a[kParts], b[kParts];
    ParseVersion(pszA, a, kParts);
    ParseVersion(pszB, b, kParts);
    for (int i = 0; i < kParts; ++i)
    {
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}
