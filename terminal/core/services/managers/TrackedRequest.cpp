/*
 * Runs one trading request from call to result under the shared tracker and turns a failed ending
 * into text. RunTrackedRequest reports how the request ended, along with the wait code and the
 * result; TrackedRequestError takes those same three values and picks the message, using
 * TrackedRequestRefusal for a refused request.
 */
#include "TrackedRequest.h"

#include <ovTrade.h>

#include "AppGlobals.h"
#include "OVLog.h"
#include "ServicePeriods.h"

TrackedRequestEnd RunTrackedRequest(CRequestTracker& tracker, ITSRequest* pRequest, LPCSTR pszCaller, LPCSTR pszEnd,
                                    int& nRet, ITSResult*& pResult)
{
    const int kWaitSeconds = ServicePeriods().nTradeRequestWait;
    // Both outputs are set before the first return, so the caller can pass them on whatever the
    // ending.
    nRet = 0;
    pResult = NULL;
    if (!tracker.Begin())
    {
        OvLog()(4).Write("%s Call fail.%d%s", pszCaller, -1, pszEnd);
        return RequestNotSent;
    }
    // Ends the tracker on each return below. It is created only after Begin succeeded, so a
    // tracker busy with another request is not ended from here.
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
        // The result stays with the caller, who needs it for the refusal text and has to release
        // it.
        OvLog()(4).Write("%s GetResultCode() is %d%s", pszCaller, nCode, pszEnd);
        return RequestRefused;
    }
    return RequestAnswered;
}

CString TrackedRequestRefusal(ITSResult* pResult, LPCSTR pszFormat, LPCSTR pszEmpty)
{
    CString strText;
    if (pResult == NULL)
        return strText;
    // On success the call has filled strText with the trading layer's own wording.
    if (CDealMgr::XferErrorCode(pResult->GetResultCode(), strText))
        return strText;
    const CString strDesc = pResult->GetDescription() != NULL ? pResult->GetDescription() : "";
    const CString strCode = pResult->GetErrorCode() != NULL ? pResult->GetErrorCode() : "";
    if (strDesc.IsEmpty() && strCode.IsEmpty())
        strText = pszEmpty;
    else
        strText.Format(pszFormat, (LPCTSTR)strDesc, (LPCTSTR)strCode);
    return strText;
}

CString TrackedRequestError(TrackedRequestEnd end, int nRet, ITSResult* pResult, const TrackedRequestTexts& texts)
{
    CString strText;
    if (end == RequestAnswered)
        return strText;
    if (end == RequestRefused)
        return TrackedRequestRefusal(pResult, "%s(%s)", "");
    // A wait code of 1 is taken as a cancel.
    if (end == RequestNotAnswered && nRet == 1 && texts.nCancelText != 0)
        return LoadAppString(texts.nCancelText);
    // With nFirstStep 3, RequestNotSent gives step 3 and RequestNoResult gives 6, so reordering
    // the enum changes the reported steps.
    strText.Format(LoadAppString(texts.nFailFormat), texts.pszSource, texts.nFirstStep + (int)end - (int)RequestNotSent);
    return strText;
}
