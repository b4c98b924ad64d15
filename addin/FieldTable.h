#pragma once
// The field table: quote field ids to the item names of the quote link items, loaded from the
// XML resource built into the add-in.
#include <afx.h>
#include <msxml2.h>

#pragma pack(push, 4)
struct FieldRecord
{
    char szName[32]; // not terminated when the name fills it
    INT32 nRealID;
    INT32 nType;
};
#pragma pack(pop)
static_assert(sizeof(FieldRecord) == 40, "FieldRecord is 40 bytes");

class CFieldTable
{
public:
    CFieldTable() = default;
    ~CFieldTable();
    CFieldTable(const CFieldTable&) = delete;
    CFieldTable& operator=(const CFieldTable&) = delete;

    // Fills the table from resource 301 (type "TEXTFILE") of the module; 1 loaded, 0 not (the
    // table then stays as it was, or holds what was read before an error).
    int LoadFieldTable(HINSTANCE hModule);
    // Fills the table from an XML text (as the resource holds it).
    int LoadFieldTableText(const char* pszXml);
    // The name of the first record with that id; empty when none.
    CString FieldName(int nRealID) const;
    int GetCount() const { return m_nCount; }
    const FieldRecord* GetAt(int i) const { return i >= 0 && i < m_nCount ? &m_pRecords[i] : nullptr; }
    void Free();

private:
    int Fill(IXMLDOMDocument2* pDoc);

    INT32 m_nCount = 0;
    FieldRecord* m_pRecords = nullptr;
};

// Loads a "TEXTFILE" resource into a new DOM document; 1 or 0.
int LoadXmlResource(HINSTANCE hModule, UINT nID, IXMLDOMDocument2** ppDoc);
// Loads a text into a new MSXML 3 DOM document (no validation, synchronous); 1 or 0.
int LoadXmlText(const char* pszText, IXMLDOMDocument2** ppDoc);
