#pragma once
// A request to the trading layer sent and waited for through the trading manager's tracker.
#include <afx.h>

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

// What a tracked request leaves as the last error when it did not end answered: the failure
// format filled with the source name and a step (nFirstStep for RequestNotSent, one more for each
// later way of ending), the cancel text for a cancel (0: the failure format) and the refusal's text.
struct TrackedRequestTexts
{
    UINT nFailFormat;
    LPCSTR pszSource;
    int nFirstStep;
    UINT nCancelText;
};
CString TrackedRequestError(TrackedRequestEnd end, int nRet, ITSResult* pResult, const TrackedRequestTexts& texts);

// The text of a refused request: the trading layer's own text for its own codes, else the
// description and error code through pszFormat ("%s(%s)"), pszEmpty when both are empty.
CString TrackedRequestRefusal(ITSResult* pResult, LPCSTR pszFormat, LPCSTR pszEmpty);

// Sends the request and waits for its answer (at most 120 s), logging a failure as the caller's
// (pszCaller, each line ended with pszEnd); a request not answered is cancelled. The result (a
// counted reference) comes with RequestAnswered and RequestRefused.
TrackedRequestEnd RunTrackedRequest(CRequestTracker& tracker, ITSRequest* pRequest, LPCSTR pszCaller, LPCSTR pszEnd,
                                    int& nRet, ITSResult*& pResult);
