#pragma once
// The core's and the securities reply parsers registered for a test's length, as the plug-in
// library registers them.
#include "TSCoreParsers.h"
#include "TSSecuritiesParsers.h"

class CGatewayParsersRegistered
{
public:
    CGatewayParsersRegistered()
    {
        TSRegisterCoreParsers();
        TSRegisterSecuritiesParsers();
    }
    ~CGatewayParsersRegistered()
    {
        TSUnregisterSecuritiesParsers();
        TSUnregisterCoreParsers();
    }
    CGatewayParsersRegistered(const CGatewayParsersRegistered&) = delete;
    CGatewayParsersRegistered& operator=(const CGatewayParsersRegistered&) = delete;
};
