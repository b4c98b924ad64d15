// The stand-in trading object's configuration, state, what a login gave, and the answers of
// its requests (its other members are in KRProxy2.cpp).
#include "KRProxy2.h"

#include "KRConfig.h"

#include <cstring>

// The lock is held through a pointer, so the const getters can enter it without a cast: constness
// covers the pointer, not what it points to.
CKRTradeStandIn::CKRTradeStandIn()
{
    m_pLock = new CRITICAL_SECTION;
    ::InitializeCriticalSection(m_pLock);
}

CKRTradeStandIn::~CKRTradeStandIn()
{
    ::SecureZeroMemory(&m_user, sizeof(m_user));
    ::DeleteCriticalSection(m_pLock);
    // The section has to be deleted as a system object before its memory is freed.
    delete m_pLock;
}

// Sets the server and path that later GetConfig calls hand out; a configuration object already
// given is not touched by this method.
void CKRTradeStandIn::SetServer(const char* pszServer, const char* pszPath)
{
    KRSetText(m_server.szServer, pszServer);
    KRSetText(m_server.szPath, pszPath);
}

// Unlike the configured service's object, this one can be without a configuration. *ppConfig is
// set to NULL first, so the caller does not keep an old pointer when FALSE comes back.
BOOL CKRTradeStandIn::GetConfig(ITSConfig** ppConfig)
{
    if (ppConfig == NULL)
        return FALSE;
    *ppConfig = NULL;
    if (!m_bConfig)
        return FALSE;
    *ppConfig = new CKRConfig(m_config, m_report, m_server);
    return TRUE;
}

BOOL CKRTradeStandIn::SetState(int nState)
{
    // m_bStateFails makes both state calls fail, so a caller's error path can be driven. Unlike
    // CKRTradeObj, there is no range check on the state.
    if (m_bStateFails)
        return FALSE;
    m_nState = nState;
    return TRUE;
}

BOOL CKRTradeStandIn::GetState(int* pState)
{
    if (pState == NULL || m_bStateFails)
        return FALSE;
    *pState = m_nState;
    return TRUE;
}

BOOL CKRTradeStandIn::SetLoginInfo(const KRP_USER_INFO* pInfo)
{
    if (pInfo == NULL)
        return FALSE;
    // The struct is copied first and the ends are then forced in the copy, so the caller's data
    // stays as it was.
    m_user = *pInfo;
    m_user.szTradeID[sizeof(m_user.szTradeID) - 1] = 0;
    m_user.szPassword[sizeof(m_user.szPassword) - 1] = 0;
    return TRUE;
}

// Keeps each account in two forms: as a byte record through AddAccountRecord, and as a typed entry
// in m_accountBlocks, which GetAccountBlock searches. Both must be filled together.
BOOL CKRTradeStandIn::SetAccounts(const KRP_ACCOUNT* pAccounts, int nCount)
{
    if (nCount < 0 || (nCount > 0 && pAccounts == NULL))
        return FALSE;
    m_accounts.clear();
    for (int i = 0; i < nCount; i++)
        AddAccountRecord((const BYTE*)&pAccounts[i]);
    m_accountBlocks.assign(pAccounts, pAccounts + nCount);
    return TRUE;
}

// Checks the kind and passes the record on as bytes; pInfo may be NULL and is handed over as such.
BOOL CKRTradeStandIn::PutCAInfo(int nKind, const KRP_CAINFO* pInfo)
{
    if (nKind < 1 || nKind > 3)
        return FALSE;
    SetCAInfo(nKind, (const BYTE*)pInfo);
    return TRUE;
}

void CKRTradeStandIn::Finish()
{
    ::SecureZeroMemory(&m_user, sizeof(m_user));
    m_accounts.clear();
    // The count lets a caller see how often Finish was called.
    m_nFinished++;
}

namespace {
// Turns a stored mode into a request's return value: mode 0 gives -1 (not sent), mode 2 gives 1
// (taken, no answer yet), mode 1 copies the kept answer and gives 0. The caller's answer is
// changed in the last case alone.
template <class Answer>
int Answered(int nMode, const Answer& given, Answer& answer)
{
    if (nMode == 0)
        return -1;
    if (nMode == 2)
        return 1;
    answer = given;
    return 0;
}

// The counterpart of Answered: sets the mode that it reads. Pending wins over an answer, so an
// answer given with bPending TRUE is stored but not handed out. NULL without pending gives mode 0
// and clears the kept answer.
template <class Answer>
void Keep(int& nMode, Answer& kept, const Answer* pAnswer, BOOL bPending)
{
    nMode = bPending ? 2 : pAnswer != NULL ? 1 : 0;
    kept = pAnswer != NULL ? *pAnswer : Answer();
}
} // namespace

int CKRTradeStandIn::OnLogin(const KRP_LOGIN_INFO& info, KRLoginAnswer& answer)
{
    ::EnterCriticalSection(m_pLock);
    // The request is recorded before the mode is looked at, so a login that returns -1 can still
    // be inspected.
    m_lastLogin = info;
    const int n = Answered(m_nLogin, m_login, answer);
    ::LeaveCriticalSection(m_pLock);
    return n;
}

