// What rows and headings read for the components of one layer. Like the query's own text, they leave out the current
// schema while the layer takes its tables from no other. The texts are for showing; an editor starts from whole names.

#pragma once

#include "core/base/DatabaseInfo.h"
#include "core/model/ComponentsFwd.h"

#include <QString>

namespace QB {

class QBEngine;
class QBQueryComponentStringifier;

class ComponentTexts {
public:
    /// For the engine's current layer, as it is now.
    explicit ComponentTexts(const QBEngine& engine);

    /// For components that belong to no layer.
    explicit ComponentTexts(const DatabaseInfo& databaseInfo) : _databaseInfo(databaseInfo) {}

    /// Empty for null.
    QString sqlOf(const AbstractQueryComponent* component) const;

    /// The value that the operator compares, and the values that it takes; each in the brackets that the query
    /// writes around it.
    QString leftOperandOf(const SQLCompareConditionComponent& comparison) const;
    QString rightOperandOf(const SQLCompareConditionComponent& comparison) const;

    /// The ON conditions, or "USING: " and the list.
    QString conditionOf(const SQLJoinSourceNodeComponent& join) const;

    /// Qualified, without quotes, aggregate or alias. Empty while nothing is named.
    QString nameOf(const SQLIdentifierSourceComponent& table) const;
    QString nameOf(const SQLFieldColumnComponent& column) const;

    /// The keywords of the type, or the text of a custom join.
    static QString typeOf(const SQLJoinSourceNodeComponent& join);

    /// The alias, or words that say that it is missing.
    static QString aliasOf(const SQLSubquerySourceComponent& subquery);

private:
    std::unique_ptr<QBQueryComponentStringifier> makeGenerator() const;
    QString qualifierOf(const SQLFieldColumnComponent& column) const;

    DatabaseInfo _databaseInfo;
    std::string _currentSchema;
    bool _omitsCurrentSchema = false;
    const SQLSelectStmtComponent* _mainStatement = nullptr; ///< whose text a subquery's is part of
    const SQLSelectStmtComponent* _statement = nullptr;     ///< of the current layer, whose parts the rows show
};

} // namespace QB
