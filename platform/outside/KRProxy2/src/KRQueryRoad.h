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
