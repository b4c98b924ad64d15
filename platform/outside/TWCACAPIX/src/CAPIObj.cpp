// The CA component's object: PKCS#12 files and the user's "MY" store through CryptoAPI.
#include "CAPIObj.h"

#include "CAPIRes.h"
#include "Pkcs12Writer.h"
#include "TWCACAPIX.h"

#include <ComControl.h>
#include <ComModule.h>
#include <ComText.h>

#include <cstdio>
#include <vector>

namespace {

// Implements a COM automation object that signs data with a certificate and moves certificates
// between password-protected PKCS#12 files and the user's "MY" store. Script calls arrive at
// Invoke, which converts the arguments, runs one operation, logs the call and packs the result.
// Load keeps one open store and one certificate in the object, and Sign and Detail work on that
// certificate, so a successful Load must come first. Import, Export and ChangePassword use stores
// of their own and leave the loaded certificate alone. A failing operation goes through Fail, and
// the caller reads the code and message back with later calls.
typedef std::vector<BYTE> Bytes;

// Finds the module by the address of this very function, so the result is the module holding this
// code and not the host program. The reference count is left unchanged, so the handle must not be
// freed. Prompt needs it to find the dialog templates.
HINSTANCE ThisModule()
{
    HMODULE h = NULL;
    ::GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                         (LPCSTR)&ThisModule, &h);
    return h;
}

// A setting of HKCU "Software\TWCACAPIX"; false when missing.
bool Setting(const char* pszName, std::string* pValue)
{
    char sz[4096] = "";
    // One byte of the zeroed buffer is held back, so a value can take up at most 4095 bytes with
    // its terminator. A longer one makes the call fail and counts as missing, and *pValue then
    // keeps what it had.
    DWORD n = sizeof(sz) - 1;
    if (::RegGetValueA(HKEY_CURRENT_USER, TWCACAPIX_SETTINGS_KEY, pszName, RRF_RT_REG_SZ, NULL, sz, &n) != ERROR_SUCCESS)
        return false;
    *pValue = sz;
    return true;
}

// Appends one line to the file named by the "CallLog" setting and does nothing without that
// setting. The setting is read on every call, so logging can be switched on or off while the
// object lives.
void Log(const std::string& line)
{
    std::string path;
    if (!Setting("CallLog", &path) || path.empty())
        return;
    // Binary mode keeps the "\r\n" written below as it is; text mode would turn it into "\r\r\n".
    FILE* f = fopen(path.c_str(), "ab");
    if (f == NULL)
        return;
    fprintf(f, "%s\r\n", line.c_str());
    fclose(f);
}

std::string Quote(const std::string& s)
{
    return "\"" + s + "\"";
}

bool ReadFileBytes(const std::string& path, Bytes* pOut)
{
    HANDLE h = ::CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    LARGE_INTEGER size = {};
    // An empty file is refused, and so is one of 64 MiB (67108864 bytes) or more. The limit also
    // keeps the size within the DWORD that ReadFile takes.
    bool ok = ::GetFileSizeEx(h, &size) && size.QuadPart > 0 && size.QuadPart < (64 << 20);
    if (ok)
    {
        pOut->resize((size_t)size.QuadPart);
        DWORD n = 0;
        // A short read counts as failure, so callers do not get a partly filled buffer reported as
        // good.
        ok = ::ReadFile(h, pOut->data(), (DWORD)pOut->size(), &n, NULL) && n == pOut->size();
    }
    ::CloseHandle(h);
    return ok;
}

