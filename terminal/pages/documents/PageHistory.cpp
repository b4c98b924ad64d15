/*
 * Keeps the visited pages as a back and forward list in a fixed number of slots, which Init must
 * set up before anything can be added. Filled slots run from 0 without gaps; m_nCurrent is the
 * slot of the page shown, or -1. Add and UpdateCurrent record a document, and Go reopens an entry
 * through the owner. While it does so, m_nReplaying marks the entry, so that the opening document
 * is not recorded as a new visit. StoreCurrentState can tie a temporary file to an entry, which
 * OpenEntry then prefers to the entry's address.
 */
#include "PageHistory.h"

#include "AppFolders.h"

#include <new>

// ---------------------------------------------------------------------------------------------
// CPageHistoryItem

CPageHistoryItem::CPageHistoryItem() : m_nModifiedLevel(0)
{
}

// The temporary path and the modified level are not copied. An item deletes its file when
// destroyed, so two items must not share one path.
CPageHistoryItem::CPageHistoryItem(const CPageHistoryItem& src)
    : m_link(src.m_link), m_strTitle(src.m_strTitle), m_nModifiedLevel(0)
{
}

CPageHistoryItem::CPageHistoryItem(const CPageLink& link, const CString& strTitle)
    : m_link(link), m_strTitle(strTitle), m_nModifiedLevel(0)
{
}

// As in the copy constructor, the source's file stays with the source; this item also keeps its
// own path and level.
CPageHistoryItem& CPageHistoryItem::operator=(const CPageHistoryItem& src)
{
    m_link = src.m_link;
    m_strTitle = src.m_strTitle;
    return *this;
}

CPageHistoryItem::~CPageHistoryItem()
{
    if (!m_strTempPath.IsEmpty())
        ::DeleteFileA(m_strTempPath);
}

// ---------------------------------------------------------------------------------------------
// CPageHistory

CPageHistory::CPageHistory() : m_pOwner(NULL), m_nCurrent(-1), m_nCapacity(0), m_nMenuMax(0), m_nReplaying(-1)
{
}

CPageHistory::~CPageHistory()
{
    Clear();
}

BOOL CPageHistory::Init(IHistoryDocument* pOwner, int nCapacity, int nMenuMax)
{
    if (nCapacity <= 0)
        return FALSE;
    // The old items are deleted before SetSize, since a smaller array would drop their pointers. A
    // bad capacity has already returned by then and leaves the history intact.
    Clear();
    m_pOwner = pOwner;
    m_nCapacity = nCapacity;
    m_nMenuMax = nMenuMax;
    m_items.SetSize(nCapacity);
    for (int i = 0; i < nCapacity; ++i)
        m_items[i] = NULL;
    m_nCurrent = -1;
    m_nReplaying = -1;
    return TRUE;
}

void CPageHistory::Clear()
{
    for (int i = 0; i < m_items.GetSize(); ++i)
    {
        delete static_cast<CPageHistoryItem*>(m_items[i]);
        m_items[i] = NULL;
    }
    m_nCurrent = -1;
}

CPageHistoryItem* CPageHistory::GetAt(int nSlot) const
{
    return nSlot >= 0 && nSlot < m_items.GetSize() ? static_cast<CPageHistoryItem*>(m_items[nSlot]) : NULL;
}

// Counting up to the first NULL is enough because the filled slots have no gaps.
int CPageHistory::GetCount() const
{
    int n = 0;
    while (n < m_items.GetSize() && m_items[n] != NULL)
        ++n;
    return n;
}

CPageHistoryItem* CPageHistory::Push(const CPageLink& link, const CString& strTitle)
{
    const int nSlots = (int)m_items.GetSize();
    if (nSlots == 0)
        return NULL;
    // The item is created before the list changes, so running out of memory loses no entries.
    CPageHistoryItem* pItem = new (std::nothrow) CPageHistoryItem(link, strTitle);
    if (pItem == NULL)
        return NULL;
    // Moving on from an older entry discards everything that was ahead of it, as a browser does.
    ++m_nCurrent;
    for (int i = m_nCurrent; i < nSlots; ++i)
    {
        delete static_cast<CPageHistoryItem*>(m_items[i]);
        m_items[i] = NULL;
    }
    // The list is full: with 3 slots and current 2, the index has become 3. The oldest entry is
    // deleted, the others move down one, and the new one goes into slot 2.
    if (m_nCurrent >= nSlots)
    {
        delete static_cast<CPageHistoryItem*>(m_items[0]);
        for (int i = 0; i < nSlots - 1; ++i)
            m_items[i] = m_items[i + 1];
        m_items[nSlots - 1] = NULL;
        m_nCurrent = nSlots - 1;
    }
    m_items[m_nCurrent] = pItem;
    return pItem;
}

