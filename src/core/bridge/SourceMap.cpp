/*
 * Indexes FROM items under keys built from the last part of a name outwards, so that a column's
 * qualifiers find their item in one lookup, whether they are partial or full.
 */
#include "core/bridge/SourceMap.h"

#include "core/base/Strings.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"

#include <ranges>

namespace QB::QBQueryParser_Private {

SourceMap::SourceMap(DatabaseType type) : _ignoresCase(ignoresCaseOfSourceNames(type)) {}

void SourceMap::add(SQLAbstractSourceComponent* source)
{
    ++_itemCount;
    const NamePath path = qualifiersOf(*source);
    std::string key;
    for (const std::string& part : std::views::reverse(path)) {
        extend(key, part);
        const auto [entry, isNew] = _byName.try_emplace(key, source);
        // Null stays in the map, so a third item of that name cannot make it look unique again.
        if (!isNew)
            entry->second = nullptr;
    }
    _lastAdded = path.empty() ? nullptr : source;
}

SQLAbstractSourceComponent* SourceMap::find(const NamePath& qualifiers) const
{
    std::string key;
    for (const std::string& part : std::views::reverse(qualifiers))
        extend(key, part);
    const auto found = _byName.find(key);
    return found == _byName.end() ? nullptr : found->second;
}

void SourceMap::extend(std::string& key, const std::string& name) const
{
    key += _ignoresCase ? Tools::String::convertToUpperStdString(name) : name;
    // Ends each part, so that a.bc and ab.c get different keys.
    key += '\0';
}

} // namespace QB::QBQueryParser_Private
