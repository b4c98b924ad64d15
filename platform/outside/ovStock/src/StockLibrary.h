#pragma once
// What the stock-data library keeps for all its objects: the tables set up and the objects set up.
#include "ovStock.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

struct StockLibState
{
    BOOL bDebug = FALSE;
    BOOL bSpread = FALSE;
    BOOL bExch = FALSE;
    int nExchVersion = 0;
    BOOL bSymbolType = FALSE;
    BOOL bTAData = FALSE;
    // The service's technical-analysis kinds (id, line count), read when first wanted.
    std::vector<std::pair<int, int>> taKinds;
    BOOL bTAKindsRead = FALSE;
    std::vector<int> infoTypes;
    // Info tables read so far, by info type (dropped when the service says one changed).
    std::map<int, std::vector<COVInfoRow>> infoRows;
    // The info tables as arrays of texts (GetInfoArray): one pointer array a type, kept while the
    // library's info data lasts; its rows, and the rows it held before a change, likewise.
    std::map<int, std::unique_ptr<CPtrArray>> infoTables;
    std::set<int> infoTablesFresh;
    std::vector<std::unique_ptr<CStringArray>> infoTableRows;
    std::vector<CStockKey*> keys;
    // Where new stock data objects take their data; null: the client library.
    CStockFeed* pFeed = nullptr;
};

// The library's one state.
StockLibState& StockLib();
