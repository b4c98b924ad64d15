/*
 * Checks a file name, or with flag 1 a relative path, and turns a refusal into a message for the
 * user. Check walks the text once, gathering the current path part and testing it for device names
 * at each backslash and at the end. IsValidName runs Check and shows GetMessage's text only on a
 * refusal.
 */
#include "CheckFileName.h"

#include <ovCommon.h>

namespace {

// A device name ("CON", "com1" ...) before any extension.
bool IsReservedName(const CString& strName)
{
    CString strBase = strName;
    const int nDot = strBase.Find('.');
    if (nDot >= 0)
        strBase = strBase.Left(nDot);
    // Blanks before the dot are dropped too, so "con .txt" is refused like "CON".
    strBase.TrimRight();
    for (const char* psz : {"CON", "PRN", "AUX", "NUL", "CLOCK$"})
        if (strBase.CompareNoCase(psz) == 0)
            return true;
    // Only the digits 1 to 9 make a port name: "COM1" is reserved, "COM0" and "COM10" are not.
    if (strBase.GetLength() == 4 && (strBase.Left(3).CompareNoCase("COM") == 0 || strBase.Left(3).CompareNoCase("LPT") == 0) &&
        strBase[3] >= '1' && strBase[3] <= '9')
        return true;
    return false;
}

} // namespace

CCheckFileName::Result CCheckFileName::Check(LPCTSTR pszName, int nFlags)
{
    if (pszName == NULL || *pszName == '\0')
        return NameEmpty;
    const CString strName(pszName);
    // a path's limit; shorter limits are the caller's
    if (strName.GetLength() > MAX_PATH)
        return NameTooLong;
    // Big5 by character: a trail byte is no separator.
    CString strPart;
    for (int i = 0; i < strName.GetLength(); ++i)
    {
        const BYTE ch = (BYTE)strName[i];
        // In Big5 the second byte may be 0x5C, the code of the backslash, as in the pair A5 5C.
        // Taking both bytes together keeps such a character from splitting the path. Lead bytes
        // are judged by the system's ANSI code page.
        if (::IsDBCSLeadByte(ch) && i + 1 < strName.GetLength())
        {
            strPart += strName.Mid(i, 2);
            ++i;
            continue;
        }
        if (ch < 0x20 || strchr("/:*?\"<>|", ch) != NULL)
            return NameBadCharacter;
        if (ch == '\\')
        {
            // An empty part means a leading or doubled backslash, refused even where paths are
            // allowed.
            if (!(nFlags & 1) || strPart.IsEmpty())
                return NameBadCharacter;
            if (IsReservedName(strPart))
                return NameReserved;
            strPart.Empty();
            continue;
        }
        strPart += (char)ch;
    }
    // Reached with an empty part when the text ends in a backslash, as in "a\".
    if (strPart.IsEmpty())
        return NameEmpty;
    const char chLast = strName[strName.GetLength() - 1];
    // Tested before the device names, so "CON." is reported as a bad end.
    if (chLast == '.' || chLast == ' ')
        return NameBadEnd;
    if (IsReservedName(strPart))
        return NameReserved;
    return NameValid;
}

CString CCheckFileName::GetMessage(Result result)
{
    switch (result)
    {
    case NameEmpty: return "請輸入檔案名稱。";
    case NameBadCharacter: return "檔案名稱不可以包含下列字元:\n\\ / : * ? \" < > |";
    case NameReserved: return "這個名稱是系統保留的裝置名稱,請使用其他名稱。";
    case NameBadEnd: return "檔案名稱不可以用句點或空白結尾。";
    case NameTooLong: return "檔案名稱太長。";
    default: return "";
    }
}

BOOL CCheckFileName::IsValidName(CWnd* pWnd, LPCTSTR pszName, int nFlags)
{
    const Result result = Check(pszName, nFlags);
    if (result == NameValid)
        return TRUE;
    ovShowMessageStr(pWnd != NULL ? pWnd->GetSafeHwnd() : NULL, GetMessage(result), MB_OK | MB_ICONEXCLAMATION);
    return FALSE;
}
