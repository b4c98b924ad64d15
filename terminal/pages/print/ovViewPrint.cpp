// CovView: printing, print preview and saving the page as a picture.
#include "ovView.h"

#include "AppContext.h"
#include "AppMessages.h"
#include "AppRegConfig.h"
#include "ChildViewWnd.h"
#include "DialogGuard.h"
#include "GdiSelector.h"
#include "OVImageFileDialog.h"
#include "OVPreviewView.h"
#include "OVPrintDialog.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "FontMgr.h"
#include "PageLink.h"
#include "PageViewWnd.h"
#include "PaneHost.h"
#include "Utility.h"
#include "ovDoc.h"
#include "ovViewPrint.h"

#include <OVSaveBmp.h>

namespace {
const char kSetting[] = "Setting";
const char kLastDirectory[] = "LastDirectory";
// All pages, the printer's copy count, no print-to-file, no selection.
const DWORD kPrintFlags = 0x140004;
const int kModeNews = 11;

// The page view's active pane when its cell shows the news mode, or null.
CPaneWnd* ActiveNewsPane(CChildViewWnd* pChild)
{
    // A null pChild passes through the cast as null, so callers can hand over m_pChild without
    // checking it.
    CPageViewWnd* pPage = dynamic_cast<CPageViewWnd*>(pChild);
    if (pPage == NULL || pPage->GetSafeHwnd() == NULL)
        return NULL;
    CPaneFrame* pFrame = pPage->GetActiveFrame();
    if (pFrame == NULL || pFrame->GetRecord() == NULL || pFrame->GetRecord()->m_nMode != kModeNews)
        return NULL;
    return pPage->GetActivePaneWnd();
}

// The orientation held by the job's dialog: 1 portrait, 2 landscape, 0 when there is no job, no
// dialog, no device mode or no orientation stated in it. OnBeginPrinting uses 0 to mean that no
// margins are taken off.
int DialogOrientation(CPrintInfo* pInfo)
{
    COVPrintDialog* pDlg = pInfo != NULL ? dynamic_cast<COVPrintDialog*>(pInfo->m_pPD) : NULL;
    if (pDlg != NULL)
        return pDlg->GetDevModeOrientation();
    if (pInfo == NULL || pInfo->m_pPD == NULL)
        return 0;
    LPDEVMODE pMode = pInfo->m_pPD->GetDevMode();
    if (pMode == NULL)
        return 0;
    const int n = (pMode->dmFields & DM_ORIENTATION) ? pMode->dmOrientation : 0;
    ::GlobalUnlock(pInfo->m_pPD->m_pd.hDevMode);
    return n;
}

} // namespace

// Has to run before SetPrintDialogFlags. It clears PD_NOSELECTION, which that method sets again
// for module links, so the reverse order would offer them the selection after all.
void InitViewPrintDialog(CPrintDialog* pDlg)
{
    pDlg->m_pd.nFromPage = 1;
    pDlg->m_pd.nToPage = 1;
    pDlg->m_pd.nMinPage = 1;
    pDlg->m_pd.nMaxPage = 0xFFFF;
    pDlg->m_pd.hInstance = AfxGetResourceHandle();
    pDlg->m_pd.lpPrintTemplateName = MAKEINTRESOURCE(IDD_OV_PRINT);
    pDlg->m_pd.Flags |= PD_ENABLEPRINTTEMPLATE;
    pDlg->m_pd.Flags &= ~PD_NOSELECTION;
}

BOOL SetAppPrintOrientation(int nOrientation)
{
    IAppContext* pApp = GetAppContext();
    return pApp != NULL ? pApp->SetPrintOrientation(nOrientation) : AfxSetPrinterOrientation(nOrientation);
}

void SetAppPrintFrame(CWnd* pFrame)
{
    if (IAppContext* pApp = GetAppContext())
        pApp->SetPrintFrame(pFrame);
}

