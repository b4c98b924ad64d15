/*
 * Manages the docked order bars of the trading services and the path of an order into them. The
 * manager makes one pane per service, and a pane creates its trade bar when an order or a
 * connection notice first needs it. A dropped quote or a menu choice is checked by PrepareOrder,
 * kept in the drop members and carried out by OpenOrder on the active pane. Connection notices
 * move pending orders between store, configuration and views, and the order of those steps decides
 * whether stored orders survive. The remaining classes adapt captions, dragging, floating frames
 * and the auto-hide panel.
 */
#include "OrderBarDock.h"
#include "TradeLayoutConfig.h"

#include <KNProxyApi.h>
#include <OVLog.h>
#include <XTPPropExchangeXMLNode.h>
#include <ovTrade.h>

#include <string.h>

#include <memory>

#include "AppGlobals.h"
#include "AppMessages.h"
#include "MainFrame.h"
#include "OVDockingPaneTheme.h"
#include "OvcMgr.h"
#include "OvtView.h"
#include "PendingOrderStore.h"
#include "UserProfile.h"
#include "Utility.h"

IMPLEMENT_DYNAMIC(COrderBarDockPane, CXTPDockingPane)
IMPLEMENT_DYNAMIC(COrderBarDockManager, CXTPDockingPaneManager)

COrderBarDockPane::COrderBarDockPane(CXTPDockingPaneManager* pManager, int nID) : CXTPDockingPane(pManager, nID)
{
}

// The order of the tests matters: closed or hidden settles it first, a floating pane is as visible
// as its frame, and an auto-hide pane counts only while it is slid out.
BOOL COrderBarDockPane::IsShown() const
{
    if (IsClosed() || IsHidden())
        return FALSE;
    if (IsFloating())
        return GetFloatingFrame() != nullptr && GetFloatingFrame()->IsWindowVisible();
    if (IsAutoHide())
        return IsSlidOut();
    return TRUE;
}

int COrderBarDockPane::ShowFloating(BOOL bHide, BOOL bForce)
{
    // The cast finds the frames made by OnCreateMiniFrame. A pane that does not float, or whose
    // frame has no window yet, gives 0 and nothing changes.
    COrderBarMiniFrame* pFrame = dynamic_cast<COrderBarMiniFrame*>(GetMiniFrame());
    if (!IsFloating() || pFrame == nullptr || pFrame->GetSafeHwnd() == NULL)
        return 0;
    pFrame->ShowFrame(bHide, bForce);
    return 1;
}

COrderBarDockManager::~COrderBarDockManager()
{
    FreeHandlerRecords();
    delete m_pTradeConfig;
}

CXTPDockingPane* COrderBarDockManager::OnCreatePane(int nID)
{
    // Each pane of this manager is made here, which is what the static casts from the library's
    // pane type in the other methods rely on.
    return new COrderBarDockPane(this, nID);
}

COrderBarDockPane* COrderBarDockManager::AddPane(int nID, int nKind, LPCTSTR lpszTitle, const CRect& rc,
                                                 XTPDockingPaneDirection direction)
{
    COrderBarDockPane* pPane = static_cast<COrderBarDockPane*>(CreatePane(nID, rc, direction));
    if (pPane == nullptr)
        return nullptr;
    pPane->SetKind(nKind);
    pPane->SetTitle(lpszTitle);
    // A new pane starts closed: it exists and can be found by id, but it is not seen until
    // something shows it.
    ClosePane(pPane);
    return pPane;
}

int COrderBarDockManager::CountPanes(int nKind) const
{
    int n = 0;
    for (int i = 0; i < GetPaneCount(); ++i)
    {
        const COrderBarDockPane* pPane = static_cast<const COrderBarDockPane*>(GetPaneAt(i));
        if (nKind == 0 || pPane->GetKind() == nKind)
            ++n;
    }
    return n;
}

COrderBarDockPane* COrderBarDockManager::FindPaneById(int nID) const
{
    return static_cast<COrderBarDockPane*>(FindPane(nID));
}

void COrderBarDockManager::SetActivePane(int nID)
{
    // The id is stored even when no such pane exists, because orders, drops and the market list
    // look the pane up by it later. Activating an order pane also makes its service the active one
    // in the deal manager; panes of another kind leave the service alone.
    m_nActivePaneId = nID;
    COrderBarDockPane* pPane = FindPaneById(nID);
    if (pPane == nullptr)
        return;
    if (m_pDealMgr != nullptr && pPane->GetKind() == 1)
        m_pDealMgr->SetActService(pPane->GetServiceId());
    CXTPDockingPaneManager::SetActivePane(pPane);
}


int COrderBarDockManager::GetServiceState(LPCTSTR pszService) const
{
    // The map holds the state itself in the pointer value, not an address. A service that has not
    // been told a state gives -1, so 0 stays a real answer.
    void* pValue = NULL;
    if (!m_serviceStates.Lookup(pszService != NULL ? pszService : "", pValue))
        return -1;
    return (int)(INT_PTR)pValue;
}

void COrderBarDockManager::SetHandlerParam(int nFooter, LPCTSTR pszParam)
{
    m_handlerParams.SetAt(nFooter, pszParam != NULL ? pszParam : "");
}

BOOL COrderBarDockManager::GetHandlerParam(int nFooter, CString& strParam) const
{
    return m_handlerParams.Lookup(nFooter, strParam);
}

// ---------------------------------------------------------------------------------------------
// Panes of the trading services

