#pragma once
// The account-verification object's account checks: an account number with its password, asked
// for one order-report service. The answer comes from the query folder of PLXQuerySetFolder: an
// account with a folder (<folder>\<server record text>\<account>) is accepted (result 6) unless
// the folder's "password.txt" holds another password (8); an account without a folder does not
// exist (7). The service status of a check is 0 when its result record is to be read.
#include <windows.h>

// The request (zeroed and filled by the caller): four texts of at most 10 characters.
struct PLXParamVerify
{
    char szServer[11];        // the order-report service text
    char szServerRecord[11];  // the service record text
    char szAccount[11];
    char szPassword[11];
};
static_assert(sizeof(PLXParamVerify) == 44, "PLXParamVerify");

#pragma pack(push, 1)
// The result record: the account checked, then the 32-bit result code at byte 11.
struct PLXVerifyResult
{
    char szAccount[11];
    INT32 nResult;
};
#pragma pack(pop)
static_assert(sizeof(PLXVerifyResult) == 15, "PLXVerifyResult");

// A check's result; its first operation gives the result record.
struct IPLXVerify
{
    virtual const PLXVerifyResult* GetResult() = 0;

protected:
    ~IPLXVerify() = default;
};

// Starts a check (account non-empty): 1 with its handle (never below 0x40000000, apart from the
// query handles) and the service status its notification carries.
int PLXVerifyStart(const PLXParamVerify* pParam, unsigned long* pnHandle, int* pnStatus);
int PLXVerifyGetResult(unsigned long nHandle, IPLXVerify** ppResult);
void PLXVerifyRelease(unsigned long nHandle);
// For tests: the next check answers this service status and result code; status -1: the next
// start fails.
void PLXVerifyQueueAnswer(int nStatus, int nResult);
void PLXVerifyClearAnswers();
// Checks started so far, the request of the last one and the checks held now.
int PLXVerifyGetStarts();
void PLXVerifyGetLastParam(PLXParamVerify* pParam);
int PLXVerifyGetCount();
