/*
 * Holds the single process-wide record, created on first use, behind both accessors.
 */
#include "standins/progman/inspection.h"

namespace progman {

Inspection& inspection_record() {
    static Inspection record;
    return record;
}

const Inspection& inspection() {
    return inspection_record();
}

}  // namespace progman
