// The indicator lights the bar pane offers, in six categories (上市, 上櫃, 電子, 金融, 台指50,
// 興櫃; names are strings 43141-43146): each category a run of light ids.
#pragma once

#include <afxwin.h>

#define BAR_CATEGORY_COUNT 6
#define IDS_BAR_CATEGORY_FIRST 43141

// The light ids of category c (0-5): the first in *pFirst, the count returned; 0 outside.
int GetBarCategoryLights(int nCategory, int* pFirst);
// The category holding a light id, -1 for none.
int GetBarLightCategory(int nLightID);
// The name of a light id (empty for a light in no category).
CString GetBarLightName(int nLightID);
