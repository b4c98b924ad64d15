// The module log of the feed provider.
#include "base/FeedOwner.h"

COVLog& RTLog()
{
    static COVLog log;
    return log;
}
