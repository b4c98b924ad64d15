// The pane-setup wizard as a pane frame runs it (through its main frame, IPaneHost).
#pragma once

#include <afxwin.h>

#include <functional>

// Runs the wizard owned by pParent over the pane (the only child of its pane frame): nKind the
// kind index (mode - 1) it starts on, -1 for none; bOnKind opens on that kind's pages over the
// default settings. After a Finish, when accept(mode) allows it, the frame's record takes the
// chosen mode's settings. The mode stored; 0 when nothing was.
int RunPaneWizard(CWnd* pParent, CWnd* pPane, int nKind, BOOL bOnKind, const std::function<BOOL(int)>& accept);
