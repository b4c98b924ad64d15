// The market breadth settings sheet run modally and driven through its controls: the indicator
// list, the drawing type and overlay rules of the leading indicators, the title written at once,
// and the line width and the fonts stored with OK.
#include "AdvModeSheet.h"

#include "FontMgr.h"
#include "FontSizeCombo.h"
#include "AppGlobals.h"
#include "ModeSheetRun.h"
#include "PaneRecord.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Two ways of running the sheet are used here. RunSheet takes a callback that works on the page's
// controls while the sheet is up, and values read there are copied into locals to be compared
// after it returns. Other tests call Create and send the sheet commands directly. Either way
// GetData gives a reference to the sheet's own copy, so what a handler writes can be seen at once.
class AdvModeSheetTest : public ModeSheetTest
{
protected:
    // The names are consecutive string resources, so ID 1 loads 44005 and ID 12 loads 44016. ID 0
    // would load 44004, which no test asks for.
    static CString Name(int nAdvID)
    {
        CString str;
        str.LoadString(44004 + nAdvID);
        return str;
    }
};

} // namespace

TEST_F(AdvModeSheetTest, TheIndicatorListNamesTheTwelveAndShowsTheChosenOne)
{
    // nSel is the zero-based list position, nAdvID - 1 for the twelve and 0 for an ID outside
    // them. nShownType is the type whose button is ticked, which can differ from the stored nType:
    // 11 and 12 are stored with type 1 but show 2.
    struct Case { int nAdvID; int nType; int nOverlap; int nSel; bool bTypes; bool bOverlap; int nShownType; } cases[] = {
        // The index: both types, the overlay offered.
        {1, 1, 1, 0, true, true, 1},
        // Another Taiwan measure: both types, no overlay.
        {6, 2, 0, 5, true, false, 2},
        // A leading indicator: the type shown is "from the open", nothing to choose.
        {11, 1, 1, 10, false, false, 2},
        {12, 1, 1, 11, false, false, 2},
        // Outside the twelve: the first shown, the copy keeps its value.
        {0, 1, 0, 0, true, true, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nAdvID);
        CAdvModeSheet sheet(NULL);
        CAdvModeData& d = sheet.GetData();
        d.SetAdvID(c.nAdvID);
        d.SetType(c.nType);
        d.SetOverlap(c.nOverlap);
        d.SetShowTitle(1);
        // A count of 0 and a selection of -1 match no row of the table, so the case fails if the
        // callback never runs.
        int nCount = 0, nSel = -1;
        std::string strFirst, strLast;
        bool bLatest = false, bFromOpen = false, bTypesOn = false, bOverlapOn = false, bTitle = false;
        RunSheet(sheet, [&] {
            HWND h = Page(sheet);
            nCount = (int)::SendDlgItemMessageA(h, IDC_ADV_INDICATOR, CB_GETCOUNT, 0, 0);
            nSel = ComboSel(h, IDC_ADV_INDICATOR);
            // CB_GETLBTEXT copies without knowing the size of the buffer, so this must stay longer
            // than the longest indicator name.
            char sz[128] = "";
            ::SendDlgItemMessageA(h, IDC_ADV_INDICATOR, CB_GETLBTEXT, 0, (LPARAM)sz);
            strFirst = sz;
            ::SendDlgItemMessageA(h, IDC_ADV_INDICATOR, CB_GETLBTEXT, 11, (LPARAM)sz);
            strLast = sz;
            bLatest = Ticked(h, IDC_ADV_LATEST);
            bFromOpen = Ticked(h, IDC_ADV_FROMOPEN);
            bTypesOn = Enabled(h, IDC_ADV_LATEST) && Enabled(h, IDC_ADV_FROMOPEN);
            bOverlapOn = Enabled(h, IDC_ADV_OVERLAP);
            bTitle = Ticked(h, IDC_ADV_SHOWTITLE);
        });
        EXPECT_EQ(12, nCount);
        // The list order is the ID order: position 0 holds ID 1 and position 11 holds ID 12. The
        // handlers' step from position to ID rests on this.
        EXPECT_EQ(std::string((LPCSTR)Name(1)), strFirst);
        EXPECT_EQ(std::string((LPCSTR)Name(12)), strLast);
        EXPECT_EQ(c.nSel, nSel);
        // Each button is compared on its own, so a page with both types ticked, or with neither,
        // fails.
        EXPECT_EQ(c.nShownType == 1, bLatest);
        EXPECT_EQ(c.nShownType == 2, bFromOpen);
        EXPECT_EQ(c.bTypes, bTypesOn);
        EXPECT_EQ(c.bOverlap, bOverlapOn);
        EXPECT_TRUE(bTitle);
        EXPECT_EQ(c.nAdvID, d.GetAdvID());
        EXPECT_EQ(c.nType, d.GetType()) << "the type itself is not changed";
        // The table stores an overlay of 1 for both leading indicators. The callback chooses
        // nothing, so opening the page is enough to clear it, while the type above keeps its
        // stored 1.
        if (c.nAdvID == 11 || c.nAdvID == 12)
        {
            EXPECT_EQ(0, d.GetOverlap());
        }
    }
}

