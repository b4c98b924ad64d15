// CPageHistory: the back-and-forward history of the addresses one page document has shown,
// with CPageHistoryItem, one remembered address. An edited page left by the user is saved to a
// temporary page file the entry keeps (deleted with the entry), so going back shows the page
// as it was left.
#pragma once

#include <afxwin.h>
#include <afxcoll.h>

#include "PageLink.h"

// Open kind the history passes to the main frame.
#define HISTORY_OPEN_KIND 13
// The module whose view names an active symbol for a reopened page.
#define HISTORY_SYMBOL_MODULE 7

// What the history needs of the page document and its main frame.
class IHistoryDocument
{
public:
    virtual CPageLink GetPageLink() = 0;
    virtual void SetPageLink(const CPageLink& link) = 0;
    virtual CString GetTitle() = 0;
    virtual void SetTitle(const CString& strTitle) = 0;
    virtual int GetModifiedLevel() = 0;
    virtual void SetModifiedLevel(int nLevel, BOOL bUpdateTitle, BOOL bForce) = 0;
    // Saves the page to a path; with bReplace 0 the document keeps its own path.
    virtual BOOL DoSave(LPCTSTR pszPath, BOOL bReplace) = 0;
    // The main frame opens the address; the document opened, or null.
    virtual IHistoryDocument* OpenLink(LPCTSTR pszAddress, int nFlags) = 0;
    // The symbol of the main frame's active document when it shows module 7 and its view names one.
    virtual BOOL GetModuleActiveSymbol(CString& strSymbol) = 0;
    // The tab-state text of the document's content window when it keeps one (the Hong Kong module
    // view); 0 for any other view.
    virtual BOOL GetModuleTabState(CString& strState) = 0;

protected:
    ~IHistoryDocument() = default;
};

class CPageHistoryItem
{
public:
    CPageHistoryItem();
    CPageHistoryItem(const CPageHistoryItem& src);
    CPageHistoryItem(const CPageLink& link, const CString& strTitle);
    // Link and title only.
    CPageHistoryItem& operator=(const CPageHistoryItem& src);
    // Deletes the temporary page file.
    virtual ~CPageHistoryItem();

    const CPageLink& GetLink() const { return m_link; }
    void SetLink(const CPageLink& link) { m_link = link; }
    CString GetTitle() const { return m_strTitle; }
    void SetTitle(const CString& strTitle) { m_strTitle = strTitle; }
    int GetModifiedLevel() const { return m_nModifiedLevel; }
    void SetModifiedLevel(int nLevel) { m_nModifiedLevel = nLevel; }
    CString GetTempPath() const { return m_strTempPath; }
    void SetTempPath(const CString& strPath) { m_strTempPath = strPath; }

private:
    CPageLink m_link;
    CString m_strTitle;
    int m_nModifiedLevel;
    CString m_strTempPath;
};

class CPageHistory
{
public:
    CPageHistory();
    virtual ~CPageHistory();

    // 0 for capacity <= 0; otherwise an empty history of that many slots.
    BOOL Init(IHistoryDocument* pOwner, int nCapacity, int nMenuMax);
    void Clear();
    // A new entry after the current one (later entries dropped; the oldest dropped when full).
    CPageHistoryItem* Push(const CPageLink& link, const CString& strTitle);
    BOOL Add(IHistoryDocument* pDoc);
    BOOL UpdateCurrent(IHistoryDocument* pDoc);
    BOOL IsCurrent(IHistoryDocument* pDoc);
    BOOL RemoveCurrentIfSame(IHistoryDocument* pDoc);
    BOOL CanGoBack() const { return CanGo(-1); }
    BOOL CanGoForward() const { return CanGo(1); }
    BOOL CanGo(int nDelta) const;
    CPageHistoryItem* GetNext() const;
    // The menu entries: older ones first, the one before the current last / the later ones.
    int GetBackList(CPtrArray& out) const;
    int GetForwardList(CPtrArray& out) const;
    BOOL GoBack() { return Go(-1); }
    BOOL GoForward() { return Go(1); }
    // Reopens the entry delta slots away; an entry that fails to open is removed.
    BOOL Go(int nDelta);
    BOOL StoreCurrentState(IHistoryDocument* pDoc);
    BOOL RemoveAt(int nSlot);

    int GetCurrent() const { return m_nCurrent; }
    int GetCount() const;
    CPageHistoryItem* GetAt(int nSlot) const;

private:
    CPageHistory(const CPageHistory&) = delete;
    CPageHistory& operator=(const CPageHistory&) = delete;

    BOOL IsReplaying(IHistoryDocument* pDoc) const;
    BOOL OpenEntry(CPageHistoryItem* pItem);
    CPageHistoryItem* CurrentItem() const { return GetAt(m_nCurrent); }

    IHistoryDocument* m_pOwner;
    CPtrArray m_items;
    int m_nCurrent;
    int m_nCapacity;
    int m_nMenuMax;
    int m_nReplaying;
};
