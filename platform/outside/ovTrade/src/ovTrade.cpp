// ovTrade: the library's shared objects: the deal and stock managers and the trade bar's lists.
#include "ovTrade.h"

CDealMgr DealMgr;
CStockMgr StockMgr;
CTradeSymbolList arrOption;
CTradeSymbolList arrFutures;
