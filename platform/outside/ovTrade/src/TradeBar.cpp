// CTradeBar: the order-entry strip of a trading service with its trade dialogs; the button
// painter and colours of the trading windows.
#include "ovTrade.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <XTPPropExchangeXMLNode.h>

// Runs an order-entry window that holds five overlapping order forms, one per trade kind, with one
// kind active at a time. Create makes the window and the child controls of the forms, and
// SwitchTradeKind decides which form is visible. A click on a send button goes through OnCommand
// to SendForm, which has the dialog read its controls into m_formOrder and passes the order to the
// parent in message 0x537. The parent can answer in that same order object, and ShowOutcome turns
// the answer into text. The dialogs reach their controls through m_pWnd, so before Create they
// only keep data.
COLORREF GetColor(int nIndex)
{
    return CDealMgr::oColor.GetColor(nIndex, ::GetSysColor(COLOR_WINDOW));
}

namespace {

// The bar's own colours: 0 face, 1 text, 2 buy, 3 sell, 4 frame.
COLORREF BarColor(int nIndex)
{
    // An index outside 0 to 4 falls back to the system's button face, so a wrong index still
    // paints.
    switch (nIndex)
    {
    case 0: return RGB(236, 240, 247);
    case 1: return RGB(0, 0, 0);
    case 2: return RGB(208, 32, 32);
    case 3: return RGB(0, 128, 48);
    case 4: return RGB(120, 136, 160);
    default: return ::GetSysColor(COLOR_BTNFACE);
    }
}

} // namespace