namespace {

const int kOrderBarHeight = 96;
const int kQueryPaneWidth = 320;
const UINT kTitleOrderBar = 37009;
const UINT kNoTradeDate = 37020;
const UINT kTradingPaused = 37021;

CString DefaultTradeId(LPCTSTR pszSymbol)
{
    char szId[KN_MAX_TRADEID + 1] = "";
    // An empty result stands for a symbol without a trade id, and CanDropOnOrderBar and
    // PrepareOrder refuse such a symbol. The buffer has one byte more than the longest id, and its
    // end is set by hand below.
    if (pszSymbol == NULL || KNGetTradeID(pszSymbol, szId) == 0)
        return CString();
    szId[KN_MAX_TRADEID] = 0;
    return szId;
}

// Text of a fixed field, ended inside the field.
CString FieldText(const char* pField, size_t cb)
{
    // The search stays inside the field; a field without a zero byte is taken at its full length.
    const void* pEnd = memchr(pField, 0, cb);
    return CString(pField, pEnd != NULL ? (int)((const char*)pEnd - pField) : (int)cb);
}

void CopyField(char* pField, size_t cb, LPCTSTR pszText)
{
    // Clearing first and copying at most cb - 1 characters keeps the last byte zero, so the text
    // is ended even when it is cut: a field of 8 bytes holds up to 7 characters.
    memset(pField, 0, cb);
    if (pszText != NULL)
        strncpy(pField, pszText, cb - 1);
}

} // namespace

COrderBarDockManager::COrderBarDockManager() : m_pDealMgr(&DealMgr), m_pfnTradeId(DefaultTradeId) {}

BOOL IsOrderPriceField(int nField)
{
    // Tells which quote fields may be dropped as an order price. The ranges include both ends: 11
    // and 17 pass, 12 to 16 do not. Hovering and dropping both ask here, so they accept the same
    // fields.
    return (nField >= 6 && nField <= 11) || (nField >= 17 && nField <= 36) || nField == 44 ||
           (nField >= 48 && nField <= 50) || (nField >= 82 && nField <= 85) || nField == 143 || nField == 170 ||
           nField == 171;
}

COrderBarDockPane::~COrderBarDockPane()
{
    if (m_pOrderBar != nullptr)
    {
        // The pane must let go of the bar before the bar is deleted, or it would keep a pointer to
        // a destroyed child.
        if (GetChild() == m_pOrderBar)
            Attach(nullptr);
        delete m_pOrderBar;
    }
}

BOOL COrderBarDockPane::CreateOrderBar(CWnd* pFrame)
{
    COrderBarDockManager* pManager = static_cast<COrderBarDockManager*>(GetDockingPaneManager());
    CDealMgr* pDeal = pManager->GetDealMgr();
    if (pDeal == nullptr || pFrame == nullptr || pFrame->GetSafeHwnd() == NULL)
        return FALSE;
    // Repeated calls are expected: with a window in place there is nothing to do. A bar whose
    // window could not be created is kept, and the next call tries again with the same object.
    if (m_pOrderBar != nullptr && m_pOrderBar->GetSafeHwnd() != NULL)
        return TRUE;
    if (m_pOrderBar == nullptr)
        m_pOrderBar = new CTradeBar;
    CArray<CMarketInfo*, CMarketInfo*> markets;
    pDeal->GetSupportMarket(m_strServiceId, markets);
    m_pOrderBar->SetMarketInfo(markets.GetSize() > 0 ? markets[0] : nullptr, (int)markets.GetSize());
    // GetSupportMarket fills the array with objects that the caller owns, so they are deleted
    // here. The manager's own list is freed in the same way by FreeMarkets.
    for (INT_PTR i = 0; i < markets.GetSize(); ++i)
        delete markets[i];
    const int nKinds = pDeal->GetSupportTrade(m_strServiceId);
    m_pOrderBar->SetSupportTrade(nKinds);
    m_pOrderBar->EnableQuote(FALSE);
    m_pOrderBar->EnableIndicator(FALSE);
    // Bit 1 has priority over bit 16: support 17 starts with kind 0 and 16 alone with kind 4. With
    // neither bit set, kind 0 is used.
    const int nKind = (nKinds & 1) ? 0 : (nKinds & 16) ? 4 : 0;
    if (!m_pOrderBar->Create(pFrame, nKind, m_strServiceId))
        return FALSE;
    CTradeDlg* pDlg = m_pOrderBar->GetActiveTradeDlg();
    // Only a dialog of kind 0 gets a trade type and the deal manager's credit selection.
    if (pDlg != nullptr && pDlg->GetTradeKind() == 0)
    {
        pDlg->SetTradeType(4);
        pDlg->SetCreditSel(pDeal->GetCreditType());
    }
    // The limits are asked of the bar after its window exists and are set before it is attached to
    // the pane.
    SetMinTrackSize(m_pOrderBar->GetMinSize());
    SetMaxTrackSize(m_pOrderBar->GetMaxSize());
    Attach(m_pOrderBar);
    return TRUE;
}

BOOL COrderBarDockPane::OpenServicePage()
{
    COrderBarDockManager* pManager = static_cast<COrderBarDockManager*>(GetDockingPaneManager());
    CDealMgr* pDeal = pManager->GetDealMgr();
    CTSObject* pObject = pDeal != nullptr ? pDeal->GetTSObject(m_strServiceId) : nullptr;
    CTSInfoObject* pInfo = pObject != nullptr ? pObject->GetInfoObject() : nullptr;
    if (pInfo == nullptr)
        return FALSE;
    OvtServiceInfo record;
    memset(&record, 0, sizeof(record));
    if (!pInfo->GetServiceInfo(&record, (int)sizeof(record)))
        return FALSE;
    // The record has fixed-size fields, so the address is read with the field's length as its
    // limit. An empty address ends the call without opening a page.
    const CString strUrl = FieldText(record.szWebUrl, sizeof(record.szWebUrl));
    if (strUrl.IsEmpty())
        return FALSE;
    return OpenInBrowser(strUrl, NULL, NULL);
}

void COrderBarDockPane::ReportTradeState()
{
    CTradeDlg* pDlg = m_pOrderBar != nullptr ? m_pOrderBar->GetActiveTradeDlg() : nullptr;
    CString strPayload;
    // With a dialog the payload has two parts, the kind and condition of its current order;
    // without one it is the trade kind alone, or 0 if there is no bar. The receiver has to accept
    // both forms.
    if (pDlg != nullptr)
        strPayload.Format("%d:%d", pDlg->GetCurOrder().nOrderKind, pDlg->GetCurOrder().nOrderCond);
    else
        strPayload.Format("%d", m_pOrderBar != nullptr ? m_pOrderBar->GetTradeKind() : 0);
    SendToTradeHost("F", strPayload);
}

