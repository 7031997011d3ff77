// QBGXBaseItemBody is what an item shows: a frame, a title band, and the source's fields with a check box each, headed
// by a row for all fields. Its kinds choose the colours, the title and the place of the field list.
#pragma once

#include "core/base/QBEventTrigger.h"
#include "diagram/widgets/QBGXObject.h"

#include <QList>

#include <set>
#include <string>
#include <unordered_map>

namespace QB {
class GXLabel;
}

namespace QB::DiagramGX {

class QBGXItem;
class QBGXListView;
class QBGXScrollView;

class QBGXBaseItemBody : public QBGXObject, public QBEventListener {
public:
    static constexpr GXSize MinimumSize{99, 50};
    static constexpr double CornerRadius = 6;

    QBGXItem* getParentItem() const;
    GXRect getTitleBarRectInBoundingRect() const;

    const std::string& objectAlias() const { return _objectAlias; }
    void setObjectAlias(const std::string& alias);

    /// The name of every row. The first is empty and stands for all fields.
    const std::vector<std::string>& rowNames() const { return _rowNames; }
    /// Ticks belong to names, so a field that is in the new list keeps its tick.
    void setFieldNameList(const std::vector<std::string>& names);
    bool hasField(const std::string& name) const { return _rowOfField.contains(name); }

    /// Ticks these fields and no others. An empty name ticks the row of all fields.
    void setSelectedFieldNames(const std::vector<std::string>& names);
    void setFieldNameSelected(const std::string& name, bool selected);
    /// Of several rows with one name, only the first is ticked.
    bool isRowSelected(int row) const;

    /// In the body's coordinates, also while the row is out of sight. The field must exist.
    /// "" is the "*" row.
    GXRect fieldRowRect(const std::string& name) const;
    QBGXScrollView& fieldScrollView() const { return *_fieldScrollView; }

    void paint(GXPaintConfig& config) override;

protected:
    struct ColorSettings {
        GXColor frame;
        GXColor band;
        GXColor text;
        QList<qreal> dash; ///< of the frame; empty for a solid line
    };

    /// For a source of which nothing is known.
    static const ColorSettings& neutralColors();

    explicit QBGXBaseItemBody(const GXSize& size);

    /// The object below the title band, which follows the body's size.
    QBGXObject& contentArea() const { return *_contentArea; }
    /// Puts the field list into `area`, which it then fills. Every kind calls this once, when it is made.
    void addFieldViewToArea(QBGXObject& area);

    virtual const ColorSettings& colorSettings() const = 0;
    virtual std::string titleName() const = 0;
    /// What the title must leave free at the right end of the band.
    virtual int titleBandReserve() const { return 0; }

    void customLayout() override;

private:
    void layoutTitle();
    void updateFieldView();
    void paintFrame(GXPainter& painter) const;
    bool shouldShowHoverState() const;
    bool responderMouseDoubleClick(const GXEvent& event);

    std::string _objectAlias;
    std::vector<std::string> _rowNames{""};
    std::unordered_map<std::string, int> _rowOfField;
    std::set<std::string> _selectedNames;
    GXLabel* _title;
    QBGXObject* _contentArea;
    QBGXScrollView* _fieldScrollView = nullptr;
    QBGXListView* _fieldList = nullptr;
};

} // namespace QB::DiagramGX
