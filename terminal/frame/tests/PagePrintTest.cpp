// Printing a page window: the print and picture commands through the main frame, the print
// dialog driven through its window, a job on a PostScript test printer whose port is a file,
// and the picture file of the view or its active cell.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <shlobj.h>
#include <winspool.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <ovCommon.h>
#include <afxpriv.h>

#include "DibCanvas.h"
#include "LoginServiceHost.h"

#include "AppContext.h"
#include "AppFolders.h"
#include "AppRegConfig.h"
#include "ChildFrame.h"
#include "ColorSet.h"
#include "DialogGuard.h"
#include "Lookups.h"
#include "MainFrame.h"
#include "NewsPaneWnd.h"
#include "PageArea.h"
#include "PageFrame.h"
#include "PageLink.h"
#include "PageRecord.h"
#include "PageViewWnd.h"
#include "PaneFrame.h"
#include "SysParam.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "TestPrinter.h"
#include "TestPump.h"
#include "ovDoc.h"
#include "ovView.h"
#include "ModuleViews.h"
#include "OVImageFileDialog.h"
#include "OVPreviewView.h"
#include "OVPrintDialog.h"
#include "ovViewPrint.h"
#include "resource.h"

namespace {

// Binary mode keeps the bytes unchanged, so offsets into a bitmap header match the file. A file
// that cannot be opened gives an empty string, which the size checks of the callers then report.
std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the function on the first dialog with the title that this thread shows, from inside its
// modal loop; Seen() tells whether it came.
class CDialogAnswer
{
public:
    // The object has to exist before the command that opens the dialog, because that command does
    // not return until the dialog is closed. The timer belongs to the thread and not to a window,
    // so its ticks are dispatched by whatever message loop runs, the dialog's own included. A
    // timer callback gets no user pointer, hence the static state, and hence one live object at a
    // time.
    CDialogAnswer(const char* pszTitle, std::function<void(HWND)> fn)
    {
        s_title = pszTitle;
        s_fn = std::move(fn);
        s_bSeen = false;
        s_nTimer = ::SetTimer(NULL, 0, 40, Tick);
    }
    // The function often captures locals of the test by reference, so it is dropped together with
    // the timer and cannot run after the scope that owns them.
    ~CDialogAnswer()
    {
        ::KillTimer(NULL, s_nTimer);
        s_fn = nullptr;
    }
    bool Seen() const { return s_bSeen; }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD)
    {
        // "#32770" is the window class of the system's dialogs, and the title tells this one from
        // others. While nothing matches, the tick returns and the next one, 40 ms later, looks
        // again.
        HWND hDlg = FindThreadWindow("#32770", s_title.c_str());
        // A dialog's window exists before it is shown. Waiting until it is visible lets its
        // initialisation finish, so the function reads the items as the user would first see them.
        if (hDlg == NULL || !::IsWindowVisible(hDlg) || !s_fn)
            return;
        // Set before the function runs, since that function usually ends the dialog and the test
        // asks Seen() right afterwards.
        s_bSeen = true;
        // The function is moved out and the static one cleared before the call. A click inside it
        // may run another message loop, and a tick arriving there finds no function and returns,
        // so the answer is given at most once.
        std::function<void(HWND)> fn = std::move(s_fn);
        s_fn = nullptr;
        fn(hDlg);
    }
    static std::string s_title;
    static std::function<void(HWND)> s_fn;
    static bool s_bSeen;
    static UINT_PTR s_nTimer;
};
std::string CDialogAnswer::s_title;
std::function<void(HWND)> CDialogAnswer::s_fn;
bool CDialogAnswer::s_bSeen = false;
UINT_PTR CDialogAnswer::s_nTimer = 0;

// The click is sent, not posted: when this returns, the button's handlers have run, and a caller
// can read the state they left on the next line.
void Click(HWND hDlg, int nID)
{
    ::SendMessageA(::GetDlgItem(hDlg, nID), BM_CLICK, 0, 0);
}

// Types the name into the save dialog's file-name box and chooses the picture range.
void AnswerImageDialog(HWND hDlg, const char* pszName, int nRangeButton)
{
    // Which control holds the name depends on the dialog's style: a combo box where there is one,
    // else a plain edit box. The name goes in before OK is sent; a range button of 0 leaves the
    // range as the dialog opened with it.
    HWND hName = ::GetDlgItem(hDlg, 1148);   // cmb13
    if (hName == NULL)
        hName = ::GetDlgItem(hDlg, 1152);    // edt1
    ::SetWindowTextA(hName, pszName);
    if (nRangeButton != 0)
        Click(hDlg, nRangeButton);
    ::SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(hDlg, IDOK));
}

// Records what the command-update handlers decide.
class CEnableRecorder : public CCmdUI
{
public:
    // Overriding Enable() keeps the base class from looking for a menu item or control to change,
    // so an update handler can be asked for its decision without any menu.
    void Enable(BOOL bOn = TRUE) override { m_nEnabled = bOn ? 1 : 0; }
    // -1 means that no handler called Enable(), which differs from both 1 (enabled) and 0
    // (disabled), so a command nobody handles fails either expectation.
    int m_nEnabled = -1;
};

// An application context that records the print frames it is given.
class CPrintFrameContext : public CTestAppContext
{
public:
    // Null is recorded like a frame, so a call that sets the frame and later takes it back leaves
    // the pair {frame, null} in order.
    void SetPrintFrame(CWnd* pFrame) override
    {
        CTestAppContext::SetPrintFrame(pFrame);
        m_frames.push_back(pFrame);
    }
    std::vector<CWnd*> m_frames;
};

// The tests share process-wide state: the application context, the folder root, the message answer
// and the printer selection. SetUp() takes these over and TearDown() gives them back, so a test
// may change them without its own clean-up for those.
class PagePrintTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The context is replaced before the main frame is created, so the frame finds the
        // recording one from its first call on.
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
        GetSysParam().m_bAutoSavePage = FALSE;
        // The old root is kept for TearDown(); meanwhile the root is a folder inside the test's
        // own temporary folder, created on the line after the change.
        m_strOldRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.File("root").c_str());
        ::CreateDirectoryA(m_folder.File("root").c_str(), NULL);
        // Created with new and not deleted here: an MFC frame window deletes its object when its
        // window is destroyed.
        m_pFrame = new CMainFrame(1, NULL);
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        // A given size makes the view, and with it the picture and preview sizes, comparable from
        // run to run.
        m_pFrame->MoveWindow(0, 0, 800, 600);
        m_pFrame->ShowWindow(SW_SHOW);
        // The handle is kept beside the pointer because it can still be tested with IsWindow()
        // after the frame object is gone. If LoadFrame() fails it stays null, and TearDown(),
        // which runs even then, skips the destruction.
        m_hFrame = m_pFrame->GetSafeHwnd();
        ::CreateDirectoryA("C:\\t", NULL);
        // The user's store, without a folder of the last picture.
        ASSERT_TRUE(GetUserRegConfig().Open(-1));
        GetUserRegConfig().SaveString("Setting", "LastDirectory", "");
    }
    void TearDown() override
    {
        // The answer is IDNO while the frame is destroyed and goes back to 0 after that. The frame
        // goes first, while the test's context and folder root are still in place for its closing
        // code.
        ovSetMessageAnswer(IDNO);
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        // m_context is a member of the fixture and is destroyed after TearDown(), so the global
        // pointer is back on the old context before its target disappears.
        SetAppContext(m_pOldContext);
        GetAppFolders().SetRootPath(m_strOldRoot);
        RemoveTestPrinter();
    }
    // The result is null when no document opens, when it has no view, or when the first view is of
    // another class, so a caller needs one check for the three cases.
    CovView* OpenPage(LPCTSTR pszAddress = "page://")
    {
        CovDoc* pDoc = m_pFrame->OpenInChild(pszAddress, 0, 0);
        if (pDoc == NULL)
            return NULL;
        POSITION pos = pDoc->GetFirstViewPosition();
        return pos != NULL ? dynamic_cast<CovView*>(pDoc->GetNextView(pos)) : NULL;
    }
    // Null for a view whose child is something else, such as the fixed page or the web view, which
    // have window classes of their own.
    static CPageViewWnd* PageOf(CovView* pView) { return dynamic_cast<CPageViewWnd*>(pView->GetChildWnd()); }
    // Sent to the main frame with a null control handle, as a menu choice arrives, so the command
    // takes the normal routing to the active view. It returns after any modal dialog the command
    // opened, so a CDialogAnswer must already be waiting.
    void Command(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, nID, 0); }
    // The page's active frame switched to the news pane: the pane, or null.
    static CNewsPaneWnd* ShowNewsPane(CovView* pView)
    {
        CPageViewWnd* pPage = PageOf(pView);
        if (!pPage->GetActiveFrame()->SwitchMode(11, TRUE))
            return nullptr;
        // Asked for after the switch, because the switch decides which pane the page has as its
        // active one.
        return dynamic_cast<CNewsPaneWnd*>(pPage->GetActivePaneWnd());
    }
    // The test printer's port is this file, so a job that was printed can be read back, and a
    // missing file means that no job wrote there.
    std::string PrinterFile() const { return m_folder.File("printer.ps"); }
    // SetUp() cleared this same entry, so a folder found here was stored by the command under
    // test.
    static CString LastDirectory() { return GetUserRegConfig().LoadString("Setting", "LastDirectory", ""); }

    // The preview that has the frame's main pane place, or null.
    COVPreviewView* Preview() const
    {
        // Outside the preview this place belongs to the MDI client window, which fails the cast
        // and gives null. FromHandlePermanent() returns just objects that MFC already keeps for a
        // window and makes no temporary one, so the cast sees the real class.
        return dynamic_cast<COVPreviewView*>(CWnd::FromHandlePermanent(::GetDlgItem(m_hFrame, AFX_IDW_PANE_FIRST)));
    }
    // An HTML page prints and previews itself through its control, without the page's preview.
    void ExpectThePageToPrintItself(const char* pszAddress)
    {
        // The two callers pass different addresses; the trace names the one in use when an
        // expectation below fails.
        SCOPED_TRACE(pszAddress);
        CovView* pView = OpenPage(pszAddress);
        ASSERT_NE(pView, nullptr);
        // The fixed page or the web view: each prints through its HTML control.
        CFixViewWnd* pFix = dynamic_cast<CFixViewWnd*>(pView->GetChildWnd());
        CHtmlViewWnd* pWeb = dynamic_cast<CHtmlViewWnd*>(pView->GetChildWnd());
        // Whichever cast succeeded supplies the control. With neither, the pointer is null and the
        // check stops the function before the commands are sent.
        COVHtmlCtrl* pCtrl = pFix != nullptr ? &pFix->GetHtmlCtrl() : pWeb != nullptr ? &pWeb->GetHtmlCtrl() : nullptr;
        ASSERT_NE(pCtrl, nullptr);
        Command(ID_PRINT_PAGE);
        Command(ID_PRINT_PREVIEW);
        // The control was created with the page just opened, so a count of 1 means its own print
        // ran once for one command; the next lines hold that the main frame did not enter the
        // page's preview besides.
        EXPECT_EQ(1, pCtrl->GetPrintCount());
        EXPECT_EQ(1, pCtrl->GetPreviewCount());
        EXPECT_FALSE(pView->IsPrintPreview());
        EXPECT_EQ(nullptr, Preview());
    }
    // A page on the test printer in its print preview: the preview, or null when a step fails (the
    // page's view in *ppView when asked).
    COVPreviewView* OpenPreview(CovView** ppView = nullptr)
    {
        // The printer comes first: the preview draws with a printer context and does not start
        // without one.
        if (!AddTestPrinter(PrinterFile()))
            return nullptr;
        CovView* pView = OpenPage();
        // Handed out before the null check, so the caller's pointer is set to null too when the
        // page did not open.
        if (ppView != nullptr)
            *ppView = pView;
        if (pView == nullptr)
            return nullptr;
        Command(ID_PRINT_PREVIEW);
        return Preview();
    }
    // The toolbar exists as long as the preview does; after closing, this returns null, which the
    // tests use as a sign that it is gone.
    HWND PreviewBar() const { return ::GetDlgItem(m_hFrame, AFX_IDW_PREVIEW_BAR); }
    // A control of the preview's toolbar sends its notice as the user's click or choice would.
    void BarCommand(UINT nID, UINT nCode)
    {
        // The notice goes straight to the bar, which is the parent of its controls. The control
        // handle travels in lParam, as a real control sends it, and the code tells a click
        // (BN_CLICKED) from a choice in the box (CBN_SELENDOK).
        HWND hBar = PreviewBar();
        ::SendMessageA(hBar, WM_COMMAND, MAKEWPARAM(nID, nCode), (LPARAM)::GetDlgItem(hBar, nID));
        // Close and print end the preview once the control's handler has returned.
        PumpMessages();
    }

    CPrintFrameContext m_context;
    IAppContext* m_pOldContext = NULL;
    CString m_strOldRoot;
    // Not owned: the frame deletes itself with its window.
    CMainFrame* m_pFrame = NULL;
    HWND m_hFrame = NULL;
    CTestFolder m_folder{"ovkprint"};
    CTestAppRegistry m_registry;
};

