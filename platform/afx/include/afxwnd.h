/*
 * Declares the layer that turns Win32 messages into C++ calls. AfxWndProc finds the CWnd for a
 * handle, and WindowProc then tries the message maps through OnWndMsg before falling back to
 * DefWindowProc. Commands travel separately through OnCmdMsg, which lets a view, document, frame
 * and application each offer a handler. Templates tie a document, frame and view class together,
 * and CWinThread runs the message loop that drives it all. Several objects hold plain pointers to
 * each other, so the order of creation and destruction matters.
 */
#pragma once
// Windows, commands and applications: CCmdTarget with message maps and command routing,
// CCmdUI, CMenu, CWnd, CFrameWnd, document/view (CDocument, CView, CScrollView, the
// document templates), CWinThread and CWinApp.
#include "afx.h"
#include "afxres.h"
#include <commctrl.h>
#include <shellapi.h>
#include "afxmsg_.h"

// winuser.h makes GetNextWindow a macro; CWnd has a member of that name.
#ifdef GetNextWindow
#undef GetNextWindow
// Keeps plain GetNextWindow calls compiling once the macro is gone. With the macro in place the
// preprocessor would also rewrite the CWnd member of that name.
inline HWND GetNextWindow(HWND hWnd, UINT uCmd) { return ::GetWindow(hWnd, uCmd); }
#endif

// MFC lets GetSafeHwnd and friends be called through a NULL pointer.  The test goes through
// an opaque copy of the pointer so that the compiler keeps it.
inline bool AfxIsNullObject(const void* p)
{
    // The empty assembly names p as read and written, so the compiler must assume its value
    // changed. Without this it could fold a test of this against null to false, because C++ lets
    // it assume that this is not null.
    __asm__("" : "+r"(p));
    return p == nullptr;
}

// Default style of views created by frames
#define AFX_WS_DEFAULT_VIEW (WS_CHILD | WS_VISIBLE | WS_BORDER)
// CScrollView mapping mode that scales the whole document into the client area
#ifndef MM_SCALETOFIT
#define MM_SCALETOFIT (-1)
#endif

class CDC;
class CFont;
class CBrush;
class CRgn;
class CBitmap;
class CScrollBar;
class CListBox;
class CMenu;
class CWnd;
class CFrameWnd;
class CView;
class CDocument;
class CDocTemplate;
class CWinThread;
class CWinApp;
class CDataExchange;
class CPrintDialog;
class CDocManager;
struct CCreateContext;
struct CPrintInfo;
struct CPrintPreviewState;
class CPreviewView;

/////////////////////////////////////////////////////////////////////////////
// CCmdTarget: the receiver of commands; walks its message map

class CCmdTarget : public CObject
{
    // Gives run-time type information only. Classes that are created through a CRuntimeClass, such
    // as CWnd and CFrameWnd, use DECLARE_DYNCREATE, which needs a default constructor.
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget();
    virtual ~CCmdTarget();

    // Routes a command (nCode CN_COMMAND, CN_UPDATE_COMMAND_UI, or MAKELONG(code,
    // WM_NOTIFY) with AFX_NOTIFY* in pExtra) to the handler in the message map.  With
    // pHandlerInfo set, only reports the handler found.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Begin and End must be paired, since the wait cursor is counted and an unmatched Begin leaves
    // the hourglass on. CWaitCursor does the pairing by scope.
    void BeginWaitCursor();
    void EndWaitCursor();
    void RestoreWaitCursor();

    // Finds the entry for a window message (registered messages included) in a map chain.
    static const AFX_MSGMAP_ENTRY* PASCAL FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMsg,
                                                           UINT nCode, UINT nID);
    // Calls a command/notification handler with the parameters its signature names.
    static BOOL PASCAL DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn,
                                      void* pExtra, UINT_PTR nSig, AFX_CMDHANDLERINFO* pHandlerInfo);

    DECLARE_MESSAGE_MAP()
    friend class CWnd;
    // Friendship lets window and thread dispatch code reach the protected message map of any
    // command target.
    friend class CWinThread;
};

/////////////////////////////////////////////////////////////////////////////
// CCmdUI: updates the state of a menu item or control for one command id

class CCmdUI
{
public:
    UINT m_nID;
    // A position, not an id, because a popup item has no command id of its own.
    UINT m_nIndex;        // menu item index
    CMenu* m_pMenu;       // the menu updated, NULL for a control
    CMenu* m_pSubMenu;    // the popup at m_nIndex when the item is a popup
    CWnd* m_pOther;       // the control updated, NULL for a menu item
    // The number of items, kept so that a handler that inserts or removes items can correct it and
    // the update loop still covers the menu.
    UINT m_nIndexMax;
    CMenu* m_pParentMenu;
    // Tells DoUpdate that a handler called Enable. Without it the automatic disabling would
    // override the handler's choice.
    BOOL m_bEnableChanged;
    // Set by ContinueRouting when a handler wants the next target to be asked as well.
    BOOL m_bContinueRouting;

    CCmdUI();
    virtual ~CCmdUI() {}

    // The state setters are virtual so that toolbars, status bars and other non-menu items can
    // show the same state in their own way.
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);   // 0 unchecked, 1 checked, 2 indeterminate
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);

    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks pTarget's command routing for the state; when no update handler changed the
    // enabled state and bDisableIfNoHndler is set, the item is enabled only when some
    // command handler exists.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

/////////////////////////////////////////////////////////////////////////////
// CMenu

class CMenu : public CObject
{
    DECLARE_DYNCREATE(CMenu)
public:
    HMENU m_hMenu;

    CMenu();
    virtual ~CMenu();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(LPCTSTR lpszResourceName);
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenuIndirect(const void* lpMenuTemplate);
    BOOL DestroyMenu();

    // For a handle without a CMenu this yields a temporary object that DeleteTempMap later
    // discards, so the pointer must not be stored. Keep the HMENU instead.
    static CMenu* PASCAL FromHandle(HMENU hMenu);
    // Finds only objects that were attached or created by the program, and gives NULL instead of
    // making a temporary one.
    static CMenu* PASCAL FromHandlePermanent(HMENU hMenu);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HMENU hMenu);
    // Gives up the handle without destroying the menu; the caller then has to destroy it or hand
    // it to a window.
    HMENU Detach();

    // Reads the member directly, so it needs a real object. GetSafeHmenu below is the form to use
    // on a pointer that may be NULL.
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return AfxIsNullObject(this) ? NULL : m_hMenu; }
    BOOL operator==(const CMenu& menu) const { return m_hMenu == menu.m_hMenu; }
    BOOL operator!=(const CMenu& menu) const { return m_hMenu != menu.m_hMenu; }

    // DeleteMenu also destroys the popup an item opens. RemoveMenu further down detaches that
    // popup and leaves its handle for the caller.
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // With TPM_RETURNCMD in the flags, Win32 returns the chosen command id in place of a success
    // value, so the result is then more than a BOOL.
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = NULL);
    BOOL TrackPopupMenuEx(UINT fuFlags, int x, int y, CWnd* pWnd, LPTPMPARAMS lptpm);
    // The id is pointer sized because with MF_POPUP it carries the HMENU of the submenu.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT GetMenuItemCount() const;
    // Win32 answers (UINT)-1 for an item that opens a popup, so compare with that before treating
    // the result as a command.
    UINT GetMenuItemID(int nPos) const;
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, LPTSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    // uItem is a command id unless fByPos is TRUE, in which case it is a zero-based position. The
    // structure's cbSize and fMask must be set before the call.
    BOOL GetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    BOOL SetMenuItemInfo(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    CMenu* GetSubMenu(int nPos) const;
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp);
    BOOL InsertMenuItem(UINT uItem, LPMENUITEMINFO lpMenuItemInfo, BOOL fByPos = FALSE);
    // Win32 destroys the old popup when the item replaced had one, so a submenu that is still
    // needed must be removed first.
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCTSTR lpszNewItem = NULL);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp);
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    // The menu does not take ownership of the bitmaps; they must stay alive as long as the items
    // show them.
    BOOL SetMenuItemBitmaps(UINT nPosition, UINT nFlags, const CBitmap* pBmpUnchecked,
                            const CBitmap* pBmpChecked);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    BOOL SetDefaultItem(UINT uItem, BOOL fByPos = FALSE);
    UINT GetDefaultItem(UINT gmdiFlags, BOOL fByPos = FALSE);
    BOOL SetMenuContextHelpId(DWORD dwContextHelpId);
    DWORD GetMenuContextHelpId() const;

    // Owner-drawn items
    virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
    // Owner-drawn items are measured before they are drawn, so a menu with such items has to
    // supply both functions.
    virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
};

/////////////////////////////////////////////////////////////////////////////
// CWnd

// m_nFlags
#define WF_TOOLTIPS         0x0001
#define WF_TEMPHIDE         0x0002
#define WF_STAYDISABLED     0x0004
// Works as a pair with WF_CONTINUEMODAL: this bit says that a modal loop is running, the next one
// that it should go on. Ending the loop clears the second bit, and the loop leaves when it next
// checks.
#define WF_MODALLOOP        0x0008
#define WF_CONTINUEMODAL    0x0010
#define WF_OLECTLCONTAINER  0x0100
#define WF_TRACKINGTOOLTIPS 0x0400
#define WF_STAYACTIVE       0x0020
#define WF_NOPOPMSG         0x0040
#define WF_MODALDISABLE     0x0080
#define WF_KEEPMINIACTIVE   0x0200
#define WF_NOWIN32ISDIALOGMSG 0x0800
// Together these flags take each bit from 0x0001 to 0x1000, though they are not listed in numeric
// order, so the next free value is 0x2000.
#define WF_ISWINFORMSVIEWWND 0x1000

