// Writes any part of the model as text for one kind of server, and remembers where each component landed.
// It never changes the model and never refuses it: what is incomplete prints as far as it goes.
// One thread at a time; off the main thread, under the engine's access mutex.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/base/QBVariant.h"
#include "core/sqlgen/StringifyResult.h"

#include <span>

namespace QB {

class QBQueryComponentStringifier {
public:
    using StringifyResult = QB::StringifyResult;

    /// Null for a database type that has no generator.
    static std::unique_ptr<QBQueryComponentStringifier> create(const DatabaseInfo& info);

    virtual ~QBQueryComponentStringifier() = default;

    DatabaseInfo databaseInfo() const { return _databaseInfo; }

    /// The schema that names may leave out.
    const std::string& currentSchema() const { return _currentSchema; }
    void setCurrentSchema(std::string schema) { _currentSchema = std::move(schema); }

    /// Whether they do leave it out. A statement decides that for itself; a part that is printed alone keeps whole
    /// names unless it is told otherwise here.
    bool omitsCurrentSchema() const { return _omitsCurrentSchema; }
    void setOmitsCurrentSchema(bool omits) { _omitsCurrentSchema = omits; }

    /// The outermost statement, which the parts printed alone belong to. A statement nested in it is then written as
    /// it stands in its text, in the style that the outermost one sets for all.
    const SQLSelectStmtComponent* outermostStatement() const { return _outermost; }
    void setOutermostStatement(const SQLSelectStmtComponent* statement) { _outermost = statement; }

    /// The statement that a part printed alone stands in, such as a condition or a column of it. The part is then
    /// written as the statement's text writes it: a name that the text leaves bare is bare here too.
    const SQLSelectStmtComponent* statementOfParts() const { return _statementOfParts; }
    void setStatementOfParts(const SQLSelectStmtComponent* statement) { _statementOfParts = statement; }

    /// What is written of the path in front of a name.
    std::span<const std::string> writtenPath(const SQLFieldColumnComponent& field) const;
    std::span<const std::string> writtenPath(const SQLIdentifierSourceComponent& table) const;
    /// Of the qualifiers of a field.
    std::span<const std::string> writtenFieldPath(std::span<const std::string> path) const;

    /// A key that is already there keeps its value.
    void addProperty(const std::string& key, const QBVariant& value);

    /// The text of the component and all it owns; for a condition, that includes the rest of its chain. A join or
    /// a bracket of FROM does not own its operands, and prints them only as part of a statement.
    std::string stringify(const AbstractQueryComponent* component);
    /// The same text, without noting where its components lie: for a text that is wanted for itself alone.
    std::string stringifyText(const AbstractQueryComponent* component);

    /// Where the components lie in the text that stringify() generated last.
    ComponentRanges componentRanges() const { return _result.componentRanges(); }

    /// The name as the host's hook quotes it for this server. An empty name stays empty.
    std::string formatIdentifier(const std::string& name) const;

    /// Whether the text of the statement, as the outermost one, writes the fields of a lone source without their
    /// qualifier. The statements nested in it take that style, so their texts change with it.
    virtual bool writesFieldsBare(const SQLSelectStmtComponent& statement) const;

protected:
    explicit QBQueryComponentStringifier(const DatabaseInfo& info) : _databaseInfo(info) {}

    /// Null for a key that was never added.
    const QBVariant* property(const std::string& key) const;

    /// Appends the text of a component that may be null. `indent` counts tabs.
    virtual void write(const AbstractQueryComponent* component, int indent, StringifyResult& out) = 0;

private:
    std::span<const std::string> writtenPath(std::span<const std::string> path, bool mayOmitSchema) const;

    PropertyMap _properties;
    DatabaseInfo _databaseInfo;
    std::string _currentSchema;
    bool _omitsCurrentSchema = false;
    const SQLSelectStmtComponent* _outermost = nullptr;
    const SQLSelectStmtComponent* _statementOfParts = nullptr;
    StringifyResult _result{StringifyResult::Places::Recorded};
};

/// Whether the statement's text writes the fields of a lone source bare, in its own text and the texts nested in it.
bool writesFieldsBare(const SQLSelectStmtComponent& statement, const DatabaseInfo& info);

/// The text of one component for that server and schema, as it stands in the outermost statement's text if that is
/// given; empty when the server has no generator.
std::string stringifyComponent(const AbstractQueryComponent* component, const DatabaseInfo& info,
                               const std::string& currentSchema, const SQLSelectStmtComponent* outermost = nullptr);

} // namespace QB
