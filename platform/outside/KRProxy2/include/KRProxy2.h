#pragma once
// The trading object of one trading service, as the trading-login dialog reads it, and a
// stand-in object the program and the tests fill until the trading client is connected.
#include <windows.h>

#include <string>
#include <vector>

// Login kinds: identity number, securities account, futures/options account, other account.
const int KR_KIND_ID = 1;
const int KR_KIND_STOCK = 2;
const int KR_KIND_FUTURES = 4;
const int KR_KIND_OTHER = 8;
// A branch record: code at 0, name at 32 (both zero-terminated).
const int KR_BRANCH_RECORD = 288;
const int KR_BRANCH_NAME_AT = 32;
// The product page record: 4 bytes, then the page address at 4.
const int KR_PAGE_RECORD = 2056;
// The certificate-information record of kinds 1 to 3: the check flag (int32) at 4, the
// certificate plug-in's name at 8, the key text at 392, a second text at 1672 (zero-terminated
// within their fields).
const int KR_CA_RECORD = 1940;
const int KR_CA_FLAG_AT = 4;
const int KR_CA_PLUGIN_AT = 8;
const int KR_CA_KEY_AT = 392;
const int KR_CA_TEXT2_AT = 1672;

struct IKRTradeObj
{
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;
    // Bit mask of the login kinds offered.
    virtual int GetLoginKinds() = 0;
    virtual int GetBranchCount() = 0;
    // Fills a 288-byte record; 0 when the index has none.
    virtual int GetBranch(int nIndex, BYTE* pRecord) = 0;
    // Fills the 2056-byte product page record; 0 when there is none.
    virtual int GetProductPage(BYTE* pRecord) = 0;
    // Fills the 1940-byte certificate-information record of a kind (1 to 3); 0 when it has none.
    virtual int GetCAInfo(int nKind, BYTE* pRecord)
    {
        (void)nKind;
        (void)pRecord;
        return 0;
    }
    // Runs the sign check of a certificate record through its plug-in: 0 when it passed, else
    // the plug-in's error code. *pAbort turning non-zero asks the check to give up.
    virtual int CASignCheck(const BYTE* pRecord, volatile LONG* pAbort)
    {
        (void)pRecord;
        (void)pAbort;
        return -1;
    }

protected:
    virtual ~IKRTradeObj() {}
};

// A text of a certificate record read within its field (plug-in name, key, second text); FALSE
// for an unknown offset or a text that fills its field without an end.
BOOL KRGetCAText(const BYTE* pRecord, int nAt, std::string& strText);

// The trading-service object of a trade service.
typedef IKRTradeObj ITSObject;

// A trading object with the values given; reference counted, starts at 1.
class CKRTradeStandIn : public IKRTradeObj
{
public:
    CKRTradeStandIn() {}
    ULONG AddRef() override;
    ULONG Release() override;
    int GetLoginKinds() override { return m_nKinds; }
    int GetBranchCount() override { return (int)m_branches.size(); }
    int GetBranch(int nIndex, BYTE* pRecord) override;
    int GetProductPage(BYTE* pRecord) override;

    void SetLoginKinds(int nKinds) { m_nKinds = nKinds; }
    // A code of "" makes a record with an empty code.
    void AddBranch(const char* pszCode, const char* pszName);
    void SetProductPage(const char* pszAddress) { m_strPage = pszAddress; }
    int GetCAInfo(int nKind, BYTE* pRecord) override;
    // The record of a kind as given (KR_CA_RECORD bytes); null removes it.
    void SetCAInfo(int nKind, const BYTE* pRecord);

private:
    LONG m_nRefs = 1;
    int m_nKinds = KR_KIND_ID;
    std::vector<std::pair<std::string, std::string>> m_branches;
    std::string m_strPage;
    std::vector<BYTE> m_caInfo[3];
};

// KRObj: the logo bitmap of a service by its label (a file "<label>.bmp" in the program's
// folder "KR"); NULL when there is none.
HBITMAP KRLoadBitmap(LPCSTR pszLabel);
