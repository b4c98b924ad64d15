// Page files written by another program from the page file format alone (not by this program's
// writer) open as pages whose quote cells paint their header and rows over the whole cell.
#include "AppContext.h"
#include "AppGlobals.h"
#include "ColorSet.h"
#include "ColumnGridWnd.h"
#include "DibCanvas.h"
#include "KChartModeData.h"
#include "ModeData.h"
#include "PageFileChecksum.h"
#include "PageRecord.h"
#include "PageTestHost.h"
#include "QuoteModeData.h"
#include "SysParam.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestQuoteData.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"
#include "ovSymbol.h"
#include "ovTitle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The keys a mode's settings need in a page (the required ones of each mode's key table), with
// the values of a new object.
const char* const kModeKeys[15] = {
    "",
    "ShowTitle=\"1\" LockSymbol=\"0\" Layout=\"4\" Subchart=\"3\" ShowTab=\"1\" Chart=\"1\" YScale=\"1\" "
    "Percent=\"5\" YScaleL=\"0\" YScaleU=\"0\" YLabel=\"1\" LineColor=\"1\" ShowBenchmark=\"1\" Volume=\"2\" "
    "VolumeScale=\"1\" ShowInd=\"1\" Ind=\"0\"",
    "ShowTitle=\"1\" BarID=\"0\" Select=\"0\"",
    "ShowTitle=\"1\" AdvID=\"0\" Type=\"0\"",
    "", // the quote cell's keys are written by the cell
    "ShowTitle=\"1\" LockSymbol=\"0\" Column=\"1\" Type=\"1\" StockList=\"0\" TitleList=\"0\" MarqueeData=\"3\"",
    "SymbolID=\"\" Type=\"0\" CycleMode=\"0\"",
    "ShowTitle=\"1\" TopSize=\"0\" DownSize=\"0\" ID=\"\" ShowChart=\"1\" ShowTab=\"1\" ShowTable=\"1\" Freq=\"0\" "
    "Type=\"0\"",
    "AlertID=\"0\" ExchID=\"0\" TSE=\"1\" OTC=\"1\" FilterByExch=\"0\" Type=\"0\" Speed=\"3\"",
    "ShowTitle=\"1\" GroupID=\"\" ShowTable=\"1\" ShowTab=\"1\" Layout=\"0\" Type=\"0\" SortType=\"0\"",
    "",
    "Type=\"0\" Speed=\"3\" TopSize=\"0\" DownSize=\"0\" FilterSymbol=\"0\" FilterProvider=\"0\" FilterCat=\"0\" "
    "arProvider=\"0\" arCat=\"0\"",
    "",
    "",
    "",
};

// The K-line mode's element with the keys of a new object (its nodes hold child elements).
std::string KChartModeElement()
{
    CXmlDoc doc;
    if (!doc.LoadXml("<Mode/>"))
        return std::string();
    IPropNode* pNode = CreateXmlPropNode(doc.GetRoot(), 1);
    pNode->SetAttrInt("Index", 10);
    pNode->SetAttrInt("Init", 0);
    CKChartModeData data;
    data.Save(pNode, 104);
    CString xml;
    pNode->GetXml(xml);
    pNode->Release();
    return (LPCTSTR)xml;
}

struct OutsideCell
{
    RECT rc;
    std::string strListID; // the list's ID
    std::string strName;
    std::vector<std::string> members;
};

