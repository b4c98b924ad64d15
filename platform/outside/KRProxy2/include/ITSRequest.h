#pragma once
// One request to the trading layer, as the trading manager and the certificate plug-in see it.
#include <windows.h>

struct ITSResult;
struct ICAPlugin;
struct KRP_ACCOUNT_BLOCK;

// One request to the trading layer.
struct ITSRequest
{
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // Sends it; the notify parameter (an event) is signalled when the answer is in. Negative
    // when it cannot be sent.
    virtual int Call(LPARAM lNotify) = 0;
    virtual void Cancel() = 0;
    // The answer (a counted reference); FALSE while there is none.
    virtual BOOL GetResult(ITSResult** ppResult) = 0;
    // Sign check: the data to sign, then the signature made by the plug-in (negative on failure,
    // with the error text and number).
    virtual void SetSignData(LPCSTR pszData) = 0;
    virtual int SignWith(ICAPlugin* pPlugin, LPCSTR pszKey, LPCSTR pszExtra, LPCSTR pszPlugin) = 0;
    virtual LPCSTR GetErrorText() = 0;
    virtual int GetErrorNo() = 0;
    // Holding queries: the account block (KRP_ACCOUNT_BLOCK); FALSE for other requests.
    virtual BOOL SetAccountInfo(const KRP_ACCOUNT_BLOCK* pBlock)
    {
        (void)pBlock;
        return FALSE;
    }
    // The text a certificate plug-in signs: a CoTaskMemAlloc text stored at *ppData (the caller
    // frees it); FALSE when the request has none.
    virtual BOOL GetSignData(char** ppData)
    {
        (void)ppData;
        return FALSE;
    }

protected:
    virtual ~ITSRequest() {}
};
