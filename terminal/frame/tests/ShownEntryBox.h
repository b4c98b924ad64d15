#pragma once
// The visible symbol entry box of a frame shown for the test: the bars make their boxes' windows
// as they are laid out, so the frame is shown and its messages run first.
#include "MainFrame.h"
#include "TestPump.h"

inline CWnd* ShownEntryBox(CMainFrame* pFrame)
{
    pFrame->ShowWindow(SW_SHOW);
    pFrame->RecalcLayout();
    PumpMessages();
    if (CWnd* pBox = pFrame->FindSymbolEntryBox())
        return pBox;
    // the command window floated by the first look lays out its box
    PumpMessages();
    return pFrame->FindSymbolEntryBox();
}
