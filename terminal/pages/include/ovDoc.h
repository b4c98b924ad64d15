// CovDoc: the document behind a page window: the address it shows (page file, store page, web
// page or module view), the page record of a page, the modified level ("*", "**"), saving and
// auto-saving, the question before closing and the frame's back-and-forward history.
#pragma once

#include <afxwin.h>

#include "PageHistory.h"
#include "PageLink.h"

class CArea;
class CPageRecord;
class CPageViewWnd;
class IPageFrame;
struct IXMLDOMElement;

// Page commands.
#define ID_PAGE_SAVE 6003
#define ID_PAGE_SAVE_AS 6004
#define ID_PAGE_SAVE_LAYOUT 6005
#define ID_PAGE_BACK 6201
#define ID_PAGE_FORWARD 6202
#define ID_PAGE_BACK_FIRST 6301
#define ID_PAGE_BACK_LAST 6350
#define ID_PAGE_FORWARD_FIRST 6351
#define ID_PAGE_FORWARD_LAST 6399
#define ID_PAGE_HOME 6480
// Tool tips the document answers.
#define ID_TIP_SYNC 5062
#define ID_TIP_ZOOM 5063
#define ID_TIP_LOCK 5064
#define ID_TIP_NEWS 5073
// The open flag that keeps an address out of the recent pages.
#define OPEN_FLAG_NO_RECENT 4
// The first frame id of the trading tabs.
#define FIRST_TRADE_CHILD_ID 4

class CovDoc : public CDocument, public IHistoryDocument
{
    DECLARE_DYNCREATE(CovDoc)
public:
    CovDoc();
    ~CovDoc() override;

    // Library overrides.
    void SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU = TRUE) override;
    BOOL IsModified() override;
    void SetModifiedFlag(BOOL bModified = TRUE) override;
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    BOOL OnSaveDocument(LPCTSTR lpszPathName) override;
    void OnCloseDocument() override;
    BOOL SaveModified() override;
    BOOL DoSave(LPCTSTR lpszPathName, BOOL bReplace = TRUE) override;
    BOOL DoFileSave() override;
    // Before another address is opened into this document: the page goes into its history
    // entry (saved first where the saving rules ask for it).
    virtual void StoreInHistory();

    // A copy of the record as a new unsaved page.
    BOOL OpenPageRecord(const CPageRecord& record, BOOL bReadOnly = FALSE);
    void SetModifiedLevel(int nLevel, BOOL bRefresh, BOOL bForce) override;
    int GetModifiedLevel() override { return m_nModifiedLevel; }
    void UpdateTitle();
    // The next "未命名n" (shared by all documents, 1 to 9999).
    static CString NextUntitledName();
    static void ResetUntitledCounter(int nNext = 1);
    void SetUntitledTitle();
    void SetTitleFromView(LPCTSTR pszTitle);
    BOOL UpdateHistoryEntry();
    BOOL AddHistoryEntry();
    void RestoreHistoryEntry();
    BOOL IsUnsavedPage() const;

    CPageLink GetPageLink() override { return m_link; }
    // The link; a module or web address also sets the module number or web address.
    void SetPageLink(const CPageLink& link) override;
    const CPageLink& GetLink() const { return m_link; }
    CString GetLinkQuery() const { return m_link.GetQuery(); }
    CString GetLocation() const { return m_link.GetLocation(); }
    CPageRecord* GetPageRecord() const { return m_pPage; }
    // "http://" + location, "?" + query when there is one; set when an http link is opened.
    CString GetUrl() const { return m_strWebAddress; }
    int GetModuleNumber() const { return m_nModule; }
    CPageHistory& GetHistory() { return m_history; }

    using CDocument::GetTitle;
    using CDocument::SetTitle;
    CString GetTitle() override { return m_strTitle; }
    void SetTitle(const CString& strTitle) override { CDocument::SetTitle(strTitle); }

    CFrameWnd* GetFrame() const;
    IPageFrame* GetMainFrame() const;
    CWnd* GetChildView() const;
    // The frame id of the document's child frame, -1 when none.
    int GetFrameID() const;

    BOOL AutoSave();
    BOOL SaveSystemPage();
    BOOL WritePage(CFile* pFile);
    static BOOL ReadPageRecord(IXMLDOMElement* pElement, CPageRecord& record, BOOL bFromStore);
    // The document's link as a link file.
    BOOL SaveToFile(LPCTSTR pszPath);
    static BOOL ReadLinkElement(IXMLDOMElement* pElement, CString& strAddress);
    // The page's cells as a layout file.
    BOOL SaveLayoutFile(LPCTSTR pszPath);

    BOOL IsActiveCellSynced() const;
    BOOL IsPageZoomed() const;
    BOOL IsPageLocked() const;

    static CString MakeNewPageLink();
    static CString MakeEmptyModuleLink();
    static BOOL ParseModuleNumber(LPCTSTR pszText, int& nModule);
    static BOOL IsValidModuleNumber(int nModule);
    static BOOL CheckModuleRights(int nModule, LPCTSTR pszLocation);
    static BOOL IsValidWebLocation(LPCTSTR pszLocation);
    // The window class of a module's view, null for module 1 and numbers above 14.
    static CRuntimeClass* GetModuleViewClass(int nModule);
    // The geometry new pages start from while it is not empty (the main frame fills it from a
    // layout right before it asks for a new page and empties it after).
    static CArea& GetNewPageTemplate();
    // The tool-tip text of an id, FALSE for ids the document does not answer.
    BOOL GetToolTipText(UINT nID, CString& strText) const;
    // Copies the text into a buffer of nSize bytes, cut without splitting a double-byte
    // character, terminated.
    static void CopyTipText(LPSTR pszBuf, int nSize, LPCTSTR pszText);

    // IHistoryDocument
    IHistoryDocument* OpenLink(LPCTSTR pszAddress, int nFlags) override;
    BOOL GetModuleActiveSymbol(CString& strSymbol) override;
    BOOL GetModuleTabState(CString& strState) override;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    afx_msg void OnPageSave();
    afx_msg void OnUpdatePageSave(CCmdUI* pCmdUI);
    afx_msg void OnPageSaveAs();
    afx_msg void OnUpdatePageAddress(CCmdUI* pCmdUI);
    afx_msg void OnPageSaveLayout();
    afx_msg void OnPageBack();
    afx_msg void OnUpdatePageBack(CCmdUI* pCmdUI);
    afx_msg void OnPageForward();
    afx_msg void OnUpdatePageForward(CCmdUI* pCmdUI);
    afx_msg void OnHistoryBack(UINT nID);
    afx_msg void OnHistoryForward(UINT nID);
    afx_msg void OnPageHome();
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

public:
    // Back and forward may run: not on the trading tab, not during a print preview.
    BOOL CanUseHistory() const;

private:
    BOOL OpenPageAddress(const CPageLink& link);
    // The page view of a page address, or null.
    CPageViewWnd* GetPageView() const;
    // "http://" + location, "?" + query when there is one.
    static CString MakeWebAddress(const CPageLink& link);
    // The module address 0, which the history leaves out.
    BOOL IsEmptyModule() const;
    // The recent pages take the document when the history changed; returns that.
    BOOL AddToRecentPages(BOOL bHistoryChanged);
    BOOL IsSystemPage() const;
    BOOL AskAndSave();

    CPageHistory m_history;
    CPageLink m_link;
    int m_nModifiedLevel;
    CPageRecord* m_pPage;
    CPageRecord* m_pPrevPage;
    CString m_strWebAddress;
    int m_nModule;
};