// RunModalLoop flags
#define MLF_NOIDLEMSG       0x0001
// Stops the loop from sending WM_KICKIDLE to the window while it is idle. The MLF_ values are
// single bits and can be combined.
#define MLF_NOKICKIDLE      0x0002
#define MLF_SHOWONIDLE      0x0004

// RepositionBars
#define reposDefault 0
// Works out the area left over by the bars and returns it through lpRectParam without moving any
// window.
#define reposQuery 1
#define reposExtra 2

// Couples a C++ object with an HWND. The two have separate lifetimes: the object exists before the
// window is created, and it may outlive the window with m_hWnd back at NULL. Messages reach the
// virtual functions and message map while the handle is in the handle map.
class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    HWND m_hWnd;

    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    CWnd();
    // Explicit, so an HWND does not silently turn into a second CWnd for the same window;
    // FromHandle is the way to get an object for a handle.
    explicit CWnd(HWND hWnd);
    virtual ~CWnd();

    operator HWND() const { return AfxIsNullObject(this) ? NULL : m_hWnd; }
    // Works on a NULL pointer, so an optional parent or owner can be passed to Win32 without a
    // separate check.
    HWND GetSafeHwnd() const { return AfxIsNullObject(this) ? NULL : m_hWnd; }
    BOOL operator==(const CWnd& wnd) const { return m_hWnd == wnd.m_hWnd; }
    BOOL operator!=(const CWnd& wnd) const { return m_hWnd != wnd.m_hWnd; }

    // Handle map
    static CWnd* PASCAL FromHandle(HWND hWnd);
    // Gives NULL when no lasting CWnd belongs to the handle. FromHandle would answer with a
    // temporary object that must not be kept after the current message.
    static CWnd* PASCAL FromHandlePermanent(HWND hWnd);
    static void PASCAL DeleteTempMap();
    BOOL Attach(HWND hWndNew);
    // Breaks the tie between object and handle but leaves the window alive. Detach before
    // destroying a CWnd that does not own its window, or the window goes with it.
    HWND Detach();

    // Subclassing
    BOOL SubclassWindow(HWND hWnd);
    // Needs the dialog's controls to exist, so it belongs in or after dialog initialisation. After
    // it the control's messages pass through this object first.
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    // Puts the earlier window procedure back and returns the handle, leaving the window itself
    // alive.
    HWND UnsubclassWindow();
    // The hook for set-up that must work both for windows created through this class and for
    // existing ones that are subclassed. A subclassed window gets no WM_CREATE through this
    // object.
    virtual void PreSubclassWindow();

    // Creation
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID,
                        CCreateContext* pContext = NULL);
    // For a child window nIDorHMenu carries the child id cast to HMENU; for a top-level window it
    // is a real menu handle.
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                          DWORD dwStyle, int x, int y, int nWidth, int nHeight,
                          HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = NULL);
    virtual BOOL CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                          DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          LPVOID lpParam = NULL);
    // Destroys the window, not the C++ object. Whether the object goes too depends on the class's
    // PostNcDestroy.
    virtual BOOL DestroyWindow();
    // The last chance to change class, style or size before the window exists. Returning FALSE
    // abandons the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    enum AdjustType { adjustBorder = 0, adjustOutside = 1 };
    // Turns a wanted client rectangle into the window rectangle that yields it, changing the
    // rectangle in place.
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder);

    // Styles
    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Bits are removed before others are added, so a bit in both masks ends up set. A non-zero
    // nFlags also calls SetWindowPos, which frame styles need before they show.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    // The static forms take a raw handle and need no CWnd.
    static BOOL PASCAL ModifyStyle(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);
    static BOOL PASCAL ModifyStyleEx(HWND hWnd, DWORD dwRemove, DWORD dwAdd, UINT nFlags);

    // Owner and ids
    CWnd* GetOwner() const;
    // Sets who receives the window's notifications. This can differ from the Win32 parent, as with
    // a floating toolbar that still reports to its frame.
    void SetOwner(CWnd* pOwnerWnd);
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);

    // Messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Returns before the message is handled, so data behind lParam must outlive the call; the
    // address of a local variable does not.
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL SendNotifyMessage(UINT message, WPARAM wParam, LPARAM lParam) const;
    // bDeep also visits children of children. bOnlyPerm limits the call to windows that have a
    // lasting CWnd, which then receive the message directly.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                  BOOL bDeep = TRUE, BOOL bOnlyPerm = FALSE);
    static void PASCAL SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam,
                                                LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm);
    // The message now being handled on this thread. The pointer refers to thread state, so copy
    // the MSG if it is needed later.
    static const MSG* PASCAL GetCurrentMessage();

    // Text and font
    void SetWindowText(LPCTSTR lpszString);
    // nMaxCount includes the terminating null, so a buffer of 10 characters receives at most 9 of
    // text. The CString form sizes itself.
    int GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const;
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;
    // The window stores the font handle without owning it, so the CFont must live as long as the
    // window uses it.
    void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
    CFont* GetFont() const;

    // Menus
    CMenu* GetMenu() const;
    // The previous menu is not destroyed by Win32; the caller must keep or destroy it.
    BOOL SetMenu(CMenu* pMenu);
    void DrawMenuBar();
    // With bRevert TRUE the system menu returns to its default and any changed copy is discarded,
    // so earlier pointers to it are stale.
    CMenu* GetSystemMenu(BOOL bRevert) const;
    BOOL HiliteMenuItem(CMenu* pMenu, UINT nIDHiliteItem, UINT nHilite);

    // Size and position
    BOOL IsIconic() const;
    BOOL IsZoomed() const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
    // After success the system owns the region: the caller must not use or delete hRgn again.
    int SetWindowRgn(HRGN hRgn, BOOL bRedraw);
    int GetWindowRgn(HRGN hRgn) const;
    // pWndInsertAfter may be one of wndTop, wndBottom, wndTopMost and wndNoTopMost, or a sibling
    // to be placed behind. SWP_NOZORDER in nFlags makes it irrelevant.
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    UINT ArrangeIconicWindows();
    void BringWindowToTop();
    void GetWindowRect(LPRECT lpRect) const;
    void GetClientRect(LPRECT lpRect) const;
    BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
    BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
    void ClientToScreen(LPPOINT lpPoint) const;
    // Converts both corners, so the size is kept except in mirrored windows, where left and right
    // need care.
    void ClientToScreen(LPRECT lpRect) const;
    void ScreenToClient(LPPOINT lpPoint) const;
    void ScreenToClient(LPRECT lpRect) const;
    void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
    void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
    void CenterWindow(CWnd* pAlternateOwner = NULL);

    // Painting
    CDC* BeginPaint(LPPAINTSTRUCT lpPaint);
    // Must match BeginPaint with the same structure. The pair belongs in a WM_PAINT handler, where
    // it also validates the update region; without that the message keeps coming.
    void EndPaint(LPPAINTSTRUCT lpPaint);
    // Each device context from GetDC, GetWindowDC or GetDCEx has to go back through ReleaseDC.
    CDC* GetDC();
    CDC* GetWindowDC();
    CDC* GetDCEx(CRgn* prgnClip, DWORD flags);
    int ReleaseDC(CDC* pDC);
    void Print(CDC* pDC, DWORD dwFlags) const;
    void PrintClient(CDC* pDC, DWORD dwFlags) const;
    void UpdateWindow();
    // FALSE stops painting during bulk changes. Turning it on again does not repaint, so an
    // Invalidate usually follows.
    void SetRedraw(BOOL bRedraw = TRUE);
    // Ask before BeginPaint, which validates the region and leaves nothing to report.
    BOOL GetUpdateRect(LPRECT lpRect, BOOL bErase = FALSE);
    int GetUpdateRgn(CRgn* pRgn, BOOL bErase = FALSE);
    void Invalidate(BOOL bErase = TRUE);
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void InvalidateRgn(CRgn* pRgn, BOOL bErase = TRUE);
    void ValidateRect(LPCRECT lpRect);
    void ValidateRgn(CRgn* pRgn);
    BOOL ShowWindow(int nCmdShow);
    BOOL IsWindowVisible() const;
    void ShowOwnedPopups(BOOL bShow = TRUE);
    // With the default arguments the whole client area is invalidated, erased and painted before
    // the call returns.
    BOOL RedrawWindow(LPCRECT lpRectUpdate = NULL, CRgn* prgnUpdate = NULL,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // One window at a time can be locked in the system, so the lock should be short and released
    // with UnlockWindowUpdate.
    BOOL LockWindowUpdate();
    void UnlockWindowUpdate();
    BOOL EnableScrollBar(int nSBFlags, UINT nArrowFlags = ESB_ENABLE_BOTH);
    BOOL FlashWindow(BOOL bInvert);

    // Timers
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse,
                      void (CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD) = NULL);
    // WM_TIMER messages already in the queue are not removed, so a handler may run once more after
    // this.
    BOOL KillTimer(UINT_PTR nIDEvent);

    // State
    BOOL IsWindowEnabled() const;
    // The result tells the earlier state: non-zero means the window was disabled before, which
    // lets a caller restore it.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    // The active window, the capture and the focus belong to the calling thread's input queue, so
    // these getters give NULL while another thread holds them. The foreground window is
    // system-wide.
    static CWnd* PASCAL GetActiveWindow();
    CWnd* SetActiveWindow();
    static CWnd* PASCAL GetForegroundWindow();
    BOOL SetForegroundWindow();
    static CWnd* PASCAL GetCapture();
    CWnd* SetCapture();
    static CWnd* PASCAL GetFocus();
    CWnd* SetFocus();
    static CWnd* PASCAL GetDesktopWindow();

    // Dialog items
    void CheckDlgButton(int nIDButton, UINT nCheck);
    // The three ids describe a range, so the buttons of a group need consecutive ids with
    // nIDCheckButton among them.
    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton);
    CWnd* GetDlgItem(int nID) const;
    // Hands back the raw handle and so avoids making a temporary CWnd.
    void GetDlgItem(int nID, HWND* phWnd) const;
    // A result of 0 can mean the number zero or text that is not a number; lpTrans tells the two
    // apart.
    UINT GetDlgItemInt(int nID, BOOL* lpTrans = NULL, BOOL bSigned = TRUE) const;
    int GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const;
    int GetDlgItemText(int nID, CString& rString) const;
    CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
    UINT IsDlgButtonChecked(int nIDButton) const;
    LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
    void SetDlgItemText(int nID, LPCTSTR lpszString);
    BOOL ExecuteDlgInit(LPCTSTR lpszResourceName);
    BOOL ExecuteDlgInit(LPVOID lpResource);
    // Data exchange with the controls (CDataExchange, DoDataExchange: see afxdlg.h)
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // One function serves both directions: pDX says whether values move from controls to members
    // or back. Overrides call the base version first, then list their DDX and DDV calls, with each
    // validation right after the exchange it checks.
    virtual void DoDataExchange(CDataExchange* pDX);
    // Modal loop (dialogs, property sheets)
    int RunModalLoop(DWORD dwFlags = 0);
    // The modal loop asks this to learn whether to go on, so an override can end the loop on its
    // own condition.
    virtual BOOL ContinueModal();
    // Records the result that RunModalLoop returns and tells the loop to stop. It neither hides
    // nor destroys the window.
    virtual void EndModalLoop(int nResult);
    // Translates dialog keys such as Tab, Enter and Escape. When it returns TRUE the message is
    // done and must not be translated or dispatched again.
    BOOL IsDialogMessage(LPMSG lpMsg);

    // Scrolling
    int GetScrollPos(int nBar) const;
    void GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const;
    void ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect = NULL, LPCRECT lpClipRect = NULL);
    int SetScrollPos(int nBar, int nPos, BOOL bRedraw = TRUE);
    void SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw = TRUE);
    void ShowScrollBar(UINT nBar, BOOL bShow = TRUE);
    void EnableScrollBarCtrl(int nBar, BOOL bEnable = TRUE);
    // Gives the scroll bar control that serves this window, or NULL when the window uses its own
    // bars; the other scroll functions depend on that choice.
    virtual CScrollBar* GetScrollBarCtrl(int nBar) const;
    int ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip,
                       CRgn* prgnUpdate, LPRECT lpRectUpdate, UINT flags);
    BOOL SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
    // nMask picks the fields to fetch. SIF_ALL includes the 32-bit drag position, which the scroll
    // messages carry in 16 bits only.
    BOOL GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
    // The thumb stops at max - (page - 1), not at the end of the range: 0 to 99 with a page of 10
    // stops at 90.
    int GetScrollLimit(int nBar);

    // Window tree
    CWnd* ChildWindowFromPoint(POINT point) const;
    CWnd* ChildWindowFromPoint(POINT point, UINT nFlags) const;
    static CWnd* PASCAL FindWindow(LPCTSTR lpszClassName, LPCTSTR lpszWindowName);
    static CWnd* PASCAL FindWindowEx(HWND hwndParent, HWND hwndChildAfter,
                                     LPCTSTR lpszClass, LPCTSTR lpszWindow);
    CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
    CWnd* GetTopWindow() const;
    CWnd* GetWindow(UINT nCmd) const;
    CWnd* GetLastActivePopup() const;
    // Also true for indirect children, not just direct ones.
    BOOL IsChild(const CWnd* pWnd) const;
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    static CWnd* PASCAL WindowFromPoint(POINT point);
    // Searches children of children too, so an id used at two levels can find the window in the
    // nearer branch first.
    CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
    static CWnd* PASCAL GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm);
    CWnd* GetParentOwner() const;
    CWnd* GetTopLevelParent() const;
    // Follows owners as well as parents, so from inside a popup it leads on to the window behind;
    // GetTopLevelParent stops at the popup's own tree.
    CWnd* GetTopLevelOwner() const;
    CFrameWnd* GetParentFrame() const;
    CFrameWnd* GetTopLevelFrame() const;
    static CWnd* PASCAL GetSafeOwner(CWnd* pParent = NULL, HWND* pWndTop = NULL);
    // A cheap virtual test used while climbing the window tree for a frame, without a run-time
    // class check.
    virtual BOOL IsFrameWnd() const;

    // Alerts
    int MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption = NULL, UINT nType = MB_OK);

    // Clipboard, caret, icons, help
    BOOL OpenClipboard();
    // A thread's queue has a single caret, so create it on gaining the focus and destroy it on
    // losing the focus.
    void CreateCaret(CBitmap* pBitmap);
    void CreateSolidCaret(int nWidth, int nHeight);
    void CreateGrayCaret(int nWidth, int nHeight);
    static CPoint PASCAL GetCaretPos();
    static void PASCAL SetCaretPos(POINT point);
    // Hiding is cumulative: two HideCaret calls need two ShowCaret calls before the caret is seen
    // again.
    void HideCaret();
    void ShowCaret();
    void DragAcceptFiles(BOOL bAccept = TRUE);
    // Returns the previous icon. The window does not own the new one, so it must stay valid while
    // in use.
    HICON SetIcon(HICON hIcon, BOOL bBigIcon);
    HICON GetIcon(BOOL bBigIcon) const;
    BOOL SetWindowContextHelpId(DWORD dwContextHelpId);
    DWORD GetWindowContextHelpId() const;

    // Tool tips (no tool tip support yet: the call only records the wish)
    BOOL EnableToolTips(BOOL bEnable = TRUE);
    BOOL EnableTrackingToolTips(BOOL bEnable = TRUE);
    // Overrides fill pTI for the tool under the point and return its id, or -1 where there is
    // none. The point is in client coordinates.
    virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const;

    // Control bars in the client area (each child gets WM_SIZEPARENT)
    void RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver,
                        UINT nFlag = reposDefault, LPRECT lpRectParam = NULL,
                        LPCRECT lpRectClient = NULL, BOOL bStretch = TRUE);

    // Command UI of the child controls (dialog bars and dialogs)
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // Message processing
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Offers the message to PreTranslateMessage of the target window, then of each parent up to
    // hWndStop. TRUE means that it was consumed and must not be dispatched.
    static BOOL PASCAL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    // The answer goes through pvar, and FALSE says that the property is not supplied here.
    virtual BOOL OnAmbientProperty(void* pSite, DISPID dispid, VARIANT* pvar);

    // Window procedure
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // TRUE means handled, with the answer in *pResult. FALSE sends WindowProc on to DefWindowProc,
    // so an override that returns TRUE without setting the result gives the sender a stray value.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Runs after the last message, when the handle is already detached. Classes that live on the
    // heap delete themselves here, so nothing may touch the object afterwards.
    virtual void PostNcDestroy();
    // wParam holds the id and the notification code, and lParam the control's handle, which is 0
    // for menu items and accelerators.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // lParam points to an NMHDR. For notifications that expect an answer the value goes through
    // *pResult, not the return value.
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // Lets a control handle a notification that Windows sent to its parent, so the behaviour stays
    // in the control class. TRUE keeps the parent from handling it.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    static BOOL PASCAL ReflectLastMsg(HWND hWndChild, LRESULT* pResult = NULL);
    BOOL SendChildNotifyLastMsg(LRESULT* pResult = NULL);
    virtual WNDPROC* GetSuperWndProcAddr();
    // Repeats the default processing with the parameters of the current message, not those the
    // handler may have changed. To pass altered values, call DefWindowProc.
    LRESULT Default();

    // Handlers of window messages (their default passes the message to Default())
