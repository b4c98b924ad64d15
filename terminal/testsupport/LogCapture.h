#pragma once
// Binds the program's log to a file of a test folder and reads it back.
#include <fstream>
#include <sstream>
#include <string>

#include "AppGlobals.h"
#include "OVLog.h"
#include "TestFolder.h"

class CLogCapture
{
public:
    explicit CLogCapture(const CTestFolder& folder) : m_path(folder.File("OV_Ov.log"))
    {
        OvLog().Close();
        OvLog().storage(folder.Path().c_str(), "OV", "Ov", false);
    }
    ~CLogCapture() { OvLog().Close(); }
    std::string Text()
    {
        OvLog().Close();
        std::ifstream f(m_path, std::ios::binary);
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }

private:
    std::string m_path;
};
