// CSectorTypeTabCtrl: the sector pane's strip of the three chart types above its chart (change %,
// turnover share, share difference); the pane handles the tab notifications.
#pragma once

#include "TipTabCtrl.h"

class CSectorModeData;

class CSectorTypeTabCtrl : public CTipTabCtrl
{
public:
    enum { ControlId = 8426 };

    // The three tabs, then the tab of the settings' "Type".
    void InitTabs(const CSectorModeData* pSettings);
    // Selects tab "Type" - 1 without notifying; nothing without settings or for another type.
    void SelectFromType(const CSectorModeData* pSettings);
};
