#pragma once
// The automatic page cycle: named lists of pages, each page shown for a number of seconds.
// The lists are kept in "AutoPlayList.xml" of the user data folder; the quote-data manager
// owns the one collection, the main frame plays the list chosen for its frame number.
#include <afxwin.h>
#include <afxtempl.h>

// One page of a list.
class CAutoPlayItem
{
public:
    enum { DefaultTime = 10 };

    CAutoPlayItem() : Time(DefaultTime) {}
    CAutoPlayItem(LPCTSTR pszName, LPCTSTR pszUrl, int nTime) : Name(pszName), Url(pszUrl), Time(nTime) {}

    CString Name;   // display name of the page
    CString Url;    // page address or page file path
    int Time;       // seconds
};

// A named list; its ID is a GUID text made when the list is created and kept for its life.
class CAutoPlayList
{
public:
    // Empty name, a new ID.
    CAutoPlayList();
    CAutoPlayList(LPCTSTR pszName, LPCTSTR pszID);
    CAutoPlayList(const CAutoPlayList& src);
    CAutoPlayList& operator=(const CAutoPlayList& src);

    const CString& GetName() const { return m_strName; }
    void SetName(LPCTSTR pszName) { m_strName = pszName; }
    const CString& GetID() const { return m_strID; }

    int GetItemCount() const { return (int)m_items.GetSize(); }
    // FALSE (item untouched) out of range.
    BOOL GetItem(int nIndex, CAutoPlayItem& item) const;
    void AddItem(const CAutoPlayItem& item) { m_items.Add(item); }
    void RemoveAllItems() { m_items.RemoveAll(); }

    // CoCreateGuid as "%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X"; empty on failure.
    static CString NewID();

private:
    CString m_strName;
    CString m_strID;
    CArray<CAutoPlayItem, const CAutoPlayItem&> m_items;
};

// The lists in order, owned, and the list each frame plays (frame number to list index).
class CAutoPlayCollection
{
public:
    CAutoPlayCollection();
    ~CAutoPlayCollection();
    CAutoPlayCollection(const CAutoPlayCollection&) = delete;
    CAutoPlayCollection& operator=(const CAutoPlayCollection&) = delete;

    static const char* FileName() { return "AutoPlayList.xml"; }

    // Deletes all lists, then reads folder + "\AutoPlayList.xml". FALSE when the file is
    // missing, cannot be read or is not a list file (the collection stays empty). A List
    // without Name or ID, or an Item without Url, is skipped and the rest is read. The file
    // itself is never written here.
    BOOL Load(LPCTSTR pszFolder);
    // Writes every list to folder + "\AutoPlayList.xml" (temporary file, then moved over the
    // old one). When the last Load of that file could not take all of it, the old file is
    // first copied to "AutoPlayList.xml.bad". FALSE when nothing was written.
    BOOL Save(LPCTSTR pszFolder);

    int GetCount() const { return (int)m_lists.GetSize(); }
    // FALSE (pList null) out of range. The list stays owned by the collection.
    BOOL GetAt(int nIndex, CAutoPlayList*& pList) const;
    // Index of the first list with that ID (or exactly that name), -1 when none or empty.
    int IndexOfId(LPCTSTR pszID) const;
    int IndexOfName(LPCTSTR pszName) const;
    // Takes ownership; FALSE for null or a list already held (then the caller keeps it).
    BOOL Add(CAutoPlayList* pList);
    // Deletes the list of that ID.
    BOOL RemoveById(LPCTSTR pszID);
    // Deletes the list of that ID and puts pList at its position. FALSE (caller keeps pList)
    // when the ID is unknown or pList is null or held at another position.
    BOOL ReplaceById(LPCTSTR pszID, CAutoPlayList* pList);
    // Gives the list of that ID a new name, keeping its ID and position. FALSE for an unknown
    // ID, an empty name or a name another list has.
    BOOL RenameById(LPCTSTR pszID, LPCTSTR pszName);
    // Deletes all lists (the play indexes stay).
    void Clear();

    void SetPlayIndex(int nOwnerKey, int nIndex);
    // -1 when the owner has none.
    int GetPlayIndex(int nOwnerKey) const;

    // The file's text as Save writes it.
    CString FormatText() const;

private:
    static CString FilePath(LPCTSTR pszFolder);

    CTypedPtrArray<CPtrArray, CAutoPlayList*> m_lists;
    CMap<int, int, int, int> m_mapPlay;
    CString m_strKeepAside;   // file whose content a save must copy aside first
};
