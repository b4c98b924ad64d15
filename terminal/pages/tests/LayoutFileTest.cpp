// Layout files and shipped layouts of the resource store: saving a page's geometry, loading it
// back, refusing what is no layout, the previews (pixels of a 32-bit DIB section) and the
// system styles shipped with the program.
#include "LayoutFile.h"
#include "PageArea.h"
#include "PageRecord.h"
#include "StyleListCtrl.h"
#include "UrlMacros.h"
#include "ovCommon.h"
#include "ovRcFile.h"

#include <gtest/gtest.h>

#include "DibCanvas.h"
#include "TestFolder.h"

#include <cctype>
#include <memory>
#include <string>

namespace {

// The exact bytes a saved file must begin with, newline included. The save test uses sizeof minus
// 1, which drops the terminating NUL, as the offset where the root element has to start.
const char kDeclaration[] = "<?xml version='1.0' encoding='big5'?>\n";
// Two cells of 98 x 98 on a 200 x 100 page, with a gap of 2 between them (99 to 101). It carries
// no declaration, and the store test loads it in that form.
const char kValidLayout[] = "<Layout Version='100'><Param Size='200,100' PaneNo='2'/><Pane Index='0' Rect='1,1,99,99'/>"
                            "<Pane Index='1' Rect='101,1,199,99'/></Layout>";
// Well-formed XML whose only cell ends at 500 on a page 200 wide, so a refusal comes from the
// geometry and not from the parser.
const char kInvalidArea[] = "<Layout Version='100'><Param Size='200,100' PaneNo='1'/><Pane Index='0' Rect='1,1,500,99'/></Layout>";

// The resource folders and the error code are reached through free functions and outlive a test.
// The fixture therefore resets both and leaves its own temporary folder as the only place where
// store names are looked up.
class LayoutFileTest : public testing::Test
{
protected:
    LayoutFileTest() : m_folder("ovklayout")
    {
        ovRcClearFolders();
        ovRcAddFolder(m_folder.Path().c_str());
        ovResetErrCode();
    }
    // The body runs before m_folder is destroyed, so the store forgets the folder while it still
    // exists.
    ~LayoutFileTest() override { ovRcClearFolders(); }

    // A page of three cells: left half, and the right half split across.
    static CPageRecord ThreeCells()
    {
        std::unique_ptr<CArea> area(CreatePageArea());
        area->m_cx = 300;
        area->m_cy = 200;
        area->m_nCount = 3;
        // Left, top, right, bottom. Cells are inset by 1 from the page edge and from each split
        // line, which leaves 2 between neighbours: 149 to 151 across, 99 to 101 down.
        area->m_rcCell[0] = {1, 1, 149, 199};
        area->m_rcCell[1] = {151, 1, 299, 99};
        area->m_rcCell[2] = {151, 101, 299, 199};
        CPageRecord page;
        page.InitFromArea(*area);
        return page;
    }
    std::string Path(const char* name) const { return m_folder.File(name); }

