#pragma once
// CNavigationPanelWnd: the link panel over the column-major grid, for the navigation pages. Its
// vertical position is the grid's top row. It can show a message as the only cell
// ("無選擇項目" for an empty text) with interaction off; filling it again turns it back on.
#include "LinkPanelWnd.h"
#include "NavigationGridWnd.h"

class CNavigationPanelWnd : public CLinkPanelWnd
{
public:
    enum { EmptyTextId = 47263 };

    CNavigationPanelWnd();

    // Also ends a shown message: the entries that follow react again.
    void ClearItems() override;
    void SetCentered() { GetNavigationGrid().SetCentered(); }
    BOOL IsSameContent(const CStringArray* pTexts, const CStringArray* pKeys) const;
    // No repaint.
    void ShowMessage(LPCTSTR pszText);
    void EnsureVisible(int nIndex) override;

    CNavigationGridWnd& GetNavigationGrid() { return static_cast<CNavigationGridWnd&>(*m_pGrid); }
};
