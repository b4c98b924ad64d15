#pragma once
// The account-verification object's order-account checks: verification of an account and its
// password, and the password change. Answered from the fixture accounts: those added here and
// those the query folder holds (a folder <folder>\<server record text>\<account>; its password
// the first line of its password.txt, any password without one); the accounts 0000009 to
// 0000011 answer codes 9 to 11 and 0000010 is locked. Reply codes: 6 success, 7 no such
// account, 8 wrong password, 9 other error, 10 locked, 11 no permission.
#include <windows.h>
#include <stddef.h>

struct PLXParamVerify
{
    char szServer[11];
    char szServerRecord[11];
    char szAccount[11];
    char szPassword[11];
};
static_assert(sizeof(PLXParamVerify) == 44, "PLXParamVerify");

struct PLXParamChangePwd
{
    char szServer[11];
    char szServerRecord[11];
    char szAccount[11];
    char szOldPassword[11];
    char szNewPassword[11];
};
static_assert(sizeof(PLXParamChangePwd) == 55, "PLXParamChangePwd");

#pragma pack(push, 1)
// The verification's reply record: the account, then the code at byte 11.
struct PLXVerifyReply
{
    char szAccount[11];
    INT32 nCode;
    char szReserved[17];
};
#pragma pack(pop)
static_assert(offsetof(PLXVerifyReply, nCode) == 11, "PLXVerifyReply");
static_assert(sizeof(PLXVerifyReply) == 32, "PLXVerifyReply");

// A verification's result: its reply record, null when there is none.
struct IPLXVerify
{
    virtual const PLXVerifyReply* GetReply() = 0;

protected:
    ~IPLXVerify() = default;
};

// A password change's result: its code.
struct IPLXChangePasswd
{
    virtual int GetResult() = 0;

protected:
    ~IPLXChangePasswd() = default;
};

// Starts a check (account non-empty); 1 with its number (never below 0x1000), and *pnStatus the
// transport status of its reply (0 unless a test queued another).
int PLXVerifyStart(const PLXParamVerify* pParam, unsigned long* pnCheck, int* pnStatus);
int PLXChangePwdStart(const PLXParamChangePwd* pParam, unsigned long* pnCheck, int* pnStatus);
int PLXVerifyGetResult(unsigned long nCheck, IPLXVerify** ppResult);
int PLXChangePwdGetResult(unsigned long nCheck, IPLXChangePasswd** ppResult);
// 1 when the number was a check and is released now.
int PLXVerifyRelease(unsigned long nCheck);

// For tests and the demo: a fixture account and its password; the account's code instead of the
// password check (0: the check).
void PLXVerifySetAccount(const char* szAccount, const char* szPassword, int nCode);
void PLXVerifyClearAccounts();
// The next check's reply comes with this transport status (and no result unless 0); -1: the
// next start fails; -2: the next verification has no reply record.
void PLXVerifyQueueStatus(int nStatus);
// Checks started so far, the last parameters and the checks held now.
int PLXVerifyGetStarts();
void PLXVerifyGetLastParam(PLXParamVerify* pParam);
void PLXChangePwdGetLastParam(PLXParamChangePwd* pParam);
int PLXVerifyGetCount();
