#include "SectorPaneWnd.h"

#include <gtest/gtest.h>

namespace {

TEST(SectorPaneWnd, WithoutACellRecordTheListAndChartFindNoSettings)
{
    CSectorPaneWnd pane;
    ISectorPaneHost* pHost = &pane;
    CSectorSettings settings;
    settings.nType = 7;
    EXPECT_FALSE(pHost->GetSectorSettings(settings));
    EXPECT_EQ(7, settings.nType) << "left as it was";
    EXPECT_EQ(NULL, pHost->GetSectorFont(0, FALSE));
    EXPECT_EQ(0, pHost->GetMemberCount());
    EXPECT_EQ(NULL, pHost->GetMarketIndexStock());
    pHost->SetSectorCycleMode(1); // nothing to write to: no crash
}

} // namespace
