#pragma once
#include <string>

// The real market-data object served inside the test process, as the main program serves it:
// module initialised with the program folder, providers loaded, class object registered under
// a ProgID of the test.
bool StartObjectInProcess(const char* clsid, const char* progId);
void StopObjectInProcess();

// The real-time provider connected to the feed test peer (started here), with the test's
// entitlements. False when the peer cannot be started or reached.
bool ConnectFeed();
// The real-time provider with the test's entitlements: push frames from 127.0.0.1:pushPort,
// pulls from pullHost ("host:port"). False when the connect fails.
bool ConnectProvider(const char* cookie, int pushPort, const std::string& pullHost);
// Waits until the peer received a subscription frame.
bool WaitForSubscription(DWORD timeoutMs);
// The peer pushes one quote of the symbol (code without the exchange) to every connection.
bool PushQuote(const char* code);
void StopFeed();
