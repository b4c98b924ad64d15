// Which pages may use the certificate controls.
#include "CAHostPolicy.h"

#include <ctype.h>

namespace {

// Decides from a page's address whether it may use the certificate controls. IsDocumentAllowed
// handles local files first, then requires http or https and compares the bare host with the
// caller's addresses and finally with a list in the HKLM registry. The small parsers build on each
// other: SchemeLength finds the scheme, Authority cuts out the part after it, and HostOfAuthority
// reduces that to a lowercase host.
const char kHklmKey[] = "Software\\諾萬資訊\\%s";
const char kHostsValue[] = "AllowedHosts";

CString Lower(CString s)
{
    // The cast keeps bytes above 127 from reaching tolower as negative values, which it does not
    // accept.
    for (int i = 0; i < s.GetLength(); i++)
        s.SetAt(i, (char)tolower((unsigned char)s[i]));
    return s;
}

// The scheme's length before "://" or ":" (0 when none; a drive letter is no scheme).
int SchemeLength(const CString& s)
{
    int i = 0;
    while (i < s.GetLength() && (isalnum((unsigned char)s[i]) || s[i] == '+' || s[i] == '-' || s[i] == '.'))
        i++;
    if (i < 2 || i >= s.GetLength() || s[i] != ':' || !isalpha((unsigned char)s[0]))
        return 0;
    return i;
}

// "user@host:port" between "//" and the path.
CString Authority(const CString& s, int nScheme)
{
    int start = nScheme + 1;
    if (s.Mid(start, 2) != "//")
        return CString();
    start += 2;
    int end = start;
    while (end < s.GetLength() && s[end] != '/' && s[end] != '\\' && s[end] != '?' && s[end] != '#')
        end++;
    return s.Mid(start, end - start);
}

// "me@Shop.:443" becomes "shop": the user part, the port and the trailing dot go, then the case. A
// bracketed IPv6 host keeps its brackets and is cut at the closing one, since its own colons would
// be mistaken for a port.
CString HostOfAuthority(CString authority)
{
    const int at = authority.ReverseFind('@');
    if (at >= 0)
        authority = authority.Mid(at + 1);
    if (!authority.IsEmpty() && authority[0] == '[')
    {
        const int close = authority.Find(']');
        return Lower(close > 0 ? authority.Left(close + 1) : authority);
    }
    const int colon = authority.Find(':');
    if (colon >= 0)
        authority = authority.Left(colon);
    while (!authority.IsEmpty() && authority[authority.GetLength() - 1] == '.')
        authority = authority.Left(authority.GetLength() - 1);
    return Lower(authority);
}

BOOL IsLocalFile(const CString& address)
{
    const int n = SchemeLength(address);
    if (n == 0)
    {
        // A plain path: a drive path is local; "\\server\share" is not.
        return address.GetLength() >= 2 && isalpha((unsigned char)address[0]) && address[1] == ':';
    }
    if (Lower(address.Left(n)) != "file")
        return FALSE;
    const CString host = HostOfAuthority(Authority(address, n));
    return host.IsEmpty() || host == "localhost";
}

BOOL HostListed(const CString& host, const CString& list)
{
    CString item;
    // Runs one step past the end, where a made-up ';' closes the last item: for "one;two" the
    // comparison with "two" happens at i = 7. Items must match the whole host, which is expected
    // in lowercase.
    for (int i = 0; i <= list.GetLength(); i++)
    {
        const char c = i < list.GetLength() ? list[i] : ';';
        if (c == ';' || c == ',' || c == ' ' || c == '\t')
        {
            item.Trim();
            if (!item.IsEmpty() && Lower(item) == host)
                return TRUE;
            item.Empty();
        }
        else
            item += c;
    }
    return FALSE;
}

CString SettingHosts(LPCTSTR pszFamilyWord)
{
    CString strKey;
    strKey.Format(kHklmKey, pszFamilyWord != NULL ? pszFamilyWord : "");
    char szValue[4096] = "";
    DWORD n = sizeof(szValue) - 1;
    // A missing value, another type or a text too long for the buffer all count as an empty list.
    if (::RegGetValueA(HKEY_LOCAL_MACHINE, strKey, kHostsValue, RRF_RT_REG_SZ, NULL, szValue, &n) != ERROR_SUCCESS)
        return CString();
    return szValue;
}

} // namespace

// Unlike AddressHost this keeps the port, so two ports on one host give different origins. An
// address without a scheme comes back unchanged.
CString AddressOrigin(LPCTSTR pszAddress)
{
    const CString address = pszAddress != NULL ? pszAddress : "";
    const int n = SchemeLength(address);
    if (n == 0)
        return address;
    const CString scheme = Lower(address.Left(n));
    if (scheme == "file")
        return "file:";
    CString authority = Authority(address, n);
    const int at = authority.ReverseFind('@');
    if (at >= 0)
        authority = authority.Mid(at + 1);
    return scheme + "://" + Lower(authority);
}

CString AddressHost(LPCTSTR pszAddress)
{
    const CString address = pszAddress != NULL ? pszAddress : "";
    const int n = SchemeLength(address);
    if (n == 0)
        return CString();
    return HostOfAuthority(Authority(address, n));
}

BOOL IsDocumentAllowed(LPCTSTR pszAddress, LPCTSTR pszFamilyWord, const LPCTSTR* ppszAddresses, int nAddresses)
{
    const CString address = pszAddress != NULL ? pszAddress : "";
    if (address.IsEmpty())
        return TRUE;
    if (IsLocalFile(address))
        return TRUE;
    const int n = SchemeLength(address);
    if (n == 0)
        return FALSE;
    const CString scheme = Lower(address.Left(n));
    if (scheme != "http" && scheme != "https")
        return FALSE;
    const CString host = AddressHost(address);
    if (host.IsEmpty())
        return FALSE;
    // The caller's entries need a scheme: without one AddressHost gives an empty string, which
    // cannot equal the host tested above. Port and path play no part in the match.
    for (int i = 0; i < nAddresses; i++)
        if (AddressHost(ppszAddresses[i]) == host)
            return TRUE;
    return HostListed(host, SettingHosts(pszFamilyWord));
}
