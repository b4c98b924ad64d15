#pragma once
// The securities reply parsers (subsystem 16) made known to the gateway's parser registry. The
// plug-in library calls TSRegisterSecuritiesParsers once before its first request.

// Registers the makers of request ids 12 to 16, 19, 21, 22 and 24 to 28.
void TSRegisterSecuritiesParsers();
// Removes them again (tests).
void TSUnregisterSecuritiesParsers();
