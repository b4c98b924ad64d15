// The texts of the message boxes recorded since the last ovClearMessageLog, in order.
#pragma once

#include <ovCommon.h>

#include <string>
#include <vector>

inline std::vector<std::string> RecordedMessageTexts()
{
    std::vector<std::string> texts;
    for (int i = 0; i < ovGetMessageCount(); ++i)
    {
        OVMessageRecord rec;
        if (ovGetMessage(i, &rec))
            texts.push_back((LPCSTR)rec.strText);
    }
    return texts;
}
