#pragma once
// The account queries' road inside the library: a query request of a KRP_QUERY_... with its
// {date, trade type} record, and the answer of a query that succeeded (null for another answer).
#include "KRProxy2.h"

BOOL KRMakeQueryRequest(ITSObject* pTS, ITSRequest** ppRequest, int nQuery, const KRP_QUERY_INFO* pInfo);
// The same with three values (null: a request without values, which cannot be made).
BOOL KRMakeQueryRequest3(ITSObject* pTS, ITSRequest** ppRequest, int nQuery, const int* pValues);
// The same with an amount and texts (each taken within its field).
BOOL KRMakeQueryRequestTexts(ITSObject* pTS, ITSRequest** ppRequest, int nQuery, const int* pValues,
                             const KRP_QUERY_TEXTS* pTexts);
const KRQueryAnswer* KRQueryAnswerOf(ITSResult* pResult, int nQuery);

// The fields of an overseas order (KRQueryHKOrderFields) of a record of the plug-in's merged order
// query: F0 to F23 a day order's (KRQuery.h), F24 "1" for a reserved order; the name is the symbol.
std::vector<std::string> KRHKMergedOrderFields(const std::vector<std::string>& merged);
// The Hong Kong bank balances of the plug-in's balance records: a record carries one currency's
// balances without kind (the gateway's F1 and F9 are empty); it gives the records of the three
// kinds, each with the currency's amounts: 3 available for orders, 1 the bank balance and, with
// an amount in transit, 2 in transit on the market. A record that has its kind stays as it is;
// a bank-accounts record (the header) too.
void KRHKBalanceKindRecords(const std::vector<std::vector<std::string>>& records, const std::string& strMarket,
                            std::vector<std::vector<std::string>>& out);
