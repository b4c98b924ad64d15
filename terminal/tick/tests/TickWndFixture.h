// The set-up the tick window tests share: the scripted feed behind the stock objects, the scene's
// colour scheme, a test pane and a visible popup parent for the window under test.
#pragma once

#include "TickQuoteTestScene.h"
#include "ovStock.h"

#include <gtest/gtest.h>

template <class TWnd>
class TickWndFixture : public ::testing::Test
{
protected:
    // Points the stock objects at the feed and opens the parent, cx by cy.
    void StartScene(int cx, int cy)
    {
        ovStockSetFeed(&feed);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy),
                                    NULL, 0));
    }
    void TearDown() override
    {
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        parent.DestroyWindow();
        ovStockSetFeed(NULL);
    }

    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CStockKey key;
    CTestTickPane pane;
    CWnd parent;
    TWnd wnd;
};
