// The common dialogs: the file dialog's filter and result parsing, and runs of the file,
// colour and font dialogs driven from inside.
#include "afxwin.h"
#include "afxdlgs.h"
#include "DialogTestSupport.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The NUL-separated strings of a filter, up to its double NUL.
std::vector<std::string> FilterParts(LPCTSTR lpszFilter)
{
    // A null filter gives no parts, just as an empty one does, so the test checks the pointer
    // itself before it calls this.
    std::vector<std::string> parts;
    // Each step skips one string and its NUL, and the walk ends on the empty string that two NULs
    // in a row make. With "Text (*.txt)" and "*.txt", p moves on by 13 and then by 6 bytes and
    // lands on the closing NUL.
    for (LPCTSTR p = lpszFilter; p != NULL && *p != '\0'; p += strlen(p) + 1)
        parts.push_back(p);
    return parts;
}

} // namespace

TEST(DlgFileDialog, FilterBecomesNulSeparatedPairs)
{
    struct Case
    {
        const char* filter;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        { "Text (*.txt)|*.txt||", { "Text (*.txt)", "*.txt" } },
        { "BMP Files (*.bmp)|*.bmp|", { "BMP Files (*.bmp)", "*.bmp" } },
        // Without the closing bars the list still ends with a double NUL.
        { "文字檔 (*.txt)|*.txt|所有檔案 (*.*)|*.*", { "文字檔 (*.txt)", "*.txt", "所有檔案 (*.*)", "*.*" } },
        // "四" is A5 7C in Big5: its trail byte is no separator.
        { "四季報表 (*.csv)|*.csv|所有檔案 (*.*)|*.*||", { "四季報表 (*.csv)", "*.csv", "所有檔案 (*.*)", "*.*" } },
        { "", {} },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.filter);
        CFileDialog dlg(TRUE, "txt", NULL, OFN_HIDEREADONLY, c.filter);
        ASSERT_TRUE(dlg.m_ofn.lpstrFilter != NULL);
        EXPECT_EQ(c.parts, FilterParts(dlg.m_ofn.lpstrFilter));
        // The list ends with two NULs
        LPCTSTR p = dlg.m_ofn.lpstrFilter;
        // Adding each part's bytes and its NUL leaves p just behind the last part, where the
        // second NUL has to be. An empty list has no part to bring the first NUL, so there both
        // p[0] and p[1] are checked.
        for (const std::string& part : c.parts)
            p += part.size() + 1;
        if (c.parts.empty())
        {
            EXPECT_EQ('\0', p[0]);
        }
        EXPECT_EQ('\0', p[c.parts.empty() ? 1 : 0]);
    }

    // Without a filter argument the pointer stays null, unlike the empty string above, which gives
    // a real list of two NULs.
    CFileDialog noFilter(FALSE);
    EXPECT_EQ(NULL, noFilter.m_ofn.lpstrFilter);
}

TEST(DlgFileDialog, ConstructionFillsTheSystemStructure)
{
    CFileDialog dlg(FALSE, "bmp", "*.bmp", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, "BMP Files (*.bmp)|*.bmp|");
    EXPECT_EQ(sizeof(OPENFILENAME), (size_t)dlg.m_ofn.lStructSize);
    EXPECT_STREQ("bmp", dlg.m_ofn.lpstrDefExt);
    EXPECT_STREQ("*.bmp", dlg.m_ofn.lpstrFile);
    EXPECT_GE(dlg.m_ofn.nMaxFile, (DWORD)MAX_PATH);
    // The mask leaves out other flags, so the constructor may set more than these four.
    DWORD dwWanted = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_EXPLORER | OFN_ENABLEHOOK;
    EXPECT_EQ(dwWanted, dlg.m_ofn.Flags & dwWanted);
    EXPECT_TRUE(dlg.m_ofn.lpfnHook != NULL);
}

TEST(DlgFileDialog, NamePartsOfTheResult)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* title;
        const char* ext;
    };
    // Only the last dot splits off the extension, so the title of the first case keeps its
    // ".2024". A forward slash separates folders as well, and a name without a dot gives an empty
    // extension.
    const Case cases[] = {
        { "C:\\資料\\報表.2024.csv", "報表.2024.csv", "報表.2024", "csv" },
        { "C:\\功\\圖", "圖", "圖", "" },          // "功" ends in the byte of '\'
        { "D:/out/page.bmp", "page.bmp", "page", "bmp" },
        { "noext", "noext", "noext", "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path);
        CFileDialog dlg(TRUE);
        // The path goes straight into the buffer where the system dialog would leave its result,
        // so the name functions are tested without running a dialog.
        lstrcpyA(dlg.m_ofn.lpstrFile, c.path);
        EXPECT_STREQ(c.path, dlg.GetPathName());
        EXPECT_STREQ(c.name, dlg.GetFileName());
        EXPECT_STREQ(c.title, dlg.GetFileTitle());
        EXPECT_STREQ(c.ext, dlg.GetFileExt());
    }
}

