#pragma once
// IPropNode: one XML element seen as a bag of named attributes with child nodes, and
// CXmlPropNode, its implementation over an MSXML 3 DOM element. A writing node (mode 1)
// appends a new child for every GetChild; a reading node (mode 0) selects the first match.
// Text crossing this layer is ANSI (Big5).
#include <afxwin.h>
#include <msxml2.h>

class IPropNode
{
public:
    virtual void Release() = 0;
    virtual int GetMode() = 0;
    virtual BOOL HasAttr(LPCTSTR pszName) = 0;
    virtual BOOL SetAttr(LPCTSTR pszName, LPCTSTR pszValue) = 0;
    virtual BOOL SetAttrInt(LPCTSTR pszName, int nValue) = 0;
    virtual BOOL GetAttrStringDef(LPCTSTR pszName, CString& strOut, LPCTSTR pszDefault) = 0;
    virtual BOOL GetAttrIntDef(LPCTSTR pszName, int& nOut, int nDefault) = 0;
    virtual BOOL GetAttrString(LPCTSTR pszName, CString& strOut) = 0;
    virtual BOOL GetAttrInt(LPCTSTR pszName, int& nOut) = 0;
    // The returned node belongs to the caller (Release); null when there is no such child.
    virtual IPropNode* GetChild(LPCTSTR pszName, LPCTSTR pszAttr, LPCTSTR pszValue) = 0;
    virtual IPropNode* GetChild(LPCTSTR pszName) = 0;
    virtual BOOL GetXml(CString& strOut) = 0;
    virtual BOOL HasXml(CString& strOut) = 0;
    virtual ~IPropNode() {}
};

class CXmlPropNode : public IPropNode
{
public:
    void Release() override;
    int GetMode() override;
    BOOL HasAttr(LPCTSTR pszName) override;
    BOOL SetAttr(LPCTSTR pszName, LPCTSTR pszValue) override;
    BOOL SetAttrInt(LPCTSTR pszName, int nValue) override;
    BOOL GetAttrStringDef(LPCTSTR pszName, CString& strOut, LPCTSTR pszDefault) override;
    BOOL GetAttrIntDef(LPCTSTR pszName, int& nOut, int nDefault) override;
    BOOL GetAttrString(LPCTSTR pszName, CString& strOut) override;
    BOOL GetAttrInt(LPCTSTR pszName, int& nOut) override;
    IPropNode* GetChild(LPCTSTR pszName, LPCTSTR pszAttr, LPCTSTR pszValue) override;
    IPropNode* GetChild(LPCTSTR pszName) override;
    BOOL GetXml(CString& strOut) override;
    BOOL HasXml(CString& strOut) override;
    ~CXmlPropNode() override;

    IXMLDOMElement* GetElement() const { return m_pElement; }

protected:
    CXmlPropNode(IXMLDOMElement* pElement, int nMode);

private:
    CXmlPropNode(const CXmlPropNode&) = delete;
    CXmlPropNode& operator=(const CXmlPropNode&) = delete;

    // 1 present (text in strOut), 0 absent, -1 the DOM failed.
    int ReadAttr(LPCTSTR pszName, CString& strOut);

    int m_nMode;
    IXMLDOMElement* m_pElement;

    friend IPropNode* CreateXmlPropNode(IXMLDOMElement* pElement, int nMode);
};

// A new node on the element (which gets a reference of the node's own); null without one.
IPropNode* CreateXmlPropNode(IXMLDOMElement* pElement, int nMode);