// The caption is white whatever crFace is, so callers need a face dark enough to read it on. A
// null DC draws nothing; a null or empty caption still gets its face and edge.
void COvtButtonTheme::DrawOvtButton(CDC* pDC, const CRect& rc, LPCSTR pszText, BOOL bPressed, COLORREF crFace)
{
    if (pDC == NULL)
        return;
    pDC->FillSolidRect(&rc, crFace);
    // DrawEdge takes a rectangle it may change, so it works on a copy and rc stays whole for the
    // text.
    CRect rcEdge(rc);
    pDC->DrawEdge(&rcEdge, bPressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (pszText != NULL && *pszText != 0)
    {
        CRect rcText(rc);
        // The caption moves one pixel right and down with the sunken edge, which makes the press
        // visible.
        if (bPressed)
            rcText.OffsetRect(1, 1);
        const int nMode = pDC->SetBkMode(TRANSPARENT);
        const COLORREF crOld = pDC->SetTextColor(RGB(255, 255, 255));
        pDC->DrawText(pszText, -1, &rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        // The DC belongs to the caller, so its text colour and background mode are put back.
        pDC->SetTextColor(crOld);
        pDC->SetBkMode(nMode);
    }
}

// Copies the record into m_order, derives the form's fields from it and, if the window exists,
// writes them to the controls. The returned window is NULL until CTradeBar::Create has set m_pWnd;
// the order is kept in that case and CreateForms shows it later.
CWnd* CTradeDlg::LoadOrder(const OvtOrderRecord& order, BOOL bMarketPrice)
{
    m_order = order;
    // A record may fill its text arrays to the last byte. Ending each one here keeps the later
    // string conversions from reading past the array.
    m_order.szSymbol[sizeof(m_order.szSymbol) - 1] = 0;
    m_order.szAccount[sizeof(m_order.szAccount) - 1] = 0;
    m_order.szMarket[sizeof(m_order.szMarket) - 1] = 0;
    m_order.szText[sizeof(m_order.szText) - 1] = 0;
    m_bMarketPrice = bMarketPrice;
    // The form shows the order.
    m_formOrder.strSymbolID = m_order.szSymbol;
    m_formOrder.cSide = (char)m_order.nSide;
    m_formOrder.nVolume = m_order.nVolume > 0 ? m_order.nVolume : 0;
    m_formOrder.dPrice = m_order.dPrice;
    // A price of 0 becomes blank text, not "0", because ComposeOrder takes only a blank price
    // field for price type 4.
    m_formOrder.strPrice.Empty();
    if (m_order.dPrice != 0)
        m_formOrder.strPrice = COrder::FormatOrderNumber(m_order.dPrice);
    if (m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL)
    {
        // ResetForm assigns to m_formOrder, so it is given a copy and not the object it writes to.
        const COrder order = m_formOrder;
        ResetForm(m_bFormEnabled, &order);
    }
    return m_pWnd;
}

void CTradeDlg::ResetDialog()
{
    ClearAccounts();
    ++m_nResets;
}

// Keeps the account in m_accounts as well as in the combo box, so that accounts which arrive
// before the window exists can be filled in by CreateForms. m_bAccountsComplete follows the latest
// call: it is TRUE only when that call was marked as the last.
void CTradeDlg::AddAccount(LPCSTR pszAccount, BOOL bLast)
{
    m_accounts.Add(pszAccount != NULL ? pszAccount : "");
    m_bAccountsComplete = bLast;
    CWnd* pCombo = m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL ? m_pWnd->GetDlgItem(GetControlId(TRADEFORM_ACCOUNT)) : NULL;
    if (pCombo != NULL)
    {
        pCombo->SendMessage(CB_ADDSTRING, 0, (LPARAM)(pszAccount != NULL ? pszAccount : ""));
        // Only the first account is selected by itself. Once something is selected, later
        // additions leave the choice alone.
        if (pCombo->SendMessage(CB_GETCURSEL) == CB_ERR)
            pCombo->SendMessage(CB_SETCURSEL, 0);
    }
}

// Empties the array and the combo box together; if only one were cleared, the list shown would
// differ from the one CreateForms fills in.
void CTradeDlg::ClearAccounts()
{
    m_accounts.RemoveAll();
    m_bAccountsComplete = FALSE;
    if (m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL)
        if (CWnd* pCombo = m_pWnd->GetDlgItem(GetControlId(TRADEFORM_ACCOUNT)))
            pCombo->SendMessage(CB_RESETCONTENT);
}

void CTradeDlg::SetControlText(int nField, LPCSTR pszText)
{
    if (m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL)
        if (CWnd* pCtrl = m_pWnd->GetDlgItem(GetControlId(nField)))
            pCtrl->SetWindowText(pszText != NULL ? pszText : "");
}

// Returns trimmed text, or an empty string when the window or the control doesn't exist. Callers
// can't tell a missing control from a blank one.
CString CTradeDlg::GetControlText(int nField) const
{
    CString strText;
    if (m_pWnd != NULL && m_pWnd->GetSafeHwnd() != NULL)
        if (CWnd* pCtrl = m_pWnd->GetDlgItem(GetControlId(nField)))
            pCtrl->GetWindowText(strText);
    strText.Trim();
    return strText;
}

// Sets the order and the enabled state first and the controls second, so it also works without a
// window. A null pOrder brings back m_defaultOrder. The deal kind is always the dialog's own,
// whatever kind the order carried.
void CTradeDlg::ResetForm(BOOL bEnabled, const COrder* pOrder)
{
    m_bFormEnabled = bEnabled;
    m_bConnected = bEnabled;
    m_formOrder = pOrder != NULL ? *pOrder : m_defaultOrder;
    m_formOrder.nDealKind = m_nTradeKind;
    if (m_pWnd == NULL || m_pWnd->GetSafeHwnd() == NULL)
        return;
    // An order without an account leaves the current selection. CB_SELECTSTRING searches the whole
    // list from -1 for an item that begins with the text, and keeps the old selection when none
    // does.
    if (CWnd* pCombo = m_pWnd->GetDlgItem(GetControlId(TRADEFORM_ACCOUNT)))
        if (!m_formOrder.strAccountID.IsEmpty())
            pCombo->SendMessage(CB_SELECTSTRING, (WPARAM)-1, (LPARAM)(LPCSTR)m_formOrder.strAccountID);
    SetControlText(TRADEFORM_SYMBOL, m_formOrder.strSymbolID);
    // The index must match the order in which CreateForms adds the two sides: 0 is buy, 1 is sell.
    // Any other side clears the selection with -1.
    if (CWnd* pSide = m_pWnd->GetDlgItem(GetControlId(TRADEFORM_SIDE)))
        pSide->SendMessage(CB_SETCURSEL, m_formOrder.cSide == 'B' ? 0 : m_formOrder.cSide == 'S' ? 1 : (WPARAM)-1);
    CString strVolume;
    // A volume of 0 is shown as a blank field.
    if (m_formOrder.nVolume > 0)
        strVolume.Format("%d", m_formOrder.nVolume);
    SetControlText(TRADEFORM_VOLUME, strVolume);
    SetControlText(TRADEFORM_PRICE, m_formOrder.strPrice);
    SetControlText(TRADEFORM_OUTCOME, "");
    for (int nField = 0; nField < TRADEFORM_FIELDS; ++nField)
        if (CWnd* pCtrl = m_pWnd->GetDlgItem(GetControlId(nField)))
            pCtrl->EnableWindow(bEnabled);
    // The side strip and the connection text are painted by the bar itself, not by child controls,
    // so they need a repaint.
    m_pWnd->Invalidate();
}

// Reads the controls into m_formOrder and returns FALSE only when there is no window. It checks
// nothing else: a blank account or an unreadable volume, which atoi turns into 0, still gives
// TRUE.
BOOL CTradeDlg::ComposeOrder()
{
    if (m_pWnd == NULL || m_pWnd->GetSafeHwnd() == NULL)
        return FALSE;
    m_formOrder.nDealKind = m_nTradeKind;
    m_formOrder.nTradeType = m_nTradeType;
    m_formOrder.nOrderType = m_nCreditSel;
    m_formOrder.strAccountID = GetControlText(TRADEFORM_ACCOUNT);
    m_formOrder.strSymbolID = GetControlText(TRADEFORM_SYMBOL);
    CWnd* pSide = m_pWnd->GetDlgItem(GetControlId(TRADEFORM_SIDE));
    const LRESULT nSide = pSide != NULL ? pSide->SendMessage(CB_GETCURSEL) : CB_ERR;
    // No selection, or a missing combo box, gives CB_ERR and so the side 'N'.
    m_formOrder.cSide = nSide == 0 ? 'B' : nSide == 1 ? 'S' : 'N';
    CString strVolume = GetControlText(TRADEFORM_VOLUME);
    // atoi stops at the first character that isn't a digit, so "2,000" would be read as 2 if the
    // commas stayed in.
    strVolume.Remove(',');
    m_formOrder.nVolume = atoi(strVolume);
    m_formOrder.strPrice = GetControlText(TRADEFORM_PRICE);
    m_formOrder.strPrice.Remove(',');
    m_formOrder.dPrice = atof(m_formOrder.strPrice);
    // No price: a market order.
    m_formOrder.nPriceType = m_formOrder.strPrice.IsEmpty() ? 4 : 0;
    return TRUE;
}

// Picks the first text that fits. A success text needs both its result code and an order number:
// result 1 without a number goes on to the later cases and, with ORDER_STATE_NEW set, may end as
// an unknown outcome. If no case fits, the line is blanked.
void CTradeDlg::ShowOutcome()
{
    CString strText;
    const BOOL bNumbered = !m_formOrder.strOrderNo.IsEmpty();
    if (m_formOrder.nResult == 1 && bNumbered)
        strText.Format("委託成功 委託書號 %s", (LPCSTR)m_formOrder.strOrderNo);
    else if (m_formOrder.nResult == 2 && bNumbered)
        strText.Format("預約單成功 委託書號 %s", (LPCSTR)m_formOrder.strOrderNo);
    else if ((m_formOrder.dwState & ORDER_STATE_UNKNOWN) != 0 && !m_formOrder.strResultText.IsEmpty())
        strText = m_formOrder.strResultText;
    else if (m_formOrder.nResult == 0 && !m_formOrder.strResultText.IsEmpty())
        strText.Format("委託失敗 %s", (LPCSTR)m_formOrder.strResultText);
    else if ((m_formOrder.dwState & ORDER_STATE_NEW) != 0)
        // Sent, but neither a verdict with its number nor a reason came back.
        strText = CDealMgr::UnknownOutcomeText(CDealMgr::OUTCOME_NOORDERNO, AUTH_NEW);
    SetControlText(TRADEFORM_OUTCOME, strText);
}

// Copies the market codes that the bar collected in SetupOverseaMarketInfo, so that must run
// first. Without a window pointer the list ends up empty. The cast holds because CTradeBar::Create
// stores the bar itself in m_pWnd.
void CTradeDlg::SetupMarketOption()
{
    m_marketOptions.RemoveAll();
    CTradeBar* pBar = static_cast<CTradeBar*>(m_pWnd);
    if (pBar == NULL)
        return;
    m_marketOptions.Append(pBar->GetOverseaMarkets());
}

namespace {
// Each form's placement: its fields' left edges and widths on the bar's second row.
const int kTradeFormX[TRADEFORM_FIELDS] = {8, 136, 224, 296, 368, 448, 8};
// Indexed by field number like kTradeFormX, so both arrays must keep the order of the TRADEFORM_
// values. OnPaint uses the same numbers to set each caption over its field.
const int kTradeFormCX[TRADEFORM_FIELDS] = {120, 80, 64, 64, 72, 56, 480};
// Covers only the fields before TRADEFORM_SEND; the send button carries its own text and the
// outcome line has no caption.
const char* const kTradeFormCaptions[TRADEFORM_SEND] = {"帳號", "商品", "買賣", "數量", "價格"};
// The children of each form in the bar's section.
const char* const kTradeFormSections[5] = {"TradeStock", "TradeFutures", "TradeOption", "TradeOptionM", "TradeHK"};
} // namespace

// Button clicks aren't in this map; they arrive through the OnCommand override.
BEGIN_MESSAGE_MAP(CTradeBar, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTradeBar::CTradeBar()
{
    // Ties each dialog's position to its trade kind. Other methods index m_dialogs directly by
    // kind, so this match must hold.
    for (int i = 0; i < 5; ++i)
        m_dialogs[i].m_nTradeKind = i;
}

CTradeBar::~CTradeBar()
{
    // Destroys the window while the object is still a full CTradeBar, with its dialogs alive for
    // messages sent during destruction.
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

// Makes the window at its maximum size and without WS_VISIBLE, so the caller has to show it.
// Returns FALSE for a parent without a window or when the window can't be made.
BOOL CTradeBar::Create(CWnd* pParent, int nTradeKind, LPCSTR pszTSID)
{
    if (pParent == NULL || pParent->GetSafeHwnd() == NULL)
        return FALSE;
    m_strTSID = pszTSID != NULL ? pszTSID : "";
    // WS_CLIPCHILDREN keeps the full background fill in OnPaint from painting over the controls.
    if (!CreateEx(0, AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(NULL, IDC_ARROW)), "TradeBar",
                  WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, GetMaxSize().cx, GetMaxSize().cy), pParent, 0))
        return FALSE;
    // The pointers must be set before CreateForms, whose ResetForm calls would otherwise return
    // before touching a control.
    for (CTradeDlg& dlg : m_dialogs)
        dlg.m_pWnd = this;
    CreateForms();
    SwitchTradeKind(nTradeKind);
    return TRUE;
}

// Ignores a kind outside 0 to 4, which keeps m_nTradeKind usable as an index. Without a window the
// kind is only stored, and TradeBarCreate opens with it.
void CTradeBar::SwitchTradeKind(int nKind)
{
    if (nKind < 0 || nKind >= 5)
        return;
    m_nTradeKind = nKind;
    if (GetSafeHwnd() != NULL)
    {
        ShowActiveForm();
        Invalidate();
    }
}

// Makes nKind the base kind, renumbers the footer positions from it and switches to it. With nKind
// 2 the kinds 2, 3 and 4 get positions 0, 1 and 2, while kinds 0 and 1 get 0.
void CTradeBar::SetTrade(int nKind)
{
    if (nKind < 0 || nKind >= 5)
        return;
    m_nBaseKind = nKind;
    for (CTradeDlg& dlg : m_dialogs)
        dlg.m_nFooterIndex = dlg.m_nTradeKind >= nKind ? dlg.m_nTradeKind - nKind : 0;
    SwitchTradeKind(nKind);
}

// Switches like SwitchTradeKind, but also tells the parent: code -7 with a pointer to the dialog
// now active. The dialog is a member of the bar, so the pointer is good only as long as the bar.
// TRUE means the kind was in range, even if there was no window to notify.
BOOL CTradeBar::ChangeTrade(int nKind)
{
    if (nKind < 0 || nKind >= 5)
        return FALSE;
    SwitchTradeKind(nKind);
    CWnd* pParent = GetSafeHwnd() != NULL ? GetParent() : NULL;
    if (pParent != NULL)
        pParent->SendMessage(0x537, (WPARAM)-7, (LPARAM)&m_dialogs[nKind]);
    return TRUE;
}

BOOL CTradeBar::TradeBarCreate(CWnd* pParent)
{
    const int nKind = m_nTradeKind;
    if (!Create(pParent, nKind, DealMgr.GetActServiceTSID()))
        return FALSE;
    // From here on SendForm hands the parent a COrder instead of an OvtOrderRecord, so this parent
    // must read the message's pointer as a COrder.
    m_bOrderObjects = TRUE;
    return TRUE;
}

// Makes the controls of all forms at the same places, all hidden; ShowActiveForm then shows one
// set. It stops with FALSE at the first control that can't be made.
BOOL CTradeBar::CreateForms()
{
    CFont* pFont = CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT));
    const int nTop = 24;
    const int nHeight = 22;
    for (CTradeDlg& dlg : m_dialogs)
    {
        for (int nField = 0; nField < TRADEFORM_FIELDS; ++nField)
        {
            const UINT nId = dlg.GetControlId(nField);
            CRect rc(kTradeFormX[nField], nTop, kTradeFormX[nField] + kTradeFormCX[nField], nTop + nHeight);
            // A combo box's height includes its opened list, so without the extra 120 there would
            // be no room for the items.
            if (nField == TRADEFORM_ACCOUNT || nField == TRADEFORM_SIDE)
                rc.bottom += 120;   // the drop-down list
            if (nField == TRADEFORM_OUTCOME)
                rc.OffsetRect(0, nHeight + 6);
            HWND hCtrl = NULL;
            switch (nField)
            {
            case TRADEFORM_ACCOUNT:
            case TRADEFORM_SIDE:
                hCtrl = ::CreateWindowExA(0, "COMBOBOX", "", WS_CHILD | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST,
                                          rc.left, rc.top, rc.Width(), rc.Height(), m_hWnd, (HMENU)(UINT_PTR)nId,
                                          ::GetModuleHandleA(NULL), NULL);
                break;
            case TRADEFORM_SEND:
                hCtrl = ::CreateWindowExA(0, "BUTTON", "送出", WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON, rc.left, rc.top,
                                          rc.Width(), rc.Height(), m_hWnd, (HMENU)(UINT_PTR)nId,
                                          ::GetModuleHandleA(NULL), NULL);
                break;
            case TRADEFORM_OUTCOME:
                hCtrl = ::CreateWindowExA(0, "STATIC", "", WS_CHILD | SS_LEFT | SS_CENTERIMAGE, rc.left, rc.top,
                                          rc.Width(), rc.Height(), m_hWnd, (HMENU)(UINT_PTR)nId,
                                          ::GetModuleHandleA(NULL), NULL);
                break;
            default:
                hCtrl = ::CreateWindowExA(WS_EX_CLIENTEDGE, "EDIT", "",
                                          WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL |
                                              (nField == TRADEFORM_SYMBOL ? ES_UPPERCASE : 0),
                                          rc.left, rc.top, rc.Width(), rc.Height(), m_hWnd, (HMENU)(UINT_PTR)nId,
                                          ::GetModuleHandleA(NULL), NULL);
                break;
            }
            if (hCtrl == NULL)
                return FALSE;
            ::SendMessageA(hCtrl, WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), FALSE);
        }
        // The order of these two strings is a contract: ComposeOrder and ResetForm take index 0 as
        // buy and 1 as sell.
        HWND hSide = ::GetDlgItem(m_hWnd, (int)dlg.GetControlId(TRADEFORM_SIDE));
        ::SendMessageA(hSide, CB_ADDSTRING, 0, (LPARAM) "買進");
        ::SendMessageA(hSide, CB_ADDSTRING, 0, (LPARAM) "賣出");
        for (INT_PTR i = 0; i < dlg.m_accounts.GetSize(); ++i)
            ::SendMessageA(::GetDlgItem(m_hWnd, (int)dlg.GetControlId(TRADEFORM_ACCOUNT)), CB_ADDSTRING, 0,
                           (LPARAM)(LPCSTR)dlg.m_accounts[i]);
        // Writes the order and enabled state gathered before the window existed into the new
        // controls.
        dlg.ResetForm(dlg.m_bFormEnabled, &dlg.m_formOrder);
    }
    return TRUE;
}