// A replayed document may have been opened from its snapshot, so its location is compared with the
// temporary path as well as its link with the entry's. With m_nReplaying at -1, GetAt gives NULL
// and the answer is FALSE.
BOOL CPageHistory::IsReplaying(IHistoryDocument* pDoc) const
{
    const CPageHistoryItem* pItem = GetAt(m_nReplaying);
    if (pDoc == NULL || pItem == NULL)
        return FALSE;
    const CPageLink link = pDoc->GetPageLink();
    return pItem->GetLink().Equals(link) ||
           (!pItem->GetTempPath().IsEmpty() && pItem->GetTempPath() == link.GetLocation());
}

BOOL CPageHistory::Add(IHistoryDocument* pDoc)
{
    if (pDoc == NULL)
        return FALSE;
    // A replayed page already has its entry, so this counts as success without adding one.
    if (IsReplaying(pDoc))
        return TRUE;
    return Push(pDoc->GetPageLink(), pDoc->GetTitle()) != NULL;
}

BOOL CPageHistory::UpdateCurrent(IHistoryDocument* pDoc)
{
    if (pDoc == NULL)
        return FALSE;
    if (IsReplaying(pDoc))
        return TRUE;
    CPageHistoryItem* pItem = CurrentItem();
    if (pItem == NULL)
        return FALSE;
    pItem->SetLink(pDoc->GetPageLink());
    pItem->SetTitle(pDoc->GetTitle());
    return TRUE;
}

BOOL CPageHistory::IsCurrent(IHistoryDocument* pDoc)
{
    CPageHistoryItem* pItem = CurrentItem();
    return pDoc != NULL && pItem != NULL && pItem->GetLink().Equals(pDoc->GetPageLink());
}

BOOL CPageHistory::RemoveCurrentIfSame(IHistoryDocument* pDoc)
{
    return IsCurrent(pDoc) ? RemoveAt(m_nCurrent) : FALSE;
}

BOOL CPageHistory::CanGo(int nDelta) const
{
    // A delta of 0 is allowed and makes Go open the current entry again.
    return m_nCurrent >= 0 && GetAt(m_nCurrent + nDelta) != NULL;
}

CPageHistoryItem* CPageHistory::GetNext() const
{
    return m_nCurrent >= 0 ? GetAt(m_nCurrent + 1) : NULL;
}

int CPageHistory::GetBackList(CPtrArray& out) const
{
    if (m_nCurrent < 0 || m_items.GetSize() == 0)
        return 0;
    out.RemoveAll();
    // Walks back from the nearest entry but inserts at the front, so the list runs from oldest to
    // newest. With current 5 and a limit of 3 it holds slots 2, 3 and 4. The pointers still belong
    // to the history.
    for (int i = m_nCurrent - 1; i >= 0 && out.GetSize() < m_nMenuMax && m_items[i] != NULL; --i)
        out.InsertAt(0, m_items[i]);
    return (int)out.GetSize();
}

int CPageHistory::GetForwardList(CPtrArray& out) const
{
    if (m_nCurrent < 0 || m_items.GetSize() == 0)
        return 0;
    out.RemoveAll();
    for (int i = m_nCurrent + 1; i < m_items.GetSize() && out.GetSize() < m_nMenuMax && m_items[i] != NULL; ++i)
        out.Add(m_items[i]);
    return (int)out.GetSize();
}

