/*
 * Runs a hidden hub window that receives the market-data and login service notifications, brings
 * the managers it owns up to date and passes the messages on to registered listener windows. For
 * market-data events the managers are updated first, so a listener can read the new state while it
 * handles the message. Init creates the managers and loads their data once the login service can
 * answer, and Fini takes them down again. The rest builds objects on request, such as stock keys,
 * symbol lists, column titles and news readers; the caller owns what it gets, and its out-pointer
 * is written only on success. A single process-wide pointer lets other code reach the manager.
 */
#include "QuoteDataMgr.h"

#include "Guarded.h"

#include <cstring>
#include <new>

#include "AppFolders.h"
#include "AutoPlayList.h"
#include "AppConfig.h"
#include "ColumnTitle.h"
#include "KNProxyApi.h"
#include "ListSplitter.h"
#include "OVLog.h"
#include "NewsCache.h"
#include "NewsCage.h"
#include "OVSProxyApi.h"
#include "QuickPageStore.h"
#include "QuoteNotice.h"
#include "StockList.h"
#include "SymbolListRef.h"
#include "SysParam.h"
#include "AppContext.h"
#include "AppGlobals.h"
#include "ovStock.h"
#include "ovSymbol.h"
#include "ovTitle.h"
#include "ovTrade.h"

namespace {

INT32 Int(const BYTE* p, int nOffset)
{
    // Copying the bytes keeps the read valid at an offset that is not aligned for a 32-bit
    // integer.
    INT32 n;
    memcpy(&n, p + nOffset, sizeof(n));
    return n;
}

CString TextAt(const BYTE* p, int nOffset, int nSize)
{
    char buf[300];
    // At most 299 bytes are copied, and always the full field, so the source must hold that many
    // bytes even when its text is shorter. The result ends at the first zero byte; a field without
    // one is ended by the terminator added here.
    const int n = nSize < (int)sizeof(buf) - 1 ? nSize : (int)sizeof(buf) - 1;
    memcpy(buf, p + nOffset, n);
    buf[n] = '\0';
    return CString(buf);
}

// The symbol ID of a stock attribute: a 16-byte buffer pre-filled with blanks.
CString AttrID(CStockAttr* pAttr)
{
    char szID[16];
    memset(szID, ' ', sizeof(szID) - 1);
    szID[15] = '\0';
    pAttr->GetID(szID);
    // Sets the terminator again whatever GetID wrote, so that reading the text cannot run past the
    // buffer. Trim then removes the blanks left from the fill.
    szID[15] = '\0';
    CString str(szID);
    str.Trim();
    return str;
}

// Payload offsets of a login-service application notification (kind 3).
const int kAppNotifyType = 72, kAppNotifyText = 76, kAppNotifyTextSize = 36;
}

BEGIN_MESSAGE_MAP(CQuoteDataMgr, CWnd)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnKNNotify)
    ON_MESSAGE(QDM_OVS_NOTIFY, OnOVSNotify)
    ON_MESSAGE(QDM_MSG_NOTIFY, OnMsgNotify)
    ON_MESSAGE(QDM_PLX_NOTIFY, OnForward)
    ON_MESSAGE(QDM_MSG_NOTIFY2, OnForward)
END_MESSAGE_MAP()

CQuoteDataMgr::CQuoteDataMgr()
    : m_pSymbolListMgr(NULL), m_pTitleMgr(NULL), m_pNewsCage(NULL), m_pPageCycleList(NULL), m_mapAID(10)
{
}

CQuoteDataMgr::~CQuoteDataMgr()
{
    // Fini may already have run; the manager pointers it leaves NULL keep this second pass from
    // releasing them twice.
    Fini();
}

BOOL CQuoteDataMgr::Create(CWnd* pParent, UINT nID)
{
    // A child window of no size: it exists to receive the messages in the map above, and m_hWnd
    // also serves as the sign that lists and titles may be created.
    return CWnd::Create(NULL, NULL, WS_CHILD, CRect(0, 0, 0, 0), pParent, nID);
}