// The orientation of the application's printer settings (0 without them).
int DevModeOrientation()
{
    // The handle remains the application's: it is locked just to read the value and is not freed
    // here. The unlock is paired with a lock that succeeded.
    HGLOBAL h = AfxGetPrinterDevMode();
    LPDEVMODE p = h != NULL ? (LPDEVMODE)::GlobalLock(h) : NULL;
    // 1 is portrait and 2 landscape, the DMORIENT values of Windows, so 0 cannot be mistaken for a
    // real setting.
    const int n = p != NULL ? p->dmOrientation : 0;
    if (p != NULL)
        ::GlobalUnlock(h);
    return n;
}

// The search goes on one character after each hit, so overlapping hits count as well: "aa" is
// found twice in "aaa".
int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

} // namespace

TEST_F(PagePrintTest, PictureOfTheWholeViewKeepsItsFolderAndGetsTheExtension)
{
    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    ::DeleteFileA("C:\\t\\shot.bmp");
    {
        // Range button 0 leaves the range the dialog opens with, which here is the whole view. The
        // name has no extension, so finding shot.bmp afterwards shows that ".bmp" was added.
        CDialogAnswer answer("列印成圖檔", [](HWND h) { AnswerImageDialog(h, "C:\\t\\shot", 0); });
        Command(ID_PRINT_TO_IMAGE);
        EXPECT_TRUE(answer.Seen());
    }
    // An older shot.bmp was deleted before the command, so these bytes come from this run.
    const std::string file = ReadAll("C:\\t\\shot.bmp");
    // 54 bytes are the two headers of such a bitmap, 14 for the file and 40 for the picture. More
    // than that is needed before the fields below may be read.
    ASSERT_GT(file.size(), 54u);
    EXPECT_EQ("BM", file.substr(0, 2));
    CRect rc;
    pView->GetClientRect(&rc);
    // The width is at offset 18 and the height at 22. A positive height also says that the rows
    // are stored from the bottom up, which the pixel lookup below relies on.
    EXPECT_EQ(rc.Width(), *(const LONG*)&file[18]);
    EXPECT_EQ(rc.Height(), *(const LONG*)&file[22]);
    // The active cell's frame line in the frame's active-cell colour.
    CPaneFrame* pCell = PageOf(pView)->GetActiveFrame();
    ASSERT_NE(pCell, nullptr);
    CRect rcCell;
    pCell->GetWindowRect(&rcCell);
    // The picture starts at the view's client corner, so the cell's screen rectangle has to be
    // brought into those coordinates before it can address a pixel.
    pView->ScreenToClient(&rcCell);
    const COLORREF cr = GetSchemeColor(GetFrameColorSet(pView), 1);
    // A row has three bytes a pixel and is padded to a multiple of four. A width of 5 gives 15
    // bytes, and (15 + 3) & ~3 makes 16.
    const size_t stride = ((size_t)rc.Width() * 3 + 3) & ~(size_t)3;
    // The middle of the top edge lies on the frame line, away from the corners.
    const int x = rcCell.left + rcCell.Width() / 2, y = rcCell.top;
    const size_t at = *(const DWORD*)&file[10] + (size_t)(rc.Height() - 1 - y) * stride + (size_t)x * 3;
    // The bytes are stored blue, green, red, so they are taken in reverse for RGB(). The BYTE
    // casts stop a char above 127 from being extended as a negative number.
    EXPECT_EQ(cr, RGB((BYTE)file[at + 2], (BYTE)file[at + 1], (BYTE)file[at]));
    // The folder is the path up to its last backslash.
    EXPECT_STREQ("C:\\t\\", (LPCTSTR)LastDirectory());
    ::DeleteFileA("C:\\t\\shot.bmp");
}

TEST_F(PagePrintTest, PictureOfTheActiveCellHasTheCellsSize)
{
    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    ::CreateDirectoryA("C:\\t\\shot", NULL);
    {
        // The upper-case extension is deliberate in this case: the comparison has to ignore case,
        // or the file would become shot.BMP.bmp.
        CDialogAnswer answer("列印成圖檔",
                             [](HWND h) { AnswerImageDialog(h, "C:\\t\\shot\\shot.BMP", IDC_IMAGE_RANGE_CELL); });
        Command(ID_PRINT_TO_IMAGE);
        EXPECT_TRUE(answer.Seen());
    }
    // A name ending in the extension gets no second one.
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA("C:\\t\\shot\\shot.BMP.bmp"));
    const std::string file = ReadAll("C:\\t\\shot\\shot.BMP");
    ASSERT_GT(file.size(), 54u);
    CRect rcCell;
    // The client area of the cell's frame is the measure here, not its window rectangle and not
    // the view.
    PageOf(pView)->GetActiveFrame()->GetClientRect(&rcCell);
    EXPECT_EQ(rcCell.Width(), *(const LONG*)&file[18]);
    EXPECT_EQ(rcCell.Height(), *(const LONG*)&file[22]);
    // A folder named like the file keeps its whole path.
    EXPECT_STREQ("C:\\t\\shot\\", (LPCTSTR)LastDirectory());
    ::DeleteFileA("C:\\t\\shot\\shot.BMP");
    ::RemoveDirectoryA("C:\\t\\shot");
}

TEST_F(PagePrintTest, TheFirstPictureFolderIsThePictureFolderOfTheHomePath)
{
    char szWindows[MAX_PATH];
    ::GetWindowsDirectoryA(szWindows, MAX_PATH);
    char szHome[MAX_PATH] = "";
    ::GetEnvironmentVariableA("HOMEPATH", szHome, MAX_PATH);
    std::string expected = std::string(szWindows, 2) + szHome + "\\My Documents\\My Pictures\\";
    EXPECT_STREQ(expected.c_str(), (LPCTSTR)CovView::GetDefaultImageFolder());
    EXPECT_STREQ("C:\\t\\", (LPCTSTR)CovView::ImageFolderOf("C:\\t\\shot.bmp"));
    // The folder carries the same name as the file. The cut is made at the last backslash, so the
    // first "shot" has to survive.
    EXPECT_STREQ("C:\\shot\\", (LPCTSTR)CovView::ImageFolderOf("C:\\shot\\shot.bmp"));
}

TEST_F(PagePrintTest, PrintCommandsRefuseWhileAnotherDialogIsOpenAndInFullScreen)
{
    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    const UINT commands[] = {ID_PRINT_PREVIEW, ID_PRINT_PAGE, ID_FILE_PRINT, ID_PRINT_TO_IMAGE};
    for (UINT nID : commands)
    {
        SCOPED_TRACE(nID);
        ovClearMessageLog();
        // Counts one dialog as open without showing any. The matching RemoveOpen() follows right
        // after the command, so the next round starts from the same state.
        CDialogGuard::AddOpen();
        // No picture dialog is expected. Should one come, it is cancelled so that the command can
        // return, and Seen() reports it.
        CDialogAnswer answer("列印成圖檔", [](HWND h) { ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0); });
        Command(nID);
        CDialogGuard::RemoveOpen();
        EXPECT_FALSE(answer.Seen());
        // Exactly one message: the refusal asks the user to close the open dialogs. In full
        // screen, below, the same commands refuse without a message.
        ASSERT_EQ(1, ovGetMessageCount());
        OVMessageRecord rec;
        ovGetMessage(0, &rec);
        EXPECT_STREQ("目前尚有未關閉的對話窗。請先關閉所有對話窗。", (LPCTSTR)rec.strText);
        EXPECT_FALSE(pView->IsPrintPreview());
    }
    m_pFrame->SetScreenMode(2);
    for (UINT nID : commands)
    {
        SCOPED_TRACE(nID);
        ovClearMessageLog();
        CDialogAnswer answer("列印成圖檔", [](HWND h) { ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0); });
        Command(nID);
        EXPECT_FALSE(answer.Seen());
        EXPECT_EQ(0, ovGetMessageCount());
        EXPECT_FALSE(pView->IsPrintPreview());
    }
    // The normal screen mode is put back before TearDown() destroys the frame.
    m_pFrame->SetScreenMode(0);
}