// The file as the other program writes it: declaration, one Page element, the checksum over it.
std::string WriteOutsidePage(int cx, int cy, const std::vector<OutsideCell>& cells)
{
    std::string body = "\r\n<Param Size=\"" + std::to_string(cx) + "," + std::to_string(cy) +
                       "\" System=\"0\" Lock=\"0\" Active=\"0\" PaneNo=\"" + std::to_string(cells.size()) +
                       "\" Zoom=\"0\" Inherit=\"0\"/>\r\n";
    for (size_t i = 0; i < cells.size(); ++i)
    {
        std::string text = "1," + cells[i].strListID + ";" + cells[i].strName;
        for (const std::string& s : cells[i].members)
            text += "," + s;
        body += "<SymbolList Index=\"" + std::to_string(i) + "\" ListID=\"" + text + "\"/>\r\n";
    }
    for (size_t i = 0; i < cells.size(); ++i)
        body += "<TitleList Index=\"" + std::to_string(i) + "\"/>\r\n";
    for (size_t i = 0; i < cells.size(); ++i)
    {
        const RECT& rc = cells[i].rc;
        char szRect[64];
        snprintf(szRect, sizeof(szRect), "%ld,%ld,%ld,%ld", rc.left, rc.top, rc.right, rc.bottom);
        body += "<Pane Index=\"" + std::to_string(i) + "\">\r\n<Param Rect=\"" + szRect +
                "\" Mode=\"4\" SyncID=\"-1\" ToolDataCommand=\"\"/>\r\n";
        for (int m = 1; m <= 14; ++m)
        {
            if (m == 10)
            {
                body += KChartModeElement() + "\r\n";
                continue;
            }
            body += "<Mode Index=\"" + std::to_string(m) + "\" Init=\"" + (m == 4 ? "1" : "0") + "\"";
            if (m == 4)
                body += " ListID=\"1," + cells[i].strListID + "\"" +
                        " ShowTitle=\"1\" LockSymbol=\"0\" Column=\"1\" CycleMode=\"0\" SortColumn=\"-1\" "
                        "Ascending=\"0\" CycleTime=\"3\"";
            else if (kModeKeys[m][0] != '\0')
                body += std::string(" ") + kModeKeys[m];
            body += "/>\r\n";
        }
        body += "</Pane>\r\n";
    }
    body += "</Page>";
    const std::string start = "<Page Version=\"104\"";
    return "<?xml version='1.0' encoding='big5'?>\r\n" + start + " CheckSum=\"" +
           PageFileChecksum(start + ">" + body) + "\">" + body + "\r\n";
}

const char kTitles[] = "[Titles]\r\n"
                       "1=T1;Basic;5;1,2,48,78,79,51\r\n"
                       "[Default]\r\nID=T1\r\n"
                       "[Fields]\r\n1=1;ID\r\n2=2;Name\r\n3=48;Price\r\n6=51;Vol\r\n9=78;Chg\r\n10=79;Ratio\r\n";

// What the screen held before: the previous page's pixels.
const COLORREF kStale = RGB(0x5A, 0x1E, 0x93);

CColorSet g_colors;
CColorSet* LookUpColors(CWnd*)
{
    return &g_colors;
}

// Paints a window and its visible children onto the canvas the way a paint of the screen
// would (background and client outside the children it clips, then each child, bottom of the
// z-order first), through the windows' own WM_ERASEBKGND and WM_PRINTCLIENT.
void PaintTree(HWND hWnd, HWND hRoot, CDibCanvas& canvas)
{
    if (!::IsWindowVisible(hWnd))
        return;
    POINT pt = {0, 0};
    ::ClientToScreen(hWnd, &pt);
    ::ScreenToClient(hRoot, &pt);
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    const int nSaved = ::SaveDC(canvas.Hdc());
    ::SetViewportOrgEx(canvas.Hdc(), pt.x, pt.y, NULL);
    ::IntersectClipRect(canvas.Hdc(), 0, 0, rc.right, rc.bottom);
    // A window that clips its children never paints where they are.
    if (::GetWindowLongPtrA(hWnd, GWL_STYLE) & WS_CLIPCHILDREN)
        for (HWND h = ::GetWindow(hWnd, GW_CHILD); h != NULL; h = ::GetWindow(h, GW_HWNDNEXT))
        {
            if (!::IsWindowVisible(h))
                continue;
            RECT rcChild;
            ::GetWindowRect(h, &rcChild);
            ::MapWindowPoints(NULL, hWnd, (POINT*)&rcChild, 2);
            ::ExcludeClipRect(canvas.Hdc(), rcChild.left, rcChild.top, rcChild.right, rcChild.bottom);
        }
    ::SendMessage(hWnd, WM_ERASEBKGND, (WPARAM)canvas.Hdc(), 0);
    ::SendMessage(hWnd, WM_PRINTCLIENT, (WPARAM)canvas.Hdc(), PRF_CLIENT);
    ::RestoreDC(canvas.Hdc(), nSaved);
    HWND hChild = ::GetWindow(hWnd, GW_CHILD);
    if (hChild == NULL)
        return;
    for (hChild = ::GetWindow(hChild, GW_HWNDLAST); hChild != NULL; hChild = ::GetWindow(hChild, GW_HWNDPREV))
        PaintTree(hChild, hRoot, canvas);
}

class OutsidePageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_savedFont = GetSysParam().m_nDefaultFont;
        GetSysParam().m_nDefaultFont = 12;
        // The lists of the page are not the user's: they come with the page only.
        ASSERT_TRUE(m_folder.Write("Title.ini", kTitles));
        ASSERT_TRUE(m_data.Start(m_folder, "[Lists]\r\n1=L01;Mine;S09.TW\r\n[Default]\r\nID=L01\r\n"));
        ASSERT_TRUE(m_data->GetTitleMgr()->Init(m_folder.Path().c_str()));
        for (int i = 0; i < 10; ++i)
        {
            std::string s = "S0" + std::to_string(i) + ".TW";
            s.resize(15, ' ');
            m_data->GetSymbolTable()->AddSymbols(1, s.c_str(), 1);
        }
        m_app.appMode = 1;
        SetAppContext(&m_app);
        LoadPaneModeNames();
        FillDistinctColors(g_colors);
        SetFrameColorSetLookup(LookUpColors);
        ASSERT_TRUE(m_host.CreateHost(800, 600));
    }
    void TearDown() override
    {
        Close();
        m_host.DestroyWindow();
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
        m_data.Stop();
        GetSysParam().m_nDefaultFont = m_savedFont;
        PumpMessages();
    }

    // Writes the file, opens it as the page view does at start and paints it over stale pixels.
    // bSizedLater: the view has no size yet when the page is laid out (a frame still being made).
    void OpenAndPaint(const std::vector<OutsideCell>& cells, CDibCanvas& canvas, int cx, int cy, bool bSizedLater)
    {
        Close();
        m_page.reset(new CPageRecord);
        m_view.reset(new CTestPageViewWnd);
        ASSERT_TRUE(m_folder.Write("outside.ovp", WriteOutsidePage(cx, cy, cells)));
        ASSERT_TRUE(m_page->LoadFile(m_folder.File("outside.ovp").c_str(), FALSE));
        ASSERT_EQ((int)cells.size(), m_page->m_nPaneCount);
        if (bSizedLater)
            m_host.MoveWindow(0, 0, 0, 0);
        ASSERT_TRUE(m_view->CreateIn(&m_host, m_page.get()));
        if (bSizedLater)
        {
            m_host.MoveWindow(0, 0, 800, 600);
            m_view->MoveWindow(0, 0, 800, 600);
        }
        PumpMessages();
        canvas.Fill(kStale);
        PaintTree(m_view->m_hWnd, m_view->m_hWnd, canvas);
    }
    void Close()
    {
        if (m_view && m_view->m_hWnd != NULL)
            m_view->DestroyWindow();
        m_view.reset();
        m_page.reset();
        PumpMessages();
    }
    CRect InView(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetWindowRect(&rc);
        m_view->ScreenToClient(&rc);
        return rc;
    }

    CTestFolder m_folder{"outsidepage"};
    CTestQuoteData m_data;
    CPageHostAppContext m_app;
    CTestMainFrame m_host;
    std::unique_ptr<CTestPageViewWnd> m_view;
    std::unique_ptr<CPageRecord> m_page;
    int m_savedFont = 0;
};

OutsideCell Cell(const RECT& rc, const char* pszID, const char* pszName, int nFirst, int nCount)
{
    OutsideCell cell{rc, pszID, pszName, {}};
    for (int i = nFirst; i < nFirst + nCount; ++i)
        cell.members.push_back("S0" + std::to_string(i) + ".TW");
    return cell;
}

// Pixels of a band of the canvas other than its most frequent colour (its ground): a painted
// header or row has its text there.
int InkIn(const CDibCanvas& canvas, const CRect& rc)
{
    std::map<COLORREF, int> counts;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            ++counts[canvas.Pixel(x, y)];
    int nGround = 0, nAll = 0;
    for (const auto& c : counts)
    {
        nGround = std::max(nGround, c.second);
        nAll += c.second;
    }
    return nAll - nGround;
}

} // namespace

