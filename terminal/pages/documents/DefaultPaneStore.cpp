/*
 * Turns the shared default pane record into the text of a "Page" document and back. A read fills a
 * local record first, so a failed one leaves the shared defaults unchanged.
 */
#include "DefaultPaneStore.h"

#include "ElementXml.h"
#include "PaneRecord.h"

BOOL CDefaultPaneStore::WriteDefaultPaneText(CString& strText)
{
    CString strXml;
    if (!WriteElementXml(
            "Page", [](IPropNode* pNode) { return GetDefaultPaneRecord().Save(pNode, OVK_DEFAULT_PANE_VERSION); },
            strXml))
        return FALSE;
    strText = kBig5Declaration;
    strText += strXml;
    strText += "\n";
    return TRUE;
}

BOOL CDefaultPaneStore::ReadDefaultPane(const CXmlDoc& doc)
{
    CPaneRecord record;
    if (!ReadRootElement(doc, "Page", [&](IPropNode* pNode) { return record.Load(pNode, OVK_DEFAULT_PANE_VERSION); }))
        return FALSE;
    GetDefaultPaneRecord() = record;
    return TRUE;
}

void InstallDefaultPaneStore()
{
    // Static, so that the address handed over stays good after this function returns.
    static CDefaultPaneStore store;
    GetAppFolders().SetDefaultPaneStore(&store);
}