// One open sheet is taken from indicator 1 to 12, then 3, then back to 1. Each step starts from
// the state the one before it left, so the steps can't be reordered.
TEST_F(AdvModeSheetTest, ChoosingALeadingIndicatorTakesTheTypeFromTheOpenAndDropsTheOverlay)
{
    CAdvModeSheet sheet(NULL);
    CAdvModeData& d = sheet.GetData();
    d.SetAdvID(1);
    d.SetType(1);
    d.SetOverlap(1);
    d.SetShowTitle(1);
    bool bBack = false, bOverlapBack = false;
    RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        // Position 11 is ID 12. Choosing it also rewrites the stored type, from 1 to 2, which
        // merely opening the sheet on such an indicator does not do.
        Choose(h, IDC_ADV_INDICATOR, 11, true);
        EXPECT_EQ(12, d.GetAdvID());
        EXPECT_EQ(2, d.GetType());
        EXPECT_EQ(0, d.GetOverlap());
        EXPECT_TRUE(Ticked(h, IDC_ADV_FROMOPEN));
        EXPECT_FALSE(Ticked(h, IDC_ADV_LATEST));
        EXPECT_FALSE(Ticked(h, IDC_ADV_OVERLAP));
        EXPECT_FALSE(Enabled(h, IDC_ADV_LATEST));
        EXPECT_FALSE(Enabled(h, IDC_ADV_OVERLAP));
        // Back to a Taiwan measure: the types come back, the overlay only for the index.
        Choose(h, IDC_ADV_INDICATOR, 2, true);
        // Both flags have to be read here, because choosing position 0 further down enables the
        // overlay again.
        bBack = Enabled(h, IDC_ADV_LATEST) && Enabled(h, IDC_ADV_FROMOPEN);
        bOverlapBack = Enabled(h, IDC_ADV_OVERLAP);
        EXPECT_EQ(3, d.GetAdvID());
        ::CheckDlgButton(h, IDC_ADV_FROMOPEN, BST_UNCHECKED);
        ::CheckDlgButton(h, IDC_ADV_LATEST, BST_CHECKED);
        // CheckDlgButton moves the ticks without sending a click notification, so the ticks are
        // set first and the Click then brings the change to the handler.
        Click(h, IDC_ADV_LATEST);
        EXPECT_EQ(1, d.GetType());
        Choose(h, IDC_ADV_INDICATOR, 0, true);
        EXPECT_TRUE(Enabled(h, IDC_ADV_OVERLAP));
        ::CheckDlgButton(h, IDC_ADV_OVERLAP, BST_CHECKED);
        // The overlay was dropped to 0 when ID 12 was chosen; this shows that it can be stored
        // again once the index is back.
        Click(h, IDC_ADV_OVERLAP);
        EXPECT_EQ(1, d.GetOverlap());
        // The title is written at once.
        ::CheckDlgButton(h, IDC_ADV_SHOWTITLE, BST_UNCHECKED);
        Click(h, IDC_ADV_SHOWTITLE);
        EXPECT_EQ(0, d.GetShowTitle());
    });
    EXPECT_TRUE(bBack);
    EXPECT_FALSE(bOverlapBack);
}

