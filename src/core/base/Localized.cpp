/*
 * Looks texts up through a replaceable function pointer, held in an atomic because any thread
 * reads it.
 */
#include "core/base/Localized.h"

#include <atomic>

namespace QB {

namespace {

std::atomic<TextLookup> installedLookup = nullptr;

} // namespace

void setTextLookup(TextLookup lookup)
{
    installedLookup = lookup;
}

std::string localized(const char* key)
{
    // Loaded once, so that the pointer tested is the pointer called.
    const TextLookup lookup = installedLookup;
    return lookup ? lookup(key) : key;
}

} // namespace QB