// Through a temporary file beside the target, replaced whole.
bool WriteFileBytes(const std::string& path, const Bytes& data)
{
    const std::string temp = path + ".tmp";
    HANDLE h = ::CreateFileA(temp.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    DWORD n = 0;
    // The data is flushed to disk before the rename, so the target is not replaced by a file whose
    // content is still in the cache. The handle has to be closed before the move, because it was
    // opened without sharing.
    bool ok = ::WriteFile(h, data.data(), (DWORD)data.size(), &n, NULL) && n == data.size() && ::FlushFileBuffers(h);
    ::CloseHandle(h);
    // The old file stays in place until this call succeeds. On a failure in any step only the
    // temporary file is deleted.
    ok = ok && ::MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
        ::DeleteFileA(temp.c_str());
    return ok;
}

std::wstring WidePassword(const std::string& s)
{
    return ComAnsiToWide(s.c_str(), (int)s.size());
}

// Moves the certificate's key into a key container of its own, named after the certificate's
// SHA-1, and points the certificate at it with the key's real kind (the system's import puts
// every key into one shared container and names no usable kind).
bool RehomeKey(PCCERT_CONTEXT p)
{
    DWORD cb = 0;
    if (!::CertGetCertificateContextProperty(p, CERT_KEY_PROV_INFO_PROP_ID, NULL, &cb))
        return false;
    // The structure and the strings it points to share this one buffer, so it must live as long as
    // pInfo is used.
    std::vector<BYTE> buf(cb);
    if (!::CertGetCertificateContextProperty(p, CERT_KEY_PROV_INFO_PROP_ID, buf.data(), &cb))
        return false;
    const CRYPT_KEY_PROV_INFO* pInfo = (const CRYPT_KEY_PROV_INFO*)buf.data();
    HCRYPTPROV hOld = 0;
    // CRYPT_SILENT is masked out, so the provider may show its own window if it needs one to open
    // the container.
    if (!::CryptAcquireContextW(&hOld, pInfo->pwszContainerName, pInfo->pwszProvName, pInfo->dwProvType,
                                pInfo->dwFlags & ~CRYPT_SILENT))
        return false;
    DWORD spec = 0;
    HCRYPTKEY hKey = 0;
    // The property does not give a usable key kind, so both slots are tried, the key exchange one
    // first. spec stays 0 when the container holds neither, and the export below is then skipped.
    for (DWORD s : {(DWORD)AT_KEYEXCHANGE, (DWORD)AT_SIGNATURE})
        if (::CryptGetUserKey(hOld, s, &hKey))
        {
            spec = s;
            break;
        }
    Bytes blob;
    DWORD n = 0;
    // The first export call only asks for the size and the second fills the buffer. This works
    // only for keys that were imported as exportable, which is why callers pass CRYPT_EXPORTABLE
    // to OpenPfx.
    bool ok = spec != 0 && ::CryptExportKey(hKey, 0, PRIVATEKEYBLOB, 0, NULL, &n);
    if (ok)
    {
        blob.resize(n);
        ok = ::CryptExportKey(hKey, 0, PRIVATEKEYBLOB, 0, blob.data(), &n) != FALSE;
    }
    if (hKey)
        ::CryptDestroyKey(hKey);
    ::CryptReleaseContext(hOld, 0);
    if (!ok)
        return false;
    BYTE hash[20];
    DWORD cbHash = sizeof(hash);
    if (!::CertGetCertificateContextProperty(p, CERT_SHA1_HASH_PROP_ID, hash, &cbHash))
        return false;
    // The prefix is 10 characters long, so hash byte i goes to position 10 + 2 * i. Twenty bytes
    // give 40 digits, and 51 characters with the terminator fit in the 64. Each swprintf writes
    // two digits and a terminator, which the next one overwrites.
    wchar_t szName[64] = L"TWCACAPIX-";
    for (DWORD i = 0; i < cbHash; i++)
        swprintf(szName + 10 + i * 2, 3, L"%02X", hash[i]);
    HCRYPTPROV hNew = 0;
    // An existing container is opened first and a new one is made only if that fails. Opening the
    // same certificate a second time thus reuses its container, where asking for a new key set
    // straight away would fail.
    if (!::CryptAcquireContextW(&hNew, szName, MS_ENHANCED_PROV_W, PROV_RSA_FULL, 0) &&
        !::CryptAcquireContextW(&hNew, szName, MS_ENHANCED_PROV_W, PROV_RSA_FULL, CRYPT_NEWKEYSET))
        return false;
    HCRYPTKEY hNewKey = 0;
    // The key must stay exportable in its new container, because WritePkcs12 later exports it
    // again. The plain key in blob is wiped right after the import, whether that worked or not.
    ok = ::CryptImportKey(hNew, blob.data(), (DWORD)blob.size(), 0, CRYPT_EXPORTABLE, &hNewKey) != FALSE;
    ::SecureZeroMemory(blob.data(), blob.size());
    if (hNewKey)
        ::CryptDestroyKey(hNewKey);
    ::CryptReleaseContext(hNew, 0);
    if (!ok)
        return false;
    // info points at the local szName, which is enough because setting the property copies the
    // data into the certificate context.
    CRYPT_KEY_PROV_INFO info = {};
    info.pwszContainerName = szName;
    info.pwszProvName = const_cast<LPWSTR>(MS_ENHANCED_PROV_W);
    info.dwProvType = PROV_RSA_FULL;
    info.dwKeySpec = spec;
    return ::CertSetCertificateContextProperty(p, CERT_KEY_PROV_INFO_PROP_ID, 0, &info) != FALSE;
}

// A PKCS#12 blob opened with the password into a memory store, each key in its own container;
// null when it is not one or the password is wrong.
HCERTSTORE OpenPfx(const Bytes& data, const std::string& password, DWORD flags)
{
    CRYPT_DATA_BLOB blob = {(DWORD)data.size(), (BYTE*)data.data()};
    // Null has two meanings for the caller: not PKCS#12 at all, or not opened with this password.
    // Load repeats this test to tell them apart, while Import and ChangePassword make it before
    // they ask for a password.
    if (!::PFXIsPFXBlob(&blob))
        return NULL;
    std::wstring pw = WidePassword(password);
    HCERTSTORE h = ::PFXImportCertStore(&blob, pw.c_str(), flags);
    ::SecureZeroMemory(&pw[0], pw.size() * sizeof(wchar_t));
    PCCERT_CONTEXT p = NULL;
    // The enumeration frees the context passed in and returns the next one, so p needs no release
    // of its own here.
    while (h != NULL && (p = ::CertEnumCertificatesInStore(h, p)) != NULL)
    {
        DWORD cb = 0;
        // If the key cannot be moved, the key property is removed. HasKey then answers false, and
        // the certificate is treated as one without a key instead of pointing at an unusable
        // container.
        if (::CertGetCertificateContextProperty(p, CERT_KEY_PROV_INFO_PROP_ID, NULL, &cb) && !RehomeKey(p))
            ::CertSetCertificateContextProperty(p, CERT_KEY_PROV_INFO_PROP_ID, 0, NULL);
    }
    return h;
}

// Tests only for the property that names a key container. It does not open the container, so a
// true answer does not prove that the key can be used.
bool HasKey(PCCERT_CONTEXT p)
{
    DWORD n = 0;
    return ::CertGetCertificateContextProperty(p, CERT_KEY_PROV_INFO_PROP_ID, NULL, &n) != FALSE;
}

// Returns a context that the caller must free. Leaving the loop early is what keeps it alive,
// since the enumeration frees a context only when asked for the next one.
PCCERT_CONTEXT FirstWithKey(HCERTSTORE h)
{
    PCCERT_CONTEXT p = NULL;
    while ((p = ::CertEnumCertificatesInStore(h, p)) != NULL)
        if (HasKey(p))
            return p;
    return NULL;
}

// Writes bytes as upper-case hex, from the last byte to the first when reverse is set. CryptoAPI
// holds serial numbers with the lowest byte first, so the bytes 34 12 must be reversed to read
// "1234"; a hash is printed in its stored order.
std::string HexBig(const BYTE* p, DWORD n, bool reverse)
{
    std::string s;
    char sz[3];
    for (DWORD i = 0; i < n; i++)
    {
        snprintf(sz, sizeof(sz), "%02X", reverse ? p[n - 1 - i] : p[i]);
        s += sz;
    }
    return s;
}

std::string NameText(const CERT_NAME_BLOB& name)
{
    char sz[1024] = "";
    ::CertNameToStrA(X509_ASN_ENCODING, const_cast<CERT_NAME_BLOB*>(&name), CERT_X500_NAME_STR, sz, sizeof(sz));
    return sz;
}

// Gives the time as stored in the certificate, which is UTC; nothing converts it to local time.
// The fields are padded with zeros, as in "2024/01/05 08:00:00".
std::string TimeText(const FILETIME& ft)
{
    SYSTEMTIME st = {};
    ::FileTimeToSystemTime(&ft, &st);
    char sz[32];
    snprintf(sz, sizeof(sz), "%04u/%02u/%02u %02u:%02u:%02u", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
             st.wSecond);
    return sz;
}

// The values of one attribute of a name.
bool NameHasValue(const CERT_NAME_BLOB& name, const char* pszOid, const std::string& value)
{
    CERT_NAME_INFO* pInfo = NULL;
    DWORD n = 0;
    if (!::CryptDecodeObjectEx(X509_ASN_ENCODING, X509_NAME, name.pbData, name.cbData, CRYPT_DECODE_ALLOC_FLAG, NULL,
                               &pInfo, &n))
        return false;
    bool found = false;
    // A name is a list of RDNs, and each RDN may hold several attributes, so both levels are
    // searched. The same attribute may occur more than once, and one equal value is enough.
    for (DWORD i = 0; i < pInfo->cRDN && !found; i++)
        for (DWORD j = 0; j < pInfo->rgRDN[i].cRDNAttr && !found; j++)
        {
            const CERT_RDN_ATTR& a = pInfo->rgRDN[i].rgRDNAttr[j];
            if (strcmp(a.pszObjId, pszOid) != 0)
                continue;
            char sz[512] = "";
            ::CertRDNValueToStrA(a.dwValueType, const_cast<CERT_RDN_VALUE_BLOB*>(&a.Value), sz, sizeof(sz));
            // The whole value must match, with upper and lower case kept apart.
            found = value == sz;
        }
    ::LocalFree(pInfo);
    return found;
}

// The user's "MY" store, read afresh from the registry (the system store object may be one the
// process already holds, with what it read then, and writes that back when it closes).
HCERTSTORE OpenMy()
{
    return ::CertOpenStore(CERT_STORE_PROV_SYSTEM_REGISTRY_A, 0, 0, CERT_SYSTEM_STORE_CURRENT_USER, "MY");
}

// Deletes the certificate from the user's "MY" store.
bool RemoveFromMy(const Bytes& sha1)
{
    // The search blob needs a pointer that is not const, so it works on a copy of the caller's
    // hash.
    Bytes copy = sha1;
    BYTE* hash = copy.data();
    const DWORD cb = (DWORD)copy.size();
    CRYPT_HASH_BLOB blob = {cb, hash};
    bool removed = false;
    {
        HCERTSTORE h = OpenMy();
        if (h == NULL)
            return false;
        // Matches are collected first and deleted afterwards, because deleting the context that
        // the search still needs to go on from would break the loop. Deleting also frees a
        // context, so each one is duplicated for it.
        std::vector<PCCERT_CONTEXT> found;
        PCCERT_CONTEXT p = NULL;
        while ((p = ::CertFindCertificateInStore(h, X509_ASN_ENCODING, 0, CERT_FIND_SHA1_HASH, &blob, p)) != NULL)
            found.push_back(::CertDuplicateCertificateContext(p));
        for (PCCERT_CONTEXT q : found)
            removed = ::CertDeleteCertificateFromStore(q) || removed;
        ::CertCloseStore(h, 0);
    }
    // The registry store keeps each certificate under its SHA-1; the key goes too.
    const std::string key = "Software\\Microsoft\\SystemCertificates\\MY\\Certificates\\" + HexBig(hash, cb, false);
    if (::RegDeleteKeyA(HKEY_CURRENT_USER, key.c_str()) == ERROR_SUCCESS)
        removed = true;
    // Gone when the store no longer has it.
    HCERTSTORE h = OpenMy();
    if (h == NULL)
        return false;
    PCCERT_CONTEXT left = ::CertFindCertificateInStore(h, X509_ASN_ENCODING, 0, CERT_FIND_SHA1_HASH, &blob, NULL);
    if (left != NULL)
        ::CertFreeCertificateContext(left);
    ::CertCloseStore(h, 0);
    // A certificate that was not there to begin with gives false: something must have been
    // removed, and a freshly opened store must no longer find it.
    return removed && left == NULL;
}

// Carries the dialog's texts in and the typed answers out. It lives on the stack of the asking
// method, which works because the dialog is modal and ends before that method goes on.
struct PromptTexts
{
    std::string caption, prompt, prompt2;
    std::string answer, answer2;
};

INT_PTR CALLBACK PromptProc(HWND hDlg, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The pointer is null until WM_INITDIALOG has stored it, so code for other messages may use it
    // only once the dialog is up.
    PromptTexts* p = (PromptTexts*)::GetWindowLongPtrA(hDlg, DWLP_USER);
    switch (msg)
    {
    case WM_INITDIALOG:
        p = (PromptTexts*)lParam;
        ::SetWindowLongPtrA(hDlg, DWLP_USER, lParam);
        ::SetWindowTextA(hDlg, p->caption.c_str());
        ::SetDlgItemTextA(hDlg, IDC_TWCA_PROMPT, p->prompt.c_str());
        ::SetDlgItemTextA(hDlg, IDC_TWCA_PROMPT2, p->prompt2.c_str());
        ::SetForegroundWindow(hDlg);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK)
        {
            char sz[256] = "";
            ::GetDlgItemTextA(hDlg, IDC_TWCA_PASSWORD, sz, sizeof(sz));
            p->answer = sz;
            // Clears the first answer, so that answer2 ends up empty and not a repeat of answer if
            // the second read puts nothing in the buffer.
            sz[0] = 0;
            ::GetDlgItemTextA(hDlg, IDC_TWCA_PASSWORD2, sz, sizeof(sz));
            p->answer2 = sz;
            ::SecureZeroMemory(sz, sizeof(sz));
            ::EndDialog(hDlg, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL)
        {
            ::EndDialog(hDlg, IDCANCEL);
            return TRUE;
        }
        break;
    }
    return FALSE;
}

// One prompt: the setting's answer, else the dialog. False when cancelled.
bool Prompt(const char* pszSetting, UINT nDialog, PromptTexts* pTexts)
{
    // A setting named like the prompt replaces the dialog. The value "cancel" acts as the Cancel
    // button; anything else, even an empty value, is the answer. It fills both fields, so the
    // comparison in AskNewPassword succeeds.
    std::string answer;
    if (Setting(pszSetting, &answer))
    {
        if (answer == "cancel")
            return false;
        pTexts->answer = pTexts->answer2 = answer;
        return true;
    }
    // Anything but IDOK is a refusal, which includes the -1 returned when the dialog cannot be
    // created.
    return ::DialogBoxParamA(ThisModule(), MAKEINTRESOURCEA(nDialog), ::GetActiveWindow(), PromptProc,
                             (LPARAM)pTexts) == IDOK;
}

} // namespace

