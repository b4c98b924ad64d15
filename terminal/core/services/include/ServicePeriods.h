#pragma once
// The long periods of the service managers, in seconds; the defaults are the product's values
// and tests shorten them.
struct CServicePeriods
{
    // A trade service refreshes its trading dates and holdings this long after a pass that
    // reached the trading layer...
    int nTradeDataRefresh = 1800;
    // ...and retries this long after one that could not.
    int nTradeDataRetry = 15;
    // A request to the trading layer is given up after this long.
    int nTradeRequestWait = 120;
};

// The periods the program uses.
CServicePeriods& ServicePeriods();
