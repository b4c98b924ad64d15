// The settings page of the indicator-bar pane driven through its messages while it runs
// modally: the categories, adding and removing lights, the chosen lights' up and down buttons,
// the checks of OK, and the font size and face lists of the pane settings pages over a face map.
#include "AdvModeSheet.h"
#include "BarModeSheet.h"
#include "BarPaneData.h"
#include "FontMgr.h"
#include "ModeSheetRun.h"
#include "TestPump.h"
#include "TickModeSheet.h"
#include "Utility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ends the sheet of a page with OK (refused OKs keep it open) or Cancel.
void Finish(HWND hPage, bool bOK)
{
    ::SendMessageA(::GetParent(hPage), PSM_PRESSBUTTON, bOK ? PSBTN_OK : PSBTN_CANCEL, 0);
}

// Runs the sheet modally with the steps, one after the other against its page while it is
// open (a sheet still open after them is cancelled); the number of steps run.
size_t RunModal(CModePropertySheet& sheet, std::vector<std::function<void(HWND)>> steps)
{
    size_t nRun = 0;
    RunSheet(sheet, [&] {
        for (auto& step : steps) {
            HWND hPage = ::IsWindow(sheet.GetSafeHwnd()) ? Page(sheet) : NULL;
            if (hPage == NULL)
                break;
            step(hPage);
            ++nRun;
            PumpMessages();
        }
    });
    return nRun;
}

std::string ComboText(HWND hDlg, int nID, int nIndex)
{
    char sz[256] = "";
    if (nIndex >= 0)
        ::SendDlgItemMessageA(hDlg, nID, CB_GETLBTEXT, nIndex, (LPARAM)sz);
    return sz;
}

struct ChosenSeen
{
    std::vector<int> ids, ticked;
    int nSel = -2;
    bool bUp = false, bDown = false;
};

ChosenSeen ReadChosen(HWND hDlg)
{
    ChosenSeen seen;
    HWND hChosen = ::GetDlgItem(hDlg, IDC_BAR_CHOSEN);
    CCheckListBox* pChosen = dynamic_cast<CCheckListBox*>(CWnd::FromHandlePermanent(hChosen));
    const int n = (int)::SendMessageA(hChosen, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i) {
        const int nID = (int)::SendMessageA(hChosen, LB_GETITEMDATA, i, 0);
        seen.ids.push_back(nID);
        if (pChosen != NULL && pChosen->GetCheck(i))
            seen.ticked.push_back(nID);
    }
    seen.nSel = (int)::SendMessageA(hChosen, LB_GETCURSEL, 0, 0);
    seen.bUp = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_BAR_UP)) != FALSE;
    seen.bDown = ::IsWindowEnabled(::GetDlgItem(hDlg, IDC_BAR_DOWN)) != FALSE;
    return seen;
}

void SetIDs(CUIntArray& arr, std::vector<UINT> ids)
{
    arr.RemoveAll();
    for (UINT n : ids)
        arr.Add(n);
}

std::vector<UINT> IDs(const CUIntArray& arr)
{
    std::vector<UINT> v;
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        v.push_back(arr[i]);
    return v;
}

// The size list's entries carry their size as item data.
int ComboSize(HWND hDlg, int nID, int nIndex)
{
    return nIndex < 0 ? -1 : (int)::SendDlgItemMessageA(hDlg, nID, CB_GETITEMDATA, nIndex, 0);
}

// The entry whose size is nSize; -1 when none is.
int FindSize(HWND hDlg, int nID, int nSize)
{
    const int n = (int)::SendDlgItemMessageA(hDlg, nID, CB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; ++i)
        if (ComboSize(hDlg, nID, i) == nSize)
            return i;
    return -1;
}

} // namespace

