// The toolbar customisation sheet run modally with scripted steps: the lists, add, remove,
// separators, page keys and the lists read back on OK.
#include <gtest/gtest.h>

#include "OVToolBar.h"
#include "ToolbarCustomizeSheet.h"

#include <functional>
#include <vector>

namespace {

// The sheet posts this message to itself to run its script: once when the dialog is initialised,
// then again after each step. Each step is therefore a separate turn of the modal loop in DoModal,
// and a message posted by a step is taken from the queue before the next step runs.
const UINT WM_APP_STEP = WM_APP + 41;

class CScriptedCustomizeSheet : public CToolbarCustomizeSheet
{
public:
    CScriptedCustomizeSheet(const UINT* pCatalogue, int nCount) : CToolbarCustomizeSheet(NULL, pCatalogue, nCount) {}
    // Fill this before DoModal. The steps run while that call blocks, so locals captured by
    // reference are still alive.
    std::vector<std::function<void(CScriptedCustomizeSheet*)>> m_steps;
    size_t m_nNext = 0;

    BOOL OnInitDialog() override
    {
        BOOL bResult = CToolbarCustomizeSheet::OnInitDialog();
        // Posted rather than sent, so the first step runs only after initialisation has returned.
        PostMessage(WM_APP_STEP);
        return bResult;
    }
    CToolbarCustomizePage* Page(int i) { return GetPage(i); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_APP_STEP)
        {
            // When the steps are used up nothing more is posted, so the last step has to close the
            // sheet or DoModal would not return.
            if (m_nNext < m_steps.size())
            {
                m_steps[m_nNext++](this);
                PostMessage(WM_APP_STEP);
            }
            return 0;
        }
        return CToolbarCustomizeSheet::WindowProc(message, wParam, lParam);
    }
};

std::vector<UINT> Entries(CToolbarButtonList& list)
{
    std::vector<UINT> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list.GetEntryId(i));
    return ids;
}

class ToolbarCustomizeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The catalogue has to be built before its pointer is fetched and handed to the sheet.
        ASSERT_EQ(COVToolBar::BuildButtonCatalogue(), 1);
        m_pCatalogue = COVToolBar::GetButtonCatalogue();
    }
    const CUIntArray* m_pCatalogue = nullptr;
};