protected:
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
    afx_msg void OnCancelMode();
    afx_msg void OnChildActivate();
    afx_msg void OnClose();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg BOOL OnCopyData(CWnd* pWnd, COPYDATASTRUCT* pCopyDataStruct);
    // Return 0 to go on or -1 to have the window destroyed. An override calls the base first and
    // returns -1 if that did.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The brush returned is used after the handler ends and is not deleted by the system, so it
    // must be a member or a stock object.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // Children still exist at this point; they are destroyed after their parent receives this
    // message.
    afx_msg void OnDestroy();
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnEndSession(BOOL bEnding);
    afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
    // Returning TRUE says that the background is done, which stops the default erase and is the
    // usual way to avoid flicker when OnPaint fills everything.
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg BOOL OnHelpInfo(HELPINFO* lpHelpInfo);
    afx_msg void OnIconEraseBkgnd(CDC* pDC);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnMenuChar(UINT nChar, UINT nFlags, CMenu* pMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnMove(int x, int y);
    afx_msg void OnPaint();
    afx_msg void OnSyncPaint();
    afx_msg void OnParentNotify(UINT message, LPARAM lParam);
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg BOOL OnQueryEndSession();
    afx_msg BOOL OnQueryNewPalette();
    afx_msg BOOL OnQueryOpen();
    // TRUE stops further processing. FALSE lets the default choose the class cursor.
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTCard(UINT idAction, DWORD dwActionData);
    // The structure may be changed here to limit position or size. The Changed message that
    // follows reports the outcome.
    afx_msg void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
    // The drop handle must be released with DragFinish once the file names have been read.
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg void OnPaletteIsChanging(CWnd* pRealizeWnd);
    afx_msg void OnSizing(UINT nSide, LPRECT lpRect);
    afx_msg void OnMoving(UINT nSide, LPRECT lpRect);
    afx_msg void OnEnterSizeMove();
    afx_msg void OnExitSizeMove();
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    afx_msg BOOL OnDeviceChange(UINT nEventType, DWORD_PTR dwData);
    afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
    afx_msg void OnStyleChanging(int nStyleType, LPSTYLESTRUCT lpStyleStruct);

    // Non-client area
    afx_msg BOOL OnNcActivate(BOOL bActive);
    // On entry rgrc[0] is the proposed window rectangle; on return it must be the client
    // rectangle.
    afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
    afx_msg BOOL OnNcCreate(LPCREATESTRUCT lpCreateStruct);
    // The final message of a window. The base version detaches the handle and calls PostNcDestroy,
    // so an override must call it last.
    afx_msg void OnNcDestroy();
    // The point is in screen coordinates and may be negative on a monitor left of or above the
    // main one.
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnNcLButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcLButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcMButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnNcMButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcMButtonUp(UINT nHitTest, CPoint point);
    afx_msg void OnNcMouseMove(UINT nHitTest, CPoint point);
    afx_msg void OnNcPaint();
    afx_msg void OnNcRButtonDblClk(UINT nHitTest, CPoint point);
    afx_msg void OnNcRButtonDown(UINT nHitTest, CPoint point);
    afx_msg void OnNcRButtonUp(UINT nHitTest, CPoint point);

    // System
    afx_msg void OnDevModeChange(LPTSTR lpDeviceName);
    afx_msg void OnFontChange();
    afx_msg void OnPaletteChanged(CWnd* pFocusWnd);
    afx_msg void OnSysColorChange();
    // The system uses the low four bits of nID itself, so compare (nID & 0xFFF0) with the SC_
    // values.
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnTimeChange();
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnWinIniChange(LPCTSTR lpszSection);
    afx_msg void OnDisplayChange(UINT nImageDepth, int cxScreen, int cyScreen);
    afx_msg LRESULT OnThemeChanged();

    // Input
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnDeadChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // pScrollBar is NULL for the window's own bars. nPos has a meaning for the thumb codes only
    // and carries 16 bits, so long ranges need GetScrollInfo.
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    // nChar is a virtual key, not a character; translated text arrives in OnChar.
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    // The button may be released outside the window, so a drag needs SetCapture on button down to
    // receive this message.
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnMButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnXButtonDblClk(UINT nFlags, UINT nButton, CPoint point);
    afx_msg void OnXButtonDown(UINT nFlags, UINT nButton, CPoint point);
    afx_msg void OnXButtonUp(UINT nFlags, UINT nButton, CPoint point);
    // The result decides both whether the window is activated and whether the click is passed on,
    // through the MA_ values.
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    // zDelta is in units of WHEEL_DELTA (120), and fine wheels send less, so add up the rest. pt
    // is in screen coordinates, unlike the other mouse handlers.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnMouseHover(UINT nFlags, CPoint point);
    // Arrives only after TrackMouseEvent asked for it, and each request covers a single leave.
    afx_msg void OnMouseLeave();
    afx_msg void OnRButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnSysChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysDeadChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSysKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    // Says which keys the control wants for itself; without DLGC_WANTARROWS a dialog uses the
    // arrow keys to move the focus.
    afx_msg UINT OnGetDlgCode();

    // Menus
    afx_msg void OnInitMenu(CMenu* pMenu);
    // Comes just before a popup is shown, which makes it the place to bring item states up to
    // date.
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnEnterMenuLoop(BOOL bIsTrackPopupMenu);
    afx_msg void OnExitMenuLoop(BOOL bIsTrackPopupMenu);

    // Controls
    afx_msg int OnCharToItem(UINT nChar, CListBox* pListBox, UINT nIndex);
    // The result is -1, 0 or 1 for before, equal or after. It must be a consistent order, since
    // the control sorts by it.
    afx_msg int OnCompareItem(int nIDCtl, LPCOMPAREITEMSTRUCT lpCompareItemStruct);
    afx_msg void OnDeleteItem(int nIDCtl, LPDELETEITEMSTRUCT lpDeleteItemStruct);
    afx_msg void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    afx_msg void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    // Return -2 when the key has been fully handled, -1 for the default action, or the index of an
    // item to act on.
    afx_msg int OnVKeyToItem(UINT nKey, CListBox* pListBox, UINT nIndex);

    // Clipboard
    afx_msg void OnChangeCbChain(HWND hWndRemove, HWND hWndAfter);
    afx_msg void OnDestroyClipboard();
    afx_msg void OnDrawClipboard();
    afx_msg void OnRenderAllFormats();
    // The clipboard is already open here, so place the data without opening it.
    // OnRenderAllFormats, in contrast, has to open it first.
    afx_msg void OnRenderFormat(UINT nFormat);

public:
    WNDPROC m_pfnSuper;     // the window procedure replaced by subclassing
    UINT m_nFlags;          // WF_ flags
    // Holds the value given to EndModalLoop until the modal loop returns it.
    int m_nModalResult;

protected:
    HWND m_hWndOwner;       // owner given at creation when it differs from the parent

    BOOL HandleFloatingSysCommand(UINT nID, LPARAM lParam);
    static BOOL PASCAL GrayCtlColor(HDC hDC, HWND hWnd, UINT nCtlColor,
                                    HBRUSH hbrGray, COLORREF clrText);
    // Unpacks wParam and lParam according to the signature in the entry, then calls the handler. A
    // map macro that does not fit the handler's parameters would make that call go wrong.
    BOOL DispatchWndMsg(const AFX_MSGMAP_ENTRY* pEntry, UINT message, WPARAM wParam,
                        LPARAM lParam, LRESULT* pResult);

    DECLARE_MESSAGE_MAP()

    friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
    friend LRESULT AFXAPI AfxCallWndProc(CWnd*, HWND, UINT, WPARAM, LPARAM);
    friend class CCmdUI;
    friend class CFrameWnd;
};