void CovView::SetPrintDialogFlags(CPrintDialog* pDlg, int nRange)
{
    DWORD& flags = pDlg->m_pd.Flags;
    switch (nRange)
    {
    // PD_ALLPAGES is zero, so "all pages" means that both range bits are clear. The two bits
    // exclude each other, hence each case sets one and clears the other. The value 0, left behind
    // by a cancelled dialog, changes nothing here.
    case 1: flags &= ~(PD_PAGENUMS | PD_SELECTION); break;
    case 2: flags = (flags | PD_PAGENUMS) & ~PD_SELECTION; break;
    case 3: flags = (flags & ~PD_PAGENUMS) | PD_SELECTION; break;
    default: break;
    }
    CovDoc* pDoc = dynamic_cast<CovDoc*>(GetDocument());
    const int nScheme = pDoc != NULL ? pDoc->GetLink().GetScheme() : -1;
    if (nScheme == CPageLink::SchemePage || nScheme == CPageLink::SchemeModule)
        flags |= PD_NOPAGENUMS;
    if (nScheme == CPageLink::SchemeModule)
        flags |= PD_NOSELECTION;
}

void CovView::SetSelectionOrientation(CPrintDialog* pDlg)
{
    // The orientation stays selectable for a selection unless that selection is a news pane, which
    // PrintNewsCell prints through the pane itself.
    if (COVPrintDialog* pOV = dynamic_cast<COVPrintDialog*>(pDlg))
        pOV->SetOrientationWithSelection(ActiveNewsPane(m_pChild) == NULL);
}

// Lets an active news pane do its own printing or preview when it is the selection or the page is
// zoomed. TRUE means the job has been dealt with and the caller must not go on with the view's own
// printing.
BOOL CovView::PrintNewsCell(BOOL bPreview)
{
    CPaneWnd* pNews = ActiveNewsPane(m_pChild);
    if (pNews == NULL || !(m_nPrintRange == 3 || IsPageZoomed()))
        return FALSE;
    if (bPreview)
        pNews->SendMessage(GetSelfPrintMessage(), TRUE, 0);
    else
        pNews->PrintContent();
    // Back to all pages, so that the selection does not carry over into the next job.
    m_nPrintRange = 1;
    return TRUE;
}

BOOL CovView::OnPreparePrinting(CPrintInfo* pInfo)
{
    // A preview asks nothing. The dialog below belongs to real print jobs, which OnPrintPage marks
    // by setting m_nPrintPreview to 0.
    if (m_nPrintPreview != 0)
        return AfxDoPreparePrinting(this, pInfo);

    COVPrintDialog dlg(FALSE, TRUE, kPrintFlags, this);
    InitViewPrintDialog(&dlg);
    if (IsPageZoomed())
    {
        // A zoomed page shows a single cell, so the job is preset to the selection, with page
        // numbers and "all pages" switched off. This must come before SetPrintDialogFlags, which
        // turns the range into dialog flags.
        m_nPrintRange = 3;
        dlg.m_pd.Flags |= PD_NOPAGENUMS;
        dlg.SetAllPagesEnabled(FALSE);
    }
    SetPrintDialogFlags(&dlg, m_nPrintRange);
    SetSelectionOrientation(&dlg);
    INT_PTR nResult = AfxDoPrintDialog(&dlg);
    if (dlg.m_pd.hDC != NULL)
    {
        // The silent dialog below makes the job's context.
        ::DeleteDC(dlg.m_pd.hDC);
        dlg.m_pd.hDC = NULL;
    }
    if (nResult != IDOK)
    {
        m_nPrintRange = 0;
        return FALSE;
    }
    // The chosen orientation has to be in force before the silent dialog runs, because that dialog
    // takes its device settings from the application's defaults and nothing is copied to it from
    // dlg but flags and page numbers.
    SetAppPrintOrientation(dlg.m_nOrientation);
    m_nPrintRange = dlg.PrintRange() ? 2 : dlg.PrintSelection() ? 3 : 1;

    COVPrintDialog* pSilent = new COVPrintDialog(FALSE, FALSE, kPrintFlags, this);
    InitViewPrintDialog(pSilent);
    // PD_RETURNDC asks for a printer context, and the range bits the user chose come along with
    // the other flags. The assignment replaces what InitViewPrintDialog set, but dlg went through
    // the same set-up, so the template flag is still there.
    pSilent->m_pd.Flags = (dlg.m_pd.Flags & ~(PD_PRINTSETUP)) | PD_RETURNDC;
    pSilent->m_pd.nFromPage = dlg.m_pd.nFromPage;
    pSilent->m_pd.nToPage = dlg.m_pd.nToPage;
    // CPrintInfo owns its dialog and deletes it in its destructor. The old one is therefore freed
    // here, and pSilent must be on the heap.
    delete pInfo->m_pPD;
    pInfo->m_pPD = pSilent;
    // FALSE stops the framework's job, since the news pane has already printed.
    if (PrintNewsCell(FALSE))
        return FALSE;
    return AfxDoPreparePrinting(this, pInfo);
}

