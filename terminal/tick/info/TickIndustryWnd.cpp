/*
 * Shows the quote line of one stock at a time from a relation list built for the owner pane's
 * symbol. BuildPeerList creates the list, subscribes to it and fills an index table that maps each
 * symbol to its row. Notices are matched through that table to find the changed rows, and
 * RotateNext moves m_nCurrent, the row that DrawContent paints. The list is held until DropList
 * releases it, so rebuilding, destroying the window and deleting the object all go through there.
 */
#include "TickIndustryWnd.h"

#include "HKQuoteLine.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "StockList.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CTickIndustryWnd, CTickNoToolChildWnd)

BEGIN_MESSAGE_MAP(CTickIndustryWnd, CTickNoToolChildWnd)
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {
const int kRelationIndustry = 6;
const int kColorBG = 20;
} // namespace

CTickIndustryWnd::CTickIndustryWnd() : m_pList(NULL), m_nCurrent(0)
{
}

CTickIndustryWnd::~CTickIndustryWnd()
{
    DropList();
}

// The pointer is cleared after the release, so a second call, such as the destructor's after
// OnDestroy, does nothing.
void CTickIndustryWnd::DropList()
{
    if (m_pList != NULL)
        m_pList->Release();
    m_pList = NULL;
}

// Returns TRUE only with a complete list in m_pList. On failure m_pList is NULL, since the old
// list is dropped before the new one is requested.
BOOL CTickIndustryWnd::BuildPeerList()
{
    ITickPane* pPane = GetOwnerPane();
    CStockKey* pKey = pPane != NULL ? pPane->GetStockKey() : NULL;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    DropList();
    CStockList* pList = NULL;
    if (pKey == NULL || pMgr == NULL || !pMgr->CreateRelationList(pKey, kRelationIndustry, &pList) || pList == NULL)
        return FALSE;
    m_pList = pList;
    m_pList->RebuildIndex();
    m_pList->Subscribe(NULL, 1);
    m_pList->FetchSnapshots(NULL, FALSE);
    CStockTable* pTable = m_pList->GetIndexTable();
    // Notices could not be matched to rows without the index table, so the list is given up as
    // well.
    if (pTable == NULL)
    {
        DropList();
        return FALSE;
    }
    // The row number is stored with the symbol, which lets a notice lead straight to its row. Rows
    // without a symbol are left out of the table.
    for (int i = 0; i < m_pList->GetCount(); ++i)
    {
        char szID[CStockList::kMaxID + 1] = "";
        if (m_pList->GetRawSymbol(i, szID) && szID[0] != '\0')
            pTable->AddItem(szID, i);
    }
    return TRUE;
}

// An index outside the list, which can follow a rebuild with fewer rows, paints no quote this time
// and is set back to 0 for the next paint.
void CTickIndustryWnd::DrawPeer(CDC* pDC, int nIndex)
{
    if (m_pList == NULL || nIndex < 0 || nIndex >= m_pList->GetCount())
    {
        m_nCurrent = 0;
        return;
    }
    DrawQuoteLine(pDC, m_pList->GetStockKey(nIndex));
}

void CTickIndustryWnd::DrawQuoteLine(CDC* pDC, CStockKey* pKey)
{
    CRect rc;
    GetClientRect(&rc);
    DrawHKQuoteLine(this, pDC, pKey, rc);
}

void CTickIndustryWnd::DrawContent(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, GetColor(kColorBG));
    if (!IsPaneInitialized())
        return;
    DrawPeer(pDC, m_nCurrent);
    DrawBorder(pDC, rcClient);
}

void CTickIndustryWnd::Draw(CDC* pDC)
{
    DrawContentBuffered(pDC);
}

void CTickIndustryWnd::OnSymbolChanged()
{
    // A new symbol starts at the first row, whereas merely showing the window again rebuilds the
    // list and keeps the index.
    m_nCurrent = 0;
    OnShow(TRUE);
}

void CTickIndustryWnd::OnShow(BOOL bShown)
{
    if (!bShown)
        return;
    BuildPeerList();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickIndustryWnd::RefreshNow()
{
    // The list pointer is tested in the loop condition, so a missing list skips the loop and still
    // reaches the rebuild.
    for (int i = 0; m_pList != NULL && i < m_pList->GetCount(); ++i)
    {
        CStockKey* pKey = m_pList->GetStockKey(i);
        if (pKey == NULL)
            continue;
        // Buffered data is cleared before the requests that follow, so the clearing cannot discard
        // what they bring.
        pKey->ClearBuffer(1);
        pKey->UpdateQuote();
        pKey->UpdateTick(1, 0, 0);
        pKey->UpdateData(1);
        pKey->UpdateOtherQuote();
    }
    BuildPeerList();
    if (m_hWnd != NULL)
    {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CTickIndustryWnd::RotateNext()
{
    if (m_pList == NULL || m_pList->GetCount() <= 1)
        return;
    // Wraps at the end: with three rows, row 2 is followed by row 0.
    if (++m_nCurrent >= m_pList->GetCount())
        m_nCurrent = 0;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickIndustryWnd::OnDataNotify(const CQuoteNotice& notice, BOOL)
{
    if (m_pList == NULL || !notice.HasPayload())
        return;
    CUIntArray changed;
    // A result of 0 means the notice does not concern this list. Otherwise the array holds the
    // affected row numbers.
    if (m_pList->OnDataNotify(notice, &changed, m_pList->GetIndexTable()) == 0)
        return;
    switch (notice.Kind())
    {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
    case KNN_GROUPTYPECHANGE:
    case KNN_GROUPCHANGE:
        // The rebuild releases the list that the changed rows refer to, so they are not used after
        // this call.
        BuildPeerList();
        break;
    case KNN_SUNRISE:
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
        if (m_pList->GetCount() > 0)
        {
            m_pList->FetchSnapshots(&changed, TRUE);
            for (INT_PTR i = 0; i < changed.GetSize(); ++i)
            {
                CStockKey* pKey = m_pList->GetStockKey((int)changed[i]);
                if (pKey == NULL)
                    continue;
                pKey->UpdateQuote();
                // The walk ends at the first changed row whose quote is both valid and updated,
                // after its further quote data has been requested.
                if (pKey->IsQuoteValid() && pKey->IsQuoteUpdated())
                {
                    pKey->UpdateOtherQuote();
                    break;
                }
            }
        }
        break;
    default:
        return;
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

// The list is released while the window still exists, ahead of the base class's own cleanup.
void CTickIndustryWnd::OnDestroy()
{
    DropList();
    CTickNoToolChildWnd::OnDestroy();
}

void CTickIndustryWnd::OnMouseMove(UINT, CPoint)
{
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
}

BOOL CTickIndustryWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    CWnd* pOwner = GetParent();
    // The parent decides on the cursor. The message is packed again in its standard form, with the
    // window handle in WPARAM and the hit test and mouse message in LPARAM.
    if (pOwner != NULL)
        return (BOOL)pOwner->SendMessage(WM_SETCURSOR, (WPARAM)(pWnd != NULL ? pWnd->m_hWnd : m_hWnd), MAKELPARAM(nHitTest, message));
    return CTickNoToolChildWnd::OnSetCursor(pWnd, nHitTest, message);
}