BOOL CQuoteDataMgr::Init()
{
    // 1. The outside managers and the news registry.
    if (!Guarded([this] {
            // Only missing managers are created, so Init can be called again after a later step
            // failed. Such a failure leaves them in place for the next try or for Fini.
            if (m_pSymbolListMgr == NULL)
                m_pSymbolListMgr = new COVSymbolListMgr;
            if (m_pTitleMgr == NULL)
                m_pTitleMgr = new COVTitleMgr;
            if (m_pNewsCage == NULL)
                m_pNewsCage = new CNewsCage;
            if (m_pPageCycleList == NULL)
                m_pPageCycleList = new CAutoPlayCollection;
            return TRUE;
        }))
        return FALSE;

    // 2, 3. The login service's HTML host and user ID.
    char szHost[OVSP_MAX_HTMLHOST + 1] = "";
    if (!OVSGetHtmlHost(szHost))
        return FALSE;
    m_strHtmlServer = szHost;
    // The buffer has the longest text plus one byte for the terminator. Assigning through c_str()
    // drops the unused zeros behind the text.
    std::string user(OVSP_MAX_USERINFO + 1, '\0');
    if (!OVSGetUserInfo(LIF_UserIDFull, &user[0], ""))
        return FALSE;
    m_strUserID = user.c_str();

    // 4. Lists and titles of the user data folder.
    const CString strUserData = GetAppFolders().GetUserDataDir();
    if (!m_pSymbolListMgr->Init(strUserData, 1) || !m_pTitleMgr->Init(strUserData))
        return FALSE;

    // 5. The page-cycle lists (a missing or broken file leaves them empty).
    m_pPageCycleList->Load(strUserData);

    // 6. The stock library's tables, and its symbol file in the user data folder.
    ovStockSetSymbolFile(strUserData + "\\SymbolData.dat");
    CStockAttr::DebugStart();
    CStockAttr::SetSpreadInfo();
    CStockKey::SetExchInfo();
    CStockKey::SetSymbolTypeInfo();
    CStockKey::SetTADataInfo();
    static const int s_infoTypes[] = {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 9};
    for (int nType : s_infoTypes)
        CStockKey::AddInfoData(nType);

    // 7. The news model, once the symbol and title managers are ready: categories, and every
    // provider subscribed with the headlines of all its dates.
    m_pNewsCage->LoadCategories();
    m_pNewsCage->ReloadProviders(NULL);
    return TRUE;
}

void CQuoteDataMgr::Fini()
{
    // Providers and categories are released while the cage and the symbol and title managers still
    // exist.
    if (m_pNewsCage != NULL) {
        m_pNewsCage->ReleaseProviders(NULL);
        m_pNewsCage->FreeCategories();
    }
    ovStockFini();
    // The stock library's tables are freed in the reverse of the order in which Init loads them.
    CStockKey::FreeInfoData();
    CStockKey::FreeTADataInfo();
    CStockKey::FreeSymbolTypeInfo();
    CStockKey::FreeExchInfo();
    CStockAttr::FreeSpreadInfo();

    // With no listeners left, a broadcast during the rest of the teardown reaches no window.
    m_arrListeners.RemoveAll();
    delete m_pNewsCage;
    // The hub window is destroyed last, so a message may still arrive after this point. The
    // handlers test these pointers for NULL, which is why each one is cleared right after its
    // delete.
    m_pNewsCage = NULL;
    delete m_pSymbolListMgr;
    m_pSymbolListMgr = NULL;
    delete m_pTitleMgr;
    m_pTitleMgr = NULL;
    delete m_pPageCycleList;
    m_pPageCycleList = NULL;

    // The window may never have been created, or may already have gone with its parent.
    if (m_hWnd != NULL && ::IsWindow(m_hWnd))
        DestroyWindow();
}

// ---------------------------------------------------------------------------------------------
// Listeners

BOOL CQuoteDataMgr::AddListener(HWND hWnd)
{
    // A window is listed once at most; a second entry would bring it each message twice.
    for (INT_PTR i = 0; i < m_arrListeners.GetSize(); ++i)
        if ((HWND)m_arrListeners[i] == hWnd)
            return FALSE;
    m_arrListeners.Add(hWnd);
    return TRUE;
}

BOOL CQuoteDataMgr::RemoveListener(HWND hWnd)
{
    // Stopping at the first match is enough because AddListener refuses duplicates.
    for (INT_PTR i = 0; i < m_arrListeners.GetSize(); ++i) {
        if ((HWND)m_arrListeners[i] == hWnd) {
            m_arrListeners.RemoveAt(i);
            return TRUE;
        }
    }
    return FALSE;
}

LRESULT CQuoteDataMgr::Broadcast(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // A listener may register or leave while it handles the message: walk a copy.
    CPtrArray arr;
    arr.Copy(m_arrListeners);
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) {
        HWND hWnd = (HWND)arr[i];
        // A window in the copy may have been destroyed by an earlier listener, so each handle is
        // tested just before use. One that merely left the list during the walk still gets this
        // message, and one that joined waits for the next. SendMessage returns after the handler
        // has run, so the data behind lParam only has to last for this call.
        if (::IsWindow(hWnd))
            ::SendMessage(hWnd, nMsg, wParam, lParam);
    }
    // Only market-data events are stock-library events; other services' kinds would be read
    // as event codes they are not.
    if (nMsg == KN_NOTIFY_MESSAGE)
        ovStockKNSDataNotify(m_hWnd, wParam, lParam);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Notifications