    CTestFolder m_folder;
};

// The ASSERT on the count leaves only this helper, not the calling test, but it keeps the loop
// from comparing cells that one side does not have.
void ExpectSameArea(const CArea& a, const CArea& b)
{
    EXPECT_EQ(a.m_cx, b.m_cx);
    EXPECT_EQ(a.m_cy, b.m_cy);
    ASSERT_EQ(a.m_nCount, b.m_nCount);
    for (int i = 0; i < a.m_nCount; ++i)
        EXPECT_EQ(CRect(a.m_rcCell[i]), CRect(b.m_rcCell[i])) << "cell " << i;
}

TEST_F(LayoutFileTest, SavedLayoutLoadsAsTheSameArea)
{
    const CPageRecord page = ThreeCells();
    const std::string path = Path("三格.ovp");
    ASSERT_TRUE(SaveLayoutOfPage(page, path.c_str()));
    const std::string text = m_folder.Read("三格.ovp");
    ASSERT_EQ(0u, text.find(kDeclaration)) << text;
    EXPECT_EQ(sizeof(kDeclaration) - 1, text.find("<Layout Version=\"100\">")) << text;
    EXPECT_EQ('\n', text.back());

    // Expected values are taken from the page record, not from the literals in ThreeCells, so the
    // comparison covers saving and loading alone.
    std::unique_ptr<CArea> expected(CreatePageArea());
    CopyPageGeometry(*expected, page);
    std::unique_ptr<CArea> loaded(CreatePageArea());
    ASSERT_TRUE(LoadLayoutFile(path.c_str(), *loaded));
    ExpectSameArea(*expected, *loaded);
    EXPECT_EQ(0u, ovGetErrCode());

    // The same text serves from the store.
    ASSERT_TRUE(m_folder.Write("三格.xml", text));
    // File functions take a full path, while the store takes the bare entry name: "三格" finds
    // 三格.xml.
    std::unique_ptr<CArea> stored(CreatePageArea());
    ASSERT_TRUE(LoadStoreLayout("三格", *stored));
    ExpectSameArea(*expected, *stored);
}

TEST_F(LayoutFileTest, WhatIsNoLayoutIsRefusedWithItsError)
{
    // Two kinds of refusal are kept apart: text that parses but describes no valid layout gives
    // the format error, and text that is no XML, the empty file included, gives the structure
    // error.
    struct Case
    {
        const char* what;
        std::string text;
        UINT error;
    } cases[] = {
        {"area out of the page", std::string(kDeclaration) + kInvalidArea, OVK_ERR_LAYOUT_FORMAT},
        {"no cells", std::string(kDeclaration) + "<Layout Version='100'><Param Size='200,100' PaneNo='0'/></Layout>",
         OVK_ERR_LAYOUT_FORMAT},
        {"a page, not a layout", "<Page Version='100'><Param Size='200,100' PaneNo='1'/><Pane Index='0' Rect='1,1,9,9'/></Page>",
         OVK_ERR_LAYOUT_FORMAT},
        {"not XML", "Layout 200 x 100", OVK_ERR_FILE_STRUCTURE},
        {"empty", "", OVK_ERR_FILE_STRUCTURE},
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(m_folder.Write("bad.ovp", c.text));
        std::unique_ptr<CArea> area(CreatePageArea());
        // Start with one cell, so that an empty area after a format error proves the loader
        // cleared it.
        SetSingleCell(*area, 50, 50);
        ovResetErrCode();
        EXPECT_FALSE(LoadLayoutFile(Path("bad.ovp").c_str(), *area)) << c.what;
        EXPECT_EQ(c.error, ovGetErrCode()) << c.what;
        if (c.error == OVK_ERR_LAYOUT_FORMAT)
        {
            EXPECT_TRUE(IsAreaEmpty(*area)) << c.what;
        }
    }

    // A missing file records the file error; an empty path is no layout at all.
    std::unique_ptr<CArea> area(CreatePageArea());
    ovResetErrCode();
    EXPECT_FALSE(LoadLayoutFile(Path("none.ovp").c_str(), *area));
    EXPECT_EQ(OV_ERR_EXCEPTION, ovGetErrCode());
    ovResetErrCode();
    EXPECT_FALSE(LoadLayoutFile("", *area));
    EXPECT_FALSE(LoadLayoutFile(NULL, *area));
    EXPECT_FALSE(LoadStoreLayout("", *area));
    // One reset covers the three calls above: an empty or NULL name fails without recording an
    // error.
    EXPECT_EQ(0u, ovGetErrCode());
}

TEST_F(LayoutFileTest, StoreLayoutsThatDoNotReadFailWith35055)
{
    // Unlike LoadLayoutFile, the store reports one code for broken XML, bad geometry and an empty
    // entry alike.
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"不是XML", "two cells side by side"},
        {"壞格", std::string(kDeclaration) + kInvalidArea},
        {"空的", ""},
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE(m_folder.Write((std::string(c.name) + ".xml").c_str(), c.text));
        std::unique_ptr<CArea> area(CreatePageArea());
        ovResetErrCode();
        EXPECT_FALSE(LoadStoreLayout(c.name, *area)) << c.name;
        EXPECT_EQ(OVK_ERR_LAYOUT_FORMAT, ovGetErrCode()) << c.name;
    }
    // No such entry, or a name that would leave the store: 0, nothing recorded.
    std::unique_ptr<CArea> area(CreatePageArea());
    ovResetErrCode();
    EXPECT_FALSE(LoadStoreLayout("沒有", *area));
    // A valid layout is really written one level above the store folder, so the load can fail only
    // because of the name. It lies outside the test folder and is deleted by hand.
    ASSERT_TRUE(m_folder.Write("..\\outside.xml", kValidLayout));
    EXPECT_FALSE(LoadStoreLayout("..\\outside", *area));
    DeleteFileA((m_folder.Path() + "\\..\\outside.xml").c_str());
    EXPECT_EQ(0u, ovGetErrCode());
}

