// The DDX_xxx and DDV_xxx functions one by one, against the controls of a modeless dialog.
#include "afxwin.h"
#include "afxcmn.h"
#include "DialogTestResources.h"
#include "DialogTestSupport.h"
#include <gtest/gtest.h>
#include <limits.h>

namespace {

template <class T>
struct ParseCase
{
    const char* text;
    BOOL bOK;
    // Not looked at when bOK is FALSE; the variable's earlier value is expected then.
    T value;
};

class DlgDdxTest : public ::testing::Test
{
protected:
    // A failed assertion here ends the test before its body runs, so the tests can rely on an
    // existing dialog.
    void SetUp() override
    {
        ASSERT_TRUE(m_dlg.Create(IDD_DLG_DATA));
        m_dlg.ShowWindow(SW_SHOW);
    }
    void TearDown() override { m_dlg.DestroyWindow(); }

    // Runs one saving exchange; FALSE when it failed (the user was told).
    template <class F>
    BOOL Save(F exchange)
    {
        // TRUE sets the direction from the controls to the variables, and each run gets its own
        // exchange object. A refused value arrives here as a CUserException thrown out of the
        // lambda, so the calls after the failing one are skipped. Other exceptions are not caught
        // and reach the test.
        CDataExchange dx(&m_dlg, TRUE);
        try
        {
            exchange(&dx);
            return TRUE;
        }
        catch (CUserException* e)
        {
            // MFC exceptions are caught by pointer, and the catcher has to free them.
            e->Delete();
            return FALSE;
        }
    }

    template <class F>
    void Load(F exchange)
    {
        // FALSE sets the direction from the variables to the controls. Nothing is caught here, so
        // a load that throws fails the test.
        CDataExchange dx(&m_dlg, FALSE);
        exchange(&dx);
    }

    CString Text(int nID) { return DlgItemText(&m_dlg, nID); }

    // Each text typed into control nID is saved into a variable that held unchanged: it gets
    // the parsed value, or keeps what it held when the text is refused.
    template <class T, size_t N>
    void ExpectParsed(int nID, const ParseCase<T> (&cases)[N], T unchanged)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE(c.text);
            m_dlg.SetDlgItemText(nID, c.text);
            // Every case starts again from the sentinel value, so a result left from an earlier
            // case cannot hide a failure.
            T value = unchanged;
            EXPECT_EQ(c.bOK, Save([&](CDataExchange* pDX) { DDX_Text(pDX, nID, value); }));
            EXPECT_EQ(c.bOK ? c.value : unchanged, value);
        }
    }

    CDialog m_dlg;
    // Collects the texts of the message boxes raised by failed exchanges; the tests read them
    // through the static Texts(), oldest first.
    DlgMessageBoxCapture m_boxes;
};

} // namespace

TEST_F(DlgDdxTest, IntegersParseTheWholeTextAndCheckTheirRange)
{
    // Blanks around a number are accepted but not inside it, and a full-width digit is no digit.
    // One past INT_MAX is refused, not wrapped round to a negative number.
    const ParseCase<int> ints[] = {
        { "0", TRUE, 0 },           { "  -17 ", TRUE, -17 },     { "+8", TRUE, 8 },
        { "2147483647", TRUE, INT_MAX }, { "-2147483648", TRUE, INT_MIN },
        { "2147483648", FALSE, 0 }, { "12a", FALSE, 0 },          { "", FALSE, 0 },
        { "1 2", FALSE, 0 },        { "３", FALSE, 0 },
    };
    ExpectParsed(IDC_DLG_COUNT, ints, 99);

    // "-1" must be refused here, not turned into 4294967295.
    const ParseCase<UINT> uints[] = {
        { "4294967295", TRUE, UINT_MAX }, { "0", TRUE, 0 }, { "-1", FALSE, 0 }, { "4294967296", FALSE, 0 },
    };
    ExpectParsed(IDC_DLG_UNITS, uints, 99u);

    const ParseCase<BYTE> bytes[] = { { "255", TRUE, 255 }, { "256", FALSE, 0 }, { "-1", FALSE, 0 } };
    // The cast is needed because T is deduced from both the table and this argument: a plain 9
    // would give int and clash with BYTE.
    ExpectParsed(IDC_DLG_COUNT, bytes, (BYTE)9);

    const ParseCase<short> shorts[] = { { "-32768", TRUE, -32768 }, { "32768", FALSE, 0 } };
    ExpectParsed(IDC_DLG_COUNT, shorts, (short)9);

    // Each failure told the user what kind of value was wanted.
    const auto& texts = DlgMessageBoxCapture::Texts();
    // The refused texts number five for int and two for UINT, two for BYTE and one for short,
    // which makes ten. So the messages of each type start at index 0, 5, 7 and 9.
    ASSERT_EQ(10u, texts.size());
    EXPECT_EQ("請輸入一個整數。", texts[0]);
    EXPECT_EQ("請輸入一個正整數。", texts[5]);
    EXPECT_EQ("請輸入一個介於 0 和 255 之間的整數。", texts[7]);
    EXPECT_EQ("請輸入一個整數。", texts[9]);
}

