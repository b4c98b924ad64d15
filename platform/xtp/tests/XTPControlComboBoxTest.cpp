// The combo box without list style on a toolbar (edit window, drop button, list popup, keys
// before the frame) and the edit control.
#include <gtest/gtest.h>

#include <afxwin.h>

#include "XTPCommandBar.h"
#include "XTPCommandBars.h"
#include "XTPFrameWnd.h"

#include <vector>

namespace {

// The combo box and the edit control are added under this one id, so a single execute handler
// serves both.
const int kBoxId = 5013;

// A frame that counts the box's executes and the keys that reach it.
class CBoxFrame : public CXTPFrameWnd
{
public:
    int m_nExecuted = 0;
    CString m_strExecuted;
    // Holds the key presses that got as far as the frame. A key taken by a window nearer the focus
    // does not appear here.
    std::vector<UINT> m_keys;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        // The key is noted before the base class sees it, so it counts even if the base class then
        // handles it.
        if (pMsg->message == WM_KEYDOWN)
            m_keys.push_back((UINT)pMsg->wParam);
        return CXTPFrameWnd::PreTranslateMessage(pMsg);
    }

protected:
    // Copies the control's text at the moment of the execute, so a test can compare it later even
    // if the text has changed since. Combo box and edit control are told apart by runtime class;
    // for another kind of control the count rises but the text stays as it was.
    void OnBoxExecute(NMHDR* pNMHDR, LRESULT* pResult)
    {
        NMXTPCONTROL* pNM = reinterpret_cast<NMXTPCONTROL*>(pNMHDR);
        ++m_nExecuted;
        if (CXTPControlComboBox* pCombo = DYNAMIC_DOWNCAST(CXTPControlComboBox, pNM->pControl))
            m_strExecuted = pCombo->GetEditText();
        else if (CXTPControlEdit* pEdit = DYNAMIC_DOWNCAST(CXTPControlEdit, pNM->pControl))
            m_strExecuted = pEdit->GetEditText();
        *pResult = 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBoxFrame, CXTPFrameWnd)
    ON_XTP_EXECUTE(kBoxId, OnBoxExecute)
END_MESSAGE_MAP()

// A key as the message loop delivers it: the windows' pre-translation from the focus up, then
// the window itself.
void PressKey(CWnd* pFrame, UINT vk)
{
    // The message goes to whatever window has the focus, so a test must set the focus before
    // pressing a key. No TranslateMessage is done, so a key press made here never turns into a
    // WM_CHAR.
    MSG msg = {};
    msg.hwnd = ::GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = vk;
    msg.lParam = 1;
    // The walk ends at the first window that returns TRUE. The key is dispatched only when none
    // did, as in the real loop.
    if (!CWnd::WalkPreTranslateTree(pFrame->m_hWnd, &msg))
        ::DispatchMessage(&msg);
}

class EditableComboTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CBoxFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "box", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 300)));
        ASSERT_TRUE(m_pFrame->InitCommandBars());
        m_pFrame->ShowWindow(SW_SHOW);
        m_pFrame->SetForegroundWindow();
        m_pBar = m_pFrame->GetCommandBars()->Add("box", xtpBarTop);
        ASSERT_NE(m_pBar, nullptr);
        m_pCombo = new CXTPControlComboBox;
        // The style is set before the control joins the bar and is laid out; the asserts at the
        // end of the setup need the edit window to exist by then.
        m_pCombo->SetDropDownListStyle(FALSE);
        m_pCombo->SetWidth(160);
        m_pBar->GetControls()->Add(m_pCombo, kBoxId);
        // The order matters: the tests expect "2330.TW" at index 0, "2317.TW" at 1 and "1101.TW"
        // at 2.
        for (const char* psz : {"2330.TW", "2317.TW", "1101.TW"})
            m_pCombo->AddString(psz);
        m_pBar->LayoutControls();
        ASSERT_NE(m_pCombo->GetEditCtrl(), nullptr);
        ASSERT_NE(m_pCombo->GetEditCtrl()->GetSafeHwnd(), (HWND)NULL);
    }
    // The window is destroyed but the frame object is not deleted here; the tests leave that to
    // the frame.
    void TearDown() override { m_pFrame->DestroyWindow(); }
    CBoxFrame* m_pFrame = nullptr;
    CXTPToolBar* m_pBar = nullptr;
    CXTPControlComboBox* m_pCombo = nullptr;
};

