// Shows the SQL of the query, keeps it up to date, and highlights what the user is working on.

#pragma once

#include "controls/QBBasePanelViewController.h"
#include "core/sqlgen/StringifyResult.h"

#include <array>

class QPlainTextEdit;
class QTimer;

namespace QB {

class Bar;
class QBSpinner;

/// The ranges that stand for a component when it has the focus.
std::vector<ComponentRangeName> highlightedComponentRangeNames(const AbstractQueryComponent* component);

/// Complete as it is, and the base of a host's own preview, which overrides what it wants to show differently.
class QBQueryPreviewBasicPanelViewController : public QBBasePanelViewController {
    Q_OBJECT

public:
    enum HighlightType : int {
        HighlightTypeCurrentLayer = 0, ///< the open subquery within the whole query
        HighlightTypeFocus = 1,        ///< the focused components
    };

    explicit QBQueryPreviewBasicPanelViewController(QWidget* parent = nullptr);

    /// Whether an open subquery is shown alone. Generates the text anew without waiting.
    void setShowCurrentLayerOnly(bool only);
    bool showCurrentLayerOnly() const { return _showCurrentLayerOnly; }

    /// The text is generated half a second after the first request that finds none pending.
    void setNeedsUpdateQuery(bool needsUpdate);

    /// Hands a pending request to the host's dispatched hook now.
    void updatePreviewQuery();

    QPlainTextEdit* editor() const { return _editor; }

    virtual void setPreviewQueryText(const QString& text);

    /// Replaces the highlights of that type. The ranges count the bytes of the text in UTF-8.
    virtual void highlightTextForType(int type, const std::vector<QBRange>& ranges);

    /// True while a subquery is open.
    virtual void setHasSubqueryControls(bool /*hasControls*/) {}

    virtual void setIsLoading(bool isLoading);

protected:
    /// Takes over a control of a subclass and puts it at the right of the bar above the text.
    void addAccessoryView(QWidget* view);

    void engineDidSet() override;
    void showEvent(QShowEvent* event) override;

private:
    struct Generated;

    static Generated generate(const QBEngine_MAC& engine, bool currentLayerOnly);
    void present(Generated&& generated);
    void layerDidChange();
    void focusDidChange(const Notification& notification);
    void highlightFocusedComponents();
    void drawHighlights();

    Bar* _bar;
    QPlainTextEdit* _editor;
    QBSpinner* _loadingIndicator;
    QTimer* _updateTimer;

    bool _needsUpdateQuery = false;
    bool _showCurrentLayerOnly = false;
    std::int64_t _startedGenerations = 0;
    std::int64_t _shownGeneration = 0;

    ComponentRanges _componentTextRanges;
    QBInstanceIdPool::Id _firstIdAfterText = 0; ///< later components may have the address of one in the ranges
    std::map<QBInstanceIdPool::Id, WeakRef<const AbstractQueryComponent>> _focusedComponents;

    std::string _shownText;
    std::array<std::vector<QBRange>, 2> _highlights; ///< by HighlightType
};

} // namespace QB
