/*
 * Defines two window classes over different tick bases that take their message map, handlers and
 * Draw from one shared macro. Mouse button and cursor messages go to default window processing, a
 * tool data change is answered with 0, and Draw passes DrawBuffered a callback that paints
 * nothing. Messages outside the map still reach the base class.
 */
#include "TickHKModuleDerivedWnd.h"

#include "ToolPaneBase.h"

// MFC's Default() passes the current message to the window procedure, so the base class's handlers
// for these messages don't run. Each class must declare the four members defined here.
#define HK_VARIANT_MESSAGES(theClass, theBase)                                                                       \
    BEGIN_MESSAGE_MAP(theClass, theBase)                                                                             \
        ON_WM_SETCURSOR()                                                                                            \
        ON_MESSAGE(WM_LBUTTONDOWN, OnButton)                                                                         \
        ON_MESSAGE(WM_LBUTTONUP, OnButton)                                                                           \
        ON_MESSAGE(WM_LBUTTONDBLCLK, OnButton)                                                                       \
        ON_MESSAGE(WM_RBUTTONDOWN, OnButton)                                                                         \
        ON_MESSAGE(WM_OVK_TOOLDATACHANGED, OnToolDataChanged)                                                        \
    END_MESSAGE_MAP()                                                                                                \
    LRESULT theClass::OnButton(WPARAM, LPARAM) { return Default(); }                                                 \
    BOOL theClass::OnSetCursor(CWnd*, UINT, UINT) { return (BOOL)Default(); }                                        \
    LRESULT theClass::OnToolDataChanged(WPARAM, LPARAM) { return 0; }                                                \
    void theClass::Draw(CDC* pDC) { DrawBuffered(pDC, [](CDC*, const CRect&, const CRect&) {}); }

IMPLEMENT_DYNCREATE(CTickHKModuleDerivedWnd, CTickDerivedWnd)
HK_VARIANT_MESSAGES(CTickHKModuleDerivedWnd, CTickDerivedWnd)

CTickHKModuleDerivedWnd::CTickHKModuleDerivedWnd()
{
}

CTickHKModuleDerivedWnd::~CTickHKModuleDerivedWnd()
{
}

// The second macro argument must match the base named here, because unhandled messages are routed
// to that class's map.
IMPLEMENT_DYNCREATE(CTickHKModuleCompareWnd, CTickCompareWnd)
HK_VARIANT_MESSAGES(CTickHKModuleCompareWnd, CTickCompareWnd)

CTickHKModuleCompareWnd::CTickHKModuleCompareWnd()
{
}

CTickHKModuleCompareWnd::~CTickHKModuleCompareWnd()
{
}
