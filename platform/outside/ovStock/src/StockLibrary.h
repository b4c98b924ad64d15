#pragma once
// What the stock-data library keeps for all its objects: the tables set up and the objects set up.
#include "ovStock.h"

#include <map>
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
    std::vector<int> infoTypes;
    std::vector<CStockKey*> keys;
    // Extended attribute fields by (symbol ID, field, name).
    std::map<std::tuple<std::string, int, std::string>, std::string> extAttrs;
};

// The library's one state.
StockLibState& StockLib();
