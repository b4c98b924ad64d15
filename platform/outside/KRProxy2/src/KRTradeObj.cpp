/*
 * Serves one configured broker service: most local getters answer from the configuration or from
 * what a login left behind, and the On... requests go out by one of two paths. Login, logout,
 * password change and trading dates are form posts through Post, which reads a line-based reply.
 * Orders, queries, holdings and signature checks look up a plug-in route, turn their arguments
 * into texts and go through RunPlugin. A request method returns -1 when it has no route and 0
 * otherwise, so a caller must read the answer's code to learn of a failure. m_lock guards the
 * login data, m_pluginLock the plug-in.
 */
#include "KRTradeObj.h"
#include "KRQueryRoad.h"

#include "KRConfig.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Bounds of what a reply may bring.
const size_t kMaxAccounts = 64;
// Login accounts and trading dates beyond these bounds are dropped while a reply is read;
// SetAccounts instead refuses a list that is too long.
const size_t kMaxDates = 64;

// The kind of account the trading layer names by the login row's "Type".
int AccountKind(const std::string& strType)
{
    // atoi gives 0 for text that is not a number, so "2" gives 2 while "", "x" and "7" all give 0,
    // the unknown kind.
    const int n = atoi(strType.c_str());
    return n >= 1 && n <= 3 ? n : 0;
}

bool IsYes(const std::string& strValue)
{
    // Anything else, an absent value read as empty text included, counts as no.
    return strValue == "Y" || strValue == "y" || strValue == "1";
}

std::string IntText(int n)
{
    // Sixteen chars hold the longest 32-bit value, "-2147483648", with its end.
    char sz[16];
    snprintf(sz, sizeof(sz), "%d", n);
    return sz;
}

void FillQuote(const KRReplyLine& line, KRP_QUOTEACC_INFO& q)
{
    // Clearing the whole record also empties its help paths and their count, so lines that add
    // help paths have to come after this call.
    memset(&q, 0, sizeof(q));
    KRSetText(q.szExchID, line.Get("ExchID").c_str());
    KRSetText(q.szNewsID, line.Get("NewsID").c_str());
    KRSetText(q.szAppID, line.Get("AppID").c_str());
    KRSetText(q.szLastAuthTime, line.Get("LastAuthTime").c_str());
    KRSetText(q.szKey, line.Get("Key").c_str());
    KRSetText(q.szSessionKey, line.Get("SessionKey").c_str());
    KRSetText(q.szHTMLServer, line.Get("HTMLServer").c_str());
    KRSetText(q.szDBServer, line.Get("DBServer").c_str());
    KRSetText(q.szRTServer, line.Get("RTServer").c_str());
    // The range is checked before the cast because a UINT16 would wrap: 70000 would become port
    // 4464. An unusable port is stored as 0.
    const int nPort = line.GetInt("RTPort");
    q.nRTPort = (UINT16)(nPort > 0 && nPort < 65536 ? nPort : 0);
    KRSetText(q.szRTServerPull, line.Get("RTServerPull").c_str());
    KRSetText(q.szDefExch, line.Get("DefExch").c_str());
    KRSetText(q.szDefExchPush, line.Get("DefExchPush").c_str());
    KRSetText(q.szSysMsgSeq, line.Get("SysMsgSeq").c_str());
    KRSetText(q.szUserIDFull, line.Get("UserIDFull").c_str());
    KRSetText(q.szPullFreq, line.Get("PullFreq").c_str());
}

} // namespace

// The configuration is copied, so the caller's object may go away. Two locks are used so that a
// plug-in request in progress does not hold up a thread that reads the accounts.
CKRTradeObj::CKRTradeObj(const KRServiceConfig& config) : m_config(config)
{
    ::InitializeCriticalSection(&m_lock);
    ::InitializeCriticalSection(&m_pluginLock);
}

CKRTradeObj::~CKRTradeObj()
{
    // The plug-in is closed while its lock still exists, and the login data is wiped before the
    // memory is given back.
    m_plugin.Close();
    ::SecureZeroMemory(&m_user, sizeof(m_user));
    ::DeleteCriticalSection(&m_pluginLock);
    ::DeleteCriticalSection(&m_lock);
}

ULONG CKRTradeObj::AddRef()
{
    // The count starts at 1 for the creator, so AddRef is for each further holder.
    return (ULONG)::InterlockedIncrement(&m_nRefs);
}

ULONG CKRTradeObj::Release()
{
    // The new count is kept in a local because the member is gone after the delete. The destructor
    // is private, so the object has to live on the heap and end here.
    const LONG n = ::InterlockedDecrement(&m_nRefs);
    if (n == 0)
        delete this;
    return (ULONG)n;
}

