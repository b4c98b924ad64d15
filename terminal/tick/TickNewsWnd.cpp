/*
 * Builds the news list of one stock from two sources: a cached headline list for the recent days
 * and a stock news cache for the days before it. BuildDateRange has to run first, since it sets
 * the symbol and the date split that BuildLists reads. BuildLists loads the requested sources into
 * members and merges whichever exist into a new list. AddNotifiedItem later puts one headline into
 * the cached list, using the filter and codes kept from that load, and merges again. The object
 * owns both sources and the merged list.
 */
#include "TickNewsWnd.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <new>

#include "NewsCache.h"
#include "NewsItemList.h"
#include "QuoteDataMgr.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(CTickNewsWnd, CTickChildWnd)

namespace {

// yyyymmdd with year, month and day all present; FALSE otherwise.
BOOL ParseFullDate(const CString& strDate, int& y, int& m, int& d)
{
    if (strDate.GetLength() != 8)
        return FALSE;
    for (int i = 0; i < 8; ++i)
        if (strDate[i] < '0' || strDate[i] > '9')
            return FALSE;
    const int n = atoi(strDate);
    y = n / 10000;
    m = n / 100 % 100;
    d = n % 100;
    return y > 0 && m >= 1 && m <= 12 && d >= 1 && d <= 31;
}

// Days since 1970-01-01 of a civil date.
long DaysFromCivil(int y, int m, int d)
{
    // Years are counted from March, so a leap day is the last day of its year and month lengths
    // need no leap case. 1970-01-01 becomes year 1969, day 306, and the final subtraction of
    // 719468 brings it to 0.
    y -= m <= 2;
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = (unsigned)(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + (long)doe - 719468;
}

CString CivilFromDays(long z)
{
    z += 719468;
    const long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = (unsigned)(z - era * 146097);
    // Takes out the leap days before dividing by 365, so that the last day of a leap year does not
    // spill into the next one.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Month 0 is March, so 10 and 11 are January and February of the following calendar year. The
    // day before 20240301 comes out as month 11, day 29, which is 20240229.
    const unsigned mp = (5 * doy + 2) / 153;
    const int d = (int)(doy - (153 * mp + 2) / 5 + 1);
    const int m = (int)(mp < 10 ? mp + 3 : mp - 9);
    const int y = (int)(yoe + era * 400) + (m <= 2);
    CString s;
    s.Format("%.4d%.2d%.2d", y, m, d);
    return s;
}

} // namespace

CString CTickNewsWnd::PreviousDay(const CString& strDate)
{
    int y, m, d;
    if (!ParseFullDate(strDate, y, m, d))
        return strDate;
    return CivilFromDays(DaysFromCivil(y, m, d) - 1);
}

CTickNewsWnd::DateRange CTickNewsWnd::SplitDateRange(int nDate, const CString& strEarliest)
{
    DateRange r;
    r.strDate.Format("%d", nDate);
    r.nStockDays = kWindowDays;
    r.strCacheFrom = r.strCacheTo = r.strStockEnd = r.strDate;
    int y, m, d;
    // A date of 0 gives the text "0" and leaves here unsplit; AddNotifiedItem tests for that text.
    if (!ParseFullDate(r.strDate, y, m, d))
        return r;
    const long nEnd = DaysFromCivil(y, m, d);
    CString strE = strEarliest;
    int ey, em, ed;
    if (!ParseFullDate(strE, ey, em, ed))
    {
        strE = r.strDate;
        ey = y, em = m, ed = d;
    }
    const long h = nEnd - DaysFromCivil(ey, em, ed);
    if (h < kWindowDays)
    {
        // The cache covers h + 1 days counting both ends, and the stock news takes the rest,
        // ending the day before. With h = 3 the cache has 4 days and the stock news kWindowDays -
        // 4.
        r.strStockEnd = PreviousDay(strEarliest);
        r.nStockDays = kWindowDays - (int)h - 1;
        r.strCacheFrom = strE;
        r.strCacheTo = r.strDate;
    }
    else if (h == kWindowDays)
    {
        r.strCacheFrom = strE;
        r.strCacheTo = r.strDate;
        r.strStockEnd.Empty();
        r.nStockDays = 0;
    }
    else
    {
        r.strCacheTo = r.strDate;
        // Both ends count, so going back kWindowDays - 1 days gives exactly kWindowDays days.
        r.strCacheFrom = CivilFromDays(nEnd - (kWindowDays - 1));
        r.strStockEnd.Empty();
        r.nStockDays = 0;
    }
    return r;
}

CTickNewsWnd::CTickNewsWnd() : m_pMerged(NULL), m_pCacheList(NULL), m_pStockNews(NULL) {}

CTickNewsWnd::~CTickNewsWnd()
{
    delete m_pMerged;
    delete m_pCacheList;
    delete m_pStockNews;
}

void CTickNewsWnd::GetSymbolAndDays(CString& strSymbol, int& nDays) const
{
    strSymbol = m_strSymbol;
    nDays = m_range.nStockDays;
}

BOOL CTickNewsWnd::BuildDateRange()
{
    CStockKey* pStock = GetStockKey();
    if (pStock == NULL)
        return FALSE;
    int nDate = 0;
    if (pStock->IsQuoteValid()) {
        const time_t t = (time_t)(UINT32)pStock->GetField(3);
        const struct tm* pTm = t != 0 ? localtime(&t) : NULL;
        if (pTm != NULL)
            nDate = (pTm->tm_year + 1900) * 10000 + (pTm->tm_mon + 1) * 100 + pTm->tm_mday;
    }
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    CString strLatest, strEarliest;
    // Dates as yyyymmdd numbers compare in calendar order, so the later of the quote's day and the
    // last news day ends the window. Without either, nDate stays 0.
    if (pData != NULL && pData->GetNewsLastDate(strLatest) && atoi(strLatest) > nDate)
        nDate = atoi(strLatest);
    if (pData != NULL)
        pData->GetNewsFirstDate(strEarliest);
    char szID[OVSTOCK_MAXID + 1] = {};
    pStock->GetID(szID);
    m_strSymbol = szID;
    m_range = SplitDateRange(nDate, strEarliest);
    return TRUE;
}

BOOL CTickNewsWnd::BuildCacheList(const CString& strFrom, const CString& strTo)
{
    // The old list goes first, so after any failure the member is null and FillMerged skips this
    // source.
    delete m_pCacheList;
    m_pCacheList = NULL;
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    m_filter.Clear();
    CNewsList* pList = NULL;
    if (pData == NULL || !pData->IsNewsAuthorized(&m_filter) || !pData->NewNewsReader(&pList))
        return FALSE;
    // Set after IsNewsAuthorized, which is handed the freshly cleared filter. The filter and
    // m_arrCodes stay in members because AddNotifiedItem needs them again.
    m_filter.SetFilterBySymbol(TRUE);
    m_filter.SetFilterByDate(TRUE);
    if (!CNewsList::CollectSymbols(NULL, GetStockKey(), m_arrCodes) ||
        !pList->Build(&m_filter, &m_arrCodes, NULL, strFrom, strTo, -1)) {
        delete pList;
        return FALSE;
    }
    m_pCacheList = pList;
    return TRUE;
}

BOOL CTickNewsWnd::BuildStockNewsList(const CString& strSymbol, const CString& strEnd, int nDays)
{
    delete m_pStockNews;
    m_pStockNews = NULL;
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    CNewsCache* pCache = NULL;
    // An empty end date or no days left, as when the cache covers the whole window, also counts as
    // FALSE.
    if (pData == NULL || strEnd.IsEmpty() || nDays <= 0 ||
        !pData->CreateStockNewsCache(strSymbol, strEnd, nDays, &pCache) || pCache == NULL)
        return FALSE;
    m_pStockNews = pCache;
    return TRUE;
}

BOOL CTickNewsWnd::FillMerged(CNewsItemList* pList) const
{
    BOOL bOk = TRUE;
    if (m_pCacheList != NULL)
        bOk = pList->FillFromNews(m_pCacheList);
    if (bOk && m_pStockNews != NULL)
        bOk = pList->FillFromStockNews(m_pStockNews);
    return bOk;
}

BOOL CTickNewsWnd::BuildLists(CNewsItemList** ppList, BOOL bCache, BOOL bStock)
{
    if (ppList == NULL)
        return FALSE;
    // The caller's list is deleted here, so the pointer must be null or own its list.
    delete *ppList;
    *ppList = NULL;
    CNewsItemList* pList = new (std::nothrow) CNewsItemList;
    if (pList == NULL)
        return FALSE;
    BOOL bOk = TRUE;
    if (bCache)
        bOk = BuildCacheList(m_range.strCacheFrom, m_range.strCacheTo) && bOk;
    if (bStock)
        bOk = BuildStockNewsList(m_strSymbol, m_range.strStockEnd, m_range.nStockDays) && bOk;
    if (!FillMerged(pList)) {
        delete pList;
        return FALSE;
    }
    *ppList = pList;
    // FALSE can still come with a usable list: a source that failed to load is left out of the
    // merge. Only a null *ppList means that there is no list.
    return bOk;
}

int CTickNewsWnd::AddNotifiedItem(const void* pNotice)
{
    if (m_range.strDate == "0" || m_pCacheList == NULL)
        return 0;
    BYTE item[NEWS_ITEM_SIZE];
    if (!CNewsCage::FetchNotifiedHeadline(pNotice, item))
        return 0;
    const int nAdded = m_pCacheList->AddItem(item, &m_filter, &m_arrCodes, NULL, "", "");
    if (nAdded <= 0)
        return 0;
    // The whole list again: the new item need not be the newest one.
    CNewsItemList* pList = new (std::nothrow) CNewsItemList;
    if (pList == NULL || !FillMerged(pList)) {
        delete pList;
        return 0;
    }
    // The old merged list is replaced only once the new one is completely filled.
    delete m_pMerged;
    m_pMerged = pList;
    return nAdded;
}