TEST_F(PagePrintTest, PictureCommandIsDisabledForWebAddressesAndModuleTwo)
{
    struct Case
    {
        const char* address;
        int enabled;
    } cases[] = {{"page://", 1}, {"http://127.0.0.1/", 0}, {"module://2", 0}, {"module://7", 1}};
    // One view serves all the cases: the document is given another link each time, without opening
    // the address.
    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.address);
        CPageLink link;
        ASSERT_TRUE(link.Parse(c.address));
        CovDoc* pDoc = dynamic_cast<CovDoc*>(pView->GetDocument());
        pDoc->SetPageLink(link);
        CEnableRecorder ui;
        ui.m_nID = ID_PRINT_TO_IMAGE;
        // This notification code asks the update handlers along the command's route for their
        // decision and does not run the command itself, so no dialog opens.
        pView->OnCmdMsg(ID_PRINT_TO_IMAGE, CN_UPDATE_COMMAND_UI, &ui, NULL);
        EXPECT_EQ(c.enabled, ui.m_nEnabled);
    }
}

// The scale is a whole number. The quotients of width and height are compared first, then the
// smaller direction is divided again with its margin taken off, 300 from the width or 400 from the
// height. At 600 dpi, 4960 / 800 = 6 is below 7016 / 600 = 11, so (4960 - 300) / 800 gives 5. A
// result of 0, or a cell without width, becomes 1.
TEST(PagePrintScale, CellScaleOnThePrintablePage)
{
    struct Case
    {
        int horz, vert, w, h, scale;
    } cases[] = {
        {2480, 3508, 800, 600, 2},   // portrait A4 at 300 dpi: (2480 - 300) / 800
        {3508, 2480, 800, 600, 4},   // landscape: 3508 / 800 = 2480 / 600, so (3508 - 300) / 800
        {2480, 3508, 400, 900, 3},   // tall cell: (3508 - 400) / 900 against 2480 / 400 = 6 > 3
        {4960, 7016, 800, 600, 5},   // 600 dpi
        {2480, 3508, 3000, 3000, 1}, // larger than the paper
        {2480, 3508, 0, 600, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.scale, CovView::ComputeCellPrintScale(c.horz, c.vert, c.w, c.h))
            << c.horz << "x" << c.vert << " " << c.w << "x" << c.h;
}

// A page document offers no page numbers: the page prints whole.
TEST_F(PagePrintTest, APageOnTheTestPrinter)
{
    ::DeleteFileA(PrinterFile().c_str());
    ASSERT_TRUE(AddTestPrinter(PrinterFile()));
    CDC dc;
    // The application's default printer must be the one just added; the resolution of 300 dpi
    // below confirms it. The colour count is kept to compare with what the view reads when it
    // prints.
    ASSERT_TRUE(AfxCreatePrinterDC(dc));
    const int nColors = dc.GetDeviceCaps(NUMCOLORS);
    EXPECT_EQ(300, dc.GetDeviceCaps(LOGPIXELSX));
    dc.DeleteDC();

    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    bool bAllEnabled = false, bPagesEnabled = false;
    {
        // The states are stored in locals and checked later, because the last click ends the
        // dialog and its items with it. They have to be read before the first click for the same
        // reason of order: a click may change them.
        CDialogAnswer answer("列印", [&](HWND h) {
            bAllEnabled = ::IsWindowEnabled(::GetDlgItem(h, 1056)) != FALSE;
            bPagesEnabled = ::IsWindowEnabled(::GetDlgItem(h, 1058)) != FALSE;
            Click(h, 1056);
            Click(h, 8431);
            Click(h, IDOK);
        });
        Command(ID_PRINT_PAGE);
        EXPECT_TRUE(answer.Seen());
    }
    // The whole page is offered and page numbers are not. After the job the print range is 1, and
    // the main frame accepts input again.
    EXPECT_TRUE(bAllEnabled);
    EXPECT_FALSE(bPagesEnabled);
    EXPECT_EQ(1, pView->GetPrintRange());
    EXPECT_EQ(nColors, pView->GetPrinterColorCount());
    EXPECT_TRUE(::IsWindowEnabled(m_hFrame));
    const std::string ps = ReadAll(PrinterFile());
    // A PostScript file starts with "%!PS", so the position has to be 0; the page count comment
    // has to appear once with one page.
    EXPECT_EQ(0u, ps.find("%!PS"));
    EXPECT_EQ(1, CountOf(ps, "%%Pages: 1"));
}

TEST_F(PagePrintTest, ACancelledDialogPrintsNothing)
{
    ::DeleteFileA(PrinterFile().c_str());
    ASSERT_TRUE(AddTestPrinter(PrinterFile()));
    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    {
        // Cancel leaves the print range at 0 and must end the command before a document starts.
        // The file was deleted above, so its absence shows that nothing went to the port.
        CDialogAnswer answer("列印", [](HWND h) { Click(h, IDCANCEL); });
        Command(ID_PRINT_PAGE);
        EXPECT_TRUE(answer.Seen());
    }
    EXPECT_EQ(0, pView->GetPrintRange());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(PrinterFile().c_str()));
    EXPECT_TRUE(::IsWindowEnabled(m_hFrame));
}

TEST_F(PagePrintTest, AZoomedPageStartsWithTheSelectionAndPrintsThePanesPages)
{
    ::DeleteFileA(PrinterFile().c_str());
    ASSERT_TRUE(AddTestPrinter(PrinterFile()));
    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    CPageViewWnd* pPage = PageOf(pView);
    // A second cell is needed for zooming to mean something: the split makes it, then the active
    // cell is zoomed to fill the page.
    pPage->SendMessage(WM_COMMAND, ID_PAGE_SPLIT_H, 0);
    ASSERT_TRUE(pPage->ZoomActive(TRUE));
    ASSERT_TRUE(pView->IsPageZoomed());
    // The flags begin with the opposite of what is expected, so a dialog that was not read cannot
    // pass the checks.
    bool bSelection = false, bAllEnabled = true, bPagesEnabled = true;
    {
        CDialogAnswer answer("列印", [&](HWND h) {
            bSelection = ::IsDlgButtonChecked(h, 1057) == BST_CHECKED;
            bAllEnabled = ::IsWindowEnabled(::GetDlgItem(h, 1056)) != FALSE;
            bPagesEnabled = ::IsWindowEnabled(::GetDlgItem(h, 1058)) != FALSE;
            Click(h, IDOK);
        });
        Command(ID_PRINT_PAGE);
        EXPECT_TRUE(answer.Seen());
    }
    EXPECT_TRUE(bSelection);
    EXPECT_FALSE(bAllEnabled);
    EXPECT_FALSE(bPagesEnabled);
    // 3 is the range of the active cell. It stays set after the job, unlike the news cell's case,
    // where the range is 1 again.
    EXPECT_EQ(3, pView->GetPrintRange());
    // Portrait margins: the printable rectangle of the 300-dpi A4 device.
    CDC dc;
    ASSERT_TRUE(AfxCreatePrinterDC(dc));
    const int nHorz = dc.GetDeviceCaps(HORZRES), nVert = dc.GetDeviceCaps(VERTRES);
    dc.DeleteDC();
    // The margins come off the device's own size in printer pixels, 300 from the width and 400
    // from the height: a device of 2480 by 3508 leaves 2180 by 3108.
    EXPECT_EQ(CRect(0, 0, nHorz - 300, nVert - 400), pView->GetLastPrintableRect());
    CRect rcPane;
    pPage->GetActivePaneWnd()->GetWindowRect(&rcPane);
    // The pane is measured, not the cell frame around it, and the full device size goes in,
    // because the function takes its margins off by itself.
    EXPECT_EQ(CovView::ComputeCellPrintScale(nHorz, nVert, rcPane.Width(), rcPane.Height()),
              pView->GetLastPrintScale());
    const std::string ps = ReadAll(PrinterFile());
    EXPECT_EQ(1, CountOf(ps, "%%Pages: 1"));
    EXPECT_TRUE(::IsWindowEnabled(m_hFrame));
}

TEST_F(PagePrintTest, WithoutAPrinterThePreviewShowsTheCommandFailureAndLeavesNoPreviewState)
{
    RemoveTestPrinter();
    CDC dc;
    // Another installed printer would let the preview start, so the test is skipped there and not
    // failed.
    if (AfxCreatePrinterDC(dc))
        GTEST_SKIP() << "the prefix has a printer of its own";
    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    ovClearMessageLog();
    Command(ID_PRINT_PREVIEW);
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord rec;
    ovGetMessage(0, &rec);
    // One message says that the command cannot be carried out. The view has to drop its preview
    // state as well, or later commands would take the preview for still open.
    EXPECT_STREQ("無法執行這個指令。", (LPCTSTR)rec.strText);
    EXPECT_FALSE(pView->IsPrintPreview());
}

TEST_F(PagePrintTest, TheNewsCellPrintsItselfForTheActiveCellRange)
{
    ASSERT_TRUE(AddTestPrinter(PrinterFile()));
    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    CNewsPaneWnd* pNews = ShowNewsPane(pView);
    ASSERT_NE(pNews, nullptr);
    ::DeleteFileA(PrinterFile().c_str());
    bool bOrientationEnabled = true;
    {
        // Selection is clicked first and the orientation button read after it: choosing the news
        // cell locks the orientation, since the pane prints by itself.
        CDialogAnswer answer("列印", [&](HWND h) {
            Click(h, 1057);
            bOrientationEnabled = ::IsWindowEnabled(::GetDlgItem(h, 8431)) != FALSE;
            Click(h, IDOK);
        });
        Command(ID_PRINT_PAGE);
        EXPECT_TRUE(answer.Seen());
    }
    EXPECT_FALSE(bOrientationEnabled);
    // The pane printed once by itself, the page's range went back to 1, and the test printer got
    // no job: its file was deleted before the command and is still absent.
    EXPECT_EQ(1, pNews->GetOwnPrintCount());
    EXPECT_EQ(1, pView->GetPrintRange());
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(PrinterFile().c_str()));
    // The preview of the active cell goes to the pane too.
    pView->SetPrintRange(3);
    Command(ID_PRINT_PREVIEW);
    EXPECT_EQ(1, pNews->GetOwnPreviewCount());
    EXPECT_EQ(1, pView->GetPrintRange());
    EXPECT_FALSE(pView->IsPrintPreview());
}