TEST_F(DlgDdxTest, RealNumbers)
{
    // An exponent is accepted, but a number followed by anything except blanks is refused as a
    // whole.
    const ParseCase<double> doubles[] = {
        { "3.5", TRUE, 3.5 }, { " -0.125 ", TRUE, -0.125 }, { "1e3", TRUE, 1000.0 },
        { "1.5.2", FALSE, 0 }, { "abc", FALSE, 0 }, { "", FALSE, 0 },
    };
    ExpectParsed(IDC_DLG_PRICE, doubles, 9.0);
    EXPECT_EQ("請輸入一個數字。", DlgMessageBoxCapture::Texts().back());

    // Shown with the type's precision
    double d = 0.1;
    // Printed with the digits of a double, this value would appear as 0.100000001490116; the short
    // form below needs the precision of a float.
    float f = 0.1f;
    Load([&](CDataExchange* pDX) {
        DDX_Text(pDX, IDC_DLG_PRICE, d);
        DDX_Text(pDX, IDC_DLG_COUNT, f);
    });
    EXPECT_STREQ("0.1", Text(IDC_DLG_PRICE));
    EXPECT_STREQ("0.1", Text(IDC_DLG_COUNT));
    // This value needs eight digits; the usual six would show it as 1.23457e+06.
    d = 1234567.5;
    Load([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_DLG_PRICE, d); });
    EXPECT_STREQ("1234567.5", Text(IDC_DLG_PRICE));
}

TEST_F(DlgDdxTest, StringsAndFixedBuffers)
{
    CString s = "元大台灣50";
    Load([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_DLG_NAME, s); });
    EXPECT_STREQ("元大台灣50", Text(IDC_DLG_NAME));

    // A fixed buffer is cut at its size, never inside a Big5 character.
    m_dlg.SetDlgItemText(IDC_DLG_NAME, "ab中文字");
    // The text has 8 bytes in Big5 and the buffer has room for 5 and a NUL. The fifth byte would
    // be the first half of "文", so the copy ends after 4 bytes.
    char buf[6];
    // The filling makes a missing NUL visible, since the buffer would otherwise run on into the x
    // characters.
    memset(buf, 'x', sizeof(buf));
    EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_DLG_NAME, buf, sizeof(buf)); }));
    EXPECT_STREQ("ab中", buf);
    // Here the 4 bytes of "ab中" and the NUL fill the buffer exactly.
    char buf2[5];
    EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX_Text(pDX, IDC_DLG_NAME, buf2, sizeof(buf2)); }));
    EXPECT_STREQ("ab中", buf2);

    // DDV_MaxChars limits the edit when loading and refuses longer text when saving.
    Load([&](CDataExchange* pDX) {
        // DDX_Text has to come first: DDV_MaxChars is given no control id and applies to the
        // control that the DDX call prepared.
        DDX_Text(pDX, IDC_DLG_NAME, s);
        // The string still holds 10 bytes, more than the limit, but loading does not refuse it; it
        // just sets the limit on the edit control.
        DDV_MaxChars(pDX, s, 6);
    });
    EXPECT_EQ(6, (int)m_dlg.SendDlgItemMessage(IDC_DLG_NAME, EM_GETLIMITTEXT));
    // Zero puts the control back to its own maximum, so the refusal that follows comes from the
    // check when saving.
    m_dlg.SendDlgItemMessage(IDC_DLG_NAME, EM_SETLIMITTEXT, 0);
    m_dlg.SetDlgItemText(IDC_DLG_NAME, "1234567");
    EXPECT_FALSE(Save([&](CDataExchange* pDX) {
        DDX_Text(pDX, IDC_DLG_NAME, s);
        DDV_MaxChars(pDX, s, 6);
    }));
    EXPECT_EQ("請輸入不超過 6 個字元。", DlgMessageBoxCapture::Texts().back());
}

