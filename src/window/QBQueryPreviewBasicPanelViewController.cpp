/*
 * Turns the engine's query into SQL text on a background job and shows it in a read-only editor
 * with coloured backgrounds for the current layer and the focus. A change notice sets a flag and
 * starts a one-shot timer, whose timeout clears the flag and starts a numbered job. The job
 * collects text and ranges under the engine's component mutex, and the main thread installs the
 * text before the highlights, because the ranges are offsets into exactly that text. A focus
 * notice needs no new text: it only changes which components are looked up in the ranges at hand.
 */
#include "window/QBQueryPreviewBasicPanelViewController.h"

#include "controls/Bar.h"
#include "controls/Conversions.h"
#include "controls/QBSpinner.h"
#include "controls/Theme.h"
#include "core/base/Strings.h"
#include "core/engine/QBEngine_MAC.h"
#include "core/model/Components.h"
#include "core/sqlgen/QBQueryComponentStringifier.h"
#include "core/tools/Searches.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>

namespace QB {

namespace {

constexpr int UpdateDelayMilliseconds = 500;
constexpr int TextMargin = 8;
constexpr int BlanksPerTab = 2;

/// By highlight type: the focus may lie within the current layer, and has to stand out from it.
constexpr std::array HighlightAlphas{0.12, 0.35};

/// Where the editor has the character that starts at `byte`. It counts in UTF-16, and CR LF as one line break.
int editorPosition(std::string_view text, int byte)
{
    // For the text "é\r\nb" and byte 4, where the b starts, the part before has 3 UTF-16 units,
    // less 1 for the CR LF, which gives position 2. The byte has to be the start of a character or
    // the end of the text.
    const QString before = toQString(text.substr(0, byte));
    return static_cast<int>(before.size() - before.count("\r\n"));
}

// True for a comma join without conditions, for which there is neither a join keyword nor a
// condition to highlight.
bool hasNoTextOfItsOwn(const AbstractQueryComponent* component)
{
    const auto* join = dynamic_cast<const SQLJoinSourceNodeComponent*>(component);
    return join && join->joinType == JoinTypeComma && !join->hasConditions();
}

} // namespace

std::vector<ComponentRangeName> highlightedComponentRangeNames(const AbstractQueryComponent* component)
{
    // A join may lack one of these two in the current text; the lookup in
    // highlightFocusedComponents() skips a name without a range.
    if (dynamic_cast<const SQLJoinSourceNodeComponent*>(component))
        return {ComponentRangeNameJoinKeyword, ComponentRangeNameJoinCondition};
    if (dynamic_cast<const SQLCompareConditionComponent*>(component))
        return {ComponentRangeNameCondition};
    return {ComponentRangeNameWhole};
}

struct QBQueryPreviewBasicPanelViewController::Generated {
    std::string text;
    ComponentRanges ranges;
    // Empty, or the one range of the open subquery. It stays empty when the shown statement is
    // itself the current layer.
    std::vector<QBRange> currentLayer;
    // Drawn when the object is built, which generate() does under the component mutex. Components
    // with lower ids existed before the text, those with higher ids came after it.
    QBInstanceIdPool::Id firstIdAfterText = Instance().instanceId();
};

QBQueryPreviewBasicPanelViewController::QBQueryPreviewBasicPanelViewController(QWidget* parent)
    : QBBasePanelViewController(parent), _bar(new Bar), _editor(new QPlainTextEdit), _loadingIndicator(new QBSpinner),
      _updateTimer(new QTimer(this))
{
    _bar->row()->addWidget(new QLabel(localizedText("SQL")));
    _bar->row()->addWidget(_loadingIndicator);
    _bar->row()->addStretch();

    _editor->setReadOnly(true);
    _editor->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    _editor->setAccessibleName(localizedText("SQL"));
    _editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    _editor->setFrameShape(QFrame::NoFrame);
    _editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Measured in the editor's font, so this has to follow setFont().
    _editor->setTabStopDistance(BlanksPerTab * QFontMetricsF(_editor->font()).horizontalAdvance(' '));
    _editor->document()->setDocumentMargin(TextMargin);

    // The layout is installed on the panel at once, so adding the bar and the editor makes the
    // panel their owner.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(_bar);
    layout->addWidget(_editor);

    _updateTimer->setSingleShot(true);
    _updateTimer->setInterval(UpdateDelayMilliseconds);
    connect(_updateTimer, &QTimer::timeout, this, [this] { updatePreviewQuery(); });
}

void QBQueryPreviewBasicPanelViewController::setShowCurrentLayerOnly(bool only)
{
    _showCurrentLayerOnly = only;
    // Sets the flag that updatePreviewQuery() tests. The timer may be left running; its timeout
    // then finds the flag down and does nothing, unless a new request has come in.
    setNeedsUpdateQuery(true);
    updatePreviewQuery();
}

void QBQueryPreviewBasicPanelViewController::setNeedsUpdateQuery(bool needsUpdate)
{
    _needsUpdateQuery = needsUpdate;
    // A running timer is not restarted, so steady changes cannot put the text off: requests at 0,
    // 200 and 400 ms give one text at 500 ms. Passing false withdraws the request but lets the
    // timer run out.
    if (needsUpdate && !_updateTimer->isActive())
        _updateTimer->start();
}

void QBQueryPreviewBasicPanelViewController::updatePreviewQuery()
{
    // The flag goes down even without an engine. Nothing is lost by that, since engineDidSet()
    // generates a text of its own.
    if (!std::exchange(_needsUpdateQuery, false) || !engine())
        return;

    setIsLoading(true);
    // The display mode is copied and the panel held weakly, so the job reads no member of a panel
    // that may be gone by then. The number is taken at the start and gives the order of the
    // requests.
    engine()->runInBackground([panel = QPointer(this), engine = engine(), currentLayerOnly = _showCurrentLayerOnly,
                               number = ++_startedGenerations] {
        const auto generated = std::make_shared<Generated>(generate(*engine, currentLayerOnly));
        engine->runOnMainThread([panel, number, generated] {
            // A host with several workers may bring an old text after a newer one.
            if (!panel || number < panel->_shownGeneration)
                return;
            // If job 2 arrives before job 1, this becomes 2 and the text of job 1 is dropped on
            // arrival.
            panel->_shownGeneration = number;
            panel->present(std::move(*generated));
        });
    });
}

void QBQueryPreviewBasicPanelViewController::setPreviewQueryText(const QString& text)
{
    // An equal text leaves the editor alone, which keeps the user's selection and scroll position.
    // The copy is kept in UTF-8 because the ranges count bytes.
    if (std::exchange(_shownText, text.toStdString()) == text.toStdString())
        return;
    // The old ranges are offsets into the old text and must not be drawn on the new one; present()
    // sets new ones afterwards.
    _highlights = {};
    // Replacing the text resets the scroll bars, so their values are saved first. The bars
    // themselves limit them if the new text is shorter.
    const QPoint scrolledTo(_editor->horizontalScrollBar()->value(), _editor->verticalScrollBar()->value());
    _editor->setPlainText(text);
    _editor->horizontalScrollBar()->setValue(scrolledTo.x());
    _editor->verticalScrollBar()->setValue(scrolledTo.y());
    drawHighlights();
}

void QBQueryPreviewBasicPanelViewController::highlightTextForType(int type, const std::vector<QBRange>& ranges)
{
    if (type < 0 || type >= std::ssize(_highlights))
        return;
    _highlights[type] = ranges;
    drawHighlights();
}

void QBQueryPreviewBasicPanelViewController::setIsLoading(bool isLoading)
{
    _loadingIndicator->setVisible(isLoading);
}

void QBQueryPreviewBasicPanelViewController::addAccessoryView(QWidget* view)
{
    _bar->row()->addWidget(view);
}

void QBQueryPreviewBasicPanelViewController::engineDidSet()
{
    for (const char* name : {DatabaseServerDidChangeNotification, CurrentSchemaDidChangeNotification,
                             TopLevelQueryComponentElementDidModifyNotification})
        observeEngine(name, [this](const Notification&) { setNeedsUpdateQuery(true); });
    observeEngine(TopLevelQueryComponentLayerDidChangeNotification,
                  [this](const Notification&) { runOnMainThread([this] { layerDidChange(); }); });
    observeEngine(ComponentFocusDidChangeNotification, [this](const Notification& notice) { focusDidChange(notice); });

    setHasSubqueryControls(engine()->currentTopLevelQueryComponentLayer() > 0);
    // Generated directly, without timer or job, so the first text is there when this returns. The
    // generation counters stay as they are.
    present(generate(*engine(), _showCurrentLayerOnly));
}

void QBQueryPreviewBasicPanelViewController::showEvent(QShowEvent*)
{
    // Or the window would open with the text from before the host's last changes.
    updatePreviewQuery();
}

auto QBQueryPreviewBasicPanelViewController::generate(const QBEngine_MAC& engine, bool currentLayerOnly) -> Generated
{
    // Held until the text and the ranges are complete, because the components must not change
    // while the stringifier goes through them.
    const std::lock_guard lock(engine.queryComponentAccessMutex());
    Generated generated;
    const AbstractQueryComponent* current = engine.currentTopLevelQueryComponent();
    const auto generator = QBQueryComponentStringifier::create(engine.databaseInfo());
    if (!current || !generator)
        return generated;

    const AbstractQueryComponent* statement = currentLayerOnly ? current : engine.topLevelQueryComponent(0);
    generator->setCurrentSchema(engine.currentSchema());
    generator->setOutermostStatement(Tools::obtainMainStatement(&engine));
    generated.text = generator->stringify(statement);
    generated.ranges = generator->componentRanges();
    // With a subquery open in layer 1 and the whole query shown, the statement is layer 0 and this
    // finds the part of its text that belongs to layer 1. With the current layer alone, both are
    // the same and nothing is marked.
    const auto layerRange = generated.ranges.find({current, ComponentRangeNameWhole});
    if (current != statement && layerRange != generated.ranges.end())
        generated.currentLayer = {layerRange->second};
    return generated;
}

void QBQueryPreviewBasicPanelViewController::present(Generated&& generated)
{
    setPreviewQueryText(toQString(generated.text));
    // Replaced even if the text has stayed the same, since equal text can come from different
    // component objects.
    _componentTextRanges = std::move(generated.ranges);
    _firstIdAfterText = generated.firstIdAfterText;
    highlightTextForType(HighlightTypeCurrentLayer, generated.currentLayer);
    highlightFocusedComponents();
    // If job 1 is shown while job 2 still runs, 1 < 2 keeps the spinner visible.
    setIsLoading(_shownGeneration < _startedGenerations);
}

void QBQueryPreviewBasicPanelViewController::layerDidChange()
{
    // The marks of the layer that was left vanish at once, while the new text follows with the
    // timer.
    _focusedComponents.clear();
    highlightFocusedComponents();
    setHasSubqueryControls(engine()->currentTopLevelQueryComponentLayer() > 0);
    setNeedsUpdateQuery(true);
}

void QBQueryPreviewBasicPanelViewController::focusDidChange(const Notification& notification)
{
    // The component is there now, but need not be when the job runs.
    const auto* focused = notification.pointer<const AbstractQueryComponent>("component");
    const WeakRef component = focused;
    // An exclusive notice replaces what was focused before; it may name no component at all.
    const bool isExclusive = notification.value("exclusive").intValue() != 0;
    runOnMainThread([this, component, isExclusive, hasComponent = focused != nullptr,
                     isFocused = notification.value("focused").intValue() != 0] {
        if (isExclusive)
            _focusedComponents.clear();
        // A component that has died in the meantime is still entered here, and
        // highlightFocusedComponents() throws it out again. That is why hasComponent was recorded
        // earlier: an empty reference alone would not tell a dead component from a notice that
        // named none.
        if (hasComponent && isFocused)
            _focusedComponents.emplace(component.id(), component);
        else if (hasComponent)
            _focusedComponents.erase(component.id());
        highlightFocusedComponents();
    });
}

void QBQueryPreviewBasicPanelViewController::highlightFocusedComponents()
{
    // Removes the entries themselves and not just their marks, so a comma join that gains a
    // condition later is highlighted only after it gets the focus again.
    std::erase_if(_focusedComponents,
                  [](const auto& entry) { return !entry.second || hasNoTextOfItsOwn(entry.second); });

    std::vector<QBRange> ranges;
    for (const auto& [id, component] : _focusedComponents) {
        for (const ComponentRangeName name : highlightedComponentRangeNames(component)) {
            const auto found = _componentTextRanges.find({component, name});
            if (found != _componentTextRanges.end() && id < _firstIdAfterText)
                ranges.push_back(found->second);
        }
    }
    highlightTextForType(HighlightTypeFocus, ranges);
}

void QBQueryPreviewBasicPanelViewController::drawHighlights()
{
    // setExtraSelections() replaces the whole list, so both types are rebuilt even when only one
    // has changed.
    QList<QTextEdit::ExtraSelection> selections;
    for (const int type : {HighlightTypeCurrentLayer, HighlightTypeFocus}) {
        QColor color = Theme::accentColor();
        color.setAlphaF(HighlightAlphas[type]);
        for (const QBRange& range : _highlights[type]) {
            // A range may begin with the line break and the indent before its first word.
            int start = std::max(range.start, 0);
            const int stop = std::min<int>(range.start + range.length, std::ssize(_shownText));
            // A range with start 10 and length 8 over a line break, two blanks and WHERE is marked
            // from 13 to 18. One that holds only white space is skipped.
            while (start < stop && Tools::String::isSpace(_shownText[start]))
                ++start;
            if (start >= stop)
                continue;
            QTextEdit::ExtraSelection selection{QTextCursor(_editor->document()), {}};
            selection.cursor.setPosition(editorPosition(_shownText, start));
            selection.cursor.setPosition(editorPosition(_shownText, stop), QTextCursor::KeepAnchor);
            selection.format.setBackground(color);
            selections.append(selection);
        }
    }
    _editor->setExtraSelections(selections);
}

} // namespace QB
