// The certificate store.
#include "CertStore.h"

#include "CAHelperRes.h"
#include "CertSelectDlg.h"
#include "ChangePasswordDlg.h"
#include "EKeySigner.h"

#include <TWCACAPIX.h>

#include <mbstring.h>

#include <map>
#include <string>
#include <utility>

namespace {

// Finds the PFX file and password of a signer, has the CA component load them, and signs, exports,
// imports or re-protects through it. Sign tries the module-wide cache, the remembered entries and
// the pre-sign data, and asks in a dialog last; what loads goes back into the first two, and the
// path alone into the registry. EnsureComponent has to succeed before Sign, Import or Export,
// since CheckIds refuses otherwise. A successful ChangePassword or InitGetCAData invalidates the
// cache, so a later Sign looks the password up again. Failed component operations leave a code and
// text for GetError.
const char kKeyWord[] = "DOZirudHK";
const char kRegistryKey[] = "Software\\諾萬資訊\\%s";
const char kSignText[] = "Data2Sign";

struct PreSign
{
    CString strPID;
    CString strPassword;
    CString strFile;
};

// One set per module: the cache, the remembered entries (signer ID -> path and password, kept as
// a pair) and the pre-sign data (person ID -> record).
CString g_strCachedID;
// Path and password count only together with g_strCachedID: Sign discards both when the ID
// differs, so emptying the ID is enough to invalidate the cache.
CString g_strCachedPath;
CString g_strCachedPassword;
std::map<std::string, std::pair<CString, CString>> g_remembered;
std::map<std::string, PreSign> g_preSign;

void Wipe(CString& str)
{
    if (!str.IsEmpty())
    {
        LPTSTR p = str.GetBuffer(str.GetLength());
        ::SecureZeroMemory(p, (size_t)str.GetLength());
        str.ReleaseBuffer(0);
    }
    str.Empty();
}

CString RegistryKeyName()
{
    CString strKey;
    strKey.Format(kRegistryKey, kKeyWord);
    return strKey;
}

// The ID must not be NULL, because the map lookup builds a std::string from it. An unknown ID is
// ignored.
void ForgetRemembered(LPCTSTR pszSignerID)
{
    auto it = g_remembered.find(pszSignerID);
    if (it != g_remembered.end())
    {
        Wipe(it->second.second);
        g_remembered.erase(it);
    }
}

} // namespace

void ResetCertCache()
{
    g_strCachedID.Empty();
    g_strCachedPath.Empty();
    Wipe(g_strCachedPassword);
    for (auto& entry : g_remembered)
        Wipe(entry.second.second);
    g_remembered.clear();
}

CString CallComponentText(COleDispatchDriver& driver, DISPID id)
{
    CString strText;
    try
    {
        driver.InvokeHelper(id, DISPATCH_METHOD, VT_BSTR, &strText, NULL);
    }
    catch (COleException* e)
    {
        e->Delete();
        strText.Empty();
    }
    return strText;
}

