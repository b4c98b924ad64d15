// The e-key signing core.
#include "EKeySigner.h"

#include "CertSelectDlg.h"
#include "EKeyRes.h"

#include <pkns32.h>

#include <mbstring.h>

#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Signs a text with the key of a password-protected PKCS #12 file, through functions looked up by
// name in pkns32.dll. LoadCryptoLibrary has to succeed before Sign. Sign settles the path and
// password for an ID, from the last one used, then the entries remembered in memory, then the
// dialog; SignFile parses the file, digests the text and signs the digest. The library handle and
// the remembered entries belong to the module, so signer objects share them. The registry keeps
// only the last signer's ID and path, not the password.
const char kKeyWord[] = "ekey";
const char kCertFile[] = "certsig.p12";
const char kRegistryKey[] = "Software\\諾萬資訊\\%s";
const int kValueBuffer = 4096;

// One copy of the core per module: the library, the cache and the remembered entries.
HMODULE g_hCrypto = NULL;
// The last ID used, with its path and password. An empty ID means nothing is cached and cannot
// match, because Sign rejects an empty ID.
CString g_strCachedID;
CString g_strCachedPath;
CString g_strCachedPassword;
// ID -> the certificate path and its password, kept apart (a password may hold any character).
std::map<std::string, std::pair<CString, CString>> g_remembered;

CString RegistryKeyName()
{
    CString strKey;
    strKey.Format(kRegistryKey, kKeyWord);
    return strKey;
}

void Forget(const CString& strPassword)
{
    // The text's buffer is shared by its copies: wipe only our own.
    CString strWipe = strPassword;
    if (!strWipe.IsEmpty())
    {
        LPTSTR p = strWipe.GetBuffer(strWipe.GetLength());
        ::SecureZeroMemory(p, (size_t)strWipe.GetLength());
        strWipe.ReleaseBuffer(0);
    }
}

CString Hex(const BYTE* p, int n)
{
    CString strHex;
    // Two digits a byte plus the terminator that sprintf writes after the last pair; bytes 0A FF
    // become "0aff".
    LPTSTR pOut = strHex.GetBuffer(n * 2 + 1);
    for (int i = 0; i < n; i++)
        sprintf(pOut + i * 2, "%.2x", p[i]);
    strHex.ReleaseBuffer(n * 2);
    return strHex;
}

// The module the core is built into: its strings and dialog.
HINSTANCE CoreModule()
{
    // Looking the module up by an address inside it finds the right one even when the core sits in
    // a DLL, where the process module would not hold these strings. The reference count is
    // unchanged, so the handle is not to be freed.
    HMODULE hModule = NULL;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         (LPCSTR)&CoreModule, &hModule);
    return hModule;
}

} // namespace

EKeyCodeSettings& GetEKeyCodeSettings()
{
    static EKeyCodeSettings settings;
    return settings;
}

CString LoadEKeyString(UINT nId)
{
    char szText[1024] = "";
    ::LoadStringA(CoreModule(), nId, szText, sizeof(szText));
    return szText;
}

CEKeySigner::CEKeySigner() {}

CEKeySigner::~CEKeySigner()
{
    if (g_hCrypto != NULL)
    {
        ::FreeLibrary(g_hCrypto);
        g_hCrypto = NULL;
    }
}

BOOL CEKeySigner::LoadCryptoLibrary(LPCTSTR pszFolder)
{
    // Once loaded, the library stays, whatever folder a later call names.
    if (g_hCrypto != NULL)
        return TRUE;
    CString strFolder = pszFolder != NULL ? pszFolder : "";
    CString strFile;
    if (strFolder.IsEmpty())
        strFile = "pkns32.dll";
    else
        strFile.Format("%s\\%s", (LPCTSTR)strFolder, "pkns32.dll");
    // The libraries pkns32.dll needs are found beside it.
    char szSaved[MAX_PATH] = "";
    // A result of zero, or of the buffer size and above, means no directory was stored, and the
    // restore below is skipped.
    const DWORD nSaved = ::GetCurrentDirectoryA(sizeof(szSaved), szSaved);
    if (!strFolder.IsEmpty())
        ::SetCurrentDirectoryA(strFolder);
    g_hCrypto = ::LoadLibraryA(strFile);
    if (nSaved > 0 && nSaved < sizeof(szSaved))
        ::SetCurrentDirectoryA(szSaved);
    if (g_hCrypto == NULL)
    {
        SetErrorId(-1, IDS_EKEY_NOLIBRARY);
        return FALSE;
    }
    return TRUE;
}

