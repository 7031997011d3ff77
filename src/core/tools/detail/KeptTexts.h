// The texts that a statement keeps as the user typed them: how a rename is followed into them, and which of them call
// an item by a name that it no longer has.
#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/ComponentsFwd.h"
#include "core/model/Enums.h"
#include "core/tools/detail/FieldReferences.h"
#include "core/tools/detail/SourceScopes.h"

#include <functional>

namespace QB {
class QBEngine;
}

namespace QB::Tools::Detail {

struct KeptText {
    std::string* text;
    const AbstractQueryComponent* owner; ///< what is marked for it: the statement for the select list's modifiers
    TopLevelQueryComponentElementEnum element;
};

/// Every text of the statement, outside the statements of its subqueries.
std::vector<KeptText> keptTextsOf(SQLSelectStmtComponent& statement);

/// What fields call the source by: its alias, or else a table's name. Empty for a subquery without alias.
std::string calledName(const SQLAbstractSourceComponent& source);

/// The name as the server reads it once the generator has written it: a bare name folds as the dialect folds.
std::string writtenName(const std::string& name, DatabaseType type, int version);

/// Notes, as gone, the names of `before` that no item of the clause is called now.
void noteGoneNames(ELEMSQLSourceExpr& from, const std::vector<std::string>& before, DatabaseType type);
std::vector<std::string> calledNames(const ELEMSQLSourceExpr& from);

/// Whether texts of a statement call an item by a name that is gone. The engine's layers are taken for the statements
/// around it.
class GoneNames {
public:
    GoneNames(const QBEngine& engine, const SQLSelectStmtComponent& statement);

    bool areNamedIn(const std::string& text) const;

    bool isGone(const std::string& name) const;

    /// Whether `name` is gone, and the text calls an item by it.
    bool isNamedIn(const std::string& name, const std::string& text) const;

private:
    DatabaseType _type;
    std::vector<std::string> _names; ///< gone, and not called so by an item of this layer or an enclosing one
};

/// Runs the rename `edit` on `element` as one modification, then announces the other clauses that it put into
/// `changed`. When `edit` has set `refusal` instead, the user is shown it and it is answered; otherwise the answer is
/// empty.
std::string runRename(QBEngine& engine, TopLevelQueryComponentElementEnum element, int layer, const void* sender,
                      const std::function<bool()>& edit, const std::string& refusal, Elements& changed);

/// Follows a rename of a FROM item into the texts of its statement, and into the subqueries that can see the item:
/// found before the rename, written after it.
class RenamePlan {
public:
    using Format = std::function<std::string(const std::string&)>;

    /// `newName` is what the source will be called.
    RenamePlan(SQLSelectStmtComponent& statement, const SQLAbstractSourceComponent& source, std::string newName,
               DatabaseType type);

    /// Answers the clauses of the statement that changed. Where a subquery may call something else by the old name or
    /// the new one, the old name stays, and is marked.
    Elements apply(const SQLAbstractSourceComponent& source, const Format& format);

private:
    struct Qualifiers {
        std::size_t offset;
        std::size_t length;
        std::size_t count;
    };
    struct TextEdit {
        std::string* text;
        TopLevelQueryComponentElementEnum element; ///< FROM for a subquery's text
        std::vector<Qualifiers> qualifiers;
    };
    struct FieldEdit {
        SQLFieldColumnComponent* field;
        std::size_t count;
    };

    /// `scopes` are those of the statement and of the ones around it, innermost last.
    void planStatement(SQLSelectStmtComponent& statement, std::vector<SourceScopes>& scopes,
                       const SQLAbstractSourceComponent& source);

    DatabaseType _type;
    std::string _oldName;
    std::string _newName;
    std::vector<TextEdit> _texts;
    std::vector<FieldEdit> _fields;
    std::vector<ELEMSQLSourceExpr*> _froms; ///< of the statements that can see the item
};

} // namespace QB::Tools::Detail