// Goes through the store in its own order and returns the first match, which the caller must free.
// Subject values are compared exactly, while the serial number is compared without regard to case,
// so "0a1b" finds 0A1B. Certificates without a key are passed over even if their name fits.
PCCERT_CONTEXT FindSignerCertificate(HCERTSTORE hStore, const std::string& signerID)
{
    PCCERT_CONTEXT p = NULL;
    while ((p = ::CertEnumCertificatesInStore(hStore, p)) != NULL)
    {
        if (!HasKey(p))
            continue;
        const CERT_INFO* pInfo = p->pCertInfo;
        if (NameHasValue(pInfo->Subject, szOID_COMMON_NAME, signerID) || NameHasValue(pInfo->Subject, "2.5.4.5", signerID) ||
            lstrcmpiA(HexBig(pInfo->SerialNumber.pbData, pInfo->SerialNumber.cbData, true).c_str(), signerID.c_str()) == 0)
            return p;
    }
    return NULL;
}

CCAPIObj::CCAPIObj() : CComDispatchTypeInfo(DIID_ICAPI) {}

CCAPIObj::~CCAPIObj()
{
    Unload();
}

// A request for ICAPI is answered with the object's IDispatch pointer, so its members are reached
// through Invoke.
HRESULT CCAPIObj::InternalQueryInterface(REFIID riid, void** ppv)
{
    if (ppv != NULL && InlineIsEqualGUID(riid, DIID_ICAPI))
    {
        *ppv = static_cast<IDispatch*>(this);
        return S_OK;
    }
    return ComQueryInterfaces<IDispatch>(this, riid, ppv);
}

