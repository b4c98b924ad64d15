/*
 * Changes the number of list columns in a pane frame's active mode by way of a copy of its
 * settings. SetColumnCount builds the copy, alters one value in it and lets the pane apply it, so
 * the active settings object is not written to here.
 */
#include "PaneModeCommands.h"

#include "DialogGuard.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "QuoteModeData.h"
#include "TSModeData.h"

#include <memory>

BOOL CPaneModeCommands::CanOpenSheet()
{
    CDialogGuard guard;
    return m_pFrame != NULL && guard.CheckSingle(m_pFrame);
}

void CPaneModeCommands::OpenReferenceIndicatorSheet()
{
    CanOpenSheet();
}

void CPaneModeCommands::OpenDisplayFieldsSheet()
{
    CanOpenSheet();
}

void CPaneModeCommands::OpenKChartSheet(int)
{
    CanOpenSheet();
}

void CPaneModeCommands::OpenOptionSheet()
{
    CanOpenSheet();
}

void CPaneModeCommands::OpenSignalSheet()
{
    CanOpenSheet();
}

void CPaneModeCommands::RestoreDefaults()
{
    CanOpenSheet();
}

BOOL CPaneModeCommands::SetColumnCount(int nIndex)
{
    CPaneRecord* pRecord = m_pFrame != NULL ? m_pFrame->GetRecord() : NULL;
    CPaneWnd* pPane = m_pFrame != NULL ? m_pFrame->GetPane() : NULL;
    if (pRecord == NULL || pPane == NULL || nIndex < 0 || nIndex > 4)
        return FALSE;
    CModeData* pMode = pRecord->GetActiveModeData();
    if (pMode == NULL || (pRecord->m_nMode != 4 && pRecord->m_nMode != 5))
        return FALSE;
    std::unique_ptr<CModeData> pCopy(CModeData::CreateForMode(pRecord->m_nMode));
    if (pCopy == NULL)
        return FALSE;
    // The copy is filled before SetColumn runs; the other way round, CopyFrom could overwrite the
    // new count with the old one.
    pCopy->CopyFrom(*pMode);
    // The index counts from 0 and the setting from 1: index 0 stores 1 column, index 4 stores 5.
    if (CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(pCopy.get()))
        pQuote->SetColumn(nIndex + 1);
    else if (CTSModeData* pTS = dynamic_cast<CTSModeData*>(pCopy.get()))
        pTS->SetColumn(nIndex + 1);
    pPane->ApplyModeSettings(pCopy.get());
    return TRUE;
}