void CovView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    int nPages = 1;
    CPageViewWnd* pPage = dynamic_cast<CPageViewWnd*>(m_pChild);
    if ((m_nPrintRange == 3 || IsPageZoomed()) && pPage != NULL && pPage->GetSafeHwnd() != NULL)
    {
        const int nVert = pDC->GetDeviceCaps(VERTRES);
        const int nHorz = pDC->GetDeviceCaps(HORZRES);
        CPaneWnd* pPane = pPage->GetActivePaneWnd();
        if (pPane != NULL)
        {
            CRect rc;
            pPane->GetWindowRect(&rc);
            int nScale = 1;
            // A scale supplied by the pane takes precedence; otherwise the largest whole factor
            // that suits the paper is worked out from the pane's size on screen.
            if (!pPane->GetPrintScale(&nScale))
                nScale = ComputeCellPrintScale(nHorz, nVert, rc.Width(), rc.Height());
            const int nOrientation = DialogOrientation(pInfo);
            // Margins are in device units and count on both sides. With a known orientation, a
            // page of 4800 by 6800 leaves 4800 - 300 = 4500 by 6800 - 400 = 6400.
            // ComputeCellPrintScale subtracts the same 300 and 400, so the two places must change
            // together.
            const int nMarginX = (nOrientation == 1 || nOrientation == 2) ? 150 : 0;
            const int nMarginY = (nOrientation == 1 || nOrientation == 2) ? 200 : 0;
            const CRect rcPrint(0, 0, nHorz - 2 * nMarginX, nVert - 2 * nMarginY);
            m_rcLastPrintable = rcPrint;
            m_nLastPrintScale = nScale;
            nPages = pPane->CountPrintPages(nScale, rcPrint.left, rcPrint.top, rcPrint.Width(), rcPrint.Height(),
                                            pInfo->m_bPreview, CFontMgr::GetDefaultSize());
            if (nPages < 1)
                nPages = 1;
        }
    }
    // Both the dialog's last page and the job's maximum follow the count. The child's
    // OnBeginPrinting is called after this, so whatever it writes to pInfo takes effect over these
    // values.
    pInfo->m_pPD->m_pd.nToPage = (WORD)nPages;
    pInfo->SetMaxPage(nPages);
    SetPrintDialogFlags(pInfo->m_pPD, m_nPrintRange);
    if (m_pChild != NULL && m_pChild->GetSafeHwnd() != NULL)
        m_pChild->OnBeginPrinting(pDC, pInfo);
    if (!pInfo->m_bPreview)
    {
        CWnd* pMain = GetTopLevelParent();
        // The handle is noted just when this view did the disabling. A frame that was already
        // disabled by someone else is left alone here and in OnEndPrinting. A preview skips this,
        // as its window has to take input.
        if (pMain != NULL && pMain->IsWindowEnabled())
        {
            pMain->EnableWindow(FALSE);
            m_hDisabledFrame = pMain->GetSafeHwnd();
        }
    }
}

