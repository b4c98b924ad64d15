// Print preview: the preview view takes the frame's main pane place with its toolbar, draws
// the pages through the printed view's print path scaled to its window, and gives the frame
// back when it closes.
#include "afxprint.h"
#include "afxpriv.h"
#include "TestApp.h"
#include <gtest/gtest.h>

#include "DibCanvas.h"

#include <string>
#include <vector>

namespace {

const UINT kPreviewBar = 2301;

// A view printing one red square a page on a "printer" that is a screen-compatible context.
class CPrintedView : public CView
{
public:
    void OnDraw(CDC*) override {}
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override
    {
        if (!m_bPrinter)
            return FALSE;
        pInfo->m_pPD->m_pd.hDC = ::CreateCompatibleDC(NULL);
        pInfo->SetMaxPage(2);
        return TRUE;
    }
    void OnBeginPrinting(CDC*, CPrintInfo*) override { m_nBegun++; }
    void OnEndPrinting(CDC*, CPrintInfo*) override { m_nEnded++; }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_nPrinted++;
        const int w = pDC->GetDeviceCaps(HORZRES), h = pDC->GetDeviceCaps(VERTRES);
        pDC->FillSolidRect(w / 4, h / 4, w / 2, h / 2, RGB(255, 0, 0));
        m_nLastPage = pInfo->m_nCurPage;
    }
    BOOL m_bPrinter = TRUE;
    int m_nBegun = 0, m_nEnded = 0, m_nPrinted = 0;
    UINT m_nLastPage = 0;
};

// A frame that records the texts and string ids its message bar is given.
class CMessageFrame : public CFrameWnd
{
public:
    std::vector<std::string> m_texts;
    std::vector<UINT> m_ids;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_SETMESSAGESTRING)
        {
            if (lParam != 0)
                m_texts.push_back((LPCSTR)lParam);
            else
                m_ids.push_back((UINT)wParam);
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class AfxPreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CMessageFrame;
        ASSERT_TRUE(m_pFrame->Create(NULL, "preview", WS_OVERLAPPEDWINDOW, CRect(0, 0, 640, 480)));
        m_pView = new CPrintedView;
        ASSERT_TRUE(m_pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), m_pFrame,
                                    AFX_IDW_PANE_FIRST));
        m_pFrame->SetActiveView(m_pView);
        m_pFrame->RecalcLayout();
    }
    void TearDown() override
    {
        m_pFrame->DestroyWindow();
        PumpPending();
    }
    CPreviewView* Preview() const
    {
        return dynamic_cast<CPreviewView*>(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    }
    CMessageFrame* m_pFrame = NULL;
    CPrintedView* m_pView = NULL;
};

} // namespace

TEST_F(AfxPreviewTest, ThePreviewTakesThePanesPlaceAndDrawsThePagesThroughThePrintPath)
{
    ASSERT_TRUE(m_pView->DoPrintPreview(kPreviewBar, m_pView, RUNTIME_CLASS(CPreviewView), new CPrintPreviewState));
    CPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview, m_pFrame->GetActiveView());
    EXPECT_FALSE(m_pView->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(AFX_IDW_PANE_SAVE, (UINT)m_pView->GetDlgCtrlID());
    CWnd* pBar = m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR);
    ASSERT_NE(pBar, nullptr);
    CRect rcBar, rcPreview;
    pBar->GetWindowRect(&rcBar);
    pPreview->GetWindowRect(&rcPreview);
    EXPECT_LE(rcBar.bottom, rcPreview.top);
    EXPECT_EQ(1, m_pView->m_nBegun);

    CRect client;
    pPreview->GetClientRect(&client);
    CDibCanvas canvas(client.Width(), client.Height());
    static_cast<CView*>(pPreview)->OnDraw(canvas.DC());
    EXPECT_EQ(1u, m_pView->m_nLastPage);
    const CRect rc = pPreview->GetPageInfo(0).rectScreen;
    ASSERT_FALSE(rc.IsRectEmpty());
    EXPECT_TRUE(client.PtInRect(rc.TopLeft()));
    EXPECT_LE(rc.right, client.right);
    EXPECT_LE(rc.bottom, client.bottom);
    // The page's square in the middle of the paper, the paper white around it.
    EXPECT_EQ(RGB(255, 0, 0), canvas.Pixel(rc.CenterPoint().x, rc.CenterPoint().y));
    EXPECT_EQ(RGB(255, 255, 255), canvas.Pixel(rc.left + rc.Width() / 8, rc.top + rc.Height() / 8));

    // The next page; closing gives the pane and the active view back.
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT, 0);
    static_cast<CView*>(pPreview)->OnDraw(canvas.DC());
    EXPECT_EQ(2u, m_pView->m_nLastPage);
    m_pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    EXPECT_EQ(nullptr, m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR));
    EXPECT_EQ(m_pView, m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    EXPECT_TRUE(m_pView->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(1, m_pView->m_nEnded);
}

TEST_F(AfxPreviewTest, APreviewWithoutAPrinterLeavesTheFrameAsItWas)
{
    m_pView->m_bPrinter = FALSE;
    EXPECT_FALSE(m_pView->DoPrintPreview(kPreviewBar, m_pView, RUNTIME_CLASS(CPreviewView), new CPrintPreviewState));
    EXPECT_EQ(m_pView, m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    EXPECT_TRUE(m_pView->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(nullptr, m_pFrame->GetDlgItem(AFX_IDW_PREVIEW_BAR));
    EXPECT_EQ(0, m_pView->m_nBegun);
}

TEST_F(AfxPreviewTest, TheMessageBarShowsTheNumberOfTheShownPage)
{
    ASSERT_TRUE(m_pView->DoPrintPreview(kPreviewBar, m_pView, RUNTIME_CLASS(CPreviewView), new CPrintPreviewState));
    CPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    CRect client;
    pPreview->GetClientRect(&client);
    CDibCanvas canvas(client.Width(), client.Height());
    PumpPending();
    m_pFrame->m_texts.clear();
    m_pFrame->m_ids.clear();
    static_cast<CView*>(pPreview)->OnDraw(canvas.DC());
    EXPECT_EQ(std::vector<std::string>{"第 1 頁"}, m_pFrame->m_texts);
    // Drawing the same page again says nothing new.
    static_cast<CView*>(pPreview)->OnDraw(canvas.DC());
    EXPECT_EQ(1u, m_pFrame->m_texts.size());
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT, 0);
    static_cast<CView*>(pPreview)->OnDraw(canvas.DC());
    EXPECT_EQ((std::vector<std::string>{"第 1 頁", "第 2 頁"}), m_pFrame->m_texts);
    // The text for two pages shown side by side.
    EXPECT_STREQ("第 3-4 頁", CPreviewView::FormatPageNumber(3, 2));
    EXPECT_STREQ("第 2 頁", CPreviewView::FormatPageNumber(2, 1));
    // Closing gives the message bar its idle text back.
    EXPECT_TRUE(m_pFrame->m_ids.empty());
    m_pFrame->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
    EXPECT_EQ(std::vector<UINT>{AFX_IDS_IDLEMESSAGE}, m_pFrame->m_ids);
}
