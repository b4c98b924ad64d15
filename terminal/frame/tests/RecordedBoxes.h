#pragma once
// The texts of the message boxes recorded since the last ovClearMessageLog, in order.
#include <ovCommon.h>

#include <string>
#include <vector>

inline std::vector<std::string> RecordedBoxes()
{
    std::vector<std::string> texts;
    for (int i = 0; i < ovGetMessageCount(); i++)
    {
        OVMessageRecord record;
        ovGetMessage(i, &record);
        texts.push_back((LPCTSTR)record.strText);
    }
    return texts;
}
