/*
 * Turns a market and function pair into broker request ids and owns the items built for them.
 * Route clears the list, asks RouteIds for the ids, then adds and builds one item for each, so
 * items keep the order of the ids. First and Next walk them with a single cursor held in the list,
 * so two walks cannot overlap.
 */
#include "TSRequestList.h"

#include <new>

namespace
{
// Market 2, by function 1 to 15 (function 8 takes two pages, the second in the next table).
const int kSecuritiesIds[] = {12, 13, 14, 15, 16, 17, 18, 20, 22, 23, 24, 25, 26, 27, 29};
// Market 5, by function 1 to 25.
const int kHongKongIds[] = {52, 54, 60, 58, 61, 64, 63, 59, 62, 53, 55, 56, 57,
                            65, 67, 68, 70, 69, 66, 71, 72, 73, 74, 75, 76};
// Functions count from 1, so market 5 with function 3 reads entry 2 and gives 60; 0 stands for no
// id.
template <size_t N> int IdOf(const int (&table)[N], int function)
{
    return function >= 1 && function <= (int)N ? table[function - 1] : 0;
}
}

CTSRequestList::CTSRequestList() : m_nCursor(0), m_pEngine(nullptr) {}

CTSRequestList::~CTSRequestList()
{
    Clear();
}

std::vector<int> CTSRequestList::RouteIds(int market, int function)
{
    std::vector<int> ids;
    int id = 0;
    switch (market)
    {
    case 1:
        id = function == 8 ? 10 : function == 9 ? 11 : 0;
        break;
    case 2:
        id = IdOf(kSecuritiesIds, function);
        break;
    case 3:
        id = function >= 1 && function <= 3 ? 29 + function : 0;
        break;
    case 4:
        id = function >= 1 && function <= 17 ? 34 + function : 0;
        break;
    case 5:
        id = IdOf(kHongKongIds, function);
        break;
    default:
        break;
    }
    if (id != 0)
        ids.push_back(id);
    // Comes after the table's 20, so this pair yields 20 then 21 and Route builds two items.
    if (market == 2 && function == 8)
        ids.push_back(21);
    return ids;
}

void CTSRequestList::Route(int market, int function, const TSTextList* user, const TSTextList* signature,
                           const TSRecordList* parameters)
{
    Clear();
    for (int id : RouteIds(market, function))
    {
        CTSRequestItem* item = AddItem(true);
        if (item == nullptr)
            continue;
        item->SetRequestId(id);
        item->Build(m_strBaseUrl.c_str(), user, signature, parameters);
    }
}

// With bAppend false the caller owns the item, because Clear deletes only what is in m_items.
CTSRequestItem* CTSRequestList::AddItem(bool bAppend)
{
    CTSRequestItem* item = new (std::nothrow) CTSRequestItem(this);
    if (item == nullptr || !bAppend)
        return item;
    try
    {
        m_items.push_back(item);
    }
    catch (const std::bad_alloc&)
    {
        // The item did not get into m_items, so it would leak unless freed here.
        delete item;
        return nullptr;
    }
    return item;
}

// Item pointers handed out from the list dangle after this.
void CTSRequestList::Clear()
{
    for (CTSRequestItem* item : m_items)
        delete item;
    m_items.clear();
    m_nCursor = 0;
}

CTSRequestItem* CTSRequestList::First()
{
    if (m_items.empty())
        return nullptr;
    // The cursor is the index of the item Next returns, so it moves past item 0 here.
    m_nCursor = 1;
    return m_items[0];
}

CTSRequestItem* CTSRequestList::Next()
{
    if (m_nCursor >= m_items.size())
        return nullptr;
    return m_items[m_nCursor++];
}

int CTSRequestList::HashStamp(const char* text, std::string& out)
{
    return m_pEngine != nullptr ? m_pEngine->HashStamp(text, out) : 0;
}
