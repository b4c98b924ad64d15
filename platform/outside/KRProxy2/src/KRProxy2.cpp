/*
 * Builds request objects on a trading object, carries their calls out and reads the typed results
 * back. A KRPRequest_ function copies the caller's record into a class derived from CKRRequest.
 * Call then passes that copy to the matching On... method of the trading object, directly or on a
 * thread of the request's own, and GetResult hands out the latest answer as a counted object. The
 * KRPResult_ functions check that a result is of the expected kind before they read it. Requests
 * that name an account need SetAccountInfo before Call, and a sign check needs a successful
 * SignWith. The code also has a trading object answering from preset data, a locked list of
 * plug-ins by name, and helpers for fixed-size text fields.
 */
#include "KRProxy2.h"
#include "KRQueryRoad.h"

#include <afx.h>
#include <objbase.h>

#include <cstring>

ULONG CKRTradeStandIn::AddRef()
{
    return (ULONG)::InterlockedIncrement(&m_nRefs);
}

ULONG CKRTradeStandIn::Release()
{
    // The count is taken from the interlocked call and kept in n, because m_nRefs is gone once the
    // object has deleted itself.
    const LONG n = ::InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return (ULONG)n;
}

void CKRTradeStandIn::AddBranch(const char* pszCode, const char* pszName)
{
    // A null code or name is kept as an empty text, so GetBranch never has to test for null.
    m_branches.emplace_back(pszCode != NULL ? pszCode : "", pszName != NULL ? pszName : "");
}

int CKRTradeStandIn::GetBranch(int nIndex, BYTE* pRecord)
{
    // A wrong index or a null buffer gives 0 and leaves the buffer as it was; a caller can count
    // up from 0 until it gets 0.
    if (pRecord == NULL || nIndex < 0 || nIndex >= (int)m_branches.size())
        return 0;
    // The buffer must hold KR_BRANCH_RECORD bytes. Zeroing it first matters because each strncpy
    // stops one byte short of its field, and that last byte is what ends a text that was cut.
    memset(pRecord, 0, KR_BRANCH_RECORD);
    strncpy((char*)pRecord, m_branches[nIndex].first.c_str(), KR_BRANCH_NAME_AT - 1);
    strncpy((char*)pRecord + KR_BRANCH_NAME_AT, m_branches[nIndex].second.c_str(),
            KR_BRANCH_RECORD - KR_BRANCH_NAME_AT - 1);
    return 1;
}

int CKRTradeStandIn::GetProductPage(BYTE* pRecord)
{
    if (pRecord == NULL || m_strPage.empty())
        return 0;
    // The first four bytes stay as the caller left them; clearing and text both start at offset 4.
    memset(pRecord + 4, 0, KR_PAGE_RECORD - 4);
    // At most KR_PAGE_RECORD - 5 characters are copied from offset 4 on, which leaves the record's
    // last byte zero as the end of the text.
    strncpy((char*)pRecord + 4, m_strPage.c_str(), KR_PAGE_RECORD - 5);
    return 1;
}

int CKRTradeStandIn::GetCAInfo(int nKind, BYTE* pRecord)
{
    // Kinds run from 1 to 3 and sit in slots 0 to 2, so kind 3 reads m_caInfo[2]. An empty slot
    // means no record was set for that kind.
    if (pRecord == NULL || nKind < 1 || nKind > 3 || m_caInfo[nKind - 1].empty())
        return 0;
    memcpy(pRecord, m_caInfo[nKind - 1].data(), KR_CA_RECORD);
    return 1;
}

// Keeps a copy of a whole record for one kind, or drops the kept one when pRecord is null.
// KR_CA_RECORD bytes are read from pRecord, so a shorter buffer must not be passed.
void CKRTradeStandIn::SetCAInfo(int nKind, const BYTE* pRecord)
{
    if (nKind < 1 || nKind > 3)
        return;
    if (pRecord == NULL)
        m_caInfo[nKind - 1].clear();
    else
        m_caInfo[nKind - 1].assign(pRecord, pRecord + KR_CA_RECORD);
}

namespace {
// The text at nAt of a record whose texts start at the offsets given (in order, the record's end
// last); it ends where the next begins.
BOOL GetFieldText(const BYTE* pRecord, const int* pFields, size_t nFields, int nAt, std::string& strText)
{
    strText.clear();
    int nEnd = 0;
    // The end of a field is the start of the next entry. In the account table nAt 260 matches the
    // second entry, so nEnd becomes 516 and 256 bytes belong to the field. The loop stops before
    // the last entry, which is the record's end and starts no field.
    for (size_t i = 0; i + 1 < nFields; i++)
        if (pFields[i] == nAt)
            nEnd = pFields[i + 1];
    // An nEnd still at 0 means that nAt is not the start of a listed field.
    if (pRecord == NULL || nEnd == 0)
        return FALSE;
    // The search for the closing zero stays inside the field. A text that fills its field without
    // a zero is refused instead of being read on into the next one.
    const void* pZero = memchr(pRecord + nAt, 0, nEnd - nAt);
    if (pZero == NULL)
        return FALSE;
    strText.assign((const char*)pRecord + nAt, (const BYTE*)pZero - (pRecord + nAt));
    return TRUE;
}
} // namespace

BOOL KRGetCAText(const BYTE* pRecord, int nAt, std::string& strText)
{
    // The offsets have to stay in ascending order with the record size last, since GetFieldText
    // takes each entry's successor as its end.
    static const int kFields[] = {KR_CA_PLUGIN_AT, KR_CA_START_AT, KR_CA_KEY_AT, KR_CA_TEXT3_AT,
                                  KR_CA_NOTICE_AT, KR_CA_TEXT2_AT, KR_CA_RECORD};
    return GetFieldText(pRecord, kFields, sizeof(kFields) / sizeof(kFields[0]), nAt, strText);
}

BOOL KRGetAccountText(const BYTE* pRecord, int nAt, std::string& strText)
{
    // The places that hold no text are listed too, because they mark where the text before them
    // ends: the session text stops at KR_ACCOUNT_NEWPWD_AT.
    static const int kFields[] = {4,    260, 516, KR_ACCOUNT_SESSION_AT, KR_ACCOUNT_NEWPWD_AT, 1032, KR_ACCOUNT_MSGADDR_AT,
                                  KR_ACCOUNT_MSGPORT_AT, KR_ACCOUNT_MSGNAME_AT, 1684, KR_ACCOUNT_RECORD};
    // The int32 values at 1028 and 1548 and the bytes at 1032 are no text.
    if (nAt == KR_ACCOUNT_NEWPWD_AT || nAt == 1032 || nAt == KR_ACCOUNT_MSGPORT_AT)
    {
        strText.clear();
        return FALSE;
    }
    return GetFieldText(pRecord, kFields, sizeof(kFields) / sizeof(kFields[0]), nAt, strText);
}

int CKRTradeStandIn::GetAccount(int nIndex, BYTE* pRecord)
{
    if (pRecord == NULL || nIndex < 0 || nIndex >= (int)m_accounts.size())
        return 0;
    // The size is fixed: both AddAccount and AddAccountRecord store exactly KR_ACCOUNT_RECORD
    // bytes, so the copy cannot run past the stored record.
    memcpy(pRecord, m_accounts[nIndex].data(), KR_ACCOUNT_RECORD);
    return 1;
}

// Adds a record that is zero except for its kind and its change-password flag, so its texts read
// as empty.
void CKRTradeStandIn::AddAccount(int nKind, BOOL bChangePwd)
{
    std::vector<BYTE> record(KR_ACCOUNT_RECORD, 0);
    // Any nonzero BOOL becomes exactly 1 in the record.
    const int nChange = bChangePwd ? 1 : 0;
    memcpy(&record[KR_ACCOUNT_KIND_AT], &nKind, sizeof(int));
    memcpy(&record[KR_ACCOUNT_NEWPWD_AT], &nChange, sizeof(int));
    m_accounts.push_back(record);
}

// Appends a copy of a complete record; KR_ACCOUNT_RECORD bytes are read from pRecord, and null
// adds nothing.
void CKRTradeStandIn::AddAccountRecord(const BYTE* pRecord)
{
    if (pRecord != NULL)
        m_accounts.emplace_back(pRecord, pRecord + KR_ACCOUNT_RECORD);
}

// Looks the key up with its exact case. The value is emptied first, so after FALSE the caller
// holds an empty text and not an earlier value.
BOOL CKRTradeStandIn::GetConfigValue(LPCSTR pszKey, std::string& strValue)
{
    strValue.clear();
    for (const auto& value : m_config)
    {
        // The null test comes before the comparison because a std::string must not be compared
        // with a null pointer.
        if (pszKey != NULL && value.first == pszKey)
        {
            strValue = value.second;
            return TRUE;
        }
    }
    return FALSE;
}

