/*
 * Keeps the program's recently used symbols in a list built on MFC's recent-file list and stored
 * in the application profile. One shared CRecentSymbols object owns the list and makes it on the
 * first Add or Load. Load drops stored symbols the quote-data manager has no name for, so the
 * symbol table should be filled before it runs. Entries are held newest first and without gaps,
 * which counting and saving rely on. The height of the symbol drop-down is stored in the same
 * profile.
 */
#include "RecentSymbols.h"

#include "QuoteDataMgr.h"
#include "ovSymbol.h"

#include <string.h>

namespace {
const char kSection[] = "OvkSymbolEntry";
const char kEntryFormat[] = "OvkSymbol #%d";
const char kHeightEntry[] = "SymbolWindowHeight";
}

CRecentSymbolList::CRecentSymbolList() : CRecentFileList(1, kSection, kEntryFormat, MaxCount, 30)
{
}

void CRecentSymbolList::Add(LPCTSTR lpszText)
{
    if (lpszText == NULL || *lpszText == 0)
        return;
    // The copy never passes its 260-byte buffer whatever the text's length.
    char szText[MaxText + 1];
    ::lstrcpynA(szText, lpszText, (int)sizeof(szText));
    // The base class's Add would expand the text to a full file path, so the symbol is put in
    // front directly.
    MoveToFront(CString(szText));
}

// Reads the numbered entries, from 1, and packs the usable ones to the front. If #1 is "2330.TW",
// #2 is "ABC" and #3 is "6758.JP", slots 0 and 1 are filled, as "ABC" has no dot. A leading dot is
// refused too. Without a quote-data manager the names go unchecked.
void CRecentSymbolList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    int nKept = 0;
    for (int n = 1; n <= m_nSize; n++)
    {
        CString strEntry;
        strEntry.Format(kEntryFormat, n);
        CString strText = pApp != NULL ? pApp->GetProfileString(kSection, strEntry, "") : CString();
        if (strText.GetLength() > MaxText)
            strText = strText.Left(MaxText);
        const int nDot = strText.Find('.');
        if (nDot <= 0)
            continue;
        if (pQuotes != NULL)
        {
            CString strName;
            if (!pQuotes->LookUpSymbolString(OVSYM_FIELD_TITLE, strText.Left(nDot), strText.Mid(nDot + 1), strName))
                continue;
        }
        m_arrNames[nKept++] = strText;
    }
    // Clears what the slots held before this read; GetCount stops at the first empty one.
    for (int i = nKept; i < m_nSize; i++)
        m_arrNames[i].Empty();
}

CRecentSymbols::CRecentSymbols() : m_pList(NULL)
{
}

CRecentSymbols::~CRecentSymbols()
{
    // The profile is reached through the application object, so without one there is nothing to
    // save to.
    if (m_pList != NULL && AfxGetApp() != NULL)
        Save();
    delete m_pList;
}

// Replaces the list with a new one holding the same entries. It returns TRUE even when the
// allocation fails, so callers must test m_pList as well.
BOOL CRecentSymbols::Create()
{
    CStringArray arrKept;
    if (m_pList != NULL)
    {
        const int nKeep = m_pList->GetSize() < CRecentSymbolList::MaxCount ? m_pList->GetSize()
                                                                           : (int)CRecentSymbolList::MaxCount;
        for (int i = 0; i < nKeep; i++)
            arrKept.Add((*m_pList)[i]);
        delete m_pList;
        m_pList = NULL;
    }
    try
    {
        m_pList = new CRecentSymbolList;
    }
    catch (...)
    {
        m_pList = NULL;
        return TRUE;
    }
    // Add puts each entry in front, so copying from the end keeps the order: A, B, C goes in as C,
    // B, A and reads A, B, C again. Empty slots are left out.
    for (INT_PTR i = arrKept.GetSize() - 1; i >= 0; i--)
    {
        if (!arrKept[i].IsEmpty())
            m_pList->Add(arrKept[i]);
    }
    return TRUE;
}

BOOL CRecentSymbols::Add(LPCTSTR pszSymbol)
{
    if (pszSymbol == NULL)
        return FALSE;
    if (m_pList == NULL && (!Create() || m_pList == NULL))
        return FALSE;
    m_pList->Add(pszSymbol);
    return TRUE;
}

BOOL CRecentSymbols::Load()
{
    if (!Create() || m_pList == NULL)
        return FALSE;
    m_pList->ReadList();
    return TRUE;
}

BOOL CRecentSymbols::Save()
{
    if (m_pList == NULL)
        return FALSE;
    // Rebuilding through Create first closes any gaps, so the stored numbers run on without holes.
    if (!Create() || m_pList == NULL)
        return FALSE;
    m_pList->WriteList();
    return TRUE;
}

// Counts up to the first empty slot, not the slots the list has room for.
int CRecentSymbols::GetCount() const
{
    if (m_pList == NULL)
        return 0;
    int n = 0;
    while (n < m_pList->GetSize() && !(*m_pList)[n].IsEmpty())
        n++;
    return n;
}

CString CRecentSymbols::GetAt(int nIndex) const
{
    if (m_pList == NULL || nIndex < 0 || nIndex >= m_pList->GetSize())
        return CString();
    return (*m_pList)[nIndex];
}

// Empties the slots in memory only; the stored entries stay until the next Save.
void CRecentSymbols::RemoveAll()
{
    if (m_pList == NULL)
        return;
    for (int i = 0; i < m_pList->GetSize(); i++)
        (*m_pList)[i].Empty();
}

CRecentSymbols& GetRecentSymbols()
{
    static CRecentSymbols list;
    return list;
}

BOOL LoadRecentSymbols()
{
    return GetRecentSymbols().Load();
}

BOOL SaveRecentSymbols()
{
    return GetRecentSymbols().Save();
}

int LoadSymbolWindowHeight()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == NULL)
        return -1;
    // GetProfileInt returns an unsigned value; the cast brings the default back to -1, which
    // callers take as no stored height.
    return (int)pApp->GetProfileInt("", kHeightEntry, -1);
}

void SaveSymbolWindowHeight(int nHeight)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp != NULL)
        pApp->WriteProfileInt("", kHeightEntry, nHeight);
}
