#pragma once

#include <cstddef>
#include <cstdint>

/// Tries one input, and aborts when it shows a fault. libFuzzer calls it, and in other builds Replay.cpp does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
