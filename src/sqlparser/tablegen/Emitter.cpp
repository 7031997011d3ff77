/*
 * Prints a grammar and its tables as the text of a C++ header and source. The header carries the
 * token codes and declarations; the source carries the keyword table, the parse tables, the object
 * that ties them together and a switch with the actions of the rules. The helpers write to one
 * shared stream, and their order is the order of the definitions in the result. Rules go by their
 * place in the grammar throughout, so the table of rules and the cases of the switch must number
 * them alike.
 */
#include "sqlparser/tablegen/Emitter.h"

#include "sqlparser/DParserKeywordTable.h"
#include "sqlparser/tablegen/Neighbours.h"

#include <sstream>
#include <stdexcept>

namespace QB::Tablegen {
namespace {

constexpr auto Banner = "// Written by tablegen. Change the grammar file, not this.\n";
constexpr int NumbersPerLine = 32;

/// DOUBLE_COLON becomes DoubleColon, which no macro of a platform collides with.
std::string camelCase(const std::string& name)
{
    std::string result;
    for (size_t i = 0; i < name.size(); ++i) {
        // The test for the first letter comes first, as there is no character before it to look
        // at.
        if (name[i] != '_')
            result += i == 0 || name[i - 1] == '_' ? name[i] : static_cast<char>(lowerChar(name[i]));
    }
    return result;
}

/// The position that `$2` or `$name` stands for, from 0.
size_t positionOf(const Grammar& grammar, const Rule& rule, const std::string& reference)
{
    // Collects every match instead of stopping at the first, so that an ambiguous name is refused.
    // In `expr ::= expr PLUS expr`, `$expr` fits two positions and throws; `$1` and `$3` are
    // needed. A position with alternatives goes by the name of its first.
    std::vector<size_t> found;
    for (size_t i = 0; i < rule.right.size(); ++i) {
        if (reference == std::to_string(i + 1) || reference == grammar.symbols[rule.right[i].front()].name)
            found.push_back(i);
    }
    if (found.size() != 1)
        throw std::runtime_error(rule.location.text() + ": \"" + reference + "\" must name one symbol of the rule");
    return found.front();
}

// Rewrites the references of an action and copies the rest: `{ $$ = $1; f(@2); }` becomes `{
// result = symbols[0]; f(symbols[1].span); }`, and `@$` becomes `result.span`.
std::string expandAction(const Grammar& grammar, const Rule& rule)
{
    const std::string& action = rule.action;
    std::string code;
    for (size_t i = 0; i < action.size();) {
        const char sign = action[i++];
        if (sign != '$' && sign != '@') {
            code += sign;
            continue;
        }
        // At the end of the string this reads a null character, which std::string allows. A sign
        // with no name or number after it leaves an empty reference, and positionOf throws on
        // that.
        if (action[i] == '$') {
            code += "result";
            ++i;
        } else {
            std::string reference;
            while (hasCharClass(action[i], DParserCharLetter | DParserCharDigit) || action[i] == '_')
                reference += action[i++];
            code += "symbols[" + std::to_string(positionOf(grammar, rule, reference)) + "]";
        }
        if (sign == '@')
            code += ".span";
    }
    return code;
}

// Breaks the line before numbers 0, 32, 64 and so on. The comma after the last number is valid in
// an initializer.
void emitNumbers(std::ostream& out, const char* name, const std::vector<uint16_t>& numbers)
{
    out << "const uint16_t " << name << "[] = {";
    for (size_t i = 0; i < numbers.size(); ++i)
        out << (i % NumbersPerLine == 0 ? "\n" : "") << numbers[i] << ',';
    out << "\n};\n\n";
}

// Groups the keywords by bucket and writes the buckets one after another, with an array telling
// where each begins. Inside a bucket the map keeps the words sorted.
void emitKeywords(std::ostream& out, const Grammar& grammar)
{
    std::vector<std::map<std::string, int>> buckets(DParserKeywordTable::BucketCount);
    for (const Symbol& symbol : grammar.symbols) {
        for (std::string word : symbol.words) {
            // Lowered before the bucket is chosen, so that a word is filed and compared in one
            // spelling.
            std::ranges::transform(word, word.begin(), lowerChar);
            // Equal words share a bucket, so this finds a repeated keyword even when two different
            // terminals declare it.
            if (!buckets[DParserKeywordTable::bucketOf(word)].emplace(word, symbol.index).second)
                throw std::runtime_error("the keyword " + word + " is declared twice");
        }
    }
    std::vector<uint16_t> starts{0};
    out << "constexpr DParserKeywordTable::Keyword Keywords[] = {\n";
    for (const auto& bucket : buckets) {
        for (const auto& [word, code] : bucket)
            out << "    {\"" << word << "\", " << code << "},\n";
        // One entry more than there are buckets, so bucket b runs from starts[b] to starts[b + 1].
        // Buckets of 2, 0 and 3 words give 0, 2, 2, 5.
        starts.push_back(static_cast<uint16_t>(starts.back() + bucket.size()));
    }
    out << "};\n\n";
    emitNumbers(out, "BucketStarts", starts);
}

/// What each token code may be beside an expression, and whether it is a keyword that also stands for a name.
void emitCodeRoles(std::ostream& out, const Grammar& grammar)
{
    // Throws when the grammar has no symbol called `expression`, so every dialect must have one.
    const Neighbours neighbours = neighboursOf(grammar, grammar.require("expression"));
    std::vector<uint16_t> roles(static_cast<std::size_t>(grammar.codeCount), 0);
    for (const Symbol& symbol : grammar.symbols) {
        // A terminal can fall back without having words of its own; such a one is no keyword and
        // gets no flag.
        if (symbol.isTerminal && symbol.fallsBack && !symbol.words.empty())
            roles[static_cast<std::size_t>(symbol.index)] |= DParserGrammar::NamingKeyword;
    }
    for (std::size_t code = 0; code < roles.size(); ++code) {
        roles[code] |= (neighbours.before[code] ? DParserGrammar::BeforeExpression : 0) |
                       (neighbours.after[code] ? DParserGrammar::AfterExpression : 0);
    }
    emitNumbers(out, "CodeRoles", roles);
}

void emitTables(std::ostream& out, const Grammar& grammar, const Tables& tables)
{
    out << "const DParserGrammar::State States[] = {\n";
    for (const auto& state : tables.states)
        out << "    {" << state.actionRow << ", " << state.defaultAction << ", " << state.gotoRow << "},\n";
    out << "};\n\n";
    emitNumbers(out, "ActionRows", tables.actions);
    emitNumbers(out, "Gotos", tables.gotos);
    // From here on the stream writes a bool as true or false, as the last field of each rule
    // needs.
    out << "const DParserGrammar::Rule Rules[] = {\n" << std::boolalpha;
    for (const Rule& rule : grammar.rules) {
        // A rule becomes the goto column of its left side, its number of positions and whether it
        // has an action, with its text as a trailing comment.
        out << "    {" << grammar.symbols[rule.left].index << ", " << rule.right.size() << ", " << !rule.action.empty()
            << "}, // " << grammar.describe(rule) << '\n';
    }
    out << "};\n\n";
    emitCodeRoles(out, grammar);
}

void emitActions(std::ostream& out, const Grammar& grammar, const std::string& prefix)
{
    out << "void " << prefix << "ParseReduce(int rule, DParserState& base, const DParserValue* symbols, "
        << "DParserValue& result)\n{\n    using namespace Actions;\n"
        << "    [[maybe_unused]] auto& state = static_cast<" << prefix << "State&>(base);\n"
        << "    DParserContext* const context = base.context;\n    switch (rule) {\n";
    for (size_t number = 0; number < grammar.rules.size(); ++number) {
        const Rule& rule = grammar.rules[number];
        // Gets no case; the false in its entry of Rules already says that there is nothing to run.
        if (rule.action.empty())
            continue;
        // The #line makes compilers report errors in an action at its place in the grammar file.
        // It numbers the line right after it, so the action must start there. The action brings
        // its own braces, which give each case a scope.
        out << "    case " << number << ":\n#line " << rule.actionLocation.line << " \"" << rule.actionLocation.file
            << "\"\n"
            << expandAction(grammar, rule) << " break;\n";
    }
    out << "    }\n}\n\n";
}

} // namespace

std::string emitHeader(const Grammar& grammar)
{
    const std::string prefix = "DParser" + grammar.dialect;
    std::ostringstream out;
    out << Banner << "#pragma once\n\nnamespace QB {\n\nstruct DParserGrammar;\n"
        << "extern const DParserGrammar " << prefix << "Grammar;\n\n"
        << "/// The code of the keyword, in any letter case, else that of an identifier.\n"
        << "int " << prefix << "FindKeyword(const char* word, int length);\n"
        << "int " << prefix << "KeywordCode(const char* word, int length);\n\n"
        << "struct " << grammar.dialect << "Token {\n";
    // Skips the two built-in symbols, which no grammar file declares as tokens.
    for (size_t i = Grammar::Error + 1; i < grammar.symbols.size(); ++i) {
        if (const Symbol& symbol = grammar.symbols[i]; symbol.isTerminal)
            out << "    static constexpr int " << camelCase(symbol.name) << " = " << symbol.index << ";\n";
    }
    out << "\n    static int keywordCode(const char* word, int length) { return " << prefix
        << "FindKeyword(word, length); }\n};\n\n} // namespace QB\n";
    return out.str();
}

std::string emitSource(const Grammar& grammar, const Tables& tables, const std::string& headerName)
{
    const std::string prefix = "DParser" + grammar.dialect;
    // require gives the place in the list of symbols, while the tables need the token code, hence
    // the step through index. It throws when the grammar lacks the terminal.
    const auto code = [&](const char* terminal) { return grammar.symbols[grammar.require(terminal)].index; };

    std::ostringstream out;
    out << Banner << "#include \"" << headerName << "\"\n\n"
        << "#include \"sqlparser/Actions.h\"\n#include \"sqlparser/DParserKeywordTable.h\"\n";
    for (const std::string& header : grammar.headers)
        out << "#include \"" << header << "\"\n";
    out << "\nnamespace QB {\nnamespace {\n\n";
    emitKeywords(out, grammar);
    emitTables(out, grammar, tables);
    // The reducing function is declared before the grammar object that points to it and defined
    // after it, in a reopened unnamed namespace. The values in the braces are positional and must
    // follow the order of the members of DParserGrammar.
    out << "void " << prefix << "ParseReduce(int, DParserState&, const DParserValue*, DParserValue&);\n\n"
        << "} // namespace\n\n"
        << "const DParserGrammar " << prefix << "Grammar = {" << code("ID") << ", " << code("SEMI") << ", "
        << code("SPACE") << ", " << code("ILLEGAL") << ", " << grammar.symbols[grammar.wildcard].index << ", "
        << code("error") << ", " << tables.states.size() << ", States, ActionRows, Gotos, Rules, " << prefix
        << "ParseReduce, " << grammar.codeCount << ", CodeRoles};\n\n"
        << "int " << prefix << "FindKeyword(const char* word, int length)\n{\n"
        << "    return DParserKeywordTable{Keywords, BucketStarts, " << code("ID")
        << "}.find({word, static_cast<size_t>(length)});\n}\n\n"
        << "int " << prefix << "KeywordCode(const char* word, int length)\n{\n"
        << "    return " << prefix << "FindKeyword(word, length);\n}\n\nnamespace {\n\n";
    // Comes last because each #line also renumbers the text after it.
    emitActions(out, grammar, prefix);
    out << "} // namespace\n} // namespace QB\n";
    return out.str();
}

} // namespace QB::Tablegen
