// ovTrade: the library's shared objects: the deal and stock managers and the trade bar's contract tables.
#include "ovTrade.h"

CDealMgr DealMgr;
CStockMgr StockMgr;
CFutOptSymbolArray CTradeBar::arrOption;
CFutOptSymbolArray CTradeBar::arrFutures;
