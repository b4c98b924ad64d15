/*
 * Keeps the vertical scroll bar's width in one shared object, filled on first use.
 */
#include "XTAuxData.h"

void XT_AUX_DATA::Refresh()
{
    cxDropButton = ::GetSystemMetrics(SM_CXVSCROLL);
}

XT_AUX_DATA& XTAuxData()
{
    static XT_AUX_DATA data = [] {
        XT_AUX_DATA d;
        d.Refresh();
        return d;
    }();
    return data;
}
