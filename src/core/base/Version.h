// The version of the library, for hosts that check it at run time.
#pragma once

/// The library's version in full, such as "1.0.0".
extern "C" const char qbVersionString[];

/// The library's major and minor version as one number, such as 1.0.
extern "C" const double qbVersionNumber;
