#pragma once
// A test main frame and page of pane frames whose main frame runs the real pane-setup wizard,
// with the application mode the test sets and message boxes answered and recorded.
#include "AppContext.h"
#include "AppGlobals.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "PaneWizard.h"
#include "TestPump.h"
#include "WizardDriver.h"
#include "ovCommon.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class WizardFixture : public ::testing::Test
{
protected:
    CTestMainFrame host;
    CTestPageView view;
    CPageRecord page;
    CPageHostAppContext app;

    void SetUp() override
    {
        LoadPaneModeNames();
        app.appMode = 1;
        SetAppContext(&app);
        host.paneWizard = ::RunPaneWizard;
        ASSERT_TRUE(host.CreateHost(600, 400));
        ovSetMessageAnswer(IDYES);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        ovSetMessageAnswer(0);
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        SetAppContext(NULL);
        PumpMessages();
    }
    void Lay(const std::vector<int>& modes)
    {
        MakeColumnsPage(page, 600, 400, modes);
        ASSERT_TRUE(view.Layout(&host, &page));
        view.m_pActive = view.Frame(0);
    }
    // The texts of the message boxes shown since the last call.
    std::vector<CString> Messages()
    {
        std::vector<CString> texts;
        for (int i = 0; i < ovGetMessageCount(); ++i)
        {
            OVMessageRecord r;
            if (ovGetMessage(i, &r))
                texts.push_back(r.strText);
        }
        ovClearMessageLog();
        return texts;
    }
};
