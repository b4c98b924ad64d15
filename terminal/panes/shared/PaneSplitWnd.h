// CPaneSplitWnd: the split window inside a pane (the bid/ask pane's and the news pane's): it
// creates every pane window of an area at once, each of its own window class.
#pragma once

#include <afxwin.h>

#include "OVSplitWnd.h"

class CPaneSplitWnd : public COVSplitWnd
{
    DECLARE_DYNCREATE(CPaneSplitWnd)
public:
    CPaneSplitWnd();
    ~CPaneSplitWnd() override;

    // One window per cell of the area, cell i of class pClasses[i] (nClasses entries), each with
    // the creation parameter, and shown. FALSE at the first failure (panes made before stay), when
    // the list is shorter than the cells or the area is not valid.
    BOOL CreatePanesFromArea(CArea area, void* param, CRuntimeClass* const* pClasses, int nClasses);
    CWnd* GetParentWnd() const;

protected:
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
