#pragma once
// The tooltip control of a thread, as windows with tooltips (CWnd::EnableToolTips) use it: the
// one set, else the one the tooltip filter makes at the first mouse message of such a window;
// null before either.
#include "afxcmn.h"

CToolTipCtrl* GetThreadToolTipCtrl();
void SetThreadToolTipCtrl(CToolTipCtrl* pToolTip);
// Feeds a mouse message of the window to the thread's control, with the tool the window's
// OnToolHitTest names under the pointer (CWnd::PreTranslateMessage calls it for windows with
// tooltips enabled).
void AfxFilterToolTipMessage(CWnd* pWnd, MSG* pMsg);