void CTradeBar::ShowActiveForm()
{
    for (CTradeDlg& dlg : m_dialogs)
        for (int nField = 0; nField < TRADEFORM_FIELDS; ++nField)
            if (CWnd* pCtrl = GetDlgItem(dlg.GetControlId(nField)))
                pCtrl->ShowWindow(dlg.m_nTradeKind == m_nTradeKind ? SW_SHOW : SW_HIDE);
}

// Each form has a block of ten ids, so the quotient by 10 gives the dialog: TRADEFORM_FIRST + 23
// belongs to dialog 2. Only the send button is handled here; everything else goes to CWnd.
BOOL CTradeBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nId = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && nId >= TRADEFORM_FIRST && nId < TRADEFORM_FIRST + 50)
    {
        CTradeDlg& dlg = m_dialogs[(nId - TRADEFORM_FIRST) / 10];
        if ((int)nId == (int)dlg.GetControlId(TRADEFORM_SEND))
        {
            SendForm(dlg);
            return TRUE;
        }
    }
    return CWnd::OnCommand(wParam, lParam);
}

// Sends in one of two forms. With m_bOrderObjects the parent gets the COrder itself and its result
// is shown afterwards; otherwise it gets the OvtOrderRecord and no outcome is read back.
void CTradeBar::SendForm(CTradeDlg& dlg)
{
    CWnd* pParent = GetParent();
    if (pParent == NULL || !dlg.ComposeOrder())
        return;
    if (m_bOrderObjects)
    {
        dlg.m_formOrder.ResetNewOrderResData();
        // The outcome line tells only of this send.
        dlg.m_formOrder.dwState &=
            ~(ORDER_STATE_NEW | ORDER_STATE_SENT | ORDER_STATE_ACCEPTED | ORDER_STATE_RESERVED | ORDER_STATE_UNKNOWN);
        // A batch view adds the order to its list (-2); a quick view sends it (-1).
        pParent->SendMessage(0x537, m_nBatchMode == 1 ? (WPARAM)-2 : (WPARAM)-1, (LPARAM)&dlg.m_formOrder);
        // SendMessage returns only after the parent has handled the message, so whatever it wrote
        // into m_formOrder can be read now.
        dlg.ShowOutcome();
        return;
    }
    // The order bars hand over the library's order record.
    OvtOrderRecord& record = dlg.m_order;
    const COrder& order = dlg.m_formOrder;
    // Only the fields set here come from the form; szMarket and szText stay as the last LoadOrder
    // left them.
    record.nTradeKind = order.nDealKind;
    // lstrcpynA cuts a text that is too long and still ends it with a zero.
    lstrcpynA(record.szSymbol, order.strSymbolID, sizeof(record.szSymbol));
    lstrcpynA(record.szAccount, order.strAccountID, sizeof(record.szAccount));
    record.nSide = order.cSide;
    record.dPrice = atof(order.strPrice);
    record.nVolume = order.nVolume;
    record.nPriceType = order.nPriceType;
    pParent->SendMessage(0x537, (WPARAM)-1, (LPARAM)&record);
}

