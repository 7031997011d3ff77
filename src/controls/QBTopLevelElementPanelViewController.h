// The base of the clause panels: knows which clauses a panel edits, and hands it the engine's notices about them.

#pragma once

#include "controls/QBBasePanelViewController.h"
#include "core/base/DatabaseInfo.h"
#include "core/model/Enums.h"

#include <QStringList>

namespace QB {

/// An owner creates the panel, sets its represented elements, and then gives it the engine. The window makes itself
/// the panel's ancestor before that, so `window()` is already the sender of its notifications in `engineDidSet`.
class QBTopLevelElementPanelViewController : public QBBasePanelViewController {
    Q_OBJECT

public:
    using Elements = std::vector<TopLevelQueryComponentElementEnum>;

    explicit QBTopLevelElementPanelViewController(QWidget* parent = nullptr);

    const Elements& representedElements() const { return _representedElements; }
    void setRepresentedElements(Elements elements) { _representedElements = std::move(elements); }

    /// The select list when there is none.
    TopLevelQueryComponentElementEnum firstRepresentedElement() const;

    /// The label of the panel's tab.
    const QString& title() const { return _title; }
    void setTitle(const QString& title) { _title = title; }

    /// Gives the tab its warning sign, and Build its question.
    virtual bool hasInvalidComponents() const { return false; }

    /// The window is about to discard the panel.
    virtual void performCleanUpAction() {}

    /// Another tab was selected, whether or not this one was the selected one before.
    virtual void panelDidResignActiveTab() {}

    static QStringList obtainAggregateListForDatabaseType(DatabaseType type);

protected:
    void engineDidSet() override;

    /// The clauses whose changes the panel hears of.
    virtual Elements relatedElements() const { return _representedElements; }

    /// Called once for a notice that names any related element, with all that it names. `sender` may be this panel.
    virtual void relatedElementModified(const Elements& /*changed*/, const void* /*sender*/) {}

    /// Called through the main-thread hook. By then the layer may have no statement, if the database has no SQL.
    virtual void layerDidChange() {}

    /// Shows the rows again; with `rebuild`, after reading them anew from the model.
    virtual void refreshUI(bool /*rebuild*/) {}

private:
    void topLevelElementModified(const Notification& notification);

    Elements _representedElements;
    QString _title;
};

} // namespace QB
