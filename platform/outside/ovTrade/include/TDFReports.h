#pragma once
// The report helper's summary blocks of the account-verification queries: the credit summary
// ("F031", "F040"), the futures account values ("Q010"), the credit positions ("F023") and the
// holdings ("F011").
#include <afxwin.h>

#include <time.h>

#include <vector>

#include <PLXQueryApi.h>

// Status (-1: none), then amounts 1 to 7: margin used, short used, margin available, short
// available, the service's maintenance ratio, and the two settlement amounts.
struct CCreditSummary
{
    int nStatus = -1;
    double dAmount[7] = {0, 0, 0, 0, 0, 0, 0};
};

struct CFutOptSummary
{
    double dEquity = 0;
    double dYesterdayEquity = 0;
    double dDeposits = 0;
    double dFloatingPL = 0;
    double dRatioOrders = 0;
    double dRatioFills = 0;
    double dAvailableOrders = 0;
    double dAvailableFills = 0;
};

// A credit position (kind 5 margin purchase, 6 short sale; first amount the loan or the
// collateral, second the margin deposit, ratio in percent).
struct CCreditRecord
{
    CString strSymbol;
    int nQuantity = 0;
    int nKind = 0;
    time_t tDate = 0;
    double dFirst = 0;
    double dSecond = 0;
    double dRatio = 0;
};
typedef std::vector<CCreditRecord> CCreditVector;

// A holding: the sixteen counts in the holdings report's column order.
struct CHoldingRecord
{
    int nIndex = 0;
    CString strSymbol;
    int nCount[16] = {};
};
typedef std::vector<CHoldingRecord> CHoldingVector;

// Summary kinds of the report codes.
enum HeaderTypeTDF
{
    TDF_NONE = 0,
    TDF_F022 = 1,
    TDF_F030 = 2,
    TDF_F031 = 3,
    TDF_F040 = 4,
    TDF_Q010 = 5,
};
