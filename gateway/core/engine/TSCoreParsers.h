#pragma once
// The reply parsers of the gateway core made known to its parser registry: the certificate
// checks, the credit and historical-fill pages and the server-time page. The plug-in library
// calls TSRegisterCoreParsers once before its first request.

// Registers the makers of request ids 6, 10, 11, 20 and 23.
void TSRegisterCoreParsers();
// Removes them again (tests).
void TSUnregisterCoreParsers();
