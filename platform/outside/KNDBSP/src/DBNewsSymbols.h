/*
 * Declares the two news objects that CDBProxy gives to clients. Both hold a plain pointer to their
 * owner, whose lock guards their lists and whose ReadNews supplies the items, so the owner must
 * outlive them. The first gets its items from the owner, the second loads its headlines when
 * asked.
 */
#pragma once
// The news objects of the history provider: the news of one provider and date (CDBNewsSymbol)
// and the headlines of a symbol over some days (CDBStockNewsSymbol).
#include "DBData.h"

#include <string>
#include <vector>

class CDBProxy;

class CDBNewsSymbol : public IDBNewsSymbol
{
public:
    CDBNewsSymbol(CDBProxy* owner, const std::string& code, const std::string& date)
        : m_code(code), m_date(date), m_owner(owner)
    {
    }
    void Reserved0() override {}
    void AddRef() override { InterlockedIncrement(&m_refs); }
    // Reaching 0 deletes nothing: the owner's map holds the object and decides its lifetime. The
    // same goes for the stock news object.
    int Release() override { return (int)InterlockedDecrement(&m_refs); }
    // Gives the leading DB_NEWS_INFO_SIZE bytes of what GetNewsHeadline gives in full.
    long GetNewsItemInfo(LPCTSTR, BYTE* buffer, long start, long count) override
    {
        return Entries(buffer, start, count, DB_NEWS_INFO_SIZE);
    }
    long GetNewsHeadline(LPCTSTR, BYTE* buffer, long start, long count) override
    {
        return Entries(buffer, start, count, sizeof(NewsEntry));
    }
    BOOL GetRelatedStocks(LPCTSTR, long index, BYTE** ids, int* count) override
    {
        return List(index, false, ids, count);
    }
    BOOL GetCategories(LPCTSTR, long index, BYTE** records, int* count) override
    {
        return List(index, true, records, count);
    }
    BOOL GetNewsDetail(LPCTSTR app, long index, BYTE** text, int* length) override;
    long GetNewsCount() override;

    // m_date is yyyymmdd text, which UpdateNews turns back into a number to read the file.
    std::string m_code, m_date;
    // Filled by GetNewsSymbol and replaced by UpdateNews, both under the owner's lock.
    std::vector<NewsItem> m_items;

private:
    long Entries(BYTE* buffer, long start, long count, size_t stride);
    BOOL List(long index, bool categories, BYTE** out, int* count);

    CDBProxy* m_owner;
    volatile LONG m_refs = 0;
};

class CDBStockNewsSymbol : public IDBStockNewsSymbol
{
public:
    CDBStockNewsSymbol(CDBProxy* owner, const CString& id, long date, long days)
        : m_id(id), m_date(date), m_days(days), m_owner(owner)
    {
    }
    void Reserved0() override {}
    void AddRef() override { InterlockedIncrement(&m_refs); }
    int Release() override { return (int)InterlockedDecrement(&m_refs); }
    BOOL GetHeadlines(LPCTSTR app, BYTE** records, INT16* count) override;
    BOOL GetDetail(LPCTSTR app, LPCTSTR provider, LPCTSTR date, long seqNo, BYTE** text, int* length) override;
    BOOL ClearHeadlines(LPCTSTR app) override;

    // Reads the headlines again (under the owner's lock).
    void Load();

    CString m_id;
    // m_date is the last day of the span, as yyyymmdd; m_days counts backwards and includes it.
    long m_date, m_days;
    // Tells a list that was read and found empty from one not read yet.
    bool m_loaded = false;
    std::vector<StockNewsHeadline> m_headlines;

private:
    CDBProxy* m_owner;
    volatile LONG m_refs = 0;
};