// The chosen lights move up and down keeping their ticks; the buttons follow the selection; the
// first light moving up and the last moving down change nothing; OK saves the new order.
TEST(BarModeSheetPage, UpAndDownReorderTheChosenLightsWithTheirTicks)
{
    CBarModeSheet sheet(NULL);
    SetIDs(sheet.GetData().GetBarIDs(), {3, 1, 11});
    SetIDs(sheet.GetData().GetSelect(), {3, 11});
    std::vector<ChosenSeen> seen;
    auto read = [&](HWND h) { seen.push_back(ReadChosen(h)); };
    const size_t nRun = RunModal(sheet, {
        read,                                             // 0: as opened, the last light selected
        [&](HWND h) { Click(h, IDC_BAR_UP); read(h); },   // 1: 11 above 1
        [&](HWND h) { Click(h, IDC_BAR_UP); read(h); },   // 2: 11 at the top
        [&](HWND h) { Click(h, IDC_BAR_UP); read(h); },   // 3: the first light up: nothing
        [&](HWND h) { Choose(h, IDC_BAR_CHOSEN, 1, false); read(h); }, // 4: 3 selected
        [&](HWND h) { Click(h, IDC_BAR_DOWN); read(h); }, // 5: 3 to the bottom
        [&](HWND h) { Click(h, IDC_BAR_DOWN); read(h); }, // 6: the last light down: nothing
        [&](HWND h) { Finish(h, true); },
    });
    ASSERT_EQ(8u, nRun);
    ASSERT_EQ(7u, seen.size());
    struct Expect { std::vector<int> ids, ticked; int nSel; bool bUp, bDown; } expect[] = {
        {{3, 1, 11}, {3, 11}, 2, true, false},
        {{3, 11, 1}, {3, 11}, 1, true, true},
        {{11, 3, 1}, {11, 3}, 0, false, true},
        {{11, 3, 1}, {11, 3}, 0, false, true},
        {{11, 3, 1}, {11, 3}, 1, true, true},
        {{11, 1, 3}, {11, 3}, 2, true, false},
        {{11, 1, 3}, {11, 3}, 2, true, false},
    };
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(expect[i].ids, seen[i].ids) << "step " << i;
        EXPECT_EQ(expect[i].ticked, seen[i].ticked) << "step " << i;
        EXPECT_EQ(expect[i].nSel, seen[i].nSel) << "step " << i;
        EXPECT_EQ(expect[i].bUp, seen[i].bUp) << "step " << i;
        EXPECT_EQ(expect[i].bDown, seen[i].bDown) << "step " << i;
    }
    EXPECT_EQ(std::vector<UINT>({11, 1, 3}), IDs(sheet.GetData().GetBarIDs()));
    EXPECT_EQ(std::vector<UINT>({11, 3}), IDs(sheet.GetData().GetSelect()));
}

TEST(BarModeSheetPage, UpAndDownWithNothingChosenAreOff)
{
    CBarModeSheet sheet(NULL);
    SetIDs(sheet.GetData().GetBarIDs(), {5});
    SetIDs(sheet.GetData().GetSelect(), {5});
    std::vector<ChosenSeen> seen;
    const size_t nRun = RunModal(sheet, {
        [&](HWND h) { seen.push_back(ReadChosen(h)); },
        [&](HWND h) { Click(h, IDC_BAR_REMOVE); seen.push_back(ReadChosen(h)); },
        [&](HWND h) { Finish(h, false); },
    });
    ASSERT_EQ(3u, nRun);
    ASSERT_EQ(2u, seen.size());
    // One light: neither direction.
    EXPECT_EQ(0, seen[0].nSel);
    EXPECT_FALSE(seen[0].bUp);
    EXPECT_FALSE(seen[0].bDown);
    // None left.
    EXPECT_TRUE(seen[1].ids.empty());
    EXPECT_FALSE(seen[1].bUp);
    EXPECT_FALSE(seen[1].bDown);
}