// Gives a set of KR_KIND_ bits. A missing, non-numeric or non-positive "LoginKinds" falls back to
// all four kinds.
int CKRTradeObj::GetLoginKinds()
{
    std::string strKinds;
    if (GetConfigValue("LoginKinds", strKinds) && atoi(strKinds.c_str()) > 0)
        return atoi(strKinds.c_str());
    return KR_KIND_ID | KR_KIND_STOCK | KR_KIND_FUTURES | KR_KIND_OTHER;
}

int CKRTradeObj::GetBranchCount()
{
    // "Branches": "code|name,code|name".
    std::string strList;
    if (!GetConfigValue("Branches", strList) || strList.empty())
        return 0;
    // Items are one more than the commas: "A1|North,B2|South" has one comma and gives 2. A
    // trailing comma counts as a further, empty item, which GetBranch can also fetch.
    int n = 1;
    for (char c : strList)
        n += c == ',' ? 1 : 0;
    return n;
}

// Writes one branch as two texts in a fixed record: the code from the start, the name from
// KR_BRANCH_NAME_AT. The caller's buffer must hold KR_BRANCH_RECORD bytes. Returns 1 when it was
// filled, 0 when the index is past the list.
int CKRTradeObj::GetBranch(int nIndex, BYTE* pRecord)
{
    std::string strList;
    if (pRecord == NULL || nIndex < 0 || !GetConfigValue("Branches", strList))
        return 0;
    size_t nPos = 0;
    // Each round steps past one comma. For index 1 of "A1|North,B2|South" the comma is at 8, so
    // the item starts at 9 and is "B2|South".
    for (int i = 0; i < nIndex; i++)
    {
        nPos = strList.find(',', nPos);
        if (nPos == std::string::npos)
            return 0;
        nPos++;
    }
    const size_t nEnd = strList.find(',', nPos);
    const std::string strItem = strList.substr(nPos, nEnd == std::string::npos ? std::string::npos : nEnd - nPos);
    // Without a bar, substr(0, npos) takes the whole item as the code and the name stays empty.
    const size_t nBar = strItem.find('|');
    // The record is cleared first so that no bytes of the caller's buffer remain behind the two
    // texts.
    memset(pRecord, 0, KR_BRANCH_RECORD);
    KRSetText((char*)pRecord, KR_BRANCH_NAME_AT, strItem.substr(0, nBar).c_str());
    KRSetText((char*)pRecord + KR_BRANCH_NAME_AT, KR_BRANCH_RECORD - KR_BRANCH_NAME_AT,
              nBar == std::string::npos ? "" : strItem.substr(nBar + 1).c_str());
    return 1;
}

// The page text starts at the fifth byte; the first four bytes of the record are left as the
// caller had them.
int CKRTradeObj::GetProductPage(BYTE* pRecord)
{
    std::string strPage;
    if (pRecord == NULL || !GetConfigValue("ProductPage", strPage) || strPage.empty())
        return 0;
    KRSetText((char*)pRecord + 4, KR_PAGE_RECORD - 4, strPage.c_str());
    return 1;
}

// Kinds run from 1 to 3 and use slots 0 to 2. The record is copied out under the lock, since
// PutCAInfo or Finish may empty the slot on another thread. A kind without information returns 0
// and leaves the buffer untouched.
int CKRTradeObj::GetCAInfo(int nKind, BYTE* pRecord)
{
    if (pRecord == NULL || nKind < 1 || nKind > 3)
        return 0;
    ::EnterCriticalSection(&m_lock);
    const bool bHas = !m_ca[nKind - 1].empty();
    if (bHas)
        memcpy(pRecord, &m_ca[nKind - 1].front(), sizeof(KRP_CAINFO));
    ::LeaveCriticalSection(&m_lock);
    return bHas ? 1 : 0;
}

// The count can change as soon as the lock is released, so a loop over the accounts must also heed
// GetAccount's return value.
int CKRTradeObj::GetAccountCount()
{
    ::EnterCriticalSection(&m_lock);
    const int n = (int)m_accounts.size();
    ::LeaveCriticalSection(&m_lock);
    return n;
}

int CKRTradeObj::GetAccount(int nIndex, BYTE* pRecord)
{
    if (pRecord == NULL || nIndex < 0)
        return 0;
    ::EnterCriticalSection(&m_lock);
    // The index is tested under the same lock as the copy, so the list cannot shrink between the
    // two.
    const bool bHas = nIndex < (int)m_accounts.size();
    if (bHas)
        memcpy(pRecord, &m_accounts[(size_t)nIndex], sizeof(KRP_ACCOUNT));
    ::LeaveCriticalSection(&m_lock);
    return bHas ? 1 : 0;
}

// The first entry with the key wins when a key is repeated. strValue is emptied before the search,
// so it holds no old text on FALSE. There is no lock here: m_config must not be changed once other
// threads use the object.
BOOL CKRTradeObj::GetConfigValue(LPCSTR pszKey, std::string& strValue)
{
    strValue.clear();
    if (pszKey == NULL)
        return FALSE;
    for (const auto& value : m_config.values)
    {
        if (value.first == pszKey)
        {
            strValue = value.second;
            return TRUE;
        }
    }
    return FALSE;
}

