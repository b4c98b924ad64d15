// pkns32.dll on CryptoAPI. A PKCS#12 file is imported into a temporary store; its private key
// leaves the key container as a private-key blob (the container is removed again), and a
// signature imports that blob into a verification context of its own.
#include "pkns32.h"

#include <objbase.h>
#include <wincrypt.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Imports share one key container: one at a time.
CRITICAL_SECTION g_importLock;

// Buffers for the caller come from the COM task allocator because CR_FreeMem releases them with
// CoTaskMemFree. An empty input still asks for one byte, so NULL can only mean that memory ran
// out.
BYTE* CopyOut(const BYTE* p, DWORD n)
{
    BYTE* pOut = (BYTE*)::CoTaskMemAlloc(n > 0 ? n : 1);
    if (pOut != NULL && n > 0)
        memcpy(pOut, p, n);
    return pOut;
}

// The certificate's private key as a private-key blob; the key's container is removed.
int ExportKey(PCCERT_CONTEXT pCert, std::vector<BYTE>& blob)
{
    HCRYPTPROV hProv = 0;
    DWORD dwSpec = 0;
    BOOL bFree = FALSE;
    // The silent flag makes the call fail where the provider would otherwise show a dialog. bFree
    // tells whether hProv has to be released here.
    if (!::CryptAcquireCertificatePrivateKey(pCert, CRYPT_ACQUIRE_SILENT_FLAG, NULL, &hProv, &dwSpec, &bFree))
        return CR_ERR_NOKEY;
    int nResult = CR_ERR_NOKEY;
    HCRYPTKEY hKey = 0;
    // The key reports spec 3 but answers as the exchange key.
    if (::CryptGetUserKey(hProv, AT_KEYEXCHANGE, &hKey) || ::CryptGetUserKey(hProv, AT_SIGNATURE, &hKey))
    {
        DWORD n = 0;
        // The first call only asks for the size. Exporting works because the import marked the key
        // with CRYPT_EXPORTABLE.
        if (::CryptExportKey(hKey, 0, PRIVATEKEYBLOB, 0, NULL, &n) && n > 0)
        {
            blob.resize(n);
            if (::CryptExportKey(hKey, 0, PRIVATEKEYBLOB, 0, blob.data(), &n))
            {
                // The second call puts the number of bytes written into n, which may be less than
                // the size first reported.
                blob.resize(n);
                nResult = 0;
            }
        }
        ::CryptDestroyKey(hKey);
    }
    char szContainer[512] = "";
    char szProvider[512] = "";
    DWORD nContainer = sizeof(szContainer), nProvider = sizeof(szProvider), dwType = 0, nType = sizeof(dwType);
    // The container can only be deleted by name, provider and type, so all three are read while
    // hProv is still open.
    const BOOL bNamed = ::CryptGetProvParam(hProv, PP_CONTAINER, (BYTE*)szContainer, &nContainer, 0) &&
                        ::CryptGetProvParam(hProv, PP_NAME, (BYTE*)szProvider, &nProvider, 0) &&
                        ::CryptGetProvParam(hProv, PP_PROVTYPE, (BYTE*)&dwType, &nType, 0);
    if (bFree)
        ::CryptReleaseContext(hProv, 0);
    if (bNamed)
    {
        // Importing the file stored the private key in a container on disk, and this call deletes
        // it. With CRYPT_DELETEKEYSET no usable handle comes back, so hDelete needs no release.
        HCRYPTPROV hDelete = 0;
        ::CryptAcquireContextA(&hDelete, szContainer, szProvider, dwType, CRYPT_DELETEKEYSET);
    }
    return nResult;
}

} // namespace

// The import lock is set up before any exported function can be called and lasts until the DLL is
// unloaded.
BOOL WINAPI DllMain(HINSTANCE, DWORD dwReason, LPVOID)
{
    if (dwReason == DLL_PROCESS_ATTACH)
        ::InitializeCriticalSection(&g_importLock);
    else if (dwReason == DLL_PROCESS_DETACH)
        ::DeleteCriticalSection(&g_importLock);
    return TRUE;
}

