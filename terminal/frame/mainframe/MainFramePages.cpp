// The frame's page commands and work windows: new and open page, the pages of the previous run,
// page packages, auto play, copy as new page, system pages, logout and the about box.
#include "MainFrame.h"

#include <afxdlgs.h>
#include <shlwapi.h>

#include <ovCommon.h>
#include <ovRcFile.h>

#include "AboutDlg.h"
#include "AutoPlayDlg.h"
#include "AppConfig.h"
#include "AppContext.h"
#include "AppMessages.h"
#include "AppFolders.h"
#include "AppRegConfig.h"
#include "ChildFrame.h"
#include "ColorSet.h"
#include "ConnState.h"
#include "DialogGuard.h"
#include "ExportPagesDlg.h"
#include "FrameDocTemplate.h"
#include "LastPagesDlg.h"
#include "LayoutFile.h"
#include "MainFrameRouting.h"
#include "ModuleEntry.h"
#include "NewPageDlg.h"
#include "OpenPageDlg.h"
#include "PageArea.h"
#include "PageCode.h"
#include "PageLink.h"
#include "PagePackage.h"
#include "PageRecord.h"
#include "QuoteDataMgr.h"
#include "ovDoc.h"

namespace {
// The New and Open ids are the two that IsCommandAllowedOnTab restricts by tab.
const UINT kNewPage = 6001;
const UINT kOpenPage = 6002;
const UINT kReopenLastPages = 6014;
const UINT kExportPages = 6015;
const UINT kImportPages = 6016;
const UINT kAutoPlay = 6017;
const UINT kLogout = 6018;
// OnLogout hands this id to OnFrameMgrCommand, which forwards only the ids IsFrameMgrCommand in
// MainFrameRouting.cpp lists. A changed value has to be entered there too, or logout does nothing.
const UINT kFrameMgrLogout = 1941;
const UINT kCopyAsNew = 6117;
const UINT kRestoreSystemPages = 6122;
const UINT kAbout = 57664;
const UINT kNewPageFailedId = 35041;
const UINT kOpenFailedId = 35042;
const UINT kUntitledId = 61443;
const UINT kImportTitleId = 47400;
const UINT kAutoPlayElapse = 500;
// Both ends are inclusive: IsReportPageFile accepts module numbers 8 to 13, so a link to 7 or 14
// opens like an ordinary page.
const long kReportModuleFirst = 8;
const long kReportModuleLast = 13;

// The frame's package code: its messages go through the frame.
class CFramePagePackage : public CPagePackage
{
public:
    // The frame pointer is borrowed and not deleted here. The objects live on the stack of a frame
    // method, so the frame outlives them.
    explicit CFramePagePackage(CMainFrame* pFrame) : m_pFrame(pFrame) {}

protected:
    void ShowError(UINT nMsgID, LPCTSTR pszPath) override { m_pFrame->ShowFileError(nMsgID, pszPath); }

private:
    CMainFrame* m_pFrame;
};

// A page-scheme address with an empty location. The work windows fall back to it when their own
// link is empty or doesn't open.
CString BlankPageAddress()
{
    return CPageLink::Format(CPageLink::SchemePage, "", NULL);
}

// Appends the matching files of a folder and, by recursion, of its subfolders; arr is only added
// to, and a folder that can't be listed adds nothing. A folder's own files come before those below
// it: 1.ovp, sub\2.ovp and 3.ovp arrive as 1.ovp, 3.ovp, sub\2.ovp.
void AddFolderFiles(CStringArray& arr, const CString& strFolder, LPCTSTR pszPattern)
{
    WIN32_FIND_DATAA fd;
    // The search runs over all names and pszPattern is applied later to files alone; searching by
    // the pattern itself would miss subfolders whose names don't match it.
    HANDLE h = ::FindFirstFileA(strFolder + "\\*", &fd);
    if (h == INVALID_HANDLE_VALUE)
        return;
    // Subfolders are noted here and visited after FindClose, so one search handle at most is open
    // however deep the tree goes.
    CStringArray arrFolders;
    do
    {
        const CString strName = fd.cFileName;
        // These two entries are the folder itself and its parent; following them would make the
        // recursion run without end.
        if (strName == "." || strName == "..")
            continue;
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            arrFolders.Add(strFolder + "\\" + strName);
        else if (::PathMatchSpecA(strName, pszPattern))
            arr.Add(strFolder + "\\" + strName);
    } while (::FindNextFileA(h, &fd));
    ::FindClose(h);
    for (int i = 0; i < (int)arrFolders.GetSize(); i++)
        AddFolderFiles(arr, arrFolders[i], pszPattern);
}

// The file-open dialog over the user's page folder, behind the open-dialog guard.
BOOL AskUserPageFile(CWnd* pOwner, LPCTSTR pszExt, LPCTSTR pszFilter, UINT nTitleId, CString& strPath)
{
    // Declared before the dialog, the guard is destroyed after it and so spans the whole modal
    // run.
    CDialogGuard guard;
    if (!guard.CheckSingle(pOwner))
        return FALSE;
    CFileDialog dlg(TRUE, pszExt, NULL, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, pszFilter, pOwner);
    CString strTitle;
    // With id 0 or a string that doesn't load, the dialog keeps its standard title.
    if (nTitleId != 0 && strTitle.LoadString(nTitleId))
        dlg.m_ofn.lpstrTitle = strTitle;
    // m_ofn stores only the pointer, so strDir, like strTitle, has to stay alive until DoModal
    // returns.
    const CString strDir = GetAppFolders().GetUserPageDir();
    dlg.m_ofn.lpstrInitialDir = strDir;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return TRUE;
}
}