// Replaces a value by removing the old entry and appending the new one, which keeps a key in the
// list at most once. A null value just removes the key, while an empty one stays a value that
// GetConfigValue finds.
void CKRTradeStandIn::SetConfigValue(LPCSTR pszKey, LPCSTR pszValue)
{
    if (pszKey == NULL)
        return;
    for (size_t i = 0; i < m_config.size(); i++)
    {
        if (m_config[i].first == pszKey)
        {
            m_config.erase(m_config.begin() + i);
            // The loop ends right after the erase; there can be no second entry for the key.
            break;
        }
    }
    if (pszValue != NULL)
        m_config.emplace_back(pszKey, pszValue);
}

// Answers with the preset data, using the return codes CKRRequest expects from Ask: 0 with the
// answer filled in, 1 for no answer yet, -1 when it cannot be sent. The record is kept in each
// case, even when the call is refused.
int CKRTradeStandIn::OnChangePwd(const KRP_CHANGEPWD_INFO& info, KRChangePwdAnswer& answer)
{
    m_lastChangePwd = info;
    if (!m_bChangePwdAnswer)
        return -1;
    if (m_bChangePwdPending)
        return 1;
    answer = m_changePwdAnswer;
    return 0;
}

// Sets what OnChangePwd does next. A null answer makes it return -1 whatever bPending says, since
// that test comes first; an answer with bPending set makes it return 1 and leaves the caller's
// answer alone.
void CKRTradeStandIn::SetChangePwdAnswer(const KRChangePwdAnswer* pAnswer, BOOL bPending)
{
    m_bChangePwdAnswer = pAnswer != NULL;
    m_bChangePwdPending = bPending;
    m_changePwdAnswer = pAnswer != NULL ? *pAnswer : KRChangePwdAnswer();
}

