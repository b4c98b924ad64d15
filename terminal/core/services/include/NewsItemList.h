#pragma once
// A flat list of 172-byte news rows, built from a symbol's news headlines (CNewsCache) or from
// a general news list (CNewsList), which the news windows show and search.
#include <afxwin.h>

class CNewsCache;
class CNewsList;

// Row: symbol ID at 0 (16), provider at 16 (5), date at 21 (9), time at 30 (7), title at 37
// (81), kind byte at 118, text at 119 (33), int16 at 152, int16 at 154, int32 at 156, int16 at
// 160, int32 at 164, int16 source at 168 (1 stock news, 0 general news).
#define NEWS_ROW_SIZE 172

class CNewsItemList
{
public:
    enum { kSourceGeneral = 0, kSourceStock = 1 };

    CNewsItemList();
    virtual ~CNewsItemList();

    BOOL FillFromStockNews(CNewsCache* pCache);
    BOOL FillFromNews(CNewsList* pList);
    BOOL InsertFromNews(CNewsList* pList, int n);
    int GetCount() const { return (int)m_arrRows.GetSize(); }
    BOOL GetAt(int nIndex, void* pRow) const;
    int Find(const void* pRow) const;
    int FindFirstBySource(BOOL bGeneral) const;
    void Clear();
    void RequestUpdate();

private:
    BYTE* NewRowFromNews(const BYTE* pItem);
    BYTE* NewRowFromStockNews(const BYTE* pHeadline);
    void AddRow(BYTE* pRow);

    CPtrArray m_arrRows;    // owned 172-byte rows
};
