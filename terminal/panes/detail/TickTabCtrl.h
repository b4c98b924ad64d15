// CTickTabCtrl: the symbol-detail pane's tab strip (control 9115): one tab per offered sub-window
// id when there are two or more, captioned with the sub-window's name; it keeps the id of its
// current sub-window. A click on a tab (WM_COMMAND code 1) or on the rotate button (code 7)
// reaches the pane.
#pragma once

#include "OVTabCtrl.h"

#include <vector>

#define IDC_TICK_TABSTRIP 9115

class CTickTabCtrl : public COVTabCtrl
{
public:
    CTickTabCtrl();

    // One tab per id when there are two or more ids, none otherwise.
    void Rebuild(const std::vector<int>& ids);
    // Selects the id's tab; when it has none, the first tab's id (or the id itself without tabs).
    // Returns the id now current.
    int SelectId(int nId);
    int GetCurrentId() const { return m_nCurrentId; }
    // The id of the selected tab; the current id without tabs.
    int GetSelectedId() const;
    // 1 or fewer means no tabs.
    int GetCount() const { return GetTabCount(); }

private:
    int m_nCurrentId;
};
