/*
 * Describes the popovers that edit an alias, the SQL of a subquery, a USING list and the type of a
 * join. Building one leaves the model as it is; the change is made when `apply` runs, through
 * `Tools::SQL` or `FromEdits`. The two editors for SQL text share `sqlTextEdit`, and each edit
 * names its target, on which the references in its callbacks depend.
 */
#include "editors/panels/FromEditors.h"

#include "controls/Conversions.h"
#include "core/base/Callback.h"
#include "core/base/Strings.h"
#include "core/engine/QBEngine.h"
#include "core/model/Components.h"
#include "core/tools/JoinEdits.h"
#include "core/tools/SourceEdits.h"
#include "editors/panels/FromEdits.h"
#include "editors/pickers/QBColumnSelectionTextView.h"
#include "editors/pickers/QBJoinSelectionView.h"

// An edit is applied only while its target exists, and the engine owns the target: both may be held by reference.

namespace QB::FromEditors {

namespace {

constexpr QSize UsingListEditorSize(320, 72);

/// `apply` is not called for a blank text.
PopoverEdit sqlTextEdit(AbstractQueryComponent& target, const char* name, const std::string& text,
                        std::function<void(const std::string&)> apply)
{
    auto* view = new QBColumnSelectionTextView;
    view->setAccessibleName(localizedText(name));
    view->setPlaceholderText(localizedText(name));
    view->setString(text);

    PopoverEdit edit;
    edit.editor = view;
    edit.target = &target;
    // A blank text counts as unchanged, and this is what keeps it from `apply`: three spaces trim
    // to nothing, so the model keeps its old text.
    edit.isChanged = [view] { return view->isChanged() && !Tools::String::trimmed(view->string()).empty(); };
    edit.apply = [view, apply = std::move(apply)] { apply(view->string()); };
    return edit;
}

} // namespace

PopoverEdit alias(QBEngine& engine, const void* sender, SQLAbstractSourceComponent& source)
{
    const auto rename = [&engine, sender, &source](const std::string& text) {
        Tools::SQL::renameSourceComponent(&engine, sender, &source, {.alias = text});
    };
    PopoverEdit edit = textEdit(nullptr, localizedText("Alias"), source.alias, rename);
    // `textEdit` is not told the target, and `rename` holds the source by reference, so it has to
    // be set here.
    edit.target = &source;
    return edit;
}

PopoverEdit subquerySQL(QBEngine& engine, const void* sender, SQLSubquerySourceComponent& subquery)
{
    const auto store = [&engine, sender, &subquery](const std::string& text) {
        FromEdits::setSubqueryText(engine, sender, subquery, text);
    };
    // The cast below relies on `sqlTextEdit` having made this very kind of view.
    PopoverEdit edit = sqlTextEdit(subquery, "SELECT statement", FromEdits::subqueryText(engine, subquery), store);
    // A text that is refused stays in the editor, with what refuses it selected, for the user to mend.
    edit.accepts = [&engine, view = static_cast<QBColumnSelectionTextView*>(edit.editor)] {
        std::string message;
        QBRange place;
        if (FromEdits::parseSubquery(engine, view->string(), &message, &place))
            return true;
        // The range counts bytes of the text, not characters, as `parseSubquery` reports it.
        view->selectBytes(place.start, place.length);
        Callback::showError(message);
        return false;
    };
    return edit;
}

PopoverEdit usingList(QBEngine& engine, const void* sender, SQLJoinSourceNodeComponent& join)
{
    const auto store = [&engine, sender, &join](const std::string& text) {
        // Asked again on applying, since the join may have left USING mode while the popover was
        // open, and the list would then overwrite its other conditions.
        if (!join.isUsingMode())
            return;
        FromEdits::modify(engine, sender, [&] {
            // The list is kept as one text, not split: `id, name` becomes a single value.
            join.conditions =
                std::make_unique<SQLConditionValueComponent>(std::make_unique<SQLAnyExpressionColumnComponent>(text));
        });
    };
    PopoverEdit edit = sqlTextEdit(join, "Field names, separated by commas", join.usingList(), store);
    edit.editor->setMaximumSize(UsingListEditorSize);
    return edit;
}

PopoverEdit joinType(QBEngine& engine, const void* sender, SQLJoinSourceNodeComponent& join, CommaJoin comma)
{
    auto* picker = new QBJoinSelectionView;
    picker->setSupportCommaJoin(comma == CommaJoin::Offered);
    limitToServer(*picker, engine);
    picker->presetWithJoin(join);

    PopoverEdit edit;
    edit.editor = picker;
    edit.target = &join;
    edit.isChanged = [picker] { return picker->pickedJoin().has_value(); };
    edit.apply = [&engine, sender, &join, picker] {
        // The picked join is read without a check, so this may run only when `isChanged` has
        // answered true.
        Tools::SQL::setJoinType(&engine, sender, join, *picker->pickedJoin());
    };
    return edit;
}

void limitToServer(QBJoinSelectionView& picker, const QBEngine& engine)
{
    // MySQL has no FULL OUTER JOIN.
    picker.setSupportOuterJoin(!isMySQLFamily(engine.databaseType()));
}

} // namespace QB::FromEditors
