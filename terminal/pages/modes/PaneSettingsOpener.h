// CPaneSettingsOpener: the settings tools of one pane frame (commands 7103-7109, 9661-9665) on
// the settings of the frame record's active mode. 7103 and 7109 only pass 7511 and 6121 to the
// frame; the others open under a dialog guard: the quote column-set dialog (7104), the pane's
// K-line, option or signal sheet without default buttons (7105-7108), or set the list columns.
// A changed copy of the settings is handed to the pane (CPaneWnd::ApplyModeSettings).
#pragma once

#include <afxwin.h>

class CModeData;
class CPaneFrame;
class CPaneRecord;
class CPaneWnd;

#define ID_PANE_REFERENCE_SYMBOLS 7511
#define ID_PANE_RESTORE_SYSTEM_DEFAULTS 6121

class CPaneSettingsOpener
{
public:
    explicit CPaneSettingsOpener(CPaneFrame* pFrame) : m_pFrame(pFrame) {}

    // 7103: the tick pane's "參考指標商品..." (7511) through the frame.
    void OpenReferenceSymbols();
    // 7104: dialog 343 on a copy of the quote settings; OK and Cancel both hand the copy on.
    void EditQuoteColumns();
    // 7105 (nKind 0: the main chart's page) and 7106 (1: the indicator pages shown).
    void OpenKChartSheet(int nKind);
    // 7107: the option sheet; OK and Cancel both hand the copy on.
    void OpenOptionSheet();
    // 7108: the signal sheet, only while its ShowDB is set.
    void OpenSignalSheet();
    // 7109: "還原系統預設值" (6121) through the frame.
    void RestoreDefaults();
    // 9661-9665 (n 0..4): Column n + 1 of the quote or time-and-sales settings; FALSE otherwise.
    BOOL SetListColumns(int n);

private:
    // The frame's record, pane and active settings of mode nMode after the dialog guard let
    // the tool open; FALSE (nothing to do) otherwise. The guard lives in the caller.
    BOOL GetActive(int nMode, CPaneRecord*& pRecord, CPaneWnd*& pPane, CModeData*& pMode) const;
    // Runs the pane's own sheet of mode nMode for the frame (nKind as the pane's sheet reads it).
    void OpenPaneSheet(int nMode, int nKind);

    CPaneFrame* m_pFrame;
};