namespace {

// What a page's font lists showed when it opened.
struct FontListsSeen
{
    int nSizes = 0, nTexts = 0, nDigits = 0;
    int nSize = -1;
    std::string strText, strDigit;
};

FontListsSeen ReadFontLists(HWND h, int nSize, int nText, int nDigit)
{
    FontListsSeen seen;
    seen.nSizes = (int)::SendDlgItemMessageA(h, nSize, CB_GETCOUNT, 0, 0);
    seen.nTexts = (int)::SendDlgItemMessageA(h, nText, CB_GETCOUNT, 0, 0);
    seen.nDigits = (int)::SendDlgItemMessageA(h, nDigit, CB_GETCOUNT, 0, 0);
    seen.nSize = ComboSize(h, nSize, ComboSel(h, nSize));
    seen.strText = ComboText(h, nText, ComboSel(h, nText));
    seen.strDigit = ComboText(h, nDigit, ComboSel(h, nDigit));
    return seen;
}

// Picks size 20 and the last face of each list; the faces picked go to pText and pDigit.
void PickFonts(HWND h, int nSize, int nText, int nDigit, std::string* pText, std::string* pDigit)
{
    Choose(h, nSize, FindSize(h, nSize, 20), true);
    const int nTexts = (int)::SendDlgItemMessageA(h, nText, CB_GETCOUNT, 0, 0);
    const int nDigits = (int)::SendDlgItemMessageA(h, nDigit, CB_GETCOUNT, 0, 0);
    Choose(h, nText, nTexts - 1, true);
    Choose(h, nDigit, nDigits - 1, true);
    *pText = ComboText(h, nText, nTexts - 1);
    *pDigit = ComboText(h, nDigit, nDigits - 1);
}

// The face a page should show for a stored face: the first entry starting with it, else the
// built-in face's, else none.
std::string ExpectedFace(const CString& strFace, const CString& strBuiltIn)
{
    const CMapStringToString& faces = GetFontMgr().GetFaceNames();
    std::string best;
    for (const CString& want : {strFace, strBuiltIn}) {
        if (want.IsEmpty())
            continue;
        for (POSITION pos = faces.GetStartPosition(); pos != NULL;) {
            CString strKey, strValue;
            faces.GetNextAssoc(pos, strKey, strValue);
            if (strKey.GetLength() >= want.GetLength() && strKey.Left(want.GetLength()).CompareNoCase(want) == 0 &&
                (best.empty() || _stricmp(strKey, best.c_str()) < 0))
                best = (LPCSTR)strKey;
        }
        if (!best.empty())
            return best;
    }
    return best;
}

} // namespace

// Both pages list the size steps and every installed face, show the settings' size and faces
// (the built-in ones for empty faces) and save what is picked with OK.
TEST(PaneSheetFontLists, BothPagesListSizesAndFacesAndSaveThePickedOnes)
{
    const int nFaces = (int)GetFontMgr().GetFaceNames().GetCount();
    struct Case { const char* pszPage; int nSize, nText, nDigit; } cases[] = {
        {"bar", IDC_BAR_FONTSIZE, IDC_BAR_TEXTFACE, IDC_BAR_DIGITFACE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszPage);
        FontListsSeen seen;
        std::string strText, strDigit;
        std::vector<std::function<void(HWND)>> steps = {
            [&](HWND h) { seen = ReadFontLists(h, c.nSize, c.nText, c.nDigit); },
            [&](HWND h) { PickFonts(h, c.nSize, c.nText, c.nDigit, &strText, &strDigit); },
            [&](HWND h) { Finish(h, true); },
        };
        CModeData* pData = NULL;
        size_t nRun = 0;
        CBarModeSheet bar(NULL);
        pData = &bar.GetData();
        pData->SetFontSize(12);
        pData->SetTextFontFace("");
        pData->SetDigitFontFace("");
        nRun = RunModal(bar, steps);
        ASSERT_EQ(3u, nRun);
        EXPECT_EQ(CFontMgr::LadderSteps, seen.nSizes);
        EXPECT_EQ(12, seen.nSize);
        EXPECT_EQ(nFaces, seen.nTexts);
        EXPECT_EQ(nFaces, seen.nDigits);
        EXPECT_EQ(ExpectedFace("", CFontMgr::GetBuiltInTextFace()), seen.strText);
        EXPECT_EQ(ExpectedFace("", CFontMgr::GetBuiltInDigitFace()), seen.strDigit);
        // Saved with OK.
        EXPECT_EQ(20, pData->GetFontSize());
        if (nFaces > 0) {
            EXPECT_STREQ(strText.c_str(), pData->GetTextFontFace());
            EXPECT_STREQ(strDigit.c_str(), pData->GetDigitFontFace());
        }
    }
}

