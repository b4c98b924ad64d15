#pragma once
// CTradeLayoutConfig: the trade-view configuration of one main window, the part of resource
// FILE 144 that suits the trade kinds of the service in use. The node itself is the "GroupDocs"
// element (the groups of views); it owns the "TradeMenu" element.
#include <afxwin.h>

#include <XTPPropExchangeXMLNode.h>

// Trade kinds (the "type" bits of groups and menu popups).
enum TradeKindMask
{
    TradeKindStock = 1,
    TradeKindFutures = 2,
    TradeKindOption = 4,
    TradeKindOptionCombo = 8,
    TradeKindOverseas = 16,
};

class CTradeLayoutConfig : public CXTPPropExchangeXMLNode
{
public:
    // The resource that holds the document.
    enum { ResourceId = 144 };

    explicit CTradeLayoutConfig(BOOL bLoading = TRUE);
    ~CTradeLayoutConfig();

    // Loads the groups and the menu for the trade kinds of nMask from the program's resource
    // module; the same mask again does nothing. FALSE when either part is missing or does not
    // parse.
    BOOL Load(int nMask);
    int GetLoadedMask() const { return m_nLoadedMask; }
    CXTPPropExchangeXMLNode* GetMenuNode() const { return m_pMenuNode; }

    // Appends the broker home group (a "GroupDoc" text) as group 508; with its "DefaultHome"
    // (1 when absent) set, it becomes "InitDoc". FALSE when the text is empty or not a group.
    BOOL AddHomeGroup(LPCSTR pszGroupDoc);

    // The "GroupDoc" element whose "ID" is nGroupId, loading (owned by the caller), or null.
    CXTPPropExchangeXMLNode* FindGroup(int nGroupId);

private:
    int m_nLoadedMask = 0;
    CXTPPropExchangeXMLNode* m_pMenuNode;
};
