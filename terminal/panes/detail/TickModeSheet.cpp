#include "TickModeSheet.h"

CTickModeSheet::CTickModeSheet(CWnd* pParent) : CModeSheetOf("11547113-A908-4e8f-AF01-2F454F5898B0", pParent, 1)
{
}