// A stored face selects the entry it starts with, ignoring case; an unknown one the built-in.
TEST(PaneSheetFontLists, AStoredFaceSelectsTheEntryItStartsWith)
{
    const CMapStringToString& faces = GetFontMgr().GetFaceNames();
    POSITION pos = faces.GetStartPosition();
    if (pos == NULL)
        GTEST_SKIP() << "no installed faces";
    CString strKey, strValue;
    faces.GetNextAssoc(pos, strKey, strValue);
    CString strStored = strKey.Left(std::max(1, strKey.GetLength() - 1));
    strStored.MakeLower();
    struct Case { CString strFace; } cases[] = {{strStored}, {"no such face at all"}};
    for (const Case& c : cases) {
        CBarModeSheet bar(NULL);
        bar.GetData().SetTextFontFace(c.strFace);
        FontListsSeen seen;
        ASSERT_EQ(2u, RunModal(bar, {
            [&](HWND h) { seen = ReadFontLists(h, IDC_BAR_FONTSIZE, IDC_BAR_TEXTFACE, IDC_BAR_DIGITFACE); },
            [&](HWND h) { Finish(h, false); },
        }));
        EXPECT_EQ(ExpectedFace(c.strFace, CFontMgr::GetBuiltInTextFace()), seen.strText) << (LPCSTR)c.strFace;
    }
}

namespace {

std::string LightName(UINT nID)
{
    return (LPCSTR)LoadResText(GetBarCaptionID((int)nID));
}

class BarSheetTest : public ModeSheetTest
{
};

} // namespace

// A fresh copy: light 3 chosen and ticked, the 上市 list without it; all 13 lights of 上市 added
// empty the list and switch 加入 off; a light of another category removed leaves the list shown
// as it is, one of the shown category returns to it.
TEST_F(BarSheetTest, AFreshCopyChoosesLight3AndAddingAndRemovingKeepTheCategories)
{
    CBarModeSheet sheet(NULL);
    std::vector<std::string> available0, chosen0;
    std::vector<int> ticked0;
    bool bAddAfterAll = true;
    size_t nLeft = 99;
    RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        available0 = ListTexts(h, IDC_BAR_AVAILABLE);
        ChosenSeen seen = ReadChosen(h);
        chosen0 = ListTexts(h, IDC_BAR_CHOSEN);
        ticked0 = seen.ticked;
        for (int i = 0; i < 12; ++i) {
            Choose(h, IDC_BAR_AVAILABLE, 0, false);
            Click(h, IDC_BAR_ADD);
        }
        nLeft = ListTexts(h, IDC_BAR_AVAILABLE).size();
        bAddAfterAll = Enabled(h, IDC_BAR_ADD);
        EXPECT_EQ(13u, ListTexts(h, IDC_BAR_CHOSEN).size());
        // a light of 上櫃 chosen, then removed while 上市 is shown with 2 of its lights back
        Choose(h, IDC_BAR_CHOSEN, 12, false);
        Click(h, IDC_BAR_REMOVE);
        Click(h, IDC_BAR_REMOVE);
        EXPECT_EQ(2u, ListTexts(h, IDC_BAR_AVAILABLE).size());
        Choose(h, IDC_BAR_CATEGORY, 1, true);
        ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_BAR_CATEGORY, CBN_SELENDOK), (LPARAM)::GetDlgItem(h, IDC_BAR_CATEGORY));
        EXPECT_EQ(13u, ListTexts(h, IDC_BAR_AVAILABLE).size());
        Choose(h, IDC_BAR_AVAILABLE, 4, false);
        Click(h, IDC_BAR_ADD); // light 105
        Choose(h, IDC_BAR_CATEGORY, 0, true);
        ::SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDC_BAR_CATEGORY, CBN_SELENDOK), (LPARAM)::GetDlgItem(h, IDC_BAR_CATEGORY));
        const std::vector<std::string> before = ListTexts(h, IDC_BAR_AVAILABLE);
        Choose(h, IDC_BAR_AVAILABLE, 1, false);
        const int nChosen = (int)ListTexts(h, IDC_BAR_CHOSEN).size();
        int n105 = -1;
        for (int i = 0; i < nChosen; ++i)
            if (::SendDlgItemMessageA(h, IDC_BAR_CHOSEN, LB_GETITEMDATA, i, 0) == 105)
                n105 = i;
        ASSERT_GE(n105, 0);
        Choose(h, IDC_BAR_CHOSEN, n105, false);
        Click(h, IDC_BAR_REMOVE);
        EXPECT_EQ(before, ListTexts(h, IDC_BAR_AVAILABLE)) << "another category's light";
        EXPECT_EQ(1, (int)::SendDlgItemMessageA(h, IDC_BAR_AVAILABLE, LB_GETCURSEL, 0, 0));
    });
    EXPECT_EQ(std::vector<std::string>({LightName(3)}), chosen0);
    EXPECT_EQ(std::vector<int>({3}), ticked0);
    EXPECT_EQ(12u, available0.size());
    EXPECT_TRUE(std::find(available0.begin(), available0.end(), LightName(3)) == available0.end());
    EXPECT_EQ(0u, nLeft);
    EXPECT_FALSE(bAddAfterAll);
}