TEST_F(LayoutFileTest, PreviewsDrawOnlyWhatLoads)
{
    ASSERT_TRUE(m_folder.Write("two.ovp", std::string(kDeclaration) + kValidLayout));
    ASSERT_TRUE(m_folder.Write("two.xml", kValidLayout));
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF ground = RGB(1, 2, 3);
    struct Case
    {
        const char* what;
        bool store;
        const char* name;
        BOOL drawn;
    } cases[] = {
        {"file", false, "two.ovp", TRUE},
        {"store", true, "two", TRUE},
        {"missing file", false, "missing.ovp", FALSE},
        {"missing entry", true, "missing", FALSE},
    };
    for (const Case& c : cases)
    {
        // A fresh canvas for each case, so the count of ground pixels below sees this drawing
        // only.
        CDibCanvas canvas(120, 70, ground);
        ASSERT_TRUE(canvas.IsValid());
        const std::string path = Path(c.name);
        const BOOL bDrawn = c.store ? DrawStoreLayout(c.name, canvas.DC(), 10, 10, 110, 60)
                                    : DrawLayoutFile(path.c_str(), canvas.DC(), 10, 10, 110, 60);
        EXPECT_EQ(c.drawn, bDrawn) << c.what;
        if (c.drawn)
        {
            // The 200 x 100 page is drawn into 100 x 50 at (10, 10), a scale of one half. Cell 0
            // then runs from about 10 to 60 both ways, which puts (35, 35) at its centre and x =
            // 60 on the border with cell 1.
            EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(35, 35)) << c.what << ": inside cell 0";
            EXPECT_EQ(shadow, canvas.Pixel(35, 10)) << c.what << ": top edge";
            EXPECT_EQ(shadow, canvas.Pixel(60, 35)) << c.what << ": edge between the cells";
            EXPECT_EQ(ground, canvas.Pixel(5, 5)) << c.what << ": outside the rectangle";
        }
        else
        {
            EXPECT_EQ(120 * 70, canvas.Count(ground)) << c.what << ": something was drawn";
        }
    }
    CDibCanvas canvas(20, 20, ground);
    // The file itself loads, so the refusal is due to the missing DC.
    EXPECT_FALSE(DrawLayoutFile(Path("two.ovp").c_str(), NULL, 0, 0, 20, 20));
}

TEST_F(LayoutFileTest, FailedSaveKeepsTheOldFileByteForByte)
{
    const std::string path = Path("held.ovp");
    // Two cells in single quotes, unlike the three cells being saved, so even a partial write
    // would show in the comparison.
    const std::string previous = std::string(kDeclaration) + kValidLayout + "\n";
    ASSERT_TRUE(m_folder.Write("held.ovp", previous));
    // Held open without sharing: the new layout cannot replace it.
    HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    ovResetErrCode();
    EXPECT_FALSE(SaveLayoutOfPage(ThreeCells(), path.c_str()));
    EXPECT_NE(0u, ovGetErrCode());
    // Share mode 0 shuts out other opens as well, so the handle must go before the file is read
    // back.
    CloseHandle(h);
    EXPECT_EQ(previous, m_folder.Read("held.ovp"));

    // A folder that does not exist, and a page without cells.
    ovResetErrCode();
    EXPECT_FALSE(SaveLayoutOfPage(ThreeCells(), Path("none\\x.ovp").c_str()));
    EXPECT_NE(0u, ovGetErrCode());
    EXPECT_FALSE(SaveLayoutOfPage(ThreeCells(), ""));
    CPageRecord empty;
    ovResetErrCode();
    // The path is writable again here; it is the page without cells that makes the save fail, and
    // the old file must survive that too.
    EXPECT_FALSE(SaveLayoutOfPage(empty, Path("held.ovp").c_str()));
    EXPECT_EQ(OVK_ERR_LAYOUT_WRITE, ovGetErrCode());
    EXPECT_EQ(previous, m_folder.Read("held.ovp"));
}

} // namespace