int CKRTradeStandIn::OnLogout(const KRP_LOGOUT_INFO& info, KRAnswer& answer)
{
    ::EnterCriticalSection(m_pLock);
    m_lastLogout = info;
    const int n = Answered(m_nLogout, m_logout, answer);
    ::LeaveCriticalSection(m_pLock);
    return n;
}

int CKRTradeStandIn::OnTDate(int nAccountKind, KRTDateAnswer& answer)
{
    ::EnterCriticalSection(m_pLock);
    // Calls are appended in order, so repeated requests show up as repeated entries.
    m_tdateCalls.push_back(nAccountKind);
    const int n = Answered(m_nTDate, m_tdate, answer);
    ::LeaveCriticalSection(m_pLock);
    return n;
}

int CKRTradeStandIn::OnQueryHolding(int nQuery, int nLastDate, int nExtra, const KRP_ACCOUNT_BLOCK& block,
                                    KRHoldingAnswer& answer)
{
    // A query outside the range returns before the lock and is not recorded. The check also
    // protects the two arrays below, which are indexed by nQuery - 1.
    if (nQuery < KRP_HOLDING_TW || nQuery > KRP_HOLDING_HK)
        return -1;
    ::EnterCriticalSection(m_pLock);
    m_holdingCalls.push_back({nQuery, nLastDate, nExtra, block});
    const int n = Answered(m_nHolding[nQuery - 1], m_holding[nQuery - 1], answer);
    ::LeaveCriticalSection(m_pLock);
    return n;
}

// Takes effect from the next OnLogin. The lock keeps a login on another thread from seeing the new
// mode with the old answer.
void CKRTradeStandIn::SetLoginAnswer(const KRLoginAnswer* pAnswer, BOOL bPending)
{
    ::EnterCriticalSection(m_pLock);
    Keep(m_nLogin, m_login, pAnswer, bPending);
    ::LeaveCriticalSection(m_pLock);
}

void CKRTradeStandIn::SetLogoutAnswer(const KRAnswer* pAnswer, BOOL bPending)
{
    ::EnterCriticalSection(m_pLock);
    Keep(m_nLogout, m_logout, pAnswer, bPending);
    ::LeaveCriticalSection(m_pLock);
}

void CKRTradeStandIn::SetTDateAnswer(const KRTDateAnswer* pAnswer, BOOL bPending)
{
    ::EnterCriticalSection(m_pLock);
    Keep(m_nTDate, m_tdate, pAnswer, bPending);
    ::LeaveCriticalSection(m_pLock);
}

void CKRTradeStandIn::SetHoldingAnswer(int nQuery, const KRHoldingAnswer* pAnswer, BOOL bPending)
{
    // Each holding query has its own mode and answer; a number outside the range is ignored
    // without a sign to the caller.
    if (nQuery < KRP_HOLDING_TW || nQuery > KRP_HOLDING_HK)
        return;
    ::EnterCriticalSection(m_pLock);
    Keep(m_nHolding[nQuery - 1], m_holding[nQuery - 1], pAnswer, bPending);
    ::LeaveCriticalSection(m_pLock);
}

// The list is copied under the lock, so the caller can walk it while further calls are recorded.
std::vector<int> CKRTradeStandIn::GetTDateCalls() const
{
    ::EnterCriticalSection(m_pLock);
    std::vector<int> calls = m_tdateCalls;
    ::LeaveCriticalSection(m_pLock);
    return calls;
}

std::vector<CKRTradeStandIn::HoldingCall> CKRTradeStandIn::GetHoldingCalls() const
{
    ::EnterCriticalSection(m_pLock);
    std::vector<HoldingCall> calls = m_holdingCalls;
    ::LeaveCriticalSection(m_pLock);
    return calls;
}

// Orders know two outcomes, the prepared answer with 0 or -1 without one; there is no pending mode
// here. The call is recorded in both cases.
int CKRTradeStandIn::OnOrder(const KRP_ORDER_INFO& info, const KRP_ACCOUNT_BLOCK& block, KROrderAnswer& answer)
{
    ::EnterCriticalSection(m_pLock);
    m_orderCalls.push_back({info, block});
    const BOOL bAnswer = m_bOrderAnswer;
    if (bAnswer)
        answer = m_orderAnswer;
    ::LeaveCriticalSection(m_pLock);
    return bAnswer ? 0 : -1;
}

// The same answer also serves OnOrderAction, so setting it changes what cancellations and changes
// return.
void CKRTradeStandIn::SetOrderAnswer(const KROrderAnswer* pAnswer)
{
    ::EnterCriticalSection(m_pLock);
    m_bOrderAnswer = pAnswer != NULL;
    m_orderAnswer = pAnswer != NULL ? *pAnswer : KROrderAnswer();
    ::LeaveCriticalSection(m_pLock);
}

std::vector<CKRTradeStandIn::OrderCall> CKRTradeStandIn::GetOrderCalls() const
{
    ::EnterCriticalSection(m_pLock);
    std::vector<OrderCall> calls = m_orderCalls;
    ::LeaveCriticalSection(m_pLock);
    return calls;
}

