/*
 * Keeps a table of numbered pages, each with an address, a name and a separate default pair that
 * Get falls back on. Numbers below FirstUser are filled through SetMenuPage; those from FirstUser
 * to LastUser belong to the user and are the only ones exchanged with PageNo.xml. A folder has to
 * be set through SetFolderAndLoad first, since Load and Save refuse to work without one. Changes
 * stay in memory until Save is called.
 */
#include "QuickPageStore.h"

#include "XmlDoc.h"
#include "ovkXml.h"

#include <climits>
#include <mbstring.h>

CQuickPageStore::CQuickPageStore()
{
}

BOOL CQuickPageStore::SetFolderAndLoad(LPCTSTR pszFolder)
{
    // The folder is kept even when loading fails, so a later Save can create the file there.
    m_strFolder = pszFolder;
    return Load();
}

CString CQuickPageStore::GetFilePath() const
{
    return m_strFolder + "\\PageNo.xml";
}

// Numbers that the file does not mention keep their current address, and when an ID occurs twice
// the later element wins.
BOOL CQuickPageStore::Load()
{
    if (m_strFolder.IsEmpty())
        return FALSE;
    CString strPath = GetFilePath();
    if (::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES)
        return FALSE;
    CXmlDoc doc;
    if (!doc.LoadFile(strPath))
        return FALSE;
    IXMLDOMElement* pRoot = doc.GetRoot();
    BSTR bstrPattern = ::SysAllocString(L"/Configuration/Page");
    IXMLDOMNodeList* pList = NULL;
    HRESULT hr = bstrPattern != NULL ? pRoot->selectNodes(bstrPattern, &pList) : E_OUTOFMEMORY;
    ::SysFreeString(bstrPattern);
    if (hr != S_OK || pList == NULL)
        return FALSE;
    IXMLDOMNode* pNode = NULL;
    while (pList->nextNode(&pNode) == S_OK && pNode != NULL)
    {
        // An element without a 16-bit ID or without an address is skipped.
        int nId = -1;
        CString strUrl;
        // XmlGetAttrInt throws a long for text that is no number, such as "12abc". Catching it
        // here lets the loop go on with the next element and still release the node and the list.
        try
        {
            if (!XmlGetAttrInt(pNode, "ID", nId) || nId < SHRT_MIN || nId > SHRT_MAX)
                nId = -1;
        }
        catch (long)
        {
            nId = -1;
        }
        // The -1 set above lies below the user range, so this one test also rejects a missing or
        // unreadable ID.
        if (nId >= FirstUser && nId <= LastUser && XmlGetAttrString(pNode, "URL", strUrl))
            SetUserPage(nId, strUrl);
        pNode->Release();
        pNode = NULL;
    }
    pList->Release();
    return TRUE;
}

namespace {

// The text inside a single-quoted attribute: the characters XML reserves there escaped. They
// are all below 0x40, so a Big5 second byte is never one of them.
CString EscapeAttr(const CString& strText)
{
    // Each source character is handled once, so an inserted ampersand is not escaped again: A&B'
    // becomes A&amp;B&apos;.
    CString strOut;
    for (int i = 0; i < strText.GetLength(); ++i)
    {
        const char ch = strText[i];
        switch (ch)
        {
        case '&': strOut += "&amp;"; break;
        case '<': strOut += "&lt;"; break;
        case '\'': strOut += "&apos;"; break;
        case '"': strOut += "&quot;"; break;
        default: strOut += ch; break;
        }
    }
    return strOut;
}

} // namespace

CString CQuickPageStore::FormatFile() const
{
    CString strText = "<?xml version='1.0' encoding='big5'?>\n<Configuration>\n";
    // Every user number is written, an unused one with an empty URL.
    for (int n = FirstUser; n <= LastUser; ++n)
        strText.AppendFormat("\t<Page ID='%d' URL='%s'/>\n", n, (LPCTSTR)EscapeAttr(m_strAddress[n]));
    strText += "</Configuration>";
    return strText;
}

