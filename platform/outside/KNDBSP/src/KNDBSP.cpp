// History provider stand-in: symbols, exchanges, groups, history bars, TA series computed from
// them and news, read from the files of its data folder (<config folder>\KNDB, else "KNDBData"
// beside the DLL).
#include "DBProxy.h"

#include <new>

extern "C" IDBProxy* KNDBProxyFactory()
{
    return new (std::nothrow) CDBProxy;
}
