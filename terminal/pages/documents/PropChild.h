// CPropChild: a child node of a page element, released when it goes; and the one way the page
// readers and writers fail (a long E_FAIL, caught by whoever gives up the whole operation).
#pragma once

#include <afxwin.h>

#include "XmlPropNode.h"

[[noreturn]] inline void ThrowPageError()
{
    throw (long)E_FAIL;
}

class CPropChild
{
public:
    // The first child of that name (reading) or a new one (writing); with an index, the one
    // whose "Index" is that number.
    CPropChild(IPropNode* pParent, LPCTSTR pszName)
        : m_pNode(pParent != NULL ? pParent->GetChild(pszName) : NULL)
    {
    }
    CPropChild(IPropNode* pParent, LPCTSTR pszName, int nIndex) : m_pNode(NULL)
    {
        CString strIndex;
        strIndex.Format("%d", nIndex);
        if (pParent != NULL)
            m_pNode = pParent->GetChild(pszName, "Index", strIndex);
    }
    ~CPropChild()
    {
        if (m_pNode != NULL)
            m_pNode->Release();
    }
    // Null when there is no such child.
    IPropNode* Get() const { return m_pNode; }
    // The child; throws when there is none.
    IPropNode* Required() const
    {
        if (m_pNode == NULL)
            ThrowPageError();
        return m_pNode;
    }

private:
    CPropChild(const CPropChild&) = delete;
    CPropChild& operator=(const CPropChild&) = delete;
    IPropNode* m_pNode;
};
