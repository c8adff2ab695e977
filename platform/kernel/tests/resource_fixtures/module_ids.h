// Ids shared by the test module's script and its code.
#ifndef MODULE_IDS_H
#define MODULE_IDS_H

#define IDC_ENABLED 3
#define IDC_TITLE 256
#define IDS_FIRST 317
#define IDS_COPYING (IDS_FIRST + 1)
#define IDS_ERROR_BASE 20000

int module_entry(const char* name, char mode);

#endif
