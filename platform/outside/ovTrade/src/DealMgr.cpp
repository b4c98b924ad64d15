// CDealMgr: the deal manager of the trading windows.
#include "ovTrade.h"

#include <string.h>

#include <KRProxy2.h>

#include <algorithm>

// Keeps the list of trade services and answers the trading windows' questions about them: markets,
// exchanges, currencies, reports, view settings, footers and message texts. A service is added
// first, then found by its TSID without regard to case; the resulting index leads to the service
// record and is also the key of its cached CTSObject. The query methods hand out new copies that
// the caller must delete, while services and cached objects stay with the manager. Login state,
// trading date and sent-order lists are shared state, which Term resets without deleting the
// services.
COvTradeColor CDealMgr::oColor;
CString CDealMgr::strAccLastTradeID;

CDealMgr::CDealMgr() : m_pOwner(NULL), m_nActService(-1), m_nConnState(0)
{
}

BOOL CDealMgr::Init(CWnd* pOwner, int /*nFlag*/, LPCSTR /*pszText*/, int /*nMode*/)
{
    // The owner must already have a window, as it is later posted to; on failure the former owner
    // is kept.
    if (pOwner == NULL || pOwner->GetSafeHwnd() == NULL)
        return FALSE;
    m_pOwner = pOwner;
    return TRUE;
}

void CDealMgr::Term()
{
    m_pOwner = NULL;
    m_nActService = -1;
    m_nConnState = 0;
    m_strUpdated.Empty();
    dwResetFlag.Clear();
    m_strTradeExe.Empty();
    m_nTradeDate = 0;
    m_bOwnTradeDate = FALSE;
    // SendOrder numbers records by the size of m_sent, so after this the numbers start again at 1.
    // Both lists go together because their entries match by index.
    m_sent.RemoveAll();
    m_sentOptions.RemoveAll();
    // The services' trading objects are let go.
    CStringArray keys;
    // The keys are gathered first because SetServiceObject removes entries from this same map,
    // which must not happen while it is being walked.
    POSITION pos = m_serviceObjects.GetStartPosition();
    while (pos != NULL)
    {
        CString strKey;
        void* pObject = NULL;
        m_serviceObjects.GetNextAssoc(pos, strKey, pObject);
        keys.Add(strKey);
    }
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        SetServiceObject(keys[i], NULL);
}

void CDealMgr::SetActService(int nIndex)
{
    // Sets the index only. m_strActTSID, by which the trading object is looked up, is set by the
    // overload that takes a TSID.
    m_nActService = nIndex;
}

void CDealMgr::UpdateAccount(LPCSTR pszTSID, int /*nFlag*/)
{
    m_strUpdated = pszTSID != NULL ? pszTSID : "";
}

CDealMgr::~CDealMgr()
{
    RemoveTradeServices();
}

int CDealMgr::AddTradeService(LPCSTR pszTSID, LPCSTR pszName, int nSupportTrade)
{
    // The manager owns the record until RemoveTradeServices. Duplicates are not looked for: with
    // two equal TSIDs, FindTradeService finds the one added first.
    CTradeServiceOvt* pService = new CTradeServiceOvt;
    pService->m_strTSID = pszTSID != NULL ? pszTSID : "";
    pService->m_strName = pszName != NULL ? pszName : "";
    pService->m_nSupportTrade = nSupportTrade;
    return (int)m_services.Add(pService);
}

void CDealMgr::RemoveTradeServices()
{
    for (INT_PTR i = 0; i < m_services.GetSize(); ++i)
        delete m_services[i];
    m_services.RemoveAll();
    // The cached objects are keyed by service index and made from the service records, so they
    // must go along with them; an entry left behind would be returned for whichever service next
    // took that index.
    POSITION pos = m_objects.GetStartPosition();
    while (pos != NULL)
    {
        int n = 0;
        CTSObject* pObject = NULL;
        m_objects.GetNextAssoc(pos, n, pObject);
        delete pObject;
    }
    m_objects.RemoveAll();
}

