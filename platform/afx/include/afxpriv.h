#pragma once
// Private messages and helpers of the layer (MFC's values): idle command-UI updates,
// status-bar prompts, view initial update, layout of control bars.
#include "afxwin.h"

#define WM_QUERYAFXWNDPROC  0x0360  // answered 1 by AfxWndProc
#define WM_SIZEPARENT       0x0361  // lParam: AFX_SIZEPARENTPARAMS*
#define WM_SETMESSAGESTRING 0x0362  // wParam: string id (or 0), lParam: LPCTSTR (or 0)
#define WM_IDLEUPDATECMDUI  0x0363  // wParam: disable items without a handler
#define WM_INITIALUPDATE    0x0364  // sent to views and frames after creation
#define WM_COMMANDHELP      0x0365  // lResult: TRUE when help was given
#define WM_HELPHITTEST      0x0366  // lResult: help id
#define WM_EXITHELPMODE     0x0367
#define WM_RECALCPARENT     0x0368  // the parent frame lays itself out again
#define WM_SIZECHILD        0x0369
#define WM_KICKIDLE         0x036A  // posted to wake the idle loop, never dispatched
#define WM_QUERYCENTERWND   0x036B  // lResult: HWND to center on
#define WM_DISABLEMODAL     0x036C  // lResult: TRUE to stay enabled
#define WM_FLOATSTATUS      0x036D
#define WM_ACTIVATETOPLEVEL 0x036E
#define WM_RESERVED_036F    0x036F
#define WM_RESERVED_0370    0x0370
#define WM_RESERVED_0371    0x0371
#define WM_RESERVED_0372    0x0372
#define WM_SOCKET_NOTIFY    0x0373
#define WM_SOCKET_DEAD      0x0374
#define WM_POPMESSAGESTRING 0x0375
#define WM_HELPPROMPTADDR   0x0376

// WM_FLOATSTATUS
#define FS_SHOW 0x01
#define FS_HIDE 0x02
#define FS_ACTIVATE 0x04
#define FS_DEACTIVATE 0x08
#define FS_ENABLE 0x10
#define FS_DISABLE 0x20
#define FS_SYNCACTIVE 0x40

// WM_SIZEPARENT: each control bar takes its part of rect (and moves itself with hDWP)
struct AFX_SIZEPARENTPARAMS
{
    HDWP hDWP;
    RECT rect;
    SIZE sizeTotal;
    BOOL bStretch;
};

// Message-map entry for a message whose handler takes and returns nothing
#define ON_MESSAGE_VOID(message, memberFxn) \
    { (UINT)(message), 0, 0, 0, AfxSig_v_v, \
      AfxWndMsgCast(static_cast<void (AFX_MSG_CALL CWnd::*)()>(&ThisClass::memberFxn)) },

// The default WM_SETMESSAGESTRING text of an id: the part before '\n' of its string.
// Returns FALSE when the string does not exist.
BOOL AFXAPI AfxLoadMessageString(UINT nID, CString& rMessage);

// Window helpers
void AFXAPI AfxCancelModes(HWND hWndRcvr);
// Runs the update handlers of pTarget for each item of the menu, as a frame does before a menu
// shows; items without a handler are disabled only with bAutoMenuEnable (never a sub-menu).
void AFXAPI AfxUpdateMenuItems(CMenu* pMenu, CCmdTarget* pTarget, BOOL bAutoMenuEnable);
HWND AFXAPI AfxGetParentOwner(HWND hWnd);
BOOL AFXAPI AfxIsDescendant(HWND hWndParent, HWND hWndChild);
void AFXAPI AfxRepositionWindow(AFX_SIZEPARENTPARAMS* lpLayout, HWND hWnd, LPCRECT lpRect);