// Both output buffers belong to the caller, who frees them with CR_FreeMem. Once the arguments are
// accepted, the outputs are cleared first, so every later failure leaves null pointers and zero
// lengths.
extern "C" __declspec(dllexport) int __cdecl CR_ParseP12File(const char* pszPassword, const BYTE* pData, int nData,
                                                           BYTE** ppCert, int* pnCert, BYTE** ppKey, int* pnKey,
                                                           BYTE** ppExtra1, int* pnExtra1, BYTE** ppExtra2,
                                                           int* pnExtra2)
{
    if (pszPassword == NULL || pData == NULL || nData <= 0 || ppCert == NULL || pnCert == NULL || ppKey == NULL ||
        pnKey == NULL)
        return CR_ERR_ARGUMENT;
    *ppCert = *ppKey = NULL;
    *pnCert = *pnKey = 0;
    // The two further buffers are not used by this library.
    if (ppExtra1 != NULL)
        *ppExtra1 = NULL;
    if (pnExtra1 != NULL)
        *pnExtra1 = 0;
    if (ppExtra2 != NULL)
        *ppExtra2 = NULL;
    if (pnExtra2 != NULL)
        *pnExtra2 = 0;

    // The import wants a wide password. The length -1 includes the terminator, so "abc" gives 4.
    const int nWide = ::MultiByteToWideChar(CP_ACP, 0, pszPassword, -1, NULL, 0);
    std::vector<wchar_t> password(nWide > 0 ? (size_t)nWide : 1, L'\0');
    if (nWide > 0)
        ::MultiByteToWideChar(CP_ACP, 0, pszPassword, -1, password.data(), nWide);
    // The blob structure has no const pointer; the PFX functions only read the data.
    CRYPT_DATA_BLOB pfx = {(DWORD)nData, const_cast<BYTE*>(pData)};

    ::EnterCriticalSection(&g_importLock);
    // nResult names the stage reached: CR_ERR_P12 until the store opens, then CR_ERR_NOKEY until a
    // certificate's key has been exported.
    int nResult = CR_ERR_P12;
    std::vector<BYTE> cert, key;
    // A file of the wrong format and a wrong password both give a NULL store, so the caller sees
    // the same CR_ERR_P12 for either.
    HCERTSTORE hStore = ::PFXIsPFXBlob(&pfx) ? ::PFXImportCertStore(&pfx, password.data(), CRYPT_EXPORTABLE) : NULL;
    if (hStore != NULL)
    {
        nResult = CR_ERR_NOKEY;
        PCCERT_CONTEXT pCert = NULL;
        // Each call frees the context passed in, and running on to NULL frees the last one.
        // Leaving the loop early would require a CertFreeCertificateContext for the current one.
        while ((pCert = ::CertEnumCertificatesInStore(hStore, pCert)) != NULL)
        {
            DWORD n = 0;
            // Certificates without a private key, such as the issuers' ones in the chain, lack
            // this property and are skipped.
            if (!::CertGetCertificateContextProperty(pCert, CERT_KEY_PROV_INFO_PROP_ID, NULL, &n))
                continue;
            const int nKey = ExportKey(pCert, key);
            if (nKey == 0 && cert.empty())
            {
                cert.assign(pCert->pbCertEncoded, pCert->pbCertEncoded + pCert->cbCertEncoded);
                nResult = 0;
            }
        }
        ::CertCloseStore(hStore, 0);
    }
    ::SecureZeroMemory(password.data(), password.size() * sizeof(wchar_t));
    ::LeaveCriticalSection(&g_importLock);
    // The key bytes are wiped on both paths before the vector gives its memory back; a plain
    // memset there could be optimised away.
    if (nResult != 0)
    {
        ::SecureZeroMemory(key.data(), key.size());
        return nResult;
    }
    *ppCert = CopyOut(cert.data(), (DWORD)cert.size());
    *ppKey = CopyOut(key.data(), (DWORD)key.size());
    ::SecureZeroMemory(key.data(), key.size());
    // The caller gets both buffers or neither. CoTaskMemFree accepts the NULL of the copy that
    // failed.
    if (*ppCert == NULL || *ppKey == NULL)
    {
        ::CoTaskMemFree(*ppCert);
        ::CoTaskMemFree(*ppKey);
        *ppCert = *ppKey = NULL;
        return CR_ERR_MEMORY;
    }
    *pnCert = (int)cert.size();
    *pnKey = (int)key.size();
    return 0;
}

// pInfo must have room for CR_CERTINFO_SIZE bytes. Only the first 288 can be written here, 32 for
// the hash and up to 256 for the subject; the rest keeps what the caller had in it.
extern "C" __declspec(dllexport) int __cdecl CR_ParseCert(const BYTE* pCert, int nCert, BYTE* pInfo)
{
    if (pCert == NULL || nCert <= 0 || pInfo == NULL)
        return CR_ERR_ARGUMENT;
    // Decoding first rejects bytes that are no certificate with CR_ERR_CERT before anything is
    // written to pInfo.
    PCCERT_CONTEXT pContext = ::CertCreateCertificateContext(X509_ASN_ENCODING, pCert, (DWORD)nCert);
    if (pContext == NULL)
        return CR_ERR_CERT;
    int nResult = CR_ERR_CRYPT;
    HCRYPTPROV hProv = 0;
    // SHA-256 needs the AES provider type; PROV_RSA_FULL, which is enough for CR_MD5, doesn't
    // offer it.
    if (::CryptAcquireContextA(&hProv, NULL, NULL, PROV_RSA_AES, CRYPT_VERIFYCONTEXT))
    {
        HCRYPTHASH hHash = 0;
        if (::CryptCreateHash(hProv, CALG_SHA_256, 0, 0, &hHash))
        {
            DWORD n = 32;
            if (::CryptHashData(hHash, pCert, (DWORD)nCert, 0) && ::CryptGetHashParam(hHash, HP_HASHVAL, pInfo, &n, 0))
                nResult = 0;
            ::CryptDestroyHash(hHash);
        }
        ::CryptReleaseContext(hProv, 0);
    }
    // The 256 includes the terminating zero, so a longer name is cut off.
    if (nResult == 0)
        ::CertGetNameStringA(pContext, CERT_NAME_SIMPLE_DISPLAY_TYPE, 0, NULL, (char*)pInfo + CR_CERTINFO_SUBJECT_AT,
                             256);
    ::CertFreeCertificateContext(pContext);
    return nResult;
}

