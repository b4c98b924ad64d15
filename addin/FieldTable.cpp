// The field table resource and its lookups.
#include "FieldTable.h"

#include <stdlib.h>
#include <string.h>

namespace
{
// MSXML 3.0's DOM document.
const CLSID kDomDocument30 = {0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};
const IID kIID_IXMLDOMDocument2 = {0x2933BF95, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};
const IID kIID_IXMLDOMElement = {0x2933BF86, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Converts ANSI text to a BSTR that the caller frees with SysFreeString. The length -1 makes the
// count include the terminator: "abc" gives n = 4, three characters are allocated, and the second
// call writes four, for which SysAllocStringLen has reserved the room.
BSTR Bstr(const char* s)
{
    int n = MultiByteToWideChar(CP_ACP, 0, s, -1, nullptr, 0);
    BSTR b = SysAllocStringLen(nullptr, (UINT)(n > 0 ? n - 1 : 0));
    if (b != nullptr && n > 1) MultiByteToWideChar(CP_ACP, 0, s, -1, b, n);
    return b;
}

// An attribute as a VARIANT (VT_NULL when missing).
HRESULT Attribute(IXMLDOMNode* node, const wchar_t* name, VARIANT* v)
{
    IXMLDOMElement* el = nullptr;
    HRESULT hr = node->QueryInterface(kIID_IXMLDOMElement, (void**)&el);
    if (FAILED(hr)) return hr;
    BSTR b = SysAllocString(name);
    hr = el->getAttribute(b, v);
    SysFreeString(b);
    el->Release();
    // A missing attribute comes back as S_FALSE, which FAILED would let through as a success.
    if (hr == S_FALSE) hr = E_FAIL; // missing
    return hr;
}
} // namespace

// COM must already be initialised on the calling thread. On success the caller owns the document
// and must release it; on failure *ppDoc is null.
int LoadXmlText(const char* pszText, IXMLDOMDocument2** ppDoc)
{
    if (ppDoc == nullptr) return 0;
    *ppDoc = nullptr;
    IXMLDOMDocument2* doc = nullptr;
    if (FAILED(CoCreateInstance(kDomDocument30, nullptr, CLSCTX_INPROC_SERVER, kIID_IXMLDOMDocument2, (void**)&doc)))
        return 0;
    doc->put_validateOnParse(VARIANT_FALSE);
    doc->put_async(VARIANT_FALSE);
    BSTR text = Bstr(pszText != nullptr ? pszText : "");
    VARIANT_BOOL ok = VARIANT_FALSE;
    HRESULT hr = doc->loadXML(text, &ok);
    SysFreeString(text);
    // Malformed text makes loadXML return S_FALSE, not a failure code, so the ok flag is tested as
    // well.
    if (FAILED(hr) || ok == VARIANT_FALSE) {
        doc->Release();
        return 0;
    }
    *ppDoc = doc;
    return 1;
}

int LoadXmlResource(HINSTANCE hModule, UINT nID, IXMLDOMDocument2** ppDoc)
{
    HRSRC res = FindResourceA(hModule, MAKEINTRESOURCEA(nID), "TEXTFILE");
    if (res == nullptr) return 0;
    const DWORD size = SizeofResource(hModule, res);
    HGLOBAL h = LoadResource(hModule, res);
    const void* p = h != nullptr ? LockResource(h) : nullptr;
    if (p == nullptr || size == 0) return 0;
    // The resource is a block of bytes with a size; copying it into a CString adds the terminator
    // that LoadXmlText relies on.
    CString text;
    memcpy(text.GetBuffer((int)size), p, size);
    text.ReleaseBuffer((int)size);
    return LoadXmlText(text, ppDoc);
}

CFieldTable::~CFieldTable()
{
    Free();
}

void CFieldTable::Free()
{
    free(m_pRecords);
    m_pRecords = nullptr;
    m_nCount = 0;
}

int CFieldTable::LoadFieldTable(HINSTANCE hModule)
{
    IXMLDOMDocument2* doc = nullptr;
    if (!LoadXmlResource(hModule, 301, &doc)) return 0;
    int result = Fill(doc);
    doc->Release();
    return result;
}

int CFieldTable::LoadFieldTableText(const char* pszXml)
{
    IXMLDOMDocument2* doc = nullptr;
    if (!LoadXmlText(pszXml, &doc)) return 0;
    int result = Fill(doc);
    doc->Release();
    return result;
}

// Replaces the table with one record per Field node, in document order. A node that cannot be read
// ends the loop with 0, but m_nCount keeps the full node count: if the node at index 3 of 10
// fails, GetCount gives 10 and records 3 to 9 stay zeroed.
int CFieldTable::Fill(IXMLDOMDocument2* doc)
{
    IXMLDOMNodeList* list = nullptr;
    BSTR path = SysAllocString(L"/Item/Field");
    HRESULT hr = doc->selectNodes(path, &list);
    SysFreeString(path);
    if (FAILED(hr) || list == nullptr) return 0;
    long n = 0;
    if (FAILED(list->get_length(&n)) || n < 0) {
        list->Release();
        return 0;
    }
    // The old records go only now, when the node list and its length are known, so the failures
    // above leave the earlier table in place.
    Free();
    m_nCount = (INT32)n;
    if (n > 0) {
        // The zero fill matters: it terminates names shorter than 32 bytes and gives defined
        // contents to records the loop does not reach.
        m_pRecords = static_cast<FieldRecord*>(calloc((size_t)n, sizeof(FieldRecord)));
        if (m_pRecords == nullptr) {
            m_nCount = 0;
            list->Release();
            return 0;
        }
    }
    int result = 1;
    for (long i = 0; i < n && result; i++) {
        IXMLDOMNode* node = nullptr;
        if (FAILED(list->get_item(i, &node)) || node == nullptr) {
            result = 0;
            break;
        }
        VARIANT name, id, type;
        VariantInit(&name);
        VariantInit(&id);
        VariantInit(&type);
        // The id and type are converted in place from text to integers, so "48" becomes 48; text
        // that is not a number ends the load.
        if (FAILED(Attribute(node, L"Name", &name)) || FAILED(Attribute(node, L"RealID", &id)) ||
            FAILED(Attribute(node, L"Type", &type)) || FAILED(VariantChangeType(&id, &id, 0, VT_I4)) ||
            FAILED(VariantChangeType(&type, &type, 0, VT_I4)) || name.vt != VT_BSTR) {
            result = 0;
        } else {
            FieldRecord& r = m_pRecords[i];
            char buf[64];
            int len = WideCharToMultiByte(CP_ACP, 0, name.bstrVal, (int)SysStringLen(name.bstrVal), buf,
                                          (int)sizeof(buf), nullptr, nullptr);
            // The length passed above excludes the terminator, so len counts text bytes only. A
            // 40-byte name keeps its first 32 bytes, and a 5-byte name leaves 27 zero bytes behind
            // it.
            memcpy(r.szName, buf, (size_t)(len < 32 ? len : 32));
            r.nRealID = id.lVal;
            r.nType = type.lVal;
        }
        // This runs for good and bad nodes alike, since the strings fetched before a failure must
        // be freed too.
        VariantClear(&name);
        VariantClear(&id);
        VariantClear(&type);
        node->Release();
    }
    list->Release();
    return result;
}

CString CFieldTable::FieldName(int nRealID) const
{
    for (int i = 0; i < m_nCount; i++)
        if (m_pRecords[i].nRealID == nRealID) {
            // One byte more than the field, because a name of 32 bytes has no terminator in the
            // record.
            char name[33];
            memcpy(name, m_pRecords[i].szName, 32);
            name[32] = '\0';
            return CString(name);
        }
    return CString();
}
