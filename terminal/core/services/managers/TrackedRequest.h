#pragma once
// A request to the trading layer sent and waited for through the trading manager's tracker.
#include <windows.h>

#include <KRProxy2.h>
#include <RequestTracker.h>

// How a tracked request ended.
enum TrackedRequestEnd
{
    RequestAnswered,    // with its result, whose code is 0
    RequestNotSent,     // the tracker is busy or the call was refused
    RequestNotWaited,   // the tracker's wait failed
    RequestNotAnswered, // the wait ended without the answer (nRet: the abort code, -2 the time)
    RequestNoResult,    // answered without a result
    RequestRefused      // with its result, whose code is not 0
};

// Sends the request and waits for its answer (at most 120 s), logging a failure as the caller's
// (pszCaller, each line ended with pszEnd); a request not answered is cancelled. The result (a
// counted reference) comes with RequestAnswered and RequestRefused.
TrackedRequestEnd RunTrackedRequest(CRequestTracker& tracker, ITSRequest* pRequest, LPCSTR pszCaller, LPCSTR pszEnd,
                                    int& nRet, ITSResult*& pResult);
