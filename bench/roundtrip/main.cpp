// qb-roundtrip DIALECT SCHEMA [--edit NAME]: reads each query into the model, makes one edit as the window's panels
// make it, and writes the query again.
//
// Queries come from standard input, each ended by a NUL. Each answer, ended by a NUL, is one of
//   +SQL      edited (or only read, for `none`), and Build would not warn; without --edit, whether or not it would
//   ?SQL      the same, but Build would warn
//   =         there is nothing that the edit could change
//   -message  the query was refused, or the edit was
#include "core/base/Callback.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/tools/Validation.h"
#include "quoting/DialectNames.h"
#include "quoting/IdentifierQuoting.h"
#include "roundtrip/Gestures.h"

#include <iostream>
#include <map>

namespace {

using namespace QB;

const std::map<std::string, RoundTrip::Gesture, std::less<>> Edits{
    {"none", RoundTrip::readOnly},
    {"rename", RoundTrip::renameEveryItem},
    {"where-true", RoundTrip::addTrueCondition},
    {"join-same", RoundTrip::pickEveryJoinTypeAgain},
    {"move-last", RoundTrip::moveLastColumnToTheTop},
    {"bracket", RoundTrip::bracketTheWholeWhere},
};

int usage()
{
    std::cerr << "usage: qb-roundtrip mysql|mariadb|postgresql|oracle|sqlite|sqlserver SCHEMA [--edit NAME]\n"
                 "NAME: none (the default), rename, where-true, join-same, move-last, bracket\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    const bool hasEdit = argc == 5 && std::string_view(argv[3]) == "--edit";
    const DatabaseType type = argc == 3 || hasEdit ? Host::databaseTypeNamed(argv[1]) : DatabaseTypeNone;
    const auto edit = Edits.find(hasEdit ? argv[4] : "none");
    if (type == DatabaseTypeNone || edit == Edits.end())
        return usage();

    std::string message;
    Callback::formatIdentifier = Host::formatIdentifier;
    Callback::showError = [&message](const std::string& text) { message = text; };
    QBEngine_MAC engine;
    engine.setDatabaseInfo(type, 0);
    engine.setCurrentSchema(argv[2]);
    // The window's panels are the senders of their edits, and the checks tell them apart by address.
    const char sender = 0;

    std::ios::sync_with_stdio(false);
    for (std::string sql; std::getline(std::cin, sql, '\0');) {
        message.clear();
        engine.parseQuery(sql, {});
        std::string answer;
        if (!message.empty()) {
            answer = "-" + message;
        } else if (const RoundTrip::Outcome outcome = edit->second(engine, &sender); !message.empty()) {
            answer = "-" + message;
        } else if (outcome == RoundTrip::Outcome::NothingToEdit) {
            answer = "=";
        } else if (outcome == RoundTrip::Outcome::NotOffered) {
            answer = "-The window offers no such edit here";
        } else {
            const bool warns = hasEdit && Tools::Validation::hasInvalidComponents(&engine, &sender);
            answer = (warns ? "?" : "+") + engine.buildQuery();
        }
        std::cout << answer << '\0' << std::flush;
    }
    return std::cout ? 0 : 1;
}
