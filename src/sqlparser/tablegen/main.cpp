// tablegen GRAMMAR OUTPUT: writes OUTPUT.h and OUTPUT.cpp from a dialect's grammar file.
#include "sqlparser/tablegen/Emitter.h"
#include "sqlparser/tablegen/GrammarReader.h"

#include <fstream>
#include <iostream>
#include <set>

using namespace QB::Tablegen;

namespace {

void write(const std::string& path, const std::string& text)
{
    std::ofstream file(path);
    if (!(file << text << std::flush))
        throw std::runtime_error("cannot write " + path);
}

/// A conflict that nobody has looked at may silently change what a text means, so the build stops at one.
void checkConflicts(const std::string& path, const Grammar& grammar, const Tables& tables)
{
    if (static_cast<int>(tables.conflicts.size()) == grammar.expectedConflicts)
        return;
    for (const std::string& conflict : std::set(tables.conflicts.begin(), tables.conflicts.end()))
        std::cerr << conflict << '\n';
    throw std::runtime_error(path + ": " + std::to_string(tables.conflicts.size()) +
                             " conflicts, but %conflicts says " + std::to_string(grammar.expectedConflicts));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: tablegen GRAMMAR OUTPUT\n";
        return 2;
    }
    try {
        const std::string output = argv[2];
        const Grammar grammar = readGrammar(argv[1]);
        const Tables tables = buildTables(grammar, buildAutomaton(grammar));
        checkConflicts(argv[1], grammar, tables);
        write(output + ".cpp", emitSource(grammar, tables, output.substr(output.rfind('/') + 1) + ".h"));
        write(output + ".h", emitHeader(grammar));
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
}