// Refuses New and Open while the active tab is a report or trade tab. Any other id passes, and so
// does every id while the status bar has no window, since the tab type can't be asked then.
BOOL CMainFrame::IsCommandAllowedOnTab(UINT nID) const
{
    if (nID != kNewPage && nID != kOpenPage)
        return TRUE;
    if (m_wndStatusBar.GetSafeHwnd() == NULL)
        return TRUE;
    const int nType = m_wndStatusBar.GetTabTypeOfKey(m_nActiveChildID);
    return nType != TAB_REPORT && nType != TAB_TRADE;
}

// ---------------------------------------------------------------------------------------------
// New and open page

BOOL CMainFrame::AskNewPage(CString& strName, BOOL& bSystem)
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return FALSE;
    CNewPageDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // The outputs are written only after OK; on cancel or a refused guard the caller's variables
    // keep their values.
    strName = dlg.GetTemplateName();
    bSystem = dlg.IsSystemStyle();
    return TRUE;
}

// Asks for the page to open; strPath is changed only when the result is TRUE.
BOOL CMainFrame::AskOpenPage(CString& strPath)
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return FALSE;
    COpenPageDlg dlg(this, FALSE);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPath();
    return TRUE;
}

// Prepares an area, then opens a document that picks it up from the shared new-page template. The
// name "Blank", in any letter case, skips loading and leaves the area as CreatePageArea made it. A
// failed load or open shows a message and gives NULL; a missing page template gives NULL silently.
CovDoc* CMainFrame::NewPageFromTemplate(LPCTSTR pszName, BOOL bSystem)
{
    if (m_pPageTemplate == NULL)
        return NULL;
    const CString strName(pszName != NULL ? pszName : "");
    std::unique_ptr<CArea> pArea(CreatePageArea());
    if (strName.CompareNoCase("Blank") != 0)
    {
        ovResetErrCode();
        // System names go to LoadStoreLayout, others are files. A relative name is looked up under
        // the user's layout folder, so Mine becomes <layout folder>\Mine, while a full path such
        // as D:\x\Mine is used as it stands.
        const BOOL bLoaded = bSystem ? LoadStoreLayout(strName, *pArea)
                                     : LoadLayoutFile(::PathIsRelativeA(strName) ? GetAppFolders().GetUserLayoutDir() + "\\" + strName
                                                                                  : strName,
                                                      *pArea);
        if (!bLoaded)
        {
            ShowFileError(kOpenFailedId, strName);
            return NULL;
        }
    }
    // The next new document takes the area over; the template is put back afterwards.
    CArea& global = CovDoc::GetNewPageTemplate();
    // This must be a copy, not a reference: the next line overwrites the shared area, and a
    // reference would then restore the new content instead of the old.
    const CArea saved = global;
    global = *pArea;
    CovDoc* pDoc = m_pPageTemplate->OpenPage(NULL, -1, 0);
    // Restored before the result is tested, so a failed open doesn't leave this layout behind for
    // the next new document.
    global = saved;
    if (pDoc == NULL)
    {
        ShowMessageId(this, kNewPageFailedId);
        return NULL;
    }
    UpdateControlBarsFromActivePage();
    return pDoc;
}

