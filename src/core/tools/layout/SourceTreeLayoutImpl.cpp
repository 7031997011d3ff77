#include "core/tools/layout/SourceTreeLayoutImpl.h"

#include "core/model/Components.h"
#include "core/model/SourceTree.h"
#include "core/tools/detail/JoinKinds.h"
#include "core/tools/detail/SourceChain.h"

#include <algorithm>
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
    const auto place = chain.find(target) - chain.links.begin();
    if (place == 0)
        keepJoinsAfterComma(chain);
    chain.links.insert(chain.links.begin() + place, {join ? std::make_unique<SourceNode>(std::move(join))
                                                          : SourceChain::makeJoinNode(JoinTypeCustom),
                                                     std::make_unique<SourceNode>(std::move(source))});
    return true;
}

void SourceTreeLayoutImpl::keepJoinsAfterComma(SourceChain& chain)
{
    // A source put first is tied to the rest by a comma, which SQLite binds as tightly as a join: a join after it that
    // depends on its whole left side, such as USING or RIGHT JOIN, would take the new source in. A bracket keeps their
    // operands as they were, on every server.
    auto& links = chain.links;
    if (links.empty())
        return;
    const auto isComma = [](const SourceChain::Link& link) { return link.join().joinType == JoinTypeComma; };
    const auto run = std::find_if(links.begin() + 1, links.end(), isComma);
    const bool dependsOnFirst = std::any_of(
        links.begin() + 1, run, [](const SourceChain::Link& link) { return dependsOnWholeLeftSide(link.join()); });
    if (dependsOnFirst)
        SourceChain::bracket(links, links.begin(), run);
}

void SourceTreeLayoutImpl::removeItems(const RowNumbers& selection)
{
    std::vector<WeakRef<SQLAbstractSourceComponent>> sources;
    for (const int row : selection) {
        if (rows()[row].kind != RowKind::Placeholder)
            sources.emplace_back(sourceAt(row));
    }

    // Each takes its own join along, with that join's condition. What other conditions say of it stays, and is marked.
    makeLeftDeep(_root);
    for (const auto& source : sources) {
        if (source)
            removeWithItsJoin(source);
    }
}

void SourceTreeLayoutImpl::removeWithItsJoin(const SQLAbstractSourceComponent* source)
{
    // A join by names after it keeps its own type and list; the edit around it marks it if it may match otherwise now.
    SourceChain chain(*findLevel(_root, source, source));
    chain.links.erase(chain.find(source));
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
