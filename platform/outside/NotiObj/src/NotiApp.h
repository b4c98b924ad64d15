#pragma once
// The message object for other processes: an automation object whose members are found by
// name (no type library): IsConnected(server) and GetRecordCount(key1, key2) give a long,
// GetConnectedCount() the number of servers connected, GetRecord(key1, key2, number) a record's
// text. Its class object lives in the
// multithreaded apartment on a thread of its own.
#include <windows.h>

// Registers the class object under the class id (multiple use); S_OK once it is registered.
HRESULT NotiStartClassObject(REFCLSID clsid);
// Revokes it and ends the thread.
void NotiStopClassObject();