TEST_F(PagePrintTest, TheFrameIsEnabledAgainWhenTheJobFails)
{
    // The port's folder does not exist: the job cannot start its document.
    ASSERT_TRUE(AddTestPrinter(m_folder.File("no such folder\\printer.ps")));
    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    {
        // OK starts a job that cannot open its file. The main frame is disabled while a job runs,
        // so the failing path has to enable it again, or the window would stay dead to the user.
        CDialogAnswer answer("列印", [](HWND h) { Click(h, IDOK); });
        Command(ID_PRINT_PAGE);
        EXPECT_TRUE(answer.Seen());
    }
    EXPECT_EQ(1, pView->GetPrintRange());
    EXPECT_TRUE(::IsWindowEnabled(m_hFrame));
}

TEST_F(PagePrintTest, ThePreviewTakesTheFrameWithToolbar8436AndClosingGivesItBack)
{
    ASSERT_TRUE(AddTestPrinter(PrinterFile()));
    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    CovDoc* pDoc = dynamic_cast<CovDoc*>(pView->GetDocument());
    HWND hMenuBar = m_pFrame->GetCommandBars()->GetMenuBar()->GetSafeHwnd();
    HWND hClient = m_pFrame->m_hWndMDIClient;
    // Whether the menu bar was visible is remembered and not assumed, so the check after closing
    // compares with the real state from before.
    const bool bMenuShown = ::IsWindowVisible(hMenuBar) != FALSE;
    // Frames recorded while the main frame and the page were set up are dropped; what follows
    // belongs to the preview command.
    m_context.m_frames.clear();
    Command(ID_PRINT_PREVIEW);
    EXPECT_TRUE(pView->IsPrintPreview());
    EXPECT_TRUE(m_pFrame->IsInPreviewMode());
    EXPECT_FALSE(::IsWindowVisible(hMenuBar));
    EXPECT_FALSE(::IsWindowVisible(hClient));
    // The frame was the application's print frame while the preview started.
    EXPECT_EQ((std::vector<CWnd*>{m_pFrame, nullptr}), m_context.m_frames);
    COVPreviewView* pPreview = Preview();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_TRUE(pPreview->IsWindowVisible());
    EXPECT_EQ(0, pPreview->GetZoomLevel());

    // The toolbar: the zoom box with its ten levels at 50 %, the icon buttons with their texts.
    HWND hBar = PreviewBar();
    ASSERT_NE(hBar, (HWND)NULL);
    EXPECT_TRUE(::IsWindowVisible(hBar));
    HWND hZoom = ::GetDlgItem(hBar, IDC_PREVIEW_ZOOM);
    ASSERT_NE(hZoom, (HWND)NULL);
    EXPECT_EQ(10, ::SendMessageA(hZoom, CB_GETCOUNT, 0, 0));
    // The box lists the levels by size, so index 1 is 50 %, while the preview's own number for
    // that level is 0. The two numberings are converted by IndexToZoomLevel() and
    // ZoomLevelToIndex().
    EXPECT_EQ(1, ::SendMessageA(hZoom, CB_GETCURSEL, 0, 0));
    char text[64] = "";
    ::SendMessageA(hZoom, CB_GETLBTEXT, 0, (LPARAM)text);
    EXPECT_STREQ("25%", text);
    struct Button
    {
        UINT nID;
        const char* text;
    } buttons[] = {{AFX_ID_PREVIEW_PRINT, "列印"}, {AFX_ID_PREVIEW_CLOSE, "關閉(&C)"}, {IDC_PREVIEW_SETTINGS, "設定"},
                   {IDC_PREVIEW_MAGNIFY, ""}};
    for (const Button& b : buttons)
    {
        HWND h = ::GetDlgItem(hBar, b.nID);
        ASSERT_NE(h, (HWND)NULL) << b.nID;
        ::GetWindowTextA(h, text, sizeof(text));
        EXPECT_STREQ(b.text, text);
    }
    // The bar above the preview, the preview below it.
    CRect rcBar, rcPreview;
    ::GetWindowRect(hBar, &rcBar);
    pPreview->GetWindowRect(&rcPreview);
    EXPECT_LE(rcBar.bottom, rcPreview.top);

    // Meanwhile the page keeps its history and the dialog-guarded commands refuse.
    EXPECT_FALSE(pDoc->CanUseHistory());
    ovClearMessageLog();
    // The open preview counts as an open dialog for the guard, so the picture command answers with
    // the same message as in the dialog test.
    Command(ID_PRINT_TO_IMAGE);
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord rec;
    ovGetMessage(0, &rec);
    EXPECT_STREQ("目前尚有未關閉的對話窗。請先關閉所有對話窗。", (LPCTSTR)rec.strText);

    // Closing also goes through the main frame's restoring code, which sets and takes back the
    // print frame once more. The list is cleared so that this second pair can be checked alone.
    m_context.m_frames.clear();
    BarCommand(AFX_ID_PREVIEW_CLOSE, BN_CLICKED);
    EXPECT_EQ(nullptr, Preview());
    EXPECT_FALSE(pView->IsPrintPreview());
    EXPECT_FALSE(m_pFrame->IsInPreviewMode());
    EXPECT_EQ((HWND)NULL, PreviewBar());
    EXPECT_EQ(bMenuShown, ::IsWindowVisible(hMenuBar) != FALSE);
    EXPECT_TRUE(::IsWindowVisible(hClient));
    // The preview borrowed the MDI client's place and its identifier. Unless the client gets the
    // identifier back, the frame's layout would no longer size it as its main pane.
    EXPECT_EQ(AFX_IDW_PANE_FIRST, ::GetDlgCtrlID(hClient));
    EXPECT_EQ((std::vector<CWnd*>{m_pFrame, nullptr}), m_context.m_frames);
    EXPECT_TRUE(pDoc->CanUseHistory());
    // No dialog counts as open any more.
    ovClearMessageLog();
    {
        // The dialog comes up again, which shows that the preview's entry in the guard was taken
        // back; a count left over would end in the refusal message and no dialog.
        CDialogAnswer answer("列印成圖檔", [](HWND h) { ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0); });
        Command(ID_PRINT_TO_IMAGE);
        EXPECT_TRUE(answer.Seen());
    }
    EXPECT_EQ(0, ovGetMessageCount());
}

TEST_F(PagePrintTest, ThePreviewButtonsShowTheFirstPicturesOfStrip1006AndTheMagnifierStaysChecked)
{
    // The strip's first three pictures are the preview's: the printer's green light in picture 0.
    {
        HBITMAP hStrip = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(1006));
        ASSERT_NE(hStrip, nullptr);
        BITMAP bm = {};
        ::GetObjectA(hStrip, sizeof(bm), &bm);
        // Three pictures of 16 pixels need a strip at least 48 wide; picture n covers the columns
        // from 16 * n to 16 * n + 15.
        EXPECT_GE(bm.bmWidth, 48);
        CDibCanvas strip(bm.bmWidth, 16);
        HDC hMem = ::CreateCompatibleDC(NULL);
        // The bitmap the context had before is kept, because the strip must be selected out again
        // before it can be deleted.
        HGDIOBJ hOld = ::SelectObject(hMem, hStrip);
        ::BitBlt(strip.Hdc(), 0, 0, bm.bmWidth, 16, hMem, 0, 0, SRCCOPY);
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
        ::DeleteObject(hStrip);
        EXPECT_GT(strip.Count(CRect(0, 0, 16, 16), RGB(0, 192, 0)), 0);
        EXPECT_GT(strip.Count(CRect(16, 0, 32, 16), RGB(160, 216, 255)), 0);
        EXPECT_GT(strip.Count(CRect(32, 0, 48, 16), RGB(192, 0, 0)), 0);
    }
    COVPreviewView* pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    // Pixels of a colour in a button as it prints itself.
    const auto count = [pPreview](UINT nID, COLORREF cr) {
        COVIconButton* pButton = pPreview->GetToolButton(nID);
        CRect rc;
        pButton->GetClientRect(&rc);
        CDibCanvas canvas(rc.Width(), rc.Height());
        // The button draws into a new memory canvas of its own client size, so the count does not
        // depend on what covers the window on the screen.
        pButton->Printing(canvas.DC());
        int n = 0;
        for (int y = 0; y < rc.Height(); y++)
            for (int x = 0; x < rc.Width(); x++)
                n += canvas.Pixel(x, y) == cr ? 1 : 0;
        return n;
    };
    // Each picture's own colour: the printer's green light, the magnifier's glass, the ruled
    // page's red margin; none of them in the other buttons, and the close button has no picture.
    const COLORREF crLight = RGB(0, 192, 0), crGlass = RGB(160, 216, 255), crMargin = RGB(192, 0, 0);
    EXPECT_GT(count(AFX_ID_PREVIEW_PRINT, crLight), 0);
    EXPECT_EQ(0, count(AFX_ID_PREVIEW_PRINT, crGlass));
    EXPECT_GT(count(IDC_PREVIEW_MAGNIFY, crGlass), 0);
    EXPECT_EQ(0, count(IDC_PREVIEW_MAGNIFY, crMargin));
    EXPECT_GT(count(IDC_PREVIEW_SETTINGS, crMargin), 0);
    EXPECT_EQ(0, count(IDC_PREVIEW_SETTINGS, crLight));
    for (COLORREF cr : {crLight, crGlass, crMargin})
        EXPECT_EQ(0, count(AFX_ID_PREVIEW_CLOSE, cr));
    // The light grey around the pictures is transparent.
    EXPECT_EQ(0, count(AFX_ID_PREVIEW_PRINT, RGB(192, 192, 192)));

    // The magnifier is checked (shown pressed), and a click on it leaves it so.
    HWND hMagnify = ::GetDlgItem(PreviewBar(), IDC_PREVIEW_MAGNIFY);
    // The check state is asked for again after a click made of button down and up inside the
    // control. A normal check button would switch off there; this one keeps its state and leaves
    // the zoom level alone.
    EXPECT_EQ(BST_CHECKED, ::SendMessageA(hMagnify, BM_GETCHECK, 0, 0));
    EXPECT_GT(count(IDC_PREVIEW_MAGNIFY, COVIconButton::GetPartColor(COVIconButton::PartCheckedFace)), 0);
    EXPECT_EQ(0, count(AFX_ID_PREVIEW_PRINT, COVIconButton::GetPartColor(COVIconButton::PartCheckedFace)));
    ::SendMessageA(hMagnify, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    ::SendMessageA(hMagnify, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    PumpMessages();
    EXPECT_EQ(BST_CHECKED, ::SendMessageA(hMagnify, BM_GETCHECK, 0, 0));
    EXPECT_EQ(0, pPreview->GetZoomLevel());
    BarCommand(AFX_ID_PREVIEW_CLOSE, BN_CLICKED);
}

TEST_F(PagePrintTest, ThePreviewShowsThePageDrawnThroughThePrintPathScaledToItsWindow)
{
    CovView* pView = nullptr;
    COVPreviewView* pPreview = OpenPreview(&pView);
    ASSERT_NE(pPreview, nullptr);
    CRect client;
    pPreview->GetClientRect(&client);
    CDibCanvas canvas(client.Width(), client.Height());
    // Drawing into memory also works out where the page lies, so the page rectangle is read after
    // this call.
    static_cast<CView*>(pPreview)->OnDraw(canvas.DC());
    const CRect rcPage = pPreview->GetPageInfo(0).rectScreen;
    // An A4 page inside the window.
    EXPECT_TRUE(client.PtInRect(rcPage.TopLeft()));
    EXPECT_LE(rcPage.right, client.right);
    EXPECT_LE(rcPage.bottom, client.bottom);
    // The proportion is compared in thousandths: A4 is 297 by 210, which makes 1414. The tolerance
    // of 30 takes up the rounding to whole screen pixels; 300 by 424 gives 1413.
    EXPECT_NEAR(1414, rcPage.Height() * 1000 / rcPage.Width(), 30);
    // The page's frame; inside it the page as the print path drew it (the cells over their
    // background) on the white paper.
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(rcPage.left, rcPage.CenterPoint().y));
    int nDrawn = 0, nPaper = 0;
    // The loops leave out one pixel on each side, so the black frame does not count as drawn. More
    // than a tenth of the page has to differ from white, and some paper has to remain.
    for (int y = rcPage.top + 1; y < rcPage.bottom - 1; y++)
        for (int x = rcPage.left + 1; x < rcPage.right - 1; x++)
            (canvas.Pixel(x, y) != RGB(255, 255, 255) ? nDrawn : nPaper)++;
    EXPECT_GT(nDrawn, rcPage.Width() * rcPage.Height() / 10);
    EXPECT_GT(nPaper, 0);
    BarCommand(AFX_ID_PREVIEW_CLOSE, BN_CLICKED);
    EXPECT_FALSE(pView->IsPrintPreview());
}

