/*
 * Stores and reads named values in an XML DOM tree, with one node object for each section element.
 * The loading flag sets the direction: the PX_ functions turn a value into text or back, and
 * ExchangeText moves that text to or from an attribute (compact form) or a child element. Child
 * sections share the document and take over the compact setting of their parent. Node objects hold
 * counted COM references, while sections handed out by pointer are for the caller to delete.
 * Strings are code page 950 in the program and UTF-16 in the DOM.
 */
#include "XTPPropExchangeXMLNode.h"

#include <memory>

#include <ovkXml.h>

#include <stdlib.h>

namespace {

CString FromBstr(BSTR b)
{
    if (b == NULL)
        return CString();
    const int n = (int)::SysStringLen(b);
    // Asks for the size first, as one UTF-16 character may need two bytes: a Chinese character
    // followed by "a" is 2 characters but 3 bytes. The length is passed explicitly, so no
    // terminator is counted and ReleaseBuffer needs cb.
    const int cb = ::WideCharToMultiByte(950, 0, b, n, NULL, 0, NULL, NULL);
    CString s;
    if (cb > 0)
    {
        LPSTR p = s.GetBuffer(cb);
        ::WideCharToMultiByte(950, 0, b, n, p, cb, NULL, NULL);
        s.ReleaseBuffer(cb);
    }
    return s;
}

// The caller must free the result. NULL gives an empty BSTR, not a null one.
BSTR ToBstr(LPCTSTR psz)
{
    const std::wstring w = ovkBig5ToWide(psz != NULL ? psz : "", psz != NULL ? strlen(psz) : 0);
    return ::SysAllocStringLen(w.data(), (UINT)w.size());
}

CString ElementName(IXMLDOMElement* pElement)
{
    // Starts as NULL so that the SysFreeString below is harmless when no name was fetched.
    BSTR b = NULL;
    CString s;
    if (pElement != NULL && SUCCEEDED(pElement->get_tagName(&b)))
        s = FromBstr(b);
    ::SysFreeString(b);
    return s;
}

// Two integers "a,b" (spaces allowed); FALSE for anything else.
BOOL ParsePair(const CString& strText, LONG& a, LONG& b)
{
    const char* p = strText;
    char* end = NULL;
    // For "120, 40" the first number ends at the comma, and strtol skips the space before 40.
    // "120,40x" fails at the last test, when a and b have already been written, so callers must
    // not use them after FALSE.
    a = strtol(p, &end, 10);
    if (end == p)
        return FALSE;
    while (*end == ' ')
        ++end;
    if (*end != ',')
        return FALSE;
    p = end + 1;
    b = strtol(p, &end, 10);
    if (end == p)
        return FALSE;
    while (*end == ' ')
        ++end;
    return *end == 0;
}

} // namespace

CXTPPropExchangeXMLNode::CXTPPropExchangeXMLNode(BOOL bLoading, CXTPPropExchangeXMLNode* pParent, LPCTSTR lpszSection)
    : m_bLoading(bLoading), m_bCompact(TRUE), m_strSection(lpszSection != NULL ? lpszSection : ""), m_pDoc(NULL),
      m_pElement(NULL)
{
    if (pParent != NULL)
    {
        m_bCompact = pParent->m_bCompact;
        m_pDoc = pParent->m_pDoc;
        if (m_pDoc != NULL)
            m_pDoc->AddRef();
        // Loading attaches to the first child of that name and may leave the element NULL; saving
        // adds a new element below, even if one of that name exists.
        m_pElement = bLoading ? pParent->FindChild(m_strSection, 0) : NULL;
        if (!bLoading && pParent->m_pElement != NULL && m_pDoc != NULL)
        {
            BSTR name = ToBstr(m_strSection);
            IXMLDOMElement* pNew = NULL;
            if (SUCCEEDED(m_pDoc->createElement(name, &pNew)) && pNew != NULL)
            {
                // appendChild hands back a second reference to the same node. That one is
                // released, and the reference from createElement is kept in m_pElement.
                IXMLDOMNode* pAdded = NULL;
                if (SUCCEEDED(pParent->m_pElement->appendChild(pNew, &pAdded)) && pAdded != NULL)
                    pAdded->Release();
                m_pElement = pNew;
            }
            ::SysFreeString(name);
        }
        return;
    }
    // A node without a parent makes its own document and a root element named after the section;
    // LoadFromString later swaps in the root of the loaded text.
    if (FAILED(ovkXmlCreate(&m_pDoc)))
    {
        m_pDoc = NULL;
        return;
    }
    BSTR name = ToBstr(m_strSection);
    IXMLDOMElement* pRoot = NULL;
    if (SUCCEEDED(m_pDoc->createElement(name, &pRoot)) && pRoot != NULL)
    {
        m_pDoc->putref_documentElement(pRoot);
        m_pElement = pRoot;
    }
    ::SysFreeString(name);
}

