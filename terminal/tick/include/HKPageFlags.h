// What the Hong Kong page pane tells its sub-windows: whether the last data notice brought a new
// quote and new ticks (the stock key's answers at that notice).
#pragma once

#include <afxwin.h>

class IHKPageFlags
{
public:
    virtual BOOL IsQuoteUpdatedFlag() const = 0;
    virtual BOOL IsTickUpdatedFlag() const = 0;

protected:
    ~IHKPageFlags() = default;
};