TEST_F(OutsidePageTest, TheCellsOfAnOutsidePageShowTheirListsWithHeaderAndRowsAndNoStalePixel)
{
    struct Case
    {
        const char* pszWhat;
        int cx, cy; // the page's size in the file's unit
        bool bSizedLater;
        std::vector<OutsideCell> cells;
    } cases[] = {
        {"one cell", 800, 600, false, {Cell({0, 0, 800, 600}, "X07", "Outside", 0, 4)}},
        {"two cells", 800, 600, false,
         {Cell({0, 0, 400, 600}, "X07", "Outside", 0, 4), Cell({400, 0, 800, 600}, "X08", "Second", 4, 3)}},
        // Rectangles in another unit than pixels: tenths of the page.
        {"two cells in tenths", 20, 10, false,
         {Cell({0, 0, 10, 10}, "X07", "Outside", 0, 4), Cell({10, 0, 20, 10}, "X08", "Second", 4, 3)}},
        // The same while the view gets its size only after the cells were made: they start tiny.
        {"two cells in tenths, sized later", 20, 10, true,
         {Cell({0, 0, 10, 10}, "X07", "Outside", 0, 4), Cell({10, 0, 20, 10}, "X08", "Second", 4, 3)}},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.pszWhat);
        CDibCanvas canvas(800, 600);
        OpenAndPaint(c.cells, canvas, c.cx, c.cy, c.bSizedLater);
        // The cells share the view between them, a bar apart, in the order of the file.
        if (c.cells.size() == 2)
        {
            const CRect rc0 = InView(m_view->GetCellFrame(0)), rc1 = InView(m_view->GetCellFrame(1));
            EXPECT_EQ(rc0.right + 2, rc1.left);
            EXPECT_NEAR(400, rc1.left, 2);
            EXPECT_NEAR(rc0.Width(), rc1.Width(), 2);
            EXPECT_EQ(rc0.top, rc1.top);
            EXPECT_GT(rc0.Height(), 590);
        }
        for (size_t i = 0; i < c.cells.size(); ++i)
        {
            SCOPED_TRACE(i);
            CPaneFrame* pFrame = m_view->GetCellFrame((int)i);
            ASSERT_TRUE(pFrame != NULL);
            CQuoteModeData* pQuote = dynamic_cast<CQuoteModeData*>(pFrame->GetRecord()->GetModeData(4));
            ASSERT_TRUE(pQuote != NULL);
            EXPECT_EQ(c.cells[i].strListID, (LPCTSTR)pQuote->GetListID().m_strID);
            const CRect rcCell = InView(pFrame);
            EXPECT_EQ(0, canvas.Count(rcCell, kStale)) << "stale pixels in the cell";
            // The pane: title strip, then the grid's header, then one row per member.
            CWnd* pPane = pFrame->GetPane();
            ASSERT_TRUE(pPane != NULL);
            EXPECT_STREQ("CQuotePaneWnd", pPane->GetRuntimeClass()->m_lpszClassName);
            CColumnGridWnd* pGrid = dynamic_cast<CColumnGridWnd*>(pPane->GetDlgItem(8050));
            ASSERT_TRUE(pGrid != NULL && pGrid->IsWindowVisible());
            const CRect rcGrid = InView(pGrid);
            EXPECT_TRUE(rcCell.PtInRect(rcGrid.TopLeft()));
            const int nHeader = pGrid->GetHeaderHeight();
            const int nRow = pGrid->GetRowHeight();
            ASSERT_GT(nHeader, 4);
            ASSERT_GT(nRow, 4);
            ASSERT_GT(rcGrid.Height(), nHeader + 4 * nRow);
            EXPECT_EQ(6, pGrid->GetColumnCount());
            // Header and each member's row carry text on their ground.
            EXPECT_GT(InkIn(canvas, CRect(rcGrid.left, rcGrid.top, rcGrid.right, rcGrid.top + nHeader)), 20)
                << "header";
            for (size_t r = 0; r < c.cells[i].members.size(); ++r)
            {
                const int y = rcGrid.top + nHeader + (int)r * nRow;
                EXPECT_GT(InkIn(canvas, CRect(rcGrid.left, y, rcGrid.right, y + nRow)), 20) << "row " << r;
            }
        }
    }
}


