// CTickPaneTabCtrl: the symbol-detail pane's tab strip (control 9115), a skinned CTipTabCtrl: one
// tab per page of the pane's page list when there are two or more, titled by the page's caption,
// following the page selected in the pane's settings. A click on a tab (WM_COMMAND code 1) or on
// the rotate button (code 7) reaches the pane.
#pragma once

#include "TipTabCtrl.h"

#define IDC_TICK_TABSTRIP 9115

class CTickModeData;

// What the strip asks of the pane that holds it.
class ITickPageSource
{
public:
    virtual int GetPageCount() const = 0;
    // The page id at a position of the list (the position itself beyond the list).
    virtual int GetPageAt(int nIndex) const = 0;
    // The position of a page id, -1 when absent.
    virtual int FindPage(int nPage) const = 0;
    // The default page for a layout: the list's first page when it is not 0, else layout 1 page
    // 1, layouts 2 and 3 page 2, others page 3.
    virtual int GetDefaultPage(int nLayout) const = 0;
    virtual CTickModeData* GetPageModeData() const = 0;
    // Makes a page the one shown.
    virtual void ShowPage(int nPage) = 0;

protected:
    ~ITickPageSource() = default;
};

class CTickPaneTabCtrl : public CTipTabCtrl
{
public:
    CTickPaneTabCtrl();

    // The pane answering the page questions; without one the fallbacks below.
    void SetPageSource(ITickPageSource* pSource) { m_pSource = pSource; }

    // The pane's page count; 19 without a pane.
    int GetPageCount() const;
    BOOL HasTabs() const { return GetPageCount() > 1; }
    // The pane's page at a position; the position without a pane.
    int PageAt(int nIndex) const;
    // The position of a page, -1 when absent; the page without a pane.
    int IndexOfPage(int nPage) const;
    // The pane's default page for the active layout of its settings; 3 without either.
    int DefaultPage() const;
    // All tabs removed; with more than one page a tab per page, titled by GetTickSubWndCaption.
    void RebuildTabs();
    // Selects the page's tab (the first page's when it is not listed) and remembers the page: 1;
    // 0 when that tab does not exist.
    int SelectPage(int nPage);
    // Takes the settings' layout and page (an unknown page becomes the default page; another
    // valid page is shown), rebuilds the tabs, selects the page and repaints; 0 without settings.
    int Sync();
    // Selects the settings' page again.
    int Reselect();
    int GetCurrentPage() const { return m_nPage; }
    // The pane notes the page it shows while it has no tabs.
    void SetCurrentPage(int nPage) { m_nPage = nPage; }
    // SelectPage, or without tabs the page noted as the current one; the current page.
    int ShowPageTab(int nPage);
    // The selected tab's page; the current page without tabs.
    int GetSelectedPage() const;

private:
    ITickPageSource* m_pSource;
    int m_nPage;
};
