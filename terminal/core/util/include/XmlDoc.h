#pragma once
// CXmlDoc: loads XML (text, file or "TEXTFILE" resource) and keeps the root element; and the
// small helpers over MSXML nodes that the settings readers use. Text is ANSI (Big5).
#include <afxwin.h>
#include <msxml2.h>

#include <vector>

class CXmlDoc
{
public:
    CXmlDoc();
    CXmlDoc(const CXmlDoc& src);
    CXmlDoc& operator=(const CXmlDoc& src);
    ~CXmlDoc();

    // 0 keeps the previous root.
    BOOL LoadXml(const char* pszText);
    // A non-empty path drops the previous root first: a failed load leaves the holder empty.
    BOOL LoadFile(const char* pszPath);
    BOOL LoadResource(UINT nID);
    CString GetRootName() const;
    void Close();

    IXMLDOMElement* GetRoot() const { return m_pRoot; }

private:
    BOOL LoadInto(IXMLDOMDocument* pDoc);
    IXMLDOMElement* m_pRoot;
};

// Text for a single-quoted attribute: markup characters as references, control characters
// other than tab, line feed and carriage return left out.
CString XmlEscapeAttr(const CString& str);
// Attribute of an element as text: 1 when present and not null.
BOOL XmlGetAttrString(IXMLDOMNode* pNode, LPCTSTR pszName, CString& strOut);
// As above, converted to a 32-bit integer; a text that is not an integer throws the COM
// error as a long (HRESULT).
BOOL XmlGetAttrInt(IXMLDOMNode* pNode, LPCTSTR pszName, int& nOut);
// As XmlGetAttrInt without throwing: FALSE when absent or not an integer.
BOOL XmlTryGetAttrInt(IXMLDOMNode* pNode, LPCTSTR pszName, int& nOut);
// The first node the pattern selects (the caller releases it); null when none.
IXMLDOMNode* XmlSelectNode(IXMLDOMNode* pNode, LPCTSTR pszPattern);
// Every node the pattern selects, in document order (release them with XmlReleaseNodes).
std::vector<IXMLDOMNode*> XmlSelectNodes(IXMLDOMNode* pNode, LPCTSTR pszPattern);
// The child nodes of every type, in order (release them with XmlReleaseNodes).
std::vector<IXMLDOMNode*> XmlGetChildNodes(IXMLDOMNode* pNode);
void XmlReleaseNodes(std::vector<IXMLDOMNode*>& nodes);
// The node's name is exactly this one.
BOOL XmlIsNamed(IXMLDOMNode* pNode, LPCWSTR pszName);
// An element node.
BOOL XmlIsElement(IXMLDOMNode* pNode);
// Text content of the first node the pattern selects from pNode.
BOOL XmlSelectText(IXMLDOMNode* pNode, LPCTSTR pszPattern, CString& strOut);
// New free-threaded MSXML 3 document (the caller releases *ppDoc) loaded from a file.
BOOL LoadXmlFile(const CString& strPath, IXMLDOMDocument2*& pDoc);
// New apartment-model MSXML 3 document loaded from text.
BOOL LoadXmlText(const CString& strText, IXMLDOMDocument2*& pDoc);
// Attribute copied into a buffer of nSize bytes (NUL included, cut at a character boundary).
BOOL XmlGetAttrBuffer(IXMLDOMNode* pNode, LPCTSTR pszName, char* pBuffer, int nSize);
// First byte of the attribute's text.
BOOL XmlGetAttrChar(IXMLDOMNode* pNode, LPCTSTR pszName, char& chOut);
int XmlGetAttrIntDef(IXMLDOMNode* pNode, LPCTSTR pszName, int nDefault);
CString XmlGetAttrStringDef(IXMLDOMNode* pNode, LPCTSTR pszName, LPCTSTR pszDefault);
// "<Result Status='%d' Reason='%s'>%s</Result>", without Reason when it is null. The reason
// and inner text are inserted as they are (the caller escapes them).
CString FormatResultXml(int nStatus, LPCTSTR pszReason, LPCTSTR pszInner);