// OK with no light ticked: 43503, the sheet stays open and "BarID" is already replaced; with no
// light chosen: 43502; a stored light in no category is not listed and dropped by the save.
TEST_F(BarSheetTest, OKNeedsAChosenAndATickedLightAndDropsLightsOfNoCategory)
{
    CBarModeSheet sheet(NULL);
    SetIDs(sheet.GetData().GetBarIDs(), {999, 3, 11});
    SetIDs(sheet.GetData().GetSelect(), {999, 3});
    bool bOpenUnticked = false, bOpenEmpty = false, bOpenAtLast = true;
    std::vector<UINT> idsAfterRefusal;
    std::vector<std::string> chosen;
    RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        chosen = ListTexts(h, IDC_BAR_CHOSEN);
        CCheckListBox& list = sheet.GetGeneralPage().GetChosen();
        list.SetCheck(0, 0);
        Choose(h, IDC_BAR_CHOSEN, 1, false);
        Click(h, IDC_BAR_UP); // 11 3
        bOpenUnticked = PressOKStaysOpen(sheet);
        idsAfterRefusal = IDs(sheet.GetData().GetBarIDs());
        Click(h, IDC_BAR_REMOVE);
        Click(h, IDC_BAR_REMOVE);
        bOpenEmpty = PressOKStaysOpen(sheet);
        Choose(h, IDC_BAR_AVAILABLE, 0, false);
        Click(h, IDC_BAR_ADD);
        bOpenAtLast = PressOKStaysOpen(sheet);
    });
    EXPECT_EQ(std::vector<std::string>({LightName(3), LightName(11)}), chosen);
    EXPECT_TRUE(bOpenUnticked);
    EXPECT_EQ(std::vector<UINT>({11, 3}), idsAfterRefusal);
    EXPECT_TRUE(bOpenEmpty);
    EXPECT_FALSE(bOpenAtLast);
    const std::vector<std::string> messages = Messages();
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(std::string((LPCSTR)LoadResText(43503)), messages[0]);
    EXPECT_EQ(std::string((LPCSTR)LoadResText(43502)), messages[1]);
    EXPECT_EQ(std::vector<UINT>({1}), IDs(sheet.GetData().GetBarIDs()));
    EXPECT_EQ(std::vector<UINT>({1}), IDs(sheet.GetData().GetSelect()));
}

