// CTickModeSheet: the symbol-detail pane's settings sheet over a working copy of its settings
// (command 6115); OK keeps the edited copy, which the pane then takes.
#pragma once

#include "ModePropertySheet.h"
#include "TickModeData.h"

class CTickModeSheet : public CModeSheetOf<CTickModeSheet, CTickModeData>
{
public:
    explicit CTickModeSheet(CWnd* pParent);
};
