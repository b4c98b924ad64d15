// Cell geometry of pages: page styles ("Layout") through property nodes and the thumbnail
// drawn into a 32-bit DIB section.
#include "PageArea.h"
#include "PageRecord.h"
#include "PropNodePtr.h"
#include "XmlDoc.h"
#include "XmlPropNode.h"

#include <gtest/gtest.h>

#include "DibCanvas.h"

#include <memory>
#include <regex>
#include <string>

namespace {

// Checks cell geometry along three paths: copied into a page record and back, saved as layout XML
// and loaded again, and drawn as a thumbnail whose pixels are read back. The paths share this 200
// x 100 area, whose cells keep 1 unit from the outside and 2 from each other (99 to 101), matching
// the default border and bar widths. SavedLayout and LoadThrown are the writing and reading halves
// of the XML path.
std::unique_ptr<CArea> TwoCells()
{
    std::unique_ptr<CArea> area(CreatePageArea());
    area->m_cx = 200;
    area->m_cy = 100;
    area->m_nCount = 2;
    area->m_rcCell[0] = {1, 1, 99, 99};
    area->m_rcCell[1] = {101, 1, 199, 99};
    return area;
}

// The layout's XML text.
std::string SavedLayout(const CArea& area)
{
    CXmlDoc doc;
    EXPECT_TRUE(doc.LoadXml("<Layout/>"));
    NodePtr node(CreateXmlPropNode(doc.GetRoot(), 1));
    SaveLayout(area, node.get());
    CString xml;
    EXPECT_TRUE(node->GetXml(xml));
    return (LPCTSTR)xml;
}

// Loads a layout text; the E_FAIL thrown or 0.
long LoadThrown(CArea& area, const std::string& xml)
{
    CXmlDoc doc;
    EXPECT_TRUE(doc.LoadXml(xml.c_str())) << xml;
    NodePtr node(CreateXmlPropNode(doc.GetRoot(), 0));
    try
    {
        LoadLayout(area, node.get());
    }
    catch (long e)
    {
        // E_FAIL is an HRESULT, which is a long, so this handler matches it; an exception of
        // another type leaves the helper and fails the test.
        return e;
    }
    return 0;
}

TEST(PageArea, NewGeometryAndSingleCell)
{
    std::unique_ptr<CArea> area(CreatePageArea());
    EXPECT_EQ(2, area->m_nBarWidth);
    EXPECT_EQ(1, area->m_nBorderWidth);
    EXPECT_EQ(1, area->m_nMinSize);
    EXPECT_TRUE(IsAreaEmpty(*area));
    EXPECT_FALSE(IsAreaValid(*area));
    SetSingleCell(*area, 640, 480);
    EXPECT_EQ(1, area->m_nCount);
    // The cell is the page less the border of 1 on each side: 640 x 480 gives 1,1 to 639,479.
    EXPECT_EQ(CRect(1, 1, 639, 479), CRect(area->m_rcCell[0]));
    EXPECT_TRUE(IsAreaValid(*area));

    CPageRecord page;
    // The temporary area is destroyed at the end of this statement, so the checks below read what
    // the record keeps itself.
    page.InitFromArea(*TwoCells());
    EXPECT_EQ(2, page.m_nPaneCount);
    EXPECT_EQ(CRect(101, 1, 199, 99), page.m_pPanes[1]->m_rect);
    EXPECT_EQ(0, page.m_pPanes[1]->m_nMode);
    // Moving one edge from 199 to 150 shows that the copy back takes the pane's present rectangle,
    // not the one it was initialised with.
    page.m_pPanes[1]->m_rect = CRect(101, 1, 150, 99);
    CopyPageGeometry(*area, page);
    EXPECT_EQ(200, area->m_cx);
    EXPECT_EQ(2, area->m_nCount);
    EXPECT_EQ(CRect(101, 1, 150, 99), CRect(area->m_rcCell[1]));
    ClearArea(*area);
    EXPECT_TRUE(IsAreaEmpty(*area));
    EXPECT_EQ(0, area->m_nCount);
}

TEST(PageArea, LayoutRoundTripAndRefusals)
{
    const std::string xml = SavedLayout(*TwoCells());
    // White space between tags is removed first, so indentation is free, but the order of elements
    // and attributes is fixed.
    EXPECT_EQ("<Layout Version=\"100\"><Param Size=\"200,100\" PaneNo=\"2\"/><Pane Index=\"0\" Rect=\"1,1,99,99\"/>"
              "<Pane Index=\"1\" Rect=\"101,1,199,99\"/></Layout>",
              std::regex_replace(xml, std::regex(">\\s+<"), "><"));
    std::unique_ptr<CArea> area(CreatePageArea());
    EXPECT_EQ(0, LoadThrown(*area, xml));
    EXPECT_EQ(2, area->m_nCount);
    EXPECT_EQ(CRect(101, 1, 199, 99), CRect(area->m_rcCell[1]));

    struct Case
    {
        const char* what;
        const char* xml;
    } cases[] = {
        {"empty Rect", "<Layout Version='100'><Param Size='200,100' PaneNo='1'/><Pane Index='0' Rect='5,5,5,50'/></Layout>"},
        {"Version 101", "<Layout Version='101'><Param Size='200,100' PaneNo='1'/><Pane Index='0' Rect='1,1,9,9'/></Layout>"},
        {"no Version", "<Layout><Param Size='200,100' PaneNo='1'/><Pane Index='0' Rect='1,1,9,9'/></Layout>"},
        {"no Param", "<Layout Version='100'><Pane Index='0' Rect='1,1,9,9'/></Layout>"},
        {"no width", "<Layout Version='100'><Param Size='0,100' PaneNo='1'/><Pane Index='0' Rect='1,1,9,9'/></Layout>"},
        {"no cells", "<Layout Version='100'><Param Size='200,100' PaneNo='0'/></Layout>"},
        {"33 cells", "<Layout Version='100'><Param Size='200,100' PaneNo='33'/><Pane Index='0' Rect='1,1,9,9'/></Layout>"},
        {"missing Pane", "<Layout Version='100'><Param Size='200,100' PaneNo='2'/><Pane Index='0' Rect='1,1,9,9'/></Layout>"},
        {"bad Rect", "<Layout Version='100'><Param Size='200,100' PaneNo='1'/><Pane Index='0' Rect='1,1,x,9'/></Layout>"},
    };
    for (const Case& c : cases)
    {
        // The target starts with two cells, so finding it empty afterwards proves that a refused
        // load clears the old geometry.
        std::unique_ptr<CArea> target = TwoCells();
        EXPECT_EQ((long)E_FAIL, LoadThrown(*target, c.xml)) << c.what;
        EXPECT_TRUE(IsAreaEmpty(*target)) << c.what;
        EXPECT_EQ(0, target->m_nCount) << c.what;
    }
}

TEST(PageArea, ThumbnailDrawsTheScaledOutlines)
{
    const int w = 130, h = 80;
    CDibCanvas canvas(w, h, RGB(0, 0, 0));
    ASSERT_TRUE(canvas.IsValid());
    EXPECT_TRUE(DrawLayoutThumbnail(*TwoCells(), canvas.DC(), CRect(10, 10, 110, 60)));
    auto pixel = [&](int x, int y) { return canvas.Pixel(x, y); };
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF white = RGB(255, 255, 255);
    // The probes tell outline from interior by colour alone, and the shadow colour comes from the
    // system settings.
    ASSERT_NE(shadow, white);
    // Scale 199/100 across and 99/50 down. Cell 0: right edge 99 + bar 2 = 101 -> 50,
    // bottom 99 - border 1 = 98 -> 49; cell 1: left 101 -> 50, right 198 -> 99.
    struct Probe
    {
        // Canvas coordinates, the rectangle's origin of 10 plus the scaled value: 101 * 100 / 199
        // = 50 puts the shared edge at x 60, and 98 * 50 / 99 = 49 puts the bottom at y 59. Column
        // 110 and row 60 already lie outside and keep the canvas's black.
        int x, y;
        COLORREF want;
        const char* what;
    } probes[] = {
        {35, 10, shadow, "top of cell 0"},  {10, 35, shadow, "left of cell 0"},
        {35, 59, shadow, "bottom of cell 0"}, {60, 35, shadow, "edge between the cells"},
        {109, 35, shadow, "right of cell 1"}, {85, 59, shadow, "bottom of cell 1"},
        {109, 10, shadow, "top right corner"}, {35, 35, white, "inside cell 0"},
        {85, 35, white, "inside cell 1"},      {61, 35, white, "right of the shared edge"},
        {35, 60, 0, "below the rectangle"},   {110, 35, 0, "right of the rectangle"},
        {9, 35, 0, "left of the rectangle"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(p.want, pixel(p.x, p.y)) << p.what;
}

} // namespace