CXTPPropExchangeXMLNode::CXTPPropExchangeXMLNode(BOOL bLoading, IXMLDOMDocument* pDoc, IXMLDOMElement* pElement,
                                                 LPCTSTR lpszSection, BOOL bCompact)
    : m_bLoading(bLoading), m_bCompact(bCompact), m_strSection(lpszSection), m_pDoc(pDoc), m_pElement(pElement)
{
    // The document gets a reference of its own, but the element's reference is taken over from the
    // caller, who must not release it.
    if (m_pDoc != NULL)
        m_pDoc->AddRef();
}

CXTPPropExchangeXMLNode::~CXTPPropExchangeXMLNode()
{
    if (m_pElement != NULL)
        m_pElement->Release();
    if (m_pDoc != NULL)
        m_pDoc->Release();
}

BOOL CXTPPropExchangeXMLNode::LoadFromString(LPCSTR lpszText)
{
    if (m_pDoc == NULL || lpszText == NULL || !ovkXmlLoadText(m_pDoc, lpszText, -1, OVKXML_OUTSIDE_TEXT))
        return FALSE;
    IXMLDOMElement* pRoot = NULL;
    if (FAILED(m_pDoc->get_documentElement(&pRoot)) || pRoot == NULL)
        return FALSE;
    // The root name must match the section exactly, including case. On a mismatch m_pElement keeps
    // the element it had.
    if (ElementName(pRoot) != m_strSection)
    {
        pRoot->Release();
        return FALSE;
    }
    if (m_pElement != NULL)
        m_pElement->Release();
    // The reference from get_documentElement passes to the member, so it is not released here.
    m_pElement = pRoot;
    return TRUE;
}

BOOL CXTPPropExchangeXMLNode::GetXML(CString& strXml) const
{
    // Emptied first, so a FALSE result leaves no old text behind.
    strXml.Empty();
    BSTR b = NULL;
    if (m_pElement == NULL || FAILED(m_pElement->get_xml(&b)))
        return FALSE;
    strXml = FromBstr(b);
    ::SysFreeString(b);
    return TRUE;
}

// Returns the child element with this name at a zero-based index among those of the same name, or
// NULL. The caller must release it.
IXMLDOMElement* CXTPPropExchangeXMLNode::FindChild(LPCTSTR lpszSection, int nIndex) const
{
    if (m_pElement == NULL)
        return NULL;
    IXMLDOMNode* pChild = NULL;
    if (FAILED(m_pElement->get_firstChild(&pChild)))
        return NULL;
    int n = 0;
    while (pChild != NULL)
    {
        IXMLDOMElement* pElement = NULL;
        // Text, comments and other non-element nodes fail this query and are passed over.
        if (SUCCEEDED(pChild->QueryInterface(IID_IXMLDOMElement, (void**)&pElement)) && pElement != NULL)
        {
            // The counter moves only when the name matches. Among children item, other, item,
            // index 1 finds the third child.
            if (ElementName(pElement) == lpszSection && n++ == nIndex)
            {
                pChild->Release();
                return pElement;
            }
            pElement->Release();
        }
        // The next sibling is fetched before the current node is released; if that fails, pNext
        // stays NULL and ends the loop.
        IXMLDOMNode* pNext = NULL;
        pChild->get_nextSibling(&pNext);
        pChild->Release();
        pChild = pNext;
    }
    return NULL;
}

BOOL CXTPPropExchangeXMLNode::IsSectionExists(LPCTSTR lpszSection) const
{
    IXMLDOMElement* p = FindChild(lpszSection, 0);
    if (p == NULL)
        return FALSE;
    p->Release();
    return TRUE;
}