void COrderBarDockPane::SendToTradeHost(LPCTSTR pszKind, LPCTSTR pszPayload)
{
    COrderBarDockManager* pManager = static_cast<COrderBarDockManager*>(GetDockingPaneManager());
    CString strMessage;
    // The message is kind, service id and payload with colons between them: kind "F", service "S1"
    // and payload "0:3" give "F:S1:0:3". A payload may hold colons itself.
    strMessage.Format("%s:%s:%s", pszKind, (LPCTSTR)m_strServiceId, pszPayload);
    CDealMgr* pDeal = pManager->GetDealMgr();
    const CString strExe = pDeal != nullptr ? pDeal->GetTradeExe() : CString();
    // A configured trading program takes the message as its command line, and the main frame is
    // then not asked, even if the name is refused.
    if (!strExe.IsEmpty())
    {
        // Only a program of this program's own folder.
        if (strExe.FindOneOf("\\/:") >= 0 || strExe.Find("..") >= 0)
        {
            OvLog()(2).Write("Trading program name refused: %s", (LPCTSTR)strExe);
            return;
        }
        char szModule[MAX_PATH] = "";
        ::GetModuleFileNameA(NULL, szModule, MAX_PATH);
        CString strFolder = szModule;
        // Cut at the last backslash, so "C:\App\main.exe" leaves "C:\App" and the program is
        // started by its full path.
        strFolder = strFolder.Left(strFolder.ReverseFind('\\'));
        CString strPath;
        strPath.Format("%s\\%s", (LPCTSTR)strFolder, (LPCTSTR)strExe);
        ::ShellExecuteA(NULL, NULL, strPath, strMessage, NULL, SW_SHOW);
        return;
    }
    // Without a trading program the message stays in this process. It is dropped if the pane has
    // no child window or the frame is not a main frame.
    if (GetChild() == nullptr || GetChild()->GetSafeHwnd() == NULL)
        return;
    if (CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, pManager->GetFrame()))
        pFrame->OpenTradeCommand(strMessage);
}

CWnd* COrderBarDockPane::PlaceOrder(int nTradeKind, char cSide, LPCTSTR pszSymbol, double dPrice)
{
    // The bar must already have a window; OpenOrder calls CreateOrderBar before it comes here.
    if (m_pOrderBar == nullptr || m_pOrderBar->GetSafeHwnd() == NULL)
        return nullptr;
    // The kind is switched before the dialog is fetched, because the order must go to the dialog
    // that is active for that kind.
    m_pOrderBar->SwitchTradeKind(nTradeKind);
    CTradeDlg* pDlg = m_pOrderBar->GetActiveTradeDlg();
    if (pDlg == nullptr)
        return nullptr;
    OvtOrderRecord order;
    memset(&order, 0, sizeof(order));
    order.nTradeKind = nTradeKind;
    CopyField(order.szSymbol, sizeof(order.szSymbol), pszSymbol);
    order.nSide = cSide;
    order.dPrice = dPrice;
    // Type and volume are handed over as -1 instead of the zero left by memset, so the dialog can
    // tell them from a real 0.
    order.nPriceType = -1;
    order.nVolume = -1;
    const OvtOrderRecord& current = pDlg->GetCurOrder();
    // The open/close choice on screen is kept only if symbol and side stay the same; for a
    // different order it starts at 0.
    if (FieldText(current.szSymbol, sizeof(current.szSymbol)).CompareNoCase(order.szSymbol) == 0 &&
        current.nSide == order.nSide)
        order.nOpenClose = current.nOpenClose;
    // The market by the symbol's suffix.
    CString strSymbol = order.szSymbol;
    // "ABC.TW" gives the market "TW". Without a dot the market field keeps its zeros.
    const int nDot = strSymbol.Find('.');
    if (nDot >= 0)
        CopyField(order.szMarket, sizeof(order.szMarket), strSymbol.Mid(nDot + 1));
    // The second argument is TRUE for a price of 0, which is what the buy and sell menu items pass
    // since they carry no price.
    CWnd* pWnd = pDlg->LoadOrder(order, dPrice == 0);
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != NULL)
        pWnd->SetFocus();
    return pWnd;
}

// ---------------------------------------------------------------------------------------------
// The manager

int COrderBarDockManager::Init(CFrameWnd* pFrame)
{
    // InstallDockingPanes is tested last, so nothing is installed when the deal manager or the
    // frame is missing.
    if (m_pDealMgr == nullptr || pFrame == nullptr || !InstallDockingPanes(pFrame))
        return 0;
    m_pFrame = pFrame;
    SetTheme(new COVDockingPaneTheme);
    SetThemedFloatingFrames(TRUE);
    SetAlphaDockingContext(TRUE);
    SetShowDockingContextStickers(TRUE);
    CRect rc;
    pFrame->GetWindowRect(&rc);
    // The pane is added only if its id is free, so a further Init does not make it twice. Its
    // height leaves the order bar's 96 pixels out.
    if (FindPane(ID_QUICKQUERY_PANE) == nullptr)
        if (COrderBarDockPane* pQuery = AddPane(ID_QUICKQUERY_PANE, 2, LoadAppString(ID_QUICKQUERY_PANE),
                                                CRect(0, 0, kQueryPaneWidth, rc.Height() - kOrderBarHeight),
                                                xtpPaneDockRight))
            pQuery->SetOptions(4);
    AddServicePanes();
    // This reads the active pane's service, so the service panes must exist by now. If the active
    // id names no pane, the list stays empty and PrepareOrder refuses orders until it is loaded
    // again.
    LoadSupportedMarkets();
    return 1;
}

