/*
 * Turns the broker queue of a type-16 symbol into four row lists, numbers and names for the bid
 * and the ask side, which run in step row by row. OnSymbolChanged, OnShow, RefreshNow and
 * OnDataNotify lead to RebuildBrokerLists, which loads m_queue, fetches the name table and calls
 * BuildSide for either side. BuildSide sizes its list with CountRows, so the two must agree on the
 * row scheme. Changes are marked in m_bRebuildPending and by invalidating the window.
 */
#include "TickBATableHKDataWnd.h"

#include "QuoteNotice.h"
#include "ovStock.h"

#include <algorithm>
#include <climits>

namespace {
const int kQueueKind = 9;
const int kBrokerTable = 7;
const int kHKStockType = 16;
} // namespace

IMPLEMENT_DYNCREATE(CTickBATableHKDataWnd, CTickNoToolChildWnd)

BEGIN_MESSAGE_MAP(CTickBATableHKDataWnd, CTickNoToolChildWnd)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

CTickBATableHKDataWnd::CTickBATableHKDataWnd() : m_pBrokerTable(NULL), m_bRebuildPending(FALSE)
{
}

CTickBATableHKDataWnd::~CTickBATableHKDataWnd()
{
}

void CTickBATableHKDataWnd::Draw(CDC*)
{
}

void CTickBATableHKDataWnd::PrintDraw(CDC*, int)
{
}

void CTickBATableHKDataWnd::Relayout()
{
}

void CTickBATableHKDataWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickNoToolChildWnd::OnSize(nType, cx, cy);
    Relayout();
}

void CTickBATableHKDataWnd::OnMouseMove(UINT, CPoint)
{
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
}

void CTickBATableHKDataWnd::OnLayoutChange()
{
}

