#include "TrackedRequest.h"

#include "AppGlobals.h"
#include "OVLog.h"
#include "ServicePeriods.h"

TrackedRequestEnd RunTrackedRequest(CRequestTracker& tracker, ITSRequest* pRequest, LPCSTR pszCaller, LPCSTR pszEnd,
                                    int& nRet, ITSResult*& pResult)
{
    const int kWaitSeconds = ServicePeriods().nTradeRequestWait;
    nRet = 0;
    pResult = NULL;
    if (!tracker.Begin())
    {
        OvLog()(4).Write("%s Call fail.%d%s", pszCaller, -1, pszEnd);
        return RequestNotSent;
    }
    struct CTrackerEnd
    {
        CRequestTracker& tracker;
        ~CTrackerEnd() { tracker.End(); }
    } trackerEnd{tracker};
    const int nCall = pRequest->Call(tracker.GetNotifyParam());
    if (nCall < 0)
    {
        OvLog()(4).Write("%s Call fail.%d%s", pszCaller, nCall, pszEnd);
        return RequestNotSent;
    }
    if (!tracker.Wait(pRequest, kWaitSeconds, nRet))
    {
        OvLog()(4).Write("%s RequestTracker.Wait fails.%s", pszCaller, pszEnd);
        pRequest->Cancel();
        return RequestNotWaited;
    }
    if (nRet != 0)
    {
        OvLog()(4).Write("%s RequestTracker.Wait return %d%s", pszCaller, nRet, pszEnd);
        pRequest->Cancel();
        return RequestNotAnswered;
    }
    if (!pRequest->GetResult(&pResult) || pResult == NULL)
    {
        OvLog()(4).Write("%s GetResult fail.%s", pszCaller, pszEnd);
        return RequestNoResult;
    }
    const int nCode = pResult->GetResultCode();
    if (nCode != 0)
    {
        OvLog()(4).Write("%s GetResultCode() is %d%s", pszCaller, nCode, pszEnd);
        return RequestRefused;
    }
    return RequestAnswered;
}