// Makes the same tab test as OnUpdatePageCommand, so the command and its greyed state agree.
void CMainFrame::OnNewPage()
{
    if (!IsCommandAllowedOnTab(kNewPage))
        return;
    CString strName;
    BOOL bSystem = FALSE;
    if (AskNewPage(strName, bSystem))
        NewPageFromTemplate(strName, bSystem);
}

// The control bars are updated only when a path was chosen and OpenUrl accepted it.
void CMainFrame::OnOpenPage()
{
    if (!IsCommandAllowedOnTab(kOpenPage))
        return;
    CString strPath;
    if (AskOpenPage(strPath) && OpenUrl(strPath, 0))
        UpdateControlBarsFromActivePage();
}

void CMainFrame::OnUpdatePageCommand(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(IsCommandAllowedOnTab(pCmdUI->m_nID));
}

// ---------------------------------------------------------------------------------------------
// Work windows

BOOL CMainFrame::OpenLinkInWorkWindow(int nID, LPCTSTR pszText, int nFlags)
{
    // Taken before the switch below, because this is the window to go back to at the end.
    const int nBack = m_nActiveChildID;
    // Painting is off while the other window is filled, so the user doesn't see the switch. It is
    // turned on again on success and on failure alike; a new early return between the two would
    // leave the frame frozen.
    SendMessage(WM_SETREDRAW, FALSE, 0);
    BOOL bOpened = FALSE;
    if (ActivateChildFrame(nID, FALSE, FALSE))
    {
        const CString strText(pszText != NULL ? pszText : "");
        // An empty text or a failed open falls through to the blank page, so TRUE can also mean
        // that only the blank page was opened.
        bOpened = !strText.IsEmpty() && OpenInChild(strText, nID, nFlags) != NULL;
        if (!bOpened)
            bOpened = OpenInChild(BlankPageAddress(), nID, nFlags) != NULL;
    }
    SendMessage(WM_SETREDRAW, TRUE, 0);
    const BOOL bPageTab = m_wndStatusBar.GetSafeHwnd() == NULL || m_wndStatusBar.GetTabTypeOfKey(nBack) == TAB_PAGE;
    // Goes back to the former window if it was a page tab, otherwise to window 0. A former key of
    // 2 on a page tab gives 2; a report tab or a key of -1 gives 0. Without a status bar any key
    // from 0 up counts as a page tab.
    ActivateChildFrame(bPageTab && nBack >= 0 ? nBack : 0, TRUE, TRUE);
    return bOpened;
}

// Fills the report window from the module entry text and then returns to the former page tab by
// the same rule as OpenLinkInWorkWindow. FALSE after the first test means that no page could be
// opened; the report colours are selected by then and stay so.
BOOL CMainFrame::LoadReportWindow(int nID)
{
    const int nBack = m_nActiveChildID;
    if (!ActivateChildFrame(nID, FALSE, FALSE))
        return FALSE;
    // The report presets are selected before OpenInChild, so the page is created with them already
    // in force.
    m_pColorSet->SelectPreset(2);
    m_pColorSet->SetReportPreset(2);
    m_pColorSet->SetReportFlag(TRUE);
    IAppContext* pApp = GetAppContext();
    CString strText;
    BOOL bOpened = FALSE;
    // Mode 0 is used when there is no application context.
    if (GetModuleEntryText(pApp != NULL ? pApp->GetAppMode() : 0, strText))
    {
        bOpened = !strText.IsEmpty() && OpenInChild(strText, nID, OPEN_FLAG_NO_RECENT) != NULL;
        if (!bOpened)
            bOpened = OpenInChild(BlankPageAddress(), nID, OPEN_FLAG_NO_RECENT) != NULL;
    }
    const BOOL bPageTab = m_wndStatusBar.GetSafeHwnd() == NULL || m_wndStatusBar.GetTabTypeOfKey(nBack) == TAB_PAGE;
    ActivateChildFrame(bPageTab && nBack >= 0 ? nBack : 0, TRUE, TRUE);
    UpdateControlBarsFromActivePage();
    return bOpened;
}