CTradeServiceOvt* CDealMgr::GetTradeService(int nIndex) const
{
    // An index of -1 is allowed and gives NULL, so FindTradeService's result can be passed
    // straight in.
    return nIndex >= 0 && nIndex < m_services.GetSize() ? m_services[nIndex] : NULL;
}

int CDealMgr::FindTradeService(LPCSTR pszTSID) const
{
    if (pszTSID == NULL || *pszTSID == 0)
        return -1;
    // A linear search that ignores case, so "abc" finds a service added as "ABC". A null or empty
    // TSID never matches, even if a service was added without one.
    for (INT_PTR i = 0; i < m_services.GetSize(); ++i)
        if (m_services[i]->m_strTSID.CompareNoCase(pszTSID) == 0)
            return (int)i;
    return -1;
}

BOOL CDealMgr::SetActService(LPCSTR pszTSID)
{
    // An unknown TSID leaves the active service as it was. The stored m_strActTSID takes the
    // service's own spelling, not the caller's.
    const int nIndex = FindTradeService(pszTSID);
    if (nIndex < 0)
        return FALSE;
    m_nActService = nIndex;
    m_strActTSID = m_services[nIndex]->m_strTSID;
    return TRUE;
}

int CDealMgr::GetSupportTrade(LPCSTR pszTSID) const
{
    // An unknown service gives 0, which has no kind bit set, so IsSupportedTradeSymbolType answers
    // FALSE for it.
    const int nIndex = FindTradeService(pszTSID);
    return nIndex >= 0 ? m_services[nIndex]->m_nSupportTrade : 0;
}

CString CDealMgr::GetHomeLayout(LPCSTR pszTSID) const
{
    const CTradeServiceOvt* pService = GetTradeService(FindTradeService(pszTSID));
    return pService != NULL ? pService->m_strHomeLayout : CString();
}

int CTSObject::GetUserID(char* pszBuffer, int cb) const
{
    if (pszBuffer == NULL || cb <= 0)
        return 0;
    const CString strId = m_pService != NULL ? m_pService->m_strUserID : CString();
    // Leaves one byte for the terminator: with cb 8 and a 10-character id, 7 characters are copied
    // and the zero goes to index 7. The return value is the copied length, not the full one.
    const int n = strId.GetLength() < cb - 1 ? strId.GetLength() : cb - 1;
    memcpy(pszBuffer, (LPCSTR)strId, (size_t)n);
    pszBuffer[n] = 0;
    return n;
}

CTSObject* CDealMgr::GetTSObject(LPCSTR pszTSID)
{
    const int nIndex = FindTradeService(pszTSID);
    if (nIndex < 0)
        return NULL;
    CTSObject* pObject = NULL;
    // Created on first request and cached by index, so later calls, in whatever letter case,
    // return the same object. It belongs to the manager and must not be deleted by the caller.
    if (!m_objects.Lookup(nIndex, pObject))
    {
        pObject = new CTSObject(m_services[nIndex]);
        m_objects.SetAt(nIndex, pObject);
    }
    return pObject;
}

int CDealMgr::GetSupportMarket(LPCSTR pszTSID, CArray<CMarketInfo*, CMarketInfo*>& markets) const
{
    const CTradeServiceOvt* pService = GetTradeService(FindTradeService(pszTSID));
    if (pService == NULL)
        return 0;
    // The detailed records win when there are any; otherwise plain records are built from
    // m_markets, with the code serving as the name too. Either way the caller owns the new
    // objects, and the return value counts what was added, not what the array already held.
    if (pService->m_marketInfos.GetSize() > 0)
    {
        for (INT_PTR i = 0; i < pService->m_marketInfos.GetSize(); ++i)
            markets.Add(new CMarketInfo(pService->m_marketInfos[i]));
        return (int)pService->m_marketInfos.GetSize();
    }
    for (INT_PTR i = 0; i < pService->m_markets.GetSize(); ++i)
    {
        CMarketInfo* pInfo = new CMarketInfo;
        pInfo->m_strCode = pService->m_markets[i];
        pInfo->m_strName = pService->m_markets[i];
        markets.Add(pInfo);
    }
    return (int)pService->m_markets.GetSize();
}