// Releases the certificate before the store it came from and sets both to null. It can therefore
// be called at any time and repeatedly: by the destructor, at the start of Load and by the caller.
void CCAPIObj::Unload()
{
    if (m_pCert != NULL)
        ::CertFreeCertificateContext(m_pCert);
    m_pCert = NULL;
    if (m_hLoaded != NULL)
        ::CertCloseStore(m_hLoaded, 0);
    m_hLoaded = NULL;
}

// Records the error for the later error queries and hands the code back, so that a method can fail
// with a single return statement.
long CCAPIObj::Fail(long code, const std::string& message)
{
    m_nError = code;
    m_strError = message;
    return code;
}

bool CCAPIObj::AskPassword(std::string* pPassword)
{
    PromptTexts texts;
    texts.caption = m_strPromptCaption;
    texts.prompt = m_strPrompt;
    if (!Prompt("Prompt25", IDD_TWCA_PASSWORD, &texts))
    {
        Fail(TWCA_ERR_CANCELLED, "User cancelled");
        return false;
    }
    *pPassword = texts.answer;
    return true;
}

// Asks for the new password and its confirmation, and checks that they agree before it looks at
// the length. *pPassword is set only when all checks pass; otherwise the error is already recorded
// and callers return m_nError.
bool CCAPIObj::AskNewPassword(std::string* pPassword)
{
    PromptTexts texts;
    texts.caption = m_strNewCaption;
    texts.prompt = m_strNewPrompt;
    texts.prompt2 = m_strConfirmPrompt;
    if (!Prompt("Prompt26", IDD_TWCA_NEWPASSWORD, &texts))
    {
        Fail(TWCA_ERR_CANCELLED, "User cancelled");
        return false;
    }
    if (texts.answer != texts.answer2)
    {
        Fail(8009, "The new passwords differ");
        return false;
    }
    const long n = (long)texts.answer.size();
    // A limit of 0 means no limit on that side. With limits of 4 and 8, an answer of length 3 or 9
    // is refused with 8008, and 4 and 8 themselves pass.
    if ((m_nMinLength > 0 && n < m_nMinLength) || (m_nMaxLength > 0 && n > m_nMaxLength))
    {
        char sz[96];
        snprintf(sz, sizeof(sz), "The password must have %ld to %ld characters", m_nMinLength, m_nMaxLength);
        Fail(8008, sz);
        return false;
    }
    *pPassword = texts.answer;
    ::SecureZeroMemory(&texts.answer[0], texts.answer.size());
    return true;
}