void CTickBATableHKDataWnd::OnColorsChanged()
{
    // Invalidate needs a live window, so without a handle nothing is done.
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickBATableHKDataWnd::EmptyLists()
{
    m_bidNumbers.RemoveAll();
    m_askNumbers.RemoveAll();
    m_bidNames.RemoveAll();
    m_askNames.RemoveAll();
    m_pBrokerTable = NULL;
}

CString CTickBATableHKDataWnd::PadBrokerNumber(const CString& strNumber)
{
    CString s(strNumber);
    // A number such as "7" becomes "0007"; text of four or more characters stays as it is.
    while (s.GetLength() < 4)
        s = "0" + s;
    return s;
}

int CTickBATableHKDataWnd::CountRows(int nSide) const
{
    const int nLevels = m_queue.GetLevelCount(nSide);
    if (nLevels <= 0)
        return 0;
    // A level takes one row per broker, or one blank row without brokers, and a separator row
    // stands between levels: counts 2, 0 and 1 give 2 + (2 + 1 + 1) = 6 rows.
    long long nRows = nLevels - 1;
    for (int L = 0; L < nLevels; ++L)
        nRows += std::max(1, m_queue.GetBrokerCount(L, nSide));
    return (int)std::min<long long>(nRows, INT_MAX);
}

const CStringArray* CTickBATableHKDataWnd::FindBrokerName(const CString& strNumber) const
{
    if (m_pBrokerTable == NULL)
        return NULL;
    const CString strKey = PadBrokerNumber(strNumber);
    for (int i = 0; i < m_pBrokerTable->GetSize(); ++i) {
        const CStringArray* pEntry = static_cast<const CStringArray*>(m_pBrokerTable->GetAt(i));
        if (pEntry == NULL || pEntry->GetSize() != 3)
            continue;
        const CString& strLow = pEntry->GetAt(0);
        const CString& strHigh = pEntry->GetAt(1);
        // The comparison is by text, which follows numeric order only between strings of equal
        // length, hence the padded key. Both ends of a range match.
        if (strKey == strLow || strKey == strHigh || (strLow < strKey && strKey < strHigh))
            return pEntry;
    }
    return NULL;
}

void CTickBATableHKDataWnd::BuildSide(int nSide)
{
    CStringArray& numbers = nSide == 0 ? m_bidNumbers : m_askNumbers;
    CStringArray& names = nSide == 0 ? m_bidNames : m_askNames;
    const char* pszSign = nSide == 0 ? "-" : "+";
    const int nRows = CountRows(nSide);
    // Numbers are stored by index while names are appended, so the names list must be empty on
    // entry for the two to stay in step.
    numbers.SetSize(nRows);
    int nRow = 0;
    const int nLevels = m_queue.GetLevelCount(nSide);
    for (int L = 0; L < nLevels && nRow < nRows; ++L) {
        const int nCount = m_queue.GetBrokerCount(L, nSide);
        for (int i = 0; i < nCount && nRow < nRows; ++i) {
            CString s;
            s.Format("%d", m_queue.GetBroker(L, nSide, i));
            s = PadBrokerNumber(s);
            numbers[nRow++] = s;
            const CStringArray* pEntry = FindBrokerName(s);
            names.Add(pEntry != NULL ? pEntry->GetAt(2) : CString());
        }
        if (nCount == 0) {
            ++nRow;
            names.Add(CString());
        }
        // The last level gets no separator because the rows are used up by then: with counts 2, 0
        // and 1 the bid side has "-1s" in row 2 and "-2s" in row 4.
        if (nRow < nRows) {
            CString s;
            s.Format("%s%d%s", pszSign, L + 1, "s");
            numbers[nRow++] = s;
            names.Add(s);
        }
    }
}

BOOL CTickBATableHKDataWnd::RebuildBrokerLists()
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return FALSE;
    pKey->UpdateTick(kQueueKind, 0, 0);
    // Emptied before the load, so a failed load leaves empty lists and not the rows of the
    // previous queue.
    EmptyLists();
    for (int i = 0; i < 3 && pKey->GetTickCurrentIndex(kQueueKind) == 0; ++i) {
    }
    if (!m_queue.Load(pKey, kQueueKind))
        return FALSE;
    // The lists changed: the grid takes its scroll state up at the next paint.
    m_bRebuildPending = TRUE;
    m_pBrokerTable = CStockKey::GetInfoArray(kBrokerTable);
    if (m_pBrokerTable == NULL)
        return TRUE;
    BuildSide(0);
    BuildSide(1);
    return TRUE;
}

void CTickBATableHKDataWnd::OnSymbolChanged()
{
    EmptyLists();
    m_queue.Clear();
    CStockKey* pKey = GetStockKey();
    if (pKey != NULL && pKey->GetSymbolType() == kHKStockType) {
        pKey->UpdateTick(kQueueKind, 0, 0);
        RebuildBrokerLists();
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickBATableHKDataWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    CStockKey* pKey = GetStockKey();
    if (!bChanged || pKey == NULL)
        return;
    BOOL bMark = FALSE;
    switch (notice.Kind()) {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        pKey->UpdateTick(kQueueKind, 0, 0);
        bMark = TRUE;
        break;
    case KNN_SUNRISE:
        // A repaint follows here only for a type-16 symbol whose queue was loaded.
        bMark = pKey->GetSymbolType() == kHKStockType && RebuildBrokerLists();
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
        if (pKey->GetSymbolType() == kHKStockType) {
            if (pKey->IsTickUpdated(kQueueKind))
                RebuildBrokerLists();
            bMark = TRUE;
        }
        break;
    default:
        break;
    }
    if (!bMark)
        return;
    m_bRebuildPending = TRUE;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickBATableHKDataWnd::OnShow(BOOL bShown)
{
    if (bShown)
        OnSymbolChanged();
}

void CTickBATableHKDataWnd::RefreshNow()
{
    OnSymbolChanged();
    if (m_hWnd != NULL)
        UpdateWindow();
}
