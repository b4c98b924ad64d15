#pragma once
// A test against the broker peer through the plug-in: the peer started, the library loaded from
// its install folder and initialised with the peer's two base URLs; the plug-in closed at the end.
#include <gtest/gtest.h>

#include "BrokerPeer.h"
#include "TSHost.h"

class CTSPeerHostTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_peer.Start());
        ASSERT_TRUE(m_host.Load());
        ASSERT_EQ(1, m_host.InitWith(m_peer.StockBaseUrl(), m_peer.HKBaseUrl()));
    }
    void TearDown() override
    {
        if (m_host.Plugin() != nullptr)
            m_host.Plugin()->Close();
    }

    CBrokerPeer m_peer;
    CTSHost m_host;
};
