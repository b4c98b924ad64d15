// Test doubles of the certificate side of the trading proxy: a certificate plug-in that records
// what it is asked, a trading object that answers sign checks as told, certificate records and
// the trading manager's certificate windows.
#pragma once

#include <KRProxy2.h>

#include <afx.h>
#include <objbase.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "MgrKR.h"

// A certificate record with the texts given (each zero-terminated in its field).
inline std::vector<BYTE> MakeCARecord(int nFlag, const char* pszPlugin, const char* pszKey, const char* pszText2,
                                      const char* pszStart = "", const char* pszText3 = "",
                                      const char* pszNotice = "")
{
    std::vector<BYTE> record(KR_CA_RECORD, 0);
    memcpy(&record[KR_CA_FLAG_AT], &nFlag, sizeof(nFlag));
    strcpy((char*)&record[KR_CA_PLUGIN_AT], pszPlugin);
    strcpy((char*)&record[KR_CA_START_AT], pszStart);
    strcpy((char*)&record[KR_CA_KEY_AT], pszKey);
    strcpy((char*)&record[KR_CA_TEXT3_AT], pszText3);
    strcpy((char*)&record[KR_CA_NOTICE_AT], pszNotice);
    strcpy((char*)&record[KR_CA_TEXT2_AT], pszText2);
    return record;
}

class CTestCAPlugin : public ICAPlugin
{
public:
    struct SignCall
    {
        std::string strData, strKey, strExtra;
    };

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (ppv == NULL)
            return E_POINTER;
        *ppv = NULL;
        if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_ICAPlugin))
            return E_NOINTERFACE;
        AddRef();
        *ppv = static_cast<ICAPlugin*>(this);
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return (ULONG)++m_nRefs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const int n = --m_nRefs;
        if (n == 0)
            delete this;
        return (ULONG)n;
    }
    BOOL Init(LPCSTR pszStart) override
    {
        m_inits.push_back(pszStart != NULL ? pszStart : "(null)");
        return m_bInitOK;
    }
    void ResetCAData() override { m_nResets++; }
    BOOL CAUrl(BYTE* pRequest) override
    {
        m_urlRequests.emplace_back(pRequest, pRequest + KR_CAURL_REQUEST);
        return m_bUrlOK;
    }
    // The request's data is signed as it is; m_nSignError (negative) refuses with m_strSignError.
    BOOL Sign(LPCSTR pszSignerID, LPCSTR pszID, ITSRequest* pRequest, char** ppData, char** ppSignature) override
    {
        m_nError = 0;
        m_strError.clear();
        if (pRequest == NULL || ppData == NULL || !pRequest->GetSignData(ppData) || *ppData == NULL)
        {
            m_nError = -1;
            return FALSE;
        }
        m_signs.push_back({*ppData, pszID, pszSignerID});
        if (m_nSignError < 0)
        {
            m_nError = m_nSignError;
            m_strError = m_strSignError;
            return FALSE;
        }
        const std::string strSignature = std::string("SIG:") + *ppData;
        *ppSignature = (char*)::CoTaskMemAlloc(strSignature.size() + 1);
        memcpy(*ppSignature, strSignature.c_str(), strSignature.size() + 1);
        return TRUE;
    }
    BOOL GetError(CString& strMessage, int* pCode) override
    {
        strMessage = m_strError.c_str();
        *pCode = m_nError;
        return m_nError != 0;
    }

    int m_nRefs = 1;
    BOOL m_bInitOK = TRUE;
    BOOL m_bUrlOK = TRUE;
    int m_nSignError = 0;
    std::string m_strSignError;
    int m_nResets = 0;
    std::vector<std::string> m_inits;
    std::vector<std::vector<BYTE>> m_urlRequests;
    std::vector<SignCall> m_signs;
    int m_nError = 0;
    std::string m_strError;
};

// Registers a plug-in double under a name for the life of the object.
class CRegisteredCAPlugin
{
public:
    explicit CRegisteredCAPlugin(const char* pszName) : m_strName(pszName), m_pPlugin(new CTestCAPlugin())
    {
        KRPSetCAObject(pszName, m_pPlugin);
    }
    ~CRegisteredCAPlugin()
    {
        KRPSetCAObject(m_strName.c_str(), NULL);
        m_pPlugin->Release();
    }
    CTestCAPlugin* operator->() const { return m_pPlugin; }
    CTestCAPlugin* Get() const { return m_pPlugin; }

private:
    std::string m_strName;
    CTestCAPlugin* m_pPlugin;
};

// A trading object whose sign checks are answered with m_answer; a second text beginning with
// "fail" is refused with code 7 ("bad", "E7"). m_nCall < 0 refuses the call, 1 leaves the request
// unanswered.
class CTestCATradeObj : public CKRTradeStandIn
{
public:
    struct Seen
    {
        KRP_CASIGNCHECK info;
        std::string strData, strSignature;
    };

    int OnCASignCheck(const KRP_CASIGNCHECK& info, LPCSTR pszData, LPCSTR pszSignature,
                      KRCASignAnswer& answer) override
    {
        m_seen.push_back({info, pszData, pszSignature});
        if (m_during)
            m_during();
        if (m_nCall != 0)
            return m_nCall;
        answer = m_answer;
        if (strncmp(info.szText, "fail", 4) == 0)
        {
            answer.nCode = 7;
            answer.strDescription = "bad";
            answer.strErrorCode = "E7";
        }
        return 0;
    }
    void Set(int nKind, const std::vector<BYTE>& record) { SetCAInfo(nKind, record.data()); }

    std::vector<Seen> m_seen;
    std::function<void()> m_during;
    int m_nCall = 0;
    KRCASignAnswer m_answer;
};

// The certificate windows the trading manager asks for, recorded.
class CRecordingCertDialogs : public ICertDialogs
{
public:
    void ShowCertMessage(int nType, LPCTSTR pszHtml) override { m_shown.push_back({nType, pszHtml}); }
    void RunSignCheck(LPCTSTR pszLabel) override { m_checked.push_back(pszLabel); }
    void CloseCertWindows() override { m_shown.clear(); }
    std::vector<std::pair<int, std::string>> m_shown;
    std::vector<std::string> m_checked;
};