// The window procedure of every window with a CWnd.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
WNDPROC AFXAPI AfxGetAfxWndProc();
// Gives the message to the object with the current-message record of the thread in place, so
// GetCurrentMessage and Default see it even for nested calls.
LRESULT AFXAPI AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam);
// Attach the next window created on this thread to pWnd (from WM_NCCREATE on).
void AFXAPI AfxHookWindowCreate(CWnd* pWnd);
// Belongs right after the creation call for which the hook was set, also when that call failed;
// otherwise the next unrelated window on the thread would be attached.
BOOL AFXAPI AfxUnhookWindowCreate();   // FALSE when the hook never attached a window

// Window classes.  AfxRegisterWndClass returns a name like "Afx:400000:b:10003:6:0", the
// same for the same arguments; the pointer stays valid for the life of the program.
LPCTSTR AFXAPI AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = 0,
                                   HBRUSH hbrBackground = 0, HICON hIcon = 0);
BOOL AFXAPI AfxRegisterClass(WNDCLASS* lpWndClass);
// Standard classes registered on first use
#define AFX_WND_REG              0x00001
#define AFX_WNDCONTROLBAR_REG    0x00002
#define AFX_WNDMDIFRAME_REG      0x00004
#define AFX_WNDFRAMEORVIEW_REG   0x00008
#define AFX_WNDCOMMCTLS_REG      0x00010
#define AFX_WNDOLECONTROL_REG    0x00020
#define AFX_WNDCOMMCTL_BAR_REG   0x01000
// The AFX_ values above are bits, so one call can ask for several classes. Asking again for a
// class already registered is harmless.
BOOL AFXAPI AfxDeferRegisterClass(LONG fToRegister);
BOOL AFXAPI AfxEndDeferRegisterClass(LONG fToRegister);
extern const TCHAR _afxWnd[];
extern const TCHAR _afxWndControlBar[];
extern const TCHAR _afxWndMDIFrame[];
extern const TCHAR _afxWndFrameOrView[];

// May be NULL early in start-up or in a thread without a main window.
CWnd* AFXAPI AfxGetMainWnd();

