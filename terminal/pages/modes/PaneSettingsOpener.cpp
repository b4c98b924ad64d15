/*
 * Edits the settings of a pane frame's active mode through dialogs and sheets, or relays a command
 * to the frame. The editing tools share one path: check the frame, pass the dialog guard, fetch
 * the record, pane and active settings, change a private copy, then give that copy to the pane.
 * Until the last step the active settings stay as they were, so leaving early needs no undo.
 */
#include "PaneSettingsOpener.h"

#include "DialogGuard.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "QuoteColumnSetDlg.h"
#include "QuoteModeData.h"
#include "SignalModeData.h"
#include "TSModeData.h"

#include <memory>

namespace
{
const int kQuoteMode = 4;
const int kTSMode = 5;
const int kOptionMode = 6;
const int kSignalMode = 8;
const int kKChartMode = 10;

// A new settings object of the mode holding the font settings, then all of the source.
std::unique_ptr<CModeData> CopyOf(int nMode, const CModeData& src)
{
    // The result is null when no settings object could be created for the mode, so callers have to
    // allow for that.
    std::unique_ptr<CModeData> pCopy(CModeData::CreateForMode(nMode));
    if (pCopy != NULL)
    {
        pCopy->CopyFontSettings(src);
        pCopy->CopyFrom(src);
    }
    return pCopy;
}
} // namespace

// Reads m_pFrame without a check, so callers test it first. All three outputs are assigned even on
// FALSE, when some may be null; use them only after TRUE.
BOOL CPaneSettingsOpener::GetActive(int nMode, CPaneRecord*& pRecord, CPaneWnd*& pPane, CModeData*& pMode) const
{
    pRecord = m_pFrame->GetRecord();
    pPane = m_pFrame->GetPane();
    pMode = pRecord != NULL ? pRecord->GetActiveModeData() : NULL;
    return pRecord != NULL && pMode != NULL && pRecord->m_nMode == nMode && IsLiveWnd(pPane);
}

void CPaneSettingsOpener::OpenReferenceSymbols()
{
    // SendMessage returns only after the frame has handled the command, so its effects are
    // complete when this method ends.
    if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
        m_pFrame->SendMessage(WM_COMMAND, ID_PANE_REFERENCE_SYMBOLS);
}

void CPaneSettingsOpener::RestoreDefaults()
{
    if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
        m_pFrame->SendMessage(WM_COMMAND, ID_PANE_RESTORE_SYSTEM_DEFAULTS);
}

void CPaneSettingsOpener::EditQuoteColumns()
{
    if (m_pFrame == NULL)
        return;
    // The guard is a local of this method so that it lives through the modal dialog and the apply
    // step.
    CDialogGuard guard;
    if (!guard.CheckSingle(m_pFrame))
        return;
    CPaneRecord* pRecord;
    CPaneWnd* pPane;
    CModeData* pMode;
    CQuoteModeData* pQuote = NULL;
    // The cast runs only once GetActive has succeeded and pMode is known to be non-null.
    if (!GetActive(kQuoteMode, pRecord, pPane, pMode) || (pQuote = dynamic_cast<CQuoteModeData*>(pMode)) == NULL)
        return;
    CQuoteModeData copy;
    copy.CopyFontSettings(*pQuote);
    copy.CopyFrom(*pQuote);
    CQuoteColumnSetDlg dlg(m_pFrame, &copy);
    // Only a result of 0 stops here. IDOK is 1 and IDCANCEL is 2, so either of them goes on to
    // apply the settings.
    if (dlg.DoModal() == 0)
        return;
    // The dialog holds its own settings object, so its result is brought back into the copy before
    // the pane gets it.
    copy.CopyFontSettings(dlg.GetSettings());
    copy.CopyFrom(dlg.GetSettings());
    pPane->ApplyModeSettings(&copy);
}

void CPaneSettingsOpener::OpenPaneSheet(int nMode, int nKind)
{
    if (m_pFrame == NULL)
        return;
    CDialogGuard guard;
    if (!guard.CheckSingle(m_pFrame))
        return;
    CPaneRecord* pRecord;
    CPaneWnd* pPane;
    CModeData* pMode;
    if (!GetActive(nMode, pRecord, pPane, pMode))
        return;
    if (nMode == kSignalMode)
    {
        CSignalModeData* pSignal = dynamic_cast<CSignalModeData*>(pMode);
        if (pSignal == NULL || pSignal->GetShowDB() == 0)
            return;
    }
    // The main chart's page needs its panel; the indicators' one of theirs.
    if (nMode == kKChartMode &&
        (nKind == 0 ? pMode->GetShowPan(1) == 0 : pMode->GetShowPan(2) == 0 && pMode->GetShowPan(3) == 0))
        return;
    std::unique_ptr<CModeData> pCopy = CopyOf(nMode, *pMode);
    if (pCopy == NULL)
        return;
    // The sheet works on the copy; a zero result discards it and leaves the pane unchanged.
    if (pPane->RunFrameSettingsSheet(m_pFrame, *pCopy, nKind))
        pPane->ApplyModeSettings(pCopy.get());
}

void CPaneSettingsOpener::OpenKChartSheet(int nKind)
{
    OpenPaneSheet(kKChartMode, nKind);
}

void CPaneSettingsOpener::OpenOptionSheet()
{
    OpenPaneSheet(kOptionMode, 0);
}

void CPaneSettingsOpener::OpenSignalSheet()
{
    OpenPaneSheet(kSignalMode, 0);
}

BOOL CPaneSettingsOpener::SetListColumns(int n)
{
    if (m_pFrame == NULL || n < 0 || n > 4)
        return FALSE;
    CDialogGuard guard;
    if (!guard.CheckSingle(m_pFrame))
        return FALSE;
    CPaneRecord* pRecord = m_pFrame->GetRecord();
    CPaneWnd* pPane = m_pFrame->GetPane();
    CModeData* pMode = pRecord != NULL ? pRecord->GetActiveModeData() : NULL;
    if (pMode == NULL || !IsLiveWnd(pPane) || (pRecord->m_nMode != kQuoteMode && pRecord->m_nMode != kTSMode))
        return FALSE;
    std::unique_ptr<CModeData> pCopy = CopyOf(pRecord->m_nMode, *pMode);
    // CopyOf may return null; the casts then give null too and the last branch returns FALSE. For
    // a valid copy, n = 2 stores 3 columns.
    if (CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(pCopy.get()))
        pQuote->SetColumn(n + 1);
    else if (CTSModeData* pTS = dynamic_cast<CTSModeData*>(pCopy.get()))
        pTS->SetColumn(n + 1);
    else
        return FALSE;
    pPane->ApplyModeSettings(pCopy.get());
    return TRUE;
}