// Opens the file and keeps its first certificate that has a key. The former certificate is dropped
// at the start, so after a failure nothing is loaded. The given password is tried first, and the
// user is asked only if it fails.
long CCAPIObj::Load(const std::string& path, const std::string& password)
{
    Unload();
    Bytes data;
    if (!ReadFileBytes(path, &data))
        return Fail(8001, "The PFX file cannot be read: " + path);
    m_hLoaded = OpenPfx(data, password, CRYPT_EXPORTABLE | CRYPT_USER_KEYSET);
    if (m_hLoaded == NULL)
    {
        // The file is tested again because OpenPfx gives null in both cases, and a password prompt
        // makes no sense for a file that is not PKCS#12.
        CRYPT_DATA_BLOB blob = {(DWORD)data.size(), data.data()};
        if (!::PFXIsPFXBlob(&blob))
            return Fail(8002, "Not a PFX file: " + path);
        // A wrong password: ask once.
        std::string asked;
        if (!AskPassword(&asked))
            return m_nError;
        m_hLoaded = OpenPfx(data, asked, CRYPT_EXPORTABLE | CRYPT_USER_KEYSET);
        ::SecureZeroMemory(&asked[0], asked.size());
        if (m_hLoaded == NULL)
            return Fail(8003, "Wrong password of the PFX file");
    }
    PCCERT_CONTEXT p = FirstWithKey(m_hLoaded);
    if (p == NULL)
    {
        Unload();
        return Fail(8004, "The PFX file holds no certificate with its key");
    }
    // The object keeps a reference of its own, which Unload frees; the one from FirstWithKey is
    // given back here.
    m_pCert = ::CertDuplicateCertificateContext(p);
    ::CertFreeCertificateContext(p);
    return 0;
}

