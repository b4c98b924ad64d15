/*
 * Ties the PLX client library to the application's start, connection and shutdown. InitPre
 * prepares the library and its class factory, and InitPos registers this manager's window with the
 * PLX proxy. Connect sets the fee and tax rates and opens the connection, and Term and Fini undo
 * the set-up in reverse, proxy first and library last. PLX notifications that reach the window are
 * relayed to the quote data manager.
 */
#include "MgrPLX.h"

#include <OVLog.h>
#include <OVSObjApi.h>
#include <OVSProxyApi.h>
#include <PLXObjApi.h>
#include <PLXProxyApi.h>
#include <ovTrade.h>

#include <string.h>

#include "ConnState.h"
#include "QuoteDataMgr.h"
#include "Utility.h"
#include "AppContext.h"
#include "AppGlobals.h"

BEGIN_MESSAGE_MAP(CMgrPLX, CMgrBase)
    ON_MGR_NOTIFY(PLX_NOTIFY_MESSAGE)
END_MESSAGE_MAP()

CMgrPLX::CMgrPLX()
{
    // no manager name
}

CMgrPLX::~CMgrPLX()
{
}

BOOL CMgrPLX::InitPre(int* pContinue)
{
    CTimeCostLog cost(OvLog(), "MgrPLX InitPre");
    IAppContext* pApp = GetAppContext();
    if (pApp == NULL)
        return FALSE;
    CString strClassId = LoadAppString(10019);
    CString strProgId = LoadAppString(10020);
    if (strClassId.IsEmpty() || strProgId.IsEmpty())
        return FALSE;
    if (!PLXInit(pApp->GetInstanceHandle(), GetModuleFolder(), strClassId, strProgId))
        return FALSE;
    // A false result here is not a failure: InitPre succeeds without loading the data or
    // registering the class factory, and the caller goes by pContinue.
    if (!PLXProcessCmdLine(pApp->GetCmdLineText(), pContinue,
                           &m_bStartedByCom))
        return TRUE;
    return PLXInitData() && PLXRegisterClassFactory() ? TRUE : FALSE;
}

BOOL CMgrPLX::InitPos(CWnd* pParent)
{
    // The base comes first because the proxy call below hands over this manager's window handle.
    CMgrBase::InitPos(pParent);
    CString strProgId = LoadAppString(10020);
    if (strProgId.IsEmpty())
        return FALSE;
    return PLXProxyInit(GetSafeHwnd(), 1, GetInternalName(), strProgId) ? TRUE : FALSE;
}

BOOL CMgrPLX::Term()
{
    // The connection is closed while the proxy is still up; the mode argument is ignored.
    Connect(FALSE, 0);
    PLXProxyFini();
    return TRUE;
}

BOOL CMgrPLX::Fini()
{
    if (m_bFinished)
        return TRUE;
    PLXFiniData();
    PLXFini();
    return CMgrBase::Fini();
}

// Splits at the first backslash, or at the first slash when there is no backslash: "host\data"
// gives "host" and "data", while "host" alone gets the path "TDS". A separator in first place does
// not split, so the whole text becomes the host.
void CMgrPLX::SplitServer(LPCTSTR pszServer, CString& strHost, CString& strPath)
{
    CString strServer = pszServer != NULL ? pszServer : "";
    int nPos = strServer.Find('\\');
    if (nPos < 0)
        nPos = strServer.Find('/');
    if (nPos > 0)
    {
        strHost = strServer.Left(nPos);
        strPath = strServer.Mid(nPos + 1);
    }
    else
    {
        strHost = strServer;
        strPath = "TDS";
    }
}

BOOL CMgrPLX::ReadPLXInfo(OVSPLXInfo* pInfo)
{
    return OVSGetPLXInfo(pInfo) ? TRUE : FALSE;
}

void CMgrPLX::ReleasePLXInfo(OVSPLXInfo* pInfo)
{
    CConnLinks& links = GetConnLinks();
    // The release function is an optional link; without it nothing is released.
    if (links.fnReleasePLXInfo)
        links.fnReleasePLXInfo(pInfo);
}

CString CMgrPLX::ReadUserInfo(LPCTSTR pszType)
{
    char szBuffer[OVSP_MAX_USERINFO];
    memset(szBuffer, 0, sizeof(szBuffer));
    if (!OVSGetUserInfo((LoginInfoFlag)22, szBuffer, pszType))
        return CString();
    // Forces an end on the text in case the call filled the whole buffer.
    szBuffer[sizeof(szBuffer) - 1] = 0;
    return CString(szBuffer);
}

BOOL CMgrPLX::Connect(BOOL bConnect, int /*nMode*/)
{
    if (!bConnect)
    {
        PLXDisConnect();
        return TRUE;
    }
    OVSPLXInfo info;
    memset(&info, 0, sizeof(info));
    BOOL bRead = ReadPLXInfo(&info);
    info.szTDServer[sizeof(info.szTDServer) - 1] = 0;
    CString strHost, strPath;
    // Host and path are copied out before the block they come from is released.
    SplitServer(info.szTDServer, strHost, strPath);
    if (bRead)
        ReleasePLXInfo(&info);

    COrderHelper::SetFeeSpec(ReadUserInfo("FeeRate"));
    COrderHelper::SetTaxSpec(ReadUserInfo("TaxRate"));
    PLXConnect(strHost, strPath);
    return TRUE;
}

LRESULT CMgrPLX::OnNotify(WPARAM wParam, LPARAM lParam)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    // SendMessage returns after the quote manager has handled the notification, so data behind
    // lParam need only live for this call.
    if (pQuotes != NULL && ::IsWindow(pQuotes->GetSafeHwnd()))
        pQuotes->SendMessage(PLX_NOTIFY_MESSAGE, wParam, lParam);
    return 0;
}
