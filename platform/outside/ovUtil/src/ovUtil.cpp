// ovUtil: version block reading and version texts.
#include "ovUtil.h"

#include <string.h>

CVerInfo::CVerInfo()
    : m_bLoaded(FALSE), m_wLanguage(0), m_wCodePage(0)
{
    memset(m_wFile, 0, sizeof(m_wFile));
    memset(m_wProduct, 0, sizeof(m_wProduct));
}

// Fills the object from the version resource of a file, or of the running program when the path is
// null or empty. The members are reset first, so FALSE leaves the object unloaded.
BOOL CVerInfo::Load(LPCSTR pszPath)
{
    *this = CVerInfo();
    char own[MAX_PATH] = "";
    if (pszPath == NULL || *pszPath == '\0')
    {
        DWORD n = GetModuleFileNameA(NULL, own, MAX_PATH);
        if (n == 0 || n >= MAX_PATH)
            return FALSE;
        pszPath = own;
    }
    DWORD dummy = 0;
    DWORD size = GetFileVersionInfoSizeA(pszPath, &dummy);
    if (size == 0)
        return FALSE;
    // The block is kept as a member because GetValue looks up strings in it later.
    m_block.assign(size, 0);
    if (!GetFileVersionInfoA(pszPath, 0, size, m_block.data()))
    {
        m_block.clear();
        return FALSE;
    }
    VS_FIXEDFILEINFO* fixed = NULL;
    UINT len = 0;
    // A resource without a full fixed block still loads, with version numbers of 0.
    if (VerQueryValueA(m_block.data(), "\\", (LPVOID*)&fixed, &len) && fixed != NULL && len >= sizeof(*fixed))
    {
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
        // The pair is language first, then code page; GetValue builds its table names from both.
        m_wLanguage = trans[0];
        m_wCodePage = trans[1];
    }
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
        // Both numbers become four hex digits each: 0x0409 and 1200 give 040904b0.
        sub.Format("\\StringFileInfo\\%04x%04x\\%s", t[0], t[1], pszKey);
        LPSTR value = NULL;
        UINT len = 0;
        if (VerQueryValueA(block, sub, (LPVOID*)&value, &len) && value != NULL)
            return len > 0 ? CString(value) : CString();
    }
    // No table had the key; the caller cannot tell this from an empty value.
    return CString();
}

void CVerInfo::GetFileVersion(WORD wParts[4]) const
{
    memcpy(wParts, m_wFile, sizeof(m_wFile));
}

void CVerInfo::GetProductVersion(WORD wParts[4]) const
{
    memcpy(wParts, m_wProduct, sizeof(m_wProduct));
}

BOOL CFileVersion::VersionInfo(LPCSTR pszPath)
{
    return m_info.Load(pszPath);
}

CString CFileVersion::OvVerString(BOOL bLong) const
{
    // An unloaded object gives an empty text, not 0.0.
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

// Reads numbers separated by dots or commas and returns how many were stored, at most nMax. Parts
// not given are set to 0, which lets Compare treat 1.2 and 1.2.0 as equal. Reading stops at the
// first other character: "v1.2, 3b" gives 1, 2 and 3.
int CFileVersion::ParseVersion(LPCSTR pszVersion, DWORD* pParts, int nMax)
{
    for (int i = 0; i < nMax; ++i)
        pParts[i] = 0;
    if (pszVersion == NULL)
        return 0;
    int count = 0;
    const char* p = pszVersion;
    while (*p == ' ' || *p == '\t' || *p == 'v' || *p == 'V')
        ++p;
    while (*p >= '0' && *p <= '9')
    {
        DWORD value = 0;
        while (*p >= '0' && *p <= '9')
        {
            // Saturate instead of wrapping on absurdly long numbers.
            DWORD digit = (DWORD)(*p - '0');
            // 429496729 followed by 5 still fits as 4294967295; followed by 6 it saturates, and
            // further digits keep it there.
            value = value > (0xFFFFFFFFu - digit) / 10 ? 0xFFFFFFFFu : value * 10 + digit;
            ++p;
        }
        if (count < nMax)
            pParts[count] = value;
        // Numbers beyond nMax are counted but not stored; the return value is cut back to nMax.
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
    const int kParts = 8;
    DWORD a[kParts], b[kParts];
    ParseVersion(pszA, a, kParts);
    ParseVersion(pszB, b, kParts);
    for (int i = 0; i < kParts; ++i)
    {
        // Parts compare as numbers, so 1.10 is greater than 1.9. A null text parses as all zeros
        // and equals "0".
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    }
    return 0;
}
