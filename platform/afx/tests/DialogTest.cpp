// CDialog: modal runs from a template with data exchange, validation that keeps the
// dialog open, modeless dialogs, controls subclassed by DDX_Control, WM_CTLCOLOR.
#include "afxwin.h"
#include "DialogTestResources.h"
#include "DialogTestSupport.h"
#include <gtest/gtest.h>
#include <functional>
#include <vector>

namespace {

// Taken from the WM_APP range because dialogs already use the start of the WM_USER range:
// DM_SETDEFID is WM_USER + 1, so a private message with that value would change the default
// button.
const UINT WM_APP_DRIVE = WM_APP + 1;

// An edit that counts what reaches its own message map.
class CCountingEdit : public CEdit
{
public:
    int m_nChars = 0;
    // EN_CHANGE goes to the parent; reflection hands it back to this object, which works only once
    // DDX_Control has attached it to the edit.
    int m_nReflectedChanges = 0;

protected:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        // Counts first, then lets the base pass the character to the edit. Without the base call
        // the text would not change and no EN_CHANGE would follow.
        ++m_nChars;
        CEdit::OnChar(nChar, nRepCnt, nFlags);
    }
    afx_msg void OnReflectedChange() { ++m_nReflectedChanges; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCountingEdit, CEdit)
    ON_WM_CHAR()
    ON_CONTROL_REFLECT(EN_CHANGE, OnReflectedChange)
END_MESSAGE_MAP()

// The data exchange dialog of the test resources.  A script runs from a message posted
// in OnInitDialog, inside the modal loop.
class CDataDlg : public CDialog
{
public:
    explicit CDataDlg(CWnd* pParent = NULL) : CDialog(IDD_DLG_DATA, pParent) {}

    // The initial values double as test data: the first exchange loads them into the controls, and
    // the cancel tests expect them back unchanged. Indexes count from zero, so m_nMarket = 1 means
    // the second radio button.
    CString m_strName = "台積電";
    int m_nCount = 5;
    double m_dPrice = 12.5;
    UINT m_nUnits = 1000;
    int m_nEnable = 1;
    int m_nMarket = 1;
    int m_nKind = 1;
    CString m_strSymbol = "2330";
    CString m_strList = "乙";
    int m_nScroll = 30;
    int m_nSlider = 7;
    CCountingEdit m_editName;

    // Run once by OnDrive. It must end the dialog itself, directly or by a posted message, or
    // DoModal does not return.
    std::function<void(CDataDlg*)> m_script;
    // What the controls showed when the script started
    CString m_strShownName, m_strShownCount, m_strShownPrice, m_strShownUnits, m_strCaption;
    // Starts at -1, which none of the successful reads gives, so a script that never ran cannot
    // pass for a real 0.
    int m_nShownEnable = -1, m_nShownMarket = -1, m_nKindItems = -1;
    int m_nNameChangesAtInit = -1;
    int m_nCommandsAfterOK = 0;

