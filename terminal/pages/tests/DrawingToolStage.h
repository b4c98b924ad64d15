#pragma once
// The stage of the drawing-tool tests: a main frame with its tool manager, a pane holder made the
// active pane and the test chart window in it, a colour scheme with the tools' entries, and
// helpers that press, move and release the mouse or the keys as a user does.
#include <afxwin.h>

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "BaseTool.h"
#include "ColorSet.h"
#include "DibCanvas.h"
#include "TestChartWnd.h"
#include "ToolObject.h"

namespace stage {

enum : COLORREF
{
    kTrendColor = RGB(200, 0, 0),
    kVertColor = RGB(0, 150, 0),
    kHorzColor = RGB(0, 0, 200),
    kParallelColor = RGB(180, 0, 180),
    kCrossColor = RGB(0, 128, 255),
    kLabelColor = RGB(90, 60, 30),
    kWhite = RGB(255, 255, 255)
};

inline CColorSet& Scheme()
{
    static CColorSet s_scheme;
    return s_scheme;
}

inline CColorSet* LookUpScheme(CWnd*)
{
    return &Scheme();
}

} // namespace stage

class DrawingToolStage : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CColorSet& scheme = stage::Scheme();
        scheme.SetColor(240, stage::kTrendColor);
        scheme.SetColor(241, stage::kVertColor);
        scheme.SetColor(242, stage::kHorzColor);
        scheme.SetColor(243, stage::kParallelColor);
        scheme.SetColor(251, stage::kCrossColor);
        scheme.SetColor(21, stage::kLabelColor);
        scheme.SetColor(20, RGB(255, 255, 200));
        SetFrameColorSetLookup(stage::LookUpScheme);
        ASSERT_TRUE(host.CreateHost());
        ASSERT_TRUE(holder.CreateIn(&host, CRect(0, 0, 400, 240), 1));
        ASSERT_TRUE(chart.CreateIn(&holder));
        host.activeToolWnd = &holder;
        chart.record->SetToolDataCommand("TSE.2330");
    }
    void TearDown() override
    {
        if (::GetCapture() != NULL)
            ::ReleaseCapture();
        if (chart.m_hWnd != NULL)
            chart.DestroyWindow();
        if (holder.m_hWnd != NULL)
            holder.DestroyWindow();
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        SetFrameColorSetLookup(NULL);
    }

    void Use(int nType) { host.tools->SetCurrentTool(nType); }
    CPoint Screen(CWnd& wnd, CPoint pt)
    {
        wnd.ClientToScreen(&pt);
        return pt;
    }
    CPoint Screen(CPoint pt) { return Screen(chart, pt); }
    CPoint CursorClient()
    {
        CPoint pt = host.input.cursor;
        chart.ScreenToClient(&pt);
        return pt;
    }
    void PlaceCursor(CPoint ptClient) { host.input.cursor = Screen(ptClient); }

    static LPARAM At(CPoint pt) { return MAKELPARAM(pt.x, pt.y); }
    void Press(CPoint pt, CWnd* pWnd = nullptr)
    {
        PlaceCursor(pt);
        (pWnd != nullptr ? pWnd : &chart)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
    }
    void Move(CPoint pt, UINT nFlags = MK_LBUTTON)
    {
        PlaceCursor(pt);
        chart.SendMessage(WM_MOUSEMOVE, nFlags, At(pt));
    }
    void Release(CPoint pt)
    {
        PlaceCursor(pt);
        chart.SendMessage(WM_LBUTTONUP, 0, At(pt));
    }
    // A press, a move half way and a release: a drag as a user makes it.
    void Drag(CPoint from, CPoint to)
    {
        Press(from);
        Move(CPoint((from.x + to.x) / 2, (from.y + to.y) / 2));
        Move(to);
        Release(to);
    }
    void Click(CPoint pt)
    {
        Press(pt);
        Release(pt);
    }
    // One object of each line tool stored: a trend line, a vertical and a horizontal line and a
    // parallel pair.
    void DrawOneOfEachLine()
    {
        Use(TOOL_TREND);
        Drag(CPoint(105, 20), CPoint(305, 100));
        Use(TOOL_VERT);
        Click(CPoint(CTestChartWnd::BarX(3), 50));
        Use(TOOL_HORZ);
        Click(CPoint(150, 170));
        Use(TOOL_PARALLEL);
        Drag(CPoint(105, 90), CPoint(305, 30));
        Move(CPoint(205, 80), 0);
        Press(CPoint(205, 80));
    }
    // Key down and up with the keys held meanwhile (VK_SHIFT, VK_CONTROL).
    void Key(UINT nKey, std::initializer_list<int> held = {})
    {
        host.input.held.clear();
        for (int k : held)
            host.input.held.insert(k);
        chart.SendMessage(WM_KEYDOWN, nKey, 1);
        chart.SendMessage(WM_KEYUP, nKey, 0xC0000001);
        host.input.held.clear();
    }

    std::vector<CToolObject> Stored() const
    {
        std::vector<CToolObject> out;
        const CToolList& list = chart.record->GetToolData();
        for (POSITION pos = list.GetHeadPosition(); pos != NULL;)
            out.push_back(list.GetNext(pos));
        return out;
    }

    // The chart's paint into a canvas.
    void Paint(CTestChartWnd& wnd, CDibCanvas& canvas) { wnd.DrawTo(canvas.DC()); }
    // Pixels of a colour in a rectangle of the canvas.
    static int CountColor(CDibCanvas& canvas, const CRect& rc, COLORREF clr)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (canvas.Pixel(x, y) == clr)
                    ++n;
        return n;
    }

    // The state a drawing must leave in a DC.
    struct DcState
    {
        int rop;
        int bk;
        HGDIOBJ pen, brush, font;
        HRGN clip;
        int hasClip;
    };
    static DcState CaptureDc(CDC* pDC)
    {
        DcState s;
        s.rop = pDC->GetROP2();
        s.bk = pDC->GetBkMode();
        s.pen = ::GetCurrentObject(pDC->m_hDC, OBJ_PEN);
        s.brush = ::GetCurrentObject(pDC->m_hDC, OBJ_BRUSH);
        s.font = ::GetCurrentObject(pDC->m_hDC, OBJ_FONT);
        s.clip = ::CreateRectRgn(0, 0, 0, 0);
        s.hasClip = ::GetClipRgn(pDC->m_hDC, s.clip);
        return s;
    }
    // Draws into a canvas with its own pen, brush, font, ROP, background mode and clip, and
    // expects all of them as they were afterwards.
    static void ExpectDcStateKept(const char* what, const std::function<void(CDC*)>& draw)
    {
        CDibCanvas canvas(CTestChartWnd::kClientCx, CTestChartWnd::kClientCy);
        CDC* pDC = canvas.DC();
        CPen pen(PS_SOLID, 3, RGB(1, 1, 1));
        CBrush brush(RGB(2, 2, 2));
        CFont font;
        font.CreatePointFont(90, "Arial");
        CPen* pOldPen = pDC->SelectObject(&pen);
        CBrush* pOldBrush = pDC->SelectObject(&brush);
        CFont* pOldFont = pDC->SelectObject(&font);
        pDC->SetROP2(R2_MASKPEN);
        pDC->SetBkMode(OPAQUE);
        CRgn own;
        own.CreateRectRgn(0, 0, 300, 200);
        pDC->SelectClipRgn(&own);
        const DcState before = CaptureDc(pDC);
        draw(pDC);
        const DcState after = CaptureDc(pDC);
        EXPECT_EQ(before.rop, after.rop) << what;
        EXPECT_EQ(before.bk, after.bk) << what;
        EXPECT_EQ(before.pen, after.pen) << what;
        EXPECT_EQ(before.brush, after.brush) << what;
        EXPECT_EQ(before.font, after.font) << what;
        EXPECT_EQ(before.hasClip, after.hasClip) << what;
        EXPECT_TRUE(::EqualRgn(before.clip, after.clip)) << what;
        ::DeleteObject(before.clip);
        ::DeleteObject(after.clip);
        pDC->SelectClipRgn(NULL);
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
        pDC->SelectObject(pOldFont);
    }

    // Each object drawn, drawn clipped, its shapes drawn and inverted, and the tool's tracking
    // drawn and erased, each expected to leave the DC as it was.
    void ExpectObjectsKeepDcState(const std::vector<CToolObject>& objs)
    {
        CRgn clipArg;
        clipArg.CreateRectRgn(40, 10, 200, 110);
        for (size_t i = 0; i < objs.size(); ++i)
        {
            CTool* pTool = host.tools->GetTool(objs[i].m_nType);
            const std::string what = std::to_string(objs[i].m_nType);
            ExpectDcStateKept((what + " object").c_str(), [&](CDC* p) { pTool->DrawObject(&chart, p, objs[i], nullptr); });
            ExpectDcStateKept((what + " clipped").c_str(), [&](CDC* p) { pTool->DrawObject(&chart, p, objs[i], &clipArg); });
            ExpectDcStateKept((what + " shapes").c_str(), [&](CDC* p) {
                CBaseTool* pBase = dynamic_cast<CBaseTool*>(pTool);
                for (int bXor = 0; bXor < 2; ++bXor)
                    pBase->DrawShape(&chart, objs[i], p, 105, 30, 205, 80, CTestChartWnd::PanelRect(0), bXor);
            });
            ExpectDcStateKept((what + " tracking").c_str(), [&](CDC* p) {
                pTool->DrawTracking(&chart, p, FALSE);
                pTool->DrawTracking(&chart, p, TRUE);
            });
        }
    }

    CToolTestHost host;
    CTestPaneHolder holder;
    CTestChartWnd chart;
};
