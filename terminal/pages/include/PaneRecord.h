// CPaneRecord: the saved state of one page cell: its rectangle, active mode, the settings of
// every pane mode 1-14, its sync group and its drawn chart tools, kept by symbol as
// "ToolDataCommand" (one section per symbol). Saved as the "Pane" element of a page.
#pragma once

#include <afxwin.h>

#include "ModeData.h"
#include "ToolObject.h"

class CPropIO;
class IPropNode;

#define PANE_PROP_TOOLDATA "ToolDataCommand"

// Sync groups 0 to 8; -1 for none.
#define PANE_SYNC_NONE (-1)
#define PANE_SYNC_GROUPS 9

class CPaneRecord
{
public:
    // Rectangle empty, mode 0, a new settings object for each mode 1-14, no group, no tools.
    CPaneRecord();
    // Rectangle, mode, group, tool text and copies of the settings objects; the current tool
    // list, key and last tool start empty.
    CPaneRecord(const CPaneRecord& src);
    // Rectangle, mode, group and the settings copied into the existing objects; the tool text
    // and the tool members stay.
    CPaneRecord& operator=(const CPaneRecord& src);
    virtual ~CPaneRecord();

    // The "Pane" element: its "Param" and one "Mode" per mode 1-14. Both throw a long
    // (E_FAIL) on failure; a failed load leaves the record to be thrown away.
    BOOL Save(IPropNode* pPane, int nVersion);
    BOOL Load(IPropNode* pPane, int nVersion);

    // The settings of a mode 1-14 (null for others) and of the active mode.
    CModeData* GetModeData(int nMode) const;
    CModeData* GetActiveModeData() const { return GetModeData(m_nMode); }
    // Every object's Init flag.
    void ClearInitFlags();

    // The cell shows another symbol: the list is emptied and refilled from the key's section
    // (left empty when the section is malformed; the text keeps it). Null only empties.
    BOOL SetToolDataCommand(LPCTSTR pszKey);
    // Adds a tool unless an identical one is in the list, then stores the list as the key's
    // section. FALSE (nothing changed) for a duplicate, a tool that cannot be written, a full
    // list or a key that cannot head a section.
    BOOL AddToolObject(const CToolObject& tool);
    // Removes the tools at the ascending positions (at most nCount), or all of them with
    // null, and stores the list; the number removed (0 and nothing changed when refused).
    int RemoveToolObjects(const int* pPositions, int nCount);
    const CToolList& GetToolData() const { return m_listTool; }
    CString GetToolKey() const { return m_strToolKey; }

    // The cell's "ToolDataCommand"; reading also reloads the current key's tools.
    void SaveToolData(CPropIO& io) const;
    void LoadToolData(CPropIO& io);

    void ApplyParam(const CString& strParam);
    BOOL IsActiveSymbolKnown(const CString& strSymbol);
    // Typed text is taken as it is.
    BOOL TranslateTypedText(CString& strText, int* pReplaced);

    CRect m_rect;
    int m_nMode;
    CModeData* m_pModes[PANE_MODE_COUNT];
    int m_nSyncID;
    CString m_strToolDataCommand;
    int m_nLastTool;

private:
    // Formats the list into the key's section; FALSE (text unchanged) when refused.
    BOOL StoreTools(const CToolList& list);

    CToolList m_listTool;
    CString m_strToolKey;
};

// The record of default pane settings ("def.xml"): its object of mode m is the default of a
// cell that shows mode m for the first time.
CPaneRecord& GetDefaultPaneRecord();