    BOOL OnInitDialog() override
    {
        // Entries first: the exchange selects among them.
        CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_DLG_LIST));
        pList->AddString("甲");
        pList->AddString("乙");
        pList->AddString("丙");
        CComboBox* pSymbol = static_cast<CComboBox*>(GetDlgItem(IDC_DLG_SYMBOL));
        pSymbol->AddString("2317");
        pSymbol->AddString("2330");
        ::SetScrollRange(::GetDlgItem(m_hWnd, IDC_DLG_SCROLL), SB_CTL, 0, 100, FALSE);
        // The range has to be set before the exchange too, because a trackbar clamps its position
        // to its range. 0..20 holds both the initial 7 and the 15 set by a script.
        SendDlgItemMessage(IDC_DLG_SLIDER, TBM_SETRANGE, FALSE, MAKELPARAM(0, 20));
        // The base class runs DoDataExchange in the loading direction, which also attaches
        // m_editName. Entries added after this call would come too late for the selections.
        CDialog::OnInitDialog();
        // Read straight after the load, so it holds only the changes reported during the exchange
        // and none caused by a script.
        m_nNameChangesAtInit = m_editName.m_nReflectedChanges;
        PostMessage(WM_APP_DRIVE);
        return TRUE;
    }

    // One list serves both directions: members to controls at start, controls to members on OK.
    // When saving, a failed conversion or check leaves the function by an exception, so later
    // lines do not run and earlier members keep their new values. With "500" in the count field,
    // m_nCount is already 500 when its range check fails.
    void DoDataExchange(CDataExchange* pDX) override
    {
        // Comes before DDX_Text so that the edit is attached before its text is first set. Later
        // exchanges find the member attached and leave it alone.
        DDX_Control(pDX, IDC_DLG_NAME, m_editName);
        DDX_Text(pDX, IDC_DLG_NAME, m_strName);
        // A check must directly follow the exchange of its own field, since a failure puts the
        // focus on the control exchanged last. The length is counted in bytes: three Chinese
        // characters take 6 and pass, five take 10 and fail.
        DDV_MaxChars(pDX, m_strName, 8);
        DDX_Text(pDX, IDC_DLG_COUNT, m_nCount);
        DDV_MinMaxInt(pDX, m_nCount, 1, 100);
        DDX_Text(pDX, IDC_DLG_PRICE, m_dPrice);
        DDX_Text(pDX, IDC_DLG_UNITS, m_nUnits);
        DDX_Check(pDX, IDC_DLG_ENABLE, m_nEnable);
        // Names only the first button of the group; the value is the position within it. Position
        // 1 checks IDC_DLG_RADIO2, and a checked IDC_DLG_RADIO3 is saved as 2.
        DDX_Radio(pDX, IDC_DLG_RADIO1, m_nMarket);
        DDX_CBIndex(pDX, IDC_DLG_KIND, m_nKind);
        // Saves the combo box's text, not an index, so a symbol that is missing from the list can
        // still be entered.
        DDX_CBString(pDX, IDC_DLG_SYMBOL, m_strSymbol);
        DDX_LBString(pDX, IDC_DLG_LIST, m_strList);
        DDX_Scroll(pDX, IDC_DLG_SCROLL, m_nScroll);
        DDX_Slider(pDX, IDC_DLG_SLIDER, m_nSlider);
    }

protected:
    // Records what the controls show before the script can change them. The tests compare these
    // copies after DoModal, when the controls no longer exist.
    afx_msg LRESULT OnDrive(WPARAM, LPARAM)
    {
        m_strShownName = DlgItemText(this, IDC_DLG_NAME);
        m_strShownCount = DlgItemText(this, IDC_DLG_COUNT);
        m_strShownPrice = DlgItemText(this, IDC_DLG_PRICE);
        m_strShownUnits = DlgItemText(this, IDC_DLG_UNITS);
        GetWindowText(m_strCaption);
        m_nShownEnable = (int)IsDlgButtonChecked(IDC_DLG_ENABLE);
        // Gives the id of the checked button, not its position, so m_nMarket = 1 shows up here as
        // IDC_DLG_RADIO2.
        m_nShownMarket = GetCheckedRadioButton(IDC_DLG_RADIO1, IDC_DLG_RADIO3);
        m_nKindItems = (int)SendDlgItemMessage(IDC_DLG_KIND, CB_GETCOUNT);
        // Makes sure the script works on a visible dialog, however far the modal loop has got with
        // showing it.
        ShowWindow(SW_SHOW);
        if (m_script)
            m_script(this);
        return 0;
    }
    afx_msg void OnApplyButton() { ++m_nCommandsAfterOK; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDataDlg, CDialog)
    ON_MESSAGE(WM_APP_DRIVE, OnDrive)
    ON_BN_CLICKED(IDC_DLG_APPLY, OnApplyButton)
END_MESSAGE_MAP()

// Clicks a push button the way the user does: the button tells its parent.
void ClickButton(CWnd* pDlg, int nID)
{
    ::SendMessage(::GetDlgItem(pDlg->m_hWnd, nID), BM_CLICK, 0, 0);
}

} // namespace