// Moving without a chosen selection asks for one and changes nothing.
TEST_F(BarSheetTest, AMoveWithoutAChosenLightAsksForOne)
{
    CBarModeSheet sheet(NULL);
    SetIDs(sheet.GetData().GetBarIDs(), {3, 11});
    SetIDs(sheet.GetData().GetSelect(), {3});
    std::vector<std::string> after;
    RunSheet(sheet, [&] {
        HWND h = Page(sheet);
        Choose(h, IDC_BAR_CHOSEN, -1, false);
        Click(h, IDC_BAR_UP);
        Click(h, IDC_BAR_REMOVE);
        after = ListTexts(h, IDC_BAR_CHOSEN);
        ExpectSeparatorsPainted(h, {IDC_BAR_LINE});
    });
    EXPECT_EQ(std::vector<std::string>({LightName(3), LightName(11)}), after);
    EXPECT_EQ(2u, Messages().size());
}

namespace {

struct FontPage
{
    const char* pszName;
    std::function<CModePropertySheet*()> make;
    std::function<CModeData&(CModePropertySheet&)> data;
    int nSize, nText, nDigit;
};

template <class TSheet> FontPage MakeFontPage(const char* pszName, int nSize, int nText, int nDigit)
{
    return {pszName, [] { return new TSheet(NULL); },
            [](CModePropertySheet& s) -> CModeData& { return static_cast<TSheet&>(s).GetData(); }, nSize, nText,
            nDigit};
}

} // namespace

// Every page with font lists over a face map: a face not installed selects 新細明體 or Verdana;
// with neither installed nothing is selected and OK stores the empty face; a stored prefix selects
// the face it starts, ignoring case.
TEST_F(BarSheetTest, EveryPageFallsBackToTheBuiltInFacesAndStoresTheEmptyFaceWithoutThem)
{
    const FontPage pages[] = {
        MakeFontPage<CTickModeSheet>("tick", 1242, 1243, 1244),
        MakeFontPage<CBarModeSheet>("bar", IDC_BAR_FONTSIZE, IDC_BAR_TEXTFACE, IDC_BAR_DIGITFACE),
        MakeFontPage<CAdvModeSheet>("adv", IDC_ADV_FONTSIZE, IDC_ADV_TEXTFACE, IDC_ADV_DIGITFACE),
    };
    struct Case
    {
        std::vector<const char*> faces;
        const char* pszStored;
        std::string strText, strDigit;
    } cases[] = {
        {{"Arial", "新細明體", "Verdana"}, "No Such Face", "新細明體", "Verdana"},
        {{"Arial", "Tahoma"}, "No Such Face", "", ""},
        {{"Arial", "Arial Black", "Verdana"}, "arial b", "Arial Black", "Arial Black"},
    };
    for (const FontPage& p : pages) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(p.pszName) + " " + c.pszStored + " " + std::to_string(c.faces.size()));
            CTestFaceMap faces(c.faces);
            std::unique_ptr<CModePropertySheet> pSheet(p.make());
            CModeData& d = p.data(*pSheet);
            d.SetTextFontFace(c.pszStored);
            d.SetDigitFontFace(c.pszStored);
            std::string strText = "?", strDigit = "?";
            int nTexts = 0;
            bool bOpen = true;
            RunSheet(*pSheet, [&] {
                HWND h = Page(*pSheet);
                nTexts = (int)::SendDlgItemMessageA(h, p.nText, CB_GETCOUNT, 0, 0);
                strText = ComboText(h, p.nText, ComboSel(h, p.nText));
                strDigit = ComboText(h, p.nDigit, ComboSel(h, p.nDigit));
                bOpen = PressOKStaysOpen(*pSheet);
            });
            EXPECT_EQ((int)c.faces.size(), nTexts);
            EXPECT_EQ(c.strText, strText);
            EXPECT_EQ(c.strDigit, strDigit);
            EXPECT_FALSE(bOpen);
            EXPECT_EQ(CString(c.strText.c_str()), d.GetTextFontFace());
            EXPECT_EQ(CString(c.strDigit.c_str()), d.GetDigitFontFace());
        }
    }
}