// Each call makes a new configuration object from the values, the report settings and the server.
// This object keeps no pointer to it, so it is the caller's to release.
BOOL CKRTradeObj::GetConfig(ITSConfig** ppConfig)
{
    if (ppConfig == NULL)
        return FALSE;
    KRP_REPORT report = {m_config.nReportMode, m_config.nReport};
    KRP_SERVER server = {};
    KRSetText(server.szServer, m_config.strServer.c_str());
    KRSetText(server.szPath, m_config.strServerPath.c_str());
    *ppConfig = new CKRConfig(m_config.values, report, server);
    return TRUE;
}

// States 0, 1 and 2 are taken; another is refused and the present state stays. The exchange lets
// threads set it without m_lock.
BOOL CKRTradeObj::SetState(int nState)
{
    if (nState < 0 || nState > 2)
        return FALSE;
    ::InterlockedExchange((LONG*)&m_nState, nState);
    return TRUE;
}

BOOL CKRTradeObj::GetState(int* pState)
{
    if (pState == NULL)
        return FALSE;
    *pState = m_nState;
    return TRUE;
}

// Keeps a copy of the user's trade id and password for later requests: OnTDate takes the trade id
// from it, GetAccountBlock the account's user data. Finish and the destructor wipe it.
BOOL CKRTradeObj::SetLoginInfo(const KRP_USER_INFO* pInfo)
{
    if (pInfo == NULL)
        return FALSE;
    ::EnterCriticalSection(&m_lock);
    m_user = *pInfo;
    // The last byte of each text is forced to zero, so a text that fills its whole array still has
    // an end.
    m_user.szTradeID[sizeof(m_user.szTradeID) - 1] = 0;
    m_user.szPassword[sizeof(m_user.szPassword) - 1] = 0;
    ::LeaveCriticalSection(&m_lock);
    return TRUE;
}

// Replaces the whole list. A count of 0 clears it, and the pointer may then be NULL; a count above
// kMaxAccounts leaves the old list in place.
BOOL CKRTradeObj::SetAccounts(const KRP_ACCOUNT* pAccounts, int nCount)
{
    if (nCount < 0 || (size_t)nCount > kMaxAccounts || (nCount > 0 && pAccounts == NULL))
        return FALSE;
    ::EnterCriticalSection(&m_lock);
    m_accounts.assign(pAccounts, pAccounts + nCount);
    ::LeaveCriticalSection(&m_lock);
    return TRUE;
}

BOOL CKRTradeObj::PutCAInfo(int nKind, const KRP_CAINFO* pInfo)
{
    if (nKind < 1 || nKind > 3)
        return FALSE;
    ::EnterCriticalSection(&m_lock);
    // Clearing before the push keeps each slot at no more than one record, which is why GetCAInfo
    // reads the front. A NULL pInfo just removes the kind's record.
    m_ca[nKind - 1].clear();
    if (pInfo != NULL)
        m_ca[nKind - 1].push_back(*pInfo);
    ::LeaveCriticalSection(&m_lock);
    return TRUE;
}

// Forgets what the login gave: user, accounts and certificate information. The configuration, the
// state and an opened plug-in stay, so the object can serve another login.
void CKRTradeObj::Finish()
{
    ::EnterCriticalSection(&m_lock);
    ::SecureZeroMemory(&m_user, sizeof(m_user));
    m_accounts.clear();
    for (auto& ca : m_ca)
        ca.clear();
    ::LeaveCriticalSection(&m_lock);
}

// TRUE means that the reply had a "result" line, whatever code it carries; a refusal by the broker
// is also TRUE. On FALSE the answer's code tells a failed post, an HTTP status other than 200 and
// a reply without a result line apart. In the last case lines still holds what was parsed.
BOOL CKRTradeObj::Post(const char* pszPage, const std::vector<std::pair<std::string, std::string>>& fields,
                       KRAnswer& answer, std::vector<KRReplyLine>& lines)
{
    lines.clear();
    std::string strBody = KRFormBody(fields);
    int nStatus = 0;
    std::string strReply;
    // The body can hold a password in clear, so it is wiped right after the post, ahead of the
    // failure returns.
    const bool bPosted = KRPostForm(m_config.strBrokerAddress, pszPage, strBody, nStatus, strReply);
    ::SecureZeroMemory(&strBody[0], strBody.size());
    if (!bPosted)
    {
        answer.nCode = KRP_ERR_NOANSWER;
        return FALSE;
    }
    if (nStatus != 200)
    {
        // The status goes into the error text, so a 503 reply gives KRP_ERR_HTTP with "503".
        answer.nCode = KRP_ERR_HTTP;
        answer.strErrorCode = IntText(nStatus);
        return FALSE;
    }
    lines = KRParseReply(strReply);
    // The reply's "result" line: the request's outcome.
    for (const KRReplyLine& line : lines)
    {
        if (line.strKind == "result")
        {
            // The first result line decides; later ones are not looked at here.
            answer.nCode = line.GetInt("code");
            answer.strErrorCode = line.Get("errcode");
            answer.strDescription = line.Get("desc");
            return TRUE;
        }
    }
    answer.nCode = KRP_ERR_REPLY;
    return FALSE;
}

