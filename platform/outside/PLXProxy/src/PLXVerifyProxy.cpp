/*
 * Starts account checks and password changes for a client working in process, then posts the
 * transport status and the handle to its window. The client passes that handle to the getters to
 * fetch the result.
 */
#include "PLXProxyApi.h"

namespace {

template <class TParam, class TStart>
int StartCheck(TParam* pParam, unsigned long* pHandle, TStart start)
{
    if (!PLXProxyIsInProc() || pParam == NULL || pHandle == NULL)
        return 0;
    // A record that changes its size by a new field or other packing stops the build here.
    static_assert(sizeof(PLXParamVerify) == 44 && sizeof(PLXParamChangePwd) == 55, "check records");
    unsigned long nCheck = 0;
    int nStatus = 0;
    // The handle is written after a successful start only, so a refused call leaves the caller's
    // value alone.
    if (!start(pParam, &nCheck, &nStatus))
        return 0;
    *pHandle = nCheck;
    ::PostMessageA(PLXProxyGetWindow(), PLX_NOTIFY_MESSAGE, (WPARAM)nStatus, (LPARAM)nCheck);
    return 1;
}

} // namespace

int PLXVerify(PLXParamVerify* pParam, unsigned long* pHandle)
{
    return StartCheck(pParam, pHandle, &PLXVerifyStart);
}

int PLXChangePwd(PLXParamChangePwd* pParam, unsigned long* pHandle)
{
    return StartCheck(pParam, pHandle, &PLXChangePwdStart);
}

int PLXGetInterfaceVerify(unsigned long hVerify, IPLXVerify** ppResult)
{
    return hVerify != 0 ? PLXVerifyGetResult(hVerify, ppResult) : 0;
}

int PLXGetInterfaceChangePasswd(unsigned long hChange, IPLXChangePasswd** ppResult)
{
    return hChange != 0 ? PLXChangePwdGetResult(hChange, ppResult) : 0;
}