BOOL CEKeySigner::SetLink(int nIndex, LPCTSTR pszText)
{
    if (nIndex < 0 || nIndex > 2)
        return FALSE;
    m_strLinks[nIndex] = pszText != NULL ? pszText : "";
    return TRUE;
}

void* CEKeySigner::Proc(LPCSTR pszName) const
{
    return g_hCrypto != NULL ? (void*)::GetProcAddress(g_hCrypto, pszName) : NULL;
}

int CEKeySigner::CallParseP12(const CString& strPassword, const BYTE* pData, int nData, BYTE** ppCert, int* pnCert,
                              BYTE** ppKey, int* pnKey, BYTE** ppExtra1, int* pnExtra1, BYTE** ppExtra2,
                              int* pnExtra2)
{
    // The wrappers share one convention: -1 when no library is loaded, -2 when the export is
    // missing, otherwise the library's own result, where SignFile takes 0 as success.
    if (g_hCrypto == NULL)
        return -1;
    CR_ParseP12FileProc pProc = (CR_ParseP12FileProc)Proc("CR_ParseP12File");
    if (pProc == NULL)
        return -2;
    return pProc(strPassword, pData, nData, ppCert, pnCert, ppKey, pnKey, ppExtra1, pnExtra1, ppExtra2, pnExtra2);
}

int CEKeySigner::CallParseCert(const BYTE* pCert, int nCert, BYTE* pInfo)
{
    if (g_hCrypto == NULL)
        return -1;
    CR_ParseCertProc pProc = (CR_ParseCertProc)Proc("CR_ParseCert");
    return pProc == NULL ? -2 : pProc(pCert, nCert, pInfo);
}

int CEKeySigner::Digest(const BYTE* pData, int nData, BYTE* pDigest)
{
    if (g_hCrypto == NULL)
        return -1;
    CR_MD5Proc pProc = (CR_MD5Proc)Proc("CR_MD5");
    return pProc == NULL ? -2 : pProc(pData, nData, pDigest);
}

int CEKeySigner::CallRsaSign(const BYTE* pKey, int nKey, const BYTE* pDigest, int nDigest, BYTE** ppSig, int* pnSig)
{
    if (g_hCrypto == NULL)
        return -1;
    CR_RsaSignProc pProc = (CR_RsaSignProc)Proc("CR_RsaSign");
    return pProc == NULL ? -2 : pProc(pKey, nKey, pDigest, nDigest, ppSig, pnSig);
}

void CEKeySigner::CallFreeMem(void* p)
{
    // Buffers handed out by the library go back through its own CR_FreeMem, as another allocator's
    // free may not match. Without the library Proc gives NULL and nothing happens.
    CR_FreeMemProc pProc = (CR_FreeMemProc)Proc("CR_FreeMem");
    if (pProc != NULL && p != NULL)
        pProc(p);
}

BOOL CEKeySigner::GetError(int* pCode, CString* pMessage) const
{
    if (m_nError == 0)
        return FALSE;
    if (pCode != NULL)
        *pCode = m_nError;
    if (pMessage != NULL)
        *pMessage = m_strError;
    return TRUE;
}

void CEKeySigner::SetError(int nCode, const CString& strMessage)
{
    m_nError = nCode;
    m_strError = strMessage;
}

void CEKeySigner::SetErrorId(int nCode, UINT nMessageId)
{
    SetError(nCode, LoadEKeyString(nMessageId));
}

void CEKeySigner::ClearError()
{
    m_nError = 0;
    m_strError.Empty();
}