// Values are stored at two different moments: the font size as soon as it changes, the line width
// with OK. The assertions before and after the button press keep the two apart.
TEST_F(AdvModeSheetTest, OKStoresTheLineWidthTheFontsAndShowsTheSeparator)
{
    // Without face names there is nothing to choose in the face lists, so both face blocks are
    // skipped when this is 0.
    const int nFaces = (int)GetFontMgr().GetFaceNames().GetCount();
    CAdvModeSheet sheet(NULL);
    CAdvModeData& d = sheet.GetData();
    d.SetAdvID(2);
    d.SetType(2);
    d.SetLineWidth(3);
    d.SetFontSize(12);
    d.SetTextFontFace("");
    d.SetDigitFontFace("");
    int nWidths = 0, nWidthSel = -1, nSize = 0;
    std::string strText, strDigit;
    std::string strTextShown;
    const INT_PTR nResult = RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        ExpectSeparatorsPainted(h, {IDC_ADV_LINE});
        nWidths = (int)::SendDlgItemMessageA(h, IDC_ADV_LINEWIDTH, CB_GETCOUNT, 0, 0);
        nWidthSel = ComboSel(h, IDC_ADV_LINEWIDTH);
        // CWnd::FromHandle may return a temporary object, so the pointer is used within the call
        // and not kept.
        nSize = GetComboFontSize((CComboBox*)CWnd::FromHandle(::GetDlgItem(h, IDC_ADV_FONTSIZE)));
        strTextShown = Text(h, IDC_ADV_TEXTFACE);
        Choose(h, IDC_ADV_LINEWIDTH, 4, true);
        // A selection made by code brings no CBN_SELCHANGE from Windows. The WM_COMMAND below
        // supplies it; without it the handler would not learn of the 20.
        SelectComboFontSize((CComboBox*)CWnd::FromHandle(::GetDlgItem(h, IDC_ADV_FONTSIZE)), 20);
        ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_ADV_FONTSIZE, CBN_SELCHANGE),
                       (LPARAM)::GetDlgItem(h, IDC_ADV_FONTSIZE));
        EXPECT_EQ(20, d.GetFontSize()) << "the size is taken at once";
        if (nFaces > 0)
        {
            // The last entry goes to the text face and the first to the digit face, so with two or
            // more faces a mix-up of the two shows.
            const int nLast = (int)::SendDlgItemMessageA(h, IDC_ADV_TEXTFACE, CB_GETCOUNT, 0, 0) - 1;
            Choose(h, IDC_ADV_TEXTFACE, nLast, true);
            Choose(h, IDC_ADV_DIGITFACE, 0, true);
            strText = Text(h, IDC_ADV_TEXTFACE);
            strDigit = Text(h, IDC_ADV_DIGITFACE);
        }
        // This must come before the button press, which stores the chosen width.
        EXPECT_EQ(3, d.GetLineWidth()) << "the line width waits for OK";
        sheet.PressButton(PSBTN_OK);
        PumpMessages();
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_EQ(5, nWidths);
    // Position n stands for width n + 1: the stored 3 is shown at position 2, and choosing
    // position 4 stores 5.
    EXPECT_EQ(2, nWidthSel);
    EXPECT_EQ(12, nSize);
    EXPECT_EQ(5, d.GetLineWidth());
    EXPECT_EQ(20, d.GetFontSize());
    if (nFaces > 0)
    {
        EXPECT_FALSE(strTextShown.empty()) << "an empty face shows the built-in one";
        EXPECT_STREQ(strText.c_str(), d.GetTextFontFace());
        EXPECT_STREQ(strDigit.c_str(), d.GetDigitFontFace());
    }
    EXPECT_EQ(2, d.GetAdvID());
    EXPECT_EQ(2, d.GetType());
}

namespace {

// The stored defaults of mode 3, put back at the end of the test.
class CAdvDefaultsKept
{
public:
    // dynamic_cast gives NULL when the default record has no mode 3 data of this type. Saving and
    // restoring are then skipped, and the tests stop at their ASSERT on Get.
    CAdvDefaultsKept() : m_pData(dynamic_cast<CAdvModeData*>(GetDefaultPaneRecord().GetModeData(3)))
    {
        if (m_pData != NULL)
        {
            m_saved.CopyFontSettings(*m_pData);
            m_saved.CopyFrom(*m_pData);
        }
    }
    // The destructor also runs when an ASSERT leaves the test early, so changed defaults don't
    // reach the tests that follow.
    ~CAdvDefaultsKept()
    {
        if (m_pData != NULL)
        {
            m_pData->CopyFontSettings(m_saved);
            m_pData->CopyFrom(m_saved);
        }
    }
    // This is the live default data and not the saved copy: what a test sets through it holds for
    // the program until the destructor runs.
    CAdvModeData* Get() const { return m_pData; }

private:
    // Points into the default pane record and is not owned here.
    CAdvModeData* m_pData;
    CAdvModeData m_saved;
};

} // namespace