// Starts the report window afresh: the old child goes, a default one is created in its place, and
// LoadReportWindow then fills it.
BOOL CMainFrame::OpenReportWindow()
{
    CChildFrame* pOld = FindChildFrame(WORKWND_REPORT);
    if (pOld != NULL)
    {
        // The child is taken out of the frame's keeping while the pointer is still good; an MFC
        // frame window normally deletes its object once it is destroyed, so pOld isn't touched
        // after that.
        RemoveChildFrame(pOld);
        pOld->DestroyWindow();
    }
    if (!OpenDefaultInWorkWindow(WORKWND_REPORT))
        return FALSE;
    return LoadReportWindow(WORKWND_REPORT);
}

// ---------------------------------------------------------------------------------------------
// Recent files

BOOL CMainFrame::IsReportPageFile(LPCTSTR pszEntry, CString& strLink)
{
    // Emptied first, so that strLink is empty on every FALSE return.
    strLink.Empty();
    if (pszEntry == NULL || *pszEntry == 0 || CPageLink::IsUrlText(pszEntry))
        return FALSE;
    char szPath[RESOLVED_PATH_SIZE];
    CString strAddress;
    CPageLink link;
    // The entry is turned into a full path, the path into a page address and the address into a
    // link; if one step fails, the entry isn't a report page.
    if (!ResolveFilePath(szPath, pszEntry) || !FileToPageLink(szPath, strAddress) || !link.Parse(strAddress))
        return FALSE;
    // The module numbers of the report pages.
    const CString strLocation = link.GetLocation();
    // The end pointer makes sure the whole location is a number: "8" passes, while "8a" stops at
    // the letter and is refused although it starts with a valid module number.
    char* pEnd = NULL;
    const long nModule = strtol(strLocation, &pEnd, 10);
    if (strLocation.IsEmpty() || pEnd == NULL || *pEnd != 0 || nModule < kReportModuleFirst || nModule > kReportModuleLast)
        return FALSE;
    strLink = strAddress;
    return TRUE;
}

// Maps the menu id to a position in the recent list, the first id being entry 0. Ids outside the
// list and empty entries are ignored.
void CMainFrame::OnRecentFile(UINT nID)
{
    const int nEntry = (int)(nID - ID_RECENT_FILE_FIRST);
    if (nEntry < 0 || nEntry >= m_recentPages.GetCount())
        return;
    // Held as a string of its own, because the report branch removes the entry from the list and
    // the text is still in use there.
    const CString strEntry = m_recentPages.GetAt(nEntry);
    if (strEntry.IsEmpty())
        return;
    CString strLink;
    if (IsReportPageFile(strEntry, strLink))
    {
        // A report page opens in the report window.
        SendMessage(WM_COMMAND, ID_SWITCH_TAB_FIRST + WORKWND_REPORT, 0);
        // The tab switch above was sent, not posted, so it has been handled before OpenUrl runs; a
        // posted one would let the link open with the old tab still active.
        m_recentPages.Remove(strEntry);
        OpenUrl(strLink, 0);
        return;
    }
    if (OpenPath(strEntry, 0) != NULL)
        UpdateControlBarsFromActivePage();
}

// ---------------------------------------------------------------------------------------------
// The pages of the previous run