BOOL CEKeySigner::Sign(LPCTSTR pszSignerID, LPCTSTR pszID, LPCTSTR pszData, CString* pResult)
{
    (void)pszSignerID;
    ClearError();
    if (g_hCrypto == NULL)
    {
        SetErrorId(-1, IDS_EKEY_NOLIBRARY);
        return FALSE;
    }
    if (pszID == NULL || *pszID == 0)
    {
        SetErrorId(-1, IDS_EKEY_NOID);
        return FALSE;
    }
    if (pszData == NULL || *pszData == 0)
    {
        SetErrorId(-1, IDS_EKEY_NODATA);
        return FALSE;
    }
    const CString strID = pszID;
    CString strPath, strPassword;
    if (strID == g_strCachedID)
    {
        strPath = g_strCachedPath;
        strPassword = g_strCachedPassword;
    }
    if (strID != g_strCachedID || strPassword.IsEmpty() || strPath.IsEmpty())
    {
        // Reached for an ID other than the last one, or when the cache is incomplete. The map
        // compares the ID's exact bytes, and an entry counts only when it has both path and
        // password.
        auto it = g_remembered.find((LPCTSTR)strID);
        if (it != g_remembered.end() && !it->second.first.IsEmpty() && !it->second.second.IsEmpty())
        {
            strPath = it->second.first;
            strPassword = it->second.second;
        }
        if (strPassword.IsEmpty() || strPath.IsEmpty())
        {
            CCertSelectDlg dlg(NULL);
            dlg.SetMode(0);
            dlg.SetID(strID);
            // The stored path comes back only if the registry names this same ID; otherwise it is
            // empty and the dialog proposes its default folder.
            dlg.SetInitPath(ReadSignerPath(strID));
            for (int i = 0; i <= 2; i++)
                dlg.SetLink(i, m_strLinks[i]);
            // A hook takes the place of the modal loop: it receives the prepared dialog, and only
            // IDOK counts as accepted.
            const INT_PTR nResult = m_pDialogHook != NULL ? m_pDialogHook(dlg) : dlg.DoModal();
            if (nResult != IDOK)
            {
                SetErrorId(-2, IDS_EKEY_CANCELLED);
                return FALSE;
            }
            strPassword = dlg.GetPassword();
            strPath = CertFileOfFolder(dlg.GetFolder());
        }
        // Stored before the file has been tried; the failure branch below removes it again.
        g_remembered[(LPCTSTR)strID] = std::make_pair(strPath, strPassword);
        WriteSignerPath(strID, strPath);
        g_strCachedID = strID;
        g_strCachedPath = strPath;
        g_strCachedPassword = strPassword;
    }
    const BOOL bSigned = SignFile(strPath, strPassword, pszData, pResult);
    Forget(strPassword);
    if (!bSigned)
    {
        // A file that cannot be read or signed with is asked for again.
        g_remembered.erase((LPCTSTR)strID);
        Forget(g_strCachedPassword);
        g_strCachedID.Empty();
        g_strCachedPath.Empty();
        g_strCachedPassword.Empty();
        WriteSignerPath("", "");
    }
    return bSigned;
}