BOOL ConfigureComponent(COleDispatchDriver& driver, UINT nPromptCaption, UINT nPrompt)
{
    long n = 0;
    try
    {
        // The VTS_ macros are string literals, so writing them side by side joins them into one
        // zero-terminated list with a type byte per argument.
        static const BYTE two[] = VTS_BSTR VTS_BSTR;
        static const BYTE three[] = VTS_BSTR VTS_BSTR VTS_BSTR;
        static const BYTE lengths[] = VTS_I4 VTS_I4;
        // InvokeHelper takes variable arguments, so each text needs the cast to a plain string
        // pointer. The first call that throws skips the ones after it and makes the function
        // return FALSE.
        driver.InvokeHelper(TWCA_ID_PASSWORDPROMPT, DISPATCH_METHOD, VT_I4, &n, two,
                            (LPCTSTR)LoadEKeyString(nPromptCaption), (LPCTSTR)LoadEKeyString(nPrompt));
        driver.InvokeHelper(TWCA_ID_NEWPASSWORDPROMPT, DISPATCH_METHOD, VT_I4, &n, three,
                            (LPCTSTR)LoadEKeyString(IDS_PWD_CHANGECAPTION), (LPCTSTR)LoadEKeyString(IDS_PWD_NEWPROMPT),
                            (LPCTSTR)LoadEKeyString(IDS_PWD_CONFIRMPROMPT));
        driver.InvokeHelper(TWCA_ID_PASSWORDLENGTH, DISPATCH_METHOD, VT_I4, &n, lengths, 7L, 12L);
    }
    catch (COleException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

CCertStore::CCertStore() {}

CCertStore::~CCertStore()
{
    m_driver.ReleaseDispatch();
}

// Success is kept in m_bReady and later calls return at once; a failed creation is not kept, so
// the next call tries again. A FALSE from ConfigureComponent is ignored: the component then counts
// as ready without all its texts and lengths set.
BOOL CCertStore::EnsureComponent()
{
    if (m_bReady)
        return TRUE;
    if (m_driver.CreateDispatch(CLSID_TWCACAPIX))
    {
        m_bReady = TRUE;
        ConfigureComponent(m_driver, IDS_PWD_CAPTION, IDS_PWD_PROMPT);
    }
    else
        SetErrorId(-1, IDS_EKEY_NOLIBRARY);
    return m_bReady;
}

// Code 0 means no error, and the output arguments are then left untouched, so test the result
// before reading them. Either pointer may be NULL.
BOOL CCertStore::GetError(int* pCode, CString* pMessage) const
{
    if (m_nError == 0)
        return FALSE;
    if (pCode != NULL)
        *pCode = m_nError;
    if (pMessage != NULL)
        *pMessage = m_strError;
    return TRUE;
}

void CCertStore::SetError(int nCode, const CString& strMessage)
{
    m_nError = nCode;
    m_strError = strMessage;
}

void CCertStore::SetErrorId(int nCode, UINT nMessageId)
{
    SetError(nCode, LoadEKeyString(nMessageId));
}

void CCertStore::ClearError()
{
    m_nError = 0;
    m_strError.Empty();
}

// Must directly follow the failed call, because it asks the component for its last error. With
// bMapCancel the component's cancel code becomes -2, the same code that a cancelled dialog gets.
void CCertStore::ComponentError(BOOL bMapCancel)
{
    const CString strMessage = CallComponentText(m_driver, TWCA_ID_ERRORMSG);
    long nCode = CallComponentLong(m_driver, TWCA_ID_ERRORCODE);
    if (bMapCancel && nCode == TWCA_ERR_CANCELLED)
        nCode = -2;
    // A failure is never reported as no error.
    SetError(nCode != 0 ? (int)nCode : -1, strMessage);
}

// Sign, ChooseFolder and ChangePassword all start their dialogs here, so a hook replaces each
// modal run and its return value is taken as DoModal's.
INT_PTR CCertStore::RunDialog(CDialog& dlg)
{
    return m_pDialogHook != NULL ? m_pDialogHook(dlg) : dlg.DoModal();
}

// The registry holds a single signer, so the path is returned only when the stored SignerID
// matches the requested one, ignoring case. Any other outcome gives an empty string.
CString CCertStore::ReadSignerPath(LPCTSTR pszSignerID)
{
    HKEY hKey = NULL;
    const CString strKey = RegistryKeyName();
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, strKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
    {
        if (::RegCreateKeyExA(HKEY_CURRENT_USER, strKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL) == ERROR_SUCCESS)
            ::RegCloseKey(hKey);
        return CString();
    }
    char szID[4096] = "";
    char szPath[4096] = "";
    // One byte is held back and the buffers start zeroed, so the text stays terminated even if the
    // stored value lacks its ending zero.
    DWORD n = sizeof(szID) - 1;
    DWORD dwType = 0;
    if (::RegQueryValueExA(hKey, "SignerID", NULL, &dwType, (BYTE*)szID, &n) != ERROR_SUCCESS || dwType != REG_SZ)
        szID[0] = 0;
    n = sizeof(szPath) - 1;
    if (::RegQueryValueExA(hKey, "CAPathFile", NULL, &dwType, (BYTE*)szPath, &n) != ERROR_SUCCESS || dwType != REG_SZ)
        szPath[0] = 0;
    ::RegCloseKey(hKey);
    if (pszSignerID == NULL || *pszSignerID == 0 || _mbsicmp((const unsigned char*)szID, (const unsigned char*)pszSignerID) != 0)
        return CString();
    return szPath;
}

// Replaces the previous signer, as there is just one pair of values; Sign passes two empty strings
// to clear it. The lengths include the terminating zero, as REG_SZ requires. A key that cannot be
// opened is not reported.
void CCertStore::WriteSignerPath(LPCTSTR pszSignerID, LPCTSTR pszPath)
{
    HKEY hKey = NULL;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, RegistryKeyName(), 0, NULL, 0, KEY_WRITE, NULL, &hKey, NULL) != ERROR_SUCCESS)
        return;
    const char* pszID = pszSignerID != NULL ? pszSignerID : "";
    const char* pszFile = pszPath != NULL ? pszPath : "";
    ::RegSetValueExA(hKey, "SignerID", 0, REG_SZ, (const BYTE*)pszID, (DWORD)strlen(pszID) + 1);
    ::RegSetValueExA(hKey, "CAPathFile", 0, REG_SZ, (const BYTE*)pszFile, (DWORD)strlen(pszFile) + 1);
    ::RegCloseKey(hKey);
}

