/*
 * Hosts a splitter with a chart and a quote table for one symbol. The symbol id lives in the mode
 * data; BindStockKey turns it into a stock key, and data notices for that key pass through
 * WindowProc to the splitter. A symbol message can switch the pane to another symbol, provided it
 * belongs to the index groups.
 */
#include "BidAskPaneWnd.h"

#include "StarCodeMap.h"
#include "StockList.h"
#include "ovSymbol.h"

#include "BidAskChart.h"
#include "BidAskModeData.h"
#include "BidAskQuoteTable.h"
#include "PageCells.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CBidAskPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CBidAskPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {
const int kSplitId = 1;
}

CBidAskPaneWnd::CBidAskPaneWnd() : m_pKey(NULL), m_bOwnKey(FALSE), m_bMenuOpen(FALSE), m_pOwnMode(NULL)
{
}

CBidAskPaneWnd::~CBidAskPaneWnd()
{
    // A key set without ownership is left to its owner.
    if (m_bOwnKey)
        delete m_pKey;
}

CRuntimeClass* CBidAskPaneWnd::GetCellClass(int nIndex)
{
    static CRuntimeClass* const s_classes[2] = {RUNTIME_CLASS(CBidAskChart), RUNTIME_CLASS(CBidAskQuoteTable)};
    return nIndex == 0 || nIndex == 1 ? s_classes[nIndex] : NULL;
}

// Prefers the mode data of the pane's record, if it has the expected class, and otherwise returns
// m_pOwnMode, which may be null. Callers must check the result.
CBidAskModeData* CBidAskPaneWnd::GetBidAskModeData() const
{
    if (CPaneRecord* pRecord = GetRecord())
        if (CBidAskModeData* pMode = dynamic_cast<CBidAskModeData*>(pRecord->GetModeData(7)))
            return pMode;
    return m_pOwnMode;
}

void CBidAskPaneWnd::SetStockKey(CStockKey* pKey, BOOL bOwn)
{
    // Setting the same pointer again must not delete it, as it is about to be stored.
    if (m_bOwnKey && m_pKey != pKey)
        delete m_pKey;
    m_pKey = pKey;
    m_bOwnKey = bOwn;
}

// Fails when there is no mode data, manager or symbol id, and then leaves the current key as it
// was.
BOOL CBidAskPaneWnd::BindStockKey()
{
    CBidAskModeData* pMode = GetBidAskModeData();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    if (pMode == NULL || pMgr == NULL || pMode->GetID().IsEmpty())
        return FALSE;
    CStockKey* pKey = NULL;
    if (!pMgr->CreateStockKey(pMode->GetID(), &pKey, 1) || pKey == NULL)
        return FALSE;
    // The key is stored before the tick request, because WindowProc drops data notices while
    // m_pKey is null.
    SetStockKey(pKey, TRUE);
    pKey->UpdateTick(BA_TICK_LIST, 0, 0);
    return TRUE;
}

BOOL CBidAskPaneWnd::GetSymbol(CString& strSymbol)
{
    CBidAskModeData* pMode = GetBidAskModeData();
    if (pMode == NULL)
        return FALSE;
    strSymbol = pMode->GetID();
    return !strSymbol.IsEmpty();
}

BOOL CBidAskPaneWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CPaneWnd::PreCreateWindow(cs);
}

int CBidAskPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    CRect rc;
    GetClientRect(&rc);
    if (!m_split.Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, this, kSplitId))
        return -1;
    m_split.CreateCells();
    return 0;
}

void CBidAskPaneWnd::OnSize(UINT nType, int cx, int cy)
{
    CPaneWnd::OnSize(nType, cx, cy);
    // Size messages can arrive before OnCreate has made the splitter, hence the window check.
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_split.GetSafeHwnd() != NULL)
        m_split.MoveWindow(0, 0, cx, cy, TRUE);
}

BOOL CBidAskPaneWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CBidAskPaneWnd::InitialUpdate()
{
    // A key supplied earlier is kept. If binding fails, the splitter is still told about the
    // symbol and the update goes on.
    if (m_pKey == NULL)
        BindStockKey();
    m_split.OnSymbolChanged();
    CPaneWnd::InitialUpdate();
}

