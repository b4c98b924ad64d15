/*
 * Turns headlines from the stock cache or the general news list into rows of one common byte
 * layout and keeps them in an owned array. Stock rows carry a symbol at offset 0, general rows
 * leave it zero, and the number at offset 168 tells the two apart. The Fill methods append without
 * clearing, whereas InsertFromNews puts rows at the front. GetAt hands out copies, so callers hold
 * nothing that Clear frees.
 */
#include "NewsItemList.h"

#include "Guarded.h"

#include <cstring>
#include <new>

#include "KNProxyApi.h"
#include "NewsCache.h"
#include "NewsCage.h"

namespace {
// Copies a text of at most n bytes and keeps the destination terminated within n bytes.
void CopyText(BYTE* pDest, const BYTE* pSrc, int n)
{
    // A source without a terminator loses its last byte: five letters in a field of 5 become four
    // and a zero.
    const void* pZero = memchr(pSrc, 0, n);
    const int nLen = pZero != NULL ? (int)(static_cast<const BYTE*>(pZero) - pSrc) : n - 1;
    memcpy(pDest, pSrc, nLen);
    pDest[nLen] = 0;
}

INT16 Source(const BYTE* pRow)
{
    INT16 n;
    memcpy(&n, pRow + 168, sizeof(n));
    return n;
}

}

CNewsItemList::CNewsItemList() {}

CNewsItemList::~CNewsItemList()
{
    Clear();
}

BOOL CNewsItemList::FillFromStockNews(CNewsCache* pCache)
{
    if (pCache == NULL)
        return FALSE;
    return Guarded([&] {
        for (int i = 0; i < pCache->GetCount(); ++i) {
            BYTE h[STOCK_NEWS_HEADLINE_SIZE];
            if (pCache->GetItem(i, h))
                AddRow(NewRowFromStockNews(h));
        }
        return TRUE;
    });
}

BYTE* CNewsItemList::NewRowFromStockNews(const BYTE* h)
{
    BYTE* pRow = new BYTE[NEWS_ROW_SIZE];
    memset(pRow, 0, NEWS_ROW_SIZE);
    CopyText(pRow + 0, h + 0, 16);
    CopyText(pRow + 16, h + 16, 5);
    CopyText(pRow + 21, h + 21, 9);
    CopyText(pRow + 30, h + 30, 7);
    CopyText(pRow + 37, h + 40, 81);
    memcpy(pRow + 152, h + 38, 2);
    const INT16 nSource = kSourceStock;
    memcpy(pRow + 168, &nSource, 2);
    return pRow;
}

// Takes the row; it is freed when it cannot be added.
void CNewsItemList::AddRow(BYTE* pRow)
{
    try {
        m_arrRows.Add(pRow);
    } catch (...) {
        delete[] pRow;
        throw;
    }
}

BYTE* CNewsItemList::NewRowFromNews(const BYTE* p)
{
    // The row is zeroed so that the symbol stays empty and the bytes behind short texts are equal
    // from row to row, as Find compares full fields.
    BYTE* pRow = new BYTE[NEWS_ROW_SIZE];
    memset(pRow, 0, NEWS_ROW_SIZE);
    CopyText(pRow + 16, p + 0, 5);
    CopyText(pRow + 21, p + 5, 9);
    CopyText(pRow + 30, p + 14, 7);
    CopyText(pRow + 37, p + 72, 81);
    pRow[118] = p[21];
    CopyText(pRow + 119, p + 22, 33);
    memcpy(pRow + 152, p + 56, 2);
    memcpy(pRow + 154, p + 58, 2);
    memcpy(pRow + 156, p + 60, 4);
    memcpy(pRow + 160, p + 64, 2);
    memcpy(pRow + 164, p + 68, 4);
    const INT16 nSource = kSourceGeneral;
    memcpy(pRow + 168, &nSource, 2);
    return pRow;
}

BOOL CNewsItemList::FillFromNews(CNewsList* pList)
{
    if (pList == NULL)
        return FALSE;
    return Guarded([&] {
        for (int i = 0; i < pList->GetCount(); ++i) {
            NewsHeadline record;
            if (!pList->GetHeadline(i, &record))
                continue;
            const BYTE* item = reinterpret_cast<const BYTE*>(&record);
            AddRow(NewRowFromNews(item));
        }
        return TRUE;
    });
}

// Builds the rows in a separate array and inserts them in one step, so a failure adds none. The
// order of the first n headlines is kept: rows X, Y and headlines A, B become A, B, X, Y. Asking
// for more than the list holds fails; n of 0 succeeds and changes nothing.
BOOL CNewsItemList::InsertFromNews(CNewsList* pList, int n)
{
    if (pList == NULL || n < 0 || pList->GetCount() < n)
        return FALSE;
    CPtrArray arrNew;
    const BOOL bOk = Guarded([&] {
        for (int i = 0; i < n; ++i) {
            NewsHeadline record;
            if (!pList->GetHeadline(i, &record))
                continue;
            const BYTE* item = reinterpret_cast<const BYTE*>(&record);
            BYTE* pRow = NewRowFromNews(item);
            try {
                arrNew.Add(pRow);
            } catch (...) {
                delete[] pRow;
                throw;
            }
        }
        m_arrRows.InsertAt(0, &arrNew);
        return TRUE;
    });
    // Until the insertion succeeds the rows are not in the list, so they are deleted here.
    if (!bOk) {
        for (INT_PTR i = 0; i < arrNew.GetSize(); ++i)
            delete[] static_cast<BYTE*>(arrNew[i]);
    }
    return bOk;
}

BOOL CNewsItemList::GetAt(int nIndex, void* pRow) const
{
    if (pRow == NULL || nIndex < 0 || nIndex >= GetCount() || m_arrRows[nIndex] == NULL)
        return FALSE;
    memcpy(pRow, m_arrRows[nIndex], NEWS_ROW_SIZE);
    return TRUE;
}

// Symbol, sequence and source are not compared, so a stock row and a general row with the same
// texts match. pRow must have this class's layout, such as a row from GetAt.
int CNewsItemList::Find(const void* pRow) const
{
    if (pRow == NULL)
        return -1;
    const BYTE* b = static_cast<const BYTE*>(pRow);
    for (int i = 0; i < GetCount(); ++i) {
        const BYTE* a = static_cast<const BYTE*>(m_arrRows[i]);
        if (a != NULL && memcmp(a + 16, b + 16, 5) == 0 && memcmp(a + 21, b + 21, 9) == 0 &&
            memcmp(a + 30, b + 30, 7) == 0 && memcmp(a + 37, b + 37, 81) == 0)
            return i;
    }
    return -1;
}

int CNewsItemList::FindFirstBySource(BOOL bGeneral) const
{
    const INT16 nWanted = bGeneral ? kSourceGeneral : kSourceStock;
    for (int i = 0; i < GetCount(); ++i) {
        const BYTE* a = static_cast<const BYTE*>(m_arrRows[i]);
        if (a != NULL && Source(a) == nWanted)
            return i;
    }
    return -1;
}

void CNewsItemList::Clear()
{
    for (INT_PTR i = 0; i < m_arrRows.GetSize(); ++i)
        delete[] static_cast<BYTE*>(m_arrRows[i]);
    m_arrRows.RemoveAll();
}

// The rows are dropped right after the request; the list stays empty until a Fill or Insert call.
void CNewsItemList::RequestUpdate()
{
    KNUpdateNews("");
    Clear();
}
