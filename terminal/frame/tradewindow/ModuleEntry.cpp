/*
 * Finds the address text of the report module for an application mode. The three functions form a
 * chain: the main configuration is loaded, its module lists are read into a catalog, and the first
 * entry of the wanted list gives the text. Each failure returns FALSE and leaves the caller's text
 * untouched.
 */
#include "ModuleEntry.h"

#include "AppFolders.h"
#include "ModuleCatalog.h"
#include "XmlDoc.h"

namespace {

const int MODULE_MAP_REPORT = 1500;
const int MODULE_MAP_REPORT_TRADE = 1505;

} // namespace

BOOL GetModuleEntryTextFrom(const CModuleCatalog& catalog, int nAppMode, CString& strText)
{
    // Modes 2 and 4 read list 1505; other modes, unknown ones included, read 1500.
    const int nWanted = (nAppMode == 2 || nAppMode == 4) ? MODULE_MAP_REPORT_TRADE : MODULE_MAP_REPORT;
    CModuleItemList list;
    if (!catalog.GetList(nWanted, list) || list.GetCount() == 0)
        return FALSE;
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
    // The configuration file as it is now (the report window may open before the maps load).
    CXmlDoc doc;
    if (!GetAppFolders().LoadMainConfig(doc))
        return FALSE;
    return GetModuleEntryTextFrom(doc, nAppMode, strText);
}