void CMainFrame::ReadLastPages(CStringArray& arrTitles, CStringArray& arrAddresses)
{
    // The two arrays run in parallel: title i belongs to address i. If the store doesn't open,
    // both stay empty, which ReopenLastPages takes as nothing to offer.
    arrTitles.RemoveAll();
    arrAddresses.RemoveAll();
    CAppRegConfig store;
    if (!store.Open(m_nIndex))
        return;
    CString strUntitled;
    strUntitled.LoadString(kUntitledId);
    for (int i = 0; i < WORKWND_PAGES; i++)
    {
        CString strKey, strTitleKey;
        strKey.Format("LastUrl%d", i);
        strTitleKey.Format("LastUrlTitle%d", i);
        const CString strAddress = store.LoadString("Setting", strKey, "");
        // Gaps are closed up, skipping title and address together: with only LastUrl0 and LastUrl2
        // stored, the second becomes entry 1.
        if (strAddress.IsEmpty())
            continue;
        arrAddresses.Add(strAddress);
        arrTitles.Add(store.LoadString("Setting", strTitleKey, strUntitled));
    }
}

void CMainFrame::OnOfferLastPages()
{
    ReopenLastPages();
}

// Offers the previous run's pages once per frame, in a dialog that doesn't block here. The answer
// arrives later in OnReopenLastPages, which undoes what the end of this method sets up.
void CMainFrame::ReopenLastPages()
{
    if (!IsCommandReady() || m_bLastPagesOffered)
        return;
    // While the frame is disabled, as it is under a modal dialog, the offer is put off by a timer.
    // The offered flag is still FALSE at this point, so the later attempt gets through.
    if (!IsWindowEnabled())
    {
        SetTimer(TimerRetry, RetryInterval, NULL);
        return;
    }
    KillTimer(TimerRetry);
    // Set before the store is read, so an empty list also counts as offered and isn't read again.
    m_bLastPagesOffered = TRUE;
    CStringArray arrTitles, arrAddresses;
    ReadLastPages(arrTitles, arrAddresses);
    if (arrAddresses.GetSize() == 0)
        return;
    CLastPagesDlg* pDlg = new CLastPagesDlg;
    for (int i = 0; i < (int)arrAddresses.GetSize(); i++)
        pDlg->AddPage(arrTitles[i], arrAddresses[i]);
    // The member is set before Open, so that a notice arriving during Open already finds the
    // dialog. When Open fails, it is cleared again before the object is deleted.
    m_pLastPagesDlg = pDlg;
    if (!pDlg->Open(this))
    {
        m_pLastPagesDlg = NULL;
        delete pDlg;
        return;
    }
    // The dialog isn't modal, so the frame is disabled and the dialog counted as open by hand.
    // OnReopenLastPages has to reverse both steps, or the frame would stay disabled.
    EnableWindow(FALSE);
    CDialogGuard::AddOpen();
}

// Takes over the finished dialog, releases the frame and opens the chosen pages. A second call
// finds no dialog and does nothing.
void CMainFrame::OnReopenLastPages()
{
    CLastPagesDlg* pDlg = m_pLastPagesDlg;
    if (pDlg == NULL)
        return;
    // Cleared before anything else, so a message handled during the work below can't use or delete
    // the dialog a second time.
    m_pLastPagesDlg = NULL;
    EnableWindow(TRUE);
    CDialogGuard::RemoveOpen();
    BringWindowToTop();
    // This refers to an array inside the dialog, which is why the dialog is deleted only at the
    // very end.
    const CStringArray& arr = pDlg->GetChosen();
    if (arr.GetSize() > 0)
    {
        SendMessage(WM_SETREDRAW, FALSE, 0);
        // Address i goes to work window i, and addresses beyond the number of page windows are
        // dropped.
        for (int i = 0; i < (int)arr.GetSize() && i < WORKWND_PAGES; i++)
        {
            if (!ActivateChildFrame(i, FALSE, FALSE))
                break;
            // A page that is empty or doesn't open is replaced by a blank one, and the loop goes
            // on; if the blank page fails too, the rest is given up.
            if ((!arr[i].IsEmpty() && OpenInChild(arr[i], i, 0) != NULL) ||
                OpenInChild(BlankPageAddress(), i, OPEN_FLAG_NO_RECENT) != NULL)
                continue;
            break;
        }
        ActivateChildFrame(0, FALSE, FALSE);
        SendMessage(WM_SETREDRAW, TRUE, 0);
        // Turning painting on again doesn't repaint what changed meanwhile, so the frame and all
        // its children are invalidated.
        RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME);
        RecalcLayout();
        UpdateControlBarsFromActivePage();
    }
    delete pDlg;
}