BOOL CDealMgr::IsSupportedTradeSymbolType(LPCSTR pszTSID, int nSymbolType, int /*nSubType*/) const
{
    const int nKinds = GetSupportTrade(pszTSID);
    // The symbol type is not itself the bit: type 6 tests bit 2 and type 9 tests bit 4. With
    // nKinds 5, types 1 and 9 are supported, 6 and 16 are not.
    switch (nSymbolType)
    {
    case 1: return (nKinds & 1) != 0;
    case 6: return (nKinds & 2) != 0;
    case 9: return (nKinds & 4) != 0;
    case 16: return (nKinds & 16) != 0;
    default: return FALSE;
    }
}

BOOL CDealMgr::GetOrderTDate(const OvtOrderRecord& /*order*/, int& nDate) const
{
    // The order plays no part in the date. nDate is written in both cases, with 0 when no trading
    // date is known.
    nDate = m_nTradeDate;
    return m_nTradeDate != 0;
}

int CDealMgr::SendOrder(OvtOrderRecord* pOrders, int nCount, int nOption, BOOL& bSent, CWnd* /*pParent*/)
{
    bSent = FALSE;
    // Nothing is recorded unless the connection state is at least 2; the whole batch is then taken
    // or refused together.
    if (pOrders == NULL || nCount <= 0 || m_nConnState < 2)
        return 0;
    for (int i = 0; i < nCount; ++i)
    {
        // With two records already in m_sent, the next gets 3. The number is written to the
        // caller's record before the copy is stored, so both carry it.
        pOrders[i].nReserved = (int)m_sent.GetSize() + 1; // the library's sequence number
        m_sent.Add(pOrders[i]);
        m_sentOptions.Add(nOption);
    }
    bSent = TRUE;
    return 1;
}

BOOL CTSInfoObject::GetServiceInfo(void* pRecord, int cb) const
{
    // The caller must offer room for the whole structure; a smaller buffer is left untouched.
    if (pRecord == NULL || cb < (int)sizeof(OvtServiceInfo) || m_pService == NULL)
        return FALSE;
    OvtServiceInfo* pInfo = static_cast<OvtServiceInfo*>(pRecord);
    // Zeroing first is what terminates a text shorter than its field, as the copies below bring no
    // terminator along. A text that fills the field has none, so readers must limit their reading
    // to the field size.
    memset(pInfo, 0, sizeof(*pInfo));
    pInfo->cbSize = sizeof(*pInfo);
    // The library copies its texts whole into the fields, terminated only when they fit.
    memcpy(pInfo->szWebUrl, (LPCSTR)m_pService->m_strWebUrl,
           std::min((size_t)m_pService->m_strWebUrl.GetLength(), sizeof(pInfo->szWebUrl)));
    memcpy(pInfo->szBroker, (LPCSTR)m_pService->m_strName,
           std::min((size_t)m_pService->m_strName.GetLength(), sizeof(pInfo->szBroker)));
    return TRUE;
}

int CDealMgr::XferErrorCode(int nCode, CString& strText)
{
    struct CodeText
    {
        int nCode;
        LPCSTR pszText;
    };
    static const CodeText kTexts[] = {
        {KRP_ERR_NOANSWER, "無法連線至交易主機"},
        {KRP_ERR_HTTP, "交易主機回應錯誤"},
        {KRP_ERR_REPLY, "交易主機回應格式不符"},
        {KRP_ERR_NOTSENT, "無法送出交易請求"},
        // The gateway's transport failure carries no text of its own.
        {KRP_CODE_TRANSPORT, "與交易主機的連線中斷或回應不完整"},
    };
    // strText changes only on a match. RefusalText relies on the 0 result to choose a text of its
    // own.
    for (const CodeText& text : kTexts)
    {
        if (text.nCode == nCode)
        {
            strText = text.pszText;
            return 1;
        }
    }
    return 0;
}