// Takes each kind of field through a full round: members are loaded, the script changes the
// controls, and the OK button saves them back. Each new value differs from the initial one, so a
// field that was not saved shows up.
TEST(DlgModal, ReturnsTheResultAndTheExchangedValues)
{
    CDataDlg dlg;
    dlg.m_script = [](CDataDlg* p) {
        p->SetDlgItemText(IDC_DLG_NAME, "聯發科");
        // The surrounding blanks must be skipped when the number is read, giving 42.
        p->SetDlgItemText(IDC_DLG_COUNT, " 42 ");
        p->SetDlgItemText(IDC_DLG_PRICE, "-3.25");
        // Larger than the greatest int, 2147483647, so it survives only if the field is read as
        // unsigned.
        p->SetDlgItemText(IDC_DLG_UNITS, "4000000000");
        p->CheckDlgButton(IDC_DLG_ENABLE, BST_UNCHECKED);
        p->CheckRadioButton(IDC_DLG_RADIO1, IDC_DLG_RADIO3, IDC_DLG_RADIO3);
        p->SendDlgItemMessage(IDC_DLG_KIND, CB_SETCURSEL, 0);
        // Not one of the two entries added in OnInitDialog; it has to come back as typed text.
        p->SetDlgItemText(IDC_DLG_SYMBOL, "0050");
        p->SendDlgItemMessage(IDC_DLG_LIST, LB_SETCURSEL, 2);
        ::SetScrollPos(::GetDlgItem(p->m_hWnd, IDC_DLG_SCROLL), SB_CTL, 75, FALSE);
        p->SendDlgItemMessage(IDC_DLG_SLIDER, TBM_SETPOS, TRUE, 15);
        // BM_CLICK is sent, not posted, so OnOK has saved the members and asked the loop to end by
        // the time this returns.
        ClickButton(p, IDOK);
    };
    ASSERT_EQ(IDOK, dlg.DoModal());

    // Loaded into the controls before the script ran
    EXPECT_STREQ("資料交換測試", dlg.m_strCaption);
    EXPECT_STREQ("台積電", dlg.m_strShownName);
    EXPECT_STREQ("5", dlg.m_strShownCount);
    EXPECT_STREQ("12.5", dlg.m_strShownPrice);
    EXPECT_STREQ("1000", dlg.m_strShownUnits);
    EXPECT_EQ(1, dlg.m_nShownEnable);
    EXPECT_EQ(IDC_DLG_RADIO2, dlg.m_nShownMarket);
    EXPECT_EQ(2, dlg.m_nKindItems);   // the dialog-init entries "TSE" and "OTC"

    // Saved from the controls by OnOK
    EXPECT_STREQ("聯發科", dlg.m_strName);
    EXPECT_EQ(42, dlg.m_nCount);
    EXPECT_DOUBLE_EQ(-3.25, dlg.m_dPrice);
    EXPECT_EQ(4000000000u, dlg.m_nUnits);
    EXPECT_EQ(0, dlg.m_nEnable);
    EXPECT_EQ(2, dlg.m_nMarket);
    EXPECT_EQ(0, dlg.m_nKind);
    EXPECT_STREQ("0050", dlg.m_strSymbol);
    EXPECT_STREQ("丙", dlg.m_strList);
    EXPECT_EQ(75, dlg.m_nScroll);
    EXPECT_EQ(15, dlg.m_nSlider);

    // The window is gone and the object detached
    EXPECT_EQ(NULL, dlg.m_hWnd);
}

