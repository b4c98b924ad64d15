/*
 * Keeps a pane's drawn tools in two forms: m_strToolData, text with a section per symbol, and
 * m_listTool, the parsed section of the current symbol. Adding and removing build a new list,
 * write it into the text through StoreTools, and change m_listTool only once that has worked, so
 * both forms stay in step. Saving and loading a page carry only the text.
 */
#include "PaneRecord.h"

#include "PropIO.h"
#include "ToolStore.h"

CPaneRecord::CPaneRecord()
{
}

void CPaneRecord::SetToolSymbol(const CString& strSymbol)
{
    // The former symbol's tools are dropped from the list only; their section stays in the text.
    m_listTool.RemoveAll();
    m_strToolKey = strSymbol;
    LoadSection(m_strToolKey, m_strToolData, m_listTool);
}

BOOL CPaneRecord::StoreTools(const CToolList& list)
{
    CString strResult;
    // The result goes to a separate string, so a failed replacement leaves the old text whole.
    if (!ReplaceSection(m_strToolKey, m_strToolData, FormatTools(list), strResult))
        return FALSE;
    m_strToolData = strResult;
    return TRUE;
}

BOOL CPaneRecord::AddTool(const CToolObject& tool)
{
    // A full section, a tool that cannot be written as text, or a duplicate is refused before
    // anything changes.
    if (!CanFormatTool(tool) || m_listTool.GetCount() >= kMaxToolsPerSection)
        return FALSE;
    for (POSITION pos = m_listTool.GetHeadPosition(); pos != NULL;)
    {
        if (m_listTool.GetNext(pos).IsSame(tool))
            return FALSE;
    }
    CToolList list;
    list.AddTail(&m_listTool);
    list.AddTail(tool);
    if (!StoreTools(list))
        return FALSE;
    m_listTool.AddTail(tool);
    return TRUE;
}

BOOL CPaneRecord::RemoveTool(const CToolObject& tool)
{
    CToolList list;
    BOOL bFound = FALSE;
    for (POSITION pos = m_listTool.GetHeadPosition(); pos != NULL;)
    {
        const CToolObject& item = m_listTool.GetNext(pos);
        // Only the first match is left out; later equal tools are kept.
        if (!bFound && item.IsSame(tool))
            bFound = TRUE;
        else
            list.AddTail(item);
    }
    if (!bFound || !StoreTools(list))
        return FALSE;
    m_listTool.RemoveAll();
    m_listTool.AddTail(&list);
    return TRUE;
}

void CPaneRecord::RemoveAllTools()
{
    CToolList empty;
    StoreTools(empty);
    m_listTool.RemoveAll();
}

void CPaneRecord::SaveToolData(CPropIO& io) const
{
    io.PutString(PANE_PROP_TOOLDATA, m_strToolData);
}

void CPaneRecord::LoadToolData(CPropIO& io)
{
    io.GetStringDef(PANE_PROP_TOOLDATA, m_strToolData, "");
    m_listTool.RemoveAll();
    // Without a symbol the list stays empty until SetToolSymbol parses the text.
    if (!m_strToolKey.IsEmpty())
        LoadSection(m_strToolKey, m_strToolData, m_listTool);
}