void CovView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    const int nOrientation = DialogOrientation(pInfo);
    m_nPrinterColors = pDC->GetDeviceCaps(NUMCOLORS);
    if (m_pChild != NULL && m_pChild->GetSafeHwnd() != NULL)
        m_pChild->OnPrint(pDC, m_nPrintRange, nOrientation, pInfo);
}

void CovView::OnEndPrinting(CDC* /*pDC*/, CPrintInfo* /*pInfo*/)
{
    if (m_pChild != NULL && m_pChild->GetSafeHwnd() != NULL)
        m_pChild->OnEndPrinting();
    // However the job ended, the frame this view disabled takes input again.
    if (m_hDisabledFrame != NULL)
    {
        // The frame may have been destroyed during the job, which is why a handle is kept and
        // tested instead of a CWnd pointer.
        if (::IsWindow(m_hDisabledFrame))
            ::EnableWindow(m_hDisabledFrame, TRUE);
        m_hDisabledFrame = NULL;
    }
}

int CovView::ComputeCellPrintScale(int nHorz, int nVert, int w, int h)
{
    if (w <= 0 || h <= 0)
        return 1;
    // The side with the smaller whole ratio decides. For a page of 4800 by 6800 and a cell of 800
    // by 600, 4800 / 800 = 6 is not above 6800 / 600 = 11, so the width gives (4800 - 300) / 800 =
    // 5. A cell of 400 by 800 has 12 above 8, so the height gives 6400 / 800 = 8.
    const int nScale = nHorz / w > nVert / h ? (nVert - 400) / h : (nHorz - 300) / w;
    // A cell larger than the paper still prints at scale 1.
    return nScale >= 1 ? nScale : 1;
}

// Web pages and the fixed page print themselves; modules 0 and 3 (and for printing 8 to 12)
// print nothing. TRUE when the link's kind settled the command.
BOOL CovView::HandOverPrint(BOOL bPreview)
{
    // The document is used without a test, so callers must have passed CanRunPrintCommand first.
    // The module number is -1 for other kinds of link, which matches none of the cases below.
    CovDoc* pDoc = dynamic_cast<CovDoc*>(GetDocument());
    const int nScheme = pDoc->GetLink().GetScheme();
    const int nModule = nScheme == CPageLink::SchemeModule ? pDoc->GetModuleNumber() : -1;
    if (nScheme == CPageLink::SchemeHttp || nModule == 2)
    {
        if (m_pChild != NULL && m_pChild->GetSafeHwnd() != NULL)
            m_pChild->SendMessage(GetSelfPrintMessage(), bPreview, 0);
        return TRUE;
    }
    return nModule == 0 || nModule == 3 || (!bPreview && nModule >= 8 && nModule <= 12);
}

void CovView::OnPrintPage()
{
    // The guard lives until the command returns, so it also spans the print dialog and the job.
    CDialogGuard guard;
    if (!CanRunPrintCommand(guard))
        return;
    m_nPrintPreview = 0;
    if (!HandOverPrint(FALSE))
        AfxPrintView(this);
}


UINT GetSelfPrintMessage()
{
    // Windows gives the same number to everyone who registers this string in the session, so
    // sender and receiver need to agree on the text alone. The static keeps it to one
    // registration.
    static const UINT s_nMsg = ::RegisterWindowMessageA("OVK_SelfPrint");
    return s_nMsg;
}

BOOL CovView::CanRunPrintCommand(CDialogGuard& guard)
{
    if (!guard.CheckSingle(this))
        return FALSE;
    IPaneHost* pHost = GetPaneHostOf(this);
    if (pHost != NULL && pHost->IsFullScreenNoBar())
        return FALSE;
    return dynamic_cast<CovDoc*>(GetDocument()) != NULL;
}

