// Template and control numbers shared by the dialog tests and their resource script.
#pragma once

#define IDD_NOT_A_DIALOG 70
#define IDC_LABEL 100
#define IDC_NAME 101
#define IDC_FAST 102
#define IDC_SKIP 103
#define IDC_COUNT 104
#define IDC_RED 110
#define IDC_GREEN 111
#define IDC_BLUE 112
#define IDC_AUTO_FIRST 113
#define IDC_AUTO_SECOND 114
#define IDC_AUTO_THIRD 115
#define IDC_PLAIN_FIRST 116
#define IDC_PLAIN_SECOND 117
#define IDC_COLORED_LABEL 118
#define IDC_PICTURES 120
#define IDC_DRAWN 130
#define IDC_COMBO 140
#define IDC_COMBO_FIELD 141
