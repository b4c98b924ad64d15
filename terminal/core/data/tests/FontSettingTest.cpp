#include "FontSetting.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(FontSetting, DefaultFacesAndEmptyNamesIgnored)
{
    auto setting = std::make_unique<CFontSetting>();
    setting->Init();
    EXPECT_STREQ((LPCTSTR)setting->GetTextFace(), "新細明體");
    EXPECT_STREQ((LPCTSTR)setting->GetDigitFace(), "Verdana");

    setting->SetTextFace("");
    setting->SetDigitFace(NULL);
    EXPECT_STREQ((LPCTSTR)setting->GetTextFace(), "新細明體");
    EXPECT_STREQ((LPCTSTR)setting->GetDigitFace(), "Verdana");
    setting->SetTextFace("Arial");
    setting->SetDigitFace("Tahoma");
    EXPECT_STREQ((LPCTSTR)setting->GetTextFace(), "Arial");
    EXPECT_STREQ((LPCTSTR)setting->GetDigitFace(), "Tahoma");

    // Init goes back to the defaults.
    setting->Init();
    EXPECT_STREQ((LPCTSTR)setting->GetTextFace(), "新細明體");
}

TEST(FontSetting, FontsAreCachedPerSizeUntilFreed)
{
    auto setting = std::make_unique<CFontSetting>();
    setting->Init();
    setting->SetTextFace("Arial");
    CFont* p12 = setting->GetTextFont(12);
    ASSERT_NE(p12, nullptr);
    EXPECT_EQ(setting->GetTextFont(12), p12);
    LOGFONTA lf = {};
    ASSERT_NE(GetObjectA((HFONT)p12->GetSafeHandle(), sizeof(lf), &lf), 0);
    EXPECT_EQ(lf.lfHeight, -12);
    EXPECT_STREQ(lf.lfFaceName, "Arial");

    // Sizes are held to 10..32.
    ASSERT_NE(setting->GetTextFont(99), nullptr);
    ASSERT_NE(GetObjectA((HFONT)setting->GetTextFont(99)->GetSafeHandle(), sizeof(lf), &lf), 0);
    EXPECT_EQ(lf.lfHeight, -32);
    EXPECT_EQ(setting->GetTextFont(1), setting->GetTextFont(10));

    // A new face makes new fonts.
    setting->SetTextFace("Tahoma");
    CFont* pNew = setting->GetTextFont(12);
    ASSERT_NE(pNew, nullptr);
    ASSERT_NE(GetObjectA((HFONT)pNew->GetSafeHandle(), sizeof(lf), &lf), 0);
    EXPECT_STREQ(lf.lfFaceName, "Tahoma");

    CFont* pDigit = setting->GetDigitFont(15);
    ASSERT_NE(pDigit, nullptr);
    HFONT hDigit = (HFONT)pDigit->GetSafeHandle();
    setting->Free();
    // Freed fonts are deleted GDI objects.
    EXPECT_EQ(GetObjectType(hDigit), 0u);
}

TEST(FontSetting, DefaultSizeByScreenWidth)
{
    EXPECT_EQ(CFontSetting::DefaultSizeForWidth(800), 14);
    EXPECT_EQ(CFontSetting::DefaultSizeForWidth(1023), 14);
    EXPECT_EQ(CFontSetting::DefaultSizeForWidth(1024), 15);
    EXPECT_EQ(CFontSetting::DefaultSizeForWidth(1025), 16);
    EXPECT_EQ(CFontSetting::GetDefaultSize(), CFontSetting::DefaultSizeForWidth(GetSystemMetrics(SM_CXSCREEN)));
}

TEST(FontSetting, GlobalInitAndFree)
{
    InitFontSettings();
    GetFontSetting().SetDigitFace("Arial");
    ASSERT_NE(GetFontSetting().GetDigitFont(14), nullptr);
    FreeFontSettings();
    EXPECT_STREQ((LPCTSTR)GetFontSetting().GetDigitFace(), "Arial");
    InitFontSettings();
    EXPECT_STREQ((LPCTSTR)GetFontSetting().GetDigitFace(), "Verdana");
}

} // namespace
