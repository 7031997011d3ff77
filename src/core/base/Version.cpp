/*
 * Gives both version constants their values from macros expanded at compile time.
 */
#include "core/base/Version.h"

const char qbVersionString[] = QB_VERSION_STRING;
const double qbVersionNumber = QB_VERSION_NUMBER;
