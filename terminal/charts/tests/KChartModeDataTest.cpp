// The K-line chart settings are found by the mode table by name and behave as the base.
#include "KChartModeData.h"

#include <gtest/gtest.h>

#include <memory>

TEST(KChartModeData, ModeTenIsCreatedByNameAndBehavesAsTheBase)
{
    EXPECT_EQ(RUNTIME_CLASS(CKChartModeData), CModeData::GetModeClass(10));
    std::unique_ptr<CModeData> p(CModeData::CreateForMode(10));
    ASSERT_TRUE(p != nullptr);
    EXPECT_TRUE(p->IsKindOf(RUNTIME_CLASS(CKChartModeData)));
    EXPECT_TRUE(p->Save(NULL, 100));
    EXPECT_TRUE(p->Load(NULL, 100));
    EXPECT_FALSE(p->HasWatchList());
    EXPECT_TRUE(p->GetWatchList() == NULL);
    EXPECT_TRUE(p->AcceptsListType(1));
    EXPECT_FALSE(p->AcceptsListType(3));
    CString strSymbol;
    EXPECT_FALSE(p->GetActiveSymbol(strSymbol));
    EXPECT_TRUE(p->SetActiveSymbol("2330.TW", TRUE, FALSE));
    EXPECT_FALSE(p->CanTakeSymbol("2330.TW"));

    CKChartModeData other;
    other.SetInit(1);
    other.SetFontSize(18);
    other.SetTextFontFace("Arial");
    p->CopyFrom(other);
    EXPECT_EQ(1, p->GetInit());
    EXPECT_EQ(18, p->GetFontSize());
    EXPECT_EQ(CString("Arial"), p->GetTextFontFace());
}
