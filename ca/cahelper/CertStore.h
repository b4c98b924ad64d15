#pragma once
// The certificate store of the certificate helper control: the customer's PFX file per signer
// (cache, remembered entry, pre-sign data, selection dialog), remembered per user in the
// registry (the password only in memory), and the CA component "TWCACAPIX.CAPI" that loads,
// signs, imports, exports and re-protects it. Keeps the last error.
#include <afx.h>
#include <afxdisp.h>

class CDialog;

// Runs a dialog in place of its own modal run; the dialog's result.
typedef INT_PTR (*CertStoreDialogHook)(CDialog& dlg);

class CCertStore
{
public:
    CCertStore();
    ~CCertStore();
    CCertStore(const CCertStore&) = delete;
    CCertStore& operator=(const CCertStore&) = delete;

    // Creates the CA component once; TRUE when ready (else -1 / 5010).
    BOOL EnsureComponent();
    BOOL Sign(LPCTSTR pszSignerID, LPCTSTR pszSignerKey, LPCTSTR pszData, CString* pResult);
    BOOL Import(LPCTSTR pszSignerID, LPCTSTR pszSignerKey, LPCTSTR pszCertData);
    BOOL Export(LPCTSTR pszSignerID, LPCTSTR pszSignerKey, BOOL bRemove);
    // Always TRUE; the outcome is in the error.
    BOOL ChangePassword(LPCTSTR pszSignerID, LPCTSTR pszSignerKey);
    BOOL InitGetCAData(LPCTSTR pszSignerID, LPCTSTR pszSignerKey);
    // 0 serial number, 1 valid-from, 2 valid-to, 3 fingerprint, 4 issuer, 5 subject.
    CString GetCAData(int nIndex) const;

    BOOL AddPreSignData(LPCTSTR pszPID, LPCTSTR pszPassword, LPCTSTR pszFile);
    BOOL DelPreSignData(LPCTSTR pszPID);
    BOOL ClearPreSignData();
    BOOL LookupPreSignData(LPCTSTR pszPID, CString* pPassword, CString* pFile);

    BOOL GetError(int* pCode, CString* pMessage) const;
    void SetError(int nCode, const CString& strMessage);
    void SetErrorId(int nCode, UINT nMessageId);
    void ClearError();
    void SetDialogHook(CertStoreDialogHook pHook) { m_pDialogHook = pHook; }

    // The signer's remembered file, else "<root>DOZirudHK\<key>\<key>.pfx" when that folder
    // exists, else empty.
    CString DefaultPfxPath(LPCTSTR pszSignerID, LPCTSTR pszSignerKey);
    // Creates the folder and its missing parents. FALSE (with the error recorded) when the path
    // is MAX_PATH long or longer or the folder could not be made.
    BOOL CreateFolderPath(LPCTSTR pszFolder);

    // The registry key "Software\諾萬資訊\DOZirudHK" of HKCU.
    static CString ReadSignerPath(LPCTSTR pszSignerID);
    static void WriteSignerPath(LPCTSTR pszSignerID, LPCTSTR pszPath);
    // The PFX file of a signer key in a folder.
    static CString PfxFileOfFolder(const CString& strFolder, LPCTSTR pszSignerKey);

private:
    INT_PTR RunDialog(CDialog& dlg);
    // The component's last error (operations 2 and 1); 8070 becomes -2 when asked.
    void ComponentError(BOOL bMapCancel);
    BOOL ChooseFolder(LPCTSTR pszSignerID, LPCTSTR pszSignerKey, CString* pPfxPath);
    BOOL CheckIds(LPCTSTR pszSignerID, LPCTSTR pszSignerKey);

    CertStoreDialogHook m_pDialogHook = NULL;
    CString m_strError;
    int m_nError = 0;
    CString m_strLinks[4];
    CString m_strCAData[6];
    COleDispatchDriver m_driver;
    BOOL m_bReady = FALSE;
};

// Empties the cached signer, path and password and the remembered entries (not the pre-sign
// data, not the registry).
void ResetCertCache();
// Sets up a freshly created CA component with the prompt texts (25, 26) and the lengths (27).
BOOL ConfigureComponent(COleDispatchDriver& driver, UINT nPromptCaption, UINT nPrompt);
// A component operation without arguments: its text, empty when the call itself failed.
CString CallComponentText(COleDispatchDriver& driver, DISPID id);
// A method of the component with a number for its result, -1 when the call fails; the parameter
// types and the arguments as InvokeHelper takes them.
template <class... Args>
long CallComponentLong(COleDispatchDriver& driver, DISPID id, const BYTE* params = NULL, Args... args)
{
    long n = -1;
    try
    {
        driver.InvokeHelper(id, DISPATCH_METHOD, VT_I4, &n, params, args...);
    }
    catch (COleException* e)
    {
        e->Delete();
        n = -1;
    }
    return n;
}