TEST_F(PagePrintTest, ThePreviewZoomsByClicksAndByItsBox)
{
    COVPreviewView* pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    HWND hZoom = ::GetDlgItem(PreviewBar(), IDC_PREVIEW_ZOOM);
    CRect client;
    pPreview->GetClientRect(&client);
    CDibCanvas canvas(client.Width(), client.Height());
    const auto clickPage = [pPreview, &canvas](UINT nMsg) {
        // Drawing lays the shown pages out.
        static_cast<CView*>(pPreview)->OnDraw(canvas.DC());
        const CRect rc = pPreview->GetPageInfo(0).rectScreen;
        // The page rectangle does not know about scrolling. The scroll position is taken off to
        // get the client point that a mouse message carries, which matters once the page is larger
        // than the window.
        const CPoint pt = rc.CenterPoint() - (CSize)pPreview->GetDeviceScrollPosition();
        pPreview->SendMessage(nMsg, 0, MAKELPARAM(pt.x, pt.y));
    };
    // A right click at 50 % goes to 25 %, one page; another does nothing.
    clickPage(WM_RBUTTONDOWN);
    // 9 is the number of the 25 % level although it is the smallest: the levels run 0 for 50 %, 1
    // for 75 % and up to 8 for 500 %, with 25 % after them.
    EXPECT_EQ(9, pPreview->GetZoomLevel());
    EXPECT_EQ(0, ::SendMessageA(hZoom, CB_GETCURSEL, 0, 0));
    EXPECT_EQ(1u, pPreview->GetPagesShown());
    clickPage(WM_RBUTTONDOWN);
    EXPECT_EQ(9, pPreview->GetZoomLevel());
    // Left clicks step up: 25 % → 50 % → 75 %.
    clickPage(WM_LBUTTONDOWN);
    EXPECT_EQ(0, pPreview->GetZoomLevel());
    clickPage(WM_LBUTTONDOWN);
    EXPECT_EQ(1, pPreview->GetZoomLevel());
    EXPECT_EQ(2, ::SendMessageA(hZoom, CB_GETCURSEL, 0, 0));
    // 500 % from the box; a left click there does nothing.
    ::SendMessageA(hZoom, CB_SETCURSEL, 9, 0);
    // Setting the selection by message sends no notice to the parent, so the notice is sent
    // separately; without it the preview would keep its level.
    BarCommand(IDC_PREVIEW_ZOOM, CBN_SELENDOK);
    EXPECT_EQ(8, pPreview->GetZoomLevel());
    clickPage(WM_LBUTTONDOWN);
    EXPECT_EQ(8, pPreview->GetZoomLevel());
    // "50%" in the box gives the page-turning layout back; a click beside the page does nothing.
    ::SendMessageA(hZoom, CB_SETCURSEL, 1, 0);
    BarCommand(IDC_PREVIEW_ZOOM, CBN_SELENDOK);
    EXPECT_EQ(0, pPreview->GetZoomLevel());
    // The point (1, 1) lies in the margin around the page.
    pPreview->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(1, 1));
    EXPECT_EQ(0, pPreview->GetZoomLevel());
    // The level table.
    EXPECT_EQ(CSize(25, 100), COVPreviewView::GetZoomRatio(9));
    // A ratio is numerator over denominator: 5 over 1 is 500 %, as 25 over 100 is 25 %.
    EXPECT_EQ(CSize(5, 1), COVPreviewView::GetZoomRatio(8));
    // Converting a level to its place in the box and back has to give the same level, for each one
    // in the table; this catches two conversions that drift apart.
    for (int nLevel = 0; nLevel < COVPreviewView::LevelCount; nLevel++)
        EXPECT_EQ(nLevel, COVPreviewView::IndexToZoomLevel(COVPreviewView::ZoomLevelToIndex(nLevel)));
    BarCommand(AFX_ID_PREVIEW_CLOSE, BN_CLICKED);
}

TEST_F(PagePrintTest, ThePreviewsPrintButtonClosesItAndPrints)
{
    ASSERT_TRUE(AddTestPrinter(PrinterFile()));
    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    Command(ID_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    {
        CDialogAnswer answer("列印", [](HWND h) { Click(h, IDCANCEL); });
        // The preview ends after the button's handler has returned, while BarCommand() pumps
        // messages, and the print dialog comes up in that phase. The answer therefore encloses the
        // whole call. Cancelled, it leaves the range at 0 and the preview closed.
        BarCommand(AFX_ID_PREVIEW_PRINT, BN_CLICKED);
        EXPECT_TRUE(answer.Seen());
    }
    EXPECT_EQ(nullptr, Preview());
    EXPECT_FALSE(pView->IsPrintPreview());
    EXPECT_EQ(0, pView->GetPrintRange());
}

TEST_F(PagePrintTest, TheChosenOrientationBecomesTheApplicationsPrinterOrientation)
{
    ASSERT_TRUE(AddTestPrinter(PrinterFile()));
    // Makes the application take the newly added printer as its selection, so that its settings
    // are those of the test printer.
    AfxUpdatePrinterSelection(TRUE);
    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    // Landscape first, then portrait: the second round has to change a value that the first one
    // set, so a setting left unchanged would be noticed.
    for (int nButton : {IDC_PRINT_LANDSCAPE, IDC_PRINT_PORTRAIT})
    {
        {
            CDialogAnswer answer("列印", [nButton](HWND h) {
                Click(h, nButton);
                Click(h, IDOK);
            });
            Command(ID_PRINT_PAGE);
            EXPECT_TRUE(answer.Seen());
        }
        EXPECT_EQ(nButton == IDC_PRINT_LANDSCAPE ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT, DevModeOrientation());
    }
}

TEST_F(PagePrintTest, TheFixedPagePrintsItself)
{
    ExpectThePageToPrintItself("module://2");
}

TEST_F(PagePrintTest, TheWebViewPrintsItself)
{
    // web pages open only for a logged-in user: the login service says so
    CLoginServiceHost service;
    ASSERT_TRUE(service.Start("ovkframe_ovshost.exe", "OVSObjTest.HostFrame", "FrameTest"))
        << "the login service's test host did not start";
    ASSERT_EQ(1, OVSSetConnState(2));
    ASSERT_EQ(1, OVSIsLogin());
    struct CLogout
    {
        // Runs at the end of the test, also when a fatal check ends it early after this point. It
        // is declared after the service and so is destroyed before it: the connection state is
        // reset while the service is still up, then the service stops.
        CLoginServiceHost& service;
        ~CLogout()
        {
            OVSSetConnState(0);
            service.Stop();
        }
    } logout{service};
    ExpectThePageToPrintItself("http://127.0.0.1:1/");
}

namespace {

// The state of a print dialog's items as it opened.
struct CPrintDialogSeen
{
    bool bPortrait = false, bLandscape = false;
    bool bPortraitEnabled = false, bAllEnabled = false;
    bool bOrientationGroup = false;
    bool bHiddenVisible = false, bHiddenEnabled = false;
    // Called from inside the dialog's loop. The results are plain values and can be checked after
    // the dialog has closed.
    void Read(HWND h)
    {
        bPortrait = ::IsDlgButtonChecked(h, IDC_PRINT_PORTRAIT) == BST_CHECKED;
        bLandscape = ::IsDlgButtonChecked(h, IDC_PRINT_LANDSCAPE) == BST_CHECKED;
        bPortraitEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_PRINT_PORTRAIT)) != FALSE;
        bAllEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_PRINT_ALL)) != FALSE;
        for (HWND hItem = ::GetWindow(h, GW_CHILD); hItem != NULL; hItem = ::GetWindow(hItem, GW_HWNDNEXT))
        {
            char text[64] = "";
            ::GetWindowTextA(hItem, text, sizeof(text));
            // The group box is looked for by its text among the dialog's direct children, and it
            // has to be visible to count.
            if (strcmp(text, "列印方向") == 0 && ::IsWindowVisible(hItem))
                bOrientationGroup = true;
        }
        // From and to page, collate and print to file are kept out of sight.
        for (int nID : {1152, 1153, 1041, 1040})
        {
            HWND hItem = ::GetDlgItem(h, nID);
            // A missing item counts as visible and enabled. The tests expect false, so they fail
            // if the dialog lacks one of the four items and do not pass by accident.
            bHiddenVisible |= hItem == NULL || ::IsWindowVisible(hItem) != FALSE;
            bHiddenEnabled |= hItem == NULL || ::IsWindowEnabled(hItem) != FALSE;
        }
    }
};

} // namespace