// Each case types 77 and leaves by a way that skips the saving exchange, so m_nCount must still be
// 5 afterwards.
TEST(DlgModal, CancelAndEndDialogKeepTheMembers)
{
    struct Case
    {
        const char* name;
        std::function<void(CDataDlg*)> script;
        INT_PTR expected;
    };
    const Case cases[] = {
        { "cancel button", [](CDataDlg* p) { p->SetDlgItemText(IDC_DLG_COUNT, "77"); ClickButton(p, IDCANCEL); }, IDCANCEL },
        { "close box", [](CDataDlg* p) {
              p->SetDlgItemText(IDC_DLG_COUNT, "77");
              // Posted, so the modal loop handles it after the script has returned. The close
              // request then ends in OnCancel, which gives IDCANCEL.
              p->PostMessage(WM_CLOSE);
          }, IDCANCEL },
        { "EndDialog", [](CDataDlg* p) { p->SetDlgItemText(IDC_DLG_COUNT, "77"); p->EndDialog(1234); }, 1234 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDataDlg dlg;
        dlg.m_script = c.script;
        EXPECT_EQ(c.expected, dlg.DoModal());
        EXPECT_EQ(5, dlg.m_nCount);
    }
}

// Here the end is requested before the modal loop starts. DoModal must notice that, return the
// given code instead of waiting for messages, and still destroy the window.
TEST(DlgModal, EndDialogDuringInitDialogFailsTheRun)
{
    class CRefusingDlg : public CDialog
    {
    public:
        CRefusingDlg() : CDialog(IDD_DLG_MODELESS) {}
        BOOL OnInitDialog() override
        {
            CDialog::OnInitDialog();
            EndDialog(IDABORT);
            return TRUE;
        }
    };
    CRefusingDlg dlg;
    EXPECT_EQ(IDABORT, dlg.DoModal());
    EXPECT_EQ(NULL, dlg.m_hWnd);
}

// Presses OK four times: a number out of range, text that is no number, a name that is too long,
// then valid input. The first three must each give one message and leave the dialog running; the
// fourth closes it.
TEST(DlgModal, ValidationFailureKeepsTheDialogOpenOnTheField)
{
    // Must live until DoModal has returned, since a real message box would stop the test until
    // someone answered it. Its constructor also empties the recorded texts, so the count below
    // belongs to this test alone.
    DlgMessageBoxCapture boxes;
    CDataDlg dlg;
    // Filled inside the script, because the window and its focus are gone once DoModal returns.
    // The flags start as FALSE, so a script that did not run fails the test.
    struct Seen
    {
        BOOL bOpenAfterRange = FALSE;
        BOOL bOpenAfterParse = FALSE;
        BOOL bOpenAfterLength = FALSE;
        HWND hFocusAfterRange = NULL;
        HWND hCountEdit = NULL;
        HWND hNameEdit = NULL;
        HWND hFocusAfterLength = NULL;
        DWORD dwSelAfterRange = 0;
    } seen;
    dlg.m_script = [&seen](CDataDlg* p) {
        seen.hCountEdit = ::GetDlgItem(p->m_hWnd, IDC_DLG_COUNT);
        seen.hNameEdit = ::GetDlgItem(p->m_hWnd, IDC_DLG_NAME);

        p->SetDlgItemText(IDC_DLG_COUNT, "500");   // outside 1..100
        ClickButton(p, IDOK);
        // WF_CONTINUEMODAL stays set while the modal loop is to go on, and EndDialog clears it.
        // The window alone proves little, as it still exists for a while after EndDialog.
        seen.bOpenAfterRange = ::IsWindow(p->m_hWnd) && (p->m_nFlags & WF_CONTINUEMODAL);
        seen.hFocusAfterRange = ::GetFocus();
        // EM_GETSEL packs the start of the selection into the low word and its end into the high
        // word. With all of "500" selected that gives 0 and 3.
        seen.dwSelAfterRange = (DWORD)::SendMessage(seen.hCountEdit, EM_GETSEL, 0, 0);

        p->SetDlgItemText(IDC_DLG_COUNT, "4x");    // not a number
        ClickButton(p, IDOK);
        seen.bOpenAfterParse = (p->m_nFlags & WF_CONTINUEMODAL) != 0;

        // The name is exchanged before the count, so the next OK already stops at the name. The
        // valid 50 is needed for the last OK, which would otherwise fail on "4x".
        p->SetDlgItemText(IDC_DLG_COUNT, "50");
        p->SetDlgItemText(IDC_DLG_NAME, "一二三四五");   // 10 bytes, more than 8
        ClickButton(p, IDOK);
        seen.bOpenAfterLength = (p->m_nFlags & WF_CONTINUEMODAL) != 0;
        seen.hFocusAfterLength = ::GetFocus();

        p->SetDlgItemText(IDC_DLG_NAME, "一二三");
        ClickButton(p, IDOK);
    };
    ASSERT_EQ(IDOK, dlg.DoModal());

    EXPECT_TRUE(seen.bOpenAfterRange);
    EXPECT_EQ(seen.hCountEdit, seen.hFocusAfterRange);
    EXPECT_EQ(0u, LOWORD(seen.dwSelAfterRange));   // the whole text selected
    EXPECT_EQ(3u, HIWORD(seen.dwSelAfterRange));
    EXPECT_TRUE(seen.bOpenAfterParse);
    EXPECT_TRUE(seen.bOpenAfterLength);
    EXPECT_EQ(seen.hNameEdit, seen.hFocusAfterLength);

    // Asserted before the texts are indexed. Exactly three also shows that the final, valid OK
    // raised no message.
    ASSERT_EQ(3u, DlgMessageBoxCapture::Texts().size());
    EXPECT_EQ("請輸入一個介於 1 和 100 之間的整數。", DlgMessageBoxCapture::Texts()[0]);
    EXPECT_EQ("請輸入一個整數。", DlgMessageBoxCapture::Texts()[1]);
    EXPECT_EQ("請輸入不超過 8 個字元。", DlgMessageBoxCapture::Texts()[2]);

    EXPECT_EQ(50, dlg.m_nCount);
    EXPECT_STREQ("一二三", dlg.m_strName);
}

TEST(DlgModal, OwnerIsDisabledWhileTheDialogRuns)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100,
                               NULL, NULL));
    CDataDlg dlg(&owner);
    // Starts with the opposite of the expected value, so the test fails if the script never runs.
    BOOL bOwnerEnabledInside = TRUE;
    HWND hOwnerSeen = NULL;
    dlg.m_script = [&](CDataDlg* p) {
        bOwnerEnabledInside = owner.IsWindowEnabled();
        hOwnerSeen = ::GetWindow(p->m_hWnd, GW_OWNER);
        ClickButton(p, IDCANCEL);
    };
    EXPECT_EQ(IDCANCEL, dlg.DoModal());
    EXPECT_FALSE(bOwnerEnabledInside);
    EXPECT_EQ(owner.m_hWnd, hOwnerSeen);
    // DoModal has to enable the owner again itself; otherwise the window would stay dead to input
    // after the dialog closed.
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

