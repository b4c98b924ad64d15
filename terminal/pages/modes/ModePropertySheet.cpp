/*
 * Builds the tabbed settings sheet of a mode and adds two buttons, one that loads the default
 * values and one that stores them. The constructor takes a named mutex for the sheet's kind and
 * asks an older sheet of that kind to cancel. OnInitDialog then registers this window for the kind
 * and lays out the buttons, and WM_DESTROY takes the registration back. UseStoredDefaults and
 * StoreAsDefaults move data between a working copy, the pages that are initialized and the default
 * pane record.
 */
#include "ModePropertySheet.h"

#include "AppGlobals.h"
#include "AppFolders.h"
#include "AppMessages.h"
#include "ModeData.h"
#include "PaneRecord.h"
#include "ProcessMsg.h"

#include <afxcmn.h>

namespace
{
// The property sheet's own Apply and Help buttons, which ArrangeButtonRow destroys.
const UINT kIdApply = 12321;
const UINT kIdHelp = 9;
// Room around the texts of the default-value buttons, and their gap.
const int kButtonExtraWidth = 26;
const int kButtonExtraHeight = 10;
const int kButtonGap = 6;
// Images 0 (use) and 1 (store) of the program's strip of 16 x 16 button images.
const UINT kButtonStrip = 55;
const int kImageSize = 16;
const COLORREF kImageTransparent = RGB(192, 192, 192);

// Mapping two points converts both corners from screen to parent client coordinates, the system in
// which MoveChild positions a child.
CRect ChildRect(CWnd* pParent, HWND hChild)
{
    CRect rc;
    ::GetWindowRect(hChild, &rc);
    ::MapWindowPoints(NULL, pParent->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
    return rc;
}

void MoveChild(HWND hChild, const CRect& rc)
{
    ::SetWindowPos(hChild, NULL, rc.left, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

// A page key: a zero-size button, which a mouse-style click would miss; the dialog manager's
// click for its mnemonic (BM_CLICK) goes to the sheet as the key's command.
class CPageKeyButton : public CButton
{
protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == BM_CLICK)
        {
            ::SendMessageA(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), BN_CLICKED),
                           (LPARAM)m_hWnd);
            // Not passed on: the button would otherwise simulate a click of its own as well.
            return 0;
        }
        return CButton::WindowProc(message, wParam, lParam);
    }
};

struct OwnedWindows
{
    HWND hOwner;
};

// Called by EnumWindows for each top-level window; returning TRUE keeps the enumeration going.
// WM_CLOSE is posted rather than sent, so the loop does not wait for a window that asks something
// before it closes.
BOOL CALLBACK CloseOwned(HWND hWnd, LPARAM lParam)
{
    const HWND hOwner = reinterpret_cast<OwnedWindows*>(lParam)->hOwner;
    if (hWnd != hOwner && (::GetParent(hWnd) == hOwner || ::GetWindow(hWnd, GW_OWNER) == hOwner))
        ::PostMessageA(hWnd, WM_CLOSE, 0, 0);
    return TRUE;
}
} // namespace

// The mutex is created unowned and serves as a marker of presence. If the name already exists,
// creation still yields a handle and the last error is ERROR_ALREADY_EXISTS, which is how the
// sheet learns of an older one.
CSheetInstanceLock::CSheetInstanceLock(LPCTSTR pszName) : m_hMutex(NULL), m_dwError(0)
{
    m_hMutex = ::CreateMutexA(NULL, FALSE, pszName);
    // Read directly after the creation, before another call can overwrite the thread's last error.
    m_dwError = ::GetLastError();
}

CSheetInstanceLock::~CSheetInstanceLock()
{
    if (m_hMutex != NULL)
        ::CloseHandle(m_hMutex);
}

IMPLEMENT_DYNAMIC(CModePropertySheet, CPropertySheet)

BEGIN_MESSAGE_MAP(CModePropertySheet, CPropertySheet)
    ON_COMMAND(ID_MODESHEET_USE_DEFAULTS, OnUseDefaultsCommand)
    ON_COMMAND(ID_MODESHEET_STORE_DEFAULTS, OnStoreDefaultsCommand)
END_MESSAGE_MAP()

