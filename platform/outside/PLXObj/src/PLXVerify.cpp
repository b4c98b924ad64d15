// The account-verification object's order-account checks, answered from the fixture accounts.
#include <PLXQueryApi.h>
#include <PLXVerifyApi.h>

#include <string.h>

#include <deque>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

// An nCode other than 0 is answered as it stands, whatever the password; with 0 the password
// decides.
struct CAccount
{
    std::string strPassword;
    int nCode = 0;
    bool bAnyPassword = false;
};

// Implements both result interfaces, so one map holds verifications and password changes alike.
// The map owns the check, and a pointer handed out lasts until PLXVerifyRelease erases it.
class CCheck : public IPLXVerify, public IPLXChangePasswd
{
public:
    bool bRecord = true;
    PLXVerifyReply reply = {};
    int nCode = 0;

    const PLXVerifyReply* GetReply() override { return bRecord ? &reply : nullptr; }
    int GetResult() override { return nCode; }
};

// Checks count up from here: the first is 0x40000000, the next 0x40000001. PLXRelease offers a
// handle to the checks first and then to the queries, so a check must not share a number with a
// query.
const unsigned long kFirstCheck = 0x40000000;

std::mutex g_lock;
std::map<std::string, CAccount> g_accounts;
bool g_bDefaults = false;
std::map<unsigned long, std::unique_ptr<CCheck>> g_checks;
std::deque<int> g_statuses;
unsigned long g_nNext = kFirstCheck;
int g_nStarts = 0;
PLXParamVerify g_lastVerify = {};
PLXParamChangePwd g_lastChange = {};

// Reads a fixed-size field that may have no terminator: it stops at the first zero byte or at
// nSize, so a 4-byte field filled with "abcd" gives all four characters.
std::string FieldText(const char* pField, size_t nSize)
{
    size_t n = 0;
    while (n < nSize && pField[n] != 0)
        ++n;
    return std::string(pField, n);
}

void AddDefaults()
{
    if (g_bDefaults)
        return;
    g_bDefaults = true;
    g_accounts["0004567"] = {"pw", 0};
    g_accounts["9801234"] = {"pw", 0};
    g_accounts["0000009"] = {"", 9};
    g_accounts["0000010"] = {"", 10};
    g_accounts["0000011"] = {"", 11};
}

// An account of the query folder (<folder>\<record>\<account>): its password the first line of
// its password.txt, any password without one.
bool FolderAccount(const std::string& strRecord, const std::string& strAccount, CAccount& account)
{
    const std::string strFolder = PLXQueryGetFolder();
    if (strFolder.empty() || strRecord.empty())
        return false;
    const std::string strPath = strFolder + "\\" + strRecord + "\\" + strAccount;
    const DWORD dwAttr = ::GetFileAttributesA(strPath.c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so the directory test alone would pass for a
    // missing path.
    if (dwAttr == INVALID_FILE_ATTRIBUTES || !(dwAttr & FILE_ATTRIBUTE_DIRECTORY))
        return false;
    account = CAccount();
    account.bAnyPassword = true;
    std::ifstream in(strPath + "\\password.txt");
    std::string strLine;
    // An empty file yields no line, so any password still passes; a blank first line demands an
    // empty password.
    if (in && std::getline(in, strLine))
    {
        while (!strLine.empty() && (strLine.back() == '\r' || strLine.back() == '\n'))
            strLine.pop_back();
        account.strPassword = strLine;
        account.bAnyPassword = false;
    }
    return true;
}

// The code of an account and password (the lock is held).
int CheckCode(const std::string& strRecord, const std::string& strAccount, const std::string& strPassword)
{
    AddDefaults();
    // The table is asked before the folder. With the defaults, 0004567 gives 6 for "pw" and 8 for
    // another password, 0000009 gives 9 for any password, and an account found in neither place
    // gives 7.
    auto it = g_accounts.find(strAccount);
    if (it == g_accounts.end())
    {
        CAccount account;
        if (!FolderAccount(strRecord, strAccount, account))
            return 7;
        return account.bAnyPassword || account.strPassword == strPassword ? 6 : 8;
    }
    if (it->second.nCode != 0)
        return it->second.nCode;
    return it->second.strPassword == strPassword ? 6 : 8;
}

// A new check with the queued transport status; null when the start fails (the lock is held).
CCheck* NewCheck(unsigned long* pnCheck, int* pnStatus)
{
    // With nothing queued the status is 0. Queued values -1, -2 and 5 are used up by three starts:
    // the first fails, the second reports 0 but its GetReply is null, the third reports 5.
    int nStatus = 0;
    if (!g_statuses.empty())
    {
        nStatus = g_statuses.front();
        g_statuses.pop_front();
        if (nStatus == -1)
            return nullptr;
    }
    // A start that failed above is not counted and uses up no check number.
    ++g_nStarts;
    std::unique_ptr<CCheck> check(new CCheck);
    if (nStatus == -2)
    {
        check->bRecord = false;
        nStatus = 0;
    }
    // Taken before the move below, which leaves the local pointer null.
    CCheck* p = check.get();
    const unsigned long nCheck = g_nNext++;
    g_checks[nCheck] = std::move(check);
    *pnCheck = nCheck;
    if (pnStatus != nullptr)
        *pnStatus = nStatus;
    return p;
}

} // namespace