extern "C" __declspec(dllexport) int __cdecl CR_MD5(const BYTE* pData, int nData, BYTE* pDigest)
{
    // A null pointer is accepted only together with length 0.
    if ((pData == NULL && nData > 0) || nData < 0 || pDigest == NULL)
        return CR_ERR_ARGUMENT;
    int nResult = CR_ERR_CRYPT;
    HCRYPTPROV hProv = 0;
    if (!::CryptAcquireContextA(&hProv, NULL, NULL, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
        return nResult;
    HCRYPTHASH hHash = 0;
    if (::CryptCreateHash(hProv, CALG_MD5, 0, 0, &hHash))
    {
        DWORD n = 16;
        if (::CryptHashData(hHash, pData, (DWORD)nData, 0) && ::CryptGetHashParam(hHash, HP_HASHVAL, pDigest, &n, 0))
            nResult = 0;
        ::CryptDestroyHash(hHash);
    }
    ::CryptReleaseContext(hProv, 0);
    return nResult;
}

extern "C" __declspec(dllexport) int __cdecl CR_RsaSign(const BYTE* pKey, int nKey, const BYTE* pDigest, int nDigest,
                                                      BYTE** ppSignature, int* pnSignature)
{
    // The digest must be exactly 16 bytes: CryptSetHashParam gets no length and reads as many
    // bytes as an MD5 value has.
    if (pKey == NULL || nKey <= 0 || pDigest == NULL || nDigest != 16 || ppSignature == NULL || pnSignature == NULL)
        return CR_ERR_ARGUMENT;
    *ppSignature = NULL;
    *pnSignature = 0;
    HCRYPTPROV hProv = 0;
    // A verification context has no stored container, so the imported key disappears when the
    // context is released.
    if (!::CryptAcquireContextA(&hProv, NULL, MS_ENHANCED_PROV_A, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
        return CR_ERR_CRYPT;
    int nResult = CR_ERR_NOKEY;
    HCRYPTKEY hKey = 0;
    // Takes the plain private-key blob that CR_ParseP12File returned; it was exported without
    // encryption, so no decryption key is passed.
    if (::CryptImportKey(hProv, pKey, (DWORD)nKey, 0, 0, &hKey))
    {
        nResult = CR_ERR_CRYPT;
        HCRYPTHASH hHash = 0;
        if (::CryptCreateHash(hProv, CALG_MD5, 0, 0, &hHash))
        {
            DWORD n = 0;
            // The finished digest is placed into the hash object instead of hashing data, so the
            // signature covers the caller's digest itself. The first signing call only returns the
            // length, 256 bytes for a 2048-bit key.
            if (::CryptSetHashParam(hHash, HP_HASHVAL, pDigest, 0) &&
                ::CryptSignHashA(hHash, AT_KEYEXCHANGE, NULL, 0, NULL, &n) && n > 0)
            {
                std::vector<BYTE> signature(n);
                if (::CryptSignHashA(hHash, AT_KEYEXCHANGE, NULL, 0, signature.data(), &n))
                {
                    // CryptoAPI writes the signature little-endian.
                    signature.resize(n);
                    // Reversing gives the big-endian order of PKCS#1: 01 02 03 becomes 03 02 01.
                    std::vector<BYTE> reversed(signature.rbegin(), signature.rend());
                    *ppSignature = CopyOut(reversed.data(), n);
                    if (*ppSignature != NULL)
                    {
                        *pnSignature = (int)n;
                        nResult = 0;
                    }
                    else
                        nResult = CR_ERR_MEMORY;
                }
            }
            ::CryptDestroyHash(hHash);
        }
        ::CryptDestroyKey(hKey);
    }
    ::CryptReleaseContext(hProv, 0);
    return nResult;
}

// Releases the buffers made by CopyOut; NULL is allowed and does nothing.
extern "C" __declspec(dllexport) void __cdecl CR_FreeMem(void* p)
{
    ::CoTaskMemFree(p);
}
