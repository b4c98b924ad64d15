#pragma once
// CStatusLabel: the bold status label of dialogs and title views (height 12), button text on the
// parent's background.
#include "StyledStatic.h"

class CStatusLabel : public CStyledStatic
{
public:
    CStatusLabel();
};