namespace {

// Reference counting of the proxy's own objects.
template <class T>
class CCounted : public T
{
public:
    ULONG AddRef() override { return (ULONG)::InterlockedIncrement(&m_nRefs); }
    ULONG Release() override
    {
        const LONG n = ::InterlockedDecrement(&m_nRefs);
        if (n == 0)
            delete this;
        return (ULONG)n;
    }

private:
    // An object starts with one reference, which belongs to whoever created it. A function that
    // returns a new object therefore adds none.
    LONG m_nRefs = 1;
};

// The answer of a request: its code and texts as the trading object gave them.
template <class Iface, class Answer>
class CKRAnswerResult : public CCounted<Iface>
{
public:
    // The answer is copied, so the result does not depend on the object or the thread that
    // produced it.
    explicit CKRAnswerResult(const Answer& answer) : m_answer(answer) {}
    int GetResultCode() override { return m_answer.nCode; }
    // The pointer leads into the result's own string and is good only while the caller holds a
    // reference to the result. The same goes for the other texts given out here.
    LPCSTR GetErrorCode() override { return m_answer.strErrorCode.c_str(); }
    LPCSTR GetDescription() override { return m_answer.strDescription.c_str(); }
    // Null marks a result that carries no sign-check message; KRPResult_CASignCheck relies on it
    // to refuse other kinds of result.
    LPCSTR GetSignCheckMessage() override { return NULL; }

protected:
    Answer m_answer;
};

class CKRResult : public CKRAnswerResult<ITSResult, KRCASignAnswer>
{
public:
    using CKRAnswerResult::CKRAnswerResult;
    // An answer without its typed part gives null, which is not the same as an empty message: the
    // empty one is still a valid result.
    LPCSTR GetSignCheckMessage() override { return m_answer.bTyped ? m_answer.strMessage.c_str() : NULL; }
};

class CKRChangePwdResult : public CKRAnswerResult<ITSResult, KRChangePwdAnswer>
{
public:
    using CKRAnswerResult::CKRAnswerResult;
    // Fills the caller's record from the typed part of the answer, which has a code and texts
    // apart from those of GetResultCode and GetDescription. Without a typed part it returns FALSE
    // and leaves the record untouched.
    BOOL GetChangePwdResult(KRP_CHANGEPWD_RESULT* pOut) override
    {
        if (pOut == NULL || !m_answer.bTyped)
            return FALSE;
        memset(pOut, 0, sizeof(*pOut));
        pOut->nCode = m_answer.nTypedCode;
        KRSetText(pOut->szDescription, m_answer.strTypedDescription.c_str());
        KRSetText(pOut->szErrorCode, m_answer.strTypedErrorCode.c_str());
        return TRUE;
    }
};

class CKRPlainResult : public CKRAnswerResult<ITSResult, KRAnswer>
{
public:
    using CKRAnswerResult::CKRAnswerResult;
};

class CKRLoginResult : public CKRAnswerResult<ITSResultLogin, KRLoginAnswer>
{
public:
    // Makes the copied answer fit to hand out once, at construction, so the getters below can pass
    // on whole records without checking their texts again.
    explicit CKRLoginResult(const KRLoginAnswer& answer) : CKRAnswerResult(answer)
    {
        // Only whole records of the kinds asked for are kept; texts end inside their fields.
        for (KRP_ACCOUNT& account : m_answer.accounts)
            EndTexts(account);
        for (std::vector<KRP_CAINFO>& kind : m_answer.caInfo)
            for (KRP_CAINFO& ca : kind)
                EndTexts(ca);
        for (KRP_QUOTEACC_INFO& quote : m_answer.quoteAcc)
            EndTexts(quote);
        for (std::vector<KRP_AUTH>& block : m_answer.auth)
        {
            // A block longer than KRP_MAX_AUTH is cut down, so GetAuth never reports a larger
            // count.
            if (block.size() > (size_t)KRP_MAX_AUTH)
                block.resize((size_t)KRP_MAX_AUTH);
            for (KRP_AUTH& auth : block)
            {
                End(auth.szID);
                End(auth.szStart);
                End(auth.szEnd);
            }
        }
    }
    int GetResultKind() override { return KRP_RESULT_LOGIN; }
    int GetLoginCode() override { return m_answer.nLoginCode; }
    LPCSTR GetTradeID() override { return m_answer.strTradeID.c_str(); }
    int GetAccCount() override { return (int)m_answer.accounts.size(); }
    // Copies the whole record out, so the caller's copy outlives the result. A bad index or null
    // pointer leaves it unchanged.
    BOOL GetAccount(int nIndex, KRP_ACCOUNT* pAccount) override
    {
        if (pAccount == NULL || nIndex < 0 || nIndex >= (int)m_answer.accounts.size())
            return FALSE;
        *pAccount = m_answer.accounts[(size_t)nIndex];
        return TRUE;
    }
    BOOL GetCAInfo(int nKind, KRP_CAINFO* pInfo) override
    {
        // Kinds count from 1 here, so kind 1 is slot 0. Of the records kept for a kind, the first
        // one is given out.
        if (pInfo == NULL || nKind < 1 || nKind > 3 || m_answer.caInfo[nKind - 1].empty())
            return FALSE;
        *pInfo = m_answer.caInfo[nKind - 1].front();
        return TRUE;
    }
    BOOL GetQuoteAccInfo(KRP_QUOTEACC_INFO* pInfo) override
    {
        if (pInfo == NULL || m_answer.quoteAcc.empty())
            return FALSE;
        *pInfo = m_answer.quoteAcc.front();
        return TRUE;
    }
    // Gives out a pointer into the result, not a copy, so the block must not be used after the
    // result is released. An empty block still succeeds, with a null pointer and a count of 0.
    // Unlike in GetCAInfo, the kinds count from 0 to 2.
    BOOL GetAuth(int nKind, const KRP_AUTH** ppBlock, int* pCount) override
    {
        if (ppBlock == NULL || pCount == NULL || nKind < 0 || nKind > 2)
            return FALSE;
        const std::vector<KRP_AUTH>& block = m_answer.auth[nKind];
        *ppBlock = block.empty() ? NULL : block.data();
        *pCount = (int)block.size();
        return TRUE;
    }
    LPCSTR GetLoginXML() override { return m_answer.strLoginXML.c_str(); }

private:
    template <size_t N>
    static void End(char (&field)[N])
    {
        field[N - 1] = 0;
    }
    static void EndTexts(KRP_CAINFO& c)
    {
        End(c.szPlugin);
        End(c.szStart);
        End(c.szKey);
        End(c.szText3);
        End(c.szNotice);
        End(c.szText2);
    }
    static void EndTexts(KRP_QUOTEACC_INFO& q)
    {
        End(q.szExchID);
        End(q.szNewsID);
        End(q.szAppID);
        End(q.szLastAuthTime);
        End(q.szKey);
        End(q.szSessionKey);
        End(q.szHTMLServer);
        End(q.szDBServer);
        End(q.szRTServer);
        End(q.szRTServerPull);
        End(q.szDefExch);
        End(q.szDefExchPush);
        End(q.szSysMsgSeq);
        End(q.szUserIDFull);
        End(q.szExtra1);
        End(q.szExtra2);
        End(q.szPullFreq);
        // The count is brought into the range 0 to KRP_MAX_HELPPATHS, so -1 becomes 0. A reader
        // may then use it as a loop limit over the paths array.
        if (q.helpPaths.nCount < 0 || q.helpPaths.nCount > KRP_MAX_HELPPATHS)
            q.helpPaths.nCount = q.helpPaths.nCount < 0 ? 0 : KRP_MAX_HELPPATHS;
        // The whole array is ended, not just the entries the count covers.
        for (KRP_HELPPATH& path : q.helpPaths.paths)
        {
            End(path.szName);
            End(path.szPath);
        }
    }
    static void EndTexts(KRP_ACCOUNT& a)
    {
        a.szBranch[sizeof(a.szBranch) - 1] = 0;
        a.szName[sizeof(a.szName) - 1] = 0;
        a.szAccountID[sizeof(a.szAccountID) - 1] = 0;
        a.szSession[sizeof(a.szSession) - 1] = 0;
        a.szText1684[sizeof(a.szText1684) - 1] = 0;
    }
};

class CKRTDateResult : public CKRAnswerResult<ITSResultTDate, KRTDateAnswer>
{
public:
    using CKRAnswerResult::CKRAnswerResult;
    int GetResultKind() override { return KRP_RESULT_TDATE; }
    INT32 GetServerTime() override { return m_answer.nServerTime; }
    int GetCount() override { return (int)m_answer.dates.size(); }
    BOOL GetItem(int nIndex, int* pMarketKey, KRP_TDATE* pDate) override
    {
        // Both output pointers are required; nothing is written unless the key and the date can
        // both be given.
        if (pMarketKey == NULL || pDate == NULL || nIndex < 0 || nIndex >= (int)m_answer.dates.size())
            return FALSE;
        *pMarketKey = m_answer.dates[(size_t)nIndex].first;
        *pDate = m_answer.dates[(size_t)nIndex].second;
        return TRUE;
    }
};

class CKRHoldingResult : public CKRAnswerResult<ITSResultHolding, KRHoldingAnswer>
{
public:
    // The query number is kept beside the answer so that HoldingResult can tell the three holding
    // queries apart, since they share this class.
    CKRHoldingResult(const KRHoldingAnswer& answer, int nQuery) : CKRAnswerResult(answer), m_nQuery(nQuery) {}
    int GetResultKind() override { return KRP_RESULT_HOLDING; }
    int GetCount() override { return (int)m_answer.items.size(); }
    LPCSTR GetItem(int nIndex) override
    {
        if (nIndex < 0 || nIndex >= (int)m_answer.items.size())
            return NULL;
        // The text belongs to the result and is gone with its last reference.
        return m_answer.items[(size_t)nIndex].c_str();
    }
    int GetQuery() const { return m_nQuery; }

private:
    int m_nQuery;
};

// A request on a trading object with its record: a call asks the object (Ask: 0 answered, 1 no
// answer yet, negative when it cannot be sent) and keeps only the latest answer. An object that
// talks to a server is asked on a thread of the request's own; the caller hears of the answer
// through the notify parameter. A cancelled request takes no answer and notifies nobody.
template <class Info, class Answer>
class CKRRequest : public CCounted<ITSRequest>
{
public:
    // Takes a copy of the caller's record and holds the trading object with a reference until the
    // request is destroyed, so the caller may let go of both after creating it.
    CKRRequest(ITSObject* pTS, const Info& info) : m_pTS(pTS), m_info(info)
    {
        m_pTS->AddRef();
        ::InitializeCriticalSection(&m_lock);
    }
    // Runs on whichever thread drops the last reference, which can be the request's own thread at
    // the end of Run.
    ~CKRRequest() override
    {
        if (m_pResult != NULL)
            m_pResult->Release();
        m_pTS->Release();
        // The records may hold passwords.
        ::SecureZeroMemory(&m_info, sizeof(m_info));
        ::DeleteCriticalSection(&m_lock);
    }
    // Starts the request. A negative value means it was refused or could not be sent; 0 means it
    // was accepted, not that an answer is there or that it was a success. That is found with
    // GetResult and its result code.
    int Call(LPARAM lNotify) override
    {
        if (!CanCall() || m_bCancelled)
            return -1;
        if (m_pTS->AnswersOnThread())
            return CallOnThread(lNotify);
        Answer answer;
        const int n = Ask(answer);
        // Asked directly, a request that cannot be sent reports it through this return value,
        // without a result and without a notification.
        if (n < 0)
            return n;
        if (n == 0)
        {
            // The result is stored before the notification goes out, so a caller woken by it
            // already finds the answer in GetResult.
            TakeAnswer(answer);
            RequestNotifyComplete(lNotify);
        }
        return 0;
    }
    // Once this returns the request's thread posts nothing more: it checks and notifies under the
    // same lock, so a caller that drains the completions it was posted sees the last of them.
    void Cancel() override
    {
        ::EnterCriticalSection(&m_lock);
        ::InterlockedExchange(&m_bCancelled, 1);
        ::LeaveCriticalSection(&m_lock);
    }
    BOOL GetResult(ITSResult** ppResult) override
    {
        // A cancelled request gives no result, even one that had arrived before. On this path
        // *ppResult is not written.
        if (ppResult == NULL || m_bCancelled)
            return FALSE;
        ::EnterCriticalSection(&m_lock);
        ITSResult* pResult = m_pResult;
        // The reference is added under the lock. Otherwise TakeAnswer on the other thread could
        // replace and release the result between reading the pointer and adding to its count. The
        // caller has to release what it gets.
        if (pResult != NULL)
            pResult->AddRef();
        ::LeaveCriticalSection(&m_lock);
        *ppResult = pResult;
        return pResult != NULL;
    }
    // Requests that are not signed ignore sign data and refuse SignWith; CKRSignCheckRequest
    // replaces these four defaults.
    void SetSignData(LPCSTR) override {}
    int SignWith(ICAPlugin*, LPCSTR, LPCSTR, LPCSTR) override { return -1; }
    LPCSTR GetErrorText() override { return ""; }
    int GetErrorNo() override { return 0; }

protected:
    // Tells whether the request has what it needs. Call tests it before anything else, so an
    // override can insist on an earlier step such as SetAccountInfo.
    virtual BOOL CanCall() { return TRUE; }
    // May run on the request's own thread, and then without the lock held. An override should work
    // from m_info and its own members, which must not be changed while a call is under way.
    virtual int Ask(Answer& answer) = 0;
    // Returns a new result whose first reference passes to the request; TakeAnswer stores it
    // without adding another.
    virtual ITSResult* MakeResult(const Answer& answer) = 0;

    ITSObject* m_pTS;
    // The destructor overwrites this record byte by byte, so Info has to stay plain data: a
    // std::string in it would be wiped before its own destructor ran.
    Info m_info;

private:
    // What the thread needs for one call. Once the thread has started, Run owns it and deletes it.
    struct CThreadCall
    {
        CKRRequest* pRequest;
        RequestNotify notify;
    };

    // Replaces the kept result. The old one loses just the request's reference, so a caller that
    // fetched it earlier can go on using it. Run calls this with the lock already held, which
    // works because a critical section may be entered again by the thread that owns it.
    void TakeAnswer(const Answer& answer)
    {
        ITSResult* pNew = MakeResult(answer);
        ::EnterCriticalSection(&m_lock);
        ITSResult* pOld = m_pResult;
        m_pResult = pNew;
        ::LeaveCriticalSection(&m_lock);
        if (pOld != NULL)
            pOld->Release();
    }

