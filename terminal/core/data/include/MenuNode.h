#pragma once
// The menu trees read from the main configuration: CMenuNode (properties "Text", "Url",
// "Desc", "Code", "ExtType", "ExtParam" and owned children), CTopMenu (a top-level or symbol
// menu with its ID and caption) and CTickModeEntry (the tick pane's sub-window list of a
// symbol type).
#include <afxwin.h>
#include <afxcoll.h>

#include <vector>

class CMenuNode
{
public:
    CMenuNode();
    virtual ~CMenuNode();

    // Each getter is FALSE when the key is absent; integers are parsed with base 10.
    BOOL GetText(CString& str) const { return GetProp("Text", str); }
    BOOL GetUrl(CString& str) const { return GetProp("Url", str); }
    BOOL GetDesc(CString& str) const { return GetProp("Desc", str); }
    BOOL GetExtParam(CString& str) const { return GetProp("ExtParam", str); }
    BOOL GetCode(int& n) const { return GetPropInt("Code", n); }
    BOOL GetExtType(int& n) const { return GetPropInt("ExtType", n); }
    void SetText(LPCTSTR psz) { SetProp("Text", psz); }
    void SetUrl(LPCTSTR psz) { SetProp("Url", psz); }
    void SetDesc(LPCTSTR psz) { SetProp("Desc", psz); }
    void SetExtParam(LPCTSTR psz) { SetProp("ExtParam", psz); }
    void SetCode(int n) { SetPropInt("Code", n); }
    void SetExtType(int n) { SetPropInt("ExtType", n); }

    BOOL GetProp(LPCTSTR pszKey, CString& str) const;
    BOOL GetPropInt(LPCTSTR pszKey, int& n) const;
    void SetProp(LPCTSTR pszKey, LPCTSTR pszValue);
    void SetPropInt(LPCTSTR pszKey, int n);

    // The text, empty when absent.
    CString GetTextOrEmpty() const;
    // No "Url" (or an empty one) and children.
    BOOL IsPopup() const;
    // An empty or absent "Text".
    BOOL IsSeparator() const;

    int GetChildCount() const { return (int)m_children.size(); }
    // Null out of range.
    CMenuNode* GetChild(int nIndex) const;
    // The node takes ownership.
    void AddChild(CMenuNode* pChild);
    void DeleteChildren();

private:
    CMenuNode(const CMenuNode&) = delete;
    CMenuNode& operator=(const CMenuNode&) = delete;

    CMapStringToString m_props;
    std::vector<CMenuNode*> m_children;
};

class CTopMenu : public CMenuNode
{
public:
    CTopMenu() : m_nID(-1) {}

    int GetID() const { return m_nID; }
    void SetID(int nID) { m_nID = nID; }
    const CString& GetName() const { return m_strName; }
    void SetName(LPCTSTR pszName) { m_strName = pszName; }

private:
    int m_nID;
    CString m_strName;
};

class CTickModeEntry : public CMenuNode
{
public:
    CTickModeEntry() : m_nSymbolType(-1), m_nSubType(0) {}

    int GetSymbolType() const { return m_nSymbolType; }
    void SetSymbolType(int n) { m_nSymbolType = n; }
    int GetSubType() const { return m_nSubType; }
    void SetSubType(int n) { m_nSubType = n; }
    const CString& GetModeList() const { return m_strModeList; }
    void SetModeList(LPCTSTR psz) { m_strModeList = psz; }

private:
    int m_nSymbolType;
    int m_nSubType;
    CString m_strModeList;
};