// Makes a PKCS#7 signature with SHA-1 and returns it as base64 on one line. Failure gives an empty
// string, so the caller has to read the error code to learn the reason.
std::string CCAPIObj::Sign(const std::string& data, long detached, long flags)
{
    if (m_pCert == NULL)
    {
        Fail(8005, "No certificate is loaded");
        return std::string();
    }
    if (data.empty())
    {
        Fail(8006, "No data to sign");
        return std::string();
    }
    CRYPT_SIGN_MESSAGE_PARA para = {};
    para.cbSize = sizeof(para);
    para.dwMsgEncodingType = X509_ASN_ENCODING | PKCS_7_ASN_ENCODING;
    para.pSigningCert = m_pCert;
    para.HashAlgorithm.pszObjId = const_cast<LPSTR>(szOID_OIWSEC_sha1);
    PCCERT_CONTEXT certs[1] = {m_pCert};
    // Without this flag the message carries no certificate, and whoever verifies it must already
    // have the signer's.
    if (flags & TWCA_SIGN_WITH_CERT)
    {
        para.cMsgCert = 1;
        para.rgpMsgCert = certs;
    }
    const BYTE* pData[1] = {(const BYTE*)data.data()};
    DWORD cbData[1] = {(DWORD)data.size()};
    DWORD n = 0;
    const BOOL bDetached = detached != 0;
    // With no output buffer this call only reports the space needed.
    if (!::CryptSignMessage(&para, bDetached, 1, pData, cbData, NULL, &n))
    {
        char sz[64];
        snprintf(sz, sizeof(sz), "The data cannot be signed (%08lX)", (unsigned long)::GetLastError());
        Fail(8007, sz);
        return std::string();
    }
    Bytes sig(n);
    if (!::CryptSignMessage(&para, bDetached, 1, pData, cbData, sig.data(), &n))
    {
        Fail(8007, "The data cannot be signed");
        return std::string();
    }
    // The size from the first call may be larger than the signature, so the buffer is cut to what
    // was really written.
    sig.resize(n);
    DWORD cch = 0;
    ::CryptBinaryToStringA(sig.data(), n, CRYPT_STRING_BASE64, NULL, &cch);
    // The size asked for includes the terminator, and the encoder breaks the text into lines. The
    // loop below drops both, so a signature of 100 bytes comes out as 136 characters in one piece.
    std::string text(cch, '\0');
    ::CryptBinaryToStringA(sig.data(), n, CRYPT_STRING_BASE64, &text[0], &cch);
    std::string out;
    for (char c : text)
        if (c != '\r' && c != '\n' && c != 0)
            out += c;
    return out;
}

// Takes a base64 PKCS#12 blob, asks for its password and adds its certificates with keys to the
// "MY" store. The format is checked before the prompt, so nobody is asked for a password to data
// that cannot be opened.
long CCAPIObj::Import(const std::string& data)
{
    if (data.empty())
        return Fail(8006, "No certificate data");
    DWORD n = 0;
    if (!::CryptStringToBinaryA(data.c_str(), (DWORD)data.size(), CRYPT_STRING_BASE64, NULL, &n, NULL, NULL) || n == 0)
        return Fail(8010, "The certificate data is not base64");
    Bytes bytes(n);
    ::CryptStringToBinaryA(data.c_str(), (DWORD)data.size(), CRYPT_STRING_BASE64, bytes.data(), &n, NULL, NULL);
    bytes.resize(n);
    CRYPT_DATA_BLOB blob = {(DWORD)bytes.size(), bytes.data()};
    if (!::PFXIsPFXBlob(&blob))
        return Fail(8010, "The certificate data is not PKCS#12");
    std::string password;
    if (!AskPassword(&password))
        return m_nError;
    HCERTSTORE hTemp = OpenPfx(bytes, password, CRYPT_EXPORTABLE | CRYPT_USER_KEYSET);
    ::SecureZeroMemory(&password[0], password.size());
    if (hTemp == NULL)
        return Fail(8003, "Wrong password of the certificate data");
    HCERTSTORE hMy = OpenMy();
    long result = hMy != NULL ? 0 : Fail(8011, "The certificate store cannot be opened");
    int added = 0;
    PCCERT_CONTEXT p = NULL;
    // Only certificates with a key are added, so others in the blob, such as those of issuers,
    // stay out. An entry for the same certificate is replaced. The key property goes along and
    // names the container made by RehomeKey, which outlives the temporary store.
    while (hMy != NULL && (p = ::CertEnumCertificatesInStore(hTemp, p)) != NULL)
        if (HasKey(p) && ::CertAddCertificateContextToStore(hMy, p, CERT_STORE_ADD_REPLACE_EXISTING, NULL))
            added++;
    // The test of hMy keeps the earlier 8011 from being overwritten when the store did not open.
    if (hMy != NULL && added == 0)
        result = Fail(8004, "The certificate data holds no certificate with its key");
    if (hMy != NULL)
        ::CertCloseStore(hMy, 0);
    ::CertCloseStore(hTemp, 0);
    return result;
}

