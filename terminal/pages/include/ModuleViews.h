// The content windows of web addresses and module addresses other than 0, as far as the page
// framework needs them: each made by run-time class. The web view is HtmlViewWnd.h.
#pragma once

#include "ChildViewWnd.h"
#include "HKModuleViewWnd.h"
#include "HtmlViewWnd.h"

#include <OVHtmlCtrl.h>

// A content window over an HTML control that fills it; it prints itself (and shows its own
// print preview) through the control when the view hands it the self-print message.
class CHtmlHostViewWnd : public CChildViewWnd
{
    DECLARE_DYNCREATE(CHtmlHostViewWnd)
public:
    enum { IDC_HTML = 100 };
    COVHtmlCtrl& GetHtmlCtrl() { return m_wndHtml; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg LRESULT OnSelfPrint(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    COVHtmlCtrl m_wndHtml;
};


// The fixed-page view of module 2.
class CFixViewWnd : public CHtmlHostViewWnd
{
    DECLARE_DYNCREATE(CFixViewWnd)
};

// Declares an empty module view class.
#define OVK_DECLARE_MODULE_VIEW(name) \
    class name : public CChildViewWnd \
    { \
        DECLARE_DYNCREATE(name) \
    };

// Modules 3, 4, 6, 7 and 12 (5 and 13: NavigationViewWnd.h; 14: HKModuleViewWnd.h).
OVK_DECLARE_MODULE_VIEW(CTeleViewWnd)
OVK_DECLARE_MODULE_VIEW(CLinkViewWnd)
OVK_DECLARE_MODULE_VIEW(CFXTableViewWnd)
OVK_DECLARE_MODULE_VIEW(CBaseAttrViewWnd)
OVK_DECLARE_MODULE_VIEW(CLoginChDataView)

// The report views of modules 8 to 11: they take typed symbols only while the main frame's
// report typing flag is set.
class CReportView : public CChildViewWnd
{
    DECLARE_DYNCREATE(CReportView)
public:
    BOOL AcceptsTypedSymbol() override;
};

#define OVK_DECLARE_REPORT_VIEW(name) \
    class name : public CReportView \
    { \
        DECLARE_DYNCREATE(name) \
    };

OVK_DECLARE_REPORT_VIEW(CReportStoreQueryView)
OVK_DECLARE_REPORT_VIEW(CReportFinanceQueryView)
OVK_DECLARE_REPORT_VIEW(CReportMatchViewFX)

#include "NavigationViewWnd.h"
