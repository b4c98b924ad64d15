#pragma once
// The core's, the securities and the futures reply parsers registered for a test's length, as the plug-in
// library registers them.
#include "TSCoreParsers.h"
#include "TSFuturesParsers.h"
#include "TSSecuritiesParsers.h"

class CGatewayParsersRegistered
{
public:
    CGatewayParsersRegistered()
    {
        TSRegisterCoreParsers();
        TSRegisterSecuritiesParsers();
        TSRegisterFuturesParsers();
    }
    ~CGatewayParsersRegistered()
    {
        TSUnregisterFuturesParsers();
        TSUnregisterSecuritiesParsers();
        TSUnregisterCoreParsers();
    }
    CGatewayParsersRegistered(const CGatewayParsersRegistered&) = delete;
    CGatewayParsersRegistered& operator=(const CGatewayParsersRegistered&) = delete;
};
