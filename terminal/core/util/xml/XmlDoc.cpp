/*
 * Wraps the MSXML DOM for callers that work with ANSI text: it loads XML from a string, a file or
 * a module resource and reads names, attributes and text back as CString. A CXmlDoc keeps only a
 * counted reference to the root element; its loaders create a document, pass it to LoadInto and
 * release it. The free functions work on any node, and their attribute readers all go through
 * GetAttrVariant. Nodes they return carry a reference that the caller must release, singly or with
 * XmlReleaseNodes.
 */
#include "XmlDoc.h"

#include "ovkXml.h"

#include <string.h>

namespace {

// LoadXmlFile uses this class, while LoadXmlText uses the apartment-threaded one, whose id differs
// only in the first field.
const CLSID kClsidFreeThreadedDomDocument30 = {
    0xF5078F33, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};
const IID kIidXmlDomDocument2 = {
    0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID kIidXmlDomElement = {
    0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// The element behind a node, or null (the caller releases it).
IXMLDOMElement* AsElement(IXMLDOMNode* pNode)
{
    IXMLDOMElement* pElement = NULL;
    // QueryInterface adds a reference of its own, so the caller's reference to pNode is not
    // touched.
    if (pNode == NULL || FAILED(pNode->QueryInterface(kIidXmlDomElement, (void**)&pElement)))
        return NULL;
    return pElement;
}

// The attribute as a variant (VT_BSTR); FALSE when absent, null or not an element.
BOOL GetAttrVariant(IXMLDOMNode* pNode, LPCTSTR pszName, VARIANT& v)
{
    ::VariantInit(&v);
    // v is initialised before this test, so a caller that gets FALSE has nothing to clear on any
    // path.
    if (pszName == NULL || *pszName == 0)
        return FALSE;
    IXMLDOMElement* pElement = AsElement(pNode);
    if (pElement == NULL)
        return FALSE;
    BSTR name = CString(pszName).AllocSysString();
    HRESULT hr = name != NULL ? pElement->getAttribute(name, &v) : E_OUTOFMEMORY;
    ::SysFreeString(name);
    pElement->Release();
    // getAttribute answers S_FALSE for a name that is not there, and SUCCEEDED would let that
    // through, hence the exact comparison.
    if (hr != S_OK || v.vt == VT_NULL || v.vt == VT_EMPTY)
    {
        ::VariantClear(&v);
        return FALSE;
    }
    return TRUE;
}

// Takes the length from the BSTR's own prefix. A null BSTR is a legal way to say "empty" and gives
// an empty string.
CString FromBstr(BSTR bstr)
{
    return bstr != NULL ? CString(bstr, (int)::SysStringLen(bstr)) : CString();
}

// pDoc is both input and output: it must hold null or a live document, which is released first.
// After a failure it is null.
BOOL CreateDocument2(const CLSID& clsid, IXMLDOMDocument2*& pDoc)
{
    if (pDoc != NULL)
    {
        pDoc->Release();
        pDoc = NULL;
    }
    if (FAILED(::CoCreateInstance(clsid, NULL, CLSCTX_INPROC_SERVER, kIidXmlDomDocument2, (void**)&pDoc)) ||
        pDoc == NULL)
    {
        pDoc = NULL;
        return FALSE;
    }
    pDoc->put_validateOnParse(VARIANT_FALSE);
    // With asynchronous loading off, a load call returns only when parsing has ended, so the
    // result and the root can be used at once.
    pDoc->put_async(VARIANT_FALSE);
    pDoc->put_resolveExternals(VARIANT_FALSE);
    return TRUE;
}

} // namespace

CXmlDoc::CXmlDoc() : m_pRoot(NULL) {}

// Copies share one root element, so a change made to the tree through one copy shows in the other.
CXmlDoc::CXmlDoc(const CXmlDoc& src) : m_pRoot(src.m_pRoot)
{
    if (m_pRoot != NULL)
        m_pRoot->AddRef();
}

CXmlDoc& CXmlDoc::operator=(const CXmlDoc& src)
{
    if (src.m_pRoot != NULL)
        src.m_pRoot->AddRef();
    Close();
    m_pRoot = src.m_pRoot;
    return *this;
}

CXmlDoc::~CXmlDoc()
{
    Close();
}

// Clearing the pointer makes a second call harmless; the destructor relies on this after an
// explicit Close.
void CXmlDoc::Close()
{
    if (m_pRoot != NULL)
    {
        m_pRoot->Release();
        m_pRoot = NULL;
    }
}

// pDoc must not be null. The former root is given up only once a new one is in hand, so a document
// without a root leaves m_pRoot as it was.
BOOL CXmlDoc::LoadInto(IXMLDOMDocument* pDoc)
{
    IXMLDOMElement* pRoot = NULL;
    if (pDoc->get_documentElement(&pRoot) != S_OK || pRoot == NULL)
        return FALSE;
    Close();
    // get_documentElement has already added the reference that Close will release, so there is no
    // AddRef here.
    m_pRoot = pRoot;
    return TRUE;
}

// When creating or parsing fails, the root loaded earlier stays in place; LoadFile behaves
// differently.
BOOL CXmlDoc::LoadXml(const char* pszText)
{
    if (pszText == NULL || *pszText == 0)
        return FALSE;
    IXMLDOMDocument* pDoc = NULL;
    if (FAILED(ovkXmlCreate(&pDoc)))
        return FALSE;
    BOOL bResult = ovkXmlLoadText(pDoc, pszText, -1) && LoadInto(pDoc);
    // Only the local reference goes; the root element held in m_pRoot keeps its tree alive.
    pDoc->Release();
    return bResult;
}

BOOL CXmlDoc::LoadFile(const char* pszPath)
{
    if (pszPath == NULL || *pszPath == 0)
        return FALSE;
    // The old root is dropped before the attempt, so a file that cannot be loaded leaves the
    // object empty. A null or empty path returns earlier and keeps the old root.
    Close();
    IXMLDOMDocument* pDoc = NULL;
    if (FAILED(ovkXmlCreate(&pDoc)))
        return FALSE;
    BOOL bResult = ovkXmlLoadFile(pDoc, pszPath) && LoadInto(pDoc);
    pDoc->Release();
    return bResult;
}

BOOL CXmlDoc::LoadResource(UINT nID)
{
    LPCTSTR pszName = MAKEINTRESOURCE(nID);
    HINSTANCE hInst = AfxFindResourceHandle(pszName, "TEXTFILE");
    // AfxFindResourceHandle names the module to search but does not prove that the resource
    // exists, so the lookup itself decides.
    HRSRC hRes = hInst != NULL ? ::FindResourceA(hInst, pszName, "TEXTFILE") : NULL;
    if (hRes == NULL)
        return FALSE;
    DWORD dwSize = ::SizeofResource(hInst, hRes);
    HGLOBAL hData = ::LoadResource(hInst, hRes);
    const char* pData = hData != NULL ? (const char*)::LockResource(hData) : NULL;
    if (pData == NULL || dwSize == 0)
        return FALSE;
    // Resource data has no terminating zero. The counted copy adds the one that LoadXml needs; the
    // locked data belongs to the module and is not freed.
    CString strText(pData, (int)dwSize);
    return LoadXml(strText);
}

CString CXmlDoc::GetRootName() const
{
    CString strName;
    BSTR bstr = NULL;
    if (m_pRoot != NULL && m_pRoot->get_nodeName(&bstr) == S_OK)
        strName = FromBstr(bstr);
    ::SysFreeString(bstr);
    return strName;
}

// TRUE with an empty string means the attribute exists but is empty. On FALSE strOut keeps its old
// value.
BOOL XmlGetAttrString(IXMLDOMNode* pNode, LPCTSTR pszName, CString& strOut)
{
    VARIANT v;
    if (!GetAttrVariant(pNode, pszName, v))
        return FALSE;
    strOut = v.vt == VT_BSTR ? FromBstr(v.bstrVal) : CString();
    ::VariantClear(&v);
    return TRUE;
}

// A missing attribute gives FALSE, but text that is not a number throws the HRESULT as a long:
// "12" gives 12, "abc" throws. Callers that cannot handle this use XmlTryGetAttrInt or
// XmlGetAttrIntDef.
BOOL XmlGetAttrInt(IXMLDOMNode* pNode, LPCTSTR pszName, int& nOut)
{
    VARIANT v;
    if (!GetAttrVariant(pNode, pszName, v))
        return FALSE;
    HRESULT hr = ::VariantChangeType(&v, &v, 0, VT_I4);
    // A failed conversion in place leaves the string in v, so it must be cleared before the throw.
    if (FAILED(hr))
    {
        ::VariantClear(&v);
        throw (long)hr;
    }
    nOut = (int)v.lVal;
    ::VariantClear(&v);
    return TRUE;
}

// Missing and non-numeric attributes both come back as FALSE here, with nOut unchanged.
BOOL XmlTryGetAttrInt(IXMLDOMNode* pNode, LPCTSTR pszName, int& nOut)
{
    try
    {
        return XmlGetAttrInt(pNode, pszName, nOut);
    }
    catch (long)
    {
        return FALSE;
    }
}

IXMLDOMNode* XmlSelectNode(IXMLDOMNode* pNode, LPCTSTR pszPattern)
{
    if (pNode == NULL || pszPattern == NULL)
        return NULL;
    BSTR pattern = CString(pszPattern).AllocSysString();
    IXMLDOMNode* pFound = NULL;
    // selectSingleNode reports "no match" as S_FALSE, which counts as success in COM; only S_OK
    // brings a node.
    if (pattern == NULL || pNode->selectSingleNode(pattern, &pFound) != S_OK)
        pFound = NULL;
    ::SysFreeString(pattern);
    return pFound;
}

namespace {
// Takes over pList and releases it. The items keep the references that nextNode gave them, and
// these pass to the caller with the vector.
std::vector<IXMLDOMNode*> ListNodes(IXMLDOMNodeList* pList)
{
    std::vector<IXMLDOMNode*> nodes;
    if (pList == NULL)
        return nodes;
    IXMLDOMNode* pItem = NULL;
    while (pList->nextNode(&pItem) == S_OK && pItem != NULL)
        nodes.push_back(pItem);
    pList->Release();
    return nodes;
}
} // namespace

// An empty vector can mean no match, a bad pattern or a null argument; the caller cannot tell them
// apart.
std::vector<IXMLDOMNode*> XmlSelectNodes(IXMLDOMNode* pNode, LPCTSTR pszPattern)
{
    IXMLDOMNodeList* pList = NULL;
    if (pNode != NULL && pszPattern != NULL)
    {
        BSTR pattern = CString(pszPattern).AllocSysString();
        if (pattern == NULL || pNode->selectNodes(pattern, &pList) != S_OK)
            pList = NULL;
        ::SysFreeString(pattern);
    }
    return ListNodes(pList);
}

// Child nodes of every kind are listed, text and comments included; XmlIsElement picks out the
// elements.
std::vector<IXMLDOMNode*> XmlGetChildNodes(IXMLDOMNode* pNode)
{
    IXMLDOMNodeList* pList = NULL;
    if (pNode == NULL || pNode->get_childNodes(&pList) != S_OK)
        pList = NULL;
    return ListNodes(pList);
}

// Entries must not be null, which ListNodes ensures by stopping at a null item. Clearing the
// vector prevents a second release.
void XmlReleaseNodes(std::vector<IXMLDOMNode*>& nodes)
{
    for (IXMLDOMNode* p : nodes)
        p->Release();
    nodes.clear();
}

// The comparison is case-sensitive and covers the full node name, including a namespace prefix.
// pszName must not be null.
BOOL XmlIsNamed(IXMLDOMNode* pNode, LPCWSTR pszName)
{
    BSTR bstr = NULL;
    BOOL bMatch = pNode != NULL && pNode->get_nodeName(&bstr) == S_OK && bstr != NULL && wcscmp(bstr, pszName) == 0;
    ::SysFreeString(bstr);
    return bMatch;
}

BOOL XmlIsElement(IXMLDOMNode* pNode)
{
    DOMNodeType type;
    return pNode != NULL && pNode->get_nodeType(&type) == S_OK && type == NODE_ELEMENT;
}

// Gives the text of the first match, including that of its descendants. strOut is written only on
// success.
BOOL XmlSelectText(IXMLDOMNode* pNode, LPCTSTR pszPattern, CString& strOut)
{
    if (pNode == NULL || pszPattern == NULL)
        return FALSE;
    BSTR pattern = CString(pszPattern).AllocSysString();
    IXMLDOMNode* pFound = NULL;
    HRESULT hr = pattern != NULL ? pNode->selectSingleNode(pattern, &pFound) : E_OUTOFMEMORY;
    ::SysFreeString(pattern);
    if (hr != S_OK || pFound == NULL)
        return FALSE;
    BSTR text = NULL;
    BOOL bResult = FALSE;
    if (pFound->get_text(&text) == S_OK && text != NULL)
    {
        strOut = FromBstr(text);
        bResult = TRUE;
    }
    ::SysFreeString(text);
    pFound->Release();
    return bResult;
}

// When the file does not load, pDoc still holds the new, empty document, so the caller must
// release it after FALSE as well.
BOOL LoadXmlFile(const CString& strPath, IXMLDOMDocument2*& pDoc)
{
    if (!CreateDocument2(kClsidFreeThreadedDomDocument30, pDoc))
        return FALSE;
    return ovkXmlLoadFile(pDoc, strPath) ? TRUE : FALSE;
}

// Ownership of pDoc follows the same rule as in LoadXmlFile.
BOOL LoadXmlText(const CString& strText, IXMLDOMDocument2*& pDoc)
{
    const CLSID clsidDomDocument30 = {
        0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};
    if (!CreateDocument2(clsidDomDocument30, pDoc))
        return FALSE;
    return ovkXmlLoadText(pDoc, strText, strText.GetLength()) ? TRUE : FALSE;
}

// A value too long for the buffer is cut and still returns TRUE. On FALSE the buffer is not
// written.
BOOL XmlGetAttrBuffer(IXMLDOMNode* pNode, LPCTSTR pszName, char* pBuffer, int nSize)
{
    if (pBuffer == NULL || nSize <= 0)
        return FALSE;
    CString str;
    if (!XmlGetAttrString(pNode, pszName, str))
        return FALSE;
    int nMax = nSize - 1;
    // Whole characters only: a double-byte character that does not fit is left out.
    int n = 0;
    while (n < str.GetLength())
    {
        int nChar = ::IsDBCSLeadByte((BYTE)str[n]) && n + 1 < str.GetLength() ? 2 : 1;
        // With nSize 4, nMax is 3: for "AB" followed by a double-byte character n reaches 2, 2 + 2
        // exceeds 3, and the buffer receives "AB" and the zero.
        if (n + nChar > nMax)
            break;
        n += nChar;
    }
    memcpy(pBuffer, (LPCTSTR)str, (size_t)n);
    pBuffer[n] = 0;
    return TRUE;
}

// Reads one byte; an empty attribute gives 0 and TRUE.
BOOL XmlGetAttrChar(IXMLDOMNode* pNode, LPCTSTR pszName, char& chOut)
{
    CString str;
    if (!XmlGetAttrString(pNode, pszName, str))
        return FALSE;
    chOut = str.IsEmpty() ? 0 : str[0];
    return TRUE;
}

// The default covers a missing attribute and one that is not a number: with nDefault 5, "abc"
// gives 5.
int XmlGetAttrIntDef(IXMLDOMNode* pNode, LPCTSTR pszName, int nDefault)
{
    try
    {
        int n = 0;
        if (XmlGetAttrInt(pNode, pszName, n))
            return n;
    }
    catch (...)
    {
    }
    return nDefault;
}

// The default replaces only a missing attribute; one that is present but empty returns "".
CString XmlGetAttrStringDef(IXMLDOMNode* pNode, LPCTSTR pszName, LPCTSTR pszDefault)
{
    CString str;
    if (XmlGetAttrString(pNode, pszName, str))
        return str;
    return CString(pszDefault != NULL ? pszDefault : "");
}

// Both texts are inserted as they stand, so pszReason must already be escaped, as XmlEscapeAttr
// does, and pszInner must be well-formed markup. A null reason omits the attribute, an empty one
// writes Reason=''.
CString FormatResultXml(int nStatus, LPCTSTR pszReason, LPCTSTR pszInner)
{
    CString str;
    if (pszReason != NULL)
        str.Format("<Result Status='%d' Reason='%s'>%s</Result>", nStatus, pszReason, pszInner ? pszInner : "");
    else
        str.Format("<Result Status='%d'>%s</Result>", nStatus, pszInner ? pszInner : "");
    return str;
}

// Attribute text for a single-quoted attribute. Big5 trail bytes are 0x40 and above, so the
// bytes replaced here are never part of a double-byte character. Control characters other
// than tab, line feed and carriage return cannot stand in an XML file and are left out.
CString XmlEscapeAttr(const CString& str)
{
    CString out;
    const int n = str.GetLength();
    for (int i = 0; i < n; ++i)
    {
        // Where char is signed, bytes from 0x80 up would be negative and fail the 0x20 test below,
        // which would drop all double-byte text.
        const unsigned char ch = (unsigned char)str[i];
        switch (ch)
        {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '\'': out += "&apos;"; break;
        case '"': out += "&quot;"; break;
        // Written literally, a tab or line break in an attribute is turned into a space by the
        // parser; as a reference it survives reading back.
        case '\t': out += "&#9;"; break;
        case '\n': out += "&#10;"; break;
        case '\r': out += "&#13;"; break;
        default:
            if (ch >= 0x20)
                out += (char)ch;
            break;
        }
    }
    return out;
}
