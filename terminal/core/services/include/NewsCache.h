#pragma once
// The news headlines of one symbol over a range of days, read through the market-data client
// library's stock news handle.
#include <afxwin.h>

// A stock news headline: symbol ID at 0 (16), provider at 16 (5), date at 21 (9), time at 30
// (8), int16 sequence number at 38, title at 40 (82).
#define STOCK_NEWS_HEADLINE_SIZE 122

class CNewsCache
{
public:
    CNewsCache();
    virtual ~CNewsCache();

    BOOL Open(const char* pszID, const char* pszDate, int nDays);
    BOOL Load();
    int GetCount() const { return (int)m_arrItems.GetSize(); }
    BOOL GetItem(int nIndex, void* pHeadline) const;
    int Find(const void* pHeadline) const;
    BOOL IsEqual(const CNewsCache& other) const;
    void Close();
    void Release();

    BOOL IsOpen() const { return m_hStockNews != NULL; }
    const CString& GetID() const { return m_strID; }
    const CString& GetDate() const { return m_strDate; }
    int GetDays() const { return m_nDays; }

    static BOOL IsSameHeadline(const BYTE* a, const BYTE* b);

private:
    void DeleteItems();

    void* m_hStockNews;
    CString m_strID;
    CString m_strDate;
    int m_nDays;
    CPtrArray m_arrItems;    // owned 122-byte copies
};