    int CallOnThread(LPARAM lNotify)
    {
        // The parentheses zero the record, so a call without a notify parameter starts with
        // cleared fields.
        CThreadCall* pCall = new CThreadCall();
        pCall->pRequest = this;
        if (lNotify != 0)
        {
            // A copy: the caller's record may be gone when the answer comes, and its event closed.
            pCall->notify = *(const RequestNotify*)lNotify;
            // The duplicate replaces the caller's handle in the copy, so Run can close it without
            // touching the caller's own. If duplicating fails, the handle is set to null;
            // otherwise Run would signal and close a handle that still belongs to the caller.
            if (pCall->notify.hEvent != NULL &&
                !::DuplicateHandle(::GetCurrentProcess(), pCall->notify.hEvent, ::GetCurrentProcess(),
                                   &pCall->notify.hEvent, 0, FALSE, DUPLICATE_SAME_ACCESS))
                pCall->notify.hEvent = NULL;
        }
        // This reference is the thread's and is taken before the thread exists. The caller may
        // release the request right after Call, and Run must still find it alive.
        AddRef();
        HANDLE hThread = ::CreateThread(NULL, 0, &CKRRequest::Run, pCall, 0, NULL);
        // Without a thread nobody else will clean up, so the duplicate event, the call record and
        // the thread's reference are given back here.
        if (hThread == NULL)
        {
            if (pCall->notify.hEvent != NULL)
                ::CloseHandle(pCall->notify.hEvent);
            delete pCall;
            Release();
            return -1;
        }
        ::CloseHandle(hThread);
        return 0;
    }

    static DWORD WINAPI Run(LPVOID pParam)
    {
        CThreadCall* pCall = (CThreadCall*)pParam;
        CKRRequest* pThis = pCall->pRequest;
        Answer answer;
        // The object is asked outside the lock. A slow server then holds up neither Cancel nor
        // GetResult, which both need the lock.
        const int n = pThis->Ask(answer);
        ::EnterCriticalSection(&pThis->m_lock);
        // The test, the storing and the notification form one step under the lock. Cancel waits
        // for that step or comes before it, in which case the answer is dropped.
        if (!pThis->m_bCancelled)
        {
            if (n == 0)
                pThis->TakeAnswer(answer);
            // A request that could not be sent is answered with its failure.
            else if (n < 0)
            {
                // Starts from a fresh answer so that nothing a failed Ask had already filled in
                // shows up beside the error code. The caller of Call has long had its 0, so the
                // failure has to reach it as a result.
                answer = Answer();
                answer.nCode = KRP_ERR_NOTSENT;
                pThis->TakeAnswer(answer);
            }
            RequestNotifyComplete((LPARAM)&pCall->notify);
        }
        ::LeaveCriticalSection(&pThis->m_lock);
        if (pCall->notify.hEvent != NULL)
            ::CloseHandle(pCall->notify.hEvent);
        delete pCall;
        // This may be the last reference and delete the request together with its lock, so it
        // comes after the lock is left and nothing of pThis is used afterwards.
        pThis->Release();
        return 0;
    }

