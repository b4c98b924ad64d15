// A module view of type View through the feed stage: the stage started on a key (with the peer's
// extra arguments), a test main frame and the page host's context, the frame colours from a lookup;
// the view (which deletes itself), its document and the host closed before the stage stops.
#pragma once

#include "PaneFeedStage.h"

#include <gtest/gtest.h>

#include "AppContext.h"
#include "ModuleDocView.h"
#include "PageTestHost.h"
#include "TestPump.h"

#include <string>
#include <utility>
#include <vector>

template <class View>
class FeedViewFixture : public ::testing::Test
{
protected:
    typedef CColorSet* (*ColorLookup)(CWnd*);

    FeedViewFixture(const char* pszKey, ColorLookup pLookup, std::vector<std::string> extraArgs = {},
                    const char* pszExchanges = "1,2,3,5")
        : m_pszKey(pszKey), m_pLookup(pLookup), m_extraArgs(std::move(extraArgs)), m_pszExchanges(pszExchanges)
    {
    }

    CPaneFeedStage stage;
    CTestMainFrame host;
    CPageHostAppContext app;
    CModuleDocView docView;
    View* pView = nullptr;

    void SetUp() override
    {
        SetFrameColorSetLookup(m_pLookup);
        SetAppContext(&app);
        ASSERT_TRUE(stage.Start(m_pszKey, m_extraArgs, "[Lists]\r\n", m_pszExchanges)) << stage.Error();
        ASSERT_TRUE(host.CreateHost(640, 480));
    }
    void TearDown() override
    {
        if (pView != nullptr && pView->GetSafeHwnd() != NULL)
            pView->DestroyWindow(); // deletes itself
        docView.Close();
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
        stage.Stop();
        SetAppContext(NULL);
        SetFrameColorSetLookup(NULL);
    }

private:
    const char* m_pszKey;
    ColorLookup m_pLookup;
    std::vector<std::string> m_extraArgs;
    const char* m_pszExchanges;
};