TEST(DlgControlSubclass, DdxControlRoutesTheControlsMessagesToTheMember)
{
    CDataDlg dlg;
    struct Seen
    {
        BOOL bPermanent = FALSE;
        int nChars = 0;
        int nChangesAtInit = -1;
        int nChangesAfterSet = 0;
    } seen;
    dlg.m_script = [&seen](CDataDlg* p) {
        HWND hEdit = ::GetDlgItem(p->m_hWnd, IDC_DLG_NAME);
        // Only the permanent map counts here, since FromHandle would make a temporary object for
        // any window. Both directions are checked: handle to object and object to handle.
        seen.bPermanent = CWnd::FromHandlePermanent(hEdit) == &p->m_editName && p->m_editName.m_hWnd == hEdit;
        ::SendMessage(hEdit, WM_CHAR, 'a', 1);
        ::SendMessage(hEdit, WM_CHAR, 'b', 1);
        seen.nChars = p->m_editName.m_nChars;
        seen.nChangesAtInit = p->m_nNameChangesAtInit;
        // The two typed characters have already raised changes of their own, so only the
        // difference from this point belongs to SetWindowText.
        int nBefore = p->m_editName.m_nReflectedChanges;
        p->m_editName.SetWindowText("台新");
        seen.nChangesAfterSet = p->m_editName.m_nReflectedChanges - nBefore;
        ClickButton(p, IDCANCEL);
    };
    dlg.DoModal();
    EXPECT_TRUE(seen.bPermanent);
    EXPECT_EQ(2, seen.nChars);
    // The exchange's own text change is not reported; the program's later change is.
    EXPECT_EQ(0, seen.nChangesAtInit);
    EXPECT_EQ(1, seen.nChangesAfterSet);
    // The member outlives its window, so it must have let go of the handle when the edit was
    // destroyed.
    EXPECT_EQ(NULL, dlg.m_editName.m_hWnd);
}

namespace {

class CModelessDlg : public CDialog
{
public:
    int m_nClicks = 0;
    int m_nCancels = 0;
    int m_nOKs = 0;
    bool m_bNcDestroyed = false;

