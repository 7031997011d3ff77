// QBGXDatabaseItemBody is the body of a table or view. Its colours tell which kind of database object it is.
#pragma once

#include "diagram/items/QBGXBaseItemBody.h"

namespace QB::DiagramGX {

class QBGXDatabaseItemBody : public QBGXBaseItemBody {
public:
    enum class DatabaseObjectType { Unknown, Table, View, MaterializedView };

    QBGXDatabaseItemBody();

    const std::string& schemaName() const { return _schemaName; }
    void setSchemaName(const std::string& name) { _schemaName = name; }
    const std::string& objectName() const { return _objectName; }
    void setObjectName(const std::string& name);
    DatabaseObjectType databaseObjectType() const { return _type; }
    void setDatabaseObjectType(DatabaseObjectType type);

protected:
    const ColorSettings& colorSettings() const override;
    std::string titleName() const override { return _objectName; }

private:
    std::string _schemaName;
    std::string _objectName;
    DatabaseObjectType _type = DatabaseObjectType::Unknown;
};

} // namespace QB::DiagramGX
