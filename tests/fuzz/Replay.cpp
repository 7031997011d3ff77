// Runs a fuzz target, without a fuzzer, on every file of a folder.

#include "fuzz/Target.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " FOLDER\n";
        return EXIT_FAILURE;
    }
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        // Named before it runs, so that a crash shows which input it was.
        std::cout << entry.path().filename().string() << '\n' << std::flush;
        std::ifstream file(entry.path(), std::ios::binary);
        const std::vector<std::uint8_t> input(std::istreambuf_iterator<char>(file), {});
        LLVMFuzzerTestOneInput(input.data(), input.size());
    }
    return EXIT_SUCCESS;
}
