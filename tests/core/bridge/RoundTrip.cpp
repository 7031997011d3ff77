/*
 * Sends each text through a query engine twice and builds the refusal messages the tables expect.
 * Both expectTrips overloads end in check and differ in how the texts of the first trip are
 * normalised.
 */
#include "core/bridge/RoundTrip.h"

#include "core/base/Strings.h"
#include "quoting/IdentifierQuoting.h"
#include "support/Hooks.h"

namespace QB::Testing {
namespace {

std::string asIs(std::string text)
{
    return text;
}

std::string withoutDialect(std::string text)
{
    text = Tools::String::convertToUpperStdString(text);
    for (const std::string_view word : {" AS ", " APP."}) {
        // Each replacement shortens the text, so the search comes to an end. SELECT a AS n FROM
        // app.t becomes SELECT A N FROM T.
        for (size_t at; (at = text.find(word)) != text.npos;)
            text.replace(at, word.size(), " ");
    }
    return text;
}

void check(DatabaseType type, const std::vector<Trip>& trips, std::string (*normalise)(std::string))
{
    const Hooks hooks;
    Callback::formatIdentifier = Host::formatIdentifier;
    for (const auto& [sql, expected] : trips) {
        SCOPED_TRACE(testing::Message() << "database type " << type << ": " << sql);
        Query query(sql, type, type == DatabaseTypeOracle ? "APP" : "app");
        const std::string first = query.sql();
        EXPECT_EQ(normalise(query.message().empty() ? first : query.message()), normalise(expected));
        // The second trip starts from the engine's unfolded output, since a line comment kept in
        // it needs its line break. Its result is compared without normalising, so the dialect's
        // exact spelling must hold.
        query.parse(query.engine.buildQuery());
        EXPECT_EQ(query.message().empty() ? query.sql() : query.message(), first) << "on the second trip";
    }
}

} // namespace

std::string refusedNear(const std::string& token, const std::string& construct)
{
    return refusedFor((construct.empty() ? "" : construct + "\n") + "near \"" + token + "\": syntax error");
}

std::string refusedFor(const std::string& syntax)
{
    return "Query Builder does not support syntax:\n\n" + syntax;
}

void expectTrips(DatabaseType type, const std::vector<Trip>& trips)
{
    check(type, trips, asIs);
}

void expectTrips(const Dialects& types, const std::vector<Trip>& trips)
{
    for (const DatabaseType type : types)
        check(type, trips, withoutDialect);
}

} // namespace QB::Testing
