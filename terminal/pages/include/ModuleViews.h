// The content windows of web addresses and module addresses other than 0, as far as the page
// framework needs them: each made by run-time class. The web view and the fixed-page view have
// no browser here.
#pragma once

#include "ChildViewWnd.h"

// The web view of an http address.
class CHtmlViewWnd : public CChildViewWnd
{
    DECLARE_DYNCREATE(CHtmlViewWnd)
public:
    // Whether the page takes a typed symbol: a page without a browser takes none.
    virtual BOOL AcceptSymbol(LPCTSTR pszSymbol, BOOL bAskPane);
};

// Declares an empty module view class.
#define OVK_DECLARE_MODULE_VIEW(name) \
    class name : public CChildViewWnd \
    { \
        DECLARE_DYNCREATE(name) \
    };

// Module 2 (fixed pages), 3, 4, 5, 6, 7, 12, 13 and 14.
OVK_DECLARE_MODULE_VIEW(CFixViewWnd)
OVK_DECLARE_MODULE_VIEW(CTeleViewWnd)
OVK_DECLARE_MODULE_VIEW(CLinkViewWnd)
OVK_DECLARE_MODULE_VIEW(CNavigationViewWnd)
OVK_DECLARE_MODULE_VIEW(CFXTableViewWnd)
OVK_DECLARE_MODULE_VIEW(CBaseAttrViewWnd)
OVK_DECLARE_MODULE_VIEW(CLoginChDataView)
OVK_DECLARE_MODULE_VIEW(CNavigationWnd)
OVK_DECLARE_MODULE_VIEW(CHKModuleViewWnd)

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
