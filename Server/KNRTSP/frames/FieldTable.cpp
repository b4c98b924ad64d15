/*
 * Reads the feed's field descriptions from XML into one array and hands out copies of it. Load and
 * LoadText differ only in where the XML comes from; both empty the table first and leave the rest
 * to LoadDocument, which installs a new array only when every field was read. The getters go
 * through GetAt, which does the range check for 1-based positions, and CopyOut builds a separate
 * block for a COM caller.
 */
#include "frames/FieldTable.h"

#include "base/FeedHelpers.h"

#include <string.h>

CFieldTable::CFieldTable() : m_pFields(nullptr), m_nCount(0)
{
}

CFieldTable::~CFieldTable()
{
    Free();
}

void CFieldTable::Free()
{
    delete[] m_pFields;
    m_pFields = nullptr;
    m_nCount = 0;
}

int CFieldTable::Load(HMODULE module, UINT id)
{
    Free();
    IXMLDOMDocument* doc = nullptr;
    int ok = LoadXmlResource(module, id, &doc) ? LoadDocument(doc) : 0;
    // The document is released whether or not LoadDocument accepted it; nothing in the table
    // points into it.
    if (doc)
        doc->Release();
    return ok;
}

int CFieldTable::LoadText(LPCTSTR text)
{
    Free();
    IXMLDOMDocument* doc = nullptr;
    int ok = LoadXmlText(text, &doc) ? LoadDocument(doc) : 0;
    if (doc)
        doc->Release();
    return ok;
}

int CFieldTable::LoadDocument(IXMLDOMDocument* doc)
{
    IXMLDOMNodeList* list = nullptr;
    BSTR query = SysAllocString(L"/Item/Field");
    HRESULT hr = doc->selectNodes(query, &list);
    SysFreeString(query);
    if (FAILED(hr) || !list)
        return 0;
    long count = 0;
    list->get_length(&count);
    // The bound is tested before the allocation, so a document with too many fields costs no
    // memory.
    if (count <= 0 || count > MaxFields) {
        list->Release();
        return 0;
    }
    FieldInfo* fields = new FieldInfo[count];
    // Zeroing supplies the NUL padding behind short names and clears the reserved bytes.
    memset(fields, 0, sizeof(FieldInfo) * (size_t)count);
    int ok = 1;
    for (long i = 0; ok && i < count; ++i) {
        IXMLDOMNode* node = nullptr;
        IXMLDOMElement* element = nullptr;
        ok = SUCCEEDED(list->get_item(i, &node)) && node &&
             SUCCEEDED(node->QueryInterface(IID_IXMLDOMElement, (void**)&element));
        // The element obtained by QueryInterface holds its own reference, so the node can go at
        // once, also when the query failed.
        if (node)
            node->Release();
        if (!ok)
            break;
        int id = 0, size = 0, type = 0, visible = 0;
        CString name;
        // The first missing or unreadable attribute ends the chain, and with it the whole load.
        ok = RTGetAttrInt(element, L"ID", id) && RTGetAttrInt(element, L"Size", size) &&
             RTGetAttrInt(element, L"Type", type) && RTGetAttrInt(element, L"Visible", visible) &&
             RTGetAttrText(element, L"Name", name);
        element->Release();
        if (!ok)
            break;
        FieldInfo& f = fields[i];
        f.nID = (INT16)id;
        f.nSize = (INT16)size;
        f.nType = (INT16)type;
        f.nVisible = visible;
        // At most 24 bytes are copied, so a name that fills the field has no terminator; GetName
        // therefore bounds its length with strnlen.
        int len = name.GetLength() < 24 ? name.GetLength() : 24;
        memcpy(f.szName, (LPCTSTR)name, (size_t)len);
    }
    list->Release();
    // One bad field discards the whole array. The table was emptied before loading, so it stays
    // empty rather than half filled.
    if (!ok) {
        delete[] fields;
        return 0;
    }
    m_pFields = fields;
    m_nCount = (int)count;
    return 1;
}

const FieldInfo* CFieldTable::GetAt(int index) const
{
    if (index < 1 || index > m_nCount)
        return nullptr;
    return &m_pFields[index - 1];
}

int CFieldTable::GetSize(int index) const
{
    const FieldInfo* f = GetAt(index);
    return f ? f->nSize : -1;
}

int CFieldTable::GetType(int index) const
{
    const FieldInfo* f = GetAt(index);
    return f ? f->nType : -1;
}

CString CFieldTable::GetName(int index) const
{
    const FieldInfo* f = GetAt(index);
    if (!f)
        return CString("-1");
    return CString(f->szName, (int)strnlen(f->szName, sizeof(f->szName)));
}

int CFieldTable::GetVisible(int index) const
{
    const FieldInfo* f = GetAt(index);
    return f ? f->nVisible : 0;
}

int CFieldTable::CopyOut(FieldInfo** ppFields) const
{
    if (!ppFields)
        return 0;
    *ppFields = nullptr;
    if (m_nCount <= 0)
        return 0;
    FieldInfo* out = (FieldInfo*)CoTaskMemAlloc(sizeof(FieldInfo) * (size_t)m_nCount);
    if (!out)
        return 0;
    memset(out, 0, sizeof(FieldInfo) * (size_t)m_nCount);
    for (int i = 0; i < m_nCount; ++i) {
        // The number written is the position, not the ID read from the XML: the third entry gets 3
        // whatever its nID holds.
        out[i].nID = (INT16)(i + 1);
        out[i].nSize = (INT16)GetSize(i + 1);
        out[i].nType = (INT16)GetType(i + 1);
        out[i].nVisible = GetVisible(i + 1);
        memcpy(out[i].szName, m_pFields[i].szName, sizeof(out[i].szName));
    }
    *ppFields = out;
    return m_nCount;
}