BOOL CPageHistory::Go(int nDelta)
{
    if (!CanGo(nDelta))
        return FALSE;
    const int nTarget = m_nCurrent + nDelta;
    m_nReplaying = nTarget;
    const BOOL bOpened = OpenEntry(GetAt(nTarget));
    // The mark is cleared on success and failure alike, or later visits to that page would not be
    // recorded.
    m_nReplaying = -1;
    if (bOpened)
    {
        m_nCurrent = nTarget;
        return TRUE;
    }
    // An entry that does not open is dropped. With current 3 and target 1, RemoveAt lowers the
    // current index to 2, which is still the same page.
    RemoveAt(nTarget);
    return FALSE;
}

BOOL CPageHistory::OpenEntry(CPageHistoryItem* pItem)
{
    if (pItem == NULL || m_pOwner == NULL)
        return FALSE;
    const CString strTemp = pItem->GetTempPath();
    if (!strTemp.IsEmpty())
    {
        CString strAddress = strTemp;
        CString strSymbol;
        // With an active symbol the snapshot is opened as a page address with the symbol as its
        // query; without one the bare path is used.
        if (m_pOwner->GetModuleActiveSymbol(strSymbol))
            strAddress.Format("Page://%s?%s", (LPCTSTR)strTemp, (LPCTSTR)strSymbol);
        IHistoryDocument* pDoc = m_pOwner->OpenLink(strAddress, HISTORY_OPEN_KIND);
        if (pDoc == NULL)
            return FALSE;
        // The document was opened under the temporary path, so the entry's own address, title and
        // modified level are put back.
        pDoc->SetPageLink(pItem->GetLink());
        pDoc->SetTitle(pItem->GetTitle());
        pDoc->SetModifiedLevel(pItem->GetModifiedLevel(), TRUE, FALSE);
        return TRUE;
    }
    IHistoryDocument* pDoc = m_pOwner->OpenLink(pItem->GetLink().GetText(), HISTORY_OPEN_KIND);
    if (pDoc == NULL)
        return FALSE;
    pDoc->SetPageLink(pItem->GetLink());
    pDoc->SetTitle(pItem->GetTitle());
    return TRUE;
}

BOOL CPageHistory::StoreCurrentState(IHistoryDocument* pDoc)
{
    CPageHistoryItem* pItem = CurrentItem();
    if (pItem == NULL || pDoc == NULL)
        return FALSE;
    const CPageLink link = pItem->GetLink();
    if (link.GetScheme() != CPageLink::SchemePage)
    {
        // A module page keeps its view's tab state with the entry's address.
        CString strState;
        if (link.GetScheme() == CPageLink::SchemeModule && pDoc->GetModuleTabState(strState))
        {
            CPageLink changed = link;
            changed.SetExtra(strState);
            pItem->SetLink(changed);
        }
        return TRUE;
    }
    // The level before the snapshot: saving it clears the document's level.
    const int nLevel = pDoc->GetModifiedLevel();
    // An entry that already has a snapshot is saved over the same file, so it has one file at
    // most.
    CString strPath = pItem->GetTempPath();
    const BOOL bNewFile = strPath.IsEmpty();
    if (bNewFile)
        strPath = CAppFolders::MakeTempFileName();
    if (strPath.IsEmpty() || !pDoc->DoSave(strPath, FALSE))
    {
        // The entry stays as it was: a file made for it only now goes again.
        if (bNewFile && !strPath.IsEmpty())
            ::DeleteFileA(strPath);
        return FALSE;
    }
    // The save was given the temporary path; setting the link makes sure that the document goes by
    // the entry's address.
    pDoc->SetPageLink(link);
    pItem->SetModifiedLevel(nLevel);
    pItem->SetTempPath(strPath);
    return TRUE;
}

BOOL CPageHistory::RemoveAt(int nSlot)
{
    const int nSlots = (int)m_items.GetSize();
    if (nSlot < 0 || nSlot >= nSlots)
        return FALSE;
    delete static_cast<CPageHistoryItem*>(m_items[nSlot]);
    for (int i = nSlot; i < nSlots - 1; ++i)
        m_items[i] = m_items[i + 1];
    m_items[nSlots - 1] = NULL;
    // Removing the current entry makes the one before it current, or leaves -1 when it was in slot
    // 0.
    if (m_nCurrent >= nSlot)
        --m_nCurrent;
    return TRUE;
}