TEST_F(EditableComboTest, EditWindowSitsInTheControlAndKeepsItsText)
{
    CXTPControlComboBoxEditCtrl* pEdit = m_pCombo->GetEditCtrl();
    EXPECT_EQ(m_pCombo->GetComboHwnd(), (HWND)NULL);   // no drop-down list child
    EXPECT_EQ(pEdit->GetControl(), m_pCombo);
    EXPECT_EQ(pEdit->GetDlgCtrlID(), kBoxId);
    CRect rcEdit;
    pEdit->GetWindowRect(&rcEdit);
    // GetRect gives the control's place in the bar's client coordinates, so the edit's screen
    // rectangle is converted before the two are compared.
    m_pBar->ScreenToClient(&rcEdit);
    const CRect rc = m_pCombo->GetRect();
    EXPECT_EQ(rcEdit.left, rc.left);
    EXPECT_LT(rcEdit.right, rc.right);   // the drop button stands at the right
    m_pCombo->SetEditText("2330");
    CString str;
    pEdit->GetWindowText(str);
    EXPECT_STREQ(str, "2330");
    // a second layout keeps the same window
    HWND hEdit = pEdit->m_hWnd;
    m_pBar->LayoutControls();
    EXPECT_EQ(m_pCombo->GetEditCtrl()->m_hWnd, hEdit);
    EXPECT_STREQ(m_pCombo->GetEditText(), "2330");
}

TEST_F(EditableComboTest, DropButtonOpensTheListBelowAndKeysPickAnItem)
{
    m_pCombo->GetEditCtrl()->SetFocus();
    m_pCombo->OnClick();
    ASSERT_TRUE(m_pCombo->GetDroppedState());
    CXTPControlComboBoxList* pList = m_pCombo->GetComboBoxList();
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(pList->IsTrackingMode());
    EXPECT_EQ(pList->SendMessage(LB_GETCOUNT), 3);
    CRect rcList, rcControl = m_pCombo->GetRect();
    pList->GetWindowRect(&rcList);
    // The popup's rectangle is in screen coordinates, so here the control's rectangle is converted
    // the other way.
    m_pBar->ClientToScreen(&rcControl);
    EXPECT_EQ(rcList.top, rcControl.bottom);
    EXPECT_EQ(rcList.left, rcControl.left);
    EXPECT_EQ(rcList.Width(), rcControl.Width());

    // keys reach the open list first: Down selects and the edit shows the item
    PressKey(m_pFrame, VK_DOWN);
    // Two presses end on index 1, so the first one lands on index 0 and not past it.
    PressKey(m_pFrame, VK_DOWN);
    EXPECT_EQ(m_pCombo->GetCurSel(), 1);
    EXPECT_STREQ(m_pCombo->GetEditText(), "2317.TW");
    // Moving through the open list changes the selection and the shown text but does not execute;
    // Return does that and closes the list.
    EXPECT_EQ(m_pFrame->m_nExecuted, 0);
    PressKey(m_pFrame, VK_RETURN);
    EXPECT_EQ(m_pFrame->m_nExecuted, 1);
    EXPECT_STREQ(m_pFrame->m_strExecuted, "2317.TW");
    EXPECT_FALSE(m_pCombo->GetDroppedState());
    // handled keys go no further than the box
    EXPECT_TRUE(m_pFrame->m_keys.empty());
}