TEST(DlgFileDialog, MultipleSelectionPaths)
{
    struct Case
    {
        std::string buffer;   // as the dialog leaves it, NULs included
        DWORD dwFlags;
        std::vector<std::string> paths;
    };
    // The lengths are given because a std::string made from a plain literal would stop at the
    // first NUL. They count bytes, two for each Chinese character: the first buffer is 7 for the
    // folder, 1, 5, 1, 5 and two closing NULs, 21 in all. The root folder "C:\" already ends in a
    // separator and must not get a second one, and a single selected file comes as one whole path.
    const Case cases[] = {
        { std::string("C:\\資料\0a.txt\0b.txt\0\0", 21), OFN_ALLOWMULTISELECT,
          { "C:\\資料\\a.txt", "C:\\資料\\b.txt" } },
        { std::string("C:\\\0a.txt\0b.txt\0\0", 17), OFN_ALLOWMULTISELECT, { "C:\\a.txt", "C:\\b.txt" } },
        // A folder ending in "功" still needs its separator.
        { std::string("C:\\功\0一.txt\0二.txt\0\0", 21), OFN_ALLOWMULTISELECT,
          { "C:\\功\\一.txt", "C:\\功\\二.txt" } },
        { std::string("C:\\one\\only.txt\0\0", 17), OFN_ALLOWMULTISELECT, { "C:\\one\\only.txt" } },
        { std::string("C:\\one\\only.txt\0", 16), 0, { "C:\\one\\only.txt" } },
    };
    for (const Case& c : cases)
    {
        CFileDialog dlg(TRUE, NULL, NULL, c.dwFlags);
        // A string copy would end at the NUL behind the folder and lose the file names.
        memcpy(dlg.m_ofn.lpstrFile, c.buffer.data(), c.buffer.size());
        std::vector<std::string> paths;
        POSITION pos = dlg.GetStartPosition();
        // The limit of 10 turns a position that never becomes NULL into a failed comparison
        // instead of an endless loop.
        while (pos != NULL && paths.size() < 10)
            paths.push_back(std::string(dlg.GetNextPathName(pos)));
        EXPECT_EQ(c.paths, paths);
    }
}

namespace {

const UINT WM_APP_DRIVE = WM_APP + 3;

// A save dialog that types a name into the system dialog and presses its OK button; the
// first name offered is refused by OnFileNameOK.
class CDrivenFileDialog : public CFileDialog
{
public:
    CDrivenFileDialog(LPCTSTR lpszPath)
        : CFileDialog(FALSE, "csv", NULL, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, "報表 (*.csv)|*.csv||"),
          m_strPath(lpszPath)
    {
    }
    CString m_strPath;
    int m_nInit = 0;
    int m_nNameChecks = 0;
    // With an Explorer-style hook the object sits on a child dialog, and the window the user sees
    // is its parent. The name box and the OK button are looked up there.
    HWND m_hOuter = NULL;
    CString m_strPathSeenInCheck;