    BOOL Create(CWnd* pParent = NULL) { return CDialog::Create(IDD_DLG_MODELESS, pParent); }

protected:
    // Neither this nor OnCancel calls the base class, whose EndDialog would hide the dialog. The
    // window therefore stays usable for the key tests that follow.
    void OnOK() override { ++m_nOKs; }
    void OnCancel() override { ++m_nCancels; }
    // Called after the window's last message. It does not delete the object, because the tests
    // keep it on the stack.
    void PostNcDestroy() override { m_bNcDestroyed = true; }
    afx_msg void OnRun() { ++m_nClicks; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModelessDlg, CDialog)
    ON_BN_CLICKED(IDC_MODELESS_BUTTON, OnRun)
END_MESSAGE_MAP()

} // namespace

// Follows a modeless dialog from creation to destruction. The steps build on each other: the focus
// set on the edit is the starting point for Tab, and the Escape count carries over to the message
// loop check.
TEST(DlgModeless, CreatedRoutedAndDestroyed)
{
    CModelessDlg dlg;
    ASSERT_TRUE(dlg.Create());
    ASSERT_TRUE(::IsWindow(dlg.m_hWnd));
    dlg.ShowWindow(SW_SHOW);
    EXPECT_EQ(&dlg, CWnd::FromHandlePermanent(dlg.m_hWnd));
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_STREQ("非強制回應", caption);

    // A button's notification reaches the message map
    ClickButton(&dlg, IDC_MODELESS_BUTTON);
    EXPECT_EQ(1, dlg.m_nClicks);

    // Keys go through the dialog manager from PreTranslateMessage: Escape cancels,
    // Enter presses the default button, Tab moves the focus.
    HWND hEdit = ::GetDlgItem(dlg.m_hWnd, IDC_MODELESS_EDIT);
    dlg.GotoDlgCtrl(CWnd::FromHandle(hEdit));
    EXPECT_EQ(hEdit, ::GetFocus());
    // Built by hand and given straight to PreTranslateMessage, which returns TRUE when the dialog
    // manager has used the key. No message loop is involved yet.
    MSG msg = {};
    msg.hwnd = hEdit;
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_ESCAPE;
    EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
    EXPECT_EQ(1, dlg.m_nCancels);
    msg.wParam = VK_RETURN;
    EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
    EXPECT_EQ(1, dlg.m_nOKs);
    // GetDefID returns the id in the low word and a marker for "has a default button" in the high
    // word, so only the low word is compared.
    EXPECT_EQ(IDOK, LOWORD(dlg.GetDefID()));
    msg.wParam = VK_TAB;
    EXPECT_TRUE(dlg.PreTranslateMessage(&msg));
    EXPECT_EQ(::GetDlgItem(dlg.m_hWnd, IDC_MODELESS_BUTTON), ::GetFocus());
    dlg.PrevDlgCtrl();
    EXPECT_EQ(hEdit, ::GetFocus());
    // Messages that are not input stay with the window
    msg.message = WM_TIMER;
    EXPECT_FALSE(dlg.PreTranslateMessage(&msg));

    // The same reaches it from the message loop
    ::PostMessage(hEdit, WM_KEYDOWN, VK_ESCAPE, 0);
    // Waits for a count of 2 because the direct call above has already produced one cancel.
    EXPECT_TRUE(DlgPumpUntil([&] { return dlg.m_nCancels == 2; }));

    // Dialog units are quarters of the average character width and eighths of the character
    // height. A 4 by 8 rectangle thus becomes one character cell of the dialog's font in pixels.
    CRect rect(0, 0, 4, 8);
    dlg.MapDialogRect(&rect);
    EXPECT_GT(rect.Width(), 4);
    EXPECT_GT(rect.Height(), 8);

    // Copied because m_hWnd is cleared as the window goes, and the handle is needed for the checks
    // afterwards.
    HWND hWnd = dlg.m_hWnd;
    EXPECT_TRUE(dlg.DestroyWindow());
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(NULL, dlg.m_hWnd);
    EXPECT_TRUE(dlg.m_bNcDestroyed);
    EXPECT_EQ(NULL, CWnd::FromHandlePermanent(hWnd));
}

// Leaves the scope without calling DestroyWindow, so the base class destructor has to do it. The
// derived part is already gone by then, so CModelessDlg's overrides are no longer called.
TEST(DlgModeless, DestructorDestroysTheWindow)
{
    HWND hWnd = NULL;
    {
        CModelessDlg dlg;
        ASSERT_TRUE(dlg.Create());
        hWnd = dlg.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));
}

