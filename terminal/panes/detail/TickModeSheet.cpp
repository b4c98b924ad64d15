#include "TickModeSheet.h"

CTickModeSheet::CTickModeSheet(CWnd* pParent) : CModeSheetOf("TickModeSheet", pParent, 1)
{
}
