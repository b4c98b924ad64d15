/*
 * Keeps one node of a menu tree: its attributes as text in a string map, its children as owned
 * pointers deleted with it. Numbers pass through decimal text in both directions. A getter that
 * finds no attribute returns FALSE and leaves the caller's variable as it was.
 */
#include "MenuNode.h"

#include <cstdlib>

CMenuNode::CMenuNode()
{
}

CMenuNode::~CMenuNode()
{
    DeleteChildren();
}

BOOL CMenuNode::GetProp(LPCTSTR pszKey, CString& str) const
{
    CString strValue;
    if (!m_props.Lookup(pszKey, strValue))
        return FALSE;
    str = strValue;
    return TRUE;
}

BOOL CMenuNode::GetPropInt(LPCTSTR pszKey, int& n) const
{
    CString strValue;
    if (!m_props.Lookup(pszKey, strValue))
        return FALSE;
    // Text that does not start with a number reads as 0 and still returns TRUE.
    n = (int)strtol(strValue, NULL, 10);
    return TRUE;
}

void CMenuNode::SetProp(LPCTSTR pszKey, LPCTSTR pszValue)
{
    m_props.SetAt(pszKey, pszValue != NULL ? pszValue : "");
}

void CMenuNode::SetPropInt(LPCTSTR pszKey, int n)
{
    CString str;
    str.Format("%d", n);
    m_props.SetAt(pszKey, str);
}

CString CMenuNode::GetTextOrEmpty() const
{
    CString str;
    GetText(str);
    return str;
}

BOOL CMenuNode::IsPopup() const
{
    // A missing address and an empty one count alike.
    CString strUrl;
    return (!GetUrl(strUrl) || strUrl.IsEmpty()) && !m_children.empty();
}

BOOL CMenuNode::IsSeparator() const
{
    return GetTextOrEmpty().IsEmpty();
}

CMenuNode* CMenuNode::GetChild(int nIndex) const
{
    return nIndex >= 0 && nIndex < (int)m_children.size() ? m_children[nIndex] : NULL;
}

void CMenuNode::AddChild(CMenuNode* pChild)
{
    if (pChild != NULL)
        m_children.push_back(pChild);
}

void CMenuNode::DeleteChildren()
{
    for (CMenuNode* p : m_children)
        delete p;
    m_children.clear();
}
