/*
 * Looks up the address text of the report module for an application mode. The lookups form a
 * chain: the outermost takes the loaded configuration's catalogue or parses the main configuration
 * file, and both ways end in the catalogue search.
 */
#include "ModuleEntry.h"

#include "AppConfig.h"
#include "AppFolders.h"
#include "ModuleCatalog.h"
#include "XmlDoc.h"

namespace {

const int MODULE_MAP_REPORT = 1500;
const int MODULE_MAP_REPORT_TRADE = 1505;

} // namespace

BOOL GetModuleEntryTextFrom(const CModuleCatalog& catalog, int nAppMode, CString& strText)
{
    // Modes 2 and 4 read list 1505; every other mode reads list 1500.
    const int nWanted = (nAppMode == 2 || nAppMode == 4) ? MODULE_MAP_REPORT_TRADE : MODULE_MAP_REPORT;
    CModuleItemList list;
    if (!catalog.GetList(nWanted, list) || list.GetCount() == 0)
        return FALSE;
    // Only the first item counts. On the FALSE paths strText keeps its old value.
    strText = list.GetAt(0).m_strAddress;
    return TRUE;
}

BOOL GetModuleEntryTextFrom(const CXmlDoc& doc, int nAppMode, CString& strText)
{
    CModuleCatalog catalog;
    return catalog.LoadListsFromXml(doc) && GetModuleEntryTextFrom(catalog, nAppMode, strText);
}

BOOL GetModuleEntryText(int nAppMode, CString& strText)
{
    // The configuration's maps once loaded; before that, read from the file.
    CModuleCatalog* pMaps = GetAppConfig().IsLoaded() ? GetAppConfig().GetMenuSource(MODULE_MAP_REPORT) : NULL;
    if (pMaps != NULL)
        return GetModuleEntryTextFrom(*pMaps, nAppMode, strText);
    CXmlDoc doc;
    if (!GetAppFolders().LoadMainConfig(doc))
        return FALSE;
    return GetModuleEntryTextFrom(doc, nAppMode, strText);
}
