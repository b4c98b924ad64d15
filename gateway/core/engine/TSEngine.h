#pragma once
// Carries out one host request: routes it to its pages, posts each over a fresh HTTP session,
// has the dispatcher parse the replies and write the result document.
#include <string>

#include "ITSPlugin.h"
#include "TSRequestList.h"
#include "TSStampHasher.h"

class CHttpSession;
class CSha1Hasher;
class CTSDispatcher;

class CTSEngine : public ITSStampHasher
{
public:
    CTSEngine();
    virtual ~CTSEngine();
    CTSEngine(const CTSEngine&) = delete;
    CTSEngine& operator=(const CTSEngine&) = delete;

    // Dispatcher, result and hasher made, the request list tied to this engine. False when
    // memory ran out (the engine then answers nothing).
    bool Setup();

    void SetUserInfo(const char* proxy, const char* bypass, const char* third, const char* fourth);
    const std::string& GetProxy() const { return m_strProxy; }
    const std::string& GetProxyBypass() const { return m_strBypass; }

    // The request list filled for the pair, each item built against the base URL.
    void Build(const char* base, int market, int function, const TSTextList* user, const TSTextList* signature,
               const TSRecordList* parameters);
    // Posts every item, parses the replies; out := the result document (left as it was when
    // the engine has no dispatcher).
    void Run(std::string& out);
    // One POST: 1 with the reply text, else 0. The log shows the body with its secrets masked
    // (with bMaskParams also the parameters).
    int PostItem(const std::string& url, const std::string& body, std::string& reply, bool bMaskParams = false);
    // A new open session (through the proxy when one is set); null when it cannot be opened.
    CHttpSession* OpenSession();

    int HashStamp(const char* text, std::string& out) override;
    CSha1Hasher* GetStampHasher() override { return m_pHasher; }

    int GetResultFlag() const { return m_nResultFlag; }
    CTSRequestList& GetRequestList() { return m_requests; }
    CTSDispatcher* GetDispatcher() const { return m_pDispatcher; }

private:
    CTSDispatcher* m_pDispatcher;
    CTSRequestList m_requests;
    std::string m_strProxy;
    std::string m_strBypass;
    std::string m_strUser3;
    std::string m_strUser4;
    int m_nResultFlag;
    CSha1Hasher* m_pHasher;
};
