/*
 * Shows the quote line of one symbol at a time from the info array kInfoIndices. LoadIndices
 * flattens the array's rows into m_symbols and, on a fresh load, makes one stock key per symbol in
 * m_keys, so a position means the same in both. ResetIndices renews the info data and loads
 * everything afresh, while ordinary quote notices just update the existing keys. RotateNext moves
 * m_nCurrent, and DrawContent paints the key at that position.
 */
#include "TickStockIndexWnd.h"

#include "HKPageFlags.h"
#include "HKQuoteLine.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CTickStockIndexWnd, CTickNoToolChildWnd)

BEGIN_MESSAGE_MAP(CTickStockIndexWnd, CTickNoToolChildWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

namespace {
const int kColorBG = 20;
} // namespace

CTickStockIndexWnd::CTickStockIndexWnd() : m_nCurrent(0)
{
}

CTickStockIndexWnd::~CTickStockIndexWnd()
{
}

void CTickStockIndexWnd::DropIndices()
{
    // The vector owns the keys, so clearing it deletes them; no raw pointer taken from it may be
    // used afterwards.
    m_keys.clear();
    m_symbols.RemoveAll();
}

// The order matters: the info data is removed and added again before the load, which reads from
// that same data.
void CTickStockIndexWnd::ResetIndices()
{
    CStockKey::RemoveInfoData(kInfoIndices);
    DropIndices();
    CStockKey::AddInfoData(kInfoIndices);
    LoadIndices(TRUE);
}

// With bFresh the keys are created anew; without it the symbols are read again and the present
// keys get a quote update. Returns 1 on success. On failure it returns 0 with both lists empty.
int CTickStockIndexWnd::LoadIndices(BOOL bFresh)
{
    ITickPane* pPane = GetOwnerPane();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    std::vector<COVInfoRow> rows;
    // The data manager is needed just for creating keys, so its absence stops a fresh load but not
    // an update.
    if (pPane == NULL || pPane->GetStockKey() == NULL || CStockKey::GetInfoArray(kInfoIndices, rows) <= 0 ||
        (bFresh && pMgr == NULL))
    {
        DropIndices();
        return 0;
    }
    m_symbols.RemoveAll();
    if (bFresh)
        m_keys.clear();
    // Rows are joined end to end: a row of two symbols and a row of three give positions 0 to 4.
    for (const COVInfoRow& row : rows)
        for (const CString& strID : row)
        {
            m_symbols.Add(strID);
            if (!bFresh)
                continue;
            CStockKey* pKey = NULL;
            // One key that cannot be made discards those already made, so the two lists never end
            // up half filled.
            if (!pMgr->CreateStockKey(strID, &pKey, 1) || pKey == NULL)
            {
                DropIndices();
                return 0;
            }
            pKey->UpdateQuote();
            m_keys.emplace_back(pKey);
        }
    if (!bFresh)
        for (const std::unique_ptr<CStockKey>& pKey : m_keys)
            pKey->UpdateQuote();
    return 1;
}

void CTickStockIndexWnd::DrawContent(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, GetColor(kColorBG));
    if (!IsPaneInitialized())
        return;
    // Loading is tried again while painting, which covers the case where the info data was not
    // there at the earlier load.
    if (m_symbols.IsEmpty() || m_keys.empty())
        LoadIndices(TRUE);
    // An index that no longer fits is set to 0 and the quote line is left out of this paint.
    if (m_nCurrent < 0 || m_nCurrent >= (int)m_keys.size())
        m_nCurrent = 0;
    else
        DrawHKQuoteLine(this, pDC, m_keys[(size_t)m_nCurrent].get(), rcClient);
    DrawBorder(pDC, rcClient);
}

void CTickStockIndexWnd::Draw(CDC* pDC)
{
    DrawContentBuffered(pDC);
}

void CTickStockIndexWnd::OnSymbolChanged()
{
    ResetIndices();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickStockIndexWnd::OnShow(BOOL bShown)
{
    if (bShown)
        OnSymbolChanged();
}

// Keeps the existing keys and empties their buffers before asking for data again, then has the
// window painted at once.
void CTickStockIndexWnd::RefreshNow()
{
    for (const std::unique_ptr<CStockKey>& pKey : m_keys)
    {
        pKey->ClearBuffer(3);
        pKey->UpdateData(3);
        pKey->UpdateQuote();
        pKey->UpdateTick(1, 0, 0);
    }
    if (m_hWnd != NULL)
    {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CTickStockIndexWnd::RotateNext()
{
    if (m_symbols.GetSize() < 2)
        return;
    // Wraps after the last symbol: with two symbols the index goes 0, 1, 0.
    if (++m_nCurrent >= (int)m_symbols.GetSize())
        m_nCurrent = 0;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickStockIndexWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    ITickPane* pPane = GetOwnerPane();
    if (!bChanged || pPane == NULL || pPane->GetStockKey() == NULL)
        return;
    switch (notice.Kind())
    {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        ResetIndices();
        break;
    case KNN_SUNRISE:
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_INFODATACHANGE:
    {
        // The flag is reached through an interface the pane may not implement. Without it, or with
        // the flag off, the keys are not updated, but the window is still invalidated.
        const IHKPageFlags* pFlags = dynamic_cast<const IHKPageFlags*>(pPane);
        if (pFlags != NULL && pFlags->IsQuoteUpdatedFlag())
            LoadIndices(FALSE);
        break;
    }
    default:
        return;
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickStockIndexWnd::OnMouseMove(UINT, CPoint)
{
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
}

BOOL CTickStockIndexWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The cursor choice is left to the parent; the base class handles it only when there is none.
    CWnd* pOwner = GetParent();
    if (pOwner != NULL)
        return (BOOL)pOwner->SendMessage(WM_SETCURSOR, (WPARAM)(pWnd != NULL ? pWnd->m_hWnd : m_hWnd), MAKELPARAM(nHitTest, message));
    return CTickNoToolChildWnd::OnSetCursor(pWnd, nHitTest, message);
}
