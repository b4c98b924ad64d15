// CPaneModeCommands: the settings commands of one pane frame's active mode. The sheets open
// under a dialog guard (they come with the settings sheets); the column count hands a changed
// copy of the mode's settings to the pane.
#pragma once

#include <afxwin.h>

class CPaneFrame;

class CPaneModeCommands
{
public:
    explicit CPaneModeCommands(CPaneFrame* pFrame) : m_pFrame(pFrame) {}

    void OpenReferenceIndicatorSheet();
    void OpenDisplayFieldsSheet();
    void OpenKChartSheet(int nPage);
    void OpenOptionSheet();
    void OpenSignalSheet();
    void RestoreDefaults();
    // Index 0..4: one to five columns, for the quote and time-and-sales modes; FALSE otherwise.
    BOOL SetColumnCount(int nIndex);

private:
    // TRUE when no other dialog is open.
    BOOL CanOpenSheet();

    CPaneFrame* m_pFrame;
};
