// QBGXDiagramSaveLoadHandler remembers the diagram's layout for each query layer, and turns those layouts into the JSON
// text that hosts store, and back. The text is an array with an object for each layer:
//
//     {"ID": ["root", "<subquery alias>"], "Width": 3000, "Height": 1600, "X": 0, "Y": 0,
//      "Objects": [{"Alias": "o", "Name": "orders", "Schema": "shop", "X": 40, "Y": 40, "Width": 168, "Height": 178}]}
//
// The outer X and Y are the scroll position. A subquery or expression has no Name and Schema.
#pragma once

#include "core/base/QBInstanceIdPool.h"
#include "core/model/ComponentsFwd.h"
#include "platform/zu/ZUJson.h"

#include <map>

namespace QB {

namespace DiagramGX {
class QBGXDiagram;
}

class QBGXDiagramSaveLoadHandler {
public:
    using LayerPaths = std::map<const AbstractTopLevelQueryComponent*, NamePath>;

    /// These two do nothing for a null layer.
    void saveDiagramLayout(const AbstractTopLevelQueryComponent* layer, const DiagramGX::QBGXDiagram& diagram);
    /// Items that the layout does not name stay where they are. Numbers are brought into their sensible range.
    void loadDiagramLayout(const AbstractTopLevelQueryComponent* layer, DiagramGX::QBGXDiagram& diagram) const;

    std::string obtainJsonString(const LayerPaths& paths) const;
    /// Answers false, and keeps what it has, for a text that is no JSON array.
    bool loadJsonString(const std::string& text, const LayerPaths& paths);

private:
    std::map<QBInstanceIdPool::Id, ZUJson> _layouts; ///< by the instance id of the layer's statement
};

} // namespace QB