CString CDealMgr::RefusalText(int nCode, LPCSTR pszErrorCode, LPCSTR pszDescription)
{
    const CString strCode = pszErrorCode != NULL ? pszErrorCode : "";
    const CString strDesc = pszDescription != NULL ? pszDescription : "";
    CString strText;
    // The host's own description comes first and is returned as is, without the error code.
    if (!strDesc.IsEmpty())
        return strDesc;
    if (nCode == 0)
        return strText;
    // For a code outside both the table and KRP_CODE_PAGEERROR, the number itself goes into the
    // text. An error code, if given, follows in brackets, so "E1" adds "(E1)".
    if (!XferErrorCode(nCode, strText))
    {
        if (nCode == KRP_CODE_PAGEERROR)
            strText = "交易主機拒絕此要求";
        else
            strText.Format("交易主機回應錯誤(代碼 %d)", nCode);
    }
    if (!strCode.IsEmpty())
        strText += "(" + strCode + ")";
    return strText;
}

CString CDealMgr::UnknownOutcomeText(int nReason, int nOption)
{
    // Any reason other than the two tested reads as a broken connection.
    LPCSTR pszReason = nReason == OUTCOME_TIMEOUT     ? "等待交易主機回應逾時"
                       : nReason == OUTCOME_NOORDERNO ? "交易主機未回覆委託書號"
                                                      : "與交易主機的連線中斷或回應不完整";
    // Every option besides change and new gets the cancellation wording, including AUTH_WITHDRAW
    // and AUTH_DELRESERVED, which SendOrder also lets through.
    LPCSTR pszAction = nOption == AUTH_CHANGEQTY ? "改量" : nOption == AUTH_NEW ? "委託" : "刪單";
    CString strText;
    strText.Format("%s，%s結果未明，可能已送達券商，請查詢委託確認，勿重複送出", pszReason, pszAction);
    return strText;
}

namespace {
// This build's footer ids.
bool IsOwnFooter(UINT nId) { return nId >= 5200 && nId <= 5399; }
} // namespace

CString CDealMgr::GetFooterText(UINT nFooterId) const
{
    CString strText;
    // A text set through SetFooter wins for any id, even one outside the own range. Only without
    // one do the range and the removal mark decide whether the built-in text appears.
    if (m_footerTexts.Lookup(nFooterId, strText))
        return strText;
    BOOL bRemoved = FALSE;
    if (!IsOwnFooter(nFooterId) || (m_footerRemoved.Lookup(nFooterId, bRemoved) && bRemoved))
        return CString();
    // "提醒 委託請遵守本公司規定 (n)"
    strText.Format("<html><body style='margin:2px;font-size:12px;background:#F3F7FB'>"
                   "<b>\xB4\xA3\xBF\xF4</b> \xA9\x65\xB0\x55\xBD\xD0\xBF\xED\xA6\x75\xA5\xBB\xA4\xBD\xA5\x71\xB3\x57\xA9\x77"
                   " (%u)</body></html>", nFooterId);
    return strText;
}

int CDealMgr::GetFooterHeight(UINT nFooterId) const
{
    int nHeight = 0;
    // A height that was set is returned even if it is 0; the built-in text gets 24, and a footer
    // without text 0.
    if (m_footerHeights.Lookup(nFooterId, nHeight))
        return nHeight;
    return GetFooterText(nFooterId).IsEmpty() ? 0 : 24;
}

void CDealMgr::SetFooter(UINT nFooterId, LPCSTR pszHtml, int nHeight)
{
    if (pszHtml == NULL || *pszHtml == 0)
    {
        m_footerTexts.RemoveKey(nFooterId);
        m_footerHeights.RemoveKey(nFooterId);
        // The mark is needed for own ids: with the text merely deleted, GetFooterText would fall
        // back to the built-in one.
        m_footerRemoved.SetAt(nFooterId, TRUE);
        return;
    }
    // Setting a text again undoes an earlier removal.
    m_footerRemoved.RemoveKey(nFooterId);
    m_footerTexts.SetAt(nFooterId, pszHtml);
    m_footerHeights.SetAt(nFooterId, nHeight);
}

BOOL CDealMgr::CancelRequest()
{
    // The old value is kept before the flag is lowered, so a second call in a row returns FALSE.
    const BOOL bWasRunning = m_bRequest;
    m_bRequest = FALSE;
    return bWasRunning;
}