// Sends the login and sorts the reply's lines by kind into the answer. It does not store the user
// or accounts in this object: that takes SetLoginInfo, SetAccounts and PutCAInfo. It returns 0
// even when the post failed.
int CKRTradeObj::OnLogin(const KRP_LOGIN_INFO& info, KRLoginAnswer& answer)
{
    // The password must stay the last field, because the wipe after the post goes by
    // fields.back().
    std::vector<std::pair<std::string, std::string>> fields = {
        {"service", m_config.strID},
        {"flag", IntText(info.nFlag)},
        {"kind", IntText(info.nIDKind)},
        {"bid", KRGetText(info.szBID)},
        {"id", KRGetText(info.szID)},
        {"pwd", KRGetText(info.szPassword)}};
    KRAnswer plain;
    std::vector<KRReplyLine> lines;
    const BOOL bPosted = Post("KRLogin.aspx", fields, plain, lines);
    ::SecureZeroMemory(&fields.back().second[0], fields.back().second.size());
    // The answer is reset as a whole, so nothing of an earlier login stays in its lists, and then
    // gets the outcome of the post.
    answer = KRLoginAnswer();
    answer.nCode = plain.nCode;
    answer.strErrorCode = plain.strErrorCode;
    answer.strDescription = plain.strDescription;
    if (!bPosted)
        return 0;
    // Lines are taken in the order of the reply. A line of another kind, such as the "result" line
    // that Post has already read, falls through without effect.
    for (const KRReplyLine& line : lines)
    {
        if (line.strKind == "login")
        {
            // There are two outcomes: nCode for the request and nLoginCode for the login itself.
            // With result code 0 and login code 5, nCode stays 0, nLoginCode is 5 and the login
            // line's texts replace those of the result line.
            answer.nLoginCode = line.GetInt("code");
            answer.strTradeID = line.Get("tradeid");
            if (answer.nLoginCode != 0)
            {
                answer.strErrorCode = line.Get("errcode");
                answer.strDescription = line.Get("desc");
            }
        }
        else if (line.strKind == "account" && answer.accounts.size() < kMaxAccounts)
        {
            // The record starts zeroed, so a column that the line lacks does not bring in stray
            // bytes.
            KRP_ACCOUNT account = {};
            account.nKind = AccountKind(line.Get("Type"));
            KRSetText(account.szBranch, line.Get("Name").c_str());
            KRSetText(account.szName, line.Get("ID").c_str());
            KRSetText(account.szAccountID, line.Get("AID").c_str());
            KRSetText(account.szSession, line.Get("SFID").c_str());
            account.nNeedNewPWD = IsYes(line.Get("NeedNewPWD")) ? 1 : 0;
            KRSetText(account.szText1684, line.Get("CAID").c_str());
            KRSetText(account.szMsgServer, line.Get("MsgServer").c_str());
            KRSetText(account.szMsgAddress, line.Get("MsgAddress").c_str());
            const int nMsgPort = line.GetInt("MsgPort");
            account.nMsgPort = nMsgPort > 0 && nMsgPort <= 65535 ? nMsgPort : 0;
            answer.accounts.push_back(account);
        }
        else if (line.strKind == "ca")
        {
            // The kind becomes an array index, so a line with a kind outside 1 to 3 is skipped.
            const int nKind = line.GetInt("kind");
            if (nKind < 1 || nKind > 3)
                continue;
            KRP_CAINFO ca = {};
            ca.nKind = nKind;
            ca.nInUse = line.GetInt("inuse");
            KRSetText(ca.szPlugin, line.Get("plugin").c_str());
            KRSetText(ca.szStart, line.Get("start").c_str());
            KRSetText(ca.szKey, line.Get("key").c_str());
            KRSetText(ca.szText3, line.Get("text3").c_str());
            KRSetText(ca.szNotice, line.Get("notice").c_str());
            KRSetText(ca.szText2, line.Get("text2").c_str());
            // assign replaces the slot: when a kind comes twice, the last line holds.
            answer.caInfo[nKind - 1].assign(1, ca);
        }
        else if (line.strKind == "quote")
        {
            // There is one quote record. A second "quote" line overwrites it and, through
            // FillQuote, drops the help paths gathered so far.
            answer.quoteAcc.resize(1);
            FillQuote(line, answer.quoteAcc.front());
        }
        else if (line.strKind == "help" && !answer.quoteAcc.empty())
        {
            // Help paths belong to the quote record, so "help" lines that come before the "quote"
            // line are ignored. Those beyond KRP_MAX_HELPPATHS are dropped.
            KRP_HELPPATHS& paths = answer.quoteAcc.front().helpPaths;
            if (paths.nCount >= 0 && paths.nCount < KRP_MAX_HELPPATHS)
            {
                KRSetText(paths.paths[paths.nCount].szName, line.Get("name").c_str());
                KRSetText(paths.paths[paths.nCount].szPath, line.Get("path").c_str());
                paths.nCount++;
            }
        }
        else if (line.strKind == "auth")
        {
            // These kinds count from 0 and index the array directly, unlike the "ca" lines, whose
            // kinds count from 1. The size test comes after the range test because it already uses
            // the index.
            const int nKind = line.GetInt("kind");
            if (nKind < 0 || nKind > 2 || answer.auth[nKind].size() >= (size_t)KRP_MAX_AUTH)
                continue;
            KRP_AUTH auth = {};
            KRSetText(auth.szID, line.Get("id").c_str());
            KRSetText(auth.szStart, line.Get("start").c_str());
            KRSetText(auth.szEnd, line.Get("end").c_str());
            auth.nValid = line.GetInt("valid");
            answer.auth[nKind].push_back(auth);
        }
        else if (line.strKind == "xml")
            answer.strLoginXML = line.Get("text");
    }
    return 0;
}