// Writes the signer's certificate and key to a PKCS#12 file under a new password and, if the flag
// asks for it, then removes the certificate from the store. From the copy onwards each step runs
// only while result is 0, so the releases at the end are reached on every path.
long CCAPIObj::Export(const std::string& path, const std::string& signerID, long flags)
{
    // The certificate is copied out and the store closed untouched: a store whose certificates
    // gain properties writes them all back when it is finally released.
    HCERTSTORE hMy = OpenMy();
    if (hMy == NULL)
        return Fail(8011, "The certificate store cannot be opened");
    // The copy carries its properties along, among them the key container that WritePkcs12 needs
    // to find the private key.
    HCERTSTORE hCopy = ::CertOpenStore(CERT_STORE_PROV_MEMORY, 0, 0, 0, NULL);
    PCCERT_CONTEXT pFound = FindSignerCertificate(hMy, signerID);
    PCCERT_CONTEXT p = NULL;
    if (pFound != NULL && hCopy != NULL)
        ::CertAddCertificateContextToStore(hCopy, pFound, CERT_STORE_ADD_ALWAYS, &p);
    if (pFound != NULL)
        ::CertFreeCertificateContext(pFound);
    ::CertCloseStore(hMy, 0);
    long result = 0;
    if (p == NULL)
        result = Fail(8012, "No certificate of " + signerID + " in the certificate store");
    std::string password;
    if (result == 0 && !AskNewPassword(&password))
        result = m_nError;
    if (result == 0)
    {
        Bytes pfx;
        std::string error;
        if (!WritePkcs12(p, password, &pfx, &error))
            result = Fail(8013, "The PFX file cannot be made: " + error);
        else if (!WriteFileBytes(path, pfx))
            result = Fail(8014, "The PFX file cannot be written: " + path);
        ::SecureZeroMemory(&password[0], password.size());
    }
    Bytes sha1(20);
    DWORD cbHash = (DWORD)sha1.size();
    // The hash must be read before p is freed below, and removal runs after the contexts and
    // stores are closed. As result has to be 0, a certificate whose file was not written stays in
    // the store.
    const bool bRemove = result == 0 && (flags & TWCA_EXPORT_REMOVE) &&
                         ::CertGetCertificateContextProperty(p, CERT_SHA1_HASH_PROP_ID, sha1.data(), &cbHash);
    if (p != NULL)
        ::CertFreeCertificateContext(p);
    if (hCopy != NULL)
        ::CertCloseStore(hCopy, 0);
    if (result == 0 && (flags & TWCA_EXPORT_REMOVE) && !(bRemove && RemoveFromMy(sha1)))
        result = Fail(8015, "The certificate cannot be removed from the certificate store");
    return result;
}

// Rewrites a PKCS#12 file under a new password. Nothing is written until the old password has
// opened the file and the new one has been accepted, and WriteFileBytes then replaces the file
// whole. m_strChangedFile is set only on success, so it holds the path of the last file changed.
long CCAPIObj::ChangePassword(const std::string& path)
{
    Bytes data;
    if (!ReadFileBytes(path, &data))
        return Fail(8001, "The PFX file cannot be read: " + path);
    CRYPT_DATA_BLOB blob = {(DWORD)data.size(), data.data()};
    if (!::PFXIsPFXBlob(&blob))
        return Fail(8002, "Not a PFX file: " + path);
    std::string oldPassword;
    if (!AskPassword(&oldPassword))
        return m_nError;
    HCERTSTORE h = OpenPfx(data, oldPassword, CRYPT_EXPORTABLE | CRYPT_USER_KEYSET);
    ::SecureZeroMemory(&oldPassword[0], oldPassword.size());
    if (h == NULL)
        return Fail(8003, "Wrong password of the PFX file");
    PCCERT_CONTEXT p = FirstWithKey(h);
    long result = p != NULL ? 0 : Fail(8004, "The PFX file holds no certificate with its key");
    std::string newPassword;
    if (result == 0 && !AskNewPassword(&newPassword))
        result = m_nError;
    if (result == 0)
    {
        Bytes pfx;
        std::string error;
        if (!WritePkcs12(p, newPassword, &pfx, &error))
            result = Fail(8013, "The PFX file cannot be made: " + error);
        else if (!WriteFileBytes(path, pfx))
            result = Fail(8014, "The PFX file cannot be written: " + path);
        else
            m_strChangedFile = path;
        ::SecureZeroMemory(&newPassword[0], newPassword.size());
    }
    if (p != NULL)
        ::CertFreeCertificateContext(p);
    ::CertCloseStore(h, 0);
    return result;
}

// Reads one property of the loaded certificate as text, or an empty string when none is loaded.
// Invoke passes six ids; the default branch serves the remaining one, the fingerprint.
std::string CCAPIObj::Detail(DISPID id) const
{
    if (m_pCert == NULL)
        return std::string();
    const CERT_INFO* pInfo = m_pCert->pCertInfo;
    switch (id)
    {
    case TWCA_ID_SERIAL:
        return HexBig(pInfo->SerialNumber.pbData, pInfo->SerialNumber.cbData, true);
    case TWCA_ID_SUBJECT:
        return NameText(pInfo->Subject);
    case TWCA_ID_ISSUER:
        return NameText(pInfo->Issuer);
    case TWCA_ID_NOTBEFORE:
        return TimeText(pInfo->NotBefore);
    case TWCA_ID_NOTAFTER:
        return TimeText(pInfo->NotAfter);
    default: {
        BYTE hash[20];
        DWORD n = sizeof(hash);
        if (!::CertGetCertificateContextProperty(m_pCert, CERT_SHA1_HASH_PROP_ID, hash, &n))
            return std::string();
        return HexBig(hash, n, false);
    }
    }
}

