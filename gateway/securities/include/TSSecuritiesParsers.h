#pragma once
// The securities reply parsers (subsystem 16) made known to the gateway's parser registry. The
// plug-in library calls TSRegisterSecuritiesParsers once before its first request.

// Registers the makers of request ids 2, 5, 12 to 19 and 21 to 32.
void TSRegisterSecuritiesParsers();
// Removes them again (tests).
void TSUnregisterSecuritiesParsers();