TEST_F(ToolbarCustomizeTest, EditsTheBarsAndAppliesThemOnOk)
{
    CScriptedCustomizeSheet sheet(m_pCatalogue->GetData(), (int)m_pCatalogue->GetSize());
    sheet.Page(0)->m_barIds.Add(6001);
    // A separator goes in as 0, is listed as TOOLBAR_SEPARATOR_ID and comes back as 0 after OK.
    sheet.Page(0)->m_barIds.Add(0);
    sheet.Page(0)->m_nTextOption = 1;
    std::vector<UINT> barAtStart, availableHead, afterRemove, afterSeparatorAdd, afterAppend;
    CString sepText, tipText, caption, okText, tab1;
    int nAvailableAtStart = 0;
    int nActiveAfterAltB = -1;
    int nBarSelAfterAppend = 0;
    sheet.m_steps = {
        [&](CScriptedCustomizeSheet* p) {
            CToolbarCustomizePage* pPage = p->Page(0);
            barAtStart = Entries(pPage->GetBarList());
            std::vector<UINT> avail = Entries(pPage->GetAvailableList());
            nAvailableAtStart = (int)avail.size();
            // Needs at least three entries, since the range is taken without a size check.
            availableHead.assign(avail.begin(), avail.begin() + 3);
            pPage->GetBarList().GetText(1, sepText);
            pPage->GetBarList().GetText(0, tipText);
            p->GetWindowText(caption);
            p->GetDlgItem(IDOK)->GetWindowText(okText);
            TCITEM item = {};
            char sz[64] = {};
            item.mask = TCIF_TEXT;
            item.pszText = sz;
            item.cchTextMax = sizeof(sz);
            p->GetTabControl()->SendMessage(TCM_GETITEM, 1, (LPARAM)&item);
            tab1 = sz;
        },
        [&](CScriptedCustomizeSheet* p) {
            // remove 6001: back before 6002 on the left
            CToolbarCustomizePage* pPage = p->Page(0);
            pPage->GetBarList().SetCurSel(0);
            // Goes through the button's command, and is sent so that the removal is finished
            // before the list is read.
            pPage->SendMessage(WM_COMMAND, MAKEWPARAM(1102, BN_CLICKED), (LPARAM)pPage->GetDlgItem(1102)->m_hWnd);
            afterRemove = Entries(pPage->GetAvailableList());
        },
        [&](CScriptedCustomizeSheet* p) {
            // add the separator: it stays offered
            CToolbarCustomizePage* pPage = p->Page(0);
            pPage->GetAvailableList().SetCurSel(0);
            pPage->OnAdd();
            afterSeparatorAdd = Entries(pPage->GetAvailableList());
        },
        [&](CScriptedCustomizeSheet* p) {
            // nothing selected on the right: appended at the end, not selected
            CToolbarCustomizePage* pPage = p->Page(0);
            pPage->GetBarList().SetCurSel(-1);
            pPage->GetAvailableList().SetCurSel(2);   // 6003 (6001 stands at 1)
            pPage->OnAdd();
            afterAppend = Entries(pPage->GetBarList());
            nBarSelAfterAppend = pPage->GetBarList().GetCurSel();
            // the text option below
            pPage->CheckRadioButton(1161, 1163, 1163);
        },
        [&](CScriptedCustomizeSheet* p) {
            // Alt+B has to be posted: a sent message would bypass the message loop, where dialog
            // keys are translated. It goes to the focused control inside the sheet, or else to the
            // sheet itself. Bit 29 of lParam marks Alt as held down.
            HWND hFocus = ::GetFocus();
            ::PostMessage(hFocus != NULL && ::IsChild(p->m_hWnd, hFocus) ? hFocus : p->m_hWnd, WM_SYSCHAR, 'b',
                          1 << 29);
        },
        [&](CScriptedCustomizeSheet* p) {
            // Read one step later, because the posted key is handled only after the previous step
            // has returned.
            nActiveAfterAltB = p->GetActiveIndex();
            p->PressButton(PSBTN_OK);
        },
    };
    ASSERT_EQ(sheet.DoModal(), IDOK);

    EXPECT_EQ(barAtStart, (std::vector<UINT>{6001, TOOLBAR_SEPARATOR_ID}));
    EXPECT_EQ(sepText, CString("分隔"));
    EXPECT_EQ(tipText, CString("開啟新頁"));
    EXPECT_EQ(availableHead, (std::vector<UINT>{TOOLBAR_SEPARATOR_ID, 6002, 6003}));
    EXPECT_EQ(nAvailableAtStart, 66);   // 67 less 6001
    EXPECT_EQ(std::vector<UINT>(afterRemove.begin(), afterRemove.begin() + 3),
              (std::vector<UINT>{TOOLBAR_SEPARATOR_ID, 6001, 6002}));
    EXPECT_EQ(afterRemove.size(), 67u);
    EXPECT_EQ(afterSeparatorAdd, afterRemove);
    // Removing 6001 left one separator on the bar and the next step added a second. The available
    // list then began separator, 6001, 6002, so index 2 appended 6002.
    EXPECT_EQ(afterAppend, (std::vector<UINT>{TOOLBAR_SEPARATOR_ID, TOOLBAR_SEPARATOR_ID, 6002}));
    EXPECT_EQ(nBarSelAfterAppend, -1);
    EXPECT_EQ(caption, CString("自訂工具列"));
    EXPECT_EQ(okText.Right(4), CString("(&K)"));
    EXPECT_EQ(tab1, CString("自訂二(&B)"));
    EXPECT_EQ(nActiveAfterAltB, 1);
    // read back on OK
    const CUIntArray& ids = sheet.Page(0)->m_barIds;
    EXPECT_EQ(std::vector<UINT>(ids.GetData(), ids.GetData() + ids.GetSize()), (std::vector<UINT>{0, 0, 6002}));
    // The option is the zero-based position in the radio group: 1163 is the third button from
    // 1161, giving 2 where the page started with 1.
    EXPECT_EQ(sheet.Page(0)->m_nTextOption, 2);
}

// Runs the list control alone, without a sheet, under a popup parent that is never shown. Each
// check builds on the order left by the calls before it.
TEST(ToolbarButtonList, EntriesAndMoves)
{
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP, CRect(0, 0, 200, 200), NULL, 0));
    CToolbarButtonList list;
    ASSERT_TRUE(list.Create(WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(0, 0, 150, 150), &parent, 1202));
    list.AddEntry(6001);
    list.AddEntry(0);
    list.InsertEntry(0, 6203);
    EXPECT_EQ(Entries(list), (std::vector<UINT>{6203, 6001, TOOLBAR_SEPARATOR_ID}));
    // 6203 changes places with 6001 and the selection follows it to index 1.
    EXPECT_TRUE(list.MoveDown(0));
    EXPECT_EQ(list.GetCurSel(), 1);
    // The last entry cannot move down nor the first one up; both calls return FALSE and leave the
    // order alone.
    EXPECT_FALSE(list.MoveDown(2));
    EXPECT_FALSE(list.MoveUp(0));
    // The list is 6001, 6203, separator here, so moving index 2 up puts the separator in the
    // middle.
    EXPECT_TRUE(list.MoveUp(2));
    EXPECT_EQ(Entries(list), (std::vector<UINT>{6001, TOOLBAR_SEPARATOR_ID, 6203}));
    // With three entries, index 3 is one past the end.
    EXPECT_FALSE(list.DeleteEntry(3));
    EXPECT_TRUE(list.DeleteEntry(0));
    // Two entries remain, and an index outside them yields 0.
    EXPECT_EQ(list.GetEntryId(5), 0u);
    EXPECT_EQ(CToolbarButtonList::GetEntryText(6203), CString("重新整理"));
    EXPECT_TRUE(CToolbarButtonList::GetEntryText(1).IsEmpty());
    list.DestroyWindow();
    parent.DestroyWindow();
}

}