CXTPPropExchangeXMLNode* CXTPPropExchangeXMLNode::GetSection(LPCTSTR lpszSection)
{
    // Loading reports a missing section as NULL. Saving adds an element on each call, so asking
    // twice for one name writes two siblings.
    if (m_bLoading && !IsSectionExists(lpszSection))
        return NULL;
    return new CXTPPropExchangeXMLNode(m_bLoading, this, lpszSection);
}

CXTPPropExchangeEnumerator* CXTPPropExchangeXMLNode::GetEnumerator(LPCTSTR lpszSection)
{
    // The enumerator works on this node itself, so the node must outlive it. The caller deletes
    // the enumerator.
    return new CXTPPropExchangeEnumerator(this, lpszSection);
}

BOOL CXTPPropExchangeXMLNode::ForEachSection(LPCTSTR lpszSection,
                                             const std::function<BOOL(CXTPPropExchangeXMLNode*)>& fnVisit)
{
    CXTPPropExchangeEnumerator children(this, lpszSection);
    POSITION pos = children.GetPosition();
    while (pos != NULL)
    {
        // Each child object is deleted after its visit, so the visitor must not keep the pointer.
        std::unique_ptr<CXTPPropExchangeXMLNode> child(children.GetNext(pos));
        if (child == nullptr)
            break;
        // TRUE means the visitor stopped the walk by returning FALSE; a walk that reaches the end
        // returns FALSE.
        if (!fnVisit(child.get()))
            return TRUE;
    }
    return FALSE;
}

CXTPPropExchangeXMLNode* CXTPPropExchangeXMLNode::FindSectionByValue(LPCTSTR lpszSection, LPCTSTR lpszProperty,
                                                                   DWORD dwValue)
{
    CXTPPropExchangeEnumerator children(this, lpszSection);
    POSITION pos = children.GetPosition();
    while (pos != NULL)
    {
        std::unique_ptr<CXTPPropExchangeXMLNode> child(children.GetNext(pos));
        if (child == nullptr)
            break;
        // Children take the direction of their container, so reading is forced here to let the
        // search work on a node that is being saved.
        child->SetLoading(TRUE);
        // Searching for 5 passes the default 4294967290, so unreadable text does not match either.
        // An empty value reads as 0 and does match a search for 0.
        DWORD dw = 0;
        PX_DWord(child.get(), lpszProperty, dw, ~dwValue); // absent never matches
        if (dw == dwValue)
            return child.release();
    }
    return NULL;
}

BOOL CXTPPropExchangeXMLNode::PutSection(CXTPPropExchangeXMLNode* pNode)
{
    if (pNode == NULL || pNode->m_pElement == NULL || m_pElement == NULL)
        return FALSE;
    IXMLDOMNode* pCopy = NULL;
    // A deep copy goes into the tree, so the source node keeps its element and later changes to it
    // do not show here.
    if (FAILED(pNode->m_pElement->cloneNode(VARIANT_TRUE, &pCopy)) || pCopy == NULL)
        return FALSE;
    // Only the first section of that name is replaced; further ones stay. With none present the
    // copy is appended.
    IXMLDOMElement* pOld = FindChild(pNode->m_strSection, 0);
    IXMLDOMNode* pOut = NULL;
    HRESULT hr;
    if (pOld != NULL)
    {
        hr = m_pElement->replaceChild(pCopy, pOld, &pOut);
        pOld->Release();
    }
    else
        hr = m_pElement->appendChild(pCopy, &pOut);
    // This is the element replaced or the one appended, depending on the branch, and its reference
    // has to be given back in both cases.
    if (pOut != NULL)
        pOut->Release();
    pCopy->Release();
    return SUCCEEDED(hr);
}

// Unlike PutSection, this does not look for an existing section, so repeated calls build a list of
// siblings for the enumerator to walk.
BOOL CXTPPropExchangeXMLNode::AppendSection(CXTPPropExchangeXMLNode* pNode)
{
    if (pNode == NULL || pNode->m_pElement == NULL || m_pElement == NULL)
        return FALSE;
    IXMLDOMNode* pCopy = NULL;
    if (FAILED(pNode->m_pElement->cloneNode(VARIANT_TRUE, &pCopy)) || pCopy == NULL)
        return FALSE;
    IXMLDOMNode* pOut = NULL;
    const HRESULT hr = m_pElement->appendChild(pCopy, &pOut);
    if (pOut != NULL)
        pOut->Release();
    pCopy->Release();
    return SUCCEEDED(hr);
}