int CKRTradeObj::OnLogout(const KRP_LOGOUT_INFO& info, KRAnswer& answer)
{
    const std::vector<std::pair<std::string, std::string>> fields = {{"service", m_config.strID},
                                                                     {"flag", IntText(info.nFlag)},
                                                                     {"kind", IntText(info.nIDKind)},
                                                                     {"bid", KRGetText(info.szBID)},
                                                                     {"id", KRGetText(info.szID)},
                                                                     {"tradeid", KRGetText(info.szTradeID)}};
    std::vector<KRReplyLine> lines;
    // The return value is not needed: Post writes a failure into the answer itself, and there are
    // no further lines to read.
    Post("KRLogout.aspx", fields, answer, lines);
    return 0;
}

// The answer carries two outcomes: the plain code of the request, and a typed one that is present
// when the reply has a "changepwd" line.
int CKRTradeObj::OnChangePwd(const KRP_CHANGEPWD_INFO& info, KRChangePwdAnswer& answer)
{
    std::vector<std::pair<std::string, std::string>> fields = {{"service", m_config.strID},
                                                               {"tradeid", KRGetText(info.szTradeID)},
                                                               {"old", KRGetText(info.szOldPassword)},
                                                               {"new", KRGetText(info.szNewPassword)}};
    KRAnswer plain;
    std::vector<KRReplyLine> lines;
    const BOOL bPosted = Post("KRChangePwd.aspx", fields, plain, lines);
    // Fields 2 and 3 are the old and the new password. A field put in front of them would shift
    // this range, and one added behind them is wiped as well.
    for (size_t i = 2; i < fields.size(); i++)
        ::SecureZeroMemory(&fields[i].second[0], fields[i].second.size());
    answer = KRChangePwdAnswer();
    answer.nCode = plain.nCode;
    answer.strErrorCode = plain.strErrorCode;
    answer.strDescription = plain.strDescription;
    answer.bTyped = FALSE;
    // bPosted is tested because Post can return FALSE and still leave lines, namely when the
    // "result" line is missing. bTyped then stays FALSE.
    for (const KRReplyLine& line : lines)
    {
        if (bPosted && line.strKind == "changepwd")
        {
            answer.bTyped = TRUE;
            answer.nTypedCode = line.GetInt("code");
            answer.strTypedErrorCode = line.Get("errcode");
            answer.strTypedDescription = line.Get("desc");
        }
    }
    return 0;
}

// Asks for the server's time and the trading dates of an account kind, in the name of the user
// given to SetLoginInfo.
int CKRTradeObj::OnTDate(int nAccountKind, KRTDateAnswer& answer)
{
    ::EnterCriticalSection(&m_lock);
    // The trade id is copied out so that m_lock is not held during the network request.
    const std::string strTradeID = KRGetText(m_user.szTradeID);
    ::LeaveCriticalSection(&m_lock);
    const std::vector<std::pair<std::string, std::string>> fields = {
        {"service", m_config.strID}, {"tradeid", strTradeID}, {"kind", IntText(nAccountKind)}};
    std::vector<KRReplyLine> lines;
    answer = KRTDateAnswer();
    if (!Post("KRTDate.aspx", fields, answer, lines))
        return 0;
    for (const KRReplyLine& line : lines)
    {
        if (line.strKind == "server")
            answer.nServerTime = (INT32)strtol(line.Get("time").c_str(), NULL, 10);
        else if (line.strKind == "tdate" && answer.dates.size() < kMaxDates)
        {
            // Each date is stored with its market number, in the order of the reply; the same
            // market may appear more than once.
            KRP_TDATE date = {};
            date.nDate = line.GetInt("date");
            date.nDateFlag = line.GetInt("flag");
            date.nTimeNext = (INT32)strtol(line.Get("next").c_str(), NULL, 10);
            date.nDateNext = line.GetInt("datenext");
            date.nDateNextFlag = line.GetInt("nextflag");
            date.nDateLast = line.GetInt("last");
            answer.dates.emplace_back(line.GetInt("market"), date);
        }
    }
    return 0;
}

