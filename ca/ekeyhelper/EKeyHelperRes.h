#pragma once
// Resource ids of the e-key helper control module.
#define IDS_EKEYHELPER_TYPE 1
#define IDS_EKEYHELPER_PPG 2
#define IDB_EKEYHELPER 1
#define IDD_PROPPAGE_EKEYHELPER 200
#define IDR_EKEYHELPER_SCRIPT 101
