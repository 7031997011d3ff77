/*
 * Fills the table of callbacks through which the drawer reads the query, edits it and opens
 * popovers. Questions are answered from the engine's current statement. Edits name the panel as
 * their sender, and those that add to a clause then ask the window to jump to that clause. Editors
 * pass through openEditor, which allows one popover at a time. The callbacks hold a plain pointer
 * to this object, so they must not be called once it is gone.
 */
#include "window/diagram/DiagramRequests.h"

#include "controls/Conversions.h"
#include "controls/Notifications.h"
#include "controls/QBBasePanelViewController.h"
#include "controls/QBInputPopover.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/FieldSelection.h"
#include "core/tools/JoinEdits.h"
#include "core/tools/JoinQueries.h"
#include "core/tools/QBComponentsListLayout.h"
#include "core/tools/Searches.h"
#include "editors/cells/ComponentTexts.h"
#include "editors/panels/FromEditors.h"
#include "editors/panels/FromEdits.h"
#include "editors/panels/InvalidMarks.h"
#include "editors/panels/QBFieldConditionPanelView.h"
#include "editors/panels/QBGXJoinSelectionView.h"

#include <QLabel>
#include <QVBoxLayout>

// The drawer names only components that are alive, and they do not outlive the engine. So there is an engine wherever
// there is a component.

