// CNavigationViewWnd (module 5) and CNavigationWnd (module 13): the entries of one node of the
// menu sources as a panel of links in newspaper columns. The document's link query "node[,perLine][;suffix]" picks the
// node; choosing an entry asks the main frame to run its link with the suffix appended.
#pragma once

#include "LinkPanelViewWnd.h"
#include "NavigationPanelWnd.h"

#include <functional>

class CColorSet;

class CNavigationViewWnd : public CLinkPanelViewWnd
{
    DECLARE_DYNCREATE(CNavigationViewWnd)
public:
    enum
    {
        IDC_ITEMGRID = 9570,
        OpenKindRunLink = 50,
        NoDataTextId = 47262,
        PageOfTextId = 47021
    };

    CNavigationViewWnd();
    ~CNavigationViewWnd() override;

    // Rebuilds the entries from the document's query and the menu sources.
    virtual void Refresh();

    // The query split: node ID, entries per line (0: the node's own) and the suffix.
    static void ParseQuery(const CString& strQuery, int& nNode, int& nPerLine, CString& strSuffix);
    // The picture's scale on a page: at least 1.
    static int GetPrintScale(int cxPage, int cyPage, int cxView, int cyView);
    // The footer's time: "y/m/d hh:mm:ss" on a 24-hour dial.
    static CString FormatPrintTime(const SYSTEMTIME& st);
    // The header of a printed page (the title of pView's main frame, "page of pages") and its
    // time footer, over a view of rcView's size on a page of cxPage by cyPage device units.
    static void PrintHeaderFooter(CWnd* pView, CDC* pDC, int cxPage, int cyPage, const CRect& rcView, int nPage, int nLastPage);
    // A view of rcView's size printed on the page at the largest whole scale (kinds 1 and 2:
    // centred, 200 units down), with the header and footer when the dialog names a last page;
    // draw paints it in the view's own units.
    static void PrintScaledView(CWnd* pView, CDC* pDC, const CRect& rcView, int nKind, CPrintInfo* pInfo,
                                const std::function<void(CDC*, int)>& draw);

    CNavigationPanelWnd& GetPanel() { return m_panel; }
    const CString& GetLinkSuffix() const { return m_strLinkSuffix; }
    int GetOpenKind() const { return m_nOpenKind; }

protected:
    // The query of the view's document; empty without one.
    virtual CString GetQuery() const;
    void ApplyFonts();
    void ApplyColors();

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnGridNotify(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnMarketEvent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLoginEvent(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CNavigationPanelWnd m_panel;
    int m_nOpenKind;
    CString m_strLinkSuffix;
};

// The navigation view of module 13: a refresh also scrolls back to the top; colours follow
// message 0x60B; Escape (6490) switches back to the remembered page tab.
class CNavigationWnd : public CNavigationViewWnd
{
    DECLARE_DYNCREATE(CNavigationWnd)
public:
    void Refresh() override;

protected:
    afx_msg LRESULT OnColorChange60B(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorChangeIgnored(WPARAM wParam, LPARAM lParam);
    afx_msg void OnBackToPageTab();
    DECLARE_MESSAGE_MAP()
};
