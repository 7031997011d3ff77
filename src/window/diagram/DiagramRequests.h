// Answers what the drawer asks about the query, and makes the edits that the user's gestures in the diagram stand for.

#pragma once

#include "diagram/drawer/QBGXDiagramDrawerCallbacks.h"
#include "editors/panels/PopoverEdit.h"

#include <QPointer>

namespace QB {

class QBBasePanelViewController;
class QBEngine_MAC;

class DiagramRequests {
public:
    using Callbacks = QBGXDiagramDrawerCallbacks;

    /// `panel` has the engine and is the sender of every edit; popovers point into `documentView`.
    DiagramRequests(QBBasePanelViewController& panel, QWidget& documentView);

    /// All but the two that concern the view alone: the hint and the field lists.
    Callbacks callbacks();

    void cancelEditor();

private:
    using Source = Callbacks::Source;
    using Sources = Callbacks::Sources;
    using Join = Callbacks::Join;
    using Comparison = Callbacks::Comparison;
    using Subquery = Callbacks::Subquery;

    void answerQuestions(Callbacks& callbacks);
    void answerEdits(Callbacks& callbacks);
    void answerEditors(Callbacks& callbacks);

    const SourceNode* nodeOf(const Join* join) const;
    void removeItemComponents(const Sources& sources);
    void addWhereItemFieldComparison(Source* source, const std::string& field, CompareOp op);
    void append(TopLevelQueryComponentElementEnum element, std::unique_ptr<AbstractQueryComponent> component);
    void requestJump(TopLevelQueryComponentElementEnum element) const;
    void changeComponentFocus(AbstractQueryComponent* component, bool focused) const;

    PopoverEdit aliasEdit(Source& source) const;
    PopoverEdit joinEdit(Join& join, Comparison* comparison, bool fullEditor) const;

    /// Makes no editor while another is open.
    void openEditor(const QRect& anchor, const std::function<PopoverEdit()>& makeEdit);

    QBEngine_MAC* engine() const;

    QBBasePanelViewController& _panel;
    QWidget& _documentView;
    QPointer<QBInputPopover> _popover;
};

} // namespace QB