// Works in two directions on different orders: saving writes what the form holds, loading fills
// m_defaultOrder and then shows it. A dialog whose section or "Order" child isn't there is passed
// over unchanged.
void CTradeBar::DoPropExchange(CXTPPropExchangeXMLNode* pPX)
{
    if (pPX == NULL)
        return;
    for (CTradeDlg& dlg : m_dialogs)
    {
        CXTPPropExchangeXMLNode* pForm = pPX->GetSection(kTradeFormSections[dlg.m_nTradeKind]);
        CXTPPropExchangeXMLNode* pOrder = pForm != NULL ? pForm->GetSection("Order") : NULL;
        if (pOrder != NULL)
        {
            COrder& order = pPX->IsLoading() ? dlg.m_defaultOrder : dlg.m_formOrder;
            CString strSide(order.cSide, 1);
            // The deal type is exchanged through a local, so a loaded value is dropped and the
            // order keeps the kind of its dialog.
            int nDealType = dlg.m_nTradeKind;
            PX_String(pOrder, "ID", order.strSymbolID, "");
            PX_String(pOrder, "BS", strSide, "N");
            PX_Int(pOrder, "Vol", order.nVolume, 0);
            PX_String(pOrder, "Price", order.strPrice, "0");
            PX_Int(pOrder, "OT", order.nOrderType, 0);
            PX_Int(pOrder, "PT", order.nPriceType, 0);
            PX_Int(pOrder, "DealType", nDealType, dlg.m_nTradeKind);
            if (pPX->IsLoading())
            {
                order.cSide = strSide.IsEmpty() ? 'N' : strSide[0];
                // "0" stands for no price in the store. It is blanked so that the form shows an
                // empty price field.
                if (order.strPrice == "0")
                    order.strPrice.Empty();
                order.nDealKind = dlg.m_nTradeKind;
                // The form shows its default order until another is loaded.
                dlg.ResetForm(dlg.m_bFormEnabled, &dlg.m_defaultOrder);
            }
        }
        // The section objects are owned here and must be deleted on each pass, the inner one
        // before the one it came from. Deleting NULL does nothing.
        delete pOrder;
        delete pForm;
    }
}

