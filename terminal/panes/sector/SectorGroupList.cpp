/*
 * Fills a combo box with the names of the sub-groups found under each group of type 2, and a
 * parallel array with their keys. The entry whose key equals the given group ID ends up selected,
 * or the first entry if none matches.
 */
#include "SectorGroupList.h"

#include "QuoteDataMgr.h"
#include "ovSymbol.h"

namespace
{
const int kGroupType = 2;
}

void FillSectorGroupList(CComboBox& list, CStringArray& keys, const CString& strGroupID)
{
    keys.RemoveAll();
    list.ResetContent();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    COVSymbolListMgr* pLists = pMgr != NULL ? pMgr->GetSymbolListMgr() : NULL;
    if (pLists == NULL)
        return;
    const int nGroups = pLists->GetGroupCount(kGroupType, NULL);
    for (int g = 0; g < nGroups; ++g)
    {
        void* hGroup = pLists->GetGroupHandle(kGroupType, NULL, g);
        const int nSubs = pLists->GetGroupCount(kGroupType, hGroup);
        for (int k = 0; k < nSubs; ++k)
        {
            CString strName, strKey;
            // Both lookups must succeed before either container grows, so a sub-group missing its
            // name or its key leaves no half entry.
            if (!pLists->GetGroupInfo(kGroupType, hGroup, k, strName) ||
                !pLists->GetGroupItemID(kGroupType, hGroup, k, strKey))
                continue;
            list.AddString(strName);
            keys.Add(strKey);
        }
    }
    int nSel = 0;
    for (INT_PTR i = 0; i < keys.GetSize(); ++i)
        if (keys[i] == strGroupID)
        {
            nSel = (int)i;
            break;
        }
    list.SetCurSel(list.GetCount() > 0 ? nSel : -1);
}
