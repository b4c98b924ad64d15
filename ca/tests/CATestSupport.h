#pragma once
// The certificate helpers' tests: the plug-in module beside the test program, the certificate
// peer's fixture folder, a request that yields a text, the registry values of the e-key family.
#include <windows.h>

#include <CAPlugin.h>

#include <string>

inline std::string CATestFolder()
{
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szPath, sizeof(szPath));
    std::string folder(szPath);
    return folder.substr(0, folder.find_last_of('\\'));
}

// A plug-in module loaded for a test (by default the one beside the test program).
class CPluginModule
{
public:
    explicit CPluginModule(const std::string& path = CATestFolder() + "\\doZirudHKEKey.dll")
    {
        m_hModule = ::LoadLibraryA(path.c_str());
        if (m_hModule != NULL)
            m_pGet = (GetCAPluginProc)(void*)::GetProcAddress(m_hModule, "GetCAPlugin");
    }
    ~CPluginModule()
    {
        if (m_hModule != NULL)
            ::FreeLibrary(m_hModule);
    }
    bool IsLoaded() const { return m_pGet != NULL; }
    GetCAPluginProc Get() const { return m_pGet; }

private:
    HMODULE m_hModule = NULL;
    GetCAPluginProc m_pGet = NULL;
};

#include <ITSRequest.h>
#include <PeerProcess.h>
#include <TestPump.h>

#include <objbase.h>

#include <functional>

// The registry key of the e-key family and its two values ("" when missing).
const char kEKeyRegistryKey[] = "Software\\諾萬資訊\\ekey";
inline std::string EKeyRegistryValue(const char* pszName)
{
    char szValue[4096] = "";
    DWORD n = sizeof(szValue) - 1;
    if (::RegGetValueA(HKEY_CURRENT_USER, kEKeyRegistryKey, pszName, RRF_RT_REG_SZ, NULL, szValue, &n) != ERROR_SUCCESS)
        return std::string();
    return szValue;
}
inline void SetEKeyRegistry(const char* pszID, const char* pszPath)
{
    HKEY hKey = NULL;
    if (::RegCreateKeyExA(HKEY_CURRENT_USER, kEKeyRegistryKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL) !=
        ERROR_SUCCESS)
        return;
    ::RegSetValueExA(hKey, "SignerID", 0, REG_SZ, (const BYTE*)pszID, (DWORD)strlen(pszID) + 1);
    ::RegSetValueExA(hKey, "CAPathFile", 0, REG_SZ, (const BYTE*)pszPath, (DWORD)strlen(pszPath) + 1);
    ::RegCloseKey(hKey);
}

// A fixture folder with "certsig.p12" under the password, made by the certificate peer; it
// checks signatures with the certificate's public key.
class CCertPeer
{
public:
    bool Start(const char* pszPassword, const char* pszSubject = "A123456789")
    {
        return m_peer.Start("ca/tests/cert_peer.py", {"--password", pszPassword, "--subject", pszSubject}, 60000);
    }
    // A value of openssl's view of the certificate ("serial", "SHA1 Fingerprint", "notBefore",
    // "notAfter", "subject", "issuer").
    std::string Info(const std::string& name) const
    {
        std::string text;
        m_peer.ReadControlFile("cert.info", text);
        size_t at = 0;
        while (at < text.size())
        {
            size_t end = text.find('\n', at);
            if (end == std::string::npos)
                end = text.size();
            const std::string line = text.substr(at, end - at);
            const size_t eq = line.find('=');
            if (eq != std::string::npos && _stricmp(line.substr(0, eq).c_str(), name.c_str()) == 0)
                return line.substr(eq + 1);
            at = end + 1;
        }
        return std::string();
    }
    // Whether openssl opens the PKCS#12 file (a path below the folder, "/" separated).
    bool Pkcs12Opens(const std::string& relativePath, const std::string& password)
    {
        ::DeleteFileA((Folder() + "\\pkcs12.out").c_str());
        if (!m_peer.WriteControlFile("pkcs12.req", relativePath + "\n" + password + "\n"))
            return false;
        std::string answer;
        PumpUntil([&] { return m_peer.ReadControlFile("pkcs12.out", answer) && !answer.empty(); }, 30000);
        return answer == "OK";
    }
    std::string Folder() const { return m_peer.ControlDirWindows(); }
    std::string CertHash() const
    {
        std::string text;
        m_peer.ReadControlFile("cert.sha256", text);
        return text;
    }
    // Whether the signature (hex) is RSA with MD5 of the text by the certificate's key.
    bool Verifies(const std::string& text, const std::string& signatureHex)
    {
        std::string hex;
        for (unsigned char c : text)
        {
            char sz[3];
            snprintf(sz, sizeof(sz), "%.2x", c);
            hex += sz;
        }
        ::DeleteFileA((Folder() + "\\verify.out").c_str());
        if (!m_peer.WriteControlFile("verify.req", hex + "\n" + signatureHex + "\n"))
            return false;
        std::string answer;
        PumpUntil([&] { return m_peer.ReadControlFile("verify.out", answer) && !answer.empty(); }, 30000);
        return answer == "OK";
    }

private:
    CPeerProcess m_peer;
};

// A request that yields its text to sign (or nothing).
class CTextRequest : public ITSRequest
{
public:
    explicit CTextRequest(const char* pszText) : m_bHas(pszText != NULL), m_strText(pszText != NULL ? pszText : "") {}
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    int Call(LPARAM) override { return -1; }
    void Cancel() override {}
    BOOL GetResult(ITSResult**) override { return FALSE; }
    void SetSignData(LPCSTR) override {}
    int SignWith(ICAPlugin*, LPCSTR, LPCSTR, LPCSTR) override { return -1; }
    LPCSTR GetErrorText() override { return ""; }
    int GetErrorNo() override { return 0; }
    BOOL GetSignData(char** ppData) override
    {
        if (!m_bHas)
            return FALSE;
        *ppData = (char*)::CoTaskMemAlloc(m_strText.size() + 1);
        memcpy(*ppData, m_strText.c_str(), m_strText.size() + 1);
        return TRUE;
    }

private:
    bool m_bHas;
    std::string m_strText;
};

// The selection dialog's caption.
const char kCertDialogTitle[] = "憑證選取";

// Answers the next selection dialog of this thread: folder and password, then OK (bOK) or Cancel.
// The count of dialogs answered goes up by one.
inline void AnswerCertDialog(int& nShown, const std::string& folder, const std::string& password, bool bOK = true,
                             std::function<void(HWND)> during = nullptr)
{
    AnswerThreadDialog(kCertDialogTitle, [&nShown, folder, password, bOK, during](HWND hDlg) {
        nShown++;
        ::SetDlgItemTextA(hDlg, 6001, folder.c_str());
        ::SetDlgItemTextA(hDlg, 6006, password.c_str());
        if (during)
            during(hDlg);
        ::PostMessageA(hDlg, WM_COMMAND, bOK ? IDOK : IDCANCEL, 0);
    });
}
