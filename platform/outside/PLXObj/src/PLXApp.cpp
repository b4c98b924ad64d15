/*
 * Passes the COM calls of other processes on to CPLXService::Instance(), turning BSTR arguments
 * into ANSI text and the service's texts back into BSTRs. The object keeps no connection state of
 * its own, so its clients work on the same service as callers inside the program.
 */
#include "PLXApp.h"

#include "PLXService.h"

namespace {

// Checks the out pointer for GetServerHost and GetServerPath as well. The caller owns the string
// and frees it.
HRESULT ToBstr(const std::string& strText, BSTR* pOut)
{
    if (pOut == NULL)
        return E_POINTER;
    *pOut = ComAnsiToBstr(strText.c_str(), (int)strText.size());
    return *pOut != NULL ? S_OK : E_OUTOFMEMORY;
}

} // namespace

STDMETHODIMP CPLXApp::Connect(BSTR bstrHost, BSTR bstrPath, long* pResult)
{
    if (pResult == NULL)
        return E_POINTER;
    std::string strHost = ComBstrToAnsi(bstrHost);
    std::string strPath = ComBstrToAnsi(bstrPath);
    *pResult = CPLXService::Instance().Connect(strHost.c_str(), strPath.c_str());
    // S_OK says only that the call was carried out; whether the connection succeeded is in
    // *pResult.
    return S_OK;
}

STDMETHODIMP CPLXApp::DisConnect()
{
    CPLXService::Instance().DisConnect();
    return S_OK;
}

STDMETHODIMP CPLXApp::IsConnected(long* pConnected)
{
    if (pConnected == NULL)
        return E_POINTER;
    *pConnected = CPLXService::Instance().IsConnected();
    return S_OK;
}

STDMETHODIMP CPLXApp::GetServerHost(BSTR* pbstrHost)
{
    return ToBstr(CPLXService::Instance().GetHost(), pbstrHost);
}

STDMETHODIMP CPLXApp::GetServerPath(BSTR* pbstrPath)
{
    return ToBstr(CPLXService::Instance().GetPath(), pbstrPath);
}

STDMETHODIMP CPLXApp::AddNotify(IPLXNotify* pNotify, long* pCookie)
{
    return CPLXService::Instance().AddSink(pNotify, pCookie);
}

STDMETHODIMP CPLXApp::RemoveNotify(long lCookie)
{
    return CPLXService::Instance().RemoveSink(lCookie);
}