// AdvID 0 stays in the copy until the user picks an indicator; "使用預設值" takes stored defaults
// with AdvID 0 repaired to 1 with Type 1, and the page shows them.
TEST_F(AdvModeSheetTest, UseDefaultsRepairsAnIndicatorOutsideTheTwelve)
{
    // Declared before the sheet and therefore destroyed after it, so the defaults are put back
    // once the sheet object is gone.
    CAdvDefaultsKept kept;
    ASSERT_TRUE(kept.Get() != NULL);
    // The ID is invalid and the type is 2, so both must change in the repair; the width of 3 is
    // valid and must come through as it is.
    kept.Get()->SetAdvID(0);
    kept.Get()->SetType(2);
    kept.Get()->SetLineWidth(3);
    CAdvModeSheet sheet(NULL);
    CAdvModeData& d = sheet.GetData();
    d.SetAdvID(0);
    d.SetType(2);
    // Create returns at once, unlike a modal run, so the test itself has to destroy the window at
    // the end.
    ASSERT_TRUE(sheet.Create(NULL));
    HWND h = sheet.GetGeneralPage().GetSafeHwnd();
    EXPECT_EQ(0, ComboSel(h, IDC_ADV_INDICATOR));
    EXPECT_EQ(0, d.GetAdvID()) << "kept until one is picked";
    // The answer must be set first, because SendMessage returns only after the command's handler
    // has finished.
    ovSetMessageAnswer(IDYES);
    sheet.SendMessage(WM_COMMAND, ID_MODESHEET_USE_DEFAULTS);
    EXPECT_EQ(1, d.GetAdvID());
    EXPECT_EQ(1, d.GetType());
    // The sheet's copy was never given a width by the test, so the 3 shows that the stored
    // defaults were taken over.
    EXPECT_EQ(3, d.GetLineWidth());
    EXPECT_EQ(0, ComboSel(h, IDC_ADV_INDICATOR));
    EXPECT_TRUE(Ticked(h, IDC_ADV_LATEST));
    EXPECT_EQ(2, ComboSel(h, IDC_ADV_LINEWIDTH));
    sheet.DestroyWindow();
}

// "設為預設值" stores the line width and the faces shown at that moment with what the handlers
// wrote at once.
TEST_F(AdvModeSheetTest, StoreDefaultsTakesTheLineWidthAndFacesShownThen)
{
    CAdvDefaultsKept kept;
    ASSERT_TRUE(kept.Get() != NULL);
    // A fixed face list makes the positions chosen below mean the same faces on every machine.
    CTestFaceMap faces({"Arial", "Tahoma", "Verdana"});
    CAdvModeSheet sheet(NULL);
    sheet.GetData().SetAdvID(1);
    sheet.GetData().SetLineWidth(1);
    sheet.GetData().SetShowTitle(1);
    ASSERT_TRUE(sheet.Create(NULL));
    HWND h = sheet.GetGeneralPage().GetSafeHwnd();
    Choose(h, IDC_ADV_LINEWIDTH, 4, true);
    Choose(h, IDC_ADV_TEXTFACE, 1, true);  // Tahoma
    Choose(h, IDC_ADV_DIGITFACE, 0, true); // Arial
    ::CheckDlgButton(h, IDC_ADV_SHOWTITLE, BST_UNCHECKED);
    Click(h, IDC_ADV_SHOWTITLE);
    ovSetMessageAnswer(IDYES);
    // OK is never pressed, so the width of 5 has to be taken from the control for this command.
    sheet.SendMessage(WM_COMMAND, ID_MODESHEET_STORE_DEFAULTS);
    EXPECT_EQ(5, kept.Get()->GetLineWidth());
    EXPECT_EQ(CString("Tahoma"), kept.Get()->GetTextFontFace());
    EXPECT_EQ(CString("Arial"), kept.Get()->GetDigitFontFace());
    EXPECT_EQ(0, kept.Get()->GetShowTitle());
    EXPECT_EQ(1, kept.Get()->GetInit());
    sheet.DestroyWindow();
}
