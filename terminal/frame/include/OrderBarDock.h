#pragma once
// The frame's docking panes of order bars (kind 1, ids 6600–6619, one per trading service) and
// the quick-query pane (kind 2, id 6703): the trading connection, orders from dropped or chosen
// symbols, sending through the trading library, the external trading program or the frame.
#include <afxtempl.h>
#include <XTPDockingPaneManager.h>

#include "MenuCustomHandler.h"

class CDealMgr;
class CMarketInfo;
class CTradeBar;
class CTradeLayoutConfig;
class CXTPPropExchangeXMLNode;
struct OvtOrderRecord;

#define ID_ORDERBAR_FIRST 6600
#define ID_ORDERBAR_LAST 6619
#define ID_QUICKQUERY_PANE 6703
// Trade menu commands: 6550 upward, 6599 is the trade menu button.
#define ID_TRADEMENU_FIRST 6550
#define ID_TRADEMENU_LAST 6598
#define ID_TRADEMENU_BUTTON 6599
#define ID_PANE_ABOUT 6620
#define ID_ORDER_BUY 6621
#define ID_ORDER_SELL 6622
// Codes of the trade bar's notification to the frame (message 0x537).
#define TRADEBAR_SENDORDER (-1)
#define TRADEBAR_REPORTSTATE (-4)
#define TRADEBAR_CONNECTION (-5)

class COrderBarDockPane : public CXTPDockingPane
{
    DECLARE_DYNAMIC(COrderBarDockPane)
public:
    COrderBarDockPane(CXTPDockingPaneManager* pManager, int nID);
    ~COrderBarDockPane() override;

    int GetKind() const { return m_nKind; }
    void SetKind(int nKind) { m_nKind = nKind; }
    CString GetServiceId() const { return m_strServiceId; }
    void SetServiceId(LPCTSTR lpsz) { m_strServiceId = lpsz ? lpsz : ""; }
    CString GetLabel() const { return m_strLabel; }
    void SetLabel(LPCTSTR lpsz) { m_strLabel = lpsz ? lpsz : ""; }
    BOOL m_bKeepPlaceOnShow = TRUE;

    // FALSE when hidden or closed; floating: whether its frame shows; in an auto-hide panel:
    // whether it is slid out.
    BOOL IsShown() const;
    // When floating: hides the frame (bHide), shows it (bForce) or toggles it; returns 1.
    // 0 when the pane does not float.
    int ShowFloating(BOOL bHide, BOOL bForce);

    // The service's order bar made on the frame and attached; FALSE without a deal manager.
    BOOL CreateOrderBar(CWnd* pFrame);
    CTradeBar* GetOrderBar() const { return m_pOrderBar; }
    // Opens the service's web address in a new browser window; FALSE when it has none.
    BOOL OpenServicePage();
    // Tells the trade host the bar's state ("F").
    void ReportTradeState();
    // kind:service:payload to the external trading program, or else to the frame.
    void SendToTradeHost(LPCTSTR pszKind, LPCTSTR pszPayload);
    // Puts an order of the symbol into the bar's trade dialog of that kind; the dialog's
    // window, or null without a dialog.
    CWnd* PlaceOrder(int nTradeKind, char cSide, LPCTSTR pszSymbol, double dPrice);

private:
    CTradeBar* m_pOrderBar = nullptr;
    int m_nKind = 0;
    CString m_strServiceId;
    CString m_strLabel;
};

// Dragging an order bar: the drag rectangle stays over the work area, Ctrl never docks, and only
// the top and bottom stickers dock (no sides, no tabbing).
class COrderBarDockContext : public CXTPDockingPaneContext
{
public:
    explicit COrderBarDockContext(CXTPDockingPaneManager* pManager) : CXTPDockingPaneContext(pManager) {}
    void OnMove(CPoint pt) override;
};

// The order bars' container: tool tips, the About button (6620, not in a floating frame) that
// opens the service's web page, close (9901) only hides the pane, and after the auto-hide
// button (9900) the pane keeps its place on the next show while it sits in an auto-hide panel.
class COrderBarTabContainer : public CXTPDockingPaneTabbedContainer
{
public:
    explicit COrderBarTabContainer(CXTPDockingPane* pPane);
    BOOL IsCaptionButtonVisible(UINT nID) const override;
    void GetCaptionButtons(std::vector<UINT>& ids) const override;
    CString GetCaptionButtonTip(UINT nID) const override;
    BOOL OnCaptionButtonClick(UINT nID) override;
};