namespace {

// A check of the parameter's account and password: the last parameter kept, the code taken
// (pfnDone then sees the check); 0 for an empty account or a failing start.
template <class TParam>
int StartCheck(const TParam* pParam, const char* pszPassword, TParam& last, unsigned long* pnCheck, int* pnStatus,
               void (*pfnDone)(const TParam&, const std::string&, CCheck&))
{
    if (pParam == nullptr || pnCheck == nullptr)
        return 0;
    const std::string strAccount = FieldText(pParam->szAccount, sizeof(pParam->szAccount));
    // Refused before NewCheck, so an empty account uses up no queued status.
    if (strAccount.empty())
        return 0;
    // Held until the return: the check enters the map before its code is filled in, and another
    // thread must not fetch it in between.
    std::lock_guard<std::mutex> lock(g_lock);
    CCheck* pCheck = NewCheck(pnCheck, pnStatus);
    if (pCheck == nullptr)
        return 0;
    last = *pParam;
    memcpy(pCheck->reply.szAccount, pParam->szAccount, sizeof(pCheck->reply.szAccount));
    pCheck->nCode = CheckCode(FieldText(pParam->szServerRecord, sizeof(pParam->szServerRecord)), strAccount,
                              FieldText(pszPassword, sizeof(pParam->szAccount)));
    pCheck->reply.nCode = pCheck->nCode;
    pfnDone(*pParam, strAccount, *pCheck);
    return 1;
}

void VerifyDone(const PLXParamVerify&, const std::string&, CCheck&)
{
}

// A changed password is the account's from now on (the lock is held).
void ChangeDone(const PLXParamChangePwd& param, const std::string& strAccount, CCheck& check)
{
    // For an account known only from the folder, the index creates a table entry with code 0,
    // which CheckCode then finds ahead of password.txt. This check keeps its 6; later ones are
    // compared with the new password.
    if (check.nCode == 6)
        g_accounts[strAccount].strPassword = FieldText(param.szNewPassword, sizeof(param.szNewPassword));
}

} // namespace

int PLXVerifyStart(const PLXParamVerify* pParam, unsigned long* pnCheck, int* pnStatus)
{
    // The argument is evaluated before StartCheck can turn a null pParam away, hence the test
    // here.
    return StartCheck(pParam, pParam != nullptr ? pParam->szPassword : nullptr, g_lastVerify, pnCheck, pnStatus,
                      &VerifyDone);
}

int PLXChangePwdStart(const PLXParamChangePwd* pParam, unsigned long* pnCheck, int* pnStatus)
{
    return StartCheck(pParam, pParam != nullptr ? pParam->szOldPassword : nullptr, g_lastChange, pnCheck, pnStatus,
                      &ChangeDone);
}

int PLXVerifyGetResult(unsigned long nCheck, IPLXVerify** ppResult)
{
    if (ppResult == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(g_lock);
    auto it = g_checks.find(nCheck);
    *ppResult = it != g_checks.end() ? it->second.get() : nullptr;
    return *ppResult != nullptr ? 1 : 0;
}

int PLXChangePwdGetResult(unsigned long nCheck, IPLXChangePasswd** ppResult)
{
    if (ppResult == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(g_lock);
    auto it = g_checks.find(nCheck);
    *ppResult = it != g_checks.end() ? it->second.get() : nullptr;
    return *ppResult != nullptr ? 1 : 0;
}

int PLXVerifyRelease(unsigned long nCheck)
{
    std::lock_guard<std::mutex> lock(g_lock);
    // Erasing destroys the check and ends the pointers fetched for it. The 0 for an unknown number
    // is what sends PLXRelease on to the queries.
    return g_checks.erase(nCheck) != 0 ? 1 : 0;
}

void PLXVerifySetAccount(const char* szAccount, const char* szPassword, int nCode)
{
    if (szAccount == nullptr || *szAccount == 0)
        return;
    std::lock_guard<std::mutex> lock(g_lock);
    // The defaults must go in first: added later, they would overwrite an account set here under
    // the same number, such as 0004567.
    AddDefaults();
    g_accounts[szAccount] = {szPassword != nullptr ? szPassword : "", nCode};
}

void PLXVerifyClearAccounts()
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_accounts.clear();
    // The next lookup puts the defaults back. Checks, the start count and the last parameters are
    // kept.
    g_bDefaults = false;
    g_statuses.clear();
}

void PLXVerifyQueueStatus(int nStatus)
{
    std::lock_guard<std::mutex> lock(g_lock);
    g_statuses.push_back(nStatus);
}

int PLXVerifyGetStarts()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return g_nStarts;
}

void PLXVerifyGetLastParam(PLXParamVerify* pParam)
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (pParam != nullptr)
        *pParam = g_lastVerify;
}

void PLXChangePwdGetLastParam(PLXParamChangePwd* pParam)
{
    std::lock_guard<std::mutex> lock(g_lock);
    if (pParam != nullptr)
        *pParam = g_lastChange;
}

int PLXVerifyGetCount()
{
    std::lock_guard<std::mutex> lock(g_lock);
    return (int)g_checks.size();
}