// "D:\ca" and "D:\ca\" with the key "A1" both give "D:\ca\A1.pfx"; the test of the last character
// avoids a doubled backslash.
CString CCertStore::PfxFileOfFolder(const CString& strFolder, LPCTSTR pszSignerKey)
{
    CString strFile;
    if (!strFolder.IsEmpty() && strFolder[strFolder.GetLength() - 1] == '\\')
        strFile.Format("%s%s.pfx", (LPCTSTR)strFolder, pszSignerKey);
    else
        strFile.Format("%s\\%s.pfx", (LPCTSTR)strFolder, pszSignerKey);
    return strFile;
}

CString CCertStore::DefaultPfxPath(LPCTSTR pszSignerID, LPCTSTR pszSignerKey)
{
    CString strPath = ReadSignerPath(pszSignerID);
    if (!strPath.IsEmpty())
        return strPath;
    CString strFolder;
    strFolder.Format("%s%s\\%s\\", (LPCTSTR)CCertSelectDlg::DefaultCertRoot(), kKeyWord, pszSignerKey);
    // Only the folder is tested; the PFX file itself may be absent.
    return CCertSelectDlg::DirectoryExists(strFolder) ? PfxFileOfFolder(strFolder, pszSignerKey) : CString();
}

BOOL CCertStore::CreateFolderPath(LPCTSTR pszFolder)
{
    const CString strFolder = pszFolder != NULL ? pszFolder : "";
    if (CCertSelectDlg::DirectoryExists(strFolder))
        return TRUE;
    CString strMessage;
    if (strFolder.GetLength() >= MAX_PATH)
    {
        strMessage.Format(LoadEKeyString(IDS_STORE_PATHTOOLONG), (LPCTSTR)strFolder);
        SetError(-1, strMessage);
        return FALSE;
    }
    // Creates the parents from left to right. For "D:\ca\A1" the backslash at index 2 is skipped
    // because it follows the colon, the one at index 5 creates "D:\ca", and the call after the
    // loop creates the full path.
    for (int i = 1; i < strFolder.GetLength(); i++)
    {
        const char c = strFolder[i];
        // The result is ignored because CreateDirectory also fails for a parent that already
        // exists; the DirectoryExists test after the loop decides.
        if ((c == '\\' || c == '/') && strFolder[i - 1] != ':')
            ::CreateDirectoryA(strFolder.Left(i), NULL);
        // In a double-byte code page the second byte of a character can have the value of a
        // backslash. Skipping it keeps the path from being cut inside a character.
        if (::IsDBCSLeadByte((BYTE)c))
            i++;
    }
    ::CreateDirectoryA(strFolder, NULL);
    if (!CCertSelectDlg::DirectoryExists(strFolder))
    {
        strMessage.Format(LoadEKeyString(IDS_STORE_NOFOLDER), (LPCTSTR)strFolder);
        SetError(-1, strMessage);
        return FALSE;
    }
    return TRUE;
}