// The floating frame of an order bar: About (6620) opens the service page, close (9901) hides
// the frame, the caption's right button lists every pane to show, the frame is pulled up into
// the work area when shown and cannot be resized.
class COrderBarMiniFrame : public CXTPDockingPaneMiniWnd
{
public:
    explicit COrderBarMiniFrame(CXTPDockingPane* pPane) : CXTPDockingPaneMiniWnd(pPane) {}
    BOOL OnCaptionButtonClick(UINT nID) override;
    void OnCaptionRButtonDown(CPoint ptScreen) override;
    void InvalidatePanes() override;
    // Hides (bHide), shows (bForce) or toggles the frame.
    void ShowFrame(BOOL bHide, BOOL bForce);
    // Every pane of the manager by id and label.
    void BuildPaneMenu(CMenu& menu) const;
    // Shows the pane chosen from the pane menu; FALSE for no pane.
    BOOL ShowChosenPane(UINT nID);
};

// The order bars' auto-hide panel: its window is made when it holds panes and destroyed when it
// holds none; a layout closes a slid-out pane.
class COrderBarAutoHidePanel : public CXTPDockingPaneAutoHidePanel
{
public:
    using CXTPDockingPaneAutoHidePanel::CXTPDockingPaneAutoHidePanel;
    // TRUE while a pane is slid out.
    BOOL IsSlidOut() const { return CXTPDockingPaneAutoHidePanel::IsSlidOut(); }
    void Layout(CRect& rcClient) override;
};

class COrderBarDockManager : public CXTPDockingPaneManager
{
    DECLARE_DYNAMIC(COrderBarDockManager)
public:
    COrderBarDockManager();

    // Installs the panes on the frame: the quick-query pane and one order bar per trading
    // service, all hidden. 0 without the trading library's deal manager.
    int Init(CFrameWnd* pFrame);
    void Uninit();
    // The broker's home group (508) of the service put into the frame's settings; opened
    // first when its DefaultHome says so.
    void ApplyHomeLayout(LPCTSTR pszServiceId);
    // The trade bar's notification (message 0x537).
    LRESULT OnTradeBarNotify(WPARAM wCode, LPARAM lData);
    COrderBarDockPane* FindPaneByServiceId(LPCTSTR pszServiceId) const;
    COrderBarDockPane* FindPaneByWindow(const CWnd* pWnd) const;
    // Orders from symbols: whether a dragged field may drop on the order bar; the symbol
    // remembered for an order; the bar opened with it; "買進"/"賣出" added to a symbol menu.
    BOOL CanDropOnOrderBar(int nType, int nSubType, LPCTSTR pszSymbol, int nField);
    BOOL PrepareOrder(int nType, int nSubType, LPCTSTR pszSymbol, double dPrice);
    void OpenOrder(UINT nCommand);
    BOOL AddOrderMenuItems(int nType, int nSubType, LPCTSTR pszSymbol, CMenu* pMenu);
    // A quote cell's value text dragged over (bHover: CanDropOnOrderBar) or dropped on the
    // order bar: a price field opens an order at that price. FALSE for "--" or a refused symbol.
    BOOL DropQuote(int nType, int nSubType, LPCTSTR pszSymbol, int nField, LPCTSTR pszValue, BOOL bHover);
    const CString& GetDropSymbol() const { return m_strDropSymbol; }
    double GetDropPrice() const { return m_dDropPrice; }
    // Markets of the active pane's service.
    void LoadSupportedMarkets();
    int GetSupportedMarketCount() const { return (int)m_markets.GetSize(); }
    CFrameWnd* GetFrame() const { return m_pFrame; }
    // The trading id of a symbol (empty when it has none); the market data service's by default.
    typedef CString (*TradeIdLookup)(LPCTSTR pszSymbol);
    void SetTradeIdLookup(TradeIdLookup pfn) { m_pfnTradeId = pfn; }

    // A hidden pane of the kind with its title; null when the id is taken.
    COrderBarDockPane* AddPane(int nID, int nKind, LPCTSTR lpszTitle, const CRect& rc,
                               XTPDockingPaneDirection direction);
    // Kind 0: all panes; otherwise the panes of that kind.
    int CountPanes(int nKind) const;
    COrderBarDockPane* FindPaneById(int nID) const;
    // The order-bar pane in use (6600 at first).
    int GetActivePaneId() const { return m_nActivePaneId; }
    void SetActivePane(int nID);
    // A trading service's connection changed (0 disconnected, 1 connecting, 2 connected); FALSE
    // when no pane serves it. A notice of the state the service is in already changes nothing;
    // a disconnection saves the batch views' lists only after a connection restored them. The
    // last state told for the service, -1 when none was.
    BOOL OnConnectionState(LPCTSTR pszService, int nState);
    int GetServiceState(LPCTSTR pszService) const;
    // Saves the batch views' lists to the pending-order store (as a disconnection does, without
    // clearing them) while the configuration holds the lists a connection restored: at exit, and
    // before the configuration is replaced. FALSE when nothing was written.
    BOOL KeepPendingOrders();
    using CXTPDockingPaneManager::SetActivePane;
    // The Param of trade-menu items by their Footer (service setting number), stored by the
    // trade-menu builders; FALSE when none is stored for the footer.
    void SetHandlerParam(int nFooter, LPCTSTR pszParam);
    BOOL GetHandlerParam(int nFooter, CString& strParam) const;

