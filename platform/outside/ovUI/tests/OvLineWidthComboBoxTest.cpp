// The line-width list: each entry drawn as a line as thick as its number.
#include "ControlTestSupport.h"
#include "OvLineWidthComboBox.h"

#include <gtest/gtest.h>

TEST(OvLineWidthComboBox, EntriesAreLinesAsThickAsTheirNumber)
{
    EXPECT_EQ(3, COvLineWidthComboBox::WidthOfText("3"));
    // Text that is no number and a width of 0 both give 1, so an entry always has a line to show.
    EXPECT_EQ(1, COvLineWidthComboBox::WidthOfText("x"));
    EXPECT_EQ(1, COvLineWidthComboBox::WidthOfText("0"));
    CRecordingParent parent;
    ASSERT_TRUE(parent.Create());
    COvLineWidthComboBox box;
    // CBS_HASSTRINGS makes the owner-drawn box keep the added texts, from which the widths come.
    // The height of 120 includes the dropped-down list.
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL,
                           CRect(0, 0, 100, 120), &parent, 1243));
    for (const char* psz : {"1", "2", "3", "4", "5"})
        box.AddString(psz);
    // Read from the system at run time, because the user's colour scheme decides them.
    const COLORREF crBack = ::GetSysColor(COLOR_WINDOW), crLine = ::GetSysColor(COLOR_WINDOWTEXT);
    for (int nItem = 0; nItem < 5; ++nItem)
    {
        CDibCanvas canvas(60, 14, RGB(1, 2, 3));
        box.DrawEntry(canvas.DC(), nItem, CRect(0, 0, 60, 14), FALSE);
        // A column through the middle: background above and below, the line's rows between.
        int nRows = 0;
        for (int y = 0; y < 14; ++y)
        {
            const COLORREF c = canvas.Pixel(30, y);
            // A row in some other colour means the entry left part of its rectangle unpainted.
            EXPECT_TRUE(c == crBack || c == crLine) << nItem << " row " << y;
            nRows += c == crLine ? 1 : 0;
        }
        // Item 0 holds "1" and must cover one row; item 4 holds "5" and must cover five.
        EXPECT_EQ(nItem + 1, nRows) << nItem;
        EXPECT_EQ(crBack, canvas.Pixel(1, 7)) << "the line keeps off the edges";
    }
    // Selected: the highlight colours.
    CDibCanvas canvas(60, 14);
    box.DrawEntry(canvas.DC(), 4, CRect(0, 0, 60, 14), TRUE);
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHT), canvas.Pixel(1, 1));
    // A five row line centred in 14 rows covers row 7, so this pixel is on the line.
    EXPECT_EQ(::GetSysColor(COLOR_HIGHLIGHTTEXT), canvas.Pixel(30, 7));
    box.DestroyWindow();
    parent.DestroyWindow();
}