namespace {

class CColorDlg : public CDialog
{
public:
    CColorDlg() : CDialog(IDD_DLG_MODELESS) {}
    // The dialog keeps ownership: the edit only borrows the handle while painting, so the brush
    // must exist as long as the window does.
    CBrush m_brush;
    UINT m_nLastCtlColor = 0;
    HWND m_hLastCtl = NULL;

protected:
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
    {
        m_nLastCtlColor = nCtlColor;
        m_hLastCtl = pWnd->GetSafeHwnd();
        if (nCtlColor == CTLCOLOR_EDIT)
        {
            // The background colour fills the cells behind the characters and the brush fills the
            // rest. They must match, or the text would stand in boxes of another colour.
            pDC->SetBkColor(RGB(0, 128, 255));
            return (HBRUSH)m_brush.GetSafeHandle();
        }
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColorDlg, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

} // namespace

// Checks the colour in two steps: first the answer to a WM_CTLCOLOREDIT sent by hand, then a pixel
// the edit really painted.
TEST(DlgCtlColor, ControlsTakeTheDialogsBrush)
{
    CColorDlg dlg;
    ASSERT_TRUE(dlg.m_brush.CreateSolidBrush(RGB(0, 128, 255)));
    ASSERT_TRUE(dlg.Create(IDD_DLG_MODELESS));
    HWND hEdit = ::GetDlgItem(dlg.m_hWnd, IDC_MODELESS_EDIT);
    HDC hdcProbe = ::CreateCompatibleDC(NULL);
    EXPECT_EQ((LRESULT)dlg.m_brush.GetSafeHandle(),
              ::SendMessage(dlg.m_hWnd, WM_CTLCOLOREDIT, (WPARAM)hdcProbe, (LPARAM)hEdit));
    EXPECT_EQ(RGB(0, 128, 255), ::GetBkColor(hdcProbe));
    ::DeleteDC(hdcProbe);

    // The edit paints its background with the brush its parent hands out.
    CRect rc;
    ::GetClientRect(hEdit, &rc);
    HDC hdcScreen = ::GetDC(NULL);
    HDC hdc = ::CreateCompatibleDC(hdcScreen);
    // Made from the screen's device context, because a new memory context holds a 1 by 1
    // monochrome bitmap and a bitmap compatible with it would lose the colour.
    HBITMAP hbm = ::CreateCompatibleBitmap(hdcScreen, rc.Width(), rc.Height());
    ::ReleaseDC(NULL, hdcScreen);
    HGDIOBJ hOld = ::SelectObject(hdc, hbm);
    ::SendMessage(hEdit, WM_PRINTCLIENT, (WPARAM)hdc, PRF_CLIENT | PRF_ERASEBKGND);
    // Near the right edge at half height, away from where left-aligned text would be drawn, so the
    // pixel shows the background.
    COLORREF cr = ::GetPixel(hdc, rc.Width() - 2, rc.Height() / 2);
    ::SelectObject(hdc, hOld);
    ::DeleteObject(hbm);
    ::DeleteDC(hdc);

    EXPECT_EQ(CTLCOLOR_EDIT, dlg.m_nLastCtlColor);
    EXPECT_EQ(hEdit, dlg.m_hLastCtl);
    EXPECT_EQ(RGB(0, 128, 255), cr);
    // Destroyed explicitly while m_brush still exists; members are destroyed before the CDialog
    // destructor would get to the window.
    dlg.DestroyWindow();
}

namespace {

// A dialog template built in memory: one button, caption "記憶體".
std::vector<WORD> MemoryTemplate()
{
    std::vector<WORD> t;
    auto dword = [&t](DWORD d) {
        t.push_back(LOWORD(d));
        t.push_back(HIWORD(d));
    };
    // Tests after copying, so the terminating zero is stored as well; the template format needs it
    // to find the end of the string.
    auto text = [&t](const wchar_t* s) {
        do
            t.push_back((WORD)*s);
        while (*s++ != 0);
    };
    // DS_SETFONT announces that a point size and a font name follow the caption. Without it those
    // words would be read as the first item.
    dword(WS_POPUP | WS_CAPTION | DS_SETFONT);   // style
    dword(0);                                     // extended style
    t.push_back(1);                               // items
    t.push_back(0); t.push_back(0); t.push_back(100); t.push_back(40);
    t.push_back(0);                               // no menu
    t.push_back(0);                               // standard class
    text(L"\u8a18\u61b6\u9ad4");                    // caption
    t.push_back(9);
    text(L"MS Shell Dlg");
    // The header takes 11 words, the caption 4, the point size 1 and the font name 13. That makes
    // 29, so one word of padding moves the button to word 30.
    if (t.size() % 2) t.push_back(0);             // items start on a DWORD
    dword(WS_CHILD | WS_VISIBLE | BS_DEFPUSHBUTTON);
    dword(0);
    t.push_back(10); t.push_back(10); t.push_back(50); t.push_back(14);
    t.push_back(IDOK);
    // 0xFFFF says that a predefined class number follows instead of a class name.
    t.push_back(0xFFFF); t.push_back(0x0080);     // button class
    text(L"OK");
    t.push_back(0);                               // no creation data
    return t;
}

class CPostingDlg : public CDialog
{
public:
    using CDialog::CDialog;
    CString m_strCaption;
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        GetWindowText(m_strCaption);
        // Posted, so DoModal ends by itself once its loop runs. A modeless dialog in these tests
        // is destroyed before anything dispatches the message.
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
};

} // namespace

TEST(DlgTemplates, IndirectAndNamedTemplates)
{
    // InitModalIndirect keeps only the pointer, so this vector must stay alive and unchanged until
    // DoModal has returned.
    std::vector<WORD> tmpl = MemoryTemplate();

    CPostingDlg modal;
    ASSERT_TRUE(modal.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(tmpl.data())));
    EXPECT_EQ(IDOK, modal.DoModal());
    EXPECT_STREQ("記憶體", modal.m_strCaption);