namespace {

// A CBT hook failing the creation of child windows of one id.
UINT g_nFailId = 0;
HHOOK g_hFailHook = NULL;
LRESULT CALLBACK FailChildOfId(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND)
    {
        const CBT_CREATEWNDA* p = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        if ((p->lpcs->style & WS_CHILD) && (UINT)(UINT_PTR)p->lpcs->hMenu == g_nFailId)
            return 1;
    }
    return ::CallNextHookEx(g_hFailHook, nCode, wParam, lParam);
}

} // namespace

// A cell whose pane cannot show its content paints its ground, or the unassigned pane when the
// pane itself cannot be made: never what was on the screen before.
TEST_F(OutsidePageTest, ACellThatCannotShowItsContentPaintsTheUnassignedPaneOrItsGround)
{
    const std::vector<OutsideCell> cells = {Cell({0, 0, 400, 600}, "X07", "Outside", 0, 4),
                                            Cell({400, 0, 800, 600}, "X08", "Second", 4, 3)};
    {
        SCOPED_TRACE("no column set at all");
        ASSERT_TRUE(m_folder.Write("Title.ini", "[Titles]\r\n[Default]\r\n"));
        ASSERT_TRUE(m_data->GetTitleMgr()->Init(m_folder.Path().c_str()));
        CDibCanvas canvas(800, 600);
        OpenAndPaint(cells, canvas, 800, 600, false);
        for (int i = 0; i < 2; ++i)
        {
            CPaneFrame* pFrame = m_view->GetCellFrame(i);
            ASSERT_TRUE(pFrame != NULL);
            CColumnGridWnd* pGrid = dynamic_cast<CColumnGridWnd*>(pFrame->GetPane()->GetDlgItem(8050));
            ASSERT_TRUE(pGrid != NULL);
            EXPECT_EQ(0, pGrid->GetColumnCount());
            EXPECT_EQ(0, canvas.Count(InView(pFrame), kStale)) << i;
            // The grid's ground is the pane's background.
            const CRect rcGrid = InView(pGrid);
            EXPECT_EQ(canvas.Pixel(rcGrid.left + 1, rcGrid.top - 1), canvas.Pixel(rcGrid.CenterPoint().x, rcGrid.CenterPoint().y));
        }
        Close();
        ASSERT_TRUE(m_folder.Write("Title.ini", kTitles));
        ASSERT_TRUE(m_data->GetTitleMgr()->Init(m_folder.Path().c_str()));
    }
    {
        SCOPED_TRACE("no quote pane can be made");
        g_nFailId = PANE_ID_BASE + 4;
        g_hFailHook = ::SetWindowsHookEx(WH_CBT, FailChildOfId, NULL, ::GetCurrentThreadId());
        ASSERT_TRUE(g_hFailHook != NULL);
        CDibCanvas canvas(800, 600);
        OpenAndPaint(cells, canvas, 800, 600, false);
        ::UnhookWindowsHookEx(g_hFailHook);
        for (int i = 0; i < 2; ++i)
        {
            CPaneFrame* pFrame = m_view->GetCellFrame(i);
            ASSERT_TRUE(pFrame != NULL);
            ASSERT_TRUE(pFrame->GetPane() != NULL);
            EXPECT_STREQ("CUnassignedPaneWnd", pFrame->GetPane()->GetRuntimeClass()->m_lpszClassName);
            // The record keeps its mode and settings: saving the page loses nothing.
            EXPECT_EQ(4, pFrame->GetRecord()->m_nMode);
            const CRect rcCell = InView(pFrame);
            EXPECT_EQ(0, canvas.Count(rcCell, kStale)) << i;
            // The unassigned pane's box with the mode's name in the middle of the cell.
            EXPECT_GT(InkIn(canvas, CRect(rcCell.CenterPoint().x - 60, rcCell.CenterPoint().y - 20,
                                          rcCell.CenterPoint().x + 60, rcCell.CenterPoint().y + 20)),
                      20);
        }
    }
}