TEST_F(PagePrintTest, ThePrintDialogOpensOnTheDeviceModesOrientation)
{
    ASSERT_TRUE(AddTestPrinter(PrinterFile()));
    AfxUpdatePrinterSelection(TRUE);
    struct Case
    {
        short nDevMode;
        bool bLandscape;
        // The device mode after the dialog. Just 1 opens as portrait; 0 and 3 are neither of the
        // two orientations, open as landscape and are written back as 2.
        int nWritten;
    } cases[] = {{1, false, 1}, {2, true, 2}, {0, true, 2}, {3, true, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nDevMode);
        ASSERT_TRUE(AfxSetPrinterOrientation(c.nDevMode));
        COVPrintDialog dlg(FALSE, TRUE, 0x140004, m_pFrame);
        InitViewPrintDialog(&dlg);
        CPrintDialogSeen seen;
        {
            CDialogAnswer answer("列印", [&](HWND h) {
                seen.Read(h);
                Click(h, IDCANCEL);
            });
            // The dialog is cancelled, yet the corrected orientation is in the device mode
            // afterwards: it is written when the dialog opens, not when the user confirms.
            EXPECT_EQ(0, AfxDoPrintDialog(&dlg));
            EXPECT_TRUE(answer.Seen());
        }
        EXPECT_EQ(c.bLandscape, seen.bLandscape);
        // Exactly one of the two buttons is checked, so portrait has to be the opposite of
        // landscape.
        EXPECT_NE(c.bLandscape, seen.bPortrait);
        EXPECT_EQ(c.bLandscape ? 2 : 1, dlg.m_nOrientation);
        EXPECT_EQ(c.nWritten, DevModeOrientation());
        EXPECT_TRUE(seen.bOrientationGroup);
        EXPECT_TRUE(seen.bAllEnabled);
        EXPECT_FALSE(seen.bHiddenVisible);
        EXPECT_FALSE(seen.bHiddenEnabled);
    }
    // The setting belongs to the application and outlives this test, so portrait is put back.
    AfxSetPrinterOrientation(1);
}

TEST_F(PagePrintTest, TheOrientationButtonsSetTheDialogsChoiceAndLeaveTheDeviceMode)
{
    ASSERT_TRUE(AddTestPrinter(PrinterFile()));
    AfxUpdatePrinterSelection(TRUE);
    ASSERT_TRUE(AfxSetPrinterOrientation(1));
    COVPrintDialog dlg(FALSE, TRUE, 0x140004, m_pFrame);
    InitViewPrintDialog(&dlg);
    {
        CDialogAnswer answer("列印", [](HWND h) {
            Click(h, IDC_PRINT_LANDSCAPE);
            Click(h, IDOK);
        });
        EXPECT_EQ(1, AfxDoPrintDialog(&dlg));
        EXPECT_TRUE(answer.Seen());
    }
    // The choice is in the dialog's member alone; the device mode keeps the 1 it was given above.
    EXPECT_EQ(2, dlg.m_nOrientation);
    // The caller applies the choice.
    EXPECT_EQ(1, DevModeOrientation());
    // A confirmed print dialog can hand over a printer context, and here the test is the one to
    // delete it.
    if (dlg.m_pd.hDC != NULL)
        ::DeleteDC(dlg.m_pd.hDC);
}

TEST_F(PagePrintTest, WithoutOrientationForTheSelectionTheRangeButtonsLockAndFreeIt)
{
    ASSERT_TRUE(AddTestPrinter(PrinterFile()));
    AfxUpdatePrinterSelection(TRUE);
    COVPrintDialog dlg(FALSE, TRUE, 0x140004, m_pFrame);
    InitViewPrintDialog(&dlg);
    dlg.m_pd.Flags |= PD_SELECTION;
    // Set before the dialog opens. Together with PD_SELECTION above, it makes the orientation
    // buttons start disabled, because the selection is the range at opening.
    dlg.SetOrientationWithSelection(FALSE);
    dlg.SetAllPagesEnabled(FALSE);
    CPrintDialogSeen atOpen;
    bool bSelectionChecked = false;
    std::vector<std::pair<int, bool>> clicks;
    {
        CDialogAnswer answer("列印", [&](HWND h) {
            atOpen.Read(h);
            bSelectionChecked = ::IsDlgButtonChecked(h, IDC_PRINT_SELECTION) == BST_CHECKED;
            // "全部" is disabled from the start: the click goes to it as the system would send it.
            ::EnableWindow(::GetDlgItem(h, IDC_PRINT_ALL), TRUE);
            // Selection comes twice, after all and after page numbers, so that locking is seen
            // from both neighbours. Each pair holds the button clicked and whether both
            // orientation buttons were enabled afterwards: true, false, true, false.
            for (int nID : {IDC_PRINT_ALL, IDC_PRINT_SELECTION, IDC_PRINT_PAGENUMS, IDC_PRINT_SELECTION})
            {
                Click(h, nID);
                clicks.emplace_back(nID, ::IsWindowEnabled(::GetDlgItem(h, IDC_PRINT_PORTRAIT)) &&
                                             ::IsWindowEnabled(::GetDlgItem(h, IDC_PRINT_LANDSCAPE)));
            }
            Click(h, IDCANCEL);
        });
        EXPECT_EQ(0, AfxDoPrintDialog(&dlg));
        EXPECT_TRUE(answer.Seen());
    }
    EXPECT_FALSE(atOpen.bPortraitEnabled);
    EXPECT_FALSE(atOpen.bAllEnabled);
    EXPECT_TRUE(bSelectionChecked);
    const std::vector<std::pair<int, bool>> expected = {
        {IDC_PRINT_ALL, true}, {IDC_PRINT_SELECTION, false}, {IDC_PRINT_PAGENUMS, true}, {IDC_PRINT_SELECTION, false}};
    EXPECT_EQ(expected, clicks);

    // With the orientation allowed for the selection, nothing locks.
    COVPrintDialog free(FALSE, TRUE, 0x140004, m_pFrame);
    InitViewPrintDialog(&free);
    free.m_pd.Flags |= PD_SELECTION;
    CPrintDialogSeen seen;
    {
        CDialogAnswer answer("列印", [&](HWND h) {
            // The same click as before, but without the call that forbids the orientation, so the
            // buttons have to stay enabled.
            Click(h, IDC_PRINT_SELECTION);
            seen.Read(h);
            Click(h, IDCANCEL);
        });
        AfxDoPrintDialog(&free);
        EXPECT_TRUE(answer.Seen());
    }
    EXPECT_TRUE(seen.bPortraitEnabled);
}

TEST_F(PagePrintTest, TheSilentDialogAnswersOKOnlyWithAPrinterContext)
{
    ASSERT_TRUE(AddTestPrinter(PrinterFile()));
    AfxUpdatePrinterSelection(TRUE);
    {
        // The second argument turns showing off. The answer object stands by to cancel a dialog
        // that appears all the same, and Seen() has to stay false.
        COVPrintDialog dlg(FALSE, FALSE, 0x140004, m_pFrame);
        EXPECT_FALSE(dlg.IsShown());
        CDialogAnswer answer("列印", [](HWND h) { Click(h, IDCANCEL); });
        EXPECT_EQ(1, AfxDoPrintDialog(&dlg));
        EXPECT_FALSE(answer.Seen());
        ASSERT_NE(dlg.m_pd.hDC, (HDC)NULL);
        EXPECT_EQ(300, ::GetDeviceCaps(dlg.m_pd.hDC, LOGPIXELSX));
        ::DeleteDC(dlg.m_pd.hDC);
        // The deleted handle is cleared so that nothing can use it or delete it again through the
        // dialog.
        dlg.m_pd.hDC = NULL;
    }
    RemoveTestPrinter();
    AfxUpdatePrinterSelection(TRUE);
    CDC dc;
    if (AfxCreatePrinterDC(dc))
        GTEST_SKIP() << "the prefix has a printer of its own";
    COVPrintDialog dlg(FALSE, FALSE, 0x140004, m_pFrame);
    // With no printer there is no context to hand over, and the silent dialog reports this by
    // returning 0 as Cancel would, leaving the handle null.
    EXPECT_EQ(0, dlg.DoModal());
    EXPECT_EQ((HDC)NULL, dlg.m_pd.hDC);
}

TEST_F(PagePrintTest, ThePreviewPageIsThePrintersPhysicalPage)
{
    COVPreviewView* pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    CRect client;
    pPreview->GetClientRect(&client);
    CDibCanvas canvas(client.Width(), client.Height());
    static_cast<CView*>(pPreview)->OnDraw(canvas.DC());
    POINT paper = {0, 0};
    HDC hPrint = pPreview->GetPrinterDC()->GetSafeHdc();
    // The escape gives the paper's full size in printer pixels, including the edge the printer
    // cannot reach, which HORZRES and VERTRES leave out.
    ASSERT_GT(::Escape(hPrint, GETPHYSPAGESIZE, 0, NULL, &paper), 0);
    const int nPrinterX = ::GetDeviceCaps(hPrint, LOGPIXELSX), nPrinterY = ::GetDeviceCaps(hPrint, LOGPIXELSY);
    HDC hScreen = ::GetDC(NULL);
    // Printer pixels are turned into screen pixels through the two resolutions, with rounding:
    // 2480 at 300 dpi on a 96-dpi screen is 793.6, so 794.
    const CSize expected(::MulDiv(paper.x, ::GetDeviceCaps(hScreen, LOGPIXELSX), nPrinterX),
                         ::MulDiv(paper.y, ::GetDeviceCaps(hScreen, LOGPIXELSY), nPrinterY));
    ::ReleaseDC(NULL, hScreen);
    EXPECT_EQ(expected, pPreview->GetPageInfo(0).sizeUnscaled);
    EXPECT_EQ(expected, pPreview->GetPhysicalPageSize());
    BarCommand(AFX_ID_PREVIEW_CLOSE, BN_CLICKED);
}