// Builds the block from what SetLoginInfo and SetAccounts stored, so both have to come first.
BOOL CKRTradeStandIn::GetAccountBlock(LPCSTR pszAccountID, KRP_ACCOUNT_BLOCK* pBlock)
{
    return KRAccountBlockOf(m_user, m_accountBlocks, pszAccountID, pBlock);
}

int CKRTradeStandIn::OnQuery(int nQuery, int nValue1, int nValue2, const KRP_ACCOUNT_BLOCK& block,
                             KRQueryAnswer& answer)
{
    // The calls form a chain: OnQuery adds a zero third value, OnQueryEx adds empty texts, and
    // OnQueryTexts does the recording and answering. Each query is therefore recorded once,
    // whichever entry is used.
    return OnQueryEx(nQuery, nValue1, nValue2, 0, block, answer);
}

int CKRTradeStandIn::OnQueryEx(int nQuery, int nValue1, int nValue2, int nValue3, const KRP_ACCOUNT_BLOCK& block,
                               KRQueryAnswer& answer)
{
    const KRP_QUERY_TEXTS none = {};
    return OnQueryTexts(nQuery, nValue1, nValue2, nValue3, none, block, answer);
}

int CKRTradeStandIn::OnQueryTexts(int nQuery, int nValue1, int nValue2, int nValue3, const KRP_QUERY_TEXTS& texts,
                                  const KRP_ACCOUNT_BLOCK& block, KRQueryAnswer& answer)
{
    ::EnterCriticalSection(m_pLock);
    // Of the account block, just the account id and trade id are kept, as texts. The record is
    // written even when no answer is prepared.
    m_queryCalls.push_back(
        {nQuery, nValue1, nValue2, KRGetText(block.szAccountID), KRGetText(block.szTradeID), nValue3, texts});
    // -1 stays when nothing is prepared for the query. The pending list is read last, so a query
    // with both an answer and a pending entry returns 1.
    int n = -1;
    for (const auto& entry : m_queryAnswers)
        if (entry.first == nQuery)
        {
            answer = entry.second;
            n = 0;
        }
    // A pending query is taken and never answered.
    for (int nPending : m_pendingQueries)
        if (nPending == nQuery)
            n = 1;
    ::LeaveCriticalSection(m_pLock);
    return n;
}

// Replaces all that was prepared for one query. Old entries are removed before new ones are added,
// so each list holds a query no more than once. NULL with bPending FALSE makes the query return -1
// again.
void CKRTradeStandIn::SetQueryAnswer(int nQuery, const KRQueryAnswer* pAnswer, BOOL bPending)
{
    ::EnterCriticalSection(m_pLock);
    for (size_t i = 0; i < m_pendingQueries.size(); ++i)
        if (m_pendingQueries[i] == nQuery)
        {
            // The loop ends right after the erase, so it does not go on with an index that the
            // erase has shifted.
            m_pendingQueries.erase(m_pendingQueries.begin() + (std::ptrdiff_t)i);
            break;
        }
    if (bPending)
        m_pendingQueries.push_back(nQuery);
    for (size_t i = 0; i < m_queryAnswers.size(); ++i)
        if (m_queryAnswers[i].first == nQuery)
        {
            m_queryAnswers.erase(m_queryAnswers.begin() + (std::ptrdiff_t)i);
            break;
        }
    if (pAnswer != NULL)
        m_queryAnswers.emplace_back(nQuery, *pAnswer);
    ::LeaveCriticalSection(m_pLock);
}

std::vector<CKRTradeStandIn::QueryCall> CKRTradeStandIn::GetQueryCalls() const
{
    ::EnterCriticalSection(m_pLock);
    std::vector<QueryCall> calls = m_queryCalls;
    ::LeaveCriticalSection(m_pLock);
    return calls;
}

// Empties the record between steps; prepared and pending answers stay.
void CKRTradeStandIn::ClearQueryCalls()
{
    ::EnterCriticalSection(m_pLock);
    m_queryCalls.clear();
    ::LeaveCriticalSection(m_pLock);
}

// Uses the answer set by SetOrderAnswer but keeps its calls in a list of their own, without the
// account block.
int CKRTradeStandIn::OnOrderAction(const KRP_ORDER_ACTION_INFO& info, const KRP_ACCOUNT_BLOCK& /*block*/,
                                   KROrderAnswer& answer)
{
    ::EnterCriticalSection(m_pLock);
    m_actionCalls.push_back(info);
    const BOOL bAnswer = m_bOrderAnswer;
    if (bAnswer)
        answer = m_orderAnswer;
    ::LeaveCriticalSection(m_pLock);
    return bAnswer ? 0 : -1;
}

std::vector<KRP_ORDER_ACTION_INFO> CKRTradeStandIn::GetOrderActionCalls() const
{
    ::EnterCriticalSection(m_pLock);
    std::vector<KRP_ORDER_ACTION_INFO> calls = m_actionCalls;
    ::LeaveCriticalSection(m_pLock);
    return calls;
}
