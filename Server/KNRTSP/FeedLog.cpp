// The module log of the feed provider.
#include "FeedOwner.h"

COVLog& RTLog()
{
    static COVLog log;
    return log;
}