TEST_F(DlgDdxTest, MinMaxValidationOnlyWhenSaving)
{
    struct Case
    {
        const char* name;
        std::function<void(CDataExchange*)> ddv;
        const char* prompt;
    };
    // Each value lies outside its limits, some below, such as 0 for 1 to 9, and some above, such
    // as 10. The DWORD limit of 3000000000 is larger than INT_MAX, so the message has to print it
    // unsigned.
    const Case cases[] = {
        { "int", [](CDataExchange* pDX) { DDV_MinMaxInt(pDX, 0, 1, 9); }, "請輸入一個介於 1 和 9 之間的整數。" },
        { "long", [](CDataExchange* pDX) { DDV_MinMaxLong(pDX, -5L, -4L, 4L); }, "請輸入一個介於 -4 和 4 之間的整數。" },
        { "uint", [](CDataExchange* pDX) { DDV_MinMaxUInt(pDX, 10u, 1u, 9u); }, "請輸入一個介於 1 和 9 之間的整數。" },
        { "dword", [](CDataExchange* pDX) { DDV_MinMaxDWord(pDX, 0, 1, 3000000000u); }, "請輸入一個介於 1 和 3000000000 之間的整數。" },
        { "double", [](CDataExchange* pDX) { DDV_MinMaxDouble(pDX, 0.5, 1.25, 2.5); }, "請輸入一個介於 1.25 和 2.5 之間的數字。" },
        { "float", [](CDataExchange* pDX) { DDV_MinMaxFloat(pDX, 3.0f, 0.5f, 1.5f); }, "請輸入一個介於 0.5 和 1.5 之間的數字。" },
        { "byte", [](CDataExchange* pDX) { DDV_MinMaxByte(pDX, 1, 2, 3); }, "請輸入一個介於 2 和 3 之間的整數。" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        size_t nBefore = DlgMessageBoxCapture::Texts().size();
        EXPECT_FALSE(Save([&](CDataExchange* pDX) {
            // The checks report against the edit control prepared last. No DDX call runs here to
            // prepare one, so the test does it by hand.
            pDX->PrepareEditCtrl(IDC_DLG_COUNT);
            c.ddv(pDX);
        }));
        ASSERT_EQ(nBefore + 1, DlgMessageBoxCapture::Texts().size());
        EXPECT_EQ(c.prompt, DlgMessageBoxCapture::Texts().back());
        // Loading out-of-range data is no user error.
        Load([&](CDataExchange* pDX) { c.ddv(pDX); });
        EXPECT_EQ(nBefore + 1, DlgMessageBoxCapture::Texts().size());
    }
    // In range: silent
    EXPECT_TRUE(Save([](CDataExchange* pDX) { DDV_MinMaxInt(pDX, 5, 1, 9); }));
}

TEST_F(DlgDdxTest, ButtonsListsAndCombos)
{
    CListBox* pList = static_cast<CListBox*>(m_dlg.GetDlgItem(IDC_DLG_LIST));
    // The indexes expected below, 1 for "上櫃" and 2 for "上市櫃", rely on the list keeping the order
    // of insertion.
    for (const char* s : { "上市", "上櫃", "上市櫃" })
        pList->AddString(s);
    CComboBox* pSymbol = static_cast<CComboBox*>(m_dlg.GetDlgItem(IDC_DLG_SYMBOL));
    // The longer "2330 台積電" stands before the plain "2330", so that the prefix search and the
    // exact search find different items.
    for (const char* s : { "2330 台積電", "2317 鴻海", "2330" })
        pSymbol->AddString(s);

    int nCheck = 1, nRadio = 2, nKind = 1, nListIndex = -1;
    CString strList = "上櫃", strSymbol = "2330", strExact = "2330";
    Load([&](CDataExchange* pDX) {
        DDX_Check(pDX, IDC_DLG_ENABLE, nCheck);
        DDX_Radio(pDX, IDC_DLG_RADIO1, nRadio);
        DDX_CBIndex(pDX, IDC_DLG_KIND, nKind);
        DDX_LBString(pDX, IDC_DLG_LIST, strList);
    });
    EXPECT_EQ(BST_CHECKED, (int)m_dlg.IsDlgButtonChecked(IDC_DLG_ENABLE));
    // A value that is no check state unchecks the button, and the load also writes the corrected 0
    // back into the variable.
    int nBadCheck = 7;
    Load([&](CDataExchange* pDX) { DDX_Check(pDX, IDC_DLG_ENABLE, nBadCheck); });
    EXPECT_EQ(0, nBadCheck);
    EXPECT_EQ(BST_UNCHECKED, (int)m_dlg.IsDlgButtonChecked(IDC_DLG_ENABLE));
    // The radio value counts from 0 at the first button of the group, so 2 means the third.
    EXPECT_EQ(IDC_DLG_RADIO3, m_dlg.GetCheckedRadioButton(IDC_DLG_RADIO1, IDC_DLG_RADIO3));
    EXPECT_EQ(1, (int)m_dlg.SendDlgItemMessage(IDC_DLG_KIND, CB_GETCURSEL));
    EXPECT_EQ(1, pList->GetCurSel());

    // Prefix search picks the first item that begins with the text; the exact form the
    // item that equals it.
    Load([&](CDataExchange* pDX) { DDX_CBString(pDX, IDC_DLG_SYMBOL, strSymbol); });
    EXPECT_EQ(0, pSymbol->GetCurSel());
    Load([&](CDataExchange* pDX) { DDX_CBStringExact(pDX, IDC_DLG_SYMBOL, strExact); });
    EXPECT_EQ(2, pSymbol->GetCurSel());
    // No item equals this text, so it goes into the combo box's edit field instead of selecting
    // anything.
    CString strNew = "9999";
    Load([&](CDataExchange* pDX) { DDX_CBStringExact(pDX, IDC_DLG_SYMBOL, strNew); });
    EXPECT_STREQ("9999", Text(IDC_DLG_SYMBOL));

    m_dlg.CheckDlgButton(IDC_DLG_ENABLE, BST_CHECKED);
    // The first radio button and the last list item differ from what was loaded, so the values
    // checked after saving must come from the controls.
    m_dlg.CheckRadioButton(IDC_DLG_RADIO1, IDC_DLG_RADIO3, IDC_DLG_RADIO1);
    pList->SetCurSel(2);
    EXPECT_TRUE(Save([&](CDataExchange* pDX) {
        DDX_Check(pDX, IDC_DLG_ENABLE, nCheck);
        DDX_Radio(pDX, IDC_DLG_RADIO1, nRadio);
        DDX_LBString(pDX, IDC_DLG_LIST, strList);
        DDX_LBIndex(pDX, IDC_DLG_LIST, nListIndex);
        // The text comes from the edit field, where the last load left "9999", and replaces the
        // "2330" in the variable.
        DDX_CBString(pDX, IDC_DLG_SYMBOL, strSymbol);
    }));
    EXPECT_EQ(1, nCheck);
    EXPECT_EQ(0, nRadio);
    EXPECT_STREQ("上市櫃", strList);
    EXPECT_EQ(2, nListIndex);
    EXPECT_STREQ("9999", strSymbol);

    // No radio button checked: -1; a drop-down list without selection: empty text.
    for (int id = IDC_DLG_RADIO1; id <= IDC_DLG_RADIO3; ++id)
        m_dlg.CheckDlgButton(id, BST_UNCHECKED);
    int nAdded = (int)m_dlg.SendDlgItemMessage(IDC_DLG_KIND, CB_ADDSTRING, 0, (LPARAM) "興櫃");
    m_dlg.SendDlgItemMessage(IDC_DLG_KIND, CB_SETCURSEL, (WPARAM)-1);
    // Starting from "x" shows that saving writes the empty text and does not merely leave the
    // variable alone.
    CString strKind = "x";
    EXPECT_TRUE(Save([&](CDataExchange* pDX) {
        DDX_Radio(pDX, IDC_DLG_RADIO1, nRadio);
        DDX_CBString(pDX, IDC_DLG_KIND, strKind);
    }));
    EXPECT_EQ(-1, nRadio);
    EXPECT_STREQ("", strKind);
    // The index returned by CB_ADDSTRING is used because a sorted combo box may place the new item
    // anywhere.
    m_dlg.SendDlgItemMessage(IDC_DLG_KIND, CB_SETCURSEL, (WPARAM)nAdded);
    EXPECT_TRUE(Save([&](CDataExchange* pDX) { DDX_CBString(pDX, IDC_DLG_KIND, strKind); }));
    EXPECT_STREQ("興櫃", strKind);
}

TEST_F(DlgDdxTest, ScrollBarAndSlider)
{
    ::SetScrollRange(::GetDlgItem(m_dlg.m_hWnd, IDC_DLG_SCROLL), SB_CTL, 0, 50, FALSE);
    int nScroll = 20, nSlider = 300;
    Load([&](CDataExchange* pDX) {
        DDX_Scroll(pDX, IDC_DLG_SCROLL, nScroll);
        DDX_Slider(pDX, IDC_DLG_SLIDER, nSlider);
        // When loading, this call gives the slider its range. The position of 450 set further down
        // needs it, since a slider keeps its position within its range.
        DDV_MinMaxSlider(pDX, (DWORD)nSlider, 100, 500);
    });
    // 20 lies within the range of 0 to 50 set above; a scroll bar would move a position outside
    // its range to the nearest end.
    EXPECT_EQ(20, ::GetScrollPos(::GetDlgItem(m_dlg.m_hWnd, IDC_DLG_SCROLL), SB_CTL));
    EXPECT_EQ(100, (int)m_dlg.SendDlgItemMessage(IDC_DLG_SLIDER, TBM_GETRANGEMIN));
    EXPECT_EQ(500, (int)m_dlg.SendDlgItemMessage(IDC_DLG_SLIDER, TBM_GETRANGEMAX));
    m_dlg.SendDlgItemMessage(IDC_DLG_SLIDER, TBM_SETPOS, TRUE, 450);
    ::SetScrollPos(::GetDlgItem(m_dlg.m_hWnd, IDC_DLG_SCROLL), SB_CTL, 35, FALSE);
    EXPECT_TRUE(Save([&](CDataExchange* pDX) {
        DDX_Scroll(pDX, IDC_DLG_SCROLL, nScroll);
        DDX_Slider(pDX, IDC_DLG_SLIDER, nSlider);
    }));
    EXPECT_EQ(35, nScroll);
    EXPECT_EQ(450, nSlider);
}

TEST_F(DlgDdxTest, MissingControlStopsTheExchange)
{
    // A missing control is a program error: the exchange stops with an exception.
    CDataExchange dx(&m_dlg, TRUE);
    bool bThrown = false;
    try
    {
        // The dialog has no control with this id. The call is made directly because Save catches
        // CUserException alone, while this error arrives as a CNotSupportedException.
        dx.PrepareCtrl(3999);
    }
    catch (CNotSupportedException* e)
    {
        e->Delete();
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
}
