/*
 * Shows a bold static label, 12 units high, in the system's button colours.
 */
#include "StatusLabel.h"

CStatusLabel::CStatusLabel() : CStyledStatic(StyleBold, 0, 12)
{
    SetColors(::GetSysColor(COLOR_BTNTEXT), ::GetSysColor(COLOR_BTNFACE), ::GetSysColor(COLOR_GRAYTEXT),
              ::GetSysColor(COLOR_BTNFACE));
}