// May be called again when services were added later: a service's place in the list fixes its pane
// id, and ids that already have a pane are skipped. This holds only while earlier services keep
// their places.
void COrderBarDockManager::AddServicePanes()
{
    if (m_pFrame == nullptr || m_pDealMgr == nullptr)
        return;
    CRect rc;
    m_pFrame->GetWindowRect(&rc);
    const int nServices = m_pDealMgr->GetTradeServiceCount();
    // Ids run from ID_ORDERBAR_FIRST upwards; services that would pass ID_ORDERBAR_LAST get no
    // pane.
    for (int i = 0; i < nServices && ID_ORDERBAR_FIRST + i <= ID_ORDERBAR_LAST; ++i)
    {
        const CTradeServiceOvt* pService = m_pDealMgr->GetTradeService(i);
        if (pService == nullptr || FindPane(ID_ORDERBAR_FIRST + i) != nullptr)
            continue;
        CString strTitle = LoadAppString(kTitleOrderBar);
        // The service's name is added only when there are several to tell apart, as in "(One)".
        // Panes made while there was one service keep their plain title.
        if (nServices > 1)
        {
            CString strName;
            strName.Format("(%s)", (LPCTSTR)pService->m_strName);
            strTitle += strName;
        }
        COrderBarDockPane* pPane = AddPane(ID_ORDERBAR_FIRST + i, 1, strTitle, CRect(0, 0, rc.Width(), kOrderBarHeight),
                                           xtpPaneDockBottom);
        if (pPane == nullptr)
            continue;
        pPane->SetLabel(pService->m_strName);
        pPane->SetServiceId(pService->m_strTSID);
    }
}

void COrderBarDockManager::FreeMarkets()
{
    for (INT_PTR i = 0; i < m_markets.GetSize(); ++i)
        delete m_markets[i];
    m_markets.RemoveAll();
}

void COrderBarDockManager::Uninit()
{
    // Once the configuration is gone, KeepPendingOrders has nothing to save and returns FALSE, so
    // orders that should be kept must be saved before this call.
    delete m_pTradeConfig;
    m_pTradeConfig = NULL;
    m_nTradeConfigKinds = -1;
    m_bConfigHoldsOrders = FALSE;
    // With the acted states forgotten, the next connection notice is treated as a first one and
    // restores the orders again.
    m_actedStates.RemoveAll();
    DestroyAll();
    FreeMarkets();
    m_handlerParams.RemoveAll();
    // The images belong to the command bars.
    SetImageManager(nullptr);
}

void COrderBarDockManager::LoadSupportedMarkets()
{
    // The old list is freed before the pane is looked up, so without an active pane no markets of
    // an earlier service remain.
    FreeMarkets();
    COrderBarDockPane* pPane = FindPaneById(m_nActivePaneId);
    if (m_pDealMgr != nullptr && pPane != nullptr)
        m_pDealMgr->GetSupportMarket(pPane->GetServiceId(), m_markets);
}

void COrderBarDockManager::ApplyHomeLayout(LPCTSTR pszServiceId)
{
    if (m_pDealMgr == nullptr || m_pTradeConfig == NULL)
        return;
    // A home group can only be added to a configuration that is already loaded. An empty layout is
    // normal and passes silently; one that AddHomeGroup does not accept is logged.
    const CString strLayout = m_pDealMgr->GetHomeLayout(pszServiceId);
    if (!strLayout.IsEmpty() && !m_pTradeConfig->AddHomeGroup(strLayout))
        OvLog()(2).Write("Broker home layout of %s is not a GroupDoc", pszServiceId);
}

COrderBarDockPane* COrderBarDockManager::FindPaneByServiceId(LPCTSTR pszServiceId) const
{
    for (int i = 0; i < GetPaneCount(); ++i)
    {
        COrderBarDockPane* pPane = static_cast<COrderBarDockPane*>(GetPaneAt(i));
        // Only order panes are compared, and the case of the id does not matter. A null id finds
        // nothing.
        if (pPane->GetKind() == 1 && pszServiceId != NULL && pPane->GetServiceId().CompareNoCase(pszServiceId) == 0)
            return pPane;
    }
    return nullptr;
}

COrderBarDockPane* COrderBarDockManager::FindPaneByWindow(const CWnd* pWnd) const
{
    for (int i = 0; i < GetPaneCount(); ++i)
    {
        COrderBarDockPane* pPane = static_cast<COrderBarDockPane*>(GetPaneAt(i));
        // The handles are compared as well, because MFC may wrap the same window in a different
        // CWnd object.
        if (pWnd != nullptr && pPane->GetChild() != nullptr &&
            (pPane->GetChild() == pWnd || pPane->GetChild()->GetSafeHwnd() == pWnd->GetSafeHwnd()))
            return pPane;
    }
    return nullptr;
}

