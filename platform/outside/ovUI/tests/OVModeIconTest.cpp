// The mode icon: a picture toggle put over a placeholder, its click as a command and its check
// frame; and the icon button's no-focus option.
#include "ControlTestSupport.h"
#include "OVIconButton.h"
#include "OVModeIcon.h"

#include <gtest/gtest.h>

namespace {

// An image list of 64 x 64 pictures, each filled with one colour.
HIMAGELIST MakePictures(std::initializer_list<COLORREF> colours)
{
    // The capacity is the number of colours and the list has no mask, so ImageList_Add gets NULL
    // for the mask. A picture's index is its place in the colour list.
    HIMAGELIST hList = ImageList_Create(64, 64, ILC_COLOR24, (int)colours.size(), 0);
    HDC hScreen = ::GetDC(NULL);
    for (COLORREF c : colours)
    {
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, 64, 64);
        HDC hDC = ::CreateCompatibleDC(hScreen);
        // The bitmap must be out of the device context before it goes into the image list, so the
        // old object is selected back and the context deleted first.
        HGDIOBJ hOld = ::SelectObject(hDC, hBitmap);
        HBRUSH hBrush = ::CreateSolidBrush(c);
        RECT rc = {0, 0, 64, 64};
        ::FillRect(hDC, &rc, hBrush);
        ::DeleteObject(hBrush);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        // The list copies the pixels, so the bitmap can be deleted at once.
        ImageList_Add(hList, hBitmap, NULL);
        ::DeleteObject(hBitmap);
    }
    ::ReleaseDC(NULL, hScreen);
    // The caller owns the list and frees it with ImageList_Destroy.
    return hList;
}

} // namespace

TEST(OVModeIcon, TakesThePlaceholdersPlaceAndReportsClicksWithoutChangingItsCheck)
{
    CRecordingParent parent;
    ASSERT_TRUE(parent.Create());
    // The position and size here are what the icon must take over: 10 + 70 = 80 and 20 + 70 = 90
    // give the rectangle checked below.
    HWND hPlace = ::CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 10, 20, 70, 70, parent.GetSafeHwnd(),
                                  (HMENU)1301, NULL, NULL);
    ASSERT_TRUE(hPlace != NULL);
    COVModeIcon icon;
    ASSERT_TRUE(icon.CreateOver(&parent, 1301));
    // CreateOver removes the placeholder's window and gives its ID to the icon, so the parent goes
    // on seeing a control 1301.
    EXPECT_FALSE(::IsWindow(hPlace));
    EXPECT_EQ(1301, ::GetDlgCtrlID(icon.GetSafeHwnd()));
    CRect rc;
    icon.GetWindowRect(&rc);
    parent.ScreenToClient(&rc);
    EXPECT_EQ(CRect(10, 20, 80, 90), rc);
    EXPECT_FALSE(icon.CreateOver(&parent, 1399)) << "no placeholder";

    HIMAGELIST hPictures = MakePictures({RGB(200, 0, 0), RGB(0, 0, 200)});
    icon.SetImage(hPictures, 1, 64, 64);
    // The icon is 70 pixels wide and the picture 64, so (35, 35) lies well inside the picture,
    // while (0, 0) still shows the edge.
    EXPECT_EQ(RGB(0, 0, 200), PrintedPixel(icon, 35, 35)) << "picture 1 in the middle";
    EXPECT_EQ(COVModeIcon::GetPartColor(COVModeIcon::PartLight), PrintedPixel(icon, 0, 0));

    // SendMessage returns after the icon has handled the message, so the command is already in
    // m_sent when it is checked.
    icon.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    icon.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(30, 30));
    ASSERT_EQ(1u, parent.m_sent.size());
    EXPECT_EQ((UINT)WM_COMMAND, parent.m_sent[0].nMsg);
    EXPECT_EQ(MAKEWPARAM(1301, BN_CLICKED), parent.m_sent[0].wParam);
    EXPECT_EQ((LPARAM)icon.GetSafeHwnd(), parent.m_sent[0].lParam);
    EXPECT_FALSE(icon.IsChecked()) << "the page sets the check";
    // A press released outside is no click.
    icon.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 30));
    // The point (200, 200) is outside the 70 x 70 client area; the count stays at the one command
    // of the first click.
    icon.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(200, 200));
    EXPECT_EQ(1u, parent.m_sent.size());

    icon.SetCheck(TRUE);
    EXPECT_TRUE(icon.IsChecked());
    EXPECT_EQ(BST_CHECKED, (int)icon.SendMessage(BM_GETCHECK));
    // The check frame is at least three pixels thick on the left: x 0, 1 and 2 at half height have
    // its colour.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(COVModeIcon::GetPartColor(COVModeIcon::PartCheckFrame), PrintedPixel(icon, i, 30)) << i;
    EXPECT_EQ(RGB(0, 0, 200), PrintedPixel(icon, 35, 35));
    icon.SetImage(hPictures, 0, 64, 64);
    EXPECT_EQ(RGB(200, 0, 0), PrintedPixel(icon, 35, 35));
    icon.SendMessage(BM_SETCHECK, BST_UNCHECKED);
    EXPECT_FALSE(icon.IsChecked());
    // Once unchecked, the third pixel from the left is plain face again, so the frame is really
    // gone.
    EXPECT_EQ(COVModeIcon::GetPartColor(COVModeIcon::PartFace), PrintedPixel(icon, 2, 30));

    icon.DestroyWindow();
    // The test still owns the list after SetImage; it is freed once the icon that draws from it is
    // destroyed.
    ImageList_Destroy(hPictures);
    parent.DestroyWindow();
}

TEST(OVIconButtonFocus, AClickTakesTheFocusOnlyWithTheNoFocusOptionOff)
{
    CRecordingParent parent;
    ASSERT_TRUE(parent.Create());
    parent.ShowWindow(SW_SHOW);
    ::SetActiveWindow(parent.GetSafeHwnd());
    HWND hEdit = ::CreateWindowA("EDIT", "", WS_CHILD | WS_VISIBLE, 0, 0, 80, 20, parent.GetSafeHwnd(), (HMENU)1121,
                                 NULL, NULL);
    COVIconButton button;
    ASSERT_TRUE(button.Create("x", WS_VISIBLE, CRect(0, 30, 60, 50), &parent, 1102));
    EXPECT_TRUE(button.GetNoFocus());
    // Each pass puts the focus back on the edit, so the result of the first click cannot carry
    // over into the second.
    for (BOOL bNoFocus : {TRUE, FALSE})
    {
        button.SetNoFocus(bNoFocus);
        ::SetFocus(hEdit);
        // Without the focus on the edit the comparison below would mean nothing, so the test is
        // skipped instead of failing.
        if (::GetFocus() != hEdit)
            GTEST_SKIP() << "no focus on this desktop";
        button.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        button.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        EXPECT_EQ(bNoFocus ? hEdit : button.GetSafeHwnd(), ::GetFocus()) << bNoFocus;
    }
    int nClicks = 0;
    // The edit sends WM_COMMAND notifications to the same parent, so both the ID and the code are
    // compared.
    for (const CSentMessage& sent : parent.m_sent)
        nClicks += sent.nMsg == WM_COMMAND && sent.wParam == MAKEWPARAM(1102, BN_CLICKED) ? 1 : 0;
    EXPECT_EQ(2, nClicks) << "a click either way";
    button.DestroyWindow();
    parent.DestroyWindow();
}