// The system styles shipped beside the program (System\Layout, installed by the build): each
// name of strings 47302-47316 loads from the store as a valid layout of as many cells as its
// name says ("整頁" one, "3_2" three) and its preview draws every cell's outline.
TEST(ShippedSystemStyles, EveryNameOfTheStringTableDrawsItsCells)
{
    char szModule[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szModule, MAX_PATH);
    std::string folder(szModule);
    // Built from the program's own path, so the current directory does not matter:
    // D:\bin\tests.exe gives D:\bin\System\Layout.
    folder = folder.substr(0, folder.find_last_of('\\')) + "\\System\\Layout";
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(folder.c_str())) << folder;
    ovRcClearFolders();
    ovRcAddFolder(folder.c_str());

    CStringArray names;
    CStyleListCtrl::GetSystemStyleNames(names);
    ASSERT_EQ(15, names.GetSize());
    for (int i = 0; i < names.GetSize(); ++i)
    {
        const CString strName = names[i];
        SCOPED_TRACE((LPCTSTR)strName);
        // "3_2" gives '3' - '0' = 3; a name that starts with no digit counts as one cell. The cast
        // is needed because the first byte of a Chinese character can be negative as a char, which
        // isdigit does not accept.
        const int nCells = isdigit((unsigned char)strName[0]) ? strName[0] - '0' : 1;
        std::unique_ptr<CArea> area(CreatePageArea());
        ASSERT_TRUE(LoadStoreLayout(strName, *area));
        ASSERT_EQ(nCells, area->m_nCount);
        // cells do not overlap and together cover most of the page
        long long nCovered = 0;
        for (int a = 0; a < area->m_nCount; ++a)
        {
            const CRect rcA(area->m_rcCell[a]);
            nCovered += (long long)rcA.Width() * rcA.Height();
            // Starting at a + 1 checks each pair once. IntersectRect returns zero for cells that
            // merely touch, so shared edges are allowed.
            for (int b = a + 1; b < area->m_nCount; ++b)
            {
                CRect rcBoth;
                EXPECT_FALSE(rcBoth.IntersectRect(rcA, CRect(area->m_rcCell[b]))) << a << " " << b;
            }
        }
        // More than 95 percent, in whole numbers. Two 98 x 98 cells on 200 x 100 would cover 19208
        // of 20000: 1920800 against 1900000. The gaps between cells use up part of the remainder.
        EXPECT_GT(nCovered * 100, (long long)area->m_cx * area->m_cy * 95);

        // The preview at 100 x 70: each cell's top-left corner in the outline colour.
        CDibCanvas dib(100, 70);
        CDC dc;
        dc.Attach(dib.Hdc());
        const BOOL bDrawn = DrawStoreLayout(strName, &dc, 0, 0, 100, 70);
        // The canvas owns the handle, and a CDC still attached would delete it in its destructor.
        // Detach comes before the ASSERT because a failing ASSERT returns at once.
        dc.Detach();
        ASSERT_TRUE(bDrawn);
        const COLORREF clrLine = ::GetSysColor(COLOR_BTNSHADOW);
        for (int c = 0; c < area->m_nCount; ++c)
        {
            const RECT& cell = area->m_rcCell[c];
            // Page units scaled to the preview and cut to whole pixels: a left edge of 101 on a
            // page 200 wide gives 50.5, so pixel 50.
            const int x = (int)(cell.left * 100.0 / area->m_cx), y = (int)(cell.top * 70.0 / area->m_cy);
            EXPECT_EQ(clrLine, dib.Pixel(x, y)) << "cell " << c;
        }
        // Pixel (45, 30) is a little off the centre, because a page split in halves has its
        // outlines at x = 50 or y = 35.
        EXPECT_EQ(RGB(255, 255, 255), dib.Pixel(50 - 5, 35 - 5)) << "the inside stays white";
    }
    ovRcClearFolders();
}