// Moves one text value in the direction of the loading flag. When loading returns FALSE, strValue
// is unchanged, and the PX_ functions rely on this to apply their defaults.
BOOL CXTPPropExchangeXMLNode::ExchangeText(LPCTSTR lpszName, CString& strValue)
{
    if (m_pElement == NULL || lpszName == NULL)
        return FALSE;
    BSTR name = ToBstr(lpszName);
    BOOL bOk = FALSE;
    if (m_bCompact)
    {
        if (m_bLoading)
        {
            VARIANT v;
            ::VariantInit(&v);
            // A missing attribute gives S_FALSE, which SUCCEEDED would accept, hence the
            // comparison with S_OK.
            if (m_pElement->getAttribute(name, &v) == S_OK && v.vt == VT_BSTR)
            {
                strValue = FromBstr(v.bstrVal);
                bOk = TRUE;
            }
            ::VariantClear(&v);
        }
        else
        {
            VARIANT v;
            v.vt = VT_BSTR;
            // The variant owns this string, and VariantClear frees it after the call.
            v.bstrVal = ToBstr(strValue);
            bOk = SUCCEEDED(m_pElement->setAttribute(name, v));
            ::VariantClear(&v);
        }
    }
    else
    {
        // Element form: a child element whose text is the value.
        IXMLDOMElement* pChild = FindChild(lpszName, 0);
        if (m_bLoading)
        {
            BSTR b = NULL;
            if (pChild != NULL && SUCCEEDED(pChild->get_text(&b)))
            {
                strValue = FromBstr(b);
                bOk = TRUE;
            }
            ::SysFreeString(b);
        }
        else if (m_pDoc != NULL)
        {
            // An existing child is reused, so saving the same name twice overwrites the text
            // instead of adding a second element.
            if (pChild == NULL && SUCCEEDED(m_pDoc->createElement(name, &pChild)) && pChild != NULL)
            {
                IXMLDOMNode* pAdded = NULL;
                if (SUCCEEDED(m_pElement->appendChild(pChild, &pAdded)) && pAdded != NULL)
                    pAdded->Release();
            }
            BSTR text = ToBstr(strValue);
            bOk = pChild != NULL && SUCCEEDED(pChild->put_text(text));
            ::SysFreeString(text);
        }
        if (pChild != NULL)
            pChild->Release();
    }
    ::SysFreeString(name);
    return bOk;
}

CXTPPropExchangeEnumerator::CXTPPropExchangeEnumerator(CXTPPropExchangeXMLNode* pContainer, LPCTSTR lpszSection)
    : m_pContainer(pContainer), m_strSection(lpszSection != NULL ? lpszSection : "")
{
}

POSITION CXTPPropExchangeEnumerator::GetPosition()
{
    if (m_pContainer == NULL || !m_pContainer->IsSectionExists(m_strSection))
        return NULL;
    // A position is the index plus one, because index 0 would otherwise equal NULL, which marks
    // the end.
    return (POSITION)(INT_PTR)1;
}

CXTPPropExchangeXMLNode* CXTPPropExchangeEnumerator::GetNext(POSITION& pos)
{
    if (pos == NULL || m_pContainer == NULL)
        return NULL;
    // Position 1 is index 0. As only an index is kept, removing a visited sibling during a walk
    // shifts the rest, and the next one is skipped.
    const int nIndex = (int)(INT_PTR)pos - 1;
    IXMLDOMElement* pElement = m_pContainer->FindChild(m_strSection, nIndex);
    if (pElement == NULL)
    {
        pos = NULL;
        return NULL;
    }
    // Looks one ahead so that pos turns NULL together with the last section, and a loop on pos
    // ends without an extra call.
    IXMLDOMElement* pAfter = m_pContainer->FindChild(m_strSection, nIndex + 1);
    pos = pAfter != NULL ? (POSITION)(INT_PTR)(nIndex + 2) : NULL;
    if (pAfter != NULL)
        pAfter->Release();
    return new CXTPPropExchangeXMLNode(m_pContainer->IsLoading(), m_pContainer->m_pDoc, pElement, m_strSection,
                                       m_pContainer->IsCompactMode());
}