// Hourglass cursor for the life of the object
class CWaitCursor
{
public:
    // The constructor and destructor bracket the wait state, so an early return or an exception
    // also restores the cursor. Name the object: an unnamed temporary ends at once.
    CWaitCursor();
    ~CWaitCursor();
    // Shows the hourglass again after something else, such as a message box, changed the cursor.
    void Restore();
};

/////////////////////////////////////////////////////////////////////////////
// Creation context of frames and views

struct CCreateContext
{
    // The run-time class from which the frame creates its view; while it is NULL the frame creates
    // none by itself.
    CRuntimeClass* m_pNewViewClass;
    CDocument* m_pCurrentDoc;
    CDocTemplate* m_pNewDocTemplate;
    CView* m_pLastView;
    CFrameWnd* m_pCurrentFrame;

    // Clears the object bytewise, which is allowed because the members are plain pointers. A
    // CString or a virtual function added here would be overwritten, so such a change needs real
    // initialisation.
    CCreateContext() { memset(this, 0, sizeof(*this)); }
};

/////////////////////////////////////////////////////////////////////////////
// Printing state handed to a view's print functions

struct CPrintInfo
{
    CPrintInfo();
    ~CPrintInfo();

    CPrintDialog* m_pPD;        // the job's print dialog; NULL when none was shown
    BOOL m_bDocObject;
    BOOL m_bDirect;             // printed without asking
    BOOL m_bPreview;            // print preview
    // The view's OnPrepareDC can clear this when the document has no further page, which is how
    // printing stops if the page count is not known in advance.
    BOOL m_bContinuePrinting;   // FALSE ends the page loop
    // Counts from 1, like the page range; the view uses it to pick what to draw.
    UINT m_nCurPage;
    UINT m_nNumPreviewPages;
    CString m_strPageDesc;
    LPVOID m_lpUserData;
    CRect m_rectDraw;           // printable area of the current page, logical units
    int m_nJobNumber;

    // Page range (pages are numbered from 1); from/to default to min/max
    void SetMinPage(UINT nMinPage) { m_nMinPage = nMinPage; }
    void SetMaxPage(UINT nMaxPage) { m_nMaxPage = nMaxPage; }
    UINT GetMinPage() const { return m_nMinPage; }
    UINT GetMaxPage() const { return m_nMaxPage; }
    // 0 means not set. With pages 1 to 20, SetPrintRange(3, 5) gives 3 and 5, while
    // SetPrintRange(0, 0) gives 1 and 20. The values are not checked against the limits.
    UINT GetFromPage() const { return m_nFromPage != 0 ? m_nFromPage : m_nMinPage; }
    UINT GetToPage() const { return m_nToPage != 0 ? m_nToPage : m_nMaxPage; }
    UINT GetOffsetPage() const { return m_nOffsetPage; }
    void SetPrintRange(UINT nFromPage, UINT nToPage) { m_nFromPage = nFromPage; m_nToPage = nToPage; }

private:
    UINT m_nMinPage;
    UINT m_nMaxPage;
    UINT m_nFromPage;
    UINT m_nToPage;
    UINT m_nOffsetPage;
    // Not copyable: the print functions share one object by pointer, so a change made in one of
    // them is seen by the loop that drives the pages.
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;
};

/////////////////////////////////////////////////////////////////////////////
// CFrameWnd

// Frame styles
#define FWS_ADDTOTITLE  0x00008000L
// These share the low half of the window style, whose meaning Windows leaves to each window class,
// so they apply to frames only.
#define FWS_PREFIXTITLE 0x00004000L
#define FWS_SNAPTOBARS  0x00002000L

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    // Stands for a position and size chosen by Windows, so it is a marker and not a rectangle to
    // calculate with.
    static const CRect rectDefault;

    CFrameWnd();
    virtual ~CFrameWnd();

    // Differs in parameters from CWnd::Create and hides it: after the parent come a menu name and
    // an extended style in place of a child id.
    BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                DWORD dwStyle = WS_OVERLAPPEDWINDOW, const RECT& rect = rectDefault,
                CWnd* pParentWnd = NULL, LPCTSTR lpszMenuName = NULL, DWORD dwExStyle = 0,
                CCreateContext* pContext = NULL);
    // The one resource id selects the menu, accelerator table, icon and title string together, so
    // those resources must share it.
    virtual BOOL LoadFrame(UINT nIDResource,
                           DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL);
    // Makes the view from the class in the context. The default id marks it as the main pane, the
    // window that layout gives the space left over by the bars.
    CWnd* CreateView(CCreateContext* pContext, UINT nID = AFX_IDW_PANE_FIRST);

    // Active view and document
    virtual CDocument* GetActiveDocument();
    CView* GetActiveView() const;
    // With bNotify TRUE the old and the new view hear of the change through OnActivateView. Pass
    // NULL before the active view is destroyed, or m_pViewActive would dangle.
    void SetActiveView(CView* pViewNew, BOOL bNotify = TRUE);
    // For a plain frame this is the frame itself; CMDIFrameWnd overrides it to answer with the
    // active child.
    virtual CFrameWnd* GetActiveFrame();

    // Title
    void SetTitle(LPCTSTR lpszTitle);
    CString GetTitle() const;
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    void UpdateFrameTitleForDocument(LPCTSTR lpszDocName);
    virtual void SetMessageText(LPCTSTR lpszText);
    // Takes the id of a string resource, where the form above takes the text.
    void SetMessageText(UINT nID);

    // Layout
    virtual void RecalcLayout(BOOL bNotify = TRUE);
    // Shows or hides a control bar of the frame and lays the frame out again (at once, or
    // at the next idle time with bDelay).
    void ShowControlBar(class CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // The bars of the frame may dock (CBRS_ALIGN_*); floating bars get frames of the floating
    // frame class (CMiniDockFrameWnd unless the frame names another).
    void EnableDocking(DWORD dwDockStyle);
    // Moves the bar into a new floating frame at the screen point, with the bar style.
    void FloatControlBar(class CControlBar* pBar, CPoint point, DWORD dwStyle = 0x2000L);
    // Docks the bar along the frame's edge that the dock bar id names (AFX_IDW_DOCKBAR_TOP, ...;
    // 0: the first side the bar allows, top, bottom, left, right); a floating bar leaves its
    // floating frame. Nothing for a side the bar does not allow.
    void DockControlBar(class CControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = NULL);
    // -1 leaves the show state to the frame, which keeps a visible window as it is and restores a
    // minimised one.
    virtual void ActivateFrame(int nCmdShow = -1);
    // Sends the first update to the views before the frame is shown, so that they do not paint
    // without their data.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);
    virtual void GetMessageString(UINT nID, CString& rMessage) const;
    BOOL IsFrameWnd() const override;
    virtual BOOL NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder);
    // Calls nest, so each BeginModalState needs its EndModalState before the other windows are
    // enabled again.
    void BeginModalState();
    void EndModalState();
    BOOL InModalState() const;
    void ShowOwnedWindows(BOOL bShow);
    // A print preview takes the frame's main pane place (TRUE) or gives it back (FALSE).
    virtual void OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState);
    virtual void DelayUpdateFrameMenu(HMENU hMenuAlt);
    // NULL asks for the frame's normal choice of menu; ChooseFrameMenu holds that rule.
    virtual void OnUpdateFrameMenu(HMENU hMenuAlt);
    virtual HACCEL GetDefaultAccelerator();
    virtual CWnd* GetMessageBar();
    HMENU GetDefaultMenu() const { return m_hMenuDefault; }

    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;
    BOOL DestroyWindow() override;

    BOOL m_bAutoMenuEnable;   // disable menu items without a command handler
    int m_nWindow;            // window number in the title (":2"), -1 for none
    HMENU m_hMenuDefault;
    HACCEL m_hAccelTable;
    DWORD m_dwPromptContext;
    BOOL m_bHelpMode;
    CFrameWnd* m_pNextFrameWnd;
    CRect m_rectBorder;
    UINT m_nIDHelp;
    UINT m_nIDTracking;
    // Remembers the prompt id shown last, while m_nIDTracking is the one wanted now; comparing the
    // two avoids rewriting the same text.
    UINT m_nIDLastMessage;
    CView* m_pViewActive;
    // Collects work to be done at idle time. Repeated requests set the same bits, so many changes
    // in a row cost one update.
    int m_nIdleFlags;
    enum IdleFlags { idleMenu = 1, idleTitle = 2, idleNotify = 4, idleLayout = 8 };
    void DelayUpdateFrameTitle() { m_nIdleFlags |= idleTitle; }
    // With bNotify TRUE this adds idleLayout | idleNotify = 8 | 4 = 12, otherwise 8. Bits are only
    // added, so a later call with FALSE does not withdraw a notification already asked for.
    void DelayRecalcLayout(BOOL bNotify = TRUE)
    { m_nIdleFlags |= (idleLayout | (bNotify ? idleNotify : 0)); }
    // Guards against re-entry: moving bars and panes sends size messages that would start the
    // layout again from inside itself.
    BOOL m_bInRecalcLayout;
    DWORD m_dwDockStyle;
    CRuntimeClass* m_pFloatingFrameClass;
    CString m_strTitle;
    HMENU m_hMenuAlt;