// The meaning of lData depends on the code: a window for a state report, an order record for a
// sent order, and unused for a connection notice. For a sent order the return value is the deal
// manager's result, with 0 for a refusal; the other codes answer 1.
LRESULT COrderBarDockManager::OnTradeBarNotify(WPARAM wCode, LPARAM lData)
{
    switch ((int)wCode)
    {
    case TRADEBAR_CONNECTION:
        // The notice does not name a service, so it is taken to be about the active one.
        if (m_pDealMgr != nullptr)
            OnConnectionState(m_pDealMgr->GetActServiceTSID(), m_pDealMgr->TradeConnState());
        return 1;
    case TRADEBAR_REPORTSTATE:
        if (COrderBarDockPane* pPane = FindPaneByWindow((CWnd*)lData))
            pPane->ReportTradeState();
        return 1;
    case TRADEBAR_SENDORDER:
    {
        OvtOrderRecord* pCaller = (OvtOrderRecord*)lData;
        if (pCaller == nullptr || m_pDealMgr == nullptr)
            return 0;
        // The work is done on a copy whose text fields are closed by hand. The caller's record is
        // overwritten only after SendOrder, so a refusal for a missing date or a pause leaves it
        // unchanged.
        OvtOrderRecord order = *pCaller;
        order.szSymbol[sizeof(order.szSymbol) - 1] = 0;
        order.szAccount[sizeof(order.szAccount) - 1] = 0;
        order.szMarket[sizeof(order.szMarket) - 1] = 0;
        order.szText[sizeof(order.szText) - 1] = 0;
        int nDate = 0;
        if (!m_pDealMgr->GetOrderTDate(order, nDate))
        {
            ShowMessageId(m_pFrame, kNoTradeDate);
            return 0;
        }
        if (order.dwFlags & OVT_ORDER_PAUSED)
        {
            ShowMessageId(m_pFrame, kTradingPaused);
            return 0;
        }
        BOOL bSent = FALSE;
        const int nResult = m_pDealMgr->SendOrder(&order, 1, 0, bSent, m_pFrame);
        if (CUserProfile* pProfile = GetUserProfile())
        {
            CUserProfile::SetLoginInfoItem18(CUserProfile::GetLoginInfoItem18());
            pProfile->PersistAutoTrade(0);
        }
        *pCaller = order;
        // The trade host hears of the order only if the result is nonzero and the order really
        // went out; either alone is not enough.
        if (nResult != 0 && bSent)
        {
            CString strPayload;
            strPayload.Format("%d:%d:%s:%d", order.nOrderKind, order.nOrderCond,
                              (LPCTSTR)FieldText(order.szText, sizeof(order.szText)), (int)order.dwFlags);
            if (COrderBarDockPane* pPane = FindPaneById(m_nActivePaneId))
                pPane->SendToTradeHost("Q", strPayload);
        }
        return nResult;
    }
    default:
        return 1;
    }
}

BOOL COrderBarDockManager::CanDropOnOrderBar(int nType, int nSubType, LPCTSTR pszSymbol, int nField)
{
    // Used while the mouse hovers: the drop members are not touched, only the cursor changes. A
    // cursor that cannot be loaded does not turn the answer into a refusal.
    if (m_pDealMgr == nullptr || m_pfnTradeId(pszSymbol).IsEmpty() || !IsOrderPriceField(nField))
        return FALSE;
    COrderBarDockPane* pPane = FindPaneById(m_nActivePaneId);
    if (pPane == nullptr || !m_pDealMgr->IsSupportedTradeSymbolType(pPane->GetServiceId(), nType, nSubType))
        return FALSE;
    if (HCURSOR hCursor = ::LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(999)))
        ::SetCursor(hCursor);
    return TRUE;
}

BOOL COrderBarDockManager::PrepareOrder(int nType, int nSubType, LPCTSTR pszSymbol, double dPrice)
{
    // The old order is cleared before the first test. After a refusal the type is 0, for which
    // OpenOrder places nothing, so an earlier symbol cannot be ordered by mistake.
    m_strDropSymbol.Empty();
    m_nDropType = m_nDropSubType = 0;
    m_dDropPrice = 0;
    if (m_pDealMgr == nullptr || pszSymbol == NULL)
        return FALSE;
    CString strSymbol = pszSymbol;
    const int nDot = strSymbol.Find('.');
    const CString strMarket = nDot >= 0 ? strSymbol.Mid(nDot + 1) : CString();
    BOOL bMarket = FALSE;
    // The symbol's suffix must match a market of the loaded list, without regard to case. A symbol
    // without a dot is compared as an empty code.
    for (INT_PTR i = 0; i < m_markets.GetSize() && !bMarket; ++i)
        bMarket = m_markets[i]->m_strCode.CompareNoCase(strMarket) == 0;
    if (!bMarket || m_pfnTradeId(pszSymbol).IsEmpty())
        return FALSE;
    COrderBarDockPane* pPane = FindPaneById(m_nActivePaneId);
    if (pPane == nullptr || !m_pDealMgr->IsSupportedTradeSymbolType(pPane->GetServiceId(), nType, nSubType))
        return FALSE;
    m_strDropSymbol = strSymbol;
    m_nDropType = nType;
    m_nDropSubType = nSubType;
    m_dDropPrice = dPrice;
    return TRUE;
}

BOOL COrderBarDockManager::AddOrderMenuItems(int nType, int nSubType, LPCTSTR pszSymbol, CMenu* pMenu)
{
    // The symbol is stored now, while the menu is being built. The chosen command then reaches
    // OpenOrder with nothing but its id.
    if (pMenu == nullptr || !PrepareOrder(nType, nSubType, pszSymbol, 0))
        return FALSE;
    pMenu->AppendMenu(MF_STRING, ID_ORDER_BUY, "買進");
    pMenu->AppendMenu(MF_STRING, ID_ORDER_SELL, "賣出");
    return TRUE;
}

BOOL COrderBarDockManager::DropQuote(int nType, int nSubType, LPCTSTR pszSymbol, int nField, LPCTSTR pszValue,
                                     BOOL bHover)
{
    CString strValue = pszValue != NULL ? pszValue : "";
    strValue.Trim();
    // "--" stands for a quote without a value and is refused for hovering and for dropping.
    if (pszSymbol == NULL || strValue == "--")
        return FALSE;
    if (bHover)
        return CanDropOnOrderBar(nType, nSubType, pszSymbol, nField);
    // The price is the number at the start of the text: "12.5" gives 12.5, and a text without a
    // number gives 0.
    if (!IsOrderPriceField(nField) || !PrepareOrder(nType, nSubType, pszSymbol, atof(strValue)))
        return FALSE;
    // Command 0 is neither buy nor sell, so the side is taken from the dialog.
    OpenOrder(0);
    return TRUE;
}