// TRUE means that the plug-in gave a readable result, not that the broker agreed: that is
// answer.nCode. The values go out as a single record, next to the user and signature texts.
BOOL CKRTradeObj::RunPlugin(const KRPluginRoute& route, const std::vector<std::string>& values,
                            const std::vector<std::string>& user, const std::vector<std::string>& signature,
                            KRAnswer& answer, KRPluginResult& result)
{
    ::EnterCriticalSection(&m_pluginLock);
    // The plug-in named by the configuration, never one a server names.
    const BOOL bOpen = m_plugin.IsOpen() || m_plugin.Open(m_config.strPlugin, m_config.strInitDocument);
    // Opening and the request share one hold of the lock, so two threads cannot open the plug-in
    // twice or mix their requests. The && keeps a request from reaching a plug-in that did not
    // open; the next call tries to open it again.
    const BOOL bRead = bOpen && m_plugin.Request(route.nMarket, route.nFunction, user, signature, {values}, result);
    ::LeaveCriticalSection(&m_pluginLock);
    if (!bOpen)
    {
        // KRP_ERR_NOTSENT means that the request did not go out. KRP_ERR_REPLY below means that it
        // was tried without a usable result, which matters for an order.
        answer.nCode = KRP_ERR_NOTSENT;
        return FALSE;
    }
    if (!bRead)
    {
        answer.nCode = KRP_ERR_REPLY;
        return FALSE;
    }
    answer.nCode = result.nCode;
    answer.strErrorCode = result.strErrorCode;
    answer.strDescription = result.strDescription;
    return TRUE;
}

namespace {
// The values of a route's parameter record.
std::vector<std::string> RouteValues(const KRPluginRoute& route, int nLastDate, int nExtra, const char* pszKey,
                                     int nThird = 0)
{
    // The route lists markers, and each is replaced by an argument as text, in the route's order,
    // up to KRP_VALUE_NONE. With last date, extra, none and the arguments 7 and 2 the result is
    // "7", "2".
    std::vector<std::string> values;
    for (int nValue : route.values)
    {
        if (nValue == KRP_VALUE_NONE)
            break;
        // The last branch takes every other marker as the key, and a NULL key gives an empty text,
        // so the number of values still fits the route.
        values.push_back(nValue == KRP_VALUE_LASTDATE  ? IntText(nLastDate)
                         : nValue == KRP_VALUE_EXTRA   ? IntText(nExtra)
                         : nValue == KRP_VALUE_THIRD   ? IntText(nThird)
                         : nValue == KRP_VALUE_PRODUCT ? KRProductTypeOf(nExtra)
                                                       : std::string(pszKey != NULL ? pszKey : ""));
    }
    return values;
}
} // namespace

// Answers a holding query with one text per record, taken from the column that the route names.
int CKRTradeObj::OnQueryHolding(int nQuery, int nLastDate, int nExtra, const KRP_ACCOUNT_BLOCK& block,
                                KRHoldingAnswer& answer)
{
    answer = KRHoldingAnswer();
    const KRPluginRoute* pRoute = KRFindPluginRoute(nQuery);
    // The signature check sits in the same route table but needs other texts, so it is refused
    // here and left to OnCASignCheck.
    if (pRoute == NULL || nQuery == KRP_ROUTE_SIGNCHECK)
        return -1;
    std::vector<std::string> user;
    KRPluginUserTexts(block, user);
    KRPluginResult result;
    const BOOL bAnswered = RunPlugin(*pRoute, RouteValues(*pRoute, nLastDate, nExtra, NULL), user,
                                     std::vector<std::string>(), answer, result);
    // The user texts are wiped before the first return after the request, so this covers failure
    // too.
    KRWipeTexts(user);
    // A negative column means that the route has no item to pick; the answer then carries the code
    // and texts alone.
    if (!bAnswered || pRoute->nItemField < 0)
        return 0;
    // A record too short for the column is skipped, so items can be fewer than records: with
    // column 2, a record of two texts gives nothing.
    for (const std::vector<std::string>& record : result.records)
        if ((size_t)pRoute->nItemField < record.size())
            answer.items.push_back(record[(size_t)pRoute->nItemField]);
    return 0;
}