BOOL PX_String(CXTPPropExchangeXMLNode* pPX, LPCTSTR pszName, CString& strValue, LPCTSTR pszDefault)
{
    if (pPX == NULL)
        return FALSE;
    if (pPX->IsLoading())
    {
        // Loading succeeds even when the value is missing; the default is then used, and NULL as
        // default gives an empty string.
        if (!pPX->ExchangeText(pszName, strValue))
            strValue = pszDefault != NULL ? pszDefault : "";
        return TRUE;
    }
    return pPX->ExchangeText(pszName, strValue);
}

BOOL PX_Int(CXTPPropExchangeXMLNode* pPX, LPCTSTR pszName, int& nValue, int nDefault)
{
    if (pPX == NULL)
        return FALSE;
    CString s;
    if (pPX->IsLoading())
    {
        char* end = NULL;
        nValue = nDefault;
        if (pPX->ExchangeText(pszName, s))
        {
            // A value that is present but empty counts as 0, not as the default.
            if (s.IsEmpty())
                nValue = 0;
            else
            {
                const long v = strtol(s, &end, 10);
                // The whole text must be a number: "12" gives 12, while "12x" keeps the default.
                if (end != (LPCSTR)s && *end == 0)
                    nValue = (int)v;
            }
        }
        return TRUE;
    }
    s.Format("%d", nValue);
    return pPX->ExchangeText(pszName, s);
}

BOOL PX_DWord(CXTPPropExchangeXMLNode* pPX, LPCTSTR pszName, DWORD& dwValue, DWORD dwDefault)
{
    if (pPX == NULL)
        return FALSE;
    CString s;
    if (pPX->IsLoading())
    {
        char* end = NULL;
        dwValue = dwDefault;
        if (pPX->ExchangeText(pszName, s))
        {
            if (s.IsEmpty())
                dwValue = 0;
            else
            {
                const unsigned long v = strtoul(s, &end, 10);
                if (end != (LPCSTR)s && *end == 0)
                    dwValue = (DWORD)v;
            }
        }
        return TRUE;
    }
    // Written and read as unsigned, so 4294967295 comes back unchanged instead of turning into -1
    // on the way.
    s.Format("%lu", (unsigned long)dwValue);
    return pPX->ExchangeText(pszName, s);
}

namespace {

// A pair of numbers "a,b" exchanged as one property.
BOOL ExchangePair(CXTPPropExchangeXMLNode* pPX, LPCTSTR pszName, LONG& a, LONG& b, LONG aDefault, LONG bDefault)
{
    if (pPX == NULL)
        return FALSE;
    CString s;
    if (pPX->IsLoading())
    {
        if (!pPX->ExchangeText(pszName, s) || !ParsePair(s, a, b))
        {
            // Both are reset, because a text such as "120" sets a before the missing comma makes
            // the parse fail.
            a = aDefault;
            b = bDefault;
        }
        return TRUE;
    }
    s.Format("%ld,%ld", (long)a, (long)b);
    return pPX->ExchangeText(pszName, s);
}

} // namespace

BOOL PX_Size(CXTPPropExchangeXMLNode* pPX, LPCTSTR pszName, CSize& szValue, CSize szDefault)
{
    // Width comes first, so a size of 300 by 120 is stored as "300,120".
    return ExchangePair(pPX, pszName, szValue.cx, szValue.cy, szDefault.cx, szDefault.cy);
}

BOOL PX_Point(CXTPPropExchangeXMLNode* pPX, LPCTSTR pszName, CPoint& ptValue, CPoint ptDefault)
{
    return ExchangePair(pPX, pszName, ptValue.x, ptValue.y, ptDefault.x, ptDefault.y);
}

BOOL PX_RuntimeClass(CXTPPropExchangeXMLNode* pPX, LPCTSTR pszName, CRuntimeClass*& pClass, CRuntimeClass* pDefault)
{
    if (pPX == NULL)
        return FALSE;
    CString s;
    if (pPX->IsLoading())
    {
        // Classes are stored by name. The default stays if the name is missing, empty or unknown
        // to the MFC class lookup.
        pClass = pDefault;
        if (pPX->ExchangeText(pszName, s) && !s.IsEmpty())
            if (CRuntimeClass* pFound = CRuntimeClass::FromName(s))
                pClass = pFound;
        return TRUE;
    }
    // No class means no property is written, which still counts as success.
    if (pClass == NULL)
        return TRUE;
    s = pClass->m_lpszClassName;
    return pPX->ExchangeText(pszName, s);
}
