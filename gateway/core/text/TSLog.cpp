/*
 * Hands every caller the same log object, constructed on first use.
 */
#include "TSLog.h"

COVLog& TSLog()
{
    static COVLog log;
    return log;
}
