#pragma once
// The table of numbered feed fields (resource TEXTFILE 102) and the 36-byte descriptor the
// market-data object receives.
#include <afx.h>
#include <msxml2.h>

#pragma pack(push, 1)
struct FieldInfo
{
    INT16 nID;          // field number
    INT16 nSize;        // byte width
    INT16 nType;        // 0 text, 1 integer, 2 date, 3 time, 4 character
    char szName[24];    // NUL-padded; a name of 24 bytes or more keeps 24
    BYTE reserved[2];
    INT32 nVisible;     // shown by default
};
#pragma pack(pop)
static_assert(sizeof(FieldInfo) == 36, "FieldInfo is 36 bytes");

enum RTFieldType
{
    RTFT_TEXT = 0,
    RTFT_INT = 1,
    RTFT_DATE = 2,
    RTFT_TIME = 3,
    RTFT_CHAR = 4,
};

#define RT_FIELD_RESOURCE 102

class CFieldTable
{
public:
    // Most field elements a table may hold.
    enum { MaxFields = 4096 };

    CFieldTable();
    ~CFieldTable();

    // Loads the resource of the module; 1, or 0 when it is missing, does not parse, holds no
    // field or a field lacks a numeric attribute (the table is then empty).
    int Load(HMODULE module, UINT id = RT_FIELD_RESOURCE);
    // The same from Big5 XML text.
    int LoadText(LPCTSTR text);
    void Free();

    int GetCount() const { return m_nCount; }
    // By 1-based position: width and type (-1 out of range), name ("-1"), visibility (0).
    int GetSize(int index) const;
    int GetType(int index) const;
    CString GetName(int index) const;
    int GetVisible(int index) const;
    const FieldInfo* GetAt(int index) const;

    // count descriptors numbered by position, in table order, into a block the caller
    // frees with CoTaskMemFree; returns the count (0 and no block when empty or on failure).
    int CopyOut(FieldInfo** ppFields) const;

private:
    int LoadDocument(IXMLDOMDocument* doc);

    FieldInfo* m_pFields;
    int m_nCount;

    CFieldTable(const CFieldTable&) = delete;
    CFieldTable& operator=(const CFieldTable&) = delete;
};
