#pragma once
// CXTPPropExchangeXMLNode: a section of an XML document exchanged as properties. Loading reads,
// storing writes; in compact mode (the default) properties are the element's attributes. Text
// goes through the one Big5 XML helper. Sections returned by GetSection and the enumerator
// belong to the caller (delete).
#include <afxwin.h>
#include <msxml2.h>

#include <functional>

class CXTPPropExchangeXMLNode;

// Child sections of one name in document order.
class CXTPPropExchangeEnumerator
{
public:
    CXTPPropExchangeEnumerator(CXTPPropExchangeXMLNode* pContainer, LPCTSTR lpszSection);
    // Position of the first child (null when there is none).
    POSITION GetPosition();
    // The child at pos (owned by the caller), pos moved on; null at the end.
    CXTPPropExchangeXMLNode* GetNext(POSITION& pos);

private:
    CXTPPropExchangeXMLNode* m_pContainer;
    CString m_strSection;
};

class CXTPPropExchangeXMLNode
{
public:
    // A root section named lpszSection; without a parent it gets a document of its own.
    CXTPPropExchangeXMLNode(BOOL bLoading, CXTPPropExchangeXMLNode* pParent, LPCTSTR lpszSection);
    ~CXTPPropExchangeXMLNode();
    CXTPPropExchangeXMLNode(const CXTPPropExchangeXMLNode&) = delete;
    CXTPPropExchangeXMLNode& operator=(const CXTPPropExchangeXMLNode&) = delete;

    // Parses Big5 text; TRUE when it parsed and its root element has this section's name.
    BOOL LoadFromString(LPCSTR lpszText);
    // The section's element as Big5 text (no declaration).
    BOOL GetXML(CString& strXml) const;

    BOOL IsLoading() const { return m_bLoading; }
    void SetLoading(BOOL bLoading) { m_bLoading = bLoading; }
    BOOL IsCompactMode() const { return m_bCompact; }
    void SetCompactMode(BOOL bCompact) { m_bCompact = bCompact; }
    CString GetSectionName() const { return m_strSection; }
    BOOL IsSectionExists(LPCTSTR lpszSection) const;

    // Loading: the first child of that name (null when none); storing: a new child of that name.
    CXTPPropExchangeXMLNode* GetSection(LPCTSTR lpszSection);
    CXTPPropExchangeEnumerator* GetEnumerator(LPCTSTR lpszSection);
    // Visits the children of that name in document order, each alive for its call, until the
    // visitor answers FALSE; TRUE when it stopped the walk so.
    BOOL ForEachSection(LPCTSTR lpszSection, const std::function<BOOL(CXTPPropExchangeXMLNode*)>& fnVisit);
    // The first child of that name whose 32-bit property is dwValue (owned by the caller), or
    // null. Sections found so load, whatever this one does.
    CXTPPropExchangeXMLNode* FindSectionByValue(LPCTSTR lpszSection, LPCTSTR lpszProperty, DWORD dwValue);
    // Puts a copy of another section's element in as a child (replacing a child of its name).
    BOOL PutSection(CXTPPropExchangeXMLNode* pNode);
    // Puts a copy of another section's element in as the last child.
    BOOL AppendSection(CXTPPropExchangeXMLNode* pNode);

    // Raw property: loading reads it (FALSE when absent), storing writes it.
    BOOL ExchangeText(LPCTSTR lpszName, CString& strValue);

    IXMLDOMElement* GetElement() const { return m_pElement; }

private:
    friend class CXTPPropExchangeEnumerator;
    CXTPPropExchangeXMLNode(BOOL bLoading, IXMLDOMDocument* pDoc, IXMLDOMElement* pElement, LPCTSTR lpszSection,
                            BOOL bCompact);
    IXMLDOMElement* FindChild(LPCTSTR lpszSection, int nIndex) const;

    BOOL m_bLoading;
    BOOL m_bCompact;
    CString m_strSection;
    IXMLDOMDocument* m_pDoc;
    IXMLDOMElement* m_pElement;
};

// Properties in attribute form; loading gives the default when the property is absent or bad.
// A number present with an empty value reads as 0.
BOOL PX_Int(CXTPPropExchangeXMLNode* pPX, LPCTSTR pszName, int& nValue, int nDefault);
BOOL PX_DWord(CXTPPropExchangeXMLNode* pPX, LPCTSTR pszName, DWORD& dwValue, DWORD dwDefault);
BOOL PX_String(CXTPPropExchangeXMLNode* pPX, LPCTSTR pszName, CString& strValue, LPCTSTR pszDefault);
// "cx,cy" and "x,y".
BOOL PX_Size(CXTPPropExchangeXMLNode* pPX, LPCTSTR pszName, CSize& szValue, CSize szDefault);
BOOL PX_Point(CXTPPropExchangeXMLNode* pPX, LPCTSTR pszName, CPoint& ptValue, CPoint ptDefault);
// A runtime class by its name. Loading: an absent or empty name, or one that names no class,
// gives the default (which may be null); storing writes the class name (nothing for null).
BOOL PX_RuntimeClass(CXTPPropExchangeXMLNode* pPX, LPCTSTR pszName, CRuntimeClass*& pClass,
                     CRuntimeClass* pDefault);