    CPostingDlg modeless;
    ASSERT_TRUE(modeless.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(tmpl.data())));
    // Already filled, because OnInitDialog runs during CreateIndirect.
    EXPECT_STREQ("記憶體", modeless.m_strCaption);
    EXPECT_TRUE(::IsWindow(::GetDlgItem(modeless.m_hWnd, IDOK)));
    modeless.DestroyWindow();

    CPostingDlg named("DLGTESTNAMED");
    EXPECT_STREQ("DLGTESTNAMED", named.m_lpszTemplateName);
    // A template given by name has no number to serve as help id, so it stays 0; byId below shows
    // the numeric case.
    EXPECT_EQ(0u, named.m_nIDHelp);
    EXPECT_EQ(IDOK, named.DoModal());
    EXPECT_STREQ("名稱範本", named.m_strCaption);

    CDialog byId(IDD_DLG_DATA);
    EXPECT_EQ((UINT)IDD_DLG_DATA, byId.m_nIDHelp);
    EXPECT_EQ(MAKEINTRESOURCE(IDD_DLG_DATA), byId.m_lpszTemplateName);

    // A missing template fails the run
    CDialog missing(3998);
    EXPECT_EQ(-1, missing.DoModal());
}

TEST(DlgTemplates, DefaultButtonAndCentring)
{
    CModelessDlg dlg;
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(IDOK, LOWORD(dlg.GetDefID()));
    dlg.SetDefID(IDC_MODELESS_BUTTON);
    EXPECT_EQ(IDC_MODELESS_BUTTON, LOWORD(dlg.GetDefID()));
    // The template places itself at (20, 20): no centring
    EXPECT_FALSE(dlg.CheckAutoCenter());
    dlg.DestroyWindow();

    // A template at (0, 0) is centred on the screen when it has no owner
    class CCentred : public CDialog
    {
    public:
        CCentred() : CDialog(IDD_DLG_DATA) {}
        CRect m_rect;
        BOOL m_bAuto = FALSE;
        BOOL OnInitDialog() override
        {
            CDialog::OnInitDialog();
            PostMessage(WM_COMMAND, IDCANCEL);
            return TRUE;
        }
        void OnCancel() override
        {
            // Measured here rather than in OnInitDialog, because centring happens only after that
            // function returns. The window must also still exist, so this comes before the base
            // call.
            GetWindowRect(&m_rect);
            m_bAuto = CheckAutoCenter();
            CDialog::OnCancel();
        }
    } centred;
    EXPECT_EQ(IDCANCEL, centred.DoModal());
    EXPECT_TRUE(centred.m_bAuto);
    CRect rcWork;
    ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rcWork, 0);
    // The tolerance of 2 pixels absorbs rounding when odd widths are halved.
    EXPECT_NEAR(rcWork.CenterPoint().x, centred.m_rect.CenterPoint().x, 2);

    // A dialog at (0, 0) that moves itself in OnInitDialog stays where it went
    class CPlaced : public CDialog
    {
    public:
        CPlaced() : CDialog(IDD_DLG_DATA) {}
        CRect m_rect;
        BOOL OnInitDialog() override
        {
            CDialog::OnInitDialog();
            // The zero size is ignored because of SWP_NOSIZE; only the position changes. Centring
            // afterwards must notice that the dialog has left (0, 0) and leave it alone.
            SetWindowPos(NULL, 7, 9, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            PostMessage(WM_COMMAND, IDCANCEL);
            return TRUE;
        }
        void OnCancel() override
        {
            GetWindowRect(&m_rect);
            CDialog::OnCancel();
        }
    } placed;
    EXPECT_EQ(IDCANCEL, placed.DoModal());
    EXPECT_EQ(CPoint(7, 9), placed.m_rect.TopLeft());
}