TEST_F(EditableComboTest, EscapePutsTheSavedTextBackAndEnterExecutes)
{
    m_pCombo->SetEditText("2330.TW");
    m_pCombo->GetEditCtrl()->SetFocus();   // saves the state
    EXPECT_STREQ(m_pCombo->GetLastText(), "2330.TW");
    // "2330.TW" has seven characters, so 7, 7 puts the caret at its end and the typed 9 is
    // appended.
    m_pCombo->GetEditCtrl()->SetSel(7, 7);
    // The character is sent directly because PressKey produces key presses and no characters.
    m_pCombo->GetEditCtrl()->SendMessage(WM_CHAR, '9', 1);
    EXPECT_STREQ(m_pCombo->GetEditText(), "2330.TW9");
    PressKey(m_pFrame, VK_ESCAPE);
    EXPECT_STREQ(m_pCombo->GetEditText(), "2330.TW");
    // With the list closed, Return executes whatever text the edit holds, even text that is in no
    // list item: "1101" is not "1101.TW".
    m_pCombo->SetEditText("1101");
    PressKey(m_pFrame, VK_RETURN);
    EXPECT_EQ(m_pFrame->m_nExecuted, 1);
    EXPECT_STREQ(m_pFrame->m_strExecuted, "1101");
    // other keys go on to the frame
    PressKey(m_pFrame, VK_F7);
    // A size of exactly one also proves that the Escape and Return before it were not passed on.
    ASSERT_EQ(m_pFrame->m_keys.size(), 1u);
    EXPECT_EQ(m_pFrame->m_keys[0], (UINT)VK_F7);
}

TEST_F(EditableComboTest, ListClickChoosesTheItem)
{
    m_pCombo->OnClick();
    CXTPControlComboBoxList* pList = m_pCombo->GetComboBoxList();
    ASSERT_TRUE(m_pCombo->GetDroppedState());
    CRect rcItem;
    // The item rectangle is in the list's client coordinates, the same ones a mouse message
    // carries, so a point just inside it can be sent as it is.
    pList->SendMessage(LB_GETITEMRECT, 2, (LPARAM)&rcItem);
    const LPARAM pt = MAKELPARAM(rcItem.left + 4, rcItem.top + 2);
    pList->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, pt);
    pList->SendMessage(WM_LBUTTONUP, 0, pt);
    EXPECT_EQ(m_pCombo->GetCurSel(), 2);
    EXPECT_STREQ(m_pCombo->GetEditText(), "1101.TW");
    EXPECT_EQ(m_pFrame->m_nExecuted, 1);
    EXPECT_FALSE(m_pCombo->GetDroppedState());
}

TEST_F(EditableComboTest, EditControlOnTheBarExecutesOnEnter)
{
    CXTPControlEdit* pEdit = new CXTPControlEdit;
    m_pBar->GetControls()->Add(pEdit, kBoxId);
    EXPECT_EQ(pEdit->GetType(), xtpControlEdit);
    // The window is created explicitly at a given place, since this test does not lay the bar out
    // again after adding the control.
    ASSERT_TRUE(pEdit->CreateEditWindow(m_pBar, CRect(200, 2, 300, 22)));
    ASSERT_NE(pEdit->GetEditCtrl(), nullptr);
    pEdit->SetEditText("TXF");
    pEdit->GetEditCtrl()->SetFocus();
    EXPECT_TRUE(pEdit->IsFocused());
    PressKey(m_pFrame, VK_RETURN);
    EXPECT_EQ(m_pFrame->m_nExecuted, 1);
    EXPECT_STREQ(m_pFrame->m_strExecuted, "TXF");
}

TEST(ComboControls, MadeByClassName)
{
    for (const char* pszName : {"CXTPControlComboBox", "CXTPControlEdit", "CXTPControlComboBoxList"})
    {
        CRuntimeClass* pClass = CRuntimeClass::FromName(pszName);
        ASSERT_NE(pClass, nullptr) << pszName;
        // Creation by name needs the class to be registered with MFC as dynamically creatable. The
        // object never gets a window, so a plain delete is enough.
        CObject* pObject = pClass->CreateObject();
        ASSERT_NE(pObject, nullptr) << pszName;
        EXPECT_TRUE(pObject->IsKindOf(pClass));
        delete pObject;
    }
}

} // namespace
