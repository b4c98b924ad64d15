#pragma once
// The certificate plug-in's object: the e-key signing core behind ICAPlugin, one signer and one
// set of broker addresses for the whole process.
#include <CAPlugin.h>

#include <afx.h>

// The broker addresses and the account-status code's digit pairing (values shared with the
// broker's servers): the built-in defaults.
struct CAPluginSettings
{
    CString strCAInfo = "http://www.broker.example/newweb/site/ca/";
    CString strValidate =
        "https://ekey.broker.example/login/CustomerValidate.jsp?idno=%s&logindate=%s&logintime=%s&code=%s";
    CString strAccount = "https://ebroker.broker.example/cgi-bin/ebqstan.cgi?idno=%s&logindate=%s&logintime=%s&code=%s";
    // The factor of each of the ID's last four digits: 0 month, 1 day, 2 minute, 3 second.
    int nPairing[4] = {0, 1, 2, 3};
};
const CAPluginSettings& GetCAPluginSettings();

class CCAPlugin : public ICAPlugin
{
public:
    CCAPlugin();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    BOOL Init(LPCSTR pszText) override;
    BOOL Sign(LPCSTR pszSignerID, LPCSTR pszID, ITSRequest* pRequest, char** ppData, char** ppSignature) override;
    BOOL GetError(CString& strMessage, int* pCode) override;
    void ResetCAData() override;
    BOOL CAUrl(BYTE* pRecord) override;

    // The account-status page address of the ID by the template; empty when the ID does not end
    // in four digits or the digest fails.
    CString AccountStatusCode(LPCSTR pszID, LPCSTR pszTemplate);

private:
    ~CCAPlugin() override;

    volatile LONG m_nRefs = 0;
    CRITICAL_SECTION m_root;
};