TEST_F(PagePrintTest, AnOpenEndedPageRangeReservesNoScrollBar)
{
    COVPreviewView* pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    ASSERT_EQ(0, pPreview->GetZoomLevel());
    // The bar is hidden before the client area is measured, so the width used below is the full
    // one and the reserved width can be seen as a difference.
    pPreview->ShowScrollBar(SB_VERT, FALSE);
    CRect client;
    pPreview->GetClientRect(&client);
    // The expected page width: 8 pixels are free on each side and between two pages. A width of
    // 600 leaves 584 for one page, or (600 - 24) / 2 = 288 for each of two.
    const auto width = [pPreview](int cx) { return pPreview->GetPagesShown() == 2 ? (cx - 24) / 2 : cx - 16; };
    CPrintInfo* pInfo = pPreview->GetPreviewInfo();
    ASSERT_NE(pInfo, nullptr);
    // The page range is changed behind the preview's back, so its old value is kept and restored
    // before closing.
    const UINT nOldMax = pInfo->GetMaxPage();
    // 0xFFFF is what MFC uses for a range whose last page is not known.
    pInfo->SetMaxPage(0xFFFF);
    EXPECT_EQ(width(client.Width()), pPreview->CalcPageDisplaySize().cx);
    EXPECT_EQ(client.Height() - 16, pPreview->CalcPageDisplaySize().cy);
    // A known range of several pages keeps the page-turning bar's width free.
    pInfo->SetMaxPage(3);
    // The bar's width is taken off although the bar is hidden at the moment: with a 17-pixel bar,
    // 600 counts as 583 and one page gets 567.
    EXPECT_EQ(width(client.Width() - ::GetSystemMetrics(SM_CXVSCROLL)), pPreview->CalcPageDisplaySize().cx);
    // Back at 50 % the vertical bar turns the pages of a known range; an open-ended one has none.
    HWND hZoom = ::GetDlgItem(PreviewBar(), IDC_PREVIEW_ZOOM);
    // Goes to another level first and then to 50 %, so the preview really changes its level and
    // sets up its scroll bars again with the page range of the moment.
    const auto backTo50 = [&]() {
        ::SendMessageA(hZoom, CB_SETCURSEL, 3, 0);
        BarCommand(IDC_PREVIEW_ZOOM, CBN_SELENDOK);
        ::SendMessageA(hZoom, CB_SETCURSEL, 1, 0);
        BarCommand(IDC_PREVIEW_ZOOM, CBN_SELENDOK);
        ASSERT_EQ(0, pPreview->GetZoomLevel());
    };
    backTo50();
    EXPECT_TRUE(pPreview->GetStyle() & WS_VSCROLL);
    int nMin = 0, nMax = 0;
    pPreview->GetScrollRange(SB_VERT, &nMin, &nMax);
    // At 50 % the bar counts pages, not pixels: its range runs from the first page to the last,
    // here 3.
    EXPECT_EQ((int)pInfo->GetMinPage(), nMin);
    EXPECT_EQ(3, nMax);
    EXPECT_FALSE(pPreview->GetStyle() & WS_HSCROLL);
    pInfo->SetMaxPage(0xFFFF);
    backTo50();
    EXPECT_FALSE(pPreview->GetStyle() & WS_VSCROLL);
    EXPECT_FALSE(pPreview->GetStyle() & WS_HSCROLL);
    pInfo->SetMaxPage(nOldMax);
    BarCommand(AFX_ID_PREVIEW_CLOSE, BN_CLICKED);
}

TEST_F(PagePrintTest, ThePreviewCursorIsTheMagnifierOverAPageButAt500Percent)
{
    COVPreviewView* pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    HWND hZoom = ::GetDlgItem(PreviewBar(), IDC_PREVIEW_ZOOM);
    CRect client;
    pPreview->GetClientRect(&client);
    CDibCanvas canvas(client.Width(), client.Height());
    HCURSOR hArrow = ::LoadCursor(NULL, IDC_ARROW);
    HCURSOR hMagnifier = ::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDC_PREVIEW_MAGNIFIER));
    ASSERT_NE(hMagnifier, (HCURSOR)NULL);
    // The cursor set over the middle of the first page, or over the window's corner.
    const auto cursorAt = [&](bool bOnPage) {
        static_cast<CView*>(pPreview)->OnDraw(canvas.DC());
        CPoint pt(1, 1);
        if (bOnPage)
            pt = pPreview->GetPageInfo(0).rectScreen.CenterPoint() - (CSize)pPreview->GetDeviceScrollPosition();
        pPreview->ClientToScreen(&pt);
        ::SetCursorPos(pt.x, pt.y);
        ::SetCursor(NULL);
        // This message carries no position, so the real pointer was moved there first. The cursor
        // was also cleared, so the one read back was set by the handler and is not left from the
        // case before.
        pPreview->SendMessage(WM_SETCURSOR, (WPARAM)pPreview->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        return ::GetCursor();
    };
    struct Case
    {
        int nIndex;   // in the zoom box
        bool bOnPage;
        // At index 9, 500 %, no further step is possible and the arrow is expected even over the
        // page; beside the page it is the arrow as well.
        bool bMagnifier;
    } cases[] = {{1, true, true}, {1, false, false}, {0, true, true}, {3, true, true}, {9, true, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nIndex);
        ::SendMessageA(hZoom, CB_SETCURSEL, c.nIndex, 0);
        BarCommand(IDC_PREVIEW_ZOOM, CBN_SELENDOK);
        ASSERT_EQ(COVPreviewView::IndexToZoomLevel(c.nIndex), pPreview->GetZoomLevel());
        CPoint pt;
        EXPECT_EQ(c.bMagnifier ? hMagnifier : hArrow, cursorAt(c.bOnPage)) << c.bOnPage;
    }
    BarCommand(AFX_ID_PREVIEW_CLOSE, BN_CLICKED);
}

TEST_F(PagePrintTest, SettingsForTheActiveNewsPaneCloseThePreviewAndThePanePrints)
{
    ASSERT_TRUE(AddTestPrinter(PrinterFile()));
    CovView* pView = OpenPage();
    ASSERT_NE(pView, nullptr);
    CNewsPaneWnd* pNews = ShowNewsPane(pView);
    ASSERT_NE(pNews, nullptr);
    // With range 1 the preview shows the page. Range 3 would hand the command to the news pane and
    // no preview would open.
    pView->SetPrintRange(1);
    Command(ID_PRINT_PREVIEW);
    ASSERT_NE(Preview(), nullptr);
    ::DeleteFileA(PrinterFile().c_str());
    {
        // Choosing the selection in the settings changes the job to the active cell, which is the
        // news pane. The page's preview then has nothing left to show, so it closes and the range
        // returns to 1.
        CDialogAnswer answer("列印", [](HWND h) {
            Click(h, IDC_PRINT_SELECTION);
            Click(h, IDOK);
        });
        BarCommand(IDC_PREVIEW_SETTINGS, BN_CLICKED);
        EXPECT_TRUE(answer.Seen());
    }
    PumpMessages();
    // The sum accepts the pane's own print or its own preview, but one of them has to have run,
    // and once.
    EXPECT_EQ(1, pNews->GetOwnPrintCount() + pNews->GetOwnPreviewCount());
    EXPECT_EQ(nullptr, Preview());
    EXPECT_FALSE(pView->IsPrintPreview());
    EXPECT_EQ(1, pView->GetPrintRange());
}

TEST_F(PagePrintTest, CancelledSettingsKeepThePreviewAtItsLevel)
{
    COVPreviewView* pPreview = OpenPreview();
    ASSERT_NE(pPreview, nullptr);
    HWND hZoom = ::GetDlgItem(PreviewBar(), IDC_PREVIEW_ZOOM);
    ::SendMessageA(hZoom, CB_SETCURSEL, 3, 0);
    BarCommand(IDC_PREVIEW_ZOOM, CBN_SELENDOK);
    // Index 3 of the box is level 2, a level other than the one the preview opens with, so keeping
    // it can be told from starting anew.
    ASSERT_EQ(2, pPreview->GetZoomLevel());
    CPrintInfo* pInfo = pPreview->GetPreviewInfo();
    {
        CDialogAnswer answer("列印", [](HWND h) { Click(h, IDCANCEL); });
        BarCommand(IDC_PREVIEW_SETTINGS, BN_CLICKED);
        EXPECT_TRUE(answer.Seen());
    }
    EXPECT_EQ(pPreview, Preview());
    // The same print information object means that a cancelled dialog did not rebuild the preview.
    EXPECT_EQ(pInfo, pPreview->GetPreviewInfo());
    // Confirmed: the preview is made again on the printer, at the same level.
    {
        CDialogAnswer answer("列印", [](HWND h) { Click(h, IDOK); });
        BarCommand(IDC_PREVIEW_SETTINGS, BN_CLICKED);
        EXPECT_TRUE(answer.Seen());
    }
    // The window is the same one after OK, while its printer context is made again. The level and
    // the choice shown in the box have to survive that.
    ASSERT_EQ(pPreview, Preview());
    EXPECT_EQ(2, pPreview->GetZoomLevel());
    EXPECT_NE(nullptr, pPreview->GetPrinterDC()->GetSafeHdc());
    EXPECT_EQ(3, ::SendMessageA(hZoom, CB_GETCURSEL, 0, 0));
    BarCommand(AFX_ID_PREVIEW_CLOSE, BN_CLICKED);
}

