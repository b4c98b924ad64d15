// CConditionTabCtrl: the signal pane's strip of condition tabs: tab 0 all conditions, tabs 1 to N
// the pane's conditions when it has two or more. Tooltips and menu items show the pane's text of
// the tab (the condition's name).
#pragma once

#include "TipTabCtrl.h"

#include <string>

class CConditionTabCtrl : public CTipTabCtrl
{
public:
    // Rebuilds the tabs from the parent pane's settings (its AlertID entries); nothing without
    // settings. Tab 0 is selected afterwards, without a notification.
    void FillTabs();
    BOOL GetToolTipText(int nIndex, std::string& text) const override;
    BOOL GetMenuText(int nIndex, std::string& text) const override;
};
