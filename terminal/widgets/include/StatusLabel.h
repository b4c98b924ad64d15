#pragma once
// CStatusLabel: the bold status label of dialogs and title views (12 pixels high, button text on
// the button face; grey text when disabled).
#include <StyledStatic.h>

class CStatusLabel : public CStyledStatic
{
public:
    CStatusLabel();
};