BOOL CEKeySigner::SignFile(const CString& strPath, const CString& strPassword, LPCTSTR pszData, CString* pResult)
{
    HANDLE hFile = ::CreateFileA(strPath, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                 NULL);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        SetErrorId(-1, IDS_EKEY_FILEPATH);
        return FALSE;
    }
    LARGE_INTEGER size = {};
    if (!::GetFileSizeEx(hFile, &size) || size.QuadPart == 0)
    {
        ::CloseHandle(hFile);
        SetErrorId(-1, IDS_EKEY_FILESIZE);
        return FALSE;
    }
    // A certificate file is small; a size that cannot be a buffer is not one.
    if (size.QuadPart > 64 * 1024 * 1024)
    {
        ::CloseHandle(hFile);
        SetErrorId(-1, IDS_EKEY_MEMORY);
        return FALSE;
    }
    // The limit above keeps the size within a DWORD and within the int the parser takes. ReadFile
    // is given one byte less than the buffer, so bytes[nRead] is inside it even when the read
    // fills it.
    const DWORD nBuffer = (DWORD)size.QuadPart + 1024;
    std::vector<BYTE> bytes;
    try
    {
        bytes.assign(nBuffer, 0);
    }
    catch (...)
    {
        ::CloseHandle(hFile);
        SetErrorId(-1, IDS_EKEY_MEMORY);
        return FALSE;
    }
    DWORD nRead = 0;
    if (!::ReadFile(hFile, bytes.data(), nBuffer - 1, &nRead, NULL) || nRead == 0)
    {
        ::CloseHandle(hFile);
        SetErrorId(-1, IDS_EKEY_FILEREAD);
        return FALSE;
    }
    bytes[nRead] = 0;
    ::CloseHandle(hFile);

    // The parser allocates these four; they start as NULL so that the common clean-up at the end
    // can run after a failure at any step.
    BYTE *pCert = NULL, *pKey = NULL, *pExtra1 = NULL, *pExtra2 = NULL;
    int nCert = 0, nKey = 0, nExtra1 = 0, nExtra2 = 0;
    BOOL bSigned = FALSE;
    int n = CallParseP12(strPassword, bytes.data(), (int)nRead, &pCert, &nCert, &pKey, &nKey, &pExtra1, &nExtra1,
                         &pExtra2, &nExtra2);
    if (n != 0)
        SetErrorId(n, IDS_EKEY_P12);
    else
    {
        BYTE info[CR_CERTINFO_SIZE] = {};
        n = CallParseCert(pCert, nCert, info);
        if (n != 0)
            SetErrorId(n, IDS_EKEY_CERTINFO);
        else
        {
            // The certificate part of the result is the first 32 bytes of the parsed info, as 64
            // hex digits.
            const CString strCertHex = Hex(info, 32);
            BYTE digest[16] = {};
            n = Digest((const BYTE*)pszData, (int)strlen(pszData), digest);
            if (n != 0)
                SetErrorId(n, IDS_EKEY_DIGEST);
            else
            {
                BYTE* pSignature = NULL;
                int nSignature = 0;
                n = CallRsaSign(pKey, nKey, digest, 16, &pSignature, &nSignature);
                if (n != 0)
                    SetErrorId(n, IDS_EKEY_SIGN);
                else
                {
                    const CString strSigHex = Hex(pSignature, nSignature);
                    CallFreeMem(pSignature);
                    // The result reads signature hex, semicolon, certificate hex. On failure
                    // pResult is not written.
                    if (pResult != NULL)
                        pResult->Format("%s;%s", (LPCTSTR)strSigHex, (LPCTSTR)strCertHex);
                    bSigned = TRUE;
                }
            }
        }
    }
    // The private key is wiped while its buffer is still ours; after CallFreeMem it may not be
    // touched.
    if (pKey != NULL)
        ::SecureZeroMemory(pKey, (size_t)nKey);
    CallFreeMem(pCert);
    CallFreeMem(pKey);
    CallFreeMem(pExtra1);
    CallFreeMem(pExtra2);
    ::SecureZeroMemory(bytes.data(), bytes.size());
    return bSigned;
}

void ResetEKeyCache()
{
    // Afterwards Sign has to ask for the password again. The registry is not touched, so the
    // dialog can still propose the last path.
    Forget(g_strCachedPassword);
    g_strCachedID.Empty();
    g_strCachedPath.Empty();
    g_strCachedPassword.Empty();
    for (auto& entry : g_remembered)
        Forget(entry.second.second);
    g_remembered.clear();
}

CString ReadSignerPath(LPCTSTR pszID)
{
    HKEY hKey = NULL;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, RegistryKeyName(), 0, KEY_READ, &hKey) != ERROR_SUCCESS)
    {
        // Made now, so that a later write finds it.
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, RegistryKeyName(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL) ==
            ERROR_SUCCESS)
            ::RegCloseKey(hKey);
        return CString();
    }
    char szValue[kValueBuffer];
    // One byte stays free for a terminator, since registry strings need not be stored with one.
    DWORD nValue = sizeof(szValue) - 1, dwType = 0;
    CString strPath;
    if (::RegQueryValueExA(hKey, "SignerID", NULL, &dwType, (BYTE*)szValue, &nValue) == ERROR_SUCCESS &&
        dwType == REG_SZ)
    {
        szValue[nValue < sizeof(szValue) ? nValue : sizeof(szValue) - 1] = 0;
        // Only one signer is stored, so its path answers only for the same ID; letter case does
        // not matter here.
        if (pszID != NULL && _mbsicmp((const unsigned char*)szValue, (const unsigned char*)pszID) == 0)
        {
            // The first query changed nValue to the length of the ID. The full size must be set
            // again, or a longer path would fail with ERROR_MORE_DATA.
            nValue = sizeof(szValue) - 1;
            if (::RegQueryValueExA(hKey, "CAPathFile", NULL, &dwType, (BYTE*)szValue, &nValue) == ERROR_SUCCESS &&
                dwType == REG_SZ)
            {
                szValue[nValue < sizeof(szValue) ? nValue : sizeof(szValue) - 1] = 0;
                strPath = szValue;
            }
        }
    }
    ::RegCloseKey(hKey);
    return strPath;
}

