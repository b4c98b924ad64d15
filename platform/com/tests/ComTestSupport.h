#pragma once
// Helpers shared by the COM layer's tests.
#include "ovkcom.h"
#include <functional>
#include <string>

// Waits for h while dispatching messages (an STA must, so calls and callbacks into it run).
// True when h was signalled within timeoutMs.
bool PumpWait(HANDLE h, DWORD timeoutMs);
// Pumps messages until pred() is true or the time is up.
bool PumpUntil(const std::function<bool()>& pred, DWORD timeoutMs);

// Runs fn on a new thread that joined the apartment given (COINIT_...), waiting with PumpWait.
// False when the thread did not finish in time.
bool RunOnThread(DWORD coinit, const std::function<void()>& fn, DWORD timeoutMs = 30000);

// Registry reads; an absent key or value gives false.
bool RegKeyExists(HKEY root, const std::wstring& path);
bool RegReadString(HKEY root, const std::wstring& path, const wchar_t* name, std::wstring* out);
bool RegReadDword(HKEY root, const std::wstring& path, const wchar_t* name, DWORD* out);
bool RegReadBinary(HKEY root, const std::wstring& path, const wchar_t* name, std::wstring* hexOut);

// Folder of the test program (with a trailing backslash).
std::wstring TestBinDir();
// Runs a program with arguments and waits; returns its exit code, or -1.
int RunProgram(const std::wstring& exe, const std::wstring& args, DWORD timeoutMs = 60000);

std::wstring GuidText(REFGUID g);
