// What a page's content window gives the page history to keep with a module address: the text
// of its tabs' state, read back when the entry is shown again.
#pragma once

#include <afxwin.h>

class IPageTabState
{
public:
    virtual CString GetTabStateText() const = 0;

protected:
    ~IPageTabState() = default;
};
