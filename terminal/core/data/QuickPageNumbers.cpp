/*
 * Maps page numbers to addresses and names in two layers: assigned pages, and defaults that Get
 * uses when a number has no assigned page. Numbers below FirstUser are assigned by the menu,
 * FirstUser to LastUser by the user, and each setter ignores numbers outside its range. The user's
 * pages are read from PageNo.xml in the folder given to SetFolderAndLoad.
 */
#include "QuickPageNumbers.h"

#include "XmlDoc.h"

#include <mbstring.h>

CQuickPageNumbers::CQuickPageNumbers()
{
}

BOOL CQuickPageNumbers::SetFolderAndLoad(LPCTSTR pszFolder)
{
    m_strFolder = pszFolder;
    return Load();
}

CString CQuickPageNumbers::GetFilePath() const
{
    return m_strFolder + "\\PageNo.xml";
}

// Adds to the table without clearing it: user pages that the file does not mention keep their
// earlier address. A missing or unreadable file returns FALSE and changes nothing.
BOOL CQuickPageNumbers::Load()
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
    // At the end of the list nextNode returns S_FALSE and a null node.
    while (pList->nextNode(&pNode) == S_OK && pNode != NULL)
    {
        int nId = -1;
        CString strUrl;
        try
        {
            if (!XmlGetAttrInt(pNode, "ID", nId))
                nId = -1;
        }
        catch (long)
        {
            nId = -1;
        }
        // The range test also drops the -1 of an unreadable ID, and it keeps the file from
        // overwriting menu pages.
        if (nId >= FirstUser && nId <= LastUser && XmlGetAttrString(pNode, "URL", strUrl))
            SetUserPage(nId, strUrl);
        pNode->Release();
        pNode = NULL;
    }
    pList->Release();
    return TRUE;
}

BOOL CQuickPageNumbers::Get(int n, CString& strAddress, CString& strName) const
{
    strAddress.Empty();
    strName.Empty();
    if (n < 0 || n >= NumberCount)
        return FALSE;
    // An assigned page hides the default without erasing it, so the default shows again once the
    // menu pages are cleared.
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

void CQuickPageNumbers::SetUserPage(int n, LPCTSTR pszAddress)
{
    if (n < FirstUser || n > LastUser)
        return;
    m_strAddress[n] = pszAddress;
    // A null or empty address clears the entry and its name. Otherwise the name comes from the
    // file name.
    m_strName[n] = m_strAddress[n].IsEmpty() ? CString() : NameFromPath(pszAddress);
}

void CQuickPageNumbers::SetMenuPage(int n, LPCTSTR pszAddress, LPCTSTR pszName)
{
    if (n < 0 || n >= FirstUser)
        return;
    m_strAddress[n] = pszAddress;
    m_strName[n] = pszName;
}

void CQuickPageNumbers::SetDefaultPage(int n, LPCTSTR pszAddress, LPCTSTR pszName)
{
    if (n < 0 || n >= NumberCount)
        return;
    m_strDefAddress[n] = pszAddress;
    m_strDefName[n] = pszName;
}

void CQuickPageNumbers::ClearMenuPages()
{
    // Stops before FirstUser, so rebuilding the menu leaves the user's pages alone.
    for (int n = 0; n < FirstUser; ++n)
    {
        m_strAddress[n].Empty();
        m_strName[n].Empty();
    }
}

void CQuickPageNumbers::ClearDefaults()
{
    for (int n = 0; n < FirstUser; ++n)
    {
        m_strDefAddress[n].Empty();
        m_strDefName[n].Empty();
    }
}

BOOL CQuickPageNumbers::HasPage(int n) const
{
    // Looks at assigned pages only: a number that has just a default gives FALSE here, although
    // Get finds it.
    return n >= 0 && n < NumberCount && !m_strAddress[n].IsEmpty();
}

CString CQuickPageNumbers::NameFromPath(LPCTSTR pszAddress)
{
    CString strAddress(pszAddress);
    const unsigned char* psz = (const unsigned char*)(LPCTSTR)strAddress;
    const unsigned char* pLast = _mbsrchr(psz, '\\');
    // Without a backslash the whole address serves as the name.
    if (pLast == NULL)
        return strAddress;
    CString strName = strAddress.Mid((int)(pLast - psz) + 1);
    int nDot = strName.Find('.');
    return nDot >= 0 ? strName.Left(nDot) : strName;
}

CQuickPageNumbers& GetQuickPageNumbers()
{
    static CQuickPageNumbers numbers;
    return numbers;
}
