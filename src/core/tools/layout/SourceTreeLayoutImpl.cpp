#include "core/tools/layout/SourceTreeLayoutImpl.h"

#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/Validation.h"
#include "core/tools/detail/JoinConditionWatch.h"
#include "core/tools/detail/JoinKinds.h"
#include "core/tools/detail/SourceChain.h"

#include <utility>

namespace QB::QBComponentsListLayout_Private {

using namespace Tools::Detail;

namespace {

using RowKind = BasicQBComponentsListLayoutImpl::RowKind;

RowKind rowKindOf(const AbstractQueryComponent* source)
{
    if (dynamic_cast<const SQLJoinSourceNodeComponent*>(source))
        return RowKind::Join;
    return dynamic_cast<const SQLBracketedSourceNodeComponent*>(source) ? RowKind::Opening : RowKind::Single;
}

} // namespace

SourceTreeLayoutImpl::SourceTreeLayoutImpl(SourceSlot& root) : _root(root)
{
    walkSourceTree(root.get(), [this](WalkStep step, const SourceNode& node) {
        const RowKind kind = rowKindOf(node.value.get());
        if (step == (kind == RowKind::Join ? WalkStep::BetweenOperands : WalkStep::Enter))
            appendRow(kind, node.value.get());
        else if (kind == RowKind::Opening)
            closeBracket();
    });
    finishRows();
}

bool SourceTreeLayoutImpl::insertItem(ComponentPtr component, int row, JoinPtr join)
{
    auto source = takeAs<SQLAbstractSourceComponent>(component);
    if (!source || rowKindOf(source.get()) == RowKind::Join)
        return false;

    makeLeftDeep(_root);
    const SQLAbstractSourceComponent* target = row < rowCount() ? sourceAt(row) : nullptr;
    SourceSlot* level = &_root;
    if (target) {
        const bool endsBracket = rows()[row].kind == RowKind::Closing || rows()[row].kind == RowKind::Placeholder;
        level = endsBracket ? &nodeOfSource(_root, target)->left : findLevel(_root, target, target);
    }

    SourceChain chain(*level);
    chain.links.insert(chain.find(target), {join ? std::make_unique<SourceNode>(std::move(join))
                                                 : SourceChain::makeJoinNode(JoinTypeCustom),
                                            std::make_unique<SourceNode>(std::move(source))});
    return true;
}

void SourceTreeLayoutImpl::removeItems(const RowNumbers& selection)
{
    std::vector<WeakRef<SQLAbstractSourceComponent>> sources;
    for (const int row : selection) {
        if (rows()[row].kind != RowKind::Placeholder)
            sources.emplace_back(sourceAt(row));
    }

    makeLeftDeep(_root);
    const JoinConditionWatch watch(_root);
    for (const auto& source : sources) {
        if (source)
            removeWithItsJoin(source);
    }
    Tools::clearInvalidJoinConditions(watch);
}

void SourceTreeLayoutImpl::removeWithItsJoin(const SQLAbstractSourceComponent* source)
{
    SourceChain chain(*findLevel(_root, source, source));
    const auto link = chain.find(source);
    const auto next = link + 1;
    // Without b, `a, b JOIN c USING (id)` must not begin to match c with a.
    if (next != chain.links.end() && link->join().joinType == JoinTypeComma && matchesByName(next->join()))
        std::swap(link->joinNode, next->joinNode);
    chain.links.erase(link);
}

bool SourceTreeLayoutImpl::exchangeItemComponent(int row, ComponentPtr& component)
{
    if (rowKindOf(component.get()) != rows()[row].kind)
        return false;
    auto source = takeAs<SQLAbstractSourceComponent>(component);
    if (!source)
        return false;
    component = std::exchange(nodeOfSource(_root, sourceAt(row))->value, std::move(source));
    return true;
}

bool SourceTreeLayoutImpl::canGroupItemsByBracket(const RowNumbers& selection) const
{
    const RowNumbers selected = widenSelection(selection);
    if (!areAdjacent(selected))
        return false;
    const Row& first = rows()[selected.front()];
    const Row& last = rows()[selected.back()];
    if ((first.kind != RowKind::Single && first.kind != RowKind::Opening) ||
        (last.kind != RowKind::Single && last.kind != RowKind::Closing))
        return false;
    // The same level at both ends is not enough: they could lie in two brackets.
    for (const int row : selected) {
        if (rows()[row].level < first.level)
            return false;
    }
    return first.level == last.level;
}

void SourceTreeLayoutImpl::groupItemsByBracket(const RowNumbers& selection, int)
{
    const RowNumbers selected = widenSelection(selection);
    const SQLAbstractSourceComponent* first = sourceAt(selected.front());
    const SQLAbstractSourceComponent* last = sourceAt(selected.back());

    makeLeftDeep(_root);
    SourceChain chain(*findLevel(_root, first, last));
    const auto firstLink = chain.find(first);
    const auto lastLink = chain.find(last);
    if (firstLink != chain.links.end() && lastLink != chain.links.end())
        SourceChain::bracket(chain.links, firstLink, lastLink + 1);
}

void SourceTreeLayoutImpl::ungroupBracket(int openingRow)
{
    const SQLAbstractSourceComponent* bracket = sourceAt(openingRow);
    makeLeftDeep(_root);
    SourceChain chain(*findLevel(_root, bracket, bracket));
    const auto link = chain.find(bracket);

    SourceChain::Links content;
    SourceChain(link->itemNode->left).links.swap(content);
    content.front().joinNode = std::move(link->joinNode);
    chain.links.insert(chain.links.erase(link), std::make_move_iterator(content.begin()),
                       std::make_move_iterator(content.end()));
}

SQLAbstractSourceComponent* SourceTreeLayoutImpl::sourceAt(int row) const
{
    return static_cast<SQLAbstractSourceComponent*>(rows()[row].component);
}

} // namespace QB::QBComponentsListLayout_Private
