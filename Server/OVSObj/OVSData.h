#pragma once
// The module's data side: the four service objects that every client object and every
// export reaches. Null until OVSInitData and after OVSFiniData.
class CProxy;
class CUpdater;
class CNotifyMgr;
class CTSRegistry;

struct COVSData
{
    CProxy* pProxy = nullptr;
    CUpdater* pUpdater = nullptr;
    CNotifyMgr* pNotify = nullptr;
    CTSRegistry* pTSRegistry = nullptr;
};

COVSData& OVSData();
