/*
 * Implements the document behind a child window, which shows a page, a numbered module or a web
 * address. m_link says which of these it is, and most methods branch on its scheme. Opening checks
 * the new address and builds its content first, then DeleteContents drops the old state and the
 * new link and history entry are set. Saving turns the page record into XML in memory and then
 * replaces a file or goes to the page store. SetModifiedLevel keeps the change level that decides
 * whether closing saves silently, asks or does nothing. Titles, recent pages and messages go
 * through the main frame, found by way of the first view.
 */
#include "ovDoc.h"
#include "ToolTipTools.h"

#include <memory>

#include <wininet.h>

#include <OVSProxyApi.h>
#include <ovCommon.h>
#include <ovkXml.h>

#include "AppConfig.h"
#include "AppContext.h"
#include "AppFolders.h"
#include "AppMessages.h"
#include "ChildFrame.h"
#include "ChildViewWnd.h"
#include "LayoutFile.h"
#include "LinkDocument.h"
#include "LinkViewWnd.h"
#include "ModuleViews.h"
#include "NullViewWnd.h"
#include "PageArea.h"
#include "PageFrame.h"
#include "PageRecord.h"
#include "PageStore.h"
#include "PageTabState.h"
#include "PageViewWnd.h"
#include "SysParam.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "ovView.h"