CModePropertySheet::CModePropertySheet(LPCTSTR pszKind, CWnd* pParentWnd, int nMode)
    : CPropertySheet("", pParentWnd, 0), m_pGuard(NULL), m_nGuardMsg(0), m_nMode(nMode), m_nShowDefaultButtons(1)
{
    if (pszKind != NULL && pszKind[0] != '\0') {
        m_pGuard = new CSheetInstanceLock(pszKind);
        // Windows gives the same message number for the same string in every process, so two
        // sheets of one kind agree on it without sharing anything else.
        m_nGuardMsg = ::RegisterWindowMessageA(pszKind);
        // An older sheet of this kind is cancelled; this one opens whatever the outcome.
        if (m_pGuard->GetHandle() != NULL && m_pGuard->GetError() == ERROR_ALREADY_EXISTS && m_nGuardMsg != 0) {
            CProcessMsg msg(m_nGuardMsg);
            LRESULT lResult = 0;
            if (msg.HasTarget())
                msg.Send(WM_COMMAND, IDCANCEL, &lResult);
        }
    }
    // The mode names are string resources numbered from 36001 by mode, so mode 2 takes string
    // 36003.
    m_strTitle.Format(LoadAppString(IDS_MODESHEET_TITLE), (LPCTSTR)LoadAppString(36001 + nMode));
    SetTitle(m_strTitle);
}

CModePropertySheet::~CModePropertySheet()
{
    delete m_pGuard;
    m_pGuard = NULL;
    m_nGuardMsg = 0;
    // The button members are destroyed only after this body, so their windows are taken down here
    // while the objects are still whole.
    if (m_btnStoreDefaults.GetSafeHwnd() != NULL)
        m_btnStoreDefaults.DestroyWindow();
    if (m_btnUseDefaults.GetSafeHwnd() != NULL)
        m_btnUseDefaults.DestroyWindow();
}

LRESULT CModePropertySheet::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The number is registered at run time for each kind, so it is tested here and not in the
    // message map. The test for zero matters: a sheet without a kind has 0 here, which would
    // otherwise match WM_NULL.
    if (m_nGuardMsg != 0 && message == m_nGuardMsg)
        return OnKindMessage(wParam, lParam);
    if (message == WM_DESTROY)
        CProcessMsg::RemoveOwner(m_hWnd, m_nGuardMsg);
    return CPropertySheet::WindowProc(message, wParam, lParam);
}

// Answers messages of the sheet's kind. Request 0 is a probe and returns the message number, by
// which a sender can recognize a sheet of the kind. WM_COMMAND asks the windows owned by the sheet
// to close, runs the command ID in lValue and returns 1. Other requests return 0.
LRESULT CModePropertySheet::OnKindMessage(WPARAM nRequest, LPARAM lValue)
{
    if (nRequest == 0)
        return m_nGuardMsg;
    if (nRequest != WM_COMMAND)
        return 0;
    OwnedWindows owned = {m_hWnd};
    ::EnumWindows(CloseOwned, reinterpret_cast<LPARAM>(&owned));
    SendMessage(WM_COMMAND, (WPARAM)lValue, 0);
    return 1;
}

void CModePropertySheet::OnUseDefaultsCommand()
{
    OnUseDefaults();
}

void CModePropertySheet::OnStoreDefaultsCommand()
{
    OnStoreDefaults();
}

// A page that was never opened has no controls to check, so it is passed over and does not block
// the result. A missing page counts as a failure.
BOOL CModePropertySheet::ValidatePages()
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = GetPage(i);
        if (pPage == NULL)
            return FALSE;
        CModePropertyPage* pModePage = DYNAMIC_DOWNCAST(CModePropertyPage, pPage);
        if (pModePage != NULL && pModePage->IsInitialized() && !pModePage->ValidatePage())
            return FALSE;
    }
    return TRUE;
}

BOOL CModePropertySheet::UseStoredDefaults(CModeData& copy, int nMode)
{
    CString strText;
    strText.Format(LoadAppString(IDS_MODESHEET_CONFIRM), (LPCTSTR)LoadAppString(ID_MODESHEET_USE_DEFAULTS));
    if (ShowMessage(this, strText, MB_YESNO) == IDNO)
        return FALSE;
    // If the record holds no data for this mode, the copy keeps its values and the steps below
    // still run.
    if (CModeData* pDefaults = GetDefaultPaneRecord().GetModeData(nMode))
        copy.CopyFrom(*pDefaults);
    OnDefaultsTaken(copy);
    // The qualified name calls the base version even for a derived copy, so an override such as
    // that of CNewsModeData, which resets the watch list, does not run here.
    copy.CModeData::ApplyDefaults();
    for (int i = 0; i < GetPageCount(); ++i) {
        CModePropertyPage* pPage = DYNAMIC_DOWNCAST(CModePropertyPage, GetPage(i));
        if (pPage != NULL && pPage->IsInitialized())
            pPage->LoadFromSettings();
    }
    return TRUE;
}