void CovView::OnUpdatePrintToImage(CCmdUI* pCmdUI)
{
    CovDoc* pDoc = dynamic_cast<CovDoc*>(GetDocument());
    // Without a document the command stays enabled, and OnPrintToImage then ends at
    // CanRunPrintCommand.
    BOOL bEnable = TRUE;
    if (pDoc != NULL)
    {
        const int nScheme = pDoc->GetLink().GetScheme();
        if (nScheme == CPageLink::SchemeHttp ||
            (nScheme == CPageLink::SchemeModule && pDoc->GetModuleNumber() == 2))
            bEnable = FALSE;
    }
    pCmdUI->Enable(bEnable);
}

CString CovView::ImageFolderOf(const CString& strPath)
{
    // The backslash is kept: "C:\a\b.bmp" gives "C:\a\". A path without one gives an empty folder,
    // which makes the next OnPrintToImage fall back to the default folder.
    const int n = strPath.ReverseFind('\\');
    return n >= 0 ? strPath.Left(n + 1) : CString();
}

CString CovView::GetDefaultImageFolder()
{
    char szWindows[MAX_PATH] = "";
    ::GetWindowsDirectoryA(szWindows, MAX_PATH);
    char szHome[MAX_PATH] = "";
    ::GetEnvironmentVariableA("HOMEPATH", szHome, MAX_PATH);
    // HOMEPATH carries no drive, so the drive is taken from the Windows folder: "C:\Windows" gives
    // "C:". The resource text must hold two string placeholders, drive first.
    CString strDrive(szWindows);
    CString strFolder;
    strFolder.Format(LoadResText(47020), (LPCTSTR)strDrive.Left(2), szHome);
    return strFolder;
}

BOOL CovView::SaveViewImage(LPCTSTR pszPath, int nChoice)
{
    if (pszPath == NULL || pszPath[0] == '\0' || m_pChild == NULL || m_pChild->GetSafeHwnd() == NULL)
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    // The active cell frame only for a page view that has one.
    CWnd* pCell = NULL;
    if (nChoice == 2)
    {
        CPageViewWnd* pPage = dynamic_cast<CPageViewWnd*>(m_pChild);
        pCell = pPage != NULL ? pPage->GetActiveCellFrame() : NULL;
        // Choice 2 without an active cell falls back to the whole view, both for the size of the
        // picture and for the range passed to OnPrint.
        if (pCell == NULL || pCell->GetSafeHwnd() == NULL)
        {
            pCell = NULL;
            nChoice = 1;
        }
    }
    if (pCell != NULL)
        pCell->GetClientRect(&rc);

    CClientDC dcView(this);
    CDC dcMem;
    if (!dcMem.CreateCompatibleDC(&dcView))
    {
        ShowMessage(this, LoadResText(35075), MB_OK);
        return FALSE;
    }
    dcMem.SetMapMode(dcView.GetMapMode());
    CBitmap bitmap;
    // The bitmap is made to match the view's context, because a fresh memory context holds a
    // monochrome bitmap and would yield a black and white picture. An empty client area, as in a
    // minimised window, ends here too.
    if (rc.Width() <= 0 || rc.Height() <= 0 || !bitmap.CreateCompatibleBitmap(&dcView, rc.Width(), rc.Height()))
    {
        ShowMessage(this, LoadResText(35076), MB_OK);
        return FALSE;
    }
    {
        // The inner block ends the selector's life before SaveDIB gets the bitmap, as GDI wants a
        // bitmap out of any device context when its bits are fetched. The fill is needed because a
        // new bitmap's contents are undefined.
        CGdiSelector select(&dcMem, &bitmap);
        dcMem.FillSolidRect(0, 0, rc.Width(), rc.Height(), ::GetSysColor(COLOR_WINDOW));
        // The child draws through its printing path with range 3 for the cell or 1 for everything.
        // Its OnPrint must therefore accept orientation 0 and a null print info.
        m_pChild->OnPrint(&dcMem, nChoice == 2 ? 3 : 1, 0, NULL);
    }
    return SaveDIB(pszPath, (HBITMAP)bitmap.GetSafeHandle(), NULL);
}

