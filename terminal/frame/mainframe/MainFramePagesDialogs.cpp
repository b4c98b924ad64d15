// The frame's favourites commands and the news bar's settings, through their dialogs.
#include "MainFrame.h"

#include "AddFavoriteDlg.h"
#include "AppRegConfig.h"
#include "DialogGuard.h"
#include "NewsBarSettingsDlg.h"
#include "OrganizeFavoritesDlg.h"
#include "PagePackage.h"
#include "PageRecord.h"
#include "AppMessages.h"
#include "ovDoc.h"

namespace {
const UINT kLinkWriteFailedId = 35044;
const UINT kUnsavedPageId = 43510;
}

BOOL CMainFrame::AskAddFavourite(LPCTSTR pszTitle, CString& strPath)
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return FALSE;
    CAddFavoriteDlg dlg(pszTitle, this);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPath();
    return TRUE;
}

// TRUE means that the dialog was shown, whichever button closed it; FALSE means that the guard
// refused it.
BOOL CMainFrame::OrganiseFavourites()
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return FALSE;
    COrganizeFavoritesDlg dlg(this);
    dlg.DoModal();
    return TRUE;
}

// Works through saving a new page, saving changes, asking for the favourite's path and writing the
// link file. The first step that fails or is cancelled ends it with FALSE; saves already made
// stay.
BOOL CMainFrame::AddActivePageToFavourites()
{
    CMDIChildWnd* pChild = MDIGetActive();
    CovDoc* pDoc = pChild != NULL ? dynamic_cast<CovDoc*>(pChild->GetActiveDocument()) : NULL;
    if (pDoc == NULL)
        return FALSE;
    // A new page never saved has no address to link to: it is saved first when the user agrees.
    if (pDoc->IsUnsavedPage() &&
        (ShowMessageId(this, kUnsavedPageId, MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES || !pDoc->DoFileSave()))
        return FALSE;
    // Tested again after the save, so a page still without an address isn't linked.
    const CString strAddress = pDoc->GetLink().GetText();
    if (strAddress.IsEmpty() || pDoc->IsUnsavedPage())
        return FALSE;
    // Unsaved changes go into the page before it is linked (each step guards its own dialog).
    if (pDoc->GetModifiedLevel() > 0 && pDoc->GetLink().GetScheme() == CPageLink::SchemePage)
    {
        const CPageRecord* pPage = pDoc->GetPageRecord();
        // System pages have a save of their own; a page without a record takes the ordinary one.
        const BOOL bSaved = pPage != NULL && pPage->m_nSystem != 0 ? pDoc->SaveSystemPage() : pDoc->DoFileSave();
        if (!bSaved)
            return FALSE;
    }
    CString strPath;
    if (!AskAddFavourite(pDoc->GetTitle(), strPath))
        return FALSE;
    // The link is read anew instead of using strAddress, since the save just before may have
    // changed it.
    if (!CPagePackage::WriteLinkFile(strPath, pDoc->GetLink().GetText()))
    {
        ShowFileError(kLinkWriteFailedId, strPath);
        return FALSE;
    }
    return TRUE;
}

void CMainFrame::OnAddFavourite()
{
    AddActivePageToFavourites();
}

void CMainFrame::OnOrganiseFavourites()
{
    OrganiseFavourites();
}

// Reads the settings on first use and returns the frame's own object, not a copy. The flag is set
// before the store is opened, so a store that fails isn't tried again and the initial values
// remain.
CNewsBarModeData& CMainFrame::GetNewsBarSettings()
{
    if (!m_bNewsBarSettingsRead)
    {
        m_bNewsBarSettingsRead = TRUE;
        CAppRegConfig store;
        if (store.Open(m_nIndex))
            m_newsBarSettings.LoadFromRegistry(&store);
    }
    return m_newsBarSettings;
}

// The caller's settings are overwritten only after OK.
BOOL CMainFrame::EditNewsBarSettings(CNewsBarModeData& settings)
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return FALSE;
    CNewsBarSettingsDlg dlg(this);
    dlg.SetSettings(settings);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    dlg.GetSettings(settings);
    return TRUE;
}

void CMainFrame::OnNewsTickerSettings()
{
    CNewsBarModeData copy;
    // The dialog works on a copy, so cancelling leaves the frame's settings as they were.
    copy.CopyFrom(GetNewsBarSettings());
    if (!EditNewsBarSettings(copy))
        return;
    m_newsBarSettings.CopyFrom(copy);
    CAppRegConfig store;
    // If the store doesn't open, the settings still apply to the running bar but aren't saved.
    if (store.Open(m_nIndex))
        m_newsBarSettings.SaveToRegistry(&store);
    m_wndBottomNewsBar.ApplySettings(&m_newsBarSettings);
}
