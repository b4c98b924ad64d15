#pragma once
// The program's registry keys as the start-up tests set and read them.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

const char kOvsKey[] = "Software\\諾萬資訊\\VIVEDUR\\OVKTALOR\\Ovs";
const char kSettingsKey[] = "Software\\諾萬資訊\\VIVEDUR\\OVKTALOR\\Settings";
// The login server the program takes when none is stored.
const char kDefaultPrimary[] = "127.0.0.1:9/OVSSvr";

inline void SetString(HKEY root, const char* key, const char* name, const std::string& value)
{
    HKEY h = NULL;
    ASSERT_EQ(RegCreateKeyExA(root, key, 0, NULL, 0, KEY_WRITE, NULL, &h, NULL), ERROR_SUCCESS);
    RegSetValueExA(h, name, 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)value.size() + 1);
    RegCloseKey(h);
}
