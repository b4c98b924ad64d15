/*
 * Parse selects the Row elements, turns each Type into a number, and has CreateItem choose the
 * class that reads the Row. The items are held by raw pointer in m_items, which owns them until
 * the destructor runs. One bad Row does not stop the others, and Fill later walks the same items
 * in page order.
 */
#include "TSPositionParser.h"

#include <new>

namespace
{
// The Row's Type as a 32-bit number, converted from its text as COM converts: false when the
// attribute is absent or its text is no number in range.
bool ReadType(IXMLDOMNode* row, int& type)
{
    std::string text;
    if (!GetAttrValue(row, "Type", text))
        return false;
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    const std::wstring wide = TSWide(text.c_str());
    v.bstrVal = SysAllocStringLen(wide.data(), (UINT)wide.size());
    if (v.bstrVal == nullptr)
        return false;
    // Converts in place: on success the number replaces the string in v, on failure v still holds
    // the string. VariantClear below therefore runs in both cases, and type is written only on
    // success.
    const bool ok = SUCCEEDED(VariantChangeType(&v, &v, 0, VT_I4));
    if (ok)
        type = (int)v.lVal;
    VariantClear(&v);
    return ok;
}
}

CTSPositionParser::~CTSPositionParser()
{
    for (CTSPositionItem* item : m_items)
        delete item;
    m_items.clear();
}

CTSPositionItem* CTSPositionParser::CreateItem(int type)
{
    switch (type) {
    case 1:
    case 2:
        // With nothrow, a failed allocation gives null, which Parse skips just like an unknown
        // Type.
        return new (std::nothrow) CTSPositionBasicItem;
    case 4:
        return new (std::nothrow) CTSPositionOneFeeItem;
    case 8:
        return new (std::nothrow) CTSPositionThreeFeeItem;
    default:
        return nullptr;
    }
}

int CTSPositionParser::Parse(const char* reply)
{
    return ParseAfterHead(reply, [&](IXMLDOMNode* doc) {
        TSNodes rows;
        if (TSSelectNodes(doc, "/Result/Data/Row", rows) <= 0)
            return 0;
        for (const CTSComPtr<IXMLDOMNode>& row : rows) {
            try {
                int type = 0;
                if (!ReadType(row.Get(), type))
                    continue;
                CTSPositionItem* item = CreateItem(type);
                if (item == nullptr)
                    continue;
                // Until push_back succeeds nothing else owns the item, so a failed insertion has
                // to delete it here before going on to the next Row.
                try {
                    m_items.push_back(item);
                } catch (...) {
                    delete item;
                    continue;
                }
                // The item is already in the list, so a Row with an error stays counted, marked
                // "1" and with its position attributes unread.
                if (ReadErrorAttrs(row.Get(), item->m_strErrCode, item->m_strErrMsg)) {
                    item->m_strError = "1";
                    continue;
                }
                // The return value is ignored on purpose of keeping partial items: a Row lacking
                // an attribute still leaves its item in the list.
                item->Read(row.Get());
            } catch (...) {
                // The item keeps what was read; the next Row is read as usual.
            }
        }
        return 1;
    });
}

int CTSPositionParser::Fill(CTSResult* result)
{
    return FillAfterHead(result, [&] {
        for (CTSPositionItem* item : m_items)
            if (item != nullptr)
                item->Output(result);
    });
}