LRESULT CQuoteDataMgr::OnKNNotify(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    CSymbolTableMgr* pTable = GetSymbolTable();
    switch (notice.Kind()) {
    case KNN_EXCHANGECHANGE:
        if (notice.HasPayload()) {
            // Only the named exchange's symbols are rebuilt. The exchange table of the stock
            // library is reloaded even when there is no symbol table.
            if (pTable != NULL)
                pTable->RebuildSymbolTable("", notice.ExchangeId());
            CStockKey::SetExchInfo();
        }
        break;
    case KNN_EXCHANGESYMBOLCHANGE:
        if (notice.HasPayload()) {
            const int nCount = notice.ExchSymbolCount();
            const LPCSTR pszIDs = notice.ExchSymbolCells();
            const int nExch = notice.ExchangeId();
            const int nType = notice.ExchSymbolUpdateType();
            // The list manager is told of the change even when the count is zero; the symbol table
            // is touched only when there are IDs. Update type 0 updates them, 1 adds them and any
            // other value removes them.
            if (m_pSymbolListMgr != NULL)
                m_pSymbolListMgr->UpdateExchSymbolChange(nCount, pszIDs, nExch, nType);
            if (nCount != 0 && pTable != NULL) {
                if (nType == 0)
                    pTable->UpdateSymbols(nExch, pszIDs, nCount);
                else if (nType == 1)
                    pTable->AddSymbols(nExch, pszIDs, nCount);
                else
                    pTable->RemoveSymbols(nExch, pszIDs, nCount);
            }
        }
        break;
    case KNN_INFODATACHANGE:
        if (notice.HasPayload())
            CStockKey::SetInfoData(notice.DataType());
        break;
    case KNN_DIRECTORYCHANGE:
    case KNN_NEWSPROVIDERCHANGE:
    case KNN_NEWSSUNRISE:
    case KNN_NEWSTICK:
    case KNN_NEWSTICKLIST:
    case KNN_NEWSCATEGORYCHANGE:
        // News the cage does not accept ends here with 0 and is not broadcast, so listeners hear
        // only of news the cage has taken in. The other kinds are passed on even when they carry
        // no payload.
        if (m_pNewsCage == NULL || !m_pNewsCage->OnNewsNotify(notice))
            return 0;
        break;
    case KNN_GROUPTYPECHANGE:
        if (notice.HasPayload() && m_pSymbolListMgr != NULL)
            m_pSymbolListMgr->UpdateGroupType(notice.GroupType());
        break;
    case KNN_GROUPCHANGE:
        if (notice.HasPayload() && m_pSymbolListMgr != NULL)
            m_pSymbolListMgr->UpdateGroup(notice.GroupType(), notice.GroupId());
        break;
    case KNN_SPREADTABLECHANGE:
        CStockAttr::SetSpreadInfo();
        break;
    default:
        // KNN_SERVERTIME goes to the account-verification object once it exists.
        break;
    }
    // The broadcast has to stay last: a listener may query the managers from its handler and would
    // otherwise read the old state.
    return Broadcast(KN_NOTIFY_MESSAGE, wParam, lParam);
}

void CQuoteDataMgr::ReadLoginTexts()
{
    char szHost[OVSP_MAX_HTMLHOST + 1] = "";
    // The two texts are refreshed independently. Unlike in Init, a failed read keeps the previous
    // value and does not stop the other one.
    if (OVSGetHtmlHost(szHost))
        m_strHtmlServer = szHost;
    std::string user(OVSP_MAX_USERINFO + 1, '\0');
    if (OVSGetUserInfo(LIF_UserIDFull, &user[0], ""))
        m_strUserID = user.c_str();
}

void CQuoteDataMgr::OnAppNotify(const BYTE* p)
{
    // Codes not handled here change nothing, and OnOVSNotify still broadcasts the notification
    // afterwards.
    const int nType = Int(p, kAppNotifyType);
    switch (nType) {
    case 4:
        if (m_pSymbolListMgr != NULL)
            m_pSymbolListMgr->UpdateOVSymbolList();
        break;
    case 5:
        if (m_pTitleMgr != NULL)
            m_pTitleMgr->Update();
        break;
    case 12:
        GetSysParam().Load(GetSysParam().GetFolder());
        break;
    case 13:
        GetQuickPageStore().Reload();
        break;
    case 14:
        GetAppFolders().LoadDefaultPaneRecord();
        break;
    case 19: {
        const CString strText = TextAt(p, kAppNotifyText, kAppNotifyTextSize);
        if (!strText.IsEmpty()) {
            CStringArray arrItems;
            // The text is a comma-separated list whose first item names the program it is meant
            // for. Only an exact, case-sensitive match with the internal name loads the maps: for
            // a program named "X", "X,1" does and "1,X" does not.
            if (SplitList(strText, ',', arrItems) > 0 && strcmp(arrItems[0], GetInternalName()) == 0)
                GetAppConfig().LoadMoreMaps();
        }
        break;
    }
    case 20:
        if (GetAppContext() != NULL)
            GetAppContext()->ReadAppInitState();
        break;
    default:
        break;
    }
}