// The first check that fails sets the message. Nothing is cleared on success, so Sign, Export and
// Import call ClearError beforehand.
BOOL CCertStore::CheckIds(LPCTSTR pszSignerID, LPCTSTR pszSignerKey)
{
    if (!m_bReady)
        SetErrorId(-1, IDS_EKEY_NOLIBRARY);
    else if (pszSignerID == NULL || *pszSignerID == 0)
        SetErrorId(-1, IDS_STORE_NOSIGNERID);
    else if (pszSignerKey == NULL || *pszSignerKey == 0)
        SetErrorId(-1, IDS_EKEY_NOID);
    else
        return TRUE;
    return FALSE;
}

BOOL CCertStore::Sign(LPCTSTR pszSignerID, LPCTSTR pszSignerKey, LPCTSTR pszData, CString* pResult)
{
    ClearError();
    if (!CheckIds(pszSignerID, pszSignerKey))
        return FALSE;
    if (pszData == NULL || *pszData == 0)
    {
        SetErrorId(-1, IDS_EKEY_NODATA);
        return FALSE;
    }
    const CString strSignerID = pszSignerID;
    CString strPath = g_strCachedPath;
    CString strPassword = g_strCachedPassword;
    const BOOL bOther = strSignerID != g_strCachedID;
    // With signer A cached, a call for A skips this block and its load. A call for B drops A's
    // path and password first, so that they are not tried for B.
    if (bOther || strPassword.IsEmpty() || strPath.IsEmpty())
    {
        if (bOther)
        {
            strPath.Empty();
            strPassword.Empty();
        }
        CallComponentLong(m_driver, TWCA_ID_BEGINLOAD);
        auto it = g_remembered.find((LPCTSTR)strSignerID);
        if (it != g_remembered.end() && !it->second.first.IsEmpty() && !it->second.second.IsEmpty())
        {
            strPath = it->second.first;
            strPassword = it->second.second;
        }
        if (strPassword.IsEmpty() || strPath.IsEmpty())
        {
            CString strPrePassword, strPreFile;
            // Pre-sign data is looked up by pszSignerKey, not by the signer ID that the cache and
            // the remembered entries use. A record with an empty password or file still leads to
            // the dialog.
            if (LookupPreSignData(pszSignerKey, &strPrePassword, &strPreFile))
            {
                strPassword = strPrePassword;
                strPath = strPreFile;
            }
        }
        if (strPassword.IsEmpty() || strPath.IsEmpty())
        {
            CCertSelectDlg dlg;
            dlg.SetPfxVariant(TRUE);
            dlg.SetMode(0);
            dlg.SetID(pszSignerKey);
            dlg.SetInitPath(ReadSignerPath(pszSignerID));
            for (int i = 0; i < 4; i++)
                dlg.SetLink(i, m_strLinks[i]);
            if (RunDialog(dlg) != IDOK)
            {
                SetErrorId(-2, IDS_EKEY_CANCELLED);
                return FALSE;
            }
            strPassword = dlg.GetPassword();
            // The dialog supplies a folder only; the file name is always the signer key with
            // ".pfx".
            strPath = PfxFileOfFolder(dlg.GetFolder(), pszSignerKey);
        }
        static const BYTE params[] = VTS_BSTR VTS_BSTR VTS_I4;
        const long nLoad = CallComponentLong(m_driver, TWCA_ID_LOAD, params, (LPCTSTR)strPath, (LPCTSTR)strPassword, 0L);
        if (nLoad != 0)
        {
            ComponentError(TRUE);
            Wipe(strPassword);
            return FALSE;
        }
        // Reached only after a successful load, so a mistyped password is not stored.
        g_remembered[(LPCTSTR)strSignerID] = std::make_pair(strPath, strPassword);
        WriteSignerPath(strSignerID, strPath);
        g_strCachedID = strSignerID;
        g_strCachedPath = strPath;
        g_strCachedPassword = strPassword;
    }
    CString strSignature;
    try
    {
        static const BYTE params[] = VTS_BSTR VTS_BSTR VTS_I4 VTS_I4;
        m_driver.InvokeHelper(TWCA_ID_SIGN, DISPATCH_METHOD, VT_BSTR, &strSignature, params, pszData, pszSignerID, 0L,
                              128L);
    }
    catch (COleException* e)
    {
        e->Delete();
        strSignature.Empty();
    }
    // An empty signature is the one mark of failure, whether the component threw or returned no
    // text.
    if (!strSignature.IsEmpty())
    {
        if (pResult != NULL)
            *pResult = strSignature;
        return TRUE;
    }
    // The error is recorded first, then the signer is dropped from the cache, the remembered
    // entries and the registry. The next Sign therefore has to turn to the pre-sign data or the
    // dialog instead of repeating the same path and password.
    ComponentError(FALSE);
    ForgetRemembered(strSignerID);
    g_strCachedID.Empty();
    g_strCachedPath.Empty();
    Wipe(g_strCachedPassword);
    WriteSignerPath("", "");
    return FALSE;
}

