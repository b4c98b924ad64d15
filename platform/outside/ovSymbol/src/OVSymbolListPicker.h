// The symbol-list picker window of COVSymbolListMgr::DoSelectUI.
#pragma once

#include <vector>

#include "ovSymbol.h"

class COVSymbolListPicker
{
public:
    // The lists offered come from the manager; the list of the type and ID given is selected.
    COVSymbolListPicker(COVSymbolListMgr* pMgr, int nType, const CString& strID);
    // Runs the window modally; 1 with the chosen list's type and ID, 0 when cancelled.
    int Run(HWND hOwner);
    int GetType() const { return m_nType; }
    const CString& GetID() const { return m_strID; }
    int GetCount() const { return (int)m_entries.size(); }
    // The open picker window (NULL: none).
    static HWND GetOpenWindow();

private:
    struct Entry
    {
        int nType;
        CString strID;
        CString strName;
    };
    int FindStart() const;
    static INT_PTR CALLBACK Proc(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam);

    std::vector<Entry> m_entries;
    int m_nType;
    CString m_strID;
};
