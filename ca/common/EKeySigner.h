#pragma once
// The e-key signing core: signs a text with the customer's certificate file "certsig.p12"
// through the outside crypto library pkns32.dll. The certificate file and its password of an
// ID come from the cache, the remembered entries or the certificate selection dialog; the
// chosen file is remembered per user in the registry (the password only in memory).
#include <afx.h>

class CCertSelectDlg;

// Runs the certificate selection dialog in place of its own modal run; the dialog's result.
typedef INT_PTR (*EKeyDialogHook)(CCertSelectDlg& dlg);

// The values of the customer-validation code shared with the broker's validation server.
struct EKeyCodeSettings
{
    INT32 nDivisor = 7;
    INT32 nModulus = 1000003;
};
EKeyCodeSettings& GetEKeyCodeSettings();

class CEKeySigner
{
public:
    CEKeySigner();
    // Unloads the crypto library.
    ~CEKeySigner();
    CEKeySigner(const CEKeySigner&) = delete;
    CEKeySigner& operator=(const CEKeySigner&) = delete;

    // Loads pkns32.dll from the folder (once per process); TRUE when it is loaded.
    BOOL LoadCryptoLibrary(LPCTSTR pszFolder);
    // A link slot (0 CA information page, 1 customer-validation page, 2 the ID); FALSE above 2.
    BOOL SetLink(int nIndex, LPCTSTR pszText);
    void SetDialogHook(EKeyDialogHook pHook) { m_pDialogHook = pHook; }
    // Signs the data (its bytes up to the end) with the ID's certificate; the result is
    // "signature hex;certificate hex". The signer ID is not used.
    BOOL Sign(LPCTSTR pszSignerID, LPCTSTR pszID, LPCTSTR pszData, CString* pResult);
    // The MD5 digest (16 bytes) of the data; the library's result (0 on success).
    int Digest(const BYTE* pData, int nData, BYTE* pDigest);
    // FALSE when no error is recorded; each output may be null.
    BOOL GetError(int* pCode, CString* pMessage) const;
    void SetError(int nCode, const CString& strMessage);
    void SetErrorId(int nCode, UINT nMessageId);
    void ClearError();

private:
    int CallParseP12(const CString& strPassword, const BYTE* pData, int nData, BYTE** ppCert, int* pnCert,
                     BYTE** ppKey, int* pnKey, BYTE** ppExtra1, int* pnExtra1, BYTE** ppExtra2, int* pnExtra2);
    int CallParseCert(const BYTE* pCert, int nCert, BYTE* pInfo);
    int CallRsaSign(const BYTE* pKey, int nKey, const BYTE* pDigest, int nDigest, BYTE** ppSig, int* pnSig);
    void CallFreeMem(void* p);
    void* Proc(LPCSTR pszName) const;
    BOOL SignFile(const CString& strPath, const CString& strPassword, LPCTSTR pszData, CString* pResult);

    EKeyDialogHook m_pDialogHook = NULL;
    CString m_strLinks[4];
    CString m_strError;
    int m_nError = 0;
};

// A string of the core's table.
CString LoadEKeyString(UINT nId);
// Forgets the cached ID, path and password and every remembered entry; the registry stays.
void ResetEKeyCache();
// The remembered certificate path of the ID (the registry's, when its SignerID is the ID).
CString ReadSignerPath(LPCTSTR pszID);
void WriteSignerPath(LPCTSTR pszID, LPCTSTR pszPath);
// The certificate file of a folder.
CString CertFileOfFolder(const CString& strFolder);
// The customer-validation page address of the ID by the template (ID, date, time, code);
// empty when the digest fails.
CString EKeyValidationCode(CEKeySigner& signer, LPCTSTR pszID, LPCTSTR pszTemplate);
// The template with its "%s" replaced by the values in order ("%%" is "%"; any other "%" stays
// as it is): an address template may come from outside.
CString FormatAddressTemplate(LPCTSTR pszTemplate, const CString* pValues, int nValues);