// Sets pPfxPath only when it returns TRUE. It runs before Export and Import ask the component for
// anything, so a cancelled dialog or an unusable folder ends them with no certificate operation
// begun.
BOOL CCertStore::ChooseFolder(LPCTSTR pszSignerID, LPCTSTR pszSignerKey, CString* pPfxPath)
{
    CCertSelectDlg dlg;
    dlg.SetPfxVariant(TRUE);
    dlg.SetMode(1);
    dlg.SetID(pszSignerKey);
    dlg.SetInitPath(DefaultPfxPath(pszSignerID, pszSignerKey));
    for (int i = 0; i < 4; i++)
        dlg.SetLink(i, m_strLinks[i]);
    if (RunDialog(dlg) != IDOK)
    {
        SetErrorId(-2, IDS_EKEY_CANCELLED);
        return FALSE;
    }
    CString strPassword = dlg.GetPassword();
    Wipe(strPassword);
    if (!CreateFolderPath(dlg.GetFolder()))
        return FALSE;
    *pPfxPath = PfxFileOfFolder(dlg.GetFolder(), pszSignerKey);
    return TRUE;
}

BOOL CCertStore::Export(LPCTSTR pszSignerID, LPCTSTR pszSignerKey, BOOL bRemove)
{
    ClearError();
    if (!CheckIds(pszSignerID, pszSignerKey))
        return FALSE;
    CString strPfx;
    if (!ChooseFolder(pszSignerID, pszSignerKey, &strPfx))
        return FALSE;
    static const BYTE params[] = VTS_BSTR VTS_BSTR VTS_I4;
    const long n = CallComponentLong(m_driver, TWCA_ID_EXPORT, params, (LPCTSTR)strPfx, pszSignerID,
                                     bRemove ? (long)TWCA_EXPORT_REMOVE : 0L);
    if (n != 0)
    {
        ComponentError(FALSE);
        return FALSE;
    }
    return TRUE;
}

BOOL CCertStore::Import(LPCTSTR pszSignerID, LPCTSTR pszSignerKey, LPCTSTR pszCertData)
{
    ClearError();
    if (!CheckIds(pszSignerID, pszSignerKey))
        return FALSE;
    if (pszCertData == NULL || *pszCertData == 0)
    {
        SetErrorId(-1, IDS_STORE_NOIMPORT);
        return FALSE;
    }
    CString strPfx;
    if (!ChooseFolder(pszSignerID, pszSignerKey, &strPfx))
        return FALSE;
    static const BYTE importParams[] = VTS_BSTR VTS_I4;
    long n = CallComponentLong(m_driver, TWCA_ID_IMPORT, importParams, pszCertData, 0L);
    // The export writes the imported certificate to the chosen file. It is skipped after a failed
    // import, so that ComponentError reports the step that went wrong.
    if (n == 0)
    {
        static const BYTE exportParams[] = VTS_BSTR VTS_BSTR VTS_I4;
        n = CallComponentLong(m_driver, TWCA_ID_EXPORT, exportParams, (LPCTSTR)strPfx, pszSignerID, 0L);
    }
    if (n != 0)
    {
        ComponentError(FALSE);
        return FALSE;
    }
    return TRUE;
}

