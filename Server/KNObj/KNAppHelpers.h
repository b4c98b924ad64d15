#pragma once
#include <afx.h>
#include <afxcoll.h>
#include <oleauto.h>

class IDBSymbol;

// Text and VARIANT helpers shared by the object's methods.
namespace KNApp
{
// Joins with the separator.
CString JoinList(const CStringArray& items, LPCTSTR separator);
// The text before the first ".", or all of it.
CString CutAtDot(const CString& text);
// n = 0: *v untouched, S_OK. Otherwise *v is cleared and becomes a byte array copy.
HRESULT MakeByteArrayVariant(VARIANT* v, const void* data, size_t n);
// The ANSI (Big5) text of a BSTR.
CString FromBstr(BSTR text);
// Record list result: count in *pCount (optional when countOptional), records in *pVal. The
// provider's block is freed when ownBlock.
HRESULT ListResult(BOOL ok, BYTE* records, long long count, size_t recordSize, short* pCount, VARIANT* pVal,
                   bool ownBlock, bool countOptional = false);
// Record lists of one history symbol; E_FAIL without one.
HRESULT SymbolExtendAttrs(IDBSymbol* symbol, short* pCount, VARIANT* pVal);
HRESULT SymbolRelation(IDBSymbol* symbol, short nType, short* pCount, VARIANT* pVal);
HRESULT SymbolRelationIDs(IDBSymbol* symbol, short nType, short* pCount, VARIANT* pVal);
// Runs fn and turns an MFC exception into a level-4 log line "<what> : <message>".
void LogException(LPCTSTR what, CException* e);
}
