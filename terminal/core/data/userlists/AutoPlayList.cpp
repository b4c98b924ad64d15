/*
 * Holds a collection of play lists, each with a name, an ID and timed page items, and moves it
 * between memory and an XML file in a folder chosen by the caller. Load rebuilds the collection
 * and notes in m_strKeepAside when the file held something memory does not; Save reads that note
 * and copies the old file aside before replacing it. The collection owns its lists through raw
 * pointers and deletes them on removal, replacement and clearing. Play positions are kept apart,
 * in a map by owner key, and are not part of the file.
 */
#include "AutoPlayList.h"

#include "XmlDoc.h"
#include "OVLog.h"
#include "AppGlobals.h"
#include "ovkXml.h"

#include <objbase.h>
#include <stdio.h>
#include <stdlib.h>

namespace {

bool IsElement(IXMLDOMNode* pNode, const wchar_t* pszName)
{
    DOMNodeType type = NODE_INVALID;
    if (pNode->get_nodeType(&type) != S_OK || type != NODE_ELEMENT)
        return false;
    // The string stays NULL when the call fails and SysFreeString accepts NULL, so one free serves
    // both outcomes. The comparison is case-sensitive.
    BSTR bstr = NULL;
    bool bMatch = pNode->get_nodeName(&bstr) == S_OK && bstr != NULL && wcscmp(bstr, pszName) == 0;
    ::SysFreeString(bstr);
    return bMatch;
}

// Comments and text between elements are child nodes too. Load uses this overload to pass over
// them without counting them as skipped.
bool IsElement(IXMLDOMNode* pNode)
{
    DOMNodeType type = NODE_INVALID;
    return pNode->get_nodeType(&type) == S_OK && type == NODE_ELEMENT;
}

// Calls f for every child node of pParent.
template <class F> void ForEachChild(IXMLDOMNode* pParent, F f)
{
    IXMLDOMNodeList* pChildren = NULL;
    if (pParent->get_childNodes(&pChildren) != S_OK || pChildren == NULL)
        return;
    IXMLDOMNode* pNode = NULL;
    while (pChildren->nextNode(&pNode) == S_OK && pNode != NULL)
    {
        // The callback only borrows the node: it is released right after the call, so a callback
        // that keeps it must add its own reference.
        f(pNode);
        pNode->Release();
        pNode = NULL;
    }
    pChildren->Release();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CAutoPlayList

CAutoPlayList::CAutoPlayList() : m_strID(NewID())
{
}

CAutoPlayList::CAutoPlayList(LPCTSTR pszName, LPCTSTR pszID) : m_strName(pszName), m_strID(pszID)
{
}

// A copy has the same ID as its source. That suits ReplaceById with an edited copy, but with both
// in one collection IndexOfId finds only the first.
CAutoPlayList::CAutoPlayList(const CAutoPlayList& src) : m_strName(src.m_strName), m_strID(src.m_strID)
{
    m_items.Copy(src.m_items);
}

CAutoPlayList& CAutoPlayList::operator=(const CAutoPlayList& src)
{
    if (this != &src)
    {
        m_strName = src.m_strName;
        m_strID = src.m_strID;
        m_items.Copy(src.m_items);
    }
    return *this;
}

// Leaves item unchanged for an index out of range; FormatText uses the FALSE as the end of its
// loop.
BOOL CAutoPlayList::GetItem(int nIndex, CAutoPlayItem& item) const
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return FALSE;
    item = m_items[nIndex];
    return TRUE;
}

CString CAutoPlayList::NewID()
{
    GUID guid;
    // An empty ID marks failure. IndexOfId does not find an empty ID, and Load skips a list that
    // has one.
    if (FAILED(::CoCreateGuid(&guid)))
        return CString();
    CString str;
    // The third group comes out in lower case, the rest in upper case. IndexOfId compares
    // case-sensitively, so an ID must be stored and passed on exactly as formatted.
    str.Format("%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X", (unsigned long)guid.Data1,
               (unsigned)guid.Data2, (unsigned)guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2],
               guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return str;
}

// ---------------------------------------------------------------------------------------------
// CAutoPlayCollection

CAutoPlayCollection::CAutoPlayCollection() : m_mapPlay(10)
{
    // The hash table size has to be set before the first entry is added.
    m_mapPlay.InitHashTable(17);
}

CAutoPlayCollection::~CAutoPlayCollection()
{
    Clear();
}

CString CAutoPlayCollection::FilePath(LPCTSTR pszFolder)
{
    return CString(pszFolder) + "\\" + FileName();
}

BOOL CAutoPlayCollection::Load(LPCTSTR pszFolder)
{
    // The lists are dropped before the file is looked at, so each failure below leaves an empty
    // collection. A missing file also leaves m_strKeepAside empty, as there is nothing to
    // preserve.
    Clear();
    const CString strPath = FilePath(pszFolder);
    m_strKeepAside.Empty();
    if (::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES)
    {
        OvLog()(7).Write("AutoPlayList: no file %s, no lists\n", (LPCTSTR)strPath);
        return FALSE;
    }
    CXmlDoc doc;
    if (!doc.LoadFile(strPath))
    {
        // The file exists but none of it is in memory, so the next Save to this path must copy it
        // first.
        m_strKeepAside = strPath;
        OvLog()(4).Write("AutoPlayList: %s cannot be read or is not well-formed XML, no lists\n", (LPCTSTR)strPath);
        return FALSE;
    }
    if (doc.GetRootName() != "AutoPlayList")
    {
        m_strKeepAside = strPath;
        OvLog()(4).Write("AutoPlayList: %s has the root <%s>, not <AutoPlayList>; no lists\n", (LPCTSTR)strPath,
                         (LPCTSTR)doc.GetRootName());
        return FALSE;
    }

    // Counts elements left out as well as values corrected; either one means that saving would
    // lose something of the file.
    int nSkipped = 0;
    ForEachChild(doc.GetRoot(), [&](IXMLDOMNode* pListNode) {
        if (!IsElement(pListNode))
            return;
        CString strName, strID;
        // An unknown element, or a list without a name or an ID, is skipped together with the
        // items inside it.
        if (!IsElement(pListNode, L"List") || !XmlGetAttrString(pListNode, "Name", strName) ||
            !XmlGetAttrString(pListNode, "ID", strID) || strName.IsEmpty() || strID.IsEmpty())
        {
            ++nSkipped;
            return;
        }
        CAutoPlayList* pList = new CAutoPlayList(strName, strID);
        ForEachChild(pListNode, [&](IXMLDOMNode* pItemNode) {
            if (!IsElement(pItemNode))
                return;
            CAutoPlayItem item;
            CString strTime;
            if (!IsElement(pItemNode, L"Item") || !XmlGetAttrString(pItemNode, "Url", item.Url))
            {
                ++nSkipped;
                return;
            }
            // Only Url is required. A missing Name or Time leaves what a new CAutoPlayItem holds
            // and is not counted.
            XmlGetAttrString(pItemNode, "Name", item.Name);
            if (XmlGetAttrString(pItemNode, "Time", strTime))
                item.Time = atoi(strTime);
            if (item.Time < 0)
            {
                // A negative countdown never reaches 0: the cycle would stop on this page.
                ++nSkipped;
                // A Time of '-5', for example, keeps its item but with the default time, and the
                // count makes Save preserve the file.
                item.Time = CAutoPlayItem::DefaultTime;
            }
            pList->AddItem(item);
        });
        // From here on the collection owns the list; one without items is added as well.
        m_lists.Add(pList);
    });
    if (nSkipped > 0)
    {
        m_strKeepAside = strPath;
        OvLog()(5).Write("AutoPlayList: %s: %d element(s) without their attributes or with a bad time were "
                         "skipped or corrected\n",
                         (LPCTSTR)strPath, nSkipped);
    }
    OvLog()(8).Write("AutoPlayList: %d list(s) from %s\n", GetCount(), (LPCTSTR)strPath);
    return TRUE;
}

CString CAutoPlayCollection::FormatText() const
{
    CString str = "<?xml version='1.0' encoding='big5'?>\n<AutoPlayList>\n";
    for (INT_PTR i = 0; i < m_lists.GetSize(); ++i)
    {
        const CAutoPlayList* pList = m_lists[i];
        str.AppendFormat("\t<List Name = '%s' ID = '%s' >\n", (LPCTSTR)XmlEscapeAttr(pList->GetName()),
                         (LPCTSTR)XmlEscapeAttr(pList->GetID()));
        CAutoPlayItem item;
        // GetItem returns FALSE one past the last item, which ends the loop, so a list without
        // items writes just its own tags.
        for (int n = 0; pList->GetItem(n, item); ++n)
            str.AppendFormat("\t\t<Item Name = '%s' Url = '%s' Time = '%d' />\n", (LPCTSTR)XmlEscapeAttr(item.Name),
                             (LPCTSTR)XmlEscapeAttr(item.Url), item.Time);
        str += "\t</List>\n";
    }
    str += "</AutoPlayList>";
    return str;
}

BOOL CAutoPlayCollection::Save(LPCTSTR pszFolder)
{
    const CString strPath = FilePath(pszFolder);
    const CString strText = FormatText();
    // The copy is needed only when saving over the same file that was loaded incompletely. Paths
    // are compared without case, as Windows does, and a file deleted since then needs no copy.
    if (!m_strKeepAside.IsEmpty() && m_strKeepAside.CompareNoCase(strPath) == 0 &&
        ::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES)
    {
        // The lists in memory are not all of that file: keep its content before replacing it.
        const CString strBad = strPath + ".bad";
        // FALSE lets the copy overwrite an older .bad file, so only the latest one is kept. If
        // copying fails the save is given up and the original stays in place.
        if (!::CopyFileA(strPath, strBad, FALSE))
        {
            OvLog()(4).Write("AutoPlayList: %s cannot be copied to %s (error %lu), not saved\n", (LPCTSTR)strPath,
                             (LPCTSTR)strBad, ::GetLastError());
            return FALSE;
        }
        OvLog()(5).Write("AutoPlayList: the previous %s is kept as %s\n", (LPCTSTR)strPath, (LPCTSTR)strBad);
    }
    if (!ovkSaveFileSafe(strPath, (LPCTSTR)strText, (size_t)strText.GetLength()))
    {
        OvLog()(4).Write("AutoPlayList: %s cannot be written (error %lu)\n", (LPCTSTR)strPath, ::GetLastError());
        return FALSE;
    }
    // Cleared only after the write succeeded, so a failed save makes the copy again on the next
    // try.
    m_strKeepAside.Empty();
    return TRUE;
}

// The pointer handed out still belongs to the collection and dies with the list on RemoveById,
// ReplaceById, Clear or Load.
BOOL CAutoPlayCollection::GetAt(int nIndex, CAutoPlayList*& pList) const
{
    pList = NULL;
    if (nIndex < 0 || nIndex >= GetCount())
        return FALSE;
    pList = m_lists[nIndex];
    return TRUE;
}

int CAutoPlayCollection::IndexOfId(LPCTSTR pszID) const
{
    if (pszID == NULL || *pszID == 0)
        return -1;
    for (int i = 0; i < GetCount(); ++i)
        if (m_lists[i]->GetID() == pszID)
            return i;
    return -1;
}

// Returns the first match. Neither Add nor Load refuses a name already in use; only RenameById
// does.
int CAutoPlayCollection::IndexOfName(LPCTSTR pszName) const
{
    if (pszName == NULL || *pszName == 0)
        return -1;
    for (int i = 0; i < GetCount(); ++i)
        if (m_lists[i]->GetName() == pszName)
            return i;
    return -1;
}

BOOL CAutoPlayCollection::Add(CAutoPlayList* pList)
{
    if (pList == NULL)
        return FALSE;
    // The same pointer stored twice would be deleted twice by Clear. On TRUE the collection takes
    // ownership.
    for (int i = 0; i < GetCount(); ++i)
        if (m_lists[i] == pList)
            return FALSE;
    m_lists.Add(pList);
    return TRUE;
}

BOOL CAutoPlayCollection::RemoveById(LPCTSTR pszID)
{
    const int nIndex = IndexOfId(pszID);
    if (nIndex < 0)
        return FALSE;
    // pszID may point into the list deleted here, so it must not be used after the lookup.
    delete m_lists[nIndex];
    m_lists.RemoveAt(nIndex);
    return TRUE;
}

BOOL CAutoPlayCollection::ReplaceById(LPCTSTR pszID, CAutoPlayList* pList)
{
    const int nIndex = IndexOfId(pszID);
    if (nIndex < 0 || pList == NULL)
        return FALSE;
    // Replacing a list by itself succeeds without work; going on would delete the object and then
    // store its pointer.
    if (m_lists[nIndex] == pList)
        return TRUE;
    // A list already held at another index is refused, as two entries would then own it.
    for (int i = 0; i < GetCount(); ++i)
        if (m_lists[i] == pList)
            return FALSE;
    delete m_lists[nIndex];
    m_lists.SetAt(nIndex, pList);
    return TRUE;
}

BOOL CAutoPlayCollection::RenameById(LPCTSTR pszID, LPCTSTR pszName)
{
    const int nIndex = IndexOfId(pszID);
    if (nIndex < 0 || pszName == NULL || *pszName == 0)
        return FALSE;
    const int nOther = IndexOfName(pszName);
    // A list may be given the name it already has, but not the name of another list.
    if (nOther >= 0 && nOther != nIndex)
        return FALSE;
    m_lists[nIndex]->SetName(pszName);
    return TRUE;
}

void CAutoPlayCollection::Clear()
{
    for (INT_PTR i = 0; i < m_lists.GetSize(); ++i)
        delete m_lists[i];
    m_lists.RemoveAll();
}

void CAutoPlayCollection::SetPlayIndex(int nOwnerKey, int nIndex)
{
    m_mapPlay.SetAt(nOwnerKey, nIndex);
}

int CAutoPlayCollection::GetPlayIndex(int nOwnerKey) const
{
    int nIndex = -1;
    // The result is -1 for an unknown owner, the same as for a stored -1.
    return m_mapPlay.Lookup(nOwnerKey, nIndex) ? nIndex : -1;
}