// Carries out the order that PrepareOrder stored: brings up the active pane, makes sure it has a
// trade bar, maps the type to a trade kind, chooses the side and fills the dialog. It fills in the
// order but does not send it.
void COrderBarDockManager::OpenOrder(UINT nCommand)
{
    COrderBarDockPane* pPane = FindPaneById(m_nActivePaneId);
    if (pPane == nullptr)
        return;
    if (pPane->IsFloating())
        pPane->ShowFloating(FALSE, TRUE);
    else if (!pPane->IsShown())
    {
        ShowPane(pPane, FALSE);
        // A pane that the user set to auto-hide stays so when shown; others are docked again on
        // their own side.
        if (!pPane->m_bKeepPlaceOnShow)
            DockPane(pPane, pPane->GetDirection());
    }
    if (m_pFrame != nullptr)
        pPane->CreateOrderBar(m_pFrame);
    int nKind;
    // Types without a trade kind end here, and so does the 0 left by a refused PrepareOrder. The
    // pane has been brought up by then, but no order is filled in.
    switch (m_nDropType)
    {
    case 1: nKind = 0; break;
    case 6: nKind = 1; break;
    case 9: nKind = 2; break;
    case 16: nKind = 4; break;
    default: return;
    }
    // 'N' remains only if the command names no side and there is no active dialog to ask.
    char cSide = 'N';
    if (nCommand == ID_ORDER_BUY)
        cSide = 'B';
    else if (nCommand == ID_ORDER_SELL)
        cSide = 'S';
    else if (CTradeDlg* pDlg = pPane->GetOrderBar() != nullptr ? pPane->GetOrderBar()->GetActiveTradeDlg() : nullptr)
        cSide = pDlg->GetSide();
    pPane->PlaceOrder(nKind, cSide, m_strDropSymbol, m_dDropPrice);
}

namespace {

CString ServiceKey(LPCTSTR pszService)
{
    CString strKey = pszService != NULL ? pszService : "";
    // Upper case makes "s1" and "S1" one entry, in line with the pane lookup, which ignores case
    // too.
    strKey.MakeUpper();
    return strKey;
}

} // namespace

int COrderBarDockManager::GetActedState(LPCTSTR pszService) const
{
    void* pValue = NULL;
    // This is the last state the manager has worked through, not merely the last one it was told;
    // -1 means none. OnConnectionState compares the two to recognise a repeated notice.
    return m_actedStates.Lookup(ServiceKey(pszService), pValue) ? (int)(INT_PTR)pValue : -1;
}

void COrderBarDockManager::SetActedState(LPCTSTR pszService, int nState)
{
    m_actedStates.SetAt(ServiceKey(pszService), (void*)(INT_PTR)nState);
}

BOOL COrderBarDockManager::KeepPendingOrders()
{
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, m_pFrame);
    if (!m_bConfigHoldsOrders || m_pTradeConfig == nullptr || pFrame == nullptr)
        return FALSE;
    // The views write their orders into the configuration first, and only then is the
    // configuration saved to the store. The other way round, the store would miss the latest
    // changes.
    if (COvtView* pHost = pFrame->GetTradeViewHost())
        pHost->ExchangeViewStates(FALSE, TRUE);
    return ExchangePendingOrders(m_pTradeConfig, FALSE, pFrame);
}