namespace {

CRect ItemRect(HWND hDlg, int nID)
{
    // The result is in the dialog's client coordinates, so rectangles of items can be compared
    // with each other wherever the dialog stands on the screen.
    CRect rc;
    HWND hItem = ::GetDlgItem(hDlg, nID);
    if (hItem == NULL)
        return rc;
    ::GetWindowRect(hItem, &rc);
    ::MapWindowPoints(NULL, hDlg, (POINT*)&rc, 2);
    return rc;
}

// A missing item counts as not checked, since a message to a null window returns 0.
bool Checked(HWND hDlg, int nID)
{
    return ::SendMessageA(::GetDlgItem(hDlg, nID), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

} // namespace

TEST_F(PagePrintTest, ThePictureDialogShowsItsRangeInPlaceOfTheFileType)
{
    // The number before the parent is the range the dialog starts with: 2 is the active cell, 1
    // the whole view.
    COVImageFileDialog dlg(FALSE, "Bmp", "*.bmp", 0x406, "BMP Files (*.bmp)|*.bmp|", 2, m_pFrame);
    std::string caption, typeCaption;
    // The flags start opposite to the expected values, so a dialog that did not come up fails the
    // checks.
    bool bComboVisible = true, bAll = true, bCell = false;
    int nRangeAtOpen = 0, nRangeAfterClick = 0, nChecked = 0;
    bool bAllAfter = false, bCellAfter = true;
    CRect rcCombo, rcAll, rcCell, rcOK, rcCancel, rcList;
    bool bButtonsVisible = false;
    {
        CDialogAnswer answer("列印成圖檔", [&](HWND h) {
            char text[64] = "";
            ::GetWindowTextA(h, text, sizeof(text));
            caption = text;
            ::GetDlgItemTextA(h, 1089, text, sizeof(text));
            typeCaption = text;
            bComboVisible = ::IsWindowVisible(::GetDlgItem(h, 1136)) != FALSE;
            rcCombo = ItemRect(h, 1136);
            rcAll = ItemRect(h, IDC_IMAGE_RANGE_ALL);
            rcCell = ItemRect(h, IDC_IMAGE_RANGE_CELL);
            rcOK = ItemRect(h, IDOK);
            rcCancel = ItemRect(h, IDCANCEL);
            rcList = ItemRect(h, 1120);
            bButtonsVisible = ::IsWindowVisible(::GetDlgItem(h, IDC_IMAGE_RANGE_ALL)) &&
                              ::IsWindowVisible(::GetDlgItem(h, IDC_IMAGE_RANGE_CELL));
            bAll = Checked(h, IDC_IMAGE_RANGE_ALL);
            bCell = Checked(h, IDC_IMAGE_RANGE_CELL);
            // The dialog object is asked while its window is open, so the member has to follow the
            // buttons at once and not just when OK is pressed.
            nRangeAtOpen = dlg.GetRange();
            Click(h, IDC_IMAGE_RANGE_ALL);
            // The second click on the same button must leave it checked: a pair of choices has
            // exactly one checked, and neither may toggle off.
            Click(h, IDC_IMAGE_RANGE_ALL);
            bAllAfter = Checked(h, IDC_IMAGE_RANGE_ALL);
            bCellAfter = Checked(h, IDC_IMAGE_RANGE_CELL);
            nChecked = (bAllAfter ? 1 : 0) + (bCellAfter ? 1 : 0);
            nRangeAfterClick = dlg.GetRange();
            ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_NE(IDOK, dlg.DoModal());
        EXPECT_TRUE(answer.Seen());
    }
    EXPECT_EQ("列印成圖檔", caption);
    EXPECT_EQ("列印範圍", typeCaption);
    EXPECT_FALSE(bComboVisible);
    EXPECT_FALSE(bAll);
    EXPECT_TRUE(bCell);
    EXPECT_EQ(2, nRangeAtOpen);
    EXPECT_EQ(1, nChecked);
    EXPECT_TRUE(bAllAfter);
    EXPECT_FALSE(bCellAfter);
    EXPECT_EQ(1, nRangeAfterClick);
    // The choice remains in the object after the window is gone, which is where the caller reads
    // it.
    EXPECT_EQ(1, dlg.GetRange());
    // The buttons take the combo box's place, side by side 5 pixels apart; OK and Cancel give way.
    EXPECT_TRUE(bButtonsVisible);
    // The range buttons stand at the hidden combo box's corner. The first one's right edge plus 5
    // is the left edge of the second.
    EXPECT_EQ(rcCombo.TopLeft(), rcAll.TopLeft());
    EXPECT_EQ(rcAll.right + 5, rcCell.left);
    EXPECT_EQ(rcCombo.top, rcCell.top);
    EXPECT_GE(rcOK.left - rcCell.right, 5);
    EXPECT_GE(rcCancel.left - rcCell.right, 5);
    // The file list's place reaches past the second button.
    EXPECT_FALSE(rcList.IsRectEmpty());
    EXPECT_GE(rcList.right, rcCell.right);
}

TEST_F(PagePrintTest, ThePictureDialogWithoutAClickKeepsItsRange)
{
    COVImageFileDialog dlg(FALSE, "Bmp", "*.bmp", 0x406, "BMP Files (*.bmp)|*.bmp|", 2, m_pFrame);
    bool bAll = true, bCell = false;
    {
        CDialogAnswer answer("列印成圖檔", [&](HWND h) {
            bAll = Checked(h, IDC_IMAGE_RANGE_ALL);
            bCell = Checked(h, IDC_IMAGE_RANGE_CELL);
            ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0);
        });
        dlg.DoModal();
        EXPECT_TRUE(answer.Seen());
    }
    EXPECT_FALSE(bAll);
    EXPECT_TRUE(bCell);
    // Opening alone must not change the range: the value comes from the constructor and no click
    // has replaced it.
    EXPECT_EQ(2, dlg.GetRange());
}

namespace {

// The picture dialog that moves OK and Cancel to the given gaps right of its second button once
// it has laid itself out, and makes room again.
class CGapImageDialog : public COVImageFileDialog
{
public:
    CGapImageDialog(int nOKGap, int nCancelGap)
        : COVImageFileDialog(FALSE, "Bmp", "*.bmp", 0x406, "BMP Files (*.bmp)|*.bmp|", 1, NULL),
          m_nOKGap(nOKGap), m_nCancelGap(nCancelGap)
    {
    }
    BOOL OnInitDialog() override
    {
        // The base class makes its own layout first. The gaps are set after that, since they would
        // otherwise be measured from a button that still moves.
        COVImageFileDialog::OnInitDialog();
        // In an Explorer-style file dialog the MFC object's window is a child of the real dialog.
        // OK, Cancel and the range buttons are found in the parent.
        HWND hOuter = ::GetParent(m_hWnd);
        const CRect b = ItemRect(hOuter, IDC_IMAGE_RANGE_CELL);
        // Moves an item sideways and keeps its top and size. A negative gap puts it over the range
        // button.
        const auto place = [hOuter](int nID, int x) {
            const CRect r = ItemRect(hOuter, nID);
            ::SetWindowPos(::GetDlgItem(hOuter, nID), NULL, x, r.top, 0, 0, SWP_NOZORDER | SWP_NOSIZE);
        };
        place(IDOK, b.right + m_nOKGap);
        place(IDCANCEL, b.right + m_nCancelGap);
        m_rcOuterBefore = Outer(hOuter);
        m_rcOKBefore = ItemRect(hOuter, IDOK);
        m_rcCancelBefore = ItemRect(hOuter, IDCANCEL);
        // The base initialisation has already laid the dialog out. Calling this again between the
        // two sets of measurements shows its effect on the chosen gaps alone.
        MakeRoomForRange();
        m_rcOuterAfter = Outer(hOuter);
        m_rcOKAfter = ItemRect(hOuter, IDOK);
        m_rcCancelAfter = ItemRect(hOuter, IDCANCEL);
        m_rcCell = b;
        return TRUE;
    }
    static CRect Outer(HWND h)
    {
        CRect rc;
        ::GetWindowRect(h, &rc);
        return rc;
    }
    int m_nOKGap, m_nCancelGap;
    CRect m_rcCell, m_rcOuterBefore, m_rcOuterAfter, m_rcOKBefore, m_rcOKAfter, m_rcCancelBefore, m_rcCancelAfter;
};

} // namespace

TEST_F(PagePrintTest, ThePictureDialogMakesRoomOnlyForButtonsCloserThanFivePixels)
{
    struct Case
    {
        int nOKGap, nCancelGap;
        // An item closer than 5 pixels moves by its gap without the sign plus 5: 2 gives 7, -10
        // gives 15, -4 gives 9. The dialog widens by the move of Cancel; a move of OK alone leaves
        // the width as it is.
        int nOKMove, nCancelMove, nWider;
    } cases[] = {
        {20, 5, 0, 0, 0},     // Cancel exactly 5 pixels away: nothing moves
        {20, 2, 0, 7, 7},     // 2 pixels: Cancel moves by 2 + 5 and the dialog widens as much
        {-10, 30, 15, 0, 0},  // OK over the button moves; Cancel far enough keeps the width
        {-10, -4, 15, 9, 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nOKGap << " " << c.nCancelGap);
        CGapImageDialog dlg(c.nOKGap, c.nCancelGap);
        {
            CDialogAnswer answer("列印成圖檔", [](HWND h) { ::PostMessageA(h, WM_COMMAND, IDCANCEL, 0); });
            dlg.DoModal();
            EXPECT_TRUE(answer.Seen());
        }
        EXPECT_EQ(c.nOKMove, dlg.m_rcOKAfter.left - dlg.m_rcOKBefore.left);
        EXPECT_EQ(c.nCancelMove, dlg.m_rcCancelAfter.left - dlg.m_rcCancelBefore.left);
        EXPECT_EQ(c.nWider, dlg.m_rcOuterAfter.Width() - dlg.m_rcOuterBefore.Width());
        // The added width goes to the right, so the dialog's upper left corner stays where it was.
        EXPECT_EQ(dlg.m_rcOuterBefore.TopLeft(), dlg.m_rcOuterAfter.TopLeft());
    }
}

// The cases include names shorter than the extension ("", "b", "ab"), where nothing can match and
// the extension is added, and "a.bmpx", where it occurs but not at the end.
TEST(PagePrintNames, TheExtensionIsAddedUnlessTheNameEndsInIt)
{
    struct Case
    {
        const char* name;
        const char* result;
    } cases[] = {{"x.jpeg", "x.jpeg.bmp"}, {"ab", "ab.bmp"}, {"b", "b.bmp"},        {"", ".bmp"},
                 {"shot.bmp", "shot.bmp"}, {"SHOT.BMP", "SHOT.BMP"}, {"a.Bmp", "a.Bmp"}, {"a.bmpx", "a.bmpx.bmp"}};
    for (const Case& c : cases)
    {
        // The function changes its argument, so each case works on a copy. A name that already
        // matches keeps its own spelling, as "SHOT.BMP" does.
        CString str(c.name);
        EnsureFileExtension(str, ".bmp");
        EXPECT_STREQ(c.result, (LPCTSTR)str) << c.name;
    }
}