    BOOL OnInitDialog() override
    {
        CFileDialog::OnInitDialog();
        ++m_nInit;
        m_hOuter = ::GetParent(m_hWnd);
        // The message is posted, not sent, so typing starts after this handler has returned and
        // messages are being dispatched again.
        PostMessage(WM_APP_DRIVE);
        return TRUE;
    }

protected:
    // A nonzero result keeps the dialog open, zero accepts the name. The first call therefore
    // posts another drive message, and the second OK is let through, which makes two checks in
    // all.
    BOOL OnFileNameOK() override
    {
        ++m_nNameChecks;
        // The path is read while the dialog is still open, whereas the test reads it again after
        // DoModal has returned.
        m_strPathSeenInCheck = GetPathName();
        if (m_nNameChecks == 1)
        {
            PostMessage(WM_APP_DRIVE);   // refuse, then try again
            return TRUE;
        }
        return FALSE;
    }
    // Puts the path into the name box and posts the command a click on OK would send, so this
    // handler is finished before the dialog acts on it.
    afx_msg LRESULT OnDrive(WPARAM, LPARAM)
    {
        // The file name box of the Explorer dialog (a combo box, or an edit)
        HWND hName = ::GetDlgItem(m_hOuter, cmb13);
        if (hName == NULL)
            hName = ::GetDlgItem(m_hOuter, edt1);
        ::SetWindowTextA(hName, m_strPath);
        ::PostMessage(m_hOuter, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)::GetDlgItem(m_hOuter, IDOK));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// Without this entry the posted message would not reach OnDrive, nobody would press OK and DoModal
// would not return.
BEGIN_MESSAGE_MAP(CDrivenFileDialog, CFileDialog)
    ON_MESSAGE(WM_APP_DRIVE, OnDrive)
END_MESSAGE_MAP()

} // namespace

TEST(DlgFileDialog, SaveDialogRunsWithTheObjectOnItsChildDialog)
{
    char szDir[MAX_PATH];
    ::GetTempPathA(sizeof(szDir), szDir);
    // A file left from an earlier run is deleted first, since OFN_OVERWRITEPROMPT would otherwise
    // raise a question that nothing in the driver answers.
    CString strPath = CString(szDir) + "dlgtest_月報.csv";
    ::DeleteFileA(strPath);

    CDrivenFileDialog dlg(strPath);
    ASSERT_EQ(IDOK, dlg.DoModal());
    EXPECT_EQ(1, dlg.m_nInit);
    EXPECT_TRUE(dlg.m_hOuter != NULL);
    EXPECT_EQ(2, dlg.m_nNameChecks);
    // File names on Windows ignore case, so the typed path and the reported one are compared
    // without it.
    EXPECT_EQ(0, dlg.m_strPathSeenInCheck.CompareNoCase(strPath)) << (LPCTSTR)dlg.m_strPathSeenInCheck << " / " << (LPCTSTR)strPath;
    EXPECT_EQ(0, dlg.GetPathName().CompareNoCase(strPath));
    EXPECT_STREQ("dlgtest_月報.csv", dlg.GetFileName());
    EXPECT_STREQ("dlgtest_月報", dlg.GetFileTitle());
    EXPECT_STREQ("csv", dlg.GetFileExt());
    EXPECT_EQ(NULL, dlg.m_hWnd);
}

namespace {

class CDrivenColorDialog : public CColorDialog
{
public:
    CDrivenColorDialog() : CColorDialog(RGB(10, 20, 30), CC_FULLOPEN) {}
    int m_nInit = 0;

    BOOL OnInitDialog() override
    {
        CColorDialog::OnInitDialog();
        ++m_nInit;
        // IDOK alone reads as a button click, because BN_CLICKED is 0 in the high word. Posting it
        // lets the initialization end before the dialog closes.
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
};

class CDrivenFontDialog : public CFontDialog
{
public:
    explicit CDrivenFontDialog(LOGFONT* plf) : CFontDialog(plf, CF_SCREENFONTS | CF_EFFECTS) {}
    int m_nInit = 0;

    BOOL OnInitDialog() override
    {
        CFontDialog::OnInitDialog();
        ++m_nInit;
        PostMessage(WM_COMMAND, IDOK);
        return TRUE;
    }
};

} // namespace

TEST(DlgCommonDialogs, ColorAndFontDialogsRunAttachedToTheirObjects)
{
    CDrivenColorDialog color;
    // This flag makes the system dialog start from the given colour; without it, OK would not
    // bring back RGB(10, 20, 30).
    EXPECT_TRUE(color.m_cc.Flags & CC_RGBINIT);
    ASSERT_EQ(IDOK, color.DoModal());
    EXPECT_EQ(1, color.m_nInit);
    EXPECT_EQ(RGB(10, 20, 30), color.GetColor());
    EXPECT_EQ(NULL, color.m_hWnd);

    LOGFONT lf = {};
    // A negative height asks for a character height of 16 units instead of a cell height.
    lf.lfHeight = -16;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    lstrcpyA(lf.lfFaceName, "Tahoma");
    CDrivenFontDialog font(&lf);
    ASSERT_EQ(IDOK, font.DoModal());
    EXPECT_EQ(1, font.m_nInit);
    // The face is only checked to be present, so the test does not depend on Tahoma being
    // installed.
    EXPECT_FALSE(font.GetFaceName().IsEmpty());
    EXPECT_FALSE(font.IsBold());
    EXPECT_GT(font.GetSize(), 0);
    LOGFONT got = {};
    // The font structure and the single getters have to agree after the dialog has closed.
    font.GetCurrentFont(&got);
    EXPECT_STREQ(font.GetFaceName(), got.lfFaceName);
    EXPECT_EQ(font.GetWeight(), (int)got.lfWeight);
}
