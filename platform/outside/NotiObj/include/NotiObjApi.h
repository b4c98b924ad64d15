#pragma once
// The message object inside the main program. So far what the login takes to it: the
// market-data key of the logged-in user, which its message-server connections present.

// Keeps the key (an empty or null key clears it). The key is never logged or given out.
void KNMsgSetAuth(const char* szKey);
// 1 while a key is held, else 0.
int KNMsgHasAuth();
