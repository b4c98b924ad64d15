#pragma once
// The futures and options reply parsers made known to the gateway's parser registry. The
// plug-in library calls TSRegisterFuturesParsers once before its first request.

// Registers the makers of request ids 35 to 51.
void TSRegisterFuturesParsers();
// Removes them again (tests).
void TSUnregisterFuturesParsers();
