// The module log of the feed provider.
#include "base/FeedLog.h"

COVLog& RTLog()
{
    static COVLog log;
    return log;
}