void WriteSignerPath(LPCTSTR pszID, LPCTSTR pszPath)
{
    HKEY hKey = NULL;
    // The key is opened, not created: without it the write is dropped silently. When Sign has to
    // ask, it calls ReadSignerPath first, which makes the key.
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, RegistryKeyName(), 0, KEY_WRITE, &hKey) != ERROR_SUCCESS)
        return;
    const char* pszValues[2] = {pszID != NULL ? pszID : "", pszPath != NULL ? pszPath : ""};
    ::RegSetValueExA(hKey, "SignerID", 0, REG_SZ, (const BYTE*)pszValues[0], (DWORD)strlen(pszValues[0]) + 1);
    ::RegSetValueExA(hKey, "CAPathFile", 0, REG_SZ, (const BYTE*)pszValues[1], (DWORD)strlen(pszValues[1]) + 1);
    ::RegCloseKey(hKey);
}

CString CertFileOfFolder(const CString& strFolder)
{
    CString strFile;
    // "C:\ekey\" and "C:\ekey" both give "C:\ekey\certsig.p12".
    if (!strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] == '\\')
        strFile.Format("%s%s", (LPCTSTR)strFolder, kCertFile);
    else
        strFile.Format("%s\\%s", (LPCTSTR)strFolder, kCertFile);
    return strFile;
}

CString EKeyValidationCode(CEKeySigner& signer, LPCTSTR pszID, LPCTSTR pszTemplate)
{
    const time_t now = time(NULL);
    struct tm local = *localtime(&now);
    char szDate[16] = "", szTime[16] = "";
    strftime(szDate, sizeof(szDate), "%Y%m%d", &local);
    strftime(szTime, sizeof(szTime), "%H%M%S", &local);
    const CString strID = pszID != NULL ? pszID : "";
    long long nDate = atoll(szDate);
    long long nID = 0;
    // The first character is skipped and the digits after it are read up to the first non-digit:
    // "A12B3" gives 12. The limit stops nID at 15 digits, so the sum below cannot overflow.
    for (int i = 1; i < strID.GetLength() && strID[i] >= '0' && strID[i] <= '9' && nID < 100000000000000LL; i++)
        nID = nID * 10 + (strID[i] - '0');
    const EKeyCodeSettings& settings = GetEKeyCodeSettings();
    const long long nDivisor = settings.nDivisor > 0 ? settings.nDivisor : 1;
    const long long nModulus = settings.nModulus > 0 ? settings.nModulus : 1;
    // With a sum of 1000, a divisor of 7 and a modulus of 50, 1000 / 7 is 142 and 142 % 50 is 42.
    // The text "42" is then digested.
    const int nValue = (int)(((nDate + nID) / nDivisor) % nModulus);
    char szValue[32];
    snprintf(szValue, sizeof(szValue), "%d", nValue);
    BYTE digest[16] = {};
    if (signer.Digest((const BYTE*)szValue, (int)strlen(szValue), digest) != 0)
        return CString();
    // Templates depend on this order, since placeholders take the values by position: ID, date,
    // time, digest in hex.
    const CString values[4] = {strID, szDate, szTime, Hex(digest, 16)};
    return FormatAddressTemplate(pszTemplate, values, 4);
}

CString FormatAddressTemplate(LPCTSTR pszTemplate, const CString* pValues, int nValues)
{
    CString strOut;
    int nNext = 0;
    for (const char* p = pszTemplate != NULL ? pszTemplate : ""; *p != 0; p++)
    {
        // Placeholders are expanded here rather than by a printf call, so a template with too many
        // of them reads no missing argument: the surplus ones become nothing. Any other percent
        // sign is copied, so "%20" survives, and "%%s" becomes "%s".
        if (p[0] == '%' && p[1] == 's')
        {
            if (nNext < nValues)
                strOut += pValues[nNext];
            nNext++;
            p++;
        }
        else if (p[0] == '%' && p[1] == '%')
        {
            strOut += '%';
            p++;
        }
        else
            strOut += *p;
    }
    return strOut;
}