protected:
    void BringToTop(int nCmdShow);
    // The menu a frame shows: hMenuAlt, else the active document's, else the default one.
    HMENU ChooseFrameMenu(HMENU hMenuAlt);
    // The place to create a splitter or several panes in place of the single view. FALSE makes the
    // creation of the frame fail.
    virtual BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext);
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL LoadAccelTable(LPCTSTR lpszResourceName);
    LPCTSTR GetIconWndClass(DWORD dwDefaultStyle, UINT nIDResource);
    // Takes the context as its own argument because an MDI child receives its creation data
    // wrapped differently from a top-level frame.
    int OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext);

    // An override must call this base version, which builds the client area, before it adds bars.
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    // Runs the update handlers of the popup's items before they are seen, so menu state is
    // computed on opening.
    afx_msg void OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu);
    afx_msg void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu);
    afx_msg void OnEnterIdle(UINT nWhy, CWnd* pWho);
    afx_msg BOOL OnQueryEndSession();
    afx_msg void OnEndSession(BOOL bEnding);
    afx_msg void OnDropFiles(HDROP hDropInfo);
    afx_msg LRESULT OnSetMessageString(WPARAM wParam, LPARAM lParam);
    // Sent at idle time so that visible bars refresh their command state without being opened as a
    // menu is.
    afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnCommandHelp(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()
    friend class CWinApp;
    friend class CView;
};

/////////////////////////////////////////////////////////////////////////////
// CMDIFrameWnd, CMDIChildWnd: the Win32 multiple-document interface.  The frame's client area
// holds an MDICLIENT window (id AFX_IDW_PANE_FIRST) whose children are the CMDIChildWnd frames.

class CMDIChildWnd;

// The outer window of an MDI program. It forwards questions about the active view, frame and
// document to the active child, and falls back on its own answers when no child is open.
class CMDIFrameWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIFrameWnd)
public:
    CMDIFrameWnd();
    ~CMDIFrameWnd() override;

    // Kept as a raw handle, and target of the WM_MDI messages behind the MDI functions.
    HWND m_hWndMDIClient;

    // Creates the MDICLIENT; pWindowMenu receives the list of child windows (may be NULL).
    virtual BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);
    // The popup of hMenuBar that lists the children: the last one holding a window command
    // (ID_WINDOW_NEW ... ID_WINDOW_SPLIT); NULL when there is none.
    virtual HMENU GetWindowMenuPopup(HMENU hMenuBar);

    // The active child, and whether it is maximised; NULL when there is no child.
    CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = NULL) const;
    void MDIActivate(CWnd* pWndActivate);
    void MDIMaximize(CWnd* pWnd);
    void MDIRestore(CWnd* pWnd);
    void MDINext();
    void MDIPrev();
    void MDICascade();
    void MDITile(int nType = MDITILE_HORIZONTAL);
    void MDIIconArrange();
    // Both menus change together, since the window list lives in a popup of the new menu. The menu
    // bar must be redrawn afterwards.
    CMenu* MDISetMenu(CMenu* pFrameMenu, CMenu* pWindowMenu);

    CFrameWnd* GetActiveFrame() override;
    CDocument* GetActiveDocument() override;
    // Accelerators of the active child come before the frame's own, and the MDI system keys such
    // as Ctrl+F6 after both.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The active child is asked first, so its view and document can take a command before the main
    // frame and the application do.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void OnUpdateFrameMenu(HMENU hMenuAlt) override;
    void DelayUpdateFrameMenu(HMENU hMenuAlt) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Unhandled messages go to DefFrameProc with the MDICLIENT.
    LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnDestroy();
    // Returns a BOOL so that a command which does not fit can be passed on: FALSE lets the routing
    // continue.
    afx_msg BOOL OnMDIWindowCmd(UINT nID);
    afx_msg void OnUpdateMDIWindowCmd(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()
};

class CMDIChildWnd : public CFrameWnd
{
    DECLARE_DYNCREATE(CMDIChildWnd)
public:
    CMDIChildWnd();
    ~CMDIChildWnd() override;

    // Creates the child in the frame's MDICLIENT (the main window when pParentWnd is NULL).
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                        const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = NULL,
                        CCreateContext* pContext = NULL);
    // The default includes WS_CHILD because an MDI child lives inside the MDICLIENT, unlike the
    // frames of the base class.
    BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = NULL, CCreateContext* pContext = NULL) override;

    // The direct parent of a child is the MDICLIENT, so the frame is two steps up: the parent of
    // the parent.
    CMDIFrameWnd* GetMDIFrame() const;
    void MDIDestroy();
    // Asks the MDICLIENT to bring this child forward; it does not make the frame the foreground
    // application.
    void MDIActivate();
    void MDIMaximize();
    void MDIRestore();

    // Destroys through the MDICLIENT so that it picks the next active child.
    BOOL DestroyWindow() override;
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // A child has no status bar of its own, so messages go to the bar of the MDI frame.
    CWnd* GetMessageBar() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // Unhandled messages go to DefMDIChildProc.
    LRESULT DefWindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    // Both the child losing activation and the one gaining it receive this; bActivate tells which
    // side this window is on, and either pointer can be NULL.
    afx_msg void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    DECLARE_MESSAGE_MAP()
};

/////////////////////////////////////////////////////////////////////////////
// CView

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
protected:
    // Protected because views are made through their run-time class by a frame or template, then
    // deleted by themselves.
    CView();
public:
    virtual ~CView();

    // NULL until the view joins a document through AddView, so a derived class must not count on
    // it in its constructor.
    CDocument* GetDocument() const { return m_pDocument; }
    virtual BOOL IsSelected(const CObject* pDocItem) const;

    // One drawing function serves the screen, the printer and the preview, so it should rely on
    // the device context given and not on the client area.
    virtual void OnDraw(CDC* pDC) = 0;
    // Called once the view is attached to its document and before it is first seen; the base
    // version leads to OnUpdate.
    virtual void OnInitialUpdate();
    // Runs before each screen paint and before each printed page. pInfo is NULL on the screen, so
    // test it before using the page number.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL);
    // bDoScroll FALSE only asks whether scrolling is possible, without moving anything.
    virtual BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE);
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);
    virtual void OnActivateFrame(UINT nState, CFrameWnd* pFrameWnd);
    // pSender is the view that made the change, or NULL, and the hints come unchanged from
    // UpdateAllViews. With no hint, assume that everything changed.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);

    // Printing
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    // Second step of a print job: OnPreparePrinting sets the range, this creates fonts and the
    // like, then OnPrepareDC and OnPrint alternate for each page, and OnEndPrinting frees what was
    // made here.
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);
    // Print preview (afxprint.h): the preview view of the class takes the place of the main
    // pane of the printed view's top-level frame, with the dialog bar of the template above
    // it; the preview owns the state. FALSE, and the frame as it was, when it cannot start.
    BOOL DoPrintPreview(UINT nIDResource, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                        CPrintPreviewState* pState);
    // The preview ends: OnEndPrinting, then the preview gives the frame back and goes.
    virtual void OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // A view deletes itself here, so it must be created with new and not be a member or local
    // object.
    void PostNcDestroy() override;
    // The view tries its own map first, then hands the command to its document.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;

    // A plain back pointer, set and cleared by the document's AddView and RemoveView.
    CDocument* m_pDocument;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    // A click makes this the active view of its frame, so commands then go to the pane the user
    // works in.
    afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

    DECLARE_MESSAGE_MAP()
    friend class CDocument;
    friend class CFrameWnd;
};

/////////////////////////////////////////////////////////////////////////////
// CScrollView

class CScrollView : public CView
{
    DECLARE_DYNAMIC(CScrollView)
protected:
    CScrollView();
public:
    virtual ~CScrollView();

    static const SIZE sizeDefault;   // a tenth (line) or the whole client (page)

    // Sizes are in units of nMapMode. Call it from OnInitialUpdate and again when the document's
    // size changes, since the bars follow these values.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    // Scales the drawing to the window instead of scrolling it, so this mode and SetScrollSizes
    // replace each other.
    void SetScaleToFitSize(SIZE sizeTotal);
    CPoint GetScrollPosition() const;        // logical units
    CPoint GetDeviceScrollPosition() const;  // pixels
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    void ScrollToPosition(POINT pt);         // logical units
    // Paints the part of the client area that the document does not cover; without it a custom
    // background leaves that part untouched.
    void FillOutsideRect(CDC* pDC, CBrush* pBrush);
    void ResizeParentToFit(BOOL bShrinkOnly = TRUE);
    BOOL DoMouseWheel(UINT fFlags, short zDelta, CPoint point);

    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = NULL) override;
    void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = adjustBorder) override;
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;

protected:
    int m_nMapMode;
    CSize m_totalLog;
    // The totals in pixels, kept beside the logical size because scroll bars and window scrolling
    // work in device units.
    CSize m_totalDev;
    CSize m_pageDev;
    CSize m_lineDev;
    BOOL m_bCenter;
    // Set while the bars are being adjusted: showing a bar changes the client area and sends
    // WM_SIZE, which would otherwise start another round.
    BOOL m_bInsideUpdate;

    void CenterOnPoint(CPoint ptCenter);
    void ScrollToDevicePosition(POINT ptDev);
    virtual void UpdateBars();
    BOOL GetTrueClientSize(CSize& size, CSize& sizeSb);
    void GetScrollBarSizes(CSize& sizeSb);
    // The bars depend on each other: a horizontal bar takes height, which can make a vertical one
    // necessary, and that takes width in turn. needSb reports the outcome per direction.
    void GetScrollBarState(CSize sizeClient, CSize& needSb, CSize& sizeRange, CPoint& ptMove,
                           BOOL bInsideClient);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg BOOL OnMouseWheel(UINT fFlags, short zDelta, CPoint point);

    DECLARE_MESSAGE_MAP()
};

