#pragma once
// The Hong Kong and overseas reply parsers made known to the gateway's parser registry. The
// plug-in library calls TSRegisterHongKongParsers once before its first request.

// Registers the makers of the Hong Kong request ids.
void TSRegisterHongKongParsers();
// Removes them again (tests).
void TSUnregisterHongKongParsers();
