/*
 * Translates script method names to slot numbers and back through one table, whose order defines
 * the numbers.
 */
#include "HtmlExternal.h"

namespace
{
// GetTabValue stands at index 8, and case 8 in the dispatcher serves it, so reordering names would
// redirect calls.
const LPCTSTR kSlotNames[CHtmlExternal::SlotCount] = {
    "SetPageInfo",      "SetSymbolContext", "QuerySymbol",      "OpenTrendPage",   "OpenTechPage",
    "AddSymbolToGroup", "SetSymbolEntry",   "SetTabValues",     "GetTabValue",     "SetPrevNext",
    "GetViewSize",      "OnProgressChange", "OnDocumentComplete", "OnBeforeNavigate2", "IsActiveView",
    "ShowSymbolMenu",   "SetTabNamedValue", "GetTabNamedValue", "OnWriteLog",      "GetHtmlData",
    "AddHtmlData",      "RemoveHtmlData",   "ClearHtmlData"};

} // namespace

LPCTSTR CHtmlExternal::GetSlotName(int nSlot)
{
    return nSlot >= 0 && nSlot < SlotCount ? kSlotNames[nSlot] : NULL;
}

int CHtmlExternal::FindSlot(LPCTSTR lpszName)
{
    if (lpszName == NULL)
        return -1;
    // Case is ignored: "gettabvalue" also finds 8.
    for (int i = 0; i < SlotCount; ++i)
        if (lstrcmpiA(lpszName, kSlotNames[i]) == 0)
            return i;
    return -1;
}