// Each page is validated and stored in turn, before the question is asked. If the third page
// fails, the first two have already been stored, and answering No likewise leaves the page values
// in the settings. Only the default record stays untouched in these cases.
BOOL CModePropertySheet::StoreAsDefaults(CModeData& copy, int nMode)
{
    for (int i = 0; i < GetPageCount(); ++i) {
        CPropertyPage* pPage = GetPage(i);
        if (pPage == NULL)
            return FALSE;
        CModePropertyPage* pModePage = DYNAMIC_DOWNCAST(CModePropertyPage, pPage);
        if (pModePage == NULL || !pModePage->IsInitialized())
            continue;
        if (!pModePage->ValidatePage())
            return FALSE;
        pModePage->StoreToSettings();
    }
    if (!ConfirmStoreDefaults())
        return FALSE;
    CModeData* pDefaults = GetDefaultPaneRecord().GetModeData(nMode);
    if (pDefaults == NULL)
        return FALSE;
    pDefaults->CopyFrom(copy);
    // Runs on the record after the copy, so it can adjust what is kept as defaults.
    OnDefaultsStoring(*pDefaults);
    // Must come before the save: CMultiChartModeData and CNewsModeData write their list references
    // only when GetInit() is nonzero.
    pDefaults->SetInit(1);
    return GetAppFolders().SaveDefaultPaneRecord();
}

BOOL CModePropertySheet::ConfirmStoreDefaults()
{
    CString strText;
    strText.Format(LoadAppString(IDS_MODESHEET_CONFIRM), (LPCTSTR)LoadAppString(ID_MODESHEET_STORE_DEFAULTS));
    return ShowMessage(this, strText, MB_YESNO) != IDNO;
}

BOOL CModePropertySheet::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();
    // A newer sheet of the kind, in any process, asks this window to close.
    CProcessMsg::SetOwner(m_hWnd, m_nGuardMsg);
    m_pageKeys.clear();
    // A key's ID is the first key ID plus the index of its caption, and OnCommand turns it back
    // into a page index. A key that can't be created is left out without shifting the IDs of the
    // others.
    for (size_t i = 0; i < m_pageKeyCaptions.size(); ++i) {
        std::unique_ptr<CButton> pKey(new CPageKeyButton);
        if (pKey->Create(m_pageKeyCaptions[i], WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                         ID_MODESHEET_FIRST_PAGE_KEY + (UINT)i))
            m_pageKeys.push_back(std::move(pKey));
    }
    m_strUseDefaults = LoadAppString(ID_MODESHEET_USE_DEFAULTS);
    m_strStoreDefaults = LoadAppString(ID_MODESHEET_STORE_DEFAULTS);
    ArrangeButtonRow();

    // The buttons fit the wider and the taller of their texts in the sheet's font.
    CSize size(0, 0);
    HDC hDC = ::GetDC(m_hWnd);
    // Without this the texts would be measured in the device context's default font.
    HGDIOBJ hOld = ::SelectObject(hDC, (HGDIOBJ)SendMessage(WM_GETFONT));
    for (const CString* pText : {&m_strUseDefaults, &m_strStoreDefaults}) {
        SIZE ext = {0, 0};
        ::GetTextExtentPoint32A(hDC, *pText, pText->GetLength(), &ext);
        size.cx = ext.cx > size.cx ? ext.cx : size.cx;
        size.cy = ext.cy > size.cy ? ext.cy : size.cy;
    }
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(m_hWnd, hDC);
    // Texts of 80 x 13 and 95 x 13 give a size of 95 x 13, and so buttons of 121 x 23.
    size.cx += kButtonExtraWidth;
    size.cy += kButtonExtraHeight;

    // When the buttons are switched off the tab row still grows to their height; when creating
    // them fails it does not.
    if (m_nShowDefaultButtons && !CreateDefaultButtons(size))
        return bResult;
    GrowTabRow(size.cy);
    return bResult;
}

// Moves OK and Cancel to the right edge of the tab control and keeps the gap between them. If
// either button or the tab control is missing, nothing is changed.
void CModePropertySheet::ArrangeButtonRow()
{
    HWND hOK = ::GetDlgItem(m_hWnd, IDOK);
    HWND hCancel = ::GetDlgItem(m_hWnd, IDCANCEL);
    CTabCtrl* pTab = GetTabControl();
    if (hOK == NULL || hCancel == NULL || pTab == NULL)
        return;
    for (UINT nID : {kIdApply, kIdHelp}) {
        HWND hButton = ::GetDlgItem(m_hWnd, nID);
        if (hButton != NULL) {
            ::ShowWindow(hButton, SW_HIDE);
            ::DestroyWindow(hButton);
        }
    }
    CRect rcOK = ChildRect(this, hOK);
    CRect rcCancel = ChildRect(this, hCancel);
    const CRect rcTab = ChildRect(this, pTab->GetSafeHwnd());
    // Taken before either button moves. With OK ending at 200, Cancel at 206 to 281 and the tab
    // control ending at 360, the gap is 6, Cancel goes to 285 to 360 and OK ends at 279.
    const int nGap = rcCancel.left - rcOK.right;
    rcCancel.OffsetRect(rcTab.right - rcCancel.right, 0);
    rcOK.OffsetRect(rcCancel.left - nGap - rcOK.right, 0);
    MoveChild(hCancel, rcCancel);
    MoveChild(hOK, rcOK);
    ::SetWindowTextA(hOK, LoadAppString(IDS_MODESHEET_OK));
    ::SetWindowTextA(hCancel, LoadAppString(IDS_MODESHEET_CANCEL));
}

