#pragma once
// The real market-data object served inside the test process, as the main program serves it:
// module initialised with the program folder, providers loaded, class object registered under
// a ProgID of the test.
bool StartObjectInProcess(const char* clsid, const char* progId);
void StopObjectInProcess();

// The real-time provider connected to the feed test peer (started here), with the test's
// entitlements. False when the peer cannot be started or reached.
bool ConnectFeed();
// Waits until the peer received a subscription frame.
bool WaitForSubscription(DWORD timeoutMs);
// The peer pushes one quote of the symbol (code without the exchange) to every connection.
bool PushQuote(const char* code);
void StopFeed();