LRESULT CQuoteDataMgr::OnOVSNotify(WPARAM wParam, LPARAM lParam)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(lParam);
    switch (wParam) {
    case OVSNK_STATUS:
        // Status 0 reloads what depends on the login, and only then tells the listeners, so they
        // find the new host, user, account and symbol lists in place. Status values other than 0
        // and 999 skip both blocks and reach the plain broadcast at the end.
        if (p != NULL && Int(p, 0) == 0) {
            ReadLoginTexts();
            DealMgr.UpdateAccount(DealMgr.GetActServiceTSID(), 0);
            if (GetSymbolTable() != NULL)
                GetSymbolTable()->InitAuthorizedExch();
            if (m_pSymbolListMgr != NULL) {
                m_pSymbolListMgr->ReLoadDefaultExch();
                m_pSymbolListMgr->UpdateOVSymbolList();
            }
            LoadTradeSources();
            LogMatchReportMode();
            OpenMatchReportViews();
            Broadcast(QDM_OVS_NOTIFY, 0, lParam);
            return 1;
        }
        // The order is the other way round here: listeners run before the account is updated, so
        // they still see it as it was.
        if (p != NULL && Int(p, 0) == 999) {
            Broadcast(QDM_OVS_NOTIFY, 0, lParam);
            DealMgr.UpdateAccount(DealMgr.GetActServiceTSID(), 1);
            return 1;
        }
        break;
    case OVSNK_APPNOTIFY:
        if (p != NULL)
            OnAppNotify(p);
        break;
    case OVSNK_TSLOGINSTATUS:
        if (p != NULL && m_pSymbolListMgr != NULL)
            m_pSymbolListMgr->UpdateTSLogin(TextAt(p, 0, 32));
        break;
    case OVSNK_TSACCHOLDING:
        // The payload is a 32-byte text, a 256-byte text and a 32-bit integer, which puts the
        // integer at 32 + 256 = 288.
        if (p != NULL && m_pSymbolListMgr != NULL)
            m_pSymbolListMgr->UpDataTSAccHodling(TextAt(p, 0, 32), TextAt(p, 32, 256), Int(p, 288));
        break;
    default:
        break;
    }
    return Broadcast(QDM_OVS_NOTIFY, wParam, lParam);
}

LRESULT CQuoteDataMgr::OnMsgNotify(WPARAM wParam, LPARAM lParam)
{
    // Order-report readiness lines go to the account-verification object once it exists.
    return Broadcast(QDM_MSG_NOTIFY, wParam, lParam);
}