namespace {
const char kDeclaration[] = "<?xml version='1.0' encoding='big5'?>\n";
const int kHistoryCapacity = 100;
const int kHistoryMenuLength = 10;
const int kPageSize = 1000;
const int kMaxUntitled = 9999;
const int kTipBufferSize = 80;

// One counter serves all documents of the process, so two untitled pages opened in a row get
// different numbers.
int g_nNextUntitled = 1;

CString LoadStr(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// The file error of the last failed system call on a path, recorded.
void RecordFileError(LPCTSTR pszPath, DWORD dwError)
{
    // OsErrorToException picks the exception cause that fits the system code; the object lives on
    // the stack and is only used to record the error.
    CFileException ex(CFileException::OsErrorToException((LONG)dwError), (LONG)dwError, pszPath);
    ovSetErrException(&ex);
}

// A page record of one cell over the whole page, or of the geometry given.
CPageRecord* MakeRecordFromArea(const CArea* pArea)
{
    std::unique_ptr<CArea> pFresh;
    if (pArea == NULL || IsAreaEmpty(*pArea))
    {
        pFresh.reset(CreatePageArea());
        SetSingleCell(*pFresh, kPageSize, kPageSize);
        pArea = pFresh.get();
    }
    // The caller owns the returned record. OnNewDocument and OpenPageAddress both hold it in a
    // unique_ptr until it becomes m_pPage.
    CPageRecord* pRecord = new CPageRecord;
    pRecord->InitFromArea(*pArea);
    return pRecord;
}

// The tool-tip request's text buffer and its size in bytes, or null for another notification.
struct TipBuffer
{
    char* pszNarrow = NULL;
    WCHAR* pszWide = NULL;
};
}

IMPLEMENT_DYNCREATE(CovDoc, CDocument)

BEGIN_MESSAGE_MAP(CovDoc, CDocument)
    ON_COMMAND(ID_PAGE_SAVE, OnPageSave)
    ON_UPDATE_COMMAND_UI(ID_PAGE_SAVE, OnUpdatePageSave)
    ON_COMMAND(ID_PAGE_SAVE_AS, OnPageSaveAs)
    ON_UPDATE_COMMAND_UI(ID_PAGE_SAVE_AS, OnUpdatePageAddress)
    ON_COMMAND(ID_PAGE_SAVE_LAYOUT, OnPageSaveLayout)
    ON_UPDATE_COMMAND_UI(ID_PAGE_SAVE_LAYOUT, OnUpdatePageAddress)
    ON_COMMAND(ID_PAGE_BACK, OnPageBack)
    ON_UPDATE_COMMAND_UI(ID_PAGE_BACK, OnUpdatePageBack)
    ON_COMMAND(ID_PAGE_FORWARD, OnPageForward)
    ON_UPDATE_COMMAND_UI(ID_PAGE_FORWARD, OnUpdatePageForward)
    ON_COMMAND_RANGE(ID_PAGE_BACK_FIRST, ID_PAGE_BACK_LAST, OnHistoryBack)
    ON_COMMAND_RANGE(ID_PAGE_FORWARD_FIRST, ID_PAGE_FORWARD_LAST, OnHistoryForward)
    ON_COMMAND(ID_PAGE_HOME, OnPageHome)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CovDoc::CovDoc()
    : m_nModifiedLevel(0), m_pPage(NULL), m_pPrevPage(NULL), m_nModule(0)
{
    m_history.Init(this, kHistoryCapacity, kHistoryMenuLength);
}

CovDoc::~CovDoc()
{
    // The history's snapshot files go with it; the records after.
    m_history.Clear();
    delete m_pPrevPage;
    delete m_pPage;
}

// ---------------------------------------------------------------------------------------------
// Names and addresses

CString CovDoc::NextUntitledName()
{
    CString str;
    str.Format(LoadStr(61443), g_nNextUntitled);
    // The number wraps after use: 9999 is still handed out, and the next name gets 1 again.
    if (++g_nNextUntitled > kMaxUntitled)
        g_nNextUntitled = 1;
    return str;
}

void CovDoc::ResetUntitledCounter(int nNext)
{
    g_nNextUntitled = nNext;
}

void CovDoc::SetUntitledTitle()
{
    SetTitle(NextUntitledName());
}

CString CovDoc::MakeNewPageLink()
{
    CPageLink link;
    link.Set(CPageLink::SchemePage, "", "");
    return link.GetText();
}

CString CovDoc::MakeEmptyModuleLink()
{
    CPageLink link;
    link.Set(CPageLink::SchemeModule, "0", "");
    return link.GetText();
}

BOOL CovDoc::ParseModuleNumber(LPCTSTR pszText, int& nModule)
{
    // At most nine digits are accepted, so the largest value, 999999999, fits an int and atoi
    // cannot overflow. Signs and blanks fail the digit test, while leading zeros pass: "007" gives
    // 7.
    if (pszText == NULL || *pszText == '\0' || lstrlenA(pszText) > 9)
        return FALSE;
    for (LPCTSTR p = pszText; *p != '\0'; ++p)
        if (*p < '0' || *p > '9')
            return FALSE;
    nModule = atoi(pszText);
    return nModule >= 0;
}

BOOL CovDoc::IsValidModuleNumber(int nModule)
{
    // Number 1 is not a module, and 0 is the empty module, which is a valid address.
    return nModule == 0 || (nModule >= 2 && nModule <= 14);
}

BOOL CovDoc::CheckModuleRights(int nModule, LPCTSTR /*pszLocation*/)
{
    IAppContext* pApp = GetAppContext();
    if (pApp == NULL)
        return FALSE;
    // Modules 8 to 11 need a login and a match-report application mode, and module 12 needs a
    // login and mode 1. Without an application context every module is refused, even those that
    // need no rights.
    if (nModule >= 8 && nModule <= 11)
        return OVSIsLogin() && IsMatchReportAppMode(pApp->GetAppMode());
    if (nModule == 12)
        return OVSIsLogin() && pApp->GetAppMode() == 1;
    return TRUE;
}

BOOL CovDoc::IsValidWebLocation(LPCTSTR pszLocation)
{
    if (pszLocation == NULL || *pszLocation == '\0')
        return FALSE;
    // The location is kept without its scheme, so the prefix is put back before the check, just as
    // MakeWebAddress does.
    return IsValidUrl(CString("http://") + pszLocation);
}

CRuntimeClass* CovDoc::GetModuleViewClass(int nModule)
{
    // The result is null for a number without a view, such as 1, and also when a class looked up
    // by name is not registered by a loaded library. Callers must test for null in both cases.
    switch (nModule)
    {
    case 0: return RUNTIME_CLASS(CNullViewWnd);
    case 2: return RUNTIME_CLASS(CFixViewWnd);
    case 3: return RUNTIME_CLASS(CTeleViewWnd);
    case 4: return RUNTIME_CLASS(CLinkViewWnd);
    case 5: return RUNTIME_CLASS(CNavigationViewWnd);
    case 6: return RUNTIME_CLASS(CFXTableViewWnd);
    // The symbol-attribute view lives in an upper library: found by its class name.
    case 7: return CRuntimeClass::FromName("CBaseAttrViewWnd");
    // The report views hold report windows and panes of upper libraries: found by name.
    case 8: return CRuntimeClass::FromName("CReportView");
    case 9: return CRuntimeClass::FromName("CReportStoreQueryView");
    case 10: return CRuntimeClass::FromName("CReportFinanceQueryView");
    case 11: return CRuntimeClass::FromName("CReportMatchViewFX");
    case 12: return CRuntimeClass::FromName("CLoginChDataView");
    case 13: return RUNTIME_CLASS(CNavigationWnd);
    // The Hong Kong module view lives in an upper library (it holds the page pane): by name.
    case 14: return CRuntimeClass::FromName("CHKModuleViewWnd");
    default: return NULL;
    }
}

CArea& CovDoc::GetNewPageTemplate()
{
    // The area is created on the first call and shared by all documents. It is returned by
    // reference, so a change made through it shapes later new pages; while it is empty, new pages
    // get a single cell.
    static std::unique_ptr<CArea> s_pArea(CreatePageArea());
    return *s_pArea;
}

// ---------------------------------------------------------------------------------------------
// Frame, view and main frame

CFrameWnd* CovDoc::GetFrame() const
{
    // A document has no pointer to its frame, so the way leads through its first view. Until a
    // view is attached the result is null, and the methods that use the frame or main frame must
    // allow for that.
    POSITION pos = GetFirstViewPosition();
    CView* pView = pos != NULL ? GetNextView(pos) : NULL;
    return pView != NULL ? pView->GetParentFrame() : NULL;
}

IPageFrame* CovDoc::GetMainFrame() const
{
    CFrameWnd* pFrame = GetFrame();
    return pFrame != NULL ? GetPageFrameOf(pFrame) : NULL;
}

CWnd* CovDoc::GetChildView() const
{
    POSITION pos = GetFirstViewPosition();
    CovView* pView = pos != NULL ? dynamic_cast<CovView*>(GetNextView(pos)) : NULL;
    return pView != NULL ? pView->GetChildWnd() : NULL;
}

int CovDoc::GetFrameID() const
{
    CChildFrame* pFrame = dynamic_cast<CChildFrame*>(GetFrame());
    // Minus one stands for no child frame; OpenLink passes the value on as it is.
    return pFrame != NULL ? pFrame->GetFrameID() : -1;
}

void CovDoc::SetPageLink(const CPageLink& link)
{
    m_link = link;
    // A module or web address names its content itself.
    int nModule = 0;
    if (link.GetScheme() == CPageLink::SchemeModule && ParseModuleNumber(link.GetLocation(), nModule))
        m_nModule = nModule;
    if (link.GetScheme() == CPageLink::SchemeHttp)
        m_strWebAddress = MakeWebAddress(link);
}

CString CovDoc::MakeWebAddress(const CPageLink& link)
{
    CString str = "http://" + link.GetLocation();
    if (!link.GetQuery().IsEmpty())
        str += "?" + link.GetQuery();
    return str;
}

BOOL CovDoc::IsEmptyModule() const
{
    return m_link.GetScheme() == CPageLink::SchemeModule && m_nModule == 0;
}

BOOL CovDoc::IsUnsavedPage() const
{
    // An empty location means that the page has no file or store name yet; DoSave takes the same
    // emptiness as the sign to ask for a path.
    return m_link.GetScheme() == CPageLink::SchemePage && m_link.GetLocation().IsEmpty();
}

BOOL CovDoc::IsSystemPage() const
{
    return m_pPage != NULL && m_pPage->m_nSystem != 0;
}

CPageViewWnd* CovDoc::GetPageView() const
{
    // The scheme is tested first, so modules and web pages give null and the zoom, lock and sync
    // tests below answer FALSE for them.
    if (m_link.GetScheme() != CPageLink::SchemePage)
        return NULL;
    return dynamic_cast<CPageViewWnd*>(GetChildView());
}

BOOL CovDoc::IsActiveCellSynced() const
{
    CPageViewWnd* pView = GetPageView();
    return pView != NULL && pView->IsActiveCellSynced();
}

BOOL CovDoc::IsPageZoomed() const
{
    CPageViewWnd* pView = GetPageView();
    return pView != NULL && pView->IsZoomed();
}

BOOL CovDoc::IsPageLocked() const
{
    CPageViewWnd* pView = GetPageView();
    return pView != NULL && pView->IsLocked();
}

// ---------------------------------------------------------------------------------------------
// Library overrides

void CovDoc::SetPathName(LPCTSTR /*lpszPathName*/, BOOL bAddToMRU)
{
    // The path itself is not stored here, since m_link already holds it. With bAddToMRU set, the
    // title is refreshed before the page joins the recent list.
    if (!bAddToMRU)
        return;
    UpdateTitle();
    if (IPageFrame* pFrame = GetMainFrame())
        pFrame->AddRecentPage(this);
}

BOOL CovDoc::IsModified()
{
    // This is the library's own flag, which the empty SetModifiedFlag leaves unchanged. Edits are
    // tracked in m_nModifiedLevel, and SaveModified decides by that level.
    return m_bModified;
}

void CovDoc::SetModifiedFlag(BOOL /*bModified*/)
{
}

void CovDoc::DeleteContents()
{
    m_link.Clear();
    // The current record moves to m_pPrevPage and is deleted one call later, so a pointer to the
    // page just left stays valid until the next DeleteContents. A second call in a row frees that
    // record.
    delete m_pPrevPage;
    m_pPrevPage = m_pPage;
    m_pPage = NULL;
    m_strWebAddress.Empty();
    m_nModule = 0;
}

BOOL CovDoc::OnNewDocument()
{
    if (IPageFrame* pFrame = GetMainFrame())
        pFrame->PlayBusyAnimation(FALSE);
    try
    {
        // The record is built before DeleteContents, so an exception while building it leaves the
        // open page as it was. The unique_ptr frees a record that has not yet been handed to
        // m_pPage.
        std::unique_ptr<CPageRecord> pRecord(MakeRecordFromArea(&GetNewPageTemplate()));
        DeleteContents();
        SetTitle(NextUntitledName());
        SetModifiedLevel(0, TRUE, FALSE);
        m_pPage = pRecord.release();
        m_pPage->ClearInitFlags();
        // The link must be set after DeleteContents, which clears it, and before the history entry
        // is added, since the history reads its state from this document.
        m_link.Set(CPageLink::SchemePage, "", "");
        m_history.Add(this);
    }
    catch (...)
    {
        return FALSE;
    }
    return TRUE;
}

BOOL CovDoc::OnOpenDocument(LPCTSTR lpszPathName)
{
    CWaitCursor wait;
    if (IPageFrame* pFrame = GetMainFrame())
        pFrame->PlayBusyAnimation(FALSE);
    CPageLink link;
    if (lpszPathName == NULL || !link.Parse(lpszPathName))
    {
        ovSetErrCode(35051);
        return FALSE;
    }
    // Every check that can fail runs before DeleteContents in its branch. A refused address
    // records its error code, returns FALSE and leaves the current content in place.
    switch (link.GetScheme())
    {
    case CPageLink::SchemePage:
        if (!OpenPageAddress(link))
            return FALSE;
        break;
    case CPageLink::SchemeModule:
    {
        int nModule = 0;
        if (!ParseModuleNumber(link.GetLocation(), nModule) || !IsValidModuleNumber(nModule))
        {
            ovSetErrCode(35057);
            return FALSE;
        }
        if (!CheckModuleRights(nModule, link.GetLocation()))
        {
            ovSetErrCode(35081);
            return FALSE;
        }
        DeleteContents();
        m_nModule = nModule;
        break;
    }
    case CPageLink::SchemeHttp:
        if (!IsValidWebLocation(link.GetLocation()))
        {
            ovSetErrCode(35058);
            return FALSE;
        }
        if (!OVSIsLogin())
        {
            ovSetErrCode(35060);
            return FALSE;
        }
        DeleteContents();
        m_strWebAddress = MakeWebAddress(link);
        break;
    default:
        // Outside-browser addresses are never opened as documents.
        break;
    }
    // This comes after the switch because DeleteContents clears m_link in the branches above.
    m_link = link;
    SetModifiedLevel(0, FALSE, FALSE);
    // An empty module is left out of the history, so going back does not stop at a blank window.
    if (!IsEmptyModule())
        m_history.Add(this);
    return TRUE;
}

BOOL CovDoc::OpenPageAddress(const CPageLink& link)
{
    const CString strLocation = link.GetLocation();
    std::unique_ptr<CPageRecord> pRecord;
    if (strLocation.IsEmpty())
    {
        // The null area leads to a page with one cell over the full 1000 by 1000 page.
        pRecord.reset(MakeRecordFromArea(NULL));
    }
    else
    {
        CString strStoreName;
        // A negative result is a malformed store name, a positive one names a page in the store,
        // and zero means an ordinary file path.
        const int nStore = ParsePageStoreName(strLocation, strStoreName);
        CXmlDoc doc;
        if (nStore < 0)
        {
            ovSetErrCode(35059);
            return FALSE;
        }
        if (nStore > 0)
        {
            CString strText;
            if (!LoadStorePageText(strStoreName, strText))
                return FALSE;   // 35059 or 20003 recorded
            if (!doc.LoadXml(strText))
            {
                // Store text that cannot be parsed is reset, but this open still fails with 35052.
                ResetStorePage(strStoreName);
                ovSetErrCode(35052);
                return FALSE;
            }
        }
        else
        {
            // The file is opened only to learn the system's reason if it cannot be read, and the
            // handle is closed again before the XML loader opens the path itself.
            HANDLE hFile = ::CreateFileA(strLocation, GENERIC_READ, FILE_SHARE_READ, NULL,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
            if (hFile == INVALID_HANDLE_VALUE)
                RecordFileError(strLocation, ::GetLastError());
            else
                ::CloseHandle(hFile);
            if (!doc.LoadFile(strLocation))
            {
                // If the first open failed, its file error is already recorded and must not be
                // replaced. Code 35052 is kept for a file that opens but does not parse.
                if (hFile != INVALID_HANDLE_VALUE)
                    ovSetErrCode(35052);
                return FALSE;
            }
        }
        pRecord.reset(new CPageRecord);
        if (!ReadPageRecord(doc.GetRoot(), *pRecord, nStore > 0))
        {
            ovSetErrCode(35054);
            return FALSE;
        }
    }
    // From here nothing can fail: the new record is complete, so the old page can be given up.
    DeleteContents();
    m_pPage = pRecord.release();
    return TRUE;
}

BOOL CovDoc::ReadPageRecord(IXMLDOMElement* pElement, CPageRecord& record, BOOL bFromStore)
{
    if (pElement == NULL)
        return FALSE;
    IPropNode* pNode = CreateXmlPropNode(pElement, 0);
    if (pNode == NULL)
        return FALSE;
    BOOL bOk = FALSE;
    // An exception from Load is turned into FALSE here so that the node is still released below.
    try
    {
        bOk = record.Load(pNode, bFromStore);
    }
    catch (...)
    {
        bOk = FALSE;
    }
    pNode->Release();
    return bOk;
}

BOOL CovDoc::WritePage(CFile* pFile)
{
    if (m_link.GetScheme() != CPageLink::SchemePage || m_pPage == NULL || pFile == NULL)
        return FALSE;
    CXmlDoc doc;
    IPropNode* pNode = NULL;
    CString strXml;
    BOOL bOk = FALSE;
    try
    {
        // The second argument is 1 for a node to write and 0 in ReadPageRecord. The XML is
        // completed in strXml before the first byte reaches pFile, so a page that fails to
        // serialize writes nothing.
        if (doc.LoadXml("<Page/>") && (pNode = CreateXmlPropNode(doc.GetRoot(), 1)) != NULL)
            bOk = m_pPage->Save(pNode) && pNode->GetXml(strXml);
    }
    catch (...)
    {
        bOk = FALSE;
    }
    if (pNode != NULL)
        pNode->Release();
    if (!bOk)
    {
        ovSetErrCode(35061);
        return FALSE;
    }
    try
    {
        pFile->Write(kDeclaration, (UINT)strlen(kDeclaration));
        pFile->Write((LPCTSTR)strXml, (UINT)strXml.GetLength());
        pFile->Write("\n", 1);
    }
    catch (CFileException* e)
    {
        ovSetErrException(e);
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CovDoc::OnSaveDocument(LPCTSTR lpszPathName)
{
    if (m_link.GetScheme() != CPageLink::SchemePage || lpszPathName == NULL || *lpszPathName == '\0')
        return FALSE;
    CWaitCursor wait;
    // The page is written whole into memory and then replaces the file through a temporary
    // file beside it: a failed save leaves the old file.
    CMemFile mem(1024);
    if (!WritePage(&mem))
        return FALSE;
    const UINT nLength = (UINT)mem.GetLength();
    // Detach hands over the memory block, which must then be released with free. The length is
    // taken before it, while the file object still owns the data.
    BYTE* pData = mem.Detach();
    const int nSaved = ovkSaveFileSafe(lpszPathName, pData, nLength);
    // The error is read at once, because free or a later call could change it. If the save failed
    // without leaving a code, access denied is recorded in its place.
    const DWORD dwError = ::GetLastError();
    free(pData);
    if (nSaved != 1)
    {
        RecordFileError(lpszPathName, dwError != 0 ? dwError : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    SetModifiedLevel(0, FALSE, FALSE);
    // The document now stands for the saved file. A page saved for the first time stops being
    // unsaved here, and the query part is dropped.
    m_link.Set(CPageLink::SchemePage, lpszPathName, "");
    return TRUE;
}

void CovDoc::OnCloseDocument()
{
    CDocument::OnCloseDocument();
}

BOOL CovDoc::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    if (m_link.GetScheme() != CPageLink::SchemePage || m_pPage == NULL)
        return FALSE;
    // A null or empty path makes the frame ask for one, offering the current location. Save as
    // relies on this by passing null, and the first save of a new page by passing its empty
    // location.
    CString strPath = lpszPathName != NULL ? lpszPathName : "";
    BOOL bSystemChanged = FALSE;
    int nOldSystem = m_pPage->m_nSystem;
    if (strPath.IsEmpty())
    {
        IPageFrame* pFrame = GetMainFrame();
        strPath = m_link.GetLocation();
        BOOL bSystem = FALSE;
        if (pFrame == NULL || !pFrame->AskSavePagePath(strPath, bSystem))
            return FALSE;
        bSystemChanged = TRUE;
        // The system mark belongs to the record that is written, so it has to be set before the
        // save. If the save fails, the old mark is put back.
        m_pPage->m_nSystem = bSystem ? 1 : 0;
        if (bSystem)
            m_pPage->m_nLocked = 1;
    }
    CWaitCursor wait;
    // Clears the recorded error first, so that an older one is not taken for the reason this save
    // failed.
    ovResetErrCode();
    if (OnSaveDocument(strPath))
    {
        if (bReplace)
            SetPathName(strPath, TRUE);
        return TRUE;
    }
    if (IPageFrame* pFrame = GetMainFrame())
        pFrame->ShowFileError(35043, strPath);
    if (bSystemChanged)
        m_pPage->m_nSystem = nOldSystem;
    return FALSE;
}

BOOL CovDoc::DoFileSave()
{
    if (m_link.GetScheme() != CPageLink::SchemePage)
        return FALSE;
    return DoSave(m_link.GetLocation(), TRUE);
}

BOOL CovDoc::AutoSave()
{
    // Runs only with the setting on and for a page that already has a location. TRUE means that an
    // ordinary page file was written; for a system page the result is FALSE even after a save.
    if (!GetSysParam().m_bAutoSavePage || IsUnsavedPage())
        return FALSE;
    if (m_link.GetScheme() != CPageLink::SchemePage)
        return FALSE;
    if (IsSystemPage())
    {
        SaveSystemPage();
        return FALSE;
    }
    return DoFileSave();
}

BOOL CovDoc::SaveSystemPage()
{
    // An unchanged system page is skipped. Ordinary pages have no such test in AutoSave and are
    // written each time.
    if (m_nModifiedLevel == 0)
        return FALSE;
    CString strStoreName;
    if (ParsePageStoreName(m_link.GetLocation(), strStoreName) <= 0)
    {
        ovSetErrCode(35061);
        return FALSE;
    }
    const CString strTemp = CAppFolders::GetTempFolder() + strStoreName + ".ovp";
    CMemFile mem(1024);
    if (!WritePage(&mem))
        return FALSE;
    const UINT nLength = (UINT)mem.GetLength();
    BYTE* pData = mem.Detach();
    // The text and its terminating zero go to the store; the copy stays in the temporary folder.
    CMemFile store(1024);
    store.Write(pData, nLength);
    store.Write("", 1);
    // The temporary copy comes first, and the store is reached only if that copy was written.
    const int nSaved = ovkSaveFileSafe(strTemp, pData, nLength);
    const DWORD dwError = ::GetLastError();
    free(pData);
    if (nSaved != 1)
    {
        RecordFileError(strTemp, dwError != 0 ? dwError : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    SetModifiedLevel(0, FALSE, FALSE);
    return SaveStorePage(strStoreName, store);
}

BOOL CovDoc::SaveToFile(LPCTSTR pszPath)
{
    if (m_link.GetScheme() == CPageLink::SchemeNone || IsUnsavedPage() || pszPath == NULL ||
        *pszPath == '\0')
        return FALSE;
    CWaitCursor wait;
    CXmlDoc doc;
    IPropNode* pNode = NULL;
    CString strXml;
    BOOL bOk = FALSE;
    // What is written is the address of the document and not its content: a small "Link" document
    // that ReadLinkElement can turn back into an address.
    if (doc.LoadXml("<Link/>") && (pNode = CreateXmlPropNode(doc.GetRoot(), 1)) != NULL)
    {
        bOk = m_link.WriteLinkNode(pNode) && pNode->GetXml(strXml);
        pNode->Release();
    }
    if (!bOk)
    {
        ovSetErrCode(35062);
        return FALSE;
    }
    const CString strText = kDeclaration + strXml + "\n";
    if (ovkSaveFileSafe(pszPath, (LPCTSTR)strText, (size_t)strText.GetLength()) != 1)
    {
        RecordFileError(pszPath, ::GetLastError() != 0 ? ::GetLastError() : ERROR_ACCESS_DENIED);
        return FALSE;
    }
    return TRUE;
}

BOOL CovDoc::ReadLinkElement(IXMLDOMElement* pElement, CString& strAddress)
{
    CString str;
    if (pElement == NULL || !ReadLinkDocument(pElement, str))
        return FALSE;
    CPageLink link;
    // The stored text is parsed and then written out again by GetText, so callers get the address
    // in its normal form. strAddress is unchanged when the result is FALSE.
    if (!link.Parse(str) || link.GetScheme() == CPageLink::SchemeNone)
        return FALSE;
    strAddress = link.GetText();
    return TRUE;
}

BOOL CovDoc::SaveLayoutFile(LPCTSTR pszPath)
{
    if (m_link.GetScheme() != CPageLink::SchemePage || m_pPage == NULL)
        return FALSE;
    return SaveLayoutOfPage(*m_pPage, pszPath);
}

// ---------------------------------------------------------------------------------------------
// Closing

BOOL CovDoc::SaveModified()
{
    // The library calls this before closing, and TRUE lets the close go on. Modules and web
    // addresses have nothing to save.
    if (m_link.GetScheme() != CPageLink::SchemePage)
        return TRUE;
    if (IsUnsavedPage())
    {
        // A new page whose single cell is still empty closes without a question.
        if (m_pPage == NULL || m_pPage->IsSingleEmpty() || IsSystemPage())
            return TRUE;
        return AskAndSave();
    }
    if (IsSystemPage())
    {
        // The result is ignored, so a system page closes even if it was not saved.
        AutoSave();
        return TRUE;
    }
    if (m_nModifiedLevel == 0)
        return TRUE;
    // Level 1 is saved without a question and higher levels ask first. The window is brought to
    // the front in both cases, so the user sees which page is meant.
    if (m_nModifiedLevel == 1)
    {
        if (IPageFrame* pFrame = GetMainFrame())
            pFrame->ActivateChildFrame(GetFrameID(), TRUE, TRUE);
        return DoFileSave();
    }
    return AskAndSave();
}

BOOL CovDoc::AskAndSave()
{
    IPageFrame* pFrame = GetMainFrame();
    if (pFrame != NULL)
        pFrame->ActivateChildFrame(GetFrameID(), TRUE, TRUE);
    // The prompt names the location, else the title, else a fresh untitled name.
    CString strName = m_link.GetLocation();
    if (strName.IsEmpty())
        strName = m_strTitle;
    if (strName.IsEmpty())
        strName = NextUntitledName();
    CString strPrompt;
    strPrompt.Format(LoadStr(61699), (LPCTSTR)strName);
    // Cancel stops the close and No lets it go on. Yes returns the result of the save, so a failed
    // or cancelled save keeps the page open. The cast gives a null parent window when there is no
    // main frame.
    switch (ShowMessage(dynamic_cast<CWnd*>(pFrame), strPrompt, MB_YESNOCANCEL))
    {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        // An unsaved page has no location: the save asks for one.
        return DoFileSave();
    default:
        return TRUE;
    }
}

// ---------------------------------------------------------------------------------------------
// Modified level, title, history

void CovDoc::SetModifiedLevel(int nLevel, BOOL bRefresh, BOOL bForce)
{
    // The level normally only rises: at level 2 a request for 1 changes nothing, unless bForce is
    // set. Zero resets it in every case. A system page is held at 0 while IsStoreLoadSource() is
    // false, so its changes are not saved then.
    if (nLevel == 0)
        m_nModifiedLevel = 0;
    else if (IsSystemPage() && !IsStoreLoadSource())
        m_nModifiedLevel = 0;
    else if (bForce)
        m_nModifiedLevel = nLevel;
    else if (nLevel > m_nModifiedLevel)
        m_nModifiedLevel = nLevel;
    if (bRefresh && m_pPage != NULL)
        UpdateFrameCounts();
}

void CovDoc::UpdateTitle()
{
    CString strTitle;
    switch (m_link.GetScheme())
    {
    case CPageLink::SchemePage:
        // A title from the configuration wins over one made from the address.
        if (!GetAppConfig().LookupPageTitle(m_link.GetText(), strTitle))
        {
            CString strLocation = m_link.GetLocation();
            int nSlash = strLocation.ReverseFind('\\');
            int nSlash2 = strLocation.ReverseFind('/');
            // ReverseFind gives -1 when nothing is found, so a bare file name starts at 0.
            // "D:\Pages\Day.ovp" gives "Day", and only the last extension is cut.
            CString strFile = strLocation.Mid((nSlash > nSlash2 ? nSlash : nSlash2) + 1);
            int nDot = strFile.ReverseFind('.');
            if (nDot >= 0)
                strFile = strFile.Left(nDot);
            strTitle = strFile.IsEmpty() ? NextUntitledName() : strFile;
        }
        SetTitle(strTitle);
        break;
    case CPageLink::SchemeModule:
        if (!GetAppConfig().LookupPageTitle(m_link.GetText(), strTitle))
        {
            static const struct { int nModule; UINT nID; } kTitles[] = {
                {7, 42067}, {8, 42160}, {9, 42161}, {10, 42162}, {11, 42165},
                {12, 42163}, {13, 42164}, {14, 37001}};
            // The module number itself is the fallback, so module 5, which is not in the table, is
            // titled "5".
            strTitle = m_link.GetLocation();
            for (const auto& t : kTitles)
                if (t.nModule == m_nModule)
                    strTitle = LoadStr(t.nID);
        }
        SetTitle(strTitle);
        break;
    case CPageLink::SchemeHttp:
        SetTitle(LoadStr(40000));
        break;
    default:
        break;
    }
    // The current history entry is refreshed too, so its menu text follows the title.
    if (!IsEmptyModule())
        m_history.UpdateCurrent(this);
}

void CovDoc::SetTitleFromView(LPCTSTR pszTitle)
{
    SetTitle(pszTitle != NULL ? pszTitle : "");
    if (!IsEmptyModule())
        m_history.UpdateCurrent(this);
}

BOOL CovDoc::UpdateHistoryEntry()
{
    return AddToRecentPages(m_history.UpdateCurrent(this));
}

BOOL CovDoc::AddHistoryEntry()
{
    return AddToRecentPages(m_history.Add(this));
}

BOOL CovDoc::AddToRecentPages(BOOL bHistoryChanged)
{
    // The recent list is touched only if the history reported a change, and that report is passed
    // back to the caller.
    if (bHistoryChanged)
        if (IPageFrame* pFrame = GetMainFrame())
            pFrame->AddRecentPage(this);
    return bHistoryChanged;
}

void CovDoc::RestoreHistoryEntry()
{
    // Only an unsaved page is added again, and only if the history's current entry is not already
    // this document.
    if (IsUnsavedPage() && !m_history.IsCurrent(this))
        m_history.Add(this);
}

void CovDoc::StoreInHistory()
{
    if (!m_history.IsCurrent(this))
        return;
    // The save comes before the snapshot, so the history stores the state that is left after it.
    AutoSave();
    m_history.StoreCurrentState(this);
}

BOOL CovDoc::OpenPageRecord(const CPageRecord& record, BOOL /*bReadOnly*/)
{
    try
    {
        // The copy is made before DeleteContents, which may free the very record that was passed
        // in when it is this document's previous page.
        std::unique_ptr<CPageRecord> pCopy(new CPageRecord(record));
        DeleteContents();
        SetModifiedLevel(0, TRUE, FALSE);
        m_pPage = pCopy.release();
        m_link.Set(CPageLink::SchemePage, "", "");
        m_history.Add(this);
    }
    catch (...)
    {
        return FALSE;
    }
    return TRUE;
}

IHistoryDocument* CovDoc::OpenLink(LPCTSTR pszAddress, int nFlags)
{
    IPageFrame* pFrame = GetMainFrame();
    if (pFrame == NULL || pszAddress == NULL)
        return NULL;
    // A history snapshot comes back as a plain file path: a page address of that file.
    CString strAddress = pszAddress;
    if (!CPageLink::IsUrlText(strAddress))
        strAddress = CPageLink::Format(CPageLink::SchemePage, strAddress, "");
    // The frame ID makes the link open in this document's own child window.
    return pFrame->OpenInChild(strAddress, GetFrameID(), nFlags);
}

BOOL CovDoc::GetModuleActiveSymbol(CString& strSymbol)
{
    IPageFrame* pFrame = GetMainFrame();
    // The symbol is taken from the active view of the main frame, which may belong to a document
    // other than this one. An empty symbol counts as none.
    CovView* pView = pFrame != NULL ? dynamic_cast<CovView*>(pFrame->GetActivePageView()) : NULL;
    CovDoc* pDoc = pView != NULL ? dynamic_cast<CovDoc*>(pView->GetDocument()) : NULL;
    if (pDoc == NULL || pDoc->m_link.GetScheme() != CPageLink::SchemeModule ||
        pDoc->m_nModule != HISTORY_SYMBOL_MODULE)
        return FALSE;
    CChildViewWnd* pChild = pView->GetChildWnd();
    return pChild != NULL && pChild->GetActiveSymbol(strSymbol) && !strSymbol.IsEmpty();
}

BOOL CovDoc::GetModuleTabState(CString& strState)
{
    // The content window of one of the document's views: the page view's child, else a child
    // window of the view that keeps a tab state.
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CView* pView = GetNextView(pos);
        CovView* pOvView = dynamic_cast<CovView*>(pView);
        IPageTabState* pState = pOvView != NULL ? dynamic_cast<IPageTabState*>(pOvView->GetChildWnd()) : NULL;
        // FromHandlePermanent gives null for a window without a C++ object, and the cast lets that
        // null through, so such windows are skipped. The walk stops at the first sibling that
        // keeps a tab state.
        for (HWND hChild = pView != NULL && pView->m_hWnd != NULL ? ::GetWindow(pView->m_hWnd, GW_CHILD) : NULL;
             pState == NULL && hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            pState = dynamic_cast<IPageTabState*>(CWnd::FromHandlePermanent(hChild));
        if (pState != NULL)
        {
            strState = pState->GetTabStateText();
            return TRUE;
        }
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Commands

BOOL CovDoc::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CDocument::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CovDoc::OnPageSave()
{
    if (m_link.GetScheme() != CPageLink::SchemePage)
        return;
    // An ordinary page is saved to its location. A system page goes to the store if automatic
    // saving is on; otherwise the user is asked for a path.
    if (!IsSystemPage())
        DoFileSave();
    else if (GetSysParam().m_bAutoSavePage)
        AutoSave();
    else
        OnPageSaveAs();
}

void CovDoc::OnUpdatePageSave(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_link.GetScheme() == CPageLink::SchemePage && !IsSystemPage());
}

void CovDoc::OnPageSaveAs()
{
    if (m_link.GetScheme() == CPageLink::SchemePage)
        DoSave(NULL, TRUE);
}

void CovDoc::OnUpdatePageAddress(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_link.GetScheme() == CPageLink::SchemePage);
}

void CovDoc::OnPageSaveLayout()
{
    if (m_link.GetScheme() != CPageLink::SchemePage)
        return;
    IPageFrame* pFrame = GetMainFrame();
    CString strPath;
    if (pFrame == NULL || !pFrame->AskSaveLayoutPath(strPath))
        return;
    ovResetErrCode();
    if (!SaveLayoutFile(strPath))
        pFrame->ShowFileError(35045, strPath);
}

BOOL CovDoc::CanUseHistory() const
{
    IPageFrame* pFrame = GetMainFrame();
    // Without a main frame there is nothing to forbid the move. The first trade window and a view
    // in print preview block it.
    if (pFrame == NULL)
        return TRUE;
    if (pFrame->GetActiveChildID() == FIRST_TRADE_CHILD_ID)
        return FALSE;
    CovView* pView = dynamic_cast<CovView*>(pFrame->GetActivePageView());
    return pView == NULL || !pView->IsPrintPreview();
}

void CovDoc::OnPageBack()
{
    if (CanUseHistory())
        m_history.Go(-1);
}

void CovDoc::OnUpdatePageBack(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_history.CanGo(-1));
}

void CovDoc::OnPageForward()
{
    if (CanUseHistory())
        m_history.Go(1);
}

void CovDoc::OnUpdatePageForward(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_history.CanGo(1));
}

void CovDoc::OnHistoryBack(UINT nID)
{
    // Menu items count away from the current entry: the first ID gives -1 and the third gives -3.
    // The range is checked again here because the history may be shorter than the menu's ID range.
    const int nDelta = (int)ID_PAGE_BACK_FIRST - 1 - (int)nID;
    if (m_history.CanGo(nDelta))
        m_history.Go(nDelta);
}

void CovDoc::OnHistoryForward(UINT nID)
{
    // The mirror of OnHistoryBack: the first ID gives 1 and the second gives 2.
    const int nDelta = (int)nID - ((int)ID_PAGE_FORWARD_FIRST - 1);
    if (m_history.CanGo(nDelta))
        m_history.Go(nDelta);
}

void CovDoc::OnPageHome()
{
    // The page is saved while it is still open, and then the history is emptied, so there is no
    // way back from the home page to earlier ones.
    AutoSave();
    m_history.Clear();
    IPageFrame* pFrame = GetMainFrame();
    if (pFrame == NULL)
        return;
    CString strAddress;
    // Windows below the first trade ID go to the configured home document, or to a new page if
    // none is set. Trade windows have their report typing and login reset before their home
    // address is asked for.
    if (pFrame->GetActiveChildID() < FIRST_TRADE_CHILD_ID)
    {
        strAddress = GetAppConfig().GetHomeDoc();
        if (strAddress.IsEmpty())
            strAddress = MakeNewPageLink();
    }
    else
    {
        pFrame->SetReportTyping(0);
        pFrame->SetTradeLogin("", "");
        strAddress = pFrame->GetTradeHomeAddress();
    }
    pFrame->OpenUrl(strAddress, 0);
}

// ---------------------------------------------------------------------------------------------
// Tool tips

BOOL CovDoc::GetToolTipText(UINT nID, CString& strText) const
{
    switch (nID)
    {
    case ID_TIP_SYNC: strText = LoadStr(IsActiveCellSynced() ? 43772 : 43773); return TRUE;
    case ID_TIP_ZOOM: strText = LoadStr(IsPageZoomed() ? 43774 : 43775); return TRUE;
    case ID_TIP_LOCK: strText = LoadStr(IsPageLocked() ? 43776 : 43777); return TRUE;
    case ID_TIP_NEWS: strText = LoadStr(5073); return TRUE;
    default: return FALSE;
    }
}

void CovDoc::CopyTipText(LPSTR pszBuf, int nSize, LPCTSTR pszText)
{
    if (nSize > 0)
        CopyToolTipText(pszText, pszBuf, (size_t)nSize);
}

BOOL CovDoc::OnToolTipText(UINT /*nID*/, NMHDR* pNMHDR, LRESULT* pResult)
{
    UINT_PTR nCtrl = pNMHDR->idFrom;
    const BOOL bWide = pNMHDR->code == TTN_NEEDTEXTW;
    // The narrow and wide structures place uFlags at different offsets because their text buffers
    // differ in size, so it is read through the type that matches the code.
    const UINT uFlags = bWide ? ((TOOLTIPTEXTW*)pNMHDR)->uFlags : ((TOOLTIPTEXTA*)pNMHDR)->uFlags;
    // With this flag idFrom holds a window handle instead of a control ID, and the ID has to be
    // fetched from that window.
    if (uFlags & TTF_IDISHWND)
        nCtrl = (UINT_PTR)::GetDlgCtrlID((HWND)nCtrl);
    CString strText;
    // The range is tested before the cast to UINT, which could cut a larger value down to a
    // valid-looking ID. FALSE lets other handlers answer the request.
    if (nCtrl > 0xFFFF || !GetToolTipText((UINT)nCtrl, strText))
        return FALSE;
    if (bWide)
    {
        TOOLTIPTEXTW* pTip = (TOOLTIPTEXTW*)pNMHDR;
        char sz[kTipBufferSize];
        CopyTipText(sz, kTipBufferSize, strText);
        ::MultiByteToWideChar(CP_ACP, 0, sz, -1, pTip->szText, kTipBufferSize);
        // The conversion writes no closing zero if it runs out of room, so the last of the 80
        // characters is set to zero here.
        pTip->szText[kTipBufferSize - 1] = 0;
    }
    else
    {
        CopyTipText(((TOOLTIPTEXTA*)pNMHDR)->szText, kTipBufferSize, strText);
    }
    *pResult = 0;
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                   SWP_NOACTIVATE | SWP_NOSIZE | SWP_NOMOVE);
    return TRUE;
}