BOOL CModePropertySheet::CreateDefaultButtons(const CSize& size)
{
    CTabCtrl* pTab = GetTabControl();
    if (pTab == NULL)
        return FALSE;
    const CRect rcTab = ChildRect(this, pTab->GetSafeHwnd());
    // The store button sits in the top right corner of the tab control and the use button to its
    // left. With a right edge of 400 and a width of 121 they span 279 to 400 and 152 to 273.
    const CRect rcStore(rcTab.right - size.cx, rcTab.top, rcTab.right, rcTab.top + size.cy);
    CRect rcUse = rcStore;
    rcUse.OffsetRect(-(size.cx + kButtonGap), 0);
    struct
    {
        COVIconButton* pButton;
        const CString* pText;
        UINT nID;
        const CRect* pRect;
        int nImage;
    } buttons[] = {
        {&m_btnStoreDefaults, &m_strStoreDefaults, ID_MODESHEET_STORE_DEFAULTS, &rcStore, 1},
        {&m_btnUseDefaults, &m_strUseDefaults, ID_MODESHEET_USE_DEFAULTS, &rcUse, 0},
    };
    HFONT hFont = (HFONT)SendMessage(WM_GETFONT);
    for (const auto& b : buttons) {
        // A button created before a failure stays; the destructor destroys it.
        if (!b.pButton->Create(*b.pText, WS_VISIBLE, *b.pRect, this, b.nID))
            return FALSE;
        // Above the tab control, which would otherwise paint over them.
        ::SetWindowPos(b.pButton->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        b.pButton->SendMessage(WM_SETFONT, (WPARAM)hFont, FALSE);
        b.pButton->SetBitmap(kButtonStrip, kImageSize, kImageSize, b.nImage, kImageTransparent);
        b.pButton->SetImageLayout(TRUE, TRUE);
    }
    return TRUE;
}

// Makes the tabs as tall as the default-value buttons beside them and passes the added height on
// to what lies below. For buttons of 23 and tabs of 18, the tab control and the sheet grow by 5,
// and the first page, OK and Cancel move down by 5. Nothing happens if the tabs are already tall
// enough.
void CModePropertySheet::GrowTabRow(int nButtonHeight)
{
    CTabCtrl* pTab = GetTabControl();
    if (pTab == NULL || pTab->GetItemCount() == 0)
        return;
    CRect rcItem;
    if (!pTab->GetItemRect(0, &rcItem))
        return;
    const int nExtra = nButtonHeight - rcItem.Height();
    if (nExtra < 1)
        return;
    pTab->SetItemSize(CSize(rcItem.Width(), nButtonHeight));
    CRect rcTab = ChildRect(this, pTab->GetSafeHwnd());
    rcTab.bottom += nExtra;
    MoveChild(pTab->GetSafeHwnd(), rcTab);
    CPropertyPage* pFirst = GetPageCount() > 0 ? GetPage(0) : NULL;
    HWND hMoved[] = {pFirst != NULL ? pFirst->GetSafeHwnd() : NULL, ::GetDlgItem(m_hWnd, IDOK),
                     ::GetDlgItem(m_hWnd, IDCANCEL)};
    for (HWND hWnd : hMoved) {
        if (hWnd == NULL)
            continue;
        CRect rc = ChildRect(this, hWnd);
        rc.OffsetRect(0, nExtra);
        MoveChild(hWnd, rc);
    }
    CRect rcSheet;
    GetWindowRect(&rcSheet);
    SetWindowPos(NULL, 0, 0, rcSheet.Width(), rcSheet.Height() + nExtra, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The sheet grew only downwards, so it is centered again.
    CenterWindow();
}

BOOL CModePropertySheet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    // The upper bound follows the number of captions, so IDs past the last key go to the base
    // class. The first key ID plus 2 activates page index 2.
    if (nID >= ID_MODESHEET_FIRST_PAGE_KEY && nID < ID_MODESHEET_FIRST_PAGE_KEY + m_pageKeyCaptions.size()) {
        SetActivePage((int)(nID - ID_MODESHEET_FIRST_PAGE_KEY));
        return TRUE;
    }
    return CPropertySheet::OnCommand(wParam, lParam);
}