void CovView::OnPrintToImage()
{
    CDialogGuard guard;
    if (!CanRunPrintCommand(guard))
        return;
    CovDoc* pDoc = dynamic_cast<CovDoc*>(GetDocument());
    if (pDoc->GetLink().GetScheme() == CPageLink::SchemeHttp)
        return;

    CAppRegConfig& store = GetUserRegConfig();
    CString strFolder = store.LoadString(kSetting, kLastDirectory, "");
    if (strFolder.IsEmpty())
        strFolder = GetDefaultImageFolder();
    ::SetCurrentDirectoryA(strFolder);

    COVImageFileDialog dlg(FALSE, "Bmp", "*.bmp", 0x406, LoadResText(47252), 1, this);
    // The dialog keeps a pointer into strFolder, which must stay unchanged until DoModal returns.
    dlg.m_ofn.lpstrInitialDir = strFolder;
    if (dlg.DoModal() != IDOK)
        return;
    CString strPath = dlg.GetPathName();
    if (strPath.IsEmpty())
        return;
    EnsureFileExtension(strPath, ".bmp");
    SaveViewImage(strPath, dlg.GetRange());
    // The folder is the path up to its last backslash: a folder named like the file keeps its name.
    store.SaveString(kSetting, kLastDirectory, ImageFolderOf(strPath));
}

void CovView::OnPrintPreview()
{
    CDialogGuard guard;
    // The order matters: HandOverPrint relies on the document that CanRunPrintCommand has just
    // checked.
    if (!CanRunPrintCommand(guard) || HandOverPrint(TRUE))
        return;
    if (PrintNewsCell(TRUE))
        return;
    m_nPrintPreview = 1;
    CWnd* pMain = GetPaneHostWnd(this);
    if (pMain == NULL)
        return;
    SetAppPrintFrame(pMain);
    const BOOL bStarted = StartPrintPreview();
    if (!bStarted)
    {
        ShowMessage(this, LoadResText(61705), MB_OK);
        m_nPrintPreview = 0;
    }
    else if (m_nPrintPreview != 0)
    {
        // OnEndPrintPreview sets m_nPrintPreview to 0 and the host's mode to TRUE. If the preview
        // has already ended inside StartPrintPreview, setting FALSE now would undo that, hence the
        // test above.
        if (IPaneHost* pHost = GetPaneHostOf(this))
            pHost->SetPreviewMode(FALSE);
    }
    SetAppPrintFrame(NULL);
}

BOOL CovView::StartPrintPreview()
{
    // The preview state is on the heap because DoPrintPreview returns while the preview is still
    // open and goes on using it.
    return DoPrintPreview(IDD_OV_PREVIEW_BAR, this, RUNTIME_CLASS(COVPreviewView), new CPrintPreviewState);
}

void CovView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView)
{
    // Reverses the SetPreviewMode(FALSE) of OnPrintPreview before the base class takes the preview
    // down.
    if (IPaneHost* pHost = GetPaneHostOf(this))
        pHost->SetPreviewMode(TRUE);
    m_nPrintPreview = 0;
    // The frame is the application's print frame while the preview ends, however that goes.
    struct CPrintFrameScope
    {
        explicit CPrintFrameScope(CWnd* p) { SetAppPrintFrame(p); }
        ~CPrintFrameScope() { SetAppPrintFrame(NULL); }
    } scope(GetPaneHostWnd(this));
    CView::OnEndPrintPreview(pDC, pInfo, point, pView);
}
