// Text and VARIANT helpers of the object's methods.
#include "KNAppHelpers.h"

#include "ComText.h"
#include "ComVariant.h"
#include "KNDBSP.h"
#include "KNObjApp.h"
#include "OVLog.h"

#include <limits.h>

#include <string>

namespace KNApp
{
// No branch returns early, so an owned block is freed on failure too. A good call without records
// sets *pCount to 0 and leaves *pVal as it was.
HRESULT ListResult(BOOL ok, BYTE* records, long long count, size_t recordSize, short* pCount,
                   VARIANT* pVal, bool ownBlock, bool countOptional)
{
    HRESULT hr = S_OK;
    if (!ok) {
        hr = E_FAIL;
    } else if ((!pCount && !countOptional) || !pVal) {
        hr = E_POINTER;
    } else {
        if (count < 0 || !records)
            count = 0;
        // *pCount is a short, so 40000 records are cut to 32767 in the count and in the copied
        // bytes alike.
        if (count > SHRT_MAX)
            count = SHRT_MAX;
        hr = KNApp::MakeByteArrayVariant(pVal, records, (size_t)count * recordSize);
        if (SUCCEEDED(hr) && pCount)
            *pCount = (short)count;
    }
    if (ownBlock && records)
        CoTaskMemFree(records);
    return hr;
}

CString JoinList(const CStringArray& items, LPCTSTR separator)
{
    CString text;
    for (INT_PTR i = 0; i < items.GetSize(); ++i) {
        if (i > 0)
            text += separator;
        text += items[i];
    }
    return text;
}

CString CutAtDot(const CString& text)
{
    int dot = text.Find('.');
    // AB.C.D gives AB; a leading dot gives an empty text.
    return dot < 0 ? text : text.Left(dot);
}

HRESULT MakeByteArrayVariant(VARIANT* v, const void* data, size_t n)
{
    if (!v)
        return E_POINTER;
    if (n == 0)
        return S_OK;
    if (n > (size_t)LONG_MAX)
        return E_FAIL;
    // VariantClear frees what *v held, so the caller must pass an initialised VARIANT; the checks
    // above return before touching it.
    VariantClear(v);
    return SUCCEEDED(ComBytesToVariant(data, n, v)) ? S_OK : E_FAIL;
}

CString FromBstr(BSTR text)
{
    std::string s = ComBstrToAnsi(text);
    return CString(s.c_str(), (int)s.size());
}

void LogException(LPCTSTR what, CException* e)
{
    TCHAR message[257] = {0};
    e->GetErrorMessage(message, 256);
    // Takes over the exception: the caller must not use, delete or rethrow e afterwards.
    e->Delete();
    KNObjLog()(4).Write("%s : %s", what, message);
}
} // namespace KNApp

namespace
{
// Shared path of the three calls below: fetch has the symbol fill in a record block and its count,
// then ListResult copies and frees the block.
template <class Fetch>
HRESULT SymbolList(IDBSymbol* symbol, Fetch fetch, size_t recordSize, short* pCount, VARIANT* pVal)
{
    if (!symbol)
        return E_FAIL;
    BYTE* records = NULL;
    INT16 count = 0;
    BOOL ok = fetch(&records, &count);
    return KNApp::ListResult(ok, records, count, recordSize, pCount, pVal, true);
}
} // namespace

HRESULT KNApp::SymbolExtendAttrs(IDBSymbol* symbol, short* pCount, VARIANT* pVal)
{
    return SymbolList(symbol, [&](BYTE** r, INT16* n) { return symbol->GetExtendAttrs(r, n); },
                      sizeof(ExtendedAttr), pCount, pVal);
}

HRESULT KNApp::SymbolRelation(IDBSymbol* symbol, short nType, short* pCount, VARIANT* pVal)
{
    return SymbolList(symbol, [&](BYTE** r, INT16* n) { return symbol->GetRelation(nType, r, n); },
                      sizeof(SymbolInfo), pCount, pVal);
}

HRESULT KNApp::SymbolRelationIDs(IDBSymbol* symbol, short nType, short* pCount, VARIANT* pVal)
{
    // The record size is DB_RELATED_ID_SIZE here, not sizeof(SymbolInfo) as in SymbolRelation; it
    // must match the provider's layout, since it sets how many bytes are copied.
    return SymbolList(symbol, [&](BYTE** r, INT16* n) { return symbol->GetRelationIDs(nType, r, n); },
                      DB_RELATED_ID_SIZE, pCount, pVal);
}