    // Guards m_pResult and makes the cancel test and the notification in Run a single step.
    CRITICAL_SECTION m_lock;
    // Written under the lock by Cancel. Call and GetResult also read it without the lock as a
    // quick refusal, while the test that decides is the one in Run.
    volatile LONG m_bCancelled = 0;
    ITSResult* m_pResult = NULL;
};

// A request in steps: SetSignData gives the data, SignWith has a plug-in sign it, and Call sends
// data and signature together.
class CKRSignCheckRequest : public CKRRequest<KRP_CASIGNCHECK, KRCASignAnswer>
{
public:
    CKRSignCheckRequest(ITSObject* pTS, const KRP_CASIGNCHECK& info) : CKRRequest(pTS, info)
    {
        // The texts are ended in the request's copy, so a caller's record without closing zeros is
        // cut at its field instead of being read beyond it.
        m_info.szKey[sizeof(m_info.szKey) - 1] = 0;
        m_info.szText[sizeof(m_info.szText) - 1] = 0;
    }
    void SetSignData(LPCSTR pszData) override { m_strData = pszData != NULL ? pszData : ""; }
    // The plug-in signs this request's data: the ID is the key, the signer ID the extra text. The
    // data comes back as the text it signed.
    int SignWith(ICAPlugin* pPlugin, LPCSTR pszKey, LPCSTR pszExtra, LPCSTR pszPlugin) override
    {
        m_strError.clear();
        m_nError = 0;
        if (pPlugin == NULL)
        {
            m_nError = -1;
            return m_nError;
        }
        (void)pszPlugin;
        char* pData = NULL;
        char* pSignature = NULL;
        // The plug-in takes the extra text before the key, the reverse of this method's own order.
        // It also gets the request itself, whose GetSignData hands out the data to be signed.
        const BOOL bSigned = pPlugin->Sign(pszExtra != NULL ? pszExtra : "", pszKey != NULL ? pszKey : "", this,
                                           &pData, &pSignature);
        // Success needs both texts as well as the TRUE; a plug-in that returns TRUE with either
        // one missing is handled as an error.
        if (bSigned && pData != NULL && pSignature != NULL)
        {
            m_strData = pData;
            m_strSignature = pSignature;
            m_bSigned = TRUE;
        }
        ::CoTaskMemFree(pData);
        ::CoTaskMemFree(pSignature);
        if (m_bSigned)
            return 0;
        CString strMessage;
        int nCode = 0;
        pPlugin->GetError(strMessage, &nCode);
        m_strError = (LPCSTR)strMessage;
        // GetErrorNo keeps the plug-in's own code, while the return value is made negative. A code
        // of 5 gives GetErrorNo 5 and a return of -1, a code of -3 gives -3 for both, and 0
        // becomes -1 for both.
        m_nError = nCode != 0 ? nCode : -1;
        return m_nError < 0 ? m_nError : -1;
    }
    // Hands out a copy from the COM task allocator, which the caller frees with CoTaskMemFree. The
    // extra byte is for the closing zero.
    BOOL GetSignData(char** ppData) override
    {
        if (ppData == NULL)
            return FALSE;
        char* p = (char*)::CoTaskMemAlloc(m_strData.size() + 1);
        if (p == NULL)
            return FALSE;
        memcpy(p, m_strData.c_str(), m_strData.size() + 1);
        *ppData = p;
        return TRUE;
    }
    LPCSTR GetErrorText() override { return m_strError.c_str(); }
    int GetErrorNo() override { return m_nError; }

protected:
    // Only a signed request is sent.
    BOOL CanCall() override { return m_bSigned; }
    int Ask(KRCASignAnswer& answer) override
    {
        return m_pTS->OnCASignCheck(m_info, m_strData.c_str(), m_strSignature.c_str(), answer);
    }
    ITSResult* MakeResult(const KRCASignAnswer& answer) override { return new CKRResult(answer); }

private:
    // Holds the caller's data until SignWith succeeds, and from then on the text as the plug-in
    // returned it.
    std::string m_strData;
    std::string m_strSignature;
    std::string m_strError;
    int m_nError = 0;
    BOOL m_bSigned = FALSE;
};

class CKRChangePwdRequest : public CKRRequest<KRP_CHANGEPWD_INFO, KRChangePwdAnswer>
{
public:
    CKRChangePwdRequest(ITSObject* pTS, const KRP_CHANGEPWD_INFO& info) : CKRRequest(pTS, info)
    {
        // Ending the texts here lets OnChangePwd treat them as ordinary strings, whatever the
        // caller's buffers held after them.
        m_info.szTradeID[sizeof(m_info.szTradeID) - 1] = 0;
        m_info.szOldPassword[sizeof(m_info.szOldPassword) - 1] = 0;
        m_info.szNewPassword[sizeof(m_info.szNewPassword) - 1] = 0;
    }

protected:
    int Ask(KRChangePwdAnswer& answer) override { return m_pTS->OnChangePwd(m_info, answer); }
    ITSResult* MakeResult(const KRChangePwdAnswer& answer) override { return new CKRChangePwdResult(answer); }
};

class CKRLoginRequest : public CKRRequest<KRP_LOGIN_INFO, KRLoginAnswer>
{
public:
    CKRLoginRequest(ITSObject* pTS, const KRP_LOGIN_INFO& info) : CKRRequest(pTS, info)
    {
        m_info.szBID[sizeof(m_info.szBID) - 1] = 0;
        m_info.szID[sizeof(m_info.szID) - 1] = 0;
        m_info.szPassword[sizeof(m_info.szPassword) - 1] = 0;
    }

protected:
    int Ask(KRLoginAnswer& answer) override { return m_pTS->OnLogin(m_info, answer); }
    ITSResult* MakeResult(const KRLoginAnswer& answer) override { return new CKRLoginResult(answer); }
};

class CKRLogoutRequest : public CKRRequest<KRP_LOGOUT_INFO, KRAnswer>
{
public:
    CKRLogoutRequest(ITSObject* pTS, const KRP_LOGOUT_INFO& info) : CKRRequest(pTS, info)
    {
        m_info.szBID[sizeof(m_info.szBID) - 1] = 0;
        m_info.szID[sizeof(m_info.szID) - 1] = 0;
        m_info.szTradeID[sizeof(m_info.szTradeID) - 1] = 0;
    }

protected:
    int Ask(KRAnswer& answer) override { return m_pTS->OnLogout(m_info, answer); }
    // A logout has no typed part, so its answer is a plain result of code and texts.
    ITSResult* MakeResult(const KRAnswer& answer) override { return new CKRPlainResult(answer); }
};

// Wraps a single number, because CKRRequest and MakeRequest work with a record that can be copied
// and wiped.
struct KRTDateInfo
{
    int nAccountKind;
};

class CKRTDateRequest : public CKRRequest<KRTDateInfo, KRTDateAnswer>
{
public:
    using CKRRequest::CKRRequest;

protected:
    int Ask(KRTDateAnswer& answer) override { return m_pTS->OnTDate(m_info.nAccountKind, answer); }
    ITSResult* MakeResult(const KRTDateAnswer& answer) override { return new CKRTDateResult(answer); }
};

struct KRHoldingInfo
{
    int nQuery;
    int nLastDate;
    int nExtra;
    // Stays FALSE until SetAccountInfo has filled the block; CanCall returns it, so Call gives -1
    // before that.
    BOOL bBlock;
    KRP_ACCOUNT_BLOCK block;
};

// A request's copy of its account block, every text ended within its field; FALSE without one.
BOOL TakeAccountBlock(const KRP_ACCOUNT_BLOCK* pBlock, KRP_ACCOUNT_BLOCK& block, BOOL& bTaken)
{
    // A null block changes nothing: one taken earlier stays in force.
    if (pBlock == NULL)
        return FALSE;
    block = *pBlock;
    block.szTradeID[sizeof(block.szTradeID) - 1] = 0;
    block.szAccountID[sizeof(block.szAccountID) - 1] = 0;
    block.szSession[sizeof(block.szSession) - 1] = 0;
    block.szPassword[sizeof(block.szPassword) - 1] = 0;
    block.szText1684[sizeof(block.szText1684) - 1] = 0;
    bTaken = TRUE;
    return TRUE;
}

class CKRHoldingRequest : public CKRRequest<KRHoldingInfo, KRHoldingAnswer>
{
public:
    using CKRRequest::CKRRequest;
    BOOL SetAccountInfo(const KRP_ACCOUNT_BLOCK* pBlock) override
    {
        return TakeAccountBlock(pBlock, m_info.block, m_info.bBlock);
    }

protected:
    // A holding query names its account.
    BOOL CanCall() override { return m_info.bBlock; }
    int Ask(KRHoldingAnswer& answer) override
    {
        return m_pTS->OnQueryHolding(m_info.nQuery, m_info.nLastDate, m_info.nExtra, m_info.block, answer);
    }
    ITSResult* MakeResult(const KRHoldingAnswer& answer) override
    {
        // The result is labelled with the request's query, which is what the KRPResult_ functions
        // compare later.
        return new CKRHoldingResult(answer, m_info.nQuery);
    }
};

class CKROrderResult : public CKRAnswerResult<ITSResult, KROrderAnswer>
{
public:
    using CKRAnswerResult::CKRAnswerResult;
    // Gives the typed part of an order's answer and ends its texts in the caller's copy; the
    // stored answer is left as it came. FALSE means the answer had no typed part.
    BOOL GetOrderResult(KRP_ORDER_RESULT* pOut) override
    {
        if (pOut == NULL || !m_answer.bTyped)
            return FALSE;
        *pOut = m_answer.result;
        pOut->szOrderNo[sizeof(pOut->szOrderNo) - 1] = 0;
        pOut->szTDate[sizeof(pOut->szTDate) - 1] = 0;
        pOut->szOID[sizeof(pOut->szOID) - 1] = 0;
        return TRUE;
    }
};

struct KROrderInfo
{
    KRP_ORDER_INFO order;
    BOOL bBlock;
    KRP_ACCOUNT_BLOCK block;
};

class CKROrderRequest : public CKRRequest<KROrderInfo, KROrderAnswer>
{
public:
    CKROrderRequest(ITSObject* pTS, const KROrderInfo& info) : CKRRequest(pTS, info)
    {
        // Each row of the array arrives as a plain char pointer, whose sizeof would be that of a
        // pointer. The end is therefore set with KRP_ORDER_FIELD_SIZE.
        for (char* pszField : m_info.order.szField)
            pszField[KRP_ORDER_FIELD_SIZE - 1] = 0;
    }
    BOOL SetAccountInfo(const KRP_ACCOUNT_BLOCK* pBlock) override
    {
        return TakeAccountBlock(pBlock, m_info.block, m_info.bBlock);
    }

protected:
    // An order names its account.
    BOOL CanCall() override { return m_info.bBlock; }
    int Ask(KROrderAnswer& answer) override { return m_pTS->OnOrder(m_info.order, m_info.block, answer); }
    ITSResult* MakeResult(const KROrderAnswer& answer) override { return new CKROrderResult(answer); }
};

struct KROrderActionInfo
{
    KRP_ORDER_ACTION_INFO action;
    BOOL bBlock;
    KRP_ACCOUNT_BLOCK block;
};

class CKROrderActionRequest : public CKRRequest<KROrderActionInfo, KROrderAnswer>
{
public:
    CKROrderActionRequest(ITSObject* pTS, const KROrderActionInfo& info) : CKRRequest(pTS, info)
    {
        // An action carries an order number of its own besides the fields of the order inside it,
        // and both need their texts ended.
        m_info.action.szOrderNo[KRP_ORDER_FIELD_SIZE - 1] = 0;
        for (char* pszField : m_info.action.order.szField)
            pszField[KRP_ORDER_FIELD_SIZE - 1] = 0;
    }
    BOOL SetAccountInfo(const KRP_ACCOUNT_BLOCK* pBlock) override
    {
        return TakeAccountBlock(pBlock, m_info.block, m_info.bBlock);
    }

protected:
    BOOL CanCall() override { return m_info.bBlock; }
    int Ask(KROrderAnswer& answer) override { return m_pTS->OnOrderAction(m_info.action, m_info.block, answer); }
    ITSResult* MakeResult(const KROrderAnswer& answer) override { return new CKROrderResult(answer); }
};

// The entry owns one reference to its plug-in, added by KRPSetCAObject and given up when the entry
// is replaced or removed.
struct CPluginEntry
{
    std::string strName;
    ICAPlugin* pPlugin;
};

// The list is created on first use. It has to be read and changed with PluginLock held.
std::vector<CPluginEntry>& Plugins()
{
    static std::vector<CPluginEntry> plugins;
    return plugins;
}

CRITICAL_SECTION& PluginLock()
{
    static CRITICAL_SECTION cs;
    // The initialisation of a static runs once even when several threads arrive together, so this
    // one-time flag sets up the critical section before any caller gets it.
    static const bool bInit = (::InitializeCriticalSection(&cs), true);
    (void)bInit;
    return cs;
}

// A request of the trading object with its record (a counted reference); FALSE without object or
// record.
template <class Request, class Info>
BOOL MakeRequest(ITSObject* pTS, ITSRequest** ppRequest, const Info* pInfo)
{
    // The output pointer is cleared before the other checks, so after FALSE a caller finds null in
    // it and no leftover pointer.
    if (ppRequest == NULL)
        return FALSE;
    *ppRequest = NULL;
    if (pTS == NULL || pInfo == NULL)
        return FALSE;
    *ppRequest = new Request(pTS, *pInfo);
    return TRUE;
}

} // namespace

BOOL KRPRequest_CASignCheck(ITSObject* pTS, ITSRequest** ppRequest, const KRP_CASIGNCHECK* pInfo)
{
    return MakeRequest<CKRSignCheckRequest>(pTS, ppRequest, pInfo);
}

BOOL KRPResult_CASignCheck(ITSResult* pResult, KRP_CASIGNCHECK_RESULT* pOut)
{
    if (pResult == NULL || pOut == NULL)
        return FALSE;
    // Results of other kinds return null here, so the wrong kind of result ends in FALSE without a
    // cast.
    LPCSTR pszMessage = pResult->GetSignCheckMessage();
    if (pszMessage == NULL)
        return FALSE;
    memset(pOut, 0, sizeof(*pOut));
    // One byte less than the field is copied into the zeroed record, so a long message is cut and
    // still ends with a zero.
    strncpy(pOut->szMessage, pszMessage, sizeof(pOut->szMessage) - 1);
    return TRUE;
}

BOOL KRPRequest_ChangePwd(ITSObject* pTS, ITSRequest** ppRequest, const KRP_CHANGEPWD_INFO* pInfo)
{
    return MakeRequest<CKRChangePwdRequest>(pTS, ppRequest, pInfo);
}