namespace {

// The service of a table call; throws when its tables cannot be read.
const CTradeServiceOvt* TableService(const CDealMgr& mgr, LPCSTR pszTSID)
{
    // An unknown service gives NULL rather than an exception, so callers can tell "no such
    // service" from tables that cannot be read.
    const CTradeServiceOvt* pService = mgr.GetTradeService(mgr.FindTradeService(pszTSID));
    if (pService != NULL && pService->m_bTablesFail)
        AfxThrowNotSupportedException();
    return pService;
}

}

int CDealMgr::GetActReportInfo(LPCSTR pszTSID, CArray<CActReportInfo*, CActReportInfo*>& infos) const
{
    // May throw, but before anything is added, so the caller's array is unchanged in that case.
    // The copies added below are the caller's to delete.
    const CTradeServiceOvt* pService = TableService(*this, pszTSID);
    if (pService == NULL)
        return 0;
    for (INT_PTR i = 0; i < pService->m_reportInfos.GetSize(); ++i)
        infos.Add(new CActReportInfo(pService->m_reportInfos[i]));
    return (int)pService->m_reportInfos.GetSize();
}

int CDealMgr::GetSupportCurrency(LPCSTR pszTSID, CArray<CCurrencyInfo*, CCurrencyInfo*>& currencies) const
{
    const CTradeServiceOvt* pService = TableService(*this, pszTSID);
    if (pService == NULL)
        return 0;
    for (INT_PTR i = 0; i < pService->m_currencies.GetSize(); ++i)
        currencies.Add(new CCurrencyInfo(pService->m_currencies[i]));
    return (int)pService->m_currencies.GetSize();
}

int CDealMgr::GetViewSetting(LPCSTR pszTSID, CMap<WORD, WORD, ViewSetting*, ViewSetting*>& settings) const
{
    const CTradeServiceOvt* pService = TableService(*this, pszTSID);
    if (pService == NULL)
        return 0;
    int nCount = 0;
    POSITION pos = pService->m_viewSettings.GetStartPosition();
    while (pos != NULL)
    {
        WORD wKey = 0;
        ViewSetting setting;
        pService->m_viewSettings.GetNextAssoc(pos, wKey, setting);
        // An entry already under this key is deleted before it is replaced, or it would leak.
        // Whatever the caller puts in the map must therefore come from new.
        ViewSetting* pOld = NULL;
        if (settings.Lookup(wKey, pOld))
            delete pOld;
        settings.SetAt(wKey, new ViewSetting(setting));
        ++nCount;
    }
    return nCount;
}

CTradeServiceOvt::~CTradeServiceOvt()
{
    RemoveAccountInfos();
}

CAccountInfo* CTradeServiceOvt::AddAccountInfo(LPCSTR pszText, LPCSTR pszID, LPCSTR pszID2)
{
    CAccountInfo* pInfo = new CAccountInfo;
    pInfo->m_strText = pszText != NULL ? pszText : "";
    pInfo->m_strID = pszID != NULL ? pszID : "";
    pInfo->m_strID2 = pszID2 != NULL ? pszID2 : "";
    m_accountInfos.Add(pInfo);
    // m_accounts repeats the ids in the order of m_accountInfos, so the two must be filled and
    // emptied together.
    m_accounts.Add(pInfo->m_strID);
    return pInfo;
}

void CTradeServiceOvt::RemoveAccountInfos()
{
    // Pointers returned by AddAccountInfo are dead after this; the service owns the records.
    for (INT_PTR i = 0; i < m_accountInfos.GetSize(); ++i)
        delete m_accountInfos[i];
    m_accountInfos.RemoveAll();
    m_accounts.RemoveAll();
}

int CDealMgr::GetSupportExchange(LPCSTR pszTSID, CArray<CExchangeInfo*, CExchangeInfo*>& exchanges) const
{
    // Looks the service up directly, so m_bTablesFail has no effect here and no exception comes
    // from it.
    const CTradeServiceOvt* pService = GetTradeService(FindTradeService(pszTSID));
    if (pService == NULL)
        return 0;
    for (INT_PTR i = 0; i < pService->m_exchanges.GetSize(); ++i)
        exchanges.Add(new CExchangeInfo(pService->m_exchanges[i]));
    return (int)pService->m_exchanges.GetSize();
}