// ---------------------------------------------------------------------------------------------
// Page packages

BOOL CMainFrame::ExportPagePackage(LPCTSTR pszPath, const CStringArray* pFiles)
{
    CFramePagePackage package(this);
    return package.Export(pszPath, pFiles);
}

BOOL CMainFrame::ImportPagePackage(LPCTSTR pszPath, LPCTSTR pszFolder)
{
    CFramePagePackage package(this);
    return package.Import(pszPath, pszFolder);
}

// Replaces each folder in the selection by the matching files below it. Plain files keep their
// order in front and the found ones follow in folder order: a.ovp, F, b.ovp, G becomes a.ovp,
// b.ovp, the files of F, the files of G.
void CMainFrame::ExpandPageSelection(CStringArray& arrPaths, LPCTSTR pszFavoritesDir)
{
    const int nCount = (int)arrPaths.GetSize();
    CStringArray arrFound;
    // Going backwards keeps the positions still to be visited valid when RemoveAt takes an entry
    // out; inserting each result at the front puts the folders back into their original order.
    for (int i = nCount - 1; i >= 0; i--)
    {
        const CString strPath = arrPaths[i];
        const DWORD attrs = ::GetFileAttributesA(strPath);
        // Paths that don't exist stay in the list, as files do.
        if (attrs == INVALID_FILE_ATTRIBUTES || (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0)
            continue;
        arrPaths.RemoveAt(i);
        // The favourites folder and folders below it supply *.ovl files, all others *.ovp files.
        const BOOL bFavourites = strPath.CompareNoCase(pszFavoritesDir) == 0 ||
                                 !CPagePackage::RelativeTo(pszFavoritesDir, strPath).IsEmpty();
        CStringArray arrHere;
        AddFolderFiles(arrHere, strPath, bFavourites ? "*.ovl" : "*.ovp");
        arrFound.InsertAt(0, &arrHere);
    }
    arrPaths.Append(arrFound);
}

BOOL CMainFrame::AskExportPages(CString& strTarget, CStringArray& arrPaths)
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return FALSE;
    CExportPagesDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strTarget = dlg.GetPackagePath();
    dlg.GetFiles(arrPaths);
    return TRUE;
}

BOOL CMainFrame::AskImportPath(CString& strPath)
{
    return AskUserPageFile(this, "ovo", "ovo Files (*.ovo)|*.ovo|", kImportTitleId, strPath);
}

// Folders are expanded before the export, so the package code is given file paths. The result
// isn't used here, since package errors are shown through ShowFileError.
void CMainFrame::OnExportPages()
{
    CString strTarget;
    CStringArray arrPaths;
    if (!AskExportPages(strTarget, arrPaths))
        return;
    ExpandPageSelection(arrPaths, GetAppFolders().GetUserFavoriteDir());
    ExportPagePackage(strTarget, &arrPaths);
}

void CMainFrame::OnImportPages()
{
    CString strPath;
    if (AskImportPath(strPath))
        ImportPagePackage(strPath, GetAppFolders().GetUserPageDir());
}

// ---------------------------------------------------------------------------------------------
// Auto play, copy as new, system pages, logout, about

CAutoPlayCollection* CMainFrame::GetAutoPlayLists()
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    // NULL without a data manager; RunAutoPlayDialog then returns FALSE before showing anything.
    return pMgr != NULL ? pMgr->GetAutoPlayCollection() : NULL;
}