CWnd* CBidAskPaneWnd::GetChartWnd()
{
    return m_split.GetSafeHwnd() != NULL ? m_split.GetChart() : NULL;
}

void CBidAskPaneWnd::MarkPageModified(int nLevel)
{
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(nLevel);
}

LRESULT CBidAskPaneWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == QDM_KN_NOTIFY)
    {
        // Without a key there is nothing to interpret the notice.
        if (m_pKey == NULL)
            return 0;
        const LRESULT lResult = m_pKey->OnKNSDataNotify(wParam, lParam);
        // The splitter hears of a notice when the key reports a nonzero result, and of code 1 in
        // any case.
        if (lResult != 0 || wParam == 1)
            m_split.OnDataNotify((int)wParam);
        return lResult;
    }
    if (message == WM_OVK_SHOWSYMBOL)
        return AcceptGroupSymbol(reinterpret_cast<LPCTSTR>(wParam));
    return CPaneWnd::WindowProc(message, wParam, lParam);
}

// Walks groups, sub-groups and symbols until the formatted id matches, so a miss costs a full
// pass. Groups without sub-groups contribute nothing.
BOOL CBidAskPaneWnd::IsIndexGroupSymbol(const CString& strSymbol)
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
    if (pLists == NULL)
        return FALSE;
    // Every symbol of every sub-group of the index groups (type 4) is compared.
    const int nGroups = pLists->GetGroupCount(4, NULL);
    for (int g = 0; g < nGroups; ++g) {
        void* hGroup = pLists->GetGroupHandle(4, NULL, g);
        const int nSubs = pLists->GetGroupCount(4, hGroup);
        for (int s = 0; s < nSubs; ++s) {
            void* hSub = pLists->GetGroupHandle(4, hGroup, s);
            const int nSymbols = pLists->GetGroupSymbolCount(hSub);
            for (int i = 0; i < nSymbols; ++i) {
                SymbolInfo info;
                // Each entry starts from a zeroed record, so no field carries over from the
                // previous symbol.
                memset(&info, 0, sizeof(info));
                char szID[CStockList::kMaxID + 1] = "";
                if (pLists->GetGroupSymbolInfo(hSub, i, &info) && CStockList::FormatSymbolID(info, szID, FALSE) > 0 &&
                    strSymbol == szID)
                    return TRUE;
            }
        }
    }
    return FALSE;
}

// Returns 1 when the symbol was taken over and 0 when it is null, unchanged or not in an index
// group. The cheap comparison with the current id runs before the group walk.
LRESULT CBidAskPaneWnd::AcceptGroupSymbol(LPCTSTR pszSymbol)
{
    CBidAskModeData* pMode = GetBidAskModeData();
    if (pMode == NULL || pszSymbol == NULL)
        return 0;
    const CString strSymbol(pszSymbol);
    if (strSymbol == pMode->GetID() || !IsIndexGroupSymbol(strSymbol))
        return 0;
    // The id must change first, since BindStockKey reads it from the mode data.
    pMode->SetID(strSymbol);
    // Dropping the old key up front means that a failed bind leaves no key, rather than one for
    // the previous symbol.
    SetStockKey(NULL, FALSE);
    BindStockKey();
    m_split.OnDataNotify(1);
    Invalidate(FALSE);
    MarkPageModified(1);
    return 1;
}

// TRUE means that the code was found, even when the pane has no window to send the command from.
// Index 0 sends command 6243 and every other index 6231.
BOOL CBidAskPaneWnd::RunQuickCode(LPCTSTR pszCode)
{
    CStarCodeMap codes;
    codes.Load(5);
    int nIndex = -1;
    if (!codes.Lookup(pszCode, nIndex))
        return FALSE;
    if (CWnd* pMain = GetSafeHwnd() != NULL ? GetTopLevelParent() : NULL)
        pMain->SendMessage(WM_COMMAND, nIndex == 0 ? 6243 : 6231, 0);
    return TRUE;
}