BOOL KRPResult_ChangePwd(ITSResult* pResult, KRP_CHANGEPWD_RESULT* pOut)
{
    return pResult != NULL && pOut != NULL && pResult->GetChangePwdResult(pOut);
}

namespace {

// Common to the three holding queries. The record starts as zero, so bBlock is FALSE and the
// request cannot be called until it gets its account.
BOOL MakeHoldingRequest(ITSObject* pTS, ITSRequest** ppRequest, int nQuery, int nLastDate, int nExtra)
{
    KRHoldingInfo info = {};
    info.nQuery = nQuery;
    info.nLastDate = nLastDate;
    info.nExtra = nExtra;
    return MakeRequest<CKRHoldingRequest>(pTS, ppRequest, &info);
}

// The typed result of an answer of that kind (a counted reference).
template <class Typed>
BOOL TypedResult(ITSResult* pResult, int nKind, Typed** ppOut)
{
    if (ppOut == NULL)
        return FALSE;
    *ppOut = NULL;
    // The kind is what makes the static_cast below valid: a class that reports a kind must derive
    // from the interface that belongs to it.
    if (pResult == NULL || pResult->GetResultKind() != nKind)
        return FALSE;
    // The caller gets a reference of its own and must release it, independently of the one it
    // holds through pResult.
    pResult->AddRef();
    *ppOut = static_cast<Typed*>(pResult);
    return TRUE;
}

// A holding result of the query asked for.
BOOL HoldingResult(ITSResult* pResult, int nQuery, ITSResultHolding** ppOut)
{
    if (!TypedResult(pResult, KRP_RESULT_HOLDING, ppOut))
        return FALSE;
    // The kind says just that this is a holding result; which query it answers is known to
    // CKRHoldingResult alone. On a mismatch the reference TypedResult added is given back, so a
    // TFX result read through KRPResult_QueryHolding ends in FALSE and null.
    CKRHoldingResult* pHolding = dynamic_cast<CKRHoldingResult*>(*ppOut);
    if (pHolding == NULL || pHolding->GetQuery() != nQuery)
    {
        (*ppOut)->Release();
        *ppOut = NULL;
        return FALSE;
    }
    return TRUE;
}

} // namespace

BOOL KRPRequest_Login(ITSObject* pTS, ITSRequest** ppRequest, const KRP_LOGIN_INFO* pInfo)
{
    return MakeRequest<CKRLoginRequest>(pTS, ppRequest, pInfo);
}

BOOL KRPResult_Login(ITSResult* pResult, ITSResultLogin** ppLogin)
{
    return TypedResult(pResult, KRP_RESULT_LOGIN, ppLogin);
}

BOOL KRPRequest_Logout(ITSObject* pTS, ITSRequest** ppRequest, const KRP_LOGOUT_INFO* pInfo)
{
    return MakeRequest<CKRLogoutRequest>(pTS, ppRequest, pInfo);
}

BOOL KRPRequest_TDate(ITSObject* pTS, ITSRequest** ppRequest, int nAccountKind)
{
    const KRTDateInfo info = {nAccountKind};
    return MakeRequest<CKRTDateRequest>(pTS, ppRequest, &info);
}

BOOL KRPResult_TDate(ITSResult* pResult, ITSResultTDate** ppTDate)
{
    return TypedResult(pResult, KRP_RESULT_TDATE, ppTDate);
}

// This overload asks for the holding list and is read with the ITSResultHolding overload of
// KRPResult_QueryHolding. The one taking a KRP_QUERY_INFO2 makes an account query and has a
// different result type.
BOOL KRPRequest_QueryHolding(ITSObject* pTS, ITSRequest** ppRequest, int nLastDate)
{
    return MakeHoldingRequest(pTS, ppRequest, KRP_HOLDING_TW, nLastDate, 0);
}

BOOL KRPRequest_TFXQueryOI(ITSObject* pTS, ITSRequest** ppRequest, int nLastDate, int nExtra)
{
    return MakeHoldingRequest(pTS, ppRequest, KRP_HOLDING_TFX, nLastDate, nExtra);
}

BOOL KRPRequest_HKQueryHolding(ITSObject* pTS, ITSRequest** ppRequest, int nLastDate)
{
    return MakeHoldingRequest(pTS, ppRequest, KRP_HOLDING_HK, nLastDate, 0);
}

BOOL KRPRequest_Order(ITSObject* pTS, ITSRequest** ppRequest, const KRP_ORDER_INFO* pInfo)
{
    // Null still goes through MakeRequest, which clears *ppRequest and returns FALSE. The template
    // types are spelled out because NULL gives nothing to deduce them from.
    if (pInfo == NULL)
        return MakeRequest<CKROrderRequest, KROrderInfo>(pTS, ppRequest, NULL);
    // The zeroed record leaves bBlock FALSE, so the order cannot be sent before SetAccountInfo
    // names its account.
    KROrderInfo info = {};
    info.order = *pInfo;
    // The result is held in a variable so that the local copy can be wiped before returning; the
    // request has its own copy by then.
    const BOOL bMade = MakeRequest<CKROrderRequest>(pTS, ppRequest, &info);
    ::SecureZeroMemory(&info, sizeof(info));
    return bMade;
}

BOOL KRPRequest_OrderAction(ITSObject* pTS, ITSRequest** ppRequest, const KRP_ORDER_ACTION_INFO* pInfo)
{
    // An action other than these three is refused like a missing record, so no request is created
    // for it.
    if (pInfo == NULL || (pInfo->nAction != KRP_ACTION_CANCEL && pInfo->nAction != KRP_ACTION_CANCEL_HK &&
                          pInfo->nAction != KRP_ACTION_CHANGE))
        return MakeRequest<CKROrderActionRequest, KROrderActionInfo>(pTS, ppRequest, NULL);
    KROrderActionInfo info = {};
    info.action = *pInfo;
    const BOOL bMade = MakeRequest<CKROrderActionRequest>(pTS, ppRequest, &info);
    ::SecureZeroMemory(&info, sizeof(info));
    return bMade;
}

// Fills an account block for the first account whose ID matches without regard to case. The trade
// ID and password come from the user, the account ID, session and szText1684 from the account. A
// null or empty ID finds nothing.
BOOL KRAccountBlockOf(const KRP_USER_INFO& user, const std::vector<KRP_ACCOUNT>& accounts, LPCSTR pszAccountID,
                      KRP_ACCOUNT_BLOCK* pBlock)
{
    if (pszAccountID == NULL || *pszAccountID == 0 || pBlock == NULL)
        return FALSE;
    for (const KRP_ACCOUNT& account : accounts)
    {
        if (_stricmp(KRGetText(account.szAccountID).c_str(), pszAccountID) != 0)
            continue;
        // Cleared only after a match, so a failed search leaves the caller's block as it was.
        memset(pBlock, 0, sizeof(*pBlock));
        // KRGetText stops at the source field's end and KRSetText at the target's, so fields of
        // different sizes can be copied without running over either.
        KRSetText(pBlock->szTradeID, KRGetText(user.szTradeID).c_str());
        KRSetText(pBlock->szAccountID, KRGetText(account.szAccountID).c_str());
        KRSetText(pBlock->szSession, KRGetText(account.szSession).c_str());
        KRSetText(pBlock->szPassword, KRGetText(user.szPassword).c_str());
        KRSetText(pBlock->szText1684, KRGetText(account.szText1684).c_str());
        return TRUE;
    }
    return FALSE;
}

BOOL KRPResult_Order(ITSResult* pResult, KRP_ORDER_RESULT* pOut)
{
    return pResult != NULL && pOut != NULL && pResult->GetOrderResult(pOut);
}

BOOL KRPResult_QueryHolding(ITSResult* pResult, ITSResultHolding** ppHolding)
{
    return HoldingResult(pResult, KRP_HOLDING_TW, ppHolding);
}

BOOL KRPResult_TFXQueryOI(ITSResult* pResult, ITSResultHolding** ppHolding)
{
    return HoldingResult(pResult, KRP_HOLDING_TFX, ppHolding);
}

BOOL KRPResult_HKQueryHolding(ITSResult* pResult, ITSResultHolding** ppHolding)
{
    return HoldingResult(pResult, KRP_HOLDING_HK, ppHolding);
}

