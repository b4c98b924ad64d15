// The real-time indicators each symbol type offers (codes 1-62; the name of code c is string
// 43300 + c).
#pragma once

#include <afxwin.h>

// TRUE when the symbol type offers the code; FALSE for a code it does not and for a type
// without a row.
BOOL IsRealtimeIndicatorOffered(int nSymbolType, int nCode);
// The first code the type offers; 0 when its row is empty, -100 for a type without a row.
int GetDefaultRealtimeIndicator(int nSymbolType);
