/*
 * Supplies the weekday heading and a month-name lookup whose slot 0 catches every number outside
 * 1-12.
 */
#include "calendar_labels.h"

const char WEEKDAY_HEADER[] = " S  M Tu  W Th  F  S";

namespace {

const char* const month_names[13] = {"???", "Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

const char* month_name(int16_t month) {
    return month_names[month >= 1 && month <= 12 ? month : 0];
}
