/*
 * Presents a CSymbolObject through the IRTItem interface by forwarding each call to it. The
 * adapter holds just the pointer, and client references are counted on the symbol.
 */
#pragma once
#include <afx.h>

#include "RTProxy.h"

class CSymbolObject;

// The symbol interface handed to the market-data object.
class CSymbolItem : public IRTItem
{
public:
    explicit CSymbolItem(CSymbolObject* symbol) : m_pSymbol(symbol) {}

    void AddRef() override;
    int Release() override;
    int GetQuote(LPCTSTR app, BYTE* destination, int size) override;
    int GetTickCount(LPCTSTR app, int box) override;
    int GetTicks(LPCTSTR app, int box, int start, int count, int size, BYTE* destination) override;
    int GetFixPage(LPCTSTR app, int unused, int index, LPCTSTR selection,
                   BYTE* destination) override;
    int GetTickBoxCount() override;
    int GetFixPageCount() override;
    int GetTickId(int box) override;
    int GetBoxNumber(int tickId) override;
    int GetFixPageType(int index) override;
    void Describe(RTItemLayout* layout) override;
    void ClearBoxes() override;
    void Refresh(int tickId, int fixPageIndex) override;

    // CSymbolObject::FromItem reads this to get from an interface pointer back to the symbol.
    // Nothing here deletes it, so the symbol must outlive its use.
    CSymbolObject* const m_pSymbol;

private:
    BOOL Allowed(LPCTSTR app) const;
};