namespace {

// The answer of an account query: its records' fields and the server time.
class CKRQueryResult : public CCounted<ITSResult>
{
public:
    // The query number stays with the answer so that QueryAnswerOf can refuse a result that
    // belongs to another query.
    CKRQueryResult(const KRQueryAnswer& answer, int nQuery) : m_answer(answer), m_nQuery(nQuery) {}
    int GetResultCode() override { return m_answer.nCode; }
    LPCSTR GetErrorCode() override { return m_answer.strErrorCode.c_str(); }
    LPCSTR GetDescription() override { return m_answer.strDescription.c_str(); }
    LPCSTR GetSignCheckMessage() override { return NULL; }
    int GetResultKind() override { return KRP_RESULT_QUERY; }
    int GetQuery() const { return m_nQuery; }
    // A reference into the result, valid while the result is held.
    const KRQueryAnswer& GetAnswer() const { return m_answer; }

private:
    KRQueryAnswer m_answer;
    int m_nQuery;
};

// One record serves the different account queries, so what the three values mean depends on
// nQuery: a date and a kind for orders, a from and a to for KRP_QUERY_TRANS, zeros for credit.
struct KRQueryInfo
{
    int nQuery;
    int nValue1;
    int nValue2;
    int nValue3;
    BOOL bBlock;
    KRP_ACCOUNT_BLOCK block;
    BOOL bTexts;
    KRP_QUERY_TEXTS texts;
};

class CKRQueryRequest : public CKRRequest<KRQueryInfo, KRQueryAnswer>
{
public:
    using CKRRequest::CKRRequest;
    BOOL SetAccountInfo(const KRP_ACCOUNT_BLOCK* pBlock) override
    {
        return TakeAccountBlock(pBlock, m_info.block, m_info.bBlock);
    }

protected:
    // A query names its account.
    BOOL CanCall() override { return m_info.bBlock; }
    int Ask(KRQueryAnswer& answer) override
    {
        // bTexts picks the method of the trading object; a query made without texts goes to
        // OnQueryEx even though the record has room for them.
        if (m_info.bTexts)
            return m_pTS->OnQueryTexts(m_info.nQuery, m_info.nValue1, m_info.nValue2, m_info.nValue3, m_info.texts,
                                       m_info.block, answer);
        return m_pTS->OnQueryEx(m_info.nQuery, m_info.nValue1, m_info.nValue2, m_info.nValue3, m_info.block, answer);
    }
    ITSResult* MakeResult(const KRQueryAnswer& answer) override { return new CKRQueryResult(answer, m_info.nQuery); }
};

BOOL MakeQueryRequest(ITSObject* pTS, ITSRequest** ppRequest, int nQuery, int nValue1, int nValue2, int nValue3 = 0)
{
    KRQueryInfo info = {};
    info.nQuery = nQuery;
    info.nValue1 = nValue1;
    info.nValue2 = nValue2;
    info.nValue3 = nValue3;
    return MakeRequest<CKRQueryRequest>(pTS, ppRequest, &info);
}

// The answer of a query that succeeded; null for another answer.
const KRQueryAnswer* QueryAnswerOf(ITSResult* pResult, int nQuery)
{
    // The pointer returned leads into pResult and adds no reference, so the caller must keep the
    // result while using it. A nonzero result code gives null as well; the error is then read from
    // the result itself.
    if (pResult == NULL || pResult->GetResultKind() != KRP_RESULT_QUERY)
        return NULL;
    CKRQueryResult* pQuery = dynamic_cast<CKRQueryResult*>(pResult);
    if (pQuery == NULL || pQuery->GetQuery() != nQuery || pQuery->GetResultCode() != 0)
        return NULL;
    return &pQuery->GetAnswer();
}

// Turns each record's fields into a typed record through convert. nSkip leaves out leading
// records: with nSkip 1, four records give three, and an empty answer gives none.
template <class Record, class Convert>
BOOL ReadQuery(ITSResult* pResult, int nQuery, KRPQueryResult<Record>* pOut, Convert convert, size_t nSkip = 0)
{
    const KRQueryAnswer* pAnswer = pOut != NULL ? QueryAnswerOf(pResult, nQuery) : NULL;
    if (pAnswer == NULL)
        return FALSE;
    // The output is emptied only once the answer has been accepted, so records from an earlier
    // read survive a FALSE and are never mixed with new ones.
    pOut->m_records.clear();
    pOut->m_strTime = KRQueryTimeText(pAnswer->strServerTime);
    for (size_t i = nSkip; i < pAnswer->records.size(); ++i)
    {
        Record record;
        convert(pAnswer->records[i], record);
        pOut->m_records.push_back(record);
    }
    return TRUE;
}

} // namespace

BOOL KRPRequest_QueryOrder(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo)
{
    // A missing record goes to MakeRequest as null, which clears *ppRequest and returns FALSE. The
    // query functions below do the same.
    return pInfo != NULL ? MakeQueryRequest(pTS, ppRequest, KRP_QUERY_ORDER, pInfo->nDate, pInfo->nKind)
                         : MakeRequest<CKRQueryRequest, KRQueryInfo>(pTS, ppRequest, NULL);
}

BOOL KRPRequest_QueryPreOrder(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo)
{
    return pInfo != NULL ? MakeQueryRequest(pTS, ppRequest, KRP_QUERY_PREORDER, pInfo->nDate, pInfo->nKind)
                         : MakeRequest<CKRQueryRequest, KRQueryInfo>(pTS, ppRequest, NULL);
}

BOOL KRPRequest_QueryMatch(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo)
{
    return pInfo != NULL ? MakeQueryRequest(pTS, ppRequest, KRP_QUERY_MATCH, pInfo->nDate, pInfo->nKind)
                         : MakeRequest<CKRQueryRequest, KRQueryInfo>(pTS, ppRequest, NULL);
}

BOOL KRPRequest_TFXQueryOrder(ITSObject* pTS, ITSRequest** ppRequest, const KRP_TFX_QUERY_INFO* pInfo)
{
    // Here the first value is the order kind, where the queries with a KRP_QUERY_INFO pass a date.
    return pInfo != NULL ? MakeQueryRequest(pTS, ppRequest, KRP_QUERY_TFXORDER, pInfo->nOrderKind, pInfo->nKind)
                         : MakeRequest<CKRQueryRequest, KRQueryInfo>(pTS, ppRequest, NULL);
}

BOOL KRPRequest_TFXQueryMatch(ITSObject* pTS, ITSRequest** ppRequest, const KRP_TFX_QUERY_INFO* pInfo)
{
    return pInfo != NULL ? MakeQueryRequest(pTS, ppRequest, KRP_QUERY_TFXMATCH, pInfo->nOrderKind, pInfo->nKind)
                         : MakeRequest<CKRQueryRequest, KRQueryInfo>(pTS, ppRequest, NULL);
}

BOOL KRPRequest_QueryTrans(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERYTRANS* pInfo)
{
    return pInfo != NULL ? MakeQueryRequest(pTS, ppRequest, KRP_QUERY_TRANS, pInfo->nFrom, pInfo->nTo)
                         : MakeRequest<CKRQueryRequest, KRQueryInfo>(pTS, ppRequest, NULL);
}

BOOL KRPRequest_QueryCredit(ITSObject* pTS, ITSRequest** ppRequest)
{
    // This query has no parameters besides the account, which SetAccountInfo supplies before the
    // call.
    return MakeQueryRequest(pTS, ppRequest, KRP_QUERY_CREDIT, 0, 0);
}

BOOL KRPRequest_QueryHolding(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO2* pInfo)
{
    return pInfo != NULL ? MakeQueryRequest(pTS, ppRequest, KRP_QUERY_HOLDING, pInfo->nTDate, 0)
                         : MakeRequest<CKRQueryRequest, KRQueryInfo>(pTS, ppRequest, NULL);
}

BOOL KRPResult_QueryOrder(ITSResult* pResult, KRPQueryOrderResult* pOut)
{
    // Orders and pre-orders share a record type. The lambda fixes the flag that tells
    // KRQueryOrderOf which field layout it gets: FALSE here, TRUE for pre-orders.
    return ReadQuery(pResult, KRP_QUERY_ORDER, pOut, [](const std::vector<std::string>& f, KRP_QUERYORDER_RECORD& r) {
        KRQueryOrderOf(f, FALSE, r);
    });
}

BOOL KRPResult_QueryPreOrder(ITSResult* pResult, KRPQueryOrderResult* pOut)
{
    return ReadQuery(pResult, KRP_QUERY_PREORDER, pOut,
                     [](const std::vector<std::string>& f, KRP_QUERYORDER_RECORD& r) { KRQueryOrderOf(f, TRUE, r); });
}

BOOL KRPResult_QueryMatch(ITSResult* pResult, KRPQueryMatchResult* pOut)
{
    return ReadQuery(pResult, KRP_QUERY_MATCH, pOut, KRQueryMatchOf);
}