/////////////////////////////////////////////////////////////////////////////
// CDocument

class CDocument : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocument)
public:
    CDocument();
    virtual ~CDocument();

    const CString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(LPCTSTR lpszTitle);
    const CString& GetPathName() const { return m_strPathName; }
    // Normally sets the title from the file name as well. bAddToMRU FALSE keeps the file out of
    // the recent list.
    virtual void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE);
    CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }
    virtual BOOL IsModified() { return m_bModified; }
    // Drives the save prompt: code that changes the data must set the flag, and saving clears it.
    virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    // Views
    virtual POSITION GetFirstViewPosition() const;
    // Returns the view at rPosition and moves on; rPosition is NULL after the last view. Fetch the
    // next position before doing anything that can close the view.
    virtual CView* GetNextView(POSITION& rPosition) const;
    void AddView(CView* pView);
    // Removing the last view can delete the document when m_bAutoDelete is set, so do not use the
    // document after this call.
    void RemoveView(CView* pView);
    // Calls OnUpdate in the document's views except pSender, which has already shown the change.
    // Pass NULL to reach all of them.
    void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = NULL);
    virtual void OnChangedViewList();
    void SendInitialUpdate();

    // File handling
    virtual void DeleteContents();
    // In a single-document program the same object is used again for each new file, so reset the
    // data here or in DeleteContents, not in the constructor.
    virtual BOOL OnNewDocument();
    virtual BOOL OnOpenDocument(LPCTSTR lpszPathName);
    virtual BOOL OnSaveDocument(LPCTSTR lpszPathName);
    // Closes the frames that show the document and then deletes it if m_bAutoDelete says so; the
    // caller must treat the object as gone.
    virtual void OnCloseDocument();
    virtual void ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving,
                                         UINT nIDPDefault);
    virtual CFile* GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError);
    // Counterpart of GetFile. bAbort TRUE drops the file without raising further errors, for use
    // after a failure.
    virtual void ReleaseFile(CFile* pFile, BOOL bAbort);
    // Asks to save only when no other frame still shows the document; closing one of two windows
    // loses nothing.
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual BOOL SaveModified();   // TRUE when closing may go on
    virtual void PreCloseFrame(CFrameWnd* pFrame);
    // A NULL path asks the user for a name. bReplace FALSE writes a copy and leaves the document's
    // own path as it is.
    virtual BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE);
    virtual BOOL DoFileSave();
    // Renumbers the frames showing this document, so titles read ":1" and ":2" while there are two
    // and drop the number when one is left.
    virtual void UpdateFrameCounts();
    // NULL means that the document has no menu of its own and the frame uses its default.
    virtual HMENU GetDefaultMenu();
    virtual HACCEL GetDefaultAccelerator();

    // After the document's own map the command goes on to the template it belongs to.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CString m_strTitle;
    CString m_strPathName;
    CDocTemplate* m_pDocTemplate;
    // Holds CView pointers as void*, in the order they were added. The list does not own the
    // views, which delete themselves.
    CPtrList m_viewList;
    BOOL m_bModified;
    BOOL m_bAutoDelete;   // delete the document when its last view goes
    BOOL m_bEmbedded;

protected:
    afx_msg void OnFileClose();
    afx_msg void OnFileSave();
    afx_msg void OnFileSaveAs();

    DECLARE_MESSAGE_MAP()
    friend class CDocTemplate;
};

/////////////////////////////////////////////////////////////////////////////
// Document templates

class CDocTemplate : public CCmdTarget
{
    DECLARE_DYNAMIC(CDocTemplate)
protected:
    // Records the resource id and the three run-time classes; nothing is created until a document
    // is opened. Those classes must support dynamic creation.
    CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                 CRuntimeClass* pViewClass);
public:
    virtual ~CDocTemplate();

    // Substrings of the template's string resource, separated by '\n'
    enum DocStringIndex
    {
        // The values are the positions of the substrings, from 0 to 6, so their order must match
        // the resource: in "Main\nDoc\nSheet" docName is "Doc" and filterName has no text.
        windowTitle,
        docName,
        fileNewName,
        filterName,
        filterExt,
        regFileTypeId,
        regFileTypeName
    };
    // Returns FALSE when the resource has fewer parts than the index asks for.
    virtual BOOL GetDocString(CString& rString, enum DocStringIndex index) const;

    virtual POSITION GetFirstDocPosition() const = 0;
    virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
    virtual void AddDocument(CDocument* pDoc);
    virtual void RemoveDocument(CDocument* pDoc);
    virtual void LoadTemplate();

    enum Confidence
    {
        // Ordered from weakest to strongest, so the manager can keep the best match with a plain
        // comparison. A new value must take its proper place in that order.
        noAttempt,
        maybeAttemptForeign,
        maybeAttemptNative,
        yesAttemptForeign,
        yesAttemptNative,
        yesAlreadyOpen
    };
    // rpDocMatch receives the open document when the answer is yesAlreadyOpen, and then that
    // document is activated instead of loaded again.
    virtual Confidence MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch);

    virtual CDocument* CreateNewDocument();
    // pOther can supply the frame whose view or document set-up the new one follows, as when
    // opening a second window.
    virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
    // A frame of the template's class loaded with that style under that parent (null: none).
    CFrameWnd* CreateFrameWithStyle(CDocument* pDoc, CFrameWnd* pOther, DWORD dwStyle, CWnd* pParent);
    virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    // A NULL path creates a new untitled document; otherwise the file is loaded. NULL comes back
    // on failure.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
    virtual void SetDefaultTitle(CDocument* pDocument) = 0;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    UINT m_nIDResource;
    CRuntimeClass* m_pDocClass;
    CRuntimeClass* m_pFrameClass;
    CRuntimeClass* m_pViewClass;
    CString m_strDocStrings;
    // Lets the manager delete a template made with new when the program ends.
    BOOL m_bAutoDelete;
};

// Template that keeps a single document. Opening another file reuses that document and its frame,
// so pointers to them stay valid while their contents change.
class CSingleDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                       CRuntimeClass* pViewClass);
    virtual ~CSingleDocTemplate();

    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    // NULL while nothing is open; GetFirstDocPosition and GetNextDoc describe a list of at most
    // this one document.
    CDocument* m_pOnlyDoc;
};

// Template that keeps a list of documents, each with its own object and frame. The menu and
// accelerator table are loaded once and shared by its frames.
class CMultiDocTemplate : public CDocTemplate
{
    DECLARE_DYNAMIC(CMultiDocTemplate)
public:
    CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    virtual ~CMultiDocTemplate();

    void LoadTemplate() override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;
    POSITION GetFirstDocPosition() const override;
    CDocument* GetNextDoc(POSITION& rPos) const override;
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    // Shared by the template's frames, so a frame must not destroy it; it belongs to the template.
    HMENU m_hMenuShared;
    HACCEL m_hAccelTable;
    CPtrList m_docList;
    // Supplies the number in default titles of new documents. It counts up and is not lowered when
    // a document closes.
    UINT m_nUntitledCount;
};

// The application's list of templates and the file commands over them.
class CDocManager : public CObject
{
    DECLARE_DYNAMIC(CDocManager)
public:
    CDocManager();
    virtual ~CDocManager();

    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    virtual POSITION GetFirstDocTemplatePosition() const;
    virtual CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual void RegisterShellFileTypes(BOOL bCompat);
    // Asks each template how well it matches and opens with the best one. If the file is already
    // open, its frame is brought forward instead.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    // Stops at the first document whose save prompt is cancelled and returns FALSE, so the program
    // should then stay open.
    virtual BOOL SaveAllModified();
    virtual void CloseAllDocuments(BOOL bEndSession);
    virtual int GetOpenDocumentCount();
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags,
                                  BOOL bOpenFileDialog, CDocTemplate* pTemplate);
    // With one template it is used at once; with several the user has to choose.
    virtual void OnFileNew();
    virtual void OnFileOpen();

    // Template pointers held as void* in the order of registration.
    CPtrList m_templateList;
};

/////////////////////////////////////////////////////////////////////////////
// Threads

typedef UINT (AFX_CDECL* AFX_THREADPROC)(LPVOID);

