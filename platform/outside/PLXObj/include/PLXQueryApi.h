#pragma once
// The account-verification object's account queries: summary blocks of report codes for one
// account, answered from a query folder (<folder>\<server record text>\<account>\<code>.txt).
// A code file holds lines "D<TAB>yyyymmdd" (report date), "H<TAB>values" (the header) and
// "R<TAB>values" (one record each), tab-separated, in the layouts below; a code without a file
// has no block. An account without a folder answers status 7.
#include <windows.h>
#include <stddef.h>

#include <string>

// The query parameter (zeroed and filled by the caller).
struct PLXParamQueryTDF
{
    char szServer[11];
    char szServerRecord[11];
    char szAccount[11];
    char szCodes[51];       // report codes joined by ","
    INT32 nRefresh;         // 1 when the user asked for a refresh
};
static_assert(sizeof(PLXParamQueryTDF) == 88, "PLXParamQueryTDF");

// Header of "F031": credit status, then margin used, short used, margin available, short
// available and the service's maintenance ratio.
struct TDFHeader_F031
{
    INT32 nCreditStatus;
    INT32 nReserved;
    double dAmount[5];
};
static_assert(sizeof(TDFHeader_F031) == 48, "TDFHeader_F031");

// Header of "F040": the two settlement amounts.
struct TDFHeader_F040
{
    double dSettlement[2];
};
static_assert(sizeof(TDFHeader_F040) == 16, "TDFHeader_F040");

// Header of "Q010": equity, yesterday's equity, deposits and withdrawals, floating profit and
// loss, maintenance ratio with orders and with fills, available balance with orders and fills.
struct TDFHeader_Q010
{
    double dValue[8];
};
static_assert(sizeof(TDFHeader_Q010) == 64, "TDFHeader_Q010");

// Record of "F023": one credit position (date a time value; kind 5 margin, 6 short).
// Text: symbol, shares, kind, yyyymmdd, first amount, second amount, ratio.
struct TDFRecord_F023
{
    char szSymbol[12];
    INT32 nQuantity;
    INT32 nKind;
    INT32 tDate;
    INT32 nReserved;
    double dFirst;
    double dSecond;
    double dRatio;
};
static_assert(sizeof(TDFRecord_F023) == 56, "TDFRecord_F023");

// Record of "F011": one holding: the symbol and sixteen counts (cash, margin and short: previous
// day, bought, sold, balance, available; then day trade). Text: symbol, then the counts.
struct TDFRecord_F011
{
    char szSymbol[12];
    INT32 nCount[16];
};
static_assert(sizeof(TDFRecord_F011) == 76, "TDFRecord_F011");

// One block of a result.
struct IPLXTDFBlock
{
    virtual const char* GetCode() = 0;
    virtual int GetKind() = 0;
    virtual WORD GetHeaderLength() = 0;
    virtual WORD GetRecordSize() = 0;
    virtual int GetRecordCount() = 0;
    virtual INT32 GetReportDate() = 0;
    // Non-zero when nLength bytes were copied (exactly the header's or the records' size).
    virtual int CopyHeader(void* pBuffer, int nLength) = 0;
    virtual int CopyRecords(void* pBuffer, int nLength) = 0;

protected:
    ~IPLXTDFBlock() = default;
};

// A query's result: status (6 complete for a query, 0 for an asynchronous one; else an error
// code), the blocks found and a block by its report code.
struct IPLXTDF
{
    virtual int GetStatus() = 0;
    virtual int GetBlockCount() = 0;
    virtual int FindBlock(const char* szCode, IPLXTDFBlock** ppBlock) = 0;

protected:
    ~IPLXTDF() = default;
};

void PLXQuerySetFolder(const char* szFolder);
// The query folder set last.
std::string PLXQueryGetFolder();
// Starts a query (server record text and account non-empty); 1 with its number (never 0 and
// never below 0x1000, so that it is never taken for a connection state).
int PLXQueryStart(const PLXParamQueryTDF* pParam, int nAsync, unsigned long* pnQuery);
// The result of a query held; 0 for another number.
int PLXQueryGetResult(unsigned long nQuery, IPLXTDF** ppResult);
void PLXQueryRelease(unsigned long nQuery);
// For tests: the next query answers this status without blocks; -1: the next start fails.
void PLXQueryQueueStatus(int nStatus);
// Queries started so far, the parameter of the last one and the queries held now.
int PLXQueryGetStarts();
void PLXQueryGetLastParam(PLXParamQueryTDF* pParam);
int PLXQueryGetCount();