BOOL KRPResult_TFXQueryOrder(ITSResult* pResult, KRPTFXQueryOrderResult* pOut)
{
    return ReadQuery(pResult, KRP_QUERY_TFXORDER, pOut, KRQueryTFXOrderOf);
}

BOOL KRPResult_TFXQueryMatch(ITSResult* pResult, KRPTFXQueryMatchResult* pOut)
{
    return ReadQuery(pResult, KRP_QUERY_TFXMATCH, pOut, KRQueryTFXMatchOf);
}

BOOL KRPResult_QueryTrans(ITSResult* pResult, KRPQueryTransResult* pOut)
{
    return ReadQuery(pResult, KRP_QUERY_TRANS, pOut, KRQueryTransOf);
}

// Reads the positions and then the account's summary. KRPluginQueryRecords puts the summary first
// for this shape, which is why one record is skipped in the list and read separately.
BOOL KRPResult_QueryCredit(ITSResult* pResult, KRPQueryCreditResult* pOut)
{
    // The first record is the account's summary.
    if (!ReadQuery(pResult, KRP_QUERY_CREDIT, pOut, KRQueryCreditOf, 1))
        return FALSE;
    // Cannot be null at this point, because ReadQuery has just succeeded with the same test on the
    // same result.
    const KRQueryAnswer* pAnswer = QueryAnswerOf(pResult, KRP_QUERY_CREDIT);
    pOut->m_bSummary = !pAnswer->records.empty();
    // Reset first, so an answer without records leaves no summary from an earlier read.
    pOut->m_summary = KRP_QUERYCREDIT_SUMMARY();
    if (pOut->m_bSummary)
    {
        const std::vector<std::string>& f = pAnswer->records[0];
        // A missing field counts as 0, and so does one that does not begin with a number, since
        // strtod and strtol then return 0.
        pOut->m_summary.fRatio = f.size() > 0 ? (float)strtod(f[0].c_str(), NULL) : 0.0f;
        pOut->m_summary.nFinancingLine = f.size() > 1 ? (INT32)strtol(f[1].c_str(), NULL, 10) : 0;
        pOut->m_summary.nShortLine = f.size() > 2 ? (INT32)strtol(f[2].c_str(), NULL, 10) : 0;
    }
    return TRUE;
}

BOOL KRPResult_QueryHolding(ITSResult* pResult, KRPQueryHoldingResult* pOut)
{
    return ReadQuery(pResult, KRP_QUERY_HOLDING, pOut, KRQueryHoldingOf);
}

BOOL KRPRequest_HKQueryMergeOrder(ITSObject* pTS, ITSRequest** ppRequest, const KRP_QUERY_INFO* pInfo)
{
    return pInfo != NULL ? MakeQueryRequest(pTS, ppRequest, KRP_QUERY_HKORDER, pInfo->nDate, pInfo->nKind)
                         : MakeRequest<CKRQueryRequest, KRQueryInfo>(pTS, ppRequest, NULL);
}

BOOL KRPResult_HKQueryMergeOrder(ITSResult* pResult, KRPHKQueryOrderResult* pOut)
{
    return ReadQuery(pResult, KRP_QUERY_HKORDER, pOut, KRQueryHKOrderOf);
}

BOOL KRMakeQueryRequest(ITSObject* pTS, ITSRequest** ppRequest, int nQuery, const KRP_QUERY_INFO* pInfo)
{
    // The query number is taken as given; the same number is needed later in KRQueryAnswerOf to
    // read the answer.
    return pInfo != NULL ? MakeQueryRequest(pTS, ppRequest, nQuery, pInfo->nDate, pInfo->nKind)
                         : MakeRequest<CKRQueryRequest, KRQueryInfo>(pTS, ppRequest, NULL);
}

BOOL KRMakeQueryRequest3(ITSObject* pTS, ITSRequest** ppRequest, int nQuery, const int* pValues)
{
    // pValues must point to at least three ints.
    return pValues != NULL ? MakeQueryRequest(pTS, ppRequest, nQuery, pValues[0], pValues[1], pValues[2])
                           : MakeRequest<CKRQueryRequest, KRQueryInfo>(pTS, ppRequest, NULL);
}

BOOL KRMakeQueryRequestTexts(ITSObject* pTS, ITSRequest** ppRequest, int nQuery, const int* pValues,
                             const KRP_QUERY_TEXTS* pTexts)
{
    if (pValues == NULL || pTexts == NULL)
        return MakeRequest<CKRQueryRequest, KRQueryInfo>(pTS, ppRequest, NULL);
    KRQueryInfo info = {};
    info.nQuery = nQuery;
    info.nValue1 = pValues[0];
    info.nValue2 = pValues[1];
    info.nValue3 = pValues[2];
    // Sends the request through OnQueryTexts instead of OnQueryEx.
    info.bTexts = TRUE;
    info.texts.dValue = pTexts->dValue;
    for (size_t i = 0; i < 3; ++i)
        KRSetText(info.texts.szText[i], KRGetText(pTexts->szText[i]).c_str());
    return MakeRequest<CKRQueryRequest>(pTS, ppRequest, &info);
}

const KRQueryAnswer* KRQueryAnswerOf(ITSResult* pResult, int nQuery)
{
    return QueryAnswerOf(pResult, nQuery);
}

// Registers a plug-in under a name, compared without regard to case, in place of any earlier one.
// A null plug-in just removes the name. The list keeps a reference of its own, so the caller still
// has to release its own.
void KRPSetCAObject(LPCSTR pszName, ICAPlugin* pPlugin)
{
    if (pszName == NULL)
        return;
    // The new plug-in is held before the old one is let go: they may be the same object.
    if (pPlugin != NULL)
        pPlugin->AddRef();
    ICAPlugin* pOld = NULL;
    ::EnterCriticalSection(&PluginLock());
    std::vector<CPluginEntry>& plugins = Plugins();
    for (size_t i = 0; i < plugins.size(); i++)
    {
        if (_stricmp(plugins[i].strName.c_str(), pszName) == 0)
        {
            pOld = plugins[i].pPlugin;
            plugins.erase(plugins.begin() + i);
            // One match is enough: each registration removes the old entry first, so a name is in
            // the list at most once.
            break;
        }
    }
    if (pPlugin != NULL)
        plugins.push_back({pszName, pPlugin});
    ::LeaveCriticalSection(&PluginLock());
    // Released outside the lock: a plug-in's last release may call back into the proxy.
    if (pOld != NULL)
        pOld->Release();
}

// Finds a plug-in by name, without regard to case, and gives the caller a reference to release.
// After FALSE *ppPlugin is null, provided ppPlugin itself was not.
BOOL KRPGetCAObject(LPCSTR pszName, ICAPlugin** ppPlugin)
{
    if (ppPlugin == NULL)
        return FALSE;
    *ppPlugin = NULL;
    if (pszName == NULL || *pszName == 0)
        return FALSE;
    ::EnterCriticalSection(&PluginLock());
    for (const CPluginEntry& entry : Plugins())
    {
        if (_stricmp(entry.strName.c_str(), pszName) == 0)
        {
            // The reference is added while the lock is held; otherwise another thread could remove
            // the entry and release the plug-in before the caller had its own.
            entry.pPlugin->AddRef();
            *ppPlugin = entry.pPlugin;
            break;
        }
    }
    ::LeaveCriticalSection(&PluginLock());
    return *ppPlugin != NULL;
}

void KRSetText(char* pField, size_t nField, const char* pszText)
{
    if (pField == NULL || nField == 0)
        return;
    // The whole field is cleared, so nothing of a longer earlier text stays behind the new one.
    // For the same reason pszText must not point into pField.
    memset(pField, 0, nField);
    if (pszText == NULL)
        return;
    size_t n = strnlen(pszText, nField - 1);
    // A double-byte character is not cut in two.
    size_t i = 0;
    // Walks whole characters up to the limit. With a field of 6 and four single bytes followed by
    // a double-byte character, n is 5; i reaches 4, 4 + 2 exceeds 5, and four bytes are copied.
    while (i < n)
    {
        // Which bytes lead a pair depends on the system's ANSI code page, so the texts are
        // expected in that encoding.
        const size_t nChar = ::IsDBCSLeadByte((BYTE)pszText[i]) ? 2 : 1;
        if (i + nChar > n)
            break;
        i += nChar;
    }
    memcpy(pField, pszText, i);
}

std::string KRGetText(const char* pField, size_t nField)
{
    if (pField == NULL)
        return std::string();
    // A field filled to its last byte without a closing zero gives its full nField characters and
    // is not read further.
    return std::string(pField, strnlen(pField, nField));
}
