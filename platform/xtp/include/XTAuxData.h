#pragma once
// The kit's shared metrics: the width of a combo box's drop button.
#include <afxwin.h>

struct XT_AUX_DATA
{
    int cxDropButton; // the system's vertical scroll-bar width
    void Refresh();
};

// The process's metrics, read on first use.
XT_AUX_DATA& XTAuxData();
