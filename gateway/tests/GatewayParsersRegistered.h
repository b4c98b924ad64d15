#pragma once
// The core's, the securities, the futures and the Hong Kong reply parsers registered for a test's length, as the plug-in
// library registers them.
#include "TSCoreParsers.h"
#include "TSFuturesParsers.h"
#include "TSHongKongParsers.h"
#include "TSSecuritiesParsers.h"

class CGatewayParsersRegistered
{
public:
    CGatewayParsersRegistered()
    {
        TSRegisterCoreParsers();
        TSRegisterSecuritiesParsers();
        TSRegisterFuturesParsers();
        TSRegisterHongKongParsers();
    }
    ~CGatewayParsersRegistered()
    {
        TSUnregisterHongKongParsers();
        TSUnregisterFuturesParsers();
        TSUnregisterSecuritiesParsers();
        TSUnregisterCoreParsers();
    }
    CGatewayParsersRegistered(const CGatewayParsersRegistered&) = delete;
    CGatewayParsersRegistered& operator=(const CGatewayParsersRegistered&) = delete;
};