BOOL CMainFrame::RunAutoPlayDialog()
{
    CAutoPlayCollection* pLists = GetAutoPlayLists();
    if (pLists == NULL)
        return FALSE;
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return FALSE;
    CAutoPlayDlg dlg(pLists, m_nIndex, this);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // The frame plays a copy of the list chosen for its number.
    CAutoPlayList* pList = NULL;
    // The play index is asked for by this frame's number. If no list stands at that index, the
    // result is FALSE and the frame's current list stays.
    if (!pLists->GetAt(pLists->GetPlayIndex(m_nIndex), pList))
        return FALSE;
    SetAutoPlayList(*pList);
    return TRUE;
}

void CMainFrame::OnAutoPlay()
{
    if (RunAutoPlayDialog())
        StartPendingTimer(kAutoPlayElapse);
}

void CMainFrame::OnLogout()
{
    OnFrameMgrCommand(kFrameMgrLogout);
}

void CMainFrame::OnUpdateLogout(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(::IsConnected());
}

// Turns the active document itself into a new page: it is reopened from a copy of its own record
// and then given the next untitled name. No second document is made here.
void CMainFrame::OnCopyAsNewPage()
{
    CovDoc* pDoc = dynamic_cast<CovDoc*>(GetActiveDocument());
    if (pDoc == NULL)
    {
        // When the frame names no page document as active, the active MDI child is asked instead.
        CMDIChildWnd* pChild = MDIGetActive();
        pDoc = pChild != NULL ? dynamic_cast<CovDoc*>(pChild->GetActiveDocument()) : NULL;
    }
    if (pDoc == NULL || pDoc->GetPageRecord() == NULL)
        return;
    // A copy is needed because the change below mustn't reach the document's present record, which
    // OpenPageRecord may also replace while reading this one.
    CPageRecord copy(*pDoc->GetPageRecord());
    // The copy is a user page.
    copy.m_nSystem = 0;
    if (!pDoc->OpenPageRecord(copy))
    {
        ShowMessageId(this, kNewPageFailedId);
        return;
    }
    pDoc->SetTitle(CovDoc::NextUntitledName());
    pDoc->UpdateAllViews(NULL);
    UpdateControlBarsFromActivePage();
}

void CMainFrame::OnUpdateCopyAsNewPage(CCmdUI* pCmdUI)
{
    CMDIChildWnd* pChild = MDIGetActive();
    CovDoc* pDoc = pChild != NULL ? dynamic_cast<CovDoc*>(pChild->GetActiveDocument()) : NULL;
    pCmdUI->Enable(pDoc != NULL && pDoc->GetPageRecord() != NULL);
}

void CMainFrame::OnRestoreSystemPages()
{
    ovRcDoResetSysFileAll();
}

// Needs an active system page to be enabled, although the command takes no page and calls the
// reset for all system files.
void CMainFrame::OnUpdateRestoreSystemPages(CCmdUI* pCmdUI)
{
    CMDIChildWnd* pChild = MDIGetActive();
    CovDoc* pDoc = pChild != NULL ? dynamic_cast<CovDoc*>(pChild->GetActiveDocument()) : NULL;
    pCmdUI->Enable(pDoc != NULL && pDoc->GetPageRecord() != NULL && pDoc->GetPageRecord()->m_nSystem != 0);
}

void CMainFrame::ShowAboutBox()
{
    // Counted ahead of the guard, so a call that the guard refuses is counted too.
    m_nAboutShown++;
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    CAboutDlg dlg(this);
    dlg.DoModal();
}

void CMainFrame::OnAbout()
{
    // The high bit, 0x8000, means that the key is down. With Ctrl held, the command reloads the
    // additional maps and rebuilds the menus instead of showing the box.
    if ((::GetKeyState(VK_LCONTROL) & 0x8000) != 0 || (::GetKeyState(VK_RCONTROL) & 0x8000) != 0 ||
        (::GetKeyState(VK_CONTROL) & 0x8000) != 0)
    {
        GetAppConfig().LoadMoreMaps();
        RebuildMenus();
        return;
    }
    ShowAboutBox();
}