STDMETHODIMP CCAPIObj::Invoke(DISPID id, REFIID riid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                              EXCEPINFO*, UINT*)
{
    if (!InlineIsEqualGUID(riid, IID_NULL))
        return DISP_E_UNKNOWNINTERFACE;
    // Setting a property is not supported; a call must come as a method or a property read.
    if ((flags & (DISPATCH_METHOD | DISPATCH_PROPERTYGET)) == 0)
        return DISP_E_MEMBERNOTFOUND;
    if (params != NULL && params->cNamedArgs > 0)
        return DISP_E_NONAMEDARGS;
    if (result)
        VariantInit(result);
    const CComDispArgs args(params);
    std::string t[3];
    LONG n[3] = {0, 0, 0};
    // Each of the first three arguments is read both as text and as a number, and the case below
    // picks the form it needs. An argument that was not passed stays an empty string or 0.
    for (UINT i = 0; i < 3 && i < args.Count(); i++)
    {
        std::wstring w;
        if (SUCCEEDED(args.Text(i, &w)))
            t[i] = ComWideToAnsi(w.c_str(), (int)w.size());
        args.Int(i, &n[i]);
    }
    LONG n3 = 0;
    args.Int(3, &n3);
    bool isText = false;
    std::string text;
    long code = 0;
    char line[64];
    snprintf(line, sizeof(line), "%ld(", (long)id);
    std::string logged = line;
    switch (id)
    {
    // The error queries leave the recorded error alone, so they can be repeated. The operations
    // that can fail clear it before they start.
    case TWCA_ID_ERRORCODE:
        code = m_nError;
        break;
    case TWCA_ID_ERRORMSG:
        isText = true;
        text = m_strError;
        break;
    case TWCA_ID_SERIAL:
    case TWCA_ID_SUBJECT:
    case TWCA_ID_ISSUER:
    case TWCA_ID_NOTBEFORE:
    case TWCA_ID_NOTAFTER:
    case TWCA_ID_FINGERPRINT:
        isText = true;
        text = Detail(id);
        break;
    case TWCA_ID_SIGN:
        snprintf(line, sizeof(line), ", %ld, %ld", (long)n[2], (long)n3);
        logged += Quote(t[0]) + ", " + Quote(t[1]) + line;
        m_nError = 0;
        m_strError.clear();
        isText = true;
        text = Sign(t[0], n[2], n3);
        break;
    case TWCA_ID_CHANGEDFILE:
        isText = true;
        text = m_strChangedFile;
        break;
    case TWCA_ID_LOAD:
        snprintf(line, sizeof(line), ", %ld", (long)n[2]);
        // The password is masked in the log, and for an import only the size of the data is
        // written.
        logged += Quote(t[0]) + ", \"***\"" + line;
        m_nError = 0;
        m_strError.clear();
        code = Load(t[0], t[1]);
        break;
    case TWCA_ID_IMPORT:
        snprintf(line, sizeof(line), "<%u bytes>, %ld", (unsigned)t[0].size(), (long)n[1]);
        logged += line;
        m_nError = 0;
        m_strError.clear();
        code = Import(t[0]);
        break;
    case TWCA_ID_EXPORT:
        snprintf(line, sizeof(line), ", %ld", (long)n[2]);
        logged += Quote(t[0]) + ", " + Quote(t[1]) + line;
        m_nError = 0;
        m_strError.clear();
        code = Export(t[0], t[1], n[2]);
        break;
    case TWCA_ID_CHANGEPASSWORD:
        logged += Quote(t[0]);
        m_nError = 0;
        m_strError.clear();
        code = ChangePassword(t[0]);
        break;
    case TWCA_ID_BEGINLOAD:
        Unload();
        break;
    case TWCA_ID_PASSWORDPROMPT:
        logged += Quote(t[0]) + ", " + Quote(t[1]);
        m_strPromptCaption = t[0];
        m_strPrompt = t[1];
        break;
    case TWCA_ID_NEWPASSWORDPROMPT:
        logged += Quote(t[0]) + ", " + Quote(t[1]) + ", " + Quote(t[2]);
        m_strNewCaption = t[0];
        m_strNewPrompt = t[1];
        m_strConfirmPrompt = t[2];
        break;
    case TWCA_ID_PASSWORDLENGTH:
        snprintf(line, sizeof(line), "%ld, %ld", (long)n[0], (long)n[1]);
        logged += line;
        m_nMinLength = n[0];
        m_nMaxLength = n[1];
        break;
    default:
        // An unknown id returns here, so it is not logged.
        return DISP_E_MEMBERNOTFOUND;
    }
    Log(logged + ")");
    // A caller may ignore the result; the operation has already run and been logged by then.
    if (result == NULL)
        return S_OK;
    if (isText)
    {
        V_VT(result) = VT_BSTR;
        V_BSTR(result) = ComAnsiToBstr(text.c_str(), (int)text.size());
        return V_BSTR(result) != NULL ? S_OK : E_OUTOFMEMORY;
    }
    V_VT(result) = VT_I4;
    V_I4(result) = code;
    return S_OK;
}
