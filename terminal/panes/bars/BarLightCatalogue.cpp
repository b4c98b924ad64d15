/*
 * Maps light numbers to categories and back, using a table of number ranges with gaps between
 * them.
 */
#include "BarLightCatalogue.h"

#include "BarPaneData.h"
#include "Utility.h"

namespace {

// Categories: first light, count.
const int kCategories[BAR_CATEGORY_COUNT][2] = {{1, 13}, {101, 13}, {201, 11}, {301, 9}, {401, 9}, {601, 5}};

} // namespace

int GetBarCategoryLights(int nCategory, int* pFirst)
{
    if (nCategory < 0 || nCategory >= BAR_CATEGORY_COUNT)
        return 0;
    if (pFirst != NULL)
        *pFirst = kCategories[nCategory][0];
    return kCategories[nCategory][1];
}

// The upper bound is exclusive: 113 (101 + 13 - 1) is the last light of category 1, while 114 lies
// in a gap and gives -1.
int GetBarLightCategory(int nLightID)
{
    for (int c = 0; c < BAR_CATEGORY_COUNT; ++c)
        if (nLightID >= kCategories[c][0] && nLightID < kCategories[c][0] + kCategories[c][1])
            return c;
    return -1;
}

CString GetBarLightName(int nLightID)
{
    return GetBarLightCategory(nLightID) >= 0 ? LoadResText(GetBarCaptionID(nLightID)) : CString();
}
