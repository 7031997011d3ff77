// Keeps the bare names of WHERE, ON, GROUP BY, HAVING and ORDER BY bound, through an edit, to what the server bound
// them to before it: an output column called by its alias, or a column of a FROM item. Which one a server takes is the
// table of NameBinding. A bare name that called a column of an item that the edit removed is qualified by the item's
// name, which marks it, rather than left to a column of the same name of another item. An item that comes before the
// host has told its columns may have any, so no name is left to where such a column would take it.
#pragma once

#include "core/base/WeakRef.h"
#include "core/model/Components.h"
#include "core/tools/NameBinding.h"
#include "core/tools/detail/FieldReferences.h"

#include <optional>

namespace QB {
class QBEngine;
}

namespace QB::Tools::Detail {

/// How the server reads bare names in a statement as it stands.
class NameReader {
public:
    NameReader(SQLSelectStmtComponent& statement, const QBEngine& engine);

    /// What a bare name binds to at a place.
    struct Binding {
        const SQLAbstractColumnComponent* output = nullptr; ///< an output column, by its alias
        bool isAmbiguous = false; ///< two output columns of the name, which the server refuses
        bool isColumn = false;    ///< a column of a FROM item, when no output is taken
    };
    Binding bind(const std::string& name, NameBinding::Place place) const;

    /// Whether a FROM item of the statement is known to have a column of that name.
    bool isKnownColumn(const std::string& name) const;

    /// The item that is known to have a column of that name, if exactly one is.
    SQLAbstractSourceComponent* itemWithColumn(const std::string& name) const;

    /// The one item whose columns are not known, where every other item is known to lack the name: the server can
    /// take the name for that item's column only. Null otherwise.
    SQLAbstractSourceComponent* onlyItemThatMayHave(const std::string& name) const;

    /// Whether GROUP BY lists a column of that name by itself.
    bool isGroupedColumn(const std::string& name) const;

    /// Whether the item may have a column of any name, as far as the window knows: a table whose columns the host has
    /// not told yet, a subquery that gives names only the server knows, or a text.
    bool mayHaveAnyColumn(const SQLAbstractSourceComponent& item) const;

private:
    bool hasColumn(const SQLAbstractSourceComponent* item, const std::string& name) const;
    /// Whether a star of the select list gives a column of that name.
    bool starHasColumn(const SQLFieldColumnComponent& star, const std::string& name) const;

    SQLSelectStmtComponent& _statement;
    const QBEngine& _engine;
};

/// Made around one edit of a statement, inside its modification.
class AliasWatch {
public:
    /// Notes what each bare name binds to now.
    AliasWatch(SQLSelectStmtComponent& statement, const QBEngine& engine);

    /// The edit renames the alias `from` to `to` where it is used: those uses are followed under their new name.
    void expectRename(std::string from, std::string to);

    /// The edit gives the item another table, whose columns count as those of an item that the edit brought.
    void expectOtherTable(const SQLAbstractSourceComponent& item);

    /// Writes, for each name that would bind otherwise now, the expression of the output column that it called, or
    /// the column it called qualified by its item. Answers the clauses that it changed.
    Elements finish();

private:
    struct Before {
        QBInstanceIdPool::Id output = QBInstanceIdPool::NoId;
        int outputIndex = -1;
        std::string expression;                   ///< the output column's, as the generator writes it
        WeakRef<SQLAbstractSourceComponent> item; ///< the item whose column it called, when not an output
        NamePath qualifiers;                      ///< what fields called that item by; a text, by the last
        bool mayBeOfItem = false; ///< the item's columns are not known: the name can only have been one of them
    };
    struct TextUse {
        WeakRef<AbstractQueryComponent> owner;
        const std::string* text;
        TopLevelQueryComponentElementEnum element;
        std::size_t ordinal; ///< among the bare names of the text
        std::size_t count;   ///< of bare names in the text
        std::string name;
        Before before;
    };
    struct FieldUse {
        WeakRef<SQLFieldColumnComponent> field;
        TopLevelQueryComponentElementEnum element;
        std::string name;
        Before before;
    };

    /// Nothing when the name binds to neither an output column nor the column of one known item. The select list
    /// sees no outputs.
    std::optional<Before> note(const NameReader& reader, const std::string& name,
                               std::optional<NameBinding::Place> place) const;
    /// `recorded` is the name that the use had before.
    bool keeps(const NameReader& reader, const std::string& name, const std::string& recorded,
               std::optional<NameBinding::Place> place, const Before& before) const;
    bool isInFrom(const SQLAbstractSourceComponent* item) const;
    /// The output column that stands now where the one of `before` stood, typed anew in its place; null when the
    /// column there was in the select list before the edit, as a removal or a move leaves it.
    const SQLAbstractColumnComponent* typedAnewFor(const Before& before) const;
    bool isNamed(const std::string& name, const std::string& recorded) const;
    std::string replacement(const Before& before) const;
    /// What the item is called now, while it is there; what it was called, once it is gone.
    NamePath qualifiersNow(const Before& before) const;
    bool replaceField(SQLFieldColumnComponent& field, const FieldUse& use);
    /// What a use of the output column is written as in its stead.
    std::unique_ptr<SQLAbstractColumnComponent> writtenAsOutput(const Before& before) const;

    /// Whether an item that the edit brought may have a column of any name: then no name may be left to its column.
    bool mayTakeAnyName() const;

    SQLSelectStmtComponent& _statement;
    const QBEngine& _engine;
    std::vector<QBInstanceIdPool::Id> _itemsBefore;   ///< sorted
    std::vector<QBInstanceIdPool::Id> _columnsBefore; ///< of the select list, sorted
    bool _takesAnyName = false;
    std::vector<TextUse> _texts;
    std::vector<FieldUse> _fields;
    std::string _renamedFrom;
    std::string _renamedTo;
};

} // namespace QB::Tools::Detail