LRESULT CQuoteDataMgr::OnForward(WPARAM wParam, LPARAM lParam)
{
    // Two messages share this handler and its parameters do not say which one came in, so the
    // number is read from the message MFC is dispatching. Without one, QDM_PLX_NOTIFY is assumed.
    const MSG* pMsg = GetCurrentMessage();
    return Broadcast(pMsg != NULL ? pMsg->message : QDM_PLX_NOTIFY, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// Stock data objects and lists

// A new stock key prepared by setup; handed to the caller, or deleted when none is asked for.
template <class TSetup>
BOOL CQuoteDataMgr::NewStockKey(const char* pszID, CStockKey** ppKey, TSetup setup)
{
    if (pszID == NULL || *pszID == '\0')
        return FALSE;
    CStockKey* pKey = NULL;
    if (!Guarded([&] {
            pKey = new CStockKey;
            return TRUE;
        }))
        return FALSE;
    // Setup runs under its own guard, separate from the allocation, so that pKey is known here and
    // can be deleted when setup fails.
    if (!Guarded([&] { return setup(pKey); })) {
        delete pKey;
        return FALSE;
    }
    // A null ppKey turns the call into a test of whether the key can be set up.
    if (ppKey != NULL)
        *ppKey = pKey;
    else
        delete pKey;
    return TRUE;
}

BOOL CQuoteDataMgr::CreateStockKey(const char* pszID, CStockKey** ppKey, int nKind)
{
    return NewStockKey(pszID, ppKey, [&](CStockKey* pKey) {
        return pKey->Setup(pszID, nKind, NULL, GetInternalName());
    });
}

BOOL CQuoteDataMgr::CreateFixPageKey(const char* pszID, CStockKey** ppKey)
{
    return NewStockKey(pszID, ppKey, [&](CStockKey* pKey) {
        return pKey->SetupFixPage(pszID, GetInternalName());
    });
}

CStockList* CQuoteDataMgr::NewList(int nKind)
{
    CStockList* pList = NULL;
    // The guard's result is not needed: pList stays NULL for an unknown kind or a failed
    // allocation, and callers test for that. Kinds 2 and 3 have classes of their own, the other
    // five share the plain list.
    Guarded([&] {
        switch (nKind) {
        case 2:
            pList = new CGroupList;
            break;
        case 3:
            pList = new CSpecialList;
            break;
        case 0:
        case 1:
        case 4:
        case 5:
        case 6:
            pList = new CStockList;
            break;
        default:
            break;
        }
        return pList != NULL;
    });
    return pList;
}

BOOL CQuoteDataMgr::CreateSymbolList(CSymbolListRef* pRef, CStockList** ppList)
{
    // Loading needs both the hub window and the list manager, so no list can be made before Create
    // and Init or after Fini.
    if (pRef == NULL || ppList == NULL || m_hWnd == NULL || m_pSymbolListMgr == NULL)
        return FALSE;
    // A list that falls back to another reference asks to be built again as the class of the
    // new type; give up after a bounded number of rebuilds rather than spin on a chain of
    // fallbacks that keeps failing the same way.
    for (int nBuild = 0; nBuild <= kMaxListRebuilds; ++nBuild) {
        // The type is read again on each pass because Load may have switched pRef to another
        // reference. The caller's reference can therefore differ after the call. The loop makes
        // one first build plus up to kMaxListRebuilds more; with a limit of 3 that would be 4
        // builds.
        CStockList* pList = NewList(pRef->m_nType);
        if (pList == NULL)
            return FALSE;
        int bRetry = 0;
        // Stays FALSE unless Load returns success, so a Load that is cut short counts as failed
        // and the list is released.
        BOOL bOk = FALSE;
        Guarded([&] {
            bOk = pList->Load(this, m_pSymbolListMgr, pRef, &bRetry);
            return bOk;
        });
        if (!bOk) {
            pList->Release();
            return FALSE;
        }
        if (!bRetry) {
            *ppList = pList;
            return TRUE;
        }
        // The load succeeded, but into an object of the old type's class, so it is dropped and the
        // next pass builds the right one.
        pList->Release();
    }
    return FALSE;
}

// A list of kind 1 filled from the records the client library gives for one symbol: fetch
// yields the records (freed here), fill puts them into the list.
template <class TRecord, class TFetch, class TFill>
BOOL CQuoteDataMgr::CreateSymbolRecordList(CStockAttr* pAttr, CStockList** ppList, TFetch fetch, TFill fill)
{
    if (pAttr == NULL || ppList == NULL)
        return FALSE;
    void* hSymbol = KNGetSymbol(AttrID(pAttr));
    if (hSymbol == NULL)
        return FALSE;
    // Starting from NULL lets one cleanup serve each path below, because CoTaskMemFree accepts
    // NULL.
    TRecord* pRecords = NULL;
    int nCount = 0;
    BOOL bResult = FALSE;
    // A count of zero is not an error: fill is still called and may produce an empty list.
    if (fetch(hSymbol, &pRecords, &nCount) && nCount >= 0) {
        CStockList* pList = NewList(1);
        if (pList != NULL) {
            // The records are freed before this function returns, so fill must copy whatever the
            // list is to keep.
            if (fill(pList, pRecords, nCount)) {
                *ppList = pList;
                bResult = TRUE;
            } else {
                pList->Release();
            }
        }
    }
    ::CoTaskMemFree(pRecords);
    KNReleaseSymbol(hSymbol);
    return bResult;
}

BOOL CQuoteDataMgr::CreateBenchmarkList(CStockAttr* pAttr, CStockList** ppList)
{
    return CreateSymbolRecordList<BenchmarkInfo>(
        pAttr, ppList,
        [](void* hSymbol, BenchmarkInfo** ppRecords, int* pCount) {
            return KNGetSymbolBenchmark(hSymbol, ppRecords, pCount);
        },
        [](CStockList* pList, BenchmarkInfo* pRecords, int nCount) {
            return pList->FillFromBenchmarks(pRecords, nCount);
        });
}

BOOL CQuoteDataMgr::GetFirstBenchmark(const CString& strID, CString& strBenchmarkID)
{
    void* hSymbol = KNGetSymbol(strID);
    if (hSymbol == NULL)
        return FALSE;
    BenchmarkInfo* pRecords = NULL;
    int nCount = 0;
    BOOL bResult = FALSE;
    // Unlike the list builder, this needs at least one record, since the answer is read from the
    // first. strBenchmarkID is left alone on failure.
    if (KNGetSymbolBenchmark(hSymbol, &pRecords, &nCount) && nCount > 0 && pRecords != NULL) {
        // The ID takes up the rest of the record after its first two bytes.
        strBenchmarkID = TextAt(pRecords[0].data, 2, (int)sizeof(BenchmarkInfo) - 2);
        bResult = TRUE;
    }
    ::CoTaskMemFree(pRecords);
    KNReleaseSymbol(hSymbol);
    return bResult;
}

BOOL CQuoteDataMgr::CreateRelationList(CStockAttr* pAttr, int nRelationType, CStockList** ppList)
{
    // Types outside 1 to 6 are refused before the client library is asked.
    if (nRelationType < 1 || nRelationType > 6)
        return FALSE;
    return CreateSymbolRecordList<SymbolInfo>(
        pAttr, ppList,
        [nRelationType](void* hSymbol, SymbolInfo** ppRecords, int* pCount) {
            return KNGetSymbolRelation(hSymbol, nRelationType, ppRecords, pCount);
        },
        [](CStockList* pList, SymbolInfo* pRecords, int nCount) {
            return pList->FillFromSymbolInfos(pRecords, nCount);
        });
}

BOOL CQuoteDataMgr::GetRelationIDs(CString strID, int nRelationType, CStringArray* pIDs)
{
    if (pIDs == NULL)
        return FALSE;
    void* hSymbol = KNGetSymbol(strID);
    if (hSymbol == NULL)
        return FALSE;
    unsigned char* pBlock = NULL;
    int nCount = 0;
    BOOL bResult = FALSE;
    if (KNGetSymbolRelationID(hSymbol, nRelationType, &pBlock, &nCount)) {
        // The guard keeps a failure while adding IDs from skipping the two release calls below.
        bResult = Guarded([&] {
            for (int i = 0; pBlock != NULL && i < nCount; ++i) {
                // The block is a row of 15-byte cells without separators, so entry 2 starts at
                // byte 30. A cell that begins with a blank is empty. An ID may fill all 15 bytes,
                // which is why TextAt adds the terminator. IDs are appended to the caller's array,
                // and an answer with no usable cell still returns TRUE.
                const BYTE* pEntry = pBlock + (size_t)i * 15;
                if (pEntry[0] == ' ')
                    continue;
                CString str = TextAt(pEntry, 0, 15);
                pIDs->Add(str.Trim());
            }
            return TRUE;
        });
    }
    ::CoTaskMemFree(pBlock);
    KNReleaseSymbol(hSymbol);
    return bResult;
}

BOOL CQuoteDataMgr::SetDefaultList(COVSymbolListMgr* pMgr, CSymbolListRef* pRef)
{
    if (pMgr == NULL || pRef == NULL)
        return FALSE;
    const int nIndex = pMgr->GetDefaultListIdx();
    COVSymbolListInfo info;
    // pRef is changed only once the default list's record has been read; on failure it keeps its
    // value.
    if (nIndex < 0 || !pMgr->GetOVSymbolListInfo(nIndex, &info, 1))
        return FALSE;
    pRef->Set(CSymbolListRef::kUser, info.strID);
    return TRUE;
}

BOOL CQuoteDataMgr::FindFirstSubGroup(COVSymbolListMgr* pMgr, CSymbolListRef* pRef)
{
    if (pMgr == NULL || pRef == NULL)
        return FALSE;
    // The manager is asked for groups of type 1, while the reference gets type 2, the one for
    // which NewList creates a CGroupList.
    const int nGroups = pMgr->GetGroupCount(1, NULL);
    for (int g = 0; g < nGroups; ++g) {
        CString strGroup;
        if (!pMgr->GetGroupItemID(1, NULL, g, strGroup))
            continue;
        void* hGroup = pMgr->GetGroupHandle(1, NULL, g);
        if (hGroup == NULL)
            continue;
        const int nSubs = pMgr->GetGroupCount(1, hGroup);
        for (int s = 0; s < nSubs; ++s) {
            CString strSub;
            if (!pMgr->GetGroupItemID(1, hGroup, s, strSub))
                continue;
            // Subgroups without symbols are passed over, so the search may move on to later
            // groups. Group "A" with subgroup "B" gives the reference "A,B".
            if (pMgr->GetGroupSymbolCount(pMgr->GetGroupHandle(1, hGroup, s)) > 0) {
                CString strID;
                strID.Format("%s,%s", (LPCSTR)strGroup, (LPCSTR)strSub);
                pRef->Set(2, strID);
                return TRUE;
            }
        }
    }
    return FALSE;
}

BOOL CQuoteDataMgr::ResolveSymbolList(CString& strFirstSymbol, CSymbolListRef* pRef)
{
    strFirstSymbol.Empty();
    CSymbolListRef work;
    // The stages are 0 for the caller's reference, 1 for the default list and 2 for the first
    // subgroup that has symbols. Without a caller's reference the search starts at 1.
    int nStage = 0;
    if (pRef != NULL) {
        work = *pRef;
    } else {
        work.Set(CSymbolListRef::kUser, "");
        nStage = 1;
    }
    BOOL bResult = FALSE;
    BOOL bRemembered = FALSE;
    CSymbolListRef remembered;
    for (; nStage <= 2; ++nStage) {
        // When no default list or subgroup is found, work keeps its former reference and that one
        // is built once more.
        if (nStage == 1)
            SetDefaultList(m_pSymbolListMgr, &work);
        else if (nStage == 2)
            FindFirstSubGroup(m_pSymbolListMgr, &work);
        CStockList* pList = NULL;
        bResult = CreateSymbolList(&work, &pList);
        // A list that cannot be built and one that yields no first symbol both lead to the next
        // stage.
        if (!bResult)
            continue;
        // Keeps the first reference that loaded, even if its list was empty, in the form
        // CreateSymbolList left it after any fallback.
        if (!bRemembered) {
            remembered.Set(work.m_nType, work.m_strID);
            bRemembered = TRUE;
        }
        char szID[32] = "";
        const BOOL bFound = pList->GetCount() > 0 && pList->GetSymbolID(0, szID, FALSE) > 0;
        pList->Release();
        if (bFound) {
            strFirstSymbol = szID;
            break;
        }
    }
    // The caller gets back the list that loaded first, not the one that supplied the symbol. If
    // list A loads empty and default list B starts with "2330.TW", the symbol is "2330.TW" and
    // pRef stays on A.
    if (pRef != NULL && bRemembered)
        pRef->Set(remembered.m_nType, remembered.m_strID);
    // The caller always receives a symbol, even when no list could be built. The return value
    // reports only whether the last list tried was built, so it can be FALSE while the symbol is
    // filled.
    if (strFirstSymbol.IsEmpty())
        strFirstSymbol = "TSE.TW";
    return bResult;
}

int CQuoteDataMgr::CheckSymbolList(COVSymbolListMgr* pMgr, CSymbolListRef* pRef)
{
    if (pMgr == NULL || pRef == NULL)
        return 0;
    const int nValid = pMgr->CheckValidSymbolList(pRef->m_strID, pRef->m_nType);
    // Any non-zero verdict is returned unchanged and leaves pRef alone. Only 0 starts the
    // replacement, first by the default list and then by the first subgroup with symbols; a final
    // 0 means neither was found.
    if (nValid != 0)
        return nValid;
    if (SetDefaultList(pMgr, pRef))
        return 1;
    return FindFirstSubGroup(pMgr, pRef);
}

int CQuoteDataMgr::AddSymbolList(const CSymbolListRef* pRef)
{
    // Only references of the user type can be added; others return 0 without reaching the manager.
    if (pRef == NULL || pRef->m_nType != CSymbolListRef::kUser || m_pSymbolListMgr == NULL)
        return 0;
    return m_pSymbolListMgr->AddSymbolList(pRef->m_strID, 1, pRef->m_strName, pRef->m_strSymbolIDs);
}

int CQuoteDataMgr::ShowSymbolListDialog(HWND hOwner)
{
    if (m_pSymbolListMgr == NULL)
        return 0;
    return m_pSymbolListMgr->DoSymbolListUI(hOwner, GetSymbolTable());
}

int CQuoteDataMgr::ShowTitleListDialog(HWND hOwner)
{
    if (m_pTitleMgr == NULL)
        return 0;
    return m_pTitleMgr->DoTitleListUI(hOwner);
}

// ---------------------------------------------------------------------------------------------
// Symbol table

CSymbolTableMgr* CQuoteDataMgr::GetSymbolTable() const
{
    // The table is reached through the list manager and is NULL before Init and after Fini, so the
    // lookups below test it on each call and the pointer should not be kept.
    return m_pSymbolListMgr != NULL ? m_pSymbolListMgr->m_pSymbolTable : NULL;
}

BOOL CQuoteDataMgr::LookUpSymbolString(int nField, CString strKey, CString strQualifier, CString& strValue)
{
    CSymbolTableMgr* p = GetSymbolTable();
    return p != NULL && p->LookUpSymbolGetString(nField, strKey, strQualifier, strValue);
}

BOOL CQuoteDataMgr::LookUpSymbolInt(int nField, CString strKey, CString strQualifier, int& nValue)
{
    CSymbolTableMgr* p = GetSymbolTable();
    return p != NULL && p->LookUpSymbolGetInt(nField, strKey, strQualifier, nValue);
}

BOOL CQuoteDataMgr::LookUpSymbolValue(int nField, CString strKey, CString strQualifier, long& lValue)
{
    CSymbolTableMgr* p = GetSymbolTable();
    return p != NULL && p->LookUpSymbolGetValue(nField, strKey, strQualifier, lValue);
}

BOOL CQuoteDataMgr::LookUpNameGetSymbolID(CString strName, CString& strID)
{
    CSymbolTableMgr* p = GetSymbolTable();
    return p != NULL && p->LookUpNameGetSymbolID(strName, strID);
}

CString CQuoteDataMgr::GetDefaultExchangeSymbol(CString strSymbol)
{
    CSymbolTableMgr* p = GetSymbolTable();
    return p != NULL ? p->HandleDefaultExchangeSymbol(strSymbol) : CString();
}

int CQuoteDataMgr::GetSymbolExchAuth(CString strID, BOOL* pAuthorised)
{
    CSymbolTableMgr* p = GetSymbolTable();
    if (p == NULL)
        return 0;
    CString strExch;
    const int nResult = p->LookUpSymbolGetString(OVSYM_FIELD_EXCH, strID, "", strExch);
    // An exchange that cannot be found counts as not authorised. Without a symbol table the
    // function has already returned 0 and *pAuthorised was not written, so the caller should set
    // it beforehand.
    if (pAuthorised != NULL)
        *pAuthorised = strExch.IsEmpty() ? FALSE : p->IsAuthorizedExch(strExch);
    return nResult;
}

// ---------------------------------------------------------------------------------------------
// Field titles

BOOL CQuoteDataMgr::HasTitle(const CString& strID)
{
    return !strID.IsEmpty() && m_pTitleMgr != NULL && m_pTitleMgr->HasTitleSet(strID);
}

BOOL CQuoteDataMgr::GetDefaultTitleID(CString& strID)
{
    // Emptied first, because success is judged by whether the manager put an ID in.
    strID.Empty();
    if (m_pTitleMgr != NULL)
        m_pTitleMgr->GetDefaultTitleID(strID);
    return !strID.IsEmpty();
}

BOOL CQuoteDataMgr::CreateColumnTitle(const CString& strID, CColumnTitle** ppTitle)
{
    if (ppTitle == NULL || m_hWnd == NULL || m_pTitleMgr == NULL)
        return FALSE;
    CColumnTitle* pTitle = NULL;
    if (!Guarded([&] {
            pTitle = new CColumnTitle(m_pTitleMgr, this);
            return TRUE;
        }))
        return FALSE;
    // A title that cannot select strID is deleted and *ppTitle stays as it was.
    if (!pTitle->SelectByID(strID)) {
        delete pTitle;
        return FALSE;
    }
    *ppTitle = pTitle;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// News

BOOL CQuoteDataMgr::NewNewsReader(CNewsList** ppList)
{
    if (ppList == NULL || m_pNewsCage == NULL)
        return FALSE;
    CNewsList* pList = NULL;
    if (!Guarded([&] {
            pList = new CNewsList;
            return TRUE;
        }))
        return FALSE;
    // The reader only borrows the cage, which Fini deletes, so readers must not be used after
    // that.
    pList->Attach(m_pNewsCage);
    *ppList = pList;
    return TRUE;
}

BOOL CQuoteDataMgr::GetNewsFilter(CNewsFilter* pFilter)
{
    return m_pNewsCage != NULL && m_pNewsCage->FillFilter(pFilter);
}

BOOL CQuoteDataMgr::GetNewsLastDate(CString& strDate)
{
    // Clearing the text first keeps an old date from passing as the answer when there is no cage.
    strDate.Empty();
    return m_pNewsCage != NULL && m_pNewsCage->GetLastNewsDate(strDate);
}

BOOL CQuoteDataMgr::GetNewsFirstDate(CString& strDate)
{
    strDate.Empty();
    return m_pNewsCage != NULL && m_pNewsCage->GetFirstNewsDate(strDate);
}

void CQuoteDataMgr::RefreshNews()
{
    if (m_pNewsCage != NULL)
        m_pNewsCage->ReloadProviders(NULL);
}

void CQuoteDataMgr::ClearNewsItems()
{
    // Readers made by NewNewsReader hold their own copies of the items, so they keep their
    // headlines until they are cleared or built again.
    if (m_pNewsCage != NULL)
        m_pNewsCage->ClearItems();
}

void CQuoteDataMgr::RemoveNewsItems(const char* pszKey)
{
    if (m_pNewsCage != NULL)
        m_pNewsCage->RemoveProviderItems(pszKey);
}

BOOL CQuoteDataMgr::GetNewsDetail(const void* pItem, BYTE** ppText, int* pLength)
{
    // The pointer is cast without a check, so pItem must point to a NewsHeadline record.
    return m_pNewsCage != NULL && m_pNewsCage->GetDetail(static_cast<const NewsHeadline*>(pItem), ppText, pLength);
}

BOOL CQuoteDataMgr::CreateStockNewsCache(const char* pszID, const char* pszDate, int nDays, CNewsCache** ppCache)
{
    if (ppCache == NULL)
        return FALSE;
    CNewsCache* pCache = NULL;
    if (!Guarded([&] {
            pCache = new CNewsCache;
            return TRUE;
        }))
        return FALSE;
    // The cache is opened on its own and does not use m_pNewsCage, so this also works when there
    // is no cage.
    if (!pCache->Open(pszID, pszDate, nDays)) {
        delete pCache;
        return FALSE;
    }
    *ppCache = pCache;
    return TRUE;
}

namespace {
// Not an owning pointer: the manager's creator deletes it, and Fini does not clear this entry.
CQuoteDataMgr* g_pQuoteDataMgr = NULL;
}

CQuoteDataMgr* GetQuoteDataMgr()
{
    return g_pQuoteDataMgr;
}

BOOL SetQuoteDataMgr(CQuoteDataMgr* pMgr)
{
    // Setting the same manager again is accepted, and so is NULL, which clears the entry.
    // Replacing one manager by another takes two calls: NULL first, then the new one. Clear it
    // before the manager is deleted, or GetQuoteDataMgr would hand out a dead pointer.
    if (pMgr != NULL && g_pQuoteDataMgr != NULL && pMgr != g_pQuoteDataMgr)
    {
        OvLog()(1).Write("QuoteDataMgr: a second manager was refused\n");
        return FALSE;
    }
    g_pQuoteDataMgr = pMgr;
    return TRUE;
}