// Needs no EnsureComponent, because the dialog creates a component of its own.
BOOL CCertStore::ChangePassword(LPCTSTR pszSignerID, LPCTSTR pszSignerKey)
{
    ClearError();
    CChangePasswordDlg dlg;
    dlg.SetInitPath(DefaultPfxPath(pszSignerID, pszSignerKey));
    const INT_PTR nResult = RunDialog(dlg);
    // Has to be tested before the result code. A dialog that could not create its component still
    // holds code 0, which would pass for success below and write an empty path to the registry.
    if (dlg.ComponentFailed())
    {
        // Nothing was changed: the cache and the registry stay.
        SetErrorId(-1, IDS_EKEY_NOLIBRARY);
        return TRUE;
    }
    // IDOK also arrives when the component reported an error other than a cancel, so the cache is
    // emptied for any finished attempt. The registry is written only for code 0.
    if (nResult == IDOK)
        ResetCertCache();
    SetError(dlg.GetResultCode(), dlg.GetResultMessage());
    if (dlg.GetResultCode() == 0)
    {
        ForgetRemembered(pszSignerID);
        WriteSignerPath(pszSignerID, dlg.GetChosenPath());
        g_strCachedID.Empty();
        Wipe(g_strCachedPassword);
    }
    return TRUE;
}

BOOL CCertStore::InitGetCAData(LPCTSTR pszSignerID, LPCTSTR pszSignerKey)
{
    // The result can be ignored: Sign clears the error, and its CheckIds records the same one
    // again if the component is not ready.
    EnsureComponent();
    // Signing a fixed text serves to get the certificate loaded, with a dialog if need be; NULL
    // discards the signature. On failure the six texts keep their earlier values.
    if (!Sign(pszSignerID, pszSignerKey, kSignText, NULL))
        return FALSE;
    // Forgets what Sign has just stored, so reading the data does not leave a password ready for
    // the next signature, unless the pre-sign data holds one.
    ForgetRemembered(pszSignerID);
    g_strCachedID.Empty();
    Wipe(g_strCachedPassword);
    // The order here is the index that GetCAData takes. A further entry also means a larger
    // m_strCAData and new bounds in the loop and in GetCAData.
    static const DISPID ids[6] = {TWCA_ID_SERIAL, TWCA_ID_NOTBEFORE, TWCA_ID_NOTAFTER,
                                  TWCA_ID_FINGERPRINT, TWCA_ID_ISSUER, TWCA_ID_SUBJECT};
    for (int i = 0; i < 6; i++)
        m_strCAData[i] = CallComponentText(m_driver, ids[i]);
    return TRUE;
}

CString CCertStore::GetCAData(int nIndex) const
{
    return nIndex >= 0 && nIndex < 6 ? m_strCAData[nIndex] : CString();
}

// A second call with the same ID replaces the record. A NULL ID is filed under the empty string,
// and DelPreSignData and LookupPreSignData treat NULL the same way.
BOOL CCertStore::AddPreSignData(LPCTSTR pszPID, LPCTSTR pszPassword, LPCTSTR pszFile)
{
    PreSign& record = g_preSign[pszPID != NULL ? pszPID : ""];
    Wipe(record.strPassword);
    record.strPID = pszPID;
    record.strPassword = pszPassword;
    record.strFile = pszFile;
    return TRUE;
}

BOOL CCertStore::DelPreSignData(LPCTSTR pszPID)
{
    auto it = g_preSign.find(pszPID != NULL ? pszPID : "");
    if (it == g_preSign.end())
        return FALSE;
    Wipe(it->second.strPassword);
    g_preSign.erase(it);
    return TRUE;
}

BOOL CCertStore::ClearPreSignData()
{
    for (auto& entry : g_preSign)
        Wipe(entry.second.strPassword);
    g_preSign.clear();
    return TRUE;
}

BOOL CCertStore::LookupPreSignData(LPCTSTR pszPID, CString* pPassword, CString* pFile)
{
    if (g_preSign.empty())
        return FALSE;
    auto it = g_preSign.find(pszPID != NULL ? pszPID : "");
    if (it == g_preSign.end())
        return FALSE;
    *pPassword = it->second.strPassword;
    *pFile = it->second.strFile;
    return TRUE;
}
