// qb-roundtrip DIALECT SCHEMA [--edit NAME] [--catalog FILE]: reads each query into the model, makes one edit as the
// window's panels make it, and writes the query again.
//
// The catalogue has a line for each table of SCHEMA: its name, then its fields, split by tabs. The driver hands it to
// the engine as a host does, and knows every field from the start, as the window does once it has shown each table.
//
// Queries come from standard input, each ended by a NUL. Each answer, ended by a NUL, is one of
//   +SQL      edited (or only read, for `none`), and Build would not warn; without --edit, whether or not it would
//   ?SQL      the same, but Build would warn
//   =         there is nothing that the edit could change
//   -message  the query was refused, or the edit was
#include "catalog/Catalog.h"
#include "core/base/Callback.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/tools/Validation.h"
#include "quoting/DialectNames.h"
#include "quoting/IdentifierQuoting.h"
#include "roundtrip/Gestures.h"

#include <fstream>
#include <iostream>
#include <map>
#include <optional>

namespace {

using namespace QB;

const std::map<std::string, RoundTrip::Gesture, std::less<>> Edits{
    {"none", RoundTrip::readOnly},
    {"rename", RoundTrip::renameEveryItem},
    {"where-true", RoundTrip::addTrueCondition},
    {"join-same", RoundTrip::pickEveryJoinTypeAgain},
    {"move-last", RoundTrip::moveLastColumnToTheTop},
    {"bracket", RoundTrip::bracketTheWholeWhere},
    {"where-move", RoundTrip::moveFirstConditionsToTheEnd},
    {"not-twice", RoundTrip::negateEveryConditionTwice},
    {"order-cycle", RoundTrip::cycleEveryOrderDirection},
    {"retype", RoundTrip::retypeEverySelectColumn},
    {"alias-clash", RoundTrip::renameAliasesToFieldNames},
    {"add-copy", RoundTrip::addFirstTableAgain},
};

int usage()
{
    std::cerr << "usage: qb-roundtrip mysql|mariadb|postgresql|oracle|sqlite|sqlserver SCHEMA [--edit NAME] "
                 "[--catalog FILE]\nNAME:";
    for (const auto& [name, gesture] : Edits)
        std::cerr << ' ' << name;
    std::cerr << " (none is the default)\n";
    return 2;
}

struct Arguments {
    DatabaseType type = DatabaseTypeNone;
    std::string schema;
    std::optional<std::string> edit; ///< as given
    std::optional<std::string> catalog;
};

/// The dialect and schema first; then the options, in any order. Nothing when the line makes no sense.
std::optional<Arguments> parse(int argc, char** argv)
{
    if (argc < 3)
        return {};
    Arguments arguments{.type = Host::databaseTypeNamed(argv[1]), .schema = argv[2]};
    for (int index = 3; index < argc; index += 2) {
        const std::string_view option = argv[index];
        std::optional<std::string>* value = option == "--edit"      ? &arguments.edit
                                            : option == "--catalog" ? &arguments.catalog
                                                                    : nullptr;
        if (!value || value->has_value() || index + 1 >= argc)
            return {};
        *value = argv[index + 1];
    }
    if (arguments.type == DatabaseTypeNone)
        return {};
    return arguments;
}

} // namespace

int main(int argc, char** argv)
{
    const std::optional<Arguments> arguments = parse(argc, argv);
    const auto edit = Edits.find(arguments ? arguments->edit.value_or("none") : "");
    if (!arguments || edit == Edits.end())
        return usage();

    Host::Catalog catalog;
    if (arguments->catalog) {
        std::ifstream file(*arguments->catalog);
        if (!file) {
            std::cerr << "qb-roundtrip: cannot read " << *arguments->catalog << '\n';
            return 2;
        }
        catalog = Host::Catalog::read(file, arguments->schema);
    }

    std::string message;
    Callback::formatIdentifier = Host::formatIdentifier;
    Callback::showError = [&message](const std::string& text) { message = text; };
    QBEngine_MAC engine;
    engine.setDatabaseInfo(arguments->type, 0);
    engine.setCurrentSchema(arguments->schema);
    if (arguments->catalog) {
        catalog.serve(engine);
        engine.addRefreshRootIdentifierCandidateChildrenRequest(false);
        engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{arguments->schema}, false);
        for (const Host::Catalog::Table& table : catalog.tables)
            engine.addRefreshIdentifierCandidateChildrenRequest(NamePath{table.schema, table.name}, false);
        engine.refreshRequestedIdentifierCandidateChildren(false);
    }
    // The window's panels are the senders of their edits, and the checks tell them apart by address.
    const char sender = 0;

    std::ios::sync_with_stdio(false);
    for (std::string sql; std::getline(std::cin, sql, '\0');) {
        message.clear();
        engine.parseQuery(sql, {});
        // A refusal of the query, or else one of the edit.
        const auto outcome = message.empty() ? std::optional(edit->second(engine, &sender)) : std::nullopt;
        std::string answer;
        if (!message.empty()) {
            answer = "-" + message;
        } else if (outcome == RoundTrip::Outcome::NothingToEdit) {
            answer = "=";
        } else if (outcome == RoundTrip::Outcome::NotOffered) {
            answer = "-The window offers no such edit here";
        } else {
            const bool warns = arguments->edit && Tools::Validation::hasInvalidComponents(&engine, &sender);
            answer = (warns ? "?" : "+") + engine.buildQuery();
        }
        std::cout << answer << '\0' << std::flush;
    }
    return std::cout ? 0 : 1;
}
