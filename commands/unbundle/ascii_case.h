// Upper case as DOS folds names: ASCII letters only, other bytes as they are.
#pragma once

char upper_ascii(char c);
void upper_case_ascii(char* text);