namespace QB {

namespace {

constexpr int AliasFieldWidth = 300;
constexpr int AliasLabelSpacing = 8;

} // namespace

DiagramRequests::DiagramRequests(QBBasePanelViewController& panel, QWidget& documentView)
    : _panel(panel), _documentView(documentView)
{}

DiagramRequests::Callbacks DiagramRequests::callbacks()
{
    Callbacks callbacks;
    answerQuestions(callbacks);
    answerEdits(callbacks);
    answerEditors(callbacks);
    callbacks.changeComponentFocus = std::bind_front(&DiagramRequests::changeComponentFocus, this);
    return callbacks;
}

void DiagramRequests::answerQuestions(Callbacks& callbacks)
{
    // As the rows and the preview write it, without the current schema where the query leaves it out.
    callbacks.obtainSubquerySQL = [this](const Subquery* subquery) {
        return ComponentTexts(*engine()).sqlOf(subquery->statement.get()).toStdString();
    };
    callbacks.obtainJoinComponentDisplayInfo = [this](const Join* join, Source*& left, Source*& right) {
        Tools::SQL::findDisplayInfoOfJoinComponent(engine(), join, left, right);
    };
    callbacks.obtainJoinComparedFields = [this](const Join* join, auto& comparisons) {
        comparisons = Tools::SQL::obtainComparedFields(engine(), join);
    };
    callbacks.checkItemComponentsSideOnJoinComponent = [this](const Join* join, const Sources& sources, Sources& left,
                                                              Sources& right) {
        // Cleared first, so that a join that is not found in the FROM clause answers two empty
        // sides and not what the caller had in them.
        left.clear();
        right.clear();
        if (const SourceNode* node = nodeOf(join)) {
            // The FROM clause is there to be dereferenced, since nodeOf finds a node only within
            // it.
            const SourceNode* root = Tools::obtainFromSQLExpression(engine())->root.get();
            Tools::SQL::checkItemComponentsSideOnJoinComponent(root, node, sources, left, right);
        }
    };
}

void DiagramRequests::answerEdits(Callbacks& callbacks)
{
    callbacks.removeItemComponents = std::bind_front(&DiagramRequests::removeItemComponents, this);
    callbacks.removeJoinComponents = [this](const Tools::SQL::JoinLinks& links) {
        // An empty selection makes no edit at all.
        if (!links.empty())
            Tools::SQL::removeJoins(engine(), &_panel, links);
    };
    callbacks.makeJoinLinkIfNecessary = [this](Source* source, const std::string& field, Source* other,
                                               const std::string& otherField) {
        Tools::SQL::makeJoinLinkIfNecessary(engine(), &_panel, source, field, other, otherField);
        // Asked for whatever the call above did, so a link that was there already also brings the
        // FROM clause forward.
        requestJump(TopLevelQueryComponentElementFrom);
    };
    callbacks.changeItemComponentFieldSelection = [this](Source* source, const std::string& field, bool selected) {
        Tools::SQL::changeItemComponentFieldSelection(engine(), &_panel, source, field, selected);
        requestJump(TopLevelQueryComponentElementSelect);
    };
    callbacks.addWhereItemFieldComparison = std::bind_front(&DiagramRequests::addWhereItemFieldComparison, this);
    callbacks.addGroupByItemField = [this](Source* source, const std::string& field) {
        append(TopLevelQueryComponentElementGroupBy, Tools::SQL::makeFieldColumn(source, field));
    };
    callbacks.addOrderByItemField = [this](Source* source, const std::string& field, OrderDirection direction) {
        auto column = Tools::SQL::makeFieldColumn(source, field);
        // The direction has to be set before the column is moved into append, which leaves this
        // pointer empty.
        column->setOrderDirection(direction);
        append(TopLevelQueryComponentElementOrderBy, std::move(column));
    };
    callbacks.openSubqueryLayer = [this](Subquery* subquery) {
        FromEdits::openSubqueryLayer(*engine(), &_panel, *subquery);
    };
}

void DiagramRequests::answerEditors(Callbacks& callbacks)
{
    callbacks.editItemComponentAlias = [this](Source* source, int x, int y, int width, int height) {
        // A source that takes no alias gets no popover, and the gesture has no effect.
        if (!takesAlias(*source))
            return;
        // The lambda may capture by reference, because openEditor runs it before it returns and
        // does not store it.
        openEditor({x, y, width, height}, [&] { return aliasEdit(*source); });
    };
    callbacks.editSubquerySQL = [this](Subquery* subquery, int x, int y, int width, int height) {
        openEditor({x, y, width, height}, [&] { return FromEditors::subquerySQL(*engine(), &_panel, *subquery); });
    };
    callbacks.editJoinComponent = [this](Join* join, Comparison* comparison, int x, int y, bool fullEditor) {
        // A join is given by a point, not by a rectangle, so the popover is anchored to a single
        // pixel there.
        openEditor({x, y, 1, 1}, [&] { return joinEdit(*join, comparison, fullEditor); });
    };
}

// Finds the join's node in the tree of the current FROM clause. Null without such a clause.
const SourceNode* DiagramRequests::nodeOf(const Join* join) const
{
    ELEMSQLSourceExpr* from = Tools::obtainFromSQLExpression(engine());
    return from ? nodeOfSource(from->root, join) : nullptr;
}

void DiagramRequests::removeItemComponents(const Sources& sources)
{
    if (sources.empty())
        return;
    QBComponentsListLayout rows;
    // Gives the sources their rows in the FROM clause, so that deleting items in the diagram takes
    // the same path as removing rows from a list.
    rows.setupLayout(Tools::obtainSelectStatement(engine()), TopLevelQueryComponentElementFrom);
    QBComponentsListLayout::Items items;
    for (const Source* source : sources) {
        // Sources without a row are skipped. The rows found are gathered first and removed in a
        // single call, so that no removal shifts the rows still to be looked up.
        if (QBComponentsListLayoutItem* item = rows.layoutItemOf(source))
            items.push_back(item);
    }
    rows.removeItems(engine(), TopLevelQueryComponentElementFrom, &_panel, items);
}

void DiagramRequests::addWhereItemFieldComparison(Source* source, const std::string& field, CompareOp op)
{
    auto value = std::make_unique<SQLConditionValueComponent>(Tools::SQL::makeFieldColumn(source, field));
    ConditionSlot condition;
    // A custom condition starts as the field alone. Any other operator makes a comparison with the
    // field on the left and an empty value on the right, such as "price >" with its right side
    // still to be filled in.
    if (op == CompareOpCustom) {
        condition = std::move(value);
    } else {
        auto comparison = std::make_unique<Comparison>(op);
        comparison->left = std::move(value);
        comparison->right = std::make_unique<SQLConditionValueComponent>();
        // The right side is empty on purpose for now, so its place is named for exclusion from the
        // marks. This comes before the move below, after which the comparison can no longer be
        // asked for its id.
        InvalidMarks::requestExclusion(&_panel, {comparison->instanceId(), InvalidMarks::Place::Right});
        condition = std::move(comparison);
    }
    // Set for both shapes, so the new condition is tied to those before it by AND.
    condition->logicOp = LogicOpAnd;
    append(TopLevelQueryComponentElementWhere, std::move(condition));
}

// The common end of the WHERE, GROUP BY and ORDER BY gestures. It lays out the clause afresh from
// the current statement, adds the component after the last row, and takes the user there. The
// component's ownership passes to the clause.
void DiagramRequests::append(TopLevelQueryComponentElementEnum element,
                             std::unique_ptr<AbstractQueryComponent> component)
{
    QBComponentsListLayout rows;
    rows.setupLayout(Tools::obtainSelectStatement(engine()), element);
    rows.addItem(engine(), element, &_panel, std::move(component), QBComponentsListLayout::End);
    requestJump(element);
}

void DiagramRequests::requestJump(TopLevelQueryComponentElementEnum element) const
{
    // Posted for the panel's window, so that observers can tell the request apart from one in
    // another builder window.
    postNotification(PanelJumpDidRequestNotification, _panel.window(), {{PanelJumpTargetKey, int{element}}});
}

void DiagramRequests::changeComponentFocus(AbstractQueryComponent* component, bool focused) const
{
    // The component itself comes first, which the exclusive flag below relies on.
    std::vector<AbstractQueryComponent*> components{component};
    // A comparison may belong with others on the same fields, which then gain or lose the focus
    // together with it. Joins are dropped from that group. Any other component is announced alone.
    if (const auto* comparison = dynamic_cast<Comparison*>(component)) {
        Tools::SQL::findSameFieldNodeCompareCondition(engine(), comparison, components);
        std::erase_if(components, [](AbstractQueryComponent* each) { return dynamic_cast<Join*>(each); });
    }
    for (AbstractQueryComponent* each : components) {
        // What the diagram selects takes the place of what a clause panel has focused.
        const bool isExclusive = focused && each == components.front();
        // Sent once per component. When three gain the focus, the first notice has exclusive 1 and
        // the others 0, so that the later ones do not push out the first. When focus is lost, all
        // have 0.
        const PropertyMap payload{
            {"sender", &_panel}, {"component", each}, {"focused", int{focused}}, {"exclusive", int{isExclusive}}};
        // The payload lives until the end of this round of the loop, so a receiver must not keep
        // the pointer.
        engine()->notifyChange(ComponentFocusChangedNotification, &payload);
    }
}

PopoverEdit DiagramRequests::aliasEdit(Source& source) const
{
    PopoverEdit edit = FromEditors::alias(*engine(), &_panel, source);
    // Has to happen while edit.editor is still the alias field. Below, the form takes its place.
    edit.editor->setFixedWidth(AliasFieldWidth);

    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins({});
    column->setSpacing(AliasLabelSpacing);
    column->addWidget(new QLabel(localizedText("Enter Alias") + ':'));
    // Puts the form into the edit as its editor and, in the same step, hands the former editor to
    // the form's layout. The popover thus shows label and field as one widget.
    column->addWidget(std::exchange(edit.editor, form));
    return edit;
}

PopoverEdit DiagramRequests::joinEdit(Join& join, Comparison* comparison, bool fullEditor) const
{
    // The short form offers the join's type alone, without the comma as a choice.
    if (!fullEditor)
        return FromEditors::joinType(*engine(), &_panel, join, FromEditors::CommaJoin::NotOffered);

    // Links have a comparison in field relation mode, and only there. One whose fields are named in typed text has
    // no rows of its own there, and opens the join.
    std::vector<AbstractQueryComponent*> sameFields;
    Tools::SQL::findSameFieldNodeCompareCondition(engine(), comparison, sameFields);
    PopoverEdit edit;
    // A filled list means that the comparison has rows of its own to edit, so the field condition
    // editor opens. With an empty list the whole join is edited instead.
    if (!sameFields.empty())
        edit.editor = new QBFieldConditionPanelView(comparison, engine());
    else
        edit.editor = new QBGXJoinSelectionView(join, *engine());
    return edit;
}

void DiagramRequests::openEditor(const QRect& anchor, const std::function<PopoverEdit()>& makeEdit)
{
    if (_popover && _popover->isOpen())
        return;
    // The editor's widgets are made only after the check above, so a refused request leaves none
    // behind without an owner.
    PopoverEdit edit = makeEdit();
    edit.anchor = &_documentView;
    // An item may be partly scrolled out of sight. An anchor from x = -50 with a width of 200 is
    // cut to start at 0 with a width of 150, so the popover points at the part that shows.
    edit.anchorRect = anchor & _documentView.rect();
    // Held by a QPointer, which turns null when the popover is deleted. Both openEditor and
    // cancelEditor depend on that.
    _popover = runPopoverEdit(&_panel, std::move(edit));
}

void DiagramRequests::cancelEditor()
{
    if (_popover)
        _popover->closePopover(false);
}

QBEngine_MAC* DiagramRequests::engine() const
{
    // Asked of the panel at each call, so no second pointer to the engine has to be kept up to
    // date here.
    return _panel.engine();
}

} // namespace QB
