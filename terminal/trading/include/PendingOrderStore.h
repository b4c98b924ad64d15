#pragma once
// The local pending-order store: the batch views' "Orders" of the trade-view configuration kept
// across a loss of the trading connection and across program runs, in one Big5 XML document
// (root "KWConfig", one child "View-n-group" per batch view). The main window keeps it in its
// registry settings; without a main window it is the file "OvtOrders" in the program's folder.
#include <afxwin.h>

class CXTPPropExchangeXMLNode;

// Where the main window keeps the document (the main frame implements it).
class ITradeAppProp
{
public:
    // Writes the text in one piece; FALSE when it could not be written.
    virtual BOOL SaveTradeAppProp(LPCTSTR pszText) = 0;
    // The text kept; empty when there is none.
    virtual void LoadTradeAppProp(CString& strText) = 0;

protected:
    ~ITradeAppProp() = default;
};

// TRUE when the active trading service holds accounts, which both directions need.
BOOL HasPendingOrderService();
// Restores (bLoad) or saves; the configuration node is the main window's CTradeLayoutConfig.
BOOL ExchangePendingOrders(CXTPPropExchangeXMLNode* pConfig, BOOL bLoad, ITradeAppProp* pMain);
// Writes the batch views' lists (and blanks the quick-order templates), replacing the document
// whole. Stored orders of accounts the active service does not list stay, each as often as it
// was stored (a list holding some already keeps that many); the stored lists of views the
// configuration does not hold stay whole. 0, nothing written, without an active service with
// accounts or when the document cannot be written.
BOOL SavePendingOrders(CXTPPropExchangeXMLNode* pConfig, ITradeAppProp* pMain);
// Reads the lists back into the batch views' "Orders": each stored order of an account of the
// active service once, with side, order type, price and quantity cleared. 0, the configuration
// untouched, without a service with accounts or a readable document.
BOOL RestorePendingOrders(CXTPPropExchangeXMLNode* pConfig, ITradeAppProp* pMain);
// The file used without a main window; an empty path restores the program folder's "OvtOrders".
void SetPendingOrderFile(LPCTSTR pszPath);
CString GetPendingOrderFile();

// Removes the child elements of that name; the number removed.
int ViewRemoveSections(CXTPPropExchangeXMLNode* pNode, LPCTSTR pszName);