// Has the plug-in check a signature over pszData. No user texts are sent, and the key goes out
// twice: among the signature texts and as the value for the route's key marker.
int CKRTradeObj::OnCASignCheck(const KRP_CASIGNCHECK& info, LPCSTR pszData, LPCSTR pszSignature,
                               KRCASignAnswer& answer)
{
    answer = KRCASignAnswer();
    const KRPluginRoute* pRoute = KRFindPluginRoute(KRP_ROUTE_SIGNCHECK);
    if (pRoute == NULL)
        return -1;
    const std::string strKey = KRGetText(info.szKey);
    // The order is fixed by position: signature, key, data and an empty fourth text. A NULL
    // pointer must become "" here, as a std::string cannot be built from NULL.
    const std::vector<std::string> signature = {pszSignature != NULL ? pszSignature : "", strKey,
                                                pszData != NULL ? pszData : "", ""};
    KRAnswer plain;
    KRPluginResult result;
    const BOOL bAnswered =
        RunPlugin(*pRoute, RouteValues(*pRoute, 0, 0, strKey.c_str()), std::vector<std::string>(), signature, plain,
                  result);
    answer.nCode = plain.nCode;
    answer.strErrorCode = plain.strErrorCode;
    answer.strDescription = plain.strDescription;
    // The typed part needs both a readable result and code 0; otherwise strMessage stays as the
    // reset left it.
    answer.bTyped = bAnswered && plain.nCode == 0;
    if (answer.bTyped)
        answer.strMessage = result.strInfoMessage;
    return 0;
}

BOOL CKRTradeObj::RunOrderPlugin(const KRPluginRoute& route, const KRP_ACCOUNT_BLOCK& block,
                                 const std::vector<std::string>& fields, KRAnswer& answer, KRPluginResult& result)
{
    // The user texts are made for this one request and wiped whether it succeeds or not.
    std::vector<std::string> user;
    KRPluginUserTexts(block, user);
    // No certificate: the four signature texts are empty.
    const std::vector<std::string> signature(4);
    const BOOL bAnswered = RunPlugin(route, fields, user, signature, answer, result);
    KRWipeTexts(user);
    return bAnswered;
}

// Sends a new order. bTyped tells that the plug-in gave a result; whether the order was taken is
// shown by nAccepted, which is set when the code is 0 and the record has an order number.
int CKRTradeObj::OnOrder(const KRP_ORDER_INFO& info, const KRP_ACCOUNT_BLOCK& block, KROrderAnswer& answer)
{
    answer = KROrderAnswer();
    // This one flag picks the route, the field texts and the result columns. All three must agree,
    // or the columns would be read from the wrong places.
    const bool bOverseas = info.nDealKind == KRP_DEAL_OVERSEA;
    const KRPluginRoute* pRoute = KRFindPluginRoute(bOverseas ? KRP_ROUTE_ORDER_HK : KRP_ROUTE_ORDER);
    if (pRoute == NULL)
        return -1;
    std::vector<std::string> fields;
    if (bOverseas)
        KRPluginHKOrderTexts(info, fields);
    else
        KRPluginOrderTexts(info, fields);
    KRPluginResult result;
    if (!RunOrderPlugin(*pRoute, block, fields, answer, result))
        return 0;
    answer.bTyped = TRUE;
    // The broker's verdict when it took the order: the record's kind, order number, date and order
    // id, at the route's places.
    enum { eKind, eOrderNo, eTDate, eOID };
    // Each table gives the columns in the order of the enum. An overseas record "0", "X7", "5001",
    // "D" gives order number "5001" from column 2, date "D" from column 3 and order id "X7" from
    // column 1.
    static const size_t kDomestic[] = {0, 1, 2, 3};
    static const size_t kOverseas[] = {0, 2, 3, 1};
    const size_t* at = bOverseas ? kOverseas : kDomestic;
    // The order number is the one required column. The kind is column 0 in both tables, so this
    // size test covers it as well.
    if (answer.nCode == 0 && !result.records.empty() && result.records[0].size() > at[eOrderNo])
    {
        const std::vector<std::string>& record = result.records[0];
        // Both values mean that the order was taken: kind "1" gives 2, another kind gives 1.
        answer.result.nAccepted = record[at[eKind]] == "1" ? 2 : 1;
        KRSetText(answer.result.szOrderNo, record[at[eOrderNo]].c_str());
        // Date and id may be missing. A domestic record of two texts gives kind and order number
        // and leaves these two empty.
        if (record.size() > at[eTDate])
            KRSetText(answer.result.szTDate, record[at[eTDate]].c_str());
        if (record.size() > at[eOID])
            KRSetText(answer.result.szOID, record[at[eOID]].c_str());
    }
    return 0;
}