    // Trade menu. The deal manager asked for the active service (the library's by default).
    void SetDealMgr(CDealMgr* pDealMgr) { m_pDealMgr = pDealMgr; }
    CDealMgr* GetDealMgr() const { return m_pDealMgr; }
    // The four section popups (Trade, Query, Book, Other) appended to an empty menu; 1 when the
    // document was obtained, else 0 (the menu unchanged).
    int BuildMainTradeMenu(CMenu* pMenu);
    // The command-bar form: the Trade groups, Query, Book, a separator and 5069.
    int BuildBarTradeMenu(CMenu* pMenu);
    // The packed view address (view << 16 | group id) of a menu command.
    BOOL LookUpMenuView(UINT nID, DWORD& dwPacked) const;
    // Runs the handler of an Other item; TRUE when one ran.
    BOOL RunMenuHandler(UINT nID, LPCTSTR pszLink);
    // The caption of the first Trade, Query or Book item whose Url is that group id and view
    // index; empty when none.
    CString GetViewName(int nGroupID, int nView);
    ~COrderBarDockManager() override;
    // The trade-view configuration (groups and trade menu) of the service's trade kinds, loaded
    // again when they change; 0 for an empty service id or a failed load.
    int LoadTradeConfiguration(LPCTSTR pszServiceId);
    // The loaded configuration (its node is "GroupDocs"), or null.
    CTradeLayoutConfig* GetGroupDocs() const { return m_pTradeConfig; }

protected:
    CXTPDockingPane* OnCreatePane(int nID) override;
    CXTPDockingPaneContext* OnCreateDockContext() override;
    CXTPDockingPaneTabbedContainer* OnCreateTabContainer(CXTPDockingPane* pPane) override;
    CXTPDockingPaneMiniWnd* OnCreateMiniFrame(CXTPDockingPane* pPane) override;
    CXTPDockingPaneAutoHidePanel* OnCreateAutoHidePanel(XTPDockingPaneDirection direction) override;

private:
    void FreeMarkets();
    // The state the service's last connection notice was acted on (0 or 2), -1 when none was.
    int GetActedState(LPCTSTR pszService) const;
    void SetActedState(LPCTSTR pszService, int nState);
    // An order-bar pane (docked at the bottom, hidden) for each trading service that has none.
    void AddServicePanes();
    // The menu node of the configuration held for the active service (owned by the holder); null
    // when none loads.
    CXTPPropExchangeXMLNode* LoadMenuDocument();
    // Appends the items of a section's groups to one popup; a separator before (bSepBefore)
    // or after each group.
    void AppendSectionItems(CXTPPropExchangeXMLNode* pSection, CMenu& popup, BOOL bSepAfter, UINT& nNextId);
    void AppendGroupItems(CXTPPropExchangeXMLNode* pGroup, CMenu& popup, UINT& nNextId);
    void AppendOtherItems(CXTPPropExchangeXMLNode* pSection, CMenu& popup, UINT& nNextId);
    // The next free command id, or 0 once 6598 is used (logged once per build).
    UINT TakeMenuId(UINT& nNextId);
    void FreeHandlerRecords();

    CDealMgr* m_pDealMgr;
    CTradeLayoutConfig* m_pTradeConfig = NULL;
    int m_nTradeConfigKinds = -1;
    CMap<UINT, UINT, DWORD, DWORD> m_menuViews;
    CMap<UINT, UINT, MenuHandlerRecord*, MenuHandlerRecord*> m_menuHandlers;
    BOOL m_bMenuIdsLogged = FALSE;
    int m_nActivePaneId = ID_ORDERBAR_FIRST;
    CMapStringToPtr m_serviceStates;
    // The state (0 or 2) each service's last disconnection or connection was acted on, by
    // upper-case id.
    CMapStringToPtr m_actedStates;
    // TRUE from a connection's restore into the configuration until the disconnection's save.
    BOOL m_bConfigHoldsOrders = FALSE;
    CMap<int, int, CString, LPCTSTR> m_handlerParams;
    CFrameWnd* m_pFrame = nullptr;
    TradeIdLookup m_pfnTradeId;
    CArray<CMarketInfo*, CMarketInfo*> m_markets;
    CString m_strDropSymbol;
    int m_nDropType = 0;
    int m_nDropSubType = 0;
    double m_dDropPrice = 0;
};

// An order-bar field number that carries a price.
BOOL IsOrderPriceField(int nField);