BOOL COrderBarDockManager::OnConnectionState(LPCTSTR pszService, int nState)
{
    // Recorded before the first return, so GetServiceState knows the latest state even if no pane
    // exists or nothing else is done.
    m_serviceStates.SetAt(pszService != NULL ? pszService : "", (void*)(INT_PTR)nState);
    // State 1 is only recorded: it makes no pane and leaves the acted state alone, so a following
    // 2 is still compared with the state before it.
    if (nState == 1)
        return TRUE;
    COrderBarDockPane* pPane = FindPaneByServiceId(pszService);
    // A service the login added after the panes were made gets its pane when it connects.
    if (pPane == nullptr && nState == 2)
    {
        AddServicePanes();
        pPane = FindPaneByServiceId(pszService);
    }
    if (pPane == nullptr || m_pDealMgr == nullptr)
        return FALSE;
    if (m_pFrame != nullptr)
        pPane->CreateOrderBar(m_pFrame);
    CMainFrame* pFrame = DYNAMIC_DOWNCAST(CMainFrame, m_pFrame);
    COvtView* pHost = pFrame != nullptr ? pFrame->GetTradeViewHost() : nullptr;
    CTradeDlg* pDlg = pPane->GetOrderBar() != nullptr ? pPane->GetOrderBar()->GetActiveTradeDlg() : nullptr;
    const CTradeServiceOvt* pService = m_pDealMgr->GetTradeService(m_pDealMgr->FindTradeService(pszService));
    const INT_PTR nAccounts = pService != nullptr ? pService->m_accounts.GetSize() : 0;
    // The same state told again (the trade bar and the login service both tell a logout): the
    // views keep their lists and the store what it holds. Only what the first notice could not
    // do yet, without the service's accounts, is done now.
    const int nActed = GetActedState(pszService);
    if ((nState == 0 || nState == 2) && nState == nActed)
    {
        // Pending orders are read late if the accounts were missing at the first notice. The flag
        // keeps this from happening twice, which would replace orders changed in the meantime.
        if (nState == 2 && !m_bConfigHoldsOrders && m_pTradeConfig != nullptr && HasPendingOrderService())
        {
            ExchangePendingOrders(m_pTradeConfig, TRUE, pFrame);
            m_bConfigHoldsOrders = TRUE;
            if (pHost != nullptr)
                pHost->ExchangeViewStates(TRUE, TRUE);
        }
        // Accounts are added only to a dialog that has none, so a repeated notice does not double
        // them. The last argument is TRUE for the final account alone: three accounts pass FALSE,
        // FALSE, TRUE.
        if (nState == 2 && pDlg != nullptr && pDlg->GetAccounts().GetSize() == 0)
            for (INT_PTR i = 0; i < nAccounts; ++i)
                pDlg->AddAccount(pService->m_accounts[i], i + 1 == nAccounts);
        return TRUE;
    }
    if (nState == 2)
    {
        SetActedState(pszService, 2);
        // The flag is 4 while a connection is worked through and 3 during a logout, and goes back
        // to 0 at the end. There is no early return in between, and a new one would leave it set.
        m_pDealMgr->dwResetFlag = 4;
        // The store puts the kept orders back into the configuration of the service's trade
        // kinds (loaded now, so that it is the one kept afterwards); the views read them.
        LoadTradeConfiguration(pszService);
        if (m_pTradeConfig != nullptr)
        {
            // Without the service's accounts nothing is read; the lists are then not the
            // customer's and are not saved over the store.
            m_bConfigHoldsOrders = HasPendingOrderService();
            ExchangePendingOrders(m_pTradeConfig, TRUE, pFrame);
        }
        // The views come after the exchange above, since they read their orders from the
        // configuration it has just filled.
        if (pHost != nullptr)
        {
            pHost->NotifyServiceChanged(pszService, TRUE);
            pHost->ExchangeViewStates(TRUE, TRUE);
        }
        if (pDlg != nullptr)
        {
            // The dialog is reset before the accounts are added, so those of an earlier connection
            // do not remain beside them.
            pDlg->ResetDialog();
            pDlg->SetConnected(TRUE);
            for (INT_PTR i = 0; i < nAccounts; ++i)
                pDlg->AddAccount(pService->m_accounts[i], i + 1 == nAccounts);
        }
    }
    else if (nState == 0)
    {
        SetActedState(pszService, 0);
        m_pDealMgr->dwResetFlag = 3;
        // The views write their orders into the configuration for the store to keep.
        if (pHost != nullptr)
            pHost->ExchangeViewStates(FALSE, TRUE);
        // Only lists a connection restored are saved: before one, the configuration's lists are
        // not the customer's and would write over the stored orders.
        if (m_pTradeConfig != nullptr && nActed == 2 && m_bConfigHoldsOrders)
        {
            ExchangePendingOrders(m_pTradeConfig, FALSE, pFrame);
            // Cleared after saving, so a later notice or KeepPendingOrders cannot save these lists
            // again until a connection has restored them.
            m_bConfigHoldsOrders = FALSE;
        }
        // The views hear of the logout only after their orders were written out and saved.
        if (pHost != nullptr)
            pHost->NotifyServiceChanged(pszService, FALSE);
        if (pDlg != nullptr)
        {
            pDlg->ResetDialog();
            pDlg->SetConnected(FALSE);
        }
    }
    else
        m_pDealMgr->dwResetFlag = 0;
    m_pDealMgr->dwResetFlag = 0;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Container caption buttons

CXTPDockingPaneTabbedContainer* COrderBarDockManager::OnCreateTabContainer(CXTPDockingPane* pPane)
{
    return new COrderBarTabContainer(pPane);
}

COrderBarTabContainer::COrderBarTabContainer(CXTPDockingPane* pPane) : CXTPDockingPaneTabbedContainer(pPane)
{
    m_bShowToolTips = TRUE;
}

BOOL COrderBarTabContainer::IsCaptionButtonVisible(UINT nID) const
{
    // The About button depends only on whether the container floats. The click handler asks this
    // method as well, so a hidden button cannot be triggered.
    if (nID == ID_PANE_ABOUT)
        return !IsFloating();
    return CXTPDockingPaneTabbedContainer::IsCaptionButtonVisible(nID);
}

void COrderBarTabContainer::GetCaptionButtons(std::vector<UINT>& ids) const
{
    CXTPDockingPaneTabbedContainer::GetCaptionButtons(ids);
    // Added after the library's own buttons, whose order stays as it was.
    ids.push_back(ID_PANE_ABOUT);
}

CString COrderBarTabContainer::GetCaptionButtonTip(UINT nID) const
{
    if (nID == ID_PANE_ABOUT)
        return LoadAppString(ID_PANE_ABOUT);
    return CXTPDockingPaneTabbedContainer::GetCaptionButtonTip(nID);
}

BOOL COrderBarTabContainer::OnCaptionButtonClick(UINT nID)
{
    COrderBarDockPane* pPane = DYNAMIC_DOWNCAST(COrderBarDockPane, GetSelected());
    if (pPane == nullptr || !IsCaptionButtonVisible(nID))
        return FALSE;
    CXTPDockingPaneAutoHidePanel::m_bCloseActiveWindow = TRUE;
    switch (nID)
    {
    case ID_PANE_ABOUT:
        pPane->OpenServicePage();
        return TRUE;
    case XTP_IDS_DOCKINGPANE_CLOSE:
        pPane->GetDockingPaneManager()->HidePane(pPane);
        return TRUE;
    default:
    {
        const BOOL bDone = CXTPDockingPaneTabbedContainer::OnCaptionButtonClick(nID);
        // Read after the base class has switched the pin, so this is the new state. OpenOrder uses
        // it to decide whether to dock the pane again.
        if (nID == XTP_IDS_DOCKINGPANE_AUTOHIDE)
            pPane->m_bKeepPlaceOnShow = pPane->IsAutoHide();
        return bDone;
    }
    }
}

// ---------------------------------------------------------------------------------------------
// Dragging

CXTPDockingPaneContext* COrderBarDockManager::OnCreateDockContext()
{
    return new COrderBarDockContext(this);
}

void COrderBarDockContext::OnMove(CPoint pt)
{
    if (m_pPane == nullptr)
        return;
    // The rectangle moves only while it stays over the work area of its monitor.
    CRect rcMoved(m_rcDrag);
    rcMoved.OffsetRect(pt - m_ptLast);
    MONITORINFO mi;
    mi.cbSize = sizeof(mi);
    CRect rcCommon;
    // IntersectRect is false when the moved rectangle would lie wholly outside the work area; the
    // old rectangle then stays. Partly outside is allowed.
    if (::GetMonitorInfoA(::MonitorFromRect(&m_rcDrag, MONITOR_DEFAULTTONEAREST), &mi) &&
        rcCommon.IntersectRect(&rcMoved, &mi.rcWork))
        m_rcDrag = rcMoved;
    // The last point advances even when the rectangle was held back, so the next step is measured
    // from the pointer's present place.
    m_ptLast = pt;
    m_nTarget = 0;
    m_nHighlight = 0;
    UpdateTargetContainer(pt);
    // Holding Ctrl counts as no hit, which lets a pane float over the docking stickers.
    const int nHit = IsCtrlHeld() ? 0 : StickerHit(pt);
    // Left, right and centre are turned down along with no hit, so order bars do not dock at the
    // sides or into another pane. The targets were cleared above, and the windows are still
    // redrawn to remove an old highlight.
    if (nHit == xtpStickerLeft || nHit == xtpStickerRight || nHit == xtpStickerCenter || nHit == 0 || !CanDock(nHit))
    {
        UpdateDragWindows();
        return;
    }
    m_nTarget = nHit;
    m_nHighlight = nHit;
    UpdateDragWindows();
}

// ---------------------------------------------------------------------------------------------
// Floating frame and auto-hide panel

CXTPDockingPaneMiniWnd* COrderBarDockManager::OnCreateMiniFrame(CXTPDockingPane* pPane)
{
    return new COrderBarMiniFrame(pPane);
}

CXTPDockingPaneAutoHidePanel* COrderBarDockManager::OnCreateAutoHidePanel(XTPDockingPaneDirection direction)
{
    return new COrderBarAutoHidePanel(this, direction);
}

BOOL COrderBarMiniFrame::OnCaptionButtonClick(UINT nID)
{
    COrderBarDockPane* pPane = DYNAMIC_DOWNCAST(COrderBarDockPane, GetPane());
    if (pPane == nullptr)
        return FALSE;
    switch (nID)
    {
    case ID_PANE_ABOUT:
        pPane->OpenServicePage();
        return TRUE;
    case XTP_IDS_DOCKINGPANE_CLOSE:
        // With both arguments FALSE, ShowFrame toggles, so the close button of a visible frame
        // hides it. The pane stays floating and can be shown again by ShowFloating.
        ShowFrame(FALSE, FALSE);
        return TRUE;
    default:
        return FALSE;
    }
}

void COrderBarMiniFrame::ShowFrame(BOOL bHide, BOOL bForce)
{
    if (GetSafeHwnd() == NULL)
        return;
    // Hiding wins over forcing; without either, the visibility is reversed. For example, (FALSE,
    // TRUE) shows the frame even if it is already visible.
    const BOOL bShow = bHide ? FALSE : (bForce ? TRUE : !IsWindowVisible());
    if (bShow)
    {
        // Floating order bars come up into the work area when they lie below it.
        CRect rc;
        GetWindowRect(&rc);
        MONITORINFO mi;
        mi.cbSize = sizeof(mi);
        // With a work area ending at 1040, a frame from 1050 to 1146 is moved up by 106 and then
        // ends at 1040. A frame that starts above 1038 is left alone, even if its lower part is
        // out of sight.
        if (::GetMonitorInfoA(::MonitorFromRect(&rc, MONITOR_DEFAULTTONEAREST), &mi) &&
            rc.top >= mi.rcWork.bottom - 2)
            rc.OffsetRect(0, mi.rcWork.bottom - rc.bottom);
        SetWindowPos(NULL, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    GetPane()->ShowFloatingFrame(bShow);
}

void COrderBarMiniFrame::InvalidatePanes()
{
    // The base class runs first, as it may set the sizing border again. The style is then removed
    // only if present, which saves a needless frame change.
    CXTPDockingPaneMiniWnd::InvalidatePanes();
    // Floating order bars keep their size.
    if (GetSafeHwnd() != NULL && (GetStyle() & WS_THICKFRAME) != 0)
        ModifyStyle(WS_THICKFRAME, 0, SWP_FRAMECHANGED);
}

void COrderBarMiniFrame::BuildPaneMenu(CMenu& menu) const
{
    CXTPDockingPaneManager* pManager = GetPane()->GetDockingPaneManager();
    for (int i = 0; i < pManager->GetPaneCount(); ++i)
    {
        COrderBarDockPane* pPane = DYNAMIC_DOWNCAST(COrderBarDockPane, pManager->GetPaneAt(i));
        if (pPane == nullptr)
            continue;
        // The service's label is preferred to the longer title. The pane id serves as the command
        // id, so ShowChosenPane can find the pane from the menu's answer.
        const CString strLabel = pPane->GetLabel().IsEmpty() ? pPane->GetTitle() : pPane->GetLabel();
        menu.AppendMenu(MF_STRING | MF_ENABLED, (UINT_PTR)pPane->GetID(), strLabel);
    }
}

BOOL COrderBarMiniFrame::ShowChosenPane(UINT nID)
{
    CXTPDockingPaneManager* pManager = GetPane()->GetDockingPaneManager();
    // 0 is what the menu returns when it is closed without a choice.
    CXTPDockingPane* pPane = nID != 0 ? pManager->FindPane((int)nID) : nullptr;
    if (pPane == nullptr)
        return FALSE;
    pManager->ShowPane(pPane);
    return TRUE;
}

void COrderBarMiniFrame::OnCaptionRButtonDown(CPoint ptScreen)
{
    CMenu menu;
    if (menu.CreatePopupMenu())
    {
        BuildPaneMenu(menu);
        // TPM_RETURNCMD gives the choice back as the return value, so the pane ids need no command
        // handler.
        const UINT nCmd = (UINT)::TrackPopupMenu(menu.GetSafeHmenu(), TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON,
                                                 ptScreen.x, ptScreen.y, 0, m_hWnd, NULL);
        ShowChosenPane(nCmd);
    }
    CXTPDockingPaneMiniWnd::OnCaptionRButtonDown(ptScreen);
}

void COrderBarAutoHidePanel::Layout(CRect& rcClient)
{
    // An empty panel slides its pane in before its window is destroyed and skips the base layout,
    // so it takes no room from the client rectangle.
    if (GetPaneCount() == 0)
    {
        SlideIn();
        if (GetSafeHwnd() != NULL)
            DestroyWindow();
        return;
    }
    // A panel that moves closes its slid-out pane.
    const CRect rcBefore(m_rcPanel);
    CXTPDockingPaneAutoHidePanel::Layout(rcClient);
    if (CXTPDockingPane* pSlid = GetSlidPane())
        if (!rcBefore.IsRectEmpty() && rcBefore != m_rcPanel)
            GetDockingPaneManager()->HidePane(pSlid);
}