// Cancels or changes an order. The action picks the route, and later the layout by which the first
// record is read.
int CKRTradeObj::OnOrderAction(const KRP_ORDER_ACTION_INFO& info, const KRP_ACCOUNT_BLOCK& block,
                               KROrderAnswer& answer)
{
    answer = KROrderAnswer();
    const KRPluginRoute* pRoute =
        KRFindPluginRoute(info.nAction == KRP_ACTION_CANCEL      ? KRP_ROUTE_CANCEL
                          : info.nAction == KRP_ACTION_CANCEL_HK ? KRP_ROUTE_CANCEL_HK
                          : info.nAction == KRP_ACTION_CHANGE    ? KRP_ROUTE_CHANGE
                                                                 : -1);
    if (pRoute == NULL)
        return -1;
    std::vector<std::string> fields;
    KRPluginOrderActionTexts(info, fields);
    KRPluginResult result;
    if (!RunOrderPlugin(*pRoute, block, fields, answer, result))
        return 0;
    answer.bTyped = TRUE;
    // With an error code from the plug-in, or without a record, the answer stands as it is: typed,
    // but without an order number.
    if (answer.nCode != 0 || result.records.empty())
        return 0;
    const std::vector<std::string>& record = result.records[0];
    if (info.nAction == KRP_ACTION_CANCEL || info.nAction == KRP_ACTION_CANCEL_HK)
    {
        // A cancellation's row: the status, the broker's error code and text, the kind, the
        // order number.
        if (record.size() >= 5 && record[0] == "0")
        {
            answer.result.nAccepted = 1;
            KRSetText(answer.result.szOrderNo, record[4].c_str());
        }
        else if (record.size() >= 3)
        {
            // A cancellation can fail although the request's code is 0, so the code must end up
            // non-zero. Status "12" gives 12. A status that reads as 0, as in a row of three texts
            // starting with "0", gives 8200 instead.
            answer.nCode = atoi(record[0].c_str()) != 0 ? atoi(record[0].c_str()) : 8200;
            answer.strErrorCode = record[1];
            answer.strDescription = record[2];
        }
    }
    else if (record.size() >= 2)
    {
        // A change has no status column: a row of two texts is enough to count as accepted, with
        // the order number in the second.
        answer.result.nAccepted = 1;
        KRSetText(answer.result.szOrderNo, record[1].c_str());
    }
    return 0;
}

// The lock is held over the whole build, so the block cannot mix the user of one login with the
// accounts of another.
BOOL CKRTradeObj::GetAccountBlock(LPCSTR pszAccountID, KRP_ACCOUNT_BLOCK* pBlock)
{
    ::EnterCriticalSection(&m_lock);
    const BOOL bFound = KRAccountBlockOf(m_user, m_accounts, pszAccountID, pBlock);
    ::LeaveCriticalSection(&m_lock);
    return bFound;
}

int CKRTradeObj::OnQuery(int nQuery, int nValue1, int nValue2, const KRP_ACCOUNT_BLOCK& block, KRQueryAnswer& answer)
{
    // The short form sends 0 as the third value.
    return OnQueryEx(nQuery, nValue1, nValue2, 0, block, answer);
}

// Returns -1 when the query has no route, so nothing was sent. The Hong Kong bank balance goes
// elsewhere first because it takes several requests, not one.
int CKRTradeObj::OnQueryEx(int nQuery, int nValue1, int nValue2, int nValue3, const KRP_ACCOUNT_BLOCK& block,
                           KRQueryAnswer& answer)
{
    answer = KRQueryAnswer();
    if (nQuery == KRP_QUERY_HKBANKBALANCE)
        return OnHKBankBalance(block, answer);
    // The futures order query's order kind 0 asks for the reserved orders, on a page of their own.
    const bool bTFXReserved = nQuery == KRP_QUERY_TFXORDER && nValue1 == 0;
    // Query numbers share the route table with orders and holdings, so they are shifted by
    // KRP_ROUTE_QUERY: query 5 looks up KRP_ROUTE_QUERY + 5.
    const KRPluginRoute* pRoute = KRFindPluginRoute(bTFXReserved ? KRP_ROUTE_TFXPREORDER : KRP_ROUTE_QUERY + nQuery);
    if (pRoute == NULL)
        return -1;
    std::vector<std::string> user;
    KRPluginUserTexts(block, user);
    KRAnswer plain;
    KRPluginResult result;
    const BOOL bAnswered = RunPlugin(*pRoute, RouteValues(*pRoute, nValue1, nValue2, NULL, nValue3), user,
                                     std::vector<std::string>(), plain, result);
    KRWipeTexts(user);
    answer.nCode = plain.nCode;
    answer.strErrorCode = plain.strErrorCode;
    answer.strDescription = plain.strDescription;
    if (bAnswered)
    {
        // The route's shape decides how the plug-in's records become query records. Without a
        // result the answer has its code and no records.
        answer.strServerTime = result.strServerTime;
        answer.records = KRPluginQueryRecords(pRoute->nShape, result);
    }
    return 0;
}