class CWinThread : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread();
    // Form for a worker thread, which runs pfnThreadProc. The default form is for classes that
    // override InitInstance and run a message loop.
    CWinThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam);
    virtual ~CWinThread();

    // Starts a thread for an object already made with new; the object must exist as long as the
    // thread runs.
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0,
                      LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);

    // Destroying this window ends the thread's message loop, which for the main thread ends the
    // program.
    CWnd* m_pMainWnd;
    CWnd* m_pActiveWnd;
    // When TRUE the object deletes itself as the thread ends, so a pointer from AfxBeginThread can
    // go stale at any time. To wait on m_hThread, start suspended, clear this, then resume.
    BOOL m_bAutoDelete;
    HANDLE m_hThread;
    DWORD m_nThreadID;
    operator HANDLE() const { return AfxIsNullObject(this) ? NULL : m_hThread; }

    int GetThreadPriority();
    BOOL SetThreadPriority(int nPriority);
    DWORD SuspendThread();
    // Win32 counts suspensions, so as many resumes as suspends are needed. The result is the
    // earlier count, or (DWORD)-1 on failure.
    DWORD ResumeThread();
    // Fails if the thread has no message queue yet. Such messages have no window and are lost when
    // a modal loop outside the framework dispatches them.
    BOOL PostThreadMessage(UINT message, WPARAM wParam, LPARAM lParam);

    // First step of a thread with a message loop: TRUE leads on to Run, FALSE skips it and goes to
    // ExitInstance.
    virtual BOOL InitInstance();
    virtual int Run();
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Fetches, translates and dispatches one message, and returns FALSE on WM_QUIT, the signal for
    // Run to finish.
    virtual BOOL PumpMessage();
    // lCount grows with each call while no message arrives and restarts from 0 after one does, so
    // costly work can wait for a higher count. Keep each step short, since input is not handled
    // meanwhile.
    virtual BOOL OnIdle(LONG lCount);   // TRUE while more idle processing is wanted
    // Filters out messages that should not restart idle work, such as a mouse move to the same
    // point, which m_ptCursorLast and m_nMsgLast help to recognise.
    virtual BOOL IsIdleMessage(MSG* pMsg);
    virtual int ExitInstance();
    // Receives exceptions that escape a message handler, so that they do not unwind through the
    // window procedure into Windows.
    virtual LRESULT ProcessWndProcException(CException* e, const MSG* pMsg);
    virtual BOOL ProcessMessageFilter(int code, LPMSG lpMsg);
    virtual CWnd* GetMainWnd();
    virtual void Delete();

    // Handlers of ON_THREAD_MESSAGE entries for messages without a window
    BOOL DispatchThreadMessageEx(MSG* pMsg);

    MSG m_msgCur;
    LPVOID m_pThreadParams;
    AFX_THREADPROC m_pfnThreadProc;
    CPoint m_ptCursorLast;
    UINT m_nMsgLast;
    int m_nDisablePumpCount;

protected:
    void CommonConstruct();
    // The system's thread entry needs the protected parts of the object to run it and to clean up.
    friend UINT APIENTRY _AfxThreadEntry(void* pParam);
};

CWinThread* AFXAPI AfxBeginThread(AFX_THREADPROC pfnThreadProc, LPVOID pParam,
                                  int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                                  DWORD dwCreateFlags = 0,
                                  LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
// Creates the object through its run-time class, so the class needs dynamic creation. This starts
// a thread that runs a message loop.
CWinThread* AFXAPI AfxBeginThread(CRuntimeClass* pThreadClass,
                                  int nPriority = THREAD_PRIORITY_NORMAL, UINT nStackSize = 0,
                                  DWORD dwCreateFlags = 0,
                                  LPSECURITY_ATTRIBUTES lpSecurityAttrs = NULL);
CWinThread* AFXAPI AfxGetThread();
// Must be called on the thread that is to end. Local objects on its stack are not destroyed, so
// returning from the thread function is the better way.
void AFXAPI AfxEndThread(UINT nExitCode, BOOL bDelete = TRUE);
BOOL AFXAPI AfxPumpMessage();
BOOL AFXAPI AfxIsIdleMessage(MSG* pMsg);
void AFXAPI AfxPostQuitMessage(int nExitCode);

/////////////////////////////////////////////////////////////////////////////
// Command line

class CCommandLineInfo : public CObject
{
public:
    CCommandLineInfo();
    virtual ~CCommandLineInfo();

    // Called for each parameter; bFlag when it began with '/' or '-' (then without it)
    virtual void ParseParam(const TCHAR* pszParam, BOOL bFlag, BOOL bLast);

    BOOL m_bShowSplash;
    BOOL m_bRunEmbedded;
    BOOL m_bRunAutomated;
    enum
    {
        // The default choice and also value 0, so a start without parameters opens a new document
        // unless the program sets FileNothing.
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        FileDDE,
        AppRegister,
        AppUnregister,
        FileNothing = -1
    } m_nShellCommand;
    CString m_strFileName;
    // Filled for FilePrintTo, where printer, driver and port follow the file name in that order.
    CString m_strPrinterName;
    CString m_strDriverName;
    CString m_strPortName;

protected:
    void ParseParamFlag(const char* pszParam);
    void ParseParamNotFlag(const TCHAR* pszParam);
    // Runs its decision after the last parameter: a file name without a command flag turns the
    // default FileNew into FileOpen.
    void ParseLast(BOOL bLast);
};

/////////////////////////////////////////////////////////////////////////////
// CWinApp

class CWinApp : public CWinThread
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // A program has one such object, normally global, so that AfxGetApp already finds it when
    // start-up code runs.
    explicit CWinApp(LPCTSTR lpszAppName = NULL);
    virtual ~CWinApp();

    LPCTSTR m_pszAppName;       // title of message boxes and the registry key
    HINSTANCE m_hInstance;
    LPTSTR m_lpCmdLine;
    int m_nCmdShow;
    LPCTSTR m_pszExeName;       // module name without path and extension
    LPCTSTR m_pszHelpFilePath;
    LPCTSTR m_pszProfileName;   // .INI file, or the application key under m_pszRegistryKey
    LPCTSTR m_pszRegistryKey;   // HKCU\Software\<m_pszRegistryKey>\<m_pszProfileName>
    // NULL until the first AddDocTemplate, so programs without documents do not have one.
    CDocManager* m_pDocManager;
    BOOL m_bHelpMode;

    // Resources
    HCURSOR LoadCursor(LPCTSTR lpszResourceName) const;
    HCURSOR LoadCursor(UINT nIDResource) const;
    HCURSOR LoadStandardCursor(LPCTSTR lpszCursorName) const;
    HCURSOR LoadOEMCursor(UINT nIDCursor) const;
    HICON LoadIcon(LPCTSTR lpszResourceName) const;
    HICON LoadIcon(UINT nIDResource) const;
    HICON LoadStandardIcon(LPCTSTR lpszIconName) const;
    HICON LoadOEMIcon(UINT nIDIcon) const;

    // Settings
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = NULL);
    // A NULL value removes the entry and a NULL entry the whole section, so an empty string must
    // be passed as "" to be stored.
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    // *ppData is allocated with new BYTE[]; the caller deletes it with delete[]
    BOOL GetProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPBYTE pData, UINT nBytes);
    // Switches the profile functions from the .INI file to the registry, so call it before the
    // first setting is read, as in InitInstance.
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    void SetRegistryKey(UINT nIDRegistryKey);
    HKEY GetAppRegistryKey();                 // the caller closes the key
    HKEY GetSectionKey(LPCTSTR lpszSection);  // the caller closes the key
    // Works depth first, because RegDeleteKey refuses a key that still has subkeys.
    LONG DelRegTree(HKEY hParentKey, const CString& strKeyName);
    // Call it after SetRegistryKey, or the recent files are read from the wrong place. 0 keeps no
    // list.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);

    // Documents
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    int GetOpenDocumentCount();
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate);
    void EnableShellOpen();
    void RegisterShellFileTypes(BOOL bCompat = FALSE);

    // Start-up
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Acts on what ParseCommandLine recorded. FALSE asks InitInstance to return FALSE as well,
    // either after a failure or after a job such as printing that needs no main window.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);
    void SetCurrentHandles();
    virtual BOOL InitApplication();

    BOOL InitInstance() override;
    int ExitInstance() override;
    // Runs the message loop after InitInstance has succeeded, and returns the exit code from
    // ExitInstance.
    int Run() override;
    BOOL OnIdle(LONG lCount) override;
    LRESULT ProcessWndProcException(CException* e, const MSG* pMsg) override;

    // AfxMessageBox passes through here, so an override can change or suppress the message boxes
    // of the program.
    virtual int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    virtual void DoWaitCursor(int nCode);   // 1 begin, -1 end, 0 restore
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    virtual BOOL OnDDECommand(LPTSTR lpszCommand);
    void HideApplication();

    // Depth of nested wait states: the arrow returns when the count falls back to 0, with
    // m_hcurWaitCursorRestore holding the cursor to put back.
    int m_nWaitCursorCount;
    HCURSOR m_hcurWaitCursorRestore;

    afx_msg void OnAppExit();
    afx_msg void OnFileNew();
    // Does its work only if the program's message map names it, as with OnFileNew and OnHelp.
    afx_msg void OnFileOpen();
    afx_msg void OnHelp();

protected:
    DECLARE_MESSAGE_MAP()
};

// Returns a plain pointer to the global object; the caller does not own it.
CWinApp* AFXAPI AfxGetApp();
LPCTSTR AFXAPI AfxGetAppName();
// Start-up without WinMain (test programs, DLLs): instance handle, command line, show state.
BOOL AFXAPI AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
// Counterpart of AfxWinInit, called after the last use of windows and GDI objects of this layer.
void AFXAPI AfxWinTerm();
// Runs the program in order: AfxWinInit, InitApplication, InitInstance, Run, AfxWinTerm. Its
// result is the exit code of the process.
int AFXAPI AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPTSTR lpCmdLine, int nCmdShow);
