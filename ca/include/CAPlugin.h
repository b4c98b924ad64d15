#pragma once
// The certificate plug-in's interface, as the plug-in (doZirudHKEKey.dll) and its hosts (the
// trading proxy, the trading manager) both see it: the object GetCAPlugin hands out and the
// address record of CAUrl.
#include <windows.h>
#include <unknwn.h>

#include <cstddef>

class CString;
struct ITSRequest;

// The address record of CAUrl: the page type, the customer's ID, the address (in and out) and
// the mode.
const int KR_CAURL_REQUEST = 4108;
const int KR_CAURL_TYPE_AT = 0;
const int KR_CAURL_USER_AT = 4;
const int KR_CAURL_TEXT_AT = 2053;
const int KR_CAURL_MODE_AT = 4104;
// Page types: CA information, customer validation, account status.
const int KR_CAURL_CAINFO = 0;
const int KR_CAURL_VALIDATE = 1;
const int KR_CAURL_ACCOUNT = 3;
// Modes: read the address, override it.
const int KR_CAURL_READ = 0;
const int KR_CAURL_OVERRIDE = 1;

struct CAURL_RECORD
{
    INT32 nType;
    char szID[2049];
    char szUrl[2051];
    INT32 nMode;
};
static_assert(sizeof(CAURL_RECORD) == KR_CAURL_REQUEST, "CAURL_RECORD");
static_assert(offsetof(CAURL_RECORD, nType) == KR_CAURL_TYPE_AT, "CAURL_RECORD");
static_assert(offsetof(CAURL_RECORD, szID) == KR_CAURL_USER_AT, "CAURL_RECORD");
static_assert(offsetof(CAURL_RECORD, szUrl) == KR_CAURL_TEXT_AT, "CAURL_RECORD");
static_assert(offsetof(CAURL_RECORD, nMode) == KR_CAURL_MODE_AT, "CAURL_RECORD");

// {7C1E4A52-3B9D-4F1E-9A6B-2D5C8E0F4A17}
const IID IID_ICAPlugin = {0x7c1e4a52, 0x3b9d, 0x4f1e, {0x9a, 0x6b, 0x2d, 0x5c, 0x8e, 0x0f, 0x4a, 0x17}};

// A certificate plug-in object. Texts handed over by Sign come from CoTaskMemAlloc and are freed
// with CoTaskMemFree on both sides.
struct ICAPlugin : public IUnknown
{
    // Binds the crypto library beside the plug-in; the text is not used.
    virtual BOOL Init(LPCSTR pszText) = 0;
    // Signs the text the request yields: *ppData comes back as the exact text signed ("x=..."),
    // *ppSignature as "signature hex;certificate hex".
    virtual BOOL Sign(LPCSTR pszSignerID, LPCSTR pszID, ITSRequest* pRequest, char** ppData, char** ppSignature) = 0;
    // The last error's message and code; TRUE only when an error is recorded.
    virtual BOOL GetError(CString& strMessage, int* pCode) = 0;
    // Forgets the cached and remembered certificates (the registry stays).
    virtual void ResetCAData() = 0;
    // Reads or overrides a broker address (a KR_CAURL_REQUEST-byte CAURL_RECORD).
    virtual BOOL CAUrl(BYTE* pRecord) = 0;

protected:
    virtual ~ICAPlugin() {}
};

// The plug-in's export: a new object with one reference; 0 for a null address.
typedef int(__cdecl* GetCAPluginProc)(ICAPlugin** ppPlugin);