BOOL CQuickPageStore::Save()
{
    if (m_strFolder.IsEmpty())
        return FALSE;
    const CString strText = FormatFile();
    return ovkSaveFileSafe(GetFilePath(), (LPCTSTR)strText, (size_t)strText.GetLength()) == 1;
}

// Looks only at the user's own address, so a number that shows a default page still counts as
// free. Returns -1 when all are taken.
int CQuickPageStore::FirstFreeUserNumber() const
{
    for (int n = FirstUser; n <= LastUser; ++n)
        if (m_strAddress[n].IsEmpty())
            return n;
    return -1;
}

// Ignores case and finds the lowest matching number; pNumber may be NULL and is not written when
// nothing matches.
BOOL CQuickPageStore::FindUserNumber(const CString& strAddress, int* pNumber) const
{
    if (strAddress.IsEmpty())
        return FALSE;
    for (int n = FirstUser; n <= LastUser; ++n)
    {
        if (m_strAddress[n].CompareNoCase(strAddress) == 0)
        {
            if (pNumber != NULL)
                *pNumber = n;
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CQuickPageStore::Get(int n, CString& strAddress, CString& strName) const
{
    // Both outputs are cleared first, so they are empty whenever the result is FALSE.
    strAddress.Empty();
    strName.Empty();
    if (n < 0 || n >= NumberCount)
        return FALSE;
    if (!m_strAddress[n].IsEmpty())
    {
        strAddress = m_strAddress[n];
        strName = m_strName[n];
        return TRUE;
    }
    if (!m_strDefAddress[n].IsEmpty())
    {
        strAddress = m_strDefAddress[n];
        strName = m_strDefName[n];
        return TRUE;
    }
    return FALSE;
}

void CQuickPageStore::SetUserPage(int n, LPCTSTR pszAddress)
{
    if (n < FirstUser || n > LastUser)
        return;
    m_strAddress[n] = pszAddress;
    // The name always follows from the address here; menu and default pages get theirs from the
    // caller.
    m_strName[n] = m_strAddress[n].IsEmpty() ? CString() : NameFromPath(pszAddress);
}

void CQuickPageStore::SetMenuPage(int n, LPCTSTR pszAddress, LPCTSTR pszName)
{
    if (n < 0 || n >= FirstUser)
        return;
    m_strAddress[n] = pszAddress;
    m_strName[n] = pszName;
}

void CQuickPageStore::SetDefaultPage(int n, LPCTSTR pszAddress, LPCTSTR pszName)
{
    if (n < 0 || n >= NumberCount)
        return;
    m_strDefAddress[n] = pszAddress;
    m_strDefName[n] = pszName;
}

void CQuickPageStore::ClearMenuPages()
{
    for (int n = 0; n < FirstUser; ++n)
    {
        m_strAddress[n].Empty();
        m_strName[n].Empty();
    }
}

void CQuickPageStore::ClearDefaults()
{
    for (int n = 0; n < FirstUser; ++n)
    {
        m_strDefAddress[n].Empty();
        m_strDefName[n].Empty();
    }
}

// Ignores the defaults, so this can be FALSE for a number where Get still returns a page.
BOOL CQuickPageStore::HasPage(int n) const
{
    return n >= 0 && n < NumberCount && !m_strAddress[n].IsEmpty();
}

// Takes the part after the last backslash up to its first dot: "C:\pages\Quote.v2.xml" gives
// "Quote". An address without a backslash is returned whole, extension included.
CString CQuickPageStore::NameFromPath(LPCTSTR pszAddress)
{
    CString strAddress(pszAddress);
    const unsigned char* psz = (const unsigned char*)(LPCTSTR)strAddress;
    // The second byte of a Big5 character can equal the backslash, so a plain byte search could
    // cut a name in the middle of a character.
    const unsigned char* pLast = _mbsrchr(psz, '\\');
    if (pLast == NULL)
        return strAddress;
    CString strName = strAddress.Mid((int)(pLast - psz) + 1);
    int nDot = strName.Find('.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

CQuickPageStore& GetQuickPageStore()
{
    // Created at the first call and shared by all callers until the program ends.
    static CQuickPageStore store;
    return store;
}
