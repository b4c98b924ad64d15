// CPaneRecord: the saved state of one page cell. So far only its drawn tools: the list of the
// symbol it shows and the cell text of every symbol's tools, kept as "ToolDataCommand".
#pragma once

#include <afxwin.h>

#include "ToolObject.h"

class CPropIO;

#define PANE_PROP_TOOLDATA "ToolDataCommand"

class CPaneRecord
{
public:
    CPaneRecord();

    // The cell shows another symbol: the list is emptied and refilled from its section
    // (left empty when the section is malformed; the cell text keeps it).
    void SetToolSymbol(const CString& strSymbol);
    // Adds a tool unless an identical one is in the list, then stores the list as the
    // symbol's section. FALSE (nothing changed) for a duplicate, a tool that cannot be
    // written, a full list or a symbol that cannot head a section.
    BOOL AddTool(const CToolObject& tool);
    // Removes the first identical tool and stores the list; FALSE when none is found.
    BOOL RemoveTool(const CToolObject& tool);
    // Removes every tool of the symbol and its section.
    void RemoveAllTools();

    // The cell property; reading also reloads the current symbol's tools.
    void SaveToolData(CPropIO& io) const;
    void LoadToolData(CPropIO& io);

    const CToolList& GetToolList() const { return m_listTool; }
    CString GetToolKey() const { return m_strToolKey; }
    CString GetToolData() const { return m_strToolData; }
    void SetToolData(const CString& strToolData) { m_strToolData = strToolData; }

private:
    // Formats the list into the key's section; FALSE (text unchanged) when refused.
    BOOL StoreTools(const CToolList& list);

    CToolList m_listTool;
    CString m_strToolKey;
    CString m_strToolData;
};
