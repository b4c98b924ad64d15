/*
 * Presents an XML element as a property node with attributes and children. The mode given at
 * creation decides what GetChild does: 1 appends a new child element, any other value looks for an
 * existing one. All attribute reads go through ReadAttr, whose three results let the callers tell
 * a missing attribute from a failed read. Each node holds its own reference to its element and
 * lives until Release, which deletes it.
 */
#include "XmlPropNode.h"

#include "ovkXml.h"

#include <new>
#include <string>
#include <stdlib.h>

namespace {

const IID kIidXmlDomElement = {
    0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

inline BOOL IsName(LPCTSTR psz) { return psz != NULL && *psz != 0; }

// strtol stops at the first character that is not a digit and reports nothing: "12abc" gives 12,
// and "abc" or "" gives 0.
int ToInt(const CString& str) { return (int)strtol(str, NULL, 10); }

// Owns one BSTR made from ANSI text.
class CBstr
{
public:
    // Null text becomes an empty BSTR, so IsValid fails only when the allocation did.
    explicit CBstr(LPCTSTR psz) : m_bstr(CString(psz != NULL ? psz : "").AllocSysString()) {}
    ~CBstr() { ::SysFreeString(m_bstr); }
    operator BSTR() const { return m_bstr; }
    bool IsValid() const { return m_bstr != NULL; }

private:
    // Two copies would free the same BSTR twice.
    CBstr(const CBstr&) = delete;
    CBstr& operator=(const CBstr&) = delete;
    BSTR m_bstr;
};

} // namespace

// Returns null for a null element or when memory runs out. The caller owns the result and ends it
// with Release.
IPropNode* CreateXmlPropNode(IXMLDOMElement* pElement, int nMode)
{
    if (pElement == NULL)
        return NULL;
    return new (std::nothrow) CXmlPropNode(pElement, nMode);
}

CXmlPropNode::CXmlPropNode(IXMLDOMElement* pElement, int nMode) : m_nMode(nMode), m_pElement(pElement)
{
    // The element is used without a test, so it must not be null; CreateXmlPropNode checks that.
    // With a reference of its own, the node does not depend on the caller keeping one.
    m_pElement->AddRef();
}

CXmlPropNode::~CXmlPropNode()
{
    if (m_pElement != NULL)
        m_pElement->Release();
}

// There is no count: the first call destroys the object, so it may be called once, and only on a
// node made with new.
void CXmlPropNode::Release()
{
    delete this;
}

int CXmlPropNode::GetMode()
{
    return m_nMode;
}

// Returns 1 when the attribute was read, 0 when it is absent and -1 when the call failed. strOut
// is written only for 1.
int CXmlPropNode::ReadAttr(LPCTSTR pszName, CString& strOut)
{
    CBstr name(pszName);
    if (!name.IsValid())
        return -1;
    VARIANT v;
    ::VariantInit(&v);
    HRESULT hr = m_pElement->getAttribute(name, &v);
    if (FAILED(hr))
        return -1;
    int nResult = 0;
    if (hr == S_OK && v.vt == VT_BSTR)
    {
        strOut = v.bstrVal != NULL ? CString(v.bstrVal, (int)::SysStringLen(v.bstrVal)) : CString();
        nResult = 1;
    }
    // A variant that cannot be cleared is reported by throwing its HRESULT as a long, so this
    // exception can pass through every getter.
    hr = ::VariantClear(&v);
    if (FAILED(hr))
        throw (long)hr;
    return nResult;
}

BOOL CXmlPropNode::HasAttr(LPCTSTR pszName)
{
    if (m_pElement == NULL || !IsName(pszName))
        return FALSE;
    CString str;
    return ReadAttr(pszName, str) == 1;
}

// A null value is refused, while an empty one writes an empty attribute.
BOOL CXmlPropNode::SetAttr(LPCTSTR pszName, LPCTSTR pszValue)
{
    if (m_pElement == NULL || !IsName(pszName) || pszValue == NULL)
        return FALSE;
    CBstr name(pszName);
    VARIANT v;
    v.vt = VT_BSTR;
    v.bstrVal = CString(pszValue).AllocSysString();
    // Either allocation may have failed. SysFreeString accepts null, so one call covers both
    // cases, and name frees itself.
    if (!name.IsValid() || v.bstrVal == NULL)
    {
        ::SysFreeString(v.bstrVal);
        return FALSE;
    }
    // The value is an input argument, so its BSTR still belongs to this method and is freed after
    // the call.
    HRESULT hr = m_pElement->setAttribute(name, v);
    ::SysFreeString(v.bstrVal);
    return hr == S_OK;
}

BOOL CXmlPropNode::SetAttrInt(LPCTSTR pszName, int nValue)
{
    CString str;
    str.Format("%d", nValue);
    return SetAttr(pszName, str);
}

BOOL CXmlPropNode::GetAttrString(LPCTSTR pszName, CString& strOut)
{
    if (m_pElement == NULL || !IsName(pszName))
        return FALSE;
    CString str;
    if (ReadAttr(pszName, str) != 1)
        return FALSE;
    strOut = str;
    return TRUE;
}

// TRUE means only that the attribute exists: "abc" gives TRUE and 0.
BOOL CXmlPropNode::GetAttrInt(LPCTSTR pszName, int& nOut)
{
    CString str;
    if (!GetAttrString(pszName, str))
        return FALSE;
    nOut = ToInt(str);
    return TRUE;
}

BOOL CXmlPropNode::GetAttrStringDef(LPCTSTR pszName, CString& strOut, LPCTSTR pszDefault)
{
    if (m_pElement == NULL || !IsName(pszName))
        return FALSE;
    CString str;
    int n = ReadAttr(pszName, str);
    if (n < 0)
        return FALSE;
    // The default stands in for an absent attribute only. One that is present but empty stays
    // empty, and a failed read has already returned FALSE.
    strOut = n == 1 ? str : CString(pszDefault != NULL ? pszDefault : "");
    return TRUE;
}

BOOL CXmlPropNode::GetAttrIntDef(LPCTSTR pszName, int& nOut, int nDefault)
{
    if (m_pElement == NULL || !IsName(pszName))
        return FALSE;
    CString str;
    int n = ReadAttr(pszName, str);
    if (n < 0)
        return FALSE;
    // With nDefault 7, a missing attribute gives 7 but an empty one gives 0, because ToInt reads
    // it.
    nOut = n == 1 ? ToInt(str) : nDefault;
    return TRUE;
}

IPropNode* CXmlPropNode::GetChild(LPCTSTR pszName)
{
    return GetChild(pszName, NULL, NULL);
}

// pszAttr and pszValue are optional: in mode 1 they are set on the new child, otherwise they
// narrow the search. The result is null on failure or no match, and the caller must Release it.
IPropNode* CXmlPropNode::GetChild(LPCTSTR pszName, LPCTSTR pszAttr, LPCTSTR pszValue)
{
    if (m_pElement == NULL || !IsName(pszName))
        return NULL;
    IPropNode* pChild = NULL;
    // Every call in this mode adds another element, even when one with the same name and attribute
    // exists.
    if (m_nMode == 1)
    {
        IXMLDOMDocument* pDoc = NULL;
        if (m_pElement->get_ownerDocument(&pDoc) != S_OK || pDoc == NULL)
            return NULL;
        IXMLDOMElement* pNew = NULL;
        CBstr name(pszName);
        if (name.IsValid() && pDoc->createElement(name, &pNew) == S_OK && pNew != NULL)
        {
            BOOL bOk = TRUE;
            if (IsName(pszAttr))
            {
                // A temporary wrapper on the stack gives access to SetAttr; its destructor returns
                // the reference it took. The attribute is set before appending, so a failure
                // leaves the tree unchanged.
                CXmlPropNode attrSetter(pNew, 1);
                bOk = attrSetter.SetAttr(pszAttr, pszValue != NULL ? pszValue : "");
            }
            IXMLDOMNode* pAppended = NULL;
            if (bOk && m_pElement->appendChild(pNew, &pAppended) == S_OK && pAppended != NULL)
            {
                // The new node takes its own reference, so pNew and pAppended are both released
                // here.
                pChild = CreateXmlPropNode(pNew, 1);
                pAppended->Release();
            }
            pNew->Release();
        }
        pDoc->Release();
        return pChild;
    }

    // Name "Item", attribute "ID" and value "7" give the pattern Item[@ID='7']. The name goes in
    // unchanged, so pattern syntax in it takes effect.
    CString strPattern = pszName;
    if (IsName(pszAttr))
    {
        CString strValue = pszValue != NULL ? pszValue : "";
        // A value holding a single quote goes between double quotes; one holding both
        // kinds of quote cannot be written as a literal.
        if (strValue.Find('\'') < 0)
            strPattern.AppendFormat("[@%s='%s']", pszAttr, strValue);
        else if (strValue.Find('"') < 0)
            strPattern.AppendFormat("[@%s=\"%s\"]", pszAttr, strValue);
        else
            return NULL;
    }
    CBstr pattern(strPattern);
    if (!pattern.IsValid())
        return NULL;
    IXMLDOMNode* pNode = NULL;
    if (m_pElement->selectSingleNode(pattern, &pNode) == S_OK && pNode != NULL)
    {
        IXMLDOMElement* pElement = NULL;
        // A pattern may also match something that is not an element; such a match gives null.
        if (SUCCEEDED(pNode->QueryInterface(kIidXmlDomElement, (void**)&pElement)) && pElement != NULL)
        {
            pChild = CreateXmlPropNode(pElement, 0);
            pElement->Release();
        }
        pNode->Release();
    }
    return pChild;
}

BOOL CXmlPropNode::GetXml(CString& strOut)
{
    if (m_pElement == NULL)
        return FALSE;
    // A node's own serialisation writes every character outside ASCII as a reference; a
    // document keeps them, so the element is serialised as the root of a document of its own.
    IXMLDOMDocument* pDoc = NULL;
    if (FAILED(ovkXmlCreate(&pDoc)))
        return FALSE;
    BOOL bResult = FALSE;
    IXMLDOMNode* pClone = NULL;
    IXMLDOMNode* pAppended = NULL;
    std::string text;
    // A deep clone is appended because appending the element itself would move it out of its own
    // tree.
    if (m_pElement->cloneNode(VARIANT_TRUE, &pClone) == S_OK && pClone != NULL &&
        pDoc->appendChild(pClone, &pAppended) == S_OK && ovkXmlGetText(pDoc, text))
    {
        // Without the declaration line and the final line break.
        size_t start = 0;
        if (text.compare(0, 5, "<?xml") == 0)
        {
            size_t end = text.find("?>");
            start = end == std::string::npos ? 0 : end + 2;
        }
        // For <?xml version="1.0"?>, CR LF, <A/>, CR LF, "?>" is found at 19, so start is 21 and
        // moves to 23; stop goes from 29 back to 27, leaving <A/>.
        while (start < text.size() && (text[start] == '\r' || text[start] == '\n'))
            ++start;
        size_t stop = text.size();
        while (stop > start && (text[stop - 1] == '\r' || text[stop - 1] == '\n'))
            --stop;
        strOut = CString(text.data() + start, (int)(stop - start));
        bResult = TRUE;
    }
    // pAppended and pClone are separate references to the same node, so each needs its own
    // release.
    if (pAppended != NULL)
        pAppended->Release();
    if (pClone != NULL)
        pClone->Release();
    pDoc->Release();
    return bResult;
}

// Besides answering, this fills strOut with the XML, since it simply runs GetXml.
BOOL CXmlPropNode::HasXml(CString& strOut)
{
    return GetXml(strOut) ? TRUE : FALSE;
}
