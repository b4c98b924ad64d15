// Resource ids of the core tests (range 1000-1999).
#pragma once
#define IDS_CORE_QUOTE 1000
#define IDS_CORE_FORMAT 1001
#define IDS_CORE_INSERTS 1002
#define IDS_CORE_LONG 1003
#define IDS_CORE_SPAN 1004
#define IDS_CORE_MISSING 1999
