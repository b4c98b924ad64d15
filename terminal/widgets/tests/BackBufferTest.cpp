/*
 * Checks how a back buffer grows, paints and cleans up, using real GDI objects. The parameterized
 * test makes a buffer of a given size, asks it for 100 by 50 and compares size, bitmap and DC with
 * the case. The other test follows one buffer from empty to destroyed and keeps its raw handles,
 * so that GDI can be asked about them afterwards.
 */
#include "BackBuffer.h"
#include "DibCanvas.h"

#include <gtest/gtest.h>

namespace {

struct GrowCase
{
    int nWidth, nHeight;   // the buffer before
    BOOL bForce;
    int nExpectWidth, nExpectHeight;
    bool bRecreated;
};

class BackBufferGrowth : public testing::TestWithParam<GrowCase>
{
};

TEST_P(BackBufferGrowth, GrowsOnlyWhenAskedForMore)
{
    const GrowCase& c = GetParam();
    CBackBuffer buffer;
    CDC* pDC = buffer.GetDC(c.nWidth, c.nHeight, TRUE);
    ASSERT_NE(pDC, nullptr);
    ASSERT_EQ(buffer.GetWidth(), c.nWidth);
    // A changed handle is how the test sees that the bitmap was re-created.
    const HGDIOBJ hBefore = buffer.GetBitmap()->GetSafeHandle();

    EXPECT_EQ(buffer.GetDC(100, 50, c.bForce), pDC);  // one DC for the buffer's life
    EXPECT_EQ(buffer.GetWidth(), c.nExpectWidth);
    EXPECT_EQ(buffer.GetHeight(), c.nExpectHeight);
    const HGDIOBJ hAfter = buffer.GetBitmap()->GetSafeHandle();
    EXPECT_EQ(hAfter != hBefore, c.bRecreated);
    // A new bitmap must also be selected into the kept DC, or painting would go elsewhere.
    EXPECT_EQ(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_BITMAP), hAfter);
    BITMAP bm = {};
    ASSERT_TRUE(::GetObjectA(hAfter, sizeof(bm), &bm));
    EXPECT_EQ(bm.bmWidth, c.nExpectWidth);
    EXPECT_EQ(bm.bmHeight, c.nExpectHeight);
}

// Unforced, each side keeps the larger value: 200 by 40 asked for 100 by 50 gives 200 by 50.
INSTANTIATE_TEST_SUITE_P(Cases, BackBufferGrowth,
                         testing::Values(GrowCase{200, 40, FALSE, 200, 50, true},   // height grows, width stays
                                         GrowCase{200, 80, FALSE, 200, 80, false},  // fits: nothing re-created
                                         GrowCase{200, 80, TRUE, 100, 50, true}));  // forced: exact size

TEST(BackBuffer, PaintsAndHandsBackItsBitmapAtTheEnd)
{
    HDC hDC = NULL;
    HGDIOBJ hOriginal = NULL;
    {
        CBackBuffer buffer;
        EXPECT_EQ(buffer.GetWidth(), 0);
        EXPECT_EQ(buffer.GetBitmap(), nullptr);
        EXPECT_EQ(buffer.GetDC(0, 10, FALSE), nullptr);  // nothing to paint on
        CDC* pDC = buffer.GetDC(30, 20, FALSE);
        ASSERT_NE(pDC, nullptr);
        hDC = pDC->GetSafeHdc();
        RECT rc = {0, 0, 30, 20};
        pDC->FillSolidRect(&rc, RGB(10, 200, 30));
        CDibCanvas copy(30, 20, RGB(0, 0, 0));
        copy.CopyFrom(pDC);
        EXPECT_EQ(copy.Pixel(29, 19), RGB(10, 200, 30));
        EXPECT_NE(buffer.GetDC(40, 20, FALSE), nullptr);  // grows with the DC kept
        EXPECT_EQ(buffer.GetDC(40, 20, FALSE)->GetSafeHdc(), hDC);
        // Taken after the growth, so this is the bitmap the buffer holds when it is destroyed.
        hOriginal = buffer.GetBitmap()->GetSafeHandle();
    }
    // The buffer's DC and bitmap are gone with it.
    EXPECT_EQ(::GetObjectType(hDC), 0u);
    // GetObjectType returns 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(::GetObjectType(hOriginal), 0u);
}

} // namespace