// Rebuilds the list of market codes for the active service. GetSupportMarket fills the array with
// objects this method has to delete, so the code is copied out first.
void CTradeBar::SetupOverseaMarketInfo(CDealMgr& mgr)
{
    m_overseaMarkets.RemoveAll();
    CArray<CMarketInfo*, CMarketInfo*> markets;
    mgr.GetSupportMarket(mgr.GetActServiceTSID(), markets);
    for (INT_PTR i = 0; i < markets.GetSize(); ++i)
    {
        m_overseaMarkets.Add(markets[i]->m_strCode);
        delete markets[i];
    }
}

CTradeDlg* CTradeBar::GetActiveTradeDlg()
{
    return GetSafeHwnd() != NULL ? &m_dialogs[m_nTradeKind] : NULL;
}

// Claims the erase as done, because OnPaint fills the whole client area; erasing as well would
// only flicker.
BOOL CTradeBar::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CTradeBar::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, BarColor(0));
    CFont* pOldFont = dc.SelectObject(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(BarColor(1));
    for (int nField = 0; nField < TRADEFORM_SEND; ++nField)
    {
        CRect rcCaption(kTradeFormX[nField], 4, kTradeFormX[nField] + kTradeFormCX[nField], 22);
        dc.DrawText(kTradeFormCaptions[nField], -1, &rcCaption, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    }
    const CTradeDlg& dlg = m_dialogs[m_nTradeKind];
    // The side chosen colours the strip under the form.
    const char cSide = dlg.m_formOrder.cSide;
    if (cSide == 'B' || cSide == 'S')
        dc.FillSolidRect(CRect(rc.left, rc.bottom - 3, rc.right, rc.bottom), BarColor(cSide == 'B' ? 2 : 3));
    // Starts at 496, just right of the outcome line, which ends at 488, so the two texts can share
    // the row.
    CRect rcState(496, 52, rc.right - 8, 74);
    dc.SetTextColor(dlg.IsConnected() ? BarColor(3) : BarColor(2));
    dc.DrawText(dlg.IsConnected() ? "已連線" : "未連線", -1, &rcState, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    // The old font must be back in the DC before CPaintDC releases it.
    dc.SelectObject(pOldFont);
}
