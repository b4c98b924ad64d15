// KNRTSP.dll: the real-time feed provider; its one export creates the provider object.
#include "provider/RTProxy.h"

extern "C" IRTProxy* KNRTProxyFactory()
{
    try {
        return new CRTProxy();
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return NULL;
}
